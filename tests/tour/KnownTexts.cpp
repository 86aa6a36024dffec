#include "tour/KnownTexts.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/base/Text.h"
#include "platform/ui/LocalizedStrings.h"

namespace {

std::string readAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// A format text as a pattern: its placeholders match any run of characters.
std::regex formatPattern(const std::string& format) {
  static const std::regex placeholder(
      R"(%(\d+\$)?[-+ #0]*\d*(\.\d+)?(hh|h|ll|l|z|q)?[@dDiuUxXoOfeEgGcCsSp])");
  static const std::regex special(R"([.^$|()\[\]{}*+?\\])");
  std::string pattern;
  std::size_t from = 0;
  for (std::sregex_iterator it(format.begin(), format.end(), placeholder), end; it != end; ++it) {
    pattern += std::regex_replace(format.substr(from, static_cast<std::size_t>(it->position()) - from),
                                  special, "\\$&");
    pattern += "[\\s\\S]*";
    from = static_cast<std::size_t>(it->position() + it->length());
  }
  pattern += std::regex_replace(format.substr(from), special, "\\$&");
  return std::regex(pattern);
}

bool isLatinLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

}  // namespace

KnownTexts::KnownTexts(const std::string& resources, const std::string& seed) : seed_(readAll(seed)) {
  for (const auto& entry : std::filesystem::recursive_directory_iterator(resources)) {
    if (entry.path().extension() != ".strings") continue;
    for (const auto& [key, value] : plat::LocalizedStrings::parse(readAll(entry.path()))) {
      shipped_.insert(value);
      if (value.find('%') != std::string::npos) formats_.push_back(formatPattern(value));
    }
  }
}

bool KnownTexts::isShipped(const std::string& text) const {
  if (shipped_.contains(text)) return true;
  for (const auto& format : formats_)
    if (std::regex_match(text, format)) return true;
  return false;
}

bool KnownTexts::isData(const std::string& text) const {
  return !text.empty() && seed_.find(text) != std::string::npos;
}

bool KnownTexts::isDeveloperMessage(const std::string& text) const {
  // Three words of two Latin letters or more make a sentence; a name or a unit does not.
  int words = 0;
  for (std::size_t i = 0; i < text.size();) {
    std::size_t n = 0;
    while (i + n < text.size() && isLatinLetter(text[i + n]))
      ++n;
    if (n >= 2) ++words;
    i += n > 0 ? n : 1;
  }
  return words >= 3 && !isShipped(text) && !isData(text);
}

bool KnownTexts::reportsFailure(const std::string& text) const {
  static const char* const words[] = {"失败",   "错误",   "有误",  "不存在", "出错",    "异常",     "超时",
                                      "failed", "Failed", "error", "Error",  "invalid", "not found"};
  for (const char* word : words)
    if (text.find(word) != std::string::npos) return !isData(text);
  return false;
}
