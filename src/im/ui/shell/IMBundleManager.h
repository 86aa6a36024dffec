#pragma once
// The IM UI's texts, skin and chat font size. Texts live in "IMSComponentBundle.bundle" under
// the main bundle (default table; a key without a text answers itself); skin images, colours and
// fonts come from the container's skin of the component "zad.av.uvariz.ed", except the "thick"
// fonts, whose sizes the IM skin's own "font.plist" gives.

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/base/Value.h"
#include "platform/image/Image.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"

class IMBundleManager {
 public:
  static constexpr const char* kComponentId = "zad.av.uvariz.ed";
  static constexpr const char* kBundleName = "IMSComponentBundle.bundle";
  static constexpr const char* kSkinBundleName = "zad.av.uvariz.ed_skin.bundle";
  static constexpr const char* kFontSizeDefaultsKey = "IM_FONT_SIZE_KEY";

  static IMBundleManager& instance();

  // The folder of the text bundle, fixed on the first call.
  std::string getIMBundle();
  // The point size under the key in the IM skin's "font.plist" (read once); 0 when absent.
  std::uint64_t fontSizeWithKey(const std::string& key);

  // The localised text of a key; the key itself when the bundle has none.
  static std::string localizedText(const std::string& key);
  // Whether the bundle holds a text of its own for the key.
  static bool hasText(const std::string& key);

  static plat::Image imageNamed(const std::string& name);
  // The skin colour; black when the skin lacks the key.
  static plat::Color colorWithKey(const std::string& key);
  static std::optional<plat::Color> skinColor(const std::string& key);
  static plat::Font fontWithKey(const std::string& key);
  static double getChatFontSize();
  static double getSettingFontIndex();

  // Forgets the loaded bundle folder and font table (tests that switch resources).
  static void reset();

 private:
  IMBundleManager() = default;
  std::mutex mutex_;
  std::optional<std::string> bundlePath_;
  std::optional<plat::Value> fontDictionary_;
};
