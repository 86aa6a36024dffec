#include "social/forum/sdk/ForumEnvironment.h"

#include <map>

#include "platform/base/Guarded.h"
#include "platform/base/ResetRegistry.h"

namespace {

std::int32_t keyOf(std::int32_t environment) {
  switch (environment) {
    case 1:
    case 2:
    case 5:
    case 6:
    case 10:
      return environment;
    default:
      return ForumEnvironment::kProduction;
  }
}

struct State {
  std::map<std::int32_t, std::string> addresses = {
      {1, "https://forum.dev.vqj.jw/v0.2/"},  {2, "https://forum.debug.vqj.jw/v0.2/"},
      {5, "https://forum.beta.vqj.jw/v0.2/"}, {6, "https://forum.qa.vqj.jw/v0.2/"},
      {10, "https://forum.aws.vqj.jw/v0.2/"}, {ForumEnvironment::kProduction, "https://forum.vqj.jw/v0.2/"}};
  std::int32_t selected = ForumEnvironment::kProduction;
};

plat::Guarded<State>& state() {
  static plat::Guarded<State> s;
  plat::ResetRegistry::addOnce<&ForumEnvironment::reset>();
  return s;
}

}  // namespace

std::string ForumEnvironment::baseAddressOfEnvironment(std::int32_t environment) {
  return state().with([&](State& s) { return s.addresses[keyOf(environment)]; });
}

void ForumEnvironment::setBaseAddressOfEnvironment(std::int32_t environment, std::string address) {
  state().with([&](State& s) { s.addresses[keyOf(environment)] = std::move(address); });
}

void ForumEnvironment::selectEnvironment(std::int32_t environment) {
  state().with([&](State& s) { s.selected = keyOf(environment); });
}

std::string ForumEnvironment::currentBaseAddress() {
  return state().with([](State& s) { return s.addresses[s.selected]; });
}

void ForumEnvironment::reset() {
  state().set(State{});
}
