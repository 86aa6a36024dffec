#pragma once
// Options are named by letters in option order: option number 1 is "A", number n the character
// 64 + n. The helpers below turn letters into option positions and view tags and back, the same
// way for every question model that marks options.

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/base/Text.h"
#include "platform/base/Value.h"

namespace question_options {

// Appends the option view tag at `position` to `marks` when the position exists in `tags`. Option
// positions come from answer letters ("A" is 0), so a lower-case letter or a blank gives a
// position below 0, which names no option.
inline void appendTagAt(const plat::Value& tags, std::int64_t position, plat::Value& marks) {
  if (position < 0 || static_cast<std::uint64_t>(position) >= tags.size()) return;
  marks.push_back(tags[static_cast<std::size_t>(position)]);
}

// The option position of each letter of an answer ("AC" gives 0 and 2).
inline void appendTagsOfLetters(const plat::Value& tags, std::string_view letters, plat::Value& marks) {
  for (const char16_t unit : plat::text::toUTF16(letters))
    appendTagAt(tags, static_cast<std::int64_t>(unit) - u'A', marks);
}

// The letter of an option number ("1" gives "A"); "" for a number no letter stands for.
inline std::string letterOf(std::int64_t optionNumber) {
  const std::int64_t unit = optionNumber + 64;
  if (optionNumber < 1 || unit >= 0xD800) return {};
  return plat::text::fromUTF16(std::u16string(1, static_cast<char16_t>(unit)));
}

// Whether the chosen letters are exactly the right ones, in any order. A letter listed twice in
// the right answer does not stand in for another one; nothing chosen against nothing right is no
// match.
inline bool sameLetters(std::string_view chosen, std::string_view right) {
  if (right.empty()) return false;
  std::u16string expected = plat::text::toUTF16(right);
  std::u16string given = plat::text::toUTF16(chosen);
  std::sort(expected.begin(), expected.end());
  std::sort(given.begin(), given.end());
  return expected == given;
}

}  // namespace question_options
