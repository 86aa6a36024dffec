#include "platform/net/NetworkPolicy.h"

#include <atomic>
#include <cstdlib>

#include "platform/net/CredentialPolicy.h"

namespace plat {
namespace {

std::atomic<bool>& rule() {
  static std::atomic<bool> on{[] {
    const char* value = std::getenv("CAMPUS_LOOPBACK_ONLY");
    return value && std::string_view(value) == "1";
  }()};
  return on;
}

}  // namespace

bool NetworkPolicy::loopbackOnly() {
  return rule().load();
}

void NetworkPolicy::setLoopbackOnly(bool on) {
  rule().store(on);
}

bool NetworkPolicy::mayConnectTo(std::string_view host) {
  return !loopbackOnly() || CredentialPolicy::isLoopbackHost(host);
}

}  // namespace plat
