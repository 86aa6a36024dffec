/*
 * Checks the list of study targets and the automatic enrolment against prepared server answers.
 * The list tests load a ThemeListModel, then look up targets and courses in it, reopen its stored
 * copy under the same and another account, and let two loads overlap. The enrolment test takes its
 * answer from the message reported to the screen, because that is where a screen finds it. Calls
 * only finish inside settle(), so results are read after it.
 */
#include <gtest/gtest.h>

#include "elearning/course/model/AutoEnrollModel.h"
#include "elearning/course/model/CourseModelFixture.h"
#include "elearning/course/model/ThemeListModel.h"

namespace {

using appfw::MessageState;

class StudyTargetModelsTest : public CourseModelTest {
 protected:
  // Built for the lookups: course 5 is in two targets, course 6 only in the first, and the middle
  // target has neither an id nor courses but still counts as one of the three entries.
  static constexpr const char* kTargets = R"([
      {"train_id": 1, "target_id": 100, "title": "A", "train_end_time": "/Date(5000)/",
       "courses": [{"id": 5, "name": "in A"}, {"id": 6}]},
      {"title": "no target id", "courses": []},
      {"train_id": 2, "target_id": 200, "title": "B", "courses": [{"id": 5, "name": "in B"}]}])";
};

TEST_F(StudyTargetModelsTest, TargetsAreLoadedInServerOrderAndLookedUp) {
  server.respond("POST", "/main/v6/P1/target/getalltargets", 200, kTargets);
  auto targets = model<ThemeListModel>();
  EXPECT_TRUE(targets->contentArray().empty());
  targets->getThemeListData();
  ASSERT_TRUE(settle());
  ASSERT_EQ(targets->contentArray().size(), 3u);
  ASSERT_TRUE(targets->dataLevel1());
  EXPECT_EQ(targets->contentArray()[0]->TrainEndTime(), "/Date(5000)/");

  ASSERT_TRUE(targets->getTheme(200));
  EXPECT_EQ(targets->getTheme(200)->Title(), "B");
  EXPECT_FALSE(targets->getTheme(300));
  EXPECT_FALSE(targets->getTheme(0));  // a target without TargetId never matches
  EXPECT_FALSE(targets->getTheme(std::nullopt));
  // Course 5 is in A and B: the course record comes from A, the target is the last one holding it.
  ASSERT_TRUE(targets->getCourse(5));
  EXPECT_EQ(targets->getCourse(5)->Name(), "in A");
  EXPECT_EQ(targets->getThemeByCourseId(5)->Title(), "B");
  EXPECT_EQ(targets->getThemeByCourseId(6)->Title(), "A");
  EXPECT_FALSE(targets->getCourse(7));
  EXPECT_FALSE(targets->getThemeByCourseId(std::nullopt));

  // An empty answer empties the list; the lookups then find nothing.
  server.respond("POST", "/main/v6/P1/target/getalltargets", 200, "[]");
  targets->getThemeListData();
  ASSERT_TRUE(settle());
  EXPECT_TRUE(targets->contentArray().empty());
  EXPECT_FALSE(targets->getCourse(5));
}

TEST_F(StudyTargetModelsTest, TheCopyIsKeptUnderThePlainAccountKey) {
  setAccount("user01");
  server.respond("POST", "/main/v6/P1/target/getalltargets", 200, kTargets);
  auto targets = model<ThemeListModel>();
  targets->getThemeListData();
  ASSERT_TRUE(settle());
  // The stored key is this key in capitals behind the prefix ENTITYTHEMELIST2_. A change to either
  // part would leave copies already stored under the old key unread.
  EXPECT_EQ(targets->getCacheKey(), "user01,ThemeListModel");
  EXPECT_FALSE(
      plat::UserDefaults::standard()->stringForKey("ENTITYTHEMELIST2_USER01,THEMELISTMODEL").empty());

  auto again = model<ThemeListModel>();
  again->loadCache();
  ASSERT_EQ(again->contentArray().size(), 3u);
  EXPECT_EQ(again->getCourse(5)->Name(), "in A");
  // Clearing empties only what this model holds. The stored copy stays, which is why the next load
  // brings all three targets back.
  again->clearCache();
  EXPECT_TRUE(again->contentArray().empty());
  again->loadCache();
  EXPECT_EQ(again->contentArray().size(), 3u);

  setAccount("user02");
  auto other = model<ThemeListModel>();
  other->loadCache();
  EXPECT_TRUE(other->contentArray().empty());

  // A failure keeps what the model held.
  server.respond("POST", "/main/v6/P1/target/getalltargets", 500, "{}");
  // This model loaded its targets as user01 and still holds them after the switch to user02, so
  // there is something for the failed call to leave alone.
  again->getThemeListData();
  ASSERT_TRUE(settle());
  EXPECT_EQ(again->contentArray().size(), 3u);
}

TEST_F(StudyTargetModelsTest, ASecondLoadCancelsTheFirst) {
  server.respond("POST", "/main/v6/P1/target/getalltargets", 200, kTargets);
  auto first = model<ThemeListModel>();
  auto second = model<ThemeListModel>();
  first->getThemeListData();
  // Without this step the first load might not have reached Sending when the second one starts,
  // and the states expected below begin with it.
  tick();  // the first one is sending
  second->getThemeListData();
  ASSERT_TRUE(settle());
  // The first pair belongs to the first model and the second pair to the second. Cancelling works
  // across two separate model objects and is reported before the new call starts sending.
  EXPECT_EQ(states(), (std::vector<MessageState>{MessageState::Sending, MessageState::Cancelled,
                                                 MessageState::Sending, MessageState::Succeed}));
  EXPECT_TRUE(first->contentArray().empty());
  EXPECT_EQ(second->contentArray().size(), 3u);
}

TEST_F(StudyTargetModelsTest, AutomaticEnrolmentSendsTheTargetAndLeavesTheAnswerToTheScreen) {
  server.respond("POST", "/main/v6/enroll/autoenroll", 200, R"({"auto_enroll_status": 2})");
  auto enrol = model<AutoEnrollModel>();
  enrol->setTargetId(100);
  std::shared_ptr<EntityAutoEnroll> seen;
  // Reports that did not succeed or carry no API routine are passed over, and an answer of another
  // type leaves seen null, so the assertion after settle() fails instead of reading a wrong
  // object.
  screen->onReport = [&](appfw::Message& m) {
    auto* routine = asApiRoutine(m);
    if (!m.succeed() || !routine) return;
    if (auto response = std::dynamic_pointer_cast<AutoEnrollRespone>(routine->respone()))
      seen = response->Data();
  };
  enrol->autoEnroll();
  ASSERT_TRUE(settle());
  const auto sent = server.requests().at(0);
  EXPECT_EQ(field(sent, "targetId"), "100");
  EXPECT_EQ(field(sent, "app_id"), "P1");
  ASSERT_TRUE(seen);
  EXPECT_EQ(seen->AutoEnrollStatus(), plat::Value(2));
}

}  // namespace
