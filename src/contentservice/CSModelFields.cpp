#include "contentservice/CSModelFields.h"

namespace cs_model {

plat::Error mappingError(const std::string& model, const plat::Value& json, const ZXUFieldFailure& failure) {
  if (failure.key.empty())
    return plat::Error::withDescription(kErrorDomain, kErrorInvalidMember, model + ": not a dictionary");
  return plat::Error::withDescription(kErrorDomain, kErrorInvalidMember,
                                      model + ": the member \"" + failure.key + "\" is " +
                                          json[failure.key].description() + ", not " + failure.expected);
}

}  // namespace cs_model
