// Alice, signed in to the app as main starts it on the development backend, opens a shared course
// from its link, enrols and plays its first video: in the page the course keeps its bar, and
// after the full screen or a close the course home has its bar and back button again; the full
// screen's 心得 writes a note about the course.

#include <gtest/gtest.h>

#include <functional>

#include "app/MainShellFixture.h"
#include "appframework/TipCenter.h"
#include "container/KQPBaseNavigationController.h"
#include "elearning/course/screens/CourseDetailViewController.h"
#include "elearning/course/screens/CourseMainViewController.h"
#include "elearning/course/screens/CoursePracticeMiniView.h"
#include "elearning/qa/screens/AddNoteView.h"
#include "elearning/shell/core/CommonData.h"
#include "elearning/shell/ui/CMActivityIndicatorView.h"
#include "elearning/shell/ui/ElearningResources.h"
#include "elearning/shell/ui/JWSegmentView.h"
#include "elearning/video/Movie/MovieViewCtrl.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/ColorContrast.h"
#include "platform/ui/ImageView.h"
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

  // Opens a course from its shared link (`target` names it) over the selected tab's page, and waits
  // until its segments are drawn and `ready` holds.
  void openCourse(UIDriver& ui, const std::string& target,
                  const std::function<bool(CourseMainViewController&)>& ready = {}) {
    tab = std::dynamic_pointer_cast<KQPBaseNavigationController>(shell()->selectedViewController());
    ASSERT_TRUE(tab) << stack();
    below = tab->topViewController();
    KQPWendel::instance()->goPage(plat::Value::dictionary({{"KEY_CMP_SRC_CONTROLLER", plat::Value(below)}}),
                                  "cmp://com.jw.zuq.elearning/courseInfo?targetType=1&" + target);
    ASSERT_TRUE(waitForAnswers(ui, [&] {
      course = std::dynamic_pointer_cast<CourseMainViewController>(tab->topViewController());
      return course && course->segmentView() && (!ready || ready(*course));
    })) << stack();
  }

  // The open course's catalogue segment, tapped, once its rows have come; null, with the failure
  // added, when it cannot be shown.
  std::shared_ptr<plat::TableView> showCatalogue(UIDriver& ui) {
    bool tapped = false;
    for (const auto& button : course->segmentView()->btnArray())
      if (button->tag() == CourseMainViewController::kCatalogSegment + JWSegmentView::kTagOffset) {
        if (!ui.tap(button)) {
          ADD_FAILURE() << ui.lastFailure();
          return nullptr;
        }
        tapped = true;
      }
    const auto catalogue =
        std::dynamic_pointer_cast<plat::TableView>(course->detailCtrl()->tableViewCourseMain());
    if (!tapped || !catalogue || !waitForAnswers(ui, [&] {
          return catalogue->numberOfSections() > 0 && catalogue->numberOfRows(0) > 0;
        })) {
      ADD_FAILURE() << "no catalogue to show: " << ui.describe();
      return nullptr;
    }
    return catalogue;
  }

  // Opens Classroom basics from its shared link, enrols through the course's own bar when it asks
  // for it, and plays the catalogue's first video in the page.
  void playFirstVideoInThePage(UIDriver& ui) {
    ASSERT_NO_FATAL_FAILURE(openCourse(ui, "targetId=601&targetName=Classroom%20basics"));
    EXPECT_TRUE(course->valueForKey("isShowNavBar").boolValue()) << "the opener asks for the bar";
    EXPECT_FALSE(tab->isNavigationBarHidden()) << ui.describe();

    ASSERT_NO_FATAL_FAILURE(enrolThroughTheBarIfAsked(ui, *course));

    const auto catalogue = showCatalogue(ui);
    ASSERT_TRUE(catalogue);
    ASSERT_TRUE(ui.selectRow(catalogue, 0, 0)) << ui.lastFailure();
    ASSERT_TRUE(waitForAnswers(ui, [&] {
      player = course->getCurrentStudyResource().as<MovieViewCtrl>();
      return player && player->switchBtn();
    })) << ui.describe();
  }

  std::shared_ptr<KQPBaseNavigationController> tab;
  plat::ViewControllerPtr below;
  std::shared_ptr<CourseMainViewController> course;
  std::shared_ptr<MovieViewCtrl> player;
};

// The views of class T below `view`.
template <class T>
void viewsOf(const plat::ViewPtr& view, std::vector<std::shared_ptr<T>>& found) {
  if (const auto hit = std::dynamic_pointer_cast<T>(view)) found.push_back(hit);
  for (const auto& child : view->subviews())
    viewsOf(child, found);
}

// The mean colour of a picture's opaque pixels.
plat::Color inkOf(const plat::Image& picture) {
  double r = 0, g = 0, b = 0, n = 0;
  for (int y = 0; y < picture.pixelHeight(); ++y)
    for (int x = 0; x < picture.pixelWidth(); ++x)
      if (const auto p = picture.pixelAt(x, y); p[3] > 200) {
        r += p[0];
        g += p[1];
        b += p[2];
        ++n;
      }
  n = std::max(n, 1.0);
  return plat::Color::rgb255(static_cast<int>(r / n), static_cast<int>(g / n), static_cast<int>(b / n));
}

// While a resource opens, its kind's mark turns in the spinner ring on the preview's blue, and
// reads there as a graphic must (3:1).
TEST_F(KQPElearningCourseHome, TheMarkOfAResourceThatOpensReadsInItsSpinner) {
  UIDriver ui(delegate->window());
  ASSERT_NO_FATAL_FAILURE(openCourse(ui, "targetId=601&targetName=Classroom%20basics"));
  ASSERT_NO_FATAL_FAILURE(enrolThroughTheBarIfAsked(ui, *course));
  const auto catalogue = showCatalogue(ui);
  ASSERT_TRUE(catalogue);
  ASSERT_TRUE(ui.selectRow(catalogue, 0, 0)) << ui.lastFailure();
  ui.settle();
  std::vector<std::shared_ptr<CoursePracticeMiniView>> previews;
  viewsOf(course->view(), previews);
  ASSERT_FALSE(previews.empty()) << ui.describe();
  const auto& preview = previews.back();
  ASSERT_FALSE(preview->ImageViewType()->isHidden())
      << "the preview shows the resource's kind while it opens";
  ASSERT_FALSE(preview->activityView()->isHidden());
  const plat::Image mark = preview->ImageViewType()->image();
  ASSERT_FALSE(mark.pixels().empty()) << mark.name();
  const plat::Image ground = imageFrombundle("exam_pre_bgview");
  ASSERT_FALSE(ground.pixels().empty());
  const auto g = ground.pixelAt(ground.pixelWidth() / 2, ground.pixelHeight() / 2);
  const double ratio = plat::contrastRatio(inkOf(mark), plat::Color::rgb255(g[0], g[1], g[2]));
  EXPECT_GE(ratio, 3.0) << mark.name() << " on " << ground.name();
}

TEST_F(KQPElearningCourseHome, BackFromTheFullScreenPlayerTheCourseHasItsBarAndBackButton) {
  UIDriver ui(delegate->window());
  ASSERT_NO_FATAL_FAILURE(playFirstVideoInThePage(ui));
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

TEST_F(KQPElearningCourseHome, AVideoInThePageKeepsTheBarAndClosingItLeavesTheWayBack) {
  UIDriver ui(delegate->window());
  ASSERT_NO_FATAL_FAILURE(playFirstVideoInThePage(ui));
  ASSERT_TRUE(waitForAnswers(ui, [&] {
    return course->closeBtn() && !course->closeBtn()->isHidden() && course->closeBtn()->isEnabled();
  })) << ui.describe();
  // The bar is the course's while its video plays: its title and its way back.
  EXPECT_FALSE(tab->isNavigationBarHidden()) << ui.describe();
  ASSERT_TRUE(tab->navigationBar()->topItem());
  EXPECT_EQ(tab->navigationBar()->topItem(), &course->navigationItem());
  EXPECT_EQ(course->navigationItem().title(), "Classroom basics");
  EXPECT_TRUE(course->navigationItem().leftBarButtonItem());
  const auto window = delegate->window()->bounds();
  const auto toggle = player->switchBtn()->convertRectTo(player->switchBtn()->bounds(), nullptr);
  EXPECT_LE(toggle.maxX(), window.maxX() + 0.5) << "the full-screen switch lies within the screen";

  settleShell(ui);  // the panel's slide-in has ended
  ASSERT_TRUE(ui.tap(course->closeBtn())) << ui.lastFailure();
  ASSERT_TRUE(waitForAnswers(ui, [&] { return !course->getCurrentStudyResource().as<MovieViewCtrl>(); }))
      << ui.describe();
  EXPECT_FALSE(tab->isNavigationBarHidden()) << ui.describe();
  const auto back = course->navigationItem().leftBarButtonItem();
  ASSERT_TRUE(back) << ui.describe();
  ASSERT_TRUE(ui.tap(back)) << ui.lastFailure();
  EXPECT_TRUE(waitForAnswers(ui, [&] { return tab->topViewController() == below; })) << stack();
}

// The course's own target serves it while it is open; back from it, the train she chose is still
// the one the study tabs and the drawer name.
TEST_F(KQPElearningCourseHome, AnOpenCourseStudiedOnTheWayLeavesTheChosenTrainChosen) {
  const auto common = CommonData::sharedInstance();
  common->setLastStudyTargetId(plat::Value(503));
  UIDriver ui(delegate->window());
  ASSERT_NO_FATAL_FAILURE(playFirstVideoInThePage(ui));
  EXPECT_EQ(common->getLastStudyTargetId().integerValue(), course->targetId());
  EXPECT_NE(course->targetId(), 503);
  const auto back = course->navigationItem().leftBarButtonItem();
  ASSERT_TRUE(back) << ui.describe();
  ASSERT_TRUE(ui.tap(back)) << ui.lastFailure();
  ASSERT_TRUE(waitForAnswers(ui, [&] { return tab->topViewController() == below; })) << stack();
  EXPECT_EQ(common->getLastStudyTargetId().integerValue(), 503);
  EXPECT_EQ(common->getChosenTargetId().integerValue(), 503);
}

TEST_F(KQPElearningCourseHome, TheFullScreenPlayersNoteButtonWritesANoteAboutTheCourse) {
  UIDriver ui(delegate->window());
  ASSERT_NO_FATAL_FAILURE(playFirstVideoInThePage(ui));
  ASSERT_TRUE(ui.tap(player->switchBtn())) << ui.lastFailure();
  ASSERT_TRUE(waitForAnswers(ui, [&] { return !course->isMiniShowMode(); })) << ui.describe();
  bool listed = false;
  const auto token = plat::NotificationCenter::defaultCenter()->addObserver(
      NoteEditorScreen::kNoteListNeedToUpdate, [&](const plat::Notification&) { listed = true; });

  // Pressed as its touch would press it: the driver does not hit through the quarter turn.
  player->experienceBtn()->sendActionsForControlEvents(plat::kTouchUpInside);
  std::shared_ptr<AddNoteView> note;
  ASSERT_TRUE(waitForAnswers(ui, [&] {
    note = std::dynamic_pointer_cast<AddNoteView>(course->presentedViewController());
    return note && note->textViewComment();
  })) << ui.describe();
  EXPECT_EQ(note->courseId, "601");
  ASSERT_TRUE(note->targetId);
  EXPECT_FALSE(note->catalogId.isNull());

  note->textViewComment()->setText("Eyes on the back row");
  note->textViewDidChange(*note->textViewComment());
  ASSERT_TRUE(ui.tap(note->navigationView()->m_rightBtn())) << ui.lastFailure();
  EXPECT_TRUE(waitForAnswers(ui, [&] { return listed; })) << ui.describe();
  plat::NotificationCenter::defaultCenter()->removeObserver(token);
}

TEST_F(KQPElearningCourseHome, ATapOnAResourceOfACourseNotJoinedSaysToEnrolFirst) {
  UIDriver ui(delegate->window());
  ASSERT_NO_FATAL_FAILURE(
      openCourse(ui, "targetId=604&targetName=Spill%20report",
                 [](CourseMainViewController& c) { return c.bottomView() && c.bottomView()->superview(); }));
  ASSERT_FALSE(course->canReadCourseResource());
  const auto catalogue = showCatalogue(ui);
  ASSERT_TRUE(catalogue);
  appfw::TipCenter::shared().dismissTips();
  ASSERT_TRUE(ui.selectRow(catalogue, 0, 0)) << ui.lastFailure();
  ASSERT_TRUE(waitForAnswers(ui, [&] { return appfw::TipCenter::shared().isShowingTip(); })) << ui.describe();
  EXPECT_EQ(appfw::TipCenter::shared().currentTip()->text, "请先报名课程再学习");
  EXPECT_EQ(tab->topViewController(), course) << stack();
}

}  // namespace
