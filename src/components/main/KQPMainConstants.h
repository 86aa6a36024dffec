#pragma once
// The names the main component and every piece of its tab shell share: ids, page addresses,
// event names and parameter keys, declared property keys, and the component's skin and bundle.

#include <memory>
#include <optional>
#include <string>

#include "platform/image/Image.h"
#include "platform/ui/Color.h"

class KQPResourceBundle;

// Identifiers and page addresses.
inline constexpr const char* KQPMStringComponentIDKey = "com.jw.varrok.wendel.main_component";
inline constexpr const char* KQPMStringCompatibleComponentIDKey = "com.jw.varrok.wendel.demo.main_component";
inline constexpr const char* KQPMStringDefaultSkinComponentIDKey = "default";
inline constexpr const char* KQPMainURI = "cmp://com.jw.varrok.wendel.main_component/main";
inline constexpr const char* KQPMainCompatibleURI = "cmp://com.jw.varrok.wendel.demo.main_component/main";
inline constexpr const char* KQPConfigTabItemURI = "cmp://com.jw.varrok.wendel.main_component/configtabitem";
inline constexpr const char* KQPConfigTabItemCompatibleURI =
    "cmp://com.jw.varrok.wendel.demo.main_component/configtabitem";
inline constexpr const char* KQPBenchmarkPageURI = "cmp://com.jw.varrok.wendel.main_component/benchmark";

// Events and their parameter keys.
inline constexpr const char* KQPEventHandlerBadgeStart = "handler_badget_start_event";
inline constexpr const char* KQPEventHandlerBadgeChange = "handler_badget_change_event";
inline constexpr const char* KQPHandlerBadgeChangeEventParamKey = "key_handler_badget_change_event_param";
inline constexpr const char* KQPHandlerBadgeChangeEventParamPageNameKey =
    "key_handler_badget_change_event_param_page_name";
inline constexpr const char* KQPEventHandlerRequestNewTableItemNumber =
    "handler_request_new_table_item_latest_number_event";
inline constexpr const char* KQPEventHandlerNewTableItemNumber = "handler_new_table_item_latest_number_event";
inline constexpr const char* KQPEvevtHandlerSuspendViewChange = "handler_suspend_view_change_event";
inline constexpr const char* KQPEventHandlerSuspendViewChangeStatusParamKey =
    "key_handler_suspend_view_change_status_param";
inline constexpr const char* KQPEventHandlerSuspendViewChangeViewParamKey =
    "key_handler_suspend_view_change_view_param";
inline constexpr const char* KQPEventHandlerAppUpdate = "handler_app_update_event";
inline constexpr const char* KQPEventHandlerAppUpdateShowStatusParamKey = "show_status";
inline constexpr const char* KQPEventHandlerAppUpdateAutoParamKey = "is_auto_check_update";
inline constexpr const char* KQPEventHandlerAppCheckUpdate = "handler_app_check_update_event";
inline constexpr const char* KQPEventHandlerHaveUpgradeApp = "handler_have_upgrade_app_event";
inline constexpr const char* KQPEventHandlerBadgeShouldDisappear = "handler_badge_should_disappear_event";
inline constexpr const char* KQPEventHandlerBadgeWillDisappear = "handler_badge_will_disappear_event";
inline constexpr const char* KQPEventHandlerBadgeDidDisappear = "handler_badge_did_disappear_event";
inline constexpr const char* KQPEventHandlerDraggableBadgeCurrentViewControllerParamKey =
    "key_handler_draggable_badge_current_view_controller_param";
inline constexpr const char* KQPEventHandlerDraggableBadgeShouldDisappearParamKey =
    "key_handler_draggable_badge_should_disappear_param";
// The new-item count's parameter key.
inline constexpr const char* KQPNewItemLatestNumberParamKey = "newItemLatestNumber";
// Posted by the tab editor with the address of the tab to select.
inline constexpr const char* KQPTabBarItemHadEditedNotification = "TabBarItemHadEdited";

// Declared properties of the main component.
inline constexpr const char* KQPPropertyIsOpenCustomTab = "is_open_self_tab";
inline constexpr const char* KQPPropertyTabbarDefaultSelectIndexKey = "default_tab_index";
inline constexpr const char* KQPPropertyTabBarItemTextColorKey = "tabbar_item_text_color";
inline constexpr const char* KQPPropertyTabBarItemSelectedTextColorKey = "tabbar_item_selected_text_color";
inline constexpr const char* KQPPropertyTabBarBackgroundTintColorKey = "tabbar_background_color";
inline constexpr const char* KQPPropertyTabbarBackgroundImageKey = "tabbar_background_image_ios";
inline constexpr const char* KQPPropertyApmAppKeyKey = "apm_app_key_ios";
// Properties of the upgrade component named in the same set.
inline constexpr const char* KQPPropertyDontRemindUpdateInteralKey = "dont_remind_update_interval";
inline constexpr const char* KQPPropertyCheckUpdateGapMinuteKey = "updateGapMinute";
inline constexpr const char* KQPPropertyAllowCheckUpdateKey = "allow_check_update";

// The main component's skin: its own skin bundle first, then the default skin.
class KQPMColor {
 public:
  static std::optional<plat::Color> colorWithKey(const std::string& key);
};

// Images of the main component's skin, the default skin, then the application bundle.
class KQPMImage {
 public:
  static plat::Image imageNamed(const std::string& name);
};

// The marker the main component's resource bundle is found beside.
class KQPMainComponentHelper {};

// The main component's resource bundle: "KQPMainComponentBundle.bundle" in the application's
// resources when it is there, else the resources folder itself. Computed once per process
// (kqpmaincomponent_resetResourceBundle forgets it, for tests).
std::shared_ptr<KQPResourceBundle> kqpmaincomponent_resourceBundle();
void kqpmaincomponent_resetResourceBundle();
// A text of the main component's bundle; the key itself when it has none.
std::string kqpmaincomponent_localizedString(const std::string& key);
