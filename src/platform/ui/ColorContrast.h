#pragma once
// How well one colour reads on another: the ratio of their relative luminances as the common
// accessibility rule measures it (1 for equal colours, 21 for black on white). Alpha is not
// blended in: the colours are taken as they stand.

#include "platform/ui/Color.h"

namespace plat {

double contrastRatio(const Color& a, const Color& b);

// White on a ground it reads on (at least 3:1), else a dark grey: the ink for a title the
// platform draws on a ground the app chose.
Color readableInkOn(const Color& ground);

}  // namespace plat
