/*
 * Checks the two certification list models: courses with their badge counts, and the badges of one
 * course. Both send the signed-in user as userid and the learner being looked at as queryuid, then
 * turn the answer into rows that are stored and can be loaded by another model. The course answer
 * is an object with a total and items, the badge answer a bare array. The fixture signs in user
 * 501 before each test, so the test for nobody signed in has to remove that user first.
 */
#include <gtest/gtest.h>

#include "appframework/ObjectStore.h"
#include "elearning/account/sdk/OZBSDK.h"
#include "elearning/training/model/CourseAutheListModel.h"
#include "elearning/training/model/ThemeAetheListModel.h"
#include "elearning/training/model/TrainingModelFixture.h"

namespace {

using appfw::MessageState;

class CertificationModelsTest : public TrainingModelTest {
 protected:
  void SetUp() override {
    OZBUserObject user;
    user.userID = 501;
    ASSERT_TRUE(OZBSDK::saveUserInfo(user));
  }
};

TEST_F(CertificationModelsTest, TheCourseListAsksForTheQueriedLearnerAndKeepsTheCourseIds) {
  // The two rows spell their keys differently, course_id in one and CourseID in the other, and
  // both have to fill the same properties.
  server.respond("POST", "/main/v6/P1/auth/courselist", 200,
                 R"({"total_count": 2, "items": [
                      {"id": 1, "course_id": 77, "title": "Weld", "authe_id": 9, "get_count": 1, "max_count": 3,
                       "img": "http://img/77.png", "auth_state": 2},
                      {"ID": 2, "CourseID": 78, "Title": "Gas", "GetCount": 0, "MaxCount": 1}]})");
  auto model = make<ThemeAetheListModel>();
  EXPECT_EQ(model->entityClassLevel1(), "EntityAutheList1");
  model->getThemeAutheList("777");
  ASSERT_TRUE(settleAll());
  const auto sent = fields(server.requests().at(0));
  EXPECT_EQ(sent.at("userid"), "501");
  // The learner asked about is 777 while 501 is signed in; different numbers show up a mix-up of
  // the two fields.
  EXPECT_EQ(sent.at("queryuid"), "777");
  EXPECT_EQ(screen->states, (std::vector<MessageState>{MessageState::Sending, MessageState::Succeed}));

  ASSERT_EQ(model->contentArray().size(), 2u);
  const auto& weld = *model->contentArray()[0];
  EXPECT_EQ(weld.ID(), plat::Value(1));
  // Compared as text because the id was sent as a number; the other numeric fields are compared as
  // values.
  EXPECT_EQ(weld.CourseID().stringValue(), "77");
  EXPECT_EQ(weld.AutheID(), plat::Value(9));
  EXPECT_EQ(weld.Title(), "Weld");
  EXPECT_EQ(weld.GetCount(), plat::Value(1));
  EXPECT_EQ(weld.MaxCount(), plat::Value(3));
  EXPECT_EQ(weld.Img(), "http://img/77.png");
  EXPECT_EQ(model->contentArray()[1]->CourseID().stringValue(), "78");
  ASSERT_TRUE(model->dataLevel2());
  EXPECT_EQ(model->dataLevel2()->TotalCount(), plat::Value(2));

  // Stored per account under the page class; read back as rows.
  EXPECT_FALSE(stored("ENTITYAUTHELIST2_ANN,THEMEAETHELISTMODEL").empty());
  // A fresh model has no rows of its own, so what it shows after loadCache can come from the store
  // alone.
  auto reader = make<ThemeAetheListModel>();
  reader->loadCache();
  ASSERT_EQ(reader->contentArray().size(), 2u);
  EXPECT_EQ(reader->contentArray()[0]->CourseID().stringValue(), "77");

  // An empty page empties the rows; a failure then keeps them as they are.
  server.respond("POST", "/main/v6/P1/auth/courselist", 200, R"({"total_count": 0, "items": []})");
  model->getThemeAutheList("777");
  ASSERT_TRUE(settleAll());
  EXPECT_TRUE(model->contentArray().empty());
  // Kept to compare after the failed call: an empty list by itself could not tell an untouched
  // result from one that was reset.
  const auto emptied = model->dataLevel1();
  server.respond("POST", "/main/v6/P1/auth/courselist", 500, "{}");
  model->getThemeAutheList("777");
  ASSERT_TRUE(settleAll());
  EXPECT_EQ(screen->states.back(), MessageState::Failed);
  EXPECT_TRUE(model->contentArray().empty());
  EXPECT_EQ(model->dataLevel1(), emptied);
}

TEST_F(CertificationModelsTest, TheBadgesOfACourseReplaceTheRowsAndOnlyTheLastRequestCounts) {
  server.respond("POST", "/main/v6/P1/auth/cataloglist", 200,
                 R"([{"id": 5, "course_id": 77, "title": "Bronze", "course_title": "Weld basics",
                      "mark": "Passed", "success": "yes"}, {"id": 6, "title": "Silver"}])");
  auto first = make<CourseAutheListModel>();
  auto second = make<CourseAutheListModel>();
  // Both calls start before anything is settled. The later one replaces the earlier even though
  // they come from different models, so the server sees one request, for course 77, and the first
  // model stays empty.
  first->getThemeAutheList("777", "70");
  second->getThemeAutheList("501", "77");
  ASSERT_TRUE(settleAll());
  ASSERT_EQ(server.requestCount(), 1u);
  const auto sent = fields(server.requests().at(0));
  EXPECT_EQ(sent.at("userid"), "501");
  EXPECT_EQ(sent.at("courseid"), "77");
  EXPECT_EQ(sent.at("queryuid"), "501");
  EXPECT_TRUE(first->contentArray().empty());
  ASSERT_EQ(second->contentArray().size(), 2u);
  EXPECT_EQ(second->contentArray()[0]->CourseTitle(), "Weld basics");
  EXPECT_EQ(second->contentArray()[0]->Mark(), "Passed");
  // The second badge has no mark in the answer; it reads as empty text.
  EXPECT_EQ(second->contentArray()[1]->Mark(), "");
  // A bare array has no surrounding page object, so there is nothing to expose at this level.
  EXPECT_FALSE(second->dataLevel2());

  auto reader = make<CourseAutheListModel>();
  reader->loadCache();
  EXPECT_EQ(reader->contentArray().size(), 2u);
  reader->clearCache();
  EXPECT_TRUE(reader->contentArray().empty());

  // An empty array is a valid answer and clears the two earlier rows, unlike a failure, which
  // keeps them.
  server.respond("POST", "/main/v6/P1/auth/cataloglist", 200, "[]");
  second->getThemeAutheList("501", "77");
  ASSERT_TRUE(settleAll());
  EXPECT_TRUE(second->contentArray().empty());
}

TEST_F(CertificationModelsTest, NobodySignedInSendsNoUserId) {
  OZBSDK::removeUserInfo();
  server.respond("POST", "/main/v6/P1/auth/courselist", 200, R"({"items": []})");
  auto model = make<ThemeAetheListModel>();
  model->getThemeAutheList("777");
  ASSERT_TRUE(settleAll());
  const auto sent = fields(server.requests().at(0));
  // The field is left out altogether, not sent empty, while queryuid still goes out.
  EXPECT_EQ(sent.count("userid"), 0u);
  EXPECT_EQ(sent.at("queryuid"), "777");
}

}  // namespace
