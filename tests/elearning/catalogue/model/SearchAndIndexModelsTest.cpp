/*
 * Checks the learning index and the search models: how answers map to entities, what is cached,
 * and how the keyword history is kept. Index and search calls run asynchronously, so results are
 * read after settle(), whereas the history is read straight after it is changed. Index cache and
 * history both belong to the current account and project, so setAccount() changes which entry the
 * same model object sees. In a search, the kind passed in chooses the path as well as the result
 * that is filled.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "appframework/TextDigest.h"
#include "elearning/catalogue/model/CatalogueModelFixture.h"
#include "elearning/catalogue/model/LearningIndexModel.h"
#include "elearning/catalogue/model/SearchModel.h"

namespace {

using appfw::MessageState;
using History = std::vector<std::string>;

class SearchAndIndexModelsTest : public CatalogueModelTest {};

TEST_F(SearchAndIndexModelsTest, TheIndexMapsItsSectionsAndIsKeptPerAccountAndProject) {
  server.respond("GET", "/job/v1/P1/index", 200,
                 R"({"items": [{"id": 1, "type": "job", "title": "Goal",
                                "courses": [{"id": 11, "title": "Weld", "description": "arc", "user_hour": 12.0004,
                                             "total_hour": "20", "course_type": "0",
                                             "resources": [{"type": "1", "count": "3"}]}]}]})");
  auto index = model<LearningIndexModel>();
  EXPECT_EQ(index->getCacheKey(), appfw::md5Upper("LearningIndexModel&ann&P1"));
  index->loadCache();
  EXPECT_FALSE(index->indexsArr());
  index->firstPage();
  index->firstPage();  // replaces the first before it sends
  ASSERT_TRUE(settle());
  EXPECT_EQ(server.requestCount(), 1u);
  EXPECT_EQ(server.requests().at(0).target, "/job/v1/P1/index?app_id=P1");
  // The replaced call leaves no trace at all, neither Sending nor Cancelled, because it was
  // dropped before it started.
  EXPECT_EQ(screen->states(), (std::vector<MessageState>{MessageState::Sending, MessageState::Succeed}));

  // Hours and counts are held as text here, whatever JSON type they came in: the number 12.0004
  // reads "12", and the string "20" is kept as it is.
  const auto check = [](const LearningIndexModel& m) {
    ASSERT_TRUE(m.indexsArr());
    ASSERT_EQ(m.indexsArr()->size(), 1u);
    const auto& section = *(*m.indexsArr())[0];
    EXPECT_EQ(section.type(), "job");
    const auto course = (*section.courses())[0];
    EXPECT_EQ(course->zuqdescription(), "arc");
    EXPECT_EQ(course->user_hour(), "12");
    EXPECT_EQ(course->total_hour(), "20");
    ASSERT_EQ(course->resources()->size(), 1u);
    EXPECT_EQ((*course->resources())[0]->count(), "3");
  };
  check(*index);
  auto reader = model<LearningIndexModel>();
  reader->loadCache();
  check(*reader);

  // No items: nothing shown, the stored index kept; an empty list is stored.
  server.respond("GET", "/job/v1/P1/index", 200, "{}");
  index->firstPage();
  ASSERT_TRUE(settle());
  EXPECT_FALSE(index->indexsArr());
  // The reader already holds the index, so loading again shows that the entry itself outlived the
  // answer without items.
  reader->loadCache();
  check(*reader);
  server.respond("GET", "/job/v1/P1/index", 200, R"({"items": []})");
  index->firstPage();
  ASSERT_TRUE(settle());
  reader->loadCache();
  ASSERT_TRUE(reader->indexsArr());
  EXPECT_TRUE(reader->indexsArr()->empty());

  // The reader still holds ann's empty list here. Getting null for bob shows that loadCache drops
  // the old content when the account has no entry.
  setAccount("bob");
  reader->loadCache();
  EXPECT_FALSE(reader->indexsArr());
}

// The kind selects the search: 0 is global, 1 open courses, 2 trains and 3 jobs. One model runs
// them in turn, so the checks also look at the results that must still be null.
TEST_F(SearchAndIndexModelsTest, EachKindGoesToItsPathAndFillsItsOwnResult) {
  server.respond("GET", "/job/v1/P1/global/search", 200,
                 R"({"jobs": {"count": 0, "items": []},
                     "others": {"count": 31, "items": [{"id": 4, "title": "Optics", "description": "light",
                                                        "resources": [{"type": 1}]}]},
                     "trains": {"count": 1, "items": [{"id": 9, "title": "Safety", "course_count": 3}]}})");
  server.respond("GET", "/job/v1/P1/trains/search", 200,
                 R"({"count": 12, "items": [{"id": 7, "exam_count": 2}]})");
  server.respond("GET", "/job/v1/P1/jobs/search", 200, R"({"count": 1})");
  server.respond("GET", "/job/v1/P1/single_courses/search", 200, R"({"Code": 5, "Message": "busy"})");
  auto search = model<SearchModel>();
  EXPECT_EQ(search->entityClassLevel1(), "TrainSearchRes");

  // The arguments are title, kind, offset and limit; the title mixes Chinese text, spaces and "&"
  // to prove that it is encoded on the way out and comes back whole.
  search->getSearchResultWithTitle("安全 & co", 0, 0, 10);
  ASSERT_TRUE(settle());
  const auto sent = server.requests().at(0);
  EXPECT_EQ(sent.path, "/job/v1/P1/global/search");
  EXPECT_EQ(params(sent), (std::multimap<std::string, std::string>{
                              {"$limit", "10"}, {"$offset", "0"}, {"title", "安全 & co"}}));
  ASSERT_TRUE(search->searchResult());
  EXPECT_EQ(search->searchResult()->jobs()->count(), plat::Value(0));
  const auto course = (*search->searchResult()->others()->items())[0];
  EXPECT_EQ(course->zuqdescription(), "light");
  // In search results the resources stay a plain value that is indexed directly, and the type
  // remains the number 1 instead of becoming text.
  EXPECT_EQ(course->resources()[0]["type"], plat::Value(1));
  EXPECT_EQ((*search->searchResult()->trains()->items())[0]->course_count(), plat::Value(3));
  EXPECT_FALSE(search->trainSearchResult());

  search->getSearchResultWithTitle("安全", 2, 10, 10);
  ASSERT_TRUE(settle());
  EXPECT_EQ(search->entityClassLevel1(), "TrainSearchRes");
  ASSERT_TRUE(search->trainSearchResult());
  EXPECT_EQ(search->trainSearchResult()->count(), plat::Value(12));
  EXPECT_EQ((*search->trainSearchResult()->items())[0]->exam_count(), plat::Value(2));
  EXPECT_FALSE(search->jobSearchResult());

  search->getSearchResultWithTitle("安全", 3, 0, 10);
  ASSERT_TRUE(settle());
  ASSERT_TRUE(search->jobSearchResult());
  // An answer with only a count still makes a result object; its items are null, so callers have
  // to check them separately.
  EXPECT_FALSE(search->jobSearchResult()->items());

  // A Code other than 0 fails an open-course search; the result stays as it was.
  search->getSearchResultWithTitle("安全", 1, 0, 10);
  ASSERT_TRUE(settle());
  EXPECT_EQ(screen->reports.back().state, MessageState::Failed);
  EXPECT_FALSE(search->singleCourseSearchResult());

  // Any other kind sends nothing.
  search->getSearchResultWithTitle("安全", 4, 0, 10);
  search->getSearchResultWithTitle("安全", -1, 0, 10);
  ASSERT_TRUE(settle());
  // Four is one request for each of the kinds 0, 2, 3 and 1; kinds 4 and -1 added none.
  EXPECT_EQ(server.requestCount(), 4u);

  // A title past the limit sends nothing either, and the screen hears of it at once as a failed
  // search of the kind it asked for.
  for (const std::string& title : {std::string(51, 'x'), std::string(100000, 'x')}) {
    // The open-course search above left a Failed report, which would satisfy the wait below if it
    // were not cleared.
    screen->reports.clear();
    EXPECT_FALSE(search->getSearchResultWithTitle(title, 0, 0, 10));
    ASSERT_TRUE(settle());
    // No request goes out, so the wait is for the report itself, run on the main loop.
    ASSERT_TRUE(support::runMainUntil([&] { return !screen->reports.empty(); }));
    EXPECT_EQ(screen->reports.back().state, MessageState::Failed);
    EXPECT_EQ(screen->reports.back().resClassName, "GlobalSearchVO");
  }
  EXPECT_EQ(server.requestCount(), 4u);
}

// Unlike a repeated load, a search of another kind does not stop the one before it: both are sent
// and both end with a final report. Only the result of the kind asked for last is stored.
TEST_F(SearchAndIndexModelsTest, KindsRunSideBySideButOnlyTheLastAskedIsTaken) {
  server.respond("GET", "/job/v1/P1/trains/search", 200, R"({"count": 1, "items": []})");
  server.respond("GET", "/job/v1/P1/jobs/search", 200, R"({"count": 2, "items": []})");
  auto search = model<SearchModel>();
  search->getSearchResultWithTitle("a", 2, 0, 10);
  search->getSearchResultWithTitle("a", 3, 0, 10);
  ASSERT_TRUE(settle());
  EXPECT_EQ(server.requestCount(), 2u);
  EXPECT_EQ(screen->finals(), 2u);
  // The train answer arrived with a count of 1 but was dropped, because kind 3 had been asked for
  // after it.
  EXPECT_FALSE(search->trainSearchResult());
  ASSERT_TRUE(search->jobSearchResult());
  EXPECT_EQ(search->jobSearchResult()->count(), plat::Value(2));
}

TEST_F(SearchAndIndexModelsTest, TheHistoryKeepsTheTenNewestKeywordsPerAccountAndProject) {
  auto search = model<SearchModel>();
  EXPECT_EQ(SearchModel::searchHistoryKey(), appfw::md5Upper("SearchHistory&ann&P1"));
  EXPECT_TRUE(search->getSearchHistory().empty());
  for (int i = 1; i <= 11; ++i)
    search->updateSearchHistory("k" + std::to_string(i));
  History expected;
  for (int i = 11; i >= 2; --i)
    expected.push_back("k" + std::to_string(i));
  // Eleven keywords went in, so the oldest, "k1", fell out and the list runs from "k11" down to
  // "k2".
  EXPECT_EQ(search->getSearchHistory(), expected);

  // Using a known keyword again moves it to the front instead of adding it twice. The list becomes
  // k5, k11, k10, k9, k8 and so on, which puts "k8" at index 4 and keeps the size at ten.
  search->updateSearchHistory("k5");
  auto history = search->getSearchHistory();
  EXPECT_EQ(history.size(), 10u);
  EXPECT_EQ(history.front(), "k5");
  EXPECT_EQ(history[4], "k8");
  search->updateSearchHistory("K5");  // case counts
  EXPECT_EQ(search->getSearchHistory()[1], "k5");
  // An empty keyword is ignored, so "K5" stays at the front.
  search->updateSearchHistory("");
  EXPECT_EQ(search->getSearchHistory().front(), "K5");

  history = search->getSearchHistory();
  search->deleteSearchHistory("absent");
  EXPECT_EQ(search->getSearchHistory(), history);
  search->deleteSearchHistory("k5");
  // Ten entries less "k5" leaves nine; "K5" is a different keyword and is not removed with it.
  EXPECT_EQ(search->getSearchHistory().size(), 9u);

  // The same model object now works on bob's history, so the key must be worked out at the time of
  // each call and not kept from construction.
  setAccount("bob");
  EXPECT_TRUE(search->getSearchHistory().empty());
  search->updateSearchHistory("bob's");
  setAccount("ann");
  EXPECT_EQ(search->getSearchHistory().size(), 9u);
  search->clearSearchHistory();
  EXPECT_TRUE(search->getSearchHistory().empty());
  setAccount("bob");
  EXPECT_EQ(search->getSearchHistory(), History{"bob's"});
}

}  // namespace
