/*
 * Exercises the group search page in its two modes: recommended groups, loaded ten at a time as
 * soon as it opens, and keyword results, loaded twenty at a time once the search key is pressed.
 * Both modes fill the same groupArray and move the same paging offset, and the page's own table
 * and the search display's result table both draw on them. Changing mode starts again from offset
 * 0 and voids answers still under way for the earlier mode. Each test sets the rows of the coming
 * answer before the action that asks for it.
 */
#include "im/ui/groups/search/GroupSearchViewController.h"

#include "im/ui/common/PublicAccountRecommendedHeader.h"
#include "im/ui/groups/SearchGroupResultTableViewCell.h"
#include "im/ui/groups/detail/GroupDetailInfoViewController.h"
#include "im/ui/groups/search/GroupSearchTestSupport.h"
#include "platform/base/TextFormat.h"
#include "uikit/QYVLoadMoreContentView.h"
#include "uikit/QYVPullToRefresh.h"

using namespace std::chrono_literals;

namespace {

class GroupSearchPageTest : public GroupSearchTest {
 protected:
  std::shared_ptr<GroupSearchViewController> openSearch() {
    return open(std::make_shared<GroupSearchViewController>());
  }
  // The no-more flag of a list's load-more control; nothing without a control.
  static std::optional<long long> noMore(plat::TableView& table) {
    const auto control = PullToRefresh::loadMoreControl(table);
    const auto content =
        control ? std::dynamic_pointer_cast<QYVLoadMoreContentView>(control->containView()) : nullptr;
    // An empty optional equals neither 0 nor 1, so a missing control fails the comparison and does
    // not crash the test.
    if (!content) return std::nullopt;
    return content->loadMoreFlag();
  }
  // The control opens, then asks for the next page.
  void loadMore(plat::TableView& table) {
    QYV_beginLoadMore(table);
    ui->runAnimations();
    settleAll();
  }
  // Adds to the text already in the field and does not clear it, so a second call searches for
  // both parts joined.
  void searchFor(const std::shared_ptr<GroupSearchViewController>& page, const std::string& text) {
    ASSERT_TRUE(ui->type(page->searchBar()->searchField(), text)) << ui->lastFailure();
    ASSERT_TRUE(ui->pressReturn(page->searchBar()->searchField())) << ui->lastFailure();
    settleAll();
  }
};

TEST_F(GroupSearchPageTest, RecommendationsPageByTenUntilTheServerHasNoMore) {
  // With 25 groups and pages of 10 it takes three requests, at offsets 0, 10 and 20, the last
  // bringing five rows.
  groupsSdk->serverTotal = 25;
  groupsSdk->serverItems = groupItems(1, 10);
  auto page = openSearch();
  EXPECT_EQ(callsStartingWith("recommend"), (std::vector<std::string>{"recommend 0+10"}));
  EXPECT_TRUE(page->isRecommanded());
  EXPECT_EQ(gids(page->groupArray()), range(1, 10));
  EXPECT_EQ(page->start(), 10u);
  auto& table = *page->tableView();
  EXPECT_EQ(page->heightForHeader(table, 0), 25);
  auto header = std::dynamic_pointer_cast<PublicAccountRecommendedHeader>(page->viewForHeader(table, 0));
  ASSERT_TRUE(header);
  EXPECT_EQ(header->categoryLabel()->text(), T("GroupSearchViewController_recommended_title_title"));
  // 0 means more rows can be fetched, 1 that the server has none left.
  EXPECT_EQ(noMore(table), 0);

  groupsSdk->serverItems = groupItems(11, 10);
  loadMore(table);
  groupsSdk->serverItems = groupItems(21, 5);
  loadMore(table);
  EXPECT_EQ(callsStartingWith("recommend"),
            (std::vector<std::string>{"recommend 0+10", "recommend 10+10", "recommend 20+10"}));
  EXPECT_EQ(gids(page->groupArray()), range(1, 25));
  EXPECT_EQ(noMore(table), 1);
  // The result list, made on its first show, starts in the same no-more state.
  ASSERT_TRUE(ui->type(page->searchBar()->searchField(), "g"));
  settleAll();
  // Cleared once the result table has been set up, which is when that table takes over the no-more
  // state.
  EXPECT_FALSE(page->firstShowSearchTableView());
  EXPECT_EQ(noMore(*page->searchController()->searchResultsTableView()), 1);
  // The rows: group cells, the last one without its separator.
  auto first = std::dynamic_pointer_cast<SearchGroupResultTableViewCell>(page->cellForRow(table, {0, 0}));
  auto last = std::dynamic_pointer_cast<SearchGroupResultTableViewCell>(page->cellForRow(table, {0, 24}));
  ASSERT_TRUE(first && last);
  EXPECT_EQ(first->groupListItem()->gid, 1u);
  EXPECT_FALSE(first->lineView()->isHidden());
  EXPECT_TRUE(last->lineView()->isHidden());
  EXPECT_EQ(page->heightForRow(table, {0, 0}), 66);
}

TEST_F(GroupSearchPageTest, AKeywordSearchPagesByTwentyAndCancelReturnsToRecommendations) {
  groupsSdk->serverTotal = 45;
  groupsSdk->serverItems = groupItems(1, 10);
  auto page = openSearch();
  // Replaced only after the page has opened, since opening already used the ten recommended rows.
  groupsSdk->serverItems = groupItems(100, 20);
  searchFor(page, "go team");
  EXPECT_EQ(callsStartingWith("search"), (std::vector<std::string>{"search 1 go team 0+20"}));
  EXPECT_FALSE(page->isRecommanded());
  EXPECT_EQ(page->searchString(), "go team");
  EXPECT_EQ(gids(page->groupArray()), range(100, 20));
  // The title above the rows belongs to recommendations, so its height drops to 0 during a search.
  EXPECT_EQ(page->heightForHeader(*page->tableView(), 0), 0);
  const auto results = page->searchController()->searchResultsTableView();
  EXPECT_EQ(results->numberOfRows(0), 20);
  EXPECT_EQ(noMore(*results), 0);

  groupsSdk->serverItems = groupItems(120, 20);
  loadMore(*results);
  groupsSdk->serverItems = groupItems(140, 5);
  loadMore(*results);
  EXPECT_EQ(callsStartingWith("search"),
            (std::vector<std::string>{"search 1 go team 0+20", "search 1 go team 20+20",
                                      "search 1 go team 40+20"}));
  // Later pages are appended: 20, 20 and 5 rows give ids 100 to 144.
  EXPECT_EQ(gids(page->groupArray()), range(100, 45));
  EXPECT_EQ(noMore(*results), 1);
  // Both tables carry a load-more control over the one list, so both must report its end.
  EXPECT_EQ(noMore(*page->tableView()), 1);

  // Typing on changes nothing until the search key; the next search starts at 0 again.
  ASSERT_TRUE(ui->type(page->searchBar()->searchField(), "s"));
  settleAll();
  EXPECT_EQ(callsStartingWith("search").size(), 3u);
  groupsSdk->serverItems = groupItems(200, 2);
  ASSERT_TRUE(ui->pressReturn(page->searchBar()->searchField()));
  settleAll();
  EXPECT_EQ(callsStartingWith("search").back(), "search 1 go teams 0+20");
  // A new search replaces the 45 old rows; appending would leave 47.
  EXPECT_EQ(gids(page->groupArray()), range(200, 2));

  groupsSdk->serverItems = groupItems(1, 10);
  // The cancel button is needed next, and the bar shows it while the field is being edited, so the
  // field takes the focus again.
  ASSERT_TRUE(page->searchBar()->searchField()->becomeFirstResponder());
  settleAll();
  ASSERT_TRUE(page->searchBar()->showsCancelButton());
  // (The stand-in lays the page under the navigation bar, which covers the bar's cancel button.)
  page->searchBar()->cancelButton()->sendActionsForControlEvents(plat::kTouchUpInside);
  settleAll();
  EXPECT_TRUE(page->isRecommanded());
  EXPECT_EQ(callsStartingWith("recommend").back(), "recommend 0+10");
  EXPECT_EQ(gids(page->groupArray()), range(1, 10));
  EXPECT_EQ(page->heightForHeader(*page->tableView(), 0), 25);
  const auto params = tracked("IM_group_search");
  EXPECT_NE(std::find(params.begin(), params.end(), "搜索"), params.end());
  EXPECT_EQ(params.back(), "取消");
}

// A group's number finds the group: digits alone are asked as a number, anything else as words.
TEST_F(GroupSearchPageTest, DigitsAloneAreSearchedAsAGroupsNumber) {
  groupsSdk->serverItems = groupItems(1, 10);
  auto page = openSearch();
  groupsSdk->serverItems = groupItems(5004, 1);
  searchFor(page, "5004");
  // Type 0 asks by number, type 1 by words.
  EXPECT_EQ(callsStartingWith("search"), (std::vector<std::string>{"search 0 5004 0+20"}));
  EXPECT_EQ(gids(page->groupArray()), range(5004, 1));
  // Digits among words are words.
  searchFor(page, " class");
  // The field still held "5004", so the text became "5004 class", which is no longer digits alone.
  EXPECT_EQ(callsStartingWith("search").back(), "search 1 5004 class 0+20");
}

TEST_F(GroupSearchPageTest, EmptyingTheTextOrSubmittingNothingReturnsToRecommendations) {
  groupsSdk->serverTotal = 10;
  groupsSdk->serverItems = groupItems(1, 3);
  auto page = openSearch();
  groupsSdk->serverItems = groupItems(50, 2);
  searchFor(page, "x");
  ASSERT_FALSE(page->isRecommanded());
  groupsSdk->serverItems = groupItems(1, 3);
  const auto field = page->searchBar()->searchField();
  ASSERT_TRUE(field->becomeFirstResponder());
  field->setSelectedRange({0, 1});
  // Deletes the single selected character as a user would, which tells the page of the change; the
  // search key is not pressed.
  field->deleteBackward();
  settleAll();
  EXPECT_TRUE(page->isRecommanded());
  EXPECT_EQ(page->searchString(), "");
  EXPECT_EQ(callsStartingWith("recommend").back(), "recommend 0+10");
  EXPECT_EQ(gids(page->groupArray()), range(1, 3));

  // An empty submission asks for no keyword search.
  const auto searches = callsStartingWith("search").size();
  page->searchGroupByString("");
  settleAll();
  // The count is compared with the one taken before, because the search for "x" is still in the
  // record.
  EXPECT_EQ(callsStartingWith("search").size(), searches);
  EXPECT_TRUE(page->isRecommanded());
  EXPECT_EQ(gids(page->groupArray()), range(1, 3));
}

TEST_F(GroupSearchPageTest, TheEmptyViewShowsForEmptyAnswersWithTheKeywordInItsTitle) {
  groupsSdk->serverItems = plat::Value::array();
  auto page = openSearch();
  EXPECT_EQ(page->emptyView()->alpha(), 1);
  // The empty view sits in the result table from the start, even while the page is in
  // recommendation mode.
  EXPECT_EQ(page->emptyView()->superview(), page->searchController()->searchResultsTableView());

  groupsSdk->serverItems = groupItems(1, 1);
  searchFor(page, "abc");
  EXPECT_EQ(page->emptyView()->alpha(), 0);
  groupsSdk->serverItems = plat::Value::array();
  ASSERT_TRUE(ui->type(page->searchBar()->searchField(), "d"));
  // Typing alone sends nothing, so the earlier answer with one row still decides.
  EXPECT_EQ(page->emptyView()->alpha(), 0);
  ASSERT_TRUE(ui->pressReturn(page->searchBar()->searchField()));
  settleAll();
  EXPECT_EQ(page->emptyView()->alpha(), 1);
  EXPECT_EQ(page->emptyView()->lbTitle->text(), plat::formatText(T("Search_Result_Empty"), {"abcd"}));
  // The search display's own no-results label is blanked.
  const auto results = page->searchController()->searchResultsTableView();
  const auto builtIn = std::static_pointer_cast<plat::SearchResultsTableView>(results)->noResultsLabel();
  EXPECT_EQ(builtIn->text(), "");
  EXPECT_EQ(builtIn->numberOfLines(), 2);
}

TEST_F(GroupSearchPageTest, AnAnswerOfAnEarlierModeIsDropped) {
  groupsSdk->serverTotal = 100;
  groupsSdk->serverItems = groupItems(1, 10);
  auto page = openSearch();
  // A search, then the cancel key, before either answer comes.
  groupsSdk->serverItems = groupItems(500, 20);
  // Not settled, so this request is still waiting when the mode changes. The ids tell the answers
  // apart: 500 and up would come from the search, 1 to 10 from the recommendations.
  page->searchGroupByString("late");
  groupsSdk->serverItems = groupItems(1, 10);
  page->searchBarCancelButtonClicked(*page->searchBar());
  settleAll();
  EXPECT_TRUE(page->isRecommanded());
  EXPECT_EQ(gids(page->groupArray()), range(1, 10));
  // A dropped answer must not move the offset either, or the next page would skip rows.
  EXPECT_EQ(page->start(), 10u);

  // A recommendation page that lands after a search began is dropped as well.
  groupsSdk->serverItems = groupItems(11, 10);
  page->loadDate();
  groupsSdk->serverItems = groupItems(700, 3);
  page->searchGroupByString("now");
  settleAll();
  EXPECT_EQ(gids(page->groupArray()), range(700, 3));
  // The offset grows by the page size, not by the rows received: 3 rows of a page of 20 give 20.
  // The dropped recommendations add nothing to it.
  EXPECT_EQ(page->start(), 20u);
}

TEST_F(GroupSearchPageTest, AFailureShowsTheErrorAndASecondLaterTheEmptyViewKeepingTheRows) {
  groupsSdk->serverTotal = 30;
  groupsSdk->serverItems = groupItems(1, 10);
  auto page = openSearch();
  const auto error = HTTPOperationHelper::errorWithCode("IMSDK/NET_REQUEST_FAIL");
  // Set after opening, so the first ten rows are in place when the next page fails.
  groupsSdk->serverError = error;
  loadMore(*page->tableView());
  EXPECT_EQ(hudTexts(page->view()), std::vector<std::string>{imsdkErrorDescription(error)});
  EXPECT_FALSE(PullToRefresh::loadMoreControl(*page->tableView())->isRefreshing());
  EXPECT_EQ(page->emptyView()->alpha(), 0);
  time.advance(1s);
  settleAll();
  EXPECT_EQ(page->emptyView()->alpha(), 1);
  EXPECT_EQ(gids(page->groupArray()), range(1, 10));
}

TEST_F(GroupSearchPageTest, ARowOpensTheGroupInformationAndBackPopsThePage) {
  groupsSdk->serverItems = groupItems(1, 3, 2);
  auto page = openSearch();
  // Section 0, row 1 is the second group, so the information page must receive id 2 along with its
  // join permission 2.
  ASSERT_TRUE(ui->selectRow(page->tableView(), 0, 1)) << ui->lastFailure();
  ui->runAnimations();
  auto info = std::dynamic_pointer_cast<GroupDetailInfoViewController>(navigation->topViewController());
  ASSERT_TRUE(info);
  EXPECT_EQ(info->groupListItem().gid, 2u);
  EXPECT_EQ(info->groupListItem().joinPerm, 2);
  EXPECT_EQ(tracked("IM_group_search").back(), "搜索成功");

  // Popped without animation so that the search page is on top again before its own back button is
  // tapped.
  navigation->popViewController(false);
  settleAll();
  const auto back = page->navigationItem().leftBarButtonItems();
  ASSERT_FALSE(back.empty());
  ASSERT_TRUE(ui->tap(back[0]));
  ui->runAnimations();
  EXPECT_EQ(top(), "home");
  EXPECT_EQ(tracked("IM_group_search").back(), "查找群-返回");
}

}  // namespace
