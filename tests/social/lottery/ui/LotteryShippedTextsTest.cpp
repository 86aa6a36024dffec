// Every text the lottery reads from its bundle ships in each language, so its pages show no key.
#include <gtest/gtest.h>

#include "support/ShippedTexts.h"

namespace {

// The keys read from LotteryComponentBundle.bundle, and those filled as formats with their placeholders.
const std::vector<std::string> kLotteryKeys = {
    "LTLotteryListViewController_Me_Try",
    "LTLotteryListViewController_More",
    "LTLotteryListViewController_No_One_Win_Tip",
    "LTLotteryListViewController_No_Prize_Data",
    "LTLotteryListViewController_Title",
    "LTLotteryPrizePickerView_Title",
    "LTLotteryRcord_MoreThan_Ninety_Nine",
    "LTLotteryRcord_No_Lottery",
    "LTLotteryRcord_Some",
    "LTLotteryResultView_Alert_Button_Title_Confirm",
    "LTLotteryResultView_Alert_Msg_WaitForSend",
    "LTLotteryResultView_Button_Title_Get",
    "LTLotteryResultView_Prize_Get",
    "LTMarqueeViewController_No_Lottery_Win_Record",
    "LTRankRecordViewController_No_Win_Message",
    "LTUserRecordPrizePickerCell_Title",
    "LTUserRecordViewController_Alert_ChoosePrizeSuccess",
    "LTUserRecordViewController_Label_Text_AlreadyGet",
    "LTUserRecordViewController_Label_Text_NoHistory",
    "LTUserRecordViewController_Label_Text_ToBeDelivered",
    "LTUserRecordViewController_Label_Text_WaitForSend",
    "LTUserRecordViewController_Title",
    "LotteryViewController_Alert_GetFail",
    "LotteryViewController_Alert_Msg_GetLotteryTimeError",
    "LotteryViewController_Alert_Msg_NoJackpot",
    "LotteryViewController_Alert_Msg_NoLotteryTimes",
    "LotteryViewController_Alert_Msg_NotMatchPrizeComb",
    "LotteryViewController_Alert_NoCultivateSystem",
    "LotteryViewController_Button_Title_MyLotteryRecord",
    "LotteryViewController_Title",
    "Lottery_Label_Text_EighthPrize",
    "Lottery_Label_Text_FifthPrize",
    "Lottery_Label_Text_FirstPrize",
    "Lottery_Label_Text_FourthPrize",
    "Lottery_Label_Text_MementoPrize",
    "Lottery_Label_Text_NinthPrize",
    "Lottery_Label_Text_SecondPrize",
    "Lottery_Label_Text_SeventhPrize",
    "Lottery_Label_Text_SixthPrize",
    "Lottery_Label_Text_SpecialPrize",
    "Lottery_Label_Text_TenthPrize",
    "Lottery_Label_Text_ThirdPrize",
    "Lottery_Msg_NoNetwork",
    "Lottery_Msg_Requesting",
    "Lottery_Msg_UnknownError",
};
// Maps a key to the placeholders its text is filled through. The three keys are also in
// `kLotteryKeys`, so a key that becomes a format belongs in both lists. `%@` takes a text: the
// draw page fills `LTLotteryResultView_Prize_Get` with the prize name, such as "Kite". A
// translation that lost its placeholder would show the sentence without that name.
const std::map<std::string, std::vector<std::string>> kLotteryFormats = {
    {"LTLotteryRcord_Some", {"%d"}},
    {"LTLotteryResultView_Prize_Get", {"%@"}},
    {"Lottery_Msg_UnknownError", {"%@"}},
};

}  // namespace

// The helper gets the bundle name, the keys and the formats, and no key is collected from the
// pages themselves. A page that starts reading a new key is therefore covered only once the key is
// added to `kLotteryKeys`, and to `kLotteryFormats` when it is filled with values. Keys are
// compared as exact text, so odd spellings such as `LTLotteryRcord_Some` have to match what the
// pages ask for.
TEST(LotteryShippedTexts, EveryKeyThePagesReadHasATextInEachLanguage) {
  campus::test::expectShippedTexts("LotteryComponentBundle.bundle", kLotteryKeys, kLotteryFormats);
}
