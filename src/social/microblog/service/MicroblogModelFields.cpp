/*
 * Implements the converters between JSON members and record fields that are not templates, and the
 * text of mapping errors. A converter's read returns null on success, or else words for what was
 * expected, which end up in the message of mappingError.
 */
#include "social/microblog/service/MicroblogModelFields.h"

namespace mb_field {

const char* NullableText::read(const plat::Value& member, std::optional<std::string>& out) const {
  const auto* text = member.asString();
  if (!text) return "a text";
  out = *text;
  return nullptr;
}

plat::Value NullableText::write(const std::optional<std::string>& value) const {
  return value ? plat::Value(*value) : plat::Value();
}

// Elements go into a local list first, so [3, true] is refused and out keeps its former value.
const char* NumberList::read(const plat::Value& member, std::vector<std::uint64_t>& out) const {
  if (!member.isArray()) return "an array of numbers";
  std::vector<std::uint64_t> read;
  read.reserve(member.size());
  const zxu_field::Number number;
  for (const auto& element : member.arrayItems()) {
    std::uint64_t value = 0;
    if (number.read(element, value)) return "an array of numbers";
    read.push_back(value);
  }
  out = std::move(read);
  return nullptr;
}

plat::Value NumberList::write(const std::vector<std::uint64_t>& value) const {
  plat::Value array = plat::Value::array();
  // The cast names one integer type, whatever type uint64_t stands for on the platform.
  for (const auto number : value)
    array.push_back(plat::Value(static_cast<unsigned long long>(number)));
  return array;
}

const char* TextList::read(const plat::Value& member, std::vector<std::string>& out) const {
  if (!member.isArray()) return "an array of texts";
  std::vector<std::string> read;
  read.reserve(member.size());
  for (const auto& element : member.arrayItems()) {
    const auto* text = element.asString();
    if (!text) return "an array of texts";
    read.push_back(*text);
  }
  out = std::move(read);
  return nullptr;
}

plat::Value TextList::write(const std::vector<std::string>& value) const {
  plat::Value array = plat::Value::array();
  for (const auto& text : value)
    array.push_back(text);
  return array;
}

plat::Value embeddedObject(const plat::Value& member) {
  if (member.isDictionary()) return member;
  const auto* text = member.asString();
  // The size is checked before parsing, in bytes: a text of exactly 1048576 is still parsed.
  if (!text || text->size() > kMaxEmbeddedJSONText) return plat::Value();
  plat::Value parsed = plat::Value::fromJSON(*text);
  // A text such as "[1]" parses but is no object, so it gives null too.
  return parsed.isDictionary() ? parsed : plat::Value();
}

}  // namespace mb_field

namespace mb_model {

// For key "items" and expected "an array" the message ends: the value of "items" should be an
// array. An empty key, as in the default failure answerOne passes, gives the general message
// without a member.
plat::Error mappingError(const std::string& model, const ZXUFieldFailure& failure) {
  const std::string description =
      failure.key.empty() ? model + ": Invalid JSON Object"
                          : model + ": the value of \"" + failure.key + "\" should be " + failure.expected;
  return plat::Error::withDescription(ModelJSONAdapter::kErrorDomain,
                                      ModelJSONAdapter::kErrorInvalidJSONDictionary, description);
}

}  // namespace mb_model
