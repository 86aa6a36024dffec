// The "UploadLog" row: the network check, the guard against a second tap while the checks run,
// and the choice sheet for an archive still waiting, over loopback log and content services.
#include <gtest/gtest.h>

#include <future>

#include "foundation/ZXULog.h"
#include "foundation/ZXUSandbox.h"
#include "social/appsetting/AppSettingFixture.h"
#include "social/appsetting/abnormallog/AbnormalLogFixture.h"
#include "support/Gate.h"

namespace {

namespace fs = std::filesystem;

// Drives the row through the page against two loopback services. The constructor points the
// environments at both services and leaves a log file to pack, all before a test opens the page. A
// test then taps the row, waits for a notice and compares what the content service stored. The
// manager is a shared instance that outlives the test, so the destructor drains its work while the
// services are still there.
class UploadRow : public AppSettingTest {
 protected:
  UploadRow() {
    CSEnvironment::setConfiguredURLs(allURLsAt(cs.baseUrl() + "/"));
    CSEnvironment::setServiceEnvironment(2);
    cs.requireSession("s-1");
    AppAbnormalLogEnvironment::setBaseAddressOfEnvironment(8, logService.base());
    start(R"([{"name": "showUploadLog", "value": true}])");
    folder = ZXUSandbox::sandboxWithDomain("rar.od.irodov.appsetting", "AbnormalLog")->libCachePath();
    fs::create_directories(ZXULog::logsDirectory());
    std::ofstream(fs::path(ZXULog::logsDirectory()) / "campus.log") << "a line to diagnose\n";
  }
  // The release comes first, because a voucher call still held in the server would keep
  // isSendingLog() true. The empty sync block then returns only after the blocks already on the
  // serial queue have run, before the members they may reach are destroyed.
  ~UploadRow() override {
    logService.release();
    auto manager = AppAbnormalLogMgr::sharedInstance();
    support::runMainUntil(support::Pump::None, [&] { return !manager->isSendingLog(); });
    manager->myInternalQueue()->sync([] {});
  }
  // An archive an earlier attempt left queued.
  void leaveWaiting(const std::string& name, const std::string& bytes) {
    // The file is written and closed by the end of this statement, before the entry that names it
    // is queued.
    std::ofstream(folder + "/" + name, std::ios::binary) << bytes;
    AppAbnormalLogContext c;
    c.log.logId = "OLD-" + name;
    c.log.logFileName = name;
    // The store belongs to the manager's queue, so it is changed there. Using sync means the entry
    // is in place when the next tap looks for it.
    AppAbnormalLogMgr::sharedInstance()->myInternalQueue()->sync(
        [&] { AppAbnormalLogContextMgr::sharedInstance()->loadLogContext(c); });
  }
  // The bytes of a fresh zip can't be predicted, so data starting with the zip signature "PK"
  // becomes a fixed marker. The archives made by leaveWaiting are plain text and come through
  // unchanged, which tells old from new.
  std::vector<std::string> uploaded() {
    std::vector<std::string> data;
    for (const auto& file : cs.files())
      data.push_back(file.data.substr(0, 2) == "PK" ? "<new zip>" : file.data);
    return data;
  }
  bool waitForNotice(AppSettingViewController& page, const std::string& text) {
    return support::runMainUntil([&] { return notice(page) == text; });
  }

  FakeContentService cs;
  FakeLogService logService;
  std::string folder;
};

TEST_F(UploadRow, WithoutNetworkNothingIsAsked) {
  auto page = openPage();
  plat::Reachability::shared()->setStatus(plat::Reachability::Status::NotReachable);
  ASSERT_TRUE(tapRow(*page, "UploadLog")) << ui.lastFailure();
  // The notice is read without a wait: the tap itself has to set it. settle() then gives late work
  // its chance to run, so that the zero request count means something.
  EXPECT_EQ(notice(*page), "NetworkFault");
  ui.settle();
  EXPECT_EQ(logService.server.requestCount(), 0u);
  EXPECT_FALSE(AppSettingViewController::bProhibit());
}

TEST_F(UploadRow, ASecondTapWhileTheChecksRunIsIgnored) {
  auto page = openPage();
  // The manager's queue is busy: the checks of the first tap wait behind this.
  const support::Gate gate;
  AppAbnormalLogMgr::sharedInstance()->myInternalQueue()->async([gate] { gate.wait(); });
  ASSERT_TRUE(tapRow(*page, "UploadLog")) << ui.lastFailure();
  EXPECT_TRUE(AppSettingViewController::bProhibit());
  ASSERT_TRUE(tapRow(*page, "UploadLog")) << ui.lastFailure();
  gate.open();

  ASSERT_TRUE(waitForNotice(*page, "LogUploadSuccess")) << notice(*page);
  EXPECT_FALSE(AppSettingViewController::bProhibit());
  // Had the second tap started a run of its own, there would be a second voucher call here.
  EXPECT_EQ(logService.bodies("cssession").size(), 1u);
  EXPECT_EQ(uploaded(), std::vector<std::string>{"<new zip>"});
}

// The three answers are tried on one page with one set of services, so state carries over: after
// "Cancel" old1.zip is still queued and raises the sheet again, and uploaded() keeps growing from
// one part to the next.
TEST_F(UploadRow, TheSheetForAWaitingArchiveCancelsContinuesOrStartsAnew) {
  auto page = openPage();
  leaveWaiting("old1.zip", "old archive 1");
  ASSERT_TRUE(tapRow(*page, "UploadLog")) << ui.lastFailure();
  ASSERT_TRUE(support::runMainUntil([&] { return ui.currentAlert().has_value(); }));
  auto sheet = ui.currentAlert();
  EXPECT_EQ(sheet->title, "FindNotUploadedLog");
  EXPECT_EQ(sheet->buttons, (std::vector<std::string>{"StopAndUploadNew", "ContinueUploadOld", "Cancel"}));

  // 2, "Cancel": nothing is sent.
  ASSERT_TRUE(ui.pressAlertButton(2));
  ui.settle();
  EXPECT_EQ(logService.server.requestCount(), 0u);

  // 1, "ContinueUploadOld": the waiting archive goes first, and nothing new is made.
  ASSERT_TRUE(tapRow(*page, "UploadLog")) << ui.lastFailure();
  ASSERT_TRUE(support::runMainUntil([&] { return ui.currentAlert().has_value(); }));
  ASSERT_TRUE(ui.pressAlertButton(1));
  EXPECT_EQ(notice(*page), "Uploading");
  ASSERT_TRUE(waitForNotice(*page, "LogUploadSuccess")) << notice(*page);
  EXPECT_EQ(uploaded(), std::vector<std::string>{"old archive 1"});
  // Packing removes the log file, so its presence shows that no new archive was made.
  EXPECT_TRUE(fs::exists(fs::path(ZXULog::logsDirectory()) / "campus.log"));

  // 0, "StopAndUploadNew": the waiting archive is discarded and a new one sent.
  letNoticeGo(*page);
  leaveWaiting("old2.zip", "old archive 2");
  ASSERT_TRUE(tapRow(*page, "UploadLog")) << ui.lastFailure();
  ASSERT_TRUE(support::runMainUntil([&] { return ui.currentAlert().has_value(); }));
  ASSERT_TRUE(ui.pressAlertButton(0));
  ASSERT_TRUE(waitForNotice(*page, "LogUploadSuccess")) << notice(*page);
  EXPECT_EQ(uploaded(), (std::vector<std::string>{"old archive 1", "<new zip>"}));
  EXPECT_FALSE(fs::exists(folder + "/old2.zip"));
}

TEST_F(UploadRow, AFailedUploadShowsTheManagersMessage) {
  auto page = openPage();
  // The first voucher call gets a 500, so the run fails before an archive reaches the content
  // service.
  logService.failVouchers = {1};
  ASSERT_TRUE(tapRow(*page, "UploadLog")) << ui.lastFailure();
  ASSERT_TRUE(waitForNotice(*page, "LogUploadFail")) << notice(*page);
}

}  // namespace
