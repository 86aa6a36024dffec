// What a learner just studied shows at once, on the development backend: alice's course home, its
// catalogue marks and header hours, follow a video watched to its end, a document read through
// and an exercise handed in, each reported as the player, the reader and the exercise report it;
// frank, in no train, finds the open course he enrolled in and began on 我的学习 with his time,
// also when 我的学习 asked before the span was answered.

#include <gtest/gtest.h>

#include <algorithm>

#include "app/MainShellFixture.h"
#include "appframework/TipCenter.h"
#include "container/KQPBaseNavigationController.h"
#include "elearning/catalogue/screens/LearnFinishedTableViewCell.h"
#include "elearning/catalogue/screens/MyStudyViewController.h"
#include "elearning/course/screens/CourseDetailViewController.h"
#include "elearning/course/screens/CourseMainHeaderView.h"
#include "elearning/course/screens/CourseMainResourseCell.h"
#include "elearning/course/screens/CourseMainViewController.h"
#include "elearning/downloads/Document/SaveDocumentStatModel.h"
#include "elearning/questions/service/ExerciseFinishModel.h"
#include "elearning/questions/service/ExerciseStartModel.h"
#include "elearning/shell/ui/JWSegmentView.h"
#include "elearning/support/ExerciseAnswers.h"
#include "elearning/video/Movie/MovieViewCtrl.h"
#include "elearning/video/service/SaveVideoStatModel.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "support/ui/UIDriver.h"

namespace {

// The open courses' study target, as the open-course screens name it.
constexpr long long kOpenTarget = 2;

// Hears how a report model's call ended.
class Answer : public appfw::MessageResponder {
 public:
  bool respondsToApiRoutine() const override { return true; }
  void ApiRoutine(appfw::Message& message) override {
    succeeded = succeeded || message.succeed();
    failed = failed || message.failed();
  }
  bool succeeded = false;
  bool failed = false;
};

class KQPElearningStudied : public MainShell {
 protected:
  void SetUp() override {
    launchAsMainDoes();
    ASSERT_TRUE(shell()) << stack();
  }

  // Opens an open course from its shared link, enrols through its bar when it asks, and shows its
  // catalogue.
  void openCourse(UIDriver& ui, long long courseId) {
    const auto tab = selectedTab();
    ASSERT_TRUE(tab) << stack();
    KQPWendel::instance()->goPage(
        plat::Value::dictionary({{"KEY_CMP_SRC_CONTROLLER", plat::Value(tab->topViewController())}}),
        "cmp://com.jw.zuq.elearning/courseInfo?targetType=1&targetId=" + std::to_string(courseId) +
            "&targetName=Course");
    ASSERT_TRUE(waitForAnswers(ui, [&] {
      course = std::dynamic_pointer_cast<CourseMainViewController>(tab->topViewController());
      return course && course->segmentView();
    })) << stack();
    bool enrolled = false;
    ASSERT_NO_FATAL_FAILURE(enrolThroughTheBarIfAsked(ui, *course, &enrolled));
    if (enrolled) {
      settleShell(ui);
      appfw::TipCenter::shared().dismissTips();  // 报名成功, read
    }
    for (const auto& button : course->segmentView()->btnArray()) {
      if (button->tag() == CourseMainViewController::kCatalogSegment + JWSegmentView::kTagOffset) {
        ASSERT_TRUE(ui.tap(button)) << ui.lastFailure();
      }
    }
    catalogue = std::dynamic_pointer_cast<plat::TableView>(course->detailCtrl()->tableViewCourseMain());
    ASSERT_TRUE(catalogue);
    ASSERT_TRUE(waitForAnswers(ui, [&] {
      return catalogue->numberOfSections() > 0 && catalogue->numberOfRows(0) > 0;
    })) << ui.describe();
    settleShell(ui);
  }

  // The state mark the catalogue's row of a resource shows; "" when no row shows it.
  std::string markOf(long long resourceId) const {
    for (long section = 0; section < catalogue->numberOfSections(); ++section)
      for (long row = 0; row < catalogue->numberOfRows(section); ++row)
        if (const auto cell =
                std::dynamic_pointer_cast<CourseMainResourseCell>(catalogue->cellForRow({section, row}));
            cell && cell->resourseId == resourceId)
          return cell->stateImage();
    return "";
  }
  std::string headerLine() const { return course->headerView()->progressLB()->text(); }

  // Sends a report as the app's own screens send it and waits until the server has answered it:
  // the moment every page that shows what was studied is told.
  template <class M>
  void report(UIDriver& ui, const std::shared_ptr<M>& model) {
    const auto answer = std::make_shared<Answer>();
    model->addObserver(answer);
    model->firstPage();
    const bool answered = waitForAnswersAtOnce(ui, [&] { return answer->succeeded || answer->failed; });
    model->removeObserver(answer.get());
    ASSERT_TRUE(answered) << ui.describe();
    ASSERT_TRUE(answer->succeeded) << "the server did not take the report";
  }

  // After a report, the course home follows at once, without a pull or a new entry.
  void expectFinishedAndHours(UIDriver& ui, long long resourceId, const std::string& hours) {
    EXPECT_TRUE(waitForAnswersAtOnce(ui,
                                     [&] {
                                       return markOf(resourceId) == "course_main_time_finish" &&
                                              headerLine().find(" " + hours + " /") != std::string::npos;
                                     }))
        << markOf(resourceId) << " | " << headerLine();
  }

  // The player's report of a span of one of Classroom basics' videos, from its start.
  static std::shared_ptr<SaveVideoStatModel> spanOf601(const std::string& videoId, int endSecond) {
    auto span = appfw::Model::create<SaveVideoStatModel>();
    span->targetId = plat::Value(kOpenTarget);
    span->courseId = plat::Value(601);
    span->unitId = plat::Value(601);
    span->videoId = videoId;
    span->startSecond = 0;
    span->endSecond = endSecond;
    return span;
  }
  // Frank's first 36 s of Classroom basics.
  static std::shared_ptr<SaveVideoStatModel> firstMinuteOf601() { return spanOf601("8001", 36); }
  std::shared_ptr<MyStudyViewController> myLearning() const {
    return std::dynamic_pointer_cast<MyStudyViewController>(selectedTab()->topViewController());
  }
  // My learning lists Classroom basics alone as being studied, with a day and a minute; when it
  // `follows` what it was told, at once.
  void expectStudying601(UIDriver& ui, bool follows = false) {
    const auto wait = [&](const std::function<bool()>& done) {
      return follows ? waitForAnswersAtOnce(ui, done) : waitForAnswers(ui, done);
    };
    ASSERT_TRUE(wait([&] {
      const auto mine = myLearning();
      const auto* studying = mine ? mine->listOf(MyStudyViewController::kStudying) : nullptr;
      return studying && !studying->empty() &&
             mine->detailRankLabel()->text().rfind("累计学习1天，1分钟", 0) == 0;
    })) << (myLearning() ? myLearning()->detailRankLabel()->text() : stack())
        << "\n"
        << ui.describe();
    const auto mine = myLearning();
    const auto& studying = *mine->listOf(MyStudyViewController::kStudying);
    ASSERT_EQ(studying.size(), 1u);
    EXPECT_EQ(studying[0]->id().integerValue(), 601);
    EXPECT_TRUE(mine->emptyView()->isHidden()) << ui.describe();
  }

  std::shared_ptr<CourseMainViewController> course;
  std::shared_ptr<plat::TableView> catalogue;
};

TEST_F(KQPElearningStudied, TheCourseHomeShowsAVideoWatchedToItsEnd) {
  ASSERT_NO_FATAL_FAILURE(signInAsAlice());
  UIDriver ui(delegate->window());
  ASSERT_NO_FATAL_FAILURE(openCourse(ui, 601));
  ASSERT_NE(markOf(8002), "course_main_time_finish") << "the seed has her watch only the first video";
  const std::string before = headerLine();

  // The player's report of the whole span as it closes.
  ASSERT_NO_FATAL_FAILURE(report(ui, spanOf601("8002", 180)));
  expectFinishedAndHours(ui, 8002, "4");
  EXPECT_NE(headerLine(), before);
}

TEST_F(KQPElearningStudied, TheCourseHomeShowsADocumentReadThrough) {
  ASSERT_NO_FATAL_FAILURE(signInAsAlice());
  UIDriver ui(delegate->window());
  ASSERT_NO_FATAL_FAILURE(openCourse(ui, 602));
  ASSERT_NE(markOf(8102), "course_main_time_finish");

  // The reader's report as the learner leaves after reading what the document asks.
  auto read = appfw::Model::create<SaveDocumentStatModel>();
  read->setTargetId(plat::Value(kOpenTarget));
  read->setCourseId(plat::Value(602));
  read->setDocumentId(plat::Value(8102));
  read->setStudySecond(plat::Value(35));
  ASSERT_NO_FATAL_FAILURE(report(ui, read));
  expectFinishedAndHours(ui, 8102, "2");
}

TEST_F(KQPElearningStudied, TheCourseHomeShowsAnExerciseHandedIn) {
  ASSERT_NO_FATAL_FAILURE(signInAsAlice());
  UIDriver ui(delegate->window());
  ASSERT_NO_FATAL_FAILURE(openCourse(ui, 603));
  ASSERT_NE(markOf(8201), "course_main_time_finish");

  auto start = appfw::Model::create<ExerciseStartModel>();
  start->ids = {plat::Value(kOpenTarget), plat::Value(603), plat::Value(6031), plat::Value(8201),
                plat::Value(1)};
  start->isStart = plat::Value(true);
  start->firstPage();
  ASSERT_TRUE(waitForAnswers(ui, [&] { return start->exerciseStartData() != nullptr; })) << ui.describe();
  // Two of three right: the attempt reaches the exercise's pass rate, which is what makes it done.
  for (const auto& [question, answers] : {std::pair{9001, std::vector<std::string>{"B"}},
                                          std::pair{9002, std::vector<std::string>{"A", "C"}}}) {
    auto save = appfw::Model::create<SaveAnswerModel>();
    fillExerciseAnswer(*save, kOpenTarget, 603, start->exerciseStartData()->SerialId().stringValue(),
                       question, answers);
    ASSERT_NO_FATAL_FAILURE(report(ui, save));
  }
  auto finish = appfw::Model::create<ExerciseFinishModel>();
  finish->targetId = plat::Value(kOpenTarget);
  finish->courseId = plat::Value(603);
  finish->unitResourceId = plat::Value(8201);
  finish->serialId = start->exerciseStartData()->SerialId().stringValue();
  ASSERT_NO_FATAL_FAILURE(report(ui, finish));
  expectFinishedAndHours(ui, 8201, "1");
}

// A train that ended before she earned its hours is over, not done: my learning files it under
// 已结束 and says so on its row, with the hours she has.
TEST_F(KQPElearningStudied, MyLearningFilesAnEndedTrainShortOfItsHoursAsEnded) {
  ASSERT_NO_FATAL_FAILURE(signInAsAlice());
  UIDriver ui(delegate->window());
  openOverSelectedTab(ui, "cmp://com.jw.zuq.elearning/myStudy");
  ASSERT_TRUE(waitForAnswers(ui, [&] { return myLearning() && myLearning()->seg(); })) << stack();
  const auto mine = myLearning();
  mine->setCurrentStatus(MyStudyViewController::kFinished);
  ASSERT_TRUE(waitForAnswers(ui, [&] {
    const auto* ended = mine->listOf(MyStudyViewController::kFinished);
    return ended && !ended->empty();
  })) << ui.describe();
  settleShell(ui);
  const auto& statuses = mine->segmentStatuses();
  const auto at = std::find(statuses.begin(), statuses.end(), MyStudyViewController::kFinished);
  ASSERT_NE(at, statuses.end());
  EXPECT_EQ(mine->seg()->titleForSegment(static_cast<std::size_t>(at - statuses.begin())), "已结束");
  const auto& ended = *mine->listOf(MyStudyViewController::kFinished);
  bool shown = false;
  for (std::size_t row = 0; row < ended.size(); ++row) {
    if (ended[row]->id().integerValue() != 502) continue;
    const auto cell = std::dynamic_pointer_cast<LearnFinishedTableViewCell>(
        mine->myStudyTableView()->cellForRow({2, static_cast<long>(row)}));
    ASSERT_TRUE(cell) << ui.describe();
    EXPECT_EQ(cell->statusLabel()->text(), "已结束");
    EXPECT_NE(cell->infoLabel()->text(), "100%");
    shown = true;
  }
  EXPECT_TRUE(shown) << "Lab safety 2025 is not in the ended list\n" << ui.describe();
}

// Frank is in no train: an open course he enrolled in and watched for a while, before it earned an
// hour, is what he is studying, with his day and his minute.
TEST_F(KQPElearningStudied, MyLearningListsAnOpenCourseEnrolledInAndBegun) {
  ASSERT_NO_FATAL_FAILURE(signInAs("frank", "frank-pass", 1006));
  UIDriver ui(delegate->window());
  ASSERT_NO_FATAL_FAILURE(openCourse(ui, 601));
  ASSERT_NO_FATAL_FAILURE(report(ui, firstMinuteOf601()));

  openOverSelectedTab(ui, "cmp://com.jw.zuq.elearning/myStudy");
  expectStudying601(ui);
}

// My learning open over the course while the span's answer comes in (the player's report as it
// closes is answered after the page below it asked): the page follows without a pull.
TEST_F(KQPElearningStudied, MyLearningFollowsASpanAnsweredAfterItAsked) {
  ASSERT_NO_FATAL_FAILURE(signInAs("frank", "frank-pass", 1006));
  UIDriver ui(delegate->window());
  ASSERT_NO_FATAL_FAILURE(openCourse(ui, 601));
  openOverSelectedTab(ui, "cmp://com.jw.zuq.elearning/myStudy");
  // Enrolled, not begun: the course is listed and no time is studied yet.
  ASSERT_TRUE(waitForAnswers(ui,
                             [&] {
                               const auto mine = myLearning();
                               const auto* studying =
                                   mine ? mine->listOf(MyStudyViewController::kStudying) : nullptr;
                               return studying && !studying->empty() && nothingInFlight();
                             }))
      << stack() << ui.describe();
  ASSERT_NE(myLearning()->detailRankLabel()->text().rfind("累计学习1天，1分钟", 0), 0u)
      << "enrolled, not begun";

  ASSERT_NO_FATAL_FAILURE(report(ui, firstMinuteOf601()));
  expectStudying601(ui, true);
}

// Frank watches the first video in the course's own panel for a while and leaves by the course's
// back button, as a person does: the player's reports while it plays are what the server has.
TEST_F(KQPElearningStudied, MyLearningListsACourseWatchedInItsPanelAndLeftByItsBackButton) {
  ASSERT_NO_FATAL_FAILURE(signInAs("frank", "frank-pass", 1006));
  UIDriver ui(delegate->window());
  const auto opener = selectedTab()->topViewController();
  ASSERT_NO_FATAL_FAILURE(openCourse(ui, 601));
  ASSERT_TRUE(ui.selectRow(catalogue, 0, 0)) << ui.lastFailure();
  ASSERT_TRUE(waitForAnswers(ui, [&] {
    return course->getCurrentStudyResource().as<MovieViewCtrl>() != nullptr;
  })) << ui.describe();
  ASSERT_TRUE(letTimePass(ui, std::chrono::seconds(12)));

  const auto back = course->navigationItem().leftBarButtonItem();
  ASSERT_TRUE(back) << ui.describe();
  ASSERT_TRUE(ui.tap(back)) << ui.lastFailure();
  ASSERT_TRUE(waitForAnswers(ui, [&] {
    return selectedTab()->topViewController() == opener && nothingInFlight();
  })) << stack();
  openOverSelectedTab(ui, "cmp://com.jw.zuq.elearning/myStudy");
  expectStudying601(ui);
}

}  // namespace
