#include "platform/ui/SystemColors.h"

#include "platform/base/ResourceMisses.h"

namespace plat {

namespace {
constexpr std::string_view kPatternPrefix = "pattern:";
}  // namespace

Color lightTextColor() {
  return Color::white(1, 0.6);
}

Color colorWithPatternImage(const Image& image) {
  // A picture that was not found gives a pale surface where the screen meant its picture.
  if (image.isEmpty()) ResourceMisses::record(ResourceMisses::Kind::PatternColor, image.name(), "");
  // Drawn as the tile's mean colour: the backgrounds tiled so are near-solid surfaces.
  const Data& pixels = image.pixels();
  double r = 0, g = 0, b = 0, a = 0;
  for (std::size_t i = 0; i + 3 < pixels.size(); i += 4) {
    const double alpha = pixels[i + 3] / 255.0;
    r += pixels[i] * alpha;
    g += pixels[i + 1] * alpha;
    b += pixels[i + 2] * alpha;
    a += alpha;
  }
  const std::size_t count = pixels.size() / 4;
  const Color shown = a > 0 ? Color::rgb255(static_cast<int>(r / a + 0.5), static_cast<int>(g / a + 0.5),
                                            static_cast<int>(b / a + 0.5))
                                  .withAlpha(a / static_cast<double>(count))
                            : Color::white(0.9);
  return shown.withKey(std::string(kPatternPrefix) + image.name());
}

std::optional<std::string> patternImageName(const Color& color) {
  const std::string& key = color.key();
  if (key.rfind(kPatternPrefix, 0) != 0) return std::nullopt;
  return key.substr(kPatternPrefix.size());
}

}  // namespace plat
