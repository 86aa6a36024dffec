// Alice plays a course video full screen on the development backend and comes back: the course
// home has its navigation bar and back button again, and back leaves the course.
#include <gtest/gtest.h>

#include "DevElearningScreenFixture.h"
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

class DevElearningFullScreenWalk : public DevElearningScreenTest {
 protected:
  DevElearningFullScreenWalk() {
    courseViewsStartup();
    courseScreensStartup();
    elearningVideoMovieStartup();
    elearningVideoViewStartup();
    ElearningVideoService::start();
  }
};

TEST_F(DevElearningFullScreenWalk, TheCourseHomeHasItsBarAndBackButtonAfterTheFullScreenPlayer) {
  signInAs(kAlice, "alice");
  auto enrol = model<SingleCourseEnrollModel>();
  ASSERT_TRUE(call([&] { enrol->getDataBydSingleCourseId(601); })) << screen->body;

  // The shared course's page opens the course home with its navigation bar shown, over a screen
  // (the study home) that keeps the bar hidden.
  auto entity = std::make_shared<CourseEntity>();
  entity->setValue("Name", Value("Classroom basics"));
  const auto course = std::dynamic_pointer_cast<CourseMainViewController>(
      ZUQScreenFactory::screenNamed(CourseMainViewController::kClassName, {{"entity", Value(entity)},
                                                                           {"parentType", Value(1)},
                                                                           {"courseId", Value(601)},
                                                                           {"targetId", Value(2)},
                                                                           {"isShowNavBar", Value(true)}}));
  ASSERT_TRUE(course);
  EXPECT_EQ(course->valueForKey("isShowNavBar"), Value(true));
  navigation = ui.showInNavigation(std::make_shared<plat::ViewController>());
  navigation->setNavigationBarHidden(true, false);
  navigation->pushViewController(course, false);
  ASSERT_TRUE(settleScreens([&] { return course->canReadCourseResource(); })) << ui.describe();
  EXPECT_FALSE(navigation->isNavigationBarHidden());

  // The catalogue segment, then a tap on its first video.
  bool tapped = false;
  for (const auto& button : course->segmentView()->btnArray()) {
    if (button->tag() == CourseMainViewController::kCatalogSegment + JWSegmentView::kTagOffset) {
      ASSERT_TRUE(ui.tap(button)) << ui.lastFailure();
      tapped = true;
    }
  }
  ASSERT_TRUE(tapped) << ui.describe();
  time.advance(std::chrono::milliseconds(500));
  ui.settle();
  const auto catalogue =
      std::dynamic_pointer_cast<plat::TableView>(course->detailCtrl()->tableViewCourseMain());
  ASSERT_TRUE(catalogue);
  ASSERT_TRUE(settleScreens([&] {
    return catalogue->numberOfSections() > 0 && catalogue->numberOfRows(0) > 0;
  })) << ui.describe();
  ASSERT_TRUE(ui.selectRow(catalogue, 0, 0)) << ui.lastFailure();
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
