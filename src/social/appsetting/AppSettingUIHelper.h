#pragma once
// The settings component's resource bundle and texts, its skin, the text measure of the version
// history, and the one red dot on the tab of the settings page. The dot shows while any badge
// member is set: "0" while a newer app version is known, "1" while the newest tab-item number is
// not 0. Every change sends the combined state to the main tab shell ("handler_badget_change_event"
// for the page "appsetting"), also when it did not change. Badge members: main thread only.

#include <optional>
#include <set>
#include <string>

#include "platform/image/Image.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Geometry.h"

class AppSettingUIHelper {
 public:
  static constexpr const char* kBundleName = "AppSettingComponentBundle";
  static constexpr int kBadgeMemberNewVersion = 0;
  static constexpr int kBadgeMemberNewTabItem = 1;

  static void updateAppTabBarBadge(bool visible, int type);
  static void showRedBadgeOnTab(bool visible);
  static std::string dictionaryKeyForTabBarBadgeMemberType(int type);
  // The members set now (tests).
  static std::set<std::string> badgeMembers();

  // "AppSettingComponentBundle.bundle" in the app's resources when it is there, else the
  // resources themselves; found once.
  static std::string resourceBundle();
  // The bundle's text of the key; the key itself when it has none.
  static std::string localizedString(const std::string& key);
  static plat::Image imageNamed(const std::string& name);
  static std::optional<plat::Color> colorWithKey(const std::string& key);

  // The size the text needs in the font (multi-line, word-wrapped) within the box; a colour
  // does not change the measure.
  static plat::Size sizeOfText(const std::string& text, const plat::Font& font,
                               const std::optional<plat::Color>& color, plat::Size containerSize);

  static void reset();
};
