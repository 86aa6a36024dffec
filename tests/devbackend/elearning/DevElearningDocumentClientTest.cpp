// The e-learning document clients against the development backend: the document service's play
// data, the learner's reading state and reading reports that make a document studied; a doubled
// report earns nothing, and documents of courses outside the learner's reach are refused.
#include <gtest/gtest.h>

#include <map>

#include "devbackend/elearning/DevElearningClientFixture.h"
#include "elearning/course/model/CourseModel.h"
#include "elearning/course/model/StudyRecordModel.h"
#include "elearning/downloads/Document/CDocumentSecondModel.h"
#include "elearning/downloads/Document/DocumentModels.h"
#include "elearning/downloads/Document/GetDocumentUrlModel.h"
#include "elearning/downloads/Document/SaveDocumentStatModel.h"
#include "elearning/downloads/OfflineDataManage/OfflineDataManage.h"
#include "platform/notify/Reachability.h"

namespace {

constexpr long long kTrain = 501, kCourse = 602, kContacts = 8102;

class DevElearningDocumentClientTest : public DevElearningClientTest {
 protected:
  DevElearningDocumentClientTest() { DocumentModels::start(); }

  bool report(long long seconds) {
    auto stat = model<SaveDocumentStatModel>();
    stat->setTargetId(plat::Value(kTrain));
    stat->setCourseId(plat::Value(kCourse));
    stat->setUnitId(plat::Value(kCourse));
    stat->setDocumentId(plat::Value(kContacts));
    stat->setStudySecond(plat::Value(seconds));
    return call([&] { stat->firstPage(); });
  }
  long long credited() {
    auto reading = model<CDocumentSecondModel>();
    reading->setTargetId(plat::Value(kTrain));
    reading->setCourseId(plat::Value(kCourse));
    reading->setDocumentId(plat::Value(kContacts));
    EXPECT_TRUE(call([&] { reading->GetSecondInfo(); })) << screen->body;
    return reading->SecondData() ? reading->SecondData()->FinishSeconds().integerValue() : -1;
  }
  double courseHours() {
    auto courses = model<CourseModel>();
    courses->setTargetId(kTrain);
    EXPECT_TRUE(call([&] { courses->getData(); }));
    return courses->courseArray().size() < 2 ? -1 : courses->courseArray()[1]->UserHour().doubleValue();
  }
};

TEST_F(DevElearningDocumentClientTest, AliceReadsTheDocumentUntilItCountsAsStudied) {
  signInAs(kAlice, "alice");
  auto play = model<GetDocumentUrlModel>();
  play->setDocumentId(plat::Value(8101));
  play->setTargetId(plat::Value(kTrain));
  play->setCourseId(plat::Value(kCourse));
  ASSERT_TRUE(call([&] { play->firstPage(); })) << screen->body;
  ASSERT_TRUE(play->documentData());
  const auto pages = play->documentData()->getDocumentUrlArrImage();
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_NE(pages[0].find("/media/documents/8101/image/1.png"), std::string::npos);
  EXPECT_NE(
      play->documentData()->getDocumentUrlArrWithType("pdf").at(0).find("/media/documents/8101/document.pdf"),
      std::string::npos);
  // A document with its PDF is no image group: the course screen downloads it.
  EXPECT_NE(play->documentData()->DocumentType().integerValue(), 2);

  EXPECT_EQ(credited(), 0);
  EXPECT_EQ(courseHours(), 1.0);
  ASSERT_TRUE(report(20)) << screen->body;
  // The same report again at once: no time passed, nothing more is credited.
  ASSERT_TRUE(report(20));
  EXPECT_EQ(credited(), 20);
  time.advance(std::chrono::seconds(15));
  ASSERT_TRUE(report(15));
  EXPECT_EQ(credited(), 30);
  EXPECT_EQ(courseHours(), 2.0);
}

TEST_F(DevElearningDocumentClientTest, BobReadsNoDocumentOfAliceTrainButTheOpenCourses) {
  signInAs(kBob, "bob");
  EXPECT_FALSE(report(20));
  auto reading = model<CDocumentSecondModel>();
  reading->setTargetId(plat::Value(kTrain));
  reading->setCourseId(plat::Value(kCourse));
  reading->setDocumentId(plat::Value(kContacts));
  EXPECT_FALSE(call([&] { reading->GetSecondInfo(); }));
  // The handbook's course is open: its play data is his to read.
  auto play = model<GetDocumentUrlModel>();
  play->setDocumentId(plat::Value(8101));
  EXPECT_TRUE(call([&] { play->firstPage(); })) << screen->body;
  play->setDocumentId(plat::Value(8001));
  EXPECT_FALSE(call([&] { play->firstPage(); }));
}

TEST_F(DevElearningDocumentClientTest, AReadingReportQueuedOfflineIsCreditedWhenTheQueueSynchronises) {
  signInAs(kAlice, "alice");
  // The report as a screen hands it to the queue when its call failed without a network.
  auto responder = std::make_shared<CallRecorder>();
  auto routine = ::ApiRoutine::create(responder);
  routine->setRequestUrl("v3/dev-project/501/602/course/documentstat");
  routine->request()->addParam(plat::Value(kContacts), "documentId");
  routine->request()->addParam(plat::Value(20), "seconds");
  routine->setResClassName(std::string(SaveDocumentStatModel::kResponseClass));
  plat::Reachability::shared()->startMonitoring();
  plat::Reachability::shared()->setStatus(plat::Reachability::Status::ReachableViaWiFi);
  const auto queue = OfflineDataManage::sharedInstance();
  queue->addApiRoutine(*routine);
  ASSERT_EQ(queue->getOfflineDataCount(), 1);
  queue->startSynchronousOfflineData();
  ASSERT_TRUE(settle([&] { return queue->getOfflineDataCount() == 0; }));
  EXPECT_EQ(queue->getSynchronousFailedCount(), 0);
  EXPECT_EQ(credited(), 20);
}

// One record of study: reading a finished document again today moves its last view on the study
// record and the course's last study in the course list alike, both resources finished on both.
TEST_F(DevElearningDocumentClientTest, ReadingAgainMovesTheLastStudyOnTheRecordAndTheCourseListAlike) {
  signInAs(kAlice, "alice");
  const auto recordRows = [&] {
    auto record = model<StudyRecordModel>();
    record->setCourseId(std::to_string(kCourse));
    record->setUserId(std::to_string(kAlice));
    EXPECT_TRUE(call([&] { record->firstPage(); })) << screen->body;
    std::map<long long, std::shared_ptr<StudyResourceRecordEntity>> rows;
    for (const auto& entry : record->StudyRecordArray())
      for (const auto& resource : entry->Resources())
        rows[resource->Id().longLongValue()] = resource;
    return rows;
  };
  const auto lastLearn = [&] {
    auto courses = model<CourseModel>();
    courses->setTargetId(kTrain);
    EXPECT_TRUE(call([&] { courses->getData(); }));
    return courses->courseArray().size() < 2 ? std::string() : courses->courseArray()[1]->LastLearnTime();
  };
  time.advance(std::chrono::hours(24 * 3));
  ASSERT_TRUE(report(30)) << screen->body;  // the contacts, finished by this report
  const std::string finishedAt = recordRows()[kContacts]->LastViewTime();
  EXPECT_EQ(lastLearn(), finishedAt);

  time.advance(std::chrono::hours(24 * 2));
  ASSERT_TRUE(report(20));  // read again
  auto rows = recordRows();
  ASSERT_EQ(rows.size(), 2u);
  for (const auto& [id, row] : rows)
    EXPECT_EQ(row->Status().integerValue(), 3) << id;
  EXPECT_NE(rows[kContacts]->LastViewTime(), finishedAt);
  EXPECT_EQ(lastLearn(), rows[kContacts]->LastViewTime());
  EXPECT_EQ(courseHours(), 2.0);
}

}  // namespace
