#include "platform/web/StyleDeclarations.h"

namespace plat {

namespace {

std::string_view trimmed(std::string_view text) {
  constexpr std::string_view kBlanks = " \t\r\n\f";
  const auto first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

}  // namespace

std::vector<StyleDeclaration> styleDeclarations(std::string_view text) {
  std::vector<StyleDeclaration> declarations;
  std::string part;
  const auto endPart = [&](bool isDeclaration) {
    const auto colon = part.find(':');
    if (isDeclaration && colon != std::string::npos) {
      const std::string_view whole(part);
      const auto name = trimmed(whole.substr(0, colon));
      if (!name.empty())
        declarations.push_back({std::string(name), std::string(trimmed(whole.substr(colon + 1)))});
    }
    part.clear();
  };
  for (std::size_t at = 0; at < text.size(); ++at) {
    const char c = text[at];
    if (c == '/' && at + 1 < text.size() && text[at + 1] == '*') {
      const auto close = text.find("*/", at + 2);
      if (close == std::string_view::npos) break;
      at = close + 1;
      continue;
    }
    if (c == ';' || c == '}' || c == '{') {
      endPart(c != '{');
      continue;
    }
    part += c;
  }
  endPart(true);
  return declarations;
}

}  // namespace plat
