// Every text the me page reads from its bundle ships in each language, so the page shows no key.
#include <gtest/gtest.h>

#include "support/ShippedTexts.h"

namespace {

// The keys read from MeComponentBundle.bundle, and those filled as formats with their placeholders.
const std::vector<std::string> kMeKeys = {
    "MeBottomView_AddFriend_Button_Title",
    "MeBottomView_Chat_Button_Title",
    "MeComponent_Click_To_Load",
    "MeComponent_Msg_NetError",
    "MeComponent_Msg_UnknownError",
    "MeComponent_Request_Failed",
    "MeQRCodeViewController_Repost",
    "MeQRCodeViewController_SaveImage",
    "MeQRCodeViewController_Title_Me",
    "MeQRCodeViewController_Title_TA",
    "MeViewController_Menu_Setting",
    "MeViewController_Nav_Other_Title",
    "MeViewController_Nav_Title",
    "Me_Common_Building",
    "Me_Common_Cancle",
    "Me_Common_YES",
};
const std::map<std::string, std::vector<std::string>> kMeFormats = {
    {"MeComponent_Msg_UnknownError", {"%@"}},
};

}  // namespace

TEST(MeShippedTexts, EveryKeyThePageReadsHasATextInEachLanguage) {
  campus::test::expectShippedTexts("MeComponentBundle.bundle", kMeKeys, kMeFormats);
}
