/*
 * Turns an address template into the address to open. The template is first unescaped, then walked
 * once: the literal stretches are escaped again and each placeholder is replaced by a value that
 * is already encoded. The signature is worked out beforehand from a filled copy of the template,
 * and only when the template asks for it.
 */
#include "social/forum/common/ForumLogic.h"

#include <cctype>
#include <cstdio>

#include "foundation/ZXULog.h"
#include "foundation/categories/ZXUStringHTML.h"
#include "net/ZXUHTTPRequestHandlePool.h"
#include "platform/base/Text.h"
#include "platform/net/URL.h"
#include "platform/net/URLRequest.h"
#include "usercenter/sdk/UCCurrentUser.h"
#include "usercenter/sdk/UCDelegateObject.h"
#include "usercenter/sdk/UCManager.h"
#include "usercenter/sdk/UCUser.h"

namespace {

constexpr std::string_view kUid = "${uid}";
constexpr std::string_view kNickname = "${nickname}";
constexpr std::string_view kAuth = "${auth}";

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Decodes in a single pass, so "%2541" becomes "%41" and not "A". A "%" without two hex digits
// after it is kept as it stands. Unescaping first lets placeholders written as "%24%7Buid%7D" be
// found, and keeps escaped text from being escaped twice.
std::string removePercentEscapes(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size() && hexDigit(text[i + 1]) >= 0 && hexDigit(text[i + 2]) >= 0) {
      out.push_back(static_cast<char>(hexDigit(text[i + 1]) * 16 + hexDigit(text[i + 2])));
      i += 2;
    } else {
      out.push_back(text[i]);
    }
  }
  return out;
}

// Escapes what cannot stand in an address (blanks, controls, non-ASCII, quotes, "%"...) and keeps
// the characters that give an address its parts.
std::string addPercentEscapes(std::string_view text) {
  static constexpr std::string_view kKept = "-._~:/?#[]@!$&'()*+,;=";
  std::string out;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (std::isalnum(byte) && byte < 128) {
      out.push_back(c);
    } else if (kKept.find(c) != std::string_view::npos) {
      out.push_back(c);
    } else {
      char escaped[4];
      // Works byte by byte, so a two-byte UTF-8 character becomes two escapes. The buffer holds
      // "%", two digits and the terminator.
      std::snprintf(escaped, sizeof escaped, "%%%02X", byte);
      out += escaped;
    }
  }
  return out;
}

// Gives the encoded Authorization value for the address's host, or "" when the address does not
// parse, is not https or its host is not a service host. These checks come before the signer is
// called.
std::string signature(const std::string& unsignedText) {
  const auto url = plat::URL::parse(unsignedText);
  if (!url || url->scheme() != "https" || url->host().empty()) {
    ZXU_LOG_INFO("论坛网页地址的签名只给已配置的服务主机，此地址不签名");
    return "";
  }
  // The request to be signed is for the host's root; the page's path and query are not part of it.
  const std::string root = url->scheme() + "://" + url->host() + "/";
  if (!UCDelegateObject::singleton()->isServiceHost(root)) {
    ZXU_LOG_INFO("论坛网页地址的签名只给已配置的服务主机，此地址不签名");
    return "";
  }
  plat::URLRequest request(root, "GET");
  ZXUHTTPRequestHandlePool::sharedPool().HandleBeforeRequest(request);
  return zxu_URLEncodedString(request.valueForHTTPHeaderField("Authorization"));
}

}  // namespace

std::string ForumLogic::getZXUAuthURL(const std::string& url) {
  if (plat::text::isBlank(url)) return url;
  const std::string text = removePercentEscapes(url);
  const auto current = UCManager::getCurrentUser();
  const auto user = current ? current->user() : nullptr;
  // Filled as encoded values after the rest is escaped, so a "&" or "=" in a nick name stays
  // inside its value and is not escaped twice.
  const std::string uid = std::to_string(user ? static_cast<long long>(user->uid()) : 0LL);
  const std::string nickname = zxu_URLEncodedString(user ? user->nickName() : "");
  std::string filled = text;
  plat::text::replaceAll(filled, kUid, uid);
  plat::text::replaceAll(filled, kNickname, nickname);
  std::string auth;
  // The host is judged on the filled text, so a placeholder standing in the host counts as what it
  // becomes.
  if (text.find(kAuth) != std::string::npos) {
    std::string unsignedText = filled;
    plat::text::replaceAll(unsignedText, kAuth, "");
    auth = signature(unsignedText);
  }
  std::string out;
  std::size_t at = 0;
  // Searches the template and not the output, so inserted values are never scanned for
  // placeholders. With uid 7, "p?u=${uid}&n=a b" gives "p?u=", then "7", then "&n=a%20b".
  while (at < text.size()) {
    std::size_t next = std::string::npos;
    std::string_view found;
    for (const std::string_view placeholder : {kUid, kNickname, kAuth}) {
      const std::size_t where = text.find(placeholder, at);
      // npos is the largest value, so a placeholder that is absent never wins and the earliest one
      // present does.
      if (where < next) next = where, found = placeholder;
    }
    out += addPercentEscapes(
        std::string_view(text).substr(at, next == std::string::npos ? std::string::npos : next - at));
    if (next == std::string::npos) break;
    out += found == kUid ? uid : found == kNickname ? nickname : auth;
    at = next + found.size();
  }
  return out;
}
