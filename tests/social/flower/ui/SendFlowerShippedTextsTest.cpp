// Every text the flower pages read from their bundle ships in each language, so no page shows a key.
#include <gtest/gtest.h>

#include "support/ShippedTexts.h"

namespace {

// Names the texts of the flower pages by key and hands the list to one shared check, together with
// the flower bundle's name and the placeholders that some of the texts carry. The single test
// holds no logic of its own: both tables are constants, and a key is covered only if it stands in
// this list. A page that starts to read a new key therefore needs a new line here.
const std::vector<std::string> kFlowerKeys = {
    "SendFlower_Msg_NoNetwork",
    "SendFlower_Msg_UnknownError",
    "SFSendFlowerViewController_SendToWho",
    "SFSendFlowerViewController_Cancel",
    "SFSendFlowerViewController_Send",
    "SFSendFlowerViewController_FlowerLeft",
    "SFSendFlowerViewController_FlowerLeftRequesting",
    "SFSendFlowerViewController_NoFlower",
    "SFSendFlowerViewController_SendFlowerRequesting",
    "SFSendFlowerViewController_Msg_SendFlowerSuccess",
    "SFSendFlowerViewController_Msg_ReceivePoint",
    "SFChatMessageView_NoMessage",
    "SFThankController_UseCustomThank",
    "SendFlower_Label_Title_NoData",
    "SFFlowerManageViewController_Title",
    "SFFlowerManageViewController_WhoSendMe",
    "SFFlowerManageViewController_ISendWho",
    "SFFlowerManageViewController_Other",
    "SFFlowerManageViewController_Most",
    "SFFlowerManageViewController_Newest",
    "SFSendFlowerTaskViewController_Title",
    "SFSendFlowerTaskViewController_Button_Refresh",
    "SFFlowerMessageViewController_MBP_Loading",
    "SFFlowerMessageCellView_Ask_Title",
    "SFFlowerMessageCellView_Thank_Title",
    "SFFlowerMessageCellView_Ask_Remark",
    "SFFlowerMessageCellView_Thank_Remark",
    "SFFlowerMessageCellView_ContenCantEmpty",
    "SFFlowerMessageCellView_WordsOverTheLimit",
    "SFFlowerMessageViewController_PressForRecord",
    "SFFlowerMessageViewController_PressEndForRecord",
    "SFFlowerMessageViewController_AlertView_Confirm",
    "SFFlowerMessageViewController_AlertView_Cancel",
    "SFFlowerMessageViewController_AlertView_Reminder",
    "SFFlowerMessageViewController_AlertView_Delete",
    "SFFlowerMessageViewController_AlertView_Upload",
    "SFFlowerMessageViewController_Flower",
    "SFFlowerMessageViewController_LeftFlower",
    "SFFlowerMessageViewController_MBP_Handing",
    "SFFlowerMessageViewController_MBP_CannotFindInput",
    "SFFlowerMessageViewController_MBP_TooShort",
    "SFFlowerMessageViewController_MicrophoneCannotUse_Alert_Title",
    "SFFlowerMessageViewController_MicrophoneCannotUse_Alert_Msg",
    "AudioRecordingView_WarnLabel",
};
// The texts that take arguments, with their placeholders in order. A format reads its arguments by
// these signs, so a translation with %@ where the caller passes a number would treat that number
// as an object. WordsOverTheLimit takes two integers and so lists %d twice. Each key here also
// stands in kFlowerKeys.
const std::map<std::string, std::vector<std::string>> kFlowerFormats = {
    {"SendFlower_Msg_UnknownError", {"%@"}},
    {"SFSendFlowerViewController_SendToWho", {"%@"}},
    {"SFSendFlowerViewController_FlowerLeft", {"%ld"}},
    {"SFFlowerMessageCellView_WordsOverTheLimit", {"%d", "%d"}},
    {"SFFlowerMessageViewController_LeftFlower", {"%ld"}},
    {"SFFlowerMessageViewController_MicrophoneCannotUse_Alert_Msg", {"%@"}},
};

}  // namespace

TEST(SendFlowerShippedTexts, EveryKeyThePagesReadHasATextInEachLanguage) {
  // Keys without an entry in kFlowerFormats, such as SFSendFlowerViewController_Cancel, go in with
  // no placeholders named.
  campus::test::expectShippedTexts("SendFlowerComponentBundle.bundle", kFlowerKeys, kFlowerFormats);
}
