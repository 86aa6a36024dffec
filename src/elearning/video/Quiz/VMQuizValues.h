#pragma once
// Small readings of the quiz model's dictionaries shared by its source files. Private to the quiz.

#include <cstdint>
#include <string>
#include <string_view>

#include "elearning/questions/records/OptionLetters.h"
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

using question_options::appendTagAt;
using question_options::appendTagsOfLetters;
using question_options::letterOf;

}  // namespace vm_quiz
