#include "platform/net/URLError.h"

namespace plat {
namespace {

std::string defaultDescription(long long code) {
  switch (code) {
    case kURLErrorCancelled:
      return "cancelled";
    case kURLErrorBadURL:
      return "bad URL";
    case kURLErrorTimedOut:
      return "The request timed out.";
    case kURLErrorUnsupportedURL:
      return "unsupported URL";
    case kURLErrorCannotFindHost:
      return "A server with the specified hostname could not be found.";
    case kURLErrorCannotConnectToHost:
      return "Could not connect to the server.";
    case kURLErrorNetworkConnectionLost:
      return "The network connection was lost.";
    case kURLErrorHTTPTooManyRedirects:
      return "too many HTTP redirects";
    case kURLErrorNotConnectedToInternet:
      return "The Internet connection appears to be offline.";
    case kURLErrorBadServerResponse:
      return "bad server response";
    case kURLErrorCannotDecodeContentData:
      return "cannot decode raw data";
    case kURLErrorSecureConnectionFailed:
      return "An SSL error has occurred and a secure connection to the server cannot be made.";
    case kURLErrorSecureConnectionRequired:
      return "The resource could not be loaded because a secure connection is required.";
    case kURLErrorCannotCreateFile:
      return "cannot create file";
    default:
      return "unknown error";
  }
}

}  // namespace

Error makeURLError(long long code, const std::string& url, const std::string& description) {
  Value info = Value::dictionary();
  info[Error::kLocalizedDescriptionKey] = description.empty() ? defaultDescription(code) : description;
  if (!url.empty()) {
    info[kNSURLErrorFailingURLErrorKey] = url;
    info[kNSURLErrorFailingURLStringErrorKey] = url;
  }
  return Error(kNSURLErrorDomain, code, std::move(info));
}

URLFailureKind urlFailureKind(const Error& error) {
  if (!error) return URLFailureKind::None;
  if (error.domain != kNSURLErrorDomain) return URLFailureKind::Other;
  switch (error.code) {
    case kURLErrorCancelled:
      return URLFailureKind::Cancelled;
    case kURLErrorNotConnectedToInternet:
    case kURLErrorTimedOut:
      return URLFailureKind::NetworkGone;
    default:
      return URLFailureKind::Other;
  }
}

}  // namespace plat
