#pragma once
// The interaction service's base address, chosen by the container's environment number:
//
//   number  environment          default base address
//   1       development          https://cmtirt.dev.vqj.jw/v0.1/
//   2       debug                https://cmtirt.debug.vqj.jw/v0.1/
//   5       beta                 https://cmtirt.beta.vqj.jw/v0.1/
//   6       QA                   https://cmtirt.qa.vqj.jw/v0.1/
//   10      cloud deployment     https://cmtirt.aws.vqj.jw/v0.1/
//   16      further deployment   https://cmtirt.reserve.vqj.jw/v0.1/
//   other   production           https://cmtirt.vqj.jw/v0.1/ (also before the first choice)
//
// Each address is a setting (setBaseAddressOfEnvironment); tests point them at a loopback
// server. The current address may be read from any thread while another sets it.

#include <cstdint>
#include <string>

#include "foundation/ZXUEnvironmentAddresses.h"

class CmtIrtEnvironment {
 public:
  // The number that stands for production in the settings (any number without a base of its
  // own selects it).
  static constexpr std::int32_t kProduction = ZXUEnvironmentAddresses::kProduction;

  // The base address of the environment the number selects.
  static std::string baseAddressOfEnvironment(std::int32_t environment);
  // Replaces the setting of the environment the number selects (kProduction for production).
  static void setBaseAddressOfEnvironment(std::int32_t environment, std::string address);
  // Selects the base address of the number; the last call wins.
  static void selectEnvironment(std::int32_t environment);
  static std::string currentBaseAddress();

  // The defaults back, production selected.
  static void reset();
};
