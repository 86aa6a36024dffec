/*
 * Supplies the bar items of a web controller and runs what they trigger: going back, closing, and
 * a share sheet for the current page. Back and close items depend on the back-button mode and on
 * whether the user has already gone back, so the items are set up again after each back tap. The
 * action item runs a client's handler if there is one, else it opens the sheet with the page's
 * title and address. Item callbacks hold the decorator weakly, so a tap after its end does
 * nothing.
 */
#include "web/decorators/QYVNavigationBarDecorator.h"

#include "platform/app/Application.h"
#include "platform/net/CredentialPolicy.h"
#include "platform/net/URLEncoding.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Pasteboard.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/Window.h"
#include "uikit/QYVActivityUserInfo.h"
#include "web/decorators/KQPWebComponentResources.h"

// The web view is held weakly: once it is gone, the texts are empty and a reload does nothing.
std::string QYVActivityWebViewAdapter::currentRequestURL() const {
  const auto web = webView_.lock();
  return web ? web->request().url : "";
}
void QYVActivityWebViewAdapter::reload() {
  if (auto web = webView_.lock()) web->reload();
}
std::string QYVActivityWebViewAdapter::stringByEvaluatingJavaScriptFromString(const std::string& script) {
  const auto web = webView_.lock();
  return web ? web->stringByEvaluatingJavaScriptFromString(script) : "";
}

// Without a title colour the button keeps its default colours; with one, the highlighted state
// uses the same colour at half opacity.
std::shared_ptr<plat::Button> qyv_closeButtonWithTitle(const std::string& title,
                                                       std::optional<plat::Color> titleColor,
                                                       std::function<void()> onClose) {
  auto button = std::make_shared<plat::Button>(plat::Rect{{0, 0}, {50, 32}});
  button->setTitle(title);
  const auto font = plat::Font::systemFont(18);
  button->titleLabel()->setFont(font);
  button->setBackgroundColor(plat::Color::clearColor());
  if (titleColor) {
    button->setTitleColor(*titleColor, plat::kStateNormal);
    button->setTitleColor(titleColor->withAlpha(0.5), plat::kStateHighlighted);
  }
  auto frame = button->frame();
  const auto insets = button->titleEdgeInsets();
  // The starting width of 50 is replaced by the measured one: a title 36 wide with insets of 4 and
  // 4 gives 44. The height stays 32. The measurement must use the same font as the label, or the
  // title may not fit.
  frame.size.width = plat::TextMetrics::width(title, font) + insets.left + insets.right;
  button->setFrame(frame);
  button->addTarget(
      [onClose = std::move(onClose)](plat::Control&) {
        if (onClose) onClose();
      },
      plat::kTouchUpInside);
  return button;
}

namespace {
// The sheet's own actions wear the page bundle's icon named after their title key, on the same
// button as the shared actions, so none of them is a bare title under an empty place.
std::shared_ptr<plat::ShareActivity> ownAction(const std::string& key,
                                               std::function<void(const QYVActivityUserInfo&)> run) {
  const std::string bundle = "QYVWebViewControllerBundle.bundle/";
  return std::make_shared<plat::ShareActivity>(
      QYVWebViewLogic::localizedString(key), plat::Image::named(bundle + key + ".png"),
      plat::Image::named("QYVActivityViewControllerBundle.bundle/QYV_Action_Button.png"),
      [run = std::move(run)](plat::ShareActivity& activity, plat::ShareSheet& sheet) {
        // The payload is taken before the sheet is dismissed, and the action runs after. Without a
        // payload the sheet still closes, but nothing is run.
        const auto payload = qyv_activityPayload(activity, sheet);
        sheet.dismissAnimated();
        if (payload) run(*payload);
      });
}
}  // namespace

std::shared_ptr<plat::ShareSheet> qyv_presentWebShareSheet(const std::string& title, const std::string& url,
                                                           const std::shared_ptr<QYVActivityWebView>& webView,
                                                           const plat::ViewControllerPtr& fallback) {
  std::vector<std::shared_ptr<plat::ShareActivity>> actions;
  actions.push_back(std::make_shared<QYVSinaWeiboActivity>());
  actions.push_back(std::make_shared<QYVTencentWeiboActivity>());
  actions.push_back(ownAction("QYVWebViewController_CopyLink", [](const QYVActivityUserInfo& info) {
    plat::Pasteboard::general().setURL(info.url);
  }));
  actions.push_back(std::make_shared<QYVWebViewRefreshActivity>(webView));
  actions.push_back(ownAction("QYVWebViewController_OpenInSafari", [](const QYVActivityUserInfo& info) {
    plat::Application::shared().openURL(info.url);
  }));
  actions.push_back(ownAction("QYVWebViewController_OpenInChrome", [](const QYVActivityUserInfo& info) {
    // The other browser's scheme: "googlechrome" for http, "googlechromes" for https.
    const auto colon = info.url.find(':');
    if (colon == std::string::npos) return;
    const std::string scheme = info.url.substr(0, colon);
    if (scheme != "http" && scheme != "https") return;
    plat::Application::shared().openURL((scheme == "https" ? "googlechromes" : "googlechrome") +
                                        info.url.substr(colon));
  }));
  actions.push_back(ownAction("QYVWebViewController_Mail", [](const QYVActivityUserInfo& info) {
    // Both values are escaped because a raw "&" in a title or address would otherwise start a new
    // field of the mailto address.
    plat::Application::shared().openURL("mailto:?subject=" + plat::percentEscapeQueryValue(info.subject) +
                                        "&body=" + plat::percentEscapeQueryValue(info.url));
  }));
  actions.push_back(ownAction("QYVWebViewController_Message", [](const QYVActivityUserInfo& info) {
    plat::Application::shared().openURL("sms:&body=" + plat::percentEscapeQueryValue(info.url));
  }));
  auto sheet = std::make_shared<plat::ShareSheet>(actions);
  // Every action hands the address on (the pasteboard, another app, a message): it goes without
  // what signs the page in, which the page's own address keeps.
  auto payload = QYVActivityUserInfo::userInfoWithText(
      title, plat::Image(), plat::CredentialPolicy::shareableLink(url), QYVCoordinate{}, 2);
  // The mail action reads its subject from this field, so it is set before the sheet receives the
  // payload.
  payload->subject = title;
  sheet->setUserInfo(payload);
  // The key window's root controller is preferred, and the caller's fallback serves when there is
  // no window or root. With neither, the sheet is returned without being shown.
  plat::ViewControllerPtr presenter = fallback;
  if (auto window = plat::Window::keyWindow())
    if (auto root = window->rootViewController()) presenter = root;
  if (presenter) sheet->showFrom(presenter);
  return sheet;
}

plat::Color QYVNavigationBarDecorator::initialBarColor() {
  // The loading bar's tint setting only decides whether the window's tint is looked up; the
  // default colour also serves when the window has none.
  if (!loadingBarTintColor()) return defaultBarColor();
  if (auto tint = windowTintColor()) return *tint;
  return defaultBarColor();
}

void QYVNavigationBarDecorator::placeLoadingBar() {
  const auto controller = this->controller();
  if (!controller) return;
  // The strip is placed relative to the navigation bar, so that bar should already be in the
  // controller's view.
  controller->view()->insertSubviewAbove(loadingBarView(), controller->navigationBar());
}

std::shared_ptr<plat::Button> QYVNavigationBarDecorator::closeBarButtonWithTitle(const std::string& title) {
  // shared_from_this() needs a decorator already owned by a shared_ptr, so the item builders can't
  // be called from a constructor.
  const std::weak_ptr<QYVNavigationBarDecorator> weak =
      std::static_pointer_cast<QYVNavigationBarDecorator>(shared_from_this());
  return qyv_closeButtonWithTitle(
      title, QYVWebViewSkinLogic::colorCommonWithKey("navigationbar_barbuttonitem_text_color"), [weak] {
        if (auto self = weak.lock()) self->onClose();
      });
}

std::vector<plat::BarButtonItemPtr> QYVNavigationBarDecorator::leftBarItems() {
  const std::weak_ptr<QYVNavigationBarDecorator> weak =
      std::static_pointer_cast<QYVNavigationBarDecorator>(shared_from_this());
  const auto image = QYVWebViewSkinLogic::imageCommonWithKey("navigationbar_backitem_image");
  // Mode 0 gives one item with the back image that closes the page at once. Mode 1 gives a real
  // back item, joined by a close item after the first step back. Any other mode gives no left
  // items.
  if (backButtonMode() == 0)
    return {std::make_shared<plat::BarButtonItem>(image, plat::BarButtonItem::Style::Plain,
                                                  [weak](plat::BarButtonItem&) {
                                                    if (auto self = weak.lock()) self->onClose();
                                                  })};
  if (backButtonMode() != 1) return {};
  std::vector<plat::BarButtonItemPtr> items{std::make_shared<plat::BarButtonItem>(
      image, plat::BarButtonItem::Style::Plain, [weak](plat::BarButtonItem&) {
        if (auto self = weak.lock()) self->onBack();
      })};
  if (firstGoBackAction())
    items.push_back(std::make_shared<plat::BarButtonItem>(
        closeBarButtonWithTitle(QYVWebViewLogic::localizedString("QYVWebViewController_Close"))));
  return items;
}

std::vector<plat::BarButtonItemPtr> QYVNavigationBarDecorator::rightBarItems() {
  if (!showActionButton()) return {};
  const std::weak_ptr<QYVNavigationBarDecorator> weak =
      std::static_pointer_cast<QYVNavigationBarDecorator>(shared_from_this());
  auto item = std::make_shared<plat::BarButtonItem>(
      plat::Image::named(kqp_formatWithArgument(kShareImageFormat, kShareImageName)),
      plat::BarButtonItem::Style::Plain, [weak](plat::BarButtonItem& tapped) {
        // The tapped item is passed on as a shared pointer, which works because the item is
        // created with make_shared.
        if (auto self = weak.lock())
          self->onAction(std::static_pointer_cast<plat::BarButtonItem>(tapped.shared_from_this()));
      });
  item->setEnabled(actionButtonEnableStatus());
  return {item};
}

void QYVNavigationBarDecorator::onBack() {
  const auto web = webView();
  if (web && web->canGoBack()) {
    // The flag is set before the items are set up again below, since leftBarItems() reads it to
    // add the close item. With no history to go back to, back means close.
    setFirstGoBackAction();
    web->goBack();
  } else {
    onClose();
  }
  setupNavigationBarItems();
}

void QYVNavigationBarDecorator::onAction(const plat::BarButtonItemPtr& /*sender*/) {
  const auto controller = this->controller();
  // The client's handler replaces the sheet altogether. It is called before the null check, so it
  // must cope with a null controller.
  if (actionButtonTouchHandler()) {
    actionButtonTouchHandler()(controller);
    return;
  }
  if (!controller) return;
  // The adapter is kept in a member, so it lives on after this call until the next sheet replaces
  // it or the decorator ends. It doesn't keep the web view alive.
  sharedWebView_ = std::make_shared<QYVActivityWebViewAdapter>(controller->webView());
  qyv_presentWebShareSheet(controller->currentWebpageTitle(), controller->url(), sharedWebView_, controller);
}
