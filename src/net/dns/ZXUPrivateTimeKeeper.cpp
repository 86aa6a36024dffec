/*
 * Measures the time since a start tick on the monotonic clock and gives it in the unit that the
 * format selects. A start tick of 0 means stopped, and the elapsed time is then 0. The start,
 * format and factor share one mutex.
 */
#include "net/dns/ZXUPrivateTimeKeeper.h"

#include "platform/dispatch/Clock.h"

namespace {
// Ticks are nanoseconds: the tick-to-nanosecond ratio is 1.
constexpr double kTimebaseRatio = 1.0;
}  // namespace

ZXUPrivateTimeKeeper::ZXUPrivateTimeKeeper() : startTime_(now()) {}

ZXUPrivateTimeKeeper& ZXUPrivateTimeKeeper::sharedInstance() {
  static ZXUPrivateTimeKeeper keeper;
  return keeper;
}

std::uint64_t ZXUPrivateTimeKeeper::now() {
  return static_cast<std::uint64_t>(plat::Clock::current().monotonic().count());
}

void ZXUPrivateTimeKeeper::stopKeeper() {
  std::lock_guard lock(mutex_);
  // setStartTime(0) has the same effect; resetKeeper starts the count again.
  startTime_ = 0;
}

void ZXUPrivateTimeKeeper::resetKeeper() {
  std::lock_guard lock(mutex_);
  startTime_ = now();
}

double ZXUPrivateTimeKeeper::timeElapsed() {
  // Locks the same mutex itself, so it must be called before the lock below.
  convertFactor();
  std::lock_guard lock(mutex_);
  if (startTime_ == 0) return 0;
  const std::uint64_t current = now();
  // The ticks are unsigned: a start later than now would wrap to a huge number.
  if (current <= startTime_) return 0;
  // Dividing by the unit (rather than multiplying by its inverse) keeps whole units exact.
  const double ticks = static_cast<double>(current - startTime_) * kTimebaseRatio;
  // 1,500,000,000 ticks give 1.5 in seconds and 1500 in milliseconds.
  switch (convertFormat_) {
    case Seconds:
      return ticks / 1e9;
    case Milliseconds:
      return ticks / 1e6;
    case Microseconds:
      return ticks / 1e3;
    case Nanoseconds:
      return ticks;
    default:
      // Any other format uses the factor given to setConvertFactor.
      return ticks * convertFactor_;
  }
}

std::uint16_t ZXUPrivateTimeKeeper::convertFormat() const {
  std::lock_guard lock(mutex_);
  return convertFormat_;
}

void ZXUPrivateTimeKeeper::setConvertFormat(std::uint16_t format) {
  std::lock_guard lock(mutex_);
  convertFormat_ = format;
}

// Recomputes the factor for the four known formats, so a factor set by hand lasts only under
// another format.
double ZXUPrivateTimeKeeper::convertFactor() {
  std::lock_guard lock(mutex_);
  switch (convertFormat_) {
    case Seconds:
      convertFactor_ = kTimebaseRatio / 1e9;
      break;
    case Milliseconds:
      convertFactor_ = kTimebaseRatio / 1e6;
      break;
    case Microseconds:
      convertFactor_ = kTimebaseRatio / 1e3;
      break;
    case Nanoseconds:
      convertFactor_ = kTimebaseRatio;
      break;
    default:
      break;
  }
  return convertFactor_;
}

void ZXUPrivateTimeKeeper::setConvertFactor(double factor) {
  std::lock_guard lock(mutex_);
  convertFactor_ = factor;
}

std::uint64_t ZXUPrivateTimeKeeper::startTime() const {
  std::lock_guard lock(mutex_);
  return startTime_;
}

void ZXUPrivateTimeKeeper::setStartTime(std::uint64_t ticks) {
  std::lock_guard lock(mutex_);
  startTime_ = ticks;
}
