/*
 * Scans CSS text without a full grammar. styleDeclarations cuts its text at semicolons and braces
 * and splits each piece at its first colon. ruleDeclarations removes a sheet's comments, finds
 * blocks by their braces and passes those with a matching selector list to styleDeclarations. The
 * results own their strings, so they outlast the text read.
 */
#include "platform/web/StyleDeclarations.h"

#include <algorithm>
#include <cctype>

namespace plat {

namespace {

std::string_view trimmed(std::string_view text) {
  constexpr std::string_view kBlanks = " \t\r\n\f";
  const auto first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

bool sameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

bool namesSelector(std::string_view list, std::string_view selector) {
  while (true) {
    const auto comma = list.find(',');
    if (sameName(trimmed(list.substr(0, comma)), selector)) return true;
    if (comma == std::string_view::npos) return false;
    list.remove_prefix(comma + 1);
  }
}

std::string withoutComments(std::string_view text) {
  std::string out;
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (text[at] == '/' && at + 1 < text.size() && text[at + 1] == '*') {
      const auto close = text.find("*/", at + 2);
      if (close == std::string_view::npos) break;
      at = close + 1;
      continue;
    }
    out += text[at];
  }
  return out;
}

}  // namespace

std::vector<StyleDeclaration> ruleDeclarations(std::string_view sheet, std::string_view selector) {
  // Comments go first, so that a brace or comma inside one cannot split a rule or its selector
  // list.
  const std::string text = withoutComments(sheet);
  const std::string_view all(text);
  std::vector<StyleDeclaration> declarations;
  // A rule's selector runs from the end of what came before (a block's brace) to its "{"; its
  // block to the next brace, so a rule inside an at-rule's block is read as a rule of its own.
  std::size_t head = 0;
  while (true) {
    const auto open = all.find('{', head);
    if (open == std::string_view::npos) break;
    const auto close = all.find_first_of("{}", open + 1);
    // An unclosed last block runs to the end of the sheet and still counts.
    const auto block =
        all.substr(open + 1, close == std::string_view::npos ? std::string_view::npos : close - open - 1);
    if (namesSelector(all.substr(head, open - head), selector))
      for (auto& declaration : styleDeclarations(block))
        declarations.push_back(std::move(declaration));
    if (close == std::string_view::npos) break;
    // In "@media print { body { color: red } }" the first block stops at the second "{", so head
    // moves just past the first one and " body " becomes the next selector.
    head = all[close] == '{' ? open + 1 : close + 1;
  }
  return declarations;
}

std::vector<StyleDeclaration> styleDeclarations(std::string_view text) {
  std::vector<StyleDeclaration> declarations;
  std::string part;
  const auto endPart = [&](bool isDeclaration) {
    // Later colons stay in the value: "a: b:c" gives "b:c". An empty name drops the part, an empty
    // value does not.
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
  // The last declaration may lack its semicolon.
  endPart(true);
  return declarations;
}

}  // namespace plat
