#include "net/NetSupport.h"

#include <mutex>

#include "foundation/ZXULog.h"
#include "platform/base/ResetRegistry.h"
#include "platform/files/Bundle.h"

namespace zxu_net {
namespace {

struct Sink {
  std::mutex mutex;
  std::function<void(const std::string&)> sink;
};

Sink& sink() {
  static Sink s;
  return s;
}

void clearDebugLogSink() {
  setDebugLogSink(nullptr);
}

}  // namespace

bool debugLogEnabled() {
  if (ZXULog::isEnabled(ZXULogFlagDebug)) return true;
  auto& s = sink();
  std::lock_guard lock(s.mutex);
  return static_cast<bool>(s.sink);
}

void logDebug(const std::string& message) {
  ZXU_LOG_DEBUG("{}", message);
  std::function<void(const std::string&)> target;
  {
    auto& s = sink();
    std::lock_guard lock(s.mutex);
    target = s.sink;
  }
  if (target) target(message);
}

void setDebugLogSink(std::function<void(const std::string&)> target) {
  plat::ResetRegistry::addOnce<&clearDebugLogSink>();
  auto& s = sink();
  std::lock_guard lock(s.mutex);
  s.sink = std::move(target);
}

std::string localizedString(const std::string& key) {
  return plat::Bundle::main().localizedString(key);
}

}  // namespace zxu_net
