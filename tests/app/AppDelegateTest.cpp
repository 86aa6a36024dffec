// The application delegate over the shipped resources: launch, push token, badge, callbacks,
// the exception handler, and the settings page of the app target.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <exception>
#include <new>
#include <system_error>
#include <thread>

#include "app/AppDelegate.h"
#include "app/KQPAppStartup.h"
#include "app/KQPApplication.h"
#include "app/KQPSetComponent.h"
#include "app/KQPSettingViewController.h"
#include "components/main/KQPMainContainerViewController.h"
#include "container/ContainerFixture.h"
#include "container/KQPBaseNavigationController.h"
#include "container/KQPComponentManager.h"
#include "container/KQPPageUri.h"
#include "container/KQPPageWrapper.h"
#include "container/KQPSystemEventCom.h"
#include "contentservice/CSEnvironment.h"
#include "platform/app/Application.h"
#include "platform/app/Device.h"
#include "platform/dispatch/RunLoop.h"
#include "platform/files/UserDefaults.h"
#include "platform/notify/Reachability.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Screen.h"
#include "social/microblog/detail/MicroBlogDetailViewController.h"
#include "support/RunMainUntil.h"
#include "support/ui/UIDriver.h"
#include "uikit/QYVCommon.h"
#include "usercenter/sdk/UCEnvironment.h"
#include "usercenter/ui/UCCChangePasswordViewController.h"
#include "usercenter/ui/UCCLoginView.h"
#include "usercenter/ui/UCCLoginViewController.h"
#include "usercenter/ui/UCCRegisterForInfoViewController.h"
#include "usercenter/ui/UCComponentConst.h"

namespace {

using Strings = std::vector<std::string>;

// Records the events and pages that reach it.
class Listener : public KQPComponentBase {
 public:
  // Chained to the base component's table, so selectors known there stay reachable. An event
  // registered with the short name "token" arrives at the entry "token:param:", so both parts of a
  // new handler's name have to agree.
  static const plat::SelectorTable& classSelectors() {
    static const auto table = plat::SelectorTable::of<Listener>(
        &KQPComponentBase::classSelectors(),
        {{"token:param:", &Listener::token}, {"signedOut:param:", &Listener::signedOut}});
    return table;
  }
  const plat::SelectorTable* selectorTable() const override { return &classSelectors(); }
  // An address that is missing is recorded as empty text instead of being skipped, so the length
  // of pages equals the number of calls. The source is overwritten by each call and shows the
  // latest one.
  void goPage(const plat::Value& param, const std::shared_ptr<KQPPageUri>& uri) override {
    pages.push_back(uri->getPageUrl().value_or(""));
    source = param["KEY_CMP_SRC_CONTROLLER"];
  }
  Strings tokens;
  Strings pages;
  plat::Value source;
  std::vector<plat::Value> signOuts;

 private:
  // One entry per delivery, so a test can check the length of tokens to see that an event was not
  // raised.
  plat::Value token(const plat::Value&, const plat::Value& param) {
    tokens.push_back(param["token"].stringValue());
    return {};
  }
  // Keeps the whole parameter, because the sign-out test reads its "success" entry later.
  plat::Value signedOut(const plat::Value&, const plat::Value& param) {
    signOuts.push_back(param);
    return {};
  }
};

// A handler with a known address, which the tests compare with the one in force. It aborts because
// a terminate handler must not return.
void customTerminate() {
  std::abort();
}

// Runs the delegate against fresh shared state. The members are built first, in the order
// declared, then the constructor body prepares resources, classes and service addresses. Nothing
// is launched until a test calls launch() or the delegate itself, so a test can still change
// device facts beforehand.
class Launch : public ::testing::Test {
 protected:
  Launch() {
    // The resources the app ships.
    plat::Bundle::resetMain();
    KQPBundle::reset();
    KQPAppStartup::registerClasses();
    pointServicesAtAClosedLoopbackPort();
    // Has to be in place before the launch: the delegate keeps the handler it finds, and the tests
    // expect that to be customTerminate. The test runner's own handler is saved here for the
    // destructor.
    previousTerminate = std::set_terminate(&customTerminate);
  }
  // The user-centre component the app declares selects the service environments at start and
  // the content service asks for its download host on Wi-Fi: every address they may use is a
  // loopback port nobody listens on.
  static void pointServicesAtAClosedLoopbackPort() {
    const std::string closed = "http://127.0.0.1:1";
    CSServerURLs cs;
    for (std::string* url :
         {&cs.CSServerDevelopURLKey, &cs.CSServerDebugURLKey, &cs.CSServerReleaseURLKey,
          &cs.CSServerDownReleaseURLKey, &cs.CSServerPreDebugURLKey, &cs.CSServerBetaURLKey,
          &cs.CSServerDownBetaURLKey, &cs.CSServerAWSURLKey, &cs.CSServerDownAWSURLKey,
          &cs.CSServerReserveURLKey, &cs.CSServerDownReserveURLKey})
      *url = closed;
    CSEnvironment::setConfiguredURLs(cs);
    // Whichever of these kinds is selected at start, its four addresses lead to the closed port,
    // so a request fails on this machine instead of reaching a real server.
    for (auto kind :
         {UCEnvironmentKind::Development, UCEnvironmentKind::Debug, UCEnvironmentKind::PreProduction,
          UCEnvironmentKind::PressureTest, UCEnvironmentKind::Production, UCEnvironmentKind::ProductionB,
          UCEnvironmentKind::AWS, UCEnvironmentKind::Reserve})
      UCEnvironment::setAddresses(kind, {closed, closed, closed, closed, "cscommon"});
  }
  ~Launch() override {
    // Undone first, so neither customTerminate nor the delegate's handler outlives the test that
    // installed it.
    std::set_terminate(previousTerminate);
    // Lets work still queued for component start-up finish before the application goes, so it
    // cannot run on into the next test. The cast gives null when "cmp" is not served by this
    // manager, and the wait is then skipped.
    if (auto manager =
            std::dynamic_pointer_cast<KQPComponentManager>(KQPWendel::instance()->getProtocol("cmp")))
      support::runUntilFinished(manager->initializeQueue());
    KQPApplication::resetSharedApplication();
  }

  // Launches as the platform would and lets the first main-queue turn run.
  void launch() {
    // The delegate is set before run(), which is what hands it the launch.
    application->setDelegate(delegate);
    ASSERT_EQ(application->run(true), 0);
    // Registered after the run, so events raised during the launch itself are not recorded and the
    // tests start with empty lists.
    listener = std::make_shared<Listener>();
    KQPWendel::instance()->getProtocol("cmp")->registerComponent(listener, "t.listener");
    KQPWendel::instance()->registerEvent(AppDelegate::kRemoteNotificationEvent, "t.listener", "token", false);
  }

  ContainerFixture f;
  ManualClockScope time;
  std::terminate_handler previousTerminate = nullptr;
  // Resets before asking, so the shared application is one no earlier test has touched. It is
  // static because a member initializer calls it before the fixture is complete.
  static std::shared_ptr<KQPApplication> freshApplication() {
    KQPApplication::resetSharedApplication();
    return KQPApplication::sharedApplication();
  }

  std::shared_ptr<KQPApplication> application = freshApplication();
  std::shared_ptr<AppDelegate> delegate = std::make_shared<AppDelegate>();
  std::shared_ptr<Listener> listener;
  // The application as the delegate's callbacks receive it. It is declared after application
  // because it is initialized from it, and members are initialized in declaration order.
  plat::Value app = plat::Value(application);
};

TEST_F(Launch, SetsTheScreenMetricsBeforeAnyScreenExists) {
  auto facts = plat::Device::current();
  // A width other than the expected 320, so the check below can tell the layout width from the
  // screen's own.
  facts.screenWidth = 375;
  facts.screenHeight = 667;
  plat::Device::set(facts);
  // Cleared first, so the 667 found later must come from this launch and not from an earlier test.
  kUIScreen_Height = 0;
  launch();
  EXPECT_TRUE(kUIScreen_iOS7);
  EXPECT_EQ(kUIScreen_Width, 320);  // the layout width, not the screen's 375
  EXPECT_EQ(kUIScreen_Height, 667);
  // 64 less than the full height: 667 - 64 = 603.
  EXPECT_EQ(kUIScreen_AppContentHeight, 603);
  EXPECT_EQ(kUIScreen_ApplicationFrame, plat::Screen::main().bounds());
  // Device facts are shared by the whole process. A failed EXPECT does not leave the test, so this
  // line is reached after one.
  plat::Device::reset();
}

TEST_F(Launch, BootsFromTheShippedResourcesIntoTheLaunchPage) {
  auto& platform = plat::Application::shared();
  // This and the next two settings are the opposite of what a launch should leave behind; without
  // them the later checks would also pass if the launch changed nothing.
  platform.setStatusBarHidden(true);
  platform.setStatusBarOrientation(plat::StatusBarOrientation::LandscapeLeft);
  platform.setApplicationIconBadgeNumber(5);
  // Opens the "/launch" measurement that the launch is expected to close; the last check of this
  // test looks for its tag.
  kqpperf::start("/launch");
  launch();

  const auto window = delegate->window();
  ASSERT_TRUE(window);
  EXPECT_TRUE(window->isKeyWindow());
  EXPECT_FALSE(window->isHidden());
  EXPECT_EQ(window->frame(), plat::Screen::main().bounds());
  EXPECT_EQ(window->backgroundColor(), plat::Color::clearColor());
  // The launch page is the main tab shell, each tab a component's page.
  const std::string stack = KQPApplication::describeControllerStack(*window);
  // Compares just the first line of the description, which names the window's root controller; the
  // tabs follow on later lines.
  EXPECT_EQ(stack.substr(0, stack.find('\n')), "window: KQPMainContainerViewController");
  const auto shell = std::dynamic_pointer_cast<KQPMainContainerViewController>(window->rootViewController());
  ASSERT_TRUE(shell) << stack;
  ASSERT_EQ(shell->viewControllers().size(), 5u) << stack;
  Strings tops;
  for (const auto& tab : shell->viewControllers()) {
    const auto navigation = std::dynamic_pointer_cast<KQPBaseNavigationController>(tab);
    // The cast is tested before the top controller is asked for, so a tab of another type fails
    // with the printed stack instead of a null access.
    ASSERT_TRUE(navigation && navigation->topViewController()) << stack;
    tops.push_back(navigation->topViewController()->className());
  }
  // The order counts as well as the names: it is the order of the tabs from left to right in the
  // shell's list.
  EXPECT_EQ(tops, (Strings{"RecentViewController", "AddressBookViewController", "MicroBlogViewController",
                           "AppListViewController", "MeViewController"}));
  EXPECT_EQ(shell->selectedIndex(), 0u);
  // The text spans two lines, so it ties the selected mark, the tab's title and the page at the
  // bottom of that tab's stack together.
  EXPECT_NE(
      stack.find("  tab 0 \"消息\": KQPBaseNavigationController (selected)\n    [0] RecentViewController"),
      std::string::npos)
      << stack;
  // The first tab's page is on screen, not only in the stack.
  const auto first = std::dynamic_pointer_cast<KQPBaseNavigationController>(shell->selectedViewController());
  ASSERT_TRUE(first);
  EXPECT_TRUE(first->topViewController()->view()->isVisibleOnScreen());
  EXPECT_TRUE(delegate->systemEventComponent());
  EXPECT_FALSE(platform.isStatusBarHidden());
  EXPECT_EQ(platform.statusBarOrientation(), plat::StatusBarOrientation::Portrait);
  EXPECT_EQ(platform.applicationIconBadgeNumber(), 0);
  EXPECT_TRUE(plat::Reachability::shared()->isMonitoring());
  // The launch swaps handlers: the delegate's is now in force, and the one the fixture installed
  // is kept so that termination can restore it.
  EXPECT_EQ(std::get_terminate(), &AppDelegate::UncaughtExceptionHandler);
  EXPECT_EQ(delegate->uncaughtExceptionHandler(), &customTerminate);
  EXPECT_TRUE(ZXUDNSOptimizer::isGlobalDisableDNSOptimize());  // the shipped stage is not "release"

  // Settings asked at launch, remote registration once the settings callback came.
  EXPECT_EQ(application->registeredUserNotificationTypes(), 7);
  EXPECT_TRUE(plat::Application::shared().isRegisteredForRemoteNotifications());
  EXPECT_EQ(plat::Application::shared().remoteNotificationTypes(), 7);

  const Strings tags = kqpperf::recordedTags();
  // Checks that these tags were recorded, in whatever order; the position is checked for "/launch"
  // alone.
  for (const auto* tag : {"/finishlaunching", "/wendel", "/showfirstlaunch", "/launch"})
    EXPECT_NE(std::find(tags.begin(), tags.end(), tag), tags.end()) << tag;
  EXPECT_EQ(tags.back(), "/launch");  // deferred to the first main-queue turn
}

TEST_F(Launch, OlderSystemsRegisterForRemoteNotificationsAtOnce) {
  auto facts = plat::Device::current();
  // User notification settings came with iOS 8, so on a 7.x system there is no settings callback
  // to wait for.
  facts.systemVersion = "7.1.2";
  plat::Device::set(facts);
  application->setDelegate(delegate);
  // Called directly instead of through launch(), so the next check runs before any further
  // main-queue turn and shows that registration was not deferred.
  delegate->applicationDidFinishLaunchingWithOptions(app, plat::Value::dictionary());
  EXPECT_TRUE(plat::Application::shared().isRegisteredForRemoteNotifications());
  // Still 0, since the settings were not asked for on this path.
  EXPECT_EQ(application->registeredUserNotificationTypes(), 0);
  // Runs what the launch deferred while the delegate and the fixture still exist.
  plat::RunLoop::runUntilIdle();
}

TEST_F(Launch, PushTokenIsStrippedStoredAndRaised) {
  launch();
  delegate->applicationDidRegisterForRemoteNotificationsWithDeviceToken(
      app, plat::Data{0x0a, 0x1b, 0x2c, 0x3d, 0x4e, 0x5f, 0x60, 0x71, 0x82});
  // Nine bytes give two groups of four and a remainder of one. The angle brackets of the data
  // description are gone, the spaces between the groups stay.
  const std::string token = "0a1b2c3d 4e5f6071 82";
  EXPECT_EQ(plat::UserDefaults::standard()->stringForKey(AppDelegate::kApnsTokenKey), token);
  EXPECT_EQ(listener->tokens, Strings{token});  // asynchronous trigger: delivered at once
  // The whole token never reaches the log.
  for (const auto& line : f.log.lines())
    EXPECT_EQ(line.message.find(token), std::string::npos) << line.message;
  // Eight digits, the first group, are all the log shows of the token.
  EXPECT_TRUE(f.log.contains(kqplog::Debug, "Device Token OK:0a1b2c3d…"));

  // Empty data is described as "<>", which leaves an empty text once the brackets are stripped.
  delegate->applicationDidRegisterForRemoteNotificationsWithDeviceToken(app, plat::Data{});
  EXPECT_EQ(listener->tokens.size(), 1u);  // an empty token raises nothing
}

// The badge goes 0, 1, 2 with a push in the background and one while inactive, then back to 0 with
// a push while active, because the user is then looking at the app.
TEST_F(Launch, BadgeCountsPushesWhileNotActive) {
  launch();
  auto& platform = plat::Application::shared();
  platform.setState(plat::Application::State::Background);
  const plat::Value payload =
      plat::Value::dictionary({{"aps", plat::Value::dictionary({{"alert", "secret text"}})}});
  delegate->applicationDidReceiveRemoteNotification(app, payload);
  EXPECT_EQ(platform.applicationIconBadgeNumber(), 1);
  platform.setState(plat::Application::State::Inactive);
  delegate->applicationDidReceiveRemoteNotification(app, payload);
  EXPECT_EQ(platform.applicationIconBadgeNumber(), 2);
  // The delegate's own counter has to agree with the number the platform shows.
  EXPECT_EQ(delegate->iBadgeNumber(), 2u);
  platform.setState(plat::Application::State::Active);
  delegate->applicationDidReceiveRemoteNotification(app, payload);
  EXPECT_EQ(platform.applicationIconBadgeNumber(), 0);
  // The log names the payload's keys only; the loop below makes sure the alert's text is in no
  // line.
  EXPECT_TRUE(f.log.contains(kqplog::Debug, "Push消息-key:aps"));
  for (const auto& line : f.log.lines())
    EXPECT_EQ(line.message.find("secret"), std::string::npos);
}

// Calls the termination callback by itself, so the handler is checked before the fixture's
// destructor replaces it once more.
TEST_F(Launch, TerminationRestoresTheEarlierExceptionHandler) {
  launch();
  EXPECT_EQ(std::get_terminate(), &AppDelegate::UncaughtExceptionHandler);
  delegate->applicationWillTerminate(app);
  EXPECT_EQ(std::get_terminate(), &customTerminate);
  EXPECT_TRUE(f.log.contains(kqplog::Info, "applicationWillTerminate"));
}

TEST_F(Launch, ForegroundBackgroundReachabilityAndOpenedAddresses) {
  launch();
  delegate->applicationDidEnterBackground(app);
  EXPECT_TRUE(delegate->isBackground());
  delegate->applicationWillEnterForeground(app);
  EXPECT_FALSE(delegate->isBackground());
  EXPECT_TRUE(f.log.contains(kqplog::Info, "进入前台"));

  plat::Reachability::shared()->setStatus(plat::Reachability::Status::ReachableViaWWAN);
  // The change is looked for in the log after the main queue has run, as its delivery need not
  // happen inside setStatus().
  plat::RunLoop::runUntilIdle();
  EXPECT_TRUE(f.log.contains(kqplog::Debug, "reachabilityChanged:kReachableViaWWAN"));

  // No component claims the address.
  EXPECT_FALSE(delegate->applicationHandleOpenURL(app, "campus://x"));
  EXPECT_FALSE(delegate->applicationOpenURL(app, "campus://x", "other", {}));
  // This delegate never went through a launch; asked about an address, it has to answer false
  // instead of failing.
  AppDelegate unlaunched;
  EXPECT_FALSE(unlaunched.applicationHandleOpenURL(app, "campus://x"));
}

TEST(UncaughtException, Text) {
  // The stack lines are joined by line breaks with none after the last, and the text starts with a
  // break of its own.
  EXPECT_EQ(AppDelegate::uncaughtExceptionText("NSRangeException", "index 3", {"0 a", "1 b"}),
            "\n异常名称：NSRangeException\n异常原因：index 3\n异常堆栈信息：\n0 a\n1 b");
  EXPECT_EQ(AppDelegate::dataDescription({}), "<>");
  // Five bytes show the grouping: four together, a space, then the one left over. The first byte,
  // 0xff, also shows that high bytes are printed as two digits.
  EXPECT_EQ(AppDelegate::dataDescription({0xff, 0, 1, 2, 3}), "<ff000102 03>");
}

// An exception that ends the app (a thread the system refused, memory that ran out, in a start on
// a crowded machine) is named on standard error with its reason and the shortage it tells of, not
// only in the debug log.
TEST(UncaughtExceptionDeathTest, SaysWhyOnStandardError) {
  // In this style the child process starts the test program anew up to the death statement instead
  // of going on from a bare fork, which matters in a process that may already run threads.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // Runs inside the death statement, hence in the child process; the handler it sets does not
  // reach the parent.
  const auto endsWith = [](std::exception_ptr thrown) {
    std::set_terminate(&AppDelegate::UncaughtExceptionHandler);
    // Escaping a thread's function, as from a task, the exception ends the process.
    std::thread([thrown] { std::rethrow_exception(thrown); }).join();
  };
  // The expected text is a regular expression, so the parenthesis is escaped. It stops in the
  // middle of the sentence, as a match on part of the output is enough. The system_error puts its
  // own text before the system's message for EAGAIN.
  EXPECT_DEATH(
      endsWith(
          std::make_exception_ptr(std::system_error(EAGAIN, std::generic_category(), "a worker thread"))),
      "campus: ended by an uncaught exception: std::system_error: a worker thread: Resource temporarily "
      "unavailable \\(No thread could be started on this device");
  // The name appears twice: once as the exception's type and once as the text its what() returns.
  EXPECT_DEATH(
      endsWith(std::make_exception_ptr(std::bad_alloc())),
      "campus: ended by an uncaught exception: std::bad_alloc: std::bad_alloc \\(Out of memory on this "
      "device\\)");
}

// Needs no launch: the answer is taken from a window and what its root controller presents.
class Orientation : public ScreenTest {};

TEST_F(Orientation, PortraitOnlyWhileAnAlertIsPresentedFromTheRoot) {
  KQPApplication application;
  auto root = ui.show(std::make_shared<plat::ViewController>());
  EXPECT_EQ(application.supportedInterfaceOrientationsForWindow(window), plat::kOrientationAllButUpsideDown);
  auto alert = std::make_shared<plat::AlertController>("t", "m", plat::AlertController::Style::Alert);
  // No handler is needed, as pressing the button is there to dismiss the alert.
  alert->addAction({"OK", plat::AlertAction::Style::Default, nullptr});
  // Presented without animation, so the alert is already in place when the orientations are asked
  // for on the next line.
  root->presentViewController(alert, false);
  EXPECT_EQ(application.supportedInterfaceOrientationsForWindow(window), plat::kOrientationPortrait);
  ASSERT_TRUE(ui.pressAlertButton("OK")) << ui.lastFailure();
  // Lets the dismissal finish; until then the root may still count as presenting the alert.
  ui.runAnimations();
  EXPECT_EQ(application.supportedInterfaceOrientationsForWindow(window), plat::kOrientationAllButUpsideDown);
  // Any other presented controller leaves the answer alone.
  root->presentViewController(std::make_shared<plat::ViewController>(), false);
  EXPECT_EQ(application.supportedInterfaceOrientationsForWindow(window), plat::kOrientationAllButUpsideDown);
}

TEST_F(Launch, SettingsPageSignsOutThroughTheUserCentrePage) {
  launch();
  // The user centre's component announces the sign-out.
  KQPWendel::instance()->registerEvent("uc_on_logout", "t.listener", "signedOut", true);

  const auto container = KQPWendel::instance();
  // The page address is matched as a whole: neither an added query nor, below, another path under
  // the same component gives a page.
  EXPECT_FALSE(
      container->getPage(KQPPageUri::pageURIWithURL(std::string(KQPSetComponent::kSettingPageUrl) + "?a=1")));
  EXPECT_FALSE(
      container->getPage(KQPPageUri::pageURIWithURL("cmp://com.jw.varrok.wendel.setting_component/other")));
  const auto wrapper = container->getPage(KQPPageUri::pageURIWithURL(KQPSetComponent::kSettingPageUrl));
  ASSERT_TRUE(wrapper);
  const auto page = std::dynamic_pointer_cast<KQPSettingViewController>(wrapper->getController());
  ASSERT_TRUE(page);
  auto navigation = std::make_shared<KQPBaseNavigationController>(page);
  // Drives the window the launch made, so the sheet appears where the app itself would show it.
  UIDriver ui(delegate->window());
  ui.show(navigation);

  const auto table = page->settingTableView();
  ASSERT_TRUE(table);
  EXPECT_EQ(table->style(), plat::TableView::Style::Grouped);
  EXPECT_EQ(table->frame(), page->view()->bounds());
  EXPECT_EQ(table->autoresizingMask(), plat::kFlexibleWidth | plat::kFlexibleHeight);
  ASSERT_EQ(table->numberOfSections(), 1);
  ASSERT_EQ(table->numberOfRows(0), 1);
  const auto cell = table->cellForRow({0, 0});
  ASSERT_TRUE(cell) << ui.describe();
  EXPECT_EQ(cell->textLabel()->text(), "退出登录");
  EXPECT_EQ(cell->reuseIdentifier(), "SettingCell");
  EXPECT_EQ(cell->style(), plat::TableViewCell::Style::Subtitle);
  // The row shows below the navigation bar, not behind it.
  EXPECT_GE(cell->convertRectTo(cell->bounds(), nullptr).y(), navigation->navigationBar()->frame().maxY());

  ASSERT_TRUE(ui.selectRow(table, 0, 0)) << ui.lastFailure();
  const auto sheet = ui.currentAlert();
  ASSERT_TRUE(sheet) << ui.describe();
  EXPECT_EQ(sheet->title, "退出后不会删除任何数据，下次登录依然可以使用本帐号。");
  EXPECT_EQ(sheet->buttons, (Strings{"退出", "取消"}));
  // Cancelling comes first, while the list of sign-outs is still empty, so an announcement caused
  // by it could not be mistaken for the later one.
  ASSERT_TRUE(ui.pressAlertButton("取消")) << ui.lastFailure();
  // Gives an announcement that was queued the chance to arrive before its absence is checked.
  plat::RunLoop::runUntilIdle();
  EXPECT_TRUE(listener->signOuts.empty());
  EXPECT_FALSE(ui.currentAlert());
  EXPECT_EQ(navigation->topViewController(), page);

  ASSERT_TRUE(ui.selectRow(table, 0, 0)) << ui.lastFailure();
  ASSERT_TRUE(ui.pressAlertButton("退出")) << ui.lastFailure();
  // Nobody was signed in: the server is not asked, and the way out is announced all the same.
  ASSERT_TRUE(support::runMainUntil([&] { return !listener->signOuts.empty(); }));
  // The result is the text "NO", not a boolean, and it is announced although no sign-out on a
  // server took place.
  EXPECT_EQ(listener->signOuts[0]["success"], "NO");
}

TEST_F(Launch, TheUserCentresLoginAddressShowsTheLoginPage) {
  launch();
  UIDriver ui(delegate->window());
  // No parameter means no source controller to push from; the login page is expected at the root
  // of the window instead.
  KQPWendel::instance()->goPage(plat::Value(), UCCURILogin);
  ui.runAnimations();
  ui.settle();
  const auto navigation =
      std::dynamic_pointer_cast<KQPBaseNavigationController>(delegate->window()->rootViewController());
  ASSERT_TRUE(navigation) << ui.describe();
  // Looks at the bottom of the stack, so the login page must be the navigation's first page and
  // not one pushed over another.
  const auto page = std::dynamic_pointer_cast<UCCLoginViewController>(navigation->viewControllers().front());
  ASSERT_TRUE(page) << ui.describe();
  EXPECT_TRUE(ui.canTap(page->loginView()->loginButton())) << ui.describe();
}

TEST_F(Launch, TheUserCentresAccountAddressesPushTheirPages) {
  launch();
  UIDriver ui(delegate->window());
  const auto root = std::make_shared<plat::ViewController>();
  const auto navigation = std::make_shared<KQPBaseNavigationController>(root);
  ui.show(navigation);
  // Names the controller the new page is opened from. It sits in the navigation shown above, and
  // that is the stack the pages are pushed on.
  const plat::Value source = plat::Value::dictionary({{"KEY_CMP_SRC_CONTROLLER", plat::Value(root)}});
  KQPWendel::instance()->goPage(source, UCCURIChangePasswordViewController);
  ui.runAnimations();
  const auto change =
      std::dynamic_pointer_cast<UCCChangePasswordViewController>(navigation->topViewController());
  ASSERT_TRUE(change) << ui.describe();
  EXPECT_EQ(change->type(), 0u);
  // Brings the source controller back to the top, without animation, so the second address starts
  // from the same state as the first.
  navigation->popViewController(false);
  KQPWendel::instance()->goPage(source, UCCURICompleteInfo);
  ui.runAnimations();
  EXPECT_TRUE(std::dynamic_pointer_cast<UCCRegisterForInfoViewController>(navigation->topViewController()))
      << ui.describe();
}

TEST_F(Launch, SigningOutFromAPageThatHasGoneOpensNothing) {
  launch();
  KQPWendel::instance()->registerEvent("uc_on_logout", "t.listener", "signedOut", true);
  UIDriver ui(delegate->window());
  // The wrapper is a temporary that ends with this statement, so the test holds the page itself
  // and no wrapper.
  auto page = std::dynamic_pointer_cast<KQPSettingViewController>(
      KQPWendel::instance()
          ->getPage(KQPPageUri::pageURIWithURL(KQPSetComponent::kSettingPageUrl))
          ->getController());
  ASSERT_TRUE(page);
  ui.show(std::make_shared<KQPBaseNavigationController>(page));
  ASSERT_TRUE(ui.selectRow(page->settingTableView(), 0, 0)) << ui.lastFailure();

  // The sheet stays on the window while the page goes.
  std::weak_ptr<KQPSettingViewController> gone = page;
  // Drops the test's own reference; the navigation that the window shows still holds the page
  // until the next line replaces it.
  page.reset();
  ui.show(std::make_shared<plat::ViewController>());
  // Shows that nothing, the open sheet included, keeps the page alive. Were it still alive, the
  // press below would not exercise the case this test is about.
  ASSERT_TRUE(gone.expired());
  ASSERT_TRUE(ui.pressAlertButton("退出")) << ui.lastFailure();
  // Without this turn the empty list could merely mean that an announcement was still waiting.
  plat::RunLoop::runUntilIdle();
  EXPECT_TRUE(listener->signOuts.empty());
}

TEST_F(Launch, TheMicroblogsPostAddressOpensThePostDetailPage) {
  launch();
  const auto container = KQPWendel::instance();
  const auto wrapper =
      container->getPage(KQPPageUri::pageURIWithURL("cmp://rar.od.irodov.weibo/weiboDetailPage?id=m%2F1"));
  ASSERT_TRUE(wrapper);
  // The escaped slash in the query is decoded on the way: "id=m%2F1" reaches the page as "m/1".
  // Without an id, as checked last, the same address gives no page.
  const auto page = std::dynamic_pointer_cast<MicroBlogDetailViewController>(wrapper->getController());
  ASSERT_TRUE(page);
  EXPECT_EQ(page->microbogId(), "m/1");
  EXPECT_FALSE(container->getPage(KQPPageUri::pageURIWithURL("cmp://rar.od.irodov.weibo/weiboDetailPage")));
}

}  // namespace
