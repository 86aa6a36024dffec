#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "appframework/TextDigest.h"
#include "elearning/questions/service/SaveAnswerModel.h"
#include "elearning/shell/core/AppConfig.h"
#include "elearning/video/service/AddVideoCountModel.h"
#include "elearning/video/service/GetVideoQuestionModel.h"
#include "elearning/video/service/SaveVideoAnswerModel.h"
#include "elearning/video/service/VideoServiceFixture.h"
#include "elearning/video/service/VideoUseStatListModel.h"
#include "support/Gate.h"

namespace {

using appfw::MessageState;

constexpr const char* kQuestionPath = "/main/v3/P1/8/9/serial/videoquestionlist";
constexpr const char* kAnswerPath = "/main/v3/P1/8/9/course/savevideoanswer";

// Holds the server's answers back until opened (bounded), so a call can be caught on the way.

class VideoQuizAndCounterModelsTest : public VideoServiceTest {
 protected:
  std::shared_ptr<SaveVideoAnswerModel> answer(const char* questionId) {
    auto save = observed<SaveVideoAnswerModel>();
    save->targetId = 8;
    save->courseId = 9;
    save->serialId = "S9";
    save->questionId = questionId;
    save->costSeconds = 10;
    save->answers = plat::Value::array({"A", "C"});
    return save;
  }
  // Runs until the server has received `count` requests (bounded).
  bool untilReceived(std::size_t count) {
    return settle([&] { return server.requestCount() >= count; });
  }
};

TEST_F(VideoQuizAndCounterModelsTest, OnlyTheFirstQuestionIsKeptForEveryAccountAndAnEmptyListFails) {
  server.respond("POST", kQuestionPath, 200,
                 R"([{"id": 31, "complex_body": "<P>DNA</P>", "base_question_type": 10,
                      "sub_questions": [{"body": "B", "answer": "A", "base_question_type": 10}]},
                     {"id": 32}, {"id": 33}])");
  auto model = observed<GetVideoQuestionModel>();
  model->targetId = 8;
  model->courseId = 9;
  model->qIds = "31";
  model->firstPage();
  ASSERT_TRUE(settleAll());
  EXPECT_EQ(states(), (std::vector<MessageState>{MessageState::Sending, MessageState::Succeed}));
  EXPECT_EQ(field(server.requests().at(0), "qIds"), "31");
  EXPECT_EQ(model->questionArr().size(), 3u);
  ASSERT_TRUE(model->question());
  EXPECT_EQ(model->question()->questionId, 31);

  setAccount("bob");
  auto quiz = appfw::Model::create<GetVideoQuestionModel>();
  quiz->qIds = "31";
  EXPECT_EQ(quiz->getCacheKey(), appfw::md5Upper("GetVideoQuestionModel&31"));
  quiz->loadCache();
  ASSERT_TRUE(quiz->question());
  EXPECT_EQ(quiz->question()->body, "<P>DNA</P>");
  ASSERT_EQ(quiz->question()->subQquestions.size(), 1u);
  quiz->qIds = "32";
  quiz->loadCache();
  EXPECT_FALSE(quiz->question());
  quiz->qIds = "31";
  quiz->clearCache();
  quiz->loadCache();
  EXPECT_FALSE(quiz->question());

  for (const char* empty : {"[]", R"(["not a question"])"}) {
    server.respond("POST", kQuestionPath, 200, empty);
    screen->states.clear();
    model->qIds = "40";
    model->firstPage();
    ASSERT_TRUE(settleAll());
    EXPECT_EQ(states(), (std::vector<MessageState>{MessageState::Sending, MessageState::Failed})) << empty;
    EXPECT_TRUE(plat::UserDefaults::standard()->objectForKey(model->getCacheKey()).isNull());
  }
}

TEST_F(VideoQuizAndCounterModelsTest, AnAnswerCarriesTheTokenEncodedAndItsMembersInOrder) {
  storeToken("tok&en=1");
  AppConfig::shareInstance()->platCode = "PC";
  server.respond("POST", kAnswerPath, 200, R"([{"question_id": 41, "answer_time": "t", "answers": ["A"]}])");
  auto save = answer("q1");
  save->firstPage();
  ASSERT_TRUE(settleAll());
  EXPECT_EQ(states(), (std::vector<MessageState>{MessageState::Sending, MessageState::Succeed}));
  const auto sent = server.requests().at(0);
  EXPECT_EQ(sent.target, std::string(kAnswerPath) + "?accessToken=tok%26en%3D1");
  // The type the model names, not the routine's default for a JSON body.
  EXPECT_EQ(sent.header("Content-Type"), "application/json;encoding=utf-8");
  EXPECT_EQ(plat::Value::fromJSON(sent.body), plat::Value::fromJSON(R"({"serialId": "S9", "platCode": "PC",
                                      "userAnswers": [{"questionId": "q1", "costSecond": 10, "answers": ["A", "C"]}]})"));
  const auto at = [&](const char* key) { return sent.body.find(std::string("\"") + key + "\""); };
  EXPECT_LT(at("serialId"), at("platCode"));
  EXPECT_LT(at("platCode"), at("userAnswers"));
  EXPECT_LT(at("questionId"), at("costSecond"));
  EXPECT_LT(at("costSecond"), at("answers"));
  ASSERT_TRUE(save->saveAnswerData());
  EXPECT_EQ(save->saveAnswerData()->QuestionId(), plat::Value("41"));
  EXPECT_EQ(save->saveAnswerDataArr().size(), 1u);
  // The trace names the call, without the token.
  EXPECT_NE(joinedLog().find("savevideoanswer?accessToken="), std::string::npos);
  EXPECT_EQ(joinedLog().find("tok%26en"), std::string::npos);
  EXPECT_EQ(joinedLog().find("tok&en"), std::string::npos);

  // A missing value leaves out its own member only: the answer itself still goes.
  save->serialId = plat::Value();
  save->costSeconds = plat::Value();
  EXPECT_EQ(plat::Value::fromJSON(save->answerBody()),
            plat::Value::fromJSON(
                R"({"platCode": "PC", "userAnswers": [{"questionId": "q1", "answers": ["A", "C"]}]})"));
}

TEST_F(VideoQuizAndCounterModelsTest, AnswersNeverCancelEachOtherNorAnExerciseSaveAndOutliveTheQuiz) {
  server.respond("POST", kAnswerPath, 200, "[]");
  server.respond("POST", "/main/v3/P1/8/9/exercise/savebatch", 200, "[]");
  auto exercise = observed<SaveAnswerModel>();
  exercise->targetId = 8;
  exercise->courseId = 9;
  exercise->serialId = "e";
  exercise->questionId = "7";
  exercise->answers = plat::Value::array({"B"});
  exercise->firstPage();
  std::weak_ptr<SaveVideoAnswerModel> left;
  {
    auto first = answer("q1");
    first->firstPage();
    answer("q2")->firstPage();
    left = first;
  }
  ASSERT_TRUE(settleAll());
  EXPECT_EQ(server.requestCount(), 3u);
  EXPECT_EQ(std::count(screen->states.begin(), screen->states.end(), MessageState::Succeed), 3);
  EXPECT_TRUE(support::runMainUntil(support::Pump::Settle, [&] { return left.expired(); }));
}

TEST_F(VideoQuizAndCounterModelsTest, UseStatisticsAccumulateOverCalls) {
  server.respond("POST", "/main/v6/P1/8/9/Course/GetVideoUseStatList", 200,
                 R"([{"resource_id": 77, "like_count": 3}, {"resource_id": 78, "like_count": 0}])");
  auto stats = observed<VideoUseStatListModel>();
  EXPECT_EQ(stats->contentArray(), plat::Value::array());
  stats->getVideoUseStatList(8, 9);
  ASSERT_TRUE(settleAll());
  stats->getVideoUseStatList(8, 9);
  ASSERT_TRUE(settleAll());
  ASSERT_EQ(stats->contentArray().size(), 4u);
  EXPECT_EQ(stats->contentArray()[0]["ResourceId"], plat::Value(77));
  EXPECT_EQ(stats->contentArray()[0]["LikeCount"], plat::Value(3));
}

TEST_F(VideoQuizAndCounterModelsTest, ASecondCountWhileTheFirstIsOnTheWayCancelsTheFirst) {
  for (const std::string operation : {"AddVideoLikeCount", "AddVideoPlayCount"}) {
    server.clearRequests();
    screen->states.clear();
    const support::Gate gate;
    server.post("/main/v6/P1/8/9/Course/" + operation, [gate](const auto&, auto& response) {
      gate.wait();
      response.body = R"({"result": "ok"})";
      response.contentType = "application/json";
    });
    std::shared_ptr<AddVideoCountModel> model;
    std::function<void()> count;
    if (operation == "AddVideoLikeCount") {
      auto like = observed<AddVideoLikeCountModel>();
      count = [like] { like->AddVideoLikeCount(8, 9, "77"); };
      model = like;
    } else {
      auto play = observed<AddVideoPlayCountModel>();
      count = [play] { play->AddVideoPlayCount(8, 9, "77"); };
      model = play;
    }
    count();
    ASSERT_TRUE(untilReceived(1));
    count();
    gate.open();
    ASSERT_TRUE(settleAll());
    EXPECT_EQ(states(), (std::vector<MessageState>{MessageState::Sending, MessageState::Cancelled,
                                                   MessageState::Sending, MessageState::Succeed}))
        << operation;
    EXPECT_EQ(field(server.requests().at(0), "videoId"), "77");
    // The answer arrives under "Data": the top-level result stays empty.
    EXPECT_TRUE(model->result().isNull());
  }
}

}  // namespace
