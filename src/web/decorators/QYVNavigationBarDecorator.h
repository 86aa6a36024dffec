#pragma once
// The plain web controller's navigation-bar decorator: progress bar placed above the navigation
// bar, title, back items by back-button mode (0: a back image that closes; 1: a back image that
// goes back in the page history, then also a close text button once it has), a share item that
// opens the share sheet with the social, link, refresh, browser, mail and message actions.
//
// The helpers at the end serve the plug-in family's decorator as well.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/ShareSheet.h"
#include "uikit/QYVShareActivities.h"
#include "web/decorators/QYVWebViewDecorator.h"
#include "web/decorators/WebNavigationBarDecorator.h"

class QYVNavigationBarDecorator : public WebNavigationBarDecorator<QYVWebViewDecorator> {
 public:
  static constexpr const char* kShareImageFormat = "QYVWebViewControllerBundle.bundle/%@";
  static constexpr const char* kShareImageName = "QYV_navigationbar_share_normal.png";
  std::string className() const override { return "QYVNavigationBarDecorator"; }

  std::vector<plat::BarButtonItemPtr> leftBarItems() override;
  std::vector<plat::BarButtonItemPtr> rightBarItems() override;
  void onBack() override;
  void onAction(const plat::BarButtonItemPtr& sender) override;
  std::shared_ptr<plat::Button> closeBarButtonWithTitle(const std::string& title);

 protected:
  plat::Color initialBarColor() override;
  void placeLoadingBar() override;

 private:
  std::shared_ptr<QYVActivityWebView> sharedWebView_;
};

// The web view as the share actions see it.
class QYVActivityWebViewAdapter : public QYVActivityWebView {
 public:
  explicit QYVActivityWebViewAdapter(std::weak_ptr<plat::WebView> webView) : webView_(std::move(webView)) {}
  std::string currentRequestURL() const override;
  void reload() override;
  std::string stringByEvaluatingJavaScriptFromString(const std::string& script) override;

 private:
  std::weak_ptr<plat::WebView> webView_;
};

// A text button that closes: the title (empty for none) in the system font of 18 points, frame
// 0, 0, 50, 32, clear, the skin colour for its normal title and that colour at half alpha when
// highlighted, as wide as its title and title insets.
std::shared_ptr<plat::Button> qyv_closeButtonWithTitle(const std::string& title,
                                                       std::optional<plat::Color> titleColor,
                                                       std::function<void()> onClose);
// The share sheet of the plain and plug-in families, in its order of actions, over the page's
// title and address; presented from the application's root controller (else `fallback`).
std::shared_ptr<plat::ShareSheet> qyv_presentWebShareSheet(const std::string& title, const std::string& url,
                                                           const std::shared_ptr<QYVActivityWebView>& webView,
                                                           const plat::ViewControllerPtr& fallback);
