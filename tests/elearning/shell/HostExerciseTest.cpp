// An exercise a host app starts: the component's event before the home loads, then the home
// opens the answer screen from a finished download or from the server once the account's token
// is there, and every failure pops back to the root and clears the flag (all on the manual
// clock).

#include <gtest/gtest.h>

#include "elearning/downloads/JWDownload/JWDownloadManage.h"
#include "elearning/downloads/JWDownload/JWDownloadRecord.h"
#include "elearning/questions/service/ExerciseStartModel.h"
#include "elearning/shell/Elearning2Component.h"
#include "elearning/shell/StudyHomeFixture.h"
#include "elearning/shell/ui/RZPubFunction.h"
#include "platform/app/Device.h"
#include "platform/base/SharedInstance.h"
#include "platform/ui/NavigationController.h"

namespace {

using plat::Value;

constexpr const char* kStartPath = "/main/v3/P1/8/9/exercise/start";
constexpr const char* kPaper =
    R"({"serial_id": "S-1", "summary": "sum", "paper_part": [{"title": "T", "question_ids": [5, 6]}]})";

class HostExercise : public StudyHomeTest {
 protected:
  // The account the home remembers is the learner's own uid: the home writes it so, and another
  // one would count as a change of account, which withholds the token.
  HostExercise() {
    signInLearner();
    setAccount("1001");
  }
  ~HostExercise() override { plat::SharedInstance<JWDownloadManage>::reset(); }
  // The host's order: the page, then the event, then the page is shown (pushed over a root).
  std::shared_ptr<ZUQStudyVC> start(const Value& ids) {
    home = ZUQStudyVC::create();
    std::make_shared<Elearning2Component>()->receive_exam_event(Value(), ids);
    showPushed(home);
    return home;
  }
  static Value allIds() {
    return Value::dictionary({{"resourceId", Value("77")},
                              {"courseId", Value("9")},
                              {"targetId", Value("8")},
                              {"catalogId", Value("2")},
                              {"exerciseType", Value("1")}});
  }
  static bool flagSet() { return plat::UserDefaults::standard()->boolForKey(ZUQStudyVC::kOvrinExamEventKey); }
  std::shared_ptr<ModuleStandIn> answerScreen() const {
    return as<ModuleStandIn>(navigation->topViewController());
  }
  bool abortedToRoot() const { return navigation->viewControllers().size() == 1 && !flagSet(); }

  std::shared_ptr<ZUQStudyVC> home;
};

TEST_F(HostExercise, TheServersPaperOpensTheAnswerScreenWithoutTheTabs) {
  storeAccountToken();
  server.respond("POST", kStartPath, 200, kPaper);
  start(allIds());
  ASSERT_TRUE(waitFor([&] { return answerScreen() != nullptr; }))
      << "flag " << flagSet() << " tip " << tipText() << " stack " << navigation->viewControllers().size()
      << " left " << (home->leftBtn() != nullptr) << " requests " << server.requestCount() << " online "
      << RZPubFunction::isConnectNetWork() << " token " << home->hasToken() << ui.describe();
  EXPECT_FALSE(home->leftBtn());
  EXPECT_FALSE(home->allStudyVC());
  const auto sent = server.requests().back();
  EXPECT_EQ(field(sent, "unitResourceId"), "77");
  EXPECT_EQ(field(sent, "exerciseType"), "1");
  EXPECT_EQ(field(sent, "isStart"), "true");
  const auto& values = answerScreen()->values;
  EXPECT_EQ(values["exam_id"], Value("S-1"));
  EXPECT_EQ(values["questionMode"], Value(4));
  EXPECT_EQ(values["unitResourceId"].longLongValue(), 77);
  EXPECT_EQ(values["answerTotalSecond"], Value(0LL));
  EXPECT_TRUE(values["isHideAskAndNoteBtn"].isNull());
  // The flag stays while the answer screen runs.
  EXPECT_TRUE(flagSet());
}

TEST_F(HostExercise, AFinishedDownloadWinsOverTheNetwork) {
  // The paper of resource 77 as an earlier start stored it, and its finished download.
  server.respond("POST", kStartPath, 200, kPaper);
  auto earlier = appfw::Model::create<ExerciseStartModel>();
  earlier->ids = {8, 9, 2, 77, 1};
  earlier->isStart = Value(false);
  earlier->firstPage();
  ASSERT_TRUE(settle());
  ASSERT_TRUE(earlier->exerciseStartData());
  JWDownloadRecord record;
  record.key = Value("77_1001");
  record.status = Value(2);
  ASSERT_TRUE(record.save());
  plat::SharedInstance<JWDownloadManage>::reset();
  server.clearRequests();
  storeAccountToken();

  start(allIds());
  ASSERT_TRUE(waitFor([&] { return answerScreen() != nullptr; }));
  EXPECT_EQ(server.requestCount(), 0u);
  EXPECT_EQ(answerScreen()->values["questionMode"], Value(4));  // started, not reviewed
}

TEST_F(HostExercise, WithoutATokenFourChecksThenTheAbortPopsToTheRoot) {
  // Half a second apart, a whole second on systems before 8.0.
  for (const auto& [version, interval] : {std::pair{"10.3.1", 500}, std::pair{"7.1", 1000}}) {
    auto facts = plat::Device::current();
    facts.systemVersion = version;
    plat::Device::set(facts);
    start(allIds());
    for (int check = 1; check <= 3; ++check) {
      advance(interval);
      EXPECT_EQ(tipText(), "") << version << " check " << check;
    }
    advance(interval - 1);
    EXPECT_EQ(tipText(), "") << version;
    advance(1);
    EXPECT_EQ(tipText(), "数据获取失败") << version;
    EXPECT_EQ(navigation->viewControllers().size(), 2u);
    advance(299);
    EXPECT_TRUE(flagSet());
    advance(1);
    EXPECT_TRUE(abortedToRoot()) << version;
    EXPECT_EQ(server.requestCount(), 0u);
    appfw::TipCenter::shared().dismissTips();
  }
  plat::Device::reset();
}

TEST_F(HostExercise, ATokenArrivingBetweenTheSecondAndThirdCheckStartsAtTheThird) {
  server.respond("POST", kStartPath, 200, kPaper);
  start(allIds());
  advance(1000);
  storeAccountToken();
  EXPECT_EQ(server.requestCount(), 0u);
  advance(500);
  ASSERT_TRUE(waitFor([&] { return answerScreen() != nullptr; }));
  EXPECT_EQ(server.requestCount(), 1u);
}

// The e-learning sign-in remembers the account name; the home keeps the same thing under the
// same key, so an exercise opened after that sign-in finds the token. A uid stored by an earlier
// run is the same account too.
TEST_F(HostExercise, TheHomeKeepsTheAccountNameTheSignInRemembered) {
  UCManager::getCurrentUser()->user()->setUserName("alice");
  storeAccountToken();
  for (const char* stored : {"alice", "1001"}) {
    EXPECT_TRUE(plat::UserDefaults::standard()->setObject(Value(stored), ZUQStudyVC::kLastLoginAccountKey));
    const auto opened = ZUQStudyVC::create();
    EXPECT_FALSE(opened->lastLoginAccountHasChanged()) << stored;
    EXPECT_TRUE(opened->hasToken()) << stored;
    EXPECT_EQ(plat::UserDefaults::standard()->stringForKey(ZUQStudyVC::kLastLoginAccountKey), "alice");
  }
  EXPECT_TRUE(plat::UserDefaults::standard()->setObject(Value("bob"), ZUQStudyVC::kLastLoginAccountKey));
  EXPECT_TRUE(ZUQStudyVC::create()->lastLoginAccountHasChanged());
}

TEST_F(HostExercise, AnotherAccountSinceTheLastRunNeverHasTheToken) {
  EXPECT_TRUE(
      plat::UserDefaults::standard()->setObject(Value("someone else"), ZUQStudyVC::kLastLoginAccountKey));
  storeAccountToken();
  start(allIds());
  EXPECT_TRUE(home->lastLoginAccountHasChanged());
  EXPECT_FALSE(home->hasToken());
  advance(2000);
  EXPECT_EQ(tipText(), "数据获取失败");
  advance(300);
  EXPECT_TRUE(abortedToRoot());
}

TEST_F(HostExercise, FailuresShowTheirTipAndAbort) {
  struct Case {
    const char* name;
    Value ids;
    bool online;
    int status;
    const char* tip;
  };
  const Value noCourse = Value::dictionary(
      {{"resourceId", Value("77")}, {"targetId", Value("8")}, {"exerciseType", Value("1")}});
  for (const auto& c : {Case{"ids missing", noCourse, true, 200, "考试数据加载失败，请稍候重试"},
                        Case{"offline", allIds(), false, 200, "暂无网络，稍候重试"},
                        Case{"server error", allIds(), true, 500, "考试数据获取失败"}}) {
    storeAccountToken();
    setOnline(c.online);
    server.respond("POST", kStartPath, c.status, c.status == 200 ? kPaper : R"({"message": "down"})");
    start(c.ids);
    ASSERT_TRUE(waitFor([&] { return tipText() == c.tip; })) << c.name << ": " << tipText();
    advance(300);
    EXPECT_TRUE(abortedToRoot()) << c.name;
    appfw::TipCenter::shared().dismissTips();
  }
}

TEST_F(HostExercise, WithoutAResourceIdTheNormalHomeIsBuiltAndTheFlagStays) {
  start(Value::dictionary({{"courseId", Value("9")}}));
  EXPECT_TRUE(home->leftBtn());
  EXPECT_TRUE(flagSet());
}

}  // namespace
