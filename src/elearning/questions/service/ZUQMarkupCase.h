#pragma once
// Question bodies are stored with their markup in one letter case: element and attribute names
// lower case. Texts and attribute values keep their letters, so "DNA" stays "DNA" and an image
// address on a case-sensitive host still loads. Comments, declarations and processing
// instructions are kept as they are; a "<" that starts no tag name is text.

#include <string>
#include <string_view>

class ZUQMarkupCase {
 public:
  static std::string lowercaseNames(std::string_view html);
};
