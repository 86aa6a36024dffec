#pragma once
// The two base addresses of the activity client: the activity service's "<host>/v0.2" and the
// personal-page service's "<host>/v0.1", both for the selected environment:
//
//   number  deployment               activity host                      personal-page host
//   0       development              https://activity.dev.vqj.jw        https://mypage.dev.vqj.jw
//   1       debug                    https://activity.debug.vqj.jw      https://mypage.debug.vqj.jw
//   2       test                     https://activity.qa.vqj.jw         https://mypage.qa.vqj.jw
//   3       pre-release              https://activity.beta.vqj.jw       https://mypage.beta.vqj.jw
//   4       production               https://activity.vqj.jw            https://mypage.vqj.jw
//   5       second cloud             https://activity.aws.vqj.jw        https://mypage.aws.vqj.jw
//   6       a customer's deployment  https://activity.private.vqj.jw    https://mypage.private.vqj.jw
//
// The requests carry the MAC "Authorization" header, so every default is https. Each host is a
// setting (setHostsOfEnvironment); tests point them at a loopback server. Both bases are empty
// until an environment is selected (ActivityManager::start selects production). Any other
// number changes nothing. Reads and writes may come from any thread.

#include <cstdint>
#include <string>

class ActivityEnvironment {
 public:
  static constexpr std::int64_t kProduction = 4;
  static constexpr const char* kActivityVersion = "v0.2";
  static constexpr const char* kMyPageVersion = "v0.1";

  struct Hosts {
    std::string activity;
    std::string myPage;
  };
  static Hosts hostsOfEnvironment(std::int64_t environment);
  // False (and nothing changed) for a number without hosts.
  static bool setHostsOfEnvironment(std::int64_t environment, Hosts hosts);
  // Makes both bases of the environment; false and nothing changed for other numbers.
  static bool selectEnvironment(std::int64_t environment);
  static std::string activityBaseAddress();  // ActivitySDK_API_HOST
  static std::string myPageBaseAddress();    // MyPage_API_HOST

  // The default hosts back and both bases empty.
  static void reset();
};
