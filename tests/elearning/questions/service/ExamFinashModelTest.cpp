/*
 * Asks a test server for the certification of a finished exam and checks the two entries the model
 * keeps, then stores the model's list and reads it back. Outcomes are read from the states the
 * screen observer recorded, and data from the model itself. The list cache is keyed by account, so
 * the cache test switches accounts between loads.
 */
#include <gtest/gtest.h>

#include <string>

#include "appframework/ObjectStore.h"
#include "elearning/questions/service/ExamFinashModel.h"
#include "elearning/questions/service/QuestionServiceFixture.h"

namespace {

using appfw::MessageState;

class ExamFinashModelTest : public QuestionServiceTest {
 protected:
  // The three ids differ, so a swapped argument would show in the sent fields. True means that the
  // call has settled, which holds for a failed call too.
  bool ask(const std::shared_ptr<ExamFinashModel>& model) {
    model->getExamFinishWithUid(11, 22, 33);
    return settleAll();
  }
};

TEST_F(ExamFinashModelTest, ACertificationBecomesTheEntryAndAnAnswerWithoutOneHandsOnItsDetail) {
  server.respond(
      "POST", "/main/v6/P1/auth/cataloginfo", 200,
      R"({"title": "Gold", "img": "http://127.0.0.1/b.png", "course_title": "Maths", "autheid": 5})");
  auto model = observed<ExamFinashModel>();
  ASSERT_TRUE(ask(model));
  ASSERT_TRUE(lastReportSucceeded());
  const auto sent = server.requests().at(0);
  EXPECT_EQ(field(sent, "userid"), "11");
  EXPECT_EQ(field(sent, "courseid"), "22");
  EXPECT_EQ(field(sent, "examid"), "33");
  EXPECT_EQ(field(sent, "app_id"), "P1");
  ASSERT_TRUE(model->dataLevel1());
  ASSERT_TRUE(model->dataLevel2());
  EXPECT_EQ(model->dataLevel2()->Title(), plat::Value("Gold"));
  EXPECT_EQ(model->dataLevel2()->CourseTitle(), plat::Value("Maths"));
  EXPECT_EQ(model->dataLevel2()->Img(), plat::Value("http://127.0.0.1/b.png"));

  // This answer has no title, so the entry left by the first one must be cleared and not kept
  // beside the new detail.
  server.respond("POST", "/main/v6/P1/auth/cataloginfo", 200, R"({"detail": "2 more courses"})");
  ASSERT_TRUE(ask(model));
  EXPECT_FALSE(model->dataLevel2());
  EXPECT_EQ(model->dataLevel1()->Detail(), plat::Value("2 more courses"));

  // A failure keeps what the last success left.
  server.respond("POST", "/main/v6/P1/auth/cataloginfo", 500, "{}");
  // The object is held to compare identity: after the failure the model must still point to this
  // very one.
  const auto before = model->dataLevel1();
  ASSERT_TRUE(ask(model));
  EXPECT_EQ(screen->states.back(), MessageState::Failed);
  EXPECT_EQ(model->dataLevel1(), before);
}

// Two calls are made but only one succeeds; the other must be reported as cancelled and not vanish
// without a word.
TEST_F(ExamFinashModelTest, ANewAskCancelsTheRunningOne) {
  server.respond("POST", "/main/v6/P1/auth/cataloginfo", 200, R"({"title": "Gold"})");
  auto model = observed<ExamFinashModel>();
  model->getExamFinishWithUid(1, 2, 3);
  tick();  // the first one is sending
  model->getExamFinishWithUid(1, 2, 4);
  ASSERT_TRUE(settleAll());
  EXPECT_EQ(std::count(screen->states.begin(), screen->states.end(), MessageState::Succeed), 1);
  EXPECT_EQ(std::count(screen->states.begin(), screen->states.end(), MessageState::Cancelled), 1);
}

TEST_F(ExamFinashModelTest, TheListIsCachedPerAccount) {
  setAccount("stu01");
  auto model = appfw::Model::create<ExamFinashModel>();
  EXPECT_EQ(model->getCacheKey(), "stu01,ExamFinashModel");
  auto entry = std::make_shared<EntityExamFinashList2>();
  entry->setValue("Title", "Gold");
  model->contentArray().push_back(entry);
  model->saveCache();
  EXPECT_FALSE(
      plat::UserDefaults::standard()
          ->objectForKey(appfw::ObjectStore::storeKey("EntityExamFinashList2", "stu01,ExamFinashModel"))
          .isNull());

  // A new model starts without entries, so what it shows after loading came from the store.
  auto again = appfw::Model::create<ExamFinashModel>();
  again->loadCache();
  ASSERT_EQ(again->contentArray().size(), 1u);
  EXPECT_EQ(again->contentArray()[0]->Title(), plat::Value("Gold"));
  setAccount("stu02");
  // Loading for an account with nothing stored empties the list, so the first account's entries do
  // not stay visible.
  again->loadCache();
  EXPECT_TRUE(again->contentArray().empty());

  setAccount("stu01");
  again->clearCache();
  // This model still held its entry, so the empty list shows that the other model's clearing
  // reached the store they share.
  model->loadCache();
  EXPECT_TRUE(model->contentArray().empty());
}

}  // namespace
