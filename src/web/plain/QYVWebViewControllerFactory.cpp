/*
 * Builds plain web view controllers and wires them before handing them over; loading is left to
 * the controller. The decorated ones get a request handler and a navigation bar decorator followed
 * by a content decorator, while the web-view-only ones get just the content decorator and no
 * handler. The handler acts purely by side effect: it puts a cookie into the shared cookie storage
 * and returns the request as it came. The factory itself keeps no state between calls.
 */
#include "web/plain/QYVWebViewControllerFactory.h"

#include "platform/net/HTTPCookieStorage.h"
#include "platform/net/URL.h"

namespace {
bool isAddressLiteral(const plat::URL& url) {
  if (url.isIPv6Literal()) return true;
  const std::string& host = url.host();
  return !host.empty() && host.find_first_not_of("0123456789.") == std::string::npos;
}
}  // namespace

QYVWebViewControllerFactory& QYVWebViewControllerFactory::sharedFactory() {
  static QYVWebViewControllerFactory factory;
  return factory;
}

std::shared_ptr<QYVWebViewController> QYVWebViewControllerFactory::defaultWebViewControllerWithURL(
    const std::string& url) {
  return std::make_shared<QYVWebViewController>(url);
}

void QYVWebViewControllerFactory::dress(const std::shared_ptr<QYVWebViewController>& controller,
                                        bool showRightBarButton) {
  // Set before the controller is returned, so a caller cannot start a load without it.
  controller->setLoadrequestHandler(&QYVWebViewControllerFactory::plantClientTypeCookie);
  auto bar = std::make_shared<QYVNavigationBarDecorator>();
  bar->setBackButtonMode(1);
  bar->setShowActionButton(showRightBarButton);
  auto content = std::make_shared<QYVWebViewContentDecorator>();
  controller->setDecoratorController(
      kqp_linkDecorators<QYVWebViewDecorator>(std::static_pointer_cast<QYVWebViewControllerBase>(controller),
                                              {std::static_pointer_cast<QYVWebViewDecorator>(bar),
                                               std::static_pointer_cast<QYVWebViewDecorator>(content)}));
}

void QYVWebViewControllerFactory::contentOnly(const std::shared_ptr<QYVWebViewController>& controller) {
  controller->setDecoratorController(kqp_linkDecorators<QYVWebViewDecorator>(
      std::static_pointer_cast<QYVWebViewControllerBase>(controller),
      {std::static_pointer_cast<QYVWebViewDecorator>(std::make_shared<QYVWebViewContentDecorator>())}));
}

std::shared_ptr<QYVWebViewController> QYVWebViewControllerFactory::webViewOnlyControllerWithURL(
    const std::string& url) {
  auto controller = std::make_shared<QYVWebViewController>(url);
  contentOnly(controller);
  return controller;
}

std::shared_ptr<QYVWebViewController> QYVWebViewControllerFactory::webViewOnlyControllerWithHTMLString(
    const std::string& html) {
  // The second argument selects the constructor that takes markup; the one-argument form would
  // treat the text as an address.
  auto controller = std::make_shared<QYVWebViewController>(html, std::string());
  contentOnly(controller);
  return controller;
}

plat::URLRequest QYVWebViewControllerFactory::plantClientTypeCookie(const plat::URLRequest& request) {
  const auto url = plat::URL::parse(request.url);
  if (!url || url->host().empty() || isAddressLiteral(*url)) return request;
  plat::HTTPCookie cookie;
  cookie.name = kCookieName;
  cookie.value = kCookieValue;
  cookie.domain = url->host();
  cookie.path = "/";
  // Counted from now on each call, so every request to a host pushes the expiry forward.
  cookie.expiresDate = plat::Date{plat::Date::now().secondsSince1970 + kCookieSeconds};
  plat::HTTPCookieStorage::sharedHTTPCookieStorage().setCookie(cookie);
  return request;
}
