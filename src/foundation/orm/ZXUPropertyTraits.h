#pragma once
// How a C++ member type is declared to the mapper: the platform's attribute text it stands for,
// and how its value is read into and written from a plat::Value.
//
//   int16_t / uint16_t            "Ts" / "TS"      kind 2
//   int32_t / uint32_t            "Ti" / "TI"      kind 0
//   int64_t, long long / unsigned "Tq" / "TQ"      kind 3
//   float, double                 "Tf", "Td"       kinds 5, 6
//   bool, char                    "TB", "Tc"       not stored
//   std::string, std::optional<std::string>        NSString (an empty optional is no value)
//   std::optional<plat::Date>                      NSDate
//   std::optional<plat::Value::Array>              NSArray
//   std::optional<plat::Value::Dictionary>         NSDictionary
//   std::shared_ptr<M> (M a model)                 a reference to a model object of class M
//   std::vector<std::shared_ptr<M>>                NSArray of model objects
//   plat::Value with a declared class name         that class ("NSNumber", "NSArray", ...)
//   plat::Value without one                        an untyped object, not stored

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/base/Value.h"

class ZXUObject;
class ZXUClass;

template <class T, class = void>
struct ZXUPropertyTraits;  // a member type the mapper cannot describe fails to compile here

namespace zxu_detail {

template <class T>
struct IntegerTraits {
  static plat::Value get(const T& v) { return plat::Value(v); }
  // The member as the 64-bit integer a row stores, for every type whose values all fit.
  static std::int64_t integer(const T& v) requires(std::is_signed_v<T> || sizeof(T) < 8) {
    return static_cast<std::int64_t>(v);
  }
  static void set(T& m, const plat::Value& v) {
    if (v.isNull()) return;  // scalars keep their value
    if constexpr (std::is_unsigned_v<T> && sizeof(T) == 8) {
      // A stored unsigned value above the signed range comes back as its bit pattern.
      m = v.type() == plat::Value::Type::Int ? static_cast<T>(v.integerValue()) : v.unsignedLongLongValue();
    } else {
      m = static_cast<T>(v.integerValue());
    }
  }
};

}  // namespace zxu_detail

#define ZXU_SCALAR_TRAITS(type, code)                                \
  template <>                                                        \
  struct ZXUPropertyTraits<type> : zxu_detail::IntegerTraits<type> { \
    static constexpr const char* attributes = "T" code;              \
  };
ZXU_SCALAR_TRAITS(std::int16_t, "s")
ZXU_SCALAR_TRAITS(std::uint16_t, "S")
ZXU_SCALAR_TRAITS(std::int32_t, "i")
ZXU_SCALAR_TRAITS(std::uint32_t, "I")
ZXU_SCALAR_TRAITS(long, "q")
ZXU_SCALAR_TRAITS(unsigned long, "Q")
ZXU_SCALAR_TRAITS(long long, "q")
ZXU_SCALAR_TRAITS(unsigned long long, "Q")
#undef ZXU_SCALAR_TRAITS

template <>
struct ZXUPropertyTraits<float> {
  static constexpr const char* attributes = "Tf";
  static plat::Value get(const float& v) { return plat::Value(static_cast<double>(v)); }
  static void set(float& m, const plat::Value& v) {
    if (!v.isNull()) m = static_cast<float>(v.doubleValue());
  }
};

template <>
struct ZXUPropertyTraits<double> {
  static constexpr const char* attributes = "Td";
  static plat::Value get(const double& v) { return plat::Value(v); }
  static void set(double& m, const plat::Value& v) {
    if (!v.isNull()) m = v.doubleValue();
  }
};

template <>
struct ZXUPropertyTraits<bool> {
  static constexpr const char* attributes = "TB";
  static plat::Value get(const bool& v) { return plat::Value(v); }
  static void set(bool& m, const plat::Value& v) {
    if (!v.isNull()) m = v.boolValue();
  }
};

template <>
struct ZXUPropertyTraits<char> {
  static constexpr const char* attributes = "Tc";
  static plat::Value get(const char& v) { return plat::Value(static_cast<int>(v)); }
  static void set(char& m, const plat::Value& v) {
    if (!v.isNull()) m = static_cast<char>(v.intValue());
  }
};

template <>
struct ZXUPropertyTraits<std::string> {
  static constexpr const char* attributes = "T@\"NSString\"";
  static plat::Value get(const std::string& v) { return plat::Value(v); }
  static const std::string* text(const std::string& v) { return &v; }
  static void set(std::string& m, const plat::Value& v) { m = v.stringValue(); }
};

template <>
struct ZXUPropertyTraits<std::optional<std::string>> {
  static constexpr const char* attributes = "T@\"NSString\"";
  static plat::Value get(const std::optional<std::string>& v) { return v ? plat::Value(*v) : plat::Value(); }
  static const std::string* text(const std::optional<std::string>& v) { return v ? &*v : nullptr; }
  static void set(std::optional<std::string>& m, const plat::Value& v) {
    if (v.isNull()) {
      m.reset();
    } else {
      m = v.stringValue();
    }
  }
};

template <>
struct ZXUPropertyTraits<std::optional<plat::Date>> {
  static constexpr const char* attributes = "T@\"NSDate\"";
  static plat::Value get(const std::optional<plat::Date>& v) { return v ? plat::Value(*v) : plat::Value(); }
  static void set(std::optional<plat::Date>& m, const plat::Value& v) {
    if (v.isDate() || v.isNumber()) {
      m = v.dateValue();
    } else {
      m.reset();
    }
  }
};

template <>
struct ZXUPropertyTraits<std::optional<plat::Value::Array>> {
  static constexpr const char* attributes = "T@\"NSArray\"";
  static plat::Value get(const std::optional<plat::Value::Array>& v) {
    return v ? plat::Value(*v) : plat::Value();
  }
  static void set(std::optional<plat::Value::Array>& m, const plat::Value& v) {
    if (v.isArray()) {
      m = v.arrayItems();
    } else {
      m.reset();
    }
  }
};

template <>
struct ZXUPropertyTraits<std::optional<plat::Value::Dictionary>> {
  static constexpr const char* attributes = "T@\"NSDictionary\"";
  static plat::Value get(const std::optional<plat::Value::Dictionary>& v) {
    return v ? plat::Value(*v) : plat::Value();
  }
  static void set(std::optional<plat::Value::Dictionary>& m, const plat::Value& v) {
    if (v.isDictionary()) {
      m = v.dictionaryItems();
    } else {
      m.reset();
    }
  }
};

template <class M>
struct ZXUPropertyTraits<std::shared_ptr<M>, std::enable_if_t<std::is_base_of_v<ZXUObject, M>>> {
  static constexpr const char* attributes = nullptr;  // made from M's class name
  static const ZXUClass& declaredClass() { return M::zxuClass(); }
  static plat::Value get(const std::shared_ptr<M>& v) { return v ? plat::Value(v) : plat::Value(); }
  static void set(std::shared_ptr<M>& m, const plat::Value& v) { m = v.template as<M>(); }
};

template <class M>
struct ZXUPropertyTraits<std::vector<std::shared_ptr<M>>, std::enable_if_t<std::is_base_of_v<ZXUObject, M>>> {
  static constexpr const char* attributes = "T@\"NSArray\"";
  static plat::Value get(const std::vector<std::shared_ptr<M>>& v) {
    plat::Value::Array out;
    out.reserve(v.size());
    for (const auto& item : v)
      out.emplace_back(item);
    return plat::Value(std::move(out));
  }
  static void set(std::vector<std::shared_ptr<M>>& m, const plat::Value& v) {
    m.clear();
    for (const auto& item : v.arrayItems()) {
      if (auto model = item.template as<M>()) m.push_back(std::move(model));
    }
  }
};
