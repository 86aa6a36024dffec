#pragma once
// The type codes of the fixed enrolment fields: each of 1 to 20 names one detail of
// TraineeExtendInfo and the control the form uses for it. Codes 4, 5 and 6 (province, city,
// district) form one location row. Any other code names no detail.

#include <string_view>

namespace EnrollFieldType {

enum class Kind { None = 0, Choice = 1, Text = 2, Date = 5 };

constexpr int kFirstCode = 1;
constexpr int kLastCode = 20;

constexpr bool isKnown(int code) {
  return code >= kFirstCode && code <= kLastCode;
}
constexpr bool isLocation(int code) {
  return code >= 4 && code <= 6;
}

// The control of a code; None for a code outside 1 to 20.
Kind kindOf(int code);
// The detail a code edits ("DepartmentName" for 16); empty for a code outside 1 to 20.
std::string_view profileField(int code);

}  // namespace EnrollFieldType
