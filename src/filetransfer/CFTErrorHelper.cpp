#include "filetransfer/CFTErrorHelper.h"

#include <array>
#include <string_view>

#include "platform/net/URLError.h"
#include "rest/NSError+VXRHelper.h"

bool CFTErrorHelper::isSessionError(const plat::Error& error) {
  const auto body = vxr_VQJErrorInfo(error);
  if (!body) return false;
  static constexpr std::array<std::string_view, 6> kCodes = {"CS/SESSION_NOT_FOUND", "CS/SESSION_EXPIRED",
                                                             "CS/SESSION_FORBIDDEN", "CS/SERVICE_FORBIDDEN",
                                                             "CS/DOMAIN_FORBIDDEN",  "CS/REQUIRE_SESSION"};
  for (const auto code : kCodes) {
    if (body->code == code) return true;
  }
  return false;
}

bool CFTErrorHelper::isTokenError(const plat::Error& error) {
  const auto body = vxr_VQJErrorInfo(error);
  if (!body) return false;
  const std::string_view code = body->code;
  for (const std::string_view suffix :
       {"UNAUTHORIZED", "AUTH_TOKEN_EXPIRED", "AUTH_INVALID_TOKEN", "AUTH_INVALID_TIMESTAMP"}) {
    if (code.ends_with(suffix)) return true;
  }
  return false;
}

bool CFTErrorHelper::isTimeOutError(const plat::Error& error) {
  return error.domain == plat::kNSURLErrorDomain && error.code == -1001;
}

bool CFTErrorHelper::isNetworkBrokenError(const plat::Error& error) {
  if (error.domain != plat::kNSURLErrorDomain) return false;
  switch (error.code) {
    case -1003:
    case -1004:
    case -1005:
    case -1006:
    case -1009:
      return true;
    default:
      return false;
  }
}
