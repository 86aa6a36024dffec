#pragma once
// The kinds of UTF-16 unit the text measure and the typesetter both treat alike.

namespace plat::utf16 {

constexpr bool isLineEnd(char16_t c) {
  return c == u'\n' || c == u'\r';
}
// Blanks hang past the end of a line.
constexpr bool isBlank(char16_t c) {
  return c == u' ' || c == u'\t';
}
constexpr bool isHighSurrogate(char16_t c) {
  return c >= 0xD800 && c <= 0xDBFF;
}
constexpr bool isLowSurrogate(char16_t c) {
  return c >= 0xDC00 && c <= 0xDFFF;
}

}  // namespace plat::utf16
