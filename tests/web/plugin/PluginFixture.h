/*
 * Replaces the process-wide state that plug-in pages rely on, and gives tests the helpers to
 * write, open and question a page. The constructor redirects the bundle, the page protocols, the
 * trusted hosts and the service addresses before a test creates its controller. The destructor
 * first drains the work that controllers left behind and then resets the shared objects. A test
 * usually calls page() and then open(); eval() answers at once, while turn() and waitFor() let
 * queued work and loads go on.
 */
#pragma once
// Plug-in and hybrid pages over a temporary sandbox: the bundle holds the test's own pages in the
// start-page folder, the user centre and every service point at a loopback server, trusted hosts
// are "trusted.example", and the container's pages are a stand-in that records what it is asked
// to open.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "container/KQPPageUri.h"
#include "container/KQPPageWrapper.h"
#include "container/KQPProtocolManager.h"
#include "container/KQPResourceProtocol.h"
#include "container/KQPWendel.h"
#include "platform/dispatch/RunLoop.h"
#include "platform/files/Bundle.h"
#include "platform/notify/Reachability.h"
#include "platform/ui/LocalizedStrings.h"
#include "support/LogCapture.h"
#include "support/LoopbackHttpServer.h"
#include "support/RunMainUntil.h"
#include "support/TempSandbox.h"
#include "support/ui/UIDriver.h"
#include "uikit/QYVToastHud.h"
#include "usercenter/sdk/UCCurrentUser.h"
#include "usercenter/sdk/UCDelegateObject.h"
#include "usercenter/sdk/UCEnvironment.h"
#include "usercenter/sdk/UCMacToken.h"
#include "usercenter/sdk/UCManager.h"
#include "usercenter/sdk/UCUser.h"
#include "web/kit/KQPWebTrust.h"
#include "web/plugin/QYVHybridWebController.h"

namespace plugintest {

// The container's pages: "cmp://t.x/ok" is a page; every goPage and event is recorded (the
// component pages and the web pages each by an instance of their own).
class Pages : public KQPResourceProtocol {
 public:
  void initialize(const std::vector<KQPComponentEntry>&) override {}
  void afterBuild(const std::vector<KQPComponentEntry>&) override {}
  bool registerComponent(const std::shared_ptr<KQPComponentBase>&, const std::string&) override {
    return false;
  }
  void registerEvent(const std::string&, const std::string&, const std::string&) override {}
  void registerEvent(const std::string&, const std::string&, const std::string&, bool) override {}
  // Every name counts as registered although registerComponent() refuses, so code that asks first
  // still goes on to the recorded calls.
  bool haveRegister(const std::string&) override { return true; }
  // Records the address, with " from a page" added only if the caller passed its controller as an
  // object. A missing address is recorded as empty text.
  void goPage(const plat::Value& param, const std::shared_ptr<KQPPageUri>& uri) override {
    opened.push_back(uri->getPageUrl().value_or("") +
                     (param["KEY_CMP_SRC_CONTROLLER"].isObject() ? " from a page" : ""));
  }
  // The result callback is dropped, so a caller that waits for a result gets none.
  void goPage(const plat::Value& param, const std::shared_ptr<KQPPageUri>& uri, KQPGoPageResult) override {
    goPage(param, uri);
  }
  std::shared_ptr<KQPPageWrapper> getPage(const std::shared_ptr<KQPPageUri>& uri) override {
    // Any other name answers null, which stands for "no such page"; tests use it to see what the
    // caller does then.
    if (uri->getPageName() != std::optional<std::string>("ok")) return nullptr;
    // The test and the wrapper share this object, so a test can compare it with the controller on
    // top of the stack. A further request for "ok" replaces it.
    page = std::make_shared<plat::ViewController>();
    return std::make_shared<KQPPageWrapper>(page);
  }
  // Writes name, parameter as JSON and caller in one line, for example "event_x {} from a page".
  void triggerEvent(const plat::Value& caller, const std::string& name, const plat::Value& param) override {
    events.push_back(name + " " + param.toJSON() +
                     (caller["KEY_CMP_SRC_CONTROLLER"].isObject() ? " from a page" : ""));
  }
  // Records before it returns, so any delay that a test sees comes from the code that triggers the
  // event.
  void triggerEventAsync(const plat::Value& c, const std::string& n, const plat::Value& p) override {
    triggerEvent(c, n, p);
  }
  plat::Value triggerEventSync(const plat::Value& c, const std::string& n, const plat::Value& p) override {
    triggerEvent(c, n, p);
    return {};
  }
  std::vector<std::string> opened;
  std::vector<std::string> events;
  plat::ViewControllerPtr page;
};

class PluginTest : public ScreenTest {
 protected:
  PluginTest() {
    // Read before the resource path is changed, because it is the source of the copies below.
    const std::filesystem::path shipped = plat::Bundle::main().resourcePath();
    plat::Bundle::main().setResourcePath(bundle());
    // Also creates the bundle folder around it, which the copies below need as their destination.
    std::filesystem::create_directories(folder());
    // The user centre's access-object definitions and the hybrid controller's texts.
    for (const char* shippedBundle : {"UCSDKBundle.bundle", "QYVHybridWebControllerBundle.bundle"})
      std::filesystem::copy(shipped / shippedBundle, std::filesystem::path(bundle()) / shippedBundle,
                            std::filesystem::copy_options::recursive);
    // Paths and texts looked up under the earlier resource path would otherwise still be served
    // from the caches.
    plat::Bundle::forgetSubBundlePaths();
    plat::LocalizedStrings::clearCache();
    KQPWebTrust::setTrustedHosts(std::vector<std::string>{"trusted.example"});
    previous_ = KQPWendel::instance()->protocolManager();
    auto manager = std::make_shared<KQPProtocolManager>(std::make_shared<KQPWendelConfig>());
    manager->addProtocol(pages, "cmp");
    manager->addProtocol(webPages, "html");
    KQPWendel::instance()->setProtocolManager(manager);
    // These objects outlive a single test, so they are reset here as well as in the destructor;
    // what ran before cannot leak in.
    QYVToastHud::resetInstance();
    UCManager::resetForTesting();
    UCDelegateObject::resetForTesting();
    plat::Reachability::resetShared();
    // Each listed kind points at the loopback server, so the environment chosen afterwards does
    // not decide where requests go.
    for (auto kind :
         {UCEnvironmentKind::Development, UCEnvironmentKind::Debug, UCEnvironmentKind::PreProduction,
          UCEnvironmentKind::PressureTest, UCEnvironmentKind::Production, UCEnvironmentKind::ProductionB,
          UCEnvironmentKind::AWS, UCEnvironmentKind::Reserve})
      UCEnvironment::setAddresses(
          kind, {server.baseUrl() + "/uc", server.baseUrl(), server.baseUrl(), server.baseUrl(), "cscommon"});
    UCEnvironment::setServiceEnvironment(4);
    window->makeKeyAndVisible();
  }
  ~PluginTest() override {
    // Queued work runs while the screen and the replaced objects still exist. Removing the root
    // controller can release controllers and queue more work, so the loop runs once more before
    // anything is reset.
    plat::RunLoop::runUntilIdle();
    window->setRootViewController(nullptr);
    plat::RunLoop::runUntilIdle();
    QYVToastHud::resetInstance();
    KQPWendel::instance()->setProtocolManager(previous_);
    KQPWebTrust::setTrustedHosts(std::nullopt);
    UCManager::resetForTesting();
    UCDelegateObject::resetForTesting();
    plat::Reachability::resetShared();
  }

  std::string bundle() const { return sandbox.path("bundle"); }
  std::string folder() const { return bundle() + "/" + QYVPluginWebController::kStartPageFolder; }
  // A page of the start-page folder; answers its name.
  std::string page(const std::string& name, const std::string& html) const {
    // The temporary stream closes at the end of the statement, so the file is complete when the
    // name is returned. A page of the same name is overwritten.
    std::ofstream(std::filesystem::path(folder()) / name) << html;
    return name;
  }

  // Signs in uid 42 ("alice", "Al").
  void signIn() {
    auto current = std::make_shared<UCCurrentUser>();
    auto token = std::make_shared<UCMacToken>();
    token->setAccessToken("access");
    token->setMacKey("key");
    current->setMacToken(token);
    auto user = std::make_shared<UCUser>();
    user->setUid(42);
    user->setUserName("alice");
    user->setNickName("Al");
    current->setUser(user);
    // Set last, when token and user are complete, so nobody sees a half-filled current user.
    UCManager::setCurrentUser(current);
  }

  // The queue is drained and the time settled before each check of the condition. A failed
  // assertion leaves only this function: the calling test goes on with its next line.
  template <class Condition>
  void waitFor(Condition done) {
    ASSERT_TRUE(support::runMainUntil(support::Pump::None, [&] {
      plat::RunLoop::runUntilIdle();
      time.settle();
      return done();
    })) << ui.describe();
  }
  // Shows the controller in a navigation controller and waits for its page.
  template <class T>
  std::shared_ptr<plat::NavigationController> open(const std::shared_ptr<T>& controller) {
    auto navigation = ui.showInNavigation(controller);
    ui.runAnimations();
    waitLoaded(controller);
    return navigation;
  }
  template <class T>
  void waitLoaded(const std::shared_ptr<T>& controller) {
    // A view that has not begun to load is not loading either, so the script context is required
    // too.
    waitFor([&] { return !controller->webView()->isLoading() && controller->context(); });
    ui.settle();
  }
  // Returns the script's result as text, so numbers and booleans are compared as "42" or "true".
  // Work that the script queues has not run yet when this returns; call turn() for that.
  static std::string eval(const std::shared_ptr<QYVPluginWebController>& controller,
                          const std::string& script) {
    return controller->webView()->stringByEvaluatingJavaScriptFromString(script);
  }
  // Lets page timers and queued work run.
  void turn() { ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, support::nothingLeftToRun)); }

  // Members are built before the constructor's body, which already uses the sandbox, the server
  // and both page recorders, and they are destroyed only after the destructor's body has drained
  // the queue.
  TempSandbox sandbox;
  LogCapture logs;
  LoopbackHttpServer server;
  std::shared_ptr<Pages> pages = std::make_shared<Pages>();
  std::shared_ptr<Pages> webPages = std::make_shared<Pages>();

 private:
  std::shared_ptr<KQPProtocolManager> previous_;
};

}  // namespace plugintest
