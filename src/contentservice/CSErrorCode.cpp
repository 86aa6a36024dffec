#include "contentservice/CSErrorCode.h"

#include "platform/net/DownloadRequestOperation.h"
#include "rest/VXRExtraErrorInfo.h"

plat::Error cs_argumentError() {
  return plat::Error::withDescription(kCSErrorDomain, kCSArgumentErrorCode, kCSArgumentErrorDescription);
}

plat::Error cs_requireArgumentError(plat::Error* error) {
  plat::Error argument = cs_argumentError();
  plat::setError(error, argument);
  return argument;
}

plat::Error CSErrorCode::getVXRErrorWithZXUDownloadError(const plat::Error& error) {
  const plat::Value& body = error.userInfo[plat::kDownloadErrorResponseDataKey];
  const plat::Data* bytes = body.asData();
  if (!bytes || bytes->empty()) return error;
  const std::string text(bytes->begin(), bytes->end());
  plat::Error parseError;
  const plat::Value json = plat::Value::fromJSON(text, &parseError);
  if (parseError || !json.isDictionary()) return error;
  auto info = VXRExtraErrorInfo::fromJSONDictionary(json, nullptr);
  if (!info) return error;
  plat::Error converted = error;
  converted.userInfo[kVXRErrorResponseKey] = plat::Value(std::move(info));
  return converted;
}
