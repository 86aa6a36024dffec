// Every text the backpack reads from its bundle ships in each language, so its pages show no key.
#include <gtest/gtest.h>

#include "support/ShippedTexts.h"

namespace {

// The keys read from BackpackComponentBundle.bundle, and those filled as formats with their placeholders.
const std::vector<std::string> kBackpackKeys = {
    "Backpack_Msg_NoNetwork",
    "Backpack_Msg_UnknownError",
    "BPSendGiftRecordView_Label_Text_LongPressedRecord",
    "BPSendGiftRecordView_Msg_VoiceIsTooShort",
    "BPSendGiftRecordView_Msg_CannotFindVoiceInput",
    "BPSendGiftRecordView_CreateFileError",
    "BPSendGiftRecordView_MicrophoneCannotUse_Alert_Title",
    "BPSendGiftRecordView_MicrophoneCannotUse_Alert_Msg",
    "Backpack_Msg_Confirm",
    "Backpack_Label_Title_Num",
    "BPSendGiftViewController_Label_Title_SendTo",
    "BPSendGiftViewController_Button_Text_Send",
    "BPSendGiftViewController_Label_Title_Some_Words",
    "BPSendGiftViewController_Msg_WordsOverTheLimit",
    "BPSendGiftViewController_Msg_SendCountIsEmpty",
    "BPSendGiftViewController_Msg_SendGiftRequesting",
    "BPSendGiftViewController_Msg_SendGiftSuccess",
    "BPItemDetailViewController_Button_Text_Use",
    "BPItemDetailViewController_Button_Text_Send",
    "BPMyBackpackViewController_Title",
    "BPMyBackpackViewController_Title_SelectPeople",
    "BPMyBackpackViewController_Label_Title_NoData",
    "BPMyBackpackViewController_Msg_NoFoundSelectPepole",
    "BPMyBackpackViewController_Msg_ChooseSelf_Send",
    "BPMyBackpackItemView_Label_Text_To",
    "BackpackViewController_Segment_Title_Myback",
    "BackpackViewController_Segment_Title_Giftbox",
    "BPGiftBoxCell_Button_Title_ThankGift",
    "BPGiftBoxCell_Button_Title_ReturnGift",
    "BPGiftBoxViewController_Label_Title_NoData",
    "BPGiftBoxViewController_Label_Title_Business_System",
    "BPGiftBoxViewController_Label_Title_Administrator",
    "BPGiftBoxViewController_Label_Title_N_SecondsAgo",
    "BPGiftBoxViewController_Label_Title_N_MinutesAgo",
    "BPGiftBoxViewController_Label_Title_N_HoursAgo",
    "BPGiftBoxViewController_Label_Title_Yesterday",
    "BPGiftBoxViewController_Label_Title_N_Days_Ago",
    "BPGiftBoxViewController_Label_Title_Midnight",
    "BPGiftBoxViewController_Label_Title_Before_Dawn",
    "BPGiftBoxViewController_Label_Title_dawn",
    "BPGiftBoxViewController_Label_Title_Early_Morning",
    "BPGiftBoxViewController_Label_Title_Morning",
    "BPGiftBoxViewController_Label_Title_Forenoon",
    "BPGiftBoxViewController_Label_Title_Noon",
    "BPGiftBoxViewController_Label_Title_Afternoon",
    "BPGiftBoxViewController_Label_Title_dusk",
    "BPGiftBoxViewController_Label_Title_Evening",
    "Backpack_Msg_Downloading",
    "Backpack_Msg_Requesting",
    "BPMyBackpackViewController_Msg_OpenGiftBagSuccss",
    "BPCopyGiftCouponController_copyDone",
};
const std::map<std::string, std::vector<std::string>> kBackpackFormats = {
    {"Backpack_Msg_UnknownError", {"%@"}},
    {"BPSendGiftRecordView_MicrophoneCannotUse_Alert_Msg", {"%@"}},
    {"BPSendGiftViewController_Label_Title_Some_Words", {"%lu", "%lu"}},
    {"BPSendGiftViewController_Msg_WordsOverTheLimit", {"%lu"}},
    {"BPGiftBoxViewController_Label_Title_N_SecondsAgo", {"%d"}},
    {"BPGiftBoxViewController_Label_Title_N_MinutesAgo", {"%d"}},
    {"BPGiftBoxViewController_Label_Title_N_HoursAgo", {"%d"}},
    {"BPGiftBoxViewController_Label_Title_N_Days_Ago", {"%d"}},

};

}  // namespace

TEST(BackpackShippedTexts, EveryKeyThePagesReadHasATextInEachLanguage) {
  campus::test::expectShippedTexts("BackpackComponentBundle.bundle", kBackpackKeys, kBackpackFormats);
}
