#include "platform/base/ResetRegistry.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include "platform/dispatch/BackgroundWork.h"
#include "platform/dispatch/DispatchQueue.h"

namespace plat {

namespace {

struct Registry {
  std::mutex mutex;
  std::vector<ResetRegistry::Reset> resets;
};

Registry& registry() {
  static Registry r;
  return r;
}

}  // namespace

void ResetRegistry::add(Reset reset) {
  auto& r = registry();
  std::lock_guard lock(r.mutex);
  if (std::find(r.resets.begin(), r.resets.end(), reset) == r.resets.end()) r.resets.push_back(reset);
}

void ResetRegistry::runAll() {
  // Work still running on the queues reports to the state about to be reset: it finishes, and is
  // answered, first (a job of an instance dropped here would otherwise go on after it, and
  // write into the next one).
  if (isMainThread()) BackgroundWork::finish();
  std::vector<Reset> resets;
  {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    resets = r.resets;
  }
  // Run without the lock: a reset may make a fresh instance, which adds (again) on its way.
  for (auto it = resets.rbegin(); it != resets.rend(); ++it)
    (*it)();
}

std::size_t ResetRegistry::size() {
  auto& r = registry();
  std::lock_guard lock(r.mutex);
  return r.resets.size();
}

}  // namespace plat
