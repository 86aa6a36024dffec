#pragma once
// The platform's error: a domain, a code and a dictionary of further information.

#include <string>

#include "platform/base/Value.h"

namespace plat {

struct Error {
  static constexpr const char* kLocalizedDescriptionKey = "NSLocalizedDescription";
  static constexpr const char* kUnderlyingErrorKey = "NSUnderlyingError";

  std::string domain;
  long long code = 0;
  Value userInfo;

  Error() = default;
  Error(std::string domain, long long code, Value userInfo = {})
      : domain(std::move(domain)), code(code), userInfo(std::move(userInfo)) {}
  // An error whose user information holds only the description.
  static Error withDescription(std::string domain, long long code, const std::string& description);

  // The description under kLocalizedDescriptionKey, else the platform's generic sentence
  // "The operation couldn’t be completed. (<domain> error <code>.)".
  std::string localizedDescription() const;

  // An error with no domain stands for "no error".
  bool empty() const { return domain.empty(); }
  explicit operator bool() const { return !domain.empty(); }

  friend bool operator==(const Error& a, const Error& b) = default;
};

// Fills the caller's error out-parameter when one was passed.
inline void setError(Error* out, Error error) {
  if (out) *out = std::move(error);
}

std::ostream& operator<<(std::ostream& os, const Error& e);

// A C library's error text, which some libraries leave null for a code they have no text for
// (giflib's GifErrorString does): every such text goes through here before it is used.
inline std::string libraryErrorText(const char* text) {
  return text ? std::string(text) : std::string("unknown error");
}

}  // namespace plat
