#include "foundation/ZXUEnvironmentAddresses.h"

#include <utility>

ZXUEnvironmentAddresses::ZXUEnvironmentAddresses(std::map<std::int32_t, std::string> defaults)
    : defaults_(std::move(defaults)) {
  reset();
}

std::int32_t ZXUEnvironmentAddresses::keyOf(std::int32_t environment) const {
  return defaults_.contains(environment) ? environment : kProduction;
}

std::string ZXUEnvironmentAddresses::addressOf(std::int32_t environment) const {
  return state_.with([&](const State& s) {
    const auto it = s.addresses.find(keyOf(environment));
    return it == s.addresses.end() ? std::string() : it->second;
  });
}

void ZXUEnvironmentAddresses::setAddress(std::int32_t environment, std::string address) {
  state_.with([&](State& s) { s.addresses[keyOf(environment)] = std::move(address); });
}

void ZXUEnvironmentAddresses::select(std::int32_t environment) {
  state_.with([&](State& s) { s.selected = keyOf(environment); });
}

std::string ZXUEnvironmentAddresses::current() const {
  return state_.with([](const State& s) {
    const auto it = s.addresses.find(s.selected);
    return it == s.addresses.end() ? std::string() : it->second;
  });
}

void ZXUEnvironmentAddresses::reset() {
  state_.set(State{defaults_, kProduction});
}
