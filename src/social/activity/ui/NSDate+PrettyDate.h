#pragma once
// Relative times of the activity screens: "just now", minutes, hours, "yesterday HH:mm" for 24
// to 48 hours ago (not the calendar's yesterday), then the current-year and the year date
// patterns of the component's texts. A time in the future reads as "just now". Formats follow
// the device's locale and zone.

#include "platform/base/Value.h"

#include <string>

// The receiver's relative time as seen from the reference.
std::string prettyDateWithReference(plat::Date date, plat::Date reference);
// The same, seen from now.
std::string prettyDate(plat::Date date);
