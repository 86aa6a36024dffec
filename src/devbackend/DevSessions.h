#pragma once
// The user centre's sign-ins: MAC tokens issued to users, refreshed and revoked, and the check of
// a signed request, made with the client's own signing code so a wrong key, token or clock fails
// here as it would against the real server. Shared by the user centre and the IM access server;
// any thread.

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>

using DevClock = std::function<std::chrono::system_clock::time_point()>;

struct DevToken {
  std::uint64_t uid = 0;
  std::string accessToken;
  std::string refreshToken;
  std::string macKey;
  std::chrono::system_clock::time_point expiresAt;
};

// The parts of a MAC authorisation.
struct DevMacCredentials {
  std::string accessToken;
  std::string nonce;
  std::string mac;
};

class DevSessions {
 public:
  static constexpr auto kTokenLifetime = std::chrono::hours(24 * 30);
  // A nonce's time may be this far from the server's clock.
  static constexpr auto kNonceTolerance = std::chrono::minutes(5);

  explicit DevSessions(DevClock clock);

  DevToken issue(std::uint64_t uid);
  // A new token for the refresh token's sign-in; the old one is spent. Nothing for an unknown one.
  std::optional<DevToken> refresh(const std::string& refreshToken);
  bool revoke(const std::string& accessToken);
  std::optional<DevToken> byAccessToken(const std::string& accessToken) const;
  // Tests: moves a token's expiry.
  void setExpiry(const std::string& accessToken, std::chrono::system_clock::time_point expiresAt);

  // The verdict on a signed request: the user on success, else the user centre's error code
  // ("UC/AUTH_INVALID_TOKEN", "UC/AUTH_TOKEN_EXPIRED", "UC/AUTH_INVALID_TIMESTAMP",
  // "UC/MAC_SIGN_INVALID").
  struct Verdict {
    std::uint64_t uid = 0;
    std::string code;
    explicit operator bool() const { return code.empty(); }
  };
  // `url` is the address as the client signed it ("http://host:port/path?query").
  Verdict check(const DevMacCredentials& credentials, const std::string& method,
                const std::string& url) const;
  // The parts of an "Authorization: MAC id=...,nonce=...,mac=..." value; nothing when malformed.
  static std::optional<DevMacCredentials> parseAuthorization(const std::string& header);

  std::chrono::system_clock::time_point now() const { return clock_(); }

  // `bytes` random bytes as lower-case hex, for tokens, keys and session texts.
  static std::string randomText(std::size_t bytes);

 private:
  DevClock clock_;
  mutable std::mutex mutex_;
  std::map<std::string, DevToken> byAccess_;
  std::map<std::string, std::string> refreshToAccess_;
};
