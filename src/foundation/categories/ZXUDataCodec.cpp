/*
 * Turns bytes or text into Base64 and back, with optional line wrapping. The text forms copy their
 * characters into a byte buffer and use the byte forms, so wrapping and filtering are each written
 * once. Decoding to text adds a UTF-8 check on top of decoding to bytes.
 */
#include "foundation/categories/ZXUDataCodec.h"

#include "platform/base/Base64.h"
#include "platform/base/Text.h"

namespace {

plat::Data bytesOf(std::string_view text) {
  return plat::Data(text.begin(), text.end());
}

}  // namespace

std::optional<plat::Data> zxu_dataWithBase64EncodedString(std::string_view text) {
  if (text.empty()) return std::nullopt;
  std::string clean;
  clean.reserve(text.size());
  for (const char c : text) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/' ||
        c == '=')
      clean.push_back(c);
  }
  auto data = plat::base64Decode(clean);
  // Text made up only of dropped characters, such as blanks, also ends here with nothing.
  if (!data || data->empty()) return std::nullopt;
  return data;
}

std::string zxu_base64EncodedString(const plat::Data& data) {
  return zxu_base64EncodedStringWithWrapWidth(data, 0);
}

std::string zxu_base64EncodedStringWithWrapWidth(const plat::Data& data, std::size_t wrapWidth) {
  if (data.empty()) return {};
  const std::string line = plat::base64Encode(data);
  // Whole groups of four characters stay on one line: 70 becomes 68, and 3 becomes 0, which the
  // next test treats as no wrapping and which must not reach the division below.
  const std::size_t width = wrapWidth / 4 * 4;
  if (width == 0 || width >= line.size()) return line;
  std::string out;
  out.reserve(line.size() + line.size() / width * 2);
  for (std::size_t at = 0; at < line.size(); at += width) {
    if (at != 0) out += "\r\n";
    // append stops at the end of the string, so the last line may be short: 136 characters at
    // width 76 give lines of 76 and 60, with no break after the last.
    out.append(line, at, width);
  }
  return out;
}

std::string zxu_base64EncodedString(std::string_view text) {
  return zxu_base64EncodedString(bytesOf(text));
}

std::string zxu_base64EncodedStringWithWrapWidth(std::string_view text, std::size_t wrapWidth) {
  return zxu_base64EncodedStringWithWrapWidth(bytesOf(text), wrapWidth);
}

std::optional<std::string> zxu_stringWithBase64EncodedString(std::string_view text) {
  const auto data = zxu_dataWithBase64EncodedString(text);
  if (!data) return std::nullopt;
  std::string decoded(data->begin(), data->end());
  if (!plat::text::isValidUTF8(decoded)) return std::nullopt;
  return decoded;
}

std::optional<std::string> zxu_base64DecodedString(std::string_view text) {
  return zxu_stringWithBase64EncodedString(text);
}

std::optional<plat::Data> zxu_base64DecodedData(std::string_view text) {
  return zxu_dataWithBase64EncodedString(text);
}
