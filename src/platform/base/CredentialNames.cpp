#include "platform/base/CredentialNames.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

#include "platform/base/PercentDecode.h"

namespace plat {
namespace {

constexpr std::array<std::string_view, 14> kCredentialWords = {
    "token",         "secret", "password",  "passwd", "pwd", "session", "auth",
    "authorization", "sign",   "signature", "key",    "mac", "cookie",  "vorg"};
// Names of one word that hold a credential under no word of the list.
constexpr std::array<std::string_view, 2> kCredentialNames = {"appclient", "sessionid"};
// What makes a "code" a sign-in code, as a word before it or run together with it.
constexpr std::array<std::string_view, 8> kCodeKinds = {"sms",   "verify", "mobile",  "auth",
                                                        "check", "valid",  "captcha", "login"};

bool isDigit(char c) {
  return std::isdigit(static_cast<unsigned char>(c));
}
bool isLower(char c) {
  return std::islower(static_cast<unsigned char>(c)) || isDigit(c);
}
bool isUpper(char c) {
  return std::isupper(static_cast<unsigned char>(c));
}

bool contains(const auto& list, std::string_view word) {
  return std::ranges::find(list, word) != list.end();
}

// Calls `each(word)` with every word of the name, lower-cased, until it answers true: "XAuthDate"
// gives "x", "auth", "date"; "MACKey" gives "mac", "key". `lower` holds the name lower-cased.
template <typename Each>
bool anyWord(std::string_view name, std::string_view lower, Each&& each) {
  std::size_t start = 0;
  bool inWord = false;
  for (std::size_t i = 0; i <= name.size(); ++i) {
    const bool end = i == name.size();
    const char c = end ? '\0' : name[i];
    const bool letter = !end && std::isalnum(static_cast<unsigned char>(c));
    bool split = !letter;
    if (letter && inWord && isUpper(c)) {
      const char before = name[i - 1];
      const bool lowerNext = i + 1 < name.size() && isLower(name[i + 1]) && !isDigit(name[i + 1]);
      split = isLower(before) || (isUpper(before) && lowerNext);
    }
    if (split && inWord) {
      if (each(lower.substr(start, i - start))) return true;
      inWord = false;
    }
    if (letter && !inWord) {
      start = i;
      inWord = true;
    }
  }
  return false;
}

}  // namespace

bool isCredentialName(std::string_view name) {
  // Names are short: lower-cased on the stack, so asking costs no allocation.
  constexpr std::size_t kLongest = 128;
  if (name.empty() || name.size() > kLongest) return false;
  char lowered[kLongest];
  char run[kLongest];  // the words run together
  std::size_t runLength = 0;
  for (std::size_t i = 0; i < name.size(); ++i)
    lowered[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[i])));
  const std::string_view lower(lowered, name.size());
  std::string_view previous;
  const bool named = anyWord(name, lower, [&](std::string_view word) {
    if (contains(kCredentialWords, word)) return true;
    if (word == "code" && contains(kCodeKinds, previous)) return true;
    std::copy(word.begin(), word.end(), run + runLength);
    runLength += word.size();
    previous = word;
    return false;
  });
  if (named) return true;
  const std::string_view joined(run, runLength);
  // Words run together ("mackey", "accesstoken", "verifycode") end in what they are.
  // A session's id names its session in front ("jsessionid").
  if (joined == "code" || contains(kCredentialNames, joined) || joined.ends_with("sessionid")) return true;
  if (std::ranges::any_of(kCredentialWords, [&](std::string_view word) { return joined.ends_with(word); }))
    return true;
  if (joined.size() > 4 && joined.ends_with("code"))
    return contains(kCodeKinds, joined.substr(0, joined.size() - 4));
  return false;
}

bool isIdentityOrCredentialName(std::string_view name) {
  // "address" is left out: a place's address is a text to show.
  static constexpr std::array<std::string_view, 14> kIdentityWords = {
      "id",  "ids",  "uid", "uids", "convid", "guid",  "uuid",
      "uri", "uris", "url", "urls", "host",   "hosts", "email"};
  if (isCredentialName(name)) return true;
  constexpr std::size_t kLongest = 128;
  if (name.empty() || name.size() > kLongest) return false;
  char lowered[kLongest];
  for (std::size_t i = 0; i < name.size(); ++i)
    lowered[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[i])));
  return anyWord(name, std::string_view(lowered, name.size()),
                 [](std::string_view word) { return contains(kIdentityWords, word); });
}

bool isCredentialItem(std::string_view item) {
  const std::string_view raw = item.substr(0, item.find('='));
  if (raw.find_first_of("%+") == std::string_view::npos) return isCredentialName(raw);
  std::string name(raw);
  std::ranges::replace(name, '+', ' ');
  return isCredentialName(percentDecode(name).value_or(name));
}

}  // namespace plat
