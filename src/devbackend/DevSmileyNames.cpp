/*
 * Replaces bracketed smiley codes in a text by names taken from the XML catalogues in one folder.
 * The catalogues are read on first use into a map from "group:id" to one name per language, which
 * later calls share. A language picks its place in that array, so tipIndex and kTipTags must keep
 * the same order.
 */
#include "devbackend/DevSmileyNames.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

namespace {

// The tip elements of the catalogues, by the language they are for.
constexpr std::array<const char*, 3> kTipTags = {"def", "en", "ID"};

using Names = std::map<std::string, std::array<std::string, kTipTags.size()>>;

// The ampersand entity comes last so that nothing is decoded twice: "&amp;lt;" becomes "&lt;", not
// "<". Searching on from at + 1 steps over the character just put in.
std::string unescaped(std::string text) {
  static const std::array<std::pair<const char*, const char*>, 5> entities = {
      {{"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}}};
  for (const auto& [entity, plain] : entities)
    for (auto at = text.find(entity); at != std::string::npos; at = text.find(entity, at + 1))
      text.replace(at, std::string(entity).size(), plain);
  return text;
}

// Each smiley of a catalogue belongs to the group opened last before it.
void read(const std::filesystem::path& file, Names& names) {
  std::ifstream in(file);
  std::stringstream whole;
  whole << in.rdbuf();
  const std::string xml = whole.str();
  static const std::regex element(R"re(<(group|smiley)\s[^>]*?\bid="([^"]*)"[^>]*>)re");
  std::string group;
  for (std::sregex_iterator it(xml.begin(), xml.end(), element), end; it != end; ++it) {
    if ((*it)[1] == "group") {
      group = (*it)[2];
      continue;
    }
    const auto from = static_cast<std::size_t>(it->position() + it->length());
    const auto close = xml.find("</smiley>", from);
    // Without a closing tag the body runs to the end of the file's text. A language whose tag is
    // not found keeps an empty name.
    const std::string body = xml.substr(from, close == std::string::npos ? std::string::npos : close - from);
    auto& tips = names[group + ":" + (*it)[2].str()];
    for (std::size_t i = 0; i < kTipTags.size(); ++i) {
      const std::regex tag(std::string("<") + kTipTags[i] + ">([^<]*)</" + kTipTags[i] + ">");
      std::smatch found;
      if (std::regex_search(body, found, tag)) tips[i] = unescaped(found[1].str());
    }
  }
}

const Names& names() {
  static const Names loaded = [] {
    Names all;
    std::error_code ignored;
    // With the error code given, a folder that cannot be opened yields no entries instead of
    // throwing; the map is then empty and every code stays as written.
    for (const auto& entry : std::filesystem::directory_iterator(CAMPUS_DEVBACKEND_SMILEYS, ignored))
      if (entry.path().extension() == ".xml") read(entry.path(), all);
    return all;
  }();
  return loaded;
}

std::size_t tipIndex(const std::string& lang) {
  if (lang.rfind("zh", 0) == 0) return 0;
  if (lang.rfind("id", 0) == 0) return 2;
  return 1;
}

}  // namespace

std::string DevSmileyNames::named(const std::string& text, const std::string& lang) {
  static const std::regex code(R"(\[([^\[\]<:]+:[^\[\]<]+)\])");
  const std::size_t tip = tipIndex(lang);
  std::string out;
  auto last = text.cbegin();
  for (std::sregex_iterator it(text.begin(), text.end(), code), end; it != end; ++it) {
    out.append(last, (*it)[0].first);
    last = (*it)[0].second;
    const auto found = names().find((*it)[1].str());
    // A smiley that has no name in the chosen language is treated like an unknown code, with no
    // fallback to another language.
    const bool known = found != names().end() && !found->second[tip].empty();
    out += known ? "[" + found->second[tip] + "]" : (*it)[0].str();
  }
  out.append(last, text.cend());
  return out;
}
