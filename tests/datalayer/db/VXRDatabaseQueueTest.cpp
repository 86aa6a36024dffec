// The re-entrant queue of basic.db and the small helpers for statement text.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <future>
#include <thread>

#include "datalayer/db/VXRDatabaseQueue.h"
#include "datalayer/db/VXRDbUtil.h"
#include "datalayer/db/ZXUSandbox+VXRDataLayer.h"
#include "support/Gate.h"
#include "support/RunMainUntil.h"
#include "support/TempSandbox.h"

namespace {

class VXRDatabaseQueueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    queue = VXRDatabaseQueue::databaseQueueWithPath(sandbox.path("q.db"));
    // The tests use the queue without checking it, so a failed open has to stop here; a fatal
    // failure in SetUp keeps the test body from running.
    ASSERT_TRUE(queue);
    queue->inDatabase([](sqlite::Database& db) { ASSERT_TRUE(db.executeUpdate("create table t (v)")); });
  }
  long long count() {
    return queue->inDatabase([](sqlite::Database& db) {
      return db.executeQuery("select count(*) from t")->front()[0].integerValue();
    });
  }

  // The sandbox is declared before the queue so that it is destroyed after it: the test's hold on
  // the queue ends before the folder goes.
  TempSandbox sandbox;
  std::shared_ptr<VXRDatabaseQueue> queue;
};

TEST_F(VXRDatabaseQueueTest, ANestedUnitRunsInlineAndTheOuterUnitSeesItsEffects) {
  EXPECT_FALSE(queue->isCurrent());
  // The database is handed out only inside a unit; outside one there is none to use.
  EXPECT_EQ(queue->database(), nullptr);
  std::vector<std::string> order;
  queue->inDatabase([&](sqlite::Database& outer) {
    EXPECT_TRUE(queue->isCurrent());
    EXPECT_EQ(queue->database(), &outer);
    order.push_back("outer");
    // The same thread already holds the queue, so this call must run at once. If it waited for its
    // turn, it would wait for itself and not return.
    queue->inDatabase([&](sqlite::Database& inner) {
      EXPECT_EQ(&inner, &outer);
      EXPECT_TRUE(inner.executeUpdate("insert into t values (1)"));
      order.push_back("inner");
    });
    order.push_back("after");
    // Both units use one connection, so the row is visible to the outer one immediately.
    EXPECT_EQ(outer.executeQuery("select count(*) from t")->front()[0].integerValue(), 1);
  });
  EXPECT_EQ(order, (std::vector<std::string>{"outer", "inner", "after"}));
  EXPECT_FALSE(queue->isCurrent());
}

TEST_F(VXRDatabaseQueueTest, UnitsFromOtherThreadsRunOneAtATime) {
  // While a unit holds the queue, a unit from another thread waits; a nested call never does.
  std::promise<void> started;
  const support::Gate release;
  std::thread holder([&] {
    queue->inDatabase([&](sqlite::Database& db) {
      EXPECT_TRUE(db.executeUpdate("insert into t values ('holder')"));
      // Fulfilled from inside the unit, so once the future is ready the queue is known to be held.
      started.set_value();
      release.wait();
      // This second insert comes after the gate opens. It lands before "other" only if the unit
      // keeps the queue until it ends.
      EXPECT_TRUE(db.executeUpdate("insert into t values ('holder-end')"));
    });
  });
  const auto began = started.get_future();
  EXPECT_TRUE(support::runMainUntil(support::Pump::None, [&] {
    return began.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
  }));
  auto other = std::async(std::launch::async, [&] {
    queue->inDatabase(
        [](sqlite::Database& db) { EXPECT_TRUE(db.executeUpdate("insert into t values ('other')")); });
  });
  // The future is still not ready after 50 milliseconds because the other unit is waiting for the
  // queue.
  EXPECT_EQ(other.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout);
  release.open();
  ASSERT_TRUE(support::runMainUntil(support::Pump::None, [&] {
    return other.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
  }));
  holder.join();
  EXPECT_EQ(queue->inDatabase([](sqlite::Database& db) {
    std::string all;
    // Rowids grow with each insert here, so this order shows the sequence in which the rows were
    // written.
    const auto rows = db.executeQuery("select v from t order by rowid");
    for (const auto row : *rows)
      all += row[0].stringValue() + ",";
    return all;
  }),
            "holder,holder-end,other,");
}

TEST_F(VXRDatabaseQueueTest, TransactionsCommitOrRollBackAndDoNotNest) {
  EXPECT_TRUE(queue->inTransaction(
      [](sqlite::Database& db, bool&) { EXPECT_TRUE(db.executeUpdate("insert into t values (1)")); }));
  // Setting the flag undoes the insert and makes the call return false, so of the rows 1 and 2
  // only the first is counted.
  EXPECT_FALSE(queue->inDeferredTransaction([](sqlite::Database& db, bool& rollback) {
    EXPECT_TRUE(db.executeUpdate("insert into t values (2)"));
    rollback = true;
  }));
  EXPECT_EQ(count(), 1);
  bool ranNested = false;
  queue->inTransaction([&](sqlite::Database&, bool&) {
    // A transaction asked for inside another is turned down: it returns false and its block does
    // not run. Plain units, by contrast, may nest.
    EXPECT_FALSE(queue->inTransaction([&](sqlite::Database&, bool&) { ranNested = true; }));
  });
  EXPECT_FALSE(ranNested);
}

TEST(VXRDbUtil, EscapesQuotesAndChecksIdentifiers) {
  // Each double quote is doubled, also where two stand together, so the three quotes become six.
  EXPECT_EQ(VXRDbUtil::escapeString(R"(a"b"")"), R"(a""b"""")");
  EXPECT_EQ(VXRDbUtil::quoteIdentifier("api_$ns1"), "\"api_$ns1\"");
  // Letters, digits, underscore and dollar pass. An empty name, spaces, punctuation and letters
  // outside ASCII are refused, and no quoted form is returned for them.
  for (const char* bad : {"", "a b", "a\"b", "a;", "a-b", "a.b", "é"})
    EXPECT_FALSE(VXRDbUtil::quoteIdentifier(bad)) << bad;
  // Each name is quoted by itself, and spaces around the commas are dropped.
  EXPECT_EQ(VXRDbUtil::quoteIdentifierList("entity_id, api_ns,api_name"),
            R"("entity_id","api_ns","api_name")");
  // One bad item refuses the whole list, whether it is an empty place between commas or a name
  // followed by a sort direction.
  for (const char* bad : {"", "a,", ",a", "a,,b", "a desc"})
    EXPECT_FALSE(VXRDbUtil::quoteIdentifierList(bad)) << bad;
}

TEST(VXRTouchPath, MakesMissingFoldersAndAcceptsWhatExists) {
  TempSandbox sandbox;
  const std::string deep = sandbox.path("a/b/c");
  EXPECT_TRUE(vxr_touchPath(deep));
  EXPECT_TRUE(std::filesystem::is_directory(deep));
  EXPECT_TRUE(vxr_touchPath(deep));
  { std::ofstream(sandbox.path("file")) << "x"; }
  // An existing path is accepted even when it is a plain file and not a folder.
  EXPECT_TRUE(vxr_touchPath(sandbox.path("file")));
  // No folder can be made below a plain file, so this is the case that reports failure.
  EXPECT_FALSE(vxr_touchPath(sandbox.path("file/below")));
}

}  // namespace
