#include "im/sdk/core/socket/Parser.h"

#include <limits>

namespace {

template <class T>
void appendBigEndian(T value, std::string& bytes) {
  for (int shift = static_cast<int>(sizeof(T) * 8) - 8; shift >= 0; shift -= 8) {
    bytes.push_back(static_cast<char>((value >> shift) & 0xFF));
  }
}

template <class T>
std::optional<T> readBigEndian(std::string_view bytes, std::size_t& loc) {
  if (loc > bytes.size() || bytes.size() - loc < sizeof(T)) return std::nullopt;
  T value = 0;
  for (std::size_t i = 0; i < sizeof(T); ++i) {
    value = static_cast<T>((value << 8) | static_cast<unsigned char>(bytes[loc + i]));
  }
  loc += sizeof(T);
  return value;
}

template <class T>
std::optional<T> readFirst(std::string_view bytes) {
  std::size_t loc = 0;
  return readBigEndian<T>(bytes, loc);
}

}  // namespace

void Parser::appendUInt8(std::uint8_t value, std::string& bytes) {
  appendBigEndian(value, bytes);
}
void Parser::appendUInt16(std::uint16_t value, std::string& bytes) {
  appendBigEndian(value, bytes);
}
void Parser::appendUInt32(std::uint32_t value, std::string& bytes) {
  appendBigEndian(value, bytes);
}
void Parser::appendUInt64(std::uint64_t value, std::string& bytes) {
  appendBigEndian(value, bytes);
}

std::optional<std::uint8_t> Parser::parseDataToUInt8(std::string_view bytes) {
  return readFirst<std::uint8_t>(bytes);
}
std::optional<std::uint16_t> Parser::parseDataToUInt16(std::string_view bytes) {
  return readFirst<std::uint16_t>(bytes);
}
std::optional<std::uint32_t> Parser::parseDataToUInt32(std::string_view bytes) {
  return readFirst<std::uint32_t>(bytes);
}
std::optional<std::uint64_t> Parser::parseDataToUInt64(std::string_view bytes) {
  return readFirst<std::uint64_t>(bytes);
}

std::optional<std::uint8_t> Parser::parseDataToUInt8(std::string_view bytes, std::size_t& loc) {
  return readBigEndian<std::uint8_t>(bytes, loc);
}
std::optional<std::uint16_t> Parser::parseDataToUInt16(std::string_view bytes, std::size_t& loc) {
  return readBigEndian<std::uint16_t>(bytes, loc);
}
std::optional<std::uint32_t> Parser::parseDataToUInt32(std::string_view bytes, std::size_t& loc) {
  return readBigEndian<std::uint32_t>(bytes, loc);
}
std::optional<std::uint64_t> Parser::parseDataToUInt64(std::string_view bytes, std::size_t& loc) {
  return readBigEndian<std::uint64_t>(bytes, loc);
}

std::optional<std::string> Parser::parseDataToNSString(std::string_view bytes, std::size_t& loc) {
  std::size_t at = loc;
  const auto length = readBigEndian<std::uint16_t>(bytes, at);
  if (!length || bytes.size() - at < *length) return std::nullopt;
  loc = at + *length;
  return std::string(bytes.substr(at, *length));
}

bool Parser::appendNSString(std::string_view text, std::string& bytes) {
  if (text.size() > std::numeric_limits<std::uint16_t>::max()) return false;
  appendUInt16(static_cast<std::uint16_t>(text.size()), bytes);
  bytes.append(text);
  return true;
}
