#pragma once
// Colours of the platform that are not plain components: the light-text colour of system
// controls and colours that tile an image. The headless platform keeps a pattern colour as a
// colour that remembers its image's name (under the key "pattern:<name>"), so a test can tell
// which image a view's background tiles; drawing uses its components: the image's mean colour,
// or a light grey for an image that was not found.

#include <optional>
#include <string>

#include "platform/image/Image.h"
#include "platform/ui/Color.h"

namespace plat {

// White at 60 % opacity, the platform's text colour for dark backgrounds.
Color lightTextColor();

// A colour that tiles the image.
Color colorWithPatternImage(const Image& image);
// The name of the image a pattern colour tiles; none for any other colour.
std::optional<std::string> patternImageName(const Color& color);

}  // namespace plat
