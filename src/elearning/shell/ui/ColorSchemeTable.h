#pragma once
// The property names of ColorScheme with their fields, so that a skin's "color.plist" can name
// any of them, and the module's defaults.

#include <string>
#include <vector>

#include "elearning/shell/ui/ColorScheme.h"

struct ColorSchemeEntry {
  const char* name;
  plat::Color ColorScheme::*color;  // null for the entries that hold text
  std::string ColorScheme::*text;   // null for the colour entries
};

// All 63 entries, in the table's order.
const std::vector<ColorSchemeEntry>& colorSchemeEntries();

// A scheme with the module's default colours.
ColorScheme defaultColorScheme();
