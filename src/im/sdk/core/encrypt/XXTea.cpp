#include "im/sdk/core/encrypt/XXTea.h"

#include <array>
#include <cstdint>
#include <vector>

#include "im/sdk/core/encrypt/CppString.h"

namespace {

constexpr std::uint32_t kDelta = 0x9E3779B9;

using Key = std::array<std::uint32_t, 4>;

std::uint32_t readWord(std::string_view bytes, std::size_t at) {
  std::uint32_t word = 0;
  for (std::size_t i = 0; i < 4; ++i) {
    const std::size_t index = at + i;
    const std::uint32_t byte = index < bytes.size() ? static_cast<unsigned char>(bytes[index]) : 0;
    word |= byte << (8 * i);
  }
  return word;
}

void appendWord(std::uint32_t word, std::string& out) {
  for (int i = 0; i < 4; ++i)
    out.push_back(static_cast<char>((word >> (8 * i)) & 0xFF));
}

// The first 16 bytes of the key's UTF-8 form, zero-padded.
Key keyWords(std::string_view key) {
  const std::string bytes = cpp_getstring(key);
  return {readWord(bytes, 0), readWord(bytes, 4), readWord(bytes, 8), readWord(bytes, 12)};
}

std::uint32_t mx(std::uint32_t sum, std::uint32_t y, std::uint32_t z, std::size_t p, std::uint32_t e,
                 const Key& k) {
  return (((z >> 5) ^ (y << 2)) + ((y >> 3) ^ (z << 4))) ^ ((sum ^ y) + (k[(p & 3) ^ e] ^ z));
}

void encryptWords(std::vector<std::uint32_t>& v, const Key& k) {
  const std::size_t n = v.size();
  if (n < 2) return;
  std::uint32_t rounds = 6 + 52 / static_cast<std::uint32_t>(n);
  std::uint32_t sum = 0;
  std::uint32_t z = v[n - 1];
  do {
    sum += kDelta;
    const std::uint32_t e = (sum >> 2) & 3;
    std::size_t p = 0;
    for (; p < n - 1; ++p) {
      const std::uint32_t y = v[p + 1];
      z = v[p] += mx(sum, y, z, p, e, k);
    }
    const std::uint32_t y = v[0];
    z = v[n - 1] += mx(sum, y, z, p, e, k);
  } while (--rounds);
}

void decryptWords(std::vector<std::uint32_t>& v, const Key& k) {
  const std::size_t n = v.size();
  if (n < 2) return;
  std::uint32_t rounds = 6 + 52 / static_cast<std::uint32_t>(n);
  std::uint32_t sum = rounds * kDelta;
  std::uint32_t y = v[0];
  do {
    const std::uint32_t e = (sum >> 2) & 3;
    std::size_t p = n - 1;
    for (; p > 0; --p) {
      const std::uint32_t z = v[p - 1];
      y = v[p] -= mx(sum, y, z, p, e, k);
    }
    const std::uint32_t z = v[n - 1];
    y = v[0] -= mx(sum, y, z, p, e, k);
    sum -= kDelta;
  } while (--rounds);
}

}  // namespace

std::optional<std::string> XXTea::encrypt(std::string_view bytes, std::string_view key) {
  if (key.empty() || bytes.size() > 0xFFFFFFF0u) return std::nullopt;
  const std::size_t padded = (bytes.size() + 7) / 8 * 8;
  std::vector<std::uint32_t> words;
  words.reserve(padded / 4 + 2);
  for (std::size_t at = 0; at < padded; at += 4)
    words.push_back(readWord(bytes, at));
  words.push_back(static_cast<std::uint32_t>(bytes.size()));
  words.push_back(0);
  encryptWords(words, keyWords(key));
  std::string out;
  out.reserve(words.size() * 4);
  for (const std::uint32_t word : words)
    appendWord(word, out);
  return out;
}

std::optional<std::string> XXTea::decrypt(std::string_view bytes, std::string_view key) {
  if (key.empty() || bytes.empty() || bytes.size() % 8 != 0) return std::nullopt;
  std::vector<std::uint32_t> words;
  words.reserve(bytes.size() / 4);
  for (std::size_t at = 0; at < bytes.size(); at += 4)
    words.push_back(readWord(bytes, at));
  decryptWords(words, keyWords(key));
  const std::uint32_t length = words[words.size() - 2];
  if (length > bytes.size() - 8) return std::nullopt;
  std::string out;
  out.reserve(length);
  for (std::size_t i = 0; out.size() < length; ++i)
    appendWord(words[i], out);
  out.resize(length);
  return out;
}
