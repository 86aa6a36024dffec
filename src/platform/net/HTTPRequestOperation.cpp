#include "platform/net/HTTPRequestOperation.h"

#include "platform/net/URLError.h"
#include "platform/net/URLSession.h"

namespace plat {
namespace {

// Answers up to this size are read by the thread that ends the load.
constexpr std::size_t kInlineReadLimit = 16 * 1024;

}  // namespace

HTTPRequestOperation::HTTPRequestOperation(URLRequest request)
    : request_(std::move(request)), serializer_(std::make_shared<HTTPResponseSerializer>()) {}

HTTPRequestOperation::~HTTPRequestOperation() = default;

std::shared_ptr<HTTPRequestOperation> HTTPRequestOperation::self() {
  return std::static_pointer_cast<HTTPRequestOperation>(shared_from_this());
}

std::optional<HTTPURLResponse> HTTPRequestOperation::response() const {
  std::lock_guard lock(mutex_);
  return response_;
}

Data HTTPRequestOperation::responseData() const {
  std::lock_guard lock(mutex_);
  return data_;
}

std::string HTTPRequestOperation::responseString() const {
  std::lock_guard lock(mutex_);
  return std::string(data_.begin(), data_.end());
}

Value HTTPRequestOperation::responseObject() const {
  std::lock_guard parseLock(parseMutex_);
  if (!parsed_ && isFinished()) {
    std::shared_ptr<HTTPResponseSerializer> serializer;
    {
      std::lock_guard lock(mutex_);
      serializer = serializer_;
    }
    // A finished load writes neither its response nor its data again: they are read in place.
    if (serializer) {
      responseObject_ = serializer->responseObjectForResponse(response_ ? &*response_ : nullptr, data_,
                                                              &serializationError_);
    }
    parsed_ = true;
  }
  return responseObject_;
}

Error HTTPRequestOperation::error() const {
  {
    std::lock_guard lock(mutex_);
    if (loadError_) return loadError_;
    if (state_ != State::Finished) return Error();
  }
  responseObject();
  std::lock_guard parseLock(parseMutex_);
  return serializationError_;
}

std::shared_ptr<HTTPResponseSerializer> HTTPRequestOperation::responseSerializer() const {
  std::lock_guard lock(mutex_);
  return serializer_;
}

void HTTPRequestOperation::setResponseSerializer(std::shared_ptr<HTTPResponseSerializer> serializer) {
  std::lock_guard lock(mutex_);
  serializer_ = std::move(serializer);
}

DispatchQueuePtr HTTPRequestOperation::completionQueue() const {
  std::lock_guard lock(mutex_);
  return completionQueue_;
}

void HTTPRequestOperation::setCompletionQueue(DispatchQueuePtr queue) {
  std::lock_guard lock(mutex_);
  completionQueue_ = std::move(queue);
}

void HTTPRequestOperation::setCompletionBlockWithSuccess(Success success, Failure failure) {
  std::lock_guard lock(mutex_);
  success_ = std::move(success);
  failure_ = std::move(failure);
}

void HTTPRequestOperation::setUploadProgressBlock(Progress block) {
  std::lock_guard lock(mutex_);
  uploadProgress_ = std::move(block);
}

void HTTPRequestOperation::setDownloadProgressBlock(Progress block) {
  std::lock_guard lock(mutex_);
  downloadProgress_ = std::move(block);
}

bool HTTPRequestOperation::isReady() const {
  std::lock_guard lock(mutex_);
  return state_ == State::Ready;
}

bool HTTPRequestOperation::isExecuting() const {
  std::lock_guard lock(mutex_);
  return state_ == State::Executing;
}

bool HTTPRequestOperation::isFinished() const {
  std::lock_guard lock(mutex_);
  return state_ == State::Finished;
}

bool HTTPRequestOperation::isCancelled() const {
  std::lock_guard lock(mutex_);
  return cancelled_;
}

bool HTTPRequestOperation::waitUntilFinished(std::optional<Duration> timeout) const {
  std::unique_lock lock(mutex_);
  const auto done = [this] { return state_ == State::Finished; };
  if (!timeout) {
    finished_.wait(lock, done);
    return true;
  }
  return finished_.wait_for(lock, *timeout, done);
}

void HTTPRequestOperation::start() {
  {
    std::lock_guard lock(mutex_);
    if (state_ != State::Ready) return;
    state_ = State::Executing;
    const bool answersOnMain = !completionQueue_ || completionQueue_ == DispatchQueue::main();
    if (answersOnMain && (success_ || failure_))
      expectedAnswer_ = std::make_shared<RunLoop::ExpectedAnswer>();
  }
  if (isCancelled()) {
    finish(makeURLError(kURLErrorCancelled, request_.url));
    return;
  }
  URLRequest request = request_;
  if (securityPolicy_.allowInvalidCertificates) request.allowsInvalidCertificates = true;
  if (const auto serializer = responseSerializer(); serializer && request.maximumBodyLength == 0)
    request.maximumBodyLength = serializer->maximumBodyLength();
  auto operation = self();
  URLLoadCallbacks callbacks;
  callbacks.didReceiveResponse = [operation](const HTTPURLResponse& response) {
    std::lock_guard lock(operation->mutex_);
    operation->response_ = response;
    operation->data_.clear();
  };
  callbacks.didReceiveData = [operation](const std::uint8_t* bytes, std::size_t size) {
    Progress progress;
    std::int64_t total = 0;
    std::int64_t expected = -1;
    {
      std::lock_guard lock(operation->mutex_);
      operation->data_.insert(operation->data_.end(), bytes, bytes + size);
      progress = operation->downloadProgress_;
      total = static_cast<std::int64_t>(operation->data_.size());
      if (operation->response_) expected = operation->response_->expectedContentLength();
    }
    if (progress) {
      DispatchQueue::main()->async([progress, step = static_cast<std::int64_t>(size), total, expected] {
        progress(step, total, expected);
      });
    }
  };
  callbacks.didSendBodyData = [operation](std::int64_t step, std::int64_t total, std::int64_t expected) {
    Progress progress;
    {
      std::lock_guard lock(operation->mutex_);
      progress = operation->uploadProgress_;
    }
    if (progress)
      DispatchQueue::main()->async([progress, step, total, expected] { progress(step, total, expected); });
  };
  callbacks.didComplete = [operation](const Error& error) {
    if (error.domain == kNSURLErrorDomain && error.code == kURLErrorDataLengthExceedsMaximum) {
      std::lock_guard lock(operation->mutex_);
      Data().swap(operation->data_);  // what an answer over its bound brought is not kept
    }
    operation->finish(error);
  };
  auto task = URLSession::shared()->dataTask(std::move(request), std::move(callbacks));
  {
    std::lock_guard lock(mutex_);
    task_ = task;
  }
  task->resume();
  if (isCancelled()) task->cancel();
}

void HTTPRequestOperation::cancel() {
  std::shared_ptr<URLSessionTask> task;
  std::function<void()> onWaiting;
  {
    std::lock_guard lock(mutex_);
    if (state_ == State::Finished || cancelled_) return;
    cancelled_ = true;
    task = task_;
    if (state_ == State::Ready) onWaiting = onCancelledWhileWaiting_;
  }
  if (task) task->cancel();
  if (onWaiting) onWaiting();
}

void HTTPRequestOperation::finish(const Error& loadError) {
  Success success;
  Failure failure;
  std::function<void()> onFinished;
  DispatchQueuePtr queue;
  std::shared_ptr<RunLoop::ExpectedAnswer> expected;
  std::size_t bodySize = 0;
  {
    std::lock_guard lock(mutex_);
    if (state_ == State::Finished) return;
    state_ = State::Finished;
    loadError_ = loadError;
    task_.reset();
    success = std::move(success_);
    failure = std::move(failure_);
    onFinished = std::move(onFinished_);
    onCancelledWhileWaiting_ = nullptr;
    queue = completionQueue_ ? completionQueue_ : DispatchQueue::main();
    expected = std::move(expectedAnswer_);
    bodySize = data_.size();
  }
  finished_.notify_all();
  if (onFinished) onFinished();
  if (!success && !failure) return;
  auto answer = [operation = self(), success = std::move(success), failure = std::move(failure),
                 queue = std::move(queue), expected = std::move(expected)] {
    const Value object = operation->responseObject();
    const Error error = operation->error();
    queue->async([operation, success, failure, object, error] {
      if (error) {
        if (failure) failure(operation, error);
      } else if (success) {
        success(operation, object);
      }
    });
  };
  // A small answer is read where the load ended: a hand-over to a worker would cost more than
  // the reading. Larger ones are read on a worker, off the network thread.
  if (bodySize <= kInlineReadLimit) {
    answer();
  } else {
    DispatchQueue::global()->async(std::move(answer));
  }
}

}  // namespace plat
