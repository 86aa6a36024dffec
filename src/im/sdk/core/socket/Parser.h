#pragma once
// Big-endian byte helpers (most significant byte first), unlike the little-endian packet header.
// Every read is bounds-checked: reading past the end answers nothing and leaves the position as
// it was.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class Parser {
 public:
  static void appendUInt8(std::uint8_t value, std::string& bytes);
  static void appendUInt16(std::uint16_t value, std::string& bytes);
  static void appendUInt32(std::uint32_t value, std::string& bytes);
  static void appendUInt64(std::uint64_t value, std::string& bytes);

  // The value of the first 1, 2, 4 or 8 bytes.
  static std::optional<std::uint8_t> parseDataToUInt8(std::string_view bytes);
  static std::optional<std::uint16_t> parseDataToUInt16(std::string_view bytes);
  static std::optional<std::uint32_t> parseDataToUInt32(std::string_view bytes);
  static std::optional<std::uint64_t> parseDataToUInt64(std::string_view bytes);

  // The value at the byte offset `loc`, which then advances by the width.
  static std::optional<std::uint8_t> parseDataToUInt8(std::string_view bytes, std::size_t& loc);
  static std::optional<std::uint16_t> parseDataToUInt16(std::string_view bytes, std::size_t& loc);
  static std::optional<std::uint32_t> parseDataToUInt32(std::string_view bytes, std::size_t& loc);
  static std::optional<std::uint64_t> parseDataToUInt64(std::string_view bytes, std::size_t& loc);

  // At `loc`: a 16-bit length L, then L bytes of text; `loc` advances by 2 + L. Nothing when the
  // bytes end early.
  static std::optional<std::string> parseDataToNSString(std::string_view bytes, std::size_t& loc);
  // The text's bytes after their 16-bit length. Text over 65,535 bytes is refused (false, nothing
  // appended) rather than cut, which could split a UTF-8 sequence and desynchronise the reader.
  static bool appendNSString(std::string_view text, std::string& bytes);
};
