/*
 * Runs database queues, the key conversion and the file-level backup and overwrite against real
 * files in a temporary sandbox. Queue results are read back through the same queue, while backup
 * and overwrite results are compared as raw bytes, so those files need not be real databases. The
 * database key and the bundle's resource path are set through static calls and outlive the test
 * that sets them.
 */
#include <filesystem>

#include "im/sdk/db/IMBaseDatabaseManager.h"
#include "im/sdk/db/IMDatabaseQueue.h"
#include "im/sdk/db/IMDatabaseUpdater.h"
#include "im/sdk/db/JWEncryptoDatabaseQueue.h"
#include "im/sdk/db/SqliteDBEncryptManager.h"
#include "platform/files/AtomicFile.h"
#include "platform/files/Bundle.h"
#include "support/LogCapture.h"
#include "support/TempSandbox.h"

namespace fs = std::filesystem;

namespace {
class IMDatabaseQueueTest : public TempSandboxTest {
 protected:
  // Makes the db folder first, because SQLite creates a missing file but not its missing parent
  // folder.
  std::string file(const std::string& name) {
    fs::create_directories(sandbox.path("db"));
    return sandbox.path("db/" + name);
  }
};

// Starts from -1, a value no count(*) gives, so a block that never ran cannot pass for an empty
// table.
std::int64_t count(IMDatabaseQueue& queue, const char* table) {
  std::int64_t n = -1;
  queue.inDatabase([&](sqlite::Database& db) {
    n = db.executeScalar(std::string("select count(*) from ") + table)->integerValue();
  });
  return n;
}
}  // namespace

TEST_F(IMDatabaseQueueTest, APlainQueueRefusesANestedBlockAndGoesOnWorking) {
  auto queue = IMDatabaseQueue::databaseQueueWithPath(file("a.db"));
  ASSERT_TRUE(queue);
  LogCapture log;
  bool innerRan = false;
  // Both answers start as true, so the false checked below can only come from the nested calls.
  bool nestedAnswer = true;
  bool nestedTransaction = true;
  EXPECT_TRUE(queue->inDatabase([&](sqlite::Database& db) {
    EXPECT_TRUE(db.executeUpdate("create table t (x)"));
    nestedAnswer = queue->inDatabase([&](sqlite::Database&) { innerRan = true; });
    nestedTransaction = queue->inTransaction([&](sqlite::Database&, bool&) { innerRan = true; });
  }));
  EXPECT_FALSE(innerRan);
  EXPECT_FALSE(nestedAnswer);
  EXPECT_FALSE(nestedTransaction);
  EXPECT_NE(log.all().find("entered again"), std::string::npos);
  // Zero rows, not -1: the queue accepts blocks again after the refusals, and the table made by
  // the outer block is there.
  EXPECT_EQ(count(*queue, "t"), 0);
}

TEST_F(IMDatabaseQueueTest, ARecursiveQueueRunsANestedBlockInPlace) {
  auto queue = RecursiveDatabaseQueue::databaseQueueWithPath(file("r.db"));
  ASSERT_TRUE(queue);
  std::vector<std::string> order;
  EXPECT_TRUE(queue->inDatabase([&](sqlite::Database&) {
    order.push_back("outer");
    // The nested block has finished by the time this call returns, which is why "inner" lands
    // between the two outer entries.
    EXPECT_TRUE(queue->inDatabase([&](sqlite::Database&) { order.push_back("inner"); }));
    order.push_back("outer again");
  }));
  EXPECT_EQ(order, (std::vector<std::string>{"outer", "inner", "outer again"}));
}

TEST_F(IMDatabaseQueueTest, TransactionsCommitOrRollBackAndAClosedQueueReopens) {
  auto queue = IMDatabaseQueue::databaseQueueWithPath(file("t.db"));
  ASSERT_TRUE(queue);
  queue->inDatabase([](sqlite::Database& db) { EXPECT_TRUE(db.executeUpdate("create table t (x)")); });
  // A block that leaves the flag alone is committed and answers true; setting it undoes the block
  // and answers false, even though its insert succeeded.
  EXPECT_TRUE(queue->inTransaction(
      [](sqlite::Database& db, bool&) { EXPECT_TRUE(db.executeUpdate("insert into t values (1)")); }));
  EXPECT_FALSE(queue->inDeferredTransaction([](sqlite::Database& db, bool& rollback) {
    EXPECT_TRUE(db.executeUpdate("insert into t values (2)"));
    rollback = true;
  }));
  queue->close();
  // The first block after close() opens the file again. Of the inserted values 1 and 2 only the
  // committed 1 remains, hence one row.
  EXPECT_EQ(count(*queue, "t"), 1);
}

TEST_F(IMDatabaseQueueTest, AFileThatCannotBeOpenedGivesNoQueue) {
  // Bypasses file(), so the parent folder is absent and the open must fail.
  EXPECT_FALSE(IMDatabaseQueue::databaseQueueWithPath(sandbox.path("missing/folder/x.db")));
  IMBaseDatabaseManager base;
  EXPECT_FALSE(base.openDatabaseWithPath(sandbox.path("missing/folder/x.db")));
}

TEST_F(IMDatabaseQueueTest, WithAKeyAPlainFileIsConvertedAndEveryConnectionIsKeyed) {
  const std::string path = file("plain.db");
  {
    // This unkeyed connection lives only in the inner scope and is gone before the manager
    // converts the file.
    auto db = sqlite::Database::open(path);
    ASSERT_TRUE(db->executeUpdate("create table notes (text)"));
    ASSERT_TRUE(db->executeUpdate("insert into notes values ('kept across the conversion')"));
  }
  SqliteDBEncryptManager::setDatabaseKey("a-key-from-the-settings");
  IMBaseDatabaseManager base;
  auto queue = base.openEncryptedDatabaseWithPath(path);
  ASSERT_TRUE(queue);
  EXPECT_EQ(count(*queue, "notes"), 1);
  // Only the table's presence matters here, so any row count from 0 up will do.
  EXPECT_GE(count(*queue, "testencrypto"), 0) << "the probe table was made";
  EXPECT_FALSE(fs::exists(SqliteDBEncryptManager::encryptedDatabaseTemporaryPath(path)));
  EXPECT_EQ(SqliteDBEncryptManager::encryptedDatabaseTemporaryPath("/a/b/IMMsg.db"),
            "/a/b/IMMsg_encrypte.db");
  // Lets go of the queue before the checks below open the file by themselves.
  queue.reset();
  // The file is keyed now: the system SQLite cannot read it, the updater's connections can.
  EXPECT_TRUE(SqliteDBEncryptManager::databaseEncryptedAlreadyWithPath(path));
  EXPECT_TRUE(IMDatabaseUpdater::openMaybeEncrypto(path));
  // A conversion needs a key and a plain file; a quote in the key is only a character of it.
  EXPECT_FALSE(SqliteDBEncryptManager::encryptExistDatabase(path, "k'; drop table notes; --"));
  EXPECT_FALSE(SqliteDBEncryptManager::encryptExistDatabase(file("other.db"), ""));
  // The key was set through a static call, so it is replaced here to keep it from reaching tests
  // that run later in this process.
  SqliteDBEncryptManager::setDatabaseKey("");
}

TEST_F(IMDatabaseQueueTest, KeyedModeRecordIsKeptPerUser) {
  // A user with no record reads as not encrypted, the same answer user 8 gets below from a stored
  // false.
  EXPECT_FALSE(SqliteDBEncryptManager::userDatabaseEncryptedAlready(7));
  SqliteDBEncryptManager::writeUserDatabaseEncrypted(true, 7);
  SqliteDBEncryptManager::writeUserDatabaseEncrypted(false, 8);
  EXPECT_TRUE(SqliteDBEncryptManager::userDatabaseEncryptedAlready(7));
  EXPECT_FALSE(SqliteDBEncryptManager::userDatabaseEncryptedAlready(8));
  EXPECT_TRUE(SqliteDBEncryptManager::dictionaryFromUserDaults().contains("UserDatabaseEncrypted_7"));
}

TEST_F(IMDatabaseQueueTest, BackUpCopiesTheFileAndItsCompanionsThatExist) {
  const std::string path = file("b.db");
  ASSERT_TRUE(plat::AtomicFile::write(path, "main"));
  ASSERT_TRUE(plat::AtomicFile::write(path + "-wal", "wal"));
  // An earlier backup is put in place to show that it is replaced rather than kept or treated as a
  // failure.
  ASSERT_TRUE(plat::AtomicFile::write(path + ".bak", "old copy"));
  IMBaseDatabaseManager base;
  EXPECT_TRUE(base.backUpDataBaseWithPath(path));
  EXPECT_EQ(plat::AtomicFile::read(path + ".bak"), "main");
  EXPECT_EQ(plat::AtomicFile::read(path + "-wal.bak"), "wal");
  EXPECT_FALSE(fs::exists(path + "-shm.bak"));
  // With neither the main file nor a companion present there is nothing to copy, and that counts
  // as success.
  EXPECT_TRUE(base.backUpDataBaseWithPath(file("none.db")));
}

TEST_F(IMDatabaseQueueTest, OverwriteReplacesTheFileAndItsCompanionsWithTheBundledOne) {
  fs::create_directories(sandbox.path("bundle"));
  ASSERT_TRUE(plat::AtomicFile::write(sandbox.path("bundle/seed.db"), "seed"));
  plat::Bundle::main().setResourcePath(sandbox.path("bundle"));
  const std::string path = file("o.db");
  ASSERT_TRUE(plat::AtomicFile::write(path, "old"));
  ASSERT_TRUE(plat::AtomicFile::write(path + "-shm", "old shm"));
  IMBaseDatabaseManager base;
  EXPECT_TRUE(base.overWriteDataBaseWithPath(path, "seed.db"));
  EXPECT_EQ(plat::AtomicFile::read(path), "seed");
  // The -shm file is an index tied to the old database's log, so it must not stay beside the new
  // file.
  EXPECT_FALSE(fs::exists(path + "-shm"));
  EXPECT_FALSE(base.overWriteDataBaseWithPath(path, "missing.db"));
}
