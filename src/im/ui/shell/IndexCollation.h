#pragma once
// NSArray(IndexCollation): groups models into the alphabetical sections of a section index.
// Both answer the titles of the non-empty sections ("indexArray") and the sections themselves
// ("dateArray", the spelling the screens use), at the same positions.

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/IndexCollation.h"

template <class T>
struct IndexCollationResult {
  std::vector<std::string> indexArray;
  std::vector<std::vector<T>> dateArray;
};

namespace imui::detail {
std::size_t letterSection(const std::optional<std::string>& value, std::size_t sectionCount);
}

// One empty section per title of the current collation.
template <class T>
std::vector<std::vector<T>> sectionArrays() {
  return std::vector<std::vector<T>>(plat::IndexCollation::current().sectionIndexTitles().size());
}

// By the first letter of the value at the key (after trimming blanks; A-Z and a-z to their
// letter, anything else to the title after the letters); each section sorted by the untrimmed
// values in plain ascending order.
template <class T>
IndexCollationResult<T> indexCollation(const std::vector<T>& objects,
                                       const std::function<std::optional<std::string>(const T&)>& keyPath) {
  IndexCollationResult<T> result;
  if (objects.empty()) return result;
  const auto& titles = plat::IndexCollation::current().sectionIndexTitles();
  auto sections = sectionArrays<T>();
  for (const auto& object : objects)
    sections[imui::detail::letterSection(keyPath(object), titles.size())].push_back(object);
  for (std::size_t i = 0; i < sections.size(); ++i) {
    if (sections[i].empty()) continue;
    auto section = sections[i];
    std::stable_sort(section.begin(), section.end(), [&](const T& a, const T& b) {
      return keyPath(a).value_or("") < keyPath(b).value_or("");
    });
    result.dateArray.push_back(std::move(section));
    result.indexArray.push_back(titles[i]);
  }
  return result;
}

// By the collation's own rule on the text the selector answers (missing counts as empty), each
// section sorted by the collation.
template <class T>
IndexCollationResult<T> localizedIndexCollation(
    const std::vector<T>& objects, const std::function<std::optional<std::string>(const T&)>& selector) {
  IndexCollationResult<T> result;
  if (objects.empty()) return result;
  const auto& collation = plat::IndexCollation::current();
  const auto& titles = collation.sectionIndexTitles();
  auto sections = sectionArrays<T>();
  for (const auto& object : objects)
    sections[collation.sectionForString(selector(object).value_or(""))].push_back(object);
  for (std::size_t i = 0; i < sections.size(); ++i) {
    if (sections[i].empty()) continue;
    auto section = sections[i];
    std::stable_sort(section.begin(), section.end(), [&](const T& a, const T& b) {
      return collation.less(selector(a).value_or(""), selector(b).value_or(""));
    });
    result.dateArray.push_back(std::move(section));
    result.indexArray.push_back(titles[i]);
  }
  return result;
}
