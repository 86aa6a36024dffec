/*
 * Checks how the study record and study hours models name the learner in their requests, what they
 * store, and how they treat answers of the wrong shape. The fixture's constructor registers good
 * answers for both calls, so a test registers another only to change what comes back. Tests start
 * the calls, let settle() finish them and only then read the models. To see what was stored, they
 * build new models with the same ids and call loadCache(). The last study target is read from a
 * fixture member, which lets a test change it between two loads.
 */
#include <gtest/gtest.h>

#include "elearning/course/model/CourseModelFixture.h"
#include "elearning/course/model/LastStudyTargetSource.h"
#include "elearning/course/model/StudyHoursWithUidModel.h"
#include "elearning/course/model/StudyRecordModel.h"

namespace {

class StudyRecordModelsTest : public CourseModelTest {
 protected:
  StudyRecordModelsTest() {
    // The lambda reads the member at the time of each call, so assigning lastTarget later in a
    // test is enough to change the answer.
    LastStudyTargetSource::setReader([this] { return lastTarget; });
    server.respond("GET", "/main/v6/P1/target/9/catalog/catalogexpall", 200, kRecord);
    server.respond("GET", "/main/v6/Course/GetUserCourse", 200, R"({"user_hour": 3, "course_hour": 8})");
  }
  std::shared_ptr<StudyRecordModel> recordOf(const std::string& userId, const std::string& thirdId) {
    auto record = model<StudyRecordModel>();
    record->setCourseId("9");
    record->setUserId(userId);
    record->setThirdId(thirdId);
    return record;
  }
  // The first resource carries a medal and the second none, so both a filled and a null
  // MedalHistory can be checked. The child has no title or id and must still be counted.
  static constexpr const char* kRecord = R"([
      {"catalog_id": 1, "title": "Part 1", "children": [{"x": 1}],
       "resources": [{"id": 7, "title": "Video", "status": 1, "last_view_time": "/Date(43200000)/",
                      "medal_history": {"title": "Gold", "auth_state": 1, "medal_date": "/Date(86400000)/"}},
                     {"id": 8, "title": "Doc", "status": 0}]}])";
  // Differs from the course id 9 used in the request path, so a targetId() of "40" can only come
  // from the reader.
  std::int64_t lastTarget = 40;
};

TEST_F(StudyRecordModelsTest, TheLearnerIsNamedByUserIdElseByExternalIdElseNotAtAll) {
  struct Case {
    std::string userId, thirdId, queryUserid, uid;
  };
  // The last case shows that the user id wins when both are given. The external id "ext 1&"
  // contains a space and an ampersand, which must reach the server unharmed as part of the value.
  for (const auto& c : std::vector<Case>{
           {"", "", "", ""}, {"u1", "", "u1", ""}, {"", "ext 1&", "", "ext 1&"}, {"u1", "ext", "u1", ""}}) {
    SCOPED_TRACE(c.userId + "/" + c.thirdId);
    server.clearRequests();
    auto record = recordOf(c.userId, c.thirdId);
    record->firstPage();
    auto hours = model<StudyHoursWithUidModel>();
    hours->setCourseId("9");
    hours->setUserId(c.userId);
    hours->setThirdId(c.thirdId);
    hours->getStudyHours();
    ASSERT_TRUE(settle());
    ASSERT_EQ(server.requestCount(), 2u);
    for (const auto& sent : server.requests()) {
      EXPECT_EQ(sent.method, "GET");
      // Presence is checked apart from the value, because a field sent empty and a field not sent
      // at all would both compare equal to "".
      EXPECT_EQ(hasField(sent, "queryUserid"), !c.queryUserid.empty());
      EXPECT_EQ(field(sent, "queryUserid"), c.queryUserid);
      EXPECT_EQ(hasField(sent, "uid"), !c.uid.empty());
      EXPECT_EQ(field(sent, "uid"), c.uid);
    }
  }
  // These are the two calls of the last case only, as each round clears the list. They were
  // started together, so either may have arrived first and the record call is found by its path.
  const auto requests = server.requests();
  const auto& recordCall =
      requests[0].path.find("catalogexpall") != std::string::npos ? requests[0] : requests[1];
  // Both references point into the local copy of the requests, so comparing addresses tells which
  // of the two is left.
  const auto& hoursCall = &recordCall == &requests[0] ? requests[1] : requests[0];
  EXPECT_EQ(field(recordCall, "videoType"), "0");
  EXPECT_EQ(field(recordCall, "videoQuality"), "1");
  EXPECT_EQ(field(recordCall, "documentType"), "1");
  EXPECT_EQ(field(recordCall, "depth"), "2");
  EXPECT_EQ(field(hoursCall, "courseId"), "9");
}

TEST_F(StudyRecordModelsTest, TheRecordIsReadWithMedalsAndStoredPerLearner) {
  auto own = recordOf("u1", "");
  own->firstPage();
  ASSERT_TRUE(settle());
  EXPECT_EQ(own->targetId(), "40");
  ASSERT_EQ(own->StudyRecordArray().size(), 1u);
  const auto resources = own->StudyRecordArray()[0]->Resources();
  ASSERT_EQ(resources.size(), 2u);
  EXPECT_EQ(resources[0]->LastViewTime(), "/Date(43200000)/");
  ASSERT_TRUE(resources[0]->MedalHistory());
  EXPECT_EQ(resources[0]->MedalHistory()->Title(), "Gold");
  EXPECT_EQ(resources[0]->MedalHistory()->AuthState(), plat::Value(1));
  EXPECT_FALSE(resources[1]->MedalHistory());
  EXPECT_EQ(own->StudyRecordArray()[0]->Children().size(), 1u);

  // Another learner's record of the same course does not replace the own stored one.
  server.respond("GET", "/main/v6/P1/target/9/catalog/catalogexpall", 200, R"([{"title": "theirs"}])");
  // Course and last target stay the same here, so the learner is the one thing that can keep the
  // two stored records apart.
  auto theirs = recordOf("", "ext-7");
  theirs->firstPage();
  ASSERT_TRUE(settle());
  auto reopened = recordOf("u1", "");
  reopened->loadCache();
  ASSERT_EQ(reopened->StudyRecordArray().size(), 1u);
  EXPECT_EQ(reopened->StudyRecordArray()[0]->Title(), "Part 1");
  // ... as long as the account's last study target stays.
  lastTarget = 41;
  reopened->loadCache();
  // The model still held "Part 1" from the load before. A load that finds nothing for target 41
  // must empty it, not leave the old list standing.
  EXPECT_TRUE(reopened->StudyRecordArray().empty());
}

TEST_F(StudyRecordModelsTest, AnAnswerWithoutDataKeepsThePreviousCopy) {
  auto record = recordOf("u1", "");
  record->firstPage();
  auto hours = model<StudyHoursWithUidModel>();
  hours->setCourseId("9");
  hours->setUserId("u1");
  hours->getStudyHours();
  ASSERT_TRUE(settle());
  ASSERT_EQ(record->StudyRecordArray().size(), 1u);
  ASSERT_TRUE(hours->contentArr());
  EXPECT_EQ(hours->contentArr()->CourseHour(), plat::Value(8));

  // An object where the list is due and a list where the object is due are no data: the calls
  // fail and the models keep what they had.
  server.respond("GET", "/main/v6/P1/target/9/catalog/catalogexpall", 200, "{}");
  // Both answers are valid JSON with status 200, so it is their shape alone that makes the calls
  // fail.
  server.respond("GET", "/main/v6/Course/GetUserCourse", 200, "[]");
  record->firstPage();
  hours->getStudyHours();
  ASSERT_TRUE(settle());
  EXPECT_EQ(record->StudyRecordArray().size(), 1u);
  ASSERT_TRUE(hours->contentArr());
  EXPECT_EQ(hours->contentArr()->CourseHour(), plat::Value(8));

  // New models show that the stored copies also survived the failed calls, not just the values
  // held in memory.
  auto storedRecord = recordOf("u1", "");
  storedRecord->loadCache();
  EXPECT_EQ(storedRecord->StudyRecordArray().size(), 1u);
  auto storedHours = model<StudyHoursWithUidModel>();
  storedHours->setCourseId("9");
  storedHours->setUserId("u1");
  storedHours->loadCache();
  ASSERT_TRUE(storedHours->contentArr());
  EXPECT_EQ(storedHours->contentArr()->UserHour(), plat::Value(3));
}

}  // namespace
