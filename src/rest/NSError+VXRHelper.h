#pragma once
// What feature code asks of any error: whether the server refused the request with an error
// body, and that body's code and message; otherwise the error's own number and text.
//
//   if (vxr_errorCodeHasSuffix(error, VXRErrorCodeAuthTokenExpired)) refreshToken();

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/Error.h"
#include "rest/VXRExtraErrorInfo.h"

// The server error body the error carries under VXRURLStatusCodeNo2xxErrorKey, whatever its domain.
std::shared_ptr<VXRExtraErrorInfo> vxr_VQJErrorInfo(const plat::Error& error);
bool vxr_isVQJError(const plat::Error& error);
// With a server body: its message (nothing when the body has none). Otherwise the error's
// localised description.
std::optional<std::string> vxr_localizedDescription(const plat::Error& error);
// With a server body: its code (nothing when the body has none), such as "UC/AUTH_TOKEN_EXPIRED".
// Otherwise the error's numeric code as decimal text ("-1009").
std::optional<std::string> vxr_errorCode(const plat::Error& error);
// Whether vxr_errorCode ends with `code`: servers put a service prefix before the codes.
// An empty `code` matches nothing.
bool vxr_errorCodeHasSuffix(const plat::Error& error, std::string_view code);
