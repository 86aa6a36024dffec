/*
 * Builds contact errors locally, placing a text code inside a response body object that travels in
 * the error's user info.
 */
#include "im/sdk/contacts/HTTPOperationHelper.h"

#include "rest/VXRExtraErrorInfo.h"

plat::Error HTTPOperationHelper::errorWithCode(const std::string& code) {
  auto body = std::make_shared<VXRExtraErrorInfo>();
  body->code = code;
  plat::Value userInfo = plat::Value::dictionary();
  userInfo.set(kVXRErrorResponseKey, plat::Value(std::move(body)));
  // Domain and number are the same for every code, so only the body's text tells these errors
  // apart.
  return plat::Error(kErrorDomain, kErrorCode, std::move(userInfo));
}

plat::Error HTTPOperationHelper::errorAddressBookException() {
  return errorWithCode(kAddressBookException);
}
