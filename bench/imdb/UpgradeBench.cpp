// The first set-up of a new release on a message store of layout 0 (before the recall and
// replacement columns), at 150, 500 and 1,500 conversations of 10 messages each, against the
// plain work under it: the recent table's new columns and each conversation's recent row filled
// from its table's newest row and unread count, in one transaction with raw statements. The
// set-up's cost must follow the number of conversations, not its square. Beside it: the first
// read of one old conversation after the set-up, when its table gets its later columns and
// indexes, against the same steps by raw statements in one transaction.
#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <string>

#include "common/BenchPair.h"
#include "common/BenchSandbox.h"
#include "im/sdk/db/IMChatMsgDao.h"
#include "im/sdk/db/IMMsgDataBaseManager.h"

namespace fs = std::filesystem;

namespace {

// Times two moments in the life of an old message store, each as a pair: the store's own classes
// against raw SQLite statements doing comparable work. main builds one Stores, which writes a
// template database per size, and points gStores at it before the benchmarks run. Each benchmark
// takes a fresh copy through place() with the timer paused, because an upgrade changes the file
// and can be timed only once per copy. Failures gather in a local flag that is reported after the
// loop through SkipWithError.
constexpr int kMessagesEach = 10;
// Seconds that end up in the upper 32 bits of a message time. The largest sum made here is
// 1798000000 + 1499 * 600 + 9 = 1798899409, below 2^31, so the shifted time still fits SQLite's
// signed 64-bit integer.
constexpr std::uint64_t kFirstSecond = 1798000000;

// Runs every statement in the string in turn and stops at the first that fails, so callers can
// pass several separated by semicolons. Rows and error text are dropped; only success comes back.
bool exec(sqlite3* db, const std::string& sql) {
  return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Conversation 7 gives Msg_0_p7, and its recent row carries the id p7. The two must stay in step,
// since the raw upgrade finds the table by this name and the recent row by that id.
std::string tableOf(int conversation) {
  return "Msg_0_p" + std::to_string(conversation);
}

// A store as a release of layout 0 left it, written once per size and copied for every set-up.
bool writeLayoutZero(const std::string& path, int conversations) {
  sqlite3* db = nullptr;
  if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) return false;
  // One transaction for the whole store: without it each of the 15,000 inserts of the largest size
  // would be committed on its own.
  bool ok = exec(db, "BEGIN") &&
            exec(db,
                 "CREATE TABLE RecentConversationInfo ([conversationID] xmlText,[entityGroupType] integer,"
                 "[groupId] integer,[contactUri] xmlText,[contactName] xmlText,[unreadMessageAmount] integer,"
                 "[ext] xmlText,[dbId] integer PRIMARY KEY);"
                 "CREATE INDEX [idx_RecentConversationInfo_conversationID] ON [RecentConversationInfo] "
                 "([conversationID]);"
                 "CREATE TABLE inbox ([inboxMessageId] integer PRIMARY KEY,[time] integer);"
                 "CREATE INDEX [idx_inbox_inboxMessageId] ON [inbox] ([inboxMessageId]);"
                 "CREATE TABLE testencrypto (column1 integer);");
  for (int c = 0; ok && c < conversations; ++c) {
    const std::string t = tableOf(c);
    ok =
        exec(db, "CREATE TABLE [" + t +
                     "] ([sender] xmlText,[time] integer,[isRead] boolean,[isAck] boolean,[isListen] boolean,"
                     "[status] integer,[content] xmlText,[ext] xmlText,[messageType] integer,[messageId] "
                     "integer,[inboxMessageId] integer,[dbId] integer PRIMARY KEY);"
                     "CREATE INDEX [idx_" +
                     t + "_ack] ON [" + t + "] ([isAck]);CREATE INDEX [idx_" + t + "_time] ON [" + t +
                     "] ([time]);CREATE INDEX [idx_" + t + "_read] ON [" + t + "] ([isRead]);");
    for (int m = 0; ok && m < kMessagesEach; ++m) {
      // Conversations lie 600 seconds apart and hold ten messages a second apart, so their times
      // never overlap. Conversation 2, message 3 gets second 1798000000 + 1200 + 3 = 1798001203.
      const std::uint64_t time = (kFirstSecond + static_cast<std::uint64_t>(c) * 600 + m) << 32;
      // Messages 0 to 7 are stored as read and the last two as unread, so each table has an unread
      // count of 2. The NULL for dbId lets SQLite number the rows itself, from 1 to 10.
      ok = exec(db, "INSERT INTO [" + t + "] VALUES ('2002'," + std::to_string(time) + "," +
                        (m < kMessagesEach - 2 ? "1" : "0") +
                        ",0,0,2,'Content-Type:text/plain\r\n\r\nmessage " + std::to_string(m) + "','{}',1," +
                        std::to_string(m + 1) + ",0,NULL)");
    }
    // The unread amount starts at 0 although the table holds two unread messages, so the upgrade
    // has a real value to bring over.
    ok = ok &&
         exec(db,
              "INSERT INTO RecentConversationInfo (conversationID, entityGroupType, groupId, contactUri, "
              "contactName, unreadMessageAmount) VALUES ('p" +
                  std::to_string(c) + "',0,0,'2002','Peer " + std::to_string(c) + "',0)");
  }
  // After a failure the commit is skipped, and closing the connection rolls the open transaction
  // back.
  ok = ok && exec(db, "COMMIT");
  sqlite3_close(db);
  return ok;
}

// Owns the sandbox folder, the three template files and the path of the working copy. The
// templates are only read after the constructor; place() replaces the working copy.
class Stores {
 public:
  Stores() {
    // These sizes must cover every size the benchmarks ask for, or place() has no template to
    // copy.
    for (const int size : {150, 500, 1500})
      ready_ = ready_ && writeLayoutZero(templateOf(size), size);
  }
  bool ready() const { return ready_; }
  std::string templateOf(int size) const {
    return sandbox_.root() + "/layout0-" + std::to_string(size) + ".db";
  }
  std::string docPath() const { return sandbox_.root() + "/Documents/user"; }
  std::string dbPath() const { return docPath() + "/db/IMMsg.db"; }

  // A fresh copy of the layout-0 store where the user's store lives.
  bool place(int size) const {
    std::error_code error;
    // The whole user folder goes, not just the database file, so nothing an earlier run left
    // beside it can reach the next one.
    fs::remove_all(docPath(), error);
    fs::create_directories(docPath() + "/db", error);
    // Without options copy_file fails when the target exists, so an old store that could not be
    // removed also ends in false here.
    return fs::copy_file(templateOf(size), dbPath(), error);
  }

 private:
  // Declared first because the constructor's body already needs its root path, and destroyed last.
  campus_bench::BenchSandbox sandbox_;
  bool ready_ = true;
};

Stores* gStores = nullptr;

// The size is a template argument so that each size is a plain function of its own to hand to
// registerPair.
template <int size>
void setUpOurs(benchmark::State& state) {
  bool ok = gStores->ready();
  for (auto _ : state) {
    state.PauseTiming();
    // The call stands before the flag here and below, so it still runs after an earlier failure,
    // and the flag keeps that failure.
    ok = gStores->place(size) && ok;
    auto manager = std::make_shared<IMMsgDataBaseManager>();
    state.ResumeTiming();
    ok = manager->setupDatabase(gStores->docPath()) && ok;
    state.PauseTiming();
    manager.reset();  // the file closes outside the time
    state.ResumeTiming();
  }
  if (!ok) state.SkipWithError("the set-up did not finish");
}

// What the upgrade has to do at least: the recent table's eight new columns, and for each
// conversation its unread count and newest row carried into its recent row, in one transaction.
bool plainUpgrade(const std::string& path, int size) {
  sqlite3* db = nullptr;
  if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) return false;
  bool ok =
      exec(db, "BEGIN") && exec(db,
                                "ALTER TABLE RecentConversationInfo ADD COLUMN messageDbId integer;"
                                "ALTER TABLE RecentConversationInfo ADD COLUMN time integer;"
                                "ALTER TABLE RecentConversationInfo ADD COLUMN content xmlText;"
                                "ALTER TABLE RecentConversationInfo ADD COLUMN isRecall boolean;"
                                "ALTER TABLE RecentConversationInfo ADD COLUMN status integer;"
                                "ALTER TABLE RecentConversationInfo ADD COLUMN sender TEXT;"
                                "ALTER TABLE RecentConversationInfo ADD COLUMN messageext xmlText;"
                                "ALTER TABLE RecentConversationInfo ADD COLUMN messageId integer DEFAULT 0;");
  sqlite3_stmt* update = nullptr;
  // Prepared only after the ALTERs, since it names columns they add. One statement serves every
  // conversation, and its WHERE can use the index on conversationID, which keeps the total from
  // growing with the square of the size.
  ok = ok && sqlite3_prepare_v2(db,
                                "UPDATE RecentConversationInfo SET unreadMessageAmount=?, messageDbId=?, "
                                "content=?, status=?, time=?, sender=?, messageext=? WHERE conversationID=?",
                                -1, &update, nullptr) == SQLITE_OK;
  for (int c = 0; ok && c < size; ++c) {
    const std::string t = tableOf(c);
    sqlite3_stmt* count = nullptr;
    sqlite3_stmt* newest = nullptr;
    // The unread count can use the isRead index. The newest row comes from the end of the time
    // index, with dbId, the table's rowid, deciding between equal times. An empty table gives no
    // newest row and fails the upgrade.
    ok = sqlite3_prepare_v2(db, ("SELECT count(*) FROM [" + t + "] WHERE isRead=0").c_str(), -1, &count,
                            nullptr) == SQLITE_OK &&
         sqlite3_prepare_v2(db, ("SELECT * FROM [" + t + "] ORDER BY time DESC, dbId DESC LIMIT 1").c_str(),
                            -1, &newest, nullptr) == SQLITE_OK &&
         sqlite3_step(count) == SQLITE_ROW && sqlite3_step(newest) == SQLITE_ROW;
    if (ok) {
      const std::string id = "p" + std::to_string(c);
      sqlite3_bind_int64(update, 1, sqlite3_column_int64(count, 0));
      // The numbers follow the column order of the layout-0 CREATE TABLE: 0 sender, 1 time, 5
      // status, 6 content, 7 ext, 11 dbId. A change to that order must be carried over here.
      sqlite3_bind_int64(update, 2, sqlite3_column_int64(newest, 11));
      sqlite3_bind_value(update, 3, sqlite3_column_value(newest, 6));
      sqlite3_bind_int64(update, 4, sqlite3_column_int64(newest, 5));
      sqlite3_bind_int64(update, 5, sqlite3_column_int64(newest, 1));
      sqlite3_bind_value(update, 6, sqlite3_column_value(newest, 0));
      sqlite3_bind_value(update, 7, sqlite3_column_value(newest, 7));
      sqlite3_bind_text(update, 8, id.c_str(), -1, SQLITE_TRANSIENT);
      ok = sqlite3_step(update) == SQLITE_DONE;
      // A stepped statement must be reset before it takes new values. Bindings survive the reset,
      // but all eight are set again for the next conversation.
      sqlite3_reset(update);
    }
    // Both statements may still be null or stand on a row. Finalizing null does nothing, and
    // sqlite3_close refuses to close while statements are left.
    sqlite3_finalize(count);
    sqlite3_finalize(newest);
  }
  sqlite3_finalize(update);
  // The version is part of the database header, so it is committed or rolled back together with
  // the columns and rows.
  ok = ok && exec(db, "PRAGMA user_version=3") && exec(db, "COMMIT");
  sqlite3_close(db);
  return ok;
}

// The time includes opening and closing the file, as plainUpgrade does both itself.
template <int size>
void setUpLimit(benchmark::State& state) {
  bool ok = gStores->ready();
  for (auto _ : state) {
    state.PauseTiming();
    ok = gStores->place(size) && ok;
    state.ResumeTiming();
    ok = plainUpgrade(gStores->dbPath(), size) && ok;
  }
  if (!ok) state.SkipWithError("the plain upgrade failed");
}

// Both the template to copy and the number of first reads one copy can give.
constexpr int kFirstUseSize = 1500;

// The first read of one old conversation after the set-up, a different one each time.
void firstUseOurs(benchmark::State& state) {
  std::shared_ptr<IMMsgDataBaseManager> manager;
  IMChatMsgDao messages;
  bool ok = gStores->ready();
  // Starting at the limit makes the first iteration prepare a store. After conversation 1499 the
  // next iteration prepares another, so no conversation is read twice from one copy.
  int next = kFirstUseSize;
  for (auto _ : state) {
    if (next == kFirstUseSize) {
      state.PauseTiming();
      manager.reset();
      ok = gStores->place(kFirstUseSize) && ok;
      manager = std::make_shared<IMMsgDataBaseManager>();
      ok = manager->setupDatabase(gStores->docPath()) && ok;
      messages.setDatabaseSource(manager);
      next = 0;
      state.ResumeTiming();
    }
    // Each conversation holds exactly ten messages, so a shorter page means that rows were lost on
    // the way.
    ok = messages.conv_getLatestCountMessage("p" + std::to_string(next++), kMessagesEach, 0).size() ==
             static_cast<std::size_t>(kMessagesEach) &&
         ok;
  }
  if (!ok) state.SkipWithError("a conversation did not read back whole");
}

// The same steps by raw statements in one transaction on an upgraded copy: the table's later
// columns and indexes, then the read of its ten newest rows.
void firstUseLimit(benchmark::State& state) {
  bool ok = gStores->ready();
  sqlite3* db = nullptr;
  int next = kFirstUseSize;
  for (auto _ : state) {
    if (next == kFirstUseSize) {
      state.PauseTiming();
      // Closed before place() removes the file under it. On the first pass db is null, for which
      // sqlite3_close does nothing.
      sqlite3_close(db);
      db = nullptr;
      // Each step needs the one before it, so the chain stops at the first failure. The flag comes
      // last and carries earlier failures on.
      ok = gStores->place(kFirstUseSize) && plainUpgrade(gStores->dbPath(), kFirstUseSize) &&
           sqlite3_open(gStores->dbPath().c_str(), &db) == SQLITE_OK && ok;
      next = 0;
      state.ResumeTiming();
    }
    const std::string t = tableOf(next++);
    // The replaceId column must exist before its index. ADD COLUMN fails on a column already
    // there, so this works once per table, which is why a new copy is made after the last
    // conversation.
    ok = ok && exec(db, "BEGIN EXCLUSIVE;CREATE INDEX IF NOT EXISTS [idx_" + t + "_messageId] ON [" + t +
                            "] ([messageId]);ALTER TABLE [" + t + "] ADD COLUMN [replaceId] TEXT;" +
                            "CREATE INDEX IF NOT EXISTS [idx_" + t + "_replaceId] ON [" + t +
                            "] ([replaceId]);ALTER TABLE [" + t + "] ADD COLUMN [isRecall] boolean;");
    sqlite3_stmt* select = nullptr;
    const std::string sql = "SELECT * FROM [" + t + "] ORDER BY time DESC, dbId DESC LIMIT 10";
    int rows = 0;
    if (ok && sqlite3_prepare_v2(db, sql.c_str(), -1, &select, nullptr) == SQLITE_OK) {
      // Later columns are added at the end, so content is still number 6 in SELECT *.
      while (sqlite3_step(select) == SQLITE_ROW)
        benchmark::DoNotOptimize(sqlite3_column_text(select, 6)), ++rows;
    }
    sqlite3_finalize(select);
    // The read has been finalized by now, and the commit falls inside the timed part as the last
    // step of the first use.
    ok = rows == kMessagesEach && exec(db, "COMMIT") && ok;
  }
  sqlite3_close(db);
  if (!ok) state.SkipWithError("the plain first use failed");
}

}  // namespace

int main(int argc, char** argv) {
  int result = 0;
  {
    // The inner scope removes the stores before main returns, after the benchmarks that reach them
    // through gStores have run.
    Stores stores;
    gStores = &stores;
    // All three sizes carry the same bound. From 150 to 1,500 conversations the raw work grows
    // about tenfold, while a quadratic set-up would grow about a hundredfold and leave the ratio
    // behind.
    const auto upgradePair = [](const std::string& size, campus_bench::Function ours,
                                campus_bench::Function limit) {
      auto [o, l] = campus_bench::registerPair(
          "msg_upgrade_" + size,
          "the set-up of a layout-0 message store of " + size +
              " conversations / its recent table brought up and filled with raw statements",
          campus_bench::Bound::ratioAtMost(3.0), ours, limit);
      o->Unit(benchmark::kMillisecond);
      l->Unit(benchmark::kMillisecond);
    };
    upgradePair("150", setUpOurs<150>, setUpLimit<150>);
    upgradePair("500", setUpOurs<500>, setUpLimit<500>);
    upgradePair("1500", setUpOurs<1500>, setUpLimit<1500>);
    auto [firstO, firstL] = campus_bench::registerPair(
        "msg_first_use_1500",
        "the first read of an old conversation of a 1,500-conversation store after its set-up / its "
        "later columns and indexes and the read of its ten rows by raw statements in one transaction",
        campus_bench::Bound::ratioAtMost(1.5), firstUseOurs, firstUseLimit);
    firstO->Unit(benchmark::kMillisecond);
    firstL->Unit(benchmark::kMillisecond);
    result = campus_bench::runBenchmarks(argc, argv);
    gStores = nullptr;
  }
  return result;
}
