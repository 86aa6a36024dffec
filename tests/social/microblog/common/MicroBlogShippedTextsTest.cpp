// Every text the microblog reads from its bundle ships in each language, so no screen shows a key.
#include <gtest/gtest.h>

#include "social/microblog/common/MicroBlogBaseCellHandler.h"
#include "social/microblog/common/MicroBlogCommonMethods.h"
#include "social/microblog/common/MicroBlogComponentHelper.h"
#include "social/microblog/common/MicroBlogComponentSettings.h"
#include "social/microblog/common/MicroblogBaseWeiboCell.h"
#include "social/microblog/common/MicroblogMenuListStoreManager.h"
#include "social/microblog/common/MicroblogSelectAtPersonMethods.h"
#include "support/ShippedTexts.h"

namespace {

// The keys the code names as constants.
const std::vector<std::string> kNamedKeys = {
    MicroBlogComponentHelper::kCommonTitleKey,
    MicroBlogComponentHelper::kUnknownErrorKey,
    MicroBlogComponentHelper::kRequestFailedKey,
    MicroBlogComponentHelper::kNoConnectionKey,
    MicroBlogBaseCellHandler::kNoDataKey,
    MicroblogMenuListStoreManager::kMyFollowTitleKey,
    MicroblogMenuListStoreManager::kHotListTitleKey,
    MicroblogMenuListStoreManager::kOrgSwitchTitleKey,
    MicroBlogComponentSettings::kDefaultSquareTitleKey,
    MicroBlogCommonMethods::kLinkElementTitleKey,
    MicroBlogCommonMethods::kNetworkErrorKey,
    MicroBlogCommonMethods::kTextElementTitleKey,
    MicroblogSelectAtPersonMethods::kTitleKey,
    "MicroBlogShareEditViewController.share",
    MicroBlogBaseCellHandler::kCmpFailedKey,
    MicroBlogBaseCellHandler::kVoteClosedKey,
    MicroBlogBaseCellHandler::kVoteNothingChosenKey,
    MicroBlogBaseCellHandler::kVoteSuccessKey,
    MicroBlogBaseCellHandler::kDeletedKey,
    MicroblogBaseWeiboCell::kGlanceFormatKey,
    MicroblogBaseWeiboCell::kForwardAlertButtonKey,
};

// The keys the code reads as literals.
const std::vector<std::string> kKeys = {
    "AtMyReplyViewController.loadData",
    "AtMyReplyViewController.uiRootMicroblog1",
    "MicroBlogCommon.UnknowError",
    "MicroBlogComponent.commonTitle",
    "MicroBlogDetailViewController.countConversion1",
    "MicroBlogDetailViewController.countConversion2",
    "MicroBlogDetailViewController.countConversion3",
    "MicroBlogDetailViewController.countConversion4",
    "MicroBlogEditDecorator.dateformatter1",
    "MicroBlogEditDecorator.dateformatter2",
    "MicroBlogEditDecorator.dateformatter3",
    "MicroBlogEditDecorator.dateformatter4",
    "MicroBlogEditDecorator.dateformatter5",
    "MicroBlogEditDecorator.dateformatter6",
    "MicroBlogEditDecorator.linkElementTitle",
    "MicroBlogEditDecorator.networkError",
    "MicroBlogEditDecorator.textElementTitle",
    "MicroBlogViewController.DropDown1",
    "MicroBlogViewController.DropDown2",
    "MicroblogHotListViewController_Title",
    "MicroblogMsgCommentInfo_Tip",
    "MicroblogViewController_Menu_More_ORG",
    "Microblog_Common_No_Data_Now",
    "Microblog_Forward_Tip",
    "Microblog_ShareWeibo_TipText",
    "SquareComponent_Request_Failed",
};

// The texts the code fills as formats, with their placeholders in order.
const std::map<std::string, std::vector<std::string>> kFormats = {
    {"MicroBlogCommon.UnknowError", {"%@"}},
    {"MicroBlogDetailViewController.countConversion1", {"%d"}},
    {"MicroBlogDetailViewController.countConversion2", {"%.1f"}},
    {"MicroBlogDetailViewController.countConversion3", {"%d"}},
    {"MicroBlogDetailViewController.countConversion4", {"%.1f"}},
    {"MicroBlogEditDecorator.dateformatter5", {"%d"}},
    {"MicroblogMsgCommentInfo_Tip", {"%@"}},
    {"MessageBoxViewController.drawGlanceNumTitle", {"%d"}},
};

}  // namespace

// Works from the hand-kept lists above and doesn't search the sources, so a text newly read by the
// microblog is covered only once its key is added: to kNamedKeys if the code has a constant for
// it, otherwise to kKeys. Using the constant keeps the list right when the key's value changes,
// while a literal has to be changed in both places. A plain TEST is enough, as no user, clock or
// skin is involved.
TEST(MicroBlogShippedTexts, EveryKeyTheMicroblogReadsHasATextInEachLanguage) {
  // A copy, because the list itself is constant and the named keys still have to be joined to it.
  std::vector<std::string> keys = kKeys;
  // Both lists go into a single check, so a key is held to the same demands whichever way the code
  // names it.
  keys.insert(keys.end(), kNamedKeys.begin(), kNamedKeys.end());
  // A text that is filled in also needs its entry in kFormats. Arguments are matched to
  // placeholders by position and kind, so a translation with "%d" where the code supplies text for
  // "%@" would break at run time although the key exists. For the same reason "%.1f" and "%d"
  // aren't interchangeable in the count texts: one takes a fraction such as 1.9, the other a whole
  // number.
  campus::test::expectShippedTexts("MicroBlogComponentBundle.bundle", keys, kFormats);
}
