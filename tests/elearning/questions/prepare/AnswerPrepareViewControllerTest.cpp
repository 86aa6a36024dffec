/*
 * Runs the exercise preparation screen against a loopback server, the real stores and a recording
 * answering screen, and checks which buttons, figures and requests result. The fixture registers
 * the recorder with the class factory, so whatever the screen passes on when it starts an attempt
 * or an analysis ends up in RecordingAnswerScreen::made. Tests prepare stored data and the
 * download first, then call open(), which pushes the screen with fixed ids and an exercise status.
 * Those ids recur in the paths, cache keys and stored objects, so they have to change together.
 * The factory entry, the two sources and the list of recorders are global and are reset when each
 * test ends.
 */
#include "elearning/questions/prepare/AnswerPrepareViewController.h"

#include <gtest/gtest.h>

#include <array>
#include <map>

#include "appframework/ObjectStore.h"
#include "appframework/TipCenter.h"
#include "elearning/questions/prepare/ElearningQuestionPrepare.h"
#include "elearning/questions/service/CPaperPart.h"
#include "elearning/questions/service/ElearningQuestionService.h"
#include "elearning/shell/ui/ElearningScreenFixture.h"
#include "platform/base/ClassFactory.h"
#include "platform/files/UserDefaults.h"
#include "platform/ui/KeyValueObserving.h"
#include "support/ReadingTimeSteps.h"
#include "support/RefusedWrite.h"
#include "uikit/QYVPersonChange.h"

namespace {

// The 5 and 6 match the targetId and courseId set in open(); with other ids the responses
// registered for these paths would not be found.
constexpr const char* kStartPath = "v3/P1/5/6/exercise/start";
constexpr const char* kBestPath = "v3/P1/5/6/exercise/getbestrueslt";

// The answering screen, as the class factory makes it: it records the properties it is given.
class RecordingAnswerScreen : public plat::ViewController {
 public:
  // The screen under test creates the recorder itself, so this list is how a test gets hold of it.
  // It owns the recorders, which keeps their properties readable after a pop.
  static inline std::vector<std::shared_ptr<RecordingAnswerScreen>> made;
  static constexpr const char* kKeys[] = {
      "taskId",        "targetId",        "courseId",          "catalogId",           "unitResourceId",
      "questionIdArr", "questionMode",    "exam_id",           "examTitle",           "examInfo",
      "exerciseType",  "questionCardArr", "answerTotalSecond", "answerHadCostSecond", "isHideAskAndNoteBtn"};
  // The table is built once and extends the base class's keys. The lambdas copy the key pointer,
  // which stays valid because it points to a string literal.
  static const plat::KeyTable& classKeys() {
    static const plat::KeyTable table = [] {
      plat::KeyTable keys(&plat::ViewController::classKeys());
      for (const char* key : kKeys)
        keys.add<RecordingAnswerScreen>(
            key,
            [key](const RecordingAnswerScreen& s) {
              // A property that was not set reads as null here; properties.count() tells it from
              // one set to null.
              return s.properties.count(key) ? s.properties.at(key) : plat::Value();
            },
            [key](RecordingAnswerScreen& s, const plat::Value& v) { s.properties[key] = v; });
      return keys;
    }();
    return table;
  }
  const plat::KeyTable* keyTable() const override { return &classKeys(); }
  // Reading with [] inserts a null entry, so a check that a property was not passed has to use
  // count().
  std::map<std::string, plat::Value> properties;
};

class AnswerPrepareTest : public ElearningScreenTest {
 protected:
  AnswerPrepareTest() {
    ElearningQuestionService::start();
    ElearningQuestionPrepare::start();
    RecordingAnswerScreen::made.clear();
    // Registered under the name the screen asks the factory for, so opening an attempt creates a
    // recorder, listed in order of creation.
    plat::ClassFactory::shared().registerClass(AnswerPrepareViewController::kAnswerScreenClass, [] {
      auto screen = std::make_shared<RecordingAnswerScreen>();
      RecordingAnswerScreen::made.push_back(screen);
      return std::static_pointer_cast<plat::Object>(screen);
    });
    BestResultModel::setLastStudyTargetSource([] { return plat::Value(5); });
    AnswerPrepareViewController::setDownloadInfoSource(
        [this](const std::string& key) -> std::optional<AnswerPrepareDownloadTask> {
          // Noting the key shows how often, and for which resource, the screen looks for a
          // download.
          asked.push_back(key);
          return download;
        });
    writeTexts(R"("ls_exercise_totally_a_questions" = "%d questions";)");
    server.respond("POST", std::string("/main/") + kBestPath, 200,
                   R"({"total_count": 10, "done_count": 9, "correct_count": 6})");
    // The ids 901 and 902 differ from the 801 of the downloaded paper, so a test can tell which
    // source served the questions.
    server.respond("POST", std::string("/main/") + kStartPath, 200,
                   R"({"serial_id": "S1", "paper_part": [{"title": "Part", "question_ids": [901, 902]}]})");
  }
  // The download source captures this fixture, so it must be dropped before the fixture goes away.
  ~AnswerPrepareTest() override {
    plat::ClassFactory::shared().unregisterClass(AnswerPrepareViewController::kAnswerScreenClass);
    AnswerPrepareViewController::setDownloadInfoSource(nullptr);
    BestResultModel::setLastStudyTargetSource(nullptr);
    RecordingAnswerScreen::made.clear();
  }

  // Everything is set before showPushed(), so the labels and requests of the first appearance
  // already use these values. The status decides the buttons.
  std::shared_ptr<AnswerPrepareViewController> open(int status) {
    screen = std::make_shared<AnswerPrepareViewController>();
    screen->catalogTitle = "Chapter 3";
    screen->answerTitle = "Fire safety";
    screen->answerCount = 10;
    screen->targetId = 5;
    screen->courseId = 6;
    screen->catalogId = 7;
    screen->unitResourceId = plat::Value(77);
    screen->exerciseType = plat::Value(4);
    screen->exerciseStatus = plat::Value(status);
    screen->taskId = "T9";
    showPushed(screen);
    EXPECT_TRUE(settle());
    ui.settle();
    return screen;
  }
  std::string text(const std::shared_ptr<plat::Label>& label) const { return label->text(); }
  std::string percentText() const {
    const auto& attributed = screen->precentLabel()->attributedText();
    return attributed ? attributed->string() : "";
  }
  // Uses the same resource id as open(), so the flag a test saves or removes is the one the screen
  // reads.
  static std::shared_ptr<GetExerciseStatusModel> statusModel() {
    auto model = appfw::Model::create<GetExerciseStatusModel>();
    model->ids.unitResourceId = plat::Value(77);
    return model;
  }
  // Stores a best result under the model's own cache key. Course 6 and resource 77 must match
  // open(), or the screen would not find it.
  static void storeBest(int total, int done, int correct) {
    auto model = appfw::Model::create<BestResultModel>();
    model->courseId = plat::Value(6);
    model->unitResourceId = plat::Value(77);
    auto entity = std::make_shared<BestResultEntity>();
    entity->setTotalCount(plat::Value(total));
    entity->setDoneCount(plat::Value(done));
    entity->setCorrectCount(plat::Value(correct));
    EXPECT_TRUE(appfw::ObjectStore::saveObject(entity, model->getCacheKey()));
  }
  // A downloaded pack: the finished task and the stored paper of resource 77.
  void downloadFinished(bool withPaper = true) {
    download = AnswerPrepareDownloadTask{AnswerPrepareDownloadTask::kStatusFinished, "77_42"};
    // Leaving out the paper gives a download marked as finished whose questions are missing.
    if (!withPaper) return;
    auto model = appfw::Model::create<ExerciseStartModel>();
    model->ids.unitResourceId = plat::Value(77);
    // The stored form names its fields differently from the server's reply: "SerialId" here,
    // "serial_id" there.
    auto data = appfw::ActiveObject::fromDictionaryAs<ExerciseStartData>(plat::Value::fromJSON(
        R"({"SerialId": "S0", "unitResourceId": 77, "PaperPart": [{"Title": "Part", "QuestionIds": [801]}]})"));
    EXPECT_TRUE(appfw::ObjectStore::saveObject(data, model->getCacheKey()));
  }
  // Returns whether the tap landed. Running the animations lets a push finish before the caller
  // looks at the navigation stack.
  bool tapAndSettle(const std::shared_ptr<plat::Button>& button) {
    const bool tapped = ui.tap(button);
    settle();
    ui.runAnimations();
    return tapped;
  }
  // Account and resource are both part of the key, which is why another account's state survives a
  // restart.
  static std::string key(const std::string& prefix) { return BaseModel::cacheKeyOf({prefix, "alice", "77"}); }
  std::string tipText() const {
    const auto& tip = appfw::TipCenter::shared().currentTip();
    return tip ? tip->text : "";
  }

  std::shared_ptr<AnswerPrepareViewController> screen;
  // The source reads this at each call, so a test may change it while the screen is open. Empty
  // means there is no download.
  std::optional<AnswerPrepareDownloadTask> download;
  std::vector<std::string> asked;
};

TEST_F(AnswerPrepareTest, ShowsTheExerciseOnceItsDataIsIn) {
  open(0);
  EXPECT_FALSE(screen->view()->isHidden());
  EXPECT_EQ(screen->navigationView()->m_titleLabel()->text(), "Chapter 3");
  EXPECT_EQ(text(screen->answerTitleLabel()), "Fire safety");
  EXPECT_EQ(text(screen->answerSubTitleLabel()), "10 questions");
  // The best result is requested once, even though status 0 keeps its view hidden.
  EXPECT_EQ(requestsTo(kBestPath), 1u);
}

TEST_F(AnswerPrepareTest, TheStatusDecidesTheButtonsAndTheBestResult) {
  struct Case {
    const char* name;
    int status;
    bool firstStudy;
    const char* title;
    bool explainHidden;
    bool bestHidden;
  };
  // The second and third rows share status 1 and differ by the first-study flag: during a first
  // attempt there is no earlier result to show.
  const Case cases[] = {
      {"not started", 0, false, "开始练习", true, true},
      {"first attempt running", 1, true, "继续上次练习", true, true},
      {"started before", 1, false, "继续上次练习", true, false},
      {"finished", 2, false, "重新练习", false, false},
      // An unknown status leaves the buttons as they were built.
      {"unknown", 3, false, "开始练习", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The flag is stored and outlives one round of the loop, so each case sets or removes it
    // explicitly.
    if (c.firstStudy)
      statusModel()->saveFirstStudyStatus();
    else
      statusModel()->removeFirstStudyStatus();
    open(c.status);
    EXPECT_EQ(screen->praticeButton()->titleForState(plat::kStateNormal), c.title);
    EXPECT_EQ(screen->explainButton()->isHidden(), c.explainHidden);
    EXPECT_EQ(screen->bestScoreView()->isHidden(), c.bestHidden);
    // The flag was removed just before, so finding it now proves that opening an exercise not yet
    // started saves it.
    if (c.status == 0) {
      EXPECT_TRUE(statusModel()->getFirstStudyStatus());
    }
    if (c.status == 3) {
      EXPECT_EQ(screen->praticeButton()->titleColorForState(plat::kStateNormal),
                plat::Color::rgb255(0x33, 0x33, 0x33));
    }
  }
}

// Right is the correct count, wrong is done minus correct, and undone is total minus done. For 10
// / 9 / 6 that gives 6, 3 and 1, with 6 of 10 as 60%.
TEST_F(AnswerPrepareTest, BestResultNeverFallsBelowWhatTheDeviceKnows) {
  struct Case {
    const char* name;
    std::optional<std::array<int, 3>> stored;  // total, done, correct
    const char* server;                        // nullptr: the default 10 / 9 / 6
    bool online;
    const char* right;
    const char* wrong;
    const char* undone;
    const char* percent;
  };
  // The stored 10 / 10 / 8 beats the server's 6 correct answers. The percentage drops its
  // fraction, so 2 of 3 gives 66%. For 29 of 100, multiplying the binary fraction 0.29 by 100
  // falls just short of 29 and would show 28%.
  const Case cases[] = {
      {"server result", std::nullopt, nullptr, true, "6", "3", "1", "60%"},
      {"server below the stored one", std::array{10, 10, 8}, nullptr, true, "8", "2", "0", "80%"},
      {"offline: stored only", std::array{3, 3, 2}, nullptr, false, "2", "1", "0", "66%"},
      {"offline, nothing stored", std::nullopt, nullptr, false, "0", "0", "0", "0%"},
      {"truncated, not rounded down by the division", std::nullopt,
       R"({"total_count": 100, "done_count": 50, "correct_count": 29})", true, "29", "21", "50", "29%"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Results saved in an earlier round would otherwise count as known to the device and raise the
    // next case's figures.
    EXPECT_TRUE(appfw::ObjectStore::removeAllObjects(BestResultEntity::activeClass().name()));
    if (c.stored) storeBest((*c.stored)[0], (*c.stored)[1], (*c.stored)[2]);
    if (c.server) server.respond("POST", std::string("/main/") + kBestPath, 200, c.server);
    setOnline(c.online);
    // Requests of earlier rounds must go, so that the count below covers this opening alone.
    server.clearRequests();
    open(2);
    EXPECT_EQ(requestsTo(kBestPath), c.online ? 1u : 0u);
    EXPECT_EQ(text(screen->rightCountLabel()), c.right);
    EXPECT_EQ(text(screen->wrongCountLabel()), c.wrong);
    EXPECT_EQ(text(screen->undoCountLabel()), c.undone);
    EXPECT_EQ(percentText(), c.percent);
  }
  // The figure is large, the per-cent sign small.
  const auto& attributed = *screen->precentLabel()->attributedText();
  // The last case leaves "29%", so the first character is a digit and the last one the sign.
  EXPECT_EQ(attributed.attributesAt(0).font->pointSize(), 44);
  EXPECT_EQ(attributed.attributesAt(attributed.length() - 1).font->pointSize(), 14);
}

TEST_F(AnswerPrepareTest, RestartClearsTheSavedAnsweringStateAndStartsOnTheServer) {
  const auto defaults = plat::UserDefaults::standard();
  // The saved state lies in two stores: answers and question index in the user defaults, the
  // question card in the object store. A restart has to clear both.
  EXPECT_TRUE(defaults->setObject(plat::Value("[\"A\", 1]"), key("AnswerCtrlUserAnswer")));
  EXPECT_TRUE(defaults->setObject(plat::Value("5"), key("AnswerCtrlLastQuestionIndex")));
  auto part = std::make_shared<CPaperPart>();
  part->setTitle(plat::Value("Part"));
  EXPECT_TRUE(appfw::ObjectStore::saveObject(part, key("AnswerCtrlLastQuestionCardData")));
  // Another account's state stays.
  const std::string otherKey = BaseModel::cacheKeyOf({"AnswerCtrlUserAnswer", "bob", "77"});
  EXPECT_TRUE(defaults->setObject(plat::Value("kept"), otherKey));

  open(2);
  ASSERT_TRUE(tapAndSettle(screen->praticeButton())) << ui.lastFailure();
  EXPECT_TRUE(defaults->objectForKey(key("AnswerCtrlUserAnswer")).isNull());
  EXPECT_FALSE(
      appfw::ObjectStore::readText(CPaperPart::activeClass().name(), key("AnswerCtrlLastQuestionCardData")));
  // The index is not removed but set back to the first question, as the text "0".
  EXPECT_EQ(defaults->objectForKey(key("AnswerCtrlLastQuestionIndex")), plat::Value("0"));
  EXPECT_EQ(defaults->objectForKey(otherKey), plat::Value("kept"));

  // The questions come from the server here, so the answering screen appears only after the reply.
  ASSERT_TRUE(waitFor([] { return !RecordingAnswerScreen::made.empty(); }));
  ui.runAnimations();
  std::vector<LoopbackHttpRequest> starts;
  for (const auto& request : server.requests())
    if (request.path == std::string("/main/") + kStartPath) starts.push_back(request);
  ASSERT_EQ(starts.size(), 1u);
  // True asks for a new attempt; the analysis sends the same request with false.
  EXPECT_EQ(field(starts[0], "isStart"), "true");
  EXPECT_EQ(field(starts[0], "unitResourceId"), "77");
  const auto& answering = RecordingAnswerScreen::made[0];
  // Mode 4 is for answering, and mode 2 is what the explain button passes.
  EXPECT_EQ(answering->properties["questionMode"].intValue(), 4);
  EXPECT_EQ(answering->properties["taskId"], plat::Value("T9"));
  EXPECT_EQ(answering->properties["unitResourceId"].intValue(), 77);
  // The attempt's id is the serial_id of the server's reply.
  EXPECT_EQ(answering->properties["exam_id"], plat::Value("S1"));
  EXPECT_EQ(answering->properties["examTitle"], plat::Value("Fire safety"));
  // The reply has numbers, while the answering screen receives the ids as text.
  EXPECT_EQ(answering->properties["questionIdArr"],
            plat::Value::array({plat::Value("901"), plat::Value("902")}));
  EXPECT_EQ(answering->properties["answerTotalSecond"].intValue(), 0);
  EXPECT_EQ(answering->properties.count("isHideAskAndNoteBtn"), 0u);
  EXPECT_EQ(navigation->topViewController(), answering);
}

// A restart whose clearing the store refuses would bring the old answers back at the next start:
// the attempt does not begin, the answers stay as stored and the learner is told.
TEST_F(AnswerPrepareTest, ARestartTheStoreRefusesBeginsNoAttemptAndSaysSo) {
  const auto defaults = plat::UserDefaults::standard();
  EXPECT_TRUE(defaults->setObject(plat::Value("[\"A\", 1]"), key("AnswerCtrlUserAnswer")));
  EXPECT_TRUE(defaults->setObject(plat::Value("5"), key("AnswerCtrlLastQuestionIndex")));
  // Writes the old state to the file first, so there is something on disk to keep when the next
  // write is refused.
  EXPECT_TRUE(defaults->synchronize());
  open(2);
  server.clearRequests();
  {
    // The refusal lasts as long as this object, so the tap and the look at the notice belong
    // inside the block.
    support::RefusedFile refused(defaults->path());
    ASSERT_TRUE(tapAndSettle(screen->praticeButton())) << ui.lastFailure();
    EXPECT_EQ(support::hudTexts(screen->view()), (std::vector<std::string>{QYVPersonChange::notSavedText()}));
  }
  EXPECT_EQ(defaults->objectForKey(key("AnswerCtrlUserAnswer")), plat::Value("[\"A\", 1]"));
  // The index must not have become "0" either: clearing applies to both values or to neither.
  EXPECT_EQ(defaults->objectForKey(key("AnswerCtrlLastQuestionIndex")), plat::Value("5"));
  EXPECT_EQ(server.requestCount(), 0u);
  EXPECT_TRUE(RecordingAnswerScreen::made.empty());
}

TEST_F(AnswerPrepareTest, OfflineWithoutADownloadRestartOnlyClearsTheState) {
  EXPECT_TRUE(
      plat::UserDefaults::standard()->setObject(plat::Value("5"), key("AnswerCtrlLastQuestionIndex")));
  // Opened online with status 2, which shows the explain button; the connection goes afterwards,
  // so both taps happen offline.
  open(2);
  setOnline(false);
  server.clearRequests();
  ASSERT_TRUE(tapAndSettle(screen->praticeButton()));
  ASSERT_TRUE(tapAndSettle(screen->explainButton()));
  // The restart clears the state before it looks for questions, so the index is back at "0"
  // although no attempt opens.
  EXPECT_EQ(plat::UserDefaults::standard()->objectForKey(key("AnswerCtrlLastQuestionIndex")),
            plat::Value("0"));
  EXPECT_EQ(server.requestCount(), 0u);
  EXPECT_TRUE(RecordingAnswerScreen::made.empty());
  // One question per tap; opening the screen does not ask for the download.
  EXPECT_EQ(asked, (std::vector<std::string>{"77", "77"}));
}

TEST_F(AnswerPrepareTest, AFinishedDownloadServesOfflineInBothModes) {
  downloadFinished();
  open(1);
  setOnline(false);
  server.clearRequests();
  ASSERT_TRUE(tapAndSettle(screen->praticeButton()));
  // The answering screen covers the buttons, so it has to go before the second tap.
  navigation->popViewController(false);
  ui.settle();
  // Status 1 hides the explain button; it is shown by hand to reach the analysis from the same
  // screen.
  screen->explainButton()->setHidden(false);
  ASSERT_TRUE(tapAndSettle(screen->explainButton())) << ui.lastFailure();
  ASSERT_EQ(RecordingAnswerScreen::made.size(), 2u);
  EXPECT_EQ(RecordingAnswerScreen::made[0]->properties["questionMode"].intValue(), 4);
  EXPECT_EQ(RecordingAnswerScreen::made[1]->properties["questionMode"].intValue(), 2);
  // 801 comes from the stored paper, which shows that the pack was used.
  EXPECT_EQ(RecordingAnswerScreen::made[0]->properties["questionIdArr"],
            plat::Value::array({plat::Value("801")}));
  EXPECT_EQ(server.requestCount(), 0u);
}

TEST_F(AnswerPrepareTest, OnlineTheStartPrefersThePackAndTheAnalysisTheServer) {
  downloadFinished();
  open(2);
  server.clearRequests();
  // The recorder is there right after the tap, without waiting for a reply, because the pack
  // already holds the questions.
  ASSERT_TRUE(tapAndSettle(screen->praticeButton()));
  ASSERT_EQ(RecordingAnswerScreen::made.size(), 1u);
  EXPECT_EQ(requestsTo(kStartPath), 0u);
  navigation->popViewController(false);
  ui.settle();

  ASSERT_TRUE(tapAndSettle(screen->explainButton()));
  ASSERT_TRUE(waitFor([] { return RecordingAnswerScreen::made.size() == 2; }));
  // The single request is the analysis; coming back to the screen has not asked for the best
  // result again.
  ASSERT_EQ(server.requests().size(), 1u);
  EXPECT_EQ(field(server.requests()[0], "isStart"), "false");
  EXPECT_EQ(RecordingAnswerScreen::made[1]->properties["questionMode"].intValue(), 2);
}

TEST_F(AnswerPrepareTest, FailuresShowATipAndOpenNothing) {
  // The device is online, yet a finished download without its paper gives a tip and does not fall
  // back to the server.
  downloadFinished(/*withPaper=*/false);
  open(0);
  ASSERT_TRUE(tapAndSettle(screen->praticeButton()));
  EXPECT_EQ(tipText(), "练习数据不完整，请重新下载");

  // Without a download the start goes to the server, which now fails.
  download.reset();
  server.respond("POST", std::string("/main/") + kStartPath, 500, R"({"message": "busy"})");
  time.advance(support::seconds(support::kPastAnyNotice));  // the tip has gone
  ASSERT_TRUE(tapAndSettle(screen->praticeButton())) << ui.lastFailure();
  // The learner sees a fixed text, not the server's "busy".
  ASSERT_TRUE(waitFor([&] { return tipText() == "加载数据失败"; }));
  EXPECT_TRUE(RecordingAnswerScreen::made.empty());
  // The loading view must also go after a failure, or it would stay over the buttons.
  EXPECT_TRUE(screen->loadingView()->isHidden());
}

TEST_F(AnswerPrepareTest, TheAnsweringScreenClosesItWhenTheLearnerLeaves) {
  open(0);
  const auto center = plat::NotificationCenter::defaultCenter();
  // The command travels in the notification's user info under kMsgCenterKey; the name decides
  // whether the screen reacts.
  const auto command = [&](const char* name) {
    center->post(AnswerPrepareViewController::kAnswerNotification, plat::Value(),
                 plat::Value::dictionary({{AnswerPrepareViewController::kMsgCenterKey, plat::Value(name)}}));
    ui.runAnimations();
  };
  command("answerViewPopCtrl");
  // Another command on the same notification leaves the screen open.
  EXPECT_EQ(navigation->topViewController(), screen);
  command(AnswerPrepareViewController::kCloseCommand);
  EXPECT_NE(navigation->topViewController(), screen);
  // The test still holds the screen, so its observers were removed by leaving and not by its
  // destruction.
  EXPECT_TRUE(screen->myBestResultModel()->observers().empty());
}

TEST_F(AnswerPrepareTest, StartAnswerAsksTheOpenerForANewAttempt) {
  open(0);
  std::vector<plat::Value> received;
  const auto token = plat::NotificationCenter::defaultCenter()->addObserver(
      AnswerPrepareViewController::kPrepareNotification,
      [&](const plat::Notification& notification) { received.push_back(notification.userInfo); });
  screen->startAnswer();
  // Removed before the first ASSERT, which may return early: the observer refers to the local list
  // and must not outlive it.
  plat::NotificationCenter::defaultCenter()->removeObserver(token);
  ASSERT_EQ(received.size(), 1u);
  // The screen does not start the attempt itself here; it posts this command for whoever opened
  // it.
  EXPECT_EQ(received[0]["MsgCenter_Key"], plat::Value("answerViewRepratice"));
}

}  // namespace
