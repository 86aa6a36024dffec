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
};
const std::map<std::string, std::vector<std::string>> kBackpackFormats = {
    {"Backpack_Msg_UnknownError", {"%@"}},
    {"BPSendGiftRecordView_MicrophoneCannotUse_Alert_Msg", {"%@"}},
    {"BPSendGiftViewController_Label_Title_Some_Words", {"%lu", "%lu"}},
    {"BPSendGiftViewController_Msg_WordsOverTheLimit", {"%lu"}},
};

}  // namespace

TEST(BackpackShippedTexts, EveryKeyThePagesReadHasATextInEachLanguage) {
  campus::test::expectShippedTexts("BackpackComponentBundle.bundle", kBackpackKeys, kBackpackFormats);
}
