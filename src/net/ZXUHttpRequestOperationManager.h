#pragma once
// The object through which the system's HTTP requests run. Every request passes the shared
// request-handler pool just before its operation is made; asynchronous GET and HEAD requests for
// a URL that is already loading (same method, same URL, same response-relevant fields and the
// same kind of answer) join the running operation instead of loading again, unless a write (any
// other method, through any manager) started since it was made. Such a request, sent anew, also
// answers the callers of the older one: the older answer, which may predate the write and come
// last, is dropped, so a list is filled only by the answer to its latest request. The owner's error
// conversion is applied before any caller sees an error; every failure goes through the
// failed-request report. Asynchronous callbacks run on the main queue, in the order the callers
// asked, outside every lock of the manager: a callback may start further requests.
//
// Cancelling an operation that other callers joined tells those callers with the cancellation
// error; the caller that made the operation hears nothing, as for any cancelled operation.
//
// Synchronous variants block the calling thread until the answer is in (keep them off the main
// thread): they are never merged and do not count against the queue's width.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "net/ZXUHTTPRequestOperation.h"
#include "platform/base/Error.h"
#include "platform/base/Guarded.h"
#include "platform/base/Value.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/net/HTTPOperationQueue.h"
#include "platform/net/HTTPRequestSerializer.h"
#include "platform/net/HTTPResponseSerializer.h"
#include "platform/net/URL.h"

using ZXUHTTPRequestOperationPtr = std::shared_ptr<ZXUHTTPRequestOperation>;

// One caller waiting for an operation.
struct ZXUHTTPRequestInfo {
  using Success =
      std::function<void(const ZXUHTTPRequestOperationPtr& operation, const plat::Value& responseObject)>;
  using Failure = std::function<void(const ZXUHTTPRequestOperationPtr& operation, const plat::Error& error)>;
  // The caller's own answer from the finished operation, when it differs from the operation's
  // response object (a caller that joined with another model class).
  using Remap = std::function<plat::Value(const ZXUHTTPRequestOperation& operation, plat::Error* error)>;

  static ZXUHTTPRequestInfo HTTPRequestInfoWithOperation(ZXUHTTPRequestOperationPtr operation,
                                                         Success success, Failure failure) {
    return {std::move(operation), std::move(success), std::move(failure), nullptr};
  }

  ZXUHTTPRequestOperationPtr operation;
  Success successBlock;
  Failure failureBlock;
  Remap remap;
};

class ZXUHttpRequestOperationManager {
 public:
  using Success = ZXUHTTPRequestInfo::Success;
  using Failure = ZXUHTTPRequestInfo::Failure;
  using HeadSuccess = std::function<void(const ZXUHTTPRequestOperationPtr& operation)>;
  // Gets the request's header fields and answers the fields to use instead.
  using Header = std::function<plat::HTTPHeaderFields(const plat::HTTPHeaderFields& headers)>;
  using ConstructingBody = plat::HTTPRequestSerializer::ConstructingBody;
  using Progress = plat::HTTPRequestOperation::Progress;
  using ErrorHandler = ZXUHTTPRequestOperation::ErrorHandler;
  // Given as a verb's `header`: the request carries a credential (a password or code in its body,
  // a token in its address) and is marked for `serviceHosts` (plat::URLRequest::credentialHosts),
  // so it goes only there, over a transport the credential rule accepts, on every hop; `fields`,
  // when set, edits its header fields as a plain `header` would.
  struct CarriesCredential {
    std::vector<std::string> serviceHosts;
    Header fields;
    plat::HTTPHeaderFields operator()(const plat::HTTPHeaderFields& headers) const {
      return fields ? fields(headers) : headers;
    }
  };

  ZXUHttpRequestOperationManager() : ZXUHttpRequestOperationManager(std::string()) {}
  // A base URL with a path gets a trailing slash; an empty or unparsable one means none. The
  // request serializer is the DNS decorator around a JSON serializer (cookies off), the response
  // serializer a JSON serializer, the queue's width 2.
  explicit ZXUHttpRequestOperationManager(const std::string& baseURL);
  // Cancels every operation in the manager's queue.
  virtual ~ZXUHttpRequestOperationManager();
  ZXUHttpRequestOperationManager(const ZXUHttpRequestOperationManager&) = delete;
  ZXUHttpRequestOperationManager& operator=(const ZXUHttpRequestOperationManager&) = delete;

  const std::optional<plat::URL>& baseURL() const { return baseURL_; }
  // The base URL with the scheme https; nothing without base URL.
  std::optional<std::string> secureBaseURL() const;

  std::shared_ptr<plat::HTTPRequestSerializer> requestSerializer() const;
  void setRequestSerializer(std::shared_ptr<plat::HTTPRequestSerializer> serializer);
  std::shared_ptr<plat::HTTPResponseSerializer> responseSerializer() const;
  void setResponseSerializer(std::shared_ptr<plat::HTTPResponseSerializer> serializer);
  plat::HTTPOperationQueue& operationQueue() { return *queue_; }
  plat::SecurityPolicy securityPolicy() const;
  void setSecurityPolicy(plat::SecurityPolicy policy);
  bool shouldUseCredentialStorage() const;
  void setShouldUseCredentialStorage(bool use);
  ErrorHandler errorHandler() const;
  void setErrorHandler(ErrorHandler handler);

  // The asynchronous core: the pool's hook, then a running operation to join or a new one
  // (not queued by this call).
  ZXUHTTPRequestOperationPtr HTTPRequestOperationWithRequest(plat::URLRequest request, Success success,
                                                             Failure failure);
  // Queues the operation unless it is finished, cancelled, running or queued already.
  void addOperation(const ZXUHTTPRequestOperationPtr& operation);
  // Answers the callers waiting for the operation (main queue).
  void handleCompletion(const ZXUHTTPRequestOperationPtr& operation, const plat::Value& responseObject,
                        const plat::Error& error);
  // The synchronous core: the finished operation, its (converted) error in `error`.
  ZXUHTTPRequestOperationPtr HTTPRequestOperationWithRequestSynchronous(
      plat::URLRequest request, Progress downloadProgress, Progress uploadProgress,
      std::shared_ptr<plat::HTTPResponseSerializer> responseSerializer, plat::Error* error = nullptr);
  ZXUHTTPRequestOperationPtr HTTPRequestOperationWithRequestSynchronous(plat::URLRequest request,
                                                                        plat::Error* error = nullptr);

  // Verbs. Asynchronous forms answer the queued operation; when no request can be built they
  // answer nothing and call `failure` (with no operation) on the main queue. Synchronous
  // forms answer the finished operation (nothing when no request can be built) with the error in
  // `error`. GET, HEAD and DELETE send the parameters in the query, the others as a JSON body.
  ZXUHTTPRequestOperationPtr GET(const std::string& URLString, const plat::Value& parameters, Success success,
                                 Failure failure);
  ZXUHTTPRequestOperationPtr GET(const std::string& URLString, const plat::Value& parameters, Header header,
                                 Success success, Failure failure);
  ZXUHTTPRequestOperationPtr GETSynchronous(const std::string& URLString, const plat::Value& parameters,
                                            plat::Error* error = nullptr);
  ZXUHTTPRequestOperationPtr GETSynchronous(const std::string& URLString, const plat::Value& parameters,
                                            Header header, plat::Error* error = nullptr);

  // GET answered with the raw body bytes, whatever its content type.
  ZXUHTTPRequestOperationPtr DOWNLOAD(const std::string& URLString, const plat::Value& parameters,
                                      Progress downloadProgress, Success success, Failure failure);
  ZXUHTTPRequestOperationPtr DOWNLOAD(const std::string& URLString, const plat::Value& parameters,
                                      Progress downloadProgress, Header header, Success success,
                                      Failure failure);
  ZXUHTTPRequestOperationPtr DOWNLOADSynchronous(const std::string& URLString, const plat::Value& parameters,
                                                 Progress downloadProgress, plat::Error* error = nullptr);
  ZXUHTTPRequestOperationPtr DOWNLOADSynchronous(const std::string& URLString, const plat::Value& parameters,
                                                 Progress downloadProgress, Header header,
                                                 plat::Error* error = nullptr);

  ZXUHTTPRequestOperationPtr HEAD(const std::string& URLString, const plat::Value& parameters,
                                  HeadSuccess success, Failure failure);
  ZXUHTTPRequestOperationPtr HEAD(const std::string& URLString, const plat::Value& parameters, Header header,
                                  HeadSuccess success, Failure failure);
  ZXUHTTPRequestOperationPtr HEADSynchronous(const std::string& URLString, const plat::Value& parameters,
                                             plat::Error* error = nullptr);
  ZXUHTTPRequestOperationPtr HEADSynchronous(const std::string& URLString, const plat::Value& parameters,
                                             Header header, plat::Error* error = nullptr);

  ZXUHTTPRequestOperationPtr POST(const std::string& URLString, const plat::Value& parameters,
                                  Success success, Failure failure);
  ZXUHTTPRequestOperationPtr POST(const std::string& URLString, const plat::Value& parameters, Header header,
                                  Success success, Failure failure);
  ZXUHTTPRequestOperationPtr POSTSynchronous(const std::string& URLString, const plat::Value& parameters,
                                             plat::Error* error = nullptr);
  ZXUHTTPRequestOperationPtr POSTSynchronous(const std::string& URLString, const plat::Value& parameters,
                                             Header header, plat::Error* error = nullptr);
  // Multipart form: the parameters as parts, then what the body callback appends.
  ZXUHTTPRequestOperationPtr POST(const std::string& URLString, const plat::Value& parameters,
                                  ConstructingBody constructingBodyWithBlock, Success success,
                                  Failure failure);
  ZXUHTTPRequestOperationPtr POST(const std::string& URLString, const plat::Value& parameters, Header header,
                                  ConstructingBody constructingBodyWithBlock, Success success,
                                  Failure failure);
  ZXUHTTPRequestOperationPtr POSTSynchronous(const std::string& URLString, const plat::Value& parameters,
                                             ConstructingBody constructingBodyWithBlock,
                                             plat::Error* error = nullptr);
  ZXUHTTPRequestOperationPtr POSTSynchronous(const std::string& URLString, const plat::Value& parameters,
                                             Header header, ConstructingBody constructingBodyWithBlock,
                                             plat::Error* error = nullptr);
  ZXUHTTPRequestOperationPtr POST(const std::string& URLString, const plat::Value& parameters,
                                  ConstructingBody constructingBodyWithBlock, Progress uploadProgress,
                                  Success success, Failure failure);
  ZXUHTTPRequestOperationPtr POST(const std::string& URLString, const plat::Value& parameters, Header header,
                                  ConstructingBody constructingBodyWithBlock, Progress uploadProgress,
                                  Success success, Failure failure);
  ZXUHTTPRequestOperationPtr POSTSynchronous(const std::string& URLString, const plat::Value& parameters,
                                             ConstructingBody constructingBodyWithBlock,
                                             Progress uploadProgress, plat::Error* error = nullptr);
  ZXUHTTPRequestOperationPtr POSTSynchronous(const std::string& URLString, const plat::Value& parameters,
                                             Header header, ConstructingBody constructingBodyWithBlock,
                                             Progress uploadProgress, plat::Error* error = nullptr);

  ZXUHTTPRequestOperationPtr PUT(const std::string& URLString, const plat::Value& parameters, Success success,
                                 Failure failure);
  ZXUHTTPRequestOperationPtr PUT(const std::string& URLString, const plat::Value& parameters, Header header,
                                 Success success, Failure failure);
  ZXUHTTPRequestOperationPtr PUTSynchronous(const std::string& URLString, const plat::Value& parameters,
                                            plat::Error* error = nullptr);
  ZXUHTTPRequestOperationPtr PUTSynchronous(const std::string& URLString, const plat::Value& parameters,
                                            Header header, plat::Error* error = nullptr);

  ZXUHTTPRequestOperationPtr PATCH(const std::string& URLString, const plat::Value& parameters,
                                   Success success, Failure failure);
  ZXUHTTPRequestOperationPtr PATCH(const std::string& URLString, const plat::Value& parameters, Header header,
                                   Success success, Failure failure);
  ZXUHTTPRequestOperationPtr PATCHSynchronous(const std::string& URLString, const plat::Value& parameters,
                                              plat::Error* error = nullptr);
  ZXUHTTPRequestOperationPtr PATCHSynchronous(const std::string& URLString, const plat::Value& parameters,
                                              Header header, plat::Error* error = nullptr);

  ZXUHTTPRequestOperationPtr DELETE(const std::string& URLString, const plat::Value& parameters,
                                    Success success, Failure failure);
  ZXUHTTPRequestOperationPtr DELETE(const std::string& URLString, const plat::Value& parameters,
                                    Header header, Success success, Failure failure);
  ZXUHTTPRequestOperationPtr DELETESynchronous(const std::string& URLString, const plat::Value& parameters,
                                               plat::Error* error = nullptr);
  ZXUHTTPRequestOperationPtr DELETESynchronous(const std::string& URLString, const plat::Value& parameters,
                                               Header header, plat::Error* error = nullptr);

 protected:
  // How a caller joins or makes an operation. `kind` keeps callers that read the answer
  // differently apart; `prepare` runs under the manager's lock with the operation, whether it
  // was made for this caller, and the caller's record.
  using Prepare =
      std::function<void(ZXUHTTPRequestOperation& operation, bool made, ZXUHTTPRequestInfo& info)>;
  ZXUHTTPRequestOperationPtr operationForRequest(plat::URLRequest&& request, Success success, Failure failure,
                                                 const std::string& kind, const Prepare& prepare);
  // The request for a verb, or nothing with the error set.
  std::optional<plat::URLRequest> buildRequest(const std::string& method, const std::string& URLString,
                                               const plat::Value& parameters, const Header& header,
                                               plat::Error* error) const;
  std::optional<plat::URLRequest> buildMultipartRequest(const std::string& URLString,
                                                        const plat::Value& parameters, const Header& header,
                                                        const ConstructingBody& body,
                                                        plat::Error* error) const;
  // Calls `failure` without operation on the main queue.
  void failWithoutOperation(const Failure& failure, const plat::Error& error) const;
  // A new operation with the manager's settings copied.
  ZXUHTTPRequestOperationPtr makeOperation(plat::URLRequest&& request) const;

 private:
  struct Tasks;

  ZXUHTTPRequestOperationPtr asyncVerb(const std::string& method, const std::string& URLString,
                                       const plat::Value& parameters, const Header& header, Success success,
                                       Failure failure);
  ZXUHTTPRequestOperationPtr syncVerb(const std::string& method, const std::string& URLString,
                                      const plat::Value& parameters, const Header& header,
                                      plat::Error* error);

  std::optional<plat::URL> baseURL_;
  struct Settings {
    std::shared_ptr<plat::HTTPRequestSerializer> requestSerializer;
    std::shared_ptr<plat::HTTPResponseSerializer> responseSerializer;
    plat::SecurityPolicy securityPolicy;
    bool shouldUseCredentialStorage = true;
    ErrorHandler errorHandler;
  };
  plat::Guarded<Settings> settings_;

  std::unique_ptr<plat::HTTPOperationQueue> queue_;
  std::shared_ptr<Tasks> tasks_;
};
