// Pages of a query template over basic.db.
#include "datalayer/cacheproxy/VXRDbDataSource.h"

#include <gtest/gtest.h>

#include "datalayer/VXRListMapResult.h"
#include "datalayer/db/VXRDatabaseQueue.h"
#include "datalayer/db/VXRDbManager.h"
#include "foundation/orm/sqlite/Database.h"
#include "support/TempSandbox.h"

namespace {

using plat::Value;

class VXRDbDataSourceTest : public TempSandboxTest {
 protected:
  VXRDbDataSourceTest() {
    db = VXRDbManager::sharedInstance()->getDatabaseQueue();
    // ASSERT_TRUE expands to a return statement, which a constructor does not allow; inside the
    // lambda it compiles and ends only the lambda.
    db->inDatabase([](sqlite::Database& d) {
      ASSERT_TRUE(d.executeStatements("CREATE TABLE notes (n INTEGER, owner TEXT)"));
      for (int i = 1; i <= 45; ++i)
        EXPECT_TRUE(d.executeUpdate("INSERT INTO notes VALUES (?, ?)", {Value(i), Value("me")}));
      // This row brings the table to 46. Its owner would close a quoted SQL text and drop the
      // table if it were pasted into a statement.
      EXPECT_TRUE(d.executeUpdate("INSERT INTO notes VALUES (99, ?)", {Value("x'; DROP TABLE notes; --")}));
    });
  }
  std::shared_ptr<VXRDatabaseQueue> db;
};

TEST_F(VXRDbDataSourceTest, PagesThroughTheRowsAndCountsWithoutOrderBy) {
  auto ds = std::make_shared<VXRDbDataSource>(
      "select n from notes where <delif:${owner}= owner = ${owner}/> order by n", db);
  // The 45 rows of "me" split into pages of 20, 20 and 5, whose first n are 1, 21 and 41.
  ds->setPageSize(20);
  ds->bindArgument("owner", Value("me"));
  // The total is asked for before a page has been loaded, so it cannot come from rows already
  // fetched.
  EXPECT_EQ(ds->getTotalCount(), 45);

  const std::size_t sizes[] = {20, 20, 5};
  const bool more[] = {true, true, false};
  int calls = 0;
  for (int page = 0; page < 3; ++page) {
    SCOPED_TRACE(page);
    // The result is read right after this call, so the load must have finished by the time it
    // returns.
    ds->nextPageWithCompletion([&](const auto&) { ++calls; });
    const auto r = ds->result();
    ASSERT_TRUE(r);
    EXPECT_EQ(static_cast<std::size_t>(r->count()), sizes[page]);
    EXPECT_EQ(r->allItems()[0]["n"].intValue(), page * 20 + 1);
    EXPECT_EQ(r->canLoadMoreInCurrentSource(), more[page]);
    EXPECT_EQ(ds->allResult()->canLoadMoreInCurrentSource(), more[page]);
    EXPECT_EQ(r->total(), 45);
  }
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(ds->allResult()->count(), 45);

  // An empty owner drops the condition; a hostile one stays a value.
  ds->bindArgument("owner", Value(""));
  // With the condition gone, the total is the 45 rows of "me" plus row 99.
  EXPECT_EQ(ds->getTotalCount(), 46);
  ds->bindArgument("owner", Value("x'; DROP TABLE notes; --"));
  EXPECT_EQ(ds->getTotalCount(), 1);
  // Asking the table itself shows that the hostile owner did not run as SQL.
  EXPECT_EQ(db->inDatabase([](sqlite::Database& d) {
                return d.executeScalar("select count(*) from notes");
              })->intValue(),
            46);
}

TEST_F(VXRDbDataSourceTest, WithoutADatabaseThereIsNoPageAndNoTotal) {
  auto ds = std::make_shared<VXRDbDataSource>("select n from notes");
  bool called = false;
  // No queue was passed to the constructor. The completion must run all the same, or a caller
  // waiting for it would never go on.
  ds->nextPageWithCompletion([&](const auto&) { called = true; });
  EXPECT_TRUE(called);
  EXPECT_FALSE(ds->result());
  EXPECT_EQ(ds->getTotalCount(), 0);
}

TEST_F(VXRDbDataSourceTest, EveryPageFormLoadsOnePageAndCallsOnlyTheCompletion) {
  auto ds = std::make_shared<VXRDbDataSource>("select n from notes where owner = ${owner} order by n", db);
  ds->setPageSize(20);
  ds->bindArgument("owner", Value("me"));
  int completions = 0;
  int others = 0;
  const auto count = [&](const auto&) { ++completions; };
  const auto other = [&](const auto&) { ++others; };
  // Each form must advance by one page. page() counts from 0, so after three loads it stands at 2,
  // and the last page holds the remaining 5 rows.
  ds->nextPageWithCompletion(count);
  ds->nextPageWithCompletion(count, other);
  ds->nextPageWithCompletion(count, other, other);
  EXPECT_EQ(completions, 3);
  EXPECT_EQ(others, 0);
  EXPECT_EQ(ds->page(), 2);
  EXPECT_EQ(ds->result()->count(), 5);
  EXPECT_EQ(ds->allResult()->count(), 45);
}

TEST_F(VXRDbDataSourceTest, AllItemsInListMapTakesTheRowsAfterTheCursor) {
  auto ds = std::make_shared<VXRDbDataSource>("select n from notes where n <= 4 order by n", db);
  ds->nextPageWithCompletion(nullptr);
  const auto page = ds->result();
  ASSERT_TRUE(page);
  const auto ns = [](const Value::Array& rows) {
    std::vector<int> out;
    for (const auto& row : rows)
      out.push_back(row["n"].intValue());
    return out;
  };
  ASSERT_TRUE(page->next());  // on row 1
  // The call reads on from the cursor and moves it: row 1 is already passed, rows 2 to 4 come
  // back, and the cursor ends behind row 4.
  EXPECT_EQ(ns(ds->allItemsInListMap(page)), (std::vector<int>{2, 3, 4}));
  EXPECT_FALSE(page->next()) << "the cursor stands past the last row";
  EXPECT_TRUE(ds->allItemsInListMap(page).empty());

  page->moveTo(0);  // back on row 1
  EXPECT_EQ(ns(ds->allItemsInListMap(page)), (std::vector<int>{2, 3, 4}));
  // allItems() gives all four rows wherever the cursor of page stands, so the copy starts
  // complete.
  EXPECT_EQ(ns(ds->allItemsInListMap(std::make_shared<VXRListMapResult>(page->allItems()))),
            (std::vector<int>{1, 2, 3, 4}))
      << "a fresh result starts before its first row";
  EXPECT_TRUE(ds->allItemsInListMap(nullptr).empty());
}

}  // namespace
