/*
 * Keeps a table of six hosts and the number of the selected one in a single guarded state, and
 * joins the two into the base address on each call. The functions reach that state through one
 * accessor, which also enrols reset with the registry. Both setters check the number first, so the
 * selected number is a valid index whenever the address is built.
 */
#include "social/flower/sdk/SendFlowerEnvironment.h"

#include <array>

#include "platform/base/Guarded.h"
#include "platform/base/ResetRegistry.h"

namespace {

struct State {
  std::array<std::string, 6> hosts = {"https://flower.dev.vqj.jw",  "https://flower.debug.vqj.jw",
                                      "https://flower.qa.vqj.jw",   "https://flower.vqj.jw",
                                      "https://flower.beta.vqj.jw", "https://flower.aws.vqj.jw"};
  std::int64_t selected = SendFlowerEnvironment::kProduction;
};

plat::Guarded<State>& state() {
  static plat::Guarded<State> s;
  plat::ResetRegistry::addOnce<&SendFlowerEnvironment::reset>();
  return s;
}

// The table has six hosts, so 0 and 5 pass while -1 and 6 fail. Callers test this before the cast
// to size_t, which would turn -1 into a huge index.
bool known(std::int64_t environment) {
  return environment >= 0 && environment <= 5;
}

}  // namespace

std::string SendFlowerEnvironment::hostOfEnvironment(std::int64_t environment) {
  if (!known(environment)) return {};
  return state().with([&](State& s) { return s.hosts[static_cast<std::size_t>(environment)]; });
}

bool SendFlowerEnvironment::setHostOfEnvironment(std::int64_t environment, std::string host) {
  if (!known(environment)) return false;
  state().with([&](State& s) { s.hosts[static_cast<std::size_t>(environment)] = std::move(host); });
  return true;
}

bool SendFlowerEnvironment::selectEnvironment(std::int64_t environment) {
  if (!known(environment)) return false;
  state().with([&](State& s) { s.selected = environment; });
  return true;
}

std::int64_t SendFlowerEnvironment::selectedEnvironment() {
  return state().with([](State& s) { return s.selected; });
}

// Host and number are read in one guarded call, so they belong together. The index needs no check
// here: it starts at 3 and changes only after known() has passed.
std::string SendFlowerEnvironment::currentBaseAddress() {
  return state().with(
      [](State& s) { return s.hosts[static_cast<std::size_t>(s.selected)] + "/" + kVersion; });
}

void SendFlowerEnvironment::reset() {
  state().set(State{});
}

std::string SendFlower_API_HOST() {
  return SendFlowerEnvironment::currentBaseAddress();
}
