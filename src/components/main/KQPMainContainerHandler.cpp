/*
 * Builds the tabs from the configured items and then keeps their badges, selection and suspend
 * button in step with events. One pass resolves each item to a page and controller, wraps it in a
 * navigation controller that reports back here, and registers for the page's badge changes. Badge
 * updates, queried or pushed, end in dealWithIcon, which stores the status by page name and finds
 * the tab through validItems_. That list must stay in the same order as the controllers given to
 * the tab bar, since a position in it serves as the tab index. An edit notification runs the whole
 * build again and redraws the stored statuses.
 */
#include "components/main/KQPMainContainerHandler.h"

#include <atomic>

#include "components/main/KQPBaseTabBarController.h"
#include "components/main/KQPMainConstants.h"
#include "components/main/SuspendButton.h"
#include "container/KQPComponentBase.h"
#include "container/KQPLog.h"
#include "container/KQPPageUri.h"
#include "container/KQPPageWrapper.h"
#include "container/KQPPerformance.h"
#include "container/KQPSkin.h"
#include "container/KQPWendel.h"
#include "foundation/categories/ZXUImageHelper.h"
#include "platform/base/ResourceMisses.h"
#include "platform/dispatch/DispatchQueue.h"

namespace {

constexpr const char* kVisibleTag = "/maincontainer/visible";
// Both flags are process-wide rather than per handler, so a rebuild or a second handler does not
// start or stop the timing again.
std::atomic<bool> visibleStarted{false};
std::atomic<bool> firstShowSeen{false};

// The compatible id is a fallback, asked for when the first id finds no component; the result can
// still be null, which callers check.
std::shared_ptr<KQPComponentBase> mainComponent() {
  auto wendel = KQPWendel::instance();
  auto component = wendel->getComponent(KQPMStringComponentIDKey);
  return component ? component : wendel->getComponent(KQPMStringCompatibleComponentIDKey);
}

}  // namespace

// Handlers have to be owned by a shared_ptr, because most methods call shared_from_this. The
// constructor is private, which is why plain new is used instead of make_shared.
std::shared_ptr<KQPMainContainerHandler> KQPMainContainerHandler::initWithTabbarController(
    const std::shared_ptr<KQPBaseTabBarController>& tabs) {
  auto handler = std::shared_ptr<KQPMainContainerHandler>(new KQPMainContainerHandler());
  handler->tabbarController_ = tabs;
  handler->service_ = std::make_unique<KQPTabBarService>();
  return handler;
}

KQPMainContainerHandler::~KQPMainContainerHandler() {
  if (editObserver_) plat::NotificationCenter::defaultCenter()->removeObserver(editObserver_);
}

void KQPMainContainerHandler::resetProcessState() {
  visibleStarted = false;
  firstShowSeen = false;
}

// A repeated call with true keeps the existing observer, so one edit does not rebuild the tabs
// twice. The lambda holds a weak pointer: a strong one would keep the handler alive through its
// own observer, and the destructor that removes it would not run.
void KQPMainContainerHandler::setIsOpenCustomTab(bool on) {
  isOpenCustomTab_ = on;
  if (!on || editObserver_) return;
  std::weak_ptr<KQPMainContainerHandler> weak =
      std::static_pointer_cast<KQPMainContainerHandler>(shared_from_this());
  editObserver_ = plat::NotificationCenter::defaultCenter()->addObserver(
      KQPTabBarItemHadEditedNotification, [weak](const plat::Notification& n) {
        if (auto self = weak.lock()) self->receiveTabBarItemHadEditedNotification(n);
      });
}

bool KQPMainContainerHandler::checkConfig() const {
  return !items_.empty();
}

// A negative setting such as -1 becomes 0, as the cast to an unsigned type would turn it into a
// huge index. The upper end is not limited here; the builder compares it with the number of tabs
// it made.
std::size_t KQPMainContainerHandler::defaultTabSelectIndex() const {
  auto component = mainComponent();
  const auto index = component ? component->getPropertyInt(KQPPropertyTabbarDefaultSelectIndexKey, 0) : 0;
  return index < 0 ? 0 : static_cast<std::size_t>(index);
}

std::optional<plat::Color> KQPMainContainerHandler::colorWithPropertyKey(const std::string& key) const {
  // The tab bar's colours are an option of the skin or the declarations: without either the
  // bar keeps the platform's.
  const plat::ResourceMisses::Optional optional;
  if (auto color = KQPMColor::colorWithKey(key)) return color;
  auto component = mainComponent();
  return component ? component->getPropertyColor(key, std::nullopt) : std::nullopt;
}

std::unique_ptr<plat::TabBarItem> KQPMainContainerHandler::tabBarItemWithTitle(
    const std::string& title, const std::string& imageName, const std::string& selectedImageName) const {
  // An empty image skips the resizing and is passed on as it is; others are brought to 32 by 32.
  const auto load = [](const std::string& name) {
    auto image = KQPResourceValues::kqp_imageNamed(name);
    return image.isEmpty() ? image : zxu_reSizeImage(image, {32, 32});
  };
  return std::make_unique<plat::TabBarItem>(title, load(imageName), load(selectedImageName));
}

void KQPMainContainerHandler::initailizeTabItemWithDefaultSelectUri(
    const std::optional<std::string>& defaultSelectUri) {
  items_ = isOpenCustomTab_ ? service_->getCurItemArray() : KQPTabBarService::getTabItemArray();
  if (!checkConfig()) {
    // A faulty shipped configuration: the shell stays without tabs rather than stopping the app.
    kqplog::error(
        "KQPMainContainerException: 请检查工程 wendel/pages/tab.xml文件内items下datasource，初始化无法识别");
  }
  // The configured index counts the tabs that were built, not the configured items. With four
  // items of which the second has no page, items 0, 2 and 3 become tabs 0, 1 and 2.
  std::size_t selected = defaultTabSelectIndex();
  validItems_.clear();
  std::vector<plat::ViewControllerPtr> controllers;
  auto wendel = KQPWendel::instance();
  auto self = std::static_pointer_cast<KQPMainContainerHandler>(shared_from_this());
  const auto textColor = colorWithPropertyKey(KQPPropertyTabBarItemTextColorKey);
  const auto selectedTextColor = colorWithPropertyKey(KQPPropertyTabBarItemSelectedTextColorKey);
  for (const auto& item : items_) {
    const auto& uri = item.currentURL();
    auto page = uri ? wendel->getPage(uri) : nullptr;
    auto controller = page ? page->getController() : nullptr;
    // An item whose address, page or controller cannot be found is left out of both validItems_
    // and controllers, which keeps the two lists aligned. Past this point uri is known to be
    // non-null.
    if (!controller) continue;
    validItems_.push_back(item);
    auto tabItem = tabBarItemWithTitle(item.showName, item.normalIconPath, item.hightlightIconPath);
    if (textColor) tabItem->setTitleColor(textColor);
    if (selectedTextColor) tabItem->setSelectedTitleColor(selectedTextColor);
    auto navigation = std::make_shared<KQPBaseNavigationController>(controller);
    navigation->setKqpBaseDelegate(self);
    navigation->setDelegate(self);
    // The navigation controller owns its bar item, so the prepared title, images and colours are
    // copied into it.
    auto& barItem = navigation->tabBarItem();
    barItem.setTitle(tabItem->title());
    barItem.setImage(tabItem->image());
    barItem.setSelectedImage(tabItem->selectedImage());
    barItem.setTitleColor(tabItem->titleColor());
    barItem.setSelectedTitleColor(tabItem->selectedTitleColor());
    controllers.push_back(navigation);
    // Has to come after the push_back into validItems_, because the status queried here is matched
    // against that list.
    getAndRegiterBadge(uri);
    // The address must match exactly. Since the controller was just added, size() - 1 is its own
    // index; if several tabs share the address, the last one wins.
    if (defaultSelectUri && uri->url() == *defaultSelectUri) selected = controllers.size() - 1;
  }
  getAndRegiterBadge(KQPPageUri::pageURIWithURL(KQPMainURI));
  getAndRegiterBadge(KQPPageUri::pageURIWithURL(KQPMainCompatibleURI));
  wendel->triggerEventAsync({}, KQPEventHandlerBadgeStart, {});
  if (auto tabs = tabbarController_.lock()) {
    tabs->setViewControllers(controllers);
    // An index past the end leaves the selection to the tab bar: a configured 3 with three tabs
    // built fails 3 < 3 and nothing is selected here.
    if (selected < controllers.size()) tabs->setSelectedIndex(selected);
    if (!visibleStarted.exchange(true)) kqpperf::start(kVisibleTag);
  }
}

std::shared_ptr<KQPBadge> KQPMainContainerHandler::getBadgeWithURI(
    const std::shared_ptr<KQPPageUri>& uri) const {
  if (!uri) return nullptr;
  const auto plugin = uri->getPlugin();
  return plugin ? getBadgeWithComponentID(*plugin) : nullptr;
}

std::shared_ptr<KQPBadge> KQPMainContainerHandler::getBadgeWithComponentID(
    const std::string& componentId) const {
  // Components that do not implement KQPBadge give null from the cast, and so does an unknown id;
  // callers treat both as a page without a badge.
  return std::dynamic_pointer_cast<KQPBadge>(KQPWendel::instance()->getComponent(componentId));
}

// The current status is drawn before listening starts, so a page that already has a badge shows it
// without waiting for a change.
void KQPMainContainerHandler::getAndRegiterBadge(const std::shared_ptr<KQPPageUri>& uri) {
  auto provider = getBadgeWithURI(uri);
  if (!provider) return;
  const auto pageName = uri->getPageName().value_or("");
  if (auto status = provider->queryBadge(pageName)) dealWithIcon(pageName, status);
  provider->registerBadgeChange(pageName,
                                std::static_pointer_cast<KQPMainContainerHandler>(shared_from_this()));
}

void KQPMainContainerHandler::onChange(const std::string& pageName, const KQPBadgeStatusPtr& status) {
  std::weak_ptr<KQPMainContainerHandler> weak =
      std::static_pointer_cast<KQPMainContainerHandler>(shared_from_this());
  // Page name and status are captured by value because the call may come from another thread and
  // return before the block runs. The weak pointer lets the handler go away in the meantime.
  plat::DispatchQueue::main()->async([weak, pageName, status] {
    if (auto self = weak.lock()) self->dealWithIcon(pageName, status);
  });
}

void KQPMainContainerHandler::dealWithIcon(const std::string& pageName, const KQPBadgeStatusPtr& status) {
  if (pageName.empty() || !status) return;
  // Stored before the tab is looked up, so a status for a page without a tab is remembered and can
  // be drawn after a later rebuild.
  badgeStatusDic_[pageName] = status;
  auto tabs = tabbarController_.lock();
  if (!tabs) return;
  for (std::size_t i = 0; i < validItems_.size(); ++i) {
    const auto& uri = validItems_[i].currentURL();
    if (uri && uri->getPageName() == pageName) {
      const auto display = kqp_badgeDisplay(*status);
      tabs->setBadgeValue(display.value, i, display.style);
      // The first tab with this page name gets the badge; the search ends there.
      return;
    }
  }
}

// Draws the latest status of each page one last time before leaving its provider. It needs
// shared_from_this, so it must run while a shared_ptr still owns the handler and cannot be moved
// into the destructor.
void KQPMainContainerHandler::unRegisterBadgeProtocol() {
  auto self = std::static_pointer_cast<KQPMainContainerHandler>(shared_from_this());
  for (const auto& item : validItems_) {
    auto provider = getBadgeWithURI(item.currentURL());
    if (!provider) continue;
    const auto pageName = item.currentURL()->getPageName().value_or("");
    if (auto status = provider->queryBadge(pageName)) dealWithIcon(pageName, status);
    provider->unRegisterBadgeChange(pageName, self);
  }
}

void KQPMainContainerHandler::receiveTabBarItemHadEditedNotification(const plat::Notification& notification) {
  if (!tabbarController_.lock()) return;
  std::weak_ptr<KQPMainContainerHandler> weak =
      std::static_pointer_cast<KQPMainContainerHandler>(shared_from_this());
  // Without a string in the notification this stays empty, and the rebuild falls back to the
  // configured default index.
  std::optional<std::string> select;
  if (notification.object.isString()) select = notification.object.stringValue();
  plat::DispatchQueue::main()->async([weak, select] {
    auto self = weak.lock();
    if (!self) return;
    auto tabs = self->tabbarController_.lock();
    if (!tabs) return;
    self->initailizeTabItemWithDefaultSelectUri(select);
    // The rebuild can change which page sits at which index, so old badges are cleared first and
    // then drawn again by page name.
    tabs->clearBadgeStatus();
    // A copy is walked because dealWithIcon writes to badgeStatusDic_ during the loop.
    const auto stored = self->badgeStatusDic_;
    for (const auto& [page, status] : stored)
      self->dealWithIcon(page, status);
  });
}

void KQPMainContainerHandler::kqp_baseNavigationControllerDidPush(KQPBaseNavigationController& navigation,
                                                                  const plat::ViewControllerPtr&) {
  handleSuspenButtonWithNavigationController(navigation);
}

void KQPMainContainerHandler::kqp_baseNavigationControllerDidPop(KQPBaseNavigationController& navigation) {
  handleSuspenButtonWithNavigationController(navigation);
}

void KQPMainContainerHandler::handleSuspenButtonWithNavigationController(
    plat::NavigationController& navigation) {
  auto button = suspendButton_.lock();
  if (!button) return;
  // A single controller on the stack means the tab's first level: a push to two hides the button,
  // and the pop back to one shows it.
  if (navigation.viewControllers().size() == 1)
    button->appear();
  else
    button->disappear();
}

void KQPMainContainerHandler::didShowViewController(plat::NavigationController& navigation,
                                                    plat::ViewController& controller, bool) {
  // The first page shown in the process uses up this flag even if the check below fails; later
  // shows return here. The timing is recorded when that page is the visible one of the selected
  // tab.
  if (firstShowSeen.exchange(true)) return;
  auto tabs = tabbarController_.lock();
  if (navigation.visibleViewController().get() == &controller && tabs &&
      tabs->selectedViewController().get() == &navigation)
    kqpperf::stopAndRecord(kVisibleTag);
}
