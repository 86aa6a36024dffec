/*
 * Keeps the table of hosts and the selected base address together under one guard. Selecting an
 * environment copies its host into the base, and requests read only that copy. A host therefore
 * has to be set before its environment is selected: a later setHostOfEnvironment shows up in the
 * base only after another selectEnvironment.
 */
#include "social/lottery/sdk/LotteryEnvironment.h"

#include <array>

#include "platform/base/Guarded.h"
#include "platform/base/ResetRegistry.h"

namespace {

struct State {
  std::array<std::string, 6> hosts = {"https://lottery.dev.vqj.jw", "https://lottery.debug.vqj.jw",
                                      "https://lottery.qa.vqj.jw",  "https://lottery.beta.vqj.jw",
                                      "https://lottery.vqj.jw",     "https://lottery.aws.vqj.jw"};
  std::string base;
};

plat::Guarded<State>& state() {
  static plat::Guarded<State> s;
  plat::ResetRegistry::addOnce<&LotteryEnvironment::reset>();
  return s;
}

// Has to run before the number is used as an index: the bounds match the six hosts, and -1 cast to
// an unsigned size would point far outside the array.
bool known(std::int64_t environment) {
  return environment >= 0 && environment <= 5;
}

}  // namespace

std::string LotteryEnvironment::hostOfEnvironment(std::int64_t environment) {
  if (!known(environment)) return {};
  return state().with([&](State& s) { return s.hosts[static_cast<std::size_t>(environment)]; });
}

bool LotteryEnvironment::setHostOfEnvironment(std::int64_t environment, std::string host) {
  if (!known(environment)) return false;
  state().with([&](State& s) { s.hosts[static_cast<std::size_t>(environment)] = std::move(host); });
  return true;
}

bool LotteryEnvironment::selectEnvironment(std::int64_t environment) {
  if (!known(environment)) return false;
  // Host and base are read and written in one guarded step; a host "h" gives the base "h/v0.2".
  state().with([&](State& s) { s.base = s.hosts[static_cast<std::size_t>(environment)] + "/" + kVersion; });
  return true;
}

std::string LotteryEnvironment::currentBaseAddress() {
  return state().with([](State& s) { return s.base; });
}

void LotteryEnvironment::reset() {
  state().set(State{});
}
