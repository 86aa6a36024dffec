/*
 * Keeps the backpack's process-wide settings: the host table, the selected base address, the
 * organisation id and the reload flag. Hosts and base share one lock; the other two are
 * independent atomics. An environment must be selected before the base address is of use, as it
 * starts empty.
 */
#include "social/backpack/sdk/BackpackEnvironment.h"

#include <array>
#include <atomic>

#include "platform/base/Guarded.h"
#include "platform/base/ResetRegistry.h"

namespace {

struct State {
  std::array<std::string, 6> hosts = {"https://backpack.dev.vqj.jw", "https://backpack.debug.vqj.jw",
                                      "https://backpack.qa.vqj.jw",  "https://backpack.beta.vqj.jw",
                                      "https://backpack.vqj.jw",     "https://backpack.aws.vqj.jw"};
  std::string base;
};

plat::Guarded<State>& state() {
  static plat::Guarded<State> s;
  plat::ResetRegistry::addOnce<&BackpackEnvironment::reset>();
  return s;
}

std::atomic<std::uint64_t> organisation{0};
std::atomic<bool> forced{false};

// The range must match the six entries of `hosts`, since the callers index the array right after
// this check.
bool known(std::int64_t environment) {
  return environment >= 0 && environment <= 5;
}

}  // namespace

std::string BackpackEnvironment::hostOfEnvironment(std::int64_t environment) {
  if (!known(environment)) return {};
  return state().with([&](State& s) { return s.hosts[static_cast<std::size_t>(environment)]; });
}

bool BackpackEnvironment::setHostOfEnvironment(std::int64_t environment, std::string host) {
  if (!known(environment)) return false;
  state().with([&](State& s) { s.hosts[static_cast<std::size_t>(environment)] = std::move(host); });
  return true;
}

// The base is composed now and stored. Changing a host later leaves it as it is until the
// environment is selected again.
bool BackpackEnvironment::selectEnvironment(std::int64_t environment) {
  if (!known(environment)) return false;
  state().with([&](State& s) { s.base = s.hosts[static_cast<std::size_t>(environment)] + "/" + kVersion; });
  return true;
}

std::string BackpackEnvironment::currentBaseAddress() {
  return state().with([](State& s) { return s.base; });
}

std::uint64_t BackpackEnvironment::orgId() {
  return organisation.load();
}
void BackpackEnvironment::setOrgId(std::uint64_t orgId) {
  organisation.store(orgId);
}
bool BackpackEnvironment::forcedReload() {
  return forced.load();
}
void BackpackEnvironment::setForcedReload(bool value) {
  forced.store(value);
}

// Restores the built-in hosts and empties the base, so an environment has to be selected again.
// The three stores are separate steps, not one atomic change.
void BackpackEnvironment::reset() {
  state().set(State{});
  organisation.store(0);
  forced.store(false);
}
