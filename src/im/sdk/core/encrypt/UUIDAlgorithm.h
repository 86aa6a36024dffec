#pragma once
// Session keys for body encryption, in the form of the first 16 or 32 characters of a UUID's
// text (upper-case hexadecimal digits, hyphens after the 8th, 12th, 16th and 20th digit). Every
// digit comes from the cryptographic generator; there is no fallback key: when the generator
// fails there is no key, and no sign-in.

#include <optional>
#include <string>

class UUIDAlgorithm {
 public:
  static std::optional<std::string> generateUUID16();
  static std::optional<std::string> generateUUID32();
};
