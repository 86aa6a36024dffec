#pragma once
// The module's small text and data operations (what its screens use on strings, paths, version
// texts and Base64). Base64 uses the standard alphabet with "=" filling; wrapped lines end in
// CR LF; decoding skips characters outside the alphabet; empty results give nothing.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/Value.h"

class ZUQText {
 public:
  // Whether the text begins with "http://".
  static bool isHttpUrl(std::string_view text);
  // SHA-1 of the UTF-8 text, 40 lower-case hexadecimal digits.
  static std::string sha1(std::string_view text);
  // Every "/" as "0", blanks and ":" removed.
  static std::string urlToCacheName(std::string_view text);
  // The size in bytes of the file at the path; 0 when it cannot be read.
  static std::uint64_t getFileSizeFromPath(const std::string& path);
  // "要求学满…才可以获得学时" with hours, minutes and seconds as far as they are not 0.
  static std::string stringBytransferStudyTimeHour(unsigned hours, unsigned minutes, unsigned seconds);
  // Whether the path's extension is "pdf" in any case.
  static bool isPDF(std::string_view path);
  // The text without blanks.
  static std::string clearBlank(std::string_view text);
  // Dotted versions compared number by number, the shorter extended with "0" parts: -1
  // ascending, 1 descending; when every part is equal, the plain text comparison.
  static int compareWithVersions(std::string_view version, std::string_view other);
  // The text before / after the first "@@"; nothing when there is none.
  static std::optional<std::string> getUpdateConfigType(std::string_view text);
  static std::optional<std::string> getUpdateConfigMessage(std::string_view text);
  // The text before the first "----" (the whole text when there is none) / after it (nothing
  // when there is none).
  static std::string forceUpdateMessage(std::string_view text);
  static std::optional<std::string> forceUpdateNextInfo(std::string_view text);

  static std::optional<std::string> base64EncodedString(std::string_view text);
  static std::optional<std::string> base64EncodedString(const plat::Data& data);
  static std::optional<std::string> base64EncodedStringWithWrapWidth(std::string_view text,
                                                                     std::size_t width);
  static std::optional<std::string> base64EncodedStringWithWrapWidth(const plat::Data& data,
                                                                     std::size_t width);
  static std::optional<std::string> base64DecodedString(std::string_view text);
  static std::optional<plat::Data> base64DecodedData(std::string_view text);
  static std::optional<std::string> stringWithBase64EncodedString(std::string_view text);
  static std::optional<plat::Data> dataWithBase64EncodedString(std::string_view text);
};
