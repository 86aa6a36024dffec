#pragma once
// The user-centre component in a container over a temporary sandbox and resources folder, a
// manual clock, a key window and a loopback user centre: every environment of the user centre,
// the content service and the virtual organisation points at the loopback server. The pages of
// later work are stand-ins that record how they were made; a listener component records the
// events and hooks that reach it, in order.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "container/ContainerFixture.h"
#include "container/KQPComponentManager.h"
#include "container/KQPPageUri.h"
#include "container/KQPSystemEventCom.h"
#include "container/KQPWendel.h"
#include "contentservice/CSEnvironment.h"
#include "datalayer/VXRMemberWrapper.h"
#include "platform/base/ClassFactory.h"
#include "platform/dispatch/RunLoop.h"
#include "platform/files/Bundle.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/notify/Reachability.h"
#include "platform/ui/LocalizedStrings.h"
#include "support/LoopbackHttpServer.h"
#include "support/ManualClockFixture.h"
#include "support/RunMainUntil.h"
#include "support/ui/UIDriver.h"
#include "usercenter/sdk/UCEnvironment.h"
#include "usercenter/sdk/UCErrorCode.h"
#include "usercenter/sdk/UCManagerProtocol.h"
#include "usercenter/sdk/UCManagerTestSupport.h"
#include "usercenter/sdk/UCUser.h"
#include "usercenter/sdk/VORGEnvironment.h"
#include "usercenter/sdk/VORGManager.h"
#include "usercenter/ui/UCCBaseViewController.h"
#include "usercenter/ui/UCComponent.h"
#include "usercenter/ui/UCComponentConst.h"

// A page of later work: remembers how it was made; a login page closes itself through close().
class StandInPage : public UCCBaseViewController {
 public:
  StandInPage(std::string kind, long long type) : kind(std::move(kind)), type(type) {}
  std::string className() const override { return "StandInPage"; }
  // `dismissed` is handed over as the completion, without animation. Only the login factory fills
  // it; for the other kinds it is an empty function.
  void close() { dismissViewController(false, dismissed); }

  std::string kind;
  long long type;
  std::optional<std::string> thirdLoginURI;
  std::function<void()> dismissed;
};

// The user centre's user lookups, answered from one record (or failing without one); counts the
// uids and realms it was asked for.
class FakeUserLookup : public UCManagerProtocol {
 public:
  // The mask names just the one lookup that this class overrides.
  std::uint64_t injectMethodAvailable() const override { return kGetUserByIdMethod; }
  std::shared_ptr<UCUser> getUserByID(std::uint64_t uid, const std::string& realm, bool,
                                      plat::Error* error) override {
    // Lookups may run on a background thread while the test reads the list. The mutex is public,
    // so a test that replaces `record` while lookups are running can hold it too.
    std::lock_guard lock(mutex);
    // The question is noted before the record is checked, so failed lookups count as well. Uid 42
    // in realm "r" becomes "42/r".
    asked.push_back(std::to_string(uid) + "/" + realm);
    // A null record, the state before a test sets one, means failure: the error is filled in and
    // no user is returned.
    if (record.isNull()) {
      plat::setError(error, plat::Error::withDescription("UCErrorDomain", 404, "no such user"));
      return nullptr;
    }
    return UCUser::fromJSONDictionary(record);
  }
  // Returns a copy made under the lock, so the caller can go through it while further lookups
  // arrive.
  std::vector<std::string> questions() {
    std::lock_guard lock(mutex);
    return asked;
  }

  std::mutex mutex;
  plat::Value record;
  std::vector<std::string> asked;
};

// Records the component's events, the container's sign-in and sign-out hooks and the pages it is
// asked to open (also for the after-login page's component, into the one journal of
// "t.listener"); answers "uc_component_account_check" with `accountAnswer` when that is set.
class UCEventListener : public KQPComponentBase {
 public:
  struct Entry {
    std::string name;
    plat::Value param;
  };
  // The table is built once, on first use, and is chained to the base class's selectors. The
  // handler names that start() registers, such as "logout", stand here with ":param:" added, so a
  // rename has to be made in both places.
  static const plat::SelectorTable& classSelectors() {
    static const auto table = plat::SelectorTable::of<UCEventListener>(
        &KQPComponentBase::classSelectors(), {
                                                 {"logout:param:", &UCEventListener::logout},
                                                 {"loginSuccess:param:", &UCEventListener::loginSuccess},
                                                 {"analytics:param:", &UCEventListener::analytics},
                                                 {"exchange:param:", &UCEventListener::exchange},
                                                 {"accountCheck:param:", &UCEventListener::accountCheck},
                                                 {"avatarChanged:param:", &UCEventListener::avatarChanged},
                                             });
    return table;
  }
  const plat::SelectorTable* selectorTable() const override { return &classSelectors(); }
  // Goes into this instance's own entries, not the shared journal, so t.listener shows only the
  // sign-out hook that reached it directly.
  void logOutEvent(const plat::Value& param) override { entries.push_back({"sign-out hook", param}); }
  void logInEvent(const plat::Value& param) override {
    // start() declares this class under two component names. Only the instance that is its own
    // journal notes the sign-in, so the other leaves no second entry.
    if (&journal() == this) entries.push_back({"sign-in hook", param});
  }
  void goPage(const plat::Value& param, const std::shared_ptr<KQPPageUri>& uri) override {
    // Written to the shared journal, so a page opened through the main component keeps its place
    // among the events t.listener received. The URL loses its parameters, and one that yields
    // nothing leaves just "page ".
    journal().entries.push_back({"page " + uri->getUrlWithoutParameters().value_or(""), param});
  }

  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const auto& e : entries)
      out.push_back(e.name);
    return out;
  }
  const Entry* last(const std::string& name) const {
    // Searching from the back finds the latest of several entries with the same name. The pointer
    // leads into `entries` and may dangle once another entry is added, so use it before triggering
    // more events.
    for (auto it = entries.rbegin(); it != entries.rend(); ++it)
      if (it->name == name) return &*it;
    return nullptr;
  }

  std::vector<Entry> entries;
  // Stays null until a test sets it; the account asked about is recorded either way.
  plat::Value accountAnswer;
  std::vector<std::string> checkedAccounts;

 private:
  // Looked up on each call, since either instance may be asked first. Without a t.listener the
  // instance uses its own entries. The reference relies on the container keeping the component
  // alive after `main` is gone.
  UCEventListener& journal() {
    const auto main =
        std::dynamic_pointer_cast<UCEventListener>(KQPWendel::instance()->getComponent("t.listener"));
    return main ? *main : *this;
  }
  plat::Value accountCheck(const plat::Value&, const plat::Value& p) {
    checkedAccounts.push_back(p["account"].stringValue());
    return accountAnswer;
  }
  plat::Value logout(const plat::Value&, const plat::Value& p) { return note(UCCEventLogout, p); }
  plat::Value loginSuccess(const plat::Value&, const plat::Value& p) { return note(UCCEventLoginSuccess, p); }
  plat::Value analytics(const plat::Value&, const plat::Value& p) {
    return note("wendel_data_analytics_event", p);
  }
  plat::Value avatarChanged(const plat::Value&, const plat::Value& p) {
    return note(UCCEventChangeAvatarSuccess, p);
  }
  plat::Value exchange(const plat::Value&, const plat::Value& p) {
    return note("exchange_thirdparty_token_done", p);
  }
  plat::Value note(const std::string& name, const plat::Value& p) {
    entries.push_back({name, p});
    // The empty value means that the listener only watches these events and gives no answer to
    // them.
    return {};
  }
};

class UCComponentTest : public ::testing::Test {
 protected:
  UCComponentTest() {
    // The access-object definitions and page scripts the shipped bundle holds.
    for (const char* bundle : {"UCSDKBundle.bundle", "VirtualOrgSDKBundle.bundle", "KQPWebKitBundle.bundle"})
      std::filesystem::copy(std::filesystem::path(shipped_) / bundle,
                            std::filesystem::path(f.resources()) / bundle,
                            std::filesystem::copy_options::recursive);
    // What was read of the bundle before these copies came in.
    plat::Bundle::forgetSubBundlePaths();
    // Managers, caches and shared objects belong to the process, so what an earlier test left is
    // cleared before UCManager::start() further down.
    UCErrorCode::reset();
    plat::LocalizedStrings::clearCache();
    UCManager::resetForTesting();
    VORGManager::resetForTesting();
    UCComponent::resetProcessState();
    plat::NotificationCenter::resetDefaultCenter();
    plat::Reachability::resetShared();
    // Must come before UCManager::start(), so that the manager starts with the loopback addresses
    // already in place.
    pointEverythingAtTheServer();
    UCManager::start();
    auto& factory = plat::ClassFactory::shared();
    // These names have to match the "ios" values in start(), through which the container finds the
    // classes.
    factory.registerClass<UCComponent>("UCComponent");
    factory.registerClass<UCEventListener>("TestUCEventListener");
    // The factories capture this fixture, so they may be called only while it lives.
    UCComponent::setPages(standInPages());
    window->makeKeyAndVisible();
  }
  ~UCComponentTest() override {
    // Outstanding work finishes first, while the server, the window and the managers it may use
    // still exist. Only then is the root controller released and the shared state reset. The
    // members themselves go after this body, in reverse order of declaration.
    settle();
    window->setRootViewController(nullptr);
    time.settle();
    UCManager::resetForTesting();
    VORGManager::resetForTesting();
    UCComponent::resetProcessState();
    VXRMemberWrapper::sharedInstance().setMemberInstance(nullptr);
    plat::Reachability::resetShared();
  }

  // Starts the container with the component's properties (a JSON array of {"name", "value"}).
  void start(const std::string& properties = "[]", int environment = 8) {
    f.writeConfig(R"({"stage": "dev", "env": )" + std::to_string(environment) + "}");
    // The first array maps component names to classes, the second gives their properties; a
    // component has to appear in both under the same namespace and name. The listener class serves
    // two components, which is why it needs journal().
    f.writeDeclarations(
        R"([{"component": {"namespace": "com.jw.vqj", "name": "uc_component"}, "ios": "UCComponent"},
            {"component": {"namespace": "t", "name": "listener"}, "ios": "TestUCEventListener"},
            {"component": {"namespace": "com.jw.varrok.wendel", "name": "main_component"}, "ios": "TestUCEventListener"}])",
        R"([{"component": {"namespace": "com.jw.vqj", "name": "uc_component"}, "properties": )" + properties +
            R"(, "event": []},
            {"component": {"namespace": "t", "name": "listener"}, "properties": [], "event": []},
            {"component": {"namespace": "com.jw.varrok.wendel", "name": "main_component"}, "properties": [], "event": []}])");
    auto wendel = KQPWendel::instance();
    wendel->initialize();
    auto manager = std::dynamic_pointer_cast<KQPComponentManager>(wendel->getProtocol("cmp"));
    // The component queue must finish before the events are registered for "t.listener". A failed
    // ASSERT leaves only this method, so the test body would go on without a ready container.
    ASSERT_TRUE(support::runUntilFinished(manager->initializeQueue()));
    wendel->registerEvent(UCCEventLogout, "t.listener", "logout", true);
    wendel->registerEvent(UCCEventLoginSuccess, "t.listener", "loginSuccess", true);
    wendel->registerEvent("wendel_data_analytics_event", "t.listener", "analytics", true);
    wendel->registerEvent("exchange_thirdparty_token_done", "t.listener", "exchange", true);
    wendel->registerEvent(UCCEventChangeAvatarSuccess, "t.listener", "avatarChanged", true);
    // Registered only on request, so that by default the account check finds no handler from this
    // fixture, which differs from a handler that answers null.
    if (checkAccounts_)
      wendel->registerEvent("uc_component_account_check", "t.listener", "accountCheck", true);
    settle();
  }

  // Null when the container has no such component or it is of another class, so calls through the
  // result need a successful start().
  std::shared_ptr<UCComponent> component() const {
    return std::dynamic_pointer_cast<UCComponent>(
        KQPWendel::instance()->getComponent(UCCStringComponentIDKey));
  }
  std::shared_ptr<UCEventListener> listener() const {
    return std::dynamic_pointer_cast<UCEventListener>(KQPWendel::instance()->getComponent("t.listener"));
  }
  static void go(const std::string& url, const plat::Value& param = plat::Value()) {
    KQPWendel::instance()->goPage(param, url);
  }

  // Signs in by password as uid 42 (token "acc-1").
  void signIn() {
    // The reply has to be in place before login() sends its request.
    server.respond("POST", apiPath() + "/tokens", 201, tokenJSON(42, "acc-1", "ref-1"));
    bool done = false;
    // Both callbacks end the wait, so a refused sign-in fails at once at the isAuthenticated()
    // check instead of running into the time limit.
    UCManager::login(
        std::string("alice"), std::string("s3cret-pass"), [&](const auto&) { done = true; },
        [&](const plat::Error&) { done = true; });
    ASSERT_TRUE(support::runMainUntil([&] { return done; }));
    ASSERT_TRUE(UCManager::isAuthenticated());
  }
  // The "/uc" prefix has to agree with the base address set in pointEverythingAtTheServer(), or
  // prepared replies will not meet the requests.
  static std::string apiPath() { return "/uc/" + UCEnvironment::currentAPIVersion(); }

  // Lets the main queue, the background work already handed out and the animations finish.
  void settle() { ASSERT_TRUE(ui.settleAnimated()) << ui.describe(); }
  // Waits for background work that talks to the server, then settles.
  void settleUntil(const std::function<bool()>& done) {
    ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, done));
    settle();
  }

  // Writes a text of the component's bundle.
  void writeText(const std::string& key, const std::string& text) {
    // The file is written whole each time, so earlier texts are collected in `texts_` and written
    // again with the new one. Key and text are not escaped: a quote in either must already carry
    // its backslash.
    texts_ += "\"" + key + "\" = \"" + text + "\";\n";
    f.write("UCComponentBundle.bundle/en.lproj/Localizable.strings", texts_);
    // Without this a text looked up earlier could still be answered from the cache.
    plat::LocalizedStrings::clearCache();
  }

  // Members are initialised in the order of declaration. Standing before `f`, this reads the
  // bundle's path before the container fixture exists; the constructor later copies from here into
  // the fixture's resources.
  const std::string shipped_ = plat::Bundle::main().resourcePath();
  ContainerFixture f;
  LoopbackHttpServer server;
  ManualClockScope time;
  std::shared_ptr<plat::Window> window = std::make_shared<plat::Window>();
  // Built from `window`, which must therefore be declared before it.
  UIDriver ui{window};
  std::vector<std::shared_ptr<StandInPage>> made;
  std::vector<UCComponent::ChangeAvatarRequest> avatarRequests;

 private:
  UCComponent::Pages standInPages() {
    UCComponent::Pages pages;
    // `type` and `third` are kept as the component passed them, so a test can check them. `made`
    // shares ownership, so a page can still be inspected after it was dismissed, and its order is
    // the order of making.
    pages.login = [this](long long type, const std::optional<std::string>& third,
                         std::function<void()> dismissed) {
      auto page = std::make_shared<StandInPage>("login", type);
      page->thirdLoginURI = third;
      page->dismissed = std::move(dismissed);
      made.push_back(page);
      return page;
    };
    pages.changePassword = [this](int type) {
      auto page = std::make_shared<StandInPage>("change_password", type);
      made.push_back(page);
      return page;
    };
    pages.completeInfo = [this] {
      auto page = std::make_shared<StandInPage>("complete_info", 0);
      made.push_back(page);
      return page;
    };
    // No page is made here; the request itself is the record.
    pages.changeAvatar = [this](const UCComponent::ChangeAvatarRequest& request) {
      avatarRequests.push_back(request);
    };
    return pages;
  }

  // Each environment kind gets the same addresses, so the one a test passes to start() does not
  // decide where requests go. The prefixes /uc, /vorg and /cs keep the three services apart on the
  // one server.
  void pointEverythingAtTheServer() {
    const std::string base = server.baseUrl() + "/uc";
    for (auto kind :
         {UCEnvironmentKind::Development, UCEnvironmentKind::Debug, UCEnvironmentKind::PreProduction,
          UCEnvironmentKind::PressureTest, UCEnvironmentKind::Production, UCEnvironmentKind::ProductionB,
          UCEnvironmentKind::AWS, UCEnvironmentKind::Reserve})
      UCEnvironment::setAddresses(kind,
                                  {base, server.baseUrl(), server.baseUrl(), server.baseUrl(), "cscommon"});
    UCEnvironment::setServiceEnvironment(4);
    std::map<std::string, std::string> vorg;
    for (const char* key :
         {VORGEnvironment::kServerDevelopURLKey, VORGEnvironment::kServerDebugURLKey,
          VORGEnvironment::kServerPressureURLKey, VORGEnvironment::kServerPreProductionURLKey,
          VORGEnvironment::kServerProductionURLKey, VORGEnvironment::kServerProductionURLKeyReserve})
      vorg[key] = server.baseUrl() + "/vorg";
    VORGEnvironment::setServiceAddresses(vorg);
    CSServerURLs cs;
    // The list holds pointers to the fields, so the loop fills `cs` in place. A URL field left out
    // of it would keep its default instead of the loopback address.
    for (std::string* url :
         {&cs.CSServerDevelopURLKey, &cs.CSServerDebugURLKey, &cs.CSServerReleaseURLKey,
          &cs.CSServerDownReleaseURLKey, &cs.CSServerPreDebugURLKey, &cs.CSServerBetaURLKey,
          &cs.CSServerDownBetaURLKey, &cs.CSServerAWSURLKey, &cs.CSServerDownAWSURLKey,
          &cs.CSServerReserveURLKey, &cs.CSServerDownReserveURLKey})
      *url = server.baseUrl() + "/cs";
    CSEnvironment::setConfiguredURLs(cs);
  }

  std::string texts_;

 protected:
  // Set before start(): the listener answers "uc_component_account_check".
  bool checkAccounts_ = false;
};
