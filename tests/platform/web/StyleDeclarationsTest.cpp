// Style text as the web view reads it: the declarations of an attribute and of a sheet's rules,
// never a selector or a comment.
#include "platform/web/StyleDeclarations.h"

#include <gtest/gtest.h>

namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

Pairs read(const char* text) {
  Pairs pairs;
  for (const auto& [name, value] : plat::styleDeclarations(text))
    pairs.emplace_back(name, value);
  return pairs;
}

TEST(StyleDeclarations, ReadsTheDeclarationsOfAnAttributeAndOfASheetsRules) {
  const struct {
    const char* text;
    Pairs declarations;
  } cases[] = {
      {"color: red; background-color: #ff0000", {{"color", "red"}, {"background-color", "#ff0000"}}},
      {" margin:0 auto ;;font-size : 14px;", {{"margin", "0 auto"}, {"font-size", "14px"}}},
      // A selector, even one holding a colon, and an at-rule's head are no declarations.
      {"body,p {font-size: 16; color: #fff}\na:hover,\na:focus { color: blue }",
       {{"font-size", "16"}, {"color", "#fff"}, {"color", "blue"}}},
      {"@media screen { body { margin: 0 } }", {{"margin", "0"}}},
      {"/* color: red */ body { /* margin: 4 */ line-height: 26px }", {{"line-height", "26px"}}},
      // A value may hold a colon (an address); a part without one, or without a name, is skipped.
      {"background: url(http://a/b.png); bold; : 3", {{"background", "url(http://a/b.png)"}}},
      {"", {}},
      {"color: red /* never closed", {{"color", "red"}}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(read(c.text), c.declarations) << c.text;
}

}  // namespace
