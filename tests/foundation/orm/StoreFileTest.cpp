// Opening a store's file that was found damaged.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "foundation/orm/sqlite/BusyTimeout.h"
#include "foundation/orm/sqlite/Database.h"
#include "foundation/orm/sqlite/StoreFile.h"
#include "foundation/orm/sqlite/Transaction.h"
#include "platform/notify/NotificationCenter.h"
#include "support/DamagedFile.h"
#include "support/TempSandbox.h"

namespace fs = std::filesystem;

namespace {

constexpr int kRows = 400;

void fill(const std::string& path) {
  auto db = sqlite::Database::open(path);
  ASSERT_TRUE(db);
  ASSERT_TRUE(
      db->executeStatements("PRAGMA user_version=3; CREATE TABLE t (id INTEGER PRIMARY KEY, body TEXT); "
                            "CREATE INDEX t_body ON t(body)"));
  sqlite::Transaction transaction(*db);
  for (int i = 0; i < kRows; ++i)
    ASSERT_TRUE(db->executeUpdate("INSERT INTO t (body) VALUES (?)", {std::string(100, 'a' + i % 26)}));
  ASSERT_TRUE(transaction.commit());
}

TEST(StoreFileTest, ADamagedFileIsKeptAsideAndWhatStillReadsGoesIntoAFreshOneTheAppHearsOf) {
  for (const auto damage : kDamages) {
    SCOPED_TRACE(damageName(damage));
    TempSandbox sandbox;
    const std::string path = sandbox.path("store.db");
    fill(path);
    ASSERT_TRUE(damageFile(path, damage));
    const auto damagedSize = fs::file_size(path);
    std::vector<plat::Value> told;
    plat::NotificationCenter::defaultCenter()->addObserver(
        sqlite::kRecoveredNotification,
        [&](const plat::Notification& notice) { told.push_back(notice.userInfo); });

    auto db = sqlite::openStore(path);
    ASSERT_TRUE(db);
    EXPECT_TRUE(sqlite::readsWhole(*db));
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0]["path"].stringValue(), path);
    EXPECT_EQ(told[0]["asidePath"].stringValue(), path + ".damaged");
    EXPECT_EQ(fs::file_size(path + ".damaged"), damagedSize);
    EXPECT_FALSE(fs::exists(path + ".damaged.reading"));
    const auto carried = told[0]["rows"].integerValue();
    if (damage == Damage::CutToHalf) {
      // The rows of the half that is left.
      EXPECT_GT(carried, kRows / 4);
      EXPECT_LT(carried, kRows);
    }
    if (damage == Damage::MiddlePageZeroed) {
      // One page of rows (or of the index) is gone; the rest, the layout and its version stay.
      EXPECT_GT(carried, kRows / 2);
      EXPECT_EQ(db->executeScalar("PRAGMA user_version")->integerValue(), 3);
      EXPECT_EQ(db->executeScalar("SELECT count(*) FROM t")->integerValue(), carried);
    }
    if (damage == Damage::Garbage || damage == Damage::FirstPageZeroed) {
      EXPECT_EQ(carried, 0);
    }
    // The store goes on in the fresh file.
    EXPECT_TRUE(db->executeStatements("CREATE TABLE IF NOT EXISTS t (id INTEGER PRIMARY KEY, body TEXT)"));
    EXPECT_TRUE(db->executeUpdate("INSERT INTO t (body) VALUES ('new')"));
    db.reset();

    // A whole file opens as it is: nothing moved, nothing told.
    db = sqlite::openStore(path);
    ASSERT_TRUE(db);
    EXPECT_EQ(db->executeScalar("SELECT count(*) FROM t WHERE body = 'new'")->integerValue(), 1);
    EXPECT_EQ(told.size(), 1u);
    EXPECT_FALSE(fs::exists(path + ".damaged-2"));
  }
}

TEST(StoreFileTest, AFileAnotherConnectionHoldsIsLeftAsItIs) {
  TempSandbox sandbox;
  const std::string path = sandbox.path("store.db");
  fill(path);
  auto holder = sqlite::Database::open(path);
  ASSERT_TRUE(holder->executeStatements("BEGIN EXCLUSIVE; INSERT INTO t (body) VALUES ('held')"));
  sqlite::setBusyTimeout(std::chrono::milliseconds(0));
  int told = 0;
  plat::NotificationCenter::defaultCenter()->addObserver(sqlite::kRecoveredNotification,
                                                         [&](const plat::Notification&) { ++told; });
  EXPECT_TRUE(sqlite::openStore(path));
  EXPECT_EQ(told, 0);
  EXPECT_FALSE(fs::exists(path + ".damaged"));
  ASSERT_TRUE(holder->executeStatements("COMMIT"));
}

}  // namespace
