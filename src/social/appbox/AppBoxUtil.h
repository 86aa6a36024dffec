#pragma once
// What the app box's pieces share: its resource bundle and texts, its skin, the notices it shows
// over a page, and the process-wide values the component sets at start. Texts are keys of the
// bundle's default table; a key without a text shows as the key itself.

#include <memory>
#include <optional>
#include <string>

#include "platform/image/Image.h"
#include "platform/ui/Color.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/View.h"

// The app list's address.
inline constexpr const char* appBoxUrl = "cmp://rar.od.irodov.appbox/appboxList";

class AppBoxUtil {
 public:
  static constexpr const char* kComponentId = "rar.od.irodov.appbox";
  static constexpr const char* kBundleName = "AppBoxComponentBundle";

  // "AppBoxComponentBundle.bundle" in the app's resources when it exists, else the resources
  // themselves; decided once.
  static std::string resourceBundle();
  static std::string localizedString(const std::string& key);
  // Whether the bundle has a text of its own for the key.
  static bool hasLocalizedString(const std::string& key);
  static std::optional<plat::Color> colorWithKey(const std::string& key);
  static plat::Image imageName(const std::string& name);

  // A text-only notice over the view with the main and details texts, hidden (and removed)
  // after `delay` seconds.
  static plat::ProgressHUDPtr showNotice(const plat::ViewPtr& view, const std::string& text,
                                         const std::string& details, double delay);

  static void reset();
};

// The component's properties, set at start: the list's title (empty before), the outside web
// page that hosts web apps (empty: none) and whether the search field is shown (YES).
std::string ABAppListTitile();
void setABAppListTitile(std::string title);
std::string ABExternWebViewPage();
void setABExternWebViewPage(std::string page);
bool ABIsShowSearchBar();
void setABIsShowSearchBar(bool shows);

// The system's answer for an installed app by bundle identifier.
class ABUtil {
 public:
  // The installed app's short version text; nothing when no installed app has the identifier.
  static std::optional<std::string> getVersionByAppIdentifier(const std::string& identifier);
};
