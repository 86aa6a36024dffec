#pragma once
// Reading one JSON member into a model field, shared by the contact models: a missing member
// leaves the field alone, a null assigns nothing, a member of the wrong type fails the record.

#include <cstdint>
#include <initializer_list>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/base/Value.h"

namespace contactsjson {

enum class Read { Assigned, Nothing, Failed };

inline Read read(const plat::Value& json, std::string_view key, std::string& field) {
  const plat::Value& member = json[key];
  if (member.isNull()) return Read::Nothing;
  if (!member.isString()) return Read::Failed;
  field = *member.asString();
  return Read::Assigned;
}

inline Read read(const plat::Value& json, std::string_view key, bool& field) {
  const plat::Value& member = json[key];
  if (member.isNull()) return Read::Nothing;
  if (!member.isBool() && !member.isInteger()) return Read::Failed;
  field = member.boolValue();
  return Read::Assigned;
}

// Integers must be whole numbers that fit the field; an unsigned 64-bit id keeps every bit.
template <class T>
requires std::is_integral_v<T> Read read(const plat::Value& json, std::string_view key, T& field) {
  const plat::Value& member = json[key];
  if (member.isNull()) return Read::Nothing;
  if (!member.isInteger()) return Read::Failed;
  if constexpr (std::is_same_v<T, std::uint64_t>) {
    if (member.type() != plat::Value::Type::UInt && member.integerValue() < 0) return Read::Failed;
    field = member.unsignedLongLongValue();
  } else {
    const bool isBig = member.type() == plat::Value::Type::UInt;
    const std::int64_t value = member.integerValue();
    if (isBig || value < static_cast<std::int64_t>(std::numeric_limits<T>::min()) ||
        static_cast<std::uint64_t>(value) > static_cast<std::uint64_t>(std::numeric_limits<T>::max()))
      return Read::Failed;
    field = static_cast<T>(value);
  }
  return Read::Assigned;
}

// A member that comes as text or as a whole number, kept as text (a number as its decimal text,
// all 64 bits of an unsigned one kept).
inline Read readNumberText(const plat::Value& json, std::string_view key, std::string& field) {
  const plat::Value& member = json[key];
  if (member.isNull()) return Read::Nothing;
  if (member.isString()) {
    field = *member.asString();
  } else if (member.type() == plat::Value::Type::UInt) {
    field = std::to_string(member.unsignedLongLongValue());
  } else if (member.isInteger()) {
    field = std::to_string(member.integerValue());
  } else {
    return Read::Failed;
  }
  return Read::Assigned;
}

// Whether a record's members all read without failing; every member is read first.
inline bool allRead(std::initializer_list<Read> results) {
  for (const Read result : results)
    if (result == Read::Failed) return false;
  return true;
}

}  // namespace contactsjson
