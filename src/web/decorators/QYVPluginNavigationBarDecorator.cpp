/*
 * Builds the navigation bar of a plug-in web page and reacts to taps on it. On view load it works
 * out once whether the controller is the first page of its stack, and that flag then decides which
 * left items appear and whether the navigation view's colour is put back on disappearing. Taps
 * come back through weak references to onBack(), onClose() or onAction(). The share item goes
 * either to a client's handler or to the share sheet, over an adapter kept in sharedWebView_.
 */
#include "web/decorators/QYVPluginNavigationBarDecorator.h"

#include <chrono>

#include "platform/dispatch/DispatchQueue.h"
#include "platform/ui/NavigationController.h"
#include "web/decorators/KQPWebComponentResources.h"
#include "web/decorators/QYVNavigationBarDecorator.h"

void QYVPluginNavigationBarDecorator::initData() {
  const auto controller = this->controller();
  if (!controller) return;
  const auto navigation = controller->navigationController();
  // Main means not presented modally and not above another page. A stack of one, or no navigation
  // controller at all, gives true; a stack of two gives false, and so does a modal controller even
  // when its stack holds one page.
  isMainViewController_ =
      !controller->beingPresentedModally() && !(navigation && navigation->viewControllers().size() > 1);
}

void QYVPluginNavigationBarDecorator::familyViewDidLoad() {
  // Must run first, because the flag it sets decides below whether the old colour is saved.
  initData();
  const auto controller = this->controller();
  const auto navigation = controller ? controller->navigationController() : nullptr;
  if (!navigation) return;
  // Saved before the next statement overwrites it; viewWillDisappear() gives this colour back to
  // the page underneath. A main page has no page underneath, so nothing is saved for it.
  if (!isMainViewController_) parentNavBackgroundColor_ = navigation->view()->backgroundColor();
  navigation->view()->setBackgroundColor(
      QYVPluginDeviceApiSkinLogic::colorCommonWithKey("interface_background_color"));
}

void QYVPluginNavigationBarDecorator::viewWillDisappear(bool animated) {
  if (!isMainViewController_) {
    const auto controller = this->controller();
    if (auto navigation = controller ? controller->navigationController() : nullptr)
      navigation->view()->setBackgroundColor(parentNavBackgroundColor_);
  }
  WebNavigationBarDecorator::viewWillDisappear(animated);
}

plat::Color QYVPluginNavigationBarDecorator::initialBarColor() {
  // The loading bar tint works only as a switch here: when it is set, the window's tint is used,
  // not the loading bar tint itself. The default colour covers both remaining cases.
  if (!loadingBarTintColor()) return defaultBarColor();
  if (auto tint = windowTintColor()) return *tint;
  return defaultBarColor();
}

void QYVPluginNavigationBarDecorator::placeLoadingBar() {
  const auto controller = this->controller();
  if (!controller) return;
  controller->view()->insertSubviewAbove(loadingBarView(), controller->navigationBar());
}

void QYVPluginNavigationBarDecorator::applyTitle() {
  // The timer keeps the decorator until it fires.
  auto self = std::static_pointer_cast<QYVPluginNavigationBarDecorator>(shared_from_this());
  // Each call queues its own run and none is cancelled, so two changes within half a second lead
  // to two setTitle() calls.
  plat::DispatchQueue::main()->after(std::chrono::milliseconds(500), [self] { self->setTitle(); });
}

void QYVPluginNavigationBarDecorator::applyRightItems(const std::vector<plat::BarButtonItemPtr>& items) {
  // Returning here leaves the present right items as they are; passing on an empty list would
  // clear them.
  if (!showActionButton()) return;
  if (auto controller = this->controller()) controller->navigationItem().setRightBarButtonItems(items);
}

void QYVPluginNavigationBarDecorator::afterLoadCompletion(bool interactive) {
  // At "interactive" the page's load event is still to come, so a listener can report it. The
  // script is filled with this family's own completion address.
  if (!interactive) return;
  if (auto web = webView())
    web->stringByEvaluatingJavaScriptFromString(
        kqp_formatWithArgument(kKQPLoadListenerScriptFormat, kQYVPluginCompleteRPCURL));
}

std::vector<plat::BarButtonItemPtr> QYVPluginNavigationBarDecorator::leftBarItems() {
  // Weak, so the bar items do not keep the decorator alive, and a tap after it has gone does
  // nothing.
  const std::weak_ptr<QYVPluginNavigationBarDecorator> weak =
      std::static_pointer_cast<QYVPluginNavigationBarDecorator>(shared_from_this());
  const auto web = webView();
  const bool canGoBack = web && web->canGoBack();
  std::vector<plat::BarButtonItemPtr> items;
  // A main page without history gets no left item, and one with history gets back only. A page
  // that is not main gets back only without history, and back plus close with it.
  if (canGoBack || !isMainViewController_)
    items.push_back(std::make_shared<plat::BarButtonItem>(
        QYVPluginDeviceApiSkinLogic::imageCommonWithKey("navigationbar_backitem_image"),
        plat::BarButtonItem::Style::Plain, [weak](plat::BarButtonItem&) {
          if (auto self = weak.lock()) self->onBack();
        }));
  if (canGoBack && !isMainViewController_)
    items.push_back(std::make_shared<plat::BarButtonItem>(qyv_closeButtonWithTitle(
        QYVPluginDeviceApiLogic::localizedString("QYVQYVPluginDeviceApi_Close"),
        QYVPluginDeviceApiSkinLogic::colorCommonWithKey("navigationbar_barbuttonitem_text_color"), [weak] {
          if (auto self = weak.lock()) self->onClose();
        })));
  return items;
}

std::vector<plat::BarButtonItemPtr> QYVPluginNavigationBarDecorator::rightBarItems() {
  if (!showActionButton()) return {};
  const std::weak_ptr<QYVPluginNavigationBarDecorator> weak =
      std::static_pointer_cast<QYVPluginNavigationBarDecorator>(shared_from_this());
  auto item = std::make_shared<plat::BarButtonItem>(
      plat::Image::named(std::string(kShareImageBundle) + "/" + kShareImageName),
      plat::BarButtonItem::Style::Plain, [weak](plat::BarButtonItem& tapped) {
        // onAction() takes a shared pointer, which can be had from the tapped reference because
        // the item was created with make_shared.
        if (auto self = weak.lock())
          self->onAction(std::static_pointer_cast<plat::BarButtonItem>(tapped.shared_from_this()));
      });
  // The enabled state is read when the item is built.
  item->setEnabled(actionButtonEnableStatus());
  return {item};
}

void QYVPluginNavigationBarDecorator::onBack() {
  const auto web = webView();
  // Without history, back means close, so the back item on a freshly pushed page still leads out
  // of it.
  if (web && web->canGoBack())
    web->goBack();  // the items are rebuilt when that load finishes
  else
    onClose();
}

void QYVPluginNavigationBarDecorator::onAction(const plat::BarButtonItemPtr& /*sender*/) {
  const auto controller = this->controller();
  // A client's handler replaces the share sheet completely. It is called even when the controller
  // has gone, so it must accept a null one.
  if (actionButtonTouchHandler()) {
    actionButtonTouchHandler()(controller);
    return;
  }
  if (!controller) return;
  // The member keeps the adapter alive after this method returns, and the next share replaces it.
  // The adapter holds the web view weakly, so keeping it does not keep the page alive.
  sharedWebView_ = std::make_shared<QYVActivityWebViewAdapter>(controller->webView());
  qyv_presentWebShareSheet(controller->currentWebpageTitle(), controller->url(), sharedWebView_, controller);
}
