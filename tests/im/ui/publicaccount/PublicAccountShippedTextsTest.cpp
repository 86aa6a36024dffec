// Every text the public-account pages show has a translation in each shipped language.
#include <gtest/gtest.h>

#include "support/ShippedTexts.h"

namespace {

// Lists the text keys of the public-account pages and hands them, with the placeholders some of
// them need, to the shared check of the shipped languages. The list is kept by hand, so a key that
// a page starts to use is covered here only once it is added. Keys are matched as exact strings,
// including their mixed case and the slash in the error key.
const std::vector<std::string> kKeys = {
    "ChatViewController_toolBarView_RoamingMsg",
    "CommonSearchComponent_Loading",
    "Common_msg_Cancel",
    "Common_msg_Confirm",
    "Common_msg_Title",
    "IMSDK/NET_REQUEST_FAIL",
    "PersonChatManageViewController_top_chat",
    "PublicAccountAddSearchCell_attention_member_number",
    "PublicAccountAddViewController_add_the_public",
    "PublicAccountAddViewController_input_the_public_name",
    "PublicAccountAddViewController_recommended_title",
    "PublicAccountAddViewController_search_loading",
    "PublicAccountAddViewController_search_the_public_enjoy_more_service",
    "PublicAccountAddViewController_sorry_to_search_relate_public",
    "PublicAccountDetailCellHandler_look_over_msg",
    "PublicAccountDetailViewController_are_you_sure_to_clear_chat_records",
    "PublicAccountDetailViewController_attention",
    "PublicAccountDetailViewController_attention_cancel_can_not_enjoy_service",
    "PublicAccountDetailViewController_attentioning",
    "PublicAccountDetailViewController_cancel_attentioning",
    "PublicAccountDetailViewController_cancel_collecting",
    "PublicAccountDetailViewController_cancel_collection",
    "PublicAccountDetailViewController_clear_chat_records",
    "PublicAccountDetailViewController_clear_chat_records_success",
    "PublicAccountDetailViewController_collecting",
    "PublicAccountDetailViewController_collection",
    "PublicAccountDetailViewController_collection_cancel_can_not_enjoy_service",
    "PublicAccountDetailViewController_no_I_think_again",
    "PublicAccountDetailViewController_receive_message",
    "PublicAccountDetailViewController_the_public_info",
    "PublicAccountDetailViewController_yes_I_want_to_cancel",
    "PublicAccountListViewController_Empty_List",
    "PublicAccountListViewController_club_activity",
    "PublicAccountListViewController_colorful_life",
    "PublicAccountListViewController_publicAccount_already_cancel",
    "PublicAccountListViewController_school_services",
    "PublicAccountListViewController_the_public",
    "PublicAccountSearchComponent_search_the_public",
    "Search_Result_Empty",
    "TASMVwCtrlPeopleHome_btn_Title_CancelFocus",
};

// Keys whose text has a value put into it, with the placeholder it needs. For Search_Result_Empty
// the value is the typed text, so a translation that lost its "%@" would no longer show what was
// searched for. Each key here also stands in kKeys; a new text with a value belongs in both.
const std::map<std::string, std::vector<std::string>> kFormats = {
    {"PublicAccountAddSearchCell_attention_member_number", {"%@"}},
    {"PublicAccountAddViewController_sorry_to_search_relate_public", {"%@"}},
    {"PublicAccountDetailViewController_attention_cancel_can_not_enjoy_service", {"%@"}},
    {"PublicAccountDetailViewController_collection_cancel_can_not_enjoy_service", {"%@"}},
    {"Search_Result_Empty", {"%@"}},
};

TEST(PublicAccountShippedTexts, EveryKeyThePagesReadHasATextInEachLanguage) {
  // The first argument names the resource bundle whose texts are checked, so keys kept in a
  // different bundle do not belong in these lists.
  campus::test::expectShippedTexts("IMSComponentBundle.bundle", kKeys, kFormats);
}

}  // namespace
