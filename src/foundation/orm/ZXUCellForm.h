#pragma once
// The forms values take in the mapper's columns, shared by writing and reading.
//
// Dates are stored as whole seconds since 1970 (rounded down) in INTEGER columns, and
// predicates compare them in the same unit. Reading also accepts the description text
// "yyyy-MM-dd HH:mm:ss +0000" that earlier databases hold.

#include <cstdint>
#include <optional>

#include "platform/base/Value.h"

namespace ZXUCellForm {

inline constexpr const char* kTableNameKey = "zxu_Obj_Table_Name";
inline constexpr const char* kClassNameKey = "zxu_Obj_Class_Name";
inline constexpr const char* kTypeNameKey = "zxu_Obj_Type_Name";
inline constexpr const char* kTypeDataKey = "zxu_Obj_Type_Date";
inline constexpr const char* kModelArray = "ZXUObject_Array";
inline constexpr const char* kPlainArray = "NON_ZXUObject_Array";

std::int64_t wholeSeconds(double secondsSince1970);
// A value as a key or condition cell: a date as whole seconds, everything else unchanged.
plat::Value plainCell(const plat::Value& value);
// The date a date cell holds (integer or real seconds, or the description text).
std::optional<plat::Date> dateFromCell(const plat::Value& cell);

}  // namespace ZXUCellForm
