// Every text the user centre's pages read from its bundle ships in each language, so no page shows a key.
#include <gtest/gtest.h>

#include "support/ShippedTexts.h"

namespace {

// The keys the code reads.
const std::vector<std::string> kKeys = {
    "UC/PASSWORD_SAME",
    "UCCChangePasswordViewController_change_initial_password_inform",
    "UCCChangePasswordViewController_change_password_button_title",
    "UCCChangePasswordViewController_change_password_failure",
    "UCCChangePasswordViewController_change_password_success",
    "UCCChangePasswordViewController_change_password_success_mark_kept",
    "UCCChangePasswordViewController_initial_navigation_title",
    "UCCChangePasswordViewController_new_password_and_repear_password_not_same",
    "UCCChangePasswordViewController_new_password_field_placeholder",
    "UCCChangePasswordViewController_normal_navigation_title",
    "UCCChangePasswordViewController_original_password_field_placeholder",
    "UCCChangePasswordViewController_repeat_password_field_placehodler",
    "UCCCharacterSelectionViewController_Confirm",
    "UCCCharacterSelectionViewController_Select_A_Character_Please",
    "UCCCharacterSelectionViewController_Select_Character",
    "UCCCharacterSelectionViewController_Update_Fail",
    "UCCCountDownButton_get_msg_code",
    "UCCCountDownButton_resend_msg_code",
    "UCCCountDownButton_resend_msg_code_percent",
    "UCCHandlerChangeAvatar_Camera_Cant_Access",
    "UCCHandlerChangeAvatar_Cancel",
    "UCCHandlerChangeAvatar_Change_Avatar",
    "UCCHandlerChangeAvatar_Change_Avatar_Fail",
    "UCCHandlerChangeAvatar_Change_Avatar_Success",
    "UCCHandlerChangeAvatar_Change_Camera_Setting",
    "UCCHandlerChangeAvatar_Change_Photo_Setting",
    "UCCHandlerChangeAvatar_Changing_Avatar",
    "UCCHandlerChangeAvatar_Confirm",
    "UCCHandlerChangeAvatar_Photo_Library_Cant_Access",
    "UCCHandlerChangeAvatar_Pick_Photo",
    "UCCHandlerChangeAvatar_Show_Big_Photo",
    "UCCHandlerChangeAvatar_Take_Photo",
    "UCCLoginViewController_forget_password",
    "UCCLoginViewController_login",
    "UCCLoginViewController_loginName",
    "UCCLoginViewController_logining",
    "UCCLoginViewController_password",
    "UCCLoginViewController_register",
    "UCCLoginViewConttroller_qq_login",
    "UCCLoginViewConttroller_wechat_login",
    "UCCLoginViewConttroller_weibo_login",
    "UCCLogout_loading",
    "UCCRegisterForInfoViewController_commit",
    "UCCRegisterForInfoViewController_complete_info",
    "UCCRegisterForInfoViewController_input_nick_name",
    "UCCRegisterForInfoViewController_modify_failure",
    "UCCRegisterForInfoViewController_modify_success",
    "UCCRegisterForInfoViewController_modifying_user_info",
    "UCCRegisterForInfoViewController_nick_name",
    "UCCRegisterViewController_check_password",
    "UCCRegisterViewController_commit",
    "UCCRegisterViewController_dont_start_with_character",
    "UCCRegisterViewController_empty_phoneNumber",
    "UCCRegisterViewController_input_password",
    "UCCRegisterViewController_input_password_again",
    "UCCRegisterViewController_next_step",
    "UCCRegisterViewController_password_contain_illegal_character",
    "UCCRegisterViewController_password_not_in_range",
    "UCCRegisterViewController_password_not_match",
    "UCCRegisterViewController_register",
    "UCCRegisterViewController_registering",
    "UCCRegisterViewController_set_password",
    "UCCRegisterViewController_username_contain_illegal_character",
    "UCCRegisterViewController_username_not_in_range",
    "UCCResertPasswordViewController_check_password",
    "UCCResertPasswordViewController_commit",
    "UCCResertPasswordViewController_empty_phoneNumber",
    "UCCResertPasswordViewController_find_password",
    "UCCResertPasswordViewController_input_password",
    "UCCResertPasswordViewController_input_password_again",
    "UCCResertPasswordViewController_password_not_match",
    "UCCResertPasswordViewController_resertting_password",
    "UCCResertPasswordViewController_reset_password_success",
    "UCCResertPasswordViewController_set_password",
    "UCC_Msg_NoNetwork",
    "UCC_Msg_UnknownError",
};

// The texts the code fills as formats, with their placeholders in order.
const std::map<std::string, std::vector<std::string>> kFormats = {
    {"UCCCountDownButton_resend_msg_code_percent", {"%lld"}},
    {"UCC_Msg_UnknownError", {"%@"}},
};

}  // namespace

// A page that finds no text for its key shows the key itself, as the cases of
// UCTextValidatorNoticeTest expect where no text was written, so a gap raises no error at run time
// and has to be caught here. The list is kept by hand: a key newly read by a page is checked once
// it is added to kKeys, and one left out goes unnoticed. Texts are looked up by the exact string,
// so a spelling such as repeat_password_field_placehodler belongs to the key and has to stay the
// same in the code, in this list and in each language.
TEST(UCShippedTexts, EveryKeyThePagesReadHasATextInEachLanguage) {
  // A key filled as a format stands in both lists, in kKeys for its text and in kFormats for its
  // placeholders, so a new format needs both entries. The placeholder has to fit the argument the
  // code passes: %lld takes a 64-bit integer and %@ an object, and a translation with another one
  // in its place would read the argument wrongly. In "Resend in %llds" the placeholder is %lld and
  // the s is plain text, so 59 gives "Resend in 59s". Order matters once a text has two
  // placeholders, because arguments are matched by position.
  campus::test::expectShippedTexts("UCComponentBundle.bundle", kKeys, kFormats);
}
