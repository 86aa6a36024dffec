#pragma once
// The grapheme clusters of a text as the text measure and the typesetter take them: what a
// reader sees as one character and the screen draws as one glyph ("👍🏽", "👨‍👩‍👧", a flag,
// "é" written as e and a combining accent) advances once, as its first unit says, and its other
// units advance nothing. A cluster of more than one unit is drawn as one wide glyph when it
// starts with a code point beyond the basic plane or asks for the emoji look (U+FE0F, the keycap
// U+20E3); otherwise (a letter with its marks) it advances as its first unit does.

#include <string_view>
#include <vector>

namespace plat {

struct ClusterUnit {
  // The unit's advance at a point size of 1, regular weight.
  double em = 0;
  // It continues the cluster of the unit before it: a line or a cut never starts here.
  bool joined = false;
};

std::vector<ClusterUnit> clusterUnits(std::u16string_view units);

}  // namespace plat
