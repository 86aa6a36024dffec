// The container kernel over a resources folder: start-up, life cycle, routing and events.
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>

#include "container/ContainerFixture.h"
#include "container/KQPBaseNavigationController.h"
#include "container/KQPComponentManager.h"
#include "container/KQPPageUri.h"
#include "container/KQPPageWrapper.h"
#include "container/KQPSystemEventCom.h"
#include "container/RecordingComponent.h"
#include "platform/base/ClassFactory.h"
#include "platform/ui/ApplicationDelegate.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/Window.h"
#include "support/Gate.h"
#include "support/RunMainUntil.h"

namespace {

using Strings = std::vector<std::string>;
// The queue name the journal records for work on the main thread.
const std::string kMain = "com.apple.main-thread";

// A component with one page, "cmp://t.pages/home", and a check, in afterInit, of the handlers
// registered by then.
class PagesComponent : public RecordingComponent {
 public:
  std::shared_ptr<KQPPageWrapper> getPage(const std::shared_ptr<KQPPageUri>& uri) override {
    // Pages are compared without their parameters, so "home?x=1" finds the same page as "home".
    if (uri->getUrlWithoutParameters() == "cmp://t.pages/tabs")
      return std::make_shared<KQPPageWrapper>(std::make_shared<plat::TabBarController>());
    // Null is how a component says that it has no such page.
    if (uri->getUrlWithoutParameters() != "cmp://t.pages/home") return nullptr;
    auto controller = std::make_shared<plat::ViewController>();
    controller->setTitle("home");
    return std::make_shared<KQPPageWrapper>(controller);
  }
  // Notes the parameter passed with the call, not one from the address, so a test can see that the
  // dictionary got through.
  void goPage(const plat::Value& param, const std::shared_ptr<KQPPageUri>& uri) override {
    note("goPage " + uri->getPageName().value_or("") + " " + param["k"].stringValue());
  }
  // Puts the number of handlers for "declared" into the journal, which lets the start-up test
  // check from the text alone that registration was finished by this point.
  void afterInit() override {
    const auto manager =
        std::dynamic_pointer_cast<KQPComponentManager>(KQPWendel::instance()->getProtocol("cmp"));
    note("afterInit handlers " + std::to_string(manager->events("declared").size()));
  }
};

// A web page agent that records and answers.
class RecordingAgent : public KQPPageEventProtocol {
 public:
  // The agent writes to the same journal as the components, so one list shows the order between
  // them.
  void goPage(const plat::Value&, const std::shared_ptr<KQPPageUri>& uri) override {
    Journal::shared().add("agent goPage " + uri->getPageUrl().value_or(""));
  }
  void goPage(const plat::Value&, const std::shared_ptr<KQPPageUri>&, KQPGoPageResult) override {}
  std::shared_ptr<KQPPageWrapper> getPage(const std::shared_ptr<KQPPageUri>&) override {
    return std::make_shared<KQPPageWrapper>(std::make_shared<plat::ViewController>());
  }
  void triggerEvent(const plat::Value&, const std::string& name, const plat::Value&) override {
    Journal::shared().add("agent " + name);
  }
  void triggerEventAsync(const plat::Value&, const std::string& name, const plat::Value&) override {
    Journal::shared().add("agent async " + name);
  }
  // Its one-element answer is expected behind the answers of the components.
  plat::Value triggerEventSync(const plat::Value&, const std::string& name, const plat::Value&) override {
    Journal::shared().add("agent sync " + name);
    return plat::Value::array({"agent"});
  }
};

class Container : public ::testing::Test {
 protected:
  // These names are what the "ios" field of the declarations refers to. The last one makes a plain
  // object, so its class exists but cannot serve as a component.
  Container() {
    Journal::shared().clear();
    auto& factory = plat::ClassFactory::shared();
    factory.registerClass<RecordingComponent>("TestRecordingComponent");
    factory.registerClass<PagesComponent>("TestPagesComponent");
    factory.registerClass("TestNotAComponent", [] { return std::make_shared<plat::Object>(); });
  }
  ~Container() override { Journal::shared().clear(); }

  // The first list names the entry classes, the second builds the components. Beyond two working
  // ones, the lists hold the cases start-up must survive: "bogus" has an unknown class, "object" a
  // class that is no component, and "nothing" appears in the second list only. "pages" is built
  // twice with different properties and handlers, to show which parts of a repeated declaration
  // count.
  void writeStandardDeclarations(const std::string& launcher = "cmp://t.pages/home") {
    f.writeConfig(R"({"stage": "release", "env": 9, "launcher": ")" + launcher + "\"}");
    f.writeDeclarations(
        R"([{"component": )" + componentJson("t", "pages") + R"(, "ios": "TestPagesComponent"},
            {"component": )" +
            componentJson("t", "rec") + R"(, "ios": "TestRecordingComponent"},
            {"component": )" +
            componentJson("t", "bogus") + R"(, "ios": "NoSuchClass"},
            {"component": )" +
            componentJson("t", "object") + R"(, "ios": "TestNotAComponent"}])",
        R"([{"component": )" + componentJson("t", "pages") +
            R"(, "properties": [{"name": "p", "value": "first"}],
             "event": [{"name": "declared", "handlers": [{"component": )" +
            componentJson("t", "rec") +
            R"(, "handler": "handle"}]}]},
            {"component": )" +
            componentJson("t", "rec") + R"(},
            {"component": )" +
            componentJson("t", "bogus") + R"(},
            {"component": )" +
            componentJson("t", "object") + R"(},
            {"component": )" +
            componentJson("t", "nothing") + R"(},
            {"component": )" +
            componentJson("t", "pages") + R"(, "properties": [{"name": "p", "value": "second"}],
             "event": [{"name": "declared", "handlers": [{"component": )" +
            componentJson("t", "pages") + R"(, "handler": "handle"}]}]}])");
  }

  // initialize returns while hooks may still be running on the queue. The main thread has to keep
  // working until the queue is finished, because part of the life cycle runs there; a test that
  // skipped this would look at half-started components.
  std::shared_ptr<KQPWendel> start() {
    auto container = KQPWendel::instance();
    container->initialize();
    auto manager = std::dynamic_pointer_cast<KQPComponentManager>(container->getProtocol("cmp"));
    EXPECT_TRUE(support::runUntilFinished(manager->initializeQueue()));
    return container;
  }

  ContainerFixture f;
};

TEST_F(Container, StartUpCreatesDeclaredComponentsAndRunsTheirLifeCycle) {
  writeStandardDeclarations();
  const auto container = start();

  // Components: the declared ones with a class, once each, plus the system-event component.
  EXPECT_TRUE(std::dynamic_pointer_cast<PagesComponent>(container->getComponent("t.pages")));
  EXPECT_TRUE(container->getComponent("t.rec"));
  EXPECT_FALSE(container->getComponent("t.bogus"));
  EXPECT_FALSE(container->getComponent("t.object"));
  EXPECT_TRUE(
      std::dynamic_pointer_cast<KQPSystemEventCom>(container->getComponent("ID_WENDEL_SYSTEM_EVENT_COM")));
  // "nothing" has no entry class, so the brackets for its class name stay empty in the message.
  for (const auto& missing :
       {"组件【t.bogus】入口类（NoSuchClass）不存在", "组件【t.object】入口类（TestNotAComponent）不存在",
        "组件【t.nothing】入口类（）不存在"})
    EXPECT_TRUE(f.log.contains(kqplog::Error, missing)) << missing;

  // The life cycle: properties of the first declaration and the id before onInit, afterInit once
  // every declared handler is registered, both asynchronous hooks off the main thread.
  const auto onMain = Journal::shared().what(kMain);
  // std::find gives the end for an entry that is absent, so its position is then onMain.size().
  const auto position = [&](const std::string& what) {
    return std::find(onMain.begin(), onMain.end(), what) - onMain.begin();
  };
  // The "first" in the text shows that the repeated declaration did not overwrite the property,
  // and the 2 counts the handlers from both declarations.
  EXPECT_LT(position("t.pages onInit first"), position("t.pages afterInit handlers 2"));
  EXPECT_LT(position("t.rec onInit "), position("t.pages afterInit handlers 2"));
  // Being below the size proves that the entry is there, and so that the hook ran on the main
  // thread.
  EXPECT_LT(position("t.rec afterInit"), static_cast<long>(onMain.size()));
  for (const auto& entry : Journal::shared().all()) {
    // This part of the name is common to the hooks before and after onInit, so both kinds are
    // checked.
    if (entry.what.find("ByAsync") != std::string::npos) {
      EXPECT_NE(entry.queue, kMain) << entry.what;
    }
  }
  // Counted over all queues: the repeated declaration of t.pages must not run its hooks a second
  // time.
  const auto all = Journal::shared().what();
  for (const auto* hook : {"t.pages beforeInitByAsync", "t.rec beforeInitByAsync", "t.pages afterInitByAsync",
                           "t.rec afterInitByAsync"})
    EXPECT_EQ(std::count(all.begin(), all.end(), hook), 1) << hook;

  // Handlers of both declarations of t.pages are registered.
  EXPECT_EQ(container->triggerEventSync({}, "declared", {}), plat::Value::array({"t.rec", "t.pages"}));

  const Strings tags = kqpperf::recordedTags();
  for (const auto* tag :
       {"/wendel/self", "【t.pages】onInit", "【t.rec】afterInit", "/wendel/component", "/wendel"})
    EXPECT_NE(std::find(tags.begin(), tags.end(), tag), tags.end()) << tag;
  // The measure for the whole start-up closes after those for its parts.
  EXPECT_EQ(tags.back(), "/wendel");
}

// Eight hooks compete for four places. Holding them at a gate turns the width into something that
// can be counted, without relying on timing.
TEST_F(Container, BeforeInitHooksRunOnTheWidthFourQueue) {
  std::string announce = "[", build = "[";
  // Twice as many components as places, so a wider queue would have further hooks ready to push
  // the peak above four.
  for (int i = 0; i < 8; ++i) {
    const auto component = componentJson("w", "c" + std::to_string(i));
    announce +=
        std::string(i ? "," : "") + R"({"component": )" + component + R"(, "ios": "TestGatedComponent"})";
    build += std::string(i ? "," : "") + R"({"component": )" + component + "}";
  }
  f.writeDeclarations(announce + "]", build + "]");

  // Every hook is held at the gate until the test has seen four held together.
  struct Meeting {
    std::mutex mutex;
    std::condition_variable changed;
    int running = 0;
    int peak = 0;
    support::Gate opened;
  };
  // A local class cannot use the automatic variables of the function around it, but it can use a
  // static one, so the hooks reach the meeting through this pointer.
  static Meeting* gate = nullptr;
  Meeting local;
  gate = &local;
  class GatedComponent : public KQPComponentBase {
    void beforeInitByAsync() override {
      support::Gate held{true};
      {
        std::lock_guard lock(gate->mutex);
        // Counts this hook in first and then raises the peak, both under the lock, so no moment of
        // overlap is lost.
        gate->peak = std::max(gate->peak, ++gate->running);
        // The copy has to share its state with the original, since the test opens the original
        // only after the hooks have taken their copies.
        held = gate->opened;
        gate->changed.notify_all();
      }
      // Waits with the mutex released. Held here, it would keep the other hooks from being counted
      // and the test from seeing them.
      held.wait();
      // The lock is taken again only for the count, once the gate has let the hook go.
      std::lock_guard lock(gate->mutex);
      --gate->running;
    }
  };
  // Must come before initialize, which looks the entry classes up by name.
  plat::ClassFactory::shared().registerClass<GatedComponent>("TestGatedComponent");

  auto container = KQPWendel::instance();
  container->initialize();
  {
    std::unique_lock lock(local.mutex);
    // The wait is bounded, so a queue that is too narrow makes the test fail instead of hang.
    EXPECT_TRUE(support::waitBounded(local.changed, lock, std::chrono::seconds(10),
                                     [&] { return local.running == 4; }));
    EXPECT_EQ(local.peak, 4);
    // Opened whether or not the checks above passed, since the hooks would otherwise stay blocked
    // and the queue could never finish.
    local.opened.open();
  }
  auto manager = std::dynamic_pointer_cast<KQPComponentManager>(container->getProtocol("cmp"));
  // The queue must be finished before this function ends, because the hooks work on a variable
  // that lives on its stack.
  EXPECT_TRUE(support::runUntilFinished(manager->initializeQueue()));
  EXPECT_EQ(manager->initializeQueue().maxConcurrentOperationCount(), 4);
  // Checked again after all eight have run: the second four must not have pushed the peak higher.
  EXPECT_EQ(local.peak, 4);
  gate = nullptr;
}

struct DnsCase {
  const char* stage;
  int env;
  bool disabled;
};

class DnsSwitch : public ::testing::TestWithParam<DnsCase> {};

// The switch is decided during initialize from the configuration file, so the file has to be
// written first.
TEST_P(DnsSwitch, OptimisationOnlyForReleaseWithProductionEnvironments) {
  ContainerFixture f;
  f.writeConfig(std::string(R"({"stage": ")") + GetParam().stage + R"(", "env": )" +
                std::to_string(GetParam().env) + "}");
  KQPWendel::instance()->initialize();
  EXPECT_EQ(ZXUDNSOptimizer::isGlobalDisableDNSOptimize(), GetParam().disabled);
}

// Both conditions are needed: 9 with "release" leaves optimisation on, 9 with "debug" turns it
// off. The stage is compared exactly, so "Release" with a capital does not count.
INSTANTIATE_TEST_SUITE_P(Table, DnsSwitch,
                         ::testing::Values(DnsCase{"release", 5, false}, DnsCase{"release", 8, false},
                                           DnsCase{"release", 9, false}, DnsCase{"release", 10, false},
                                           DnsCase{"release", 16, false}, DnsCase{"release", 1, true},
                                           DnsCase{"release", 2, true}, DnsCase{"release", 6, true},
                                           DnsCase{"release", 7, true},
                                           DnsCase{"release", 3, false},  // 3 reads as 8
                                           DnsCase{"debug", 9, true}, DnsCase{"dev", 8, true},
                                           DnsCase{"aws", 16, true}, DnsCase{"Release", 9, true}));

TEST_F(Container, PagesRouteByKindAndRegistration) {
  writeStandardDeclarations();
  const auto container = start();
  // Start-up has logged the missing entry classes. They are cleared so that the later check for an
  // empty error list sees only what routing logs.
  f.log.clear();
  Journal::shared().clear();

  // "v" in the journal comes from the dictionary given to goPage; the query "x=1" does not get in
  // the way of finding the component.
  container->goPage(plat::Value::dictionary({{"k", "v"}}), "cmp://t.pages/home?x=1");
  EXPECT_EQ(Journal::shared().what(), Strings{"t.pages goPage home v"});
  Journal::shared().clear();

  // An unregistered host is refused and logged; another scheme, or a text that does not parse
  // as an address of its kind, is refused without the container logging.
  EXPECT_FALSE(container->getPage(KQPPageUri::pageURIWithURL("cmp://t.none/home")));
  EXPECT_TRUE(f.log.contains(
      kqplog::Error, "组件【t.none】未注册，请检查\n1.是否使用[[KQPWendel instance] initialize]进行初始化;"));
  f.log.clear();
  EXPECT_FALSE(container->getPage(KQPPageUri::pageURIWithURL("foo://t.pages/home")));
  EXPECT_FALSE(container->getPage(KQPPageUri::pageURIWithURL("cmpx://t.pages/home")));
  EXPECT_FALSE(container->getPage(KQPPageUri::pageURIWithURL("")));
  EXPECT_EQ(f.log.errors(), Strings{});

  // Web addresses go to the html manager: nothing before an agent is installed.
  EXPECT_FALSE(container->getPage(KQPPageUri::pageURIWithURL("https://example.invalid/p")));
  // Without an agent the call is dropped quietly, so the journal stays empty.
  container->goPage({}, "https://example.invalid/p");
  EXPECT_TRUE(Journal::shared().what().empty());
  auto agent = std::make_shared<RecordingAgent>();
  // Installing needs both an agent and a name that is not blank. The return value tells whether
  // the agent was taken, and a refused attempt does not stand in the way of the later valid one.
  EXPECT_FALSE(KQPHtmlPageManagerAgent::sharedAgent().setHtmlPageManagerAgent(agent, " "));
  EXPECT_FALSE(KQPHtmlPageManagerAgent::sharedAgent().setHtmlPageManagerAgent(nullptr, "web"));
  EXPECT_TRUE(KQPHtmlPageManagerAgent::sharedAgent().setHtmlPageManagerAgent(agent, "web"));
  EXPECT_TRUE(f.log.contains(kqplog::Error, "WendelHTML页面代理协议已被【web】接管"));
  // The agent goes on answering after this call: the page below is found and goPage still reaches
  // it.
  KQPHtmlPageManagerAgent::sharedAgent().clearHtmlPageManagerAgent();
  EXPECT_TRUE(container->getPage(KQPPageUri::pageURIWithURL("https://example.invalid/p")));
  container->goPage({}, "https://example.invalid/p");
  EXPECT_EQ(Journal::shared().what(), Strings{"agent goPage https://example.invalid/p"});
}

TEST_F(Container, EventsReachComponentsThenTheWebAgent) {
  writeStandardDeclarations();
  const auto container = start();
  Journal::shared().clear();
  // Handlers can be added after start-up as well; this one behaves like a declared handler.
  container->registerEvent("ev", "t.rec", "handle");

  // Without an agent only the components answer.
  EXPECT_EQ(container->triggerEventSync({}, "ev", {}), plat::Value::array({"t.rec"}));
  KQPHtmlPageManagerAgent::sharedAgent().setHtmlPageManagerAgent(std::make_shared<RecordingAgent>(), "web");
  // The components' answers come first and the agent's is added at the end.
  EXPECT_EQ(container->triggerEventSync({}, "ev", {}), plat::Value::array({"t.rec", "agent"}));
  // The agent hears events that no component has registered for, so its answer stands alone.
  EXPECT_EQ(container->triggerEventSync({}, "nobody", {}), plat::Value::array({"agent"}));
  Journal::shared().clear();
  // The numbers 1 and 2 mark which call an entry belongs to. In both forms the component is noted
  // ahead of the agent, and the agent is reached through a separate method for each form.
  container->triggerEventAsync({}, "ev", plat::Value::dictionary({{"n", 1}}));
  container->triggerEvent({}, "ev", plat::Value::dictionary({{"n", 2}}));
  EXPECT_EQ(Journal::shared().what(),
            (Strings{"t.rec handle 1", "agent async ev", "t.rec handle 2", "agent ev"}));
}

// Two conditions must hold for an event from outside: the component has a handler for it and names
// it in outsideNames. Some events stay closed whatever a component names.
TEST_F(Container, OutsideContentRaisesOnlyTheEventsAComponentNamesForIt) {
  writeStandardDeclarations();
  const auto container = start();
  container->registerEvent("ev", "t.rec", "handle");
  container->registerEvent("ev", "t.pages", "handle");
  container->registerEvent("uc_on_logout", "t.rec", "handle");
  Journal::shared().clear();
  // The parameters carry a recognisable text, used below to show that a refusal logs the event's
  // name and not its data.
  const auto raise = [&](const std::string& name) {
    return container->triggerOutsideEvent(
        {}, name,
        plat::Value::dictionary({{"n", "secret-param"}, {"application", plat::Value::array({1, 2})}}));
  };
  // Nothing is named yet: a registered handler alone does not open the door.
  EXPECT_FALSE(raise("ev"));
  EXPECT_FALSE(raise("uc_on_logout"));

  // The cast needs no check because t.rec is declared with exactly this class.
  auto recorder = std::static_pointer_cast<RecordingComponent>(container->getComponent("t.rec"));
  // Two of the closed events are named on purpose. Their refusal then shows that the fixed rule
  // outranks the list, and not merely that a name was lacking.
  recorder->outsideNames = {"ev", "applicationDidEnterBackground:", KEY_ADAPTER_LONIN_OUT_EVENT};
  // Named or not, "application" events and sign-in and sign-out stay closed.
  for (const auto* name :
       {"applicationDidEnterBackground:", "application:handleOpenURL:", KEY_ADAPTER_LONIN_EVENT,
        KEY_ADAPTER_LONIN_OUT_EVENT, "uc_on_logout", "event_register_wendel_jsbridge"}) {
    EXPECT_FALSE(raise(name)) << name;
    EXPECT_TRUE(f.log.contains(kqplog::Error, std::string("外部内容不能触发事件【") + name + "】")) << name;
  }
  // Covers the refusals made before the names were set as well, since the log was not cleared in
  // between.
  EXPECT_FALSE(f.log.contains(kqplog::Error, "secret-param"));
  EXPECT_TRUE(Journal::shared().what().empty());
  // Only the component that named the event hears it from outside; from inside, both do.
  EXPECT_TRUE(container->triggerOutsideEvent({}, "ev", plat::Value::dictionary({{"n", 3}})));
  EXPECT_EQ(Journal::shared().what(), Strings{"t.rec handle 3"});
  Journal::shared().clear();
  container->triggerEvent({}, "ev", plat::Value::dictionary({{"n", 4}}));
  EXPECT_EQ(Journal::shared().what(), (Strings{"t.rec handle 4", "t.pages handle 4"}));
}

TEST_F(Container, LaunchPageInABaseNavigationControllerOnTheWindow) {
  writeStandardDeclarations();
  const auto container = start();
  auto window = std::make_shared<plat::Window>();
  // The window must be the key window before goLaunchPage, which puts the page on it when no
  // application delegate supplies another.
  window->makeKeyAndVisible();
  container->goLaunchPage();
  const auto navigation =
      std::dynamic_pointer_cast<KQPBaseNavigationController>(window->rootViewController());
  ASSERT_TRUE(navigation);
  ASSERT_EQ(navigation->viewControllers().size(), 1u);
  EXPECT_EQ(navigation->topViewController()->title(), "home");
  // The page's view is already loaded when goLaunchPage returns.
  EXPECT_TRUE(navigation->topViewController()->isViewLoaded());
  // Start-up accounts for all three: t.bogus, t.object and t.nothing. Launching the page therefore
  // adds no error.
  EXPECT_TRUE(f.log.errors().size() == 3u);  // only the three missing entry classes
}

// A tab bar controller is set as the root directly, without the navigation controller that other
// launch pages are wrapped in.
TEST_F(Container, ATabBarLaunchPageIsTheWindowsRootItself) {
  writeStandardDeclarations("cmp://t.pages/tabs");
  const auto container = start();
  auto window = std::make_shared<plat::Window>();
  window->makeKeyAndVisible();
  container->goLaunchPage();
  EXPECT_TRUE(std::dynamic_pointer_cast<plat::TabBarController>(window->rootViewController()));
}

// Both windows exist at once, so the result shows the choice: the delegate's window gets the root
// and the key window gets none.
TEST_F(Container, TheApplicationDelegatesWindowWinsOverTheKeyWindow) {
  struct Delegate : plat::ApplicationDelegate {
    std::shared_ptr<plat::Window> appWindow = std::make_shared<plat::Window>();
    std::shared_ptr<plat::Window> window() const override { return appWindow; }
  };
  writeStandardDeclarations();
  const auto container = start();
  auto keyWindow = std::make_shared<plat::Window>();
  keyWindow->makeKeyAndVisible();
  const auto delegate = std::make_shared<Delegate>();
  // Set after start-up and before the launch, so the window is looked up when the page is shown,
  // not when the container starts.
  plat::ApplicationDelegate::setCurrent(delegate);
  container->goLaunchPage();
  EXPECT_TRUE(
      std::dynamic_pointer_cast<KQPBaseNavigationController>(delegate->appWindow->rootViewController()));
  EXPECT_FALSE(keyWindow->rootViewController());
}

// The component t.pages exists but returns null for this page. The window still gets its
// navigation controller, so the application has a root even when the launcher setting is wrong.
TEST_F(Container, AMissingLaunchPageIsLoggedAndLeavesAnEmptyStack) {
  writeStandardDeclarations("cmp://t.pages/nowhere");
  const auto container = start();
  auto window = std::make_shared<plat::Window>();
  window->makeKeyAndVisible();
  container->goLaunchPage();
  EXPECT_TRUE(f.log.contains(kqplog::Error,
                             "无法找到启动页面，请检查wendel/app/config.json文件下【launcher】节点配置"));
  const auto navigation =
      std::dynamic_pointer_cast<KQPBaseNavigationController>(window->rootViewController());
  ASSERT_TRUE(navigation);
  EXPECT_TRUE(navigation->viewControllers().empty());
}

// No files are written here, so both declaration lists are missing. Each is logged by name and
// start-up still completes.
TEST_F(Container, StartsWithOnlyTheSystemEventComponentWithoutDeclarations) {
  const auto container = start();
  EXPECT_TRUE(container->getComponent("ID_WENDEL_SYSTEM_EVENT_COM"));
  // The system-event component is created by the container itself and has no entry, so the list is
  // empty although a component exists.
  EXPECT_TRUE(container->componentEntries().empty());
  EXPECT_TRUE(f.log.contains(kqplog::Error, "announce.json"));
  EXPECT_TRUE(f.log.contains(kqplog::Error, "build.json"));
  // A second start-up is refused.
  container->initialize();
  // The second call only logs; nothing has to be reset for it.
  EXPECT_TRUE(f.log.contains(kqplog::Error, "重复的初始化"));
}

}  // namespace
