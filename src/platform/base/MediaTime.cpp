/*
 * Builds, converts, compares and adds rational times in integer units, so that values stay exact
 * where the timescale allows. Every numeric result passes through make, which turns a timescale of
 * 0 or below into an invalid time. Comparison ranks the special times first and looks at values
 * only when both sides are numeric. Addition and subtraction share one helper that brings both
 * sides to a common timescale through convertScale.
 */
#include "platform/base/MediaTime.h"

#include <chrono>
#include <climits>
#include <cmath>
#include <numeric>

#include "platform/dispatch/Clock.h"

namespace plat {

MediaTime MediaTime::make(std::int64_t value, std::int32_t timescale) {
  if (timescale <= 0) return invalid();
  return {value, timescale, kValid, 0};
}

MediaTime MediaTime::withSeconds(double seconds, std::int32_t preferredTimescale) {
  if (preferredTimescale <= 0 || !std::isfinite(seconds)) return invalid();
  // 1.5 seconds at 600 gives 900/600; a half unit rounds away from zero.
  return make(static_cast<std::int64_t>(std::llround(seconds * preferredTimescale)), preferredTimescale);
}

MediaTime MediaTime::hostTime() {
  const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::current().monotonic());
  return make(ns.count(), kHostTimescale);
}

double MediaTime::seconds() const {
  if (!isNumeric()) return 0;
  return static_cast<double>(value) / timescale;
}

MediaTime MediaTime::convertScale(std::int32_t newTimescale) const {
  if (!isNumeric() || newTimescale <= 0) return *this;
  if (newTimescale == timescale) return *this;
  // Wide enough for host times (1e9 scale) converted to and from small scales.
  const auto scaled = static_cast<long double>(value) * newTimescale / timescale;
  MediaTime out = make(static_cast<std::int64_t>(std::llround(scaled)), newTimescale);
  // The flag marks a result that is no longer exact: 1/3 at 600 is 200 and stays unflagged, at 100
  // it is 33 and is flagged.
  if (static_cast<long double>(out.value) != scaled) out.flags |= kHasBeenRounded;
  return out;
}

std::string MediaTime::description() const {
  if (!isValid()) return "{INVALID}";
  if (isIndefinite()) return "{INDEFINITE}";
  if ((flags & kPositiveInfinity) != 0) return "{+INFINITY}";
  if ((flags & kNegativeInfinity) != 0) return "{-INFINITY}";
  return "{" + std::to_string(value) + "/" + std::to_string(timescale) + "}";
}

namespace {
// Gives the order negative infinity, numeric, positive infinity, indefinite, invalid. Validity is
// tested first because the other flags mean nothing without it.
int rank(const MediaTime& t) {
  if (!t.isValid()) return 3;
  if (t.isIndefinite()) return 2;
  if ((t.flags & MediaTime::kPositiveInfinity) != 0) return 1;
  if ((t.flags & MediaTime::kNegativeInfinity) != 0) return -1;
  return 0;
}
}  // namespace

int compare(const MediaTime& a, const MediaTime& b) {
  const int ra = rank(a);
  const int rb = rank(b);
  // Two special times of the same rank are equal, so invalid equals invalid.
  if (ra != 0 || rb != 0) return ra < rb ? -1 : (ra > rb ? 1 : 0);
  // a.value / a.timescale against b.value / b.timescale, without overflow for host times.
  const auto left = static_cast<__int128>(a.value) * b.timescale;
  // Cross-multiplying avoids division: 1/2 against 2/3 compares 3 with 4. It keeps the order
  // because make lets only positive timescales through.
  const auto right = static_cast<__int128>(b.value) * a.timescale;
  return left < right ? -1 : (left > right ? 1 : 0);
}

namespace {
MediaTime combine(const MediaTime& a, const MediaTime& b, int sign) {
  if (!a.isNumeric() || !b.isNumeric()) return MediaTime::invalid();
  // A common timescale keeps both exact; when it would not fit, the finer of the two.
  const auto common =
      std::lcm(static_cast<std::int64_t>(a.timescale), static_cast<std::int64_t>(b.timescale));
  // 1/2 + 1/3 is done at 6, as 3 + 2, giving 5/6. Timescales 1000000000 and 44100 have a common
  // multiple of 441000000000, past 32 bits, so the larger one, 1000000000, is used and the other
  // side may be rounded.
  const std::int32_t scale =
      common <= INT32_MAX ? static_cast<std::int32_t>(common) : std::max(a.timescale, b.timescale);
  const MediaTime x = a.convertScale(scale);
  const MediaTime y = b.convertScale(scale);
  MediaTime out = MediaTime::make(x.value + sign * y.value, scale);
  // A sum is only as exact as its parts, so rounding on either side marks the result.
  out.flags |= (x.flags | y.flags) & MediaTime::kHasBeenRounded;
  return out;
}
}  // namespace

MediaTime operator-(const MediaTime& a, const MediaTime& b) {
  return combine(a, b, -1);
}

MediaTime operator+(const MediaTime& a, const MediaTime& b) {
  return combine(a, b, 1);
}

}  // namespace plat
