#pragma once
// The names the settings component, its page and its helpers share: the component id and page
// address, the internal notifications, and the events and keys of the other components it talks
// to.

inline constexpr const char* kAppSettingComponentId = "rar.od.irodov.appsetting";
inline constexpr const char* kAppSettingPageName = "appsetting";
inline constexpr const char* kAppSettingPageUrl = "cmp://rar.od.irodov.appsetting/appsetting";
inline constexpr const char* kAppSettingSourceControllerKey = "KEY_CMP_SRC_CONTROLLER";

// Internal notifications of the component (default centre).
inline constexpr const char* AS_CMP_ITN_LOGIN_NOTIFY = "AS_CMP_ITN_LOGIN_NOTIFY";
inline constexpr const char* AS_CMP_ITN_FIND_OUT_NEW_VER_NOTIFY = "AS_CMP_ITN_FIND_OUT_NEW_VER_NOTIFY";
inline constexpr const char* AS_CMP_ITN_NEW_TAB_ITEM_LATEST_NUMBER_NOTIFY =
    "AS_CMP_ITN_NEW_TAB_ITEM_LATEST_NUMBER_NOTIFY";

// The main tab shell whose two switches the settings component reads.
inline constexpr const char* kAppSettingMainComponentId = "com.jw.varrok.wendel.demo.main_component";
inline constexpr const char* kAppSettingTabEditorUrl =
    "cmp://com.jw.varrok.wendel.demo.main_component/configtabitem";

// The cache-info exchange.
inline constexpr const char* kAppSettingGetCacheInfoEvent = "event_appsettting_get_cache_info";
inline constexpr const char* kAppSettingOwnCacheInfoEvent = "handle_appsettting_get_cache_info";
