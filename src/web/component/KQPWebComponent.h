/*
 * Declares the text contract between the web page component and the rest of the app, and the
 * component class that serves it. The constants are event names, dictionary keys and page
 * parameters; other components and page addresses use their texts, so changing a value breaks
 * those senders even though this code still compiles. The class receives such texts along two
 * paths: registration events fill the manager, and page parameters steer getPage when it builds a
 * controller from the manager's content. The life-cycle methods must have run first, as they
 * register the events and the page agent.
 */
#pragma once
// The web page component ("com.jw.vqj.webviewcomponent"): the container's agent for web pages.
// Every http(s) address and its own page address "cmp://com.jw.vqj.webviewcomponent/web"
// become a KQPPureWebViewController with a navigation-bar and a content decorator, the modules
// and menu items other components registered through its synchronous events, and the default
// menu actions (copy link, open in the browser, refresh). Events that reach the "html"
// protocol go on to the listeners of the open pages when their names are on the page-event
// allow-list (the configuration's "web_page_events").

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "container/KQPComponentBase.h"
#include "container/KQPResourceProtocol.h"
#include "web/component/KQPWebComponentManager.h"

// Stands in for the component's id when getId() is empty, both for event registration and for the
// page agent.
inline constexpr const char* KQPWebComponentID = "com.jw.vqj.webviewcomponent";
// Compared with the uri after its parameters are cut off, so it must stay free of a query part.
inline constexpr const char* KQPWebComponentWebPageURI = "cmp://com.jw.vqj.webviewcomponent/web";
inline constexpr const char* KQPWebComponentEventRegistMenuItem = "event_register_wendel_menu";
inline constexpr const char* KQPWebComponentEventRegistWebsetting = "event_register_wendel_websetting";
inline constexpr const char* KQPWebComponentEventRegistJsBridge = "event_register_wendel_jsbridge";
inline constexpr const char* KQPWebComponentWebsettingKey = "key_websetting_setting";
// Required. It becomes the item's identity and the key under which the manager stores it.
inline constexpr const char* KQPWebComponentRegistMenuItemIdKey = "key_menu_id";
inline constexpr const char* KQPWebComponentRegistMenuItemTypeKey = "key_menu_type";
// Preferred over key_menu_title; the title key is read when this one is null.
inline constexpr const char* KQPWebComponentRegistMenuItemNameKey = "key_menu_name";
inline constexpr const char* KQPWebComponentRegistMenuItemTitleKey = "key_menu_title";
inline constexpr const char* KQPWebComponentRegistMenuItemIconKey = "key_menu_icon";
// Optional name of the event for a click; the default items use their own id here.
inline constexpr const char* KQPWebComponentRegistMenuItemClickEventNameKey = "key_menu_click_event_name";
inline constexpr const char* KQPWebComponentRegistMenuItemExtendMessageKey = "key_menu_extend_message";
// This key, the visible verifier and the two handler keys below expect a KQPMenuItemBlock around
// the matching KQPMenuItem function type, not a bare function.
inline constexpr const char* KQPWebComponentRegistMenuItemVerifierKey = "key_menu_verifier";
inline constexpr const char* KQPWebComponentRegistMenuItemVisibleVerifierKey = "key_menu_visible_verifier";
inline constexpr const char* KQPWebComponentRegistMenuItemHandlerKey = "key_menu_handler";
inline constexpr const char* KQPWebComponentRegistMenuItemClickHandlerKey = "key_menu_click_handler";
// The copy and open-in-browser handlers take the page address from this key, so whoever sends
// their events must fill it in.
inline constexpr const char* KQPWebComponentRegistMenuItemCurrentURLKey = "key_current_url";
inline constexpr const char* KQPWebComponentRegistMenuItemCurrentTitleKey = "key_current_title";
inline constexpr const char* KQPWebComponentRegistMenuItemCurrentFaviconKey = "key_current_favicon";
inline constexpr const char* KQPWebComponentRegistMenuItemCurrentIdKey = "key_current_id";
inline constexpr const char* KQPWebComponentRegistMenuItemClickHandlerResultKey = "result";
// A comma-separated list of item ids, or one of the words "none" and "all". The words count only
// as the entire value: "all,x" is read as the two ids "all" and "x".
inline constexpr const char* KQPWebComponentMenuIdsKey = "menu_ids";
// The "_oqx_" form of a page parameter is read first; the plain form counts only when this one is
// null. The same holds for the title and the left button.
inline constexpr const char* KQPWebComponentOQXMenuIdsKey = "_oqx_menu_ids";
inline constexpr const char* KQPWebComponentMenuIdsNoneKey = "none";
inline constexpr const char* KQPWebComponentMenuIdsAllKey = "all";
inline constexpr const char* KQPWebComponentWebTitleKey = "webview_title";
inline constexpr const char* KQPWebComponentOQXWebTitleKey = "_oqx_webview_title";
inline constexpr const char* KQPWebComponentWebLeftButtonKey = "left_button";
inline constexpr const char* KQPWebComponentOQXWebLeftButtonKey = "_oqx_left_button";
inline constexpr const char* KQPWebComponentWebLeftButtonBackKey = "back";
// The same text as the menu word "none", but for another parameter: here it selects back button
// mode 0.
inline constexpr const char* KQPWebComponentWebLeftButtonNoneKey = "none";
// This id and the three after it serve both as item id and as name of the click event, so they
// must differ from the other event names in use.
inline constexpr const char* KQPWebComponentOQXMenuItemIdCopyUrlKey = "oqx.copyUrl";
inline constexpr const char* KQPWebComponentOQXMenuItemIdOpenWithSafariKey = "oqx.openWithBrowser";
inline constexpr const char* KQPWebComponentOQXMenuItemIdSetFontKey = "oqx.setFont";
inline constexpr const char* KQPWebComponentOQXMenuItemIdRefreshKey = "oqx.refresh";
// The "menuItem:" names are accepted in menu_ids and exchanged for the "oqx." ids above. A new
// pair needs its own replacement step in getPage.
inline constexpr const char* KQPWebComponentMenuItemIdCopyUrlKey = "menuItem:copyUrl";
inline constexpr const char* KQPWebComponentMenuItemIdOpenWithSafariKey = "menuItem:openWithSafari";
inline constexpr const char* KQPWebComponentMenuItemIdSetFontKey = "menuItem:setFont";
inline constexpr const char* KQPWebComponentMenuItemIdRefreshKey = "menuItem:refresh";
inline constexpr const char* KQPWebComponentHttpProtocol = "http";
inline constexpr const char* KQPWebComponentHttpsProtocol = "https";
// Read only for the component's own page address; without it getPage returns null.
inline constexpr const char* KQPWebComponentWantLoadURLKey = "wantLoadURL";
inline constexpr const char* KQPWebComponentPageEventsConfigKey = "web_page_events";

// Plays two roles for the container: a component with selector-named event handlers, and the page
// agent for "html" addresses. It keeps no list of the pages it opens; apart from the static event
// setting, its state is the manager.
class KQPWebComponent : public KQPComponentBase, public KQPPageEventProtocol {
 public:
  KQPWebComponent();
  std::string className() const override { return "KQPWebComponent"; }
  static const plat::SelectorTable& classSelectors();
  // Virtual access to the static table, so a handler can be found through a base pointer.
  const plat::SelectorTable* selectorTable() const override { return &classSelectors(); }

  const std::shared_ptr<KQPWebComponentManager>& manager() const { return manager_; }

  // --- life cycle
  void onInit() override;
  void afterInit() override;
  void afterInitByAsync() override;
  // Registers the default actions' events again and stores new items under the same ids each time
  // it is called.
  void applyDefaultMenuItems();

  // --- the "html" page agent
  std::shared_ptr<KQPPageWrapper> getPage(const std::shared_ptr<KQPPageUri>& uri) override;
  void goPage(const plat::Value& param, const std::shared_ptr<KQPPageUri>& uri) override;
  void goPage(const plat::Value& param, const std::shared_ptr<KQPPageUri>& uri,
              KQPGoPageResult result) override;
  void triggerEvent(const plat::Value& caller, const std::string& eventName,
                    const plat::Value& param) override;
  void triggerEventAsync(const plat::Value& caller, const std::string& eventName,
                         const plat::Value& param) override;
  plat::Value triggerEventSync(const plat::Value& caller, const std::string& eventName,
                               const plat::Value& param) override;
  void sendEvent(const plat::Value& caller, const std::string& eventName, const plat::Value& param);
  // The names of the app's events pages may hear: the configuration's "web_page_events" unless
  // set here (nothing: back to the configuration).
  static std::vector<std::string> pageEvents();
  // No value returns to the configuration, while an empty list silences app events for pages. The
  // setting is static and so applies to all instances; it may be changed from another thread,
  // since reading and writing share a lock.
  static void setPageEvents(std::optional<std::vector<std::string>> names);

  // --- event handlers
  plat::Value receive_event_regist_websetting(const plat::Value& caller, const plat::Value& param);
  // The three registration handlers return an empty value whether or not something was stored.
  plat::Value receive_event_regist_jsbridge(const plat::Value& caller, const plat::Value& param);
  plat::Value receive_event_regist_menuitem(const plat::Value& caller, const plat::Value& param);
  // The action handlers from here on answer with a dictionary whose "result" key tells whether the
  // action succeeded.
  plat::Value receive_copy_link_event(const plat::Value& caller, const plat::Value& param);
  plat::Value receive_open_with_safari_event(const plat::Value& caller, const plat::Value& param);
  plat::Value receive_open_set_font_event(const plat::Value& caller, const plat::Value& param);
  plat::Value receive_reload_event(const plat::Value& caller, const plat::Value& param);

 private:
  // Set in the constructor and not replaced afterwards. manager() hands out the same object, so
  // changes made through it show in pages built later.
  std::shared_ptr<KQPWebComponentManager> manager_;
};
