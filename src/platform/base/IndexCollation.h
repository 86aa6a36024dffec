#pragma once
// The localized index collation of section-indexed lists: the titles "A" to "Z" and "#", the
// section of a text (by its first letter, Chinese characters by the first letter of their
// pinyin, anything else "#"), and sorting by the device locale's collation.

#include <cstddef>
#include <string>
#include <vector>

namespace plat {

class IndexCollation {
 public:
  static const IndexCollation& current();

  const std::vector<std::string>& sectionIndexTitles() const { return titles_; }
  const std::vector<std::string>& sectionTitles() const { return titles_; }
  std::size_t sectionForString(const std::string& text) const;
  // Whether `a` sorts before `b` in the device locale (Chinese by pinyin).
  bool less(const std::string& a, const std::string& b) const;

 private:
  IndexCollation();
  std::vector<std::string> titles_;
};

}  // namespace plat
