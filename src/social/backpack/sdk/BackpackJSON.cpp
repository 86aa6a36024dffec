/*
 * Turns a field table's failure into an error that names the model, the key and the expected kind.
 */
#include "social/backpack/sdk/BackpackJSON.h"

plat::Error bp_json::invalidAnswer(const std::string& model, const ZXUFieldFailure& failure) {
  // An empty key means the answer as a whole had the wrong kind.
  const std::string where = failure.key.empty() ? "the answer" : "\"" + failure.key + "\"";
  return plat::Error::withDescription(kErrorDomain, kErrorInvalidAnswer,
                                      model + ": " + where + " should be " + failure.expected);
}
