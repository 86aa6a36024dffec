#include "filetransfer/CommonFileDB.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "filetransfer/CommonFileDatabaseManager.h"
#include "filetransfer/CommonFileDbVersionHelper.h"
#include "foundation/orm/sqlite/Database.h"
#include "foundation/orm/sqlite/DatabaseQueue.h"
#include "support/ManualClockFixture.h"
#include "support/RunMainUntil.h"
#include "support/TempSandbox.h"

namespace {

class CommonFileDBTest : public ManualClockTest {
 protected:
  TempSandbox sandbox;

  std::shared_ptr<CommonFileDatabaseManager> open(std::uint64_t uid = 7) {
    auto manager = std::make_shared<CommonFileDatabaseManager>(uid);
    EXPECT_TRUE(manager->setupDatabase());
    return manager;
  }
  // Runs on the action queue behind everything issued before.
  template <class F>
  void onDatabase(const std::shared_ptr<CommonFileDatabaseManager>& m, F&& f) {
    m->dbActionQueue()->sync([&] { m->dataBaseQueue()->inDatabase(f); });
  }
  std::vector<CommonFileInfo> query(CommonFileDB& db, std::vector<std::string> keys) {
    std::optional<std::vector<CommonFileInfo>> out;
    db.queryCommonFileListWithDbDentryIdList(keys, [&](const auto& files) { out = files; });
    EXPECT_TRUE(support::runMainUntil([&] { return out.has_value(); }));
    return out.value_or(std::vector<CommonFileInfo>{});
  }
  plat::Error save(CommonFileDB& db, const CommonFileInfo& f) {
    std::optional<plat::Error> out;
    db.saveCommonFile(f, [&](const plat::Error& e) { out = e; });
    EXPECT_TRUE(support::runMainUntil([&] { return out.has_value(); }));
    return out.value_or(plat::Error("missing", 0));
  }
};

CommonFileInfo record(const std::string& key, CommonFileDownloadState state, const std::string& md5) {
  CommonFileInfo f;
  f.dbDentryId = key;
  f.dentryId = "ignored";
  f.localPath = "/ignored";
  f.downloadState = state;
  f.md5 = md5;
  return f;
}

TEST(CommonFileInfoTest, KeyRuleEqualityAndHash) {
  EXPECT_EQ(CommonFileInfo::getDbDentryIdForDentryId("a1b2", 0), "a1b2");
  EXPECT_EQ(CommonFileInfo::getDbDentryIdForDentryId("a1b2", 2048), "a1b2_2048");
  CommonFileInfo a = record("k", CommonFileDownloadStateFailed, "");
  CommonFileInfo b = record("k", CommonFileDownloadStateNone, "x");
  b.localPath = "/other";
  EXPECT_EQ(a, b);
  EXPECT_EQ(std::hash<CommonFileInfo>()(a), std::hash<CommonFileInfo>()(b));
  EXPECT_NE(a, record("k2", CommonFileDownloadStateFailed, ""));
}

TEST_F(CommonFileDBTest, NewFileGetsTableAndVersionInOneStep) {
  auto m = open(42);
  EXPECT_EQ(m->databasePath(), sandbox.path("Documents/com.vesk.im.sandbox.v8/42/db/IMCommonFile.db"));
  onDatabase(m, [](sqlite::Database& db) {
    EXPECT_EQ(CommonFileDatabaseManager::getCurrentDatabaseUserVersionWithDb(db), 20150914);
    const auto cols = db.executeQuery("PRAGMA table_info(tb_imcommonfile)");
    ASSERT_TRUE(cols);
    ASSERT_EQ(cols->size(), 12u);
    EXPECT_EQ((*cols)[0]["name"].stringValue(), "dentryId");
    EXPECT_EQ((*cols)[11]["name"].stringValue(), "sReserve5");
  });
}

// A step that must not run, or that fails, proves what the upgrade does with the version.
struct RecordingStep : ICommonFileDbVersion {
  std::uint64_t v;
  bool ok;
  int runs = 0;
  RecordingStep(std::uint64_t v, bool ok) : v(v), ok(ok) {}
  std::uint64_t version() const override { return v; }
  bool performUpgradeInDb(sqlite::Database&, plat::Error*) override {
    ++runs;
    return ok;
  }
};

TEST_F(CommonFileDBTest, UpgradeRunsOnlyNewerStepsAndStopsAtFailure) {
  auto ok1 = std::make_shared<RecordingStep>(10, true);
  auto bad = std::make_shared<RecordingStep>(20, false);
  auto after = std::make_shared<RecordingStep>(30, true);
  CommonFileDbVersionHelper helper({ok1, bad, after});
  EXPECT_EQ(helper.latestVersion(), 30u);
  EXPECT_EQ(CommonFileDbVersionHelper({}).latestVersion(), 0u);
  auto db = sqlite::Database::open(sandbox.path("x.db"));
  ASSERT_TRUE(db);
  EXPECT_FALSE(helper.performUpgradeFromVersion(10, *db));
  EXPECT_EQ(ok1->runs, 0);
  EXPECT_EQ(bad->runs, 1);
  EXPECT_EQ(after->runs, 0);
  EXPECT_TRUE(helper.performUpgradeFromVersion(30, *db));
  EXPECT_EQ(bad->runs, 1);
}

TEST_F(CommonFileDBTest, FileAtLatestVersionIsLeftAlone) {
  const std::string folder = sandbox.path("Documents/com.vesk.im.sandbox.v8/5/db");
  std::filesystem::create_directories(folder);
  {
    // A file at the version but without the table: a step that ran would create it.
    auto db = sqlite::Database::open(folder + "/IMCommonFile.db");
    ASSERT_TRUE(db);
    ASSERT_TRUE(CommonFileDatabaseManager::setCurrentDatabaseUserVersion(20150914, *db));
  }
  auto m = open(5);
  onDatabase(m, [](sqlite::Database& db) {
    const auto n = db.executeScalar("SELECT count(*) FROM sqlite_master WHERE name = 'tb_imcommonfile'");
    ASSERT_TRUE(n);
    EXPECT_EQ(n->integerValue(), 0);
    EXPECT_EQ(CommonFileDatabaseManager::getCurrentDatabaseUserVersionWithDb(db), 20150914);
  });
}

TEST_F(CommonFileDBTest, SaveReplacesAndQueryFillsOnlyKeyStateAndMd5) {
  auto m = open();
  auto db = std::make_shared<CommonFileDB>(m);
  EXPECT_FALSE(save(*db, record("a_1", CommonFileDownloadStateDownloading, "old")));
  EXPECT_FALSE(save(*db, record("a_1", CommonFileDownloadStateFailed, "new")));
  const auto files = query(*db, {"missing", "a_1", "other"});
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(files[0].dbDentryId, "a_1");
  EXPECT_EQ(files[0].downloadState, CommonFileDownloadStateFailed);
  EXPECT_EQ(files[0].md5, "new");
  EXPECT_EQ(files[0].dentryId, "");
  EXPECT_EQ(files[0].localPath, "");
  EXPECT_EQ(files[0].size, 0);

  std::optional<plat::Error> deleted;
  db->deleteCommonFileWithDbDentryId("a_1", [&](const plat::Error& e) { deleted = e; });
  db->deleteCommonFileWithDbDentryId("never-there", nullptr);
  ASSERT_TRUE(support::runMainUntil([&] { return deleted.has_value(); }));
  EXPECT_FALSE(*deleted);
  EXPECT_TRUE(query(*db, {"a_1"}).empty());
  EXPECT_TRUE(query(*db, {}).empty());
}

TEST_F(CommonFileDBTest, DatabaseThatCannotOpenCompletesWithError) {
  // A plain file where the "db" folder must be.
  const std::string parent = sandbox.path("Documents/com.vesk.im.sandbox.v8/9");
  std::filesystem::create_directories(parent);
  { std::ofstream(parent + "/db") << "x"; }
  auto m = std::make_shared<CommonFileDatabaseManager>(9);
  EXPECT_FALSE(m->setupDatabase());
  auto db = std::make_shared<CommonFileDB>(m);
  EXPECT_TRUE(save(*db, record("k", CommonFileDownloadStateFailed, "")));
  EXPECT_TRUE(query(*db, {"k"}).empty());
}

}  // namespace
