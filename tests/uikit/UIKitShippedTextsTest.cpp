// Every text the shared views read from their bundles ships in each language, so they show no key.
#include <gtest/gtest.h>

#include "support/ShippedTexts.h"

namespace {

// The keys read from QYVActivityViewControllerBundle.bundle, and those filled as formats with their
// placeholders.
const std::vector<std::string> kActivityKeys = {
    "QYVActivity_ChangeFont",      "QYVActivity_Facebook",     "QYVActivity_InitError",
    "QYVActivity_Refresh",         "QYVActivity_Report",       "QYVActivity_ShareToFriend",
    "QYVActivity_ShareToTimeLine", "QYVActivity_TencentWeibo", "QYVActivity_Twitter",
    "QYVActivity_Weibo",
};
const std::map<std::string, std::vector<std::string>> kActivityFormats = {};

// The keys read from QYVPullRefreshViewBundle.bundle, and those filled as formats with their placeholders.
const std::vector<std::string> kPullRefreshKeys = {
    "QYVLoadMoreContentView_NoMoreData",
    "QYVLoadMoreContentView_PullToLoadMore",
    "QYVLoadMoreContentView_RleaseToRefresh",
};
const std::map<std::string, std::vector<std::string>> kPullRefreshFormats = {};

const std::vector<std::string> kPersonChangeKeys = {"QYVPersonChange_not_saved"};

}  // namespace

TEST(UIKitShippedTexts, TheActivitySheetsKeysHaveATextInEachLanguage) {
  campus::test::expectShippedTexts("QYVActivityViewControllerBundle.bundle", kActivityKeys, kActivityFormats);
}

TEST(UIKitShippedTexts, ThePullToRefreshKeysHaveATextInEachLanguage) {
  campus::test::expectShippedTexts("QYVPullRefreshViewBundle.bundle", kPullRefreshKeys, kPullRefreshFormats);
}

TEST(UIKitShippedTexts, ThePersonChangeNoticeHasATextInEachLanguage) {
  campus::test::expectShippedTexts("QYVPersonChangeBundle.bundle", kPersonChangeKeys, {});
}
