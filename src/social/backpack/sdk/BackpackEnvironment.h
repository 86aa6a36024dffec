#pragma once
// The backpack service's base address: the host of the selected environment joined with the
// version segment ("<host>/v0.3"). The client's numbers:
//
//   number  deployment         default host
//   0       development        https://backpack.dev.vqj.jw
//   1       debug              https://backpack.debug.vqj.jw
//   2       QA                 https://backpack.qa.vqj.jw
//   3       beta               https://backpack.beta.vqj.jw
//   4       production         https://backpack.vqj.jw
//   5       cloud deployment   https://backpack.aws.vqj.jw
//
// Each host is a setting (setHostOfEnvironment); tests point them at a loopback server. The base
// is empty until production or another environment is selected (BackpackManager::start). Any
// other number changes nothing. Reads and writes may come from any thread.

#include <cstdint>
#include <string>

class BackpackEnvironment {
 public:
  static constexpr std::int64_t kProduction = 4;
  static constexpr const char* kVersion = "v0.3";

  static std::string hostOfEnvironment(std::int64_t environment);
  // False (and nothing changed) for a number without a host.
  static bool setHostOfEnvironment(std::int64_t environment, std::string host);
  // Makes the base "<host>/v0.3" of the environment; false and nothing changed for other numbers.
  static bool selectEnvironment(std::int64_t environment);
  static std::string currentBaseAddress();

  // The organisation whose item types and business systems are read.
  static std::uint64_t orgId();
  static void setOrgId(std::uint64_t orgId);
  // Once set, every item-type and business-system load asks the server.
  static bool forcedReload();
  static void setForcedReload(bool forced);

  // The default hosts back, the base empty, organisation 0, no forced reload.
  static void reset();
};
