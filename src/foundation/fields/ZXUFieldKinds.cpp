/*
 * Converts present, non-null values to the text, booleans or dictionaries a model holds, and turns
 * numeric text back into a number. A read returns nullptr on success, otherwise a phrase for what
 * was expected. Each refusal returns before `out` is assigned, which matters because the field
 * table may pass the model's own member as `out`.
 */
#include "foundation/fields/ZXUFieldKinds.h"

#include <charconv>

namespace zxu_field {

const char* Text::read(const plat::Value& member, std::string& out) const {
  const std::string* text = member.asString();
  if (!text) return "text";
  out = *text;
  return nullptr;
}

const char* TextOrNumber::read(const plat::Value& member, std::string& out) const {
  // A number past 64 bits reaches here as a double whose text is not the number that was sent
  // (its digits rounded away): refused, as every number past its field's range is.
  if (member.type() == plat::Value::Type::Double && !detail::within64Bits(member.doubleValue()))
    return "a number within 64 bits";
  // `isNumber` also holds for booleans, so without `booleansToo` a `true` falls through to Text
  // and is refused.
  if (member.isNumber() && (booleansToo || !member.isBool())) {
    out = member.stringValue();
    return nullptr;
  }
  return Text{}.read(member, out);
}

plat::Value TextOrNumber::write(const std::string& value) const {
  long long number = 0;
  const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), number);
  // The whole text must parse: "42" becomes 42, while "42a", "" and digits overflowing a signed
  // 64-bit number stay text.
  if (!value.empty() && ec == std::errc() && end == value.data() + value.size()) return plat::Value(number);
  return plat::Value(value);
}

const char* IntegerText::read(const plat::Value& member, std::string& out) const {
  if (member.isString()) {
    out = *member.asString();
  } else if (member.type() == plat::Value::Type::UInt) {
    // Must precede the signed branch, where 18446744073709551615 would wrap to -1.
    out = std::to_string(member.unsignedLongLongValue());
  } else if (member.isInteger()) {
    out = std::to_string(member.integerValue());
  } else {
    return "text or a whole number";
  }
  return nullptr;
}

const char* AnyText::read(const plat::Value& member, std::string& out) const {
  if (const std::string* text = member.asString())
    out = *text;
  else if (member.isNumber())
    out = member.stringValue();
  else
    out = member.toJSON();
  return nullptr;
}

const char* Flag::read(const plat::Value& member, bool& out) const {
  // 1.5 is refused here, though NumberFlag accepts it.
  if (!member.isBool() && !member.isInteger()) return "a boolean";
  out = member.boolValue();
  return nullptr;
}

const char* NumberFlag::read(const plat::Value& member, bool& out) const {
  if (!member.isNumber()) return "a number";
  out = member.boolValue();
  return nullptr;
}

const char* Dictionary::read(const plat::Value& member, plat::Value& out) const {
  if (!member.isDictionary()) return "a dictionary";
  out = member;
  return nullptr;
}

}  // namespace zxu_field
