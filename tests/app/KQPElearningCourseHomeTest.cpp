// Alice, signed in to the app as main starts it on the development backend, opens a shared course
// from its link, enrols, plays its first video full screen and comes back: the course home has
// its navigation bar and back button again, the video sits below the bar, and back leaves the
// course.

#include <gtest/gtest.h>

#include "app/MainShellFixture.h"
#include "container/KQPBaseNavigationController.h"
#include "elearning/course/screens/CourseDetailViewController.h"
#include "elearning/course/screens/CourseMainViewController.h"
#include "elearning/shell/ui/JWSegmentView.h"
#include "elearning/video/Movie/MovieViewCtrl.h"
#include "platform/ui/Button.h"
#include "platform/ui/TableView.h"
#include "support/ui/UIDriver.h"

namespace {

class KQPElearningCourseHome : public MainShell {
 protected:
  void SetUp() override {
    launchAsMainDoes();
    ASSERT_TRUE(shell()) << stack();
    ASSERT_NO_FATAL_FAILURE(signInAsAlice());
  }
};

TEST_F(KQPElearningCourseHome, BackFromTheFullScreenPlayerTheCourseHasItsBarAndBackButton) {
  UIDriver ui(delegate->window());
  const auto tab = std::dynamic_pointer_cast<KQPBaseNavigationController>(shell()->selectedViewController());
  ASSERT_TRUE(tab) << stack();
  const auto below = tab->topViewController();
  KQPWendel::instance()->goPage(
      plat::Value::dictionary({{"KEY_CMP_SRC_CONTROLLER", plat::Value(below)}}),
      "cmp://com.jw.zuq.elearning/courseInfo?targetType=1&targetId=601&targetName=Classroom%20basics");
  std::shared_ptr<CourseMainViewController> course;
  ASSERT_TRUE(waitForAnswers(ui, [&] {
    course = std::dynamic_pointer_cast<CourseMainViewController>(tab->topViewController());
    return course && course->segmentView();
  })) << stack();
  EXPECT_TRUE(course->valueForKey("isShowNavBar").boolValue()) << "the opener asks for the bar";
  EXPECT_FALSE(tab->isNavigationBarHidden()) << ui.describe();

  // Enrols through the course's own bar when it asks for it. Which of the two it is, the course's
  // brief tells once it is in.
  const auto enrolBarShown = [&] { return course->bottomView() && course->bottomView()->superview(); };
  ASSERT_TRUE(waitForAnswers(ui, [&] { return course->canReadCourseResource() || enrolBarShown(); }))
      << ui.describe();
  if (!course->canReadCourseResource()) {
    std::shared_ptr<plat::Button> button;
    for (const auto& child : course->bottomView()->subviews())
      if (auto b = std::dynamic_pointer_cast<plat::Button>(child)) button = b;
    ASSERT_TRUE(button) << ui.describe();
    ASSERT_TRUE(ui.tap(button)) << ui.lastFailure();
    ASSERT_TRUE(waitForAnswers(ui, [&] { return course->canReadCourseResource(); })) << ui.describe();
  }

  bool tapped = false;
  for (const auto& button : course->segmentView()->btnArray()) {
    if (button->tag() == CourseMainViewController::kCatalogSegment + JWSegmentView::kTagOffset) {
      ASSERT_TRUE(ui.tap(button)) << ui.lastFailure();
      tapped = true;
    }
  }
  ASSERT_TRUE(tapped) << ui.describe();
  const auto catalogue =
      std::dynamic_pointer_cast<plat::TableView>(course->detailCtrl()->tableViewCourseMain());
  ASSERT_TRUE(catalogue);
  ASSERT_TRUE(waitForAnswers(ui, [&] {
    return catalogue->numberOfSections() > 0 && catalogue->numberOfRows(0) > 0;
  })) << ui.describe();
  ASSERT_TRUE(ui.selectRow(catalogue, 0, 0)) << ui.lastFailure();
  std::shared_ptr<MovieViewCtrl> player;
  ASSERT_TRUE(waitForAnswers(ui, [&] {
    player = course->getCurrentStudyResource().as<MovieViewCtrl>();
    return player && player->switchBtn();
  })) << ui.describe();

  ASSERT_TRUE(ui.tap(player->switchBtn())) << ui.lastFailure();
  ASSERT_TRUE(waitForAnswers(ui, [&] { return !course->isMiniShowMode(); })) << ui.describe();
  EXPECT_TRUE(tab->isNavigationBarHidden());
  // The player's back button; the driver does not hit through the player's quarter turn, so the
  // button is pressed as its touch would press it.
  player->backBtn()->sendActionsForControlEvents(plat::kTouchUpInside);
  ASSERT_TRUE(waitForAnswers(ui, [&] { return course->isMiniShowMode(); })) << ui.describe();

  EXPECT_FALSE(tab->isNavigationBarHidden()) << ui.describe();
  EXPECT_FALSE(tab->navigationBar()->isHidden());
  const auto video = player->view()->convertRectTo(player->view()->bounds(), nullptr);
  EXPECT_GE(video.y(),
            tab->navigationBar()->convertRectTo(tab->navigationBar()->bounds(), nullptr).maxY() - 0.5)
      << ui.describe();
  const auto back = course->navigationItem().leftBarButtonItem();
  ASSERT_TRUE(back) << ui.describe();
  ASSERT_TRUE(ui.tap(back)) << ui.lastFailure();
  EXPECT_TRUE(waitForAnswers(ui, [&] { return tab->topViewController() == below; })) << stack();
}

}  // namespace
