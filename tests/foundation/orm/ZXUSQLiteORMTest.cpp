// Database handles: the registry, the default database, statements and transactions.
#include <filesystem>

#include "OrmFixture.h"
#include "foundation/orm/sqlite/DatabaseQueue.h"
#include "platform/files/Sandbox.h"

namespace {

using ZXUSQLiteORMTest = OrmTest;
namespace fs = std::filesystem;

// The default database is opened on request and handed out again until the default name changes. A
// new name affects later calls only: the first handle stays registered and is found again by its
// path.
TEST_F(ZXUSQLiteORMTest, DefaultDatabaseLivesInItsFolderOfTheDocuments) {
  const fs::path folder = fs::path(plat::Sandbox::documents()) / "com.DataBase.ZXUSQLiteORM";
  EXPECT_EQ(ZXUSQLiteORM::defaultORMPath(), (folder / "default.db").string());
  EXPECT_TRUE(fs::is_directory(folder));

  const auto first = ZXUSQLiteORM::defaultORM();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->ormPath(), (folder / "default.db").string());

  ZXUSQLiteORM::setDefaultORMPath("");               // nothing given: unchanged
  ZXUSQLiteORM::setDefaultORMPath("../outside.db");  // not a name inside the folder
  // Both refused names leave the default as it was, so the very same handle comes back.
  EXPECT_EQ(ZXUSQLiteORM::defaultORM(), first);

  ZXUSQLiteORM::setDefaultORMPath("other.db");
  const auto second = ZXUSQLiteORM::defaultORM();
  ASSERT_TRUE(second);
  EXPECT_NE(second, first);
  EXPECT_EQ(second->ormPath(), (folder / "other.db").string());
  EXPECT_EQ(ZXUSQLiteORM::ormWithPath((folder / "default.db").string()), first);
}

// One path has one handle: asking twice gives the same object, so its users share one connection
// queue.
TEST_F(ZXUSQLiteORMTest, HandlesAreRegisteredByPath) {
  const std::string path = sandbox.path("a.db");
  const auto handle = ZXUSQLiteORM::ormWithPath(path);
  ASSERT_TRUE(handle);
  EXPECT_EQ(ZXUSQLiteORM::ormWithPath(path), handle);
  EXPECT_EQ(handle->ormPath(), path);

  EXPECT_EQ(ZXUSQLiteORM::ormWithPath(""), nullptr);
  // A file that cannot be opened gives no handle and leaves nothing registered.
  EXPECT_EQ(ZXUSQLiteORM::ormWithPath(sandbox.path("no/such/folder/x.db")), nullptr);

  // A handle built directly around a queue bypasses the registry. It has no path to report but
  // runs statements like any other.
  ZXUSQLiteORM outside(sqlite::DatabaseQueue::open(sandbox.path("b.db"), "test"));
  EXPECT_EQ(outside.ormPath(), std::nullopt);
  EXPECT_TRUE(outside.executeUpdate("create table t (v)"));
}

TEST_F(ZXUSQLiteORMTest, StatementsBindTheirArguments) {
  auto db = orm();
  ASSERT_TRUE(db->executeUpdate("create table t (name, n)"));
  ASSERT_TRUE(db->executeUpdate("insert into t values (?, ?)", {"Robert'); drop table t;--", 3}));
  // Reading the row back proves two things: the quote and the drop statement were stored as plain
  // text, and the table still exists.
  const auto rows = db->executeQuery("select name from t where n = ?", {3});
  ASSERT_TRUE(rows);
  ASSERT_EQ(rows->size(), 1u);
  EXPECT_EQ(rows->front()["name"], plat::Value("Robert'); drop table t;--"));

  // A failed query returns an empty result, which differs from a query that succeeds with zero
  // rows. The reason is then read from lastError().
  EXPECT_FALSE(db->executeQuery("select * from missing"));
  EXPECT_NE(db->lastError().localizedDescription().find("no such table"), std::string::npos);
  EXPECT_FALSE(db->executeUpdate("insert into missing values (1)"));
}

TEST_F(ZXUSQLiteORMTest, TransactionCommitsOrLeavesNoTrace) {
  auto db = orm();
  ASSERT_TRUE(db->executeUpdate("create table t (v)"));
  // The block asks for a rollback through its second argument. Both inserts succeed on their own,
  // yet the call returns false and neither row remains.
  EXPECT_FALSE(db->inTransaction([](ZXUSQLiteORM& o, bool& rollback) {
    EXPECT_TRUE(o.executeUpdate("insert into t values (1)"));
    EXPECT_TRUE(o.executeUpdate("insert into t values (2)"));
    rollback = true;
  }));
  EXPECT_EQ(count("t"), 0);
  // A flag left alone means commit. The count of 1 also confirms that the two earlier rows are
  // really gone.
  EXPECT_TRUE(db->inTransaction(
      [](ZXUSQLiteORM& o, bool&) { EXPECT_TRUE(o.executeUpdate("insert into t values (3)")); }));
  EXPECT_EQ(count("t"), 1);
}

}  // namespace
