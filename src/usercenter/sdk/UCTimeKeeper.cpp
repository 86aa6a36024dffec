#include "usercenter/sdk/UCTimeKeeper.h"

#include <chrono>

#include "platform/dispatch/Clock.h"

UCTimeKeeper::UCTimeKeeper() {
  resetKeeper();
}

UCTimeKeeper& UCTimeKeeper::sharedInstance() {
  static UCTimeKeeper instance;
  return instance;
}

std::int64_t UCTimeKeeper::uptime() {
  const auto boot = plat::Clock::current().sinceBoot();
  if (boot <= plat::Duration::zero()) return -1;
  return std::chrono::duration_cast<std::chrono::seconds>(boot).count();
}

double UCTimeKeeper::timeElapsed() const {
  const auto start = startTime();
  if (start == 0) return 0;
  return static_cast<double>(uptime() - static_cast<std::int64_t>(start)) * convertFactor();
}

void UCTimeKeeper::resetKeeper() {
  const auto now = uptime();
  // A failed boot-time read leaves the watch stopped rather than counting from a bogus start.
  setStartTime(now > 0 ? static_cast<std::uint64_t>(now) : 0);
}

void UCTimeKeeper::stopKeeper() {
  setStartTime(0);
}

std::uint64_t UCTimeKeeper::startTime() const {
  return fields_.get(&Fields::startTime);
}

void UCTimeKeeper::setStartTime(std::uint64_t value) {
  fields_.set(&Fields::startTime, value);
}

std::uint16_t UCTimeKeeper::convertFormat() const {
  return fields_.get(&Fields::convertFormat);
}

void UCTimeKeeper::setConvertFormat(std::uint16_t value) {
  fields_.set(&Fields::convertFormat, value);
}

double UCTimeKeeper::convertFactor() const {
  switch (convertFormat()) {
    case Milliseconds:
      return 1e3;
    case Microseconds:
      return 1e6;
    case Nanoseconds:
      return 1e9;
    default:
      return 1;
  }
}
