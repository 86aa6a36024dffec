/*
 * Keeps the sign-ins in two maps under one mutex: the whole token by its access text, and that
 * access text by the refresh text. Issuing, refreshing and revoking change both maps together, so
 * a refresh entry leads to a stored token. The signature check works on a copy of the token, so
 * the digest is computed without holding the mutex.
 */
#include "devbackend/DevSessions.h"

#include <openssl/crypto.h>
#include <openssl/rand.h>

#include <regex>
#include <stdexcept>

#include "platform/base/Base64.h"
#include "platform/net/URLRequest.h"
#include "rest/VXRHMACEncryptStrategy.h"
#include "rest/VXRSecurityChannel.h"
#include "usercenter/sdk/UCDelegateObject.h"

DevSessions::DevSessions(DevClock clock) : clock_(std::move(clock)) {}

std::string DevSessions::randomText(std::size_t bytes) {
  std::string raw(bytes, '\0');
  // RAND_bytes reports success only as 1. Each byte becomes two digits, so 0xAF gives "af" and 16
  // bytes give 32 characters.
  if (RAND_bytes(reinterpret_cast<unsigned char*>(raw.data()), static_cast<int>(raw.size())) != 1)
    throw std::runtime_error("no random bytes for a token");
  static constexpr char kHex[] = "0123456789abcdef";
  std::string text;
  for (const unsigned char c : raw) {
    text.push_back(kHex[c >> 4]);
    text.push_back(kHex[c & 15]);
  }
  return text;
}

DevToken DevSessions::issue(std::uint64_t uid) {
  DevToken token{uid, randomText(16), randomText(16), randomText(16), clock_() + kTokenLifetime};
  const std::lock_guard lock(mutex_);
  byAccess_[token.accessToken] = token;
  refreshToAccess_[token.refreshToken] = token.accessToken;
  return token;
}

std::optional<DevToken> DevSessions::refresh(const std::string& refreshToken) {
  std::uint64_t uid = 0;
  {
    // The lock ends with this block because issue() takes the same non-recursive mutex. Expiry is
    // not looked at, so a sign-in whose access token has run out can still be refreshed.
    const std::lock_guard lock(mutex_);
    const auto it = refreshToAccess_.find(refreshToken);
    if (it == refreshToAccess_.end()) return std::nullopt;
    uid = byAccess_.at(it->second).uid;
    byAccess_.erase(it->second);
    refreshToAccess_.erase(it);
  }
  return issue(uid);
}

bool DevSessions::revoke(const std::string& accessToken) {
  const std::lock_guard lock(mutex_);
  const auto it = byAccess_.find(accessToken);
  if (it == byAccess_.end()) return false;
  refreshToAccess_.erase(it->second.refreshToken);
  byAccess_.erase(it);
  return true;
}

std::optional<DevToken> DevSessions::byAccessToken(const std::string& accessToken) const {
  const std::lock_guard lock(mutex_);
  const auto it = byAccess_.find(accessToken);
  if (it == byAccess_.end()) return std::nullopt;
  return it->second;
}

void DevSessions::setExpiry(const std::string& accessToken, std::chrono::system_clock::time_point expiresAt) {
  const std::lock_guard lock(mutex_);
  if (const auto it = byAccess_.find(accessToken); it != byAccess_.end()) it->second.expiresAt = expiresAt;
}

DevSessions::Verdict DevSessions::check(const DevMacCredentials& credentials, const std::string& method,
                                        const std::string& url) const {
  const auto token = byAccessToken(credentials.accessToken);
  if (!token) return {0, "UC/AUTH_INVALID_TOKEN"};
  const auto now = clock_();
  // A token whose expiry equals the current time already counts as expired.
  if (token->expiresAt <= now) return {0, "UC/AUTH_TOKEN_EXPIRED"};
  // The nonce starts with the client's milliseconds since 1970.
  const auto colon = credentials.nonce.find(':');
  long long ms = -1;
  try {
    std::size_t used = 0;
    ms = std::stoll(credentials.nonce.substr(0, colon), &used);
    // The digits must reach exactly to the colon: "1700000000000:ab" uses 13 characters and has
    // its colon at 13, while "12x:ab" uses 2 against 3 and is refused. An empty prefix makes stoll
    // throw and ends as -1 too.
    if (used != colon) ms = -1;
  } catch (const std::exception&) {
    ms = -1;
  }
  const auto sent = std::chrono::system_clock::time_point(std::chrono::milliseconds(ms));
  if (ms < 0 || colon == std::string::npos || sent < now - kNonceTolerance || sent > now + kNonceTolerance)
    return {0, "UC/AUTH_INVALID_TIMESTAMP"};
  const plat::URLRequest request(url, method);
  const VXRHMACEncryptContext context(
      VXRHMACEncryptStrategy::strategyForAlgorithm(UCDelegateObject::kAlgorithm));
  const auto digest = context.encryptHMACWithContent(
      VXRSecurityChannel::signedContent(request, credentials.nonce), token->macKey);
  const std::string expected = digest ? plat::base64Encode(*digest) : std::string();
  // A missing digest leaves the expected text empty and is refused, so an empty mac cannot match
  // it. The sizes are compared first because CRYPTO_memcmp reads the same length from both sides;
  // its time does not depend on where they differ.
  if (expected.empty() || expected.size() != credentials.mac.size() ||
      CRYPTO_memcmp(expected.data(), credentials.mac.data(), expected.size()) != 0)
    return {0, "UC/MAC_SIGN_INVALID"};
  return {token->uid, {}};
}

std::optional<DevMacCredentials> DevSessions::parseAuthorization(const std::string& header) {
  // The three parts must come in this order, each in double quotes; spaces may surround the commas
  // but not the equals signs.
  static const std::regex kForm(
      R"re(^\s*MAC\s+id="([^"]*)"\s*,\s*nonce="([^"]*)"\s*,\s*mac="([^"]*)"\s*$)re");
  std::smatch match;
  if (!std::regex_match(header, match, kForm)) return std::nullopt;
  return DevMacCredentials{match[1], match[2], match[3]};
}
