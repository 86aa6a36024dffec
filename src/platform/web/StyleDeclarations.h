#pragma once
// Style text read as a browser reads its declarations: "name: value" pairs parted by ";", in a
// style attribute ("color: red; margin: 0") or in the rule blocks of a style sheet
// ("body { font-size: 14px }"). The text before a "{" (a selector, an at-rule's head) and
// comments are no declarations; a part without a ":" is skipped. Names and values come trimmed,
// in the order they are written.

#include <string>
#include <string_view>
#include <vector>

namespace plat {

struct StyleDeclaration {
  std::string name;
  std::string value;
};

std::vector<StyleDeclaration> styleDeclarations(std::string_view text);

// The declarations of a style sheet's rules whose selector list names `selector` as a whole
// ("body" in "body, p { ... }", not in "body p { ... }"), in the order they are written.
// Selectors compare without regard to case.
std::vector<StyleDeclaration> ruleDeclarations(std::string_view sheet, std::string_view selector);

}  // namespace plat
