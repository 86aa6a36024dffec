#pragma once
// Helpers for statement text on basic.db. Values are always bound; only identifiers (table,
// column and index names) are written into statements, and those pass through here: a name
// outside [A-Za-z0-9_$] is refused, an accepted one is written in double quotes.

#include <optional>
#include <string>
#include <string_view>

class VXRDbUtil {
 public:
  // The text with every double quote doubled.
  static std::string escapeString(std::string_view text);

  // Whether the name is one or more of [A-Za-z0-9_$].
  static bool isValidIdentifier(std::string_view name);
  // "name" for a valid name; nothing for any other.
  static std::optional<std::string> quoteIdentifier(std::string_view name);
  // A comma-separated list of names ("a, b,c") as "a","b","c"; nothing when any element is
  // not a valid name or the list is empty.
  static std::optional<std::string> quoteIdentifierList(std::string_view names);
};
