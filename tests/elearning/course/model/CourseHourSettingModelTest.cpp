/*
 * Checks how the class-hour settings of a course are fetched, stored and cancelled, against a
 * loopback server. The address of a request contains the last studied target, which the fixture
 * supplies through a reader, while the local copy is keyed by account and course only. The first
 * test therefore moves the target between loads and expects the same copy to be found and
 * overwritten. The second holds an answer back with a gate, so that the cancel meets a running
 * call.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>

#include "appframework/TextDigest.h"
#include "elearning/course/model/CourseHourSettingModel.h"
#include "elearning/course/model/CourseModelFixture.h"
#include "elearning/course/model/LastStudyTargetSource.h"
#include "support/Gate.h"

namespace {

using appfw::MessageState;

class CourseHourSettingModelTest : public CourseModelTest {
 protected:
  CourseHourSettingModelTest() {
    // The reader looks at the member each time it is called, so a test changes the target by
    // assigning lastTarget, with no need to set a new reader.
    LastStudyTargetSource::setReader([this] { return lastTarget; });
  }
  std::shared_ptr<CourseHourSettingModel> settingsOf(const std::string& courseId) {
    auto settings = model<CourseHourSettingModel>();
    settings->setCourseId(courseId);
    return settings;
  }
  std::int64_t lastTarget = 40;
};

TEST_F(CourseHourSettingModelTest, SettingsAreAskedUnderTheLastTargetAndKeptPerAccountAndCourse) {
  // The path is a pattern that matches targets 40 and 41, so the server would answer under either
  // one; the address really used is checked separately below.
  server.respond(
      "POST", "/main/v3/P1/(40|41)/target/coursehoursetting", 200,
      R"({"has_video": 1, "video_to_class_hour": 0.5, "practice_total": 20, "practice_to_class_hour": 15})");
  auto settings = settingsOf("9");
  settings->loadCache();
  EXPECT_FALSE(settings->dataArr());  // never loaded: nothing, so every conversion reads 0
  settings->getData();
  ASSERT_TRUE(settle());
  EXPECT_EQ(field(server.requests().at(0), "courseId"), "9");
  ASSERT_TRUE(settings->dataArr());
  EXPECT_DOUBLE_EQ(settings->dataArr()->VideoToClassHour().doubleValue(), 0.5);
  EXPECT_EQ(settings->dataArr()->PracticeToClassHour(), plat::Value(15));
  // The answer has no value for documents, and the missing number reads as 0.
  EXPECT_DOUBLE_EQ(settings->dataArr()->DocToClassHour().doubleValue(), 0);
  EXPECT_EQ(settings->getCacheKey(), appfw::md5Upper("CourseHourSettingModel&ann&9"));

  // Offline later: the copy gives the same record.
  auto offline = settingsOf("9");
  offline->loadCache();
  ASSERT_TRUE(offline->dataArr());
  EXPECT_TRUE(offline->dataArr()->equals(*settings->dataArr()));

  // A new last target changes the address, not the key.
  lastTarget = 41;
  server.respond("POST", "/main/v3/P1/(40|41)/target/coursehoursetting", 200, R"({"has_video": 0})");
  offline->getData();
  ASSERT_TRUE(settle());
  // Index 1 is the second request of the test, because loading from the copy sends none.
  EXPECT_EQ(server.requests().at(1).path, "/main/v3/P1/41/target/coursehoursetting");
  auto reread = settingsOf("9");
  reread->loadCache();
  // The stored has_video went from 1 to 0, so the load under target 41 replaced the copy made
  // under target 40.
  EXPECT_EQ(reread->dataArr()->HasVideo(), plat::Value(0));

  setAccount("bob");
  auto bobs = settingsOf("9");
  bobs->loadCache();
  EXPECT_FALSE(bobs->dataArr());
}

TEST_F(CourseHourSettingModelTest, CancelStopsTheLastCallAndKeepsTheSettings) {
  // The second call's answer is held until the cancel was made, so a fast answer cannot end the
  // call first.
  const support::Gate gate;
  // The counter is shared because the handler keeps its own copy of the pointer, and atomic
  // because the handler may run on another thread than the test.
  const auto calls = std::make_shared<std::atomic<int>>(0);
  server.post("/main/v3/P1/40/target/coursehoursetting",
              [gate, calls](const LoopbackHttpRequest&, LoopbackHttpResponse& response) {
                // The first request raises the counter to 1 and is answered at once; the second
                // raises it to 2 and waits.
                if (++*calls > 1) gate.wait();
                response.contentType = "application/json";
                response.body = R"({"has_doc": 1})";
              });
  const auto openGate = [gate] { gate.open(); };
  auto settings = settingsOf("9");
  settings->getData();
  ASSERT_TRUE(settle());
  // Clearing here leaves only the second call's reports for the check of states below.
  screen->reports.clear();
  settings->getData();
  tick();
  settings->cancel();
  openGate();
  ASSERT_TRUE(settle());
  EXPECT_EQ(states(), (std::vector<MessageState>{MessageState::Sending, MessageState::Cancelled}));
  // These are the settings from the first call, which the cancelled one must leave in place.
  ASSERT_TRUE(settings->dataArr());
  EXPECT_EQ(settings->dataArr()->HasDoc(), plat::Value(1));
}

}  // namespace
