// Every text the forum reads from its bundle ships in each language, so no screen shows a key.
#include <gtest/gtest.h>

#include "social/forum/common/ForumComponentHelper.h"
#include "social/forum/common/ForumPostProgress.h"
#include "social/forum/common/ForumSelectAtPersonMethods.h"
#include "support/ShippedTexts.h"

namespace {

// The keys the code names as constants.
const std::vector<std::string> kNamedKeys = {
    ForumPostProgress::kYearMonthDayKey,    ForumPostProgress::kMonthDayKey,
    ForumPostProgress::kYesterdayKey,       ForumPostProgress::kDayBeforeYesterdayKey,
    ForumPostProgress::kBeforeXHourKey,     ForumPostProgress::kBeforeXMinuteKey,
    ForumPostProgress::kMomentAgoKey,       ForumPostProgress::kCountLevelOneKey,
    ForumPostProgress::kCountLevelTwoKey,   ForumPostProgress::kCountLevelThreeKey,
    ForumPostProgress::kCountLevelFourKey,  ForumComponentHelper::kNoNetworkKey,
    ForumComponentHelper::kUnknownErrorKey, ForumComponentHelper::kEmptyErrorKey,
    ForumSelectAtPersonMethods::kTitleKey,
};

// The keys the code reads as literals.
const std::vector<std::string> kKeys = {
    "ForumCommon.CountLevelFour",
    "ForumCommon.CountLevelOne",
    "ForumCommon.CountLevelThree",
    "ForumCommon.CountLevelTwo",
    "ForumCommon.FinePostTag",
    "ForumCommon.NoNetWorkTip",
    "ForumCommon.TopPostTag",
    "ForumCommon.URLTip",
    "ForumCommon.UnknowError",
    "ForumComponent.ApprovNeedString",
    "ForumComponent.ApprovNotNeedString",
    "ForumPanelPicturesView.tip",
    "ForumPostProgress.AMomentAgo",
    "ForumPostProgress.BeforeXHour",
    "ForumPostProgress.BeforeXMinute",
    "ForumPostProgress.MonthDay",
    "ForumPostProgress.TheDayBeforeYesterday",
    "ForumPostProgress.YearMonthDay",
    "ForumPostProgress.Yesterday",
    "MicroBlogEditComponent.networkError",
    "PostGetMoreCommentSubCell.tip",
    "PostInfoSubCell.deleteFailed",
    "PostInfoSubCell.resend2",
    "PostInfoSubCell.sending",
    "SeciontPostCellHandler.ButtonTitle",
    "SectionMemberListViewController.AtTitle",
    "SectionPostCellHandler.NoPostTip",
};

// The texts the code fills as formats, with their placeholders in order.
const std::map<std::string, std::vector<std::string>> kFormats = {
    {"ForumCommon.CountLevelFour", {"%.1f"}},  {"ForumCommon.CountLevelOne", {"%d"}},
    {"ForumCommon.CountLevelThree", {"%d"}},   {"ForumCommon.CountLevelTwo", {"%.1f"}},
    {"ForumCommon.UnknowError", {"%@"}},       {"ForumPanelPicturesView.tip", {"%ld", "%ld"}},
    {"ForumPostProgress.BeforeXHour", {"%d"}}, {"ForumPostProgress.BeforeXMinute", {"%d"}},
};

}  // namespace

// Runs without the forum fixtures, because their sandbox replaces the resources folder, and the
// text fixture fills it with made-up texts. The lists are kept by hand: a key that new forum code
// reads is checked only once it has been added to `kKeys` or `kNamedKeys`.
TEST(ForumShippedTexts, EveryKeyTheForumReadsHasATextInEachLanguage) {
  // Works on a copy, since `kKeys` is constant.
  std::vector<std::string> keys = kKeys;
  // The lists are joined without removing duplicates, so a key that stands in both is simply
  // passed twice.
  keys.insert(keys.end(), kNamedKeys.begin(), kNamedKeys.end());
  // The formats are a subset of the keys. A text the code fills by position needs its placeholders
  // in the listed order and type, as the picture strip's tip does with its two "%ld". Keys for
  // date patterns, such as the year, month and day one, are filled by a date formatter instead and
  // so have no entry in `kFormats`.
  campus::test::expectShippedTexts("ForumComponentBundle.bundle", keys, kFormats);
}
