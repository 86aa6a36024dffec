#pragma once
// Small readings of the quiz model's dictionaries shared by its source files. Private to the quiz.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/base/Text.h"
#include "platform/base/Value.h"

namespace vm_quiz {

// Fill-in and short answer are answered by self-assessment with these two options, in this order.
inline constexpr std::string_view kSelfAssessment[] = {"这题我会", "这题不会"};

inline bool isSelfAssessed(int type) {
  return type == 20 || type == 25;
}
inline bool isSingleAnswer(int type) {
  return type == 10 || type == 20 || type == 25 || type == 30;
}
inline bool isMultipleAnswer(int type) {
  return type == 15 || type == 18;
}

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

}  // namespace vm_quiz
