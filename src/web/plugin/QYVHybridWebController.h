#pragma once
// The screen of hybrid pages: pages from a resource folder (or an address) that drive native
// navigation and widgets through the plug-in command "commonServicePlugin" (open and close
// hybrid pages, menus, toasts, a date picker, pull-to-refresh and load-more, address jumps),
// get named page functions called at fixed moments, and reach REST services through the page
// function execute().
//
// Address jumps (allowURLJump) are honoured only while the page on show is one of the start-page
// folder's: then http(s) addresses open in the container, mailto and ftp in the system, and cmp
// pages are pushed, instead of loading in place.

#include <memory>
#include <optional>
#include <string>

#include "platform/web/PluginRuntime.h"
#include "web/plugin/QYVHPullToRefreshView.h"
#include "web/plugin/QYVHybridActionDecorators.h"
#include "web/plugin/QYVPluginWebController.h"

// Where the hybrid controller finds its texts and images: the app's resources folder, or its
// "QYVHybridWebControllerBundle.bundle" when that exists (found once per process).
class QYVHybridWebLogic {
 public:
  static constexpr const char* kBundleName = "QYVHybridWebControllerBundle";
  static std::string resourceBundle();
};

// The page global of hybrid pages: the plug-in functions plus allowURLJump() and execute().
class QYVHybridWebJSExportService : public QYVPluginWebJSExportService {
 public:
  std::string className() const override { return "QYVHybridWebJSExportService"; }
  void allowURLJump();
  // The REST proxy: answers at once; the page function successName (the response) or
  // failureName ({"code", "msg"}) follows on the page's next turn.
  void execute(const std::string& json, const std::string& successName, const std::string& failureName);

  std::vector<std::string> scriptMethodNames() const override;
  plat::Value callScriptMethod(plat::ScriptContext& context, const std::string& method,
                               const std::vector<plat::Value>& arguments) override;
};

// The runtime plug-in hybrid pages send their actions to.
class QYVCommonServicePlugin : public plat::Plugin {
 public:
  static constexpr const char* kService = "QYVCommonServicePlugin";
  static constexpr const char* kCommand = "commonServicePlugin";
  std::string className() const override { return "QYVCommonServicePlugin"; }
  void pluginInitialize() override;
  void commonServicePlugin(const plat::InvokedPluginCommand& command);
};

class QYVHybridWebController : public QYVPluginWebController {
 public:
  static constexpr const char* kStartPullDownScript = "window.startPullDownToRefresh();";
  static constexpr const char* kPullDownScript = "window.onPullDownToRefresh();";
  static constexpr const char* kPullUpScript = "window.onPullUpToRefresh();";
  static constexpr const char* kWillUpdateScript = "window.onWebviewWillUpdate();";
  static constexpr const char* kNoticeDetailPage =
      "rar.od.irodov.notice_skin.bundle/AppBox/notice/webapp/app/mobile/receiveDetail.html";

  static std::shared_ptr<QYVHybridWebController> create();
  std::string className() const override { return "QYVHybridWebController"; }
  ~QYVHybridWebController() override;

  // --- state
  bool isAddRefresh() const { return isAddRefresh_; }
  void setIsAddRefresh(bool on) { isAddRefresh_ = on; }
  bool isAllowURLJump() const { return isAllowURLJump_; }
  void setIsAllowURLJump(bool on) { isAllowURLJump_ = on; }
  bool isNeedNotifyH5() const { return isNeedNotifyH5_; }
  bool viewDidAppeared() const { return viewDidAppeared_; }
  bool webViewDidStarted() const { return webViewDidStarted_; }
  bool hasCallJsFuncWhenViewWillAppear() const { return hasCallJsFuncWhenViewWillAppear_; }
  std::shared_ptr<QYVHybridWebController> parentHWebVC() const { return parentHWebVC_; }
  void setParentHWebVC(std::shared_ptr<QYVHybridWebController> parent) { parentHWebVC_ = std::move(parent); }
  const std::optional<std::string>& jsFunc() const { return jsFunc_; }
  const std::optional<std::string>& jsFuncParam() const { return jsFuncParam_; }
  void setJsFunc(std::optional<std::string> name, std::optional<std::string> param) {
    jsFunc_ = std::move(name);
    jsFuncParam_ = std::move(param);
  }
  const std::optional<std::string>& jsFinishFunc() const { return jsFinishFunc_; }
  const std::optional<std::string>& jsFinishFuncParam() const { return jsFinishFuncParam_; }
  void setJsFinishFunc(std::optional<std::string> name, std::optional<std::string> param) {
    jsFinishFunc_ = std::move(name);
    jsFinishFuncParam_ = std::move(param);
  }

  const std::shared_ptr<QYVHPullToRefreshView>& mPullToRefreshView() const { return mPullToRefreshView_; }
  const std::shared_ptr<QYVLoadingDecorator>& mLoadingDecorator() const { return mLoadingDecorator_; }
  const std::shared_ptr<QYVPageJumpDecorator>& mPJumpDecorator() const { return mPJumpDecorator_; }
  const std::shared_ptr<QYVCloseCurrViewDecorator>& mCloseCurrViewDecorator() const {
    return mCloseCurrViewDecorator_;
  }
  const std::shared_ptr<QYVMenuDecorator>& mMenuDecorator() const { return mMenuDecorator_; }
  const std::shared_ptr<QYVDatePickerDecorator>& mDatePickerDecorator() const {
    return mDatePickerDecorator_;
  }

  // --- commands
  void commonServicePluginDispatcher(const plat::Value& arguments);
  void commonServicePluginDispatcher(const std::string& key, const plat::Value& param);

  void callJSFuncWhenViewAppear();
  void addRefreshControl();
  void endRefreshing();
  void endLoadMore();
  void initcommonServiceDecorator();
  void createMenuDecorator();
  void createDatePickerDecorator();
  // The controller a page jump opens; a subclass may answer its own kind.
  virtual std::shared_ptr<QYVHybridWebController> createPageJumpWebController();
  void chageCurrWebUrl(const std::string& url);
  void addDebugBtn();
  void clearCache();

  // --- view controller and web view
  void viewDidLoad() override;
  void viewDidAppear(bool animated) override;
  void viewDidDisappear(bool animated) override;
  bool shouldStartLoadWithRequest(plat::WebView& webView, const plat::URLRequest& request,
                                  plat::WebViewNavigationType type) override;
  void webViewDidStartLoad(plat::WebView& webView) override;
  void webViewDidFinishLoad(plat::WebView& webView) override;

 protected:
  QYVHybridWebController() = default;
  void initialize() override;
  friend class QYVPluginWebController;

 private:
  // Whether an address the page asks for goes to the container (or the system) instead of the
  // web view; true when it was handed on.
  bool routeJump(plat::WebView& webView, const plat::URLRequest& request);

  bool isAddRefresh_ = false;
  bool isAllowURLJump_ = false;
  bool isNeedNotifyH5_ = false;
  bool viewDidAppeared_ = false;
  bool webViewDidStarted_ = false;
  bool hasCallJsFuncWhenViewWillAppear_ = false;
  std::shared_ptr<QYVHybridWebController> parentHWebVC_;
  std::optional<std::string> jsFunc_, jsFuncParam_, jsFinishFunc_, jsFinishFuncParam_;
  std::shared_ptr<QYVHPullToRefreshView> mPullToRefreshView_;
  std::shared_ptr<QYVLoadingDecorator> mLoadingDecorator_;
  std::shared_ptr<QYVPageJumpDecorator> mPJumpDecorator_;
  std::shared_ptr<QYVCloseCurrViewDecorator> mCloseCurrViewDecorator_;
  std::shared_ptr<QYVMenuDecorator> mMenuDecorator_;
  std::shared_ptr<QYVDatePickerDecorator> mDatePickerDecorator_;
};
