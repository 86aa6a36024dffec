// Alice plays the first video of "Classroom basics" on the development backend and drags the
// progress past its first quiz point: the player stops there with the quiz dialog over the video,
// not over the bar above it, and the dialog's buttons keep their place as the player turns.
#include <gtest/gtest.h>

#include "DevElearningCourseWalk.h"
#include "elearning/catalogue/model/SingleCourseEnrollModel.h"
#include "elearning/course/screens/CourseDetailViewController.h"
#include "elearning/course/screens/CourseMainViewController.h"
#include "elearning/course/screens/CourseScreensStartup.h"
#include "elearning/course/views/CourseViewsStartup.h"
#include "elearning/shell/ui/JWSegmentView.h"
#include "elearning/shell/ui/ZUQScreenFactory.h"
#include "elearning/video/Movie/MovieViewCtrl.h"
#include "elearning/video/Movie/VideoMovieStartup.h"
#include "elearning/video/View/VMPortraitAlertView.h"
#include "elearning/video/View/VideoViewStartup.h"
#include "elearning/video/service/ElearningVideoService.h"
#include "platform/ui/TableView.h"

namespace {

using plat::Value;

class DevElearningQuizAfterSeekWalk : public DevElearningCourseWalk {
 protected:
  DevElearningQuizAfterSeekWalk() {
    elearningVideoMovieStartup();
    elearningVideoViewStartup();
    ElearningVideoService::start();
  }
  static plat::Rect inWindow(const std::shared_ptr<plat::View>& view) {
    return view->convertRectTo(view->bounds(), nullptr);
  }
};

TEST_F(DevElearningQuizAfterSeekWalk, TheDialogLiesOverTheVideoAndItsButtonsKeepTheirPlace) {
  const auto course = openCourseHome(601, "Classroom basics");
  ASSERT_TRUE(course);
  ASSERT_TRUE(openFirstResource(course));
  std::shared_ptr<MovieViewCtrl> player;
  ASSERT_TRUE(settleScreens([&] {
    player = course->getCurrentStudyResource().as<MovieViewCtrl>();
    return player && !player->questionInfoArr().arrayItems().empty() && player->progressSlider();
  })) << course->getCurrentStudyResource().description()
      << "\n"
      << ui.describe();
  ASSERT_TRUE(player->isPortraitDisplayMode());

  // Drags the progress to a minute in: past the first quiz point, at half a minute.
  time.advance(std::chrono::seconds(1));
  ui.settle();
  player->progressSlider()->setValue(60.0 / 120);
  player->sliderTouchUpInsideAtValue(*player->progressSlider(), 60.0 / 120);
  std::shared_ptr<VMPortraitAlertView> dialog;
  ASSERT_TRUE(settleScreens([&] {
    dialog = std::dynamic_pointer_cast<VMPortraitAlertView>(player->portraitAlertView);
    return dialog && dialog->superview();
  })) << ui.describe();
  EXPECT_EQ(inWindow(dialog), inWindow(player->movieView())) << ui.describe();
  ASSERT_FALSE(dialog->buttons().empty());
  for (const auto& button : dialog->buttons())
    EXPECT_TRUE(inWindow(dialog).contains(inWindow(button))) << button->frame();
  const auto before = inWindow(dialog->buttons().front());

  // Full screen and back, as the player's own buttons take it (the dialog lies over them, so
  // they are pressed as their touches would press them): the buttons stay on the dialog, below
  // the full-screen bar, and come back where they stood.
  player->switchBtn()->sendActionsForControlEvents(plat::kTouchUpInside);
  ASSERT_TRUE(settleScreens([&] { return !course->isMiniShowMode(); })) << ui.describe();
  time.advance(std::chrono::milliseconds(500));
  ui.runAnimations();
  ASSERT_FALSE(player->isPortraitDisplayMode());
  EXPECT_GE(dialog->frame().y(), player->headerView()->frame().maxY()) << "below the full-screen bar";
  for (const auto& button : dialog->buttons())
    EXPECT_TRUE(inWindow(dialog).contains(inWindow(button))) << button->frame();
  player->backBtn()->sendActionsForControlEvents(plat::kTouchUpInside);
  ASSERT_TRUE(settleScreens([&] { return course->isMiniShowMode(); })) << ui.describe();
  time.advance(std::chrono::milliseconds(500));
  ui.runAnimations();
  EXPECT_EQ(inWindow(dialog), inWindow(player->movieView())) << ui.describe();
  EXPECT_EQ(inWindow(dialog->buttons().front()), before) << ui.describe();
  EXPECT_TRUE(ui.tap(dialog->buttons().back())) << ui.lastFailure();
}

}  // namespace
