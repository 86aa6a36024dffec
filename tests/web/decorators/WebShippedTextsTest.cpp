// Every text the web pages read from their bundles ships in each language, so no page shows a key.
#include <gtest/gtest.h>

#include "support/ShippedTexts.h"

namespace {

// KQPWebComponentBundle.bundle
const std::vector<std::string> kWebComponentKeys = {
    "KQPFWebComponent_Copy_Link",
    "KQPFWebComponent_Open_In_Safari",
    "KQPFWebComponent_Refresh",
    "KQPWebViewController_Back",
    "KQPWebViewController_Close",
    "KQPWebViewController_Provider",
    "KQPWebViewController_TouchScreenRefresh",
};
// Lists the placeholders a key's text has to carry. "%@" is Foundation's object placeholder: a
// translation without it would silently drop the argument when the text is formatted.
const std::map<std::string, std::vector<std::string>> kWebComponentFormats = {
    {"KQPWebViewController_Provider", {"%@"}},
};

// QYVWebViewControllerBundle.bundle
const std::vector<std::string> kPlainPageKeys = {
    "QYVWebViewController_CMP_Failse",
    "QYVWebViewController_Close",
    "QYVWebViewController_CopyLink",
    "QYVWebViewController_Mail",
    "QYVWebViewController_Message",
    "QYVWebViewController_OpenInChrome",
    "QYVWebViewController_OpenInSafari",
    "QYVWebViewController_Provider",
    "QYVWebViewController_TouchScreenRefresh",
};
// Only the provider text takes an argument here; a key that gains one needs an entry of its own.
const std::map<std::string, std::vector<std::string>> kPlainPageFormats = {
    {"QYVWebViewController_Provider", {"%@"}},
};

// QYVPluginDeviceApiBundle.bundle
const std::vector<std::string> kPluginPageKeys = {
    "QYVQYVPluginDeviceApi_Close",
    "QYVQYVPluginDeviceApi_TouchScreenRefresh",
};
// Empty because no plugin page key is expected to carry a placeholder.
const std::map<std::string, std::vector<std::string>> kPluginPageFormats = {};

}  // namespace

// The key lists are kept by hand, so a key newly read by a page is covered only once it is added
// to its list.
TEST(WebShippedTexts, TheWebComponentsKeysHaveATextInEachLanguage) {
  campus::test::expectShippedTexts("KQPWebComponentBundle.bundle", kWebComponentKeys, kWebComponentFormats);
}

// Checked against its own bundle: a similar key in another bundle, such as the provider text,
// doesn't stand in for this one.
TEST(WebShippedTexts, ThePlainPagesKeysHaveATextInEachLanguage) {
  campus::test::expectShippedTexts("QYVWebViewControllerBundle.bundle", kPlainPageKeys, kPlainPageFormats);
}

TEST(WebShippedTexts, ThePluginPagesKeysHaveATextInEachLanguage) {
  campus::test::expectShippedTexts("QYVPluginDeviceApiBundle.bundle", kPluginPageKeys, kPluginPageFormats);
}
