/*
 * Builds the tab shell in a factory and then reacts to selection, appearance and sign-in-again
 * events. The factory first creates the shell and then runs setUp, which makes the handler, has it
 * fill the tabs, subscribes to the relogin notice and triggers the update check. viewDidLoad later
 * styles the bar, restores the selected index and creates the floating button. A relogin notice is
 * moved to the main queue, where it may send a sign-out event and then present an alert. The
 * start-up flags and the user id provider belong to the process, not to one shell.
 */
#include "components/main/KQPMainContainerViewController.h"

#include <mutex>

#include "components/main/KQPMainConstants.h"
#include "components/main/KQPMainContainerHandler.h"
#include "components/main/SuspendButton.h"
#include "container/KQPComponentBase.h"
#include "container/KQPPerformance.h"
#include "container/KQPSystemEventCom.h"
#include "container/KQPWendel.h"
#include "foundation/categories/ZXUImageHelper.h"
#include "platform/base/ResourceMisses.h"
#include "platform/dispatch/DispatchQueue.h"

namespace {

constexpr const char* kContainerTag = "/maincontainer";
constexpr const char* kProcessTag = "/";
// Both flags outlive a shell, so a second shell in the same process neither restarts the start-up
// timing nor records it again.
std::atomic<bool> containerStarted{false};
std::atomic<bool> containerRecorded{false};

// Held while a provider is installed and also while it is called. The mutex is not recursive, so a
// provider must not call setCurrentUserIdProvider from inside its own call.
std::mutex providerMutex;
// The function-local static is built at first use, so a provider can be installed at any point of
// start-up. Callers hold providerMutex.
KQPMainContainerViewController::CurrentUserIdProvider& provider() {
  static KQPMainContainerViewController::CurrentUserIdProvider p;
  return p;
}

// Asks for the component under its main id first and under the compatible id only when that gives
// nothing. The result can still be null, so both property getters check it and fall back to an
// empty image or no colour.
std::shared_ptr<KQPComponentBase> mainComponent() {
  auto wendel = KQPWendel::instance();
  auto component = wendel->getComponent(KQPMStringComponentIDKey);
  return component ? component : wendel->getComponent(KQPMStringCompatibleComponentIDKey);
}

}  // namespace

std::shared_ptr<KQPMainContainerViewController>
KQPMainContainerViewController::mainContainerViewControllerWithEnableCustomTabItemsFlag(bool enable) {
  // exchange returns the former value, so exactly one caller sees false and starts the timing,
  // even when two threads arrive together.
  if (!containerStarted.exchange(true)) kqpperf::start(kContainerTag);
  // The constructor is private, which rules out std::make_shared here. setUp is a separate step
  // because shared_from_this works only once a shared_ptr owns the object.
  auto shell = std::shared_ptr<KQPMainContainerViewController>(new KQPMainContainerViewController());
  shell->setUp(enable);
  return shell;
}

void KQPMainContainerViewController::setUp(bool enable) {
  auto self = std::static_pointer_cast<KQPMainContainerViewController>(shared_from_this());
  // The order matters: initailizeTabItemWithDefaultSelectUri uses handler_ without a null check,
  // and the custom-tab flag has to be on the handler before it is asked to set up the tabs.
  handler_ = KQPMainContainerHandler::initWithTabbarController(self);
  handler_->setIsOpenCustomTab(enable);
  initailizeTabItemWithDefaultSelectUri(std::nullopt);
  addNotificationObserver();
  checkUpdate();
}

KQPMainContainerViewController::~KQPMainContainerViewController() {
  // Takes the token straight from the member and needs no shared_from_this, which would throw once
  // the last owner is gone.
  removeNotificationObserver();
  if (handler_) handler_->unRegisterBadgeProtocol();
}

void KQPMainContainerViewController::resetProcessState() {
  containerStarted = false;
  containerRecorded = false;
  KQPMainContainerHandler::resetProcessState();
}

void KQPMainContainerViewController::setCurrentUserIdProvider(CurrentUserIdProvider p) {
  std::lock_guard lock(providerMutex);
  provider() = std::move(p);
}

void KQPMainContainerViewController::initailizeTabItemWithDefaultSelectUri(
    const std::optional<std::string>& uri) {
  handler_->initailizeTabItemWithDefaultSelectUri(uri);
  setDelegate(std::static_pointer_cast<KQPMainContainerViewController>(shared_from_this()));
}

void KQPMainContainerViewController::checkUpdate() {
  KQPWendel::instance()->triggerEvent(
      {}, KQPEventHandlerAppUpdate,
      plat::Value::dictionary({{KQPEventHandlerAppUpdateShowStatusParamKey, false},
                               {KQPEventHandlerAppUpdateAutoParamKey, true}}));
}

void KQPMainContainerViewController::showSuspendButtonWithSuspendView(const plat::ViewPtr& view) {
  // The button is created in viewDidLoad, so a view passed in before that is ignored, not kept for
  // later.
  if (!suspendButton_) return;
  suspendButton_->showButtonView(view, this->view());
  handler_->setSuspendButton(suspendButton_);
}

void KQPMainContainerViewController::showSuspendButton(bool visible) {
  if (suspendButton_) suspendButton_->setHidden(!visible);
}

plat::Image KQPMainContainerViewController::imageWithPropertyKey(const std::string& key) const {
  auto component = mainComponent();
  return component ? component->getPropertyImage(key, plat::Image()) : plat::Image();
}

// A colour from KQPMColor wins, and the component's property is read only when there is none. The
// unused-looking local stays alive until the return and so covers both lookups.
std::optional<plat::Color> KQPMainContainerViewController::colorWithPropertyKey(
    const std::string& key) const {
  // An option of the skin or the declarations: without either the bar keeps the platform's look.
  const plat::ResourceMisses::Optional optional;
  if (auto color = KQPMColor::colorWithKey(key)) return color;
  auto component = mainComponent();
  return component ? component->getPropertyColor(key, std::nullopt) : std::nullopt;
}

plat::Image KQPMainContainerViewController::resizeImage(const plat::Image& image, plat::Size size) {
  return zxu_reSizeImage(image, size);
}

void KQPMainContainerViewController::addNotificationObserver() {
  // A held token means the shell is subscribed already; a second call must not register twice, or
  // each notice would be handled twice.
  if (reloginObserver_) return;
  // The notification centre keeps the callback. A strong pointer in it would keep the shell alive,
  // and the destructor that unsubscribes would never run.
  std::weak_ptr<KQPMainContainerViewController> weak =
      std::static_pointer_cast<KQPMainContainerViewController>(shared_from_this());
  reloginObserver_ = plat::NotificationCenter::defaultCenter()->addObserver(
      kReloginNotification, [weak](const plat::Notification& n) {
        if (auto self = weak.lock()) self->receiveRequireReloginNotification(n);
      });
}

void KQPMainContainerViewController::removeNotificationObserver() {
  if (!reloginObserver_) return;
  plat::NotificationCenter::defaultCenter()->removeObserver(reloginObserver_);
  // Clearing the token lets a later addNotificationObserver subscribe again.
  reloginObserver_ = {};
}

void KQPMainContainerViewController::receiveRequireReloginNotification(const plat::Notification& notice) {
  std::weak_ptr<KQPMainContainerViewController> weak =
      std::static_pointer_cast<KQPMainContainerViewController>(shared_from_this());
  // The id is copied out now because the block runs later, when the notice passed by reference may
  // be gone.
  const std::uint64_t uid = notice.userInfo[kSignedOutUserKey].unsignedLongLongValue();
  plat::DispatchQueue::main()->async([weak, uid] {
    // If the shell has gone by now, the sign-out below is still sent; only the alert is left out.
    auto self = weak.lock();
    if (self && self->alertView()) return;
    // The notice comes once the session was ended: someone signed in by now signed in after it,
    // and neither its sign-out nor its alert is for him.
    {
      // The inner block releases the lock before the sign-out goes out, so code that runs in
      // answer to it can install a provider without a deadlock.
      std::lock_guard lock(providerMutex);
      if (provider() && provider()() != 0) return;
    }
    // The alert is the shell's before the sign-out goes out: the sign-out lets the main queue run
    // while the leaving user's work ends, and a second notice that runs meanwhile finds it.
    std::shared_ptr<plat::AlertController> alert;
    if (self) {
      alert = std::make_shared<plat::AlertController>(
          kqpmaincomponent_localizedString("KQPMainContainerViewController_offline_notice"),
          kqpmaincomponent_localizedString("KQPMainContainerViewController_account_expire_login_again"));
      alert->addAction({kqpmaincomponent_localizedString("KQPMainContainerViewController_sure"),
                        plat::AlertAction::Style::Default, [](const plat::AlertAction&) {
                          KQPWendel::instance()->goPage({}, KQPMainContainerViewController::kLoginPageURI);
                        }});
      // Pairs with the atomic_load in alertView(), so the pointer can be read while it is being
      // stored.
      std::atomic_store(&self->alertView_, alert);
    }
    auto wendel = KQPWendel::instance();
    // The cast gives null both for an absent component and for one of another type. No sign-out is
    // sent then, but the alert is still presented.
    if (auto events = std::dynamic_pointer_cast<KQPSystemEventCom>(
            wendel->getComponent(KQPWendel::kSystemEventComponentId)))
      events->sentLogoutEvent(
          {},
          plat::Value::dictionary({{"UCCLoginUserKey", plat::Value(static_cast<unsigned long long>(uid))}}));
    if (self) self->presentViewController(alert, true);
  });
}

bool KQPMainContainerViewController::shouldSelectViewController(plat::TabBarController& tabs,
                                                                plat::ViewController& controller) {
  // This is asked before the selection changes, so the selected controller is still the old one.
  // Equal top pages in it and in the target mean the current tab was tapped again; the page hears
  // of it only if it implements KQPItemOnClickListener. The answer is true in every case, so no
  // selection is blocked.
  auto current = std::dynamic_pointer_cast<plat::NavigationController>(tabs.selectedViewController());
  auto* target = dynamic_cast<plat::NavigationController*>(&controller);
  if (current && target) {
    auto top = current->topViewController();
    if (top && top == target->topViewController())
      if (auto* listener = dynamic_cast<KQPItemOnClickListener*>(top.get())) listener->itemOnClick(true);
  }
  return true;
}

void KQPMainContainerViewController::didSelectViewController(plat::TabBarController& tabs,
                                                             plat::ViewController&) {
  currentSelectedCtrlIndex_ = tabs.selectedIndex();
}

void KQPMainContainerViewController::viewDidLoad() {
  KQPBaseTabBarController::viewDidLoad();
  const auto color = colorWithPropertyKey(KQPPropertyTabBarBackgroundTintColorKey);
  const auto image = imageWithPropertyKey(KQPPropertyTabbarBackgroundImageKey);
  auto bar = tabBar();
  // A background image takes precedence: when there is one, the tint colour is not applied at all.
  if (!image.isEmpty()) {
    bar->setShadowHidden(true);
    bar->setBackgroundImage(resizeImage(image, bar->frame().size));
  } else if (color) {
    bar->setTintColor(color);
  }
  if (currentSelectedCtrlIndex_ != 0) setSelectedIndex(currentSelectedCtrlIndex_);
  // Style 1 starts a timer that holds a weak pointer to the button, so a shared_ptr must own the
  // button before the style is set.
  suspendButton_ = std::make_shared<SuspendButton>();
  suspendButton_->setSuspendButtonMoveToEdgeStyle(1);
}

void KQPMainContainerViewController::viewDidAppear(bool animated) {
  KQPBaseTabBarController::viewDidAppear(animated);
  if (containerRecorded.exchange(true)) return;
  kqpperf::stopAndRecord(kContainerTag);
  kqpperf::stopAndRecord(kProcessTag);
}
