#pragma once
// Message digests and HMAC as lower-case hex ("%02x" per byte). Every digest also takes text,
// digesting its UTF-8 bytes.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/base/Value.h"

std::string zxu_md2String(const plat::Data& data);     // 32 characters
std::string zxu_md4String(const plat::Data& data);     // 32
std::string zxu_md5String(const plat::Data& data);     // 32
std::string zxu_sha1String(const plat::Data& data);    // 40
std::string zxu_sha224String(const plat::Data& data);  // 56
std::string zxu_sha256String(const plat::Data& data);  // 64
std::string zxu_sha384String(const plat::Data& data);  // 96
std::string zxu_sha512String(const plat::Data& data);  // 128

std::string zxu_md2String(std::string_view text);
std::string zxu_md4String(std::string_view text);
std::string zxu_md5String(std::string_view text);
std::string zxu_sha1String(std::string_view text);
std::string zxu_sha224String(std::string_view text);
std::string zxu_sha256String(std::string_view text);
std::string zxu_sha384String(std::string_view text);
std::string zxu_sha512String(std::string_view text);

// The hex text of `length` bytes; "" for a length of 0 or less.
std::string zxu_stringFromDigest(const std::uint8_t* digest, std::int32_t length);
// The hex text of all bytes.
std::string zxu_hexadedimalString(const plat::Data& data);

// HMAC of the message under the key (the MAC request signature uses SHA-256).
enum class ZXUHmacAlgorithm { SHA1, SHA224, SHA256, SHA384, SHA512, MD5 };
plat::Data zxu_hmacData(ZXUHmacAlgorithm algorithm, std::string_view key, std::string_view message);
// Its hex text.
std::string zxu_hmacString(ZXUHmacAlgorithm algorithm, std::string_view key, std::string_view message);
