#pragma once
// The kinds a field table reads and writes its members with. A kind is a small value with
//
//   const char* read(const plat::Value& member, T& out) const;  // nullptr when read, otherwise
//                                                               // what the member should have been
//   plat::Value write(const T& value) const;
//
// and, optionally, `void readNull(T& out) const` (what a member present as null gives; without
// it a null member keeps the field) and `bool same(const T&, const T&) const` (equality, `==`
// without it). Read only ever sees present members that are not null. A model with a rule of
// its own declares a kind of its own next to its table; the kinds here are the rules the
// models share.

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/base/Value.h"

namespace zxu_field {

// Text only.
struct Text {
  const char* read(const plat::Value& member, std::string& out) const;
  plat::Value write(const std::string& value) const { return value; }
};

// Text, or a number taken as its text (`stringValue`); booleans count as numbers only when
// `booleansToo`; a number past 64 bits is refused. Written back as a number when the text is a
// decimal integer.
struct TextOrNumber {
  bool booleansToo = false;
  const char* read(const plat::Value& member, std::string& out) const;
  plat::Value write(const std::string& value) const;
};

// Text, or a whole number as its decimal text (every bit of an unsigned 64-bit one kept).
struct IntegerText {
  const char* read(const plat::Value& member, std::string& out) const;
  plat::Value write(const std::string& value) const { return value; }
};

// Anything, as text: text as it is, a number as its text, any other value as its JSON. Never
// fails.
struct AnyText {
  const char* read(const plat::Value& member, std::string& out) const;
  plat::Value write(const std::string& value) const { return value; }
};

namespace detail {
// As the platform's numbers hold it: 32-bit values as signed integers, wider ones at full width.
template <class T>
plat::Value number(T value) {
  if constexpr (std::is_same_v<T, bool>)
    return value;
  else if constexpr (std::is_signed_v<T>)
    return plat::Value(static_cast<long long>(value));
  else if constexpr (sizeof(T) <= sizeof(unsigned int))
    return plat::Value(static_cast<unsigned int>(value));
  else
    return plat::Value(static_cast<unsigned long long>(value));
}
// Whether a signed 64-bit value fits T.
template <class T>
bool fits(std::int64_t value) {
  if constexpr (std::is_signed_v<T>)
    return value >= static_cast<std::int64_t>(std::numeric_limits<T>::min()) &&
           value <= static_cast<std::int64_t>(std::numeric_limits<T>::max());
  else
    return value >= 0 && static_cast<std::uint64_t>(value) <= std::numeric_limits<T>::max();
}

// Whether a double lies within 64 bits (signed below zero, unsigned above); not a number and
// the infinities lie nowhere.
inline bool within64Bits(double value) {
  return std::isfinite(value) && value >= -9223372036854775808.0 && value < 18446744073709551616.0;
}

// Whether a number with a fraction or beyond 64 bits (the reader keeps those as doubles), its
// fraction cut off, lies within T's range. Not a number and the infinities lie nowhere.
template <class T>
bool fitsWhole(double value) {
  // 2^63 and 2^64 are exact doubles; every double below them converts without overflow.
  constexpr double kTwo63 = 9223372036854775808.0;
  const double whole = std::trunc(value);
  if (std::isnan(whole)) return false;
  if constexpr (std::is_signed_v<T>) {
    if (whole < -kTwo63 || whole >= kTwo63) return false;
    return fits<T>(static_cast<std::int64_t>(whole));
  } else {
    if (whole < 0 || whole >= 2 * kTwo63) return false;
    return static_cast<std::uint64_t>(whole) <= std::numeric_limits<T>::max();
  }
}
}  // namespace detail

// Any number but a boolean (unless `booleansToo`), fractions cut off. A number must fit the
// field once its fraction is cut: an unsigned field refuses negative numbers, and none takes a
// number beyond its range (one past 64 bits is refused, never clamped to the largest value).
struct Number {
  bool booleansToo = false;
  template <class T>
  requires std::is_integral_v<T>
  const char* read(const plat::Value& member, T& out) const {
    if (!member.isNumber() || (member.isBool() && !booleansToo)) return "a number";
    if (member.type() == plat::Value::Type::Double && !detail::fitsWhole<T>(member.doubleValue()))
      return member.doubleValue() < 0 && std::is_unsigned_v<T> ? "a non-negative number" : "a smaller number";
    if constexpr (std::is_unsigned_v<T>) {
      if ((member.type() == plat::Value::Type::Int && member.integerValue() < 0) ||
          (member.type() == plat::Value::Type::Double && member.doubleValue() < 0))
        return "a non-negative number";
      const unsigned long long wide = member.unsignedLongLongValue();
      if (wide > std::numeric_limits<T>::max())
        return sizeof(T) == 4 ? "a 32-bit number" : "a smaller number";
      out = static_cast<T>(wide);
    } else {
      // Past the largest signed 64-bit number the platform's conversion would wrap it negative.
      if (member.type() == plat::Value::Type::UInt) return "a smaller number";
      const std::int64_t wide = member.integerValue();
      if (!detail::fits<T>(wide)) return "a smaller number";
      out = static_cast<T>(wide);
    }
    return nullptr;
  }
  template <class T>
  plat::Value write(T value) const {
    return detail::number(value);
  }
};

// A whole number (no fraction, no boolean) that fits the field; an unsigned 64-bit field keeps
// every bit.
struct Integer {
  template <class T>
  requires std::is_integral_v<T> &&(!std::is_same_v<T, bool>) const
      char* read(const plat::Value& member, T& out) const {
    if (!member.isInteger()) return "a whole number";
    if constexpr (std::is_same_v<T, std::uint64_t>) {
      if (member.type() != plat::Value::Type::UInt && member.integerValue() < 0)
        return "a non-negative whole number";
      out = member.unsignedLongLongValue();
    } else {
      if (member.type() == plat::Value::Type::UInt || !detail::fits<T>(member.integerValue()))
        return "a smaller whole number";
      out = static_cast<T>(member.integerValue());
    }
    return nullptr;
  }
  template <class T>
  plat::Value write(T value) const {
    return detail::number(value);
  }
};

// A boolean, or a whole number (non-zero is true).
struct Flag {
  const char* read(const plat::Value& member, bool& out) const;
  plat::Value write(bool value) const { return value; }
};

// Any number, booleans included (non-zero is true).
struct NumberFlag {
  const char* read(const plat::Value& member, bool& out) const;
  plat::Value write(bool value) const { return value; }
};

// A dictionary.
struct Dictionary {
  const char* read(const plat::Value& member, plat::Value& out) const;
  plat::Value write(const plat::Value& value) const { return value; }
};

// Any value, kept as it came.
struct Any {
  const char* read(const plat::Value& member, plat::Value& out) const {
    out = member;
    return nullptr;
  }
  plat::Value write(const plat::Value& value) const { return value; }
};

// Any number but a boolean, as a floating-point value.
struct Real {
  template <class T>
  requires std::is_floating_point_v<T>
  const char* read(const plat::Value& member, T& out) const {
    if (!member.isNumber() || member.isBool()) return "a number";
    out = static_cast<T>(member.doubleValue());
    return nullptr;
  }
  template <class T>
  plat::Value write(T value) const {
    return plat::Value(static_cast<double>(value));
  }
};

// A nested record: a dictionary read by the field table of M (`M::fields()`), all of it or
// nothing. Declare the member `std::optional<M>` to leave it out of what is written until set.
template <class M>
struct Model {
  const char* read(const plat::Value& member, M& out) const {
    if (!member.isDictionary()) return "a dictionary";
    M read{};
    if (!M::fields().read(member, read)) return "a record it can read";
    out = std::move(read);
    return nullptr;
  }
  plat::Value write(const M& value) const { return M::fields().write(value); }
  bool same(const M& a, const M& b) const { return M::fields().equal(a, b); }
};

// An array whose every element the element kind reads (a single element of the wrong kind
// fails the whole member).
template <class ElementKind>
struct List {
  ElementKind element{};
  template <class T>
  const char* read(const plat::Value& member, std::vector<T>& out) const {
    if (!member.isArray()) return "an array";
    std::vector<T> read;
    read.reserve(member.arrayItems().size());
    for (const plat::Value& item : member.arrayItems()) {
      T value{};
      if (item.isNull() || element.read(item, value)) return "an array it can read";
      read.push_back(std::move(value));
    }
    out = std::move(read);
    return nullptr;
  }
  template <class T>
  plat::Value write(const std::vector<T>& values) const {
    plat::Value array = plat::Value::array();
    for (const T& value : values)
      array.push_back(element.write(value));
    return array;
  }
  // Element by element, with the element kind's equality when it has one.
  template <class T>
  bool same(const std::vector<T>& a, const std::vector<T>& b) const {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
      if constexpr (requires { element.same(a[i], b[i]); }) {
        if (!element.same(a[i], b[i])) return false;
      } else if (!(a[i] == b[i])) {
        return false;
      }
    }
    return true;
  }
};
template <class ElementKind>
List<ElementKind> listOf(ElementKind element) {
  return {std::move(element)};
}
// An array of nested records of M.
template <class M>
using ModelList = List<Model<M>>;

// `kind`, with an unset (std::optional) member written as null instead of being left out: for
// bodies whose receiver wants every key of the record.
template <class Kind>
struct UnsetAsNull : Kind {
  plat::Value writeUnset() const { return plat::Value(); }
};
template <class Kind>
UnsetAsNull<Kind> unsetAsNull(Kind kind) {
  return {std::move(kind)};
}

// `kind`, with a member present as null giving `value`.
template <class Kind, class V>
struct NullGives : Kind {
  V value;
  template <class T>
  void readNull(T& out) const {
    out = value;
  }
};
template <class Kind, class V>
NullGives<Kind, V> nullGives(Kind kind, V value) {
  return {std::move(kind), std::move(value)};
}

template <class T>
struct Unset {
  using Type = T;
};
template <class T>
struct Unset<std::optional<T>> {
  using Type = T;
};

// The kind a member of type T (or std::optional<T>) gets when its declaration names none.
template <class Member>
auto defaultKind() {
  using T = typename Unset<Member>::Type;
  if constexpr (std::is_same_v<T, std::string>)
    return Text{};
  else if constexpr (std::is_same_v<T, bool>)
    return Flag{};
  else if constexpr (std::is_integral_v<T>)
    return Integer{};
  else if constexpr (std::is_floating_point_v<T>)
    return Real{};
  else if constexpr (std::is_same_v<T, plat::Value>)
    return Any{};
  else
    static_assert(std::is_same_v<T, void>, "name a kind for this member");
}

}  // namespace zxu_field
