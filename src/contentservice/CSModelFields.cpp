/*
 * Builds the errors for service answers that do not fit a model, all under one domain and code, so
 * only the text tells the cases apart.
 */
#include "contentservice/CSModelFields.h"

namespace cs_model {

plat::Error mappingError(const std::string& model, const plat::Value& json, const ZXUFieldFailure& failure) {
  // An empty key means the value itself was no dictionary; it is handled first because the message
  // below looks the key up in it.
  if (failure.key.empty())
    return plat::Error::withDescription(kErrorDomain, kErrorInvalidMember, model + ": not a dictionary");
  return plat::Error::withDescription(kErrorDomain, kErrorInvalidMember,
                                      model + ": the member \"" + failure.key + "\" is " +
                                          json[failure.key].description() + ", not " + failure.expected);
}

plat::Error shapeError(const std::string& model, const std::string& expected) {
  return plat::Error::withDescription(kErrorDomain, kErrorInvalidMember,
                                      model + ": the answer is not " + expected);
}

}  // namespace cs_model
