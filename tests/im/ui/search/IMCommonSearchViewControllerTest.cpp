// The full search page as a person uses it: it opens already searching its keyword, Cancel goes
// back to where the search began and then runs the cancel block, the back arrow only leaves, and
// coming back to the page keeps one load-more control with the first appearance's insets.

#include "im/ui/search/CommonSearch/IMCommonSearchViewController.h"
#include "im/ui/search/CommonSearch/LogicImp/IMCommonSearchLogicImp.h"
#include "im/ui/search/CommonSearch/ViewModel/CommonSearchViewModel.h"
#include "im/ui/search/SearchRowsTestSupport.h"
#include "im/ui/search/SearchScreens.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TextField.h"
#include "uikit/QYVPullToRefresh.h"

namespace {

// Opens the full search page on a real navigation stack and checks its search, its two ways out
// and its return to view. open builds the page through CommonSearchScreens, pushes it and lets the
// transition end; finish then waits for its results. Each run of the page's cancel block raises
// cancelled, which lives in the fixture and so counts over several pages of one test. Transitions
// are animated, so a test must run the animations before it reads the stack.
class SearchPageTest : public SearchRowsTest {
 protected:
  void SetUp() override {
    SearchRowsTest::SetUp();
    installSearchScreens();
    for (std::uint64_t uid = 1; uid <= 3; ++uid)
      person(uid, FakeSearchSDK::user(uid, "p" + std::to_string(uid)));
  }
  // source is where Cancel should lead. The arguments die with this call, so afterwards only the
  // page and the caller can still know the source.
  std::shared_ptr<IMCommonSearchViewController> open(const plat::ViewControllerPtr& source,
                                                     std::int64_t options = 0x01) {
    IMCommonSearchViewControllerArguments arguments;
    arguments.searchString = "p";
    arguments.sourceSearchViewController = source;
    arguments.options = options;
    arguments.recentTypeOptions = 1;
    arguments.cancelBlock = [this] { ++cancelled; };
    arguments.titleText = "People";
    auto page = std::dynamic_pointer_cast<IMCommonSearchViewController>(
        CommonSearchScreens::shared().commonSearchViewController(arguments));
    navigation->pushViewController(page, true);
    ui->runAnimations();
    ui->settle();
    return page;
  }
  // Puts an ordinary page on the stack, to give Cancel something to jump over or to land on.
  void pushPlain(const std::string& title) {
    auto page = std::make_shared<plat::ViewController>();
    page->setTitle(title);
    navigation->pushViewController(page, true);
    ui->runAnimations();
  }
  // Takes the page as a parameter because each test keeps its own in a local variable.
  void finish(const std::shared_ptr<IMCommonSearchViewController>& page) {
    const auto& model = *page->searchImp()->viewModel();
    drain(model.dataRequestQueue());
    drain(model.searchQueue());
    ASSERT_TRUE(until([&] { return !model.isLoading(); }));
    ui->settle();
  }
  int cancelled = 0;
};

TEST_F(SearchPageTest, ItOpensWithItsKeywordInTheFieldAndSearchedAndTypingSearchesAgain) {
  const auto page = open(host);
  EXPECT_EQ(page->searchBar()->text(), "p");
  EXPECT_EQ(page->navigationItem().titleView(), page->searchBar());
  finish(page);
  const auto table = page->tableView();
  EXPECT_EQ(table->numberOfRows(0), 1);  // the "People" title row
  EXPECT_EQ(table->numberOfRows(2), 3);

  // Typed behind the "p" already in the field, so the keyword becomes "p2" and only one of the
  // three persons is left.
  ASSERT_TRUE(ui->type(page->searchBar()->searchField(), "2")) << ui->lastFailure();
  finish(page);
  EXPECT_EQ(page->searchImp()->currentSearchString(), "p2");
  EXPECT_EQ(table->numberOfRows(2), 1);
  EXPECT_FALSE(page->shouldAutorotate());
  EXPECT_EQ(page->supportedInterfaceOrientations(), plat::kOrientationPortrait);
}

TEST_F(SearchPageTest, CancelReturnsToTheSourceInOneStepAndThenRunsTheCancelBlockOnce) {
  // The source is a child inside the page on the stack; the cancel returns to that page.
  auto child = std::make_shared<plat::ViewController>();
  // The usual order for a child controller: add it, add its view, then tell it that the move is
  // done.
  host->addChildViewController(child);
  host->view()->addSubview(child->view());
  child->didMoveToParentViewController(host.get());
  pushPlain("between 1");
  pushPlain("between 2");
  const auto page = open(child);
  // The child is not on the stack itself, so the page to return to is the one that contains it.
  EXPECT_EQ(page->getCancelPopViewController(), host);
  ASSERT_TRUE(ui->tap(page->cancelButton())) << ui->lastFailure();
  ui->runAnimations();
  ui->settle();
  EXPECT_EQ(navigation->topViewController(), host);
  // The stack was host, two plain pages and the search page; one tap takes off three and leaves
  // host alone.
  EXPECT_EQ(navigation->viewControllers().size(), 1u);
  EXPECT_EQ(cancelled, 1);
  // Runs everything once more, so that a late second call of the block would show in the count.
  ui->runAnimations();
  ui->settle();
  EXPECT_EQ(cancelled, 1);
}

TEST_F(SearchPageTest, WithTheSourceGoneCancelPopsOnlyThisPageAndBackNeverRunsTheBlock) {
  pushPlain("between");
  {
    auto source = std::make_shared<plat::ViewController>();
    const auto page = open(source);
    // This drops the test's only hold on the source. That the target below is then null shows that
    // the page doesn't keep its source alive.
    source.reset();
    EXPECT_FALSE(page->getCancelPopViewController());
    ASSERT_TRUE(ui->tap(page->cancelButton())) << ui->lastFailure();
    ui->runAnimations();
    ui->settle();
  }
  // With no target the cancel takes off one page, not the whole way to host, but the block still
  // runs.
  EXPECT_EQ(navigation->topViewController()->title(), "between");
  EXPECT_EQ(cancelled, 1);

  // This time the source is alive and would be a valid target, so landing on "between" shows that
  // the arrow ignores it.
  const auto page = open(host);
  ASSERT_EQ(page->navigationItem().leftBarButtonItems().size(), 1u);
  ASSERT_TRUE(ui->tap(page->navigationItem().leftBarButtonItems()[0])) << ui->lastFailure();
  ui->runAnimations();
  ui->settle();
  EXPECT_EQ(navigation->topViewController()->title(), "between");
  // Still 1 from the cancel above; the arrow added nothing.
  EXPECT_EQ(cancelled, 1);
}

TEST_F(SearchPageTest, ComingBackKeepsOneLoadMoreControlAndTheFirstAppearancesInsets) {
  fake->ownOrganization = FakeSearchSDK::organization(1);
  // 0x21 holds the paged 0x20 bit, without which there would be no load-more control to check.
  const auto page = open(host, 0x21);
  const auto table = page->tableView();
  const auto control = PullToRefresh::loadMoreControl(*table);
  ASSERT_TRUE(control);
  // A copy, so later changes in the page can't alter what is compared at the end.
  const plat::EdgeInsets first = page->searchImp()->orginalTableViewEdgeInsets();
  EXPECT_FALSE(page->isFirstAppear());

  // Insets unlike the first ones. If the page took them over when it appears again, the checks
  // below would find 99 and 77.
  table->setContentInset({99, 0, 77, 0});
  pushPlain("a result's page");
  navigation->popViewController(true);
  ui->runAnimations();
  ui->settle();
  EXPECT_EQ(navigation->topViewController(), page);
  EXPECT_EQ(PullToRefresh::loadMoreControl(*table), control);
  std::size_t controls = 0;
  // Counts every refresh control on the table, so a second one next to the kept one would be
  // noticed.
  for (const auto& view : table->subviews())
    controls += std::dynamic_pointer_cast<QYVRefreshControl>(view) != nullptr;
  EXPECT_EQ(controls, 1u);
  EXPECT_EQ(page->searchImp()->orginalTableViewEdgeInsets().top, first.top);
  EXPECT_EQ(page->searchImp()->orginalTableViewEdgeInsets().bottom, first.bottom);
}

}  // namespace
