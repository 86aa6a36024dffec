#include "im/sdk/core/encrypt/UUIDAlgorithm.h"

#include <openssl/rand.h>

#include <array>

namespace {

// 36 characters in the 8-4-4-4-12 form, cut to `length`.
std::optional<std::string> uuidText(std::size_t length) {
  std::array<unsigned char, 32> random{};
  if (RAND_bytes(random.data(), static_cast<int>(random.size())) != 1) return std::nullopt;
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text;
  std::size_t digit = 0;
  while (text.size() < length) {
    if (text.size() == 8 || text.size() == 13 || text.size() == 18 || text.size() == 23) {
      text.push_back('-');
    } else {
      text.push_back(kDigits[random[digit++] & 0x0F]);
    }
  }
  return text;
}

}  // namespace

std::optional<std::string> UUIDAlgorithm::generateUUID16() {
  return uuidText(16);
}

std::optional<std::string> UUIDAlgorithm::generateUUID32() {
  return uuidText(32);
}
