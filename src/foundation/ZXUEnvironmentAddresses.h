#pragma once
// A service's base address for each environment number of the container: the numbers listed in
// the defaults have an address of their own, every other number (and the time before the first
// choice) selects the production one. The addresses are settings (tests point them at a
// loopback server); they may be read from any thread while another sets them.
//
//   static ZXUEnvironmentAddresses forum({{1, "https://forum.dev.example/v0.2/"},
//                                         {ZXUEnvironmentAddresses::kProduction,
//                                         "https://forum.example/v0.2/"}});
//   forum.select(KQPComponentBase::getEnvironmnent());
//   const std::string base = forum.current();

#include <cstdint>
#include <map>
#include <string>

#include "platform/base/Guarded.h"

class ZXUEnvironmentAddresses {
 public:
  // The key of the production address among the defaults.
  static constexpr std::int32_t kProduction = 0;

  explicit ZXUEnvironmentAddresses(std::map<std::int32_t, std::string> defaults);

  // The address of the environment the number selects.
  std::string addressOf(std::int32_t environment) const;
  // Replaces the setting of the environment the number selects (kProduction for production).
  void setAddress(std::int32_t environment, std::string address);
  // Selects the number's address for current(); the last call wins.
  void select(std::int32_t environment);
  std::string current() const;
  // The defaults back, production selected.
  void reset();

 private:
  std::int32_t keyOf(std::int32_t environment) const;

  struct State {
    std::map<std::int32_t, std::string> addresses;
    std::int32_t selected = kProduction;
  };
  const std::map<std::int32_t, std::string> defaults_;
  plat::Guarded<State> state_;
};
