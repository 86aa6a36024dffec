#include "platform/ui/SystemColors.h"

namespace plat {

namespace {
constexpr std::string_view kPatternPrefix = "pattern:";
}  // namespace

Color lightTextColor() {
  return Color::white(1, 0.6);
}

Color colorWithPatternImage(const Image& image) {
  return Color::white(0.9).withKey(std::string(kPatternPrefix) + image.name());
}

std::optional<std::string> patternImageName(const Color& color) {
  const std::string& key = color.key();
  if (key.rfind(kPatternPrefix, 0) != 0) return std::nullopt;
  return key.substr(kPatternPrefix.size());
}

}  // namespace plat
