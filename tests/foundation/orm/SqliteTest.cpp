// The RAII layer over SQLite: binding, rows, errors and the database queue.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <future>
#include <iterator>
#include <thread>

#include "foundation/orm/sqlite/BusyTimeout.h"
#include "foundation/orm/sqlite/Database.h"
#include "foundation/orm/sqlite/DatabaseQueue.h"
#include "platform/base/Object.h"
#include "support/RunMainUntil.h"
#include "support/TempSandbox.h"

namespace {

class SqliteTest : public ::testing::Test {
 protected:
  std::unique_ptr<sqlite::Database> open() {
    auto db = sqlite::Database::open(sandbox.path("test.db"));
    EXPECT_TRUE(db);
    return db;
  }
  TempSandbox sandbox;
};

TEST_F(SqliteTest, BindsEveryValueKindAndReadsItBack) {
  auto db = open();
  ASSERT_TRUE(db->executeUpdate("create table t (v)"));
  const struct {
    plat::Value bound;
    plat::Value read;
  } cases[] = {
      {plat::Value(), plat::Value()},
      {plat::Value(true), plat::Value(1)},
      {plat::Value(-7), plat::Value(-7)},
      {plat::Value(0xFFFFFFFFFFFFFFFFULL), plat::Value(-1)},  // the bit pattern
      {plat::Value(2.5), plat::Value(2.5)},
      {plat::Value("it's ; text"), plat::Value("it's ; text")},
      {plat::Value(plat::Data{0, 1, 255}), plat::Value(plat::Data{0, 1, 255})},
      {plat::Value(plat::Date{99.9}), plat::Value(99)},
      {plat::Value(plat::Date{-0.5}), plat::Value(-1)},
      {plat::Value::array({1, "a"}), plat::Value("[1,\"a\"]")},
      {plat::Value::dictionary({{"k", 1}}), plat::Value("{\"k\":1}")},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(db->executeUpdate("delete from t"));
    ASSERT_TRUE(db->executeUpdate("insert into t values (?)", {c.bound})) << c.bound;
    const auto rows = db->executeQuery("select v from t");
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 1u);
    const plat::Value read = rows->front()["v"];
    EXPECT_EQ(read.type(), c.read.type()) << c.bound;
    EXPECT_EQ(read, c.read) << c.bound;
  }
}

TEST_F(SqliteTest, RefusesWhatCannotRunSafely) {
  auto db = open();
  ASSERT_TRUE(db->executeUpdate("create table t (v)"));
  // An object has no column form; a count mismatch never runs; stacked statements are refused.
  EXPECT_FALSE(
      db->executeUpdate("insert into t values (?)", {plat::Value(std::make_shared<plat::Object>())}));
  EXPECT_FALSE(db->executeUpdate("insert into t values (?)", {}));
  EXPECT_FALSE(db->executeUpdate("insert into t values (1); drop table t"));
  EXPECT_EQ(db->executeQuery("select count(*) from t")->front()[std::size_t{0}], plat::Value(0));
  // A statement its caller binds runs only with the parameters it takes, and a bind that fails
  // is reported; the statement then runs again with what the next caller binds.
  const std::string insert = "insert into t values (?)";
  EXPECT_FALSE(db->executeUpdateBinding(insert, 2, [](sqlite::Statement&) { return true; }));
  EXPECT_EQ(db->lastErrorMessage(), "the statement takes 1 values, 2 were given");
  EXPECT_FALSE(db->executeUpdateBinding(insert, 1, [](sqlite::Statement& s) { return s.bindInt64(2, 1); }));
  EXPECT_EQ(db->lastErrorCode(), 25);  // SQLITE_RANGE: no parameter 2
  const std::string text = "bound in place";
  EXPECT_TRUE(db->executeUpdateBinding(insert, 1, [&](sqlite::Statement& s) {
    return s.bindText(1, text, sqlite::Statement::Holding::Borrowed);
  }));
  EXPECT_EQ(db->executeQuery("select v from t")->front()["v"], plat::Value(text));
  ASSERT_TRUE(db->executeUpdate("delete from t"));
  // A double-quoted name that is no column fails rather than reading as text.
  EXPECT_FALSE(db->executeQuery("select * from t where \"missing\" = 1"));
  EXPECT_FALSE(db->executeQuery("select * from nowhere"));
  EXPECT_EQ(db->lastError().domain, sqlite::kErrorDomain);
  EXPECT_NE(db->lastError().localizedDescription().find("no such table: nowhere"), std::string::npos);
}

std::string fileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(SqliteTest, AKeyedFileHoldsNoPlainTextAndOpensOnlyUnderItsKey) {
  const std::string keyed = sandbox.path("keyed.db");
  {
    auto db = sqlite::Database::openKeyed(keyed, "it's the key");
    ASSERT_TRUE(db);
    EXPECT_TRUE(db->isKeyed());
    ASSERT_TRUE(db->executeUpdate("create table t (v)"));
    ASSERT_TRUE(db->executeUpdate("insert into t values (?)", {"a secret line of text"}));
  }
  const std::string bytes = fileBytes(keyed);
  ASSERT_FALSE(bytes.empty());
  EXPECT_EQ(bytes.find("a secret line"), std::string::npos);
  EXPECT_NE(bytes.rfind("SQLite format 3", 0), 0u);

  // Whatever cannot read it fails with a description naming the file and leaves it as it was.
  for (const std::string key : {"another key", ""}) {
    plat::Error error;
    EXPECT_EQ(sqlite::Database::openKeyed(keyed, key, &error), nullptr) << key;
    EXPECT_EQ(error.code, 26) << key;
    EXPECT_NE(error.localizedDescription().find(keyed), std::string::npos) << error;
  }
  auto plainReader = sqlite::Database::open(keyed);
  ASSERT_TRUE(plainReader);
  EXPECT_FALSE(plainReader->executeQuery("select v from t"));
  plainReader.reset();
  EXPECT_EQ(fileBytes(keyed), bytes);

  auto again = sqlite::Database::openKeyed(keyed, "it's the key");
  ASSERT_TRUE(again);
  EXPECT_EQ(again->executeScalar("select v from t"), plat::Value("a secret line of text"));

  // A plain file stays plain: under a key it does not open, and it is not touched.
  const std::string plain = sandbox.path("plain.db");
  ASSERT_TRUE(sqlite::Database::open(plain)->executeUpdate("create table p (v)"));
  const std::string plainBytes = fileBytes(plain);
  EXPECT_EQ(plainBytes.rfind("SQLite format 3", 0), 0u);
  EXPECT_EQ(sqlite::Database::openKeyed(plain, "it's the key"), nullptr);
  EXPECT_EQ(fileBytes(plain), plainBytes);
  EXPECT_TRUE(sqlite::Database::openKeyed(plain, "")->executeQuery("select v from p"));
}

TEST_F(SqliteTest, RowsKeepTheirColumnsAndOrder) {
  auto db = open();
  ASSERT_TRUE(db->executeStatements(
      "create table t (a, b); insert into t values (1, 'x'); insert into t values (2, NULL);"));
  const auto none = db->executeQuery("select a, b from t where a > 5");
  ASSERT_TRUE(none);
  EXPECT_TRUE(none->empty());
  EXPECT_EQ(none->columns(), (std::vector<std::string>{"a", "b"}));

  const auto rows = db->executeQuery("select a, b from t order by a");
  ASSERT_EQ(rows->size(), 2u);
  EXPECT_EQ((*rows)[1].dictionary(), plat::Value::dictionary({{"a", 2}, {"b", nullptr}}));
  EXPECT_TRUE((*rows)[0]["nothere"].isNull());
  std::vector<long long> seen;
  for (const auto row : *rows)
    seen.push_back(row["a"].integerValue());
  EXPECT_EQ(seen, (std::vector<long long>{1, 2}));
}

TEST_F(SqliteTest, DictionaryRowsMatchTheRowsTheyStandFor) {
  auto db = open();
  ASSERT_TRUE(db->executeStatements(
      "create table t (z, a, m); insert into t values (1, 'x', 2.5); insert into t values (2, NULL, 'y');"));
  // Names out of order, a NULL cell and a name selected twice (its first column wins).
  for (const char* sql : {"select z, a, m from t order by z", "select m, z, a, z as a from t order by z",
                          "select * from t where z > 5"}) {
    SCOPED_TRACE(sql);
    const auto rows = db->executeQuery(sql);
    const auto dictionaries = db->executeQueryDictionaries(sql);
    ASSERT_TRUE(rows);
    ASSERT_TRUE(dictionaries);
    ASSERT_EQ(dictionaries->size(), rows->size());
    for (std::size_t i = 0; i < rows->size(); ++i)
      EXPECT_EQ((*dictionaries)[i], (*rows)[i].dictionary());
  }
  EXPECT_EQ(db->executeQueryDictionaries("select a from t where z = ?", {2})->front(),
            plat::Value::dictionary({{"a", nullptr}}));
  EXPECT_FALSE(db->executeQueryDictionaries("select * from nowhere"));
}

TEST_F(SqliteTest, TransactionHoldsTheQueueAgainstOtherThreads) {
  auto queue = sqlite::DatabaseQueue::open(sandbox.path("q.db"), "test.queue");
  ASSERT_TRUE(queue);
  queue->inDatabase([](sqlite::Database& db) { EXPECT_TRUE(db.executeUpdate("create table t (v)")); });

  std::future<bool> other;
  const bool committed = queue->inTransaction([&](sqlite::Database& db, bool& rollback) {
    EXPECT_TRUE(db.executeUpdate("insert into t values ('inside')"));
    // Another thread's statement waits for the end of the transaction instead of joining it.
    other = std::async(std::launch::async, [&] {
      return queue->inDatabase(
          [](sqlite::Database& d) { return d.executeUpdate("insert into t values ('outside')"); });
    });
    rollback = true;
  });
  EXPECT_FALSE(committed);
  ASSERT_TRUE(support::runMainUntil(support::Pump::None, [&] {
    return other.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
  }));
  EXPECT_TRUE(other.get());
  const auto rows =
      queue->inDatabase([](sqlite::Database& db) { return db.executeQuery("select v from t"); });
  ASSERT_EQ(rows->size(), 1u);
  EXPECT_EQ(rows->front()["v"], plat::Value("outside"));
}

TEST_F(SqliteTest, TransactionThatCannotBeginDoesNotRun) {
  auto queue = sqlite::DatabaseQueue::open(sandbox.path("q.db"), "test.queue");
  bool innerRan = false;
  bool inner = true;
  const bool outer = queue->inTransaction([&](sqlite::Database&, bool&) {
    inner = queue->inTransaction([&](sqlite::Database&, bool&) { innerRan = true; });
  });
  EXPECT_TRUE(outer);
  EXPECT_FALSE(inner);
  EXPECT_FALSE(innerRan);
}

}  // namespace

namespace {

// Every connection, plain or keyed, waits for another connection's lock instead of failing a
// write with SQLITE_BUSY: 60 s unless set, and the setting reaches connections opened after it.
TEST_F(SqliteTest, EveryConnectionWaitsForAnotherConnectionsLock) {
  const auto plain = open();
  auto keyed = sqlite::Database::openKeyed(sandbox.path("keyed.db"), "k");
  ASSERT_TRUE(keyed);
  for (auto* db : {plain.get(), keyed.get()})
    EXPECT_EQ(db->executeScalar("PRAGMA busy_timeout"), plat::Value(60000));

  ASSERT_TRUE(plain->executeStatements("CREATE TABLE t (v INTEGER)"));
  const auto other = open();
  ASSERT_TRUE(plain->executeStatements("BEGIN IMMEDIATE; INSERT INTO t VALUES (1)"));
  std::promise<void> trying;
  auto written = std::async(std::launch::async, [&] {
    trying.set_value();
    return other->executeUpdate("INSERT INTO t VALUES (2)");
  });
  const auto tries = trying.get_future();
  EXPECT_TRUE(support::runMainUntil(support::Pump::None, [&] {
    return tries.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
  }));
  ASSERT_TRUE(plain->executeStatements("COMMIT"));
  EXPECT_TRUE(written.get()) << other->lastErrorMessage();
  EXPECT_EQ(plain->executeScalar("SELECT count(*) FROM t"), plat::Value(2));

  sqlite::setBusyTimeout(std::chrono::milliseconds(250));
  EXPECT_EQ(open()->executeScalar("PRAGMA busy_timeout"), plat::Value(250));
  EXPECT_EQ(plain->executeScalar("PRAGMA busy_timeout"), plat::Value(60000));  // opened before
}

// Two stores on one file, each behind its own queue, on real threads: one writes batches in
// transactions while the other reads and writes between them. Nothing is refused as locked and
// every row arrives.
TEST_F(SqliteTest, TwoConnectionsToOneFileTakeTurnsAndLoseNothing) {
  const std::string path = sandbox.path("shared.db");
  auto writer = sqlite::DatabaseQueue::open(path, "test.writer");
  auto other = sqlite::DatabaseQueue::open(path, "test.other");
  ASSERT_TRUE(writer && other);
  ASSERT_TRUE(writer->inDatabase(
      [](sqlite::Database& db) { return db.executeStatements("CREATE TABLE t (who TEXT, n INTEGER)"); }));

  constexpr int kBatches = 20, kPerBatch = 10, kSingles = 100;
  std::atomic<bool> go{false};
  auto batches = std::async(std::launch::async, [&] {
    EXPECT_TRUE(support::runMainUntil(support::Pump::None, [&] { return go.load(); }));
    std::string failure;
    for (int b = 0; b < kBatches && failure.empty(); ++b) {
      const bool committed = writer->inTransaction([&](sqlite::Database& db, bool& rollback) {
        for (int i = 0; i < kPerBatch; ++i) {
          if (!db.executeUpdate("INSERT INTO t VALUES ('batch', ?)", {b * kPerBatch + i})) {
            failure = db.lastErrorMessage();
            rollback = true;
            return;
          }
        }
      });
      if (!committed && failure.empty()) failure = "a batch did not commit";
    }
    return failure;
  });
  auto singles = std::async(std::launch::async, [&] {
    go = true;
    std::string failure;
    for (int i = 0; i < kSingles && failure.empty(); ++i) {
      other->inDatabase([&](sqlite::Database& db) {
        if (!db.executeScalar("SELECT count(*) FROM t") ||
            !db.executeUpdate("INSERT INTO t VALUES ('single', ?)", {i}))
          failure = db.lastErrorMessage();
      });
    }
    return failure;
  });
  EXPECT_EQ(batches.get(), "");
  EXPECT_EQ(singles.get(), "");
  const auto counts = other->inDatabase([](sqlite::Database& db) {
    return db.executeQuery("SELECT who, count(*) AS c FROM t GROUP BY who ORDER BY who");
  });
  ASSERT_TRUE(counts);
  ASSERT_EQ(counts->size(), 2u);
  EXPECT_EQ((*counts)[0]["c"], plat::Value(kBatches * kPerBatch));
  EXPECT_EQ((*counts)[1]["c"], plat::Value(kSingles));
}

}  // namespace

// A store of one table per conversation names each table in its own statements; every schema
// change makes SQLite walk every statement the connection keeps, so only the most recently used
// are kept: a held one stays, and so does one being read while its reader runs others.
TEST_F(SqliteTest, OnlyTheMostRecentlyUsedStatementsAreKept) {
  auto db = open();
  constexpr std::size_t kTables = sqlite::Database::kKeptStatements + 44;
  ASSERT_TRUE(db->executeUpdate("create table rows (v)"));
  sqlite::Statement* held = db->cachedStatement("insert into rows values (?)");
  ASSERT_TRUE(held);
  for (std::size_t t = 0; t < kTables; ++t) {
    const std::string table = "t" + std::to_string(t);
    ASSERT_TRUE(db->executeUpdate("create table " + table + " (v)"));
    ASSERT_TRUE(db->executeUpdate("insert into " + table + " values (?)", {static_cast<long long>(t)}));
    ASSERT_TRUE(db->executeUpdateBinding(
        *held, 1, [&](sqlite::Statement& s) { return s.bindInt64(1, static_cast<std::int64_t>(t)); }));
  }
  EXPECT_LE(db->keptStatements(), sqlite::Database::kKeptStatements + 1);
  EXPECT_EQ(db->executeScalar("select count(*) from rows")->integerValue(), static_cast<long long>(kTables));

  // While "select v from rows" is read, its reader runs more new statements than are kept.
  std::size_t read = 0;
  ASSERT_TRUE(db->executeQueryEach("select v from rows", {}, [&](const sqlite::Statement& row) {
    const auto t = std::to_string(row.columnInt64(0));
    EXPECT_EQ(db->executeScalar("select v from t" + t + " where v = " + t)->integerValue(),
              row.columnInt64(0));
    ++read;
  }));
  EXPECT_EQ(read, kTables);
  EXPECT_TRUE(db->executeScalar("select count(*) from t0"));
  EXPECT_LE(db->keptStatements(), sqlite::Database::kKeptStatements + 1 + kTables);
}
