// The discovery page: recommended and searched accounts page by page, answers that no longer
// belong to the list, failures and retries, following from a row, and where a row tap leads.
#include <gtest/gtest.h>

#include "PublicAccountPagesTestSupport.h"
#include "im/ui/component/IMScreens.h"
#include "im/ui/publicaccount/PublicAccountAddSearchCell.h"
#include "im/ui/publicaccount/PublicAccountAddViewController.h"
#include "im/ui/publicaccount/PublicAccountAddViewModel.h"
#include "im/ui/publicaccount/PublicAccountDetailViewController.h"
#include "im/ui/shell/NoResultView.h"
#include "platform/base/TextFormat.h"
#include "platform/ui/NavigationController.h"
#include "uikit/QYVPullToRefresh.h"
#include "uikit/QYVToastHud.h"

namespace {

using Page = PublicAccountAddViewController;

// Makes count accounts with ids in a row: accounts(100, 20) gives 100 to 119. The ranges differ
// from answer to answer, so an id in the list tells which answer it came from.
std::vector<IMSOfficialAccount> accounts(std::uint64_t first, std::size_t count) {
  std::vector<IMSOfficialAccount> found;
  for (std::size_t i = 0; i < count; ++i)
    found.push_back(officialAccount(first + i));
  return found;
}

// The members are public because the case table's lambdas reach them through a reference to this
// class, which protected access from a derived test class would not allow. Opening sends the first
// request, and answer() then delivers one held request at a time.
class PublicAccountDiscoveryTest : public PublicAccountPagesTest {
 public:
  std::shared_ptr<Page> open() {
    page = std::dynamic_pointer_cast<Page>(IMScreens::shared().publicAccountAddViewController());
    navc = ui.showInNavigation(std::make_shared<plat::ViewController>());
    navc->pushViewController(page, false);
    ui.runAnimations();
    return page;
  }
  // Answers the oldest request still out with these accounts (or the error).
  void answer(std::vector<IMSOfficialAccount> found, bool more,
              std::optional<plat::Error> error = std::nullopt) {
    // A failed assertion leaves only this helper and not the test, but it keeps front() from being
    // called on an empty queue.
    ASSERT_FALSE(sdk->pending.empty());
    sdk->pageAnswer = std::move(found);
    sdk->pageMore = more;
    sdk->operationError = std::move(error);
    // Taken off the queue before it runs, so a request made while the answer is handled joins a
    // queue that no longer holds this one.
    auto next = std::move(sdk->pending.front());
    sdk->pending.pop_front();
    next();
    // An error is good for one answer only; the next call succeeds unless it is given one of its
    // own.
    sdk->operationError.reset();
  }
  // Reads the ids from the view model, not from the table. No list yet and an empty list both come
  // out as no rows.
  std::vector<std::uint64_t> rows() const {
    std::vector<std::uint64_t> ids;
    for (const auto& info :
         page->viewModel()->publicAccounts().value_or(std::vector<IPublicAccountInfoPtr>{}))
      ids.push_back(info->publicId().value_or(0));
    return ids;
  }
  std::shared_ptr<PublicAccountAddSearchCell> cell(long row) {
    return std::dynamic_pointer_cast<PublicAccountAddSearchCell>(
        page->cellForRow(*page->publicTableView(), plat::IndexPath::forRow(row, 0)));
  }
  // Does what the search key does after typing; setting the text alone is not what the tests rely
  // on.
  void searchFor(const std::string& typed) {
    page->publicSearchBar()->setText(typed);
    page->searchBarSearchButtonClicked(*page->publicSearchBar());
  }

  std::shared_ptr<Page> page;
  std::shared_ptr<plat::NavigationController> navc;
};

TEST_F(PublicAccountDiscoveryTest, PagesReplaceThenAppendAndAFailedPageIsAskedAgain) {
  open();
  EXPECT_TRUE(page->viewModel()->isLoading());
  EXPECT_FALSE(page->loadingView()->isHidden());
  // A full page of 20 with more to come, which is what lets the pull below ask for the next one.
  answer(accounts(100, 20), true);
  EXPECT_EQ(rows().size(), 20u);
  EXPECT_TRUE(page->loadingView()->isHidden());
  EXPECT_TRUE(page->viewModel()->hasMore());

  // A pull while the next page is on its way asks nothing more.
  QYV_beginLoadMore(*page->publicTableView());
  ui.runAnimations();
  page->viewModel()->requestNextPage();
  // Two requests in all, although the next page was asked for twice. The second starts at 20,
  // after the rows already held, and asks for 20 more.
  EXPECT_EQ(sdk->calls, (std::vector<std::string>{"propose 0 20", "propose 20 20"}));

  // A failed later page keeps the rows, shows the error and is asked for again.
  answer({}, false, HTTPOperationHelper::errorWithCode("IMSDK/NET_REQUEST_FAIL"));
  EXPECT_EQ(rows().size(), 20u);
  // The failed answer came with "no more", and that must be ignored; otherwise one lost connection
  // would end the list for good.
  EXPECT_TRUE(page->viewModel()->hasMore());
  ASSERT_TRUE(page->hud());
  EXPECT_EQ(page->hud()->labelText(), text("IMSDK/NET_REQUEST_FAIL"));
  page->viewModel()->requestNextPage();
  // The same start as before: a failed page does not count as loaded, so no accounts are skipped.
  EXPECT_EQ(sdk->calls.back(), "propose 20 20");
  answer(accounts(200, 3), false);
  // 20 rows kept and 3 appended make 23, ending with id 202. This short page says there is no
  // more, and now it counts.
  EXPECT_EQ(rows().size(), 23u);
  EXPECT_EQ(rows().back(), 202u);
  EXPECT_FALSE(page->viewModel()->hasMore());
}

TEST_F(PublicAccountDiscoveryTest, AFailedFirstPageEmptiesTheListAndIsAskedAgain) {
  open();
  answer({}, false, HTTPOperationHelper::errorWithCode("IMSDK/NET_REQUEST_FAIL"));
  EXPECT_EQ(rows(), std::vector<std::uint64_t>{});
  EXPECT_TRUE(page->viewModel()->hasMore());
  // -1 stands for no page loaded, not even the first, so the next request starts at 0 again.
  EXPECT_EQ(page->viewModel()->currentPage(), -1);
  page->viewModel()->requestNextPage();
  EXPECT_EQ(sdk->calls, (std::vector<std::string>{"propose 0 20", "propose 0 20"}));
}

TEST_F(PublicAccountDiscoveryTest, AnswersForAnOldModeTextOrPageAreDropped) {
  struct Case {
    const char* name;
    std::function<void(PublicAccountDiscoveryTest&)> act;
    std::vector<std::uint64_t> shown;
  };
  // Each case leaves two requests held, and answer() delivers the oldest first. In the first case
  // 10 answers the cancelled search and must be dropped, and 20 answers the recommendations. In
  // the second, 30 belongs to "one" and is dropped, while 40 and 41 belong to "two".
  const std::vector<Case> cases = {
      {"a search cancelled before its answer",
       [](PublicAccountDiscoveryTest& t) {
         t.searchFor("news");
         t.page->searchBarCancelButtonClicked(*t.page->publicSearchBar());
         t.answer(accounts(10, 1), false);  // the search's answer
         t.answer(accounts(20, 1), false);  // the recommendations again
       },
       {20}},
      {"a second search before the first answer",
       [](PublicAccountDiscoveryTest& t) {
         t.searchFor("one");
         t.searchFor("two");
         t.answer(accounts(30, 1), false);
         t.answer(accounts(40, 2), false);
       },
       {40, 41}},
  };
  for (const auto& c : cases) {
    open();
    // The opening request is answered first, so that only the requests made by the case itself are
    // in the queue.
    answer(accounts(1, 1), false);
    c.act(*this);
    EXPECT_EQ(rows(), c.shown) << c.name;
    // Dropping an old answer must not leave the list busy, or no further page could be asked for.
    EXPECT_FALSE(page->viewModel()->requesting()) << c.name;
    // The next case opens a new page but shares this queue; a request left over here would
    // otherwise take the answer meant for that page.
    sdk->pending.clear();
  }
}

TEST_F(PublicAccountDiscoveryTest, SearchModeHasNoHeaderAndAnEmptyResultSaysWhatWasSearched) {
  open();
  answer(accounts(1, 2), false);
  EXPECT_EQ(page->heightForHeader(*page->publicTableView(), 0), Page::kRecommendedHeaderHeight);
  EXPECT_TRUE(std::dynamic_pointer_cast<PublicAccountRecommendedHeader>(
      page->viewForHeader(*page->publicTableView(), 0)));
  searchFor("campus radio");
  EXPECT_EQ(sdk->calls.back(), "search campus radio 0 20");
  answer({}, false);
  // The height goes to 0 along with the mode, so no empty band is left above the results.
  EXPECT_EQ(page->heightForHeader(*page->publicTableView(), 0), 0);
  EXPECT_EQ(page->emptyView()->lbTitle->text(),
            plat::formatText(text("PublicAccountAddViewController_sorry_to_search_relate_public"),
                             {"campus radio"}));
  // Blanks only: nothing is sent and the list is empty at once.
  searchFor("   ");
  // The last call on record is still the earlier search, which shows that the blanks were not
  // sent.
  EXPECT_EQ(sdk->calls.back(), "search campus radio 0 20");
  EXPECT_EQ(rows(), std::vector<std::uint64_t>{});
  // Checked without any answer in between: a search that sends nothing must not wait for one.
  EXPECT_FALSE(page->viewModel()->isLoading());
}

TEST_F(PublicAccountDiscoveryTest, FollowingTakesTheRowsButtonAwayAndAnUnfollowElsewhereBringsItBack) {
  open();
  answer(accounts(1, 2), false);
  // The button is taken out of the cell rather than hidden, so these tests look for a superview
  // and not at isHidden().
  ASSERT_TRUE(cell(0)->focusButton()->superview());
  cell(0)->pressFocusAction();
  EXPECT_EQ(sdk->calls.back(), "subscribe 1");
  EXPECT_FALSE(plat::ProgressHUD::allHUDsForView(page->view()).empty());
  auto followed = officialAccount(1);
  // The followed list and the returned account are both set before the answer is delivered,
  // because the row is refreshed from them at that moment.
  sdk->subscribed.push_back(followed);
  sdk->accountAnswer = followed;
  sdk->answerAll();
  // A HUD that has been removed and one that is still attached but hidden are both fine; what
  // counts is that no busy sign is left showing.
  EXPECT_TRUE(plat::ProgressHUD::allHUDsForView(page->view()).empty() ||
              !plat::ProgressHUD::allHUDsForView(page->view()).back()->isShown());
  EXPECT_FALSE(cell(0)->focusButton()->superview());
  // The row beside it keeps its button, so the follow touched only the account it was meant for.
  EXPECT_TRUE(cell(1)->focusButton()->superview());

  unfollowElsewhere(1);
  EXPECT_TRUE(cell(0)->focusButton()->superview());
}

TEST_F(PublicAccountDiscoveryTest, AFailedFollowKeepsTheButtonAndShowsTheError) {
  open();
  answer(accounts(1, 1), false);
  cell(0)->pressFocusAction();
  sdk->operationError = HTTPOperationHelper::errorWithCode("IMSDK/NET_REQUEST_FAIL");
  sdk->answerAll();
  EXPECT_TRUE(cell(0)->focusButton()->superview());
  const auto huds = plat::ProgressHUD::allHUDsForView(page->view());
  ASSERT_FALSE(huds.empty());
  // A failed follow puts its text in the details label, whereas a failed page of the list uses the
  // main label.
  EXPECT_EQ(huds.back()->detailsLabelText(), text("IMSDK/NET_REQUEST_FAIL"));
}

TEST_F(PublicAccountDiscoveryTest, ARowOpensTheChatOfAFollowedAccountAndTheDetailPageOfAnyOther) {
  // Two enterprise accounts that differ in the last flag. Neither is in the SDK's list, so the
  // flag on the account itself decides whether it counts as followed. Account 3 counts through the
  // list, and account 4 not at all.
  auto visible = officialAccount(1, "visible", IMSOfficialAccount::kTypeEnterprise, true);
  auto hidden = officialAccount(2, "hidden", IMSOfficialAccount::kTypeEnterprise, false);
  sdk->subscribed = {officialAccount(3)};
  open();
  answer({visible, hidden, officialAccount(3), officialAccount(4)}, false);
  EXPECT_FALSE(cell(0)->focusButton()->superview());
  EXPECT_TRUE(cell(1)->focusButton()->superview());
  struct Case {
    long row;
    std::string opens;
  };
  for (const Case& c : std::vector<Case>{{0, "chat a1"}, {1, "detail 2"}, {2, "chat a3"}, {3, "detail 4"}}) {
    page->didSelectRow(*page->publicTableView(), plat::IndexPath::forRow(c.row, 0));
    ui.runAnimations();
    const auto top = navc->topViewController();
    // Stays empty if the top page is neither a chat nor a detail page, so the comparison fails and
    // names the row.
    std::string opened;
    if (PublicAccountCoordinatingController::isChatPage(top))
      opened = "chat " + PublicAccountCoordinatingController::conversationOfChatPage(top);
    else if (const auto detail = std::dynamic_pointer_cast<PublicAccountDetailViewController>(top))
      opened = "detail " + std::to_string(detail->publicAccountInfo()->publicId().value_or(0));
    EXPECT_EQ(opened, c.opens) << "row " << c.row;
    // Back to the list before the next row, so that each tap starts from the same stack.
    navc->popToViewController(page, false);
    ui.runAnimations();
  }
  // The avatar always opens the detail page.
  cell(2)->tapAvatarAction();
  ui.runAnimations();
  EXPECT_TRUE(std::dynamic_pointer_cast<PublicAccountDetailViewController>(navc->topViewController()));
}

// A plain TEST without the fixture: the layout depends on the cell alone, and no page or SDK is
// needed.
TEST(PublicAccountAddSearchCellLayout, TheTitleTakesTheButtonsRoomOnlyWhileTheButtonIsAway) {
  auto cell = JWBaseTableViewCell::create<PublicAccountAddSearchCell>();
  cell->setFrame({{0, 0}, {320, PublicAccountAddSearchCell::defaultHeight()}});
  cell->drawPublicCellWithPublicInfo(infoOf(officialAccount(1)));
  cell->setIsSubscribed(true);
  cell->layoutIfNeeded();
  // The edges are measured against the content view, whose width need not equal the cell's 320.
  const double content = cell->contentView()->bounds().width();
  // With the button away the title runs from 70 to 10 short of the right edge; a content width of
  // 320 would give 70 to 310, 240 wide.
  EXPECT_EQ(cell->publicTitleLabel()->frame().maxX(), content - 10);
  EXPECT_EQ(cell->publicTitleLabel()->frame().minX(), 70);
  cell->setIsSubscribed(false);
  cell->layoutIfNeeded();
  EXPECT_EQ(cell->focusButton()->frame().maxX(), content - 10);
  // The button now takes the right edge and the title stops 10 before it. If the button began at
  // 250, the title would end at 240.
  EXPECT_EQ(cell->publicTitleLabel()->frame().maxX(), cell->focusButton()->frame().minX() - 10);
  // The detail line narrows together with the title, so it does not run under the button either.
  EXPECT_EQ(cell->publicDetailLabel()->frame().width(), cell->publicTitleLabel()->frame().width());
}

}  // namespace
