#include "foundation/ZXULogMasking.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "platform/base/Error.h"

bool zxu_isSecretName(std::string_view name) {
  std::string lower(name);
  std::ranges::transform(lower, lower.begin(), [](unsigned char c) { return std::tolower(c); });
  static constexpr std::array<std::string_view, 9> kParts = {"token",   "secret", "password", "passwd", "pwd",
                                                             "session", "key",    "auth",     "sign"};
  if (std::ranges::any_of(kParts,
                          [&](std::string_view part) { return lower.find(part) != std::string::npos; }))
    return true;
  // A verification code is as secret as a password, but "code" inside a word ("encoding",
  // "zipcode") is not one.
  const std::string_view text = lower;
  return text == "code" || text.ends_with("_code") || text.ends_with("-code");
}

std::string zxu_maskedTokenPath(std::string_view url) {
  std::string masked(url);
  for (const std::string_view marker : {"/tokens/", "/refresh_tokens/"}) {
    for (auto at = masked.find(marker); at != std::string::npos; at = masked.find(marker, at + 1)) {
      const auto start = at + marker.size();
      const auto end = masked.find_first_of("/?#", start);
      masked.replace(start, (end == std::string::npos ? masked.size() : end) - start, ZXULogMask);
    }
  }
  return masked;
}

std::string zxu_maskedURL(std::string_view url) {
  const std::string path = zxu_maskedTokenPath(url);
  const auto question = path.find('?');
  if (question == std::string::npos) return path;
  const auto fragment = path.find('#', question);
  const std::string_view query = std::string_view(path).substr(
      question + 1, fragment == std::string::npos ? std::string::npos : fragment - question - 1);
  std::string out = path.substr(0, question + 1);
  std::size_t start = 0;
  while (true) {
    const auto amp = query.find('&', start);
    const std::string_view item = query.substr(start, amp == std::string_view::npos ? amp : amp - start);
    const auto equals = item.find('=');
    if (equals != std::string_view::npos && zxu_isSecretName(item.substr(0, equals))) {
      out.append(item.substr(0, equals + 1)).append(ZXULogMask);
    } else {
      out.append(item);
    }
    if (amp == std::string_view::npos) break;
    out += '&';
    start = amp + 1;
  }
  if (fragment != std::string::npos) out += path.substr(fragment);
  return out;
}

plat::Value zxu_maskedValue(const plat::Value& value) {
  if (value.isDictionary()) {
    plat::Value out = plat::Value::dictionary();
    for (const auto& [key, item] : value.dictionaryItems())
      out[key] = zxu_isSecretName(key) ? plat::Value(ZXULogMask) : zxu_maskedValue(item);
    return out;
  }
  if (value.isArray()) {
    plat::Value out = plat::Value::array();
    for (const plat::Value& item : value.arrayItems())
      out.push_back(zxu_maskedValue(item));
    return out;
  }
  return value;
}

std::string zxu_maskedBody(std::string_view body) {
  const auto first = body.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return std::string(body);
  if (body[first] == '{' || body[first] == '[') {
    plat::Error error;
    const plat::Value parsed = plat::Value::fromJSON(body, &error);
    if (!error) return zxu_maskedValue(parsed).toJSON();
  }
  // Form text: items joined by "&", no blanks.
  if (body.find('=') != std::string_view::npos &&
      body.find_first_of(" \t\r\n<>{}") == std::string_view::npos) {
    const std::string masked = zxu_maskedURL("?" + std::string(body));
    return masked.substr(1);
  }
  return std::string(body);
}
