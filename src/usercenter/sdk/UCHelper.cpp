#include "usercenter/sdk/UCHelper.h"
#include "platform/base/ResetRegistry.h"

#include "foundation/categories/ZXUStringHelper.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <mutex>

#include "foundation/categories/ZXUDataEncrypt.h"
#include "platform/base/Text.h"
#include "platform/net/CredentialPolicy.h"
#include "usercenter/sdk/UCEnvironment.h"

namespace {

struct SaltSetting {
  std::mutex mutex;
  std::optional<std::string> salt;
};

SaltSetting& saltSetting() {
  static SaltSetting s;
  return s;
}

// The two pieces earlier clients joined at run time.
std::string defaultSalt() {
  return std::string("vqj!") + "@uc.jw#2015";
}

}  // namespace

std::optional<std::string> stringByEncryptSaltMD5WithPasswordContent(
    const std::optional<std::string>& password) {
  if (!password) return std::nullopt;
  // Earlier clients took as many bytes as the text has UTF-16 units; never more than it has.
  const std::size_t counted = std::min(plat::text::utf16Length(*password), password->size());
  return zxu_md5String(password->substr(0, counted) + uc_passwordSalt());
}

std::string uc_passwordSalt() {
  auto& s = saltSetting();
  std::lock_guard lock(s.mutex);
  return s.salt ? *s.salt : defaultSalt();
}

bool uc_setPasswordSalt(const std::string& first, const std::string& second) {
  if (first.size() != 4 || second.size() != 11) return false;
  auto& s = saltSetting();
  std::lock_guard lock(s.mutex);
  s.salt = first + second;
  plat::ResetRegistry::addOnce<&uc_resetPasswordSalt>();
  return true;
}

void uc_resetPasswordSalt() {
  auto& s = saltSetting();
  std::lock_guard lock(s.mutex);
  s.salt.reset();
}

plat::Value uc_numberFromatWithObject(const plat::Value& object) {
  if (object.isNumber()) return object;
  const std::string* text = object.asString();
  if (!text) return {};
  const std::string trimmed = plat::text::trimWhitespaceAndNewlines(*text);
  if (trimmed.empty()) return {};
  const char* begin = trimmed.data();
  const char* end = begin + trimmed.size();
  if (*begin == '+') {
    ++begin;
    if (begin == end || *begin == '-') return {};
  }
  long long integer = 0;
  if (auto [ptr, ec] = std::from_chars(begin, end, integer); ec == std::errc() && ptr == end) return integer;
  double real = 0;
  if (auto [ptr, ec] = std::from_chars(begin, end, real, std::chars_format::fixed);
      ec == std::errc() && ptr == end && std::isfinite(real))
    return real;
  return {};
}

bool uc_hasText(const std::optional<std::string>& text) {
  return text && !zxu_stringIsEmpty(*text);
}

std::vector<std::string> uc_credentialHosts() {
  std::vector<std::string> hosts;
  if (const auto api = UCEnvironment::currentAPIURL()) hosts.push_back(*api);
  return hosts;
}

std::function<void(plat::URLRequest&)> uc_carriesCredential() {
  return [hosts = uc_credentialHosts()](plat::URLRequest& request) { request.markCarriesCredential(hosts); };
}
