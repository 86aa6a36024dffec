#pragma once
// Where the virtual-organisation service is: six environments (0 development, 1 debug, 2 load
// test, 3 pre-production, 4 production, 5 production reserve) whose base addresses are settings
// of the installation, and an API version path. A process starts on production, environment 4.
// All state is guarded by one short lock.

#include <cstdint>
#include <map>
#include <optional>
#include <string>

class VORGEnvironment {
 public:
  static constexpr const char* kServerDevelopURLKey = "VORGServerDevelopURLKey";
  static constexpr const char* kServerDebugURLKey = "VORGServerDebugURLKey";
  static constexpr const char* kServerPressureURLKey = "VORGServerPressureURLKey";
  static constexpr const char* kServerPreProductionURLKey = "VORGServerPreProductionURLKey";
  static constexpr const char* kServerProductionURLKey = "VORGServerProductionURLKey";
  static constexpr const char* kServerProductionURLKeyReserve = "VORGServerProductionURLKeyReserve";
  static constexpr const char* kServerVersion1Key = "v0.1";
  static constexpr std::int64_t kProductionEnvironment = 4;

  // Replaces the base addresses by table key (the six keys above); the current address follows
  // when its environment is among them.
  static void setServiceAddresses(const std::map<std::string, std::string>& addresses);
  // Back to the start of a process: no addresses, environment 4, version 0.
  static void reset();

  // 0 to 5 also switch the address; any other number is only stored.
  static void setServerEnvironment(std::int64_t environment);
  static std::int64_t serverEnvironment();
  // 0 also sets the path "v0.1"; other numbers leave it.
  static void setServerVersion(std::int64_t version);
  static std::int64_t serverVersion();
  // The address with one "/" and the version path; nothing without an address.
  static std::optional<std::string> currentAPIURL();
  static std::string serviceAddress();
};
