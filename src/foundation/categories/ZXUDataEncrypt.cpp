/*
 * Computes digests and HMACs of text or bytes, mostly as lowercase hex. MD2 and MD4 are worked out
 * here, while the other digests and the HMACs go through OpenSSL. Byte buffers are viewed as
 * characters without copying, so both kinds of input share one route per algorithm. No state is
 * kept between calls.
 */
#include "foundation/categories/ZXUDataEncrypt.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <array>
#include <cstring>

namespace {

using Bytes = std::string_view;

// The result points into `data` and must not outlive it; the callers here use it within a single
// expression.
Bytes view(const plat::Data& data) {
  return Bytes(reinterpret_cast<const char*>(data.data()), data.size());
}

// Two digits a byte, high half first, so 0x0A gives "0a" and leading zeros are kept.
std::string hex(const std::uint8_t* bytes, std::size_t length) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out(length * 2, '\0');
  for (std::size_t i = 0; i < length; ++i) {
    out[2 * i] = kHex[bytes[i] >> 4];
    out[2 * i + 1] = kHex[bytes[i] & 0x0F];
  }
  return out;
}

std::string evpDigest(const EVP_MD* md, Bytes bytes) {
  std::array<std::uint8_t, EVP_MAX_MD_SIZE> digest{};
  unsigned int length = 0;
  // On failure the caller gets an empty string, which no real digest produces.
  if (EVP_Digest(bytes.data(), bytes.size(), digest.data(), &length, md, nullptr) != 1) return {};
  return hex(digest.data(), length);
}

// MD2 (RFC 1319). The system library no longer carries it.
std::string md2(Bytes message) {
  // Looked up with a byte, so an index cannot run past the 256 entries.
  static constexpr std::uint8_t kS[256] = {
      41,  46,  67,  201, 162, 216, 124, 1,   61,  54,  84,  161, 236, 240, 6,   19,  98,  167, 5,   243,
      192, 199, 115, 140, 152, 147, 43,  217, 188, 76,  130, 202, 30,  155, 87,  60,  253, 212, 224, 22,
      103, 66,  111, 24,  138, 23,  229, 18,  190, 78,  196, 214, 218, 158, 222, 73,  160, 251, 245, 142,
      187, 47,  238, 122, 169, 104, 121, 145, 21,  178, 7,   63,  148, 194, 16,  137, 11,  34,  95,  33,
      128, 127, 93,  154, 90,  144, 50,  39,  53,  62,  204, 231, 191, 247, 151, 3,   255, 25,  48,  179,
      72,  165, 181, 209, 215, 94,  146, 42,  172, 86,  170, 198, 79,  184, 56,  210, 150, 164, 125, 182,
      118, 252, 107, 226, 156, 116, 4,   241, 69,  157, 112, 89,  100, 113, 135, 32,  134, 91,  207, 101,
      230, 45,  168, 2,   27,  96,  37,  173, 174, 176, 185, 246, 28,  70,  97,  105, 52,  64,  126, 15,
      85,  71,  163, 35,  221, 81,  175, 58,  195, 92,  249, 206, 186, 197, 234, 38,  44,  83,  13,  110,
      133, 40,  132, 9,   211, 223, 205, 244, 65,  129, 77,  82,  106, 220, 55,  200, 108, 193, 171, 250,
      36,  225, 123, 8,   12,  189, 177, 74,  120, 136, 149, 139, 227, 99,  232, 109, 233, 203, 213, 254,
      59,  0,   29,  57,  242, 239, 183, 14,  102, 88,  208, 228, 166, 119, 114, 248, 235, 117, 75,  10,
      49,  68,  80,  180, 143, 237, 31,  26,  219, 153, 141, 51,  159, 17,  131, 20};
  std::string padded(message);
  // Always 1 to 16 bytes, each holding the count: 5 bytes of message get 11 bytes of value 11, and
  // 16 bytes get a whole extra block.
  const std::size_t pad = 16 - padded.size() % 16;
  padded.append(pad, static_cast<char>(pad));
  std::array<std::uint8_t, 16> checksum{};
  // Carried from one block into the next and not reset, which makes the checksum depend on the
  // order of blocks.
  std::uint8_t last = 0;
  for (std::size_t block = 0; block < padded.size(); block += 16) {
    for (std::size_t j = 0; j < 16; ++j) {
      checksum[j] ^= kS[static_cast<std::uint8_t>(padded[block + j]) ^ last];
      last = checksum[j];
    }
  }
  // The checksum is hashed as one more block, so it must be complete before the second pass
  // begins.
  padded.append(reinterpret_cast<const char*>(checksum.data()), checksum.size());
  // Three parts of 16 bytes: the running state, the current block, and the XOR of the two. Only
  // the first part matters to the next block, as the others are overwritten.
  std::array<std::uint8_t, 48> x{};
  for (std::size_t block = 0; block < padded.size(); block += 16) {
    for (std::size_t j = 0; j < 16; ++j) {
      x[16 + j] = static_cast<std::uint8_t>(padded[block + j]);
      x[32 + j] = x[16 + j] ^ x[j];
    }
    std::uint8_t t = 0;
    for (std::size_t round = 0; round < 18; ++round) {
      // Each byte is changed by the one before it through `t`, so the bytes must be visited in
      // order and by reference.
      for (auto& byte : x) {
        byte ^= kS[t];
        t = byte;
      }
      // The sum wraps at 256, which keeps `t` a valid table index.
      t = static_cast<std::uint8_t>(t + round);
    }
  }
  return hex(x.data(), 16);
}

// MD4 (RFC 1320). The system library keeps it only in its legacy provider.
std::string md4(Bytes message) {
  auto rotl = [](std::uint32_t v, int s) { return (v << s) | (v >> (32 - s)); };
  std::string padded(message);
  // Counted from the message itself, before padding makes the buffer longer.
  const std::uint64_t bits = static_cast<std::uint64_t>(message.size()) * 8;
  padded.push_back(static_cast<char>(0x80));
  // Leaves 8 bytes for the length in the last block. A 3-byte message becomes 4 with the marker,
  // is filled to 56 and ends at 64; a 56-byte one has no room left, so it is filled to 120 and
  // ends at 128.
  while (padded.size() % 64 != 56)
    padded.push_back('\0');
  // Lowest byte first, the order MD4 uses for words as well.
  for (int i = 0; i < 8; ++i)
    padded.push_back(static_cast<char>((bits >> (8 * i)) & 0xFF));
  std::uint32_t h[4] = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};
  for (std::size_t block = 0; block < padded.size(); block += 64) {
    std::uint32_t w[16];
    for (int i = 0; i < 16; ++i) {
      const auto* p = reinterpret_cast<const std::uint8_t*>(padded.data() + block + 4 * i);
      // Built byte by byte, so the result does not depend on the machine's byte order or on
      // alignment. The top byte is widened to unsigned first, because shifting it as an int could
      // reach the sign bit.
      w[i] = p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
    }
    std::uint32_t a = h[0], b = h[1], c = h[2], d = h[3];
    // Takes bits from y where x is set and from z where it is clear; g below takes the majority of
    // the three.
    auto f = [](std::uint32_t x, std::uint32_t y, std::uint32_t z) { return (x & y) | (~x & z); };
    auto g = [](std::uint32_t x, std::uint32_t y, std::uint32_t z) { return (x & y) | (x & z) | (y & z); };
    auto hh = [](std::uint32_t x, std::uint32_t y, std::uint32_t z) { return x ^ y ^ z; };
    static constexpr int kR1[4] = {3, 7, 11, 19};
    static constexpr int kR2[4] = {3, 5, 9, 13};
    static constexpr int kR3[4] = {3, 9, 11, 15};
    static constexpr int kOrder2[16] = {0, 4, 8, 12, 1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15};
    static constexpr int kOrder3[16] = {0, 8, 4, 12, 2, 10, 6, 14, 1, 9, 5, 13, 3, 11, 7, 15};
    // Renames the registers after each step instead of writing out four variants. Sixteen steps
    // are four full turns, so each round starts and ends with a, b, c and d in their own places.
    auto step = [&](std::uint32_t value, int s) {
      const std::uint32_t next = rotl(value, s);
      a = d;
      d = c;
      c = b;
      b = next;
    };
    // The three rounds each use all 16 words once, in different orders, and each starts from the
    // registers the previous one left.
    for (int i = 0; i < 16; ++i)
      step(a + f(b, c, d) + w[i], kR1[i % 4]);
    for (int i = 0; i < 16; ++i)
      step(a + g(b, c, d) + w[kOrder2[i]] + 0x5a827999u, kR2[i % 4]);
    for (int i = 0; i < 16; ++i)
      step(a + hh(b, c, d) + w[kOrder3[i]] + 0x6ed9eba1u, kR3[i % 4]);
    // Adding to the earlier state chains the blocks; unsigned overflow is the intended arithmetic
    // modulo 2^32.
    h[0] += a;
    h[1] += b;
    h[2] += c;
    h[3] += d;
  }
  std::uint8_t digest[16];
  // Words are written lowest byte first, so 0x67452301 would come out as 01 23 45 67.
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j)
      digest[4 * i + j] = static_cast<std::uint8_t>((h[i] >> (8 * j)) & 0xFF);
  }
  return hex(digest, 16);
}

const EVP_MD* hmacDigest(ZXUHmacAlgorithm algorithm) {
  switch (algorithm) {
    case ZXUHmacAlgorithm::SHA1:
      return EVP_sha1();
    case ZXUHmacAlgorithm::SHA224:
      return EVP_sha224();
    case ZXUHmacAlgorithm::SHA256:
      return EVP_sha256();
    case ZXUHmacAlgorithm::SHA384:
      return EVP_sha384();
    case ZXUHmacAlgorithm::SHA512:
      return EVP_sha512();
    case ZXUHmacAlgorithm::MD5:
      return EVP_md5();
  }
  // Reached only by a value outside the enumeration, such as a cast integer, which is then treated
  // as SHA256.
  return EVP_sha256();
}

}  // namespace

std::string zxu_md2String(std::string_view text) {
  return md2(text);
}
std::string zxu_md4String(std::string_view text) {
  return md4(text);
}
std::string zxu_md5String(std::string_view text) {
  return evpDigest(EVP_md5(), text);
}
std::string zxu_sha1String(std::string_view text) {
  return evpDigest(EVP_sha1(), text);
}
std::string zxu_sha224String(std::string_view text) {
  return evpDigest(EVP_sha224(), text);
}
std::string zxu_sha256String(std::string_view text) {
  return evpDigest(EVP_sha256(), text);
}
std::string zxu_sha384String(std::string_view text) {
  return evpDigest(EVP_sha384(), text);
}
std::string zxu_sha512String(std::string_view text) {
  return evpDigest(EVP_sha512(), text);
}

std::string zxu_md2String(const plat::Data& data) {
  return zxu_md2String(view(data));
}
std::string zxu_md4String(const plat::Data& data) {
  return zxu_md4String(view(data));
}
std::string zxu_md5String(const plat::Data& data) {
  return zxu_md5String(view(data));
}
std::string zxu_sha1String(const plat::Data& data) {
  return zxu_sha1String(view(data));
}
std::string zxu_sha224String(const plat::Data& data) {
  return zxu_sha224String(view(data));
}
std::string zxu_sha256String(const plat::Data& data) {
  return zxu_sha256String(view(data));
}
std::string zxu_sha384String(const plat::Data& data) {
  return zxu_sha384String(view(data));
}
std::string zxu_sha512String(const plat::Data& data) {
  return zxu_sha512String(view(data));
}

std::string zxu_stringFromDigest(const std::uint8_t* digest, std::int32_t length) {
  // Checked before the cast, since a negative length would become a huge size.
  if (!digest || length <= 0) return {};
  return hex(digest, static_cast<std::size_t>(length));
}

std::string zxu_hexadedimalString(const plat::Data& data) {
  return hex(data.data(), data.size());
}

plat::Data zxu_hmacData(ZXUHmacAlgorithm algorithm, std::string_view key, std::string_view message) {
  // Sized for the largest digest and cut to the real length afterwards: SHA1 leaves 20 bytes,
  // SHA256 leaves 32.
  plat::Data out(EVP_MAX_MD_SIZE);
  unsigned int length = 0;
  // A null key would mean "the previous key" to the library; an empty key is a real key.
  static const char kNoKey = 0;
  if (!HMAC(hmacDigest(algorithm), key.empty() ? &kNoKey : key.data(), static_cast<int>(key.size()),
            reinterpret_cast<const unsigned char*>(message.data()), message.size(), out.data(), &length))
    return {};
  out.resize(length);
  return out;
}

std::string zxu_hmacString(ZXUHmacAlgorithm algorithm, std::string_view key, std::string_view message) {
  // A failed HMAC is empty data, so it comes out here as an empty string.
  return zxu_hexadedimalString(zxu_hmacData(algorithm, key, message));
}
