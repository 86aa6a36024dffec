#pragma once
// A fixture for the official-account facade and its notices: a user 1001 with a stored list, the
// official-account service on a loopback server under "/oa", and the platform's manual clock.

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "ContactsServiceTest.h"
#include "ContactsTestSupport.h"
#include "im/sdk/contacts/IMSContactsHosts.h"
#include "im/sdk/contacts/IMSMyOfficialAccounts.h"
#include "im/sdk/db/addressbook/IMSOfficialAccountsDB.h"
#include "platform/base/Value.h"
#include "platform/dispatch/RunLoop.h"

namespace official_test {

inline std::string accountJSON(std::uint64_t id, const std::string& extra = "") {
  const std::string n = std::to_string(id);
  return R"({"oa_id":)" + n + R"(,"oa_name":"OA)" + n + R"(","uri":)" + std::to_string(id + 700) +
         R"(,"conv_id":)" + std::to_string(id + 900) + R"(,"type":"SUB","status":"VERIFIED")" + extra + "}";
}

inline IMSOfficialAccount account(std::uint64_t id) {
  return *IMSOfficialAccount::fromJSON(plat::Value::fromJSON(accountJSON(id)));
}

inline std::vector<std::uint64_t> idsOf(const std::vector<IMSOfficialAccount>& accounts) {
  std::vector<std::uint64_t> ids;
  for (const auto& a : accounts)
    ids.push_back(a.pspId);
  return ids;
}

using contacts_test::codeOf;

class OfficialAccountsTest : public contacts_test::ClockedContactsServiceTest {
 protected:
  static constexpr const char* kQuery = "/oa/api/oas/actions/query";
  static constexpr const char* kFollows = "/oa/api/oas/users/1001/follows";

  void SetUp() override {
    ClockedContactsServiceTest::SetUp();
    setMyOfficialAccountsSDK_API_HOST(server.baseUrl() + "/oa");
    ASSERT_TRUE(openDatabase());
    db = dao<IMSOfficialAccountsDB>();
    // The query answers the accounts asked for, except those above 100 (unknown to the service).
    server.post(kQuery, [](const auto& request, auto& response) {
      std::string items;
      const plat::Value body = plat::Value::fromJSON(request.body);
      for (const auto& id : body["oa_ids"].arrayItems()) {
        if (id.unsignedLongLongValue() > 100) continue;
        items +=
            (items.empty() ? "" : ",") + accountJSON(id.unsignedLongLongValue(), R"(,"is_visible":true)");
      }
      response.contentType = "application/json";
      response.body = R"({"items":[)" + items + "]}";
    });
  }
  void TearDown() override {
    facade.reset();
    time.settle();
    plat::RunLoop::runUntilIdle();
    ClockedContactsServiceTest::TearDown();
  }
  // A facade over the stored list, its load not started.
  void makeFacade(std::function<std::optional<IMSAgentUser>(const std::string&)> agents = nullptr) {
    facade =
        std::make_shared<IMSMyOfficialAccounts>(IMSMyOfficialAccounts::Sources{1001, db,
                                                                               [this](int type) {
                                                                                 std::lock_guard lock(mutex);
                                                                                 notices.push_back(type);
                                                                               },
                                                                               std::move(agents)});
  }
  std::vector<int> postedNotices() {
    std::lock_guard lock(mutex);
    return notices;
  }
  std::vector<std::uint64_t> storedIds() { return idsOf(db->getOfficialAccounts()); }

  std::shared_ptr<IMSOfficialAccountsDB> db;
  std::shared_ptr<IMSMyOfficialAccounts> facade;
  std::mutex mutex;
  std::vector<int> notices;
};

}  // namespace official_test
