// The study record screen against a loopback main service: the hours card, the timeline rows and
// where the learner's record comes from.

#include <gtest/gtest.h>

#include "CourseScreensFixture.h"
#include "elearning/account/sdk/OZBSDK.h"
#include "elearning/account/sdk/OZBUserObject.h"
#include "elearning/course/screens/StudyRecordTableViewCell.h"
#include "elearning/course/screens/StudyRecordViewController.h"
#include "elearning/shell/ui/ElearningResources.h"

namespace {

// The 9 is the course id that open() sets, so this path answers screens opened through that
// helper.
constexpr const char* kRecordPath = "/main/v6/P1/target/9/catalog/catalogexpall";
constexpr const char* kHoursPath = "/main/v6/Course/GetUserCourse";

// Two chapters; resource 2 also sits under the second one; 5 only under a sub-chapter.
constexpr const char* kRecord = R"([
  {"catalog_id": 1, "title": "Ch 1", "resources": [
    {"id": 1, "title": "Video", "status": 1, "last_view_time": "2016-03-02 08:00:00",
     "medal_history": {"auth_state": 1, "medal_date": "2016-03-05T09:00:00"}},
    {"id": 2, "title": "Doc", "status": 0, "last_view_time": "/Date(1457000000000)/",
     "medal_history": {"auth_state": 0, "medal_date": "/Date(43200000)/"}}]},
  {"catalog_id": 2, "title": "Ch 2", "children": [{"resources": [{"id": 5}]}], "resources": [
    {"id": 2, "title": "Doc again"},
    {"id": 3, "title": "Quiz", "status": 0, "last_view_time": "2016-03-04 10:00:00"}]}
])";

// The signed-in learner is user 42. Opening with "42" therefore gives the own record, while
// "ext-7" with the third-party flag gives someone else's.
class StudyRecordTest : public CourseScreensTest {
 protected:
  // Saved before a screen exists, because the screen compares its uid with the stored user. EXPECT
  // is used since the fatal ASSERT macros cannot be used in a constructor.
  StudyRecordTest() {
    OZBUserObject me;
    me.userID = 42;
    me.userName = "ann";
    EXPECT_TRUE(OZBSDK::saveUserInfo(me));
  }
  // Every property is set before the push, so that loading the view already finds the uid and the
  // course. The wait lets both answers arrive, and callers can read rows straight away. ASSERT
  // would not compile here either, as the function returns a value.
  std::shared_ptr<StudyRecordViewController> open(const std::string& uid, bool fromThird = false,
                                                  const std::string& userName = "") {
    auto screen = std::make_shared<StudyRecordViewController>();
    screen->setUid(uid);
    screen->setCourseId("9");
    screen->setCourseName("Safety");
    screen->setIsFromThird(fromThird);
    screen->setUserName(userName);
    push(screen);
    EXPECT_TRUE(idle());
    return screen;
  }
  // The record is section 1 as long as no ranking is shown. With a ranking that section moves to
  // 2, so this helper and the ones built on it fit screens without one.
  static plat::TableViewCellPtr cell(StudyRecordViewController& screen, long row) {
    return screen.mainTableView()->cellForRow(plat::IndexPath::forRow(row, 1));
  }
  // Row 0 is the hours card, so resources start at row 1. A row of another cell type gives null.
  static std::shared_ptr<StudyRecordTableViewCell> resourceRow(StudyRecordViewController& screen, long row) {
    return std::dynamic_pointer_cast<StudyRecordTableViewCell>(cell(screen, row));
  }
  // Finds the label by its tag inside the card. A missing label gives "?", which a failure message
  // then tells apart from an empty text.
  static std::string cardText(StudyRecordViewController& screen, long tag) {
    const auto card = cell(screen, 0);
    const auto label = card->contentView()->viewWithTagAs<plat::Label>(tag);
    return label ? label->text() : "?";
  }
  // Compares medals by image name, since the name alone tells the gray, half yellow and yellow
  // pictures apart.
  static std::string medal(StudyRecordViewController& screen) {
    return cell(screen, 0)
        ->contentView()
        ->viewWithTagAs<plat::ImageView>(StudyRecordViewController::kMedalTag)
        ->image()
        .name();
  }
};

// Runs the whole path once for the own record: both requests, the flattened resource list, each
// kind of row and the card.
TEST_F(StudyRecordTest, TheTimelineListsEachResourceOnceWithItsStateAndDate) {
  answer("GET", kRecordPath, kRecord);
  answer("GET", kHoursPath, R"({"user_hour": 3.5, "course_hour": 5})");
  const auto screen = open("42");
  const auto sent = requestsTo(kRecordPath);
  ASSERT_EQ(sent.size(), 1u);
  // The own record is asked for by queryUserid and must not carry uid, which is the parameter for
  // an outside learner.
  EXPECT_EQ(sent[0].param("queryUserid"), "42");
  EXPECT_FALSE(sent[0].params.count("uid"));
  EXPECT_EQ(requestsTo(kHoursPath).at(0).param("courseId"), "9");

  // Resources 1, 2 and 3 remain. The second entry with id 2 is dropped and keeps the first title,
  // and id 5 is not listed because it sits one level deeper, under a child of chapter 2.
  ASSERT_EQ(screen->arrOfResources().size(), 3u);
  EXPECT_EQ(screen->arrOfResources()[1]->Title(), "Doc");  // where it first occurs
  EXPECT_EQ(screen->mainTableView()->numberOfSections(), 2);
  // The first section has no rows; the second has the card plus three resources, hence 4.
  EXPECT_EQ(screen->mainTableView()->numberOfRows(0), 0);
  EXPECT_EQ(screen->mainTableView()->numberOfRows(1), 4);

  // Status 1 alone would not count as finished. The medal's auth_state of 1 decides it here, and
  // the date is the medal's 5 March, not the last view on 2 March.
  const auto finished = resourceRow(*screen, 1);
  EXPECT_EQ(finished->statuLab()->text(), "已完成");
  EXPECT_EQ(finished->dateLab()->text(), "完成时间：2016-03-05");
  EXPECT_FALSE(finished->dateLab()->isHidden());
  EXPECT_EQ(finished->imageHuiZhang()->image().name(), "ic_course_catalog_medal_yes");
  EXPECT_EQ(finished->imageStatu()->image().name(), "recordFinished");

  // The medal's auth_state is 0, so the row falls back to the last view. Its 1457000000000 ms are
  // 10:13 UTC on 3 March 2016, and the medal date does not appear.
  const auto medalOnly = resourceRow(*screen, 2);  // a medal, not yet certified
  EXPECT_EQ(medalOnly->statuLab()->text(), "未完成");
  EXPECT_EQ(medalOnly->dateLab()->text(), "上次学习时间：2016-03-03");
  EXPECT_FALSE(medalOnly->dateLab()->isHidden());
  EXPECT_EQ(medalOnly->imageHuiZhang()->image().name(), "ic_course_catalog_medal_no");
  EXPECT_FALSE(medalOnly->imageHuiZhang()->isHidden());

  const auto noMedal = resourceRow(*screen, 3);  // its time holds "-": no date line
  EXPECT_EQ(noMedal->statuLab()->text(), "未完成");
  EXPECT_EQ(noMedal->imageStatu()->image().name(), "recordNotFinished");
  EXPECT_TRUE(noMedal->dateLab()->isHidden());
  EXPECT_TRUE(noMedal->imageHuiZhang()->isHidden());

  // 3.5 of 5 hours is 70%, below the requirement, so the course is still in progress and the medal
  // is half yellow.
  EXPECT_EQ(cardText(*screen, StudyRecordViewController::kPercentTag), "70%");
  EXPECT_EQ(cardText(*screen, StudyRecordViewController::kStateTag), "学习中");
  EXPECT_EQ(medal(*screen), "huiZhangBig_half_yellow");
}

TEST_F(StudyRecordTest, TheFinishDateFallsBackToTheLastViewAndAnUnreadableOneIsHidden) {
  // Fills a cell that belongs to no table, so the date rule is checked without a screen or a
  // request. The result pairs the hidden flag with the text, because a hidden label must also be
  // checked for leftover text.
  const auto row = [](const std::string& json) {
    StudyRecordTableViewCell cell;
    cell.fillData(
        *appfw::ActiveObject::fromDictionaryAs<StudyResourceRecordEntity>(plat::Value::fromJSON(json)));
    return std::pair{cell.dateLab()->isHidden(), cell.dateLab()->text()};
  };
  // The learner is certified, but the medal date of 43200000 ms is noon UTC on 1 January 1970 and
  // is not taken as a real date. The line shows the day of the last view instead, still under the
  // finish wording.
  EXPECT_EQ(row(R"({"LastViewTime": "2016-03-02 08:00:00",
                   "MedalHistory": {"AuthState": 1, "MedalDate": "/Date(43200000)/"}})"),
            (std::pair<bool, std::string>{false, "完成时间：2016-03-02"}));
  // Neither date can be used: there is no medal date and "yesterday" does not parse. The label is
  // hidden and its text is empty.
  EXPECT_EQ(row(R"({"LastViewTime": "yesterday", "MedalHistory": {"AuthState": 1}})"),
            (std::pair<bool, std::string>{true, ""}));
  // Without medal history the date line stays hidden whether the time is a plausible one, 3 March
  // 2016, or lies in 1970 as in the next check.
  EXPECT_EQ(row(R"({"LastViewTime": "/Date(1457000000000)/", "Status": 1})").first, true);
  EXPECT_EQ(row(R"({"LastViewTime": "/Date(43200000)/"})").first, true);
}

// Without a medal a resource is finished by its study state, as the course home counts it, so a
// record at 100% does not list its resources as unfinished.
TEST_F(StudyRecordTest, AResourceWithoutAMedalIsFinishedByItsStudyState) {
  // Status 3 is the finished one; 1 and 2 are not. Each value gets a new cell, so no text or image
  // is carried over from the case before.
  for (const auto& [status, finished] : {std::pair{3, true}, {2, false}, {1, false}}) {
    StudyRecordTableViewCell cell;
    cell.fillData(*appfw::ActiveObject::fromDictionaryAs<StudyResourceRecordEntity>(plat::Value::fromJSON(
        R"({"LastViewTime": "/Date(1457000000000)/", "Status": )" + std::to_string(status) + "}")));
    EXPECT_EQ(cell.statuLab()->text(), finished ? "已完成" : "未完成") << status;
    EXPECT_EQ(cell.imageStatu()->image().name(), finished ? "recordFinished" : "recordNotFinished");
    EXPECT_TRUE(cell.imageHuiZhang()->isHidden());
  }
}

// Percentage and state follow separate rules, and the cases are picked where the two could
// disagree.
TEST_F(StudyRecordTest, TheCardCountsHoursAndFinishesAtOrAboveTheRequirement) {
  struct Case {
    std::string hours;
    std::string percent, state, medal;
  };
  // The percentage is cut, not rounded, and has no upper limit: 6 of 4 hours gives 150%, and
  // 3.9995 of 4 gives 99.98, shown as 99%. The state still counts 3.9995 as finished, so it cannot
  // be derived from the shown number. With no hours required, 0 of 0 must not divide by zero: it
  // reads 0% yet finished.
  const std::vector<Case> cases = {
      {R"({"user_hour": 0, "course_hour": 0})", "0%", "已完成", "huiZhangBig_yellow"},
      {R"({"user_hour": 0, "course_hour": 4})", "0%", "学习中", "huiZhangBig_gray"},
      {R"({"user_hour": 4, "course_hour": 4})", "100%", "已完成", "huiZhangBig_yellow"},
      {R"({"user_hour": 6, "course_hour": 4})", "150%", "已完成", "huiZhangBig_yellow"},
      {R"({"user_hour": 3.9995, "course_hour": 4})", "99%", "已完成", "huiZhangBig_yellow"},
  };
  // Both answers are registered again and a new screen is opened for each case. The record is
  // empty on purpose, as the card stays at row 0 even without resources.
  for (const auto& c : cases) {
    answer("GET", kRecordPath, "[]");
    answer("GET", kHoursPath, c.hours);
    const auto screen = open("42");
    EXPECT_EQ(cardText(*screen, StudyRecordViewController::kPercentTag), c.percent) << c.hours;
    EXPECT_EQ(cardText(*screen, StudyRecordViewController::kStateTag), c.state) << c.hours;
    EXPECT_EQ(medal(*screen), c.medal) << c.hours;
  }
}

TEST_F(StudyRecordTest, AnOutsideLearnerIsNamedByTheOutsideIdAndKeepsTheOwnRecordApart) {
  answer("GET", kRecordPath, kRecord);
  answer("GET", kHoursPath, R"({"user_hour": 1, "course_hour": 5})");
  // Opened for its side effect: it stores the own record of three resources and 1 of 5 hours,
  // which the offline part reads back.
  open("42");
  // Their data differs from the own data in each value checked later, one resource against three
  // and 100% against 20%, so a mix-up in the store would show.
  answer("GET", kRecordPath, R"([{"resources": [{"id": 8, "title": "Theirs"}]}])");
  answer("GET", kHoursPath, R"({"user_hour": 5, "course_hour": 5})");
  const auto theirs = open("ext-7", true, "Bob");
  EXPECT_EQ(theirs->title(), "Bob的学习履历");
  EXPECT_FALSE(theirs->isMyself());
  // An outside learner goes out as uid in both requests, and queryUserid is absent from the record
  // request.
  EXPECT_EQ(requestsTo(kRecordPath).back().param("uid"), "ext-7");
  EXPECT_FALSE(requestsTo(kRecordPath).back().params.count("queryUserid"));
  EXPECT_EQ(requestsTo(kHoursPath).back().param("uid"), "ext-7");
  ASSERT_EQ(theirs->arrOfResources().size(), 1u);
  // A ranking handed in does not show for someone else's record.
  theirs->takeTopList({"http://127.0.0.1:1/a.png"});
  EXPECT_EQ(theirs->mainTableView()->numberOfSections(), 2);

  // Offline, the own record shows the own stored data, not the other learner's.
  setOnline(false);
  answer("GET", kHoursPath, R"({"message": "offline"})", 500);
  const auto mine = open("42");
  // The two requests are those of the screens opened earlier, so opening offline has added none.
  EXPECT_EQ(requestsTo(kRecordPath).size(), 2u);  // no record request offline
  ASSERT_EQ(mine->arrOfResources().size(), 3u);
  // 1 of 5 stored hours gives 20%; the other learner's 5 of 5 would have given 100%. The failure
  // tip appears although stored hours are shown.
  EXPECT_EQ(cardText(*mine, StudyRecordViewController::kPercentTag), "20%");
  EXPECT_EQ(tipText(), "课程进度获取失败");
}

// A failed record request must not block the hours card, and the ranking can be added after the
// screen has loaded.
TEST_F(StudyRecordTest, TheOwnRecordShowsAHandedInRankingAndAFailedRecordSaysSo) {
  answer("GET", kRecordPath, R"({"message": "down"})", 500);
  answer("GET", kHoursPath, R"({"user_hour": 1, "course_hour": 5})");
  const auto screen = open("42");
  EXPECT_TRUE(screen->isMyself());
  EXPECT_EQ(screen->title(), "我的学习履历");
  EXPECT_EQ(tipText(), "课程数据获取失败");
  EXPECT_EQ(screen->mainTableView()->numberOfRows(1), 1);  // the card only

  // The ranking becomes section 1 and moves the record to section 2, so the table goes from two
  // sections to three. Both image addresses are on the loopback host, so no outside server is
  // involved.
  screen->takeTopList({"http://127.0.0.1:1/a.png", "http://127.0.0.1:1/b.png"});
  ASSERT_EQ(screen->mainTableView()->numberOfSections(), 3);
  EXPECT_EQ(screen->mainTableView()->numberOfRows(1), 1);
  const auto ranking = screen->mainTableView()->cellForRow(plat::IndexPath::forRow(0, 1));
  ASSERT_EQ(ranking->contentView()->subviews().size(), 2u);
  // The second picture is the one checked, since its x shows the step from one picture to the next
  // and not just the left margin.
  EXPECT_EQ(ranking->contentView()->subviews()[1]->frame(), (plat::Rect{{65, 8.5}, {40, 40}}));
  EXPECT_EQ(screen->mainTableView()->numberOfRows(2), 1);

  // The tap starts an animated pop, which has to finish before the stack is counted.
  const auto back = screen->navigationItem().leftBarButtonItem();
  ASSERT_TRUE(back);
  ASSERT_TRUE(ui.tap(back)) << ui.lastFailure();
  ui.runAnimations();
  EXPECT_EQ(nav->viewControllers().size(), 1u);
}

}  // namespace
