// Every text the main shell reads from its bundle ships in each language, so the shell shows no key.
#include <gtest/gtest.h>

#include "support/ShippedTexts.h"

namespace {

// The keys read from KQPMainComponentBundle.bundle, and those filled as formats with their placeholders.
const std::vector<std::string> kMainKeys = {
    "KQPConfigTabBarItemViewController_navigation_title",
    "KQPConfigTabBarItemViewController_option_tab",
    "KQPConfigTabBarItemViewController_selected_tab",
    "KQPMainContainerViewController_account_expire_login_again",
    "KQPMainContainerViewController_offline_notice",
    "KQPMainContainerViewController_sure",
};
const std::map<std::string, std::vector<std::string>> kMainFormats = {};

}  // namespace

TEST(KQPMainShippedTexts, EveryKeyTheShellReadsHasATextInEachLanguage) {
  campus::test::expectShippedTexts("KQPMainComponentBundle.bundle", kMainKeys, kMainFormats);
}
