#pragma once
// Blank-text tests of the account client. An absent text counts as empty and blank.

#include <optional>
#include <string>
#include <string_view>

// At least one character.
bool isNotEmpty(std::string_view text);
inline bool isNotEmpty(const std::string& text) {
  return isNotEmpty(std::string_view(text));
}
inline bool isNotEmpty(const char* text) {
  return text != nullptr && isNotEmpty(std::string_view(text));
}
bool isNotEmpty(const std::optional<std::string>& text);
// Not empty, and still a character left after trimming white space and line ends at both ends.
bool isNotBlank(std::string_view text);
inline bool isNotBlank(const std::string& text) {
  return isNotBlank(std::string_view(text));
}
inline bool isNotBlank(const char* text) {
  return text != nullptr && isNotBlank(std::string_view(text));
}
bool isNotBlank(const std::optional<std::string>& text);
