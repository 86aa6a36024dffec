/*
 * Turns the markup into styled runs in one pass from left to right: the text before each tag is
 * appended with the style on top of a stack, then the tag pushes or pops a style.
 */
#include "elearning/video/View/VMRichText.h"

#include <optional>
#include <regex>
#include <vector>

#include "elearning/shell/ui/RZPubFunction.h"

namespace VMRichText {

namespace {

// An empty field means the caller's base font or colour applies.
struct Style {
  std::optional<double> size;
  std::optional<plat::Color> color;
};

// Finds the value with or without quotes and in either letter case: for "color" in "font size=16
// color='#FF8D14'" it returns "#FF8D14".
std::optional<std::string> attribute(const std::string& tag, const std::string& name) {
  const std::regex pattern(name + R"(\s*=\s*['"]?([^'"\s>]+))", std::regex::icase);
  std::smatch match;
  if (!std::regex_search(tag, match, pattern)) return std::nullopt;
  return match[1].str();
}

}  // namespace

std::string plainText(const std::string& markup) {
  static const std::regex tag("<[^>]*>");
  return std::regex_replace(markup, tag, "");
}

plat::AttributedString attributedText(const std::string& markup, const plat::Font& font,
                                      const plat::Color& color, double lineSpacing) {
  plat::AttributedString text;
  // The bottom entry is the base style and is never popped, so back() is valid even after stray
  // closing tags.
  std::vector<Style> styles{{}};
  std::size_t at = 0;
  while (at < markup.size()) {
    const auto open = markup.find('<', at);
    const auto close = open == std::string::npos ? std::string::npos : markup.find('>', open);
    // A '<' without a later '>' is plain text, so "a < b" comes out whole.
    const auto end = close == std::string::npos ? markup.size() : open;
    if (end > at) {
      plat::TextAttributes attributes;
      const auto& style = styles.back();
      attributes.font = style.size ? plat::Font::systemFont(*style.size) : font;
      attributes.foregroundColor = style.color.value_or(color);
      attributes.lineSpacing = lineSpacing;
      text.append(markup.substr(at, end - at), attributes);
    }
    if (close == std::string::npos) break;
    const std::string tag = markup.substr(open + 1, close - open - 1);
    if (tag.rfind("/font", 0) == 0 || tag.rfind("/FONT", 0) == 0) {
      if (styles.size() > 1) styles.pop_back();
    } else if (tag.rfind("font", 0) == 0 || tag.rfind("FONT", 0) == 0) {
      // Starts from the enclosing style, so a nested run inherits what its own tag leaves out.
      Style style = styles.back();
      if (const auto size = attribute(tag, "size")) {
        try {
          // stod throws on text that is no number or is out of range; the inherited size then
          // stays.
          style.size = std::stod(*size);
        } catch (const std::exception&) {
        }
      }
      if (const auto hex = attribute(tag, "color")) {
        const std::string digits = hex->front() == '#' ? hex->substr(1) : *hex;
        if (digits.size() == 6) style.color = RZPubFunction::getColor(digits, 1);
      }
      // Pushed even when no attribute was usable, so that the matching closing tag pops this entry
      // and not the outer one.
      styles.push_back(style);
    }
    at = close + 1;
  }
  return text;
}

}  // namespace VMRichText
