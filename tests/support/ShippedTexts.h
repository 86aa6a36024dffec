#pragma once
// The string tables the app ships (resources/<bundle>/<language>.lproj/Localizable.strings):
// every key a component reads must have a text in each shipped language, or its screens show
// the key. Texts that the code fills as formats must carry the same placeholders, in the same
// order, in every language; any other text must carry none, or a "%@" would show as it stands.

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace campus::test {

// The languages the app ships texts in.
const std::vector<std::string>& shippedLanguages();

// The shipped resources folder: $CAMPUS_RESOURCES, else the source tree's "resources".
std::string shippedResources();

// The folder of the IM screens' test resources (tests/im/ui/shell/fixture beside the shipped
// resources of the source tree).
std::string imUiFixtureDir();

// Copies every strings table the app ships (each bundle's "<language>.lproj/<table>.strings" and
// the main bundle's own) into the resources folder `root`, at the same places: a test that points
// the main bundle at a folder of its own reads the words the app shows, in the device's language.
void copyShippedTexts(const std::string& root);

// Adds entries (".strings" text) to a table of the resources folder `root` in every shipped
// language ("<bundle>/<table>.strings" names it: "elearning2Bundle.bundle/elearning2.strings"),
// over what the table holds: a test's own words for its keys, whatever the device's language.
void addTexts(const std::string& root, const std::string& table, const std::string& entries);

// The placeholders of a format text in order ("%@", "%d", "%ld", "%.1f", ...), "%%" skipped.
std::vector<std::string> formatPlaceholders(std::string_view text);

// Expects a text for each key in each shipped table of the bundle (the table "Localizable"
// unless another is named); keys of `formats` with exactly those placeholders, the other keys
// with none.
void expectShippedTexts(const std::string& bundle, const std::vector<std::string>& keys,
                        const std::map<std::string, std::vector<std::string>>& formats = {},
                        const std::string& table = "Localizable");

}  // namespace campus::test
