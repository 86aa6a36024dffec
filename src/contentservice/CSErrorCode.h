#pragma once
// The content-service client's error rules: the one argument error every checking operation
// reports, and the error of a failed download with the server's error body added.

#include "platform/base/Error.h"

inline constexpr const char* kCSErrorDomain = "ContentServiceErrorDomain";
inline constexpr long long kCSArgumentErrorCode = 0;
inline constexpr const char* kCSArgumentErrorDescription = "参数错误！";

// Server codes callers react to (compare with vxr_errorCodeHasSuffix).
inline constexpr const char* CSErrorCodeSessionNotFound = "CS/SESSION_NOT_FOUND";
inline constexpr const char* CSErrorCodeSessionForbidden = "CS/SESSION_FORBIDDEN";
inline constexpr const char* CSErrorCodeSessionExpired = "CS/SESSION_EXPIRED";
inline constexpr const char* CSErrorCodeServiceForbidden = "CS/SERVICE_FORBIDDEN";
inline constexpr const char* CSErrorCodeRequireSession = "CS/REQUIRE_SESSION";
inline constexpr const char* CSErrorCodeDomainForbidden = "CS/DOMAIN_FORBIDDEN";
inline constexpr const char* CSErrorCodeOutOfService = "CS/OUT_OF_SERVICE";
inline constexpr const char* CSErrorCodeDentryNotFound = "CS/DENTRY_NOT_FOUND";

// ("ContentServiceErrorDomain", 0, "参数错误！").
plat::Error cs_argumentError();
// Fills the slot with the argument error when there is one; answers the error either way.
plat::Error cs_requireArgumentError(plat::Error* error);

class CSErrorCode {
 public:
  // A failed download whose response body is a server error body: the same domain, code and
  // information plus the body under "com.jw.vqj.oqx.error.response". Otherwise the error itself.
  static plat::Error getVXRErrorWithZXUDownloadError(const plat::Error& error);
};
