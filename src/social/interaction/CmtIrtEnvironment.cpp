#include "social/interaction/CmtIrtEnvironment.h"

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
    case 16:
      return environment;
    default:
      return CmtIrtEnvironment::kProduction;
  }
}

struct State {
  std::map<std::int32_t, std::string> addresses = {
      {1, "https://cmtirt.dev.vqj.jw/v0.1/"},
      {2, "https://cmtirt.debug.vqj.jw/v0.1/"},
      {5, "https://cmtirt.beta.vqj.jw/v0.1/"},
      {6, "https://cmtirt.qa.vqj.jw/v0.1/"},
      {10, "https://cmtirt.aws.vqj.jw/v0.1/"},
      {16, "https://cmtirt.reserve.vqj.jw/v0.1/"},
      {CmtIrtEnvironment::kProduction, "https://cmtirt.vqj.jw/v0.1/"}};
  std::int32_t selected = CmtIrtEnvironment::kProduction;
};

plat::Guarded<State>& state() {
  static plat::Guarded<State> s;
  plat::ResetRegistry::addOnce<&CmtIrtEnvironment::reset>();
  return s;
}

}  // namespace

std::string CmtIrtEnvironment::baseAddressOfEnvironment(std::int32_t environment) {
  return state().with([&](State& s) { return s.addresses[keyOf(environment)]; });
}

void CmtIrtEnvironment::setBaseAddressOfEnvironment(std::int32_t environment, std::string address) {
  state().with([&](State& s) { s.addresses[keyOf(environment)] = std::move(address); });
}

void CmtIrtEnvironment::selectEnvironment(std::int32_t environment) {
  state().with([&](State& s) { s.selected = keyOf(environment); });
}

std::string CmtIrtEnvironment::currentBaseAddress() {
  return state().with([](State& s) { return s.addresses[s.selected]; });
}

void CmtIrtEnvironment::reset() {
  state().set(State{});
}
