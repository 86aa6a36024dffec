#pragma once
// The e-learning skin: the colour scheme every e-learning screen reads, and the name of the
// bundle its images and configured colours come from.
//
// The skin bundle is "com.jw.zuq.elearning_skin" when the app ships one, else the component
// bundle "elearning2Bundle" (decided afresh at each bundleName()). The scheme takes the module's
// defaults and then, once at creation, the colours of "color.plist" in the skin bundle: a
// dictionary of property name -> colour text "RRGGBBAA" (or "RRGGBB", opaque). Names that are no
// property, empty texts and texts that are not six or eight hexadecimal digits leave the default.
// Main thread.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "elearning/shell/ui/ColorScheme.h"

class SkinManage {
 public:
  static constexpr const char* kSkinBundleName = "com.jw.zuq.elearning_skin";
  static constexpr const char* kComponentBundleName = "elearning2Bundle";
  static constexpr const char* kColorFileName = "color.plist";

  // The skin, made with the defaults and the configured colours on first use.
  static std::shared_ptr<SkinManage> shareInstance();

  SkinManage() = default;

  ColorScheme& colorScheme() { return colorScheme_; }
  const ColorScheme& colorScheme() const { return colorScheme_; }

  std::string bundleName() const;

  // A colour from "RRGGBB" or "RRGGBBAA" (blanks and line ends around it ignored, any case):
  // each pair a component of 0..255. Nothing for any other text.
  static std::optional<plat::Color> getColor(std::string_view text);

  // "#" and the text from its seventh character on for a text longer than six characters (also
  // written to the system log, followed by "****"); a shorter text unchanged.
  static std::string getColor_str(const std::string& text);

  // A new scheme with the defaults.
  void initMyColorScheme();
  // Applies the skin bundle's "color.plist" over the scheme; no file leaves it as it is.
  void loadConfigColor();

 private:
  ColorScheme colorScheme_;
};
