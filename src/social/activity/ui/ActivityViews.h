#pragma once
// Small shared pieces of the activity views: frames from four numbers, skin colours with a
// fallback, and labels in the system font.

#include <memory>
#include <string>

#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Label.h"

namespace activity_views {

inline plat::Rect rect(double x, double y, double width, double height) {
  return plat::Rect{{x, y}, {width, height}};
}
// The pages keep their content clear of the status and navigation bars: a page's view fills the
// screen under the bars, so its content starts this far down.
inline constexpr double kContentTop = 64;
// The component skin's colour of the key (none when the skin lacks it).
std::optional<plat::Color> color(const std::string& key);
// A clear label in the system font of `size`, coloured by the skin key when given.
std::shared_ptr<plat::Label> label(const plat::Rect& frame, double size, const std::string& colorKey = "");
// The width of the main screen in points.
double screenWidth();
double screenHeight();

}  // namespace activity_views
