/*
 * Turns page addresses into ready web page controllers and takes in what other components add to
 * those pages. Registration events put settings, page-script modules and menu items into the
 * shared manager; getPage reads the manager and copies its maps into the new controller, so a
 * registration made after a page was built does not reach that page. The default menu entries take
 * the same path, with their click events registered back to handlers here. App events come in
 * through the trigger methods, meet in sendEvent and go on to the script event center if
 * pageEvents names them.
 */
#include "web/component/KQPWebComponent.h"

#include <algorithm>
#include <mutex>

#include "container/KQPHtmlPageManager.h"
#include "container/KQPLog.h"
#include "container/KQPPageUri.h"
#include "container/KQPPageWrapper.h"
#include "container/KQPWendel.h"
#include "foundation/categories/ZXUStringHelper.h"
#include "platform/app/Application.h"
#include "platform/image/ImageObject.h"
#include "platform/net/CredentialPolicy.h"
#include "platform/net/URL.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Pasteboard.h"
#include "web/component/KQPPureWebViewController.h"
#include "web/component/KQPWebComponentUtils.h"
#include "web/decorators/KQPNavigationBarDecorator.h"
#include "web/decorators/KQPRegisteActionActivity.h"
#include "web/decorators/KQPWebComponentResources.h"
#include "web/decorators/KQPWebViewContentDecorator.h"
#include "web/kit/KQPJsEventCenter.h"
#include "web/kit/KQPOQXUtilsJsBridge.h"
#include "web/kit/KQPWebViewContainer.h"
#include "web/kit/KQPWendelJsBridge.h"

namespace {

// The answer of the menu actions: a dictionary with the one key "result", so a failed copy gives
// {"result": false} and not an empty value.
plat::Value result(bool ok) {
  return plat::Value::dictionary({{KQPWebComponentRegistMenuItemClickHandlerResultKey, ok}});
}

// The "_oqx_" form of a page parameter, else its plain form.
std::optional<std::string> pageParameter(const plat::Value& params, const char* oqxKey, const char* key) {
  // The "_oqx_" key is tried first and wins as soon as it is not null, even when its text is
  // empty: _oqx_left_button="" with left_button="back" gives "".
  for (const char* name : {oqxKey, key}) {
    const plat::Value& value = params[name];
    if (!value.isNull()) return value.stringValue();
  }
  return std::nullopt;
}

// Goes on searching behind the inserted text, so a replacement that itself contains the searched
// text is not replaced again. The searched text must not be empty, since find would then match at
// each position and the loop would not end.
void replaceAll(std::string& text, const std::string& from, const std::string& to) {
  for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

// Menu callbacks travel inside a plat::Value as a KQPMenuItemBlock of the exact function type.
// Without such a block the result is an empty function, so whoever calls the item's callback must
// test it first.
template <class Function>
Function callbackOf(const plat::Value& value) {
  auto block = value.as<KQPMenuItemBlock<Function>>();
  return block ? block->function : nullptr;
}

}  // namespace

// The manager exists from construction on, so the event handlers and getPage can use it without a
// null check.
KQPWebComponent::KQPWebComponent() : manager_(std::make_shared<KQPWebComponentManager>()) {}

// Maps the selector texts given to registerEvent to member functions. A handler registered by name
// in onInit or applyDefaultMenuItems needs its entry here with exactly the same text, colons
// included. The table is built once, on first use, on top of the base class's table.
const plat::SelectorTable& KQPWebComponent::classSelectors() {
  static const auto table = plat::SelectorTable::of<KQPWebComponent>(
      &KQPComponentBase::classSelectors(),
      {
          {"receive_event_regist_websetting:param:", &KQPWebComponent::receive_event_regist_websetting},
          {"receive_event_regist_jsbridge:param:", &KQPWebComponent::receive_event_regist_jsbridge},
          {"receive_event_regist_menuitem:param:", &KQPWebComponent::receive_event_regist_menuitem},
          {"receive_copy_link_event:param:", &KQPWebComponent::receive_copy_link_event},
          {"receive_open_with_safari_event:param:", &KQPWebComponent::receive_open_with_safari_event},
          {"receive_open_set_font_event:param:", &KQPWebComponent::receive_open_set_font_event},
          {"receive_reload_event:param:", &KQPWebComponent::receive_reload_event},
      });
  return table;
}

// Opens the three registration events under the component's id, or under the built-in id when none
// was set. afterInit and applyDefaultMenuItems choose the id in the same way; the three must
// agree, or events and pages would be tied to different components.
void KQPWebComponent::onInit() {
  const auto container = KQPWendel::instance();
  const std::string id = getId().empty() ? KQPWebComponentID : getId();
  container->registerEvent(KQPWebComponentEventRegistWebsetting, id,
                           "receive_event_regist_websetting:param:", true);
  container->registerEvent(KQPWebComponentEventRegistJsBridge, id,
                           "receive_event_regist_jsbridge:param:", true);
  container->registerEvent(KQPWebComponentEventRegistMenuItem, id,
                           "receive_event_regist_menuitem:param:", true);
}

// Needs the component to be owned by a shared_ptr already, because shared_from_this throws
// otherwise; this work can therefore not move into the constructor.
void KQPWebComponent::afterInit() {
  KQPHtmlPageManagerAgent::sharedAgent().setHtmlPageManagerAgent(
      std::dynamic_pointer_cast<KQPPageEventProtocol>(shared_from_this()),
      getId().empty() ? KQPWebComponentID : getId());
  KQPWebViewContainer::injectToJs(std::make_shared<KQPOQXUtilsJsBridge>(), "Oqx-Utils");
  KQPWebViewContainer::injectToJs(std::make_shared<KQPWendelJsBridge>(), "Wendel");
}

void KQPWebComponent::afterInitByAsync() {
  applyDefaultMenuItems();
}

// The item's identity doubles as the name of its click event. A click on "oqx.refresh" sends the
// event "oqx.refresh", which is registered here to receive_reload_event, so the default items need
// no click callback of their own.
void KQPWebComponent::applyDefaultMenuItems() {
  const auto container = KQPWendel::instance();
  const std::string id = getId().empty() ? KQPWebComponentID : getId();
  struct Default {
    const char* identity;
    const char* method;
    const char* title;  // none: handled, but offered by no menu entry
    const char* icon;
  };
  for (const auto& d :
       {Default{KQPWebComponentOQXMenuItemIdCopyUrlKey,
                "receive_copy_link_event:param:", "KQPFWebComponent_Copy_Link", "Action_Copy"},
        Default{KQPWebComponentOQXMenuItemIdOpenWithSafariKey,
                "receive_open_with_safari_event:param:", "KQPFWebComponent_Open_In_Safari", "AS_safari"},
        Default{KQPWebComponentOQXMenuItemIdSetFontKey, "receive_open_set_font_event:param:", nullptr,
                nullptr},
        Default{KQPWebComponentOQXMenuItemIdRefreshKey,
                "receive_reload_event:param:", "KQPFWebComponent_Refresh", "Action_Refresh"}}) {
    container->registerEvent(d.identity, id, d.method, true);
    // The event is already registered at this point, so an entry without a title still answers its
    // event; it just gets no KQPMenuItem and is missing from allMenuItems.
    if (!d.title) continue;
    auto item = std::make_shared<KQPMenuItem>();
    item->identity = d.identity;
    item->clickEventName = d.identity;
    item->title = KQPWebComponentBundle::localizedString(d.title);
    item->icon = KQPWebComponentImage::imageNamed(d.icon);
    item->setCategoryWithString(std::nullopt);
    manager_->registMenuItem(item, d.identity);
  }
}

// Builds a complete page but does not show it; goPage does that. Null means that there is no uri,
// that the address is neither an "html" one nor the component's own, that no address text was
// given, or that getWebURL refused it.
std::shared_ptr<KQPPageWrapper> KQPWebComponent::getPage(const std::shared_ptr<KQPPageUri>& uri) {
  if (!uri) return nullptr;
  const plat::Value params = uri->getParam();
  std::optional<std::string> text;
  // An "html" uri is itself the address to load, while the component's own page address carries it
  // in the wantLoadURL parameter. Any other uri leaves the text unset and ends in the check below.
  if (uri->getProtocolType() == KQPPageUri::kProtocolTypeHtml) {
    text = uri->getPageUrl();
  } else if (uri->getUrlWithoutParameters() == std::string(KQPWebComponentWebPageURI)) {
    if (!params[KQPWebComponentWantLoadURLKey].isNull())
      text = params[KQPWebComponentWantLoadURLKey].stringValue();
  }
  if (!text || zxu_stringIsEmpty(*text)) {
    kqplog::debug("跳转HTML页面失败：未提供跳转url");
    return nullptr;
  }
  auto address = KQPWebComponentUtils::getWebURL(*text);
  if (!address) {
    kqplog::debug("跳转HTML页面失败：地址越出了它的目录");
    return nullptr;
  }
  if (!address->empty() && (*address)[0] == '/') *address = "file://" + *address;

  const auto leftButton =
      pageParameter(params, KQPWebComponentOQXWebLeftButtonKey, KQPWebComponentWebLeftButtonKey).value_or("");
  const auto menuIds = pageParameter(params, KQPWebComponentOQXMenuIdsKey, KQPWebComponentMenuIdsKey);
  const auto title = pageParameter(params, KQPWebComponentOQXWebTitleKey, KQPWebComponentWebTitleKey);
  // left_button "none" gives 0 and "back" gives 1. A missing parameter arrives as "" and gives 2,
  // as does any other word.
  const long mode = leftButton == KQPWebComponentWebLeftButtonNoneKey   ? 0
                    : leftButton == KQPWebComponentWebLeftButtonBackKey ? 1
                                                                        : 2;

  auto controller = KQPPureWebViewController::webViewControllerWithURL(*address);
  auto bar = std::make_shared<KQPNavigationBarDecorator>();
  bar->setBackButtonMode(mode);
  auto content = std::make_shared<KQPWebViewContentDecorator>();
  const auto base = std::static_pointer_cast<KQPPureWebViewControllerBase>(controller);
  controller->setDecoratorController(kqp_linkDecorators<KQPWebViewDecorator>(
      base, {std::static_pointer_cast<KQPWebViewDecorator>(bar),
             std::static_pointer_cast<KQPWebViewDecorator>(content)}));

  // Read once, so the ids listed for "all" and the items handed to the controller below come from
  // the same state of the manager.
  const auto menuItems = manager_->allMenuItems();
  // An optional without a value equals no string, so a missing menu_ids parameter falls through to
  // the last branch. There the action button is shown and setMenuIds is not called, which leaves
  // the decorator's own choice in place.
  if (menuIds == std::string(KQPWebComponentMenuIdsNoneKey)) {
    bar->setShowActionButton(false);
  } else if (menuIds == std::string(KQPWebComponentMenuIdsAllKey)) {
    bar->setShowActionButton(true);
    std::vector<std::string> all;
    for (const auto& [id, item] : menuItems)
      all.push_back(id);
    bar->setMenuIds(all);
  } else {
    bar->setShowActionButton(true);
    if (menuIds) {
      std::string list = *menuIds;
      // Pages may name the default items in their "menuItem:" form, but the manager knows them by
      // their "oqx." ids. The exchange is made on the whole list before it is split:
      // "menuItem:copyUrl,x" becomes "oqx.copyUrl,x".
      replaceAll(list, KQPWebComponentMenuItemIdCopyUrlKey, KQPWebComponentOQXMenuItemIdCopyUrlKey);
      replaceAll(list, KQPWebComponentMenuItemIdOpenWithSafariKey,
                 KQPWebComponentOQXMenuItemIdOpenWithSafariKey);
      replaceAll(list, KQPWebComponentMenuItemIdSetFontKey, KQPWebComponentOQXMenuItemIdSetFontKey);
      replaceAll(list, KQPWebComponentMenuItemIdRefreshKey, KQPWebComponentOQXMenuItemIdRefreshKey);
      std::vector<std::string> ids;
      std::size_t start = 0;
      // Splits at commas and keeps empty parts; spaces are not trimmed. For "a,b" the first round
      // finds the comma at 1, stores "a" and moves start to 2; the second finds none, stores "b"
      // and ends. An empty list gives one empty id.
      while (true) {
        const auto comma = list.find(',', start);
        ids.push_back(list.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
      }
      bar->setMenuIds(ids);
    }
  }
  // Title, script modules and menu items must be set before the view loads, which is why they are
  // filled in before the controller leaves this method.
  controller->setInitialTitle(title.value_or(""));
  controller->registerJsContexts(manager_->allJsBridges());
  controller->registerMenuItems(menuItems);
  return std::make_shared<KQPPageWrapper>(controller);
}

// Shows the page from the controller found in param. If no page could be built or param names no
// source controller, nothing is shown and the caller is not told.
void KQPWebComponent::goPage(const plat::Value& param, const std::shared_ptr<KQPPageUri>& uri) {
  const auto page = getPage(uri);
  if (!page || !page->getController()) return;
  const auto source = param[kKQPKeyCmpSrcController].as<plat::ViewController>();
  if (!source) return;
  const auto& controller = page->getController();
  if (auto navigation = source->navigationController()) {
    // Has to be set before the push, because the navigation controller looks at it while pushing.
    controller->setHidesBottomBarWhenPushed(true);
    navigation->pushViewController(controller, true);
  } else {
    source->presentViewController(controller, true);
  }
}

void KQPWebComponent::goPage(const plat::Value& param, const std::shared_ptr<KQPPageUri>& uri,
                             KQPGoPageResult /*result*/) {
  goPage(param, uri);
}

namespace {
// Guards pageEventsSetting, which is static state shared by all instances of the component.
std::mutex pageEventsMutex;
// No value means that the configuration decides; an empty list is a setting of its own and lets no
// event through.
std::optional<std::vector<std::string>> pageEventsSetting;
}  // namespace

// Returns a copy, so the caller can search it without holding the lock. The lock is given up
// before the configuration is read, and entries there that are not strings are skipped.
std::vector<std::string> KQPWebComponent::pageEvents() {
  {
    std::lock_guard lock(pageEventsMutex);
    if (pageEventsSetting) return *pageEventsSetting;
  }
  std::vector<std::string> names;
  for (const auto& name : KQPWendel::getConfigWithKey(KQPWebComponentPageEventsConfigKey).arrayItems())
    if (name.isString()) names.push_back(name.stringValue());
  return names;
}

void KQPWebComponent::setPageEvents(std::optional<std::vector<std::string>> names) {
  std::lock_guard lock(pageEventsMutex);
  pageEventsSetting = std::move(names);
}

// The common end of the three trigger methods. Names are compared exactly, including case, and an
// event not on the list is dropped silently.
void KQPWebComponent::sendEvent(const plat::Value& /*caller*/, const std::string& eventName,
                                const plat::Value& param) {
  // Pages hear only the app's events named for them.
  const auto names = pageEvents();
  if (std::find(names.begin(), names.end(), eventName) == names.end()) return;
  KQPJsEventCenterManager::sharedManager().triggerEvent(eventName, param);
}

void KQPWebComponent::triggerEvent(const plat::Value& caller, const std::string& eventName,
                                   const plat::Value& param) {
  sendEvent(caller, eventName, param);
}
// Makes the same direct call as triggerEvent; nothing is queued in this class.
void KQPWebComponent::triggerEventAsync(const plat::Value& caller, const std::string& eventName,
                                        const plat::Value& param) {
  sendEvent(caller, eventName, param);
}
// The empty value says nothing about delivery: it is the same whether the event was passed on or
// dropped.
plat::Value KQPWebComponent::triggerEventSync(const plat::Value& caller, const std::string& eventName,
                                              const plat::Value& param) {
  sendEvent(caller, eventName, param);
  return {};
}

plat::Value KQPWebComponent::receive_event_regist_websetting(const plat::Value&, const plat::Value& param) {
  manager_->setWebsetting(param[KQPWebComponentWebsettingKey]);
  return {};
}

// Parameters from which no item can be made are ignored without a message; the caller gets an
// empty value in both cases.
plat::Value KQPWebComponent::receive_event_regist_jsbridge(const plat::Value&, const plat::Value& param) {
  if (auto item = KQPJSBridgeItem::itemWithParams(param)) manager_->registJSBridge(item, item->name);
  return {};
}

// Builds a menu item from the caller's dictionary and stores it under its id. An id is required,
// and with it a title or an icon; otherwise nothing is registered.
plat::Value KQPWebComponent::receive_event_regist_menuitem(const plat::Value&, const plat::Value& param) {
  if (param.isNull()) {
    kqplog::debug("发现注册的菜单参数为空，无效注册");
    return {};
  }
  const plat::Value& identity = param[KQPWebComponentRegistMenuItemIdKey];
  const plat::Value& name = param[KQPWebComponentRegistMenuItemNameKey];
  // The name key wins over the title key: name "A" with title "B" gives the title "A".
  const plat::Value& title = name.isNull() ? param[KQPWebComponentRegistMenuItemTitleKey] : name;
  const plat::Value& icon = param[KQPWebComponentRegistMenuItemIconKey];
  if (identity.isNull() || (title.isNull() && icon.isNull())) return {};
  auto item = std::make_shared<KQPMenuItem>();
  item->identity = identity.stringValue();
  if (!title.isNull()) item->title = title.stringValue();
  if (auto image = plat::ImageObject::imageFrom(icon)) item->icon = *image;
  const plat::Value& type = param[KQPWebComponentRegistMenuItemTypeKey];
  // A type that is not a string counts as missing, so the item gets the same category as the
  // default entries.
  item->setCategoryWithString(type.isString() ? std::optional<std::string>(type.stringValue())
                                              : std::nullopt);
  if (const auto& e = param[KQPWebComponentRegistMenuItemClickEventNameKey]; !e.isNull())
    item->clickEventName = e.stringValue();
  if (const auto& m = param[KQPWebComponentRegistMenuItemExtendMessageKey]; !m.isNull())
    item->extendMessage = m.stringValue();
  item->verifier = callbackOf<KQPMenuItem::Verifier>(param[KQPWebComponentRegistMenuItemVerifierKey]);
  item->visibleVerifier =
      callbackOf<KQPMenuItem::VisibleVerifier>(param[KQPWebComponentRegistMenuItemVisibleVerifierKey]);
  item->handler = callbackOf<KQPMenuItem::Handler>(param[KQPWebComponentRegistMenuItemHandlerKey]);
  item->clickHandler =
      callbackOf<KQPMenuItem::ClickHandler>(param[KQPWebComponentRegistMenuItemClickHandlerKey]);
  manager_->registMenuItem(item, item->identity);
  return {};
}

// An address that does not parse leaves the pasteboard untouched. Otherwise the pasteboard gets
// what shareableLink makes of the address, not the page's address as it stands.
plat::Value KQPWebComponent::receive_copy_link_event(const plat::Value&, const plat::Value& param) {
  const auto url = plat::URL::parse(param[KQPWebComponentRegistMenuItemCurrentURLKey].stringValue());
  if (!url) return result(false);  // nothing was copied
  plat::Pasteboard::general().setURL(plat::CredentialPolicy::shareableLink(url->absoluteString()));
  return result(true);
}

plat::Value KQPWebComponent::receive_open_with_safari_event(const plat::Value&, const plat::Value& param) {
  const auto url = plat::URL::parse(param[KQPWebComponentRegistMenuItemCurrentURLKey].stringValue());
  // openURL is reached only after the address has parsed, and its own answer becomes the result.
  return result(url && plat::Application::shared().openURL(url->absoluteString()));
}

plat::Value KQPWebComponent::receive_open_set_font_event(const plat::Value&, const plat::Value&) {
  return result(true);
}

plat::Value KQPWebComponent::receive_reload_event(const plat::Value& caller, const plat::Value&) {
  // The page is taken from caller, not from param as in goPage. The controller may be missing or
  // may have no web view; both cases report false.
  const auto controller = caller[kKQPKeyCmpSrcController].as<KQPDecoratedWebController>();
  const auto web = controller ? controller->webView() : nullptr;
  if (!web) return result(false);  // nothing to reload
  web->reload();
  return result(true);
}
