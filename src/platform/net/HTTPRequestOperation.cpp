#include "platform/net/HTTPRequestOperation.h"

#include <tuple>

#include "platform/net/URLError.h"
#include "platform/net/URLSession.h"

namespace plat {
namespace {

// Answers up to this size are read by the thread that ends the load.
constexpr std::size_t kInlineReadLimit = 16 * 1024;

}  // namespace

HTTPRequestOperation::HTTPRequestOperation(URLRequest&& request)
    : HTTPRequestOperation(std::move(request), std::make_shared<HTTPResponseSerializer>()) {}

HTTPRequestOperation::HTTPRequestOperation(URLRequest&& request,
                                           std::shared_ptr<HTTPResponseSerializer> serializer)
    : request_(std::make_shared<const URLRequest>(std::move(request))) {
  load_.set(&Load::serializer, std::move(serializer));
}

HTTPRequestOperation::~HTTPRequestOperation() = default;

std::shared_ptr<HTTPRequestOperation> HTTPRequestOperation::self() {
  return std::static_pointer_cast<HTTPRequestOperation>(shared_from_this());
}

URLRequest HTTPRequestOperation::sentRequest() const {
  const auto task = load_.get(&Load::task);
  return task ? task->currentRequest() : *request_;
}

std::optional<HTTPURLResponse> HTTPRequestOperation::response() const {
  const auto response = load_.get(&Load::response);
  if (!response) return std::nullopt;
  return *response;
}

Data HTTPRequestOperation::responseData() const {
  return load_.get(&Load::data);
}

std::string HTTPRequestOperation::responseString() const {
  return load_.with([](const Load& l) { return std::string(l.data.begin(), l.data.end()); });
}

void HTTPRequestOperation::parse(Parse& made) const {
  if (made.parsed) return;
  // A finished load writes neither its response nor its data again, so the serializer reads
  // them in place, outside the load's lock (only other readers may be at them meanwhile).
  const auto [finished, serializer, response, data] = load_.with([](const Load& l) {
    return std::tuple(l.state == State::Finished, l.serializer, l.response.get(), &l.data);
  });
  if (!finished) return;
  if (serializer) {
    made.responseObject = serializer->responseObjectForResponse(response, *data, &made.serializationError);
  }
  made.parsed = true;
}

Value HTTPRequestOperation::responseObject() const {
  auto locked = parse_.lock();
  parse(*locked);
  return locked->responseObject;
}

Error HTTPRequestOperation::error() const {
  const auto failed = load_.with([](const Load& l) -> std::optional<Error> {
    if (l.loadError) return l.loadError;
    if (l.state != State::Finished) return Error();
    return std::nullopt;
  });
  if (failed) return *failed;
  auto locked = parse_.lock();
  parse(*locked);
  return locked->serializationError;
}

std::shared_ptr<HTTPResponseSerializer> HTTPRequestOperation::responseSerializer() const {
  return load_.get(&Load::serializer);
}

void HTTPRequestOperation::setResponseSerializer(std::shared_ptr<HTTPResponseSerializer> serializer) {
  load_.set(&Load::serializer, std::move(serializer));
}

DispatchQueuePtr HTTPRequestOperation::completionQueue() const {
  return load_.get(&Load::completionQueue);
}

void HTTPRequestOperation::setCompletionQueue(DispatchQueuePtr queue) {
  load_.set(&Load::completionQueue, std::move(queue));
}

void HTTPRequestOperation::setCompletionBlockWithSuccess(Success success, Failure failure) {
  load_.with([&](Load& l) {
    l.success = std::move(success);
    l.failure = std::move(failure);
  });
}

void HTTPRequestOperation::setUploadProgressBlock(Progress block) {
  load_.set(&Load::uploadProgress, std::move(block));
}

void HTTPRequestOperation::setDownloadProgressBlock(Progress block) {
  load_.set(&Load::downloadProgress, std::move(block));
}

bool HTTPRequestOperation::isReady() const {
  return load_.get(&Load::state) == State::Ready;
}

bool HTTPRequestOperation::isExecuting() const {
  return load_.get(&Load::state) == State::Executing;
}

bool HTTPRequestOperation::isFinished() const {
  return load_.get(&Load::state) == State::Finished;
}

bool HTTPRequestOperation::isCancelled() const {
  return load_.get(&Load::cancelled);
}

bool HTTPRequestOperation::waitUntilFinished(std::optional<Duration> timeout) const {
  auto load = load_.lock();
  const auto done = [&] { return load->state == State::Finished; };
  if (!timeout) {
    finished_.wait(load.guard(), done);
    return true;
  }
  return finished_.wait_for(load.guard(), *timeout, done);
}

void HTTPRequestOperation::start() {
  bool cancelled = false;
  std::shared_ptr<HTTPResponseSerializer> serializer;
  const bool started = load_.with([&](Load& l) {
    if (l.state != State::Ready) return false;
    l.state = State::Executing;
    const bool answersOnMain = !l.completionQueue || l.completionQueue == DispatchQueue::main();
    if (answersOnMain && (l.success || l.failure)) l.expectedAnswer.emplace();
    cancelled = l.cancelled;
    serializer = l.serializer;
    return true;
  });
  if (!started) return;
  if (cancelled) {
    finish(makeURLError(kURLErrorCancelled, request_->url));
    return;
  }
  // The task shares the request as it stands; the serializer's bound goes with the task, for a
  // request that sets none of its own.
  std::shared_ptr<const URLRequest> request = request_;
  if (securityPolicy_.allowInvalidCertificates && !request_->allowsInvalidCertificates) {
    auto lenient = std::make_shared<URLRequest>(*request_);
    lenient->allowsInvalidCertificates = true;
    request = std::move(lenient);
  }
  const std::int64_t bodyBound = serializer ? serializer->maximumBodyLength() : 0;
  // The task holds its callbacks together until it is freed, and the operation with them: they
  // reach it through a plain pointer.
  HTTPRequestOperation* const operation = this;
  URLLoadCallbacks callbacks;
  callbacks.owner = self();
  callbacks.didReceiveKeptResponse = [operation](const std::shared_ptr<const HTTPURLResponse>& response) {
    operation->load_.with([&](Load& l) {
      l.response = response;
      l.data.clear();
    });
  };
  callbacks.didReceiveData = [operation](const std::uint8_t* bytes, std::size_t size) {
    Progress progress;
    std::int64_t total = 0;
    std::int64_t expected = -1;
    operation->load_.with([&](Load& l) {
      l.data.insert(l.data.end(), bytes, bytes + size);
      if (!l.downloadProgress) return;
      progress = l.downloadProgress;
      total = static_cast<std::int64_t>(l.data.size());
      if (l.response) expected = l.response->expectedContentLength();
    });
    if (progress) {
      DispatchQueue::main()->async([progress, step = static_cast<std::int64_t>(size), total, expected] {
        progress(step, total, expected);
      });
    }
  };
  callbacks.didSendBodyData = [operation](std::int64_t step, std::int64_t total, std::int64_t expected) {
    const Progress progress = operation->load_.get(&Load::uploadProgress);
    if (progress)
      DispatchQueue::main()->async([progress, step, total, expected] { progress(step, total, expected); });
  };
  callbacks.didComplete = [operation](const Error& error) {
    if (error.domain == kNSURLErrorDomain && error.code == kURLErrorDataLengthExceedsMaximum) {
      // What an answer over its bound brought is not kept.
      operation->load_.with([](Load& l) { Data().swap(l.data); });
    }
    operation->finish(error);
  };
  auto task = URLSession::shared()->dataTask(std::move(request), std::move(callbacks), bodyBound);
  // A cancel from here on reaches the task itself; one that came before is passed on.
  const bool cancelledBefore = load_.with([&](Load& l) {
    l.task = task;
    return l.cancelled;
  });
  task->resume();
  if (cancelledBefore) task->cancel();
}

void HTTPRequestOperation::cancel() {
  std::shared_ptr<URLSessionTask> task;
  std::weak_ptr<QueueHooks> waitingIn;
  const bool cancelling = load_.with([&](Load& l) {
    if (l.state == State::Finished || l.cancelled) return false;
    l.cancelled = true;
    task = l.task;
    if (l.state == State::Ready) waitingIn = l.queue;
    return true;
  });
  if (!cancelling) return;
  if (task) task->cancel();
  if (const auto queue = waitingIn.lock()) queue->cancelledWhileWaiting(this);
}

void HTTPRequestOperation::finish(const Error& loadError) {
  Success success;
  Failure failure;
  std::weak_ptr<QueueHooks> heldBy;
  DispatchQueuePtr queue;
  std::size_t bodySize = 0;
  const bool finishing = load_.with([&](Load& l) {
    if (l.state == State::Finished) return false;
    l.state = State::Finished;
    l.loadError = loadError;
    l.task.reset();
    success = std::move(l.success);
    failure = std::move(l.failure);
    heldBy = std::move(l.queue);
    queue = l.completionQueue ? l.completionQueue : DispatchQueue::main();
    if (!success && !failure) l.expectedAnswer.reset();
    bodySize = l.data.size();
    return true;
  });
  if (!finishing) return;
  finished_.notify_all();
  if (const auto holder = heldBy.lock()) holder->finished(this);
  if (!success && !failure) return;
  auto answer = [operation = self(), success = std::move(success), failure = std::move(failure),
                 queue = std::move(queue)]() mutable {
    Value object = operation->responseObject();
    Error error = operation->error();
    const auto answered = operation;
    queue->async([operation = std::move(operation), success = std::move(success),
                  failure = std::move(failure), object = std::move(object), error = std::move(error)] {
      if (error) {
        if (failure) failure(operation, error);
      } else if (success) {
        success(operation, object);
      }
    });
    // The answer is queued: the main queue no longer waits for it.
    answered->load_.with([](Load& l) { l.expectedAnswer.reset(); });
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
