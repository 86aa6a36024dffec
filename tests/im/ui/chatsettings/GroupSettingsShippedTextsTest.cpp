// Every text the group settings page's picture grid and avatar change read ships in each language.
#include <gtest/gtest.h>

#include "support/ShippedTexts.h"

// The keys carry the prefixes of several pages, yet they are looked up in one bundle. The list is
// kept by hand, so a text newly read by the grid or the avatar change has to be added here too.
TEST(GroupSettingsShippedTexts, ThePictureGridAndTheAvatarChangeHaveATextInEachLanguage) {
  campus::test::expectShippedTexts(
      "IMSComponentBundle.bundle",
      {"GroupChatManageViewController_up_avatar", "GroupChatManageViewController_up_success",
       "TASMVwCtrlPeopleAlbum_hub_Msg_CannotOpenAlbum", "TASMVwCtrlPeopleAlbum_hub_Msg_AccessAlbumFailed",
       "PictureCellHandler_Sava_to_Image", "PictureCellHandler_Open_in_Safari",
       "PictureCellHandler_Extract_QR_Code", "PictureCellHandler_Image_Url_Empty",
       "PersonChatManageViewController_AllPictures_title",
       "PublicAccountDetailViewController_clear_chat_records_success", "Common_msg_Cancel"});
}

// These are the texts for a group info or file list that did not load, with the one for loading
// again. They stand in their own test so that a failure tells which set lacks a text.
TEST(GroupSettingsShippedTexts, WhatCouldNotLoadHasATextInEachLanguage) {
  campus::test::expectShippedTexts(
      "IMSComponentBundle.bundle",
      {"GroupChatManageViewController_group_info_not_loaded", "GroupChatManageViewController_load_again",
       "IMContactFileViewController_files_not_loaded"});
}
