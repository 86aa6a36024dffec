#pragma once
// Configured plain web controllers for the feature components: bare, with a navigation bar
// (history back button, optional share button) and the content decorator, or with the content
// decorator alone. The "weiXin" controllers plant the cookie "Client-Type" = "mobile" for the
// host of every request they load.

#include <memory>
#include <string>
#include <type_traits>

#include "platform/net/URLRequest.h"
#include "web/decorators/QYVNavigationBarDecorator.h"
#include "web/decorators/QYVWebViewContentDecorator.h"
#include "web/plain/QYVWebViewController.h"

class QYVWebViewControllerFactory {
 public:
  static constexpr const char* kCookieName = "Client-Type";
  static constexpr const char* kCookieValue = "mobile";
  static constexpr double kCookieSeconds = 2678400;  // 31 days

  static QYVWebViewControllerFactory& sharedFactory();
  QYVWebViewControllerFactory(const QYVWebViewControllerFactory&) = delete;
  QYVWebViewControllerFactory& operator=(const QYVWebViewControllerFactory&) = delete;

  std::shared_ptr<QYVWebViewController> defaultWebViewControllerWithURL(const std::string& url);
  template <class Controller = QYVWebViewController>
  std::shared_ptr<Controller> weiXinWebViewControllerWithURL(const std::string& url,
                                                             bool showRightBarButton = true) {
    static_assert(std::is_base_of_v<QYVWebViewController, Controller>);
    auto controller = std::make_shared<Controller>(url);
    dress(controller, showRightBarButton);
    return controller;
  }
  std::shared_ptr<QYVWebViewController> webViewOnlyControllerWithURL(const std::string& url);
  std::shared_ptr<QYVWebViewController> webViewOnlyControllerWithHTMLString(const std::string& html);

  // The cookie a request's host gets (none without a host, nor for an address literal): for
  // the host itself only, never for a whole parent domain.
  static plat::URLRequest plantClientTypeCookie(const plat::URLRequest& request);

 private:
  QYVWebViewControllerFactory() = default;
  static void dress(const std::shared_ptr<QYVWebViewController>& controller, bool showRightBarButton);
  static void contentOnly(const std::shared_ptr<QYVWebViewController>& controller);
};
