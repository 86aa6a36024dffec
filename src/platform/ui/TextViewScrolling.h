#pragma once
// "Scroll the selection into view" for text views. The headless text view has no caret geometry
// worth scrolling to, so the request is recorded per view: tests read how often a screen asked
// and for which range. Main thread only.

#include <cstddef>
#include <optional>

#include "platform/ui/Geometry.h"

namespace plat {

class TextView;

void scrollRangeToVisible(TextView& view, Range range);
// How often the view was asked since it was made (0 for a view never asked).
std::size_t scrollRangeToVisibleCount(const TextView& view);
std::optional<Range> lastScrolledRange(const TextView& view);

}  // namespace plat
