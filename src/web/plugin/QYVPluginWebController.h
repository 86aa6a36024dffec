#pragma once
// The base screen of pages that run on the hybrid plug-in runtime: the plug-in family's
// navigation-bar decorator, the page global "QYVPluginWebJSExport" (user information, network
// state, avatar and photo addresses, closing the page), calls into page functions by name on the
// page's next turn, container events raised for the page, and the tap-to-refresh overlay after a
// failed load.
//
// The page global reaches only documents the app trusts (its own pages, the start-page folder's
// among them, and pages of the trusted https hosts): it hands out the user's identity. It is
// published at the first load decision and again after every finished load, so a new document
// gets it anew. Main thread only; page functions are called on the main thread, where the page's
// context lives.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/dispatch/DispatchQueue.h"
#include "platform/web/PluginRuntime.h"
#include "platform/web/ScriptContext.h"
#include "web/decorators/KQPRefreshOverlayView.h"
#include "web/decorators/QYVPluginDecorator.h"
#include "web/decorators/QYVPluginNavigationBarDecorator.h"

class QYVPluginWebController;

// The object the page sees as "QYVPluginWebJSExport".
class QYVPluginWebJSExportService : public plat::Object, public plat::ScriptExport {
 public:
  static constexpr const char* kUserInfoFailure = "获取用户信息失败";
  std::string className() const override { return "QYVPluginWebJSExportService"; }

  std::shared_ptr<QYVPluginWebController> webController() const { return webController_.lock(); }
  void setWebController(const std::shared_ptr<QYVPluginWebController>& controller) {
    webController_ = controller;
  }

  // The page functions.
  std::string getUserUid() const;
  bool isGuest() const;
  bool getNetworkAvaible() const;
  void closeWebView();
  void addDNSOptimizeURL(const std::string& host);
  void getUserInfo(const std::string& successName, const std::string& failureName);
  std::string getUserAvatarURLString(std::int64_t uid, std::int64_t size) const;
  std::string getPhotoURLString(const std::string& dentryId, std::int64_t size) const;
  std::string getPhotoURLStringArray(const std::string& json) const;

  // Not exported: the signed-in user's uid, 0 when nobody is signed in.
  static std::uint64_t getCurrentUserUid();
  // The user dictionary getUserInfo delivers (exact keys); null when nobody is signed in.
  static plat::Value currentUserInfo();
  // Sizes the address services know: below 1 gives 0; otherwise the first of 80, 120, 160,
  // 240, 320, 480, 640, 960 that is not smaller; above 960 gives 0.
  static std::int64_t roundedSize(std::int64_t size);

  // plat::ScriptExport
  std::vector<std::string> scriptMethodNames() const override;
  plat::Value callScriptMethod(plat::ScriptContext& context, const std::string& method,
                               const std::vector<plat::Value>& arguments) override;

 private:
  std::weak_ptr<QYVPluginWebController> webController_;
};

class QYVPluginWebController : public QYVPluginWebControllerBase, public plat::WebViewDelegate {
 public:
  static constexpr const char* kStartPageFolder = "QYVPluginDeviceApiBundle.bundle";
  static constexpr const char* kServiceQueueLabel = "pluginWebJSExport.queue";
  static constexpr const char* kExportGlobal = "QYVPluginWebJSExport";
  static constexpr const char* kSourceControllerKey = "KEY_CMP_SRC_CONTROLLER";
  // The service under which the device plug-in answers "picView" and "imageChoose".
  static constexpr const char* kDeviceApiService = "QYVDeviceApi";

  // init: a controller with its decorator, export service and queue set up.
  static std::shared_ptr<QYVPluginWebController> create();
  std::string className() const override { return "QYVPluginWebController"; }
  ~QYVPluginWebController() override;

  // --- the runtime's settings
  const std::shared_ptr<plat::PluginRuntime>& runtime() const { return runtime_; }
  const std::string& wwwFolderName() const { return runtime_->wwwFolderName(); }
  void setWwwFolderName(std::string folder) { runtime_->setWwwFolderName(std::move(folder)); }
  const std::string& startPage() const { return runtime_->startPage(); }
  void setStartPage(std::string page) { runtime_->setStartPage(std::move(page)); }
  std::shared_ptr<plat::PluginCommandDelegate> commandDelegate() { return runtime_->commandDelegate(); }

  // --- properties
  std::string url() const override { return url_; }
  const std::shared_ptr<QYVPluginNavigationBarDecorator>& navigationBarDecorator() const {
    return navigationBarDecorator_;
  }
  const std::shared_ptr<plat::ScriptContext>& context() const { return context_; }
  const std::shared_ptr<QYVPluginWebJSExportService>& JSExportService() const { return JSExportService_; }
  void setJSExportService(std::shared_ptr<QYVPluginWebJSExportService> service) {
    JSExportService_ = std::move(service);
  }
  const std::optional<std::string>& pageTitle() const { return pageTitle_; }
  void setWebPageTitle(const std::string& title) { pageTitle_ = title; }
  const std::shared_ptr<plat::DispatchQueue>& serviceQueue() const { return serviceQueue_; }
  std::shared_ptr<QYVPluginRefreshOverlayView> refreshOverlayView();

  // --- page calls
  // Calls the page function of that name with the parameter (an empty text for null) on the
  // page's next turn; an empty name, a name the page does not define or a released controller
  // calls nothing.
  void JSExportOnMainThreadWithFuncName(const std::string& name, const plat::Value& param);
  void JSExportWithObject(const plat::Value& object);
  // Raises the container event for the page on the main queue (dropped when the controller is
  // gone by then).
  void WendelTriggerEventOnMainThreadWithName(const std::string& name, const plat::Value& param);
  void pluginEvalJs(const std::string& script);
  // The language folder of the device plug-in's "Localizable.strings" (zh-Hans), "" for none.
  std::string getLanguageName() const;

  // --- what the decorators read
  std::shared_ptr<plat::WebView> webView() override;
  std::string currentWebpageTitle() override;
  plat::Color webViewPageBackgroundColor() override;
  bool isFragementJumpWithRequest(plat::WebView& webView, const plat::URLRequest& request,
                                  plat::WebViewNavigationType type) override {
    return beginsNewPage(webView, request, type);
  }

  // --- view controller
  void loadView() override;
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  void viewDidLayoutSubviews() override;
  bool shouldAutorotate() const override { return false; }
  unsigned supportedInterfaceOrientations() const override { return plat::kOrientationPortrait; }

  // --- web view delegate
  bool shouldStartLoadWithRequest(plat::WebView& webView, const plat::URLRequest& request,
                                  plat::WebViewNavigationType type) override;
  void webViewDidStartLoad(plat::WebView& webView) override;
  void webViewDidFinishLoad(plat::WebView& webView) override;
  void didFailLoadWithError(plat::WebView& webView, const plat::Error& error) override;

  // Takes the current document's context, hooks its exceptions and, for a trusted document,
  // publishes the export service in it.
  void attachScriptContext(plat::WebView& webView);

 protected:
  QYVPluginWebController() = default;
  // The set-up of init, in order; subclasses extend it.
  virtual void initialize();
  template <class T>
  static std::shared_ptr<T> make() {
    std::shared_ptr<T> controller(new T());
    controller->initialize();
    return controller;
  }

 private:
  std::string url_;
  std::shared_ptr<plat::PluginRuntime> runtime_;
  std::shared_ptr<QYVPluginNavigationBarDecorator> navigationBarDecorator_;
  std::shared_ptr<plat::ScriptContext> context_;
  std::shared_ptr<QYVPluginWebJSExportService> JSExportService_;
  std::shared_ptr<QYVPluginRefreshOverlayView> refreshOverlayView_;
  std::optional<std::string> pageTitle_;
  std::shared_ptr<plat::DispatchQueue> serviceQueue_;
};
