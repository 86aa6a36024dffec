/*
 * Runs the online exam information screen against scripted server answers and a controlled clock,
 * and checks what it shows, when its button works and which screen it opens next. A test usually
 * passes info() with a few overrides to open(), which shows the screen and waits for its entity,
 * then presses buttons through the UI driver. The exam and ranking screens are replaced in the
 * class factory by RecordingScreen, whose static list holds what was opened and with which
 * properties. Start answers must be set before the press that needs them.
 */
#include "elearning/exam/info/ExamOnlineInfoViewController.h"

#include <gtest/gtest.h>

#include <map>

#include "appframework/ObjectStore.h"
#include "appframework/TipCenter.h"
#include "elearning/exam/info/ElearningExamInfo.h"
#include "elearning/exam/service/ElearningExamService.h"
#include "elearning/questions/service/ElearningQuestionService.h"
#include "elearning/shell/ui/ElearningScreenFixture.h"
#include "platform/base/ClassFactory.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/KeyValueObserving.h"
#include "support/ReadingTimeSteps.h"

namespace {

using namespace std::chrono_literals;

// The 11 in both paths is the target id the tests give the screen, so another target id would miss
// these answers.
constexpr const char* kInfoPath = "v5/P1/11/exam/getonlineexaminfo";
constexpr const char* kStartPath = "v5/P1/11/exam/start";

// Another module's screen, as the class factory makes it: it records the properties it is given.
class RecordingScreen : public plat::ViewController {
 public:
  // Shared by all tests and owning its screens, so the fixture empties it before and after each
  // test; otherwise made[0] could be a screen from an earlier one.
  static inline std::vector<std::shared_ptr<RecordingScreen>> made;
  // Property names the opening screen may set, spelled exactly as it passes them. One list covers
  // both the exam and the ranking screen; trainId and examId are the two the ranking test reads.
  static constexpr const char* kKeys[] = {"targetId",
                                          "parperId",
                                          "unitId",
                                          "targetExamId",
                                          "beginTime",
                                          "questionIdArr",
                                          "questionMode",
                                          "exam_id",
                                          "examTitle",
                                          "examInfo",
                                          "questionCardArr",
                                          "answerTotalSecond",
                                          "answerHadCostSecond",
                                          "TotalScore",
                                          "userExamStatus",
                                          "exerciseType",
                                          "limitSeconds",
                                          "endTime",
                                          "examMode",
                                          "userStatus",
                                          "trainId",
                                          "examId"};

  static const plat::KeyTable& classKeys() {
    // Built once, on first use, on top of the base controller's keys. The lambdas copy the key
    // pointer, which stays valid because it points to a string literal.
    static const plat::KeyTable table = [] {
      plat::KeyTable keys(&plat::ViewController::classKeys());
      for (const char* key : kKeys)
        keys.add<RecordingScreen>(
            key,
            [key](const RecordingScreen& s) {
              // A property that was never set reads as an empty Value; at() alone would throw for
              // it.
              return s.properties.count(key) ? s.properties.at(key) : plat::Value();
            },
            [key](RecordingScreen& s, const plat::Value& v) { s.properties[key] = v; });
      return keys;
    }();
    return table;
  }
  const plat::KeyTable* keyTable() const override { return &classKeys(); }
  // Makes cleanUserExamData callable by name. It only raises a flag, by which the tests tell a
  // fresh start from a resumed exam.
  static const plat::SelectorTable& classSelectors() {
    static const auto table =
        plat::SelectorTable::of<RecordingScreen>(nullptr, {{"cleanUserExamData", &RecordingScreen::clean}});
    return table;
  }
  const plat::SelectorTable* selectorTable() const override { return &classSelectors(); }
  plat::Value clean(const plat::Value&, const plat::Value&) {
    cleaned = true;
    return {};
  }

  std::string name;
  std::map<std::string, plat::Value> properties;
  bool cleaned = false;
};

// Starts the services the screen relies on and swaps the two screens it can open for recording
// ones, so a test sees the hand-over without running the real exam or ranking.
class ExamOnlineInfoTest : public ElearningScreenTest {
 protected:
  ExamOnlineInfoTest() {
    ElearningQuestionService::start();
    ElearningExamService::start();
    ElearningExamInfo::start();
    RecordingScreen::made.clear();
    for (const char* name :
         {ExamOnlineInfoViewController::kExamScreenClass, ExamOnlineInfoViewController::kRankScreenClass})
      plat::ClassFactory::shared().registerClass(
          name,
          [name] {
            // Both class names produce the same type, so the name is stored to tell which of the
            // two was asked for.
            auto screen = std::make_shared<RecordingScreen>();
            screen->name = name;
            RecordingScreen::made.push_back(screen);
            return std::static_pointer_cast<plat::Object>(screen);
          },
          &RecordingScreen::classSelectors());
  }
  // The factory is shared, so the registrations are taken back here; clearing the list also
  // releases the recorded screens.
  ~ExamOnlineInfoTest() override {
    for (const char* name :
         {ExamOnlineInfoViewController::kExamScreenClass, ExamOnlineInfoViewController::kRankScreenClass})
      plat::ClassFactory::shared().unregisterClass(name);
    RecordingScreen::made.clear();
  }

  // An open exam (server time between begin and end), not taken, with a ranking; the overrides
  // replace or add members (server keys in snake case, as the server writes them).
  static std::string info(const plat::Value& overrides = plat::Value::dictionary()) {
    // The defaults fit together: 10:00 lies between 08:00 and 18:00, 7200 seconds is 120 minutes,
    // and the best score 90 is above the pass score 60. The current score travels under the key
    // currnet_score, and an override has to use that spelling.
    plat::Value data = plat::Value::dictionary({
        {"title", plat::Value("Safety exam")},
        {"can_resit_times", plat::Value(2)},
        {"last_score", plat::Value("85.5")},
        {"best_score", plat::Value("90")},
        {"currnet_score", plat::Value("40")},
        {"limit_seconds", plat::Value(7200)},
        {"pass_score", plat::Value("60")},
        {"mode", plat::Value(0)},
        {"begin_time", plat::Value("2026-03-01T08:00:00+08:00")},
        {"end_time", plat::Value("2026-03-01T18:00:00+08:00")},
        {"has_course_hours", plat::Value(0)},
        {"is_enough_hours", plat::Value(0)},
        {"user_status", plat::Value(0)},
        {"server_time", plat::Value("2026-03-01T10:00:00+08:00")},
        {"exam_rank_status", plat::Value(1)},
    });
    // An override that is not a dictionary leaves the defaults untouched.
    if (const auto* entries = overrides.asDictionary())
      for (const auto& [key, value] : *entries)
        data[key] = value;
    return data.toJSON();
  }

  // The answer is set before the screen is shown, because showing it sends the request. The four
  // ids differ from each other, so a mixed-up id shows in the requests and in the opened screens.
  // The wait uses EXPECT, since ASSERT cannot be used in a function that returns a value.
  std::shared_ptr<ExamOnlineInfoViewController> open(const std::string& json) {
    answer(kInfoPath, json);
    screen = std::make_shared<ExamOnlineInfoViewController>();
    screen->setTargetId(plat::Value(11));
    screen->setUnitId(plat::Value(22));
    screen->setExamId(plat::Value(33));
    screen->setTargetExamId(plat::Value(44));
    showPushed(screen);
    EXPECT_TRUE(waitFor([&] { return screen->entity() != nullptr; })) << ui.describe();
    return screen;
  }
  // Moves the clock on by the whole 1.5 seconds of the sweep, so it changes state and belongs
  // after checks of the ring's start. A progress of 2.0 is the full circle; a score below the pass
  // line never gets there.
  bool ringSweepsFull() {
    time.advance(1500ms);
    return screen->scoreView()->progress() == 2.0;
  }
  // Settles the UI after the tap, so callers can look at its direct effects at once; results of a
  // server call still need waitFor().
  bool press() {
    const bool tapped = ui.tap(screen->examBtn());
    ui.settle();
    return tapped;
  }
  static plat::Value with(std::initializer_list<std::pair<const std::string, plat::Value>> items) {
    return plat::Value::dictionary(items);
  }
  // A started paper with one part of two questions, stored as the exam's start data.
  void storeStartedPaper() {
    // These ids match the ones open() gives the screen and are filled in before getCacheKey() is
    // called, so the paper is stored where the screen looks for it.
    auto model = appfw::Model::create<ExamStartModel>();
    model->targetId = plat::Value("11");
    model->targetExamId = plat::Value("44");
    model->examId = plat::Value("33");
    model->unitId = plat::Value("22");
    // Paper 77 with questions 501 and 502 differs from paper 78 with question 601 in
    // startAnswer(), so the opened exam reveals whether it came from the device or the server. The
    // stored form also uses capitalised keys, unlike the server's snake case.
    auto data = appfw::ActiveObject::fromDictionaryAs<ExamStartData>(plat::Value::fromJSON(
        R"({"Title": "Safety exam", "PaperId": 77, "TotalScore": 100,
            "PaperPart": [{"Title": "Part 1", "QuestionIds": [501, 502]}]})"));
    EXPECT_TRUE(appfw::ObjectStore::saveObject(data, model->getCacheKey()));
  }
  static std::string startAnswer() {
    return R"({"title": "Safety exam", "paper_id": 78, "total_score": 100, "begin_time": "2026-03-01T10:00:00",
               "paper_part": [{"title": "Part 1", "question_ids": [601]}]})";
  }

  std::shared_ptr<ExamOnlineInfoViewController> screen;
};

TEST_F(ExamOnlineInfoTest, ShowsTheExamAsTheServerDescribesIt) {
  open(info());
  const auto requests = server.requests();
  // Stops the test here if the count is wrong, as requests[0] would not exist without a request.
  // It also shows that opening the screen asks the server once only.
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].path, std::string("/main/") + kInfoPath);
  EXPECT_EQ(field(requests[0], "unitId"), "22");
  EXPECT_EQ(field(requests[0], "examId"), "33");
  EXPECT_EQ(field(requests[0], "targetExamId"), "44");

  EXPECT_EQ(screen->navigationView()->m_titleLabel()->text(), "Safety exam");
  EXPECT_EQ(screen->titleLab()->text(), "还可考2次");
  EXPECT_EQ(screen->lastScoreLB()->text(), "上次成绩：85.5分");
  EXPECT_EQ(screen->scoreValueLab()->text(), "90");
  // A whole score such as 90 is set in 54 points; one with a decimal, such as 59.5, gets 40.
  EXPECT_EQ(screen->scoreValueLab()->font().pointSize(), 54);
  EXPECT_EQ(screen->bestResultLab()->text(), "最好成绩");
  EXPECT_EQ(screen->examItemLab(1)->text(), "答案在提交前保存在本机。");
  EXPECT_EQ(screen->examItemLab(3)->text(), "交卷时请保持网络畅通。");
  EXPECT_FALSE(screen->scoreValueLab()->isHidden());
  EXPECT_EQ(screen->scoreValueLab()->textAlignment(), plat::TextAlignment::Center);
  EXPECT_EQ(screen->lastScoreLB()->textAlignment(), plat::TextAlignment::Center);
  EXPECT_EQ(screen->examTimeLab()->text(), "120分钟");
  EXPECT_EQ(screen->passlineLab()->text(), "及格线：60分");
  EXPECT_EQ(screen->examBtn()->titleForState(plat::kStateNormal), "开始考试");
  EXPECT_EQ(screen->examBtn()->tag(), 1);
  EXPECT_TRUE(screen->myLoadDataView()->isHidden());
  EXPECT_TRUE(screen->infoEmptyView()->isHidden());
  ASSERT_NE(screen->btn(), nullptr);
  EXPECT_FALSE(screen->sepLine()->isHidden());
  // A passed best score sweeps the whole ring in 1.5 seconds.
  EXPECT_EQ(screen->scoreView()->progress(), 0);
  time.advance(750ms);
  // Half of the 1.5 seconds gives half of the full progress of 2.0, which is 1.0, with a small
  // tolerance for the animation.
  EXPECT_NEAR(screen->scoreView()->progress(), 1.0, 0.011);
  // This adds another 1.5 seconds to the 0.75 already passed, so it also shows that the progress
  // stops at 2.0 and does not run on.
  EXPECT_TRUE(ringSweepsFull());
  EXPECT_EQ(screen->scoreView()->coveredDegrees(), 360);
}

TEST_F(ExamOnlineInfoTest, ShowsScoresTimesAndPassLineByTheirRules) {
  struct Case {
    const char* name;
    plat::Value overrides;
    const char* value;  // "" : the no-result label instead
    double valueFont;
    const char* best;  // the label under the value
    const char* last;  // "" : the layout's own text
    const char* time;
    const char* pass;
    bool sweeps;
  };
  // Times up to 120 minutes show in minutes, longer ones in hours: 7260 seconds is 2.017 hours,
  // shown as 2.0, while 10800 gives a plain 3. A last score of -1 means no result, and a pass
  // score of -1 is shown as 0, so a best score of 90 still sweeps the ring. With marking pending
  // the value is 40, below the pass line of 60, yet the ring is full because the best score is 90.
  const Case cases[] = {
      {"no last score", with({{"last_score", plat::Value("-1")}}), "", 54, "", "", "120分钟", "及格线：60分",
       false},
      {"best below pass, one decimal",
       with({{"best_score", plat::Value("59.5")}, {"limit_seconds", plat::Value(7260)}}), "59.5", 40,
       "最好成绩", "上次成绩：85.5分", "2.0小时", "及格线：60分", false},
      {"whole hours", with({{"limit_seconds", plat::Value(10800)}, {"pass_score", plat::Value("-1")}}), "90",
       54, "最好成绩", "上次成绩：85.5分", "3小时", "及格线：0分", true},
      {"half hours", with({{"limit_seconds", plat::Value(9000)}}), "90", 54, "最好成绩", "上次成绩：85.5分",
       "2.5小时", "及格线：60分", true},
      // Waiting for marking: the current (objective) score is shown, the ring follows the best.
      {"marking pending", with({{"user_status", plat::Value(2)}}), "40", 54, "客观题得分", "上次考试：待批阅",
       "120分钟", "及格线：60分", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row pushes a new screen, so no label or ring state carries over from the row before.
    open(info(c.overrides));
    if (*c.value) {
      EXPECT_EQ(screen->scoreValueLab()->text(), c.value);
      EXPECT_EQ(screen->scoreValueLab()->font().pointSize(), c.valueFont);
      EXPECT_FALSE(screen->bestResultLab()->isHidden());
      EXPECT_EQ(screen->bestResultLab()->text(), c.best);
    } else {
      EXPECT_TRUE(screen->scoreValueLab()->isHidden());
      EXPECT_TRUE(screen->bestResultLab()->isHidden());
      // The no-result label may not exist at all, so it is checked for null before its text is
      // read.
      ASSERT_NE(screen->textLab(), nullptr);
      EXPECT_EQ(screen->textLab()->text(), "暂无成绩");
      EXPECT_EQ(screen->titleLab()->text(), "还可考2次");
    }
    EXPECT_EQ(screen->lastScoreLB()->text(), c.last);
    EXPECT_EQ(screen->examTimeLab()->text(), c.time);
    EXPECT_EQ(screen->passlineLab()->text(), c.pass);
    EXPECT_EQ(ringSweepsFull(), c.sweeps);
  }
}

TEST_F(ExamOnlineInfoTest, EntryButtonFollowsTheExamState) {
  // Ten seconds after the default server time of 10:00:00, so the exam counts as not begun; the
  // other value is an hour before it and ends the exam.
  const plat::Value notYet = plat::Value("2026-03-01T10:00:10+08:00");
  const plat::Value past = plat::Value("2026-03-01T09:00:00+08:00");
  struct Case {
    const char* name;
    plat::Value overrides;
    const char* title;
    bool enabled;
    bool hintsHidden;
    bool noResult;
  };
  // The rows show which condition wins. An ended exam hides missing hours, while missing hours are
  // added to the title of an exam not yet open. Hours count only when has_course_hours is 1. For
  // an exam not taken and with mode 1, the title is 开始考试 when hours were required and met, but
  // 进入考试 when none were required. The user status is 0 for not taken, 1 for in progress, 2 for
  // waiting for marking and 3 for finished.
  const Case cases[] = {
      {"hours missing, open", with({{"has_course_hours", plat::Value(1)}}), "学时不足", false, false, true},
      {"hours missing, not open yet", with({{"has_course_hours", plat::Value(1)}, {"begin_time", notYet}}),
       "考试未开始,学时不足", false, false, true},
      {"hours missing, over", with({{"has_course_hours", plat::Value(1)}, {"end_time", past}}), "考试已结束",
       false, true, false},
      {"not open yet", with({{"begin_time", notYet}}), "考试未开始", false, false, false},
      {"over", with({{"end_time", past}}), "考试已结束", false, true, false},
      {"waiting for marking", with({{"user_status", plat::Value(2)}}), "主观题待批阅", false, false, false},
      {"finished, no attempts left",
       with({{"user_status", plat::Value(3)}, {"can_resit_times", plat::Value(0)}}), "考试已结束", false,
       true, false},
      {"hours met, mode, not taken",
       with({{"has_course_hours", plat::Value(1)},
             {"is_enough_hours", plat::Value(1)},
             {"mode", plat::Value(1)}}),
       "开始考试", true, false, false},
      {"hours met, mode, in progress",
       with({{"has_course_hours", plat::Value(1)},
             {"is_enough_hours", plat::Value(1)},
             {"mode", plat::Value(1)},
             {"user_status", plat::Value(1)}}),
       "进入考试", true, false, false},
      {"hours met, no mode, finished",
       with({{"has_course_hours", plat::Value(1)},
             {"is_enough_hours", plat::Value(1)},
             {"user_status", plat::Value(3)}}),
       "开始考试", true, false, false},
      {"no hours, mode, not taken", with({{"mode", plat::Value(1)}}), "进入考试", true, false, false},
      {"no hours, mode, finished", with({{"mode", plat::Value(1)}, {"user_status", plat::Value(3)}}),
       "开始考试", true, false, false},
      {"no hours, no mode, in progress", with({{"user_status", plat::Value(1)}}), "继续考试", true, false,
       false},
      {"unknown status", with({{"user_status", plat::Value(7)}}), "", false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    open(info(c.overrides));
    const auto button = screen->examBtn();
    EXPECT_EQ(button->titleForState(plat::kStateNormal), c.title);
    // The button's tag carries its state: 1 when a press may start the exam, 0 when not. Other
    // tests wait on it to learn that the button is ready.
    EXPECT_EQ(button->tag(), c.enabled ? 1 : 0);
    // The unknown status leaves the title empty, so that row skips the checks on the disabled
    // look.
    if (!c.enabled && *c.title) {
      EXPECT_FALSE(ui.canTap(button));
      EXPECT_EQ(button->currentBackgroundImage().name(), "btn_white_rect");
      EXPECT_EQ(button->titleColorForState(plat::kStateNormal), plat::Color::rgb255(21, 140, 219));
    } else if (c.enabled) {
      EXPECT_TRUE(ui.canTap(button));
    }
    // One label and one icon from different rows are checked, which covers the hints' text as well
    // as their pictures.
    EXPECT_EQ(screen->examItemLab(1)->isHidden(), c.hintsHidden);
    EXPECT_EQ(screen->iconImage(3)->isHidden(), c.hintsHidden);
    // A missing label and a hidden one both count as showing no notice.
    EXPECT_EQ(screen->textLab() != nullptr && !screen->textLab()->isHidden(), c.noResult);
  }
}

TEST_F(ExamOnlineInfoTest, WithoutRankingTheTitleSpansTheScreen) {
  open(info(with({{"exam_rank_status", plat::Value(0)}})));
  // With exam_rank_status 0 the ranking button is not created at all, so code that uses btn() has
  // to allow for null.
  EXPECT_EQ(screen->btn(), nullptr);
  EXPECT_TRUE(screen->sepLine()->isHidden());
  EXPECT_EQ(screen->titleLab()->frame().origin.x, 0);
  EXPECT_EQ(screen->titleLab()->frame().size.width, plat::Screen::main().bounds().size.width);
  EXPECT_EQ(screen->titleLab()->textAlignment(), plat::TextAlignment::Center);
}

TEST_F(ExamOnlineInfoTest, RankingOpensWithTheTrainAndTheTargetExam) {
  open(info());
  // Beside the ranking the attempts stand centred in their half, off the screen's edge.
  EXPECT_EQ(screen->titleLab()->textAlignment(), plat::TextAlignment::Center);
  ASSERT_TRUE(ui.tap(screen->btn())) << ui.lastFailure();
  ui.runAnimations();
  ASSERT_EQ(RecordingScreen::made.size(), 1u);
  const auto& rank = RecordingScreen::made[0];
  EXPECT_EQ(rank->name, "ExamRankViewController");
  // The ranking's trainId is the screen's target id, 11, and its examId is the target exam id, 44,
  // not the exam id 33. Both arrive as strings although open() set numbers.
  EXPECT_EQ(rank->properties["trainId"], plat::Value("11"));
  EXPECT_EQ(rank->properties["examId"], plat::Value("44"));
  EXPECT_EQ(navigation->topViewController(), rank);
}

TEST_F(ExamOnlineInfoTest, StartsANewExamThroughTheServer) {
  open(info());
  answer(kStartPath, startAnswer());
  ASSERT_TRUE(press()) << ui.lastFailure();
  // The exam screen is made only once the start call has been answered, so the test has to wait
  // before it reads made[0].
  ASSERT_TRUE(waitFor([] { return !RecordingScreen::made.empty(); }));
  ui.runAnimations();
  EXPECT_EQ(requestsTo(kStartPath), 1u);
  const auto& exam = RecordingScreen::made[0];
  EXPECT_EQ(exam->name, "ExamViewController");
  // A new attempt clears the learner's earlier exam data before it begins; a resumed one must not,
  // or the saved answers would be lost.
  EXPECT_TRUE(exam->cleaned);
  EXPECT_EQ(exam->properties["targetId"], plat::Value("11"));
  EXPECT_EQ(exam->properties["parperId"].intValue(), 78);
  EXPECT_EQ(exam->properties["questionMode"].intValue(), 5);
  // The server sends the question id as the number 601, and the exam screen receives it as a
  // string.
  EXPECT_EQ(exam->properties["questionIdArr"], plat::Value::array({plat::Value("601")}));
  EXPECT_EQ(exam->properties["TotalScore"].intValue(), 100);
  // The time limit and the end time come from the information answer, since the start answer holds
  // neither.
  EXPECT_EQ(exam->properties["limitSeconds"].doubleValue(), 7200);
  EXPECT_EQ(exam->properties["endTime"], plat::Value("2026-03-01T18:00:00+08:00"));
  EXPECT_EQ(exam->properties["answerTotalSecond"].intValue(), 0);
  EXPECT_EQ(navigation->topViewController(), exam);
}

TEST_F(ExamOnlineInfoTest, ResumesAnExamInProgressFromTheDeviceOnly) {
  // Stored before the screen opens, with user status 1 in the information answer; together they
  // lead to a resume.
  storeStartedPaper();
  open(info(with({{"user_status", plat::Value(1)}})));
  ASSERT_TRUE(press());
  // No wait is needed: with the paper already on the device, the exam opens within the press
  // itself.
  ASSERT_EQ(RecordingScreen::made.size(), 1u);
  EXPECT_FALSE(RecordingScreen::made[0]->cleaned);
  EXPECT_EQ(RecordingScreen::made[0]->properties["parperId"].intValue(), 77);
  EXPECT_EQ(requestsTo(kStartPath), 0u);
}

TEST_F(ExamOnlineInfoTest, ANotStartedExamIsStartedAfreshEvenWithAStoredPaper) {
  storeStartedPaper();
  // The stored paper is the same as in the resume test, but user status 0 makes the screen ask the
  // server and clean up first. The status decides, not the presence of a paper.
  open(info());
  answer(kStartPath, startAnswer());
  ASSERT_TRUE(press());
  ASSERT_TRUE(waitFor([] { return !RecordingScreen::made.empty(); }));
  EXPECT_EQ(requestsTo(kStartPath), 1u);
  EXPECT_TRUE(RecordingScreen::made[0]->cleaned);
}

TEST_F(ExamOnlineInfoTest, AFailedStartLetsTheLearnerTryAgain) {
  open(info());
  answer(kStartPath, R"({"message": "busy"})", 500);
  ASSERT_TRUE(press());
  // A second press while the call runs does not start another one.
  ASSERT_TRUE(press());
  // A tag of 1 marks the end of the failed call, so the tip and the request count are read only
  // after this.
  ASSERT_TRUE(waitFor([&] { return screen->examBtn()->tag() == 1; }));
  ASSERT_TRUE(appfw::TipCenter::shared().currentTip());
  EXPECT_EQ(appfw::TipCenter::shared().currentTip()->kind, appfw::TipKind::Failure);
  EXPECT_EQ(appfw::TipCenter::shared().currentTip()->text, "试卷加载失败");
  // Two presses but one request: the second came while the first call was still running.
  EXPECT_EQ(requestsTo(kStartPath), 1u);
  EXPECT_TRUE(RecordingScreen::made.empty());

  // Once the tip has gone (1.5 s, or longer while it is read), the button works again.
  time.advance(support::seconds(support::kPastAnyNotice));
  // The kept 500 answer serves this press too; only the second request matters here, not its
  // outcome.
  ASSERT_TRUE(press()) << ui.lastFailure();
  ASSERT_TRUE(waitFor([&] { return requestsTo(kStartPath) == 2; }));
}

TEST_F(ExamOnlineInfoTest, WithoutNetworkNothingStarts) {
  open(info());
  // The network goes down after open(), because the information call needs it.
  setOnline(false);
  ASSERT_TRUE(press());
  ASSERT_TRUE(appfw::TipCenter::shared().currentTip());
  EXPECT_EQ(appfw::TipCenter::shared().currentTip()->text, "网络连接失败，请稍后重试");
  EXPECT_EQ(screen->examBtn()->tag(), 0);
  // Gives a wrongly sent request time to arrive before the counts are checked for zero.
  settle();
  EXPECT_EQ(requestsTo(kStartPath), 0u);
  EXPECT_TRUE(RecordingScreen::made.empty());
}

TEST_F(ExamOnlineInfoTest, AFailedInformationCallOffersAReload) {
  answer(kInfoPath, R"({"message": "down"})", 500);
  // The screen is built by hand because open() expects an entity, which a failed call never
  // delivers. The target id is still needed, as it is part of the request path.
  screen = std::make_shared<ExamOnlineInfoViewController>();
  screen->setTargetId(plat::Value(11));
  showPushed(screen);
  ASSERT_TRUE(waitFor([&] { return !screen->infoEmptyView()->isHidden(); }));
  EXPECT_EQ(screen->infoEmptyView()->textLab()->text(), "考试信息加载失败");
  EXPECT_EQ(screen->entity(), nullptr);

  // The good answer must be in place before the tap, since tapping the empty view sends the
  // request again.
  answer(kInfoPath, info());
  ASSERT_TRUE(ui.tap(screen->infoEmptyView())) << ui.lastFailure();
  ASSERT_TRUE(waitFor([&] { return screen->entity() != nullptr; }));
  EXPECT_TRUE(screen->infoEmptyView()->isHidden());
  EXPECT_EQ(screen->titleLab()->text(), "还可考2次");
  // The count of two includes the failed first call.
  EXPECT_EQ(requestsTo(kInfoPath), 2u);
}

TEST_F(ExamOnlineInfoTest, ComingBackReloadsAndAnOpenedExamCanBeEntered) {
  open(info(with({{"begin_time", plat::Value("2026-03-01T10:00:10+08:00")}})));
  ASSERT_FALSE(ui.canTap(screen->examBtn()));

  // The learner looks at the ranking and comes back after the exam opened.
  answer(kInfoPath, info());
  // Opening the ranking covers the information screen, so popping it makes that screen appear
  // again and triggers the second information request. The button is then set anew from the new
  // answer.
  ASSERT_TRUE(ui.tap(screen->btn()));
  ui.runAnimations();
  navigation->popViewController(false);
  ui.settle();
  ASSERT_TRUE(waitFor([&] { return screen->examBtn()->tag() == 1; }));
  EXPECT_EQ(requestsTo(kInfoPath), 2u);
  EXPECT_EQ(screen->examBtn()->titleForState(plat::kStateNormal), "开始考试");
  answer(kStartPath, startAnswer());
  ASSERT_TRUE(press()) << ui.lastFailure();
  ASSERT_TRUE(waitFor([&] { return requestsTo(kStartPath) == 1; }));
}

TEST_F(ExamOnlineInfoTest, BackTellsTheListsAndLetsTheModelGo) {
  open(info());
  int refreshes = 0;
  // The callback refers to a local counter, so the observer is removed at the end of the test; a
  // later notification would otherwise write to a variable that is gone.
  const auto token = plat::NotificationCenter::defaultCenter()->addObserver(
      ExamOnlineInfoViewController::kRefreshNotification, [&](const plat::Notification&) { ++refreshes; });
  ASSERT_TRUE(ui.tap(screen->navigationView()->m_leftBtn())) << ui.lastFailure();
  ui.runAnimations();
  EXPECT_EQ(refreshes, 1);
  // Going back drops the model while the test still holds the screen, so the release comes from
  // the back action and not from the screen's destruction.
  EXPECT_EQ(screen->examInfoModel(), nullptr);
  EXPECT_NE(navigation->topViewController(), screen);
  plat::NotificationCenter::defaultCenter()->removeObserver(token);
}

}  // namespace
