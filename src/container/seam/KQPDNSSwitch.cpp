/*
 * Keeps one process-wide flag behind a mutex; it stays unset until first written, so readers can
 * tell that from false.
 */
#include "container/seam/KQPDNSSwitch.h"

#include <mutex>

namespace {
std::mutex mutex;
std::optional<bool> value;
}  // namespace

namespace kqpdns {

void setGlobalDisableDNSOptimize(bool disable) {
  std::lock_guard lock(mutex);
  value = disable;
}

std::optional<bool> globalDisableDNSOptimize() {
  std::lock_guard lock(mutex);
  return value;
}

void reset() {
  std::lock_guard lock(mutex);
  value.reset();
}

}  // namespace kqpdns
