// The settings screen: the cache row and its clearing, the mobile-network switch, the version
// row, the about page and the sign-out with what it leaves behind.

#include "elearning/account/More/SetCtrl.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "appframework/TipCenter.h"
#include "elearning/account/Login/AboutBoard.h"
#include "elearning/account/Login/LoginController.h"
#include "elearning/account/More/ElearningMoreStartup.h"
#include "elearning/account/sdk/OZBSDK.h"
#include "elearning/account/sdk/OZBSDKSettings.h"
#include "elearning/account/sdk/OZBUserObject.h"
#include "elearning/downloads/JWDownload/JWDownloadManage.h"
#include "elearning/downloads/JWDownload/JWDownloadRecord.h"
#include "elearning/shell/core/CommonData.h"
#include "elearning/shell/core/ZUQTypedFormat.h"
#include "elearning/shell/ui/ElearningResources.h"
#include "elearning/shell/ui/ElearningScreenFixture.h"
#include "platform/base/SharedInstance.h"
#include "platform/files/Keychain.h"
#include "platform/files/Sandbox.h"
#include "platform/files/UserDefaults.h"
#include "platform/image/Image.h"
#include "platform/notify/NotificationCenter.h"
#include "support/RefusedWrite.h"
#include "support/ShippedTexts.h"
#include "uikit/QYVPersonChange.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

class SetCtrlTest : public ElearningScreenTest {
 protected:
  // The module's startup runs before a test builds its first screen, as it would in the running
  // app.
  SetCtrlTest() { elearningMoreStartup(); }
  // The download manager is one shared instance for the whole process. Its tasks are paused first
  // and the instance is dropped afterwards, so tasks loaded by one test are not still in memory
  // when the next one asks for the manager.
  ~SetCtrlTest() override {
    JWDownloadManage::shareInstance()->pauseAllDownloadTask();
    plat::SharedInstance<JWDownloadManage>::reset();
  }

  // Files, settings and keychain items that a test wants to see on the screen must be in place
  // before this call, because the rows are filled while the screen is built and shown.
  void open() {
    settings = std::make_shared<SetCtrl>();
    settings->setNavigationBarShown(false);
    showPushed(settings);
  }
  static fs::path cacheFolder() { return fs::path(plat::Sandbox::caches()) / "ImageCache"; }
  // Missing parent folders are created, so a nested name such as "sub/deeper/b" works. The file
  // holds exactly the given number of bytes, which the size checks depend on.
  static void writeFile(const fs::path& path, std::size_t bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << std::string(bytes, 'x');
  }
  // A tip can still be the current one after it has stopped being visible, so both are checked. An
  // empty string means that no tip is on show.
  static std::string tipText() {
    const auto& tip = appfw::TipCenter::shared().currentTip();
    return tip && tip->visible ? tip->text : "";
  }
  // The store is fetched anew on each call, so the helper stays correct after a test resets the
  // standard store. A reference kept across the reset would still mean the old one.
  static plat::UserDefaults& defaults() { return *plat::UserDefaults::standard(); }
  // Looks under the same service and item name that the tests use to plant the token, and gives
  // nullopt once the item is gone.
  static std::optional<plat::Data> storedToken() {
    return plat::Keychain::shared()->get(OZBSDKSettings::current().keychainService, OZBSDK::kTokenItemName);
  }
  // Two tasks the manager reads as running and waiting.
  static void twoRunningDownloads() {
    // Status 1 is the running task and 0 the waiting one; both count as downloading, which is why
    // the sign-out sheet later speaks of 2. The addresses point at port 1 of the local machine, so
    // no real transfer is expected. ASSERT_TRUE can be used here because the helper returns void,
    // but a failure ends only the helper and not the calling test.
    for (const auto& [key, status] : {std::pair{"v1_0", 1}, std::pair{"v2_0", 0}}) {
      JWDownloadRecord record;
      record.key = plat::Value(key);
      record.urls = plat::Value(R"(["http://127.0.0.1:1/a.mp4"])");
      record.script2 = plat::Value(key);
      record.status = plat::Value(status);
      ASSERT_TRUE(record.save());
    }
    // An instance created earlier would not know the records just saved. Dropping it makes the
    // next shareInstance() build one that reads them.
    plat::SharedInstance<JWDownloadManage>::reset();
  }

  std::shared_ptr<SetCtrl> settings;
};

TEST_F(SetCtrlTest, TheCacheRowShowsWholeOrTwoDecimalMegabytesCountingSubfolders) {
  struct Case {
    std::vector<std::pair<std::string, std::size_t>> files;
    std::string text;
  };
  // A megabyte is 1048576 bytes. The third case adds 1048576 and 1572864 to 2621440 bytes, which
  // is 2.5 megabytes and gets two decimals; 3 * 1048576 divides evenly and gets none.
  const std::vector<Case> cases = {
      {{}, "0MB"},
      {{{"a", 3 * 1048576}}, "3MB"},
      {{{"a", 1048576}, {"sub/deeper/b", 1572864}}, "2.50MB"},
  };
  for (const auto& c : cases) {
    // Each case starts without the folder. The first one writes no file either, so it also fixes
    // that a missing folder reads as "0MB" and is not an error.
    fs::remove_all(cacheFolder());
    for (const auto& [name, bytes] : c.files)
      writeFile(cacheFolder() / name, bytes);
    EXPECT_EQ(SetCtrl::cacheNumOfFolder(cacheFolder().string()), c.text);
  }

  // The opener's text is replaced before the screen shows.
  settings = std::make_shared<SetCtrl>();
  // The files of the last case are still on disk, so the screen has 2.50MB to find when it is
  // shown.
  settings->setNavigationBarShown(false);
  // The text can be set by selector name and by key as well as from code, so both names have to
  // keep working for callers that know the screen only by strings.
  settings->performSelector("setCacheNum:", {}, plat::Value("99MB"));
  EXPECT_EQ(settings->cacheNum(), "99MB");
  ASSERT_TRUE(settings->setValueForKey(plat::Value("98MB"), "cacheNum"));
  EXPECT_EQ(settings->valueForKey("cacheNum"), plat::Value("98MB"));
  showPushed(settings);
  EXPECT_EQ(settings->cacheNumLabel()->text(), "2.50MB");
  // The figure ends where the version's does, not in the middle of its row.
  const auto rightEdge = [](const std::shared_ptr<plat::Label>& label) {
    // The two labels can have different parents, so their own frames cannot be compared. Both
    // right edges are converted to one common coordinate space first.
    return label->convertRectTo(label->bounds(), nullptr).maxX();
  };
  EXPECT_DOUBLE_EQ(rightEdge(settings->cacheNumLabel()), rightEdge(settings->newVersionLabel()));
  EXPECT_EQ(settings->cacheFoderPath(), plat::Sandbox::caches() + "/ImageCache");
  EXPECT_EQ(settings->navigationView()->m_titleLabel()->text(), "设置");
  EXPECT_EQ(settings->logoutView()->frame().origin.y, 241);
}

TEST_F(SetCtrlTest, AnEmptyCacheHasNothingToClear) {
  open();
  EXPECT_EQ(settings->cacheNumLabel()->text(), "0MB");
  // With nothing cached the tap leads to a plain notice with a single button. The success banner
  // must stay invisible, since nothing was cleared.
  ASSERT_TRUE(ui.tap(settings->cacheButton())) << ui.lastFailure();
  const auto alert = ui.currentAlert();
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->title, "没有缓存可以清除");
  EXPECT_EQ(alert->buttons, (std::vector<std::string>{"确定"}));
  ASSERT_TRUE(ui.pressAlertButton(0));
  EXPECT_EQ(settings->cacheCleanSucessView()->alpha(), 0);
}

TEST_F(SetCtrlTest, ClearingShowsTheBannerAtOnceAndFadesItAfterThreeSecondsLeavingDownloadsAlone) {
  writeFile(cacheFolder() / "sub" / "a", 3 * 1048576);
  // The download lies in a sibling of ImageCache under the same caches folder, so clearing must
  // remove ImageCache alone and not the folder above it.
  const fs::path download = fs::path(plat::Sandbox::caches()) / "MyDownload" / "v1_0_a.mp4";
  writeFile(download, 100);
  open();
  EXPECT_EQ(settings->cacheNumLabel()->text(), "3MB");

  // Cancelling changes nothing.
  ASSERT_TRUE(ui.tap(settings->cacheButton()));
  auto alert = ui.currentAlert();
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->title, "清除缓存");
  EXPECT_EQ(alert->message, "该操作不会删除下载的课程，确定清除应用缓存吗？");
  EXPECT_EQ(alert->buttons,
            (std::vector<std::string>{localStringByKey("lk_cancel"), localStringByKey("lk_confirm")}));
  ASSERT_TRUE(ui.pressAlertButton("取消"));
  EXPECT_TRUE(fs::exists(cacheFolder()));

  ASSERT_TRUE(ui.tap(settings->cacheButton()));
  ASSERT_TRUE(ui.pressAlertButton("确定"));
  // No time is advanced after the button press: the folder is gone, the row reads zero, the banner
  // is fully opaque and the indicator is hidden again by the time the press returns.
  EXPECT_FALSE(fs::exists(cacheFolder()));
  EXPECT_TRUE(fs::exists(download));
  EXPECT_EQ(settings->cacheNumLabel()->text(), "0MB");
  EXPECT_EQ(settings->cacheCleanSucessView()->alpha(), 1);
  EXPECT_TRUE(settings->indicatorView()->isHidden());

  // At 2.9 seconds the banner is still fully opaque. The next 100 ms reach the three seconds at
  // which the fade starts, and a further 300 ms let it run to its end.
  time.advance(2900ms);
  ui.settle();
  EXPECT_EQ(settings->cacheCleanSucessView()->alpha(), 1);
  time.advance(100ms);
  ui.settle();
  time.advance(300ms);
  ui.runAnimations();
  EXPECT_EQ(settings->cacheCleanSucessView()->alpha(), 0);
}

TEST_F(SetCtrlTest, TheSwitchWritesTheMobileNetworkSettingWhichTheNextScreenReadsBack) {
  for (const char* name : {"switchOne_on.png", "switchOne_off.png"}) {
    // Four bytes per pixel make 51 * 31 * 4 = 6324 bytes, all 0xFF, which is an opaque white
    // picture. Both states get the same one, so the checks go by status() and not by looks.
    const auto png = plat::Image::fromPixels(51, 31, plat::Data(51 * 31 * 4, 0xFF)).encodePNG();
    write(name, std::string(png.begin(), png.end()));
  }
  open();
  // With no number stored the switch reads as off.
  EXPECT_EQ(settings->mySwitch()->status(), JWUISwitch::kOff);
  EXPECT_FALSE(
      defaults().objectForKey(CommonData::kDownloadNoWifiKey).isNumber());  // building writes nothing

  // One tap flips the switch, stores 1 and changes what CommonData answers, with no separate save
  // step.
  ASSERT_TRUE(ui.tap(settings->mySwitch())) << ui.lastFailure();
  EXPECT_EQ(settings->mySwitch()->status(), JWUISwitch::kOn);
  EXPECT_EQ(defaults().integerForKey(CommonData::kDownloadNoWifiKey), 1);
  EXPECT_TRUE(CommonData::sharedInstance()->isDownloadInAllNetwork());

  // A new process reads the stored value back.
  plat::UserDefaults::resetStandard();
  // The old screen is taken off the stack and a new one is built, so the "on" state can only come
  // from the stored value and not from the switch tapped before.
  navigation->popViewController(false);
  open();
  EXPECT_EQ(settings->mySwitch()->status(), JWUISwitch::kOn);
  ASSERT_TRUE(ui.tap(settings->mySwitch()));
  EXPECT_EQ(defaults().integerForKey(CommonData::kDownloadNoWifiKey), 0);
  EXPECT_FALSE(CommonData::sharedInstance()->isDownloadInAllNetwork());
}

TEST_F(SetCtrlTest, TheVersionRowTipsWithoutANetworkAndChecksOnceWithOne) {
  write("elearning2Bundle.bundle/Info.plist",
        R"(<?xml version="1.0" encoding="UTF-8"?><plist version="1.0"><dict>)"
        R"(<key>CFBundleVersion</key><string>2.3.1</string></dict></plist>)");
  // The bundle's Info.plist has to exist before the screen opens. Its "2.3.1" gets a "v" in front,
  // and the result is then placed into the localized version text.
  open();
  EXPECT_EQ(settings->myVersion(), "v2.3.1");
  EXPECT_EQ(settings->newVersionLabel()->text(),
            ZUQTypedFormat::format(localStringByKey("ls_current_version"), {"v2.3.1"}));
  EXPECT_TRUE(settings->hasNewVersionImage()->isHidden());

  // A tap without a network must leave isUpdateCheck() false. Otherwise the failed attempt would
  // use up the single check, and the tap made once online would do nothing.
  setOnline(false);
  ASSERT_TRUE(ui.tap(settings->versionButton()));
  EXPECT_EQ(tipText(), "没有网络连接，无法检查更新");
  EXPECT_FALSE(settings->isUpdateCheck());

  setOnline(true);
  appfw::TipCenter::shared().dismissTips();
  ASSERT_TRUE(ui.tap(settings->versionButton()));
  EXPECT_EQ(tipText(), "本版本不支持在这里更新");
  EXPECT_TRUE(settings->isUpdateCheck());
  // The tip is dismissed before the next tap, so the text read afterwards can only come from that
  // tap. It is empty because isUpdateCheck() is already true.
  appfw::TipCenter::shared().dismissTips();
  ASSERT_TRUE(ui.tap(settings->versionButton()));
  EXPECT_EQ(tipText(), "");
}

TEST_F(SetCtrlTest, TheAboutRowPushesOneAboutPageForTheLifeOfTheScreen) {
  open();
  ASSERT_TRUE(ui.tap(settings->aboutButton()));
  ui.runAnimations();
  // Holding the page here keeps the object alive, so the later comparison cannot succeed through a
  // new page placed at the same address.
  const auto about = std::dynamic_pointer_cast<AboutBoard>(navigation->topViewController());
  ASSERT_TRUE(about);
  navigation->popViewController(false);
  ui.settle();
  ASSERT_TRUE(ui.tap(settings->aboutButton()));
  ui.runAnimations();
  EXPECT_EQ(navigation->topViewController(), about);
}

TEST_F(SetCtrlTest, SigningOutAsksWithTheRunningDownloadsAndThenForgetsTheAccount) {
  twoRunningDownloads();
  // Every trace of a session is planted first: remembered password, user record, keychain token,
  // outside token and the signed-in flag. Each is looked up again after the sign-out.
  LoginController::setRememberedPassword("secret");
  OZBUserObject user;
  user.userID = 5;
  user.userName = "alice";
  ASSERT_TRUE(OZBSDK::saveUserInfo(user));
  ASSERT_TRUE(plat::Keychain::shared()->set(OZBSDKSettings::current().keychainService, OZBSDK::kTokenItemName,
                                            plat::Data{'t'}));
  EXPECT_TRUE(defaults().setObject(plat::Value("outside-token"), SetCtrl::kSidKey));
  EXPECT_TRUE(defaults().setObject(plat::Value(true), CommonData::kUserLoginKey));
  std::vector<std::string> commands;
  // The notice comes last: the account is forgotten and the screen gone by then.
  bool doneBeforeNotice = false;
  plat::NotificationCenter::defaultCenter()->addObserver(
      SetCtrl::kMainViewNotification, [&](const plat::Notification& n) {
        commands.push_back(n.userInfo[SetCtrl::kMsgCenterKey].stringValue());
        // The state is sampled inside the observer, because a check made after the sign-out could
        // not tell whether the notice came before or after the clearing.
        doneBeforeNotice = navigation->topViewController() != settings && !OZBSDK::userInfo() &&
                           !defaults().boolForKey(CommonData::kUserLoginKey) &&
                           JWDownloadManage::shareInstance()->getDownloadingTask() == 0;
      });
  open();

  ASSERT_TRUE(ui.tap(settings->logoutView()));
  auto sheet = ui.currentAlert();
  ASSERT_TRUE(sheet);
  EXPECT_EQ(sheet->title, ZUQTypedFormat::format(localStringByKey("ls_logout_confirm_downloading"), {2}));
  EXPECT_EQ(sheet->buttons,
            (std::vector<std::string>{localStringByKey("ls_logout"), localStringByKey("ls_logout_cancel")}));
  // The label has two spaces between its characters, and the press has to match it exactly. The
  // second that follows is longer than the half second a confirmed sign-out waits, so it shows
  // that cancelling has scheduled nothing.
  ASSERT_TRUE(ui.pressAlertButton("取  消"));
  time.advance(1s);
  ui.settle();
  EXPECT_EQ(navigation->topViewController(), settings);
  EXPECT_TRUE(defaults().boolForKey(CommonData::kUserLoginKey));
  EXPECT_EQ(JWDownloadManage::shareInstance()->getDownloadingTask(), 2);

  ASSERT_TRUE(ui.tap(settings->logoutView()));
  ASSERT_TRUE(ui.pressAlertButton("退出登录"));
  // The sign-out runs 500 ms after the button press. At 400 ms nothing has been announced or
  // cleared, and the next 100 ms complete it.
  time.advance(400ms);
  ui.settle();
  EXPECT_TRUE(commands.empty());
  EXPECT_TRUE(defaults().boolForKey(CommonData::kUserLoginKey));
  time.advance(100ms);
  ui.settle();

  EXPECT_EQ(JWDownloadManage::shareInstance()->getDownloadingTask(), 0);
  // Zero downloading tasks alone would not tell how they ended, so each task still in the list is
  // checked to be paused.
  for (const auto& task : JWDownloadManage::shareInstance()->m_downloadArr())
    EXPECT_EQ(task->status, JWDownloadInfo::kStatusPaused);
  EXPECT_FALSE(LoginController::rememberedPassword());
  EXPECT_FALSE(OZBSDK::userInfo());
  EXPECT_FALSE(storedToken());
  EXPECT_TRUE(defaults().objectForKey(SetCtrl::kSidKey).isNull());
  EXPECT_FALSE(defaults().boolForKey(CommonData::kUserLoginKey));
  EXPECT_EQ(defaults().stringForKey(BaseModel::kLastLoginAccountKey),
            "alice");  // the sign-in field stays filled
  EXPECT_NE(navigation->topViewController(), settings);
  EXPECT_EQ(commands, (std::vector<std::string>{"popDrawerCtrl"}));
  EXPECT_TRUE(doneBeforeNotice);
}

TEST_F(SetCtrlTest, WithNoDownloadRunningTheSheetAsksPlainly) {
  open();
  // No record is saved in this test, so the manager counts no running task and the sheet uses the
  // wording without a number.
  ASSERT_TRUE(ui.tap(settings->logoutView()));
  const auto sheet = ui.currentAlert();
  ASSERT_TRUE(sheet);
  EXPECT_EQ(sheet->title, "确定退出当前帐号吗？");
}

// The settings file cannot be written: the switch shows the stored setting again and the page
// says the change was not saved. A sign-out ends the session all the same (on a shared phone the
// next person must not find this one's account): the page goes, the downloads stop, the token
// and the remembered password leave the keychain, the store holds the signed-out state and writes
// it once it can, and the person is told what could not be cleared.
TEST_F(SetCtrlTest, ASwitchTheStoreRefusesShowsWhatIsStoredAndASignOutEndsTheSessionAllTheSame) {
  for (const char* name : {"switchOne_on.png", "switchOne_off.png"}) {
    const auto png = plat::Image::fromPixels(51, 31, plat::Data(51 * 31 * 4, 0xFF)).encodePNG();
    write(name, std::string(png.begin(), png.end()));
  }
  twoRunningDownloads();
  LoginController::setRememberedPassword("secret");
  ASSERT_TRUE(plat::Keychain::shared()->set(OZBSDKSettings::current().keychainService, OZBSDK::kTokenItemName,
                                            plat::Data{'t'}));
  EXPECT_TRUE(defaults().setObject(plat::Value("outside-token"), SetCtrl::kSidKey));
  EXPECT_TRUE(defaults().setObject(plat::Value(true), CommonData::kUserLoginKey));
  std::vector<std::string> commands;
  plat::NotificationCenter::defaultCenter()->addObserver(
      SetCtrl::kMainViewNotification, [&](const plat::Notification& n) {
        commands.push_back(n.userInfo[SetCtrl::kMsgCenterKey].stringValue());
      });
  // The words a person reads: the page's own table and the one of the not-saved notice.
  for (const char* table : {"elearning2Bundle.bundle/zh-Hans.lproj/elearning2.strings",
                            "QYVPersonChangeBundle.bundle/zh-Hans.lproj/Localizable.strings"}) {
    // The shipped tables are copied byte for byte, because the expected words further down are
    // written out literally and not looked up by key.
    std::ifstream shipped(fs::path(campus::test::shippedResources()) / table, std::ios::binary);
    write(table, std::string(std::istreambuf_iterator<char>(shipped), {}));
  }
  EXPECT_TRUE(defaults().setObject(plat::Value::array({"zh-Hans"}), "AppleLanguages"));
  plat::LocalizedStrings::clearCache();
  open();
  // The refusal starts only after the planted values are stored and the screen is open, so the
  // file on disk still describes a signed-in person. It lasts until lift().
  support::RefusedFile refused(defaults().path());

  ASSERT_TRUE(ui.tap(settings->mySwitch())) << ui.lastFailure();
  // The tap turned the switch on, the store refused the value, and the switch went back to the
  // stored state, which is off. CommonData must agree with it.
  EXPECT_EQ(settings->mySwitch()->status(), JWUISwitch::kOff);
  EXPECT_FALSE(CommonData::sharedInstance()->isDownloadInAllNetwork());
  EXPECT_EQ(support::hudTexts(settings->view()), (std::vector<std::string>{"更改未能保存"}));

  ASSERT_TRUE(ui.tap(settings->logoutView()));
  ASSERT_TRUE(ui.pressAlertButton("退出登录"));
  time.advance(1s);
  ui.settle();
  EXPECT_NE(navigation->topViewController(), settings);
  EXPECT_EQ(commands, (std::vector<std::string>{"popDrawerCtrl"}));
  EXPECT_EQ(JWDownloadManage::shareInstance()->getDownloadingTask(), 0);
  EXPECT_FALSE(storedToken());
  EXPECT_FALSE(OZBSDK::accessToken());
  EXPECT_FALSE(LoginController::rememberedPassword());
  // The file still holds the old values here. These answers come from the store's memory, which
  // has to change even though the write fails.
  EXPECT_FALSE(CommonData::sharedInstance()->hasUserLogin());
  EXPECT_TRUE(defaults().objectForKey(SetCtrl::kSidKey).isNull());
  // The screen has left the stack by now, so the notice is searched for in the window and not in
  // the screen's own view.
  const auto shown = support::hudTexts(window);
  EXPECT_NE(std::ranges::find(shown, "已退出登录，但部分登录信息未能从设备上清除"), shown.end())
      << ::testing::PrintToString(shown);
  // The next start finds nobody to sign in with.
  std::optional<plat::Error> next;
  // `next` is read without any waiting, so the failure has to be reported before the call returns.
  OZBSDK::loginWithSuccess([](const plat::Value&) {}, [&](const plat::Error& error) { next = error; });
  ASSERT_TRUE(next);
  EXPECT_EQ(next->code, 0);

  // Once the disk takes writes again the store's retry writes the signed-out state.
  refused.lift();
  // Advancing by the longest delay reaches the next retry however far the waiting time between
  // attempts has grown.
  time.advance(plat::UserDefaults::kLongestRetryDelay);
  ui.settle();
  // A second store opened on the same path shows what the file holds, not what the shared store
  // has in memory. The refused switch change must not turn up there, so its key still has no
  // number.
  const plat::UserDefaults reread(defaults().path());
  EXPECT_FALSE(reread.boolForKey(CommonData::kUserLoginKey));
  EXPECT_TRUE(reread.objectForKey(SetCtrl::kSidKey).isNull());
  EXPECT_FALSE(reread.objectForKey(CommonData::kDownloadNoWifiKey).isNumber());
}

}  // namespace
