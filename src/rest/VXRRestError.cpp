/*
 * Converts a refused request's error into the data layer's own by reading the operation's body,
 * falling back to the given error wherever there is nothing to convert.
 */
#include "rest/VXRRestError.h"

#include "foundation/categories/ZXUJSONSerialization.h"
#include "net/ZXUHTTPRequestOperation.h"
#include "platform/net/HTTPResponseSerializer.h"
#include "rest/VXRExtraErrorInfo.h"

plat::Error vxr_parseOperationError(const ZXUHTTPRequestOperation& operation, const plat::Error& error) {
  if (error.empty()) return error;
  if (error.domain != plat::kURLResponseSerializationErrorDomain || error.code != -1011) return error;
  const plat::Data body = operation.responseData();
  if (body.empty()) return error;
  plat::Error jsonError;
  const plat::Value json = zxu_jsonValueWithError(body, &jsonError);
  // The reader's error replaces the original one entirely, its domain and code included.
  if (jsonError) return jsonError;
  if (!json.isDictionary()) return error;
  const auto info = VXRExtraErrorInfo::fromJSONValue(json);
  if (!info) return plat::Error(kVXRErrorDomain, error.code);
  // Starts from the original entries so they survive beside the record; information that is no
  // dictionary is replaced by an empty one.
  plat::Value userInfo = error.userInfo.isDictionary() ? error.userInfo : plat::Value::dictionary();
  userInfo[kVXRErrorResponseKey] = plat::Value(std::static_pointer_cast<plat::Object>(info));
  return plat::Error(kVXRErrorDomain, error.code, std::move(userInfo));
}
