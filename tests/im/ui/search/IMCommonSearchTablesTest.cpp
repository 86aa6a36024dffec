// The list and aggregate search tables as a person sees them over the scripted IM SDK: the rows,
// their heights and lines, the empty-result picture, the load-more control, the keyboard, the
// section gaps and footer, and the view-more row that opens the search page.

#include "im/ui/component/IMScreens.h"
#include "im/ui/search/CommonSearch/IMCommonSearchViewController.h"
#include "im/ui/search/CommonSearch/LogicImp/IMCommonSearchAggregateLoginImp.h"
#include "im/ui/search/CommonSearch/LogicImp/IMCommonSearchLogicImp.h"
#include "im/ui/search/CommonSearch/View/CommonSearchFooterCell.h"
#include "im/ui/search/CommonSearch/View/CommonSearchLoadingCell.h"
#include "im/ui/search/CommonSearch/View/CommonSearchSectionFooterView.h"
#include "im/ui/search/CommonSearch/ViewModel/CommonSearchCellViewModel.h"
#include "im/ui/search/CommonSearch/ViewModel/CommonSearchViewModel.h"
#include "im/ui/search/SearchRowsTestSupport.h"
#include "im/ui/search/SearchScreens.h"
#include "im/ui/shell/IMFormat.h"
#include "im/ui/shell/NoResultView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"
#include "uikit/QYVLoadMoreContentView.h"
#include "uikit/QYVPullToRefresh.h"

namespace {

// Runs list and aggregate search logic over one shared table and checks the rows, heights and
// views that come out. SetUp puts a search bar and a table on host; makeList or makeAggregate then
// builds the logic and begins the search, so one of them must run before a keyword is sent. A
// keyword is answered asynchronously, so tests call finish, directly or through search and
// searchAll, before they read results. Tests that need to see the loading state close the fake's
// loads first and open them again before finish.
class SearchTablesTest : public SearchRowsTest {
 protected:
  void SetUp() override {
    SearchRowsTest::SetUp();
    installSearchScreens();
    bar = std::make_shared<plat::SearchBar>(plat::Rect{{0, 64}, {320, 44}});
    host->view()->addSubview(bar);
    table = std::make_shared<plat::TableView>(plat::Rect{{0, 108}, {320, 372}});
    host->view()->addSubview(table);
    // Recent persons p1..p4 (p4 put on top comes first in the recent order).
    for (std::uint64_t uid = 1; uid <= 4; ++uid)
      person(uid, FakeSearchSDK::user(uid, "p" + std::to_string(uid)));
  }
  void TearDown() override {
    // Both logic objects are dropped while the base fixture still stands; its own teardown comes
    // last, the reverse of SetUp.
    list.reset();
    aggregate.reset();
    SearchRowsTest::TearDown();
  }
  // Each call replaces list but keeps the current table, so a test that wants a fresh table must
  // assign one first. options is a bit mask of what to search; the last argument passed below is
  // false, which leaves out the organisation switch row.
  std::shared_ptr<IMCommonSearchLogicImp> makeList(std::int64_t options, std::optional<std::string> title,
                                                   std::int64_t recentTypes = 1) {
    list = IMCommonSearchLogicImp::initWithTableView(table, host, host, options, recentTypes, title, false);
    list->setSearchBar(bar);
    list->beginSearch();
    return list;
  }
  // Waits until the view model's sources have answered the keyword.
  void finish(CommonSearchViewModel& model) {
    // Data requests are drained before searches, and isLoading is polled after both. The ASSERT
    // leaves only this helper when it fails, so the calling test still runs on to its own checks.
    drain(model.dataRequestQueue());
    drain(model.searchQueue());
    ASSERT_TRUE(until([&] { return !model.isLoading(); }));
    ui->settle();
  }
  void search(const std::string& keyword) {
    list->searchWithKeyword(keyword);
    finish(*list->viewModel());
  }
  // One count per section. For the list logic these are title, organisation switch, results and
  // loading row, so {1, 0, 4, 1} means a title, no switch, four results and the loading row.
  std::vector<long> rowCounts() {
    std::vector<long> counts;
    for (long s = 0; s < table->numberOfSections(); ++s)
      counts.push_back(table->numberOfRows(s));
    return counts;
  }
  // Asks the logic and not the table. A missing height becomes -1, so it can't pass for a real
  // height of 0.
  double height(long section, long row) { return list->heightForRow(*table, {section, row}).value_or(-1); }
  // Reads list, so it is of no use in the aggregate tests, which ask their own object. 1 means the
  // picture is shown, 0 that it is hidden.
  double emptyAlpha() const { return list->noResultView()->alpha(); }

  plat::SearchBarPtr bar;
  std::shared_ptr<plat::TableView> table;
  std::shared_ptr<IMCommonSearchLogicImp> list;
  std::shared_ptr<IMCommonSearchAggregateLoginImp> aggregate;
};

TEST_F(SearchTablesTest, ListSectionsShowTheTitleOnlyWithResultsALoadingRowAndNoLineUnderTheLastRow) {
  // Recents and friends: the friends' load can be held back.
  makeList(0x03, std::string("People"));
  table->reloadData();
  // The loading row is counted even when nothing has been searched; it is its height of 0 that
  // keeps it out of sight.
  EXPECT_EQ(rowCounts(), (std::vector<long>{0, 0, 0, 1}));
  EXPECT_EQ(height(3, 0), 0);

  // While the sources are held back the loading row is 44 points high and shows its spinner.
  fake->loads.close();
  // makeList already began a search with the loads open. Ending it and beginning again makes the
  // loads start behind the closed gate.
  list->endSearch();
  list->beginSearch();
  list->searchWithKeyword("p");
  // Only settle here: finish waits for loading to end, which can't happen until the loads are
  // opened.
  ui->settle();
  EXPECT_TRUE(list->viewModel()->isLoading());
  EXPECT_EQ(height(3, 0), IMCommonSearchLogicImp::kLoadingRowHeight);
  fake->loads.open();
  finish(*list->viewModel());

  // Four persons match "p" and give four rows, and the title row appears now that there are
  // results.
  EXPECT_EQ(rowCounts(), (std::vector<long>{1, 0, 4, 1}));
  EXPECT_EQ(height(3, 0), 0);
  const auto title = table->cellForRow({0, 0});
  ASSERT_TRUE(title);
  std::vector<bool> lines;
  for (long row = 0; row < 4; ++row) {
    ASSERT_TRUE(table->cellForRow({2, row}));
    // The flag is read after the row's cell was fetched. Results sit in section 2 without a title
    // of their own, so row n is searchResults()[n].
    lines.push_back(
        std::dynamic_pointer_cast<CommonSearchCellViewModel>(list->viewModel()->searchResults()[row])
            ->isLineViewHidden);
  }
  // With four rows only index 3, the last, hides its line.
  EXPECT_EQ(lines, (std::vector<bool>{false, false, false, true}));
  EXPECT_GT(height(2, 0), 0);
  EXPECT_TRUE(std::dynamic_pointer_cast<CommonSearchLoadingCell>(list->cellForRow(*table, {3, 0})));

  // No title passed: never a title row.
  makeList(0x01, std::nullopt);
  search("p");
  // Four results are there, yet section 0 stays empty because no title was given.
  EXPECT_EQ(rowCounts(), (std::vector<long>{0, 0, 4, 1}));
}

TEST_F(SearchTablesTest, TheSameKeywordWithResultsShownChangesNothingAndWithoutResultsSearchesAgain) {
  makeList(0x01, std::nullopt);
  search("p");
  // Kept as a pointer, so the comparison below asks for the very same object and not just an equal
  // row.
  const auto first = list->viewModel()->searchResults().front();
  // The second proof that no search ran: a new read of the conversations would raise this counter.
  const int reads = fake->conversationReads;
  list->searchWithKeyword("p");
  ui->settle();
  EXPECT_EQ(list->viewModel()->searchResults().front(), first);
  EXPECT_EQ(fake->conversationReads, reads);

  search("zz");
  EXPECT_EQ(emptyAlpha(), 1);
  // Called without finish, so that the picture can be checked between the start of the repeated
  // search and its end.
  list->searchWithKeyword("zz");
  // Prepared again: the picture goes until this search ends empty too.
  EXPECT_EQ(emptyAlpha(), 0);
  finish(*list->viewModel());
  EXPECT_EQ(emptyAlpha(), 1);

  // Clearing the text empties the table and hides the picture, with no search.
  search("p");
  list->searchWithKeyword("");
  ui->settle();
  EXPECT_EQ(rowCounts(), (std::vector<long>{0, 0, 0, 1}));
  EXPECT_EQ(emptyAlpha(), 0);
  EXPECT_FALSE(list->viewModel()->isLoading());
}

TEST_F(SearchTablesTest, TheEmptyPictureShowsOnlyAfterAnEmptySearchEndsWithTheKeywordAndTakesNoTouches) {
  makeList(0x03, std::nullopt);
  fake->loads.close();
  list->endSearch();
  list->beginSearch();
  // A keyword that looks like a format stays plain text.
  list->searchWithKeyword("%@{}%s");
  ui->settle();
  // There are no results at this point either, but the sources haven't answered, so the search
  // doesn't count as empty yet.
  EXPECT_EQ(emptyAlpha(), 0);
  fake->loads.open();
  finish(*list->viewModel());
  EXPECT_EQ(emptyAlpha(), 1);
  // The keyword goes in as an argument of the format. Were it made part of the format itself, its
  // own marks could be taken for placeholders.
  EXPECT_EQ(list->noResultView()->lbTitle->text(),
            plat::formatText(text("Search_Result_Empty"), {std::string("%@{}%s")}));
  EXPECT_FALSE(list->noResultView()->isUserInteractionEnabled());
  EXPECT_FALSE(ui->canTap(list->noResultView()));

  // Results never sit under the picture.
  search("p");
  EXPECT_EQ(emptyAlpha(), 0);
}

TEST_F(SearchTablesTest, LoadMoreExistsOnlyForPagedSearchesAndSaysNoMoreWhenThereIsNoMore) {
  fake->ownOrganization = FakeSearchSDK::organization(1);
  // None of these masks has the 0x10 or 0x20 bit, the two that the next loop shows to be paged.
  for (const std::int64_t options : {0x01, 0x03, 0x0F}) {
    makeList(options, std::nullopt);
    // The control is looked for only after the insets are set, here and in the paged case, so both
    // cases go through the same steps.
    list->setOrginalTableViewEdgeInsets({64, 0, 0, 0});
    EXPECT_FALSE(PullToRefresh::loadMoreControl(*table)) << options;
  }
  for (const std::int64_t options : {0x10, 0x20}) {
    // A new table for each pass, so a control left by the pass before can't be found in its place.
    // The last of these tables stays in use after the loop.
    table = std::make_shared<plat::TableView>(plat::Rect{{0, 108}, {320, 372}});
    host->view()->addSubview(table);
    makeList(options, std::nullopt, 0);
    list->setOrginalTableViewEdgeInsets({64, 0, 20, 0});
    // Set a second time on purpose: a repeated call must leave a control that still sits in the
    // table once.
    list->setOrginalTableViewEdgeInsets({64, 0, 20, 0});
    const auto control = PullToRefresh::loadMoreControl(*table);
    ASSERT_TRUE(control) << options;
    std::size_t controls = 0;
    for (const auto& view : table->subviews())
      controls += std::dynamic_pointer_cast<QYVRefreshControl>(view) && view == control;
    EXPECT_EQ(controls, 1u);
    const auto content = std::dynamic_pointer_cast<QYVLoadMoreContentView>(control->containView());
    ASSERT_TRUE(content);
    EXPECT_EQ(content->loadMoreFlag(), 1) << "nothing searched: no more";
  }
  // A full page of organisation users: more to load; a short one: no more.
  fake->pageSizes = {{0, 20}, {1, 3}};
  // Runs on what the loop's last pass left behind: the list with options 0x20 and its table.
  search("u");
  const auto content = std::dynamic_pointer_cast<QYVLoadMoreContentView>(
      PullToRefresh::loadMoreControl(*table)->containView());
  EXPECT_EQ(list->viewModel()->searchResults().size(), 20u);
  // Flag 0 means there is more to load, 1 that there is no more. The first page brought 20 users,
  // a full one.
  EXPECT_EQ(content->loadMoreFlag(), 0);
  list->viewModel()->requestNextPage();
  finish(*list->viewModel());
  // finish watches isLoading, but the next page has a flag of its own, so that one is awaited too
  // before the rows are counted.
  ASSERT_TRUE(until([&] { return !list->viewModel()->isRequestingNextPage(); }));
  ui->settle();
  // 20 from page 0 and 3 from page 1; the short second page turns the flag to 1.
  EXPECT_EQ(list->viewModel()->searchResults().size(), 23u);
  EXPECT_EQ(content->loadMoreFlag(), 1);
  // With nothing more to load, a pull must not start another request.
  EXPECT_FALSE(content->QYV_refreshControlCanTriggered(*PullToRefresh::loadMoreControl(*table)));
}

TEST_F(SearchTablesTest, ARowTapAndADragCloseTheKeyboard) {
  std::vector<std::uint64_t> tapped;
  makeList(0x01, std::nullopt);
  // The block holds a reference to the local vector, so it may only run while this test's body
  // does.
  list->setOnUserCellClickBlock([&](std::uint64_t uid) { tapped.push_back(uid); });
  search("p");
  // Asserted, because the check after the tap would pass without proof if the field had never
  // taken the keyboard.
  ASSERT_TRUE(bar->becomeFirstResponder());
  ASSERT_TRUE(ui->selectRow(table, 2, 0)) << ui->lastFailure();
  EXPECT_FALSE(bar->searchField()->isFirstResponder());
  EXPECT_EQ(tapped.size(), 1u);

  // The tap took the keyboard away, so it is opened again to let the drag be tested by itself.
  ASSERT_TRUE(bar->becomeFirstResponder());
  ASSERT_TRUE(ui->pan(table, {0, -60})) << ui->lastFailure();
  EXPECT_FALSE(bar->searchField()->isFirstResponder());
}

TEST_F(SearchTablesTest, ChoosingAnotherOrganisationInTheSwitchRowSearchesTheKeywordThereAndShowsItsName) {
  fake->ownOrganization = FakeSearchSDK::organization(1);
  fake->ownOrganization->orgName = "Home org";
  fake->pageSizes = {{0, 2}};
  // Built here and not through makeList, since the last argument must be true to get the switch
  // row.
  list = IMCommonSearchLogicImp::initWithTableView(table, host, host, 0x20, 0, std::nullopt, true);
  list->setSearchBar(bar);
  list->beginSearch();
  ASSERT_TRUE(list->orgSwitchCellViewModel());
  // The name arrives later than the row itself, so it is awaited before it is read.
  ASSERT_TRUE(until([&] { return list->orgSwitchCellViewModel()->orgName().has_value(); }));
  EXPECT_EQ(*list->orgSwitchCellViewModel()->orgName(), "Home org");
  search("u");
  // Section 1 now holds the switch row, and the two results are the two users scripted for page 0.
  EXPECT_EQ(rowCounts(), (std::vector<long>{0, 1, 2, 1}));

  ASSERT_TRUE(ui->selectRow(table, 1, 0)) << ui->lastFailure();
  ui->runAnimations();
  const auto picker = std::dynamic_pointer_cast<IMVirtualOrgViewController>(navigation->topViewController());
  ASSERT_TRUE(picker) << topClass();
  auto other = FakeSearchSDK::organization(9);
  other->orgName = "Other org";
  // Counted before the choice, so that a search made earlier can't be taken for the one the choice
  // starts.
  const std::size_t before = fake->searches().size();
  picker->organizationTap(other);
  ui->runAnimations();
  finish(*list->viewModel());
  // Choosing also closes the picker: host is on top again without a tap on back.
  EXPECT_EQ(navigation->topViewController(), host);
  EXPECT_EQ(*list->orgSwitchCellViewModel()->orgName(), "Other org");
  const auto searches = fake->searches();
  ASSERT_GT(searches.size(), before);
  // The keyword was not sent again by the test; the logic repeats "u" by itself, now with the id
  // of the chosen organisation.
  EXPECT_EQ(searches.back().orgId, 9u);
  EXPECT_EQ(searches.back().key, "u");
}

// Adds the aggregate logic on the same bar, table and persons. It has six sections: 0 to 4 hold
// results, each filled one led by its title, and 5 holds the footer row. list stays null here, so
// search, height and emptyAlpha must not be called.
class AggregateTableTest : public SearchTablesTest {
 protected:
  void makeAggregate(std::int64_t options, std::int64_t recentTypes = 15) {
    aggregate = IMCommonSearchAggregateLoginImp::initWithTableView(table, host, host, options, recentTypes);
    aggregate->beginSearch();
  }
  void searchAll(const std::string& keyword) {
    aggregate->searchWithKeyword(keyword);
    finish(*aggregate->viewModel());
  }
  // The height under each section as the logic gives it, with -1 where it gives none.
  std::vector<double> gaps() {
    std::vector<double> out;
    for (long s = 0; s < 6; ++s)
      out.push_back(aggregate->heightForFooter(*table, s).value_or(-1));
    return out;
  }
};

TEST_F(AggregateTableTest, SixSectionsWithFunctionsBeforeAccountsAndGapsOnlyBetweenFilledSections) {
  // Only groups and subscribed public accounts match "team".
  groupConversation(7, "team seven");
  fake->subscribed = {FakeSearchSDK::account(3, "team news")};
  makeAggregate(0x0F);
  table->reloadData();
  EXPECT_EQ(table->numberOfSections(), 6);
  searchAll("team");
  std::vector<long> counts;
  for (long s = 0; s < 6; ++s)
    counts.push_back(table->numberOfRows(s));
  // Section 2 groups (title + 1), 3 functions (none), 4 accounts (title + 1), 5 the footer row.
  EXPECT_EQ(counts, (std::vector<long>{0, 0, 2, 0, 2, 1}));
  // A gap needs a filled section above and another filled one further down. Section 2 gets 10
  // because 4 is filled; 4 gets 0 because only the footer row follows.
  EXPECT_EQ(gaps(), (std::vector<double>{0, 0, 10, 0, 0, 0}));
  EXPECT_TRUE(std::dynamic_pointer_cast<CommonSearchSectionFooterView>(aggregate->viewForFooter(*table, 2)));
  EXPECT_FALSE(aggregate->viewForFooter(*table, 4));
  // Row 0 of a filled section is its title, so the first account is row 1.
  EXPECT_TRUE(std::dynamic_pointer_cast<CommonSearchPublicAccountCellViewModel>(
      aggregate->cellViewModelForIndexPath({4, 1}).as<CommonSearchPublicAccountCellViewModel>()));

  // An agent conversation fills the functions section, which sits before the accounts.
  conversation("a1", IMSURITypeOtherAgent, "281474976730001");
  fake->agents["a1"] = std::make_shared<IMSAgentUser>();
  fake->agents["a1"]->cacheName = "team helper";
  // The old logic is stopped before a new one is built over the same table.
  aggregate->endSearch();
  makeAggregate(0x0F);
  searchAll("team");
  EXPECT_EQ(aggregate->sectionDataCountForSectionIndex(3), 2);
  // Section 3 is filled now, so it gets a gap as well: 2, 3 and 4 follow each other with 10 under
  // the first two.
  EXPECT_EQ(gaps(), (std::vector<double>{0, 0, 10, 10, 0, 0}));
}

TEST_F(AggregateTableTest, TheFooterRowStays44PointsAndShowsLoadingThenTheEndOnlyWithRows) {
  makeAggregate(0x01);
  fake->loads.close();
  aggregate->endSearch();
  aggregate->beginSearch();
  aggregate->searchWithKeyword("nobody");
  ui->settle();
  // Fetches the cell anew at each call, so the labels are read as they stand after the latest
  // change.
  const auto footer = [&] {
    return std::dynamic_pointer_cast<CommonSearchFooterCell>(aggregate->cellForRow(*table, {5, 0}));
  };
  ASSERT_TRUE(footer());
  // Unlike the list's loading row, this one keeps its height when loading ends; only its labels
  // change.
  EXPECT_EQ(aggregate->heightForRow(*table, {5, 0}), 44);
  EXPECT_FALSE(footer()->loadingLabel()->isHidden());
  fake->loads.open();
  finish(*aggregate->viewModel());
  EXPECT_EQ(aggregate->heightForRow(*table, {5, 0}), 44);
  EXPECT_TRUE(footer()->loadingLabel()->isHidden());
  // With no rows both labels are hidden and the empty picture speaks for the result.
  EXPECT_TRUE(footer()->hintLabel()->isHidden());
  EXPECT_EQ(aggregate->noResultView()->alpha(), 1);

  searchAll("p");
  EXPECT_TRUE(footer()->loadingLabel()->isHidden());
  EXPECT_FALSE(footer()->hintLabel()->isHidden());
  EXPECT_EQ(aggregate->noResultView()->alpha(), 0);
  // The same keyword with rows shown does nothing.
  const auto first = aggregate->viewModel()->searchRecentContacts().front();
  aggregate->searchWithKeyword("p");
  EXPECT_EQ(aggregate->viewModel()->searchRecentContacts().front(), first);
}

TEST_F(AggregateTableTest, AViewMoreTapPushesTheSearchPageAlreadySearchingTitledAndCarryingTheCancelBlock) {
  // Together with p1 to p4 this makes eight matches, enough to overflow a section that shows three
  // rows.
  for (std::uint64_t uid = 5; uid <= 8; ++uid)
    person(uid, FakeSearchSDK::user(uid, "p" + std::to_string(uid)));
  int cancelled = 0;
  makeAggregate(0x03, 1);
  aggregate->setCancelBlock([&] { ++cancelled; });
  searchAll("p");
  // Most used takes three; contacts the other five: title, three rows, the view-more row.
  ASSERT_EQ(aggregate->sectionDataCountForSectionIndex(1), 5);
  // Taken before the tap, since its title and options are what the pushed page must have received.
  const auto more = aggregate->cellViewModelForIndexPath({1, 4}).as<CommonSearchHasMoreMarkViewModel>();
  ASSERT_TRUE(more);
  // Row 4 is the view-more row: the title is row 0 and the three contacts are rows 1 to 3.
  ASSERT_TRUE(ui->selectRow(table, 1, 4)) << ui->lastFailure();
  ui->settle();
  const auto page = std::dynamic_pointer_cast<IMCommonSearchViewController>(navigation->topViewController());
  ASSERT_TRUE(page) << topClass();
  EXPECT_EQ(page->searchBar()->text(), "p");
  EXPECT_EQ(page->titleText(), more->sectionTitle);
  EXPECT_EQ(page->options(), more->options);
  EXPECT_FALSE(page->isMultiSelected());
  EXPECT_EQ(page->searchImp()->currentSearchString(), "p");
  // Asserted before the call below, because an empty block can't be called.
  ASSERT_TRUE(page->cancelBlock());
  page->cancelBlock()();
  EXPECT_EQ(cancelled, 1);
}

}  // namespace
