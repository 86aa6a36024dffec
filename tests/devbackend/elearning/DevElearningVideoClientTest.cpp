// The e-learning video clients against the development backend's main service: the play
// information with its quiz points, quiz questions and answers, watched spans that make a video
// studied, likes and plays; and what is refused (a forged check text, a series of another
// learner, a course outside the learner's trains).
#include <gtest/gtest.h>

#include "devbackend/elearning/DevElearningClientFixture.h"
#include "elearning/course/model/CourseModel.h"
#include "elearning/course/model/CourseUserCataloglistModel.h"
#include "elearning/downloads/OfflineDataManage/OfflineDataManage.h"
#include "elearning/video/errors/VideoErrReportCenter.h"
#include "elearning/video/service/AddVideoCountModel.h"
#include "elearning/video/service/ElearningVideoService.h"
#include "elearning/video/service/GetVideoQuestionModel.h"
#include "elearning/video/service/GetVideoUrlModel.h"
#include "elearning/video/service/SaveVideoAnswerModel.h"
#include "elearning/video/service/SaveVideoStatModel.h"
#include "elearning/video/service/VideoUseStatListModel.h"
#include "platform/net/NetworkPolicy.h"
#include "platform/notify/Reachability.h"

namespace {

constexpr long long kTrain = 501, kCourse = 601, kWelcome = 8001, kAttention = 8002;

class DevElearningVideoClientTest : public DevElearningClientTest {
 protected:
  DevElearningVideoClientTest() { ElearningVideoService::start(); }

  // The outcome of the call is not asserted here. A refused request still gives back the model,
  // with videoData() null, so each test checks screen->succeeded or videoData() before it reads
  // further.
  std::shared_ptr<GetVideoUrlModel> playInfo(long long video) {
    auto url = model<GetVideoUrlModel>();
    url->videoId = plat::Value(video);
    url->targetId = plat::Value(kTrain);
    url->courseId = plat::Value(kCourse);
    url->unitId = plat::Value(kCourse);
    call([&] { url->firstPage(); });
    return url;
  }
  // Start and end are seconds into the video. Target and course stay fixed while the unit can be
  // swapped, so the refusal test can send a span that is wrong in that one field. The result is
  // false when the service refuses the report.
  bool report(long long video, std::int64_t start, std::int64_t end, long long unit = kCourse) {
    auto stat = model<SaveVideoStatModel>();
    stat->targetId = plat::Value(kTrain);
    stat->courseId = plat::Value(kCourse);
    stat->unitId = plat::Value(unit);
    stat->videoId = std::to_string(video);
    stat->startSecond = start;
    stat->endSecond = end;
    return call([&] { stat->firstPage(); });
  }
  // The serial comes from the play information of one video and ties the answer to that viewing.
  // The question must belong to the same video's quiz: the serial of 8001 with question 9005 is
  // taken, with 9001 it is refused.
  bool answerQuiz(const plat::Value& serial, long long question, const std::string& answer) {
    auto save = model<SaveVideoAnswerModel>();
    save->targetId = plat::Value(kTrain);
    save->courseId = plat::Value(kCourse);
    save->serialId = serial;
    save->questionId = plat::Value(std::to_string(question));
    save->costSeconds = plat::Value(4);
    save->answers = plat::Value::array({plat::Value(answer)});
    return call([&] { save->firstPage(); });
  }
  // Reads the first course of the train with a new model each time, so no earlier answer is
  // reused. An empty list gives -1, which cannot be mistaken for a course with zero hours.
  double courseHours() {
    auto courses = model<CourseModel>();
    courses->setTargetId(kTrain);
    EXPECT_TRUE(call([&] { courses->getData(); }));
    return courses->courseArray().empty() ? -1 : courses->courseArray()[0]->UserHour().doubleValue();
  }
};

TEST_F(DevElearningVideoClientTest, AliceWatchesAnswersTheQuizAndTheVideoCountsAsStudied) {
  signInAs(kAlice, "alice");
  const auto url = playInfo(kAttention);
  ASSERT_TRUE(screen->succeeded) << screen->body;
  ASSERT_TRUE(url->videoData());
  ASSERT_EQ(url->videoData()->Files().size(), 1u);
  EXPECT_EQ(url->videoData()->Files()[0]["FileName"].stringValue(), "8002.mp4");
  const auto serial = url->videoData()->SerialId();
  EXPECT_FALSE(serial.stringValue().empty());

  const auto welcome = playInfo(kWelcome);
  ASSERT_TRUE(welcome->videoData());
  const auto& points = welcome->videoData()->Questions();
  ASSERT_EQ(points.size(), 2u);
  EXPECT_EQ(points[0]["QuestionInTime"].integerValue(), 30);
  auto question = model<GetVideoQuestionModel>();
  question->targetId = plat::Value(kTrain);
  question->courseId = plat::Value(kCourse);
  // The second quiz point is used, and the first id it lists. That id is sent as text and must
  // come back as question 9005.
  question->qIds = points[1]["QuestionIds"][0].stringValue();
  ASSERT_TRUE(call([&] { question->firstPage(); })) << screen->body;
  ASSERT_TRUE(question->question());
  EXPECT_EQ(question->question()->questionId, 9005);
  ASSERT_TRUE(answerQuiz(welcome->videoData()->SerialId(), 9005, "A")) << screen->body;
  // A fresh request for the play information carries the answer just given, so the result is read
  // back from the service and not from the model that sent it.
  const auto again = playInfo(kWelcome);
  ASSERT_EQ(again->videoData()->Answers().size(), 1u);
  EXPECT_EQ(again->videoData()->Answers()[0]["LastResult"].integerValue(), 1);

  // The second video counts once watched up to its rated 150 seconds.
  EXPECT_EQ(courseHours(), 2.0);
  // The spans add up across reports. After 0 to 100 the video is still short of 150 and the hours
  // stay at 2.0; 100 to 160 is just 60 seconds long, but joined to the first it reaches 160 and
  // the hours become 4.0.
  ASSERT_TRUE(report(kAttention, 0, 100)) << screen->body;
  EXPECT_EQ(courseHours(), 2.0);
  ASSERT_TRUE(report(kAttention, 100, 160));
  EXPECT_EQ(courseHours(), 4.0);

  auto like = model<AddVideoLikeCountModel>();
  ASSERT_TRUE(call([&] { like->AddVideoLikeCount(kTrain, kCourse, std::to_string(kWelcome)); }))
      << screen->body;
  auto stats = model<VideoUseStatListModel>();
  ASSERT_TRUE(call([&] { stats->getVideoUseStatList(kTrain, kCourse); })) << screen->body;
  ASSERT_EQ(stats->contentArray().size(), 2u);
  EXPECT_EQ(stats->contentArray()[0]["LikeCount"].integerValue(), 1);

  // The backend is started a second time and alice signs in to it anew. The hours and the serial
  // must equal those from before, so neither may live in the running service's memory alone.
  startBackend();
  signInAs(kAlice, "alice");
  EXPECT_EQ(courseHours(), 4.0);
  EXPECT_EQ(playInfo(kWelcome)->videoData()->SerialId(), welcome->videoData()->SerialId());
}

TEST_F(DevElearningVideoClientTest, RefusesForgedReportsOthersSeriesAndCoursesOutsideHisTrains) {
  signInAs(kAlice, "alice");
  const auto serial = playInfo(kWelcome)->videoData()->SerialId();
  // A span whose check text was made for another unit does not count.
  EXPECT_FALSE(report(kAttention, 0, 160, 999));
  EXPECT_NE(screen->body.find("ELEARNING/VIDEO_STAT_INVALID"), std::string::npos);
  // A question of another video's quiz.
  EXPECT_FALSE(answerQuiz(serial, 9001, "B"));
  // Had the refused span 0 to 160 been counted, it would have passed the rated length and the
  // hours would read 4.0.
  EXPECT_EQ(courseHours(), 2.0);

  signInAs(kBob, "bob");
  EXPECT_FALSE(playInfo(kWelcome)->videoData());
  // Bob sends the right unit here, so the refusal rests on the course not being his. The next line
  // adds alice's serial with a question that does belong to its quiz, and is refused as well.
  EXPECT_FALSE(report(kAttention, 0, 160));
  EXPECT_FALSE(answerQuiz(serial, 9005, "A"));
}

TEST_F(DevElearningVideoClientTest, ThePlayersProblemReportReachesTheLogHost) {
  signInAs(kAlice, "alice");
  VideoErrReportCenter::shareInstance()->uploadErrorMsg(plat::Value::dictionary(
      {{"url", plat::Value("http://127.0.0.1/media/8001.mp4")}, {"error", plat::Value("-11800")}}));
  // The report is no routine: the clock stands still while it is on its way, so it cannot time out.
  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle,
                                    [&] { return !backend->elearningMain().playErrorReports().empty(); }));
  // Reading front() relies on the wait above: it ends well only once the list holds a report, and
  // its ASSERT leaves the test otherwise.
  EXPECT_EQ(backend->elearningMain().playErrorReports().front()["error"], "-11800");
}

// A video watched offline (37 s of it) is kept, sent once the network is back, and the course's
// catalogue then has it begun, as a video watched online has.
TEST_F(DevElearningVideoClientTest, AVideoWatchedOfflineIsBegunInTheCatalogueOnceSent) {
  signInAs(kAlice, "alice");
  const auto reachability = plat::Reachability::shared();
  reachability->startMonitoring();
  // Asks the service again at each call, so the values before and after the synchronisation are
  // independent. A catalogue without the video gives -1, distinct from the 0 expected before
  // anything is watched.
  const auto catalogueStatus = [&]() -> std::int64_t {
    auto list = model<CourseUserCataloglistModel>();
    list->setTargetId(kTrain);
    list->setCourseId(kCourse);
    EXPECT_TRUE(call([&] { list->getUserCataloglist({}); })) << screen->body;
    for (const auto& entry : list->courseUserCataloglistArray())
      if (entry && entry->Id().integerValue() == kAttention) return entry->Status().integerValue();
    return -1;
  };
  EXPECT_EQ(catalogueStatus(), 0);

  plat::NetworkPolicy::setNetworkOff(true);
  reachability->setStatus(plat::Reachability::Status::NotReachable);
  const auto queue = OfflineDataManage::sharedInstance();
  auto stat = model<SaveVideoStatModel>();
  stat->targetId = plat::Value(kTrain);
  stat->courseId = plat::Value(kCourse);
  stat->unitId = plat::Value(kCourse);
  stat->videoId = std::to_string(kAttention);
  stat->startSecond = 0;
  stat->endSecond = 37;
  // Started without call(), since what is awaited is the offline queue growing to one entry and
  // not an answer from the service.
  stat->firstPage();
  ASSERT_TRUE(settle([&] { return queue->getOfflineDataCount() == 1; }));

  // The policy and the reachability status are both switched back before the queue is started,
  // mirroring the two steps that took the network away.
  plat::NetworkPolicy::setNetworkOff(false);
  reachability->setStatus(plat::Reachability::Status::ReachableViaWiFi);
  queue->startSynchronousOfflineData();
  ASSERT_TRUE(settle([&] { return queue->getOfflineDataCount() == 0; }));
  // An empty queue alone would not tell a sent record from one given up, so the failure count is
  // checked too.
  EXPECT_EQ(queue->getSynchronousFailedCount(), 0);
  // The 37 seconds are well short of the 150 the video needs to count as studied, so status 2 has
  // to come from a partial watch.
  EXPECT_EQ(catalogueStatus(), 2);
}

}  // namespace
