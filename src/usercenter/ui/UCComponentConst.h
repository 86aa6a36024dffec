#pragma once
// The names the user-centre component and its pages share: the component id, page addresses,
// events and notifications, parameter and property keys, and the realm keys.

// The component id is the namespace, a point and the name.
inline constexpr const char* UCCStringNamespaceKey = "com.jw.vqj";
inline constexpr const char* UCCStringNameKey = "uc_component";
inline constexpr const char* UCCStringComponentIDKey = "com.jw.vqj.uc_component";

// Page addresses.
inline constexpr const char* UCCURILogin = "cmp://com.jw.vqj.uc_component/login";
inline constexpr const char* UCCLoginViewControllerPresentURI =
    "cmp://com.jw.vqj.uc_component/login?show_type=1";
inline constexpr const char* UCCURILogout = "cmp://com.jw.vqj.uc_component/logout";
inline constexpr const char* UCCURIChangePasswordViewController =
    "cmp://com.jw.vqj.uc_component/change_password";
inline constexpr const char* UCCURICompleteInfo = "cmp://com.jw.vqj.uc_component/complete_info";
inline constexpr const char* UCCURIThirdLoginSuccess = "cmp://com.jw.vqj.uc_component/third_login_success";

// Events and notifications.
inline constexpr const char* UCCEventLoginSuccess = "uc_on_login_success";
inline constexpr const char* UCCEventLogout = "uc_on_logout";
inline constexpr const char* UCCEventStartChangeAvatar = "changeAvatar";
inline constexpr const char* UCCEventRegisterFinish = "uc_register_finish";
inline constexpr const char* UCCEventChangeAvatarSuccess = "uc_on_change_avatar_success";
inline constexpr const char* UCCRegisterFinishNotification = "UCCRegisterFinishNotification";
inline constexpr const char* UCCSelectOrgDidFinishedNotification = "UCCSelectOrgDidFinishedKey";

// Parameter keys and realm keys.
inline constexpr const char* UCCStringSuccess = "success";
inline constexpr const char* UCCParameterGuestModeKey = "ucc_parameter_guest_mode_key";
inline constexpr const char* UCCLoginUserKey = "UCCLoginUserKey";
inline constexpr const char* UCCRealmDefaultKey = "uc.vqj.jw";
inline constexpr const char* UCCRealmInitializationPasswordKey = "is_initialization_password";

// Declared properties of the component.
inline constexpr const char* UCCPropertyOrgKey = "org";
inline constexpr const char* UCCVirtualOrgKey = "v_org";
inline constexpr const char* UCCPropertyUserNamePlaceholderKey = "account_hint";
inline constexpr const char* UCCPropertyPasswordPlaceholderKey = "psw_hint";
inline constexpr const char* UCCPropertyLogoKey = "logo";
inline constexpr const char* UCCPropertyOpenNeedCompleteUserinfo = "open_need_complete_userinfo";
inline constexpr const char* UCCPropertyOpenForgetPasswordKey = "open_forget_password";
inline constexpr const char* UCCPropertyOpenRegisterAccountKey = "open_register_account";
inline constexpr const char* UCCPropertyUseIncrementOrganizationKey = "use_increment_organization";
inline constexpr const char* UCCPropertyOpenGuestModeKey = "open_guest_mode";
inline constexpr const char* UCCPropertyOpenThirdPartyLoginKey = "open_third_login";
inline constexpr const char* UCCPropertyShowThirdPartyLoginTextKey = "open_third_login_text";
inline constexpr const char* UCCPropertyShowChooseOrgKey = "show_choose_org";
inline constexpr const char* UCCPropertyShowChooseIdentityKey = "open_choose_identity";
inline constexpr const char* UCCPropertyChooseIdentityLevelKey = "choose_identity_org_name_level";
inline constexpr const char* UCCPropertyResetPasswordURIKey = "on_reset_password_button_click";
inline constexpr const char* UCCPropertySignUpURIKey = "on_account_register_button_click";
inline constexpr const char* UCCPropertyLoginSuccessPageURIKey = "login_success_page";
