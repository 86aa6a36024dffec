/*
 * Reads the platform clock and shifts it to the 2001 reference date; tags are ignored.
 */
#include "foundation/ZXUPerformance.h"

#include "platform/dispatch/Clock.h"

namespace {
// Seconds from 1970-01-01 to 2001-01-01.
constexpr double kReferenceDateOffset = 978'307'200.0;
}  // namespace

std::shared_ptr<ZXUPerformance> ZXUPerformance::sharedInstance() {
  static const auto instance = std::make_shared<ZXUPerformance>();
  return instance;
}

double ZXUPerformance::timestamp() const {
  // For example, 1,000,000,000 seconds since 1970 becomes 21,692,800.
  return plat::Clock::current().secondsSince1970() - kReferenceDateOffset;
}

double ZXUPerformance::markTag(const std::string&) {
  return timestamp();
}
