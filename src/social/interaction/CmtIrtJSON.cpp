/*
 * Turns a failed field-table read into an error that names the model and, where known, the member.
 */
#include "social/interaction/CmtIrtJSON.h"

namespace cmtirt_json {

plat::Error mappingError(const std::string& model, const plat::Value& json, const ZXUFieldFailure& failure) {
  // An empty key means that the JSON as a whole was unusable. This is tested first because the
  // other message looks the key up in the JSON.
  if (failure.key.empty())
    return plat::Error::withDescription(kErrorDomain, kErrorInvalidJSONDictionary,
                                        model + ": not a dictionary");
  return plat::Error::withDescription(kErrorDomain, kErrorInvalidJSONDictionary,
                                      model + ": the member \"" + failure.key + "\" is " +
                                          json[failure.key].description() + ", not " + failure.expected);
}

}  // namespace cmtirt_json
