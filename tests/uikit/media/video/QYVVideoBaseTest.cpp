/*
 * Checks what a video page does to the bars around it and how the video helpers turn errors and
 * seconds into text. A page pushed onto a navigation stack hides the navigation and status bars
 * while it is on top and restores them when popped; as the root page it leaves the navigation bar
 * alone. Each push or pop is followed by running the animations, because the bars are read in
 * their final state.
 */
#include <gtest/gtest.h>

#include "platform/app/Application.h"
#include "support/ui/UIDriver.h"
#include "uikit/media/video/QYVVideoBaseViewController.h"
#include "uikit/media/video/QYVVideoUtil.h"

namespace {

class VideoBaseTest : public ScreenTest {};

TEST_F(VideoBaseTest, APushedVideoPageHidesTheBarAndPutsItBackWhenPopped) {
  auto nav = ui.showInNavigation(std::make_shared<plat::ViewController>());
  auto page = std::make_shared<QYVVideoBaseViewController>();
  nav->pushViewController(page, true);
  ui.runAnimations();
  EXPECT_TRUE(nav->isNavigationBarHidden());
  EXPECT_TRUE(plat::Application::shared().isStatusBarHidden()) << "the status bar over the camera";
  EXPECT_EQ(page->supportedInterfaceOrientations(), plat::kOrientationPortrait);
  EXPECT_FALSE(page->shouldAutorotate());

  // No swipe back while it shows.
  ui.edgePan({200, 0});
  ui.runAnimations();
  EXPECT_EQ(nav->topViewController(), page);

  // Covered by another page and back: the bar hides again; the page on top has its status bar.
  nav->pushViewController(std::make_shared<plat::ViewController>(), true);
  ui.runAnimations();
  EXPECT_FALSE(plat::Application::shared().isStatusBarHidden());
  // The bar is shown by hand so that finding it hidden after the pop proves the page hides it each
  // time it appears, not just the first time.
  nav->setNavigationBarHidden(false);
  nav->popViewController(true);
  ui.runAnimations();
  EXPECT_TRUE(nav->isNavigationBarHidden());

  EXPECT_TRUE(plat::Application::shared().isStatusBarHidden());
  nav->popViewController(true);
  ui.runAnimations();
  EXPECT_FALSE(nav->isNavigationBarHidden());
  EXPECT_FALSE(plat::Application::shared().isStatusBarHidden());
  // The swipe recognizer belongs to the navigation controller and outlives the page, so no
  // delegate may be left on it once the page is gone.
  EXPECT_FALSE(nav->interactivePopGestureRecognizer()->delegate());
}

TEST_F(VideoBaseTest, AVideoPageAtTheRootKeepsTheBar) {
  auto nav = ui.showInNavigation(std::make_shared<QYVVideoBaseViewController>());
  ui.runAnimations();
  EXPECT_FALSE(nav->isNavigationBarHidden());
}

TEST(VideoUtilTest, FailedLoadsReadAsNoNetworkOnlyForTheConnectionCodes) {
  const auto noNetwork = QYVVideoUtil::localizedString("QYVVideo_NoNetwork");
  const auto loadFail = QYVVideoUtil::localizedString("QYVVideo_LoadFail");
  ASSERT_NE(noNetwork, loadFail);
  // The code alone decides, not the domain: -1009 counts as no network even under a made-up
  // domain, while -1001 and 404 read as a failed load.
  for (const long long code : {-1009, -1005, -1004, -1003})
    EXPECT_EQ(QYVVideoUtil::parseError(plat::Error("AnyDomain", code)), noNetwork) << code;
  for (const long long code : {-1001, 0, 404})
    EXPECT_EQ(QYVVideoUtil::parseError(plat::Error("NSURLErrorDomain", code)), loadFail) << code;
}

TEST(VideoUtilTest, MinuteTextsAreWholeMinutesAndSeconds) {
  // Fractions are cut off, not rounded: 125.9 becomes 125 = 2 * 60 + 5. Minutes run on past the
  // hour, so 3600 gives 60:00.
  const std::pair<double, const char*> cases[] = {
      {125.9, "2:05"}, {59.5, "0:59"}, {3600, "60:00"}, {0, "0:00"}};
  for (const auto& [seconds, text] : cases)
    EXPECT_EQ(QYVVideoUtil::minuteStringWithSecond(seconds), text);
}

TEST(VideoUtilTest, ImagesComeFromTheVideoBundleWithOrWithoutTheirEnding) {
  EXPECT_GT(QYVVideoUtil::imageNamed("social_view_video_start_normal").pixelWidth(), 0);
  EXPECT_GT(QYVVideoUtil::imageNamed("social_publish_icon_shot.png").pixelWidth(), 0);
}

}  // namespace
