#pragma once
// Pieces of the question-and-answer request paths: every value bound into a path stands as one
// percent-encoded segment, so no id or text can reach another resource.

#include <cstdint>
#include <string>

#include "platform/base/Value.h"

class QAPath {
 public:
  // The configured project id as a segment.
  static std::string project();
  // A value's text as a segment.
  static std::string segment(const plat::Value& value);
  // The current study target (CommonData), as the integer the requests send.
  static std::int64_t currentStudyTarget();
  // Whether a text is a plain id: 1 to 19 decimal digits.
  static bool isDecimalId(const std::string& text);
};
