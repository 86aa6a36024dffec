// The section home's loading: the status rule with its toasts and delayed close, the two first
// loads, paging by activity time, the praise counters of each page, and where taps lead.

#include <gtest/gtest.h>

#include "SectionHomeFixture.h"
#include "platform/app/Device.h"
#include "platform/ui/Button.h"
#include "platform/ui/Window.h"
#include "social/forum/common/ForumComponentHelper.h"
#include "social/forum/postlist/PostListEmptyCell.h"
#include "social/forum/postlist/SectionPostCell.h"

namespace {

using namespace std::chrono_literals;

class SectionHomePageTest : public SectionHomeTest {
 protected:
  // The page is looked for anywhere on the stack, so it also counts as present when another page
  // covers it.
  bool onStack() const {
    const auto& stack = navigation->viewControllers();
    return std::find(stack.begin(), stack.end(), home) != stack.end();
  }
  // The right button opens the drawer and the one beside it is the pencil that starts a post. The
  // answer is true only when both are visible, so a false does not say which one is hidden.
  bool buttonsShown() const {
    const auto header = centre()->navigationHeader();
    return !header->rightButton()->isHidden() && !header->buttonBesideRight()->isHidden();
  }
};

TEST_F(SectionHomePageTest, TheSectionStatusDecidesButtonsPostsAndWhenThePageCloses) {
  struct Case {
    std::uint32_t status;
    const char* toastKey;
    bool buttons;
    bool posts;
    bool closes;
  };
  // Status 0 shows everything and stays. Statuses 1 and 2 show a toast, hide the buttons, load no
  // posts and close the page. Status 3 is the mixed case: buttons and posts appear and there is no
  // toast, yet the page closes all the same.
  for (const Case& c :
       {Case{0, nullptr, true, true, false}, Case{1, Home::kNotApprovedKey, false, false, true},
        Case{2, Home::kApproveRefusedKey, false, false, true}, Case{3, nullptr, true, true, true}}) {
    SCOPED_TRACE(c.status);
    server.clearRequests();
    answer(kSection, sectionJSON(c.status));
    answer(kPosts, postsJSON({"p1"}));
    open();
    ASSERT_TRUE(until([&] { return centre()->sectionInfo() != nullptr; }));
    settleRequests();
    EXPECT_EQ(buttonsShown(), c.buttons);
    // The page's request reaches the loopback server on its own thread.
    if (c.posts) {
      EXPECT_TRUE(until([&] { return count(kPosts) == 1u; }));
    }
    // For statuses 1 and 2 this is a check that nothing was sent. It means something because
    // settleRequests has already let outstanding requests finish.
    EXPECT_EQ(count(kPosts), c.posts ? 1u : 0u);
    if (c.toastKey) {
      EXPECT_EQ(toasts(), std::vector<std::string>{text(c.toastKey)});
    }
    if (c.posts) {
      // On the first load the section is asked for before the posts, so the posts request is the
      // second one.
      EXPECT_EQ(lineOf(server.requests()[1]), kPosts);
      EXPECT_EQ(server.requests()[1].param("$count"), "false");
      // The first page has no earlier post to continue from, so it sends the largest signed 64-bit
      // value, which no activity time can exceed.
      EXPECT_EQ(server.requests()[1].param("max_active"), "9223372036854775807");
      EXPECT_EQ(server.requests()[1].param("$limit"), "20");
    }
    // The delay is checked from both sides: at 1490ms the page must still be there, and 10ms
    // later, at 1500ms, it must be gone if the status closes it.
    time.advance(1490ms);
    ui.settle();
    EXPECT_TRUE(onStack());
    time.advance(10ms);
    ui.settle();
    EXPECT_EQ(onStack(), !c.closes);
    ui.runAnimations();
    // Statuses that do not close leave the page on the stack, so it is removed by hand before the
    // next case opens its own.
    navigation->setViewControllers({root});
    ui.settle();
  }
}

// Without a network the home says it could not load, under whatever it shows, and its button
// loads the section and its posts once the network is back.
TEST_F(SectionHomePageTest, WithoutANetworkTheHomeSaysItCouldNotLoadAndLoadsAgainOnRequest) {
  answer(kSection, sectionJSON());
  answer(kPosts, postsJSON({"p1", "p2"}));
  // The good answers are already registered and the network goes off before the page opens. The
  // network is thus the one thing that changes between the failure and the successful retry.
  switchNetwork(false);
  open();
  settleRequests();
  const auto failure = loadFailure(*centre()->contentTableView());
  ASSERT_TRUE(failure) << ui.describe();
  EXPECT_FALSE(centre()->scopePostArray());
  EXPECT_EQ(failure->retryButton()->titleForState(plat::kStateNormal),
            ForumComponentHelper::localizedString(ForumBaseTableViewController::kRetryKey));

  switchNetwork(true);
  ASSERT_TRUE(ui.tap(failure->retryButton())) << ui.lastFailure();
  ASSERT_TRUE(animateUntil([&] { return centre()->sectionInfo() && centre()->scopePostArray(); }));
  settleRequests();
  EXPECT_EQ(entries(), (std::vector<std::string>{"p1", "p2"}));
  EXPECT_FALSE(loadFailure(*centre()->contentTableView()));
}

TEST_F(SectionHomePageTest, ARefreshHasAlreadyAskedForThePostsAndClosesABadSectionAfterOneSecond) {
  openLoaded(sectionJSON(0), postsJSON({"p1"}));
  server.clearRequests();
  answer(kSection, sectionJSON(1));
  // A refresh asks for the section and the posts together, so one posts request goes out even
  // though the section turns out not to be approved. On a first load the same status prevents that
  // request.
  centre()->loadData();
  ASSERT_TRUE(until([&] { return centre()->sectionInfo()->info.status == 1; }));
  settleRequests();
  EXPECT_EQ(count(kPosts), 1u);
  EXPECT_EQ(toasts(), std::vector<std::string>{text(Home::kNotApprovedKey)});
  // After a refresh the page closes at 990 + 10 = 1000ms, sooner than the 1500ms of a first load.
  time.advance(990ms);
  ui.settle();
  EXPECT_EQ(navigation->topViewController(), home);
  time.advance(10ms);
  ui.settle();
  EXPECT_EQ(navigation->topViewController(), root);
}

TEST_F(SectionHomePageTest, AClosingThatComesWhenAnotherPageIsOnTopPopsNothing) {
  answer(kSection, sectionJSON(3));
  answer(kPosts, postsJSON({"p1"}));
  open();
  ASSERT_TRUE(until([&] { return centre()->scopePostArray() != nullptr; }));
  // Opening a post puts the detail page on top while the closing is still pending. The stack of 3
  // is root, home and detail, and it must be unchanged when the 1500ms are over.
  ui.selectRow(table(), 1, 0);
  ui.runAnimations();
  ASSERT_EQ(navigation->viewControllers().size(), 3u);
  time.advance(1500ms);
  ui.settle();
  EXPECT_EQ(navigation->viewControllers().size(), 3u) << "the detail page stays";
}

TEST_F(SectionHomePageTest, WithoutTheHiddenBottomBarThePageStartsWithThePullToRefreshAndIsShorter) {
  auto facts = plat::Device::current();
  facts.screenWidth = 375;
  facts.screenHeight = 667;
  plat::Device::set(facts);
  window->setFrame({0, 0, 375, 667});
  for (const bool hides : {true, false}) {
    SCOPED_TRACE(hides);
    answer(kSection, sectionJSON(0));
    answer(kPosts, postsJSON({"p1"}));
    open(hides);
    EXPECT_EQ(centre()->activityView() != nullptr, hides) << "the spinner only for a hidden bottom bar";
    // With the bottom bar left visible the table gives up 49 points: 603 - 49 = 554.
    EXPECT_EQ(table()->frame().height(), hides ? 603 : 554);
    bool back = false;
    // The back button is recognised as the header's button at x 0; it must exist only when the
    // page hides the bottom bar.
    for (const auto& view : centre()->navigationHeader()->subviews())
      back = back || (std::dynamic_pointer_cast<plat::Button>(view) && view->frame().x() == 0);
    EXPECT_EQ(back, hides);
    ASSERT_TRUE(animateUntil([&] { return centre()->scopePostArray() != nullptr; }));
    EXPECT_EQ(entries(), std::vector<std::string>{"p1"});
    navigation->setViewControllers({root});
    ui.settle();
  }
}

TEST_F(SectionHomePageTest, PagesOfTwentyPageOnByTheLastPostsActivityTime) {
  openLoaded(sectionJSON(0), timedPostsJSON(ids("p", 20)));
  // A full page of 20 keeps the flag at 0, meaning there may be more to load.
  EXPECT_EQ(centre()->loadMoreFlag(), 0);
  server.clearRequests();
  // The first page runs from second 59 down to 40 and this one starts at 30, so every new post is
  // older than those already shown. Its 19 posts bring the total to 39.
  answer(kPosts, timedPostsJSON(ids("q", 19), 30));
  centre()->loadMoreData();
  ASSERT_TRUE(until([&] { return entries().size() == 39; }));
  settleRequests();
  // The first index moves past the page once the page's counters have landed.
  ASSERT_TRUE(until([&] { return centre()->nowFirstIndex() == 39u; }));
  const auto next = server.requests()[0];
  // The next page is asked for from the activity time of the last loaded post, p19. The check
  // against 0 below rules out a match between two unset values.
  EXPECT_EQ(next.param("max_active"), std::to_string(postOf("p19")->minActiveAt));
  EXPECT_NE(postOf("p19")->minActiveAt, 0);
  EXPECT_EQ(centre()->loadMoreFlag(), 1) << "19 posts: nothing more";
  EXPECT_EQ(centre()->nowFirstIndex(), 39u);
}

TEST_F(SectionHomePageTest, FewerThanTwentyEntriesSendNoNextPageEvenWithPostsBeingSent) {
  // Posts still being sent count towards the 20 entries needed for a next page. With 18 loaded and
  // one being sent there are 19 and no request goes out; a second one makes 20, and the fetched
  // post becomes the 21st entry, at the end.
  openLoaded(sectionJSON(0), postsJSON(ids("p", 18)));
  notify(Home::kSendPostStart, plat::Value(local("one")));
  EXPECT_EQ(entries().size(), 19u);
  server.clearRequests();
  centre()->loadMoreData();
  settleRequests();
  EXPECT_EQ(server.requestCount(), 0u);
  notify(Home::kSendPostStart, plat::Value(local("two")));
  answer(kPosts, postsJSON({"x1"}));
  centre()->loadMoreData();
  ASSERT_TRUE(until([&] { return entries().size() == 21; }));
  EXPECT_EQ(entries().back(), "x1");
}

TEST_F(SectionHomePageTest, EachFetchedPageAsksTheCountersOfItsOwnPostsAndTheyLandById) {
  answer(kCounters, R"({"items": [{"id": "p1", "praise": 5, "is_praised": true}]})");
  openLoaded(sectionJSON(0), postsJSON({"p0", "p1"}));
  ASSERT_TRUE(until([&] { return postOf("p1")->praiseNum == 5; }));
  EXPECT_TRUE(postOf("p1")->isPraised);
  // The server's answer has no item for p0, so its count and praise mark stay as they were;
  // counters are matched by id, not by position.
  EXPECT_EQ(postOf("p0")->praiseNum, 0u);
  EXPECT_FALSE(postOf("p0")->isPraised);
  const auto asked = server.requests().back();
  EXPECT_EQ(lineOf(asked), kCounters);
  EXPECT_EQ(asked.param("$select"), "comment,praise,favor");
  // The request lists exactly the ids of the fetched page, in the order of the posts.
  EXPECT_EQ(plat::Value::fromJSON(asked.body)["object_ids"], plat::Value::fromJSON(R"(["p0", "p1"])"));
}

TEST_F(SectionHomePageTest, ACounterAnswerAfterTheNextPageStillReachesItsOwnPage) {
  openLoaded(sectionJSON(0), timedPostsJSON(ids("p", 20)));
  server.clearRequests();
  // The refreshed page's counters wait at the gate while the next page is appended and answered.
  answer(kCounters, std::vector<Answer>{{200, R"({"items": [{"id": "p3", "praise": 7}]})", true},
                                        {200, R"({"items": [{"id": "q0", "praise": 2}]})", false}});
  closeGate();
  centre()->loadData();
  // Once the server has recorded this request, the refreshed page's counters are known to be
  // waiting at the gate. Loading the next page earlier could let the two queued answers go to the
  // wrong requests.
  ASSERT_TRUE(animateUntil([&] { return count(kCounters) == 1; }));
  answer(kPosts, timedPostsJSON({"q0"}, 20));
  centre()->loadMoreData();
  ASSERT_TRUE(until([&] { return postOf("q0") != nullptr && postOf("q0")->praiseNum == 2; }));
  // The later page already has its counters while p3 still has none, which shows that the answers
  // really arrive in reverse order.
  EXPECT_EQ(postOf("p3")->praiseNum, 0u);
  openGate();
  ASSERT_TRUE(until([&] { return postOf("p3")->praiseNum == 7; }));
  // The late answer must fill in its own page without touching the counters of the page added in
  // the meantime.
  EXPECT_EQ(postOf("q0")->praiseNum, 2u);
}

TEST_F(SectionHomePageTest, ACounterFailureIsSilent) {
  answer(kCounters, R"({"code": "X"})", 500);
  // openLoaded waits until every request is answered, so the failed counter request is over before
  // the absence of a toast is checked.
  openLoaded(sectionJSON(0), postsJSON({"p0"}));
  EXPECT_TRUE(toasts().empty());
  EXPECT_EQ(postOf("p0")->praiseNum, 0u);
}

TEST_F(SectionHomePageTest, ALoadedPostOpensItsDetailAndASendingRowOpensNothing) {
  openLoaded(sectionJSON(0), postsJSON({"p0"}));
  notify(Home::kSendPostStart, plat::Value(local("draft")));
  ASSERT_EQ(entries(), (std::vector<std::string>{"~draft", "p0"}));
  // Row 0 is the post being sent, which stands above the loaded ones, so the loaded post is in row
  // 1.
  ui.selectRow(table(), 1, 0);
  ui.runAnimations();
  EXPECT_TRUE(opened.empty());
  ui.selectRow(table(), 1, 1);
  ui.runAnimations();
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0]->className(), "PostDetailViewController");
  // The detail page gets the same post object that the timeline holds, not a copy of it.
  EXPECT_EQ(opened[0]->arguments["postInfo"].as<UIForumPostInfo>(), postOf("p0"));
  EXPECT_TRUE(opened[0]->arguments["isFromSection"].boolValue());
  EXPECT_EQ(opened[0]->arguments["sectionInfo"]["id"].stringValue(), "s1");
  EXPECT_TRUE(opened[0]->hidesBottomBarWhenPushed());
  EXPECT_TRUE(centre()->isNextNavHidden());
  EXPECT_EQ(navigation->topViewController(), opened[0]);
}

TEST_F(SectionHomePageTest, TheHeaderOpensTheInformationPageOnlyForASectionInUse) {
  openLoaded(sectionJSON(3), postsJSON({"p0"}));
  ui.selectRow(table(), 0, 0);
  ui.settle();
  EXPECT_TRUE(opened.empty());
  // The status is read at the time of the tap, so changing it in the shared object is enough and
  // no reload is needed.
  centre()->sectionInfo()->info.status = 0;
  ui.selectRow(table(), 0, 0);
  ui.runAnimations();
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0]->className(), "SectionInfoViewController");
  EXPECT_EQ(opened[0]->arguments["teamId"].stringValue(), "s1");
  EXPECT_EQ(opened[0]->arguments["sectionName"].stringValue(), "Section one");
  // The flag is cleared for the information page but set for the post detail page: it tells
  // whether the page being opened keeps the system bar hidden.
  EXPECT_FALSE(centre()->isNextNavHidden());
}

TEST_F(SectionHomePageTest, ASectionThatForbidsPostsShowsTheAlertFromThePencilAndTheEmptyList) {
  openLoaded(sectionJSON(0, 3, R"(, "forbid_oper": ["post_add"])"), R"({"items": []})");
  ui.tap(centre()->navigationHeader()->buttonBesideRight());
  auto alert = ui.currentAlert();
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->message, text(Home::kPostForbiddenKey));
  EXPECT_EQ(alert->buttons, std::vector<std::string>{text(Home::kGetTipKey)});
  ui.pressAlertButton(0);
  // With no posts, the list shows the empty cell as the first row of the posts section. Its create
  // button stays visible although posting is forbidden, and tapping it must lead to the same
  // refusal as the pencil.
  const auto empty = std::dynamic_pointer_cast<PostListEmptyCell>(table()->cellForRow({1, 0}));
  ASSERT_TRUE(empty);
  EXPECT_FALSE(empty->createButton()->isHidden());
  ui.tap(empty->createButton());
  ASSERT_TRUE(ui.currentAlert());
  ui.pressAlertButton(0);
  ui.runAnimations();
  EXPECT_TRUE(editors.empty());

  // The list of forbidden operations is also read at each tap, so emptying it in place lets the
  // pencil open the editor at once.
  centre()->sectionInfo()->info.forbidOperArray.clear();
  ui.tap(centre()->navigationHeader()->buttonBesideRight());
  ui.runAnimations();
  ASSERT_EQ(editors.size(), 1u);
  EXPECT_EQ(editors[0]->arguments["sectionId"].stringValue(), "s1");
  EXPECT_EQ(editors[0]->arguments["sectionName"].stringValue(), "Section one");
  EXPECT_EQ(navigation->topViewController(), editors[0]);
}

// An applicant (role 4) is not yet let post; the pencil tells her she waits for the owner's
// approval, not that the section forbids posting.
TEST_F(SectionHomePageTest, AnApplicantAtThePencilIsToldSheWaitsForApproval) {
  // The section forbids posting just as in the test above, but role 4 must take precedence when
  // the message is chosen.
  openLoaded(sectionJSON(0, 4, R"(, "forbid_oper": ["post_add"])"), postsJSON({"p0"}));
  ui.tap(centre()->navigationHeader()->buttonBesideRight());
  auto alert = ui.currentAlert();
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->message, text(Home::kPostAwaitingApprovalKey));
  ui.pressAlertButton(0);
  ui.runAnimations();
  EXPECT_TRUE(editors.empty());
}

TEST_F(SectionHomePageTest, WhileTheDrawerIsOpenTheCentrePageTakesNoTouches) {
  openLoaded(sectionJSON(0), postsJSON({"p0"}));
  ui.tap(centre()->navigationHeader()->rightButton());
  ui.runAnimations();
  EXPECT_EQ(home->drawerController()->drawerState(), BXWDrawerController::Open);
  // Touches are switched off for the whole centre view, so the pencil cannot open the editor
  // behind the open drawer. Closing the drawer must switch them on again.
  EXPECT_FALSE(centre()->view()->isUserInteractionEnabled());
  EXPECT_FALSE(ui.canTap(centre()->navigationHeader()->buttonBesideRight()));
  home->drawerController()->close();
  ui.runAnimations();
  EXPECT_TRUE(centre()->view()->isUserInteractionEnabled());
}

TEST_F(SectionHomePageTest, TheSystemBarIsHiddenWhileTheHomeShowsAndBackAfterwards) {
  openLoaded(sectionJSON(0), postsJSON({"p0"}));
  EXPECT_TRUE(navigation->isNavigationBarHidden());
  // The root page showed the bar, and the home page remembers that so it can bring the bar back
  // when it is left.
  EXPECT_FALSE(home->isBeforeNavHidden());
  // The editor does not hide the bar itself: pushing it shows the bar again at once.
  ui.tap(centre()->navigationHeader()->buttonBesideRight());
  ui.runAnimations();
  EXPECT_FALSE(navigation->isNavigationBarHidden());
  // The bar returns without animation when a page is pushed from home, but with animation when
  // home itself is popped, as the last check shows.
  EXPECT_EQ(navigation->navigationBarChanges().back(), (plat::NavigationController::BarChange{false, false}));
  navigation->popViewController(false);
  ui.runAnimations();
  EXPECT_TRUE(navigation->isNavigationBarHidden());
  navigation->popViewController(false);
  ui.runAnimations();
  EXPECT_FALSE(navigation->isNavigationBarHidden());
  EXPECT_EQ(navigation->navigationBarChanges().back(), (plat::NavigationController::BarChange{false, true}));
}

}  // namespace
