// The e-learning document clients against the development backend: the document service's play
// data, the learner's reading state and reading reports that make a document studied; a doubled
// report earns nothing, and documents of courses outside the learner's reach are refused.
#include <gtest/gtest.h>

#include <atomic>
#include <map>

#include "devbackend/elearning/DevElearningClientFixture.h"
#include "elearning/course/model/CourseModel.h"
#include "elearning/course/model/StudyRecordModel.h"
#include "elearning/downloads/Document/CDocumentSecondModel.h"
#include "elearning/downloads/Document/DocumentModels.h"
#include "elearning/downloads/Document/GetDocumentUrlModel.h"
#include "elearning/downloads/Document/SaveDocumentStatModel.h"
#include "elearning/downloads/OfflineDataManage/OfflineDataManage.h"
#include "elearning/shell/core/AppConfig.h"
#include "platform/net/URLSession.h"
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

// The report as a screen hands it to the queue when its call failed without a network.
std::shared_ptr<::ApiRoutine> reportCall(long long seconds) {
  auto routine = ::ApiRoutine::create(nullptr);
  routine->setRequestUrl("v3/dev-project/501/602/course/documentstat");
  routine->request()->addParam(plat::Value(kContacts), "documentId");
  routine->request()->addParam(plat::Value(seconds), "seconds");
  routine->setResClassName(std::string(SaveDocumentStatModel::kResponseClass));
  return routine;
}

// A client that sends its reports without a record key: one doubled at once earns nothing, for
// no time passed.
TEST_F(DevElearningDocumentClientTest, AReportWithoutAKeyEarnsNoMoreThanTheTimeSinceTheLastOne) {
  signInAs(kAlice, "alice");
  const auto send = [&](long long seconds) {
    auto routine = reportCall(seconds);
    routine->setResponder(screen);
    return call([&] { routine->send_url(routine->requestUrl(), routine->resClassName()); });
  };
  ASSERT_TRUE(send(10)) << screen->body;
  ASSERT_TRUE(send(10)) << screen->body;
  EXPECT_EQ(credited(), 10);
  time.advance(std::chrono::seconds(15));
  ASSERT_TRUE(send(10));
  EXPECT_EQ(credited(), 20);
}

// A report the service took whose answer was lost (the reader's call timed out after the write)
// is kept and goes again: the report and its record are one, credited once, across a restart of
// the queue too. A report of its own is credited beside it.
TEST_F(DevElearningDocumentClientTest, AReportWhoseAnswerWasLostIsCreditedOnceWhenItsRecordGoesAgain) {
  signInAs(kAlice, "alice");
  std::shared_ptr<OfflineDataObject> kept;
  screen->onEnded([&](const ::ApiRoutine& routine) {
    if (!kept) kept = OfflineDataObject::offlineDataObjectWithApiRoutine(routine, "1001");
  });
  ASSERT_TRUE(report(10)) << screen->body;
  screen->onEnded(nullptr);
  ASSERT_TRUE(kept);
  EXPECT_EQ(credited(), 10);
  const auto stored = OfflineDataObject::fromStored(kept->toDictionary());
  ASSERT_TRUE(stored);
  for (const auto& record : {kept, stored}) {
    auto routine = record->getApiRoute();
    routine->setResponder(screen);
    time.advance(std::chrono::seconds(15));
    EXPECT_TRUE(call([&] { routine->send_url(*record->requestUrl(), record->resClassName()); }))
        << screen->body;
    EXPECT_EQ(credited(), 10);
  }
  time.advance(std::chrono::seconds(15));
  ASSERT_TRUE(report(5));
  EXPECT_EQ(credited(), 15);
}

TEST_F(DevElearningDocumentClientTest, AReadingReportQueuedOfflineIsCreditedWhenTheQueueSynchronises) {
  signInAs(kAlice, "alice");
  const auto routine = reportCall(20);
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

// Every report the app sends has its record key, and one reading is often reported twice: by
// two readers of the document, or by a reader sending its unconfirmed seconds again. A key is
// credited once, and the learner never earns more than the time that passed since the last
// report: at that bound and past it.
TEST_F(DevElearningDocumentClientTest, KeyedReportsEarnNoMoreThanTheTimeThatPassed) {
  signInAs(kAlice, "alice");
  ASSERT_TRUE(report(10)) << screen->body;
  time.advance(std::chrono::seconds(1));
  ASSERT_TRUE(report(10));
  EXPECT_EQ(credited(), 11);
  time.advance(std::chrono::seconds(5));
  ASSERT_TRUE(report(5));
  EXPECT_EQ(credited(), 16);
  time.advance(std::chrono::seconds(5));
  ASSERT_TRUE(report(6));
  EXPECT_EQ(credited(), 21);
}

// Records kept offline go back to back on the return of the network, a few seconds after a live
// report: each was counted as credited on the device, and earns what it says. The live reports
// after them are still held to the time since the last live one.
TEST_F(DevElearningDocumentClientTest, RecordsKeptOfflineEarnWhatTheySayAndLiveReportsTheTimeThatPassed) {
  signInAs(kAlice, "alice");
  ASSERT_TRUE(report(5)) << screen->body;
  time.advance(std::chrono::seconds(3));
  plat::Reachability::shared()->startMonitoring();
  plat::Reachability::shared()->setStatus(plat::Reachability::Status::ReachableViaWiFi);
  const auto queue = OfflineDataManage::sharedInstance();
  queue->addApiRoutine(*reportCall(8));
  queue->addApiRoutine(*reportCall(6));
  queue->startSynchronousOfflineData();
  ASSERT_TRUE(settle([&] { return queue->getOfflineDataCount() == 0; }));
  EXPECT_EQ(queue->getSynchronousFailedCount(), 0);
  EXPECT_EQ(credited(), 19);
  // Live again, 5 s after the last live report, then 1 s later: the time that passed each.
  time.advance(std::chrono::seconds(2));
  ASSERT_TRUE(report(10)) << screen->body;
  EXPECT_EQ(credited(), 24);
  time.advance(std::chrono::seconds(1));
  ASSERT_TRUE(report(10));
  EXPECT_EQ(credited(), 25);
}

// Two people on one phone: alice's report waits offline, she signs out and bob signs in on the
// app's own page (the study shell has not run, and the stored key still names her). The queue
// follows the person signed in, so bob's list holds nothing of hers: when the network comes back
// nothing goes as bob, and the record is not lost; once alice is back it goes, once.
TEST_F(DevElearningDocumentClientTest, AWaitingRecordGoesOnlyUnderTheSignInThatSavedIt) {
  const auto reachability = plat::Reachability::shared();
  reachability->startMonitoring();
  signInAs(kAlice, "alice");
  reachability->setStatus(plat::Reachability::Status::NotReachable);
  const auto queue = OfflineDataManage::sharedInstance();
  queue->addApiRoutine(*reportCall(20));
  ASSERT_EQ(queue->getOfflineDataCount(), 1);
  signOut();
  signInAs(kBob, "bob");
  setAccount("alice");
  // Every report that reached the service, answered or refused.
  const auto sent = std::make_shared<std::atomic<int>>(0);
  plat::URLSession::setAnswerWitness([sent](const plat::URLRequest& request, int, const std::string&) {
    if (request.url.find("documentstat") != std::string::npos) ++*sent;
  });
  const auto reports = [sent] { return sent->load(); };
  reachability->setStatus(plat::Reachability::Status::ReachableViaWiFi);
  settle();
  EXPECT_EQ(reports(), 0);
  EXPECT_EQ(queue->getOfflineDataCount(), 0);
  queue->startSynchronousOfflineData();  // by hand too
  settle();
  EXPECT_EQ(reports(), 0);
  EXPECT_EQ(queue->getOfflineDataCount(), 0);

  signOut();
  signInAs(kAlice, "alice");
  reachability->setStatus(plat::Reachability::Status::NotReachable);
  reachability->setStatus(plat::Reachability::Status::ReachableViaWiFi);
  ASSERT_TRUE(settle([&] { return queue->getOfflineDataCount() == 0; }));
  settle();
  EXPECT_EQ(reports(), 1);
  EXPECT_EQ(credited(), 20);
  plat::URLSession::setAnswerWitness(nullptr);
}

// A record whose call was on the wire when the app stopped goes again: the service keeps it once
// by its key, across a restart of its own too. A new record is a new report.
TEST_F(DevElearningDocumentClientTest, ARecordSentAgainIsKeptOnceByItsKey) {
  signInAs(kAlice, "alice");
  const auto record = OfflineDataObject::offlineDataObjectWithApiRoutine(*reportCall(20), "1001");
  const auto send = [&](const std::shared_ptr<OfflineDataObject>& r) {
    auto routine = r->getApiRoute();
    // A restarted backend listens elsewhere; the phone's record keeps the one service address.
    routine->setHttpBaseUrl(AppConfig::shareInstance()->httpUrlBase);
    routine->setResponder(screen);
    return call([&] { routine->send_url(*r->requestUrl(), r->resClassName()); });
  };
  ASSERT_TRUE(send(record)) << screen->body;
  time.advance(std::chrono::seconds(15));
  EXPECT_TRUE(send(record)) << screen->body;  // answered as the first time
  EXPECT_EQ(credited(), 20);
  startBackend();
  signInAs(kAlice, "alice");
  time.advance(std::chrono::seconds(15));
  EXPECT_TRUE(send(record)) << screen->body;
  EXPECT_EQ(credited(), 20);
  ASSERT_TRUE(send(OfflineDataObject::offlineDataObjectWithApiRoutine(*reportCall(5), "1001")));
  EXPECT_EQ(credited(), 25);
}

// One record of study: reading a finished document again today moves its last view on the study
// record and the course's last study in the course list alike, both resources finished on both,
// while the date each was first finished stays on its medal.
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
  const auto medalDate = [](const std::shared_ptr<StudyResourceRecordEntity>& row) {
    const auto medal = row ? row->MedalHistory() : nullptr;
    return medal && medal->AuthState().integerValue() == 1 ? medal->MedalDate() : std::string("no medal");
  };
  time.advance(std::chrono::hours(24 * 3));
  const std::string seeded = medalDate(recordRows()[8101]);
  EXPECT_EQ(seeded, "/Date(1767603600000)/");  // the seed's finish
  EXPECT_EQ(medalDate(recordRows()[kContacts]), "no medal");
  ASSERT_TRUE(report(30)) << screen->body;  // the contacts, finished by this report
  const std::string finishedAt = recordRows()[kContacts]->LastViewTime();
  EXPECT_EQ(lastLearn(), finishedAt);
  EXPECT_EQ(medalDate(recordRows()[kContacts]), finishedAt);

  time.advance(std::chrono::hours(24 * 2));
  ASSERT_TRUE(report(20));  // read again
  auto rows = recordRows();
  ASSERT_EQ(rows.size(), 2u);
  for (const auto& [id, row] : rows)
    EXPECT_EQ(row->Status().integerValue(), 3) << id;
  EXPECT_NE(rows[kContacts]->LastViewTime(), finishedAt);
  EXPECT_EQ(lastLearn(), rows[kContacts]->LastViewTime());
  // Finished is finished once: the record's finish dates are those of the first finish.
  EXPECT_EQ(medalDate(rows[kContacts]), finishedAt);
  EXPECT_EQ(medalDate(rows[8101]), seeded);
  EXPECT_EQ(courseHours(), 2.0);
}

}  // namespace
