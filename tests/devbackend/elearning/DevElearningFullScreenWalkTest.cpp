// Alice plays a course video full screen on the development backend and comes back: the course
// home has its navigation bar and back button again, and back leaves the course.
#include <gtest/gtest.h>

#include "DevElearningCourseWalk.h"
#include "elearning/catalogue/model/SingleCourseEnrollModel.h"
#include "elearning/course/screens/CourseDetailViewController.h"
#include "elearning/course/screens/CourseMainViewController.h"
#include "elearning/course/screens/CourseScreensStartup.h"
#include "elearning/course/views/CourseViewsStartup.h"
#include "elearning/shell/ui/ZUQScreenFactory.h"
#include "elearning/video/Movie/MovieViewCtrl.h"
#include "elearning/video/Movie/VideoMovieStartup.h"
#include "elearning/video/View/VideoViewStartup.h"
#include "elearning/video/service/ElearningVideoService.h"
#include "platform/ui/TableView.h"

namespace {

using plat::Value;

class DevElearningFullScreenWalk : public DevElearningCourseWalk {
 protected:
  DevElearningFullScreenWalk() {
    elearningVideoMovieStartup();
    elearningVideoViewStartup();
    ElearningVideoService::start();
  }
};

TEST_F(DevElearningFullScreenWalk, TheCourseHomeHasItsBarAndBackButtonAfterTheFullScreenPlayer) {
  // The shared course's page opens the course home with its navigation bar shown, over a screen
  // (the study home) that keeps the bar hidden.
  const auto course = courseHome(601, "Classroom basics", true);
  ASSERT_TRUE(course);
  EXPECT_EQ(course->valueForKey("isShowNavBar"), Value(true));
  navigation = ui.showInNavigation(std::make_shared<plat::ViewController>());
  navigation->setNavigationBarHidden(true, false);
  navigation->pushViewController(course, false);
  ASSERT_TRUE(courseReady(course));
  EXPECT_FALSE(navigation->isNavigationBarHidden());

  // The catalogue segment, then a tap on its first video.
  ASSERT_TRUE(openFirstResource(course));
  std::shared_ptr<MovieViewCtrl> player;
  ASSERT_TRUE(settleScreens([&] {
    player = course->getCurrentStudyResource().as<MovieViewCtrl>();
    return player != nullptr;
  })) << course->getCurrentStudyResource().description()
      << " err=" << course->errorMsg();

  ASSERT_TRUE(ui.tap(player->switchBtn())) << ui.lastFailure();
  ASSERT_TRUE(settleScreens([&] { return !course->isMiniShowMode(); })) << ui.describe();
  EXPECT_TRUE(navigation->isNavigationBarHidden());
  time.advance(std::chrono::milliseconds(500));
  // The player's back button; the driver does not hit through the player's quarter turn, so the
  // button is pressed as its touch would press it.
  ASSERT_FALSE(player->backBtn()->isHidden());
  player->backBtn()->sendActionsForControlEvents(plat::kTouchUpInside);
  ASSERT_TRUE(settleScreens([&] { return course->isMiniShowMode(); })) << ui.describe();

  EXPECT_FALSE(navigation->isNavigationBarHidden()) << ui.describe();
  // The video is back in its place below the bar, not under it.
  const auto video = player->view()->convertRectTo(player->view()->bounds(), nullptr);
  EXPECT_EQ(video.y(), CourseMainViewController::topInset()) << ui.describe();
  const auto back = course->navigationItem().leftBarButtonItem();
  ASSERT_TRUE(back);
  ASSERT_TRUE(ui.tap(back)) << ui.lastFailure();
  EXPECT_TRUE(settleScreens([&] { return navigation->topViewController() != course; })) << ui.describe();
  // The close flow's delayed steps let the player go.
  time.advance(std::chrono::seconds(1));
  ui.settle();
}

}  // namespace
