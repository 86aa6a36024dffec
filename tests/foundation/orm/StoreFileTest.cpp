// Opening a store's file that was found damaged.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "foundation/orm/sqlite/BusyTimeout.h"
#include "foundation/orm/sqlite/Database.h"
#include "foundation/orm/sqlite/DatabaseQueue.h"
#include "foundation/orm/sqlite/StoreFile.h"
#include "foundation/orm/sqlite/Transaction.h"
#include "platform/notify/NotificationCenter.h"
#include "support/ChildProcess.h"
#include "support/DamagedFile.h"
#include "support/LogCapture.h"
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

    // A damage the open does not meet is met by the first statement that reads its page; the
    // store's queue then has the file checked and rebuilt.
    bool recovered = false;
    auto db = sqlite::openStore(path, nullptr, &recovered);
    ASSERT_TRUE(db);
    readEveryPage(*db);
    EXPECT_EQ(sqlite::rebuildIfDamaged(db), !recovered);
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
    db = sqlite::openStore(path, nullptr, &recovered);
    ASSERT_TRUE(db);
    EXPECT_FALSE(recovered);
    EXPECT_EQ(db->executeScalar("SELECT count(*) FROM t WHERE body = 'new'")->integerValue(), 1);
    readEveryPage(*db);
    EXPECT_FALSE(sqlite::rebuildIfDamaged(db));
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

// Damage upon damage keeps one copy aside, the latest: a device whose storage keeps failing does
// not fill up with them.
TEST(StoreFileTest, OnlyTheLatestDamagedCopyIsKept) {
  TempSandbox sandbox;
  const std::string path = sandbox.path("store.db");
  std::uintmax_t latest = 0;
  for (int round = 0; round < 6; ++round) {
    SCOPED_TRACE(round);
    fill(path);
    {
      auto db = sqlite::Database::open(path);
      ASSERT_TRUE(db->executeUpdate("INSERT INTO t (body) VALUES (?)", {std::string(4096 * round, 'r')}));
    }
    ASSERT_TRUE(damageFile(path, Damage::Garbage));
    latest = fs::file_size(path);
    bool recovered = false;
    ASSERT_TRUE(sqlite::openStore(path, nullptr, &recovered));
    ASSERT_TRUE(recovered);
  }
  std::vector<std::string> aside;
  for (const auto& entry : fs::directory_iterator(sandbox.root()))
    if (entry.path().filename().string().rfind("store.db.", 0) == 0)
      aside.push_back(entry.path().filename().string());
  EXPECT_EQ(aside, std::vector<std::string>{"store.db.damaged"});
  EXPECT_EQ(fs::file_size(path + ".damaged"), latest);
}

// Opening a whole store reads its first pages, not the whole file: a large store opens as fast
// as a small one. (The bytes the process read, as the kernel counts them.)
std::uint64_t bytesReadSoFar() {
  std::ifstream io("/proc/self/io");
  std::string key;
  std::uint64_t value = 0;
  while (io >> key >> value)
    if (key == "rchar:") return value;
  return 0;
}

TEST(StoreFileTest, AWholeStoreOpensWithoutReadingTheWholeFile) {
  TempSandbox sandbox;
  const std::string path = sandbox.path("large.db");
  {
    auto db = sqlite::Database::open(path);
    ASSERT_TRUE(db->executeStatements(
        "CREATE TABLE t (id INTEGER PRIMARY KEY, body BLOB); WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL "
        "SELECT x + 1 FROM n WHERE x < 5000) INSERT INTO t (body) SELECT randomblob(4000) FROM n"));
  }
  ASSERT_GT(fs::file_size(path), 20'000'000u);
  const std::uint64_t before = bytesReadSoFar();
  ASSERT_GT(before, 0u) << "no /proc/self/io";
  bool recovered = true;
  auto db = sqlite::openStore(path, nullptr, &recovered);
  ASSERT_TRUE(db);
  EXPECT_FALSE(recovered);
  EXPECT_LT(bytesReadSoFar() - before, 1'000'000u);
}

// A store reached through its queue: the damage a statement meets is checked and rebuilt once
// that unit of work is over, before the next one, and the store goes on in the fresh file.
TEST(StoreFileTest, ADamageAStatementMeetsIsRebuiltByTheQueue) {
  TempSandbox sandbox;
  const std::string path = sandbox.path("store.db");
  fill(path);
  ASSERT_TRUE(damageFile(path, Damage::MiddlePageZeroed));
  int told = 0;
  std::thread::id checkedOn;
  plat::NotificationCenter::defaultCenter()->addObserver(sqlite::kRecoveredNotification,
                                                         [&](const plat::Notification&) {
                                                           ++told;
                                                           checkedOn = std::this_thread::get_id();
                                                         });
  const auto queue = sqlite::DatabaseQueue::open(path, "store.test");
  ASSERT_TRUE(queue);
  EXPECT_EQ(told, 0) << "the open reads the layout only";
  queue->inDatabase([](sqlite::Database& db) { readEveryPage(db); });
  // The checks run as a task of the queue of their own: the next unit of work comes after them.
  EXPECT_TRUE(queue->inDatabase([](sqlite::Database& db) { return sqlite::readsWhole(db); }));
  EXPECT_EQ(told, 1);
  EXPECT_NE(checkedOn, std::this_thread::get_id()) << "the file was checked on the thread that asked";
  EXPECT_TRUE(fs::exists(path + ".damaged"));
  EXPECT_TRUE(queue->inDatabase(
      [](sqlite::Database& db) { return db.executeUpdate("INSERT INTO t (body) VALUES ('after')"); }));
}

// An index that misses its rows' entries (here: its definition names another column than the
// one it was built on) passes the quick check, and every delete of its rows is refused as a
// damaged file. The queue checks the file once in full, builds the index again, and the store
// goes on with every row it held: nothing is moved aside.
TEST(StoreFileTest, AnIndexThatMissesItsRowsIsBuiltAgainOnceAndTheStoreGoesOn) {
  TempSandbox sandbox;
  const std::string path = sandbox.path("store.db");
  fill(path);
  {
    auto db = sqlite::Database::open(path);
    ASSERT_TRUE(db->executeStatements(
        "PRAGMA writable_schema=ON; UPDATE sqlite_master SET sql = 'CREATE INDEX t_body ON t(id)' "
        "WHERE name = 't_body'; PRAGMA writable_schema=OFF"));
  }
  int told = 0;
  plat::NotificationCenter::defaultCenter()->addObserver(sqlite::kRecoveredNotification,
                                                         [&](const plat::Notification&) { ++told; });
  LogCapture log;
  const auto queue = sqlite::DatabaseQueue::open(path, "store.test");
  ASSERT_TRUE(queue);
  ASSERT_TRUE(queue->inDatabase([](sqlite::Database& db) { return sqlite::readsWhole(db); }))
      << "the quick check passes such an index";
  int deleted = 0;
  for (int id = 1; id <= 10; ++id)
    deleted += queue->inDatabase(
        [&](sqlite::Database& db) { return db.executeUpdate("DELETE FROM t WHERE id = ?", {id}); });
  // The first delete met the damage; the nine after it go through.
  EXPECT_EQ(deleted, 9);
  EXPECT_EQ(told, 0);
  EXPECT_FALSE(fs::exists(path + ".damaged"));
  EXPECT_EQ(queue->inDatabase([](sqlite::Database& db) {
    return db.executeScalar("PRAGMA integrity_check")->stringValue();
  }),
            "ok");
  EXPECT_EQ(queue->inDatabase([](sqlite::Database& db) {
    return db.executeScalar("SELECT count(*) FROM t")->integerValue();
  }),
            kRows - 9);
  const auto all = log.all();
  std::size_t mended = 0;
  for (auto at = all.find("built again"); at != std::string::npos; at = all.find("built again", at + 1))
    ++mended;
  EXPECT_EQ(mended, 1u) << all;
}

// A keyed file is never rebuilt: its damage, met again by unit after unit of work, is checked
// once; the same report on the file as it stands is not checked again.
TEST(StoreFileTest, TheSameDamageReportIsCheckedOnce) {
  TempSandbox sandbox;
  const std::string path = sandbox.path("keyed.db");
  {
    auto db = sqlite::Database::openKeyed(path, "key");
    ASSERT_TRUE(db);
    ASSERT_TRUE(db->executeStatements("CREATE TABLE t (id INTEGER PRIMARY KEY, body TEXT)"));
    sqlite::Transaction transaction(*db);
    for (int i = 0; i < kRows; ++i)
      ASSERT_TRUE(db->executeUpdate("INSERT INTO t (body) VALUES (?)", {std::string(100, 'k')}));
    ASSERT_TRUE(transaction.commit());
  }
  ASSERT_TRUE(damageFile(path, Damage::MiddlePageZeroed));
  LogCapture log;
  auto db = sqlite::Database::openKeyed(path, "key");
  ASSERT_TRUE(db);
  for (int unit = 0; unit < 5; ++unit) {
    readEveryPage(*db);
    ASSERT_TRUE(db->damageReported()) << unit;
    EXPECT_FALSE(sqlite::rebuildIfDamaged(db)) << unit;
  }
  const auto all = log.all();
  std::size_t checked = 0;
  for (auto at = all.find("failed its check"); at != std::string::npos;
       at = all.find("failed its check", at + 1))
    ++checked;
  EXPECT_EQ(checked, 1u) << all;
  EXPECT_FALSE(fs::exists(path + ".damaged"));
}

// The child of TheRecoveryNoticeCountsTheRowsTheFreshFileHolds, this program run again: its
// files may not grow past 8 KiB while it opens the damaged store it is given and reads it; it
// says on one line how many rows the notice said were carried.
constexpr const char* kHeldStoreVariable = "CAMPUS_HELD_DAMAGED_STORE";

TEST(StoreFileHeldChild, OpensTheDamagedStore) {
  const char* path = std::getenv(kHeldStoreVariable);
  if (!path) GTEST_SKIP() << "runs only as the child of TheRecoveryNoticeCountsTheRowsTheFreshFileHolds";
  std::signal(SIGXFSZ, SIG_IGN);
  const rlimit limit{8 * 1024, 8 * 1024};
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
  long long rows = -1;
  plat::NotificationCenter::defaultCenter()->addObserver(
      sqlite::kRecoveredNotification,
      [&](const plat::Notification& notice) { rows = notice.userInfo["rows"].integerValue(); });
  auto db = sqlite::openStore(path);
  ASSERT_TRUE(db);
  readEveryPage(*db);
  sqlite::rebuildIfDamaged(db);
  std::printf("told: %lld\n", rows);
  std::fflush(stdout);
}

TEST(StoreFileTest, TheRecoveryNoticeCountsTheRowsTheFreshFileHolds) {
  TempSandbox sandbox;
  const std::string path = sandbox.path("store.db");
  fill(path);
  ASSERT_TRUE(damageFile(path, Damage::MiddlePageZeroed));
  ChildProcess child("/proc/self/exe", {"--gtest_filter=StoreFileHeldChild.OpensTheDamagedStore"},
                     {{kHeldStoreVariable, path}}, sandbox.path("held-child.log"));
  ASSERT_TRUE(child.started());
  const auto line = child.waitForLine("told: ", std::chrono::seconds(60));
  child.stop();
  ASSERT_TRUE(line) << "the child said nothing of the recovery";
  const long long told = std::stoll(line->substr(line->find("told: ") + 6));
  auto fresh = sqlite::Database::open(path);
  ASSERT_TRUE(fresh);
  const auto held = fresh->executeScalar("SELECT count(*) FROM t");
  EXPECT_EQ(told, held ? held->integerValue() : 0);
}

}  // namespace
