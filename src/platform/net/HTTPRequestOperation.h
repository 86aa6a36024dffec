#pragma once
// One HTTP request of the HTTP client, as an operation: started directly or by an
// HTTPOperationQueue, it loads its request through the shared URL session, keeps the response and
// its bytes, and has the response serializer turn them into the response object when that is
// first read.
//
// When it ends, the completion callbacks (if set) run on the completion queue (the main queue
// unless another is set): the response object is read and the error is checked first, off the
// completion queue, so the success callback gets the parsed object. A small answer (up to 16 KiB)
// is read on the thread that ended the load, a larger one on a worker thread. Progress callbacks
// run on the main queue. A cancelled operation ends with the URL loading system's cancellation
// error.

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/base/Error.h"
#include "platform/base/Guarded.h"
#include "platform/base/Object.h"
#include "platform/base/Value.h"
#include "platform/dispatch/Clock.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/dispatch/RunLoop.h"
#include "platform/net/HTTPResponseSerializer.h"
#include "platform/net/HTTPURLResponse.h"
#include "platform/net/URLRequest.h"

namespace plat {

class URLSessionTask;

// How server certificates are judged: by the system's trust store unless a test server's
// self-signed certificate is to be accepted.
struct SecurityPolicy {
  bool allowInvalidCertificates = false;
};

class HTTPRequestOperation : public Object {
 public:
  using Success = std::function<void(const std::shared_ptr<HTTPRequestOperation>& operation,
                                     const Value& responseObject)>;
  using Failure =
      std::function<void(const std::shared_ptr<HTTPRequestOperation>& operation, const Error& error)>;
  // Bytes in this step, bytes so far, bytes expected (-1 when unknown).
  using Progress =
      std::function<void(std::int64_t bytes, std::int64_t totalBytes, std::int64_t totalExpected)>;
  // What the queue that holds an operation is told (see HTTPOperationQueue).
  class QueueHooks {
   public:
    virtual ~QueueHooks() = default;
    virtual void finished(HTTPRequestOperation* operation) = 0;
    virtual void cancelledWhileWaiting(HTTPRequestOperation* operation) = 0;
  };

  // A plain HTTPResponseSerializer reads the answer unless another is given.
  explicit HTTPRequestOperation(URLRequest&& request);
  HTTPRequestOperation(URLRequest&& request, std::shared_ptr<HTTPResponseSerializer> serializer);
  ~HTTPRequestOperation() override;

  std::string className() const override { return "HTTPRequestOperation"; }

  const URLRequest& request() const { return *request_; }
  // The request as it went out, with what the URL protocols changed at sending (a send-time
  // signature); the request itself while nothing was sent.
  URLRequest sentRequest() const;
  std::optional<HTTPURLResponse> response() const;
  Data responseData() const;
  std::string responseString() const;  // the body as UTF-8 text
  // The response serializer's object, made on the first read after the load ended and kept.
  Value responseObject() const;
  // The load's error, else the response serializer's (the response object is read for it); an
  // empty error for a successful operation. Subclasses may convert it: the completion callbacks
  // decide between success and failure by what this answers.
  virtual Error error() const;

  std::shared_ptr<HTTPResponseSerializer> responseSerializer() const;
  void setResponseSerializer(std::shared_ptr<HTTPResponseSerializer> serializer);
  const SecurityPolicy& securityPolicy() const { return securityPolicy_; }
  void setSecurityPolicy(SecurityPolicy policy) { securityPolicy_ = policy; }
  bool shouldUseCredentialStorage() const { return shouldUseCredentialStorage_; }
  void setShouldUseCredentialStorage(bool use) { shouldUseCredentialStorage_ = use; }
  DispatchQueuePtr completionQueue() const;
  void setCompletionQueue(DispatchQueuePtr queue);

  void setCompletionBlockWithSuccess(Success success, Failure failure);
  void setUploadProgressBlock(Progress block);
  void setDownloadProgressBlock(Progress block);

  // Starts the load once; the URL protocols run on the calling thread.
  void start();
  void cancel();
  bool isReady() const;
  bool isExecuting() const;
  bool isFinished() const;
  bool isCancelled() const;
  // Waits until the load ended; without a bound only the request's own time-out ends the wait.
  bool waitUntilFinished(std::optional<Duration> timeout = std::nullopt) const;

 private:
  friend class HTTPOperationQueue;
  enum class State { Ready, Executing, Finished };

  void finish(const Error& loadError);
  std::shared_ptr<HTTPRequestOperation> self();

  // Shared with the load's task unless the security policy changes what is sent.
  const std::shared_ptr<const URLRequest> request_;
  SecurityPolicy securityPolicy_;
  bool shouldUseCredentialStorage_ = true;

  // What the load changes, from the network thread and its callers alike.
  struct Load {
    State state = State::Ready;
    bool cancelled = false;
    std::shared_ptr<URLSessionTask> task;
    std::shared_ptr<const HTTPURLResponse> response;  // shared with the load's task
    Data data;
    Error loadError;
    std::shared_ptr<HTTPResponseSerializer> serializer;
    DispatchQueuePtr completionQueue;
    // Held from the start of a load whose answer goes to the main queue until it is queued there.
    std::optional<RunLoop::ExpectedAnswer> expectedAnswer;
    Success success;
    Failure failure;
    Progress uploadProgress;
    Progress downloadProgress;
    // Set by the queue that holds the operation.
    std::weak_ptr<QueueHooks> queue;
  };
  Guarded<Load> load_;
  mutable std::condition_variable finished_;

  // The response object, made once after the load ended.
  struct Parse {
    bool parsed = false;
    Value responseObject;
    Error serializationError;
  };
  mutable Guarded<Parse> parse_;
  // Makes the response object once the load ended (parse_ held).
  void parse(Parse& made) const;
};

}  // namespace plat
