#pragma once
// Localised texts from ".strings" tables: <folder>/<language>.lproj/<table>.strings, where the
// folder is a bundle's resources folder (the main bundle's when empty) and the languages tried
// are the device's preferred languages (each also without its region and script: "zh-Hans-CN",
// "zh-Hans", "zh"), then "en", then "Base". A key no table holds answers `value` when that is not
// empty, else the key itself, so a missing text shows (and tests see) its key.

#include <map>
#include <string>
#include <string_view>

#include "platform/base/Error.h"

namespace plat {

class LocalizedStrings {
 public:
  static std::string lookup(const std::string& key, const std::string& table = "Localizable",
                            const std::string& folder = "", const std::string& value = "");

  // The entries of a ".strings" text: "key" = "value"; with /* */ and // comments and the
  // escapes \" \\ \n \t \r \UXXXX. UTF-8, or UTF-16 with a byte-order mark. Malformed text gives
  // the entries before the fault and the error.
  static std::map<std::string, std::string> parse(std::string_view text, Error* error = nullptr);

  // The file of the table in the first of those languages that has one ("<folder>/<language>
  // .lproj/<table>.strings"), or "" when none has.
  static std::string pathForTable(const std::string& table = "Localizable", const std::string& folder = "");

  // Tables are read once per folder, language and table; tests that write tables clear this.
  static void clearCache();
};

// LocalizedStrings::lookup in the main bundle's "Localizable" table.
inline std::string localizedString(const std::string& key) {
  return LocalizedStrings::lookup(key);
}

}  // namespace plat
