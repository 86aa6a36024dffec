// Every text the lottery reads from its bundle ships in each language, so its pages show no key.
#include <gtest/gtest.h>

#include "support/ShippedTexts.h"

namespace {

// The keys read from LotteryComponentBundle.bundle, and those filled as formats with their placeholders.
const std::vector<std::string> kLotteryKeys = {
    "LTLotteryRcord_MoreThan_Ninety_Nine",
    "LTLotteryRcord_No_Lottery",
    "LTLotteryRcord_Some",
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
    "Lottery_Msg_UnknownError",
};
const std::map<std::string, std::vector<std::string>> kLotteryFormats = {
    {"LTLotteryRcord_Some", {"%d"}},
    {"Lottery_Msg_UnknownError", {"%@"}},
};

}  // namespace

TEST(LotteryShippedTexts, EveryKeyThePagesReadHasATextInEachLanguage) {
  campus::test::expectShippedTexts("LotteryComponentBundle.bundle", kLotteryKeys, kLotteryFormats);
}
