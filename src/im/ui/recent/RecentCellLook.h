#pragma once
// What the rows of the recent-chat list take from the skin and the texts, remembered. The skin's
// files are looked at again on every lookup, and each row asked the same few dozen keys, so the
// list keeps one look for the rows of one reload: each key is asked once, when a row first needs
// it (what no row shows is never asked for), and answered from memory after. Main thread.

#include <cstdint>
#include <string>
#include <unordered_map>

#include "platform/image/Image.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"

class RecentCellLook {
 public:
  // The skin's colour of the key (black when it has none).
  const plat::Color& color(const std::string& key);
  // The skin's own colour of the key, else the colour of the fallback key.
  const plat::Color& colorOr(const std::string& key, const std::string& fallback);
  const plat::Image& image(const std::string& name);
  // The image stretched from its middle.
  const plat::Image& resizableImage(const std::string& name);
  const std::string& text(const std::string& key);
  // The system font one point below the skin's size of the key, grown by the font step.
  const plat::Font& font(const std::string& key, std::int64_t step);

 private:
  std::unordered_map<std::string, plat::Color> colors_;
  std::unordered_map<std::string, plat::Image> images_;
  std::unordered_map<std::string, plat::Image> resizableImages_;
  std::unordered_map<std::string, std::string> texts_;
  std::unordered_map<std::string, plat::Font> fonts_;
};
