#include "foundation/ZXUTimeKeeper.h"

#include <chrono>

#include "platform/base/SharedInstance.h"
#include "platform/dispatch/Clock.h"

namespace {

// Nanoseconds per tick of the tick clock.
constexpr double kNanosecondsPerTick = 1.0;

}  // namespace

std::shared_ptr<ZXUTimeKeeper> ZXUTimeKeeper::sharedInstance() {
  return plat::SharedInstance<ZXUTimeKeeper>::get();
}

void ZXUTimeKeeper::resetSharedInstance() {
  plat::SharedInstance<ZXUTimeKeeper>::reset();
}

ZXUTimeKeeper::ZXUTimeKeeper() : startTime_(ticks()) {}

std::uint64_t ZXUTimeKeeper::ticks() {
  return static_cast<std::uint64_t>(
      std::chrono::duration_cast<std::chrono::nanoseconds>(plat::Clock::current().monotonic()).count());
}

void ZXUTimeKeeper::resetKeeper() {
  setStartTime(ticks());
}
void ZXUTimeKeeper::stopKeeper() {
  setStartTime(0);
}

double ZXUTimeKeeper::timeElapsed() {
  convertFactor();  // keeps the factor of the current unit, as reading it does
  const std::uint64_t start = startTime();
  if (start == 0) return 0;
  const std::uint64_t current = ticks();
  // A start set ahead of the clock has not begun yet (the unsigned difference would wrap).
  if (current <= start) return 0;
  const double nanoseconds = static_cast<double>(current - start) * kNanosecondsPerTick;
  // Dividing by the unit (rather than multiplying by its inverse) keeps whole units exact, so a
  // lifetime compared with it ends exactly on time.
  switch (convertFormat()) {
    case 1:
      return nanoseconds / 1e6;
    case 2:
      return nanoseconds / 1e3;
    case 3:
      return nanoseconds;
    default:
      return nanoseconds / 1e9;
  }
}

std::uint16_t ZXUTimeKeeper::convertFormat() const {
  std::lock_guard lock(mutex_);
  return convertFormat_;
}

void ZXUTimeKeeper::setConvertFormat(std::uint16_t format) {
  std::lock_guard lock(mutex_);
  convertFormat_ = format;
}

double ZXUTimeKeeper::convertFactor() {
  std::lock_guard lock(mutex_);
  switch (convertFormat_) {
    case 1:
      convertFactor_ = kNanosecondsPerTick / 1'000'000.0;
      break;
    case 2:
      convertFactor_ = kNanosecondsPerTick / 1'000.0;
      break;
    case 3:
      convertFactor_ = kNanosecondsPerTick;
      break;
    default:
      convertFactor_ = kNanosecondsPerTick / 1'000'000'000.0;
      break;
  }
  return convertFactor_;
}

void ZXUTimeKeeper::setConvertFactor(double factor) {
  std::lock_guard lock(mutex_);
  convertFactor_ = factor;
}

std::uint64_t ZXUTimeKeeper::startTime() const {
  std::lock_guard lock(mutex_);
  return startTime_;
}

void ZXUTimeKeeper::setStartTime(std::uint64_t ticks) {
  std::lock_guard lock(mutex_);
  startTime_ = ticks;
}
