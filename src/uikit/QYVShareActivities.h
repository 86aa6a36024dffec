#pragma once
// The app's own actions for the share sheet (plat::ShareSheet): sharing through the platform's
// compose sheet, sharing through a compose screen of the caller, actions on a web page, and
// reporting an address. Titles are keys of the actions' strings bundle (QYVActivityLogic); images
// are "QYVActivityViewControllerBundle.bundle/<file>". The action blocks hold their action weakly.
//
// A share takes the sheet's presenting controller and the payload (the action's own, else the
// sheet's), dismisses the sheet, and once it is gone shares from that controller.

#include <memory>
#include <stdexcept>
#include <string>

#include "platform/ui/ShareSheet.h"
#include "platform/ui/ViewController.h"
#include "uikit/QYVActivityUserInfo.h"

// The compose screen a caller supplies; each operation is optional and implementedOperations()
// says which it answers.
class QYVShareDelegate {
 public:
  enum Operation : unsigned { kSetInitialText = 1 << 0, kAddURL = 1 << 1, kAddImage = 1 << 2 };
  virtual ~QYVShareDelegate() = default;
  virtual unsigned implementedOperations() const { return 0; }
  virtual void setInitialText(const std::string& /*text*/) {}
  virtual void addURL(const std::string& /*url*/) {}
  virtual void addImage(const plat::Image& /*image*/) {}
};

// What the web actions need of a web view and of the URL cache its loads go through. The
// platform's web view and cache implement these.
class QYVActivityWebView {
 public:
  virtual ~QYVActivityWebView() = default;
  // The address of the web view's current request ("" when none).
  virtual std::string currentRequestURL() const = 0;
  virtual void reload() = 0;
  virtual std::string stringByEvaluatingJavaScriptFromString(const std::string& script) = 0;
};

class QYVActivityURLCache {
 public:
  virtual ~QYVActivityURLCache() = default;
  virtual void removeCachedResponseForRequest(const std::string& url) = 0;
  // The cache the refresh action clears (none until the app sets it).
  static std::shared_ptr<QYVActivityURLCache> sharedURLCache();
  static void setSharedURLCache(std::shared_ptr<QYVActivityURLCache> cache);
};

// Thrown by the share bases' plain constructors: they must be made with a service or a screen.
class QYVActivityInitError : public std::logic_error {
 public:
  static constexpr const char* kReasonKey = "QYVActivity_InitError";
  QYVActivityInitError();
};

// The payload a share uses: the action's own, else the sheet's, its address as it may leave the
// app (plat::shareableLink).
QYVActivityUserInfoPtr qyv_activityPayload(const plat::ShareActivity& activity,
                                           const plat::ShareSheet& sheet);

class QYVEmbeddedShareBaseActivity : public plat::ShareActivity {
 public:
  // Always throws QYVActivityInitError.
  QYVEmbeddedShareBaseActivity();
  QYVEmbeddedShareBaseActivity(std::string title, plat::Image image, plat::Image backgroundImage,
                               ActionBlock ignored, std::string serviceType);
  std::string className() const override { return "QYVEmbeddedShareBaseActivity"; }

  const std::string& serviceType() const { return serviceType_; }
  // The platform's compose sheet for the service, made on first use and kept; null when the
  // service is not available.
  std::shared_ptr<plat::ComposeViewController> composeViewControlle();
  // Fills the compose sheet from the payload and presents it from the controller.
  virtual void shareFromViewController(const plat::ViewControllerPtr& controller,
                                       const QYVActivityUserInfoPtr& userInfo);
  bool isAvailable() const override { return isAvailableOnDevice(); }
  virtual bool isAvailableOnDevice() const;

 private:
  std::string serviceType_;
  std::shared_ptr<plat::ComposeViewController> compose_;
};

class QYVCustomShareBaseActivity : public plat::ShareActivity {
 public:
  // Always throws QYVActivityInitError.
  QYVCustomShareBaseActivity();
  QYVCustomShareBaseActivity(std::string title, plat::Image image, plat::Image backgroundImage,
                             ActionBlock ignored, plat::ViewControllerPtr launchSessionViewController);
  std::string className() const override { return "QYVCustomShareBaseActivity"; }

  const plat::ViewControllerPtr& launchSessionViewController() const { return launch_; }
  // Nothing without a launch screen; otherwise fills it (what it answers) and presents it.
  virtual void shareFromViewController(const plat::ViewControllerPtr& controller,
                                       const QYVActivityUserInfoPtr& userInfo);

 private:
  plat::ViewControllerPtr launch_;
};

class QYVWebViewActionBaseActivity : public plat::ShareActivity {
 public:
  QYVWebViewActionBaseActivity(std::string title, plat::Image image, plat::Image backgroundImage,
                               ActionBlock ignored, std::weak_ptr<QYVActivityWebView> webView);
  std::string className() const override { return "QYVWebViewActionBaseActivity"; }
  std::shared_ptr<QYVActivityWebView> webView() const { return webView_.lock(); }

 private:
  std::weak_ptr<QYVActivityWebView> webView_;
};

class QYVSinaWeiboActivity : public QYVEmbeddedShareBaseActivity {
 public:
  QYVSinaWeiboActivity();
  std::string className() const override { return "QYVSinaWeiboActivity"; }
};

class QYVTencentWeiboActivity : public QYVEmbeddedShareBaseActivity {
 public:
  QYVTencentWeiboActivity();
  std::string className() const override { return "QYVTencentWeiboActivity"; }
  // Never: the sheet drops it.
  bool isAvailableOnDevice() const override { return false; }
};

class QYVShareFacebookActivity : public QYVEmbeddedShareBaseActivity {
 public:
  QYVShareFacebookActivity();
  std::string className() const override { return "QYVShareFacebookActivity"; }
};

class QYVTwitterActivity : public QYVEmbeddedShareBaseActivity {
 public:
  QYVTwitterActivity();
  std::string className() const override { return "QYVTwitterActivity"; }
};

class QYVShareToTimeLineActivity : public QYVCustomShareBaseActivity {
 public:
  explicit QYVShareToTimeLineActivity(plat::ViewControllerPtr launchSessionViewController);
  std::string className() const override { return "QYVShareToTimeLineActivity"; }
};

class QYVShareToFriendctivity : public QYVCustomShareBaseActivity {
 public:
  explicit QYVShareToFriendctivity(plat::ViewControllerPtr launchSessionViewController);
  std::string className() const override { return "QYVShareToFriendctivity"; }
};

// Drops the page's cached response and reloads it.
class QYVWebViewRefreshActivity : public QYVWebViewActionBaseActivity {
 public:
  explicit QYVWebViewRefreshActivity(std::weak_ptr<QYVActivityWebView> webView = {});
  std::string className() const override { return "QYVWebViewRefreshActivity"; }
};

// Sets the page's text to half size; the same size every time.
class QYVWebViewChangeFontActivity : public QYVWebViewActionBaseActivity {
 public:
  static constexpr const char* kScriptFormat =
      "document.getElementsByTagName('body')[0].style.webkitTextSizeAdjust= '%f%%'";
  static constexpr double kTextSize = 50.0;
  explicit QYVWebViewChangeFontActivity(std::weak_ptr<QYVActivityWebView> webView);
  std::string className() const override { return "QYVWebViewChangeFontActivity"; }
  static std::string script();
};

// Shows the payload's address in an alert "Report URL" with one button "Cancel". It reports
// nothing anywhere: no report service exists for it.
class QYVReportActivity : public plat::ShareActivity {
 public:
  static constexpr const char* kAlertTitle = "Report URL";
  static constexpr const char* kCancelTitle = "Cancel";
  QYVReportActivity();
  std::string className() const override { return "QYVReportActivity"; }
};
