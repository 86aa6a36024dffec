/*
 * Builds the surroundings in which the microblog component runs as it would inside the app, but
 * with recorders in place of its neighbours. The constructor installs doubles for screens,
 * counters, sessions and content addresses; start() then writes the declarations, initializes the
 * container and fetches the component, so a test can still prepare state between the two. Events
 * the component triggers reach the web double, which files them in one shared, locked record that
 * tests read back by name. Screen doubles keep the class name and arguments they were made with,
 * so a test can check a page without building it. The destructor resets the shared managers and
 * clears the record, because these outlive a single test.
 */
#pragma once
// The microblog component started by a fresh container from its declaration, beside stand-ins
// of the components it talks to: the web page component (it records the modules and menu items
// it is given), optionally the favourites and the Me components, and an app wiring of
// "goPersonHomePage". Screen doubles stand in for every microblog page; the interaction
// counters, the upload sessions and the content service are doubles on 127.0.0.1.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <vector>

#include "container/ContainerFixture.h"
#include "container/KQPComponentManager.h"
#include "container/KQPPageUri.h"
#include "container/KQPPageWrapper.h"
#include "container/KQPWendel.h"
#include "contentservice/CSTestSupport.h"
#include "foundation/ZXUSandbox.h"
#include "platform/base/ClassFactory.h"
#include "platform/dispatch/RunLoop.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/LocalizedStrings.h"
#include "platform/ui/NavigationController.h"
#include "social/interaction/CmtIrtServiceManager.h"
#include "social/me/sdk/MeServiceManager.h"
#include "social/microblog/common/MicroBlogComponentSettings.h"
#include "social/microblog/common/MicroblogModelFixture.h"
#include "social/microblog/common/MicroblogScreenFactory.h"
#include "social/microblog/component/MicroBlogComponent.h"
#include "social/microblog/messagebox/MicroblogMessageBoxService.h"
#include "social/microblog/service/MicroblogServiceManager.h"
#include "support/ManualClockFixture.h"
#include "support/RunMainUntil.h"
#include "usercenter/sdk/UCCurrentUser.h"
#include "usercenter/sdk/UCMacToken.h"
#include "usercenter/sdk/UCManager.h"
#include "usercenter/sdk/UCUser.h"

// What the stand-ins heard (some on background queues).
struct WeiboHeard {
  // Guards the event list. The lock is not recursive, so code that holds it must not call params()
  // or clear().
  std::mutex mutex;
  std::vector<std::pair<std::string, plat::Value>> events;  // name, parameter
  std::vector<plat::Value> personHomeAnswers;

  // One instance per process, since the container creates the web double itself and a test has no
  // way to hand it a recorder.
  static WeiboHeard& shared() {
    static WeiboHeard heard;
    return heard;
  }
  // Returns copies in the order of arrival, taken under the lock, so the caller can inspect them
  // while further events come in.
  std::vector<plat::Value> params(const std::string& name) {
    std::lock_guard lock(mutex);
    std::vector<plat::Value> out;
    for (const auto& [event, param] : events)
      if (event == name) out.push_back(param);
    return out;
  }
  void clear() {
    std::lock_guard lock(mutex);
    events.clear();
  }
};

// The web page component: takes the page-script modules and menu items the others register.
class WeiboWebStandIn : public KQPComponentBase {
 public:
  // Adds two selectors to those of the base class. The declarations in start() name the handlers
  // just "bridge" and "menu"; the table needs the full form with ":param:". Renaming one side
  // alone leaves the event without a receiver.
  static const plat::SelectorTable& classSelectors() {
    static const auto table = plat::SelectorTable::of<WeiboWebStandIn>(
        &KQPComponentBase::classSelectors(),
        {{"bridge:param:", &WeiboWebStandIn::bridge}, {"menu:param:", &WeiboWebStandIn::menu}});
    return table;
  }
  // Virtual, so that a lookup through a base pointer finds this class's table and not the one of
  // KQPComponentBase.
  const plat::SelectorTable* selectorTable() const override { return &classSelectors(); }
  plat::Value bridge(const plat::Value&, const plat::Value& param) { return note("jsbridge", param); }
  plat::Value menu(const plat::Value&, const plat::Value& param) { return note("menu", param); }

 private:
  // Both handlers end here and answer a null Value, so the sender gets nothing back and tests look
  // only at what was recorded.
  static plat::Value note(const std::string& name, const plat::Value& param) {
    std::lock_guard lock(WeiboHeard::shared().mutex);
    WeiboHeard::shared().events.emplace_back(name, param);
    return {};
  }
};

// A component that only has to be there (favourites, Me).
class WeiboPresentStandIn : public KQPComponentBase {};

// A screen double: remembers the class it stands for and the arguments it was made with.
class WeiboScreenDouble : public plat::ViewController {
 public:
  WeiboScreenDouble(std::string made, plat::Value with)
      : className_(std::move(made)), arguments(std::move(with)) {}
  // Answers the name of the screen it replaces, which lets a test compare it with constants such
  // as kDetailScreen.
  std::string className() const override { return className_; }
  std::string className_;
  plat::Value arguments;
};

// The interaction counters: keeps each unread-counter call unanswered.
class WeiboCounters : public CmtIrtCounterProtocol {
 public:
  // Counts the call and runs neither callback, so no answer can change the state of the poll while
  // a test looks at it. Tests read unreadCalls to see how often the server would have been asked.
  void getObjectUnreadCounter(const std::string&, std::uint64_t, std::uint64_t,
                              cmtirt::Success<CmtIrtUnreadCounter>, cmtirt::Failure) override {
    ++unreadCalls;
  }
  void getObjectCounter(const std::string&, const std::string&, const std::string&, std::uint64_t,
                        std::uint64_t, cmtirt::Success<CmtIrtObjectCounter>, cmtirt::Failure) override {}
  void getObjectCounterNew(const std::string&, const std::string&, const std::string&,
                           const std::optional<std::string>&, std::uint64_t, std::uint64_t,
                           cmtirt::Success<CmtIrtObjectCounter>, cmtirt::Failure) override {}
  // The synchronous variant has to return something: nullopt with the error left untouched means
  // simply that there is no counter.
  std::optional<CmtIrtObjectCounter> getObjectCounterSync(const std::string&, const std::string&,
                                                          const std::string&, std::uint64_t, std::uint64_t,
                                                          plat::Error*) override {
    return std::nullopt;
  }
  void getObjectCounterList(const std::string&, const std::string&, const std::vector<std::string>&,
                            std::uint64_t, std::uint64_t, cmtirt::Success<CmtIrtObjectCounterList>,
                            cmtirt::Failure) override {}
  void getObjectCounterListNew(const std::string&, const std::string&, const std::vector<std::string>&,
                               const std::optional<std::string>&, std::uint64_t, std::uint64_t,
                               cmtirt::Success<CmtIrtObjectCounterList>, cmtirt::Failure) override {}
  int unreadCalls = 0;
};

// The constructor registers a double for each name in this list. A new screen constant has to be
// added here too, or this fixture provides no double for it.
inline const std::vector<std::string>& weiboScreenClasses() {
  static const std::vector<std::string> classes = {
      MicroBlogComponent::kHomeScreen,       MicroBlogComponent::kPersonHomeScreen,
      MicroBlogComponent::kEditScreen,       MicroBlogComponent::kShareEditScreen,
      MicroBlogComponent::kFriendshipScreen, MicroBlogComponent::kMessageBoxScreen,
      MicroBlogComponent::kDetailScreen,     MicroBlogComponent::kHotListScreen};
  return classes;
}

// What the container declares beside the microblog component.
struct WeiboStartOptions {
  // JSON text that start() pastes unchanged behind "properties": in the declaration. It has to be
  // a complete array; the default "[]" declares nothing.
  std::string properties = "[]";  // the component's declared properties
  bool collection = false;        // the favourites component is installed
  bool me = false;                // the Me component is installed
};

class MicroBlogComponentTest : public ::testing::Test {
 protected:
  using Options = WeiboStartOptions;

  // Runs before start(), so the component meets the doubles from its first step on. The members f,
  // cs, sessions and counters are already built here, as members are initialized before the
  // constructor's body.
  MicroBlogComponentTest() {
    WeiboHeard::shared().clear();
    // Without CAMPUS_RESOURCES nothing is copied and the component has to do without the bundle's
    // files.
    if (const char* shipped = std::getenv("CAMPUS_RESOURCES"))
      std::filesystem::copy(std::filesystem::path(shipped) / "MicroBlogComponentBundle.bundle",
                            std::filesystem::path(f.resources()) / "MicroBlogComponentBundle.bundle",
                            std::filesystem::copy_options::recursive);
    // Follows the copy, so that texts cached earlier in the process do not hide the files just put
    // in place.
    plat::LocalizedStrings::clearCache();
    ZXUSandbox::resetShared();
    // The lambda takes name by value because it is kept by the factory and called long after the
    // loop has moved on.
    for (const auto& name : weiboScreenClasses())
      MicroblogScreenFactory::registerScreen(name,
                                             [name](const plat::Value& arguments) -> plat::ViewControllerPtr {
                                               return std::make_shared<WeiboScreenDouble>(name, arguments);
                                             });
    CmtIrtServiceManager::currentManager()->setCounterService(counters);
    MicroblogServiceManager::currentManager()->setUserService(sessions);
    // Sends each content service address to the local fake before the component can make a
    // request.
    CSEnvironment::setConfiguredURLs(allURLsAt(cs.baseUrl() + "/"));
    CSEnvironment::setServiceEnvironment(2);
  }
  // This body runs while the members still exist, so the shared managers are reset before the
  // doubles they were given go away.
  ~MicroBlogComponentTest() override {
    UCManager::setCurrentUser(nullptr);
    MicroblogServiceManager::resetShared();
    MeServiceManager::resetShared();
    WeiboHeard::shared().clear();
  }

  // Kept apart from the constructor so that a test can set addresses or endpoints first and choose
  // the declared properties and neighbours.
  void start(const Options& options = {}) {
    // The names registered here must match the "ios" values in the declarations below, which is
    // how the container finds the class to create.
    auto& factory = plat::ClassFactory::shared();
    factory.registerClass<MicroBlogComponent>("MicroBlogComponent");
    factory.registerClass<WeiboWebStandIn>("TestWeiboWeb");
    factory.registerClass<WeiboPresentStandIn>("TestWeiboPresent");
    // Both JSON texts are left without their closing bracket, so that optional components can be
    // appended; the bracket is added when they are written.
    std::string announce =
        R"([{"component": {"namespace": "rar.od.irodov", "name": "weibo"}, "ios": "MicroBlogComponent"},
            {"component": {"namespace": "com.jw.vqj", "name": "webviewcomponent"}, "ios": "TestWeiboWeb"})";
    // Wires "go_person" to the component's own goPersonHomePage, as an app would, and the two
    // registration events to the web double. All are synchronous, so what the component registers
    // during start-up is recorded by the time the trigger returns.
    std::string build = R"([{"component": {"namespace": "rar.od.irodov", "name": "weibo"}, "properties": )" +
                        options.properties + R"(,
        "event": [{"name": "go_person", "handlers": [
            {"component": {"namespace": "rar.od.irodov", "name": "weibo"}, "handler": "goPersonHomePage",
             "sync": 1}]}]},
       {"component": {"namespace": "com.jw.vqj", "name": "webviewcomponent"},
        "event": [{"name": "event_register_wendel_jsbridge", "handlers": [
                      {"component": {"namespace": "com.jw.vqj", "name": "webviewcomponent"},
                       "handler": "bridge", "sync": 1}]},
                  {"name": "event_register_wendel_menu", "handlers": [
                      {"component": {"namespace": "com.jw.vqj", "name": "webviewcomponent"},
                       "handler": "menu", "sync": 1}]}]})";
    // Appends one entry to each text, beginning with the comma that separates it from the previous
    // one. With collection set, both lists gain rar.od.irodov/collection, served by the class that
    // does nothing.
    const auto present = [&](const char* name) {
      announce += std::string(R"(, {"component": {"namespace": "rar.od.irodov", "name": ")") + name +
                  R"("}, "ios": "TestWeiboPresent"})";
      build += std::string(R"(, {"component": {"namespace": "rar.od.irodov", "name": ")") + name + R"("}})";
    };
    if (options.collection) present("collection");
    if (options.me) present("me");
    // The value 5 comes back in the tests as MICROBLOG_ENVIRONMENT_TYPE and in the choice of the
    // service host. Configuration and declarations have to be on disk before the container is
    // initialized.
    f.writeConfig(R"({"stage": "release", "env": 5})");
    f.writeDeclarations(announce + "]", build + "]");
    container = KQPWendel::instance();
    container->initialize();
    manager = std::dynamic_pointer_cast<KQPComponentManager>(container->getProtocol("cmp"));
    // Start-up goes on in a queue after initialize() returns. Waiting for its end here means that
    // tests see the registrations and settings complete.
    ASSERT_TRUE(support::runUntilFinished(manager->initializeQueue()));
    weibo = std::dynamic_pointer_cast<MicroBlogComponent>(
        container->getComponent(MicroBlogComponent::kComponentId));
    ASSERT_TRUE(weibo);
  }

  // Only sets the current user with a token. Tests that need the component's reaction to a sign-in
  // call logInEvent themselves afterwards.
  static void signIn(std::uint64_t uid) {
    auto token = std::make_shared<UCMacToken>();
    token->setAccessToken("access-1");
    token->setMacKey("mac-key-1");
    auto user = std::make_shared<UCUser>();
    user->setUid(uid);
    auto current = std::make_shared<UCCurrentUser>();
    current->setUser(user);
    current->setMacToken(token);
    UCManager::setCurrentUser(current);
  }

  // The double behind an address, or nullptr.
  std::shared_ptr<WeiboScreenDouble> page(const std::string& address) {
    // Null covers two cases: the component has no page for the address, or the page's controller
    // is not one of the doubles.
    const auto wrapper = weibo->getPage(KQPPageUri::pageURIWithURL(address));
    return wrapper ? std::dynamic_pointer_cast<WeiboScreenDouble>(wrapper->getController()) : nullptr;
  }

  // A page with a navigation controller, as the caller of pages and events.
  struct Source {
    // The root has to be declared before navigation, whose initializer uses it; members are
    // initialized in the order of declaration.
    std::shared_ptr<plat::ViewController> root = std::make_shared<plat::ViewController>();
    std::shared_ptr<plat::NavigationController> navigation =
        std::make_shared<plat::NavigationController>(root);
    // The component finds the place to push onto through this key, so an event or page call made
    // with caller() ends up on this navigation stack.
    plat::Value caller() const {
      return plat::Value::dictionary({{"KEY_CMP_SRC_CONTROLLER", plat::Value(root)}});
    }
    // Null while the plain root page is on top, since that is no screen double; tests use this to
    // see that something was really pushed.
    std::shared_ptr<WeiboScreenDouble> top() const {
      return std::dynamic_pointer_cast<WeiboScreenDouble>(navigation->topViewController());
    }
  };

  // Declaration order matters: members are destroyed in reverse, so the component, the manager and
  // the container are let go before the doubles, the content service and the folder fixture.
  ContainerFixture f;
  ManualClockScope time;
  FakeContentService cs;
  std::shared_ptr<FakeSessionService> sessions = std::make_shared<FakeSessionService>();
  std::shared_ptr<WeiboCounters> counters = std::make_shared<WeiboCounters>();
  std::shared_ptr<KQPWendel> container;
  std::shared_ptr<KQPComponentManager> manager;
  std::shared_ptr<MicroBlogComponent> weibo;
};
