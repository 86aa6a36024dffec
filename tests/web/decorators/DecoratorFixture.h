/*
 * Gives the decorator tests fake controllers, a web view, a recording protocol and a test base
 * that ties them together. A controller is created first, its decorators are linked to it and the
 * head is set, and only then is it shown, because loading the view calls the head's setup and
 * loadView. A page load then asks the head for permission, files the address under loaded or
 * refused, and passes start, finish and failure along the chain. The test base swaps the
 * process-wide protocol manager and trusted hosts while a test runs, so the recorded pages and
 * events belong to that test.
 */
#pragma once
// Fake web page controllers of the three decorator families, driven as the real controllers
// drive their chains: the controller is its web view's delegate and forwards every call, and its
// life cycle, to the head decorator. Pages are text pages of "https://trusted.example/", the
// trusted host; everything runs on the manual clock of the screen fixture.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "container/KQPPageUri.h"
#include "container/KQPProtocolManager.h"
#include "container/KQPResourceProtocol.h"
#include "container/KQPWendel.h"
#include "platform/dispatch/RunLoop.h"
#include "platform/ui/NavigationController.h"
#include "platform/web/ScriptContext.h"
#include "support/ui/UIDriver.h"
#include "web/decorators/KQPWebViewDecorator.h"
#include "web/decorators/QYVPluginDecorator.h"
#include "web/decorators/QYVWebViewDecorator.h"
#include "web/kit/KQPBridge.h"
#include "web/kit/KQPWebTrust.h"

inline constexpr const char* kTrustedPage = "https://trusted.example/page";

// A web view that counts how often its owner asked it to inject its bridge.
class CountingBridgeWebView : public plat::WebView, public KQPWebViewProtocol {
 public:
  using plat::WebView::WebView;
  void setDelegateViews(std::weak_ptr<plat::WebViewDelegate> delegate) override {
    setDelegate(std::move(delegate));
  }
  void loadRequestFromString(const std::string& url) override { loadRequest(plat::URLRequest(url)); }
  void evaluateJavaScript(const std::string& script,
                          std::function<void(const std::string&, const plat::Error&)> handler) override {
    // The script runs at once, so the handler is called before this method returns and gets a
    // default error whatever the script did.
    const auto result = stringByEvaluatingJavaScriptFromString(script);
    if (handler) handler(result, {});
  }
  std::string evaluateScript(const std::string& script) override {
    return stringByEvaluatingJavaScriptFromString(script);
  }
  void registerContext(const std::shared_ptr<plat::Object>&, const std::string&) override {}
  // Injects nothing; a test reads the count to learn how often the bridge was asked for.
  void injectBridge() override { ++injections; }
  std::shared_ptr<plat::ScriptContext> currentJSContent() override { return scriptContext(); }
  std::string getCachedUrl() override { return request().url; }
  std::shared_ptr<plat::View> view() override {
    return std::static_pointer_cast<plat::View>(shared_from_this());
  }
  int injections = 0;
};

template <class Base>
class FakeWebController : public Base, public plat::WebViewDelegate {
 public:
  using Head = std::remove_cvref_t<decltype(std::declval<Base>().decoratorController())>;

  std::shared_ptr<plat::WebView> webView() override {
    // Asking for the view makes loadView run if it has not yet, and loadView is what creates web_.
    // Without this line a controller that was never shown would return null here.
    this->view();
    return web_;
  }
  // An address set by the test wins, then the web view's current request, then "" while no web
  // view exists. Unlike webView(), this does not load the view.
  std::string url() const override { return url_ ? *url_ : (web_ ? web_->request().url : ""); }
  std::string currentWebpageTitle() override {
    return web_ ? web_->stringByEvaluatingJavaScriptFromString("document.title") : "";
  }
  // Counts as a jump within the page when the request's address equals its main document's, except
  // when moving back or forward in the history.
  bool isFragementJumpWithRequest(plat::WebView&, const plat::URLRequest& request,
                                  plat::WebViewNavigationType type) override {
    return type != plat::WebViewNavigationType::BackForward && request.url == request.mainDocumentURL;
  }
  plat::Color webViewPageBackgroundColor() override { return plat::Color::greenColor(); }

  void loadView() override {
    plat::ViewController::loadView();
    web_ = std::make_shared<CountingBridgeWebView>(this->view()->bounds());
    this->view()->addSubview(web_);
    // The delegate is in place before the head's setup runs, so a load started from there would
    // already reach the chain. The cast is dynamic because the delegate interface is a second base
    // class beside the view controller, and shared_from_this() needs the controller to be owned by
    // a shared pointer.
    web_->setDelegate(std::dynamic_pointer_cast<plat::WebViewDelegate>(this->shared_from_this()));
    if (auto head = this->decoratorController()) {
      // setup comes before loadView, and viewDidLoad follows later by its own override; the chain
      // test compares this order literally.
      head->setup();
      head->loadView();
    }
  }
  void viewDidLoad() override {
    if (auto head = this->decoratorController()) head->viewDidLoad();
  }
  void viewWillAppear(bool animated) override {
    if (auto head = this->decoratorController()) head->viewWillAppear(animated);
  }
  void viewWillDisappear(bool animated) override {
    if (auto head = this->decoratorController()) head->viewWillDisappear(animated);
  }

  bool shouldStartLoadWithRequest(plat::WebView& webView, const plat::URLRequest& request,
                                  plat::WebViewNavigationType type) override {
    const auto head = this->decoratorController();
    // Without a head the load is allowed. The cast is needed because decorators take the
    // navigation type as a plain long. The address then goes into exactly one of the two lists.
    const bool allowed = !head || head->shouldStartLoadWithRequest(webView, request, static_cast<long>(type));
    (allowed ? loaded : refused).push_back(request.url);
    return allowed;
  }
  void webViewDidStartLoad(plat::WebView& webView) override {
    if (auto head = this->decoratorController()) head->webViewDidStartLoad(webView);
  }
  void webViewDidFinishLoad(plat::WebView& webView) override {
    if (auto head = this->decoratorController()) head->webViewDidFinishLoad(webView);
  }
  void didFailLoadWithError(plat::WebView& webView, const plat::Error& error) override {
    if (auto head = this->decoratorController()) head->didFailLoadWithError(webView, error);
  }

  // Loads a text page and lets it finish.
  void show(const std::string& html, const std::string& address = kTrustedPage) {
    // webView() loads the view if needed, so this also works on a controller that was never
    // presented. Running the loop until idle delivers the finish call; a test that wants to look
    // at the state in mid-load has to call loadHTMLString itself.
    webView()->loadHTMLString(html, address);
    plat::RunLoop::runUntilIdle();
  }
  std::shared_ptr<CountingBridgeWebView> bridgeWebView() {
    this->view();
    return web_;
  }

  // Overrides the web view's address in url() when set.
  std::optional<std::string> url_;
  std::vector<std::string> loaded;
  std::vector<std::string> refused;

 private:
  std::shared_ptr<CountingBridgeWebView> web_;
};

using FakePureController = FakeWebController<KQPPureWebViewControllerBase>;
using FakePlainController = FakeWebController<QYVWebViewControllerBase>;
using FakePluginController = FakeWebController<QYVPluginWebControllerBase>;

// Stands in for the container's component protocol: records the pages asked for.
class RecordingPages : public KQPResourceProtocol {
 public:
  void initialize(const std::vector<KQPComponentEntry>&) override {}
  void afterBuild(const std::vector<KQPComponentEntry>&) override {}
  bool registerComponent(const std::shared_ptr<KQPComponentBase>&, const std::string&) override {
    return false;
  }
  void registerEvent(const std::string&, const std::string&, const std::string&) override {}
  void registerEvent(const std::string&, const std::string&, const std::string&, bool) override {}
  // "t.x" is the one id reported as registered.
  bool haveRegister(const std::string& id) override { return id == "t.x"; }
  // Both lists grow together, so pages[i] was asked for by sources[i]. A missing page address is
  // stored as "".
  void goPage(const plat::Value& param, const std::shared_ptr<KQPPageUri>& uri) override {
    pages.push_back(uri->getPageUrl().value_or(""));
    sources.push_back(param[kSourceKey].asObject());
  }
  void goPage(const plat::Value&, const std::shared_ptr<KQPPageUri>&, KQPGoPageResult) override {}
  std::shared_ptr<KQPPageWrapper> getPage(const std::shared_ptr<KQPPageUri>&) override { return nullptr; }
  void triggerEvent(const plat::Value&, const std::string&, const plat::Value&) override {}
  void triggerEventAsync(const plat::Value&, const std::string&, const plat::Value&) override {}
  // Logs the event as its name, a blank and the parameter's JSON, then returns whatever the test
  // put into answers beforehand, the same for each event name.
  plat::Value triggerEventSync(const plat::Value&, const std::string& name,
                               const plat::Value& param) override {
    events.push_back(name + " " + param.toJSON());
    return answers;
  }
  static constexpr const char* kSourceKey = "KEY_CMP_SRC_CONTROLLER";
  std::vector<std::string> pages;
  std::vector<std::shared_ptr<plat::Object>> sources;
  std::vector<std::string> events;
  plat::Value answers;
};

class DecoratorTest : public ScreenTest {
 protected:
  DecoratorTest() {
    KQPWebTrust::setTrustedHosts(std::vector<std::string>{"trusted.example"});
    // The current manager has to be saved before it is replaced, or the destructor would have
    // nothing to put back. The member pages already exists here, as default member initializers
    // run before the constructor body.
    previous_ = KQPWendel::instance()->protocolManager();
    auto manager = std::make_shared<KQPProtocolManager>(std::make_shared<KQPWendelConfig>());
    manager->addProtocol(pages, "cmp");
    KQPWendel::instance()->setProtocolManager(manager);
  }
  ~DecoratorTest() override {
    // Both settings outlive the fixture, so they are undone here; otherwise the next test would
    // still talk to this one's manager and hosts.
    KQPWendel::instance()->setProtocolManager(previous_);
    KQPWebTrust::setTrustedHosts(std::nullopt);
  }

  // A controller with its chain, in order of creation (the last is the head).
  template <class Controller, class... Decorators>
  static std::shared_ptr<Controller> make(std::shared_ptr<Decorators>... created) {
    auto controller = std::make_shared<Controller>();
    using Family = typename Controller::Head::element_type;
    // The casts bring decorators of different classes to the one base type the list needs, and the
    // pack expansion keeps the argument order. This must happen before the view loads, because
    // loadView looks up the head only once.
    controller->setDecoratorController(
        kqp_linkDecorators<Family>(std::static_pointer_cast<typename Family::ControllerType>(controller),
                                   {std::static_pointer_cast<Family>(created)...}));
    return controller;
  }
  // ... shown as the root of a navigation stack.
  template <class Controller, class... Decorators>
  std::shared_ptr<Controller> present(std::shared_ptr<Decorators>... created) {
    auto controller = make<Controller>(std::move(created)...);
    // The stack is kept in a member so tests can count its pages after a close.
    navigation = ui.showInNavigation(controller);
    ui.settle();
    return controller;
  }
  // ... pushed over a first page.
  template <class Controller, class... Decorators>
  std::shared_ptr<Controller> push(std::shared_ptr<Decorators>... created) {
    auto controller = make<Controller>(std::move(created)...);
    // A plain page below gives the controller something to return to, so closing it shows up as a
    // stack of one.
    navigation = ui.showInNavigation(std::make_shared<plat::ViewController>());
    navigation->pushViewController(controller, false);
    ui.settle();
    return controller;
  }

  std::shared_ptr<RecordingPages> pages = std::make_shared<RecordingPages>();
  std::shared_ptr<plat::NavigationController> navigation;

 private:
  std::shared_ptr<KQPProtocolManager> previous_;
};
