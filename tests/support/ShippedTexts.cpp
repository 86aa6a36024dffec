/*
 * Finds the string tables in the shipped resources folder and lets tests copy, extend or check
 * them. The copying and adding functions write under a root the test names and then clear the
 * cache of LocalizedStrings, so later lookups read the new files. The check parses the shipped
 * files directly, so nothing a test wrote under its own root affects it.
 */
#include "support/ShippedTexts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "platform/ui/LocalizedStrings.h"

namespace campus::test {

const std::vector<std::string>& shippedLanguages() {
  static const std::vector<std::string> languages{"en", "zh-Hans"};
  return languages;
}

std::string shippedResources() {
  // A variable that is set but empty counts as unset.
  if (const char* root = std::getenv("CAMPUS_RESOURCES"); root && *root) return root;
  return CAMPUS_SHIPPED_RESOURCES;
}

std::string imUiFixtureDir() {
  // Taken from the parent of the resources folder, so "/src/resources" gives
  // "/src/tests/im/ui/shell/fixture"; a trailing slash would make the parent "/src/resources"
  // itself.
  return (std::filesystem::path(shippedResources()).parent_path() / "tests/im/ui/shell/fixture").string();
}

void copyShippedTexts(const std::string& root) {
  namespace fs = std::filesystem;
  // The shipped folder holds thousands of pictures: its tables are found once.
  static const std::vector<fs::path> tables = [] {
    std::vector<fs::path> found;
    const fs::path shipped = shippedResources();
    for (const auto& entry : fs::recursive_directory_iterator(shipped))
      if (entry.is_regular_file() && entry.path().extension() == ".strings")
        found.push_back(fs::relative(entry.path(), shipped));
    return found;
  }();
  for (const auto& table : tables) {
    const fs::path to = fs::path(root) / table;
    fs::create_directories(to.parent_path());
    // Overwriting also drops whatever addTexts appended to the same file, so a test copies first
    // and adds afterwards.
    fs::copy_file(fs::path(shippedResources()) / table, to, fs::copy_options::overwrite_existing);
  }
  plat::LocalizedStrings::clearCache();
}

void addTexts(const std::string& root, const std::string& table, const std::string& entries) {
  namespace fs = std::filesystem;
  const fs::path path(table);
  for (const auto& language : shippedLanguages()) {
    // "a.bundle/t.strings" becomes "<root>/a.bundle/en.lproj/t.strings"; a table named without a
    // folder lands in "<root>/en.lproj".
    const fs::path file = fs::path(root) / path.parent_path() / (language + ".lproj") / path.filename();
    fs::create_directories(file.parent_path());
    // The last entry of a key is the one read.
    std::ofstream(file, std::ios::binary | std::ios::app) << "\n" << entries << "\n";
  }
  plat::LocalizedStrings::clearCache();
}

std::vector<std::string> formatPlaceholders(std::string_view text) {
  // The conversions plat::formatText fills; "%%" is matched first so it never starts one.
  static const std::regex placeholder(R"(%%|%(?:\.\d)?(?:@|lld|llu|ld|lu|tu|zd|d|f))");
  std::vector<std::string> found;
  // The iterator walks a std::string and its matches point into it, so the copy must outlive the
  // loop.
  const std::string subject(text);
  // "%.1f of %d%%" yields "%.1f" and "%d"; "100%%d" yields nothing, since "%%" is consumed whole.
  for (std::sregex_iterator it(subject.begin(), subject.end(), placeholder), end; it != end; ++it)
    if (it->str() != "%%") found.push_back(it->str());
  return found;
}

void expectShippedTexts(const std::string& bundle, const std::vector<std::string>& keys,
                        const std::map<std::string, std::vector<std::string>>& formats,
                        const std::string& table) {
  // The loop below visits only `keys`, so a format missing from that list would otherwise go
  // unchecked.
  for (const auto& [key, expected] : formats)
    EXPECT_NE(std::find(keys.begin(), keys.end(), key), keys.end()) << "format key not listed: " << key;
  for (const std::string& language : shippedLanguages()) {
    const std::string path =
        shippedResources() + "/" + bundle + "/" + language + ".lproj/" + table + ".strings";
    std::ifstream in(path, std::ios::binary);
    // Leaves the function at once, so the languages after an unreadable table are not checked.
    ASSERT_TRUE(in) << path;
    std::stringstream text;
    text << in.rdbuf();
    plat::Error error;
    const auto entries = plat::LocalizedStrings::parse(text.str(), &error);
    EXPECT_TRUE(error.empty()) << path;
    for (const std::string& key : keys) {
      const auto entry = entries.find(key);
      if (entry == entries.end() || entry->second.empty()) {
        ADD_FAILURE() << bundle << " " << language << ": no text for \"" << key << "\"";
        continue;
      }
      // A key without a format expects an empty list, so a stray "%@" fails; order counts too, "%d
      // %@" does not match {"%@", "%d"}.
      const auto format = formats.find(key);
      const std::vector<std::string> expected =
          format == formats.end() ? std::vector<std::string>{} : format->second;
      EXPECT_EQ(formatPlaceholders(entry->second), expected)
          << bundle << " " << language << ": \"" << key << "\" = \"" << entry->second << "\"";
    }
  }
}

}  // namespace campus::test
