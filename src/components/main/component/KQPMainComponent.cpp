/*
 * Ties the tab shell to the container's events and page addresses. Start-up registers the
 * component, then subscribes it to events by selector text, which the selector table maps back to
 * methods. goPage gets its controller from getPage and remembers the shell it installs, so the
 * suspend-button handler can reach it later. Badge events go to the one registered listener, and
 * the tab item counter exists only if custom tabs were on when afterInit ran.
 */
#include "components/main/component/KQPMainComponent.h"

#include "components/main/KQPConfigTabBarItemViewController.h"
#include "components/main/KQPMainConstants.h"
#include "components/main/KQPMainContainerViewController.h"
#include "components/main/component/KQPBenchmarkTableViewController.h"
#include "components/main/component/KQPCSJSBridge.h"
#include "components/main/component/KQPMainComponentJSBridge.h"
#include "components/main/component/KQPUCJSBridge.h"
#include "container/KQPPageUri.h"
#include "container/KQPPageWrapper.h"
#include "container/KQPSkin.h"
#include "container/KQPWendel.h"
#include "foundation/categories/ZXUStringHelper.h"
#include "platform/app/PerformanceMonitor.h"
#include "platform/ui/ApplicationDelegate.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "rest/OQXJSInterfaceIMP.h"
#include "web/kit/KQPBaseWebView.h"
#include "web/kit/KQPJSBridgeItem.h"

using plat::Value;

const plat::SelectorTable& KQPMainComponent::classSelectors() {
  // The texts must equal those afterInit passes to registerEvent; a handler renamed in one place
  // only would no longer be found. The table is built once, on the first call.
  static const auto table = plat::SelectorTable::of<KQPMainComponent>(
      &KQPComponentBase::classSelectors(),
      {
          {"receive_event_logout:param:", &KQPMainComponent::receive_event_logout},
          {"receive_event_badge_change:param:", &KQPMainComponent::receive_event_badge_change},
          {"receive_event_handler_request_new_table_item_number:param:",
           &KQPMainComponent::receive_event_handler_request_new_table_item_number},
          {"receive_event_handler_suspend_view_change_event:param:",
           &KQPMainComponent::receive_event_handler_suspend_view_change_event},
      });
  return table;
}

void KQPMainComponent::onInit() {
  // shared_from_this needs an object already owned by a shared pointer, so this work cannot move
  // into the constructor.
  if (auto manager = KQPWendel::instance()->getProtocolByType(0))
    manager->registerComponent(std::static_pointer_cast<KQPComponentBase>(shared_from_this()),
                               KQPMStringCompatibleComponentIDKey);
  const std::string key = apmAppKey();
  // Anything added below this return is skipped in a build without a key.
  if (key.empty()) return;
  plat::PerformanceMonitor::setOption(kApmOption);
  plat::PerformanceMonitor::startWithAppKey(key);
}

void KQPMainComponent::afterInit() {
  // A repeated call would subscribe the handlers again and replace the item counter with a new
  // one.
  if (initReady_) return;
  auto wendel = KQPWendel::instance();
  const std::string id = getId();
  wendel->registerEvent("uc_on_logout", id, "receive_event_logout:param:");
  wendel->registerEvent(KQPEventHandlerBadgeChange, id, "receive_event_badge_change:param:", true);
  // Read once here for the subscription and the counter, while getPage reads the property again
  // for each page it builds.
  if (isOpenCustomTab()) {
    wendel->registerEvent(KQPEventHandlerRequestNewTableItemNumber, id,
                          "receive_event_handler_request_new_table_item_number:param:", true);
    service_ = std::make_unique<KQPTabBarService>();
  }
  wendel->registerEvent(KQPEvevtHandlerSuspendViewChange, id,
                        "receive_event_handler_suspend_view_change_event:param:", true);
  // Set before the modules are injected: that step triggers container events, and a call back into
  // this method must already stop at the check above.
  initReady_ = true;
  injectVXRToWebView();
  injectUploadImageAbilityToWebView();
  injectCSAbilityToWebView();
}

std::shared_ptr<KQPPageWrapper> KQPMainComponent::getPage(const std::shared_ptr<KQPPageUri>& uri) {
  if (!uri) return nullptr;
  // Pages are matched on the address without parameters; the tab editor's own parameter is read
  // separately below.
  const std::string address = uri->getUrlWithoutParameters().value_or("");
  plat::ViewControllerPtr controller;
  if (address == KQPMainURI || address == KQPMainCompatibleURI) {
    controller = KQPMainContainerViewController::mainContainerViewControllerWithEnableCustomTabItemsFlag(
        isOpenCustomTab());
  } else if (address == KQPBenchmarkPageURI) {
    // With custom tabs off, the editor's addresses fall through to the null result, just like an
    // unknown address.
    controller = std::make_shared<KQPBenchmarkTableViewController>();
  } else if ((address == KQPConfigTabItemURI || address == KQPConfigTabItemCompatibleURI) &&
             isOpenCustomTab()) {
    auto editor = std::make_shared<KQPConfigTabBarItemViewController>();
    const Value source = uri->getParam()[kSourceUriKey];
    // The source address is optional: without a string value the editor still opens, only with
    // nothing set.
    if (source.isString()) editor->setSoucrUri(source.stringValue());
    controller = editor;
  }
  return controller ? std::make_shared<KQPPageWrapper>(controller) : nullptr;
}

// Shows the page for an address. A shell becomes the window's root and needs nothing from param;
// other pages are pushed, which needs a source controller inside a navigation controller. If the
// page or that navigation is missing, nothing happens.
void KQPMainComponent::goPage(const Value& param, const std::shared_ptr<KQPPageUri>& uri) {
  const auto wrapper = getPage(uri);
  const auto controller = wrapper ? wrapper->getController() : nullptr;
  if (!controller) return;
  // Tested by type rather than by address, so both main addresses take this path.
  if (auto shell = std::dynamic_pointer_cast<KQPMainContainerViewController>(controller)) {
    std::shared_ptr<plat::Window> window;
    if (auto delegate = plat::ApplicationDelegate::current()) window = delegate->window();
    // The key window is only the fallback for when the application delegate is missing or has no
    // window.
    if (!window) window = plat::Window::keyWindow();
    if (window) window->setRootViewController(shell);
    // Held weakly, so the component does not keep a replaced shell alive; users have to lock it
    // and accept null.
    mainController_ = shell;
    return;
  }
  const auto source = param[kSourceControllerKey].as<plat::ViewController>();
  const auto navigation = source ? source->navigationController() : nullptr;
  if (navigation) navigation->pushViewController(controller, true);
}

bool KQPMainComponent::isOpenCustomTab() const {
  return getPropertyBool(KQPPropertyIsOpenCustomTab, false);
}

std::string KQPMainComponent::apmAppKey() const {
  const Value key = getProperty(KQPPropertyApmAppKeyKey);
  // A value of another type or a blank one counts as no key, so onInit has to test for the empty
  // text only.
  if (!key.isString() || zxu_isEmpty(key.stringValue())) return {};
  return key.stringValue();
}

Value KQPMainComponent::receive_event_logout(const Value&, const Value& param) {
  const Value guest = param[kGuestModeKey];
  // A missing guest flag counts as false and leads to the login page.
  if (!guest.isNull() && guest.boolValue()) {
    // An empty param is enough, as goPage looks for a source controller only when the page is not
    // a shell.
    goPage(Value(), KQPPageUri::pageURIWithURL(KQPMainURI));
    return {};
  }
  KQPWendel::instance()->goPage(Value(), kLoginPageURI);
  return {};
}

Value KQPMainComponent::receive_event_badge_change(const Value& caller, const Value& param) {
  dealWithBadgetChange(caller, param);
  return {};
}

void KQPMainComponent::dealWithBadgetChange(const Value&, const Value& param) {
  if (!param.isDictionary()) return;
  const auto status = param[KQPHandlerBadgeChangeEventParamKey].as<KQPBadgeStatus>();
  const auto listener = badgeChangeListener_.lock();
  // A change that arrives while nobody listens, or without a status object, is dropped and not
  // kept for a later listener.
  if (!status || !listener) return;
  const Value page = param[KQPHandlerBadgeChangeEventParamPageNameKey];
  // A missing page name reaches the listener as empty text, so the status itself is still
  // delivered.
  listener->onChange(page.isString() ? page.stringValue() : std::string(), status);
}

Value KQPMainComponent::receive_event_handler_request_new_table_item_number(const Value&, const Value&) {
  // The number goes out as a second event, not as the return value; without a counter it is 0.
  const long number = service_ ? service_->getNewItemNumber() : 0;
  KQPWendel::instance()->triggerEvent(
      Value(), KQPEventHandlerNewTableItemNumber,
      Value::dictionary({{KQPNewItemLatestNumberParamKey, Value(static_cast<long long>(number))}}));
  return {};
}

Value KQPMainComponent::receive_event_handler_suspend_view_change_event(const Value&, const Value& param) {
  const auto shell = mainController_.lock();
  if (!shell) return {};
  const Value status = param[KQPEventHandlerSuspendViewChangeStatusParamKey];
  // A missing status means hide.
  const bool visible = !status.isNull() && status.boolValue();
  // The view is handed over first, so the status below has the last word on visibility. An event
  // without a view changes only the visibility.
  if (auto view = param[KQPEventHandlerSuspendViewChangeViewParamKey].as<plat::View>())
    shell->showSuspendButtonWithSuspendView(view);
  shell->showSuspendButton(visible);
  return {};
}

void KQPMainComponent::registerBadgeChange(const std::string&,
                                           std::weak_ptr<KQPBadgeChangeListener> listener) {
  // The page name plays no part: a second registration replaces the first, whatever names the two
  // used.
  badgeChangeListener_ = std::move(listener);
}

void KQPMainComponent::unRegisterBadgeChange(const std::string&,
                                             const std::weak_ptr<KQPBadgeChangeListener>&) {
  badgeChangeListener_.reset();
}

// Hands a script module over by event. The component keeps no reference to it, so the module lives
// only as long as the event's receiver holds on to it.
void KQPMainComponent::registerModule(const std::string& name, const std::shared_ptr<plat::Object>& module) {
  KQPWendel::instance()->triggerEvent(
      Value(), KQPJSBridgeItem::kRegisterEvent,
      Value::dictionary({{KQPJSBridgeItem::kNameKey, name}, {KQPJSBridgeItem::kObjectKey, Value(module)}}));
}

void KQPMainComponent::injectVXRToWebView() {
  // The class's operations are those of any instance (its store is the class's own), so the
  // class global is an instance too.
  KQPBaseWebView::registerClassContext("OQXAPI", std::make_shared<OQXJSInterfaceIMP>());
  // Pages have to use this exact spelling to reach the global, so correcting it would change what
  // they see.
  KQPBaseWebView::registerClassContext("OQXAPIInstnace", std::make_shared<OQXJSInterfaceIMP>());
}

void KQPMainComponent::injectUploadImageAbilityToWebView() {
  registerModule(KQPMainComponentJSBridge::kName, std::make_shared<KQPMainComponentJSBridge>());
}

void KQPMainComponent::injectCSAbilityToWebView() {
  registerModule(KQPCSJSBridge::kName, std::make_shared<KQPCSJSBridge>());
}

void KQPMainComponent::injectUCAbilityToWebView() {
  registerModule(KQPUCJSBridge::kName, std::make_shared<KQPUCJSBridge>());
}

plat::Image KQPMainComponent::imageNamedFromDefault(const std::string& name) {
  // Looks under the default skin's component id, not under this component's own id.
  return KQPSkin::imageNamedComponentID(name, KQPMStringDefaultSkinComponentIDKey);
}

std::optional<plat::Color> KQPMainComponent::colorWithKeyFromDefault(const std::string& key) {
  return KQPSkin::colorWithKeyComponentID(key, KQPMStringDefaultSkinComponentIDKey);
}
