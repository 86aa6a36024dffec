#pragma once
// Reading a number from outside exactly. The value's own conversions (intValue,
// unsignedLongLongValue, ...) follow the platform: they saturate, wrap and cut, which is what
// stored values and the platform's callers expect, and wrong for a server's answer, where -1 in
// an unsigned revision or 2^32 in a 32-bit count must fail the answer rather than become
// another number.
//
//   const auto revision = plat::exactly<std::uint64_t>(record["rev"]);
//   if (!revision) return fail();

#include <cstdint>
#include <optional>
#include <type_traits>
#include <utility>

#include "platform/base/Value.h"

namespace plat {

// The value as T when it is a whole number that T holds as it is; nothing for a boolean, text,
// a fraction, a number past 64 bits (which the JSON reader keeps as a double) or one past T's
// range.
template <class T>
requires std::is_integral_v<T> &&(!std::is_same_v<T, bool>)std::optional<T> exactly(const Value& value) {
  if (value.type() == Value::Type::UInt) {
    const std::uint64_t wide = value.unsignedLongLongValue();
    if (!std::in_range<T>(wide)) return std::nullopt;
    return static_cast<T>(wide);
  }
  if (value.type() != Value::Type::Int) return std::nullopt;
  const std::int64_t wide = value.integerValue();
  if (!std::in_range<T>(wide)) return std::nullopt;
  return static_cast<T>(wide);
}

}  // namespace plat
