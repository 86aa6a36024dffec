// The offline exam information screen against a loopback e-learning server: the call, the states
// the server's times and the learner's status give, the countdown, the result layouts, failure
// and leaving.

#include <gtest/gtest.h>

#include "elearning/exam/screens/ElearningExamScreens.h"
#include "elearning/exam/screens/ExamInfo/ExamOfflineInfoViewController.h"
#include "elearning/exam/service/ElearningExamService.h"
#include "elearning/questions/service/ElearningQuestionService.h"
#include "elearning/shell/core/ElearningCoreFixture.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/notify/Reachability.h"
#include "support/ui/UIDriver.h"

namespace {

// The day format has no zero padding, so a day, an hour, a minute and a second show as "1 d
// 1:1:1", while times under a day come from formatTimeInterval, which pads.
constexpr const char* kTexts = R"(
"ls_exam_already_start" = "Running";
"ls_exam_is_over" = "Over";
"ls_exam_not_start" = "Not open yet";
"ls_periods_not_enough" = "Too few hours";
"ls_waiting_for_correcting_paper" = "Being marked";
"ls_exam_need_offline" = "Take it offline";
"ls_use_computer_to_exam" = "Take it on a computer";
"ls_end_of_exam_minute" = "Ends in %@";
"ls_a_day_b_c_d" = "%d d %d:%d:%d";
"ls_a_score" = "%@ points";
"ls_pass_mark" = "Pass mark %@";
"ls_exam_info_failed" = "Could not load the exam";
"ls_click_here_reload" = "Tap to try again";
)";

// The 8 agrees with the targetId that open sets; the other three ids travel in the body of the
// call.
const char* const kInfoPath = "/main/v5/P1/8/exam/getofflineexaminfo";

// The server's answer: the exam open from 09:00 to 11:00, server time 09:57:55 (3725 s left),
// taken offline, in progress; `extra` adds or replaces members.
std::string answer(const std::string& extra = "") {
  // The extra members go after the defaults, so a repeated name such as "end_time" relies on the
  // JSON reader keeping the last one.
  std::string body =
      R"({"title": "Final", "begin_time": "2026-01-05T09:00:00", "end_time": "2026-01-05T11:00:00",
    "server_time": "2026-01-05T09:57:55", "submit_type": 1, "user_status": 1, "has_course_hours": false,
    "is_enough_hours": false, "score_type": 0, "score": "88", "pass_score": "60", "pass_status": true)";
  if (!extra.empty()) body += ", " + extra;
  return body + "}";
}

// Holds one window, a navigation controller with a plain list screen at its root, and the offline
// screen that open pushed last. Time is the fixture's manual clock, so the countdown moves when a
// test advances it.
class OfflineInfoTest : public ElearningCoreTest {
 protected:
  // The comma expression resets the shared UI state before the window is made, and window is
  // declared before ui because the driver is built from it.
  OfflineInfoTest() : window((resetUIState(), std::make_shared<plat::Window>())), ui(window) {
    window->makeKeyAndVisible();
    addTexts(kTexts);
    plat::Reachability::shared()->startMonitoring();
    ElearningQuestionService::start();
    ElearningExamService::start();
    ElearningExamScreens::start();
    serveFromLoopback();
    setAccount("ann");
    nav = ui.showInNavigation(list);
    plat::NotificationCenter::defaultCenter()->addObserver(
        ExamOfflineInfoViewController::kRefreshNotification,
        [this](const plat::Notification&) { ++refreshNotices; });
  }
  ~OfflineInfoTest() override {
    // Takes the screens off the window before the shared UI state is reset, while the members that
    // hold them are still alive.
    window->setRootViewController(nullptr);
    resetUIState();
  }

  // Pushes a new screen for the answer and waits until the call has ended.
  void open(const std::string& body, int status = 200) {
    // The answer is registered before the push, because showing the screen is what starts the
    // call.
    server.respond("POST", kInfoPath, status, body, "application/json");
    screen = std::make_shared<ExamOfflineInfoViewController>();
    // Four different ids, so that a mix-up between two of them would show in the request.
    screen->targetId = plat::Value(8);
    screen->unitId = plat::Value(3);
    screen->examId = plat::Value(4);
    screen->targetExamId = plat::Value(5);
    // A second open in the same test pushes another screen on top of the earlier one, and `screen`
    // then means the new one.
    nav->pushViewController(screen, false);
    // A failed ASSERT leaves open but not the test that called it, so later checks may fail for
    // the same reason.
    ASSERT_TRUE(settle());
    ui.settle();
  }
  std::string timeLine() const { return screen->timeLab()->text(); }
  std::string buttonTitle() const { return screen->examBtn()->currentTitle(); }
  // Steps one second at a time, so that a test sees the countdown tick by tick instead of in one
  // jump.
  void tickSeconds(int seconds) {
    for (int i = 0; i < seconds; ++i)
      time.advance(std::chrono::seconds(1));
  }

  std::shared_ptr<plat::Window> window;
  UIDriver ui;
  std::shared_ptr<plat::ViewController> list = std::make_shared<plat::ViewController>();
  std::shared_ptr<plat::NavigationController> nav;
  std::shared_ptr<ExamOfflineInfoViewController> screen;
  // Counts kRefreshNotification, by which a screen that is being left tells the list to reload.
  int refreshNotices = 0;
};

TEST(ExamOfflineInfoTime, FormatsMinutesHoursAndDays) {
  struct Case {
    double seconds;
    std::string shown;
  };
  // 3725 is 3600 + 2 * 60 + 5, so "1:02:05": the hour is unpadded and appears only when there is
  // one. A negative time is shown as zero, and 86399.9 loses its fraction instead of rounding up
  // to a full day.
  for (const auto& c :
       {Case{65, "01:05"}, Case{3725, "1:02:05"}, Case{-3, "00:00"}, Case{86399.9, "23:59:59"}})
    EXPECT_EQ(ExamOfflineInfoViewController::formatTimeInterval(c.seconds), c.shown) << c.seconds;
}

TEST_F(OfflineInfoTest, ARunningExamCountsDownToItsEnd) {
  open(answer());
  ASSERT_EQ(server.requests().size(), 1u);
  const auto sent = server.requests()[0];
  EXPECT_EQ(sent.path, kInfoPath);
  // The ids are set as numbers but sent as text, each in a form part of its own, so name and
  // content are compared together and the order of the parts does not matter.
  for (const auto& [name, value] : {std::pair{"unitId", "3"}, {"examId", "4"}, {"targetExamId", "5"}}) {
    bool found = false;
    for (const auto& part : sent.parts)
      found = found || (part.name == name && part.content == value);
    EXPECT_TRUE(found) << name;
  }
  EXPECT_TRUE(screen->myLoadDataView()->isHidden());
  EXPECT_EQ(screen->navigationView()->m_titleLabel()->text(), "Final");
  EXPECT_EQ(screen->navigationView()->m_titleLabel()->numberOfLines(), 0);
  // The server's "T" becomes a space and the seconds are dropped.
  EXPECT_EQ(screen->examTimeLab()->text(), "2026-01-05 09:00 - 2026-01-05 11:00");
  EXPECT_EQ(screen->textLab()->text(), "Take it offline");
  EXPECT_FALSE(screen->textLab()->isHidden());
  EXPECT_EQ(buttonTitle(), "Running");
  // The exam is open, but with submit_type 1 it is taken offline, so the button only names the
  // state and cannot be pressed.
  EXPECT_FALSE(screen->examBtn()->isEnabled());
  // From 09:57:55 to 11:00:00 is 1 h 2 min 5 s, counted from the server's time and not from the
  // device clock.
  EXPECT_EQ(timeLine(), "Ends in 1:02:05");
  tickSeconds(1);
  EXPECT_EQ(timeLine(), "Ends in 1:02:04");
  EXPECT_TRUE(screen->navigationController()->isNavigationBarHidden());

  // The day form and the last seconds.
  open(answer(R"("end_time": "2026-01-06T10:58:56")"));
  // From 09:57:55 on the 5th to 10:58:56 on the 6th is one day plus 1 h 1 min 1 s, which is enough
  // to switch to the day format.
  EXPECT_EQ(timeLine(), "Ends in 1 d 1:1:1");
  // Two seconds are left, so two ticks are enough to watch the exam end while the screen is open.
  open(answer(R"("end_time": "2026-01-05T09:57:57")"));
  EXPECT_EQ(timeLine(), "Ends in 00:02");
  tickSeconds(1);
  EXPECT_EQ(timeLine(), "Ends in 00:01");
  tickSeconds(1);
  // The tick that reaches zero changes the state by itself, without a new call to the server: the
  // button says the exam is over, the line goes and the countdown stops.
  EXPECT_EQ(buttonTitle(), "Over");
  EXPECT_TRUE(screen->timeLab()->isHidden());
  EXPECT_FALSE(screen->isCountingDown());
}

TEST_F(OfflineInfoTest, TheServersTimeAndTheLearnersStatusChooseTheState) {
  struct Case {
    std::string extra;
    std::string button;
    std::string line;
  };
  // An hour before the exam opens, and in the next line an hour after it closes; the begin and end
  // times stay as they are in the default answer.
  const std::string early = R"("server_time": "2026-01-05T08:00:00")";
  const std::string late = R"("server_time": "2026-01-05T12:00:00")";
  const std::string lacking = R"("has_course_hours": true, "is_enough_hours": false)";
  for (const auto& c : {
           // Lacking hours are added to "Not open yet" but give way to "Over". Status 2 reads
           // "Being marked" while the exam is open and "Over" after its end. The line below the
           // button follows submit_type: 1 is offline, 0 is a computer, and 7 gives no text.
           Case{lacking, "Too few hours", "Take it offline"},
           Case{lacking + ", " + early, "Not open yet,Too few hours", "Take it offline"},
           Case{lacking + ", " + late, "Over", "Take it offline"},
           Case{early, "Not open yet", "Take it offline"},
           Case{late + R"(, "user_status": 2, "submit_type": 0)", "Over", "Take it on a computer"},
           Case{R"("user_status": 2, "submit_type": 7)", "Being marked", ""},
       }) {
    open(answer(c.extra));
    EXPECT_EQ(buttonTitle(), c.button) << c.extra;
    EXPECT_EQ(timeLine(), c.line) << c.extra;
    EXPECT_EQ(screen->timeLab()->textColor(), plat::Color::rgb255(0x81, 0x81, 0x81)) << c.extra;
    // In these states the hint stands in the time line, so its own label is hidden; a running exam
    // needs both, one for the countdown and one for the hint.
    EXPECT_TRUE(screen->textLab()->isHidden()) << c.extra;
    EXPECT_FALSE(screen->isCountingDown()) << c.extra;
    EXPECT_TRUE(screen->scoreBgView()->isHidden()) << c.extra;
  }
  // Over and marked, with the hours in order: the result.
  open(answer(late + R"(, "user_status": 3, "has_course_hours": true, "is_enough_hours": true)"));
  // Status 3 brings up the result. Course hours that are required and sufficient do not stand in
  // its way.
  EXPECT_FALSE(screen->scoreBgView()->isHidden());
  EXPECT_EQ(screen->scoreLab()->text(), "88 points");
}

TEST_F(OfflineInfoTest, MarkedResultsShowTheScoreTheSubSubjectsAndTheComments) {
  // Covers a sub-subject without a comment, one with a comment and a negative score, and a last
  // plain one. Together with the overall comment they make up the table.
  const std::string subjects =
      R"("user_status": 3, "submit_type": 0, "total_comment": "Well done",
         "sub_subject_score_list": [{"title": "Oral", "score": "30"},
           {"title": "Written", "score": "-2", "comment": "Neat"}, {"title": "Lab", "score": "20"}])";
  open(answer(subjects));
  ASSERT_NE(screen->tableView(), nullptr);
  const auto table = screen->tableView();
  EXPECT_EQ(table->numberOfRows(0), 5);  // header, comment, three sub-subjects
  // With a table, the two result views are hidden and the first row stands for them, but their
  // frames still give that row its height.
  EXPECT_TRUE(screen->topBgView()->isHidden());
  EXPECT_TRUE(screen->scoreBgView()->isHidden());
  const double header = screen->topBgView()->frame().size.height + screen->scoreBgView()->frame().size.height;
  EXPECT_EQ(screen->heightForRow(*table, {0, 0}), header);
  // The period in the header stands in the middle of its band, not against the bar above.
  const auto head = table->cellForRow({0, 0});
  ASSERT_NE(head, nullptr);
  std::shared_ptr<plat::Label> period;
  for (const auto& view : head->contentView()->subviews())
    if (const auto label = std::dynamic_pointer_cast<plat::Label>(view);
        label && label->text() == screen->examTimeLab()->text())
      period = label;
  ASSERT_NE(period, nullptr);
  // The label's centre is compared with half the height of the top band, so the check holds
  // whatever the font's line height is.
  EXPECT_DOUBLE_EQ(period->center().y, screen->topBgView()->frame().size.height / 2);
  // 14 * 1.2 + 15 + 25 is 56.8 for the overall comment. A sub-subject without a comment takes a
  // flat 50, and "Written", which has one, takes 78.8.
  EXPECT_EQ(screen->heightForRow(*table, {0, 1}), 14 * 1.2 + 15 + 25);
  EXPECT_EQ(screen->heightForRow(*table, {0, 2}), 50);
  EXPECT_EQ(screen->heightForRow(*table, {0, 3}), 14 * 1.2 + 15 + 20 + 12 + 15);
  // A negative score of a numeric result shows as 0.
  const auto written = table->cellForRow({0, 3});
  ASSERT_NE(written, nullptr);
  std::vector<std::string> texts;
  for (const auto& view : written->contentView()->subviews())
    if (const auto label = std::dynamic_pointer_cast<plat::Label>(view); label && !label->text().empty())
      texts.push_back(label->text());
  // The order is that in which the row's labels were added. Empty labels were skipped above, so
  // this also shows that nothing else is written in the row.
  EXPECT_EQ(texts, (std::vector<std::string>{"Written", "0 points", "Neat"}));

  // Only an overall comment: the comment area under the score.
  open(answer(R"("user_status": 3, "submit_type": 1, "total_comment": "Well done", "pass_status": false)"));
  // Without sub-subjects there is no table, and the comment gets a view of its own that starts
  // where the score area ends.
  EXPECT_EQ(screen->tableView(), nullptr);
  ASSERT_NE(screen->commentBgView(), nullptr);
  EXPECT_DOUBLE_EQ(screen->commentBgView()->frame().origin.y, screen->scoreBgView()->frame().maxY());
  EXPECT_EQ(screen->passImage()->image().name(), "exam_offline_icon_nopass");

  // Offline with a pass mark: no table even with sub-subjects; a grade shows as it is.
  open(answer(subjects + R"(, "submit_type": -1, "score_type": 1, "score": "A", "pass_score": "B")"));
  // submit_type is now in the answer twice, first 0 and then -1, and the later one decides: the
  // sub-subjects are left out although the list is there.
  EXPECT_EQ(screen->tableView(), nullptr);
  // With score_type 1 the score is a grade, so "A" appears without the "points" wording that
  // turned "88" into "88 points".
  EXPECT_EQ(screen->scoreLab()->text(), "A");
  ASSERT_NE(screen->passMarkLabel(), nullptr);
  EXPECT_EQ(screen->passMarkLabel()->text(), "Pass mark B");
  EXPECT_DOUBLE_EQ(screen->passMarkLabel()->frame().origin.y, screen->scoreBgView()->frame().maxY() + 25);
  EXPECT_EQ(screen->passImage()->image().name(), "exam_offline_icon_pass");
}

TEST_F(OfflineInfoTest, AFailedCallOffersAReloadAndLeavingTellsTheList) {
  open(R"({"message": "down"})", 500);
  EXPECT_FALSE(screen->emptyView()->isHidden());
  EXPECT_EQ(screen->emptyView()->textLab()->text(), "Could not load the exam");
  EXPECT_EQ(screen->emptyView()->subTextLab()->text(), "Tap to try again");

  // The good answer has to be in place before the tap, since the tap on the empty view starts the
  // call again.
  server.respond("POST", kInfoPath, 200, answer(), "application/json");
  ASSERT_TRUE(ui.tap(screen->emptyView())) << ui.lastFailure();
  ASSERT_TRUE(settle());
  ui.settle();
  // One failed call and one reload.
  EXPECT_EQ(server.requests().size(), 2u);
  EXPECT_TRUE(screen->emptyView()->isHidden());
  EXPECT_EQ(timeLine(), "Ends in 1:02:05");

  ASSERT_TRUE(ui.tap(screen->navigationView()->m_leftBtn())) << ui.lastFailure();
  ui.runAnimations();
  EXPECT_EQ(nav->topViewController(), list);
  // Leaving posts the refresh notice once, stops the countdown and drops the model, so nothing
  // goes on ticking for a screen that is no longer shown.
  EXPECT_EQ(refreshNotices, 1);
  EXPECT_FALSE(screen->isCountingDown());
  EXPECT_EQ(screen->examInfoModel(), nullptr);
}

}  // namespace
