/*
 * Unwraps JSON that may arrive as an object or as text, and words a field failure as an error of
 * the model domain.
 */
#include "social/forum/sdk/ForumBaseModel.h"

namespace forum_model {

plat::Value embeddedObject(const plat::Value& member) {
  if (member.isDictionary()) return member;
  const std::string* text = member.asString();
  // The length is tested before parsing, so an oversized text costs no parse.
  if (!text || text->size() > kMaxEmbeddedJSONText) return {};
  plat::Value parsed = plat::Value::fromJSON(*text);
  return parsed.isDictionary() ? parsed : plat::Value();
}

plat::Error mappingError(const std::string& model, const ZXUFieldFailure& failure) {
  std::string description = "could not read a " + model;
  // With key "items" and expected "an array" the text ends: "items" should be an array.
  if (!failure.key.empty())
    description += ": \"" + failure.key + "\" should be " + failure.expected;
  else if (!failure.expected.empty())
    description += ": should be " + failure.expected;
  return plat::Error::withDescription(kErrorDomain, kErrorInvalidJSONDictionary, description);
}

}  // namespace forum_model
