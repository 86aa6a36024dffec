#pragma once
// The flower service's base address, SendFlower_API_HOST: the host of the selected environment
// joined with the version segment ("<host>/v0.3"). The client's numbers:
//
//   number  deployment         default host
//   0       development        https://flower.dev.vqj.jw
//   1       debug              https://flower.debug.vqj.jw
//   2       QA                 https://flower.qa.vqj.jw
//   3       production         https://flower.vqj.jw
//   4       beta               https://flower.beta.vqj.jw
//   5       cloud deployment   https://flower.aws.vqj.jw
//
// Production is selected from the start. Each host is a setting (setHostOfEnvironment); tests
// point them at a loopback server. The base is read at every request, so a changed host or
// environment applies to the next one. Any other number changes nothing. Any thread may call.

#include <cstdint>
#include <string>

class SendFlowerEnvironment {
 public:
  static constexpr std::int64_t kProduction = 3;
  static constexpr const char* kVersion = "v0.3";

  static std::string hostOfEnvironment(std::int64_t environment);
  // False (and nothing changed) for a number without a host.
  static bool setHostOfEnvironment(std::int64_t environment, std::string host);
  // False and nothing changed for a number without a host.
  static bool selectEnvironment(std::int64_t environment);
  static std::int64_t selectedEnvironment();
  static std::string currentBaseAddress();

  // The default hosts back and production selected.
  static void reset();
};

// "<host of the selected environment>/v0.3".
std::string SendFlower_API_HOST();
