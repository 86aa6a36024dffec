// Every text the flower pages read from their bundle ships in each language, so no page shows a key.
#include <gtest/gtest.h>

#include "support/ShippedTexts.h"

namespace {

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
};
const std::map<std::string, std::vector<std::string>> kFlowerFormats = {
    {"SendFlower_Msg_UnknownError", {"%@"}},
    {"SFSendFlowerViewController_SendToWho", {"%@"}},
    {"SFSendFlowerViewController_FlowerLeft", {"%ld"}},
};

}  // namespace

TEST(SendFlowerShippedTexts, EveryKeyThePagesReadHasATextInEachLanguage) {
  campus::test::expectShippedTexts("SendFlowerComponentBundle.bundle", kFlowerKeys, kFlowerFormats);
}
