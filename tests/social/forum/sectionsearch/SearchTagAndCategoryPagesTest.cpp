// The tag and category result pages: their requests, paging, the empty row, the offline start
// and the bar on closing; and the result cell's tag mode.

#include <gtest/gtest.h>

#include "SectionSearchFixture.h"
#include "platform/notify/Reachability.h"
#include "platform/ui/Button.h"
#include "social/forum/sectionsearch/SearchSectionResultCell.h"
#include "social/forum/sectionsearch/SearchTagSectionResultViewController.h"
#include "uikit/QYVPullToRefresh.h"

namespace {

// A test queues its answers with answer() before it opens a page, because opening may already send
// the first request. The tag page posts to the search address while the category page gets a path
// that holds its id, so the answers lie under different keys.
class SearchTagPagesTest : public SectionSearchTest {
 protected:
  static constexpr const char* kSearch = "POST forums/search";
  // The c1 at the end must match the default uuid of categoryPage(); a page opened with another id
  // would not ask for this path.
  static constexpr const char* kCategory = "GET forums/category/c1";

  // Pushes the page over a root page whose bar is hidden, as the search page keeps it.
  template <class Page>
  std::shared_ptr<Page> open(std::shared_ptr<Page> page) {
    root = std::make_shared<OpenedPage>("Root", plat::Value());
    navigation = ui.showInNavigation(root);
    // Hidden before the push, so a bar seen later has been shown by the pushed page itself.
    navigation->setNavigationBarHidden(true, false);
    navigation->pushViewController(page, false);
    ui.settle();
    return page;
  }
  std::shared_ptr<SearchTagSectionResultViewController> tagPage(const std::string& tag = "music") {
    // Made by class name and dictionary instead of by constructor, so the factory's entry and the
    // reading of tagName are tested along with the page.
    auto page = std::dynamic_pointer_cast<SearchTagSectionResultViewController>(ForumScreenFactory::create(
        "SearchTagSectionResultViewController", plat::Value::dictionary({{"tagName", tag}})));
    return open(page);
  }
  std::shared_ptr<SearchCategorySectionViewController> categoryPage(const std::string& uuid = "c1") {
    auto page = std::dynamic_pointer_cast<SearchCategorySectionViewController>(
        ForumScreenFactory::create("SearchCategorySectionViewController",
                                   plat::Value::dictionary({{"uuid", uuid}, {"categoryName", "Sports"}})));
    return open(page);
  }
  // Takes the base class so that it serves tag and category pages alike. It does not wait for an
  // answer, so a caller that expects more rows waits for the list to grow.
  void pull(SearchSectionListPage& page) {
    QYV_beginLoadMore(*page.contentTableView());
    ui.runAnimations();
    ui.settle();
  }

  std::shared_ptr<OpenedPage> root;
  std::shared_ptr<plat::NavigationController> navigation;
};

// The three answers are used in order and hold sections s0 to s19, s20 to s39 and s40 to s44. Two
// full pages keep paging open; the third, with 5 of 20, ends it at 20 + 20 + 5 = 45 rows.
TEST_F(SearchTagPagesTest, TheTagPageSearchesByTagWithAnEmptyNameAndPagesByTwenty) {
  answer(kSearch, {{200, sectionsJSON(20), false},
                   {200, sectionsJSON(20, 20), false},
                   {200, sectionsJSON(5, 40), false}});
  auto page = tagPage();
  EXPECT_EQ(page->title(), "music");
  EXPECT_FALSE(navigation->isNavigationBarHidden());
  ASSERT_TRUE(until([&] { return page->dataArray().has_value(); }));
  const auto first = requestsOf(kSearch);
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(paging(first[0]), "0/20/false");
  // Both sides are parsed first, so key order and spacing do not matter, while a key too many or
  // too few still fails.
  EXPECT_EQ(plat::Value::fromJSON(first[0].body),
            plat::Value::fromJSON(R"({"tag_name": "music", "name": ""})"));
  // 0 means another page may follow: 20 sections came for a page of 20.
  EXPECT_EQ(page->loadMoreFlag(), 0);
  ui.settle();
  EXPECT_EQ(page->contentTableView()->numberOfRows(0), 20);
  EXPECT_EQ(page->contentTableView()->rectForRow({0, 0}).height(),
            SearchSectionResultCellHandler::kRowHeight);

  pull(*page);
  // The list must have reached 40 before the next pull, so that this pull asks for page 2 instead
  // of coming while page 1 is still under way.
  ASSERT_TRUE(until([&] { return page->dataArray()->size() == 40; }));
  pull(*page);
  ASSERT_TRUE(until([&] { return page->dataArray()->size() == 45; }));
  const auto all = requestsOf(kSearch);
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(paging(all[1]), "1/20/false");
  EXPECT_EQ(paging(all[2]), "2/20/false");
  EXPECT_EQ(page->loadMoreFlag(), 1);

  // A result opens its section's home page.
  ASSERT_TRUE(ui.selectRow(page->contentTableView(), 0, 3));
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0]->className(), "SectionHomePageViewController");
  // Row 3 is s3, since the ids count up from s0 in row order.
  EXPECT_EQ(opened[0]->arguments["sectionId"].stringValue(), "s3");
}

// 19 is the largest count that is still short of a page of 20, so it tests the edge at which
// paging stops.
TEST_F(SearchTagPagesTest, TheCategoryPageAsksForItsCategoryAndAShortPageStopsPaging) {
  answer(kCategory, sectionsJSON(19));
  auto page = categoryPage();
  EXPECT_EQ(page->title(), "Sports");
  ASSERT_TRUE(until([&] { return page->dataArray().has_value(); }));
  EXPECT_EQ(paging(requestsOf(kCategory).at(0)), "0/20/false");
  EXPECT_EQ(page->loadMoreFlag(), 1);
  // The pull is made although the flag is already 1; the count below shows that it sends no second
  // request.
  pull(*page);
  EXPECT_EQ(count(kCategory), 1u);
}

TEST_F(SearchTagPagesTest, NothingFoundIsOneRowAsHighAsTheTableThatOpensNothing) {
  answer(kSearch, sectionsJSON(0));
  auto page = tagPage();
  // An answer without sections still gives the list a value. That tells "nothing found" from "not
  // loaded", where the list has no value and the table no section.
  ASSERT_TRUE(until([&] { return page->dataArray().has_value(); }));
  ui.settle();
  ASSERT_EQ(page->contentTableView()->numberOfRows(0), 1);
  EXPECT_EQ(page->contentTableView()->rectForRow({0, 0}).height(),
            page->contentTableView()->frame().height());
  EXPECT_TRUE(std::dynamic_pointer_cast<SearchEmplyCell>(page->contentTableView()->cellForRow({0, 0})));
  // The row does take the tap; it is the page that opens nothing for it.
  ASSERT_TRUE(ui.selectRow(page->contentTableView(), 0, 0));
  EXPECT_TRUE(opened.empty());
}

TEST_F(SearchTagPagesTest, ACategoryWithoutAnIdAsksForNothingAndShowsTheEmptyRow) {
  auto page = categoryPage("");
  ui.settle();
  // The list has a value although no request was made. The offline start below differs: there the
  // list stays without one and the table has no section.
  ASSERT_TRUE(page->dataArray().has_value());
  EXPECT_EQ(page->contentTableView()->numberOfRows(0), 1);
  EXPECT_TRUE(server.requests().empty());
}

// An offline start stays blank; the network's return asks for the first page once, as the
// failure's button would, and a pull adds nothing to it.
TEST_F(SearchTagPagesTest, AnOfflineStartStaysBlankAndOnlyTheNetworksReturnAsksForIt) {
  answer(kSearch, sectionsJSON(2));
  // Must be set before the page is opened, because the page decides on its first request while
  // opening.
  plat::Reachability::shared()->setStatus(plat::Reachability::Status::NotReachable);
  auto page = tagPage();
  ui.settle();
  EXPECT_FALSE(page->dataArray().has_value());
  EXPECT_EQ(page->contentTableView()->numberOfSections(), 0);
  EXPECT_TRUE(server.requests().empty());
  plat::Reachability::shared()->setStatus(plat::Reachability::Status::ReachableViaWiFi);
  // Waiting here keeps the pull from meeting a first page that is still loading. With 2 sections
  // of 20 the page is short, so the pull has nothing more to ask for.
  ASSERT_TRUE(until([&] { return page->dataArray().has_value(); }));
  pull(*page);
  EXPECT_EQ(server.requests().size(), 1u);
}

TEST_F(SearchTagPagesTest, AFailedFirstPageShowsItsErrorAndStaysBlank) {
  answer(kSearch, R"({"code": "FORUM/ERROR", "message": "Busy"})", 500);
  auto page = tagPage();
  // The toast is the sign to wait for, since the list never gets a value after a failure.
  ASSERT_TRUE(until([&] { return !toastsIn(page->view()).empty(); }));
  EXPECT_FALSE(page->dataArray().has_value());
}

// A first page that failed, or was not asked for without a network, says so under the list; the
// list has no pull, so its button asks again, and the sections take it away.
TEST_F(SearchTagPagesTest, AFailedOrOfflineFirstPageSaysSoAndItsButtonAsksAgain) {
  expectFailedFirstPageSaysSoAndAsksAgain(
      kSearch, sectionsJSON(2), [&] { return tagPage(); }, &SearchTagSectionResultViewController::dataArray);
}

TEST_F(SearchTagPagesTest, ClosingHidesTheBarAgainButPushingOverItDoesNot) {
  answer(kSearch, sectionsJSON(1));
  auto page = tagPage();
  ASSERT_TRUE(until([&] { return page->dataArray().has_value(); }));
  navigation->pushViewController(std::make_shared<OpenedPage>("Over", plat::Value()), false);
  // Being covered is not being closed: hiding the bar here would take it from the page on top.
  ui.settle();
  EXPECT_FALSE(navigation->isNavigationBarHidden());
  // Brings the page back to the top, so that its own back button can be tapped.
  navigation->popViewController(false);
  ui.settle();
  ASSERT_TRUE(ui.tap(page->navigationItem().leftBarButtonItem()));
  ui.runAnimations();
  EXPECT_EQ(navigation->topViewController(), root);
  EXPECT_TRUE(navigation->isNavigationBarHidden());
}

// Needs no server or navigation, so it has no fixture. Drawing without a list of words selects
// this mode; with words the cell shows the tag line and hides the member count instead.
TEST(SearchSectionResultCellTagMode, ShowsTheMemberCountAndNoTagLine) {
  auto cell = SearchSectionResultCell::create("SearchCategoryCommunityResultCell");
  ForumSectionInfo section;
  section.name = "Chess club";
  section.intro = "We play";
  section.memberNum = 42;
  // The section does have a tag, so the hidden tag line comes from the mode and not from missing
  // tags.
  section.tagList = "chess";
  cell->drawCellWithCommunityInfo(section);
  EXPECT_EQ(cell->nameLabel()->text(), "Chess club");
  EXPECT_EQ(cell->introLabel()->text(), "We play");
  EXPECT_EQ(cell->followCountLabel()->text(), "42");
  EXPECT_TRUE(cell->inLabel()->isHidden());
  EXPECT_FALSE(cell->followCountLabel()->isHidden());
}

}  // namespace
