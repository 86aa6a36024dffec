// The PDF reading screen as a learner uses it: opening at the remembered page, paging, the
// slider, mini mode, rotation, and the study-time tracking the readers share (reports, offline
// queueing, the fading bars and the leave question).

#include "elearning/downloads/Document/Reader/DocumentViewController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <mutex>
#include <set>

#include "DocumentReaderFixture.h"
#include "appframework/Toast.h"
#include "elearning/downloads/Document/Reader/DocumentPageMemory.h"
#include "elearning/downloads/OfflineDataManage/OfflineDataManage.h"
#include "elearning/qa/screens/MyQACreateCtrl.h"
#include "platform/app/Device.h"
#include "support/ReadingTimeSteps.h"
#include "support/RunMainUntil.h"
#include "support/StopOnExit.h"
#include "usercenter/sdk/UCCurrentUser.h"
#include "usercenter/sdk/UCManager.h"
#include "usercenter/sdk/UCUser.h"

namespace {

using namespace std::chrono_literals;

class DocumentViewControllerTest : public DocumentReaderTest {
 protected:
  std::string toast() const {
    const auto current = appfw::Toast::current();
    return current ? current->text() : "";
  }
  bool closed() const { return navigation->viewControllers().size() == 1; }
  std::string pageText() const { return reader->viewFooter()->labelPage()->text(); }
  // The bars fade while the learner reads; a tap on the page brings them back.
  void tapBack() {
    if (reader->tracker()->controlsHidden()) {
      ASSERT_TRUE(ui.tap(reader->readerCtrl()->view())) << ui.lastFailure();
      time.advance(300ms);
      ui.settle();
    }
    ASSERT_TRUE(ui.tap(reader->viewHeader()->btnBack())) << ui.lastFailure();
  }
};

TEST_F(DocumentViewControllerTest, ARememberedPageOpensUnlessItIsTheLastOneAndChangesAreRemembered) {
  answerState(0, 600);
  const std::string path = pdf(10);
  DocumentPageMemory::setLastPage(55, 10);
  openPdf(path);
  EXPECT_EQ(reader->document()->pageCount(), 10);
  EXPECT_EQ(reader->document()->pageNumber(), 1);
  EXPECT_EQ(pageText(), "1/10页");
  EXPECT_DOUBLE_EQ(reader->viewFooter()->progressSlider()->value(), 0.1);
  EXPECT_EQ(reader->viewHeader()->labelTitle()->text(), "Handbook");
  EXPECT_TRUE(reader->viewHeader()->btnProgress()->isHidden());
  // The page is really drawn (off the main thread).
  ASSERT_TRUE(
      support::runMainUntil(support::Pump::Settle, [&] { return !reader->readerCtrl()->isRendering(); }));
  EXPECT_GT(reader->readerCtrl()->pageView()->image().width(), 0);

  reader->readerCtrl()->showNextPage();
  EXPECT_EQ(pageText(), "2/10页");
  EXPECT_EQ(plat::UserDefaults::standard()->integerForKey("user=7,documentID=55"), 2);

  DocumentPageMemory::setLastPage(55, 9);
  navigation->popViewController(false);
  ui.settle();
  openPdf(path);
  EXPECT_EQ(reader->document()->pageNumber(), 9);
  EXPECT_EQ(pageText(), "9/10页");

  // Another user on the device starts at the beginning.
  signInAs(8);
  navigation->popViewController(false);
  ui.settle();
  openPdf(path);
  EXPECT_EQ(reader->document()->pageNumber(), 1);
}

TEST_F(DocumentViewControllerTest, TheEndNoticesComeOnlyWhenAnEndPageIsReportedTwice) {
  answerState(0, 600);
  DocumentPageMemory::setLastPage(55, 9);
  openPdf(pdf(10));
  reader->readerCtrl()->showNextPage();
  EXPECT_EQ(pageText(), "10/10页");
  EXPECT_EQ(toast(), "");
  reader->readerCtrl()->showNextPage();
  EXPECT_EQ(toast(), "已是最后一页");
  // A second, or the longer time "已是最后一页" takes to read.
  EXPECT_DOUBLE_EQ(appfw::Toast::current()->duration(), plat::ReadingTime::secondsToShow("已是最后一页", 1));

  reader->readerCtrl()->showDocumentPage(1);
  reader->readerCtrl()->showPreviousPage();
  EXPECT_EQ(toast(), "已是第一页");
}

TEST_F(DocumentViewControllerTest, TheSliderJumpsToTheWholePageUnderIt) {
  answerState(0, 600);
  openPdf(pdf(10));
  const auto& slider = reader->viewFooter()->progressSlider();
  for (const auto& [value, page] :
       std::vector<std::pair<double, std::int64_t>>{{0.05, 1}, {0.55, 5}, {1.0, 10}}) {
    slider->setValue(value);
    slider->sendActionsForControlEvents(plat::kValueChanged);
    EXPECT_EQ(reader->document()->pageNumber(), page) << value;
    EXPECT_EQ(pageText(), std::to_string(page) + "/10页");
  }
}

TEST_F(DocumentViewControllerTest, MiniModeShowsTheSwitchWhichAsksForTheFullScreenReader) {
  answerState(0, 600);
  openPdf(pdf(3));
  reader->setMiniShowMode(true);
  const auto footer = reader->viewFooter();
  EXPECT_TRUE(reader->viewHeader()->isHidden());
  EXPECT_FALSE(footer->btnSwitch()->isHidden());
  const auto& slider = footer->progressSlider();
  EXPECT_EQ(slider->frame().size.width,
            footer->frame().size.width - slider->frame().origin.x - footer->btnSwitch()->frame().size.height);
  ASSERT_TRUE(ui.tap(footer->btnSwitch())) << ui.lastFailure();
  EXPECT_EQ(posted, (std::vector<std::string>{"DocumentCtrl_msgCenter/switchOrientation"}));

  reader->setMiniShowMode(false);
  EXPECT_FALSE(reader->viewHeader()->isHidden());
  EXPECT_TRUE(footer->btnSwitch()->isHidden());
  EXPECT_EQ(slider->frame().size.width, footer->frame().size.width - 2 * slider->frame().origin.x);
}

TEST_F(DocumentViewControllerTest, ATabletReadsInLandscapeAndRotationMovesTheQuestionButton) {
  answerState(0, 600);
  openPdf(pdf(3));
  EXPECT_EQ(reader->supportedInterfaceOrientations(), plat::kOrientationAll);
  auto facts = plat::Device::current();
  facts.idiom = plat::DeviceFacts::Idiom::Pad;
  plat::Device::set(facts);
  EXPECT_EQ(reader->supportedInterfaceOrientations(), plat::kOrientationLandscape);

  reader->willAnimateRotationToInterfaceOrientation(plat::StatusBarOrientation::LandscapeLeft);
  EXPECT_EQ(reader->viewHeader()->btnQuestion()->frame().origin.x, 667 - 50);
  reader->willAnimateRotationToInterfaceOrientation(plat::StatusBarOrientation::Portrait);
  EXPECT_EQ(reader->viewHeader()->btnQuestion()->frame().origin.x, 375 - 50);
}

TEST_F(DocumentViewControllerTest, AskingAQuestionOpensTheEditorForTheDocumentsCourse) {
  answerState(0, 600);
  openPdf(pdf(3));
  reader->targetId = 3;
  ASSERT_TRUE(ui.tap(reader->viewHeader()->btnQuestion())) << ui.lastFailure();
  const auto editor = reader->myQACreateCtrlView();
  ASSERT_TRUE(editor);
  EXPECT_EQ(reader->presentedViewController(), editor);
  EXPECT_EQ(editor->courseId, "8");
  EXPECT_EQ(editor->catalogId, plat::Value(9));
  EXPECT_EQ(editor->targetId, "3");
  EXPECT_EQ(reader->isfromqaBack(), 1);
}

TEST_F(DocumentViewControllerTest, AFileThatIsNoPdfShowsOnlyTheBars) {
  answerState(0, 600);
  const std::string path = sandbox.path("plain.pdf");
  std::ofstream(path) << "not a document";
  openPdf(path);
  EXPECT_FALSE(reader->document());
  EXPECT_FALSE(reader->readerCtrl());
  EXPECT_FALSE(reader->viewHeader()->isHidden());
  EXPECT_EQ(pageText(), "1/0页");
  EXPECT_EQ(reader->viewFooter()->progressSlider()->value(), 0);
}

// --- Study-time tracking ---

TEST_F(DocumentViewControllerTest, FiveVisibleSecondsAreReportedAndTakenOffWhenTheServerAcceptsThem) {
  answerState(0, 600);
  answerReports(true, /*hold=*/true);
  openPdf(pdf(3));
  ASSERT_TRUE(waitFor([&] { return reader->tracker()->ratedSeconds() == 600; }));
  seconds(4);
  EXPECT_TRUE(reportSeconds().empty());
  EXPECT_EQ(reader->viewFooter()->labelStudyTime()->text(), "00:04 / 10:00");
  second();
  ASSERT_TRUE(server.waitForRequests(2));
  EXPECT_EQ(reportSeconds(), (std::vector<std::string>{"5"}));
  second();  // the answer is still held
  EXPECT_EQ(reader->studySecond(), 6);
  releaseAnswers();
  ASSERT_TRUE(waitFor([&] { return reader->studySecond() == 1; }));
  EXPECT_EQ(reader->tracker()->finishSeconds(), 5);
  // The panel is kept hidden in the window.
  ASSERT_TRUE(reader->tracker()->viewDocumentReadProgress());
  EXPECT_TRUE(reader->tracker()->viewDocumentReadProgress()->isHidden());
  EXPECT_EQ(reader->tracker()->viewDocumentReadProgress()->tag(), DocumentStudyTracker::kPanelTag);
}

TEST_F(DocumentViewControllerTest, ARefusedReportKeepsItsSecondsForTheNextOne) {
  answerState(0, 600);
  answerReports(false);
  openPdf(pdf(3));
  ASSERT_TRUE(waitFor([&] { return reader->tracker()->ratedSeconds() == 600; }));
  seconds(5);
  ASSERT_TRUE(
      waitFor([&] { return reportSeconds().size() == 1 && appfw::Message::queuedMessages().empty(); }));
  EXPECT_EQ(reader->studySecond(), 5);
  EXPECT_EQ(reader->tracker()->finishSeconds(), 0);
  seconds(5);
  ASSERT_TRUE(waitFor([&] { return reportSeconds().size() == 2; }));
  EXPECT_EQ(reportSeconds().back(), "10");
}

TEST_F(DocumentViewControllerTest, OfflineTheClockSendsNothingAndBackQueuesOneReportThenCloses) {
  answerState(0, 5);
  openPdf(pdf(3));
  ASSERT_TRUE(waitFor([&] { return reader->tracker()->ratedSeconds() == 5; }));
  const std::size_t before = server.requestCount();
  setOnline(false);
  seconds(10);
  EXPECT_EQ(server.requestCount(), before);
  tapBack();
  ASSERT_TRUE(waitFor([&] { return !OfflineDataManage::sharedInstance()->offlineDataArray().empty(); }));
  EXPECT_EQ(reader->studySecond(), 0);
  EXPECT_EQ(reader->tracker()->finishSeconds(), 10);
  EXPECT_FALSE(closed());
  time.advance(300ms);
  ui.settle();
  EXPECT_TRUE(closed());
  EXPECT_EQ(posted, (std::vector<std::string>{"setlistNeedToUpdate", "CourseCenter_courseProcessChange",
                                              "DocumentCtrl_msgCenter/popResourceCtrl"}));
}

// Read offline, left at once (下次再看), the reader gone and the network back before the report's
// failure arrives: the report is still kept, survives a restart and is sent once when the network
// returns.
TEST_F(DocumentViewControllerTest, ReadingOfflineIsKeptWhenTheReportFailsAfterTheReaderIsGone) {
  signIn();
  auto learner = std::make_shared<UCUser>();
  learner->setUid(7);
  UCManager::getCurrentUser()->setUser(learner);
  // The last train is each person's own: the learner signed in now studies in train 3 too.
  CommonData::sharedInstance()->setLastStudyTargetId(plat::Value(3));
  answerState(0, 600);
  std::atomic<int> reportStatus{500};
  // The service credits a record once per key, however often it arrives.
  std::mutex creditedMutex;
  std::multiset<std::string> credited;
  reportGate = support::Gate();
  server.post("/main/" + std::string(kReportPath),
              [&, held = reportGate](const LoopbackHttpRequest& request, LoopbackHttpResponse& response) {
                held.wait();
                response.status = reportStatus;
                if (response.status == 200) {
                  const std::lock_guard creditedLock(creditedMutex);
                  credited.insert(request.header(OfflineDataObject::kRecordKeyHeader));
                }
                response.contentType = "application/json";
                response.body = R"({"result": 1})";
              });
  const support::StopOnExit stopFirst(server);
  std::weak_ptr<DocumentViewController> gone = openPdf(pdf(3));
  ASSERT_TRUE(waitFor([&] { return reader->tracker()->ratedSeconds() == 600; }));
  setOnline(false);
  seconds(30);
  tapBack();
  ASSERT_TRUE(reader->tracker()->leaveAlert());
  ASSERT_TRUE(waitFor([&] {
    time.advance(10ms);
    return reportSeconds().size() == 1;
  }));
  ASSERT_TRUE(reader->tracker()->leaveAlert()->pressButton(0));  // 下次再看
  ui.settle();
  ASSERT_TRUE(closed());
  reader.reset();
  time.advance(1s);
  ui.settle();
  ASSERT_TRUE(gone.expired());
  setOnline(true);
  ui.settle();

  releaseAnswers();
  ASSERT_TRUE(waitFor([&] { return OfflineDataManage::sharedInstance()->getOfflineDataCount() == 1; }));
  EXPECT_EQ(std::count(posted.begin(), posted.end(), "setlistNeedToUpdate"), 1);
  // The network came back before the record was kept: it waits for the next return.
  ASSERT_EQ(reportSeconds().size(), 1u);

  // A restart: the first run's sends end with it (cancelled, their loads drained), so none is
  // left to send its copy or be answered later, and the record is read back from the store.
  const std::weak_ptr<OfflineDataManage> firstRun = OfflineDataManage::sharedInstance();
  ::ApiRoutine::cancel_ByClassName(std::nullopt);
  OfflineDataManage::resetSharedInstance();
  ASSERT_TRUE(waitFor([&] { return firstRun.expired() && appfw::Routine::transfersInFlight() == 0; }));
  ASSERT_EQ(OfflineDataManage::sharedInstance()->getOfflineDataCount(), 1);

  // The network returns: the record goes by itself, once, with what was read, under the key the
  // reader's own report carried, which has the service credit the two once.
  reportStatus = 200;
  setOnline(false);
  setOnline(true);
  ASSERT_TRUE(waitFor([&] { return OfflineDataManage::sharedInstance()->getOfflineDataCount() == 0; }));
  time.advance(1s);
  ASSERT_TRUE(waitFor([&] { return appfw::Message::queuedMessages().empty(); }));
  EXPECT_EQ(reportSeconds(), (std::vector<std::string>{"30", "30"}));
  std::set<std::string> keys;
  for (const auto& request : server.requests())
    if (request.path == "/main/" + std::string(kReportPath))
      keys.insert(request.header(OfflineDataObject::kRecordKeyHeader));
  EXPECT_EQ(keys.size(), 1u);
  EXPECT_FALSE(keys.begin()->empty());
  const std::lock_guard creditedLock(creditedMutex);
  EXPECT_EQ(credited, (std::multiset<std::string>{*keys.begin()}));
}

TEST_F(DocumentViewControllerTest, TheBarsFadeAfterThreeSecondsAndATapBringsThemBack) {
  answerState(0, 600);
  answerReports(true);
  openPdf(pdf(3));
  seconds(2);
  EXPECT_FALSE(reader->tracker()->controlsHidden());
  second();
  EXPECT_TRUE(reader->tracker()->controlsHidden());
  time.advance(300ms);
  ui.settle();
  EXPECT_TRUE(reader->viewHeader()->isHidden());
  EXPECT_TRUE(reader->viewFooter()->isHidden());

  ASSERT_TRUE(ui.tap(reader->readerCtrl()->view())) << ui.lastFailure();
  time.advance(300ms);
  ui.settle();
  EXPECT_FALSE(reader->tracker()->controlsHidden());
  EXPECT_FALSE(reader->viewHeader()->isHidden());
  EXPECT_EQ(reader->viewFooter()->alpha(), 1);

  // In mini mode only the footer fades.
  reader->setMiniShowMode(true);
  seconds(3);
  time.advance(300ms);
  ui.settle();
  EXPECT_TRUE(reader->viewFooter()->isHidden());
  EXPECT_EQ(reader->viewHeader()->alpha(), 1);
}

TEST_F(DocumentViewControllerTest, LeavingEarlyAsksAndContinueResumesWhileNextTimeLeaves) {
  answerState(0, 600);
  answerReports(true);
  openPdf(pdf(3));
  ASSERT_TRUE(waitFor([&] { return reader->tracker()->ratedSeconds() == 600; }));
  seconds(120);
  ASSERT_TRUE(waitFor([&] {
    return reader->tracker()->finishSeconds() + reader->studySecond() == 120 &&
           appfw::Message::queuedMessages().empty();
  }));
  tapBack();
  const auto alert = reader->tracker()->leaveAlert();
  ASSERT_TRUE(alert);
  // Read so far, then what the document asks.
  EXPECT_EQ(alert->title(), "继续阅读获取学时");
  EXPECT_EQ(alert->message(), "已阅读00:02:00，需要阅读00:10:00可获得学时");
  EXPECT_EQ(alert->buttonTitleAtIndex(0), "下次再看");
  EXPECT_EQ(alert->buttonTitleAtIndex(1), "继续阅读");
  ASSERT_TRUE(waitFor([&] { return appfw::Message::queuedMessages().empty(); }));
  const std::int64_t counted = reader->studySecond() + reader->tracker()->finishSeconds();
  seconds(3);
  EXPECT_EQ(reader->studySecond() + reader->tracker()->finishSeconds(), counted);  // paused

  ASSERT_TRUE(alert->pressButton(1));
  ui.settle();
  EXPECT_EQ(reader->studySecond() + reader->tracker()->finishSeconds(), counted + 1);  // fired at once
  second();
  EXPECT_EQ(reader->studySecond() + reader->tracker()->finishSeconds(), counted + 2);
  EXPECT_FALSE(closed());

  tapBack();
  ASSERT_TRUE(reader->tracker()->leaveAlert()->pressButton(0));
  ui.settle();
  EXPECT_TRUE(closed());
  // The report the back tap sent was settled before the learner chose (the reading clock's own
  // reports settle nothing a page shows); then the leave.
  EXPECT_EQ(posted,
            (std::vector<std::string>{"CourseCenter_courseProcessChange", "CourseCenter_courseProcessChange",
                                      "DocumentCtrl_msgCenter/popResourceCtrl"}));
  EXPECT_FALSE(reader->tracker()->idleTimer());
}

TEST_F(DocumentViewControllerTest, FromTheEmbeddedReaderBackOnlyReturnsToIt) {
  answerState(0, 600);
  openPdf(pdf(3));
  reader->setIsFromCourseCtrl(true);
  const std::size_t before = server.requestCount();
  ASSERT_TRUE(ui.tap(reader->viewHeader()->btnBack())) << ui.lastFailure();
  ui.settle();
  EXPECT_TRUE(closed());
  EXPECT_EQ(posted, (std::vector<std::string>{"backToPlayDocumentMini"}));
  EXPECT_EQ(server.requestCount(), before);

  // What was read full screen is reported as the reader goes.
  answerReports(true);
  openPdf(pdf(3));
  reader->setIsFromCourseCtrl(true);
  seconds(2);
  ASSERT_TRUE(ui.tap(reader->viewHeader()->btnBack())) << ui.lastFailure();
  ui.settle();
  ASSERT_TRUE(waitFor([&] {
    time.advance(10ms);
    return reportSeconds().size() == 1;
  }));
  EXPECT_EQ(reportSeconds(), (std::vector<std::string>{"2"}));
}

TEST_F(DocumentViewControllerTest, SaveStudyStateSendsAReportAndReleaseStopsTheClock) {
  answerState(0, 600);
  answerReports(true);
  openPdf(pdf(3));
  seconds(2);
  plat::NotificationCenter::defaultCenter()->post("saveStudyState");
  ASSERT_TRUE(waitFor([&] { return reportSeconds().size() == 1; }));
  EXPECT_EQ(reportSeconds(), (std::vector<std::string>{"2"}));

  reader->releaseData();
  EXPECT_FALSE(reader->tracker()->idleTimer());
  const std::int64_t counted = reader->studySecond();
  seconds(2);
  EXPECT_EQ(reader->studySecond(), counted);
}

// The footer shows the document's own times once they are known, before the first tick: a
// finished document reads its required time twice, one read past it hides them.
TEST_F(DocumentViewControllerTest, TheTimeLabelShowsTheReadingStateAsSoonAsItIsKnown) {
  struct Case {
    int finished, rated;
    const char* shown;  // nullptr: hidden
  };
  for (const Case c :
       {Case{600, 600, "10:00 / 10:00"}, Case{90, 660, "01:30 / 11:00"}, Case{700, 650, nullptr}}) {
    SCOPED_TRACE(c.finished);
    answerState(c.finished, c.rated);
    openPdf(pdf(3));
    ASSERT_TRUE(waitFor([&] { return reader->tracker()->ratedSeconds() == c.rated; }));
    ui.settle();
    const auto& label = reader->viewFooter()->labelStudyTime();
    EXPECT_EQ(label->isHidden(), c.shown == nullptr);
    if (c.shown) {
      EXPECT_EQ(label->text(), c.shown);
    }
    reader->tracker()->releaseData();
  }
}

TEST_F(DocumentViewControllerTest, WithoutAReadingStateTheTimeLabelGoesAfterTheFirstTick) {
  answer(kStatePath, "", 500);
  openPdf(pdf(3));
  ASSERT_TRUE(waitFor([&] { return appfw::Message::queuedMessages().empty(); }));
  EXPECT_EQ(reader->viewFooter()->labelStudyTime()->text(), "00:00 / 00:00");
  EXPECT_FALSE(reader->viewFooter()->labelStudyTime()->isHidden());
  second();
  EXPECT_TRUE(reader->viewFooter()->labelStudyTime()->isHidden());
  // Leaving never asks then.
  ASSERT_TRUE(ui.tap(reader->viewHeader()->btnBack())) << ui.lastFailure();
  ui.settle();
  EXPECT_FALSE(reader->tracker()->leaveAlert());
  EXPECT_TRUE(closed());
}

TEST_F(DocumentViewControllerTest, AMemoryWarningFreesTheDocumentOnlyOfAReaderOutOfSight) {
  answerState(0, 600);
  openPdf(pdf(3));
  plat::Application::shared().simulateMemoryWarning();
  ui.settle();
  ASSERT_TRUE(reader->document());

  // The ask screen (or any other) now covers the reader.
  navigation->pushViewController(std::make_shared<plat::ViewController>(), false);
  ui.settle();
  ASSERT_FALSE(reader->view()->window());
  plat::Application::shared().simulateMemoryWarning();
  ui.settle();
  EXPECT_FALSE(reader->document());
  EXPECT_FALSE(reader->tracker()->viewDocumentReadProgress());
}

}  // namespace
