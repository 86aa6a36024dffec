// The upgrade component and its update flow, against a stand-in checker and on the manual clock:
// which requests check, what the user sees, the postpone pause, forced updates and the
// hand-over to the installer.
#include "components/upgrade/KQPUpgradeComponent.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>

#include "components/upgrade/KQPAppUpdate.h"
#include "components/upgrade/KQPCheckUpdate.h"
#include "container/ContainerFixture.h"
#include "container/KQPWendel.h"
#include "platform/app/Application.h"
#include "platform/app/ProcessExit.h"
#include "platform/base/ClassFactory.h"
#include "platform/files/UserDefaults.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/notify/Reachability.h"
#include "platform/ui/CustomAlertView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/TextView.h"
#include "support/Gate.h"
#include "support/ManualClockFixture.h"
#include "support/ReadingTimeSteps.h"
#include "support/RefusedWrite.h"
#include "support/RunMainUntil.h"
#include "support/ui/UIDriver.h"
#include "uikit/QYVPersonChange.h"
#include "uikit/QYVToastHud.h"

namespace {

using namespace std::chrono_literals;
using plat::Value;

constexpr auto kDay = std::chrono::hours(24);

// Answers what the test sets, and counts the checks.
class FakeChecker : public KQPCheckUpdate {
 public:
  int checkForUpdate(plat::Error* error) override {
    ++checks;
    if (hold) {
      // A gate: a test that fails before it releases the check opens it.
      entered.set_value();
      release.wait();
    }
    if (fail) {
      plat::setError(error, plat::Error::withDescription("test", 1, "service down"));
      keep(nullptr);
      return kNoUpdate;
    }
    auto model = std::make_shared<KQPAppUpdateModel>();
    model->versionName = "2.5.0";
    model->versionDescribe = description;
    model->plistUrl = plist;
    keep(model);
    return type;
  }
  bool syncCheckForUpdate(plat::Error*) override {
    ++syncChecks;
    return type != kNoUpdate;
  }

  std::atomic<int> checks{0};
  // Set before the check starts: the check waits for `release`.
  bool hold = false;
  std::promise<void> entered;
  const support::Gate release;
  std::atomic<int> syncChecks{0};
  int type = kNoUpdate;
  bool fail = false;
  std::string description = "Faster start.";
  std::string plist = "https://dl.example.com/app.plist?build=7&channel=a";
};

// Hears that a newer build exists.
class Listener : public KQPComponentBase {
 public:
  static const plat::SelectorTable& classSelectors() {
    static const auto table = plat::SelectorTable::of<Listener>(&KQPComponentBase::classSelectors(),
                                                                {{"heard:param:", &Listener::heard}});
    return table;
  }
  const plat::SelectorTable* selectorTable() const override { return &classSelectors(); }
  void afterInit() override {
    KQPWendel::instance()->registerEvent("handler_have_upgrade_app_event", getId(), "heard:param:", false);
  }
  Value heard(const Value&, const Value&) {
    ++reports;
    return Value();
  }
  static inline std::atomic<int> reports{0};
};

const char* const kTexts = R"(
"KQPAppUpdate_check_update" = "Checking";
"KQPAppUpdate_check_update_error" = "Check failed";
"KQPMainContainerViewController_latest_version" = "Latest";
"KQPAppUpdate_Not_In_WiFi" = "Not on Wi-Fi";
"KQPAppUpdate_new_upgrade" = "New version";
"KQPAppUpdate_cancel" = "Later";
"KQPAppUpdate_upgrade_now" = "Update now";
)";

class UpgradeTest : public ::testing::Test {
 protected:
  UpgradeTest() {
    auto& factory = plat::ClassFactory::shared();
    factory.registerClass<KQPUpgradeComponent>("KQPUpgradeComponent");
    factory.registerClass<Listener>("TestUpgradeListener");
    for (const char* language : {"en", "zh-Hans"})
      f.write(std::string("KQPUpgradeComponentBundle.bundle/") + language + ".lproj/Localizable.strings",
              kTexts);
    KQPCheckUpdate::setShareInstance(checker);
    plat::ProcessExit::setHandler([this](int status) { exits.push_back(status); });
    Listener::reports = 0;
    window->makeKeyAndVisible();
  }
  ~UpgradeTest() override { window->setRootViewController(nullptr); }

  void start(const std::string& properties = "[]") {
    KQPWendel::resetInstance();
    f.writeConfig(R"({"stage": "release", "env_client": "party", "env": 8})");
    const std::string upgrade = R"({"namespace": "com.jw.vqj", "name": "updatecom"})";
    const std::string listener = R"({"namespace": "test", "name": "listener"})";
    f.writeDeclarations(R"([{"component": )" + upgrade + R"(, "ios": "KQPUpgradeComponent"},
                            {"component": )" +
                            listener + R"(, "ios": "TestUpgradeListener"}])",
                        R"([{"component": )" + upgrade + R"(, "properties": )" + properties +
                            R"(, "event": []},
                            {"component": )" +
                            listener + R"(, "properties": [], "event": []}])");
    KQPWendel::instance()->initialize();
  }
  // A later launch: a new flow, the stored values kept.
  void relaunch() { KQPAppUpdate::resetInstance(); }

  // As the main shell asks at start-up, as the settings page asks, as a return to the foreground.
  static void automaticCheck() {
    KQPWendel::instance()->triggerEvent(
        Value(), "handler_app_update_event",
        Value::dictionary({{"show_status", Value(false)}, {"is_auto_check_update", Value(true)}}));
  }
  static void manualCheck() {
    KQPWendel::instance()->triggerEvent(Value(), "handler_app_update_event", Value());
  }
  static void returnToForeground() {
    plat::NotificationCenter::defaultCenter()->post(plat::Application::kWillEnterForegroundNotification);
  }

  // Lets the check and its main-queue step run.
  void settle() {
    ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [] {
      return !KQPAppUpdate::exists() || !KQPAppUpdate::instance()->bDetecting();
    }));
    time.settle();
  }
  std::shared_ptr<plat::CustomAlertView> alert() const { return plat::CustomAlertView::shownOn(*window); }
  std::string alertTitle() const {
    const auto shown = alert();
    if (!shown) return "";
    return std::dynamic_pointer_cast<plat::Label>(shown->containerView()->subviews().at(0))->text();
  }
  std::string alertMessage() const {
    return std::dynamic_pointer_cast<plat::TextView>(alert()->containerView()->subviews().at(1))->text();
  }
  std::vector<std::string> briefMessages() const {
    std::vector<std::string> texts;
    for (const auto& hud : plat::ProgressHUD::allHUDsForView(window))
      if (hud->isShown() && hud->mode() == plat::ProgressHUD::Mode::Text)
        texts.push_back(hud->detailsLabelText());
    return texts;
  }
  bool tapAlertButton(long index) { return ui.tap(alert()->buttons().at(static_cast<std::size_t>(index))); }

  ContainerFixture f;
  ManualClockScope time;
  std::shared_ptr<FakeChecker> checker = std::make_shared<FakeChecker>();
  std::vector<int> exits;
  std::shared_ptr<plat::Window> window = std::make_shared<plat::Window>();
  UIDriver ui{window};
};

TEST_F(UpgradeTest, TheFlowAsksTheStageAndClientOfTheContainer) {
  start();
  automaticCheck();
  settle();
  EXPECT_EQ(checker->STAGE, 1);       // "release": production
  EXPECT_EQ(checker->ENV_CLIENT, 5);  // "party"
  // The component's own client table knows "party"; the framework's stops at "aws".
  KQPCheckUpdate own;
  EXPECT_EQ(own.parseAPPENVClient(5), "party");
  EXPECT_EQ(own.parseAPPENVClient(6), std::nullopt);
  EXPECT_EQ(VXRCheckUpdate().parseAPPENVClient(5), std::nullopt);
  own.ENV_CLIENT = 5;
  own.STAGE = 1;
  EXPECT_TRUE(own.latestVersionAddress()->find("/party/") != std::string::npos);
}

TEST_F(UpgradeTest, ARequestDuringACheckIsDroppedAndSilentChecksShowNothing) {
  start();
  automaticCheck();
  manualCheck();  // dropped: the first check still runs
  settle();
  EXPECT_EQ(checker->checks, 1);
  EXPECT_TRUE(briefMessages().empty());
  EXPECT_FALSE(alert());
  EXPECT_EQ(Listener::reports, 0);

  // A visible check says the build is the latest, for one second or the longer time it takes to
  // read.
  manualCheck();
  settle();
  EXPECT_EQ(checker->checks, 2);
  EXPECT_EQ(briefMessages(), (std::vector<std::string>{"Latest"}));
  time.advance(support::seconds(plat::ReadingTime::secondsToShow("Latest", 1) + 0.1));
  ui.runAnimations();
  EXPECT_TRUE(briefMessages().empty());

  // A failed check: told only when visible.
  checker->fail = true;
  automaticCheck();
  settle();
  EXPECT_TRUE(briefMessages().empty());
  manualCheck();
  settle();
  EXPECT_EQ(briefMessages(), (std::vector<std::string>{"Check failed"}));
}

TEST_F(UpgradeTest, AVisibleCheckShowsItsProgressUntilTheAnswer) {
  checker->hold = true;
  start();
  manualCheck();
  const auto entered = checker->entered.get_future();
  ASSERT_TRUE(support::runMainUntil(support::Pump::None, [&] {
    return entered.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
  }));
  // The HUD is up while the service has not answered, and further requests change nothing.
  const auto shown = [this] {
    const auto huds = plat::ProgressHUD::allHUDsForView(window);
    return huds.size() == 1 && huds[0]->isShown() && huds[0]->labelText() == "Checking";
  };
  ASSERT_TRUE(support::runMainUntil(support::Pump::MainQueue, shown));
  automaticCheck();
  returnToForeground();
  checker->release.open();
  settle();
  EXPECT_EQ(checker->checks, 1);
  const auto huds = plat::ProgressHUD::allHUDsForView(window);
  ASSERT_FALSE(huds.empty());
  EXPECT_FALSE(huds[0]->isShown());
  EXPECT_EQ(briefMessages(), (std::vector<std::string>{"Latest"}));
}

TEST_F(UpgradeTest, AnOptionalUpdateIsShownOncePerLaunchToAutomaticChecks) {
  checker->type = VXRCheckUpdate::kOptionalUpdate;
  start();
  automaticCheck();
  settle();
  ASSERT_TRUE(alert());
  EXPECT_EQ(alertTitle(), "New version 2.5.0");
  EXPECT_EQ(alert()->buttonTitles(), (std::vector<std::string>{"Later", "Update now"}));
  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [] { return Listener::reports.load() == 1; }));
  ASSERT_TRUE(tapAlertButton(0));
  EXPECT_FALSE(alert());
  EXPECT_FALSE(KQPAppUpdate::instance()->isHaveAlertView());

  // Two returns to the foreground check again, and still report, but show nothing.
  returnToForeground();
  settle();
  returnToForeground();
  settle();
  EXPECT_EQ(checker->checks, 3);
  EXPECT_FALSE(alert());
  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [] { return Listener::reports.load() == 3; }));

  // A check the user asks for shows it every time.
  manualCheck();
  settle();
  EXPECT_TRUE(alert());
}

TEST_F(UpgradeTest, PostponingPausesAutomaticAlertsForTheConfiguredDays) {
  checker->type = VXRCheckUpdate::kOptionalUpdate;
  start(R"([{"name": "dont_remind_update_interval", "value": 3}])");
  automaticCheck();
  settle();
  const double tapped = plat::Date::now().secondsSince1970;
  ASSERT_TRUE(tapAlertButton(0));
  EXPECT_DOUBLE_EQ(plat::UserDefaults::suite("KQPAppUpdate")->objectForKey("DontRemindInteral").doubleValue(),
                   tapped);

  // Two days later, in a new launch: nothing for an automatic check, the alert for a manual one.
  relaunch();
  time.advance(2 * kDay);
  automaticCheck();
  settle();
  EXPECT_EQ(checker->checks, 2);
  EXPECT_FALSE(alert());
  manualCheck();
  settle();
  ASSERT_TRUE(alert());
  ASSERT_TRUE(tapAlertButton(1));  // installs, which does not postpone
  EXPECT_EQ(exits, (std::vector<int>{0}));

  // Three days and a second after the tap, in a later launch: shown again.
  relaunch();
  time.advance(1 * kDay + 1s);
  automaticCheck();
  settle();
  EXPECT_TRUE(alert());
}

// The postponement cannot be written: the alert closes, a toast says the change was not saved,
// nothing is postponed, and the next launch's automatic check shows the alert again.
TEST_F(UpgradeTest, APostponementTheStoreRefusesIsSaidAndTheNextCheckRemindsAgain) {
  checker->type = VXRCheckUpdate::kOptionalUpdate;
  start(R"([{"name": "dont_remind_update_interval", "value": 3}])");
  automaticCheck();
  settle();
  {
    support::RefusedFile refused(plat::UserDefaults::suite(KQPAppUpdate::kSuiteName)->path());
    ASSERT_TRUE(tapAlertButton(0));
    settle();
    EXPECT_FALSE(alert());
    EXPECT_EQ(support::hudTexts(QYVToastHud::applicationWindow()),
              std::vector<std::string>{QYVPersonChange::notSavedText()});
    EXPECT_TRUE(
        plat::UserDefaults::suite(KQPAppUpdate::kSuiteName)->objectForKey("DontRemindInteral").isNull());
  }
  relaunch();
  time.advance(kDay);
  automaticCheck();
  settle();
  EXPECT_TRUE(alert());
}

TEST_F(UpgradeTest, AForcedUpdateEndsTheProcessFromEitherButton) {
  checker->type = VXRCheckUpdate::kForcedUpdate;
  start(R"([{"name": "dont_remind_update_interval", "value": 3}])");
  automaticCheck();
  settle();
  ASSERT_TRUE(tapAlertButton(0));
  EXPECT_EQ(exits, (std::vector<int>{0}));
  EXPECT_TRUE(plat::Application::shared().openedURLs().empty());
  EXPECT_TRUE(plat::UserDefaults::suite("KQPAppUpdate")->objectForKey("DontRemindInteral").isNull());

  // Neither the pause nor the once-per-launch rule holds it back.
  automaticCheck();
  settle();
  ASSERT_TRUE(tapAlertButton(1));
  EXPECT_EQ(exits, (std::vector<int>{0, 0}));
  // The manifest's address is one encoded query value of the install address.
  EXPECT_EQ(
      plat::Application::shared().openedURLs(),
      (std::vector<std::string>{"itms-services://?action=download-manifest&url=https%3A%2F%2Fdl.example.com%"
                                "2Fapp.plist%3Fbuild%3D7%26channel%3Da"}));

  // A manifest that is not https is never opened; the forced update still ends the process.
  checker->plist = "http://dl.example.com/app.plist";
  automaticCheck();
  settle();
  ASSERT_TRUE(tapAlertButton(1));
  EXPECT_EQ(exits, (std::vector<int>{0, 0, 0}));
  EXPECT_EQ(plat::Application::shared().openedURLs().size(), 1u);
}

TEST_F(UpgradeTest, TheAlertMessageTellsWhenTheDeviceIsOffWiFi) {
  checker->type = VXRCheckUpdate::kOptionalUpdate;
  start();
  manualCheck();
  settle();
  EXPECT_EQ(alertMessage(), "Not on Wi-Fi\nFaster start.");
  ASSERT_TRUE(tapAlertButton(0));

  checker->description = "";
  manualCheck();
  settle();
  EXPECT_EQ(alertMessage(), "Not on Wi-Fi");
  ASSERT_TRUE(tapAlertButton(0));

  plat::Reachability::shared()->startMonitoring();
  plat::Reachability::shared()->setStatus(plat::Reachability::Status::ReachableViaWiFi);
  checker->description = "Faster start.";
  manualCheck();
  settle();
  EXPECT_EQ(alertMessage(), "Faster start.");
}

TEST_F(UpgradeTest, ALongDescriptionScrollsAtTheMostHeight) {
  const auto view = KQPAppUpdate::createUpdateDetaileViewWithMessage(std::string(4000, 'x'), "New version");
  const auto text = std::dynamic_pointer_cast<plat::TextView>(view->subviews().at(1));
  ASSERT_TRUE(text);
  EXPECT_EQ(text->frame().height(), 170);
  EXPECT_TRUE(text->isScrollEnabled());
  EXPECT_EQ(view->frame().height(), 170 + 20 + 10);

  const auto shortView = KQPAppUpdate::createUpdateDetaileViewWithMessage(std::string("one line"), "t");
  const auto shortText = std::dynamic_pointer_cast<plat::TextView>(shortView->subviews().at(1));
  EXPECT_LT(shortText->frame().height(), 170);
  EXPECT_GT(shortText->frame().height(), 0);
  EXPECT_FALSE(shortText->isScrollEnabled());
  EXPECT_EQ(shortText->frame().minY(), 30);
}

TEST_F(UpgradeTest, TheCheckEventAnswersWhetherAnUpdateExists) {
  checker->type = VXRCheckUpdate::kForcedUpdate;
  start();
  const Value answers =
      KQPWendel::instance()->triggerEventSync(Value(), "handler_app_check_update_event", Value());
  EXPECT_TRUE(answers[std::size_t{0}]["AppUpdateStatus"].boolValue());
  EXPECT_EQ(checker->syncChecks, 1);
  EXPECT_EQ(checker->checks, 0);
}

TEST_F(UpgradeTest, WithoutAllowCheckUpdateNothingIsHandled) {
  checker->type = VXRCheckUpdate::kForcedUpdate;
  start(R"([{"name": "allow_check_update", "value": false}])");
  manualCheck();
  const Value answers =
      KQPWendel::instance()->triggerEventSync(Value(), "handler_app_check_update_event", Value());
  returnToForeground();
  time.settle();
  EXPECT_EQ(answers.size(), 0u);
  EXPECT_FALSE(KQPAppUpdate::exists());
  EXPECT_EQ(checker->checks + checker->syncChecks, 0);
  EXPECT_FALSE(alert());
}

}  // namespace
