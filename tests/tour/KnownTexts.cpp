#include "tour/KnownTexts.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "platform/base/Text.h"
#include "platform/base/Value.h"
#include "platform/ui/LocalizedStrings.h"

namespace {

// Between two heard texts: no text on show holds it, so no text is found across two.
constexpr char kSeparator = '\x1f';

std::string readAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

bool isLatinLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Words of two Latin letters or more ("Wi-Fi" and "don't" are one): a name or a unit is one, a
// phrase two.
int latinWords(std::string_view text) {
  int words = 0;
  for (std::size_t i = 0; i < text.size();) {
    std::size_t n = 0;
    while (i + n < text.size() &&
           (isLatinLetter(text[i + n]) || (n > 0 && (text[i + n] == '-' || text[i + n] == '\'') &&
                                           i + n + 1 < text.size() && isLatinLetter(text[i + n + 1]))))
      ++n;
    if (n >= 2) ++words;
    i += n > 0 ? n : 1;
  }
  return words;
}

// A format text as a pattern: each placeholder matches what it can be filled with (digits for
// "%d", any text for "%@"). A format with no letters of its own ("%d", "%@ - %@") says nothing of
// the words that fill it: its text placeholders match no Latin letter, so it never vouches for
// English that comes from elsewhere.
std::regex formatPattern(const std::string& format, bool lettered) {
  static const std::regex placeholder(
      R"(%(\d+\$)?[-+ #0']*\d*(\.\d+)?(hh|h|ll|l|z|q|j|t|L)?([@dDiuUxXoOfFeEgGaAcCsSp%]))");
  static const std::regex special(R"([.^$|()\[\]{}*+?\\])");
  const std::string anyText = lettered ? "[\\s\\S]*" : "[^A-Za-z]*";
  std::string pattern;
  std::size_t from = 0;
  for (std::sregex_iterator it(format.begin(), format.end(), placeholder), end; it != end; ++it) {
    pattern += std::regex_replace(format.substr(from, static_cast<std::size_t>(it->position()) - from),
                                  special, "\\$&");
    switch (it->str(4)[0]) {
      case '%':
        pattern += "%";
        break;
      case 'd':
      case 'D':
      case 'i':
      case 'u':
      case 'U':
        pattern += "[-+]?\\d[\\d,]*";
        break;
      case 'x':
      case 'X':
      case 'p':
        pattern += "(0x)?[0-9a-fA-F]+";
        break;
      case 'o':
      case 'O':
        pattern += "[0-7]+";
        break;
      case 'f':
      case 'F':
      case 'e':
      case 'E':
      case 'g':
      case 'G':
      case 'a':
      case 'A':
        pattern += "[-+]?[\\d.,]+([eE][-+]?\\d+)?";
        break;
      case 'c':
      case 'C':
        pattern += lettered ? "[\\s\\S]" : "[^A-Za-z]";
        break;
      default:
        pattern += anyText;
    }
    from = static_cast<std::size_t>(it->position() + it->length());
  }
  pattern += std::regex_replace(format.substr(from), special, "\\$&");
  return std::regex(pattern);
}

// Letters of any script (not digits, blanks or punctuation) besides the placeholders.
bool lettersOfItsOwn(const std::string& format) {
  static const std::regex placeholder(R"(%(\d+\$)?[-+ #0']*\d*(\.\d+)?(hh|h|ll|l|z|q|j|t|L)?[@a-zA-Z%])");
  for (const char16_t c : plat::text::toUTF16(std::regex_replace(format, placeholder, "")))
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0x24F) ||
        (c >= 0x3040 && c <= 0x30FF) || (c >= 0x3400 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF))
      return true;
  return false;
}

// The strings of a JSON text, each after a separator.
void collectStrings(const plat::Value& value, std::string& into) {
  if (value.isString()) {
    into += kSeparator;
    into += value.stringValue();
    return;
  }
  for (const auto& item : value.arrayItems())
    collectStrings(item, into);
  for (const auto& [key, item] : value.dictionaryItems())
    collectStrings(item, into);
}

// A page's text as a person reads it: no markup, scripts or styles, entities decoded, blanks
// collapsed.
std::string pageText(std::string_view page) {
  static const std::regex hidden(R"(<(script|style)\b[\s\S]*?</\1\s*>)", std::regex::icase);
  static const std::regex markup(R"(<[^>]*>)");
  std::string text = std::regex_replace(std::regex_replace(std::string(page), hidden, " "), markup, " ");
  static const std::pair<const char*, const char*> entities[] = {
      {"&nbsp;", " "}, {"&lt;", "<"},   {"&gt;", ">"}, {"&quot;", "\""},
      {"&#39;", "'"},  {"&copy;", "©"}, {"&amp;", "&"}};
  for (const auto& [entity, character] : entities)
    for (std::size_t at; (at = text.find(entity)) != std::string::npos;)
      text.replace(at, std::string_view(entity).size(), character);
  std::string collapsed;
  for (const char c : text) {
    const bool blank = c == ' ' || c == '\n' || c == '\r' || c == '\t';
    if (blank && (collapsed.empty() || collapsed.back() == ' ')) continue;
    collapsed += blank ? ' ' : c;
  }
  return collapsed;
}

}  // namespace

KnownTexts::KnownTexts(const std::string& resources, const std::string& seed) {
  const std::string seedText = readAll(seed);
  seed_ = seedText;
  collectStrings(plat::Value::fromJSON(seedText), seed_);
  for (const auto& entry : std::filesystem::recursive_directory_iterator(resources)) {
    if (entry.path().extension() != ".strings") continue;
    for (const auto& [key, value] : plat::LocalizedStrings::parse(readAll(entry.path()))) {
      shipped_.insert(value);
      if (value.find('%') == std::string::npos) continue;
      const bool lettered = lettersOfItsOwn(value);
      formats_.push_back({formatPattern(value, lettered), lettered});
    }
  }
}

bool KnownTexts::isShipped(const std::string& text) const {
  if (shipped_.contains(text)) return true;
  for (const auto& format : formats_)
    if (std::regex_match(text, format.pattern)) return true;
  return false;
}

bool KnownTexts::isData(const std::string& text) const {
  if (text.empty()) return false;
  if (seed_.find(text) != std::string::npos) return true;
  std::lock_guard lock(mutex_);
  return answers_.find(text) != std::string::npos;
}

void KnownTexts::hear(std::string_view answer) {
  // A picture or any other binary answer has no text to show.
  if (answer.find('\0') != std::string_view::npos) return;
  std::string heard;
  plat::Error error;
  const plat::Value json = plat::Value::fromJSON(answer, &error);
  if (!error && !json.isNull())
    collectStrings(json, heard);
  else if (answer.find('<') != std::string_view::npos)
    heard = std::string(1, kSeparator) + pageText(answer);
  heard += kSeparator;
  heard += answer;
  std::lock_guard lock(mutex_);
  answers_ += heard;
}

bool KnownTexts::isKnownPart(const std::string& part) const {
  return latinWords(part) < 2 || isShipped(part) || isData(part);
}

bool KnownTexts::isDeveloperMessage(const std::string& text) const {
  if (isKnownPart(text)) return false;
  // Parts the app joins (a sender and the message, a name and a time, a date before a title) are
  // data or shipped each.
  static const std::regex joints(R"(:|：|、|\n| - | · | \| |\[|\]|【|】|\(|\)|（|）|“|”|"|^\d{4}-\d{2}-\d{2} )");
  for (std::sregex_token_iterator it(text.begin(), text.end(), joints, -1), end; it != end; ++it) {
    const std::string part = plat::text::trimWhitespaceAndNewlines(it->str());
    if (!isKnownPart(part)) return true;
  }
  return false;
}

bool KnownTexts::reportsFailure(const std::string& text) const {
  static const char* const words[] = {"失败",   "错误",   "有误",  "不存在", "出错",    "异常",     "超时",
                                      "failed", "Failed", "error", "Error",  "invalid", "not found"};
  for (const char* word : words)
    if (text.find(word) != std::string::npos) return !isData(text);
  return false;
}
