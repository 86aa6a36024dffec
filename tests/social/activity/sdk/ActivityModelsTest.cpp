/*
 * Reads JSON into the activity models and writes them back through each model's fields(). The read
 * helper parses and reports the key that failed; tests then compare members, or call fields()
 * directly where a record must be refused. Together they pin down which kinds of value a member
 * accepts, which unreadable values only leave it empty, and the form it is written in.
 */
#include <gtest/gtest.h>

#include "platform/app/Device.h"
#include "platform/base/Value.h"
#include "social/activity/sdk/ActivityModels.h"

namespace {

using plat::Value;

// 2016-03-01T08:30:15.250 in Shanghai.
constexpr double kMarch1 = 1456792215.25;

// A refused record fails the test with its key and expected kind, then yields a default model so
// the remaining checks still run.
template <class M>
M read(const std::string& json) {
  ZXUFieldFailure failure;
  auto model = M::fields().fromJSON(Value::fromJSON(json), &failure);
  EXPECT_TRUE(model) << failure.key << " should be " << failure.expected;
  return model.value_or(M{});
}

class ActivityModelsTest : public ::testing::Test {
 protected:
  // One test replaces the device facts through a static call, so they are put back after each
  // test.
  void TearDown() override { plat::Device::reset(); }
};

TEST_F(ActivityModelsTest, UserIdsComeAsNumberOrTextAndGoBackAsText) {
  for (const char* json : {R"({"uid": "10086", "status": "2"})", R"({"uid": 10086, "status": 2})"}) {
    const auto member = read<ActivityMember>(json);
    EXPECT_EQ(member.uid, 10086u) << json;
    EXPECT_EQ(member.signStatus, 2) << json;
    EXPECT_EQ(ActivityMember::fields().write(member)["uid"], Value("10086")) << json;
  }
  EXPECT_EQ(read<ActivityImage>(R"({"image_id": "i", "uid": "42"})").uid, 42u);
  EXPECT_EQ(read<ActivitySession>(R"({"uid": 9, "session": "s"})").uid, 9u);
}

TEST_F(ActivityModelsTest, FlagsAndCountsAcceptNumbersTextAndBooleans) {
  const auto marked = read<Activity>(
      R"({"activity_id": "12", "icon": true, "show_map": 1, "show_users": "1", "join_limit": 0, "status": "1"})");
  EXPECT_EQ(marked.activityId, 12);
  // The JSON key of flag is icon. It comes as a boolean here, show_map as a number and show_users
  // as text.
  EXPECT_TRUE(marked.flag);
  EXPECT_TRUE(marked.showMap);
  EXPECT_TRUE(marked.showUsers);
  EXPECT_EQ(marked.joinLimit, 0);
  EXPECT_EQ(marked.activityStatus, 1);
  EXPECT_FALSE(read<Activity>(R"({"activity_id": 3})").flag);
  // A member of another kind still fails the whole record, and so does a record without its id.
  EXPECT_FALSE(Activity::fields().fromJSON(Value::fromJSON(R"({"name": "run"})")));
  EXPECT_FALSE(Activity::fields().fromJSON(Value::fromJSON(R"({"activity_id": 1, "join_num": {"n": 1}})")));
}

TEST_F(ActivityModelsTest, TheFilledFormIsNeverReadFromJSON) {
  const auto activity = read<Activity>(R"({"activity_id": 1, "jsonParam": {"a": 1}, "json_param": {"a": 1},
                                          "model_fields": {"f": "text"}})");
  EXPECT_FALSE(activity.jsonParam);
  EXPECT_EQ(activity.modelFields["f"], Value("text"));
  EXPECT_FALSE(Activity::fields().write(activity).contains("jsonParam"));
}

TEST_F(ActivityModelsTest, DatesNeedTheWholePatternAndPhotoTimesStayText) {
  const auto activity = read<Activity>(R"({"activity_id": 1, "begin_date": "2016-03-01T08:30:15.250GMT+08:00",
                                          "end_date": "2016-03-01T08:30:15+08:00",
                                          "created_at": "yesterday"})");
  ASSERT_TRUE(activity.beginDate);
  // 08:30:15.250 at +08:00 is 00:30:15.250 UTC, 1815.25 seconds after that day began at
  // 1456790400.
  EXPECT_DOUBLE_EQ(activity.beginDate->secondsSince1970, kMarch1);
  // end_date lacks the milliseconds and the GMT. A date that misses the pattern leaves its member
  // empty, but the record is still accepted.
  EXPECT_FALSE(activity.endDate);
  EXPECT_FALSE(activity.createdAt);

  // Written back in the pattern, and read again to the same instant.
  const Value written = Activity::fields().write(activity);
  const auto again = read<Activity>(written.toJSON());
  ASSERT_TRUE(again.beginDate);
  EXPECT_DOUBLE_EQ(again.beginDate->secondsSince1970, kMarch1);

  EXPECT_EQ(read<ActivityImage>(R"({"image_id": "i", "created_at": "2016-03-01T08:30:15+0800"})").createdTime,
            "2016-03-01T08:30:15+0800");
}

TEST_F(ActivityModelsTest, AnotherDeviceCalendarReadsTheSameDates) {
  auto facts = plat::Device::current();
  // In the Buddhist calendar 2016 is the year 2559, so a formatter that followed the device would
  // get both the reading and the written year wrong.
  facts.localeIdentifier = "th_TH@calendar=buddhist";
  plat::Device::set(facts);
  const auto member = read<ActivityMember>(R"({"uid": 5, "sign_in_at": "2016-03-01T08:30:15.250GMT+08:00"})");
  ASSERT_TRUE(member.signInAt);
  EXPECT_DOUBLE_EQ(member.signInAt->secondsSince1970, kMarch1);
  EXPECT_EQ(ActivityMember::fields().write(member)["sign_in_at"].stringValue().substr(0, 4), "2016");
}

TEST_F(ActivityModelsTest, AnImageListCarriesItsPhotos) {
  const auto list =
      read<ActivityImageList>(R"({"count": 5, "items": [{"image_id": "a"}, {"image_id": "b"}]})");
  // total comes from count, not from the number of photos sent: 5 against 2.
  EXPECT_EQ(list.total, 5);
  ASSERT_EQ(list.imgList.size(), 2u);
  EXPECT_EQ(list.imgList[1].imgageId, "b");
}

}  // namespace
