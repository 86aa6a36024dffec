// Every text the app box reads from its bundle ships in each language, so its pages show no key.
#include <gtest/gtest.h>

#include "support/ShippedTexts.h"

namespace {

// The keys read from AppBoxComponentBundle.bundle, and those filled as formats with their placeholders.
const std::vector<std::string> kAppBoxKeys = {
    "AppBox",
    "Cancle",
    "ConfigError",
    "DefaultNewContent",
    "Down",
    "Download",
    "Downloading",
    "ForceUpdate",
    "Go",
    "InstallFinish",
    "KeyWord",
    "LoadDataFailed",
    "NetworkBroken",
    "NewContent",
    "NoSearchResult",
    "Search",
    "SearchApp",
    "Searching",
    "Tips",
    "UpdateAvilable",
    "UpdateRightNow",
    "Version",
    "VersionResumeFailed",
};
const std::map<std::string, std::vector<std::string>> kAppBoxFormats = {};

}  // namespace

TEST(AppBoxShippedTexts, EveryKeyThePagesReadHasATextInEachLanguage) {
  campus::test::expectShippedTexts("AppBoxComponentBundle.bundle", kAppBoxKeys, kAppBoxFormats);
}
