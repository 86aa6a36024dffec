// How answers become records: null numbers and flags, unexpected shapes, the batch comment list,
// the synchronous counter and the timing log.

#include <future>

#include "rest/VXRExtraErrorInfo.h"
#include "social/interaction/CmtIrtCommentService.h"
#include "social/interaction/CmtIrtCounterService.h"
#include "social/interaction/CmtIrtTimeCostRecord.h"
#include "social/interaction/InteractionFixture.h"
#include "support/BadAnswers.h"
#include "support/LogCapture.h"
#include "support/RunMainUntil.h"

namespace {

using namespace std::chrono_literals;

class CmtIrtAnswerTest : public InteractionTest {
 protected:
  static bool logged(LogCapture& log, const std::string& text) {
    return log.all().find(text) != std::string::npos;
  }
};

TEST_F(CmtIrtAnswerTest, NullNumbersAndFlagsReadAsZeroAndNo) {
  answerEverything(200, R"({"id": "p1", "comment": 3, "praise": null, "favor": 2.9, "is_praised": null,
                            "is_favored": 1, "unknown": [1]})");
  Outcome<CmtIrtObjectCounter> counter;
  manager->counterService()->getObjectCounter("FORUM", "OBJECT", "p1", counter.success(), counter.failure());
  ASSERT_TRUE(counter.wait());
  ASSERT_EQ(counter.successes.size(), 1u);
  EXPECT_EQ(counter.successes[0], (CmtIrtObjectCounter{"p1", 3, 0, 2, false, true}));

  answerEverything(200, R"({"uid": 7, "at_object": 1, "at_comment": null, "comment": 4, "praise": 5})");
  Outcome<CmtIrtUnreadCounter> unread;
  manager->counterService()->getObjectUnreadCounter("FORUM", unread.success(), unread.failure());
  ASSERT_TRUE(unread.wait());
  ASSERT_EQ(unread.successes.size(), 1u);
  EXPECT_EQ(unread.successes[0], (CmtIrtUnreadCounter{7, 1, 0, 0, 4, 5}));

  answerEverything(200, R"({"count": null, "object_counter": {"praise": 2, "is_praised": true},
                            "items": [{"irt_id": 12345, "uid": null, "irt_type": "PRAISE",
                                       "comment": {"cmt_id": 9, "content": "@you", "geo": {"city": "Hangzhou"}}}]})");
  Outcome<CmtIrtInterActionList> praisers;
  manager->interactionService()->getObjectPraiseList("FORUM", "OBJECT", "p1", 0, 0, praisers.success(),
                                                     praisers.failure());
  ASSERT_TRUE(praisers.wait());
  ASSERT_EQ(praisers.successes.size(), 1u);
  const auto& list = praisers.successes[0];
  EXPECT_EQ(list.count, 0u);
  ASSERT_TRUE(list.objectCounter);
  EXPECT_TRUE(list.objectCounter->isPraised);
  ASSERT_EQ(list.interactionList.size(), 1u);
  EXPECT_EQ(list.interactionList[0].interactionID, 12345u);
  ASSERT_TRUE(list.interactionList[0].comment);
  EXPECT_EQ(list.interactionList[0].comment->geography->city, "Hangzhou");
  EXPECT_FALSE(list.interactionList[0].geography);
}

TEST_F(CmtIrtAnswerTest, AnAnswerOfAnotherShapeFailsOnceAndIsLogged) {
  LogCapture log;
  for (const char* answer : {R"([1, 2])", R"({"count": "many"})", R"({"items": [{"cmt_id": "x"}]})", ""}) {
    SCOPED_TRACE(answer);
    answerEverything(200, answer);
    Outcome<CmtIrtCommentList> outcome;
    manager->commentService()->getCommentList("FORUM", "p1", 0, 0, outcome.success(), outcome.failure());
    ASSERT_TRUE(outcome.wait());
    plat::RunLoop::runUntilIdle();
    EXPECT_EQ(outcome.failures.size(), 1u);
    EXPECT_TRUE(outcome.successes.empty());
  }
  EXPECT_TRUE(
      logged(log,
             "modelOfClass:fromJSONDictionary:requestURI:success:failure: error code = 3, description = "
             "CmtIrtCommentList: the member \"count\" is"));
}

// The answer is held to its record's field table before the service reads it.
TEST_F(CmtIrtAnswerTest, OnlyAnAnswerOfTheRecordsFieldTablePasses) {
  support::expectOnlyGoodAnswersPass(
      R"({"id": "p1", "comment": 3, "praise": 1, "favor": 2, "is_praised": true, "is_favored": false})",
      {{"a count past 64 bits",
        std::string(R"({"id": "p1", "comment": )") + support::kNumberPast64Bits + "}"}},
      [&](const std::string& body) { answerEverything(200, body); },
      [&] {
        Outcome<CmtIrtObjectCounter> counter;
        manager->counterService()->getObjectCounter("FORUM", "OBJECT", "p1", counter.success(),
                                                    counter.failure());
        return counter.wait() && counter.successes.size() == 1u;
      });
}

TEST_F(CmtIrtAnswerTest, TheBatchCommentListKeepsTheEntriesThatMap) {
  answerEverything(200, R"({"a": {"count": 1, "items": [{"id": "c1", "cmt_id": 5}]}, "b": "text"})");
  Outcome<CmtIrtCommentService::CommentListDictionary> batch;
  manager->commentService()->getObjectCommentList("FORUM", {"a", "b"}, 0, batch.success(), batch.failure());
  ASSERT_TRUE(batch.wait());
  ASSERT_EQ(batch.successes.size(), 1u);
  ASSERT_EQ(batch.successes[0].size(), 1u);
  EXPECT_EQ(batch.successes[0].at("a").commentList.at(0).commentID, 5u);

  answerEverything(200, "{}");
  manager->commentService()->getObjectCommentList("FORUM", {"a"}, 0, batch.success(), batch.failure());
  ASSERT_TRUE(batch.wait(2));
  ASSERT_EQ(batch.successes.size(), 2u);
  EXPECT_TRUE(batch.successes[1].empty());

  answerEverything(200, "[]");
  manager->commentService()->getObjectCommentList("FORUM", {"a"}, 0, batch.success(), batch.failure());
  ASSERT_TRUE(batch.wait(3));
  EXPECT_EQ(batch.failures.size(), 1u);

  // Entries of which none is a comment list: an answer of another shape, not objects without
  // comments.
  answerEverything(200, R"({"a": {"count": "one", "items": {}}, "b": [7]})");
  manager->commentService()->getObjectCommentList("FORUM", {"a", "b"}, 0, batch.success(), batch.failure());
  ASSERT_TRUE(batch.wait(4));
  EXPECT_EQ(batch.successes.size(), 2u);
  EXPECT_EQ(batch.failures.size(), 2u);
}

TEST_F(CmtIrtAnswerTest, ServerRefusalsReachTheFailureBlockUnchanged) {
  answerEverything(403, R"({"code": "CMTIRT/DENIED", "message": "no"})");
  Outcome<CmtIrtComment> outcome;
  manager->commentService()->deleteComment("c1", outcome.success(), outcome.failure());
  ASSERT_TRUE(outcome.wait());
  ASSERT_EQ(outcome.failures.size(), 1u);
  EXPECT_EQ(outcome.failures[0].domain, kVXRErrorDomain);
  const auto info = VXRExtraErrorInfo::fromError(outcome.failures[0]);
  ASSERT_TRUE(info);
  EXPECT_EQ(info->code, "CMTIRT/DENIED");
}

// Runs the synchronous counter off the main thread, with a bound.
std::optional<CmtIrtObjectCounter> counterSync(CmtIrtServiceManager& manager, plat::Error* error) {
  auto call = std::async(std::launch::async, [&] {
    return manager.counterService()->getObjectCounterSync("MICROBLOG", "OBJECT", "m1", error);
  });
  if (!support::runMainUntil(support::Pump::None,
                             [&] { return call.wait_for(0s) == std::future_status::ready; })) {
    ADD_FAILURE() << "the synchronous counter did not answer";
    return std::nullopt;
  }
  return call.get();
}

TEST_F(CmtIrtAnswerTest, TheSynchronousCounterAnswersTheRecordOrNothingWithTheErrorLogged) {
  LogCapture log;
  answerEverything(200, R"({"id": "m1", "praise": 4})");
  plat::Error error;
  const auto counter = counterSync(*manager, &error);
  ASSERT_TRUE(counter);
  EXPECT_EQ(counter->praiseNum, 4u);
  EXPECT_FALSE(error);
  EXPECT_EQ(lastTarget(), "counters/object/MICROBLOG/OBJECT/m1?%24select=comment%2Cpraise%2Cfavor");
  EXPECT_FALSE(logged(log, "互动SDK-获取对象计数器同步接口失败"));

  answerEverything(500, R"({"code": "CMTIRT/BROKEN", "message": "down"})");
  EXPECT_FALSE(counterSync(*manager, &error));
  EXPECT_EQ(error.domain, kVXRErrorDomain);
  EXPECT_TRUE(logged(log, "互动SDK-获取对象计数器同步接口失败，错误信息 = " + error.localizedDescription()));
}

TEST_F(CmtIrtAnswerTest, TheSynchronousCounterIsNeverCalledOnTheMainThread) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEBUG_DEATH(manager->counterService()->getObjectCounterSync("MICROBLOG", "OBJECT", "m1", nullptr),
                     "never run on the main thread");
}

class CmtIrtTimeCostRecordTest : public ::testing::Test {
 protected:
  void SetUp() override { record->setComponentVersion("0.3.2"); }
  std::vector<std::string> lines() {
    std::vector<std::string> out;
    for (const auto& line : log.lines())
      if (line.message.rfind("@性能日志", 0) == 0) out.push_back(line.message);
    return out;
  }

  ManualClockScope time;
  LogCapture log;
  std::shared_ptr<CmtIrtTimeCostRecord> record = CmtIrtTimeCostRecord::shareInstance();
};

TEST_F(CmtIrtTimeCostRecordTest, LogsCallsThatTookTheThresholdOrLonger) {
  record->beginRecordTimeKey("k1");
  time.advance(1000ms);
  record->endRecordTimeKey("k1", "https://h/v0.1/comments", 1000);
  record->beginRecordTimeKey("k2");
  time.advance(999ms);
  record->endRecordTimeKey("k2", "https://h/v0.1/comments", 1000);
  record->beginRecordTimeKey("k3");
  time.advance(1500ms);
  record->endRecordTimeKey("k3", "", 1000);
  EXPECT_EQ(lines(), (std::vector<std::string>{
                         "@性能日志：互动SDK版本：V0.3.2, k1: url = https://h/v0.1/comments, 耗时: 1000ms",
                         "@性能日志：互动SDK版本：V0.3.2, k3: 耗时: 1500ms"}));
  EXPECT_EQ(record->runningKeys(), 0u);
}

TEST_F(CmtIrtTimeCostRecordTest, ASecondBeginReplacesTheFirstAndAnUnknownKeyEndsSilently) {
  record->beginRecordTimeKey("k");
  time.advance(600ms);
  record->beginRecordTimeKey("k");
  time.advance(600ms);
  record->endRecordTimeKey("k", "u", 1000);  // 600 ms since the second begin
  record->endRecordTimeKey("k", "u", 0);     // already ended
  record->endRecordTimeKey("never", "u", 0);
  record->beginRecordTimeKey("");
  EXPECT_TRUE(lines().empty());
  EXPECT_EQ(record->runningKeys(), 0u);
}

TEST_F(CmtIrtTimeCostRecordTest, SwitchedOffNothingIsLoggedOrKept) {
  CmtIrtServiceManager::isForceForbiddenSlogLog(true);
  record->beginRecordTimeKey("k");
  EXPECT_EQ(record->runningKeys(), 0u);
  time.advance(2000ms);
  record->endRecordTimeKey("k", "u", 0);
  CmtIrtServiceManager::isForceForbiddenSlogLog(false);
  record->endRecordTimeKey("k", "u", 0);
  EXPECT_TRUE(lines().empty());

  // The version set through the manager is the one in the line.
  CmtIrtServiceManager::setCmtIrtSlowLogVersion("9.9");
  record->beginRecordTimeKey("k");
  time.advance(1000ms);
  record->endRecordTimeKey("k", "", 1000);
  EXPECT_EQ(lines(), (std::vector<std::string>{"@性能日志：互动SDK版本：V9.9, k: 耗时: 1000ms"}));
}

}  // namespace
