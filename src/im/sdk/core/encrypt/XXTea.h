#pragma once
// XXTEA (Corrected Block TEA) over packet bodies, with the framing the IM server expects: the
// body padded with zeros to a multiple of 8 bytes, then its length and a zero word, all as
// little-endian 32-bit words. The key is the session key text's first 16 bytes (zero-padded).

#include <optional>
#include <string>
#include <string_view>

class XXTea {
 public:
  // 8 * ceil(n / 8) + 8 bytes for n input bytes (8 for an empty input). Nothing without a key.
  static std::optional<std::string> encrypt(std::string_view bytes, std::string_view key);
  // Nothing without a key, for an input that is no non-zero multiple of 8 bytes, or when the
  // decrypted length word claims more bytes than precede the two trailing words (a forged length
  // must not make us take memory for it).
  static std::optional<std::string> decrypt(std::string_view bytes, std::string_view key);
};
