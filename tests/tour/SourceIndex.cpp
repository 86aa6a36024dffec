#include "tour/SourceIndex.h"

#include <cctype>
#include <filesystem>
#include <regex>
#include <vector>

#include "platform/base/Text.h"
#include "support/FileText.h"

namespace {

// The file's string literals, and the file with its comments and literals blanked (what is left
// to find its includes and class names in). A raw string is no text the app shows: it is left out.
struct Read {
  std::vector<std::string> literals;
  std::string code;
};

Read readSource(const std::string& text) {
  Read out;
  out.code.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const char c = text[i];
    if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
      while (i < text.size() && text[i] != '\n')
        ++i;
      continue;
    }
    if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
      const std::size_t end = text.find("*/", i + 2);
      i = end == std::string::npos ? text.size() : end + 2;
      out.code += ' ';
      continue;
    }
    if (c == 'R' && i + 1 < text.size() && text[i + 1] == '"' &&
        (i == 0 || !(std::isalnum(static_cast<unsigned char>(text[i - 1])) || text[i - 1] == '_'))) {
      const std::size_t open = text.find('(', i + 2);
      if (open == std::string::npos) break;
      const std::string close = ")" + text.substr(i + 2, open - i - 2) + "\"";
      const std::size_t end = text.find(close, open + 1);
      i = end == std::string::npos ? text.size() : end + close.size();
      out.code += "\"\"";
      continue;
    }
    if (c == '\'') {
      // A character literal ('"' among them) is no string.
      std::size_t j = i + 1;
      while (j < text.size() && text[j] != '\'' && text[j] != '\n')
        j += text[j] == '\\' ? 2 : 1;
      out.code += text.substr(i, std::min(j + 1, text.size()) - i);
      i = j + 1;
      continue;
    }
    if (c == '"') {
      std::string literal;
      std::size_t j = i + 1;
      for (; j < text.size() && text[j] != '"' && text[j] != '\n'; ++j) {
        if (text[j] != '\\' || j + 1 >= text.size()) {
          literal += text[j];
          continue;
        }
        const char e = text[++j];
        literal += e == 'n' ? '\n' : e == 't' ? '\t' : e;
      }
      out.literals.push_back(std::move(literal));
      out.code += "\"" + out.literals.back() + "\"";
      i = j + 1;
      continue;
    }
    out.code += c;
    ++i;
  }
  return out;
}

}  // namespace

SourceIndex::SourceIndex(const std::string& sources) {
  namespace fs = std::filesystem;
  static const std::regex include(R"re(#include\s+"([^"]+)")re");
  static const std::regex className(
      R"re(className\(\)\s*const[^{;]*\{\s*return\s+"([A-Za-z_][A-Za-z0-9_]*)"|kClassName\s*=\s*"([A-Za-z_][A-Za-z0-9_]*)")re");
  std::vector<std::pair<std::string, std::string>> includes;  // a header, and the folder including it
  for (const auto& entry : fs::recursive_directory_iterator(sources)) {
    const auto extension = entry.path().extension();
    if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp")) continue;
    const std::string file = fs::relative(entry.path(), sources).generic_string();
    const std::string folder = fs::path(file).parent_path().generic_string();
    files_.insert(file);
    const Read read = readSource(support::fileText(entry.path()));
    if (extension == ".h") classes_[entry.path().stem().string()].insert(folder);
    for (std::sregex_iterator it(read.code.begin(), read.code.end(), className), end; it != end; ++it)
      classes_[(*it)[1].matched ? (*it)[1].str() : (*it)[2].str()].insert(folder);
    for (std::sregex_iterator it(read.code.begin(), read.code.end(), include), end; it != end; ++it)
      includes.emplace_back((*it)[1].str(), folder);
    // The development backend and the tools write what the app is served and built from, not
    // what it shows.
    // The stand-in platform's values ("iPhone", the device's model) are the phone's.
    const bool appCode =
        !file.starts_with("devbackend/") && !file.starts_with("tools/") && !file.starts_with("platform/");
    for (const auto& literal : read.literals) {
      // A name a bundle may have: one word of letters, digits, dots and underscores.
      if (!literal.empty() && literal.find_first_of(" /\n%:") == std::string::npos)
        namedIn_[literal].insert(file);
      if (!appCode) continue;
      if (std::string whole = plat::text::trimWhitespaceAndNewlines(literal); !whole.empty())
        literals_.insert(std::move(whole));
    }
  }
  // A header of the app's own (not the standard library's, nor a dependency's) joins two folders.
  for (const auto& [header, folder] : includes)
    if (files_.contains(header)) {
      const std::string of = fs::path(header).parent_path().generic_string();
      if (of != folder) includedBy_[of].insert(folder);
    }
}

const std::set<std::string>& SourceIndex::foldersOf(const std::string& className) const {
  static const std::set<std::string> none;
  const auto found = classes_.find(className);
  return found == classes_.end() ? none : found->second;
}

std::set<std::string> SourceIndex::readersOf(const std::string& bundle) const {
  namespace fs = std::filesystem;
  const std::string name = bundle.ends_with(".bundle") ? bundle.substr(0, bundle.size() - 7) : bundle;
  // The folders that name it, then every folder whose code includes a header of a reader's.
  std::set<std::string> readers;
  std::vector<std::string> next;
  for (const std::string& named : {name, name + ".bundle"})
    if (const auto namers = namedIn_.find(named); namers != namedIn_.end())
      for (const auto& file : namers->second)
        if (readers.insert(fs::path(file).parent_path().generic_string()).second)
          next.push_back(fs::path(file).parent_path().generic_string());
  while (!next.empty()) {
    const std::string folder = next.back();
    next.pop_back();
    if (const auto found = includedBy_.find(folder); found != includedBy_.end())
      for (const auto& reader : found->second)
        if (readers.insert(reader).second) next.push_back(reader);
  }
  return readers;
}
