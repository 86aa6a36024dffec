#pragma once
// AES-256 in ECB mode with PKCS#7 padding over packet bodies, as the IM server speaks it. The key
// is the session key text's first 32 bytes (zero-padded).

#include <optional>
#include <string>
#include <string_view>

class AES256Algorithm {
 public:
  // A multiple of 16 bytes, 1 to 16 longer than the input. Nothing without a key.
  static std::optional<std::string> encrypt(std::string_view bytes, std::string_view key);
  // Nothing without a key, for an input that is no non-zero multiple of 16 bytes, or when the
  // padding does not verify.
  static std::optional<std::string> decrypt(std::string_view bytes, std::string_view key);
};
