// The training progress screen against a loopback main service: the figures, the percent sign's
// place, the qualified state, the days left and the ring's steps on the manual clock.

#include <gtest/gtest.h>

#include <chrono>

#include "elearning/course/model/CourseProgressModel.h"
#include "elearning/course/mycourse/TrainingProgressCountCell.h"
#include "elearning/course/mycourse/TrainingProgressViewController.h"
#include "elearning/course/screens/CourseScreensFixture.h"
#include "elearning/shell/ui/RZPubFunction.h"

namespace {

// The 12 in this path is the target id that open() sets, so the two have to change together.
constexpr const char* kProgressPath = "/main/v3/P1/12/target/get";

// Builds the service's answer with its snake_case keys. Numbers pass through std::to_string, which
// writes six decimals, so 2.5 goes out as 2.500000. An empty endTime is sent as an empty string,
// not left out. The tests that fill a cell directly write their own JSON instead, with a "Data"
// object and capitalised keys.
std::string progressJson(double required, double optional, double exam, double total, bool passed = false,
                         const std::string& endTime = "") {
  return R"({"target_id": 12, "name": "Safety", "user_required_hour": )" + std::to_string(required) +
         R"(, "user_optional_hour": )" + std::to_string(optional) + R"(, "user_exam_hour": )" +
         std::to_string(exam) + R"(, "train_hour": )" + std::to_string(total) + R"(, "user_train_passed": )" +
         (passed ? "true" : "false") + R"(, "end_time": ")" + endTime + R"("})";
}

// Offers two ways to the summary cell: open() loads the whole screen from the scripted service,
// while several tests build a cell alone and fill it from a response made by hand. The ring moves
// by the manual clock, so its steps come due only when runClock() is called. The days left are
// measured against the real time.
class TrainingProgressTest : public CourseScreensTest {
 protected:
  std::shared_ptr<TrainingProgressViewController> open() {
    auto screen = std::make_shared<TrainingProgressViewController>();
    // The target is set before the push, so that the load started by showing the screen asks for
    // the right id.
    screen->setTargetId(12);
    push(screen);
    // An EXPECT is used because the fatal ASSERT form can stand only in functions that return
    // void.
    EXPECT_TRUE(idle());
    return screen;
  }
  // Returns null if row 0 is not on the table or is of another type, so callers should check the
  // result before they use it.
  static std::shared_ptr<TrainingProgressCountCell> summary(TrainingProgressViewController& screen) {
    return std::dynamic_pointer_cast<TrainingProgressCountCell>(
        static_cast<plat::TableView&>(*screen.tableViewTrainingProgress())
            .cellForRow(plat::IndexPath::forRow(0, 0)));
  }
  // A server time so many hours from now, in the device's zone.
  static std::string hoursFromNow(double hours) {
    plat::Date when = plat::Date::now();
    when.secondsSince1970 += hours * 3600;
    return RZPubFunction::DateGetstrFromNSDate(when, "yyyy-MM-dd HH:mm:ss");
  }
  // Advances the manual clock and then lets the interface run what has come due. The duration is
  // cast to whole nanoseconds, so 0.75 s becomes 750,000,000 ns.
  void runClock(double seconds) {
    time.advance(
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::duration<double>(seconds)));
    ui.settle();
  }
};

// The learner has 10 + 2.5 + 0 = 12.5 of 20 hours, which is 62.5 %, and the label shows it cut to
// "62". An end 150 days away shows as "100+".
TEST_F(TrainingProgressTest, ShowsTheFiguresTheShareAndThePercentSignBesideIt) {
  answer("POST", kProgressPath, progressJson(10, 2.5, 0, 20, false, hoursFromNow(150 * 24)));
  const auto screen = open();
  EXPECT_EQ(screen->title(), "培训进度");
  EXPECT_TRUE(screen->navigationView()->isHidden());
  const auto cell = summary(*screen);
  ASSERT_TRUE(cell);
  EXPECT_EQ(cell->labHaveLearnedHour()->text(), "12.50");
  EXPECT_EQ(cell->labTotalHour()->text(), "20");
  EXPECT_EQ(cell->labelProgress()->text(), "62");
  // The sign's distance from the number's centre grows with the number of digits: 30 for one, 44
  // for two and 56 for three. A fixed distance would overlap long numbers or leave a gap after
  // short ones.
  EXPECT_DOUBLE_EQ(cell->labelProgressP()->center().x, cell->labelProgress()->center().x + 44);
  // The sign stands just beside the digits, and the badge below the ring, over neither.
  const double digitsEnd =
      cell->labelProgress()->center().x + cell->labelProgress()->intrinsicContentSize().width / 2;
  const double signStart =
      cell->labelProgressP()->center().x - cell->labelProgressP()->intrinsicContentSize().width / 2;
  EXPECT_GE(signStart, digitsEnd);
  EXPECT_LE(signStart - digitsEnd, 16);
  EXPECT_LE(cell->imageViewMiddle()->frame().maxY(), cell->labQualified()->frame().y());
  EXPECT_EQ(cell->labQualified()->text(), "未合格");
  EXPECT_TRUE(cell->imageViewQualiedMid()->isHidden());
  EXPECT_EQ(cell->labLeft()->text(), "距培训结束还有");
  EXPECT_EQ(cell->labDayNum()->text(), "100+");
  EXPECT_FALSE(cell->labDayNum()->isHidden());
  // The number stands on the white row: it must not be white as well.
  EXPECT_NE(cell->labDayNum()->textColor(), plat::Color::whiteColor());
  EXPECT_DOUBLE_EQ(screen->tableViewTrainingProgress()->rectForRow(plat::IndexPath::forRow(0, 0)).height(),
                   269);
}

// Whole hours are printed without decimals and others with two, so 20.5 reads "20.50", while
// 12.0004 reads "12". The share may pass 100, as 25 of 20 gives 125, and a three-digit number also
// moves 2 points to the left. Totals of 0 and 0.05 both give a share of 0.
TEST_F(TrainingProgressTest, FiguresAndTheSignPlaceFollowTheTable) {
  struct Case {
    double required, total;
    const char* learned;
    const char* totalText;
    const char* percent;
    double signOffset;
    double numberShift;
  };
  const Case cases[] = {
      {5, 100, "5", "100", "5", 30, 0},          {20.5, 20.5, "20.50", "20.50", "100", 56, -2},
      {25, 20, "25", "20", "125", 56, -2},       {3, 0, "3", "0", "0", 30, 0},
      {12.0004, 0.05, "12", "0.05", "0", 30, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.percent);
    auto cell = std::make_shared<TrainingProgressCountCell>();
    auto response = std::make_shared<CourseProgressResponse>();
    response->fill(plat::Value::fromJSON(R"({"Data": {"UserRequiredHour": )" + std::to_string(c.required) +
                                         R"(, "TrainHour": )" + std::to_string(c.total) + "}}"));
    cell->fillData(response, plat::IndexPath::forRow(0, 0));
    EXPECT_EQ(cell->labHaveLearnedHour()->text(), c.learned);
    EXPECT_EQ(cell->labTotalHour()->text(), c.totalText);
    EXPECT_EQ(cell->labelProgress()->text(), c.percent);
    // The shift is measured from the cell's own numberFrame(), so the expectation holds if that
    // frame is moved.
    EXPECT_DOUBLE_EQ(cell->labelProgress()->frame().x(),
                     TrainingProgressCountCell::numberFrame().x() + c.numberShift);
    EXPECT_DOUBLE_EQ(cell->labelProgressP()->center().x, cell->labelProgress()->center().x + c.signOffset);
  }
}

// The days come from 24-hour spans, not calendar dates: 10 hours ahead counts as today even when
// it falls after midnight, and 30 hours ahead as tomorrow. Twelve hours past the end still counts
// as today, while 48 hours past it reads as ended. This makes the results the same at whatever
// hour the test runs.
TEST_F(TrainingProgressTest, DaysLeftFollowTheEndTime) {
  struct Case {
    double hours;
    const char* left;
    const char* number;  // nullptr: hidden
  };
  const Case cases[] = {
      {10, "培训今天结束", nullptr},       {30, "培训明天结束", nullptr},
      {24 * 5 + 1, "距培训结束还有", "5"}, {24 * 150, "距培训结束还有", "100+"},
      {-12, "培训今天结束", nullptr},      {-48, "培训已结束", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.hours);
    auto cell = std::make_shared<TrainingProgressCountCell>();
    auto response = std::make_shared<CourseProgressResponse>();
    response->fill(plat::Value::fromJSON(R"({"Data": {"TrainHour": 10, "EndTime": ")" +
                                         hoursFromNow(c.hours) + R"("}})"));
    cell->fillData(response, plat::IndexPath::forRow(0, 0));
    EXPECT_EQ(cell->labLeft()->text(), c.left);
    EXPECT_EQ(cell->labDayNum()->isHidden(), c.number == nullptr);
    EXPECT_EQ(cell->labDay()->isHidden(), c.number == nullptr);
    if (c.number) {
      EXPECT_EQ(cell->labDayNum()->text(), c.number);
    }
  }
}

// Hours of 20 of 20 and the passed flag are sent together. The cup takes the ring's middle, so the
// number, its sign and the ring's own view all have to be hidden.
TEST_F(TrainingProgressTest, AQualifiedLearnerSeesTheCupInPlaceOfTheShare) {
  answer("POST", kProgressPath, progressJson(20, 0, 0, 20, true));
  const auto cell = summary(*open());
  EXPECT_EQ(cell->labQualified()->text(), "已合格");
  EXPECT_FALSE(cell->imageViewQualiedMid()->isHidden());
  EXPECT_TRUE(cell->labelProgress()->isHidden());
  EXPECT_TRUE(cell->labelProgressP()->isHidden());
  EXPECT_TRUE(cell->allProgress()->isHidden());
  EXPECT_EQ(cell->imageViewQualified()->image().name(), "course-trainProgress-Qualified");
}

TEST_F(TrainingProgressTest, TheRingFillsFromTheStoredShareThenFromWhereItEnded) {
  // The stored copy says 40 %, the server 60 %.
  answer("POST", kProgressPath, progressJson(8, 0, 0, 20));
  {
    const auto observer = std::make_shared<RecordingResponder>();
    auto model = appfw::Model::modelWithObserver<CourseProgressModel>(observer);
    model->setTargetId(12);
    model->firstPage();
    ASSERT_TRUE(idle());
  }
  // The load above only served to store the progress. The block has already released its model and
  // observer, so they cannot interfere with the cell under test.
  server.clearRequests();
  auto cell = std::make_shared<TrainingProgressCountCell>();
  auto stored = std::make_shared<CourseProgressResponse>();
  stored->fill(plat::Value::fromJSON(R"({"Data": {"UserRequiredHour": 8, "TrainHour": 20}})"));
  cell->fillData(stored, plat::IndexPath::forRow(0, 0));
  const auto& ring = cell->progressView();
  EXPECT_DOUBLE_EQ(ring->startAngle(), 50);
  EXPECT_DOUBLE_EQ(ring->endAngle(), 230);
  EXPECT_DOUBLE_EQ(ring->thicknessRatio(), 0.227);
  EXPECT_EQ(ring->imageName(), "course-trainProgress-greenBg");
  // The first run has 40 steps spread over 1.5 s, so half the time brings half the share: step 20
  // falls at 20 / 40 × 1.5 = 0.75 s. The tolerance of 0.011 allows for one step of 0.01 either
  // way.
  runClock(0.75);
  EXPECT_NEAR(ring->progress(), 0.20, 0.011);
  // Takes the total to 1.51 s, just past the last step, so the value has to be exact now.
  runClock(0.76);
  EXPECT_DOUBLE_EQ(ring->progress(), 0.40);
  EXPECT_DOUBLE_EQ(cell->cacheProgress(), 40);

  auto fresh = std::make_shared<CourseProgressResponse>();
  fresh->fill(plat::Value::fromJSON(R"({"Data": {"UserRequiredHour": 12, "TrainHour": 20}})"));
  cell->fillData(fresh, plat::IndexPath::forRow(0, 0));
  // Step i runs after i / 60 × 1.5 s: nothing moves before 1 s.
  runClock(0.99);
  EXPECT_DOUBLE_EQ(ring->progress(), 0.40);
  // The total is now 1.25 s, when step 50 is due: 50 / 60 × 1.5 = 1.25. The steps up to 40 were
  // skipped, as the ring already stood there.
  runClock(0.26);
  EXPECT_NEAR(ring->progress(), 0.50, 0.011);
  runClock(0.3);
  EXPECT_DOUBLE_EQ(ring->progress(), 0.60);

  // A lower share puts the ring on it at once, so it matches the number.
  auto lower = std::make_shared<CourseProgressResponse>();
  lower->fill(plat::Value::fromJSON(R"({"Data": {"UserRequiredHour": 5, "TrainHour": 20}})"));
  cell->fillData(lower, plat::IndexPath::forRow(0, 0));
  EXPECT_DOUBLE_EQ(ring->progress(), 0.25);
  // Waits longer than a whole run, to show that no step still pending moves the ring off the lower
  // share.
  runClock(2);
  EXPECT_DOUBLE_EQ(ring->progress(), 0.25);
  EXPECT_EQ(cell->labelProgress()->text(), "25");
}

// The share is 1000 / 10 = 10000 %, which would mean ten thousand steps at one per cent each. The
// run is limited to steps 0 to 100, that is 101, and still ends on the full value: the ring's
// progress is the share divided by 100, so 100.
TEST_F(TrainingProgressTest, AHugeShareRunsAtMostAHundredStepsToItsEnd) {
  auto cell = std::make_shared<TrainingProgressCountCell>();
  auto response = std::make_shared<CourseProgressResponse>();
  response->fill(plat::Value::fromJSON(R"({"Data": {"UserRequiredHour": 1000, "TrainHour": 10}})"));
  cell->fillData(response, plat::IndexPath::forRow(0, 0));
  EXPECT_EQ(cell->labelProgress()->text(), "10000");
  EXPECT_EQ(cell->scheduledRingSteps(), 101u);
  runClock(1.5);
  EXPECT_DOUBLE_EQ(cell->progressView()->progress(), 100);
}

TEST_F(TrainingProgressTest, TheStoredProgressShowsFirstAndAFailedAnswerKeepsIt) {
  answer("POST", kProgressPath, progressJson(4, 0, 0, 10));
  {
    const auto observer = std::make_shared<RecordingResponder>();
    auto model = appfw::Model::modelWithObserver<CourseProgressModel>(observer);
    model->setTargetId(12);
    model->firstPage();
    ASSERT_TRUE(idle());
  }
  answer("POST", kProgressPath, R"({"message": "down"})", 500);
  const auto screen = open();
  // One request from the load that filled the store and one from the screen: the stored copy does
  // not replace asking.
  EXPECT_EQ(requestsTo(kProgressPath).size(), 2u);
  EXPECT_EQ(summary(*screen)->labelProgress()->text(), "40");
  EXPECT_FALSE(appfw::TipCenter::shared().isShowingTip()) << tipText();
}

TEST_F(TrainingProgressTest, TheBackButtonStopsTheReportsAndGoesBack) {
  answer("POST", kProgressPath, progressJson(4, 0, 0, 10));
  // Only a weak pointer is kept, so the navigation stack owns the screen. Once it is popped,
  // anything that still held it, such as a running report or an observer, would keep the pointer
  // from expiring.
  std::weak_ptr<TrainingProgressViewController> weak = open();
  ASSERT_TRUE(ui.tap(weak.lock()->navigationItem().leftBarButtonItem())) << ui.lastFailure();
  ui.runAnimations();
  EXPECT_EQ(nav->viewControllers().size(), 1u);
  EXPECT_TRUE(weak.expired());
}

}  // namespace
