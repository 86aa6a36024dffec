/*
 * Finds the text for a key in .strings tables, trying the preferred languages in order until one
 * has it. lookup walks the list from languages and asks table for each file, which decodes and
 * parses it on first use and then serves it from a cache shared under cacheMutex. A key found
 * nowhere falls back to the caller's value, or is recorded as a miss and returned itself.
 * pathForTable follows the same order but looks at the disk and bypasses the cache.
 */
#include "platform/ui/LocalizedStrings.h"

#include "platform/base/ResetRegistry.h"
#include "platform/base/ResourceMisses.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <vector>

#include "platform/app/Device.h"
#include "platform/base/Text.h"
#include "platform/files/Bundle.h"

namespace plat {

namespace {

std::mutex cacheMutex;
std::map<std::string, std::map<std::string, std::string>>& cache() {
  static std::map<std::string, std::map<std::string, std::string>> tables;
  return tables;
}

// Turns the file's bytes into UTF-8. A byte order mark selects UTF-16 of either order or is cut
// from UTF-8; bytes without a mark pass unchanged. Little-endian FF FE 41 00 gives lo 0x41 and hi
// 0, so "A". An odd last byte of UTF-16 is dropped.
std::string decode(std::string_view raw) {
  if (raw.size() >= 2) {
    const auto b0 = static_cast<unsigned char>(raw[0]);
    const auto b1 = static_cast<unsigned char>(raw[1]);
    const bool le = b0 == 0xFF && b1 == 0xFE;
    const bool be = b0 == 0xFE && b1 == 0xFF;
    if (le || be) {
      std::u16string u;
      for (std::size_t i = 2; i + 1 < raw.size(); i += 2) {
        const auto lo = static_cast<unsigned char>(raw[le ? i : i + 1]);
        const auto hi = static_cast<unsigned char>(raw[le ? i + 1 : i]);
        u.push_back(static_cast<char16_t>(hi << 8 | lo));
      }
      return text::fromUTF16(u);
    }
  }
  if (raw.size() >= 3 && raw.substr(0, 3) == "\xEF\xBB\xBF") return std::string(raw.substr(3));
  return std::string(raw);
}

// Each preferred tag is followed by its shorter forms, cut at the last dash: "zh-Hans-CN" gives
// zh-Hans-CN, zh-Hans, zh, then en and Base. A repeated name keeps its first, higher place.
std::vector<std::string> languages() {
  std::vector<std::string> out;
  auto add = [&](const std::string& l) {
    for (const auto& o : out) {
      if (o == l) return;
    }
    out.push_back(l);
  };
  for (const std::string& lang : Device::current(&plat::DeviceFacts::preferredLanguages)) {
    std::string l = lang;
    for (;;) {
      add(l);
      const auto dash = l.rfind('-');
      if (dash == std::string::npos) break;
      l = l.substr(0, dash);
    }
  }
  add("en");
  add("Base");
  return out;
}

// A file that cannot be opened is cached as an empty table, so it is not tried again until
// clearCache. The reference stays valid while other tables are added, because map nodes do not
// move.
const std::map<std::string, std::string>& table(const std::string& path) {
  std::lock_guard lock(cacheMutex);
  auto it = cache().find(path);
  if (it != cache().end()) return it->second;
  std::map<std::string, std::string> entries;
  std::ifstream in(path, std::ios::binary);
  if (in) {
    std::stringstream ss;
    ss << in.rdbuf();
    // No Error is passed, so a malformed file quietly gives the entries read before its fault.
    entries = LocalizedStrings::parse(ss.str());
  }
  ResetRegistry::addOnce<&LocalizedStrings::clearCache>();
  return cache().emplace(path, std::move(entries)).first->second;
}

// Reads a quoted text at text[i] == '"'; answers false on a fault.
bool quoted(const std::string& s, std::size_t& i, std::string& out) {
  // Steps over the opening quote; on success i ends just past the closing one. Text is appended to
  // out, which is not cleared here.
  ++i;
  while (i < s.size()) {
    const char c = s[i++];
    if (c == '"') return true;
    if (c != '\\') {
      out.push_back(c);
      continue;
    }
    if (i >= s.size()) return false;
    const char e = s[i++];
    switch (e) {
      case 'n':
        out.push_back('\n');
        break;
      case 't':
        out.push_back('\t');
        break;
      case 'r':
        out.push_back('\r');
        break;
      case 'U':
      case 'u': {
        // Four hex digits must follow and make one UTF-16 unit, so \U0041 adds "A".
        if (i + 4 > s.size()) return false;
        const char16_t unit = static_cast<char16_t>(std::stoul(s.substr(i, 4), nullptr, 16));
        i += 4;
        out += text::fromUTF16(std::u16string(1, unit));
        break;
      }
      default:
        // Any other escaped character stands for itself, which covers \" and \\.
        out.push_back(e);
    }
  }
  return false;
}

void skipSpace(const std::string& s, std::size_t& i) {
  while (i < s.size()) {
    if (std::isspace(static_cast<unsigned char>(s[i]))) {
      ++i;
    } else if (s.compare(i, 2, "/*") == 0) {
      const auto end = s.find("*/", i + 2);
      // An unclosed comment swallows the rest of the text, which parse then takes as a normal end.
      i = end == std::string::npos ? s.size() : end + 2;
    } else if (s.compare(i, 2, "//") == 0) {
      const auto end = s.find('\n', i);
      i = end == std::string::npos ? s.size() : end + 1;
    } else {
      return;
    }
  }
}

}  // namespace

std::map<std::string, std::string> LocalizedStrings::parse(std::string_view raw, Error* error) {
  const std::string s = decode(raw);
  std::map<std::string, std::string> out;
  std::size_t i = 0;
  // Returns the entries gathered so far along with the error. The offset counts bytes of the
  // decoded UTF-8, so for a UTF-16 file it is not the offset on disk.
  auto fail = [&](const char* what) {
    setError(error, Error::withDescription("LocalizedStringsErrorDomain", 1,
                                           std::string(what) + " at offset " + std::to_string(i)));
    return out;
  };
  for (;;) {
    skipSpace(s, i);
    if (i >= s.size()) return out;
    if (s[i] != '"') return fail("a quoted key was expected");
    std::string key;
    if (!quoted(s, i, key)) return fail("unterminated key");
    skipSpace(s, i);
    // A key with no "=" part is its own value: "OK"; maps OK to OK.
    std::string value = key;
    if (i < s.size() && s[i] == '=') {
      ++i;
      skipSpace(s, i);
      if (i >= s.size() || s[i] != '"') return fail("a quoted value was expected");
      value.clear();
      if (!quoted(s, i, value)) return fail("unterminated value");
      skipSpace(s, i);
    }
    if (i >= s.size() || s[i] != ';') return fail("';' was expected");
    ++i;
    // A key that appears twice keeps its last value.
    out[key] = value;
  }
}

std::string LocalizedStrings::lookup(const std::string& key, const std::string& tableName,
                                     const std::string& folder, const std::string& value) {
  const std::string root = folder.empty() ? Bundle::main().resourcePath() : folder;
  const std::string file = (tableName.empty() ? std::string("Localizable") : tableName) + ".strings";
  for (const auto& lang : languages()) {
    const auto& entries = table(root + "/" + lang + ".lproj/" + file);
    auto it = entries.find(key);
    // The search is per key, so a key lacking in zh-Hans can still come from en. An entry with an
    // empty text counts as found.
    if (it != entries.end()) return it->second;
  }
  if (!value.empty()) return value;
  ResourceMisses::record(ResourceMisses::Kind::Text, key, root + "/" + file);
  return key;
}

std::string LocalizedStrings::pathForTable(const std::string& tableName, const std::string& folder) {
  const std::string root = folder.empty() ? Bundle::main().resourcePath() : folder;
  const std::string file = (tableName.empty() ? std::string("Localizable") : tableName) + ".strings";
  for (const auto& lang : languages()) {
    const std::string path = root + "/" + lang + ".lproj/" + file;
    std::error_code ec;
    // With the error_code form a path that cannot be examined counts as absent instead of
    // throwing.
    if (std::filesystem::is_regular_file(path, ec)) return path;
  }
  return {};
}

void LocalizedStrings::clearCache() {
  std::lock_guard lock(cacheMutex);
  cache().clear();
}

}  // namespace plat
