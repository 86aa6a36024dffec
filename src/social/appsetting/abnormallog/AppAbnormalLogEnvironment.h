#pragma once
// The log-collection service's base address per container environment number ("env" of the
// container's configuration). Each is a setting with an https default; tests point them at a
// loopback server. Every address ends with "/v0.1".
//
//   number  deployment     default
//   1       development    https://oqxlog.dev.vqj.jw/v0.1
//   2       debug          https://oqxlog.debug.vqj.jw/v0.1
//   6       test           https://oqxlog.qa.vqj.jw/v0.1
//   7, 8    production     https://oqxlog.vqj.jw/v0.1
//   10      overseas       https://oqxlog.aws.vqj.jw/v0.1
//
// Any other number has no address (""): diagnostic logs of a deployment without a configured
// service are not sent anywhere. Reads and writes may come from any thread.

#include <string>

class AppAbnormalLogEnvironment {
 public:
  static std::string baseAddressOfEnvironment(int environment);
  // Sets (or, with "", clears) the address of one number, listed or not.
  static void setBaseAddressOfEnvironment(int environment, std::string address);
  // The defaults back.
  static void reset();
};
