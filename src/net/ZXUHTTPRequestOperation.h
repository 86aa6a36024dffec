#pragma once
// The operation every HTTP caller of this layer receives: the HTTP client's request operation
// whose error passes the owner's error conversion, plus the failed-request report.

#include <functional>
#include <memory>
#include <string>

#include "platform/base/Error.h"
#include "platform/base/Guarded.h"
#include "platform/net/HTTPRequestOperation.h"

// Posted (on a background queue) for every answer with status 401. Object: the operation; user
// information: "NSErrorFailingURLKey" with the request's URL, when it has one.
inline constexpr const char* BaseHTTPRequestOperationUnauthorizedNotification =
    "BaseHTTPRequestOperationUnauthorizedNotification";

// Whether the error is the URL loading system's cancellation ("NSURLErrorDomain", -999).
bool zxu_isHTTPRequestCanceledError(const plat::Error& error);

class ZXUHTTPRequestOperation : public plat::HTTPRequestOperation {
 public:
  // Turns the HTTP client's error (empty on success) into the owner's; answering an empty error
  // makes the operation a success.
  using ErrorHandler =
      std::function<plat::Error(const ZXUHTTPRequestOperation& operation, const plat::Error& error)>;

  explicit ZXUHTTPRequestOperation(plat::URLRequest&& request) : HTTPRequestOperation(std::move(request)) {}
  ZXUHTTPRequestOperation(plat::URLRequest&& request,
                          std::shared_ptr<plat::HTTPResponseSerializer> serializer)
      : HTTPRequestOperation(std::move(request), std::move(serializer)) {}
  std::string className() const override { return "ZXUHTTPRequestOperation"; }

  ErrorHandler errorHandler() const;
  void setErrorHandler(ErrorHandler handler);
  // The HTTP client's error as the handler converts it; every read asks the handler anew.
  plat::Error error() const override;

  // The text for a URL loading error code of the known twelve (its localisation key when the
  // string table has none), else the phrase for the HTTP status code.
  static std::string localizedStringForCode(long long code);

  // The failed-request report: the pool's error hook when the operation failed, the 401 notice,
  // and one debug line describing the exchange (credentials left out).
  void zxu_HTTPRequestErrorLog() const;

 private:
  friend class ZXUHttpRequestOperationManager;

  plat::Guarded<ErrorHandler> errorHandler_;
  // The callers' records of the manager that made the operation, which its answer goes to; set
  // once before the operation is handed out. Held here rather than in the completion callbacks,
  // which then capture nothing and need no allocation of their own.
  std::weak_ptr<void> answersTo_;
};
