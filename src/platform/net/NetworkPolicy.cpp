#include "platform/net/NetworkPolicy.h"

#include <atomic>
#include <cstdlib>

#include "platform/base/ResetRegistry.h"
#include "platform/net/CredentialPolicy.h"
#include "platform/net/CurlEngine.h"

namespace plat {
namespace {

std::atomic<bool>& rule() {
  static std::atomic<bool> on{[] {
    const char* value = std::getenv("CAMPUS_LOOPBACK_ONLY");
    return value && std::string_view(value) == "1";
  }()};
  return on;
}

std::atomic<bool> switchedOff{false};

void switchOn() {
  switchedOff.store(false);
}

}  // namespace

bool NetworkPolicy::networkOff() {
  return switchedOff.load();
}

void NetworkPolicy::setNetworkOff(bool off) {
  ResetRegistry::addOnce<&switchOn>();
  // The loads running when the network goes are cut, as a device's are when it loses its network.
  if (!switchedOff.exchange(off) && off) CurlEngine::instance().cutRunning();
}

bool NetworkPolicy::loopbackOnly() {
  return rule().load();
}

void NetworkPolicy::setLoopbackOnly(bool on) {
  rule().store(on);
}

bool NetworkPolicy::mayConnectTo(std::string_view host) {
  if (networkOff()) return false;
  return !loopbackOnly() || CredentialPolicy::isLoopbackHost(host);
}

}  // namespace plat
