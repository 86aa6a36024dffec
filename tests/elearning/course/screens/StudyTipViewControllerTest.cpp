// The study tips overlay over a host screen: which pages the hour settings give, and closing.

#include <gtest/gtest.h>

#include "CourseScreensFixture.h"
#include "elearning/course/screens/StudyTipViewController.h"
#include "elearning/shell/ui/ElearningResources.h"
#include "platform/app/Device.h"

namespace {

// The target id is matched by any run of digits, so the tests do not depend on its value.
constexpr const char* kSettingsPath = "/main/v3/P1/[0-9]+/target/coursehoursetting";

class StudyTipTest : public CourseScreensTest {
 protected:
  // Copies the current device facts and changes the height alone, so width and the rest stay as
  // they were. Call it before show(), because the panel is laid out from these facts.
  void setScreenHeight(double height) const {
    auto facts = plat::Device::current();
    facts.screenHeight = height;
    plat::Device::set(facts);
  }
  // The host is kept in the fixture so that it outlives this call and the tests can look at its
  // views and children. Each call makes a new host, and the wait lets the settings arrive before
  // pages are read.
  std::shared_ptr<StudyTipViewController> show(const std::string& courseId = "31") {
    host = ui.show(std::make_shared<plat::ViewController>());
    auto tips = StudyTipViewController::showOver(*host, courseId);
    EXPECT_TRUE(idle());
    return tips;
  }
  // Writes each page as title@x, so one comparison covers which pages exist, their order and their
  // place. On a panel 345 wide the second page ends in "@345". Subviews of other types are
  // skipped.
  static std::vector<std::string> pageTitles(const StudyTipViewController& tips) {
    std::vector<std::string> titles;
    for (const auto& view : tips.studyTipView()->subviews())
      if (const auto page = std::dynamic_pointer_cast<StudyTipView>(view))
        titles.push_back(page->tipLab()->text() + "@" +
                         std::to_string(static_cast<int>(page->frame().origin.x)));
    return titles;
  }
  std::shared_ptr<plat::ViewController> host;
};

TEST_F(StudyTipTest, TheHourSettingsChooseThePages) {
  struct Case {
    std::string settings;
    int state;
    std::vector<std::string> pages;
  };
  // Page widths follow the panel: the screen width less 30.
  const int w = static_cast<int>(plat::Screen::main().bounds().size.width) - 30;
  const auto at = [&](const char* title, int index) {
    return localStringByKey(title) + "@" + std::to_string(w * index);
  };
  // A page appears when its setting is present, even with the value 0, as the video case shows.
  // Pages are packed without gaps: in state 3 there is no document page, so the exercise page
  // moves up to index 1. The content width is therefore the page count times the panel width.
  const std::vector<Case> cases = {
      {R"({"video_to_class_hour": 1, "doc_to_class_hour": 1, "practice_to_class_hour": 3})",
       1,
       {at("ls_tip_watch_video", 0), at("ls_tip_read_document", 1), at("ls_tip_do_exercise", 2)}},
      {R"({"video_to_class_hour": 1, "doc_to_class_hour": 2})",
       2,
       {at("ls_tip_watch_video", 0), at("ls_tip_read_document", 1)}},
      {R"({"video_to_class_hour": 1, "practice_to_class_hour": 2})",
       3,
       {at("ls_tip_watch_video", 0), at("ls_tip_do_exercise", 1)}},
      {R"({"doc_to_class_hour": 1, "practice_to_class_hour": 2})",
       4,
       {at("ls_tip_read_document", 0), at("ls_tip_do_exercise", 1)}},
      {R"({"video_to_class_hour": 0})", 5, {at("ls_tip_watch_video", 0)}},
      {R"({"doc_to_class_hour": 0.5})", 6, {at("ls_tip_read_document", 0)}},
      {R"({"practice_total": 20, "practice_to_class_hour": 12})", 7, {at("ls_tip_do_exercise", 0)}},
  };
  for (const auto& c : cases) {
    answer("POST", kSettingsPath, c.settings);
    const auto tips = show();
    EXPECT_EQ(tips->myState(), c.state) << c.settings;
    EXPECT_EQ(pageTitles(*tips), c.pages) << c.settings;
    EXPECT_EQ(tips->studyTipPageC()->numberOfPages(), static_cast<long>(c.pages.size()));
    EXPECT_EQ(tips->studyTipView()->contentSize().width, static_cast<double>(w * c.pages.size()));
    // Takes this overlay away before the next pass shows another one.
    tips->close();
  }
  // The course id is accepted either as a request parameter or as a part of the body, so the check
  // does not depend on how the POST is encoded.
  const auto sent = server.requests().back();
  EXPECT_EQ(sent.method, "POST");
  bool hasCourse = sent.param("courseId") == "31";
  for (const auto& part : sent.parts)
    hasCourse = hasCourse || (part.name == "courseId" && part.content == "31");
  EXPECT_TRUE(hasCourse);
}

// The text takes its first number, 20, from practice_total and its second, 12, from
// practice_to_class_hour.
TEST_F(StudyTipTest, APracticeOnlyCourseNamesBothCountsOnASinglePage) {
  answer("POST", kSettingsPath, R"({"practice_total": 20, "practice_to_class_hour": 12})");
  const auto tips = show();
  EXPECT_EQ(tips->PracTipText(), "本课程共有20道练习题，做对12道题可获得练习对应学时。");
  // The label holds attributed text, so its plain string is compared first and then the line
  // spacing of its first run.
  EXPECT_EQ(tips->myStudyTipView3()->tipContLab()->attributedText()->string(), tips->PracTipText());
  EXPECT_EQ(tips->myStudyTipView3()->tipContLab()->attributedText()->runs().at(0).attributes.lineSpacing, 5);
  EXPECT_TRUE(tips->studyTipPageC()->hidesForSinglePage());
  EXPECT_EQ(tips->studyTipPageC()->numberOfPages(), 1);
}

TEST_F(StudyTipTest, OfflineTheStoredSettingsServeAndWithoutThemOnlyTheVideoPage) {
  // Going offline comes before the first show, so nothing is stored yet. That gives state 5, the
  // video page, with a practice total of "0", and no request is sent.
  setOnline(false);
  auto tips = show();
  EXPECT_TRUE(server.requests().empty());
  EXPECT_EQ(tips->myState(), 5);
  EXPECT_EQ(tips->totalPracNum(), "0");
  EXPECT_EQ(tips->videoTipText(),
            "请正常播放观看视频，拖动的进度将不计入学时。如视频中穿插课堂练习题，请答对题目后继续观看视频。");
  tips->close();

  // One online visit fills the store; its overlay is closed at once because just the stored
  // settings matter. State 4 in the next offline visit differs from the fallback 5, which proves
  // the stored settings were read.
  setOnline(true);
  answer("POST", kSettingsPath,
         R"({"doc_to_class_hour": 1, "practice_to_class_hour": 2, "practice_total": 4})");
  show()->close();
  setOnline(false);
  tips = show();
  EXPECT_EQ(tips->myState(), 4);
  // The right-answer count is practice_to_class_hour, 2, and not the total of 4.
  EXPECT_EQ(tips->rightPraNum(), "2");
}

// A failed request is not treated like being offline: there is no fallback to the video page. The
// pager stays at 3 because no settings came to change it, and the close button must still be
// there.
TEST_F(StudyTipTest, AFailedRequestLeavesThePanelWithoutPages) {
  answer("POST", kSettingsPath, R"({"message": "down"})", 500);
  const auto tips = show();
  EXPECT_TRUE(pageTitles(*tips).empty());
  EXPECT_EQ(tips->studyTipPageC()->numberOfPages(), 3);
  EXPECT_FALSE(tips->closeButton()->isHidden());
}

TEST_F(StudyTipTest, TheMarginClosesThePanelDoesNotAndGapsFollowTheScreenHeight) {
  // Set before show() because the frames follow from it: the panel is 340 high, and (568 - 340) /
  // 2 leaves 114 above and below.
  setScreenHeight(568);
  answer("POST", kSettingsPath, R"({"video_to_class_hour": 1, "doc_to_class_hour": 1})");
  const auto tips = show();
  const double width = plat::Screen::main().bounds().size.width;
  EXPECT_EQ(tips->tipBg()->frame(), (plat::Rect{{15, 114}, {width - 30, 340}}));
  // The scroller starts 50 below the panel's top and takes the remaining 290 of 340.
  EXPECT_EQ(tips->studyTipView()->frame(), (plat::Rect{{0, 50}, {width - 30, 290}}));

  // Pages follow the scroller's offset.
  tips->studyTipView()->setContentOffset({width - 30, 0});
  tips->scrollViewDidEndDecelerating(*tips->studyTipView());
  EXPECT_EQ(tips->studyTipPageC()->currentPage(), 1);

  ASSERT_TRUE(ui.tap(tips->tipBg())) << ui.lastFailure();
  EXPECT_EQ(tips->view()->superview(), host->view());
  // A y of 100 lies above the panel's top edge at 114, so the touch lands on the margin.
  ASSERT_TRUE(ui.press(tips->studyTipViewBg(), plat::Point{width / 2, 100}));
  ui.lift();
  EXPECT_FALSE(tips->view()->superview());
  EXPECT_TRUE(host->childViewControllers().empty());
}

TEST_F(StudyTipTest, TheCloseButtonTakesTheOverlayAway) {
  writeImage("course_close", 24, 24);
  answer("POST", kSettingsPath, R"({})");
  // The test keeps just a weak pointer, so the host side is the sole owner. If closing left a
  // reference behind, the pointer would not expire. The temporary from lock() below lives until
  // the tap is done and is gone before the last check.
  std::weak_ptr<StudyTipViewController> weakTips = show();
  ASSERT_TRUE(ui.tap(weakTips.lock()->closeButton())) << ui.lastFailure();
  EXPECT_TRUE(host->view()->subviews().empty());
  EXPECT_TRUE(weakTips.expired());
}

}  // namespace
