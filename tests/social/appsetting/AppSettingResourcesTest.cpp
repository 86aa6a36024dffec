// What the app ships for the settings component: a text for every key in each language, the
// skin's images and colours, and a version history the page can read.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/base/Value.h"
#include "platform/image/Image.h"
#include "platform/ui/LocalizedStrings.h"

namespace {

namespace fs = std::filesystem;

// Gives an empty string when the variable is not set. Both tests skip before calling it in that
// case, and a new test should do the same.
std::string shipped(const std::string& relative) {
  const char* root = std::getenv("CAMPUS_RESOURCES");
  return root ? (fs::path(root) / relative).string() : std::string();
}
// A file that cannot be opened gives an empty string and no error, so a missing resource only
// shows in the checks on the parsed content. Binary mode keeps the bytes as they are on disk.
std::string read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(AppSettingResources, EveryTextKeyHasATextInEachLanguage) {
  if (!std::getenv("CAMPUS_RESOURCES")) GTEST_SKIP() << "CAMPUS_RESOURCES is not set";
  for (const char* language : {"zh-Hans", "en"}) {
    plat::Error error;
    // Table and error are new for each language, so one language's result cannot hide a problem in
    // the other.
    const auto table =
        plat::LocalizedStrings::parse(read(shipped(std::string("AppSettingComponentBundle.bundle/") +
                                                   language + ".lproj/Localizable.strings")),
                                      &error);
    EXPECT_TRUE(error.empty()) << language;
    // The list is kept by hand: a key the component starts to use is checked only once it is added
    // here.
    for (const char* key : {"Setting",
                            "AppSetting",
                            "More",
                            "UserZone",
                            "BottomTabConfig",
                            "IMConfig",
                            "ChangePassword",
                            "MoreApp",
                            "Update",
                            "NewVersionTip",
                            "VersionHistory",
                            "ClearCache",
                            "UploadLog",
                            "LogOut",
                            "NetworkFault",
                            "Uploading",
                            "LogUploadSuccess",
                            "LogUploadFail",
                            "FindNotUploadedLog",
                            "Cancel",
                            "StopAndUploadNew",
                            "ContinueUploadOld",
                            "GetCaching",
                            "ClearCaching",
                            "ClearCacheComplete"}) {
      // A key with an empty text counts as missing, since the row or button using it would show
      // nothing. The check is not fatal, so one run reports every gap in both languages.
      const auto it = table.find(key);
      EXPECT_TRUE(it != table.end() && !it->second.empty()) << language << ": " << key;
    }
  }
}

TEST(AppSettingResources, TheSkinAndTheVersionHistoryAreReadable) {
  if (!std::getenv("CAMPUS_RESOURCES")) GTEST_SKIP() << "CAMPUS_RESOURCES is not set";
  const std::string skin = shipped("rar.od.irodov.appsetting_skin.bundle");
  // Each image is loaded by name from the skin bundle, and a file that is absent or cannot be
  // decoded should come back empty.
  for (const char* image :
       {"appsetting_arrow.png", "appsetting_msgUnreadRemind.png", "appsetting_buttonRed.png"})
    EXPECT_FALSE(plat::Image::named(image, skin).isEmpty()) << image;
  const plat::Value colors = plat::Value::fromPropertyList(read(skin + "/color.plist"));
  // Only the presence of a text value is checked, not the colour it describes.
  for (const char* key :
       {"setting_section_title", "setting_cell_selected", "setting_cell_titleLabel_text",
        "setting_cell_rightLabel_text", "versionHistroy_section_title", "versionHistroy_cell_label_text"})
    EXPECT_TRUE(colors[key].isString()) << key;
  const plat::Value history = plat::Value::fromJSON(read(shipped("ci/version_hist.json")));
  // Fatal, because the size checked next counts history entries only if the value is an array. An
  // empty array fails too, as the page would have nothing to list.
  ASSERT_TRUE(history.isArray());
  EXPECT_GE(history.size(), 1u);
}

}  // namespace
