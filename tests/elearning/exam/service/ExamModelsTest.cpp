/*
 * Drives the exam models against a loopback server. A test scripts the reply, fills in a model's
 * inputs, calls firstPage(), lets the calls settle, and then checks both the request that arrived
 * and what the model made of the reply. Caching is mostly checked through a second model that only
 * calls loadCache(), so data held in memory by the first cannot pass for stored data. The
 * signed-in account is shared state and part of the storage keys, which is why switching it to
 * "bob" must make ann's data disappear.
 */
#include <gtest/gtest.h>

#include <string>

#include "appframework/ObjectStore.h"
#include "appframework/TextDigest.h"
#include "elearning/exam/service/ElearningExamService.h"
#include "elearning/exam/service/ExamFinishModel.h"
#include "elearning/exam/service/ExamListModel.h"
#include "elearning/exam/service/ExamStartModel.h"
#include "elearning/exam/service/GetExamModel.h"
#include "elearning/exam/service/SaveExamAnswerModel.h"
#include "elearning/questions/records/CQuestionCard.h"
#include "elearning/questions/service/QuestionServiceFixture.h"
#include "support/BadAnswers.h"
#include "support/Gate.h"
#include "support/StopOnExit.h"

namespace {

using appfw::MessageState;

// The base fixture is built before this constructor body runs, so the exam service starts on top
// of a prepared question service and before a test creates its first model.
class ExamModelsTest : public QuestionServiceTest {
 protected:
  ExamModelsTest() { ElearningExamService::start(); }
};

// The first id is 2^32 + 1, which would turn into 1 if it were cut to 32 bits. Its upper-case tags
// and its sub-question without an id exercise the cleaning and the nested parsing.
constexpr const char* kQuestions = R"([
  {"id": 4294967297, "complex_body": "<DIV>Na</DIV>", "base_question_type": 10,
   "sub_questions": [{"body": "x", "answer": "A", "base_question_type": 10, "options": ["1", "2"]}]},
  {"id": 12, "complex_body": "two", "base_question_type": 30}])";

TEST_F(ExamModelsTest, ThePapersQuestionsComeInOneCallAndAreKeptPerAccountByTheirWholeId) {
  server.respond("POST", "/main/v5/P1/8/exam/getquestions", 200, kQuestions);
  auto exam = observed<GetExamModel>();
  exam->targetId = "8";
  exam->unitId = "u1";
  exam->examId = "e1";
  exam->questionIds = std::vector<std::string>{"11", "12", "13"};
  exam->firstPage();
  ASSERT_TRUE(settleAll());
  ASSERT_TRUE(lastReportSucceeded());
  const auto sent = server.requests().at(0);
  // The ids go out in reverse order of the list. Each carries its own leading "&", hence the "?&"
  // at the start of the query.
  EXPECT_EQ(sent.target, "/main/v5/P1/8/exam/getquestions?&questionIds=13&questionIds=12&questionIds=11");
  EXPECT_EQ(field(sent, "unitId"), "u1");
  EXPECT_EQ(field(sent, "examId"), "e1");
  ASSERT_EQ(exam->questionArrs().size(), 2u);
  // The stored body is the cleaned one: the upper-case tags of the reply come back in lower case.
  EXPECT_EQ(exam->questionArrs()[0]->body, "<div>Na</div>");
  ASSERT_TRUE(exam->questionDic());
  // The dictionary is keyed by the whole id in decimal text; an id cut to 32 bits would sit under
  // "1" instead.
  EXPECT_EQ(exam->questionDic()->count("4294967297"), 1u);
  EXPECT_EQ(exam->questionDic()->count("12"), 1u);
  // The exam id comes before the unit id in this key, while ExamStartModel puts the unit first. A
  // changed order would make papers already stored impossible to find.
  EXPECT_EQ(exam->getCacheKey(), appfw::md5Upper("ann&GetExamModel&e1&u1"));

  // This model gets no target and sends nothing, so its questions can only come from storage. The
  // target is not part of the key.
  auto reader = appfw::Model::create<GetExamModel>();
  reader->unitId = "u1";
  reader->examId = "e1";
  reader->loadCache();
  ASSERT_TRUE(reader->questionDic());
  ASSERT_EQ(reader->questionDic()->size(), 2u);
  const auto& restored = reader->questionDic()->at("4294967297");
  EXPECT_EQ(restored->questionId, 4294967297LL);
  EXPECT_EQ(restored->body, "<div>Na</div>");
  ASSERT_EQ(restored->subQquestions.size(), 1u);
  EXPECT_EQ(restored->subQquestions[0]->answer, "A");
  setAccount("bob");
  // The same model is loaded again on purpose: finding nothing for bob must also clear the
  // dictionary that ann's load left in it.
  reader->loadCache();
  EXPECT_FALSE(reader->questionDic());

  // Ids that are no numbers stay query values; a single id goes as a form field.
  EXPECT_EQ(GetExamModel::questionIdQuery({"1&x=2"}), "&questionIds=1%26x%3D2");
  EXPECT_EQ(GetExamModel::questionIdQuery({}), "");
  server.clearRequests();
  // With no list set, the model falls back to the single questionId and sends it in the form body,
  // leaving the query empty.
  exam->questionIds.reset();
  exam->questionId = "12";
  exam->firstPage();
  ASSERT_TRUE(settleAll());
  EXPECT_EQ(server.requests().at(0).target, "/main/v5/P1/8/exam/getquestions");
  EXPECT_EQ(field(server.requests().at(0), "questionIds"), "12");
}

TEST_F(ExamModelsTest, AnEmptyPaperFailsAndStoresNothing) {
  server.respond("POST", "/main/v5/P1/8/exam/getquestions", 200, "[]");
  auto exam = observed<GetExamModel>();
  // A number serves as target as well as the text "8" used above; both give the path segment 8.
  exam->targetId = 8;
  exam->unitId = "u";
  exam->examId = "e";
  // A list that is set but empty differs from an unset one, yet the request still goes out, with
  // no query and an empty form field.
  exam->questionIds = std::vector<std::string>{};
  exam->firstPage();
  ASSERT_TRUE(settleAll());
  EXPECT_EQ(screen->states.back(), MessageState::Failed);
  EXPECT_EQ(server.requests().at(0).path, "/main/v5/P1/8/exam/getquestions");
  EXPECT_EQ(field(server.requests().at(0), "questionIds"), "");
  EXPECT_TRUE(exam->questionArrs().empty());
  // After an empty reply the dictionary exists and has no entries, whereas a load that finds
  // nothing stored leaves it null.
  ASSERT_TRUE(exam->questionDic());
  EXPECT_TRUE(exam->questionDic()->empty());
  EXPECT_TRUE(plat::UserDefaults::standard()->objectForKey(exam->getCacheKey()).isNull());
}

TEST_F(ExamModelsTest, APaperOfAnotherShapeFailsAndStoresNothing) {
  auto answers = support::answersOfNoShape();
  answers.push_back({"every scalar's type swapped", support::withScalarsSwapped(kQuestions)});
  answers.push_back({"containers swapped", support::withContainersSwapped(kQuestions)});
  answers.push_back({"an object where the list is due", R"({"id": 12, "complex_body": "two"})"});
  // An id too large for 64 bits must fail the paper, not wrap round to some other question's id.
  answers.push_back({"a question id past 64 bits",
                     std::string(R"([{"id": )") + support::kNumberPast64Bits + R"(, "complex_body": "x"}])"});
  // The outer question is well formed here, so this case shows that one bad sub-question rejects
  // the whole paper.
  answers.push_back({"a sub-question of another shape", R"([{"id": 12, "sub_questions": [{"body": []}]}])"});
  for (const auto& bad : answers) {
    SCOPED_TRACE(bad.name);
    server.respond("POST", "/main/v5/P1/8/exam/getquestions", 200, bad.body);
    // A new model for each reply keeps the rows of one round out of the next. The key stays the
    // same, so a reply wrongly stored would be found under it.
    auto exam = observed<GetExamModel>();
    exam->targetId = "8";
    exam->unitId = "u";
    exam->examId = "e";
    exam->questionIds = std::vector<std::string>{"12"};
    exam->firstPage();
    ASSERT_TRUE(settleAll());
    EXPECT_EQ(screen->states.back(), MessageState::Failed);
    EXPECT_TRUE(exam->questionArrs().empty());
    EXPECT_TRUE(plat::UserDefaults::standard()->objectForKey(exam->getCacheKey()).isNull());
  }
}

TEST_F(ExamModelsTest, AllAnswersGoInOneBodyWithTheAnswerOfEachWholePair) {
  server.respond("POST", "/main/v5/P1/8/exam/saveanswers", 200, R"([{"question_id": "1"}])");
  auto save = observed<SaveExamAnswerModel>();
  save->targetId = 8;
  save->unitId = "u 1";
  save->examId = "e1";
  save->paperId = 5;
  // Entries are read as pairs of text and flag, and a text without its flag is dropped: "1" keeps
  // "AB" and loses "left over", "4" ends with no answers. "Wrong" and "Correct" become 错 and 对,
  // and the number 5, not being text, becomes an empty answer.
  save->answersDic = plat::Value::fromJSON(R"({
      "1": ["AB", 1, "left over"],
      "2": ["Wrong", 2, "Correct", 1],
      "3": [5, 1, "", 2],
      "4": ["alone"],
      "5": ["written text", "7"]})");
  // Questions 3 and 5 have no time here, and their records must then leave out costSecond
  // altogether, not send a zero.
  save->answersSeconds = plat::Value::fromJSON(R"({"1": 30, "2": 4, "4": 1})");
  save->firstPage();
  ASSERT_TRUE(settleAll());
  ASSERT_TRUE(lastReportSucceeded());
  const auto sent = server.requests().at(0);
  EXPECT_EQ(sent.target, "/main/v5/P1/8/exam/saveanswers?unitId=u%201&examId=e1&paperId=5");
  EXPECT_EQ(field(sent, "app_id"), "");
  // Comparing parsed values ignores spacing and the order of keys, so the order of the two keys is
  // checked separately on the raw body below.
  EXPECT_EQ(plat::Value::fromJSON(sent.body), plat::Value::fromJSON(R"([
      {"questionId": "1", "costSecond": 30, "answers": ["AB"]},
      {"questionId": "2", "costSecond": 4, "answers": ["错", "对"]},
      {"questionId": "3", "answers": ["", ""]},
      {"questionId": "4", "costSecond": 1, "answers": []},
      {"questionId": "5", "answers": ["written text"]}])"));
  EXPECT_LT(sent.body.find("\"questionId\""), sent.body.find("\"answers\""));
  // Counts the entries of the service's reply, which has one, and not the five answers sent.
  EXPECT_EQ(save->saveAnswerDataArr().size(), 1u);
}

TEST_F(ExamModelsTest, AStartedExamGivesTheExamScreensInputsAndIsKeptPerAccount) {
  server.respond("POST", "/main/v5/P1/8/exam/start", 200, R"({
      "title": "Final", "question_count": 3, "total_score": 100, "begin_time": "2026-01-01T08:00:00",
      "paper_id": 5, "user_exam_status": 1,
      "paper_part": [{"title": "P1", "summary": "s1", "question_ids": [11, 12]}, {"title": "P2", "question_ids": [13]}]})");
  auto start = observed<ExamStartModel>();
  start->targetId = "8";
  start->targetExamId = "te";
  start->unitId = "u";
  start->examId = "e";
  start->firstPage();
  ASSERT_TRUE(settleAll());
  ASSERT_TRUE(lastReportSucceeded());
  const auto sent = server.requests().at(0);
  EXPECT_EQ(field(sent, "targetExamId"), "te");
  EXPECT_EQ(field(sent, "unitId"), "u");
  EXPECT_EQ(field(sent, "examId"), "e");
  EXPECT_EQ(start->getCacheKey(), appfw::md5Upper("ann&ExamStartModel&u&e&te"));

  auto reader = appfw::Model::create<ExamStartModel>();
  reader->targetExamId = "te";
  reader->unitId = "u";
  reader->examId = "e";
  reader->loadCache();
  ASSERT_TRUE(reader->examStartData());
  const plat::Value info = reader->examStartData()->getExamInfo();
  // The reader was never given a target, so this "8" must have been stored together with the
  // reply.
  EXPECT_EQ(info["targetId"], plat::Value("8"));
  EXPECT_EQ(info["targetExamId"], plat::Value("te"));
  EXPECT_EQ(info["PaperId"], plat::Value(5));
  EXPECT_EQ(info["examTitle"], plat::Value("Final"));
  EXPECT_EQ(info["examInfo"], plat::Value(""));
  EXPECT_EQ(info["QuestionCount"], plat::Value(3));
  EXPECT_EQ(info["UserExamStatus"], plat::Value(1));
  // The mode is missing from the reply and must stay missing from the info, while examInfo, also
  // missing, comes out as an empty text.
  EXPECT_FALSE(info.contains("questionMode"));
  // The ids of both parts are joined in the order of the parts and turned from numbers into text:
  // [11, 12] and [13] give "11", "12", "13".
  EXPECT_EQ(info["questionIds"], plat::Value::array({"11", "12", "13"}));
  EXPECT_EQ(info["PaperPart"].size(), 2u);
  const plat::Value& cards = info["questionCardArr"];
  ASSERT_EQ(cards.size(), 2u);
  const auto part = cards[0].as<CPaperPart>();
  ASSERT_TRUE(part);
  EXPECT_EQ(part->Summary(), plat::Value("s1"));
  const auto card = part->QuestionIds()[1].as<CQuestionCard>();
  ASSERT_TRUE(card);
  EXPECT_EQ(card->sub_id(), "12");
  EXPECT_EQ(card->value("hasMarked"), plat::Value(0));

  setAccount("bob");
  reader->loadCache();
  EXPECT_FALSE(reader->examStartData());
}

TEST_F(ExamModelsTest, TheEndKeepsTheBestScorePerAccountAndWaitsForThePendingSave) {
  // The gate starts open and is closed only for the last part of the test. The handler captures a
  // copy of it, so closing and opening this one has to reach that copy.
  const support::Gate saves{true};
  int score = 80;
  server.post("/main/v5/P1/8/exam/saveanswers", [&, saves](const auto&, auto& res) {
    saves.wait();
    res.body = "[]";
    res.contentType = "application/json";
  });
  server.post("/main/v5/P1/8/exam/end", [&](const auto&, auto& res) {
    res.body = R"({"current_score": )" + std::to_string(score) + R"(, "is_pass": 1, "has_marked": 1})";
    res.contentType = "application/json";
  });
  // Declared after the gate and the score, so it is destroyed before them. The handlers use the
  // score by reference and must not run once it is gone.
  const support::StopOnExit stopFirst(server);
  auto finish = observed<ExamFinishModel>();
  finish->targetId = 8;
  finish->targetExamId = "te";
  finish->unitId = "u";
  finish->examId = "e";
  const auto endWith = [&](int points) {
    score = points;
    finish->firstPage();
    return settleAll();
  };
  ASSERT_TRUE(endWith(80));
  const auto sent = server.requests().at(0);
  EXPECT_EQ(field(sent, "unitId"), "u");
  EXPECT_EQ(field(sent, "examId"), "e");
  EXPECT_EQ(field(sent, "targetExamId"), "te");
  // The best score is filed by account and exam alone; the unit and the target exam sent above are
  // not in the key.
  EXPECT_EQ(finish->getSaveBestScoreKey(), appfw::md5Upper("ExamBestScore&ann&e"));
  ASSERT_TRUE(finish->getBestScore());
  EXPECT_EQ(finish->getBestScore()->CurrentScore(), plat::Value(80));

  auto marked = finish->getBestScore();
  // The service's reply has no such field, so the 9 marks this stored record. It survives a second
  // end with 80 points, which shows that an equal score does not replace the record; 81 does.
  marked->setValue("CanResitTimes", 9);
  EXPECT_TRUE(appfw::ObjectStore::saveObject(marked, finish->getSaveBestScoreKey()));
  ASSERT_TRUE(endWith(80));
  EXPECT_EQ(finish->getBestScore()->CanResitTimes(), plat::Value(9));
  ASSERT_TRUE(endWith(81));
  EXPECT_EQ(finish->getBestScore()->CurrentScore(), plat::Value(81));
  setAccount("bob");
  EXPECT_FALSE(finish->getBestScore());

  // The end goes out only once the save before it has been answered.
  saves.close();
  server.clearRequests();
  auto save = observed<SaveExamAnswerModel>();
  save->targetId = 8;
  save->answersDic = plat::Value::fromJSON(R"({"1": ["A", 1]})");
  save->firstPage();
  // Waits until the save has reached the server and is held there, so that the end requested next
  // really meets a save in progress.
  ASSERT_TRUE(settle([&] { return server.requestCount() == 1; }));
  finish->firstPage();
  // A fifth of a second of the routine queue's ticks passes while the save is held.
  time.advance(std::chrono::milliseconds(200));
  EXPECT_TRUE(finish->waitingForSaves());
  EXPECT_EQ(server.requestCount(), 1u);
  saves.open();
  // Both conditions are needed: the second request shows that the end went out, and the empty
  // queue that its reply has been handled as well.
  ASSERT_TRUE(settle([&] { return server.requestCount() == 2 && appfw::Message::queuedMessages().empty(); }));
  EXPECT_EQ(server.requests().at(1).path, "/main/v5/P1/8/exam/end");
}

TEST_F(ExamModelsTest, TheExamListIsKeptPerAccountAndNoExamCountsAsValid) {
  server.respond("POST", "/main/v5/P1/8/exam/getuserexamlist", 200, R"([
      {"exam_id": 1, "title": "A", "exam_type": 0, "hours": [{"name": "h1"}, 3], "user_status": 2},
      {"exam_id": 2, "title": "B", "exam_type": 1}])");
  auto list = observed<ExamListModel>();
  list->targetId = 8;
  list->firstPage();
  list->firstPage();  // the first call is dropped
  ASSERT_TRUE(settleAll());
  EXPECT_EQ(server.requestCount(), 1u);
  ASSERT_EQ(list->examArr().size(), 2u);
  // The 3 in the list is no object and is dropped without failing the exam, and the remaining
  // entry's key comes back as "Name".
  EXPECT_EQ(list->examArr()[0]->Hours(), plat::Value::fromJSON(R"([{"Name": "h1"}])"));
  EXPECT_EQ(list->examArr()[1]->ExamType(), plat::Value(1));
  EXPECT_TRUE(list->getValidExamArray().empty());
  EXPECT_FALSE(list->examArr()[0]->getExamInfo());
  // The class name comes before the account in this key, the other way round from the paper and
  // start models above.
  EXPECT_EQ(list->getCacheKey(), appfw::md5Upper("ExamListModel&ann&8"));

  auto reader = appfw::Model::create<ExamListModel>();
  reader->targetId = 8;
  reader->loadCache();
  ASSERT_EQ(reader->examArr().size(), 2u);
  EXPECT_EQ(reader->examArr()[0]->Title(), plat::Value("A"));
  setAccount("bob");
  reader->loadCache();
  EXPECT_TRUE(reader->examArr().empty());
}

}  // namespace
