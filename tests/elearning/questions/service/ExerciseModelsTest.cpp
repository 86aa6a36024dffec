/*
 * Runs the exercise calls for questions, saves, status, start, finish and best result against a
 * test server, and checks what is sent, what the models hold and what is stored. The usual path is
 * to set the ids on an observed model, call firstPage, settle, and then read the server's
 * requests, the screen's reports and the model. Several cache checks use a second model of the
 * same class, whose content can only come from the store. Accounts matter: the question cache is
 * shared between them, while status, start and best results are kept for each one.
 */
#include <gtest/gtest.h>

#include <string>

#include "appframework/ObjectStore.h"
#include "appframework/TextDigest.h"
#include "elearning/questions/service/BestResultModel.h"
#include "elearning/questions/service/ExerciseFinishModel.h"
#include "elearning/questions/service/ExerciseStartModel.h"
#include "elearning/questions/service/GetExerciseStatusModel.h"
#include "elearning/questions/service/GetQuestionModel.h"
#include "elearning/questions/service/QuestionServiceFixture.h"
#include "elearning/questions/service/SaveAnswerModel.h"
#include "support/Gate.h"
#include "support/StopOnExit.h"

namespace {

using appfw::MessageState;

class ExerciseModelsTest : public QuestionServiceTest {};

// All three questions stay in questionArr, but question, and with it the cache, holds only the
// first.
TEST_F(ExerciseModelsTest, OnlyTheFirstQuestionIsKeptWithItsTextAsSentAndAnEmptyListFails) {
  server.respond("POST", "/main/v3/P1/8/9/exercise/questionlist", 200,
                 R"([{"id": 31, "complex_body": "<P Class=\"X\">DNA</P>", "base_question_type": 10,
                      "sub_questions": [{"body": "B", "answer": "A", "base_question_type": 10}]},
                     {"id": 32}, {"id": 33}])");
  auto model = observed<GetQuestionModel>();
  model->targetId = 8;
  model->courseId = "9";
  model->qIds = "31";
  model->firstPage();
  ASSERT_TRUE(settleAll());
  ASSERT_TRUE(lastReportSucceeded());
  const auto sent = server.requests().at(0);
  EXPECT_EQ(field(sent, "qIds"), "31");
  EXPECT_EQ(field(sent, "app_id"), "P1");
  EXPECT_EQ(model->questionArr().size(), 3u);
  ASSERT_TRUE(model->question());
  EXPECT_EQ(model->question()->questionId, 31);
  // Tag and attribute names come back in lower case, while the attribute's value X and the text
  // DNA keep their capitals.
  EXPECT_EQ(model->question()->body, "<p class=\"X\">DNA</p>");

  // Stored for every account under the question id.
  setAccount("bob");
  auto reader = appfw::Model::create<GetQuestionModel>();
  reader->qIds = "31";
  // The key is made of the class name and the question id without an account, which is why bob can
  // read what was stored before the switch.
  EXPECT_EQ(reader->getCacheKey(), appfw::md5Upper("GetQuestionModel&31"));
  reader->loadCache();
  ASSERT_TRUE(reader->question());
  EXPECT_EQ(reader->question()->body, "<p class=\"X\">DNA</p>");
  ASSERT_EQ(reader->question()->subQquestions.size(), 1u);
  // Question 32 was in the answer but was never stored under its own id. Loading it also clears
  // the question read just before.
  reader->qIds = "32";
  reader->loadCache();
  EXPECT_FALSE(reader->question());

  server.respond("POST", "/main/v3/P1/8/9/exercise/questionlist", 200, "[]");
  model->qIds = "40";
  // The earlier reports are dropped, so the list compared below belongs to this call alone.
  screen->states.clear();
  model->firstPage();
  ASSERT_TRUE(settleAll());
  EXPECT_EQ(screen->states, (std::vector<MessageState>{MessageState::Sending, MessageState::Failed}));
  // The key now stands for id 40, and a failed call must leave nothing under it.
  EXPECT_TRUE(plat::UserDefaults::standard()->objectForKey(model->getCacheKey()).isNull());
}

// The body is an array with a single object, and the serial id travels in the query and not in the
// body.
TEST_F(ExerciseModelsTest, ASaveSendsOneOrderedObjectWithTheSerialIdInLowerCase) {
  server.respond("POST", "/main/v3/P1/8/9/exercise/savebatch", 200,
                 R"([{"question_id": "31", "answer_time": "t", "answers": ["A"]}])");
  auto save = observed<SaveAnswerModel>();
  save->targetId = 8;
  save->courseId = 9;
  save->serialId = "AbC-D";
  save->questionId = "31";
  save->costSeconds = 12;
  save->answers = plat::Value::array({"A", "1"});
  save->firstPage();
  ASSERT_TRUE(settleAll());
  ASSERT_TRUE(lastReportSucceeded());
  // The model's own field is rewritten too, not just the copy that is sent.
  EXPECT_EQ(save->serialId, "abc-d");
  const auto sent = server.requests().at(0);
  EXPECT_EQ(sent.target, "/main/v3/P1/8/9/exercise/savebatch?serial_id=abc-d");
  EXPECT_EQ(field(sent, "app_id"), "");
  EXPECT_EQ(sent.header("Accept"), "application/vqj+json");
  // The order of the members is checked by their positions in the raw text, since a parsed object
  // may no longer show it. The comparison of the whole body further down makes sure that none is
  // missing.
  const auto questionAt = sent.body.find("\"questionId\"");
  const auto secondsAt = sent.body.find("\"costSecond\"");
  const auto answersAt = sent.body.find("\"answers\"");
  EXPECT_LT(questionAt, secondsAt);
  EXPECT_LT(secondsAt, answersAt);
  EXPECT_EQ(plat::Value::fromJSON(sent.body),
            plat::Value::fromJSON(R"([{"questionId": "31", "costSecond": 12, "answers": ["A", "1"]}])"));
  ASSERT_TRUE(save->saveAnswerData());
  EXPECT_EQ(save->saveAnswerData()->QuestionId(), plat::Value("31"));

  // Without recorded seconds the member is left out.
  save->costSeconds = plat::Value();
  // The body can be built without sending, so no second request is needed to see that a null
  // costSeconds drops the member.
  EXPECT_EQ(plat::Value::fromJSON(save->answerBody()),
            plat::Value::fromJSON(R"([{"questionId": "31", "answers": ["A", "1"]}])"));
}

// Three saves are started and two requests arrive: the second save for question 3 replaces the
// first, and the save for question 4 is left alone.
TEST_F(ExerciseModelsTest, ANewSaveSupersedesOnlyAnUnfinishedSaveOfTheSameQuestion) {
  server.respond("POST", "/main/v3/P1/8/9/exercise/savebatch", 200, "[]");
  // Returns the model so that the caller keeps it alive while its request is pending.
  auto saveWith = [&](const char* question) {
    auto save = observed<SaveAnswerModel>();
    save->targetId = 8;
    save->courseId = 9;
    save->serialId = "s";
    save->questionId = question;
    save->answers = plat::Value::array({"B", "2"});
    save->firstPage();
    return save;
  };
  const auto first = saveWith("3");
  const auto other = saveWith("4");
  const auto again = saveWith("3");
  ASSERT_TRUE(settleAll());
  std::vector<std::string> questions;
  for (const auto& request : server.requests())
    questions.push_back(plat::Value::fromJSON(request.body).arrayItems().at(0)["questionId"].stringValue());
  // The two requests may arrive in either order, so the ids are sorted before comparing.
  std::sort(questions.begin(), questions.end());
  EXPECT_EQ(questions, (std::vector<std::string>{"3", "4"}));
}

TEST_F(ExerciseModelsTest, StatusAndStartCarryTheirIdsTheDownloadFlagAndAPerAccountCopy) {
  server.respond("POST", "/main/v3/P1/8/9/exercise/status", 200,
                 R"({"status": 1, "total_count": 10, "done_count": 4, "correct_count": 3})");
  server.respond(
      "POST", "/main/v3/P1/8/9/exercise/start", 200,
      R"({"serial_id": "S-1", "summary": "sum", "paper_part": [{"title": "T", "question_ids": [5, 6]}]})");
  auto status = observed<GetExerciseStatusModel>();
  // The ids are given by position: 8 and 9 end up in the path, 77 is the unitResourceId and the
  // last 1 is the exerciseType.
  status->ids = {8, 9, 2, 77, 1};
  status->catalogTitle = "Chapter";
  status->isDownloadTaskRequest = true;
  status->firstPage();
  ASSERT_TRUE(settleAll());
  ASSERT_TRUE(lastReportSucceeded());
  const auto statusSent = server.requests().at(0);
  EXPECT_EQ(field(statusSent, "exerciseType"), "1");
  EXPECT_EQ(field(statusSent, "unitResourceId"), "77");
  // The flag is for the observer only, so it must appear neither as a header nor as a field of the
  // request.
  EXPECT_FALSE(statusSent.hasHeader("isDownloadTaskRequest"));
  EXPECT_EQ(field(statusSent, "isDownloadTaskRequest"), "");
  // The observer sees the flag that the server never saw.
  EXPECT_EQ(screen->params.back()["isDownloadTaskRequest"], plat::Value(true));
  const auto data = status->exerciseStatusData();
  ASSERT_TRUE(data);
  EXPECT_EQ(data->Status(), plat::Value(1));
  EXPECT_EQ(data->TotalCount(), plat::Value(10));
  // The title and the resource id are not in the server's answer; they are copied over from the
  // model that asked.
  EXPECT_EQ(data->catalogTitle(), plat::Value("Chapter"));
  EXPECT_EQ(data->unitResourceId(), plat::Value(77));
  EXPECT_EQ(status->getCacheKey(), appfw::md5Upper("GetExerciseStatusModel&ann&77"));

  // The round with isStart true runs last, so its result is the one left in the store for the
  // reader below.
  for (const bool isStart : {false, true}) {
    // Without this, the first request in the list would still be the one from the previous call.
    server.clearRequests();
    auto start = observed<ExerciseStartModel>();
    start->ids = {8, 9, 2, 77, 1};
    start->isStart = isStart;
    start->exerciseTitle = "Drill";
    start->firstPage();
    ASSERT_TRUE(settleAll());
    EXPECT_EQ(field(server.requests().at(0), "isStart"), isStart ? "true" : "false");
    EXPECT_EQ(screen->params.back()["isDownloadTaskRequest"], plat::Value(false));
    ASSERT_TRUE(start->exerciseStartData());
    // The mode depends on the flag the model was given, 4 for a start and 2 otherwise; the
    // server's answer is the same in both rounds.
    EXPECT_EQ(start->exerciseStartData()->getAnswerInfo()["questionMode"], plat::Value(isStart ? 4 : 2));
  }

  // Read back offline by the same account only.
  auto reader = appfw::Model::create<ExerciseStartModel>();
  // Only the resource id is set, because the cache key needs nothing else besides the account.
  reader->ids.unitResourceId = 77;
  EXPECT_EQ(reader->getCacheKey(), appfw::md5Upper("ExerciseStartModel&ann&77"));
  reader->loadCache();
  ASSERT_TRUE(reader->exerciseStartData());
  const plat::Value info = reader->exerciseStartData()->getAnswerInfo();
  // The serial id becomes the exam id with its capitals kept, unlike in the save and finish calls,
  // which lower it.
  EXPECT_EQ(info["examId"], plat::Value("S-1"));
  EXPECT_EQ(info["examTitle"], plat::Value("Drill"));
  // The server sent the numbers 5 and 6, and the answer info hands them on as strings.
  EXPECT_EQ(info["questionIds"], plat::Value::array({"5", "6"}));
  auto statusReader = appfw::Model::create<GetExerciseStatusModel>();
  statusReader->ids.unitResourceId = 77;
  statusReader->loadCache();
  EXPECT_TRUE(statusReader->exerciseStatusData());
  setAccount("bob");
  // Nothing is stored for bob, so loading must also drop what the readers still held for ann.
  reader->loadCache();
  statusReader->loadCache();
  EXPECT_FALSE(reader->exerciseStartData());
  EXPECT_FALSE(statusReader->exerciseStatusData());
}

TEST_F(ExerciseModelsTest, TheFirstStudyFlagIsPerAccountAndResource) {
  auto status = appfw::Model::create<GetExerciseStatusModel>();
  // The id is text here, yet it leads to the same ending &77 that a number gives in the keys of
  // the status and start models.
  status->ids.unitResourceId = "77";
  EXPECT_EQ(status->getFirstStudyStatusKey(), appfw::md5Upper("ExerciseFirstStudyStatus&ann&77"));
  EXPECT_FALSE(status->getFirstStudyStatus());
  status->saveFirstStudyStatus();
  EXPECT_TRUE(status->getFirstStudyStatus());
  setAccount("bob");
  EXPECT_FALSE(status->getFirstStudyStatus());
  // Removing works on the current account's key, so the switch back has to come first.
  setAccount("ann");
  status->removeFirstStudyStatus();
  EXPECT_FALSE(status->getFirstStudyStatus());
}

// The results run 7, 7, 8, 3: the first is stored, the tie and the lower one leave the store
// alone, and 8 replaces it.
TEST_F(ExerciseModelsTest, AFinishKeepsTheBestResultPerAccountTiesKeepingTheOlder) {
  // The handler reads this variable by reference, so each finish can be answered with another
  // count without setting the route again.
  int correct = 7;
  server.post("/main/v6/P1/8/9/exercise/finish", [&](const auto&, auto& res) {
    res.body = R"({"total_count": 10, "correct_count": )" + std::to_string(correct) + R"(, "is_pass": 1})";
    res.contentType = "application/json";
  });
  // Declared after correct and therefore destroyed before it, so the server has stopped before the
  // variable its handler refers to goes away.
  const support::StopOnExit stopFirst(server);
  auto finish = observed<ExerciseFinishModel>();
  finish->targetId = 8;
  finish->courseId = 9;
  finish->unitResourceId = 77;
  finish->serialId = "SeRiAl";
  finish->taskId = "t1";
  const auto finishWith = [&](int right) {
    correct = right;
    finish->firstPage();
    return settleAll();
  };
  ASSERT_TRUE(finishWith(7));
  const auto sent = server.requests().at(0);
  // The serial id is sent in lower case, as it is for a save.
  EXPECT_EQ(field(sent, "serialId"), "serial");
  EXPECT_EQ(field(sent, "taskId"), "t1");
  EXPECT_EQ(finish->getSaveBestScoreKey(), appfw::md5Upper("ExerciseBestScore&ann&77"));
  ASSERT_TRUE(finish->getBestScore());
  EXPECT_EQ(finish->getBestScore()->CorrectCount(), plat::Value(7));
  EXPECT_EQ(finish->getBestScore()->IsPass(), plat::Value(1));

  // A tie keeps the stored one (marked to tell them apart); more right answers replace it.
  auto marked = finish->getBestScore();
  // Both results have 7 right and would look alike; a total of 99, which the server never sends,
  // shows which of them is in the store.
  marked->setValue("TotalCount", 99);
  EXPECT_TRUE(appfw::ObjectStore::saveObject(marked, finish->getSaveBestScoreKey()));
  ASSERT_TRUE(finishWith(7));
  EXPECT_EQ(finish->getBestScore()->TotalCount(), plat::Value(99));
  ASSERT_TRUE(finishWith(8));
  EXPECT_EQ(finish->getBestScore()->CorrectCount(), plat::Value(8));
  EXPECT_EQ(finish->getBestScore()->TotalCount(), plat::Value(10));
  ASSERT_TRUE(finishWith(3));
  EXPECT_EQ(finish->getBestScore()->CorrectCount(), plat::Value(8));
  // The model still shows the latest attempt with 3, though the best result remains 8.
  EXPECT_EQ(finish->exerciseFinishData()->CorrectCount(), plat::Value(3));

  setAccount("bob");
  EXPECT_FALSE(finish->getBestScore());
}

TEST_F(ExerciseModelsTest, AFinishWaitsUntilThePendingSavesHaveGoneOut) {
  // Holds the save's answer back on the server. The handler works on a copy of the gate, and
  // opening this one releases it, so the copies share their state.
  const support::Gate saves;
  server.post("/main/v3/P1/8/9/exercise/savebatch", [saves](const auto&, auto& res) {
    saves.wait();
    res.body = "[]";
    res.contentType = "application/json";
  });
  // Destroyed before the gate because it is declared after it, so the server stops while the gate
  // still exists.
  const support::StopOnExit stopFirst(server);
  server.respond("POST", "/main/v6/P1/8/9/exercise/finish", 200, R"({"correct_count": 1})");
  auto save = observed<SaveAnswerModel>();
  save->targetId = 8;
  save->courseId = 9;
  save->serialId = "s";
  save->questionId = "3";
  save->firstPage();
  // The save must have reached the server before the finish starts, otherwise nothing would be
  // pending for it to wait on.
  ASSERT_TRUE(settle([&] { return server.requestCount() == 1; }));

  auto finish = observed<ExerciseFinishModel>();
  finish->targetId = 8;
  finish->courseId = 9;
  finish->serialId = "s";
  finish->firstPage();
  // A fifth of a second of the routine queue's ticks passes while the save is held.
  time.advance(std::chrono::milliseconds(200));
  EXPECT_TRUE(finish->waitingForSaves());
  EXPECT_EQ(server.requestCount(), 1u);
  saves.open();
  // Waits for the finish's own data, which can only arrive after the held save has been answered.
  ASSERT_TRUE(settle([&] { return finish->exerciseFinishData() != nullptr; }));
  const auto requests = server.requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[1].path, "/main/v6/P1/8/9/exercise/finish");
  EXPECT_FALSE(finish->waitingForSaves());
}

TEST_F(ExerciseModelsTest, TheBestResultNeverFallsBelowTheStoredOneAndAsksForTheLastStudyTarget) {
  // The study target is part of the path, so each of the two values used below needs its own
  // route.
  server.respond("POST", "/main/v3/P1/0/9/exercise/getbestrueslt", 200,
                 R"({"total_count": 20, "done_count": 10, "correct_count": 5})");
  server.respond("POST", "/main/v3/P1/4294967301/9/exercise/getbestrueslt", 200,
                 R"({"total_count": 20, "done_count": 10, "correct_count": 5})");
  auto best = observed<BestResultModel>();
  // The result object exists before the first call, but its counts are null, so a reader can tell
  // unknown from zero.
  ASSERT_TRUE(best->dataArr());
  EXPECT_TRUE(best->dataArr()->CorrectCount().isNull());
  best->courseId = 9;
  best->unitResourceId = 77;
  best->exerciseType = 1;
  EXPECT_EQ(best->getCacheKey(), appfw::md5Upper("BestResultModel&ann&9&77"));

  // Nothing known of the last study target: 0 stands in its place; nothing stored yet.
  best->firstPage();
  ASSERT_TRUE(settleAll());
  ASSERT_TRUE(lastReportSucceeded());
  EXPECT_EQ(field(server.requests().at(0), "unitResourceId"), "77");
  EXPECT_EQ(best->dataArr()->CorrectCount(), plat::Value(5));

  // The stored 6, 9 and 30 meet the server's 5, 10 and 20. The correct and done counts take the
  // larger value, giving 6 and 10, while the total follows the server down to 20.
  const auto stored = std::make_shared<BestResultEntity>();
  stored->setCorrectCount(6);
  stored->setDoneCount(9);
  stored->setTotalCount(30);
  EXPECT_TRUE(appfw::ObjectStore::saveObject(stored, best->getCacheKey()));
  // The value is 2^32 + 5, so a target cut to 32 bits would ask for 5 and miss the route. It is
  // given as text and must reach the path unchanged.
  BestResultModel::setLastStudyTargetSource([] { return plat::Value("4294967301"); });
  best->firstPage();
  ASSERT_TRUE(settleAll());
  EXPECT_EQ(server.requests().at(1).path, "/main/v3/P1/4294967301/9/exercise/getbestrueslt");
  EXPECT_EQ(best->dataArr()->CorrectCount(), plat::Value(6));
  EXPECT_EQ(best->dataArr()->DoneCount(), plat::Value(10));
  EXPECT_EQ(best->dataArr()->TotalCount(), plat::Value(20));
  // The merged result is also written back, so the 6 survives although the server answered 5.
  const auto kept = appfw::ObjectStore::readObject<BestResultEntity>(best->getCacheKey());
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->CorrectCount(), plat::Value(6));
}

TEST_F(ExerciseModelsTest, AFailedCallChangesNothingAndStoresNothing) {
  server.respond("POST", "/main/v3/P1/8/9/exercise/start", 500, R"({"message": "down"})");
  auto start = observed<ExerciseStartModel>();
  start->ids = {8, 9, 2, 77, 1};
  start->firstPage();
  ASSERT_TRUE(settleAll());
  EXPECT_EQ(screen->states.back(), MessageState::Failed);
  EXPECT_FALSE(start->exerciseStartData());
  // Loading after the failure shows that the store is empty too, not just the model.
  start->loadCache();
  EXPECT_FALSE(start->exerciseStartData());
  // A path id from an answer stays one segment.
  server.clearRequests();
  // The two slashes are sent as %2F, so the server sees one segment between P1 and 9, and the
  // exercise/start end of the path stays in place.
  start->ids.targetId = "../../x";
  start->firstPage();
  // No answer was set for this path; settling is enough, because only the target that was sent is
  // checked.
  ASSERT_TRUE(settleAll());
  EXPECT_EQ(server.requests().at(0).target, "/main/v3/P1/..%2F..%2Fx/9/exercise/start");
}

}  // namespace
