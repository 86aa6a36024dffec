#pragma once
// The platform's rational media time: a value over a timescale (units per second) with flags
// and an epoch. A time is numeric when it is valid and neither infinite nor indefinite; only
// numeric times take part in arithmetic and comparison by value.
//
// The host clock is the monotonic time of plat::Clock in nanoseconds, so capture timestamps and
// playback follow the manual clock in tests.

#include <cstdint>
#include <string>

namespace plat {

struct MediaTime {
  enum Flags : std::uint32_t {
    kValid = 1 << 0,
    kHasBeenRounded = 1 << 1,
    kPositiveInfinity = 1 << 2,
    kNegativeInfinity = 1 << 3,
    kIndefinite = 1 << 4,
  };
  static constexpr std::int32_t kHostTimescale = 1'000'000'000;

  std::int64_t value = 0;
  std::int32_t timescale = 0;
  std::uint32_t flags = 0;
  std::int64_t epoch = 0;

  // value / timescale seconds; an invalid time when the timescale is not above 0.
  static MediaTime make(std::int64_t value, std::int32_t timescale);
  // The seconds at the timescale, rounded to the nearest unit.
  static MediaTime withSeconds(double seconds, std::int32_t preferredTimescale);
  static MediaTime zero() { return make(0, 1); }
  static MediaTime invalid() { return {}; }
  static MediaTime indefinite() { return {0, 0, kValid | kIndefinite, 0}; }
  static MediaTime positiveInfinity() { return {0, 0, kValid | kPositiveInfinity, 0}; }
  // The host clock's current time.
  static MediaTime hostTime();

  bool isValid() const { return (flags & kValid) != 0; }
  bool isIndefinite() const { return isValid() && (flags & kIndefinite) != 0; }
  bool isNumeric() const {
    return isValid() && (flags & (kPositiveInfinity | kNegativeInfinity | kIndefinite)) == 0;
  }
  // Seconds as a double (0 for a time that is not numeric).
  double seconds() const;
  // The same instant at another timescale (rounded).
  MediaTime convertScale(std::int32_t newTimescale) const;
  std::string description() const;
};

// Numeric times compare by the instant they stand for; a non-numeric time is never equal to a
// numeric one.
int compare(const MediaTime& a, const MediaTime& b);
inline bool operator==(const MediaTime& a, const MediaTime& b) {
  return compare(a, b) == 0;
}
inline bool operator<(const MediaTime& a, const MediaTime& b) {
  return compare(a, b) < 0;
}
inline bool operator<=(const MediaTime& a, const MediaTime& b) {
  return compare(a, b) <= 0;
}
inline bool operator>(const MediaTime& a, const MediaTime& b) {
  return compare(a, b) > 0;
}
inline bool operator>=(const MediaTime& a, const MediaTime& b) {
  return compare(a, b) >= 0;
}
// At a timescale both divide (the finer of the two when that would not fit); invalid unless both
// are numeric.
MediaTime operator-(const MediaTime& a, const MediaTime& b);
MediaTime operator+(const MediaTime& a, const MediaTime& b);

}  // namespace plat
