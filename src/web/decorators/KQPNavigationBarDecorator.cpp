/*
 * Runs the navigation bar of a web page: which buttons it shows, what a tap does, and the sheet
 * behind the "more" button. The bar items are built on first use and then reused, while the lists
 * of left and right items are put together again at each call from the current mode and flags. A
 * tap on "more" leads from the page's address to a share sheet whose extra entries come from the
 * menu items registered with the controller. The view-loaded step has to run first, because it
 * fills the list of default menu keys that the sheet relies on.
 */
#include "web/decorators/KQPNavigationBarDecorator.h"

#include <algorithm>

#include "platform/app/Device.h"
#include "platform/net/CredentialPolicy.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/NavigationController.h"
#include "web/decorators/KQPRegisteActionActivity.h"
#include "web/decorators/KQPWebComponentResources.h"

namespace {
bool contains(const std::vector<std::string>& list, const std::string& value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}
}  // namespace

void KQPNavigationBarDecorator::familyViewDidLoad() {
  registerNotification();
  // Until this has run no key counts as a default one, so the sheet would not put the default
  // entries first.
  defaultMenuItemKeys_.assign(std::begin(kDefaultMenuItemKeys), std::end(kDefaultMenuItemKeys));
}

// The first colour present wins: the loading bar's own tint, then the window's, then the default.
plat::Color KQPNavigationBarDecorator::initialBarColor() {
  if (loadingBarTintColor()) return *loadingBarTintColor();
  if (auto tint = windowTintColor()) return *tint;
  return defaultBarColor();
}

void KQPNavigationBarDecorator::placeLoadingBar() {
  if (auto controller = this->controller()) controller->view()->addSubview(loadingBarView());
}

plat::Color KQPNavigationBarDecorator::navigationBarButtonItemColor() {
  // The colour is settled on first use and kept. The component's own colour comes first, then the
  // tint of the navigation bar; system blue serves only when there is no navigation controller at
  // that moment.
  if (!itemColor_) {
    itemColor_ = KQPWebComponentColor::colorWithKey("navigationbar_barbuttonitem_text_color");
    if (!itemColor_) {
      const auto controller = this->controller();
      const auto navigation = controller ? controller->navigationController() : nullptr;
      itemColor_ = navigation ? navigation->navigationBar()->tintColor() : plat::Color::systemBlueColor();
    }
  }
  return *itemColor_;
}

plat::BarButtonItemPtr KQPNavigationBarDecorator::customBackBarItem() {
  // The same item is returned each time, so its colour and title stay as they were when it was
  // built.
  if (customBack_) return customBack_;
  auto button = std::make_shared<plat::Button>();
  button->setImage(KQPWebComponentImage::imageNamed("barbuttonicon_back"), plat::kStateNormal);
  button->setImage(KQPWebComponentImage::imageNamed("barbuttonicon_back_highlight"), plat::kStateHighlighted);
  button->setTitle(KQPWebComponentBundle::localizedString("KQPWebViewController_Back"));
  const auto color = navigationBarButtonItemColor();
  button->setTintColor(color);
  button->setTitleColor(color, plat::kStateNormal);
  button->setTitleColor(color.withAlpha(0.5), plat::kStateHighlighted);
  button->titleLabel()->setFont(plat::Font::systemFont(17));
  // Comes after the image, title and font, since the fitted size depends on them.
  button->sizeToFit();
  // The decorator owns the item and the item owns the handler, so a strong pointer here would keep
  // them all alive in a cycle. shared_from_this also requires that the decorator is already held
  // by a shared pointer.
  const std::weak_ptr<KQPNavigationBarDecorator> weak =
      std::static_pointer_cast<KQPNavigationBarDecorator>(shared_from_this());
  button->addTarget(
      [weak](plat::Control&) {
        if (auto self = weak.lock()) self->onBack();
      },
      plat::kTouchUpInside);
  customBack_ = std::make_shared<plat::BarButtonItem>(button);
  return customBack_;
}

plat::BarButtonItemPtr KQPNavigationBarDecorator::closeButtonItem() {
  if (close_) return close_;
  const std::weak_ptr<KQPNavigationBarDecorator> weak =
      std::static_pointer_cast<KQPNavigationBarDecorator>(shared_from_this());
  close_ = std::make_shared<plat::BarButtonItem>(
      KQPWebComponentBundle::localizedString("KQPWebViewController_Close"), plat::BarButtonItem::Style::Plain,
      [weak](plat::BarButtonItem&) {
        if (auto self = weak.lock()) self->onClose();
      });
  close_->setTintColor(navigationBarButtonItemColor());
  return close_;
}

plat::BarButtonItemPtr KQPNavigationBarDecorator::moreButtonItem() {
  if (more_) return more_;
  const std::weak_ptr<KQPNavigationBarDecorator> weak =
      std::static_pointer_cast<KQPNavigationBarDecorator>(shared_from_this());
  more_ = std::make_shared<plat::BarButtonItem>(
      KQPWebComponentImage::imageNamed("barbuttonicon_more"), plat::BarButtonItem::Style::Plain,
      [weak](plat::BarButtonItem& item) {
        if (auto self = weak.lock())
          self->onAction(std::static_pointer_cast<plat::BarButtonItem>(item.shared_from_this()));
      });
  more_->setTintColor(navigationBarButtonItemColor());
  return more_;
}

std::vector<plat::BarButtonItemPtr> KQPNavigationBarDecorator::leftBarItems() {
  std::vector<plat::BarButtonItemPtr> items;
  // Mode 2 walks back through the page history and adds a close button once the user has gone
  // back. In mode 1 the back button simply closes, and with any other mode the left side is empty.
  if (backButtonMode() == 2) {
    items.push_back(customBackBarItem());
    if (firstGoBackAction()) items.push_back(closeButtonItem());
  } else if (backButtonMode() == 1) {
    items.push_back(customBackBarItem());
  }
  // Items without a tint of their own are red; nothing outside this bar is touched.
  for (const auto& item : items)
    if (!item->tintColor()) item->setTintColor(plat::Color::redColor());
  return items;
}

std::vector<plat::BarButtonItemPtr> KQPNavigationBarDecorator::rightBarItems() {
  if (!showActionButton()) return {};
  auto more = moreButtonItem();
  // The item is reused, so its enabled state has to be set again at each call.
  more->setEnabled(actionButtonEnableStatus());
  return {more};
}

// In mode 2, with one earlier page in the history, the first tap returns to that page and brings
// up the close button; the next tap finds no history and closes.
void KQPNavigationBarDecorator::onBack() {
  if (backButtonMode() == 2) {
    const auto web = webView();
    if (web && web->canGoBack()) {
      // The flag must be set before the items are rebuilt at the end, because the left items read
      // it to decide on the close button.
      setFirstGoBackAction();
      web->goBack();
    } else {
      onClose();
    }
  } else if (backButtonMode() == 1) {
    onClose();
  }
  setupNavigationBarItems();
}

void KQPNavigationBarDecorator::onAction(const plat::BarButtonItemPtr& sender) {
  const auto controller = this->controller();
  // A custom handler replaces the sheet entirely. It is called before the null check below, so the
  // controller it receives can be null.
  if (actionButtonTouchHandler()) {
    actionButtonTouchHandler()(controller);
    return;
  }
  const auto web = webView();
  // Without a loaded address there is nothing to share, so the tap has no effect.
  if (!controller || !web || web->request().url.empty()) return;
  // What the sheet hands on (another app, a menu action copying the link) goes without what
  // signs the page in; the page keeps its own address.
  presentActivityControllerWithItem(plat::Value(plat::CredentialPolicy::shareableLink(web->request().url)),
                                    controller->currentWebpageTitle(), sender);
}

void KQPNavigationBarDecorator::presentActivityControllerWithItem(const plat::Value& item,
                                                                  const std::string& title,
                                                                  const plat::BarButtonItemPtr& sender) {
  const auto controller = this->controller();
  // A null item or a controller that is already gone ends the call before a sheet is built.
  if (item.isNull() || !controller) return;
  auto sheet = std::make_shared<plat::ActivityViewController>(
      std::vector<plat::Value>{plat::Value(title), item}, applicationActivitiesForItem(item));
  sheet->setExcludedActivityTypes(excludedActivityTypesForItem(item));
  if (!title.empty()) sheet->setSubject(title);
  // On a pad the sheet appears as a popover, which needs an anchor.
  if (plat::Device::current(&plat::DeviceFacts::idiom) == plat::DeviceFacts::Idiom::Pad)
    sheet->setPopoverBarButtonItem(sender);
  controller->presentViewController(sheet, true);
}

// The exclusions apply to text such as a link; for an image the system's own activities all stay
// available.
std::vector<std::string> KQPNavigationBarDecorator::excludedActivityTypesForItem(const plat::Value& item) {
  if (!item.isString()) return {};  // an image
  return {plat::kActivityTypeCopyToPasteboard, plat::kActivityTypeSaveToCameraRoll,
          plat::kActivityTypePostToFlickr, plat::kActivityTypePrint, plat::kActivityTypeAssignToContact};
}

plat::ActivityPtr KQPNavigationBarDecorator::registeredAction(const KQPMenuItemPtr& item) {
  auto action = KQPRegisteActionActivity::activityWithMenuItem(item);
  // The action is given the controller as it is now, so that its menu item can act on this page.
  action->setWebViewController(controller());
  return action;
}

std::map<std::string, plat::ActivityPtr> KQPNavigationBarDecorator::defaultMenuItems() {
  // A set stored in the member overrides the registry. The one built below is not stored, so the
  // next call looks the registered items up again.
  if (defaultMenuItems_) return *defaultMenuItems_;
  std::map<std::string, plat::ActivityPtr> actions;
  const auto controller = this->controller();
  if (!controller) return actions;
  const auto& registered = controller->menuItems();
  // Default keys that nobody registered are left out.
  for (const auto& key : defaultMenuItemKeys_)
    if (auto it = registered.find(key); it != registered.end()) actions[key] = registeredAction(it->second);
  return actions;
}

std::vector<plat::ActivityPtr> KQPNavigationBarDecorator::applicationActivitiesForItem(
    const plat::Value& item) {
  if (!item.isString()) return {};  // an image
  const auto controller = this->controller();
  if (!controller) return {};
  const auto& registered = controller->menuItems();
  auto defaults = defaultMenuItems();
  std::vector<plat::ActivityPtr> activities;
  // Without a filter the defaults come first, in the order of their key list, and the rest follow.
  // With defaults "c", "a" and registered items "a", "b", "c", the sheet shows c, a, b.
  if (menuIds_.empty()) {
    for (const auto& key : defaultMenuItemKeys_)
      if (auto it = defaults.find(key); it != defaults.end()) activities.push_back(it->second);
    for (const auto& [id, menuItem] : registered)
      if (!contains(defaultMenuItemKeys_, id)) activities.push_back(registeredAction(menuItem));
    return activities;
  }
  // With a filter the order is that of the registry, not of menuIds_, and an id that was never
  // registered adds nothing.
  for (const auto& [id, menuItem] : registered) {
    if (!contains(menuIds_, id)) continue;
    // Default ids go through the defaults map so that an overriding set counts here too; an id
    // missing from that set is dropped, not built from the registry.
    if (contains(defaultMenuItemKeys_, id)) {
      if (auto it = defaults.find(id); it != defaults.end()) activities.push_back(it->second);
    } else {
      activities.push_back(registeredAction(menuItem));
    }
  }
  return activities;
}
