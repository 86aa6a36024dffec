#pragma once
// The lottery service's base address: the host of the selected environment joined with the
// version segment ("<host>/v0.2"). The client's numbers:
//
//   number  deployment         default host
//   0       development        https://lottery.dev.vqj.jw
//   1       debug              https://lottery.debug.vqj.jw
//   2       QA                 https://lottery.qa.vqj.jw
//   3       beta               https://lottery.beta.vqj.jw
//   4       production         https://lottery.vqj.jw
//   5       cloud deployment   https://lottery.aws.vqj.jw
//
// Each host is a setting (setHostOfEnvironment); tests point them at a loopback server. The base
// is empty until production or another environment is selected (LotteryManager::start). Any
// other number changes nothing. Reads and writes may come from any thread.

#include <cstdint>
#include <string>

class LotteryEnvironment {
 public:
  static constexpr std::int64_t kProduction = 4;
  static constexpr const char* kVersion = "v0.2";

  static std::string hostOfEnvironment(std::int64_t environment);
  // False (and nothing changed) for a number without a host.
  static bool setHostOfEnvironment(std::int64_t environment, std::string host);
  // Makes the base "<host>/v0.2" of the environment; false and nothing changed for other numbers.
  static bool selectEnvironment(std::int64_t environment);
  static std::string currentBaseAddress();

  // The default hosts back, the base empty.
  static void reset();
};
