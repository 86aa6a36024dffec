/*
 * Gives the cache store tests a store, a clock they can move and helpers that read the tables
 * behind the store. SetUp brings up the schema and registers the member before it takes the store.
 * Signing in or out changes that registered member in place, so the store made in SetUp serves
 * several members within one test. Members are destroyed in reverse order of declaration, which
 * releases the store before the sandbox and the sandbox before the clock.
 */
#pragma once
// A fresh basic.db with the built-in tables in a temporary sandbox, on a manual clock, with a
// member that tests sign in and out.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "datalayer/VXRMemberWrapper.h"
#include "datalayer/db/VXRCacheProxyDb.h"
#include "datalayer/db/VXRDatabaseQueue.h"
#include "datalayer/db/VXRDbManager.h"
#include "support/ManualClockFixture.h"
#include "support/TempSandbox.h"

class TestMember : public VXRIMember {
 public:
  bool isLogin() const override { return !seq.empty(); }
  std::string memberSeq() const override { return seq; }
  std::string seq;
};

class CacheStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    VXRDbManager::sharedInstance()->updateBuiltInSchema();
    VXRMemberWrapper::sharedInstance().setMemberInstance(member);
    store = VXRCacheProxyDb::currentCacheDb();
  }

  void signIn(std::string seq) { member->seq = std::move(seq); }
  void signOut() { member->seq.clear(); }

  // Every row of a query, each as a dictionary.
  std::vector<plat::Value> query(const std::string& sql, const std::vector<plat::Value>& args = {}) {
    std::vector<plat::Value> out;
    // Rows are copied into dictionaries inside the unit, so the result outlives the statement and
    // the hold on the queue.
    VXRDbManager::sharedInstance()->getDatabaseQueue()->inDatabase([&](sqlite::Database& db) {
      const auto rows = db.executeQuery(sql, args);
      EXPECT_TRUE(rows) << sql << ": " << db.lastErrorMessage();
      if (!rows) return;
      for (const auto row : *rows)
        out.push_back(row.dictionary());
    });
    return out;
  }
  // Reads the first entry of the first row, so the query should select one column. No row gives
  // -1, which keeps it apart from a count of 0.
  std::int64_t count(const std::string& sql, const std::vector<plat::Value>& args = {}) {
    const auto rows = query(sql, args);
    return rows.empty() ? -1 : rows.front().dictionaryItems().begin()->second.integerValue();
  }

  static plat::Value row(std::initializer_list<std::pair<const std::string, plat::Value>> fields) {
    return plat::Value::dictionary(fields);
  }
  static plat::Value info(std::int32_t page, std::string lastSeq = "", std::string keyField = "",
                          std::uint64_t expire = 600, std::int64_t tick = 0, bool increment = false) {
    plat::Value reqInfo = plat::Value::dictionary({{"page", page},
                                                   {"last_seq", lastSeq},
                                                   {"expire", expire},
                                                   {"tick", tick},
                                                   {"increment_mode", increment}});
    // The field is left out when empty, so a test can write rows without naming a key.
    if (!keyField.empty()) reqInfo.set("key_field", keyField);
    return reqInfo;
  }

  ManualClockScope time;
  TempSandbox sandbox;
  std::shared_ptr<TestMember> member = std::make_shared<TestMember>();
  std::shared_ptr<VXRCacheProxyDb> store;
  const VXRApi api{"forum", "posts"};
};
