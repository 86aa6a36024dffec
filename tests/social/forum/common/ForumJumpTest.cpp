// The forum helpers' jumps, error HUD and network test, as a page uses them: a tap in a post
// pushes the detail, reply, section or web page over the page it was made on.

#include <gtest/gtest.h>

#include "ForumTextFixture.h"
#include "platform/notify/Reachability.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHUD.h"
#include "social/forum/common/ForumComponentHelper.h"
#include "social/forum/common/ForumPostProgress.h"
#include "social/forum/common/ForumScreenFactory.h"
#include "social/forum/common/UIForumPostInfo.h"
#include "support/ui/UIDriver.h"
#include "uikit/QYVToastHud.h"

namespace {

using plat::Value;

// Puts a MadePage behind four screen names, so that a jump builds a page which merely keeps its
// class name and arguments. A test jumps from source, the root of the navigation, lets the
// interface settle through top(), and reads from the top page which screen was asked for and with
// what. The last test leaves the jumps and looks at the error HUD and the toast queue instead.
class MadePage : public plat::ViewController {
 public:
  MadePage(std::string made, Value with) : made_(std::move(made)), arguments(std::move(with)) {}
  std::string className() const override { return made_; }
  std::string made_;
  Value arguments;
};

class ForumJumpTest : public ForumTextTest {
 protected:
  ForumJumpTest() {
    window->makeKeyAndVisible();
    for (const char* name : {ForumPostProgress::kPostDetailClass, ForumPostProgress::kPostReplyClass,
                             ForumPostProgress::kSectionHomeClass, ForumPostProgress::kWebPageClass})
      ForumScreenFactory::registerScreen(name, [name](const Value& arguments) -> plat::ViewControllerPtr {
        return std::make_shared<MadePage>(name, arguments);
      });
    navigation = ui.showInNavigation(source);
  }
  // Settling first lets a pending push finish. The result is null when the top page is not a
  // MadePage, as with source itself, which is why callers assert it before use.
  std::shared_ptr<MadePage> top() {
    ui.settle();
    return std::dynamic_pointer_cast<MadePage>(navigation->topViewController());
  }

  // Declared before ui, which is built from it; members are initialised in this order.
  std::shared_ptr<plat::Window> window = std::make_shared<plat::Window>();
  UIDriver ui{window};
  plat::ViewControllerPtr source = std::make_shared<plat::ViewController>();
  std::shared_ptr<plat::NavigationController> navigation;
};

TEST_F(ForumJumpTest, EachJumpPushesItsPageWithTheBottomBarHidden) {
  ForumPostProgress::JumpToPostDetailWithPostID("p1", "s1", source);
  auto page = top();
  ASSERT_TRUE(page);
  EXPECT_EQ(page->className(), "PostDetailViewController");
  // The caller gives two ids; the jump itself adds isFromeSection as false.
  EXPECT_EQ(page->arguments.toJSON(), R"({"isFromeSection":false,"postId":"p1","sectionId":"s1"})");
  EXPECT_TRUE(page->hidesBottomBarWhenPushed());

  const auto reply = UIForumThreadInfo::initWithForumThreadInfo(ForumThreadInfo());
  ForumPostProgress::JumpToPostCommentWithThreadInfo(reply, source);
  page = top();
  ASSERT_TRUE(page);
  // Both sides must be the same object, so the page works on the caller's reply and not on a copy.
  EXPECT_EQ(page->arguments["threadInfo"].as<UIForumThreadInfo>(), reply);

  ForumPostProgress::JumpToSectionPageHomeWithSectionID("s9", "unused", source);
  page = top();
  ASSERT_TRUE(page);
  // Only the section id arrives; the second argument is not passed on.
  EXPECT_EQ(page->arguments.toJSON(), R"({"sectionId":"s9"})");
  // The root and three pushes make 4. The pages pile up although each jump starts from source,
  // which is covered after the first.
  EXPECT_EQ(navigation->viewControllers().size(), 4u);

  // A page that is on no navigation pushes nothing.
  ForumPostProgress::JumpToPostDetailWithPostID("p2", "s1", std::make_shared<plat::ViewController>());
  // A push might show only after settling, so the count would prove nothing without this.
  ui.settle();
  EXPECT_EQ(navigation->viewControllers().size(), 4u);
}

TEST_F(ForumJumpTest, WebLinksOpenTrimmedFilledAndOnlyForTheWeb) {
  ForumPostProgress::JumpToWebPageWithUrl("  https://a.test/p?x=${uid}  ", source);
  auto page = top();
  ASSERT_TRUE(page);
  EXPECT_EQ(page->className(), "QYVWebViewController");
  // The outer spaces are cut and the ${uid} mark is replaced, here by 0.
  EXPECT_EQ(page->arguments["url"].stringValue(), "https://a.test/p?x=0");
  // As in UIKit, the back button's title belongs to the page below the pushed one, so the jump
  // sets it on source; a single space leaves the button without words.
  ASSERT_TRUE(source->navigationItem().backBarButtonItem());
  EXPECT_EQ(source->navigationItem().backBarButtonItem()->title(), " ");
  // A link of another scheme opens nothing.
  ForumPostProgress::JumpToWebPageWithUrl("rtsp://a.test/stream", page);
  ui.settle();
  EXPECT_EQ(navigation->topViewController(), page);
}

TEST_F(ForumJumpTest, ErrorsShowInTheirViewAndTheNetworkTestTells) {
  ForumComponentHelper::showForumError(plat::Error::withDescription("NSURLErrorDomain", -1009, "x"), nullptr);
  ForumComponentHelper::showForumError(plat::Error::withDescription("NSURLErrorDomain", -1009, "x"),
                                       source->view());
  const auto huds = plat::ProgressHUD::allHUDsForView(source->view());
  // The call with no view adds nothing here; the one HUD is from the second call.
  ASSERT_EQ(huds.size(), 1u);
  // The text follows from the error's code, not from its description "x".
  EXPECT_EQ(huds[0]->detailsLabelText(), "no network");

  plat::Reachability::shared()->startMonitoring();
  plat::Reachability::shared()->setStatus(plat::Reachability::Status::ReachableViaWiFi);
  EXPECT_TRUE(ForumPostProgress::isNetworkAvaible(true));
  plat::RunLoop::runUntilIdle();
  EXPECT_EQ(QYVToastHud::toastQueueSize(), 0u);
  plat::Reachability::shared()->setStatus(plat::Reachability::Status::NotReachable);
  // The argument decides whether the user is told: with false the answer is the same but no toast
  // is queued.
  EXPECT_FALSE(ForumPostProgress::isNetworkAvaible(false));
  plat::RunLoop::runUntilIdle();
  EXPECT_EQ(QYVToastHud::toastQueueSize(), 0u);
  EXPECT_FALSE(ForumPostProgress::isNetworkAvaible(true));
  // Runs whatever was put off on the main loop, so that a toast queued late is counted as well.
  plat::RunLoop::runUntilIdle();
  EXPECT_EQ(QYVToastHud::toastQueueSize(), 1u);
}

}  // namespace
