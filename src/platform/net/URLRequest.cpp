/*
 * Holds the process-wide limits of loads and settles what a single request gets from them, and
 * edits header fields. The limits are atomics, read without a lock from whichever thread runs a
 * load; their setters take zero or a negative number as a wish for the built-in value. A request's
 * own settings are resolved when asked for, so a changed limit also reaches requests made earlier.
 */
#include "platform/net/URLRequest.h"

#include <algorithm>
#include <atomic>

#include "platform/base/ResetRegistry.h"

namespace plat {
namespace {

std::atomic<std::int64_t> defaultBound{URLRequest::kDefaultMaximumBodyLength};
std::atomic<std::int64_t> defaultJSONBound{URLRequest::kDefaultMaximumJSONBodyLength};
std::atomic<double> callBound{URLRequest::kDefaultMaximumCallInterval};
std::atomic<std::int64_t> transferRate{URLRequest::kDefaultMinimumTransferRate};
std::atomic<double> rateWindow{URLRequest::kDefaultTransferRateWindow};

// Covers the settings behind setMaximumCallInterval and setTransferRate, which both register it;
// the body bounds are not touched.
void resetPaces() {
  callBound = URLRequest::kDefaultMaximumCallInterval;
  transferRate = URLRequest::kDefaultMinimumTransferRate;
  rateWindow = URLRequest::kDefaultTransferRateWindow;
}

}  // namespace

std::int64_t URLRequest::defaultMaximumBodyLength() {
  return defaultBound.load();
}

void URLRequest::setDefaultMaximumBodyLength(std::int64_t bytes) {
  defaultBound.store(bytes > 0 ? bytes : kDefaultMaximumBodyLength);
}

std::int64_t URLRequest::defaultMaximumJSONBodyLength() {
  return defaultJSONBound.load();
}

void URLRequest::setDefaultMaximumJSONBodyLength(std::int64_t bytes) {
  defaultJSONBound.store(bytes > 0 ? bytes : kDefaultMaximumJSONBodyLength);
}

std::int64_t URLRequest::fileLengthBound(std::int64_t expectedLength, std::int64_t unknown) {
  if (expectedLength <= 0) return unknown;
  // Room for a size rounded where it was recorded; a body past it is not the file expected.
  constexpr std::int64_t kSlack = 64 * 1024;
  // The margin is 64 KiB up to an expected 4 MiB and a 64th of the size above that: 1 MiB may
  // bring 1 MiB + 64 KiB, 64 MiB may bring 65 MiB.
  return expectedLength + std::max(kSlack, expectedLength / 64);
}

double URLRequest::maximumCallInterval() {
  return callBound.load();
}

void URLRequest::setMaximumCallInterval(double seconds) {
  ResetRegistry::addOnce<&resetPaces>();
  callBound = seconds > 0 ? seconds : kDefaultMaximumCallInterval;
}

std::int64_t URLRequest::minimumTransferRate() {
  return transferRate.load();
}

double URLRequest::transferRateWindow() {
  return rateWindow.load();
}

void URLRequest::setTransferRate(std::int64_t bytesPerSecond, double windowSeconds) {
  ResetRegistry::addOnce<&resetPaces>();
  transferRate = bytesPerSecond > 0 ? bytesPerSecond : kDefaultMinimumTransferRate;
  rateWindow = windowSeconds > 0 ? windowSeconds : kDefaultTransferRateWindow;
}

double URLRequest::callInterval() const {
  const double timeout = timeoutInterval > 0 ? timeoutInterval : kDefaultTimeoutInterval;
  // With the built-in limit of 40 seconds, a time-out of 10 gives 30, while the default 60 would
  // give 180 and is cut to 40.
  return std::min(3 * timeout, maximumCallInterval());
}

std::int64_t URLRequest::effectiveMaximumBodyLength(std::int64_t fallback) const {
  // Zero means "not set" at both levels: the request's own bound comes first, then the fallback,
  // then the process default. A negative number from either one means no bound and is returned as
  // kUnboundedBody.
  const std::int64_t bound = maximumBodyLength != 0 ? maximumBodyLength : fallback;
  if (bound == 0) return defaultMaximumBodyLength();
  return bound < 0 ? kUnboundedBody : bound;
}

std::string URLRequest::valueForHTTPHeaderField(std::string_view name) const {
  const auto it = headers.find(name);
  return it == headers.end() ? std::string() : it->second;
}

bool URLRequest::hasHTTPHeaderField(std::string_view name) const {
  return headers.find(name) != headers.end();
}

void URLRequest::setValue(std::string_view value, std::string_view field) {
  const auto it = headers.find(field);
  if (value.empty()) {
    if (it != headers.end()) headers.erase(it);
    return;
  }
  if (it != headers.end()) {
    // Only the value is replaced; the name keeps the spelling it was first stored with.
    it->second = std::string(value);
  } else {
    headers.emplace(std::string(field), std::string(value));
  }
}

void URLRequest::addValue(std::string_view value, std::string_view field) {
  const auto it = headers.find(field);
  // An absent or empty field is simply set, which avoids a leading comma; adding "b" to "a" gives
  // "a,b".
  if (it == headers.end() || it->second.empty()) {
    setValue(value, field);
  } else {
    it->second += ",";
    it->second += value;
  }
}

}  // namespace plat
