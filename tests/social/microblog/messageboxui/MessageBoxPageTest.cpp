// The message box page: which tab it opens on, what its badges show and when they refresh, and
// that each list is made once and kept.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "MessageBoxFixture.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/TextMetrics.h"
#include "social/microblog/messageboxui/MicroblogAtMyReplyViewController.h"
#include "social/microblog/messageboxui/MicroblogAtMyWeiboViewController.h"
#include "social/microblog/messageboxui/MicroblogMessageBoxViewController.h"
#include "social/microblog/messageboxui/MicroblogPraiseMyViewController.h"
#include "social/microblog/messageboxui/MicroblogReplyMyViewController.h"

namespace {

// Answers the unread counters the test sets.
class UnreadCounters : public FakeCounters {
 public:
  // Answers inside the call itself and ignores the scope asked for, so new counters are in place
  // as soon as a fetch returns. The failure callback is not used.
  void getObjectUnreadCounter(const std::string&, std::uint64_t, std::uint64_t,
                              cmtirt::Success<CmtIrtUnreadCounter> success, cmtirt::Failure) override {
    success(unread);
  }
  CmtIrtUnreadCounter unread;
};

class MessageBoxPageTest : public MessageBoxTest {
 protected:
  // The counter service and the signed-in user are in place before the test body runs, so the
  // first fetch of a test already meets both.
  MessageBoxPageTest() {
    CmtIrtServiceManager::currentManager()->setCounterService(unread);
    signInWithToken(1);
  }
  // Counters: mentions in posts, mentions in comments, comments and replies, praises.
  void setUnread(std::uint32_t atObject, std::uint32_t atComment, std::uint32_t comment,
                 std::uint32_t praise) {
    // The numbers are written before the service is asked, because the fake answers at once with
    // whatever it holds at that moment.
    unread->unread.atObjectNum = atObject;
    unread->unread.atCommentNum = atComment;
    unread->unread.commentNum = comment;
    unread->unread.praiseNum = praise;
    const auto box = MicroblogMessageBoxService::instance();
    // With the service already on 3/4 the counters are fetched directly; otherwise the switch to
    // 3/4 brings them in. Either way the service ends on scope 3/4, which matters to a test whose
    // page uses other ids.
    if (box->orgId() == 3 && box->vOrgId() == 4) {
      box->getUnreadCountFromNet();
    } else {
      box->changeValueWithOrgId(3, 4);
    }
  }
  std::shared_ptr<MicroblogMessageBoxViewController> openBox(std::uint64_t orgId = 3,
                                                             std::uint64_t vOrgId = 4) {
    // The fixture clears the factory for every test, so the screen is registered again before it
    // is created. Going through the factory also covers the reading of the ids from the argument
    // dictionary.
    MicroblogMessageBoxViewController::registerScreen();
    auto page = std::dynamic_pointer_cast<MicroblogMessageBoxViewController>(
        MicroblogScreenFactory::create(MicroblogMessageBoxViewController::kScreen,
                                       plat::Value::dictionary({{"orgId", orgId}, {"vOrgId", vOrgId}})));
    nav = ui.showInNavigation(page);
    ui.settle();
    ui.runAnimations();
    return page;
  }
  // A hidden badge reads as "-", which keeps it apart from a visible badge with empty text.
  static std::string badge(const std::shared_ptr<MicroblogBadgeView>& view) {
    return view->isHidden() ? "-" : view->text();
  }

  std::shared_ptr<UnreadCounters> unread = std::make_shared<UnreadCounters>();
};

TEST_F(MessageBoxPageTest, ItOpensOnTheFirstTabWithUnreadItems) {
  struct Case {
    // The four numbers follow the order of `setUnread`'s parameters. `state` is 1 for mentions, 2
    // for replies and 3 for praises; `atState` is 10 for mentions in posts and 11 for mentions in
    // comments.
    std::array<std::uint32_t, 4> unread;
    int state, atState;
  };
  // Tabs are tried from left to right. {0, 2, 5, 1} has no mentions in posts but two in comments,
  // so it opens 1 with 11, although replies have more. {0, 0, 7, 1} goes on to 2. With no unread
  // items the page falls back to 1 with 10.
  for (const Case& c : {Case{{0, 2, 5, 1}, 1, 11}, Case{{0, 0, 0, 3}, 3, 10}, Case{{0, 0, 0, 0}, 1, 10},
                        Case{{4, 2, 5, 1}, 1, 10}, Case{{0, 0, 7, 1}, 2, 10}}) {
    SCOPED_TRACE(testing::PrintToString(c.unread));
    setUnread(c.unread[0], c.unread[1], c.unread[2], c.unread[3]);
    const auto page = openBox();
    EXPECT_EQ(page->contentState(), c.state);
    EXPECT_EQ(page->contentAtMyState(), c.atState);
    // The list of the tab shown exists and the others are still null, so opening the page does not
    // load lists nobody has looked at.
    EXPECT_EQ(page->praiseMyWeiboVC() != nullptr, c.state == 3);
    EXPECT_EQ(page->replyMyWeiboVC() != nullptr, c.state == 2);
    EXPECT_EQ(page->atMyReplyVC() != nullptr, c.state == 1 && c.atState == 11);
    EXPECT_EQ(page->atMyWeiboVC() != nullptr, c.state == 1 && c.atState == 10);
  }
}

// A sub-tab's badge sits at its title's top right corner, not at the far end of the half-width
// button.
TEST_F(MessageBoxPageTest, ASubTabsBadgeSitsBesideItsTitle) {
  setUnread(2, 3, 0, 0);
  const auto page = openBox();
  for (const auto& [button, badgeView] : {std::pair{page->atMyWeiboBtn(), page->ivNewAtWeiboHint()},
                                          std::pair{page->atMyReplyBtn(), page->ivNewAtReplyHint()}}) {
    const auto label = button->titleLabel();
    const double title = plat::TextMetrics::width(button->currentTitle(), label->font());
    ASSERT_GT(title, 0);
    const double width = button->bounds().width();
    // The title is centred in its button, so its right edge lies half a title width past the
    // middle. For a button 160 wide and a title 60 wide that is 80 + 30 = 110, and the badge's
    // right edge is expected at 110 + 24 - 5 = 129. With a button 100 wide the corner limits it:
    // 100 - 5 = 95.
    const double titleRight = width / 2 + title / 2;
    // Its right edge 24 points right of the title's (5 in from there, as every sub-tab badge
    // is moved), never past the button's own corner.
    EXPECT_NEAR(badgeView->frame().maxX(), std::min(width, titleRight + 24) - 5, 1);
  }
  EXPECT_EQ(badge(page->ivNewAtReplyHint()), "3");
}

TEST_F(MessageBoxPageTest, BadgesShowTheSumsAnd99PlusAndTheOpenedListClearsItsOwn) {
  setUnread(1, 150, 0, 120);
  const auto page = openBox();
  ASSERT_TRUE(page->atMyWeiboVC());  // opened on mentions in posts, which it marks read
  // The top badge sums both kinds of mentions. The one in posts is cleared by opening that list,
  // but the 150 in comments alone is still above 99.
  EXPECT_EQ(badge(page->ivNewAtHint()), "99+");
  EXPECT_EQ(badge(page->ivNewAtWeiboHint()), "-");
  EXPECT_EQ(badge(page->ivNewAtReplyHint()), "99+");
  EXPECT_EQ(badge(page->ivNewCommentHint()), "-");
  EXPECT_EQ(badge(page->ivNewPraiseHint()), "99+");
  // These values test the other side of the limit: 2 + 3 gives "5", and exactly 99 is shown as a
  // number, without the plus.
  setUnread(2, 3, 99, 0);
  ui.settle();  // the badges follow on the main queue
  EXPECT_EQ(badge(page->ivNewAtHint()), "5");
  EXPECT_EQ(badge(page->ivNewCommentHint()), "99");
  EXPECT_EQ(badge(page->ivNewPraiseHint()), "-");
}

TEST_F(MessageBoxPageTest, TheNotificationRefreshesWhenEitherIdMatchesAlsoWithoutAnObject) {
  // The page stands on 0/4 while `setUnread` works on 3/4, so the two share just the second id.
  // The 7 below arrives through that match.
  const auto page = openBox(0, 4);
  setUnread(0, 0, 0, 7);
  ui.settle();
  ASSERT_EQ(badge(page->ivNewPraiseHint()), "7");
  struct Case {
    plat::Value object;
    bool refreshes;
  };
  const auto object = [](std::uint64_t org, std::uint64_t vorg) {
    return plat::Value::dictionary({{"org_id", org}, {"v_org_id", vorg}});
  };
  // The notices are compared with the page's 0/4. 9/4 matches by the second id and 0/9 by the
  // first, where zero counts as an ordinary value. 9/9 matches neither, and a notice without an
  // object is taken as meant for the page.
  for (const Case& c : {Case{object(9, 4), true}, Case{object(0, 9), true}, Case{object(9, 9), false},
                        Case{plat::Value(), true}}) {
    SCOPED_TRACE(c.object.description());
    // The badge is blanked by hand while the service still holds 7, so the number can come back
    // only if the notice makes the page read it again.
    page->ivNewPraiseHint()->setNotifyNum(0);  // stale until a matching notice
    plat::NotificationCenter::defaultCenter()->post(
        MicroblogMessageBoxService::kAllUnreadMessageBoxNumUpdated, c.object);
    ui.settle();
    EXPECT_EQ(badge(page->ivNewPraiseHint()), c.refreshes ? "7" : "-");
  }
}

TEST_F(MessageBoxPageTest, EachListIsMadeOnceAndTheMarkerMovesInAThirdOfASecond) {
  const auto page = openBox();
  const auto posts = page->atMyWeiboVC();
  ASSERT_TRUE(posts);
  ASSERT_TRUE(ui.tap(page->praiseMyBtn())) << ui.describe();
  ui.runAnimations();
  const auto praise = page->praiseMyWeiboVC();
  ASSERT_TRUE(praise);
  EXPECT_EQ(page->contentState(), 3);
  EXPECT_TRUE(page->atMyView()->isHidden());
  // Going back and forth would expose a list that is built again on each visit: the pointers would
  // differ, or there would be more than the two child controllers expected below.
  ASSERT_TRUE(ui.tap(page->atMyBtn()));
  ASSERT_TRUE(ui.tap(page->praiseMyBtn()));
  ASSERT_TRUE(ui.tap(page->atMyBtn()));
  EXPECT_EQ(page->praiseMyWeiboVC(), praise);
  EXPECT_EQ(page->atMyWeiboVC(), posts);
  EXPECT_EQ(page->childViewControllers().size(), 2u);

  // The position is read with the mentions tab in front and its first sub-tab chosen, so the later
  // comparison shows that the marker moved to the right.
  const double before = page->selectImageView()->frame().origin.x;
  ASSERT_TRUE(ui.tap(page->atMyReplyBtn())) << ui.describe();
  EXPECT_EQ(page->contentAtMyState(), 11);
  const auto reply = page->atMyReplyBtn()->frame();
  // The marker's left edge is expected at the middle of the sub-tab button, not at the button's
  // own left edge.
  EXPECT_DOUBLE_EQ(page->selectImageView()->frame().origin.x, reply.origin.x + reply.size.width / 2);
  EXPECT_GT(page->selectImageView()->frame().origin.x, before);
  EXPECT_DOUBLE_EQ(page->selectImageViewMoveDuration(), 0.3);
  // Switching sub-tabs hides the old list's view and keeps its controller, which is what lets the
  // same list come back later.
  EXPECT_TRUE(posts->view()->isHidden());
  EXPECT_FALSE(page->atMyReplyVC()->view()->isHidden());
}

}  // namespace
