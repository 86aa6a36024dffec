/*
 * Tests text for content; the optional overloads check presence first, then use the string_view
 * ones.
 */
#include "elearning/account/sdk/NSString+Validate.h"

#include "platform/base/Text.h"

bool isNotEmpty(std::string_view text) {
  return !text.empty();
}

bool isNotEmpty(const std::optional<std::string>& text) {
  return text && isNotEmpty(std::string_view(*text));
}

// A single space is not empty, yet it is blank.
bool isNotBlank(std::string_view text) {
  return !text.empty() && !plat::text::trimWhitespaceAndNewlines(text).empty();
}

bool isNotBlank(const std::optional<std::string>& text) {
  return text && isNotBlank(std::string_view(*text));
}
