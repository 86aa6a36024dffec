/*
 * Passes the HTTP client's error through a replaceable handler and reports on an exchange that has
 * ended. The report starts from the converted error, so a handler that answers an empty one also
 * keeps the pool from being asked. The 401 notice depends on the response alone and goes out even
 * when the conversion made the operation a success. The debug line comes last, with credential
 * fields dropped and address and bodies masked before the text is put together.
 */
#include "net/ZXUHTTPRequestOperation.h"

#include <map>

#include "foundation/ZXULogMasking.h"
#include "net/NetSupport.h"
#include "net/ZXUHTTPRequestHandlePool.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/net/URLError.h"
#include "platform/notify/NotificationCenter.h"

namespace {

// Fields that carry credentials: never written to a log.
bool isCredentialField(const std::string& name) {
  static const plat::HTTPHeaderFields credentials = {
      {"Authorization", ""}, {"Proxy-Authorization", ""}, {"Cookie", ""}, {"Set-Cookie", ""}, {"vorg", ""}};
  // The lookup compares names the way HTTPHeaderFields itself does; that is why the set is built
  // as one, with unused values.
  return credentials.count(name) != 0;
}

std::string describe(const plat::HTTPHeaderFields& headers) {
  plat::Value fields = plat::Value::dictionary();
  for (const auto& [name, value] : headers) {
    if (!isCredentialField(name)) fields[name] = value;
  }
  return fields.description();
}

}  // namespace

bool zxu_isHTTPRequestCanceledError(const plat::Error& error) {
  return error.domain == plat::kNSURLErrorDomain && error.code == plat::kURLErrorCancelled;
}

ZXUHTTPRequestOperation::ErrorHandler ZXUHTTPRequestOperation::errorHandler() const {
  return errorHandler_.get();
}

void ZXUHTTPRequestOperation::setErrorHandler(ErrorHandler handler) {
  errorHandler_.set(std::move(handler));
}

plat::Error ZXUHTTPRequestOperation::error() const {
  plat::Error error = HTTPRequestOperation::error();
  // A copy is called, so the handler may be replaced while it runs.
  const ErrorHandler handler = errorHandler();
  if (!handler) return error;
  // Also reached on success, with an empty error: the handler can turn a success into a failure.
  return handler(*this, error);
}

std::string ZXUHTTPRequestOperation::localizedStringForCode(long long code) {
  static const std::map<long long, std::string> keys = {
      {-1016, "ZXUHTTPRequestOperationError_CannotDecodeContentData"},
      {-1011, "ZXUHTTPRequestOperationError_BadServerResponse"},
      {-1010, "ZXUHTTPRequestOperationError_RedirectToNonExistentLocation"},
      {-1009, "ZXUHTTPRequestOperationError_NotConnectedToInternet"},
      {-1008, "ZXUHTTPRequestOperationError_ResourceUnavailable"},
      {-1007, "ZXUHTTPRequestOperationError_HTTPTooManyRedirects"},
      {-1006, "ZXUHTTPRequestOperationError_DNSLookupFailed"},
      {-1005, "ZXUHTTPRequestOperationError_NetworkConnectionLost"},
      {-1004, "ZXUHTTPRequestOperationError_CannotConnectToHost"},
      {-1003, "ZXUHTTPRequestOperationError_CannotFindHost"},
      {-1001, "ZXUHTTPRequestOperationError_TimedOut"},
      {-1, "ZXUHTTPRequestOperationError_Unknown"},
  };
  // -1001 gives the text of the "TimedOut" key; 404, or a code missing above such as -999, falls
  // through to the status phrase.
  if (const auto it = keys.find(code); it != keys.end()) return zxu_net::localizedString(it->second);
  return plat::HTTPURLResponse::localizedStringForStatusCode(static_cast<int>(code));
}

void ZXUHTTPRequestOperation::zxu_HTTPRequestErrorLog() const {
  // Read once, as each read runs the handler again; the pool and the log line then speak of the
  // same error.
  const plat::Error error = this->error();
  // Judged by the request as sent: its signature is the one the server refused.
  if (error) ZXUHTTPRequestHandlePool::sharedPool().handleError(error, sentRequest());

  const auto response = this->response();
  if (response && response->statusCode == 401) {
    // shared_from_this needs an operation owned by a shared pointer. The notice holds a strong
    // reference, which keeps the operation alive until the block has run.
    auto self = std::static_pointer_cast<const ZXUHTTPRequestOperation>(shared_from_this());
    plat::Value object(std::const_pointer_cast<ZXUHTTPRequestOperation>(self));
    plat::Value info;
    if (!request().url.empty())
      info = plat::Value::dictionary({{plat::kNSURLErrorFailingURLErrorKey, request().url}});
    plat::DispatchQueue::global()->async([object, info] {
      plat::NotificationCenter::defaultCenter()->post(BaseHTTPRequestOperationUnauthorizedNotification,
                                                      object, info);
    });
  }

  // An answer without an error is not logged; an operation with neither answer nor error still is,
  // as "not response".
  if (!zxu_net::debugLogEnabled() || (response && !error)) return;
  const std::string method = request().httpMethod;
  // Some addresses carry the user's token in their path or a session in their query.
  const std::string url =
      zxu_maskedURL(request().parsedURL() ? request().parsedURL()->absoluteString() : request().url);
  const std::string head =
      "\n" + method + " '" + url + "': " + describe(request().headers) + " " + "" + " \n";
  std::string line;
  if (response) {
    line = head + " response:StatusCode(" + std::to_string(response->statusCode) + ") header(" +
           describe(response->headers) + ") string(" + zxu_maskedBody(responseString()) + ")\n";
  } else {
    line = head + "response:not response\n";
    if (error)
      line += "error:code(" + std::to_string(error.code) + ") Reason(" +
              zxu_maskedBody(error.localizedDescription()) + ")\n";
  }
  zxu_net::logDebug(line);
}
