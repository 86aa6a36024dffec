#pragma once
// Errors of the URL loading system (domain "NSURLErrorDomain") and their user-information keys.

#include <string>

#include "platform/base/Error.h"

namespace plat {

inline constexpr const char* kNSURLErrorDomain = "NSURLErrorDomain";
inline constexpr const char* kNSURLErrorFailingURLErrorKey = "NSErrorFailingURLKey";
inline constexpr const char* kNSURLErrorFailingURLStringErrorKey = "NSErrorFailingURLStringKey";

enum URLErrorCode : long long {
  kURLErrorUnknown = -1,
  kURLErrorCancelled = -999,
  kURLErrorBadURL = -1000,
  kURLErrorTimedOut = -1001,
  kURLErrorUnsupportedURL = -1002,
  kURLErrorCannotFindHost = -1003,
  kURLErrorCannotConnectToHost = -1004,
  kURLErrorNetworkConnectionLost = -1005,
  kURLErrorDNSLookupFailed = -1006,
  kURLErrorHTTPTooManyRedirects = -1007,
  kURLErrorResourceUnavailable = -1008,
  kURLErrorNotConnectedToInternet = -1009,
  kURLErrorRedirectToNonExistentLocation = -1010,
  kURLErrorBadServerResponse = -1011,
  kURLErrorCannotDecodeContentData = -1016,
  // The address is refused for what the request carries: it takes https.
  kURLErrorSecureConnectionRequired = -1022,
  kURLErrorDataLengthExceedsMaximum = -1103,
  kURLErrorSecureConnectionFailed = -1200,
  kURLErrorServerCertificateUntrusted = -1202,
  kURLErrorCannotCreateFile = -3000,
};

// An error of the URL loading domain carrying the failing URL and a description.
Error makeURLError(long long code, const std::string& url, const std::string& description = {});

// What a failed load says about the network, the one rule of every cache that keeps what failed
// while the network was away. A load cut off (cancelled: a view let go of it, the session or the
// process ended) says nothing of the network nor of the address; only "not connected" and "timed
// out" mean the network is gone. Everything else is a failure of the address.
enum class URLFailureKind { None, Cancelled, NetworkGone, Other };
URLFailureKind urlFailureKind(const Error& error);

}  // namespace plat
