#include "platform/base/CredentialNames.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <vector>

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

bool isLower(char c) {
  return std::islower(static_cast<unsigned char>(c)) || std::isdigit(static_cast<unsigned char>(c));
}
bool isUpper(char c) {
  return std::isupper(static_cast<unsigned char>(c));
}

// The name's words, lower-cased: "XAuthDate" gives "x", "auth", "date"; "MACKey" gives "mac",
// "key".
std::vector<std::string> wordsOf(std::string_view name) {
  std::vector<std::string> words;
  std::string word;
  const auto flush = [&] {
    if (!word.empty()) words.push_back(std::move(word));
    word.clear();
  };
  for (std::size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    if (!std::isalnum(static_cast<unsigned char>(c))) {
      flush();
      continue;
    }
    if (isUpper(c) && i > 0) {
      const char before = name[i - 1];
      const bool next = i + 1 < name.size() && isLower(name[i + 1]) &&
                        !std::isdigit(static_cast<unsigned char>(name[i + 1]));
      if (isLower(before) || (isUpper(before) && next)) flush();
    }
    word += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  flush();
  return words;
}

bool contains(const auto& list, std::string_view word) {
  return std::ranges::find(list, word) != list.end();
}

}  // namespace

bool isCredentialName(std::string_view name) {
  const std::vector<std::string> words = wordsOf(name);
  if (words.empty()) return false;
  std::string joined;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string& word = words[i];
    if (contains(kCredentialWords, word)) return true;
    if (word == "code" && (words.size() == 1 || (i > 0 && contains(kCodeKinds, words[i - 1])))) return true;
    joined += word;
  }
  // Words run together ("mackey", "accesstoken", "verifycode") end in what they are.
  if (contains(kCredentialNames, joined)) return true;
  if (std::ranges::any_of(kCredentialWords, [&](std::string_view word) { return joined.ends_with(word); }))
    return true;
  if (joined.size() > 4 && joined.ends_with("code"))
    return contains(kCodeKinds, std::string_view(joined).substr(0, joined.size() - 4));
  return false;
}

}  // namespace plat
