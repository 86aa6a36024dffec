#pragma once
// The forum service's base address, chosen by the container's environment number:
//
//   number  environment          default base address
//   1       development          https://forum.dev.vqj.jw/v0.2/
//   2       debug                https://forum.debug.vqj.jw/v0.2/
//   5       beta                 https://forum.beta.vqj.jw/v0.2/
//   6       QA                   https://forum.qa.vqj.jw/v0.2/
//   10      cloud deployment     https://forum.aws.vqj.jw/v0.2/
//   other   production           https://forum.vqj.jw/v0.2/ (also before the first choice)
//
// Each address is a setting (setBaseAddressOfEnvironment); tests point them at a loopback
// server. The current address may be read from any thread while another sets it; a request
// reads it once, when it builds its address.

#include <cstdint>
#include <string>

#include "foundation/ZXUEnvironmentAddresses.h"

class ForumEnvironment {
 public:
  // The number that stands for production in the settings (any number without a base of its
  // own selects it).
  static constexpr std::int32_t kProduction = ZXUEnvironmentAddresses::kProduction;
  static constexpr const char* kVersionPath = "v0.2/";

  static std::string baseAddressOfEnvironment(std::int32_t environment);
  // Replaces the setting of the environment the number selects (kProduction for production).
  static void setBaseAddressOfEnvironment(std::int32_t environment, std::string address);
  // Selects the base address of the number; the last call wins.
  static void selectEnvironment(std::int32_t environment);
  static std::string currentBaseAddress();

  // The defaults back, production selected.
  static void reset();
};
