#pragma once
// The app as main starts it with scripts/run, from the shipped resources against the development
// backend (in-process on 127.0.0.1, through the endpoints file it writes), on the manual clock.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "app/KQPAppStartup.h"
#include "app/KQPApplication.h"
#include "app/KQPEndpoints.h"
#include "app/KQPSessionBridge.h"
#include "appframework/Routine.h"
#include "components/main/KQPMainContainerViewController.h"
#include "container/ContainerFixture.h"
#include "container/KQPBaseNavigationController.h"
#include "container/KQPComponentManager.h"
#include "container/KQPWendel.h"
#include "devbackend/DevBackend.h"
#include "elearning/course/screens/CourseMainViewController.h"
#include "im/sdk/conversation/service/IMSConversation.h"
#include "im/sdk/core/manager/IMSManager.h"
#include "im/ui/chat/MessageViewController.h"
#include "im/ui/component/IMSComponentSDK.h"
#include "im/ui/recent/RecentViewController.h"
#include "net/ZXUHTTPRequestHandlePool.h"
#include "platform/base/ResetRegistry.h"
#include "platform/base/Value.h"
#include "platform/dispatch/Clock.h"
#include "platform/files/Bundle.h"
#include "platform/notify/Reachability.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextInput.h"
#include "support/ManualClockFixture.h"
#include "support/RunMainUntil.h"
#include "support/ui/UIDriver.h"
#include "usercenter/sdk/UCEnvironment.h"
#include "usercenter/sdk/UCManager.h"

inline constexpr std::uint64_t kAliceUid = 1001;  // alice in the seed

class MainShell : public ::testing::Test {
 public:
  // The shipped seed, or the file CAMPUS_WALK_SEED_FILE names (scripts/random-walk --backend-seed:
  // a walk on a backend holding more than the shipped seed).
  static DevSeed backendSeed() {
    const char* file = std::getenv("CAMPUS_WALK_SEED_FILE");
    std::string error;
    auto seed = DevSeed::load(file && *file ? file : DevSeed::defaultPath(), &error);
    if (!seed) throw std::runtime_error("the development backend's seed: " + error);
    return std::move(*seed);
  }

 protected:
  MainShell() {
    // The backend answers at once on the app's clock: time moves on to no further timer while an
    // answer is on its way, so what each answer starts is due at the same time in every run.
    time.clock().setAwaited([] { return appfw::Routine::transfersInFlight() + support::sentOffMain(); });
    beginTheProcess();
  }
  ~MainShell() override { endTheProcess(); }

  // What a new process of the app has before main runs: its bundle and shared pieces fresh.
  void beginTheProcess() {
    plat::Bundle::resetMain();
    KQPBundle::reset();
    UCManager::resetForTesting();
    plat::Reachability::resetShared();
  }
  // The app's process gone: its screens, IM and every shared piece; what it wrote to the
  // sandbox, and the backend, stay.
  void endTheProcess() {
    if (const auto window = delegate->window()) window->setRootViewController(nullptr);
    IMSManager::currentManager().terminateIM();
    time.settle();
    if (auto manager =
            std::dynamic_pointer_cast<KQPComponentManager>(KQPWendel::instance()->getProtocol("cmp")))
      support::runUntilFinished(manager->initializeQueue());
    KQPApplication::resetSharedApplication();
    plat::ResetRegistry::runAll();
    time.settle();
    UCManager::resetForTesting();
    ZXUHTTPRequestHandlePool::sharedPool().removeAllHandlers();
    plat::Reachability::resetShared();
  }

  std::string endpoints() const { return f.resources() + "/../endpoints.json"; }
  static DevBackend::Options backendOptions(const std::string& endpoints) {
    DevBackend::Options options;
    options.endpointsPath = endpoints;
    // A walk that draws (the tour does) meets the same prizes in every run.
    options.lotteryDrawSeed = 1;
    // The app signs its requests with the test's manual clock: the backend checks on the same
    // one, however far the test moves it.
    options.clock = [] {
      return std::chrono::system_clock::time_point(
          std::chrono::duration_cast<std::chrono::system_clock::duration>(
              std::chrono::duration<double>(plat::Date::now().secondsSince1970)));
    };
    return options;
  }

  // What main does before the application runs.
  void launchAsMainDoes() {
    KQPAppStartup::startModules();
    std::string error;
    ASSERT_TRUE(KQPEndpoints::apply(endpoints(), &error)) << error;
    KQPApplication::resetSharedApplication();
    application = KQPApplication::sharedApplication();
    application->setDelegate(delegate);
    ASSERT_EQ(application->run(true), 0);
  }

  // Signs a person in as the login page does and waits until IM is up for them.
  void signInAs(const std::string& user, const std::string& password, std::uint64_t uid) {
    bool done = false, signedIn = false;
    plat::Error refusal;
    KQPSessionBridge::login(
        user, password, [&](const auto&) { done = signedIn = true; },
        [&](const plat::Error& error) {
          done = true;
          refusal = error;
        });
    ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [&] { return done; }));
    ASSERT_TRUE(signedIn) << refusal;
    ASSERT_TRUE(support::runMainUntil(
        support::Pump::Settle,
        [] {
          const auto status = IMSManager::currentManager().imstatus();
          return status == 1 || status == 4;
        },
        std::chrono::seconds(10)));
    ASSERT_EQ(IMSManager::currentManager().currentUid(), uid);
  }

  // ... alice, and waits until her friends are in as well.
  void signInAsAlice() {
    ASSERT_NO_FATAL_FAILURE(signInAs("alice", "alice-pass", kAliceUid));
    // Between the backend's answers the clock moves on to the next timer the app set.
    ASSERT_TRUE(support::runMainUntilTimersDue(
        [] { return IMSComponentSDK::shared()->getConversationByEntity("1002") != nullptr; }, nothingInFlight,
        std::chrono::seconds(20)));
  }

  std::shared_ptr<KQPMainContainerViewController> shell() const {
    return std::dynamic_pointer_cast<KQPMainContainerViewController>(
        delegate->window()->rootViewController());
  }
  std::string stack() const { return KQPApplication::describeControllerStack(*delegate->window()); }
  std::shared_ptr<KQPBaseNavigationController> selectedTab() const {
    return std::dynamic_pointer_cast<KQPBaseNavigationController>(shell()->selectedViewController());
  }

  // Opens a page over the selected tab's top screen, as a tap that names its address does.
  void openOverSelectedTab(UIDriver& ui, const std::string& address) {
    KQPWendel::instance()->goPage(
        plat::Value::dictionary(
            {{"KEY_CMP_SRC_CONTROLLER", plat::Value(selectedTab()->topViewController())}}),
        address);
    settleShell(ui);
  }

  // What a person waits for before the next tap: animations, queues and a second of the clock.
  void settleShell(UIDriver& ui) {
    ui.runAnimations();
    ui.settle();
    time.advance(std::chrono::seconds(1));
    ui.settle();
    ui.runAnimations();
  }
  // No request of the app, no other load (a picture, a page) and none of the work it queued off
  // the main thread (a decode, a file read) is on its way.
  static bool nothingInFlight() {
    return appfw::Routine::transfersInFlight() == 0 && support::sentOffMain() == 0;
  }
  // Lets the backend answer until `done` holds (bounded in real time). While nothing is on the
  // wire and `done` is unmet, the clock moves on to the next timer the app set (a retry, a
  // screen's delay); it never moves while an answer is on its way, so none times out, and how far
  // it moves does not depend on how often the wait looks.
  bool waitForAnswers(UIDriver& ui, const std::function<bool()>& done,
                      std::chrono::seconds bound = std::chrono::seconds(20)) {
    return support::runMainUntilTimersDue(
        [&] {
          ui.runAnimations();
          ui.settle();
          return done();
        },
        nothingInFlight, bound);
  }
  // What "at once" leaves the clock: the request layer's own queue ticks (every 10 ms) for a few
  // requests in a row, far below any timer a page sets to load again.
  static constexpr plat::Duration kAtOnce = std::chrono::milliseconds(200);
  // Lets the backend answer until `done` holds (bounded in real time), the clock moving on only to
  // timers that fall due within kAtOnce of the start: what a page that follows a notice at once
  // meets. waitForAnswers moves it to any timer the app set, so a page that followed only on its
  // next periodic load would pass it.
  bool waitForAnswersAtOnce(UIDriver& ui, const std::function<bool()>& done,
                            std::chrono::seconds bound = std::chrono::seconds(20)) {
    const auto latest = time.clock().monotonic() + kAtOnce;
    return support::runMainUntilTimersDue(
        [&] {
          ui.settle();
          return done();
        },
        [&] {
          const auto next = time.clock().untilNextTimer();
          return nothingInFlight() && next && time.clock().monotonic() + *next <= latest;
        },
        bound);
  }
  // On a course's home, enrols through the course's own bar when it asks for it (which of the two
  // it is, the course's brief tells once it is in); `enrolled` says whether it did.
  void enrolThroughTheBarIfAsked(UIDriver& ui, CourseMainViewController& course, bool* enrolled = nullptr) {
    if (enrolled) *enrolled = false;
    const auto enrolBarShown = [&] { return course.bottomView() && course.bottomView()->superview(); };
    ASSERT_TRUE(waitForAnswers(ui, [&] { return course.canReadCourseResource() || enrolBarShown(); }))
        << ui.describe();
    if (course.canReadCourseResource()) return;
    std::shared_ptr<plat::Button> button;
    for (const auto& child : course.bottomView()->subviews())
      if (auto b = std::dynamic_pointer_cast<plat::Button>(child)) button = b;
    ASSERT_TRUE(button) << ui.describe();
    ASSERT_TRUE(ui.tap(button)) << ui.lastFailure();
    ASSERT_TRUE(waitForAnswers(ui, [&] { return course.canReadCourseResource(); })) << ui.describe();
    if (enrolled) *enrolled = true;
  }
  // Lets `span` of the clock pass a due timer at a time, every answer the app waited for coming in
  // at each: what a person sees while they look at a screen for that long. `stillHolds` is what
  // must hold all that while, from before the first move on; the step passes only once the whole
  // span has passed, and a failure tells how much of it had.
  ::testing::AssertionResult letTimePass(
      UIDriver& ui, plat::Duration span, const std::function<bool()>& stillHolds = [] { return true; }) {
    bool answered = true;
    plat::Duration walked{};
    const bool held = support::walkClock(
        span,
        [&] {
          answered = waitForAnswers(ui, nothingInFlight);
          return answered && stillHolds();
        },
        &walked);
    const auto when = [&] {
      return " after " +
             std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(walked).count()) +
             " ms of " + std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(span).count()) +
             " ms\n";
    };
    if (!answered) return ::testing::AssertionFailure() << "the backend never answered" << when() << stack();
    if (!held) return ::testing::AssertionFailure() << "what was to hold did not" << when() << ui.describe();
    return ::testing::AssertionSuccess();
  }

  ContainerFixture f;
  ManualClockScope time;
  DevBackend backend{backendSeed(), backendOptions(endpoints())};
  std::shared_ptr<KQPApplication> application;
  std::shared_ptr<AppDelegate> delegate = std::make_shared<AppDelegate>();
};

// The middles of the labels and buttons showing exactly `text` that a tap there reaches.
inline std::vector<plat::Point> placesOf(const std::shared_ptr<plat::Window>& window,
                                         const std::string& text) {
  std::vector<plat::Point> found;
  std::function<void(const plat::ViewPtr&)> walk = [&](const plat::ViewPtr& view) {
    if (view->isHidden() || view->alpha() < 0.05) return;
    const auto label = std::dynamic_pointer_cast<plat::Label>(view);
    const auto button = std::dynamic_pointer_cast<plat::Button>(view);
    if ((label && label->text() == text) || (button && button->currentTitle() == text)) {
      const plat::Rect r = view->convertRectTo(view->bounds(), nullptr).intersection(window->bounds());
      const auto hit = r.isEmpty() ? nullptr : window->hitTest(r.center());
      if (hit && (hit == view || view->isDescendantOf(hit.get()) || hit->isDescendantOf(view.get())))
        found.push_back(r.center());
    }
    for (const auto& child : view->subviews())
      walk(child);
  };
  walk(window);
  return found;
}

// The first text input on show below `view`.
inline std::shared_ptr<plat::TextInput> firstInput(const plat::ViewPtr& view) {
  if (view->isHidden()) return nullptr;
  if (const auto input = std::dynamic_pointer_cast<plat::TextInput>(view)) return input;
  for (const auto& child : view->subviews())
    if (const auto input = firstInput(child)) return input;
  return nullptr;
}

// The shell as main starts it, alice signed in, and a driver on its window.
class SignedInShell : public MainShell {
 protected:
  void SetUp() override {
    launchAsMainDoes();
    ASSERT_TRUE(shell()) << stack();
    ASSERT_NO_FATAL_FAILURE(signInAsAlice());
    ui.emplace(delegate->window());
  }

  void open(const std::string& address) { openOverSelectedTab(*ui, address); }
  void settle() { settleShell(*ui); }
  bool waitFor(const std::function<bool()>& done, std::chrono::seconds bound = std::chrono::seconds(20)) {
    return waitForAnswers(*ui, done, bound);
  }
  // The selected tab's top screen, when it is a T.
  template <class T>
  std::shared_ptr<T> top() const {
    return std::dynamic_pointer_cast<T>(selectedTab()->topViewController());
  }
  // Taps where a person would to hit the label or button showing exactly `text`, once it shows;
  // the last one in the window when several do (the one in front).
  ::testing::AssertionResult tapText(const std::string& text) {
    const auto window = delegate->window();
    std::vector<plat::Point> places;
    if (!waitFor([&] { return !(places = placesOf(window, text)).empty(); }, std::chrono::seconds(30)))
      return ::testing::AssertionFailure() << "nothing shows \"" << text << "\"\n" << ui->describe();
    const auto target = window->hitTest(places.back());
    if (!target || !ui->press(target, target->convertPointFrom(places.back(), nullptr)))
      return ::testing::AssertionFailure() << ui->lastFailure();
    ui->lift();
    return ::testing::AssertionSuccess();
  }

  std::optional<UIDriver> ui;
};
