#pragma once
// Manual-clock steps in fractional seconds, as a text's reading time comes
// (plat::ReadingTime): time.advance(support::seconds(shown - 0.1)).

#include <chrono>

#include "platform/dispatch/Clock.h"
#include "platform/ui/ReadingTime.h"

namespace support {

inline plat::Duration seconds(double s) {
  return std::chrono::duration_cast<plat::Duration>(std::chrono::duration<double>(s));
}

// Past the time the longest notice stays, however long its text.
inline constexpr double kPastAnyNotice = plat::ReadingTime::kCap + 0.1;

}  // namespace support
