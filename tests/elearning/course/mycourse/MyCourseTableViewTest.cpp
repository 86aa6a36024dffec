// The list of study targets on the my-courses screen: sections, rows and their heights, header
// and course row texts, exam rows, and the taps that reach the screen.

#include <gtest/gtest.h>

#include "MyCourseFixture.h"
#include "elearning/course/model/LastStudyCourse.h"
#include "elearning/exam/info/ExamOnlineInfoViewController.h"
#include "elearning/exam/screens/ExamInfo/ExamOfflineInfoViewController.h"
#include "elearning/shell/core/CommonData.h"
#include "elearning/shell/core/ZUQLinkinInfo.h"
#include "elearning/shell/ui/SkinManage.h"
#include "platform/app/Device.h"
#include "platform/notify/NotificationCenter.h"

namespace mycourse_test {
namespace {

class MyCourseTableViewTest : public MyCourseTest {
 protected:
  // The answer is registered first because opening the screen already asks for the targets. The
  // controller is kept in the member so that it lives on while a test works with its list, and a
  // second call replaces it.
  std::shared_ptr<MyCourseTableView> openList(const std::string& targets = targetsJson()) {
    answer("POST", kTargetsPath, targets);
    screen = open();
    return screen->tableViewMyCourse();
  }
  // Gives null for a row drawn by another cell class. In an open section row 0 is the hours bar,
  // so the courses start at row 1.
  static std::shared_ptr<MyCourseTableViewCell> courseRow(MyCourseTableView& list, long section, long row) {
    return std::dynamic_pointer_cast<MyCourseTableViewCell>(
        static_cast<plat::TableView&>(list).cellForRow(plat::IndexPath::forRow(row, section)));
  }
  // Collects the heights in row order, so a single comparison checks both the number of rows and
  // their layout.
  static std::vector<double> heights(MyCourseTableView& list, long section) {
    std::vector<double> found;
    for (long row = 0; row < list.numberOfRows(section); ++row)
      found.push_back(list.rectForRow(plat::IndexPath::forRow(row, section)).height());
    return found;
  }
  std::shared_ptr<MyCourseViewController> screen;
};

TEST_F(MyCourseTableViewTest, SectionsStartClosedAndAHeaderTapEnrolsRemembersAndOpensWithItsExams) {
  // Has to be in place before the tap, since opening a section is what asks for its exams.
  answer("POST", examsPath(12), "[]");
  const auto list = openList();
  ASSERT_EQ(list->numberOfSections(), 2);
  EXPECT_EQ(list->numberOfRows(0), 0);
  EXPECT_EQ(list->numberOfRows(1), 0);
  EXPECT_DOUBLE_EQ(list->rectForHeader(0).height(), 65);

  ASSERT_TRUE(tapHeader(*list, 0)) << ui.lastFailure();
  ASSERT_EQ(requestsTo(kEnrollPath).size(), 1u);
  EXPECT_EQ(field(requestsTo(kEnrollPath)[0], "targetId"), "12");
  EXPECT_EQ(CommonData::sharedInstance()->getLastStudyTargetId().integerValue(), 12);
  EXPECT_EQ(requestsTo(examsPath(12)).size(), 1u);
  // The bar row of 30, one row of 149 for each of the three courses, and a closing spacer of 8.
  EXPECT_EQ(heights(*list, 0), (std::vector<double>{30, 149, 149, 149, 8}));

  // With two exams the section grows a separator and two exam rows.
  answer("POST", examsPath(12), kTwoExams);
  // The section is open, so this tap closes it and the next one opens it again. Only a new request
  // on that opening can bring in the two exams registered just above.
  ASSERT_TRUE(tapHeader(*list, 0));
  EXPECT_EQ(list->numberOfRows(0), 0);
  EXPECT_EQ(requestsTo(kEnrollPath).size(), 2u) << "closing enrols too";
  ASSERT_TRUE(tapHeader(*list, 0));
  EXPECT_EQ(requestsTo(examsPath(12)).size(), 2u) << "each opening asks anew";
  // The separator of 5 and the two exam rows of 50 go between the last course and the spacer,
  // which makes eight rows instead of five.
  EXPECT_EQ(heights(*list, 0), (std::vector<double>{30, 149, 149, 149, 5, 50, 50, 8}));
}

TEST_F(MyCourseTableViewTest, HeadersShowTitleDeadlineHoursAndState) {
  // Set before the list is opened, so that the headers are drawn with a colour the checks below
  // can recognise.
  SkinManage::shareInstance()->colorScheme().tranTableViewCellUserHourColor = plat::Color::redColor();
  const auto list = openList();
  const auto header = std::dynamic_pointer_cast<MyCourseTargetHeaderCell>(list->headerView(0));
  ASSERT_TRUE(header);
  EXPECT_EQ(header->titleLabel()->text(), "Fire safety");
  // The expected text goes through the same formatter, which keeps the check independent of the
  // time zone. The next line rules out that both sides are equal only because they are empty.
  EXPECT_EQ(header->closingDate()->text(), RZPubFunction::getTimeStr("/Date(1735603200000)/", "yyyy-MM-dd"));
  EXPECT_FALSE(header->closingDate()->text().empty());
  const auto& hours = header->userHourLabel()->attributedText();
  ASSERT_TRUE(hours);
  EXPECT_EQ(hours->string(), "已学12.50学时/共40学时");
  // In this text the characters 2 to 6 are "12.50" and character 7 is the unit after it, so these
  // three checks pin both ends of the coloured figure. The 40, being whole, has no decimals.
  EXPECT_EQ(hours->attributesAt(2).foregroundColor, plat::Color::redColor());
  EXPECT_EQ(hours->attributesAt(6).foregroundColor, plat::Color::redColor());
  EXPECT_NE(hours->attributesAt(7).foregroundColor, plat::Color::redColor());
  EXPECT_EQ(header->stateLabel()->text(), "学习中");
  EXPECT_DOUBLE_EQ(header->rateBgView()->frame().y(), 62);
  const auto last = std::dynamic_pointer_cast<MyCourseTargetHeaderCell>(list->headerView(1));
  EXPECT_EQ(last->stateLabel()->text(), "已完成");
  // This target's deadline arrives as an ISO date and time, unlike the first one's /Date(...)/
  // form, and both end up as a plain day.
  EXPECT_EQ(last->closingDate()->text(), "2099-12-31");
  EXPECT_DOUBLE_EQ(last->rateBgView()->frame().y(), 64);

  // Unknown states show no state at all, whatever the header drawn before showed.
  for (const auto& [status, state] :
       std::vector<std::pair<int, int>>{{0, 2}, {1, 3}, {9, 1}, {10, 1}, {7, 0}})
    EXPECT_EQ(MyCourseTableView::stateOf(plat::Value(status)), state) << status;
  last->setTrainState(MyCourseTableView::stateOf(plat::Value(7)));
  EXPECT_EQ(last->stateLabel()->text(), "");
  // Whole values within 0.001 use the whole-number text; the English words, without the Chinese
  // ones the figure stands between, stay plain.
  EXPECT_EQ(MyCourseTableView::hoursText(12.0004, 12.5).string(), "已学12学时/共12.50学时");
  // Starts from a copy of the current device, so that only the language list changes.
  auto english = plat::Device::current();
  english.preferredLanguages = {"en"};
  plat::Device::set(english);
  const auto plain = MyCourseTableView::hoursText(3, 4);
  EXPECT_EQ(plain.string(), "Learned 3 / 4 hours");
  EXPECT_EQ(plain.runs().size(), 1u);
}

TEST_F(MyCourseTableViewTest, CourseRowsShowShareMarkHoursAndStudyTime) {
  struct Case {
    std::string course77;
    const char* percent;
    double fillShare;
    const char* mark;
    const char* hours;
    bool timeShown;
  };
  // 3 of 12 hours gives 25%, and 12 of 10 gives 120%, not capped. 9.9995 of 10 is cut to 99%, not
  // rounded up, yet counts as completed. Its hours read 10.00 because it lies just below a whole
  // number, whereas 12.0004 in the test above lies just over one and reads 12. With 0 course hours
  // the share is 0% and the course stays in progress, even with 2 hours learned.
  const Case cases[] = {
      {R"("user_hour": 3, "course_hour": 12, "last_learn_time": "/Date(1457000000000)/")", "25%", 0.25,
       "学习中", "已学3学时/共12学时", true},
      {R"("user_hour": 12, "course_hour": 10, "last_learn_time": "/Date(43200000)/")", "120%", 1.2, "已完成",
       "已学12学时/共10学时", false},
      {R"("user_hour": 9.9995, "course_hour": 10, "last_learn_time": "/Date(-2000)/")", "99%", 0.99995,
       "已完成", "已学10.00学时/共10学时", false},
      {R"("user_hour": 0, "course_hour": 0)", "0%", 0, "学习中", "已学0学时/共0学时", false},
      {R"("user_hour": 2, "course_hour": 0, "last_learn_time": "-")", "0%", 0, "学习中", "已学2学时/共0学时",
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.course77);
    answer("POST", examsPath(12), "[]");
    const auto list = openList(targetsJson(c.course77));
    ASSERT_TRUE(tapHeader(*list, 0));
    const auto row = courseRow(*list, 0, 1);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->courseNameLab()->text(), "Extinguishers");
    EXPECT_EQ(row->progressLab()->text(), c.percent);
    // The fill is measured against the real width of its background, so at a share of 1.2 it is
    // expected to run past the end.
    EXPECT_NEAR(row->viewStudyProgress()->frame().width(),
                c.fillShare * row->viewStudyProgressBack()->frame().width(), 0.01);
    EXPECT_EQ(row->isCompletedLab()->text(), c.mark);
    EXPECT_EQ(row->hoursNumLab()->text(), c.hours);
    EXPECT_EQ(row->labelXuanXuOrBiXu()->text(), "必修");
    // Only the first case has a time to show. The line stays hidden for a time on the first day of
    // 1970, for one before 1970, for "-" and for no time at all.
    EXPECT_EQ(row->lastStudyTimeLab()->isHidden(), !c.timeShown);
    if (c.timeShown) {
      EXPECT_EQ(row->lastStudyTimeLab()->text(),
                "最近学习：" + RZPubFunction::getTimeStr("/Date(1457000000000)/", "yyyy-MM-dd"));
    }
    EXPECT_EQ(row->courseId(), "77");
    EXPECT_EQ(row->tag(), 77);
    // The targets name no picture for the course, so the default one is expected.
    EXPECT_EQ(row->imageViewCourse()->image().name(), "Elearning_default_course");
  }
}

TEST_F(MyCourseTableViewTest, AMedalledCourseShowsItsFinishDate) {
  answer("POST", examsPath(12), "[]");
  const auto list = openList(targetsJson(
      R"("user_hour": 12, "course_hour": 12, "course_have_medal": true, "auth_state": 1,
         "medal_date": "/Date(1457000000000)/", "last_learn_time": "/Date(1456000000000)/")"));
  ASSERT_TRUE(tapHeader(*list, 0));
  const auto row = courseRow(*list, 0, 1);
  // Course 77 has a medal date and an older last study time. The medal date is shown, and the
  // words in front of it change from last study to completion.
  EXPECT_EQ(row->lastStudyTimeLab()->text(),
            "完成时间：" + RZPubFunction::getTimeStr("/Date(1457000000000)/", "yyyy-MM-dd"));
  // Row 2 is course 78, which has all of its 2 hours but neither a medal nor a study time, so
  // being finished alone does not bring up the line.
  EXPECT_EQ(courseRow(*list, 0, 2)->lastStudyTimeLab()->isHidden(), true);
}

TEST_F(MyCourseTableViewTest, RowTapsOpenProgressCourseHomeStudyRecordAndExams) {
  answer("POST", examsPath(12), kTwoExams);
  const auto list = openList();
  ASSERT_TRUE(tapHeader(*list, 0));
  // Row 0 is the bar, 1 to 3 are the courses, 4 the separator, 5 and 6 the exams and 7 the spacer.
  // The row numbers below rely on this.
  ASSERT_EQ(list->numberOfRows(0), 8);

  // The bar row opens the training's progress.
  ASSERT_TRUE(ui.selectRow(list, 0, 0)) << ui.lastFailure();
  ui.runAnimations();
  const auto progress = std::dynamic_pointer_cast<TrainingProgressViewController>(nav->topViewController());
  ASSERT_TRUE(progress);
  EXPECT_EQ(progress->targetId(), 12);
  // Going back without animation makes the list the top screen again, so that the next tap reaches
  // it.
  nav->popViewController(false);
  ui.settle();

  // A course row opens the course home with entity, target and course id.
  ASSERT_TRUE(ui.selectRow(list, 0, 2)) << ui.lastFailure();
  ui.runAnimations();
  // top() is null unless the opened screen is the recording double. Row 2 is the second course, as
  // the bar takes row 0, hence course 78.
  ASSERT_TRUE(top());
  EXPECT_EQ(top()->got["targetId"].integerValue(), 12);
  EXPECT_EQ(top()->got["courseId"].integerValue(), 78);
  ASSERT_TRUE(top()->got["entity"].as<CourseEntity>());
  EXPECT_EQ(top()->got["entity"].as<CourseEntity>()->Name(), "Evacuation");
  nav->popViewController(false);
  ui.settle();

  // The separator and the spacer open nothing; the exam rows open their information screens.
  const auto depth = nav->viewControllers().size();
  ASSERT_TRUE(ui.selectRow(list, 0, 4));
  ASSERT_TRUE(ui.selectRow(list, 0, 7));
  ui.runAnimations();
  EXPECT_EQ(nav->viewControllers().size(), depth);
  const auto examCell = static_cast<plat::TableView&>(*list).cellForRow(plat::IndexPath::forRow(5, 0));
  ASSERT_TRUE(examCell);
  // The exam box is the last view added to the cell, with the title label first and the time label
  // second. The times lose their seconds: 09:00:00 becomes 09:00.
  const auto box = examCell->contentView()->subviews().back();
  ASSERT_EQ(box->subviews().size(), 2u);
  EXPECT_EQ(std::dynamic_pointer_cast<plat::Label>(box->subviews()[0])->text(), "Theory");
  EXPECT_EQ(std::dynamic_pointer_cast<plat::Label>(box->subviews()[1])->text(),
            "2016-03-01 09:00 - 2016-03-02 18:30");
  ASSERT_TRUE(ui.selectRow(list, 0, 5));
  ui.runAnimations();
  // The exam type picks the screen: "Theory" has type 0 and opens the online one, while "Drill"
  // has type 1 and opens the offline one.
  EXPECT_TRUE(std::dynamic_pointer_cast<ExamOnlineInfoViewController>(nav->topViewController()));
  nav->popViewController(false);
  ui.settle();
  ASSERT_TRUE(ui.selectRow(list, 0, 6));
  ui.runAnimations();
  const auto offline = std::dynamic_pointer_cast<ExamOfflineInfoViewController>(nav->topViewController());
  ASSERT_TRUE(offline);
  EXPECT_EQ(offline->examId.integerValue(), 502);
  // The exam data holds no target id, so the 12 must come from the section the row belongs to.
  EXPECT_EQ(offline->targetId.integerValue(), 12);
  EXPECT_EQ(offline->targetExamId.integerValue(), 602);
}

TEST_F(MyCourseTableViewTest, TheBarOfAReusedRowIsReplacedNotStacked) {
  answer("POST", examsPath(12), "[]");
  answer("POST", examsPath(13), "[]");
  const auto list = openList();
  // The second first: once the first is open, the second's header lies below the screen.
  ASSERT_TRUE(tapHeader(*list, 1));
  ASSERT_TRUE(tapHeader(*list, 0));
  // Repeated reloads let cells be used again, which is when a bar added without removing the old
  // one would pile up.
  for (int pass = 0; pass < 3; ++pass) {
    list->reloadData();
    ui.settle();
  }
  for (long section : {0L}) {
    const auto bar = static_cast<plat::TableView&>(*list).cellForRow(plat::IndexPath::forRow(0, section));
    ASSERT_TRUE(bar);
    long bars = 0;
    for (const auto& view : bar->contentView()->subviews())
      if (view->tag() == MyCourseTableView::kHoursBarTag) ++bars;
    EXPECT_EQ(bars, 1) << section;
  }
}

TEST_F(MyCourseTableViewTest, OfflineShowsTheStoredTargetsAndAFailureKeepsThemWithoutATipForAGuest) {
  // This first opening, still online, is what puts the targets into the store.
  openList();
  setOnline(false);
  // Drops the request of that first opening, so the check below sees only what the offline opening
  // sends.
  server.clearRequests();
  auto again = open();
  EXPECT_EQ(again->tableViewMyCourse()->numberOfSections(), 2);
  EXPECT_TRUE(requestsTo(kTargetsPath).empty());

  setOnline(true);
  answer("POST", kTargetsPath, R"({"message": "down"})", 500);
  again = open();
  EXPECT_EQ(again->tableViewMyCourse()->numberOfSections(), 2) << "a failure keeps what was stored";
  EXPECT_FALSE(appfw::TipCenter::shared().isShowingTip()) << tipText();
}

// Targets never stored, opened offline, say they could not load (never a list with nothing in
// it), and are asked for by themselves when the network returns; then the list shows them.
TEST_F(MyCourseTableViewTest, TargetsNeverHadOfflineSayTheyCouldNotLoadAndLoadWhenTheNetworkReturns) {
  setOnline(false);
  screen = open();
  const auto list = screen->tableViewMyCourse();
  EXPECT_EQ(list->numberOfSections(), 0);
  ASSERT_TRUE(list->emptyView());
  EXPECT_FALSE(list->emptyView()->isHidden());
  EXPECT_EQ(list->emptyTitleLabel()->text(), "课程列表未能加载");
  EXPECT_TRUE(requestsTo(kTargetsPath).empty());

  // Must be ready before the network returns, because the list then asks on its own, without a
  // tap.
  answer("POST", kTargetsPath, targetsJson());
  setOnline(true);
  // Waits for the sections as well as the request, since the server sees the call before the list
  // has been filled from its answer.
  ASSERT_TRUE(waitFor([&] { return requestsTo(kTargetsPath).size() == 1 && list->numberOfSections() == 2; }));
  EXPECT_TRUE(list->emptyView()->isHidden());

  // Targets now stored show offline as they were, with no failure over them.
  setOnline(false);
  const auto again = open()->tableViewMyCourse();
  EXPECT_EQ(again->numberOfSections(), 2);
  // The empty view may not exist when the list never needed it, so a missing one counts as hidden.
  EXPECT_TRUE(!again->emptyView() || again->emptyView()->isHidden());
}

TEST_F(MyCourseTableViewTest, LinkInNavigationOpensTheTaskCourseOrDropsIt) {
  const auto list = openList();
  const auto link = ZUQLinkinInfo::shareInstance();
  // Nothing fills the pager's array yet: with it empty a pending task finds no course.
  link->needNav = true;
  link->courseId = "78";
  link->taskId = "501";
  list->goToMYCourseStudy();
  EXPECT_EQ(tipText(), "没有找到这个任务的课程");
  EXPECT_FALSE(link->needNav);

  const auto themes = list->themeListModle()->getTheme(12);
  // Now the array holds courses 77, 78 and 79, so the "78" still set in the link is found and
  // remembered as the last course of target 12.
  list->arrData = themes->Courses();
  list->targetId = 12;
  link->needNav = true;
  list->goToMYCourseStudy();
  ui.runAnimations();
  EXPECT_EQ(LastStudyCourse().getLastStudyCourse(12), 78);
  EXPECT_TRUE(link->needNav) << "a task on another course leaves the navigation pending";

  // The train ran out meanwhile: the pending navigation is dropped once.
  plat::NotificationCenter::defaultCenter()->post(MyCourseTableView::kTrainTimeOutNotification);
  EXPECT_TRUE(list->isTrainTimeOut());
  list->goToMYCourseStudy();
  EXPECT_FALSE(link->needNav);
  EXPECT_FALSE(list->isTrainTimeOut());

  // Course numbers outside the array open nothing.
  const auto depth = nav->viewControllers().size();
  // Course numbers count from 1 here, so with three courses in the array 0 and 4 are the nearest
  // values outside it.
  list->didSelectRowAtSection(0);
  list->didSelectRowAtSection(4);
  ui.runAnimations();
  EXPECT_EQ(nav->viewControllers().size(), depth);
}

}  // namespace
}  // namespace mycourse_test
