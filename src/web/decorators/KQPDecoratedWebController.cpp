/*
 * Supplies the decisions that web page controllers share: what colour a page has, whether a failed
 * load deserves a hint, whether a request opens a new page, and how the controller is being shown.
 * Nothing is stored here; each answer is worked out afresh from the web view, the request or the
 * navigation controller. The colour path runs a script in the page and passes its text answer to
 * the parser, which falls back to white.
 */
#include "web/decorators/KQPDecoratedWebController.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "foundation/ZXULog.h"
#include "platform/net/URL.h"
#include "platform/net/URLError.h"
#include "platform/ui/NavigationController.h"
#include "web/decorators/QYVPluginDecorator.h"
#include "web/decorators/QYVWebViewDecorator.h"

namespace {

// The computed style includes colours set by style sheets, which the body's own style attribute
// would miss.
constexpr const char* kBackgroundColorScript =
    "window.getComputedStyle(document.body,null).getPropertyValue('background-color');";

// Tests the text before the first colon: "mailto:x" passes, but "example.com/a:b" fails because of
// the slash. A scheme must also begin with a letter.
bool hasScheme(const std::string& url) {
  const auto colon = url.find(':');
  if (colon == std::string::npos || colon == 0) return false;
  return std::all_of(url.begin(), url.begin() + static_cast<long>(colon),
                     [](char c) {
                       // The cast is needed because isalnum is undefined for negative values,
                       // which a plain char can hold for non-ASCII bytes.
                       return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
                     }) &&
         std::isalpha(static_cast<unsigned char>(url[0]));
}

}  // namespace

plat::Color kqp_colorFromComputedStyle(const std::string& text) {
  if (text.empty() || text.find("rgb") == std::string::npos) return plat::Color::whiteColor();
  std::string cleaned;
  for (std::size_t i = 0; i < text.size();) {
    // The longer word has to be tried first. Otherwise "rgba(10, 20, 30, 0.5)" would leave "a10"
    // as its first part, which does not read as a number and would turn red into 0. As written,
    // the text becomes "10,20,30,0.5".
    if (text.compare(i, 4, "rgba") == 0) {
      i += 4;
    } else if (text.compare(i, 3, "rgb") == 0) {
      i += 3;
    } else {
      const char c = text[i++];
      if (c != '(' && c != ')' && c != ' ') cleaned += c;
    }
  }
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (true) {
    const auto comma = cleaned.find(',', start);
    // Without a further comma the count is still huge, and substr stops at the end of the text, so
    // the last part is taken whole.
    parts.push_back(cleaned.substr(start, comma - start));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  if (parts.size() < 3) return plat::Color::whiteColor();
  // stod throws on text that is no number or is out of range; such a part counts as 0 instead of
  // ending the call.
  auto number = [](const std::string& part) {
    try {
      return std::stod(part);
    } catch (...) {
      return 0.0;
    }
  };
  // CSS alpha is a fraction of 1 (0.5 is half transparent), not a count out of 255.
  const double alpha = parts.size() > 3 ? std::clamp(number(parts[3]), 0.0, 1.0) : 1.0;
  // A page without a background of its own answers "rgba(0, 0, 0, 0)", which would otherwise be
  // taken as black.
  if (parts.size() > 3 && alpha == 0) return plat::Color::whiteColor();
  // Channels are cut to whole numbers before scaling, so 127.9 gives 127 / 255, about 0.498.
  return plat::Color(static_cast<long>(number(parts[0])) / 255.0, static_cast<long>(number(parts[1])) / 255.0,
                     static_cast<long>(number(parts[2])) / 255.0, alpha);
}

bool KQPDecoratedWebController::isURLLoadingCacelledWithError(const plat::Error& error) const {
  return (error.domain == kWebKitErrorDomain && error.code == kWebKitErrorCannotShowURL) ||
         (error.domain == plat::kNSURLErrorDomain && error.code == plat::kURLErrorCancelled);
}

bool KQPDecoratedWebController::reportLoadFailure(const plat::WebView* webView, const plat::Error* error,
                                                  const std::function<void()>& showHint) const {
  if (error && error->domain == kWebKitErrorDomain &&
      (error->code == kWebKitErrorPlugInWillHandleLoad ||
       error->code == kWebKitErrorFrameLoadInterruptedByPolicyChange))
    return false;
  // The null test comes first so that the error is dereferenced only when there is one. A
  // cancelled load skips the log and the hint, yet the method still answers true.
  if (!error || !isURLLoadingCacelledWithError(*error)) {
    const std::string url = webView ? webView->request().url : "";
    ZXU_LOG_ERROR("{} occur error: {} {} {}",
                  "webView:didFailLoadWithError:", error ? error->domain : "(none)", error ? error->code : 0,
                  url.substr(0, url.find_first_of("?#")));
    if (showHint) showHint();
  }
  return true;
}

bool KQPDecoratedWebController::beingPresentedModally() const {
  const auto navigation = navigationController();
  // A controller whose navigation controller was not itself presented falls through to the check
  // on its own presenter.
  if (navigation && navigation->presentingViewController()) {
    const auto& stack = navigation->viewControllers();
    if (!stack.empty() && stack.front().get() == this) return true;
    const auto visible = navigation->visibleViewController();
    // Covers a controller embedded as a child of the visible one, which is therefore not in the
    // stack itself.
    return visible && visible.get() == parentViewController();
  }
  return presentingViewController() != nullptr;
}

std::string KQPDecoratedWebController::cleanURL(const std::string& url) {
  if (url.empty() || hasScheme(url)) return url;
  return "http://" + url;
}

bool KQPDecoratedWebController::beginsNewPage(plat::WebView& webView, const plat::URLRequest& request,
                                              plat::WebViewNavigationType type) {
  if (type == plat::WebViewNavigationType::BackForward) return false;
  // A request from a frame inside the page has an address other than the main document's, so it
  // does not count.
  if (request.mainDocumentURL != request.url) return false;
  const auto url = plat::URL::parse(request.url);
  if (!url || (url->scheme() != "http" && url->scheme() != "https")) return false;
  if (!url->fragment().empty()) {
    std::string without = request.url;
    const std::string marker = "#" + url->fragment();
    if (const auto at = without.rfind(marker); at != std::string::npos) without.erase(at, marker.size());
    if (without == webView.request().url) return false;  // a jump within the current page
  }
  return true;
}

plat::Color KQPDecoratedWebController::pageBackgroundColor(plat::WebView& webView) {
  return kqp_colorFromComputedStyle(webView.stringByEvaluatingJavaScriptFromString(kBackgroundColorScript));
}

bool KQPDecoratedWebController::isTopOfNavigation() const {
  const auto navigation = navigationController();
  return navigation && navigation->topViewController().get() == this;
}

namespace {
// Looks the bar up at each call, as a controller can move between navigation controllers; outside
// one the answer is null.
std::shared_ptr<plat::View> barOf(const plat::ViewController& controller) {
  const auto navigation = controller.navigationController();
  return navigation ? navigation->navigationBar() : nullptr;
}
}  // namespace

std::shared_ptr<plat::View> QYVWebViewControllerBase::navigationBar() const {
  return barOf(*this);
}
std::shared_ptr<plat::View> QYVPluginWebControllerBase::navigationBar() const {
  return barOf(*this);
}
