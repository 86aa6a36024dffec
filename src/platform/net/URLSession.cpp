/*
 * Runs URL loads as tasks on the shared CurlEngine. A session only builds tasks; resume passes the
 * request to startLoad, which checks it, lets the URL protocols prepare it and submits it, and the
 * results come back through the deliver methods and complete. A task's mutex guards its state,
 * response and error, and is released before callbacks run, since they may ask the task about
 * itself. The data and download variants with a completion are built from the same callbacks and
 * report on the session's delegate queue.
 */
#include "platform/net/URLSession.h"

#include <unistd.h>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/base/Shortage.h"
#include "platform/net/CredentialPolicy.h"
#include "platform/net/CurlEngine.h"
#include "platform/net/URLError.h"
#include "platform/net/URLProtocol.h"
#include "platform/net/URLSessionTaskImpl.h"

namespace plat {
namespace {

std::uint64_t nextTaskIdentifier() {
  static std::atomic<std::uint64_t> next{1};
  return next.fetch_add(1);
}

// The first is the number of loads under way and falls again; the other two only grow.
std::atomic<std::size_t> running{0};
std::atomic<std::uint64_t> started{0};
std::atomic<std::uint64_t> writes{0};

std::mutex witnessMutex;
// Returns a reference to the shared witness, so callers must hold witnessMutex while they use it.
URLSession::AnswerWitness& witness() {
  static URLSession::AnswerWitness kept;
  return kept;
}

// Whether a witness is set, read by every load as it starts without the witness's lock.
std::atomic<bool> witnessSet{false};

// Hands out a copy, so the witness is called without the lock and may itself call
// setAnswerWitness.
URLSession::AnswerWitness currentWitness() {
  std::lock_guard lock(witnessMutex);
  return witness();
}

void stopCounting(std::atomic<bool>& counted) {
  // The exchange lets one caller alone take the count back, whether complete or the destructor
  // comes first. A task that was never resumed is not counted and changes nothing.
  if (counted.exchange(false)) --running;
}

}  // namespace

URLSessionTask::Impl::Impl(std::shared_ptr<const URLRequest> request, URLLoadCallbacks&& cbs,
                           std::int64_t bodyBound)
    : identifier(nextTaskIdentifier()),
      original(std::move(request)),
      callbacks(std::move(cbs)),
      maximumBodyLength(bodyBound) {}

URLSessionTask::Impl::~Impl() {
  stopCounting(counted);
}

// Begins one hop: resume calls it with the original request, a redirect with a new one. Must be
// called without the task's mutex, because the early exits go through complete, which takes it.
void URLSessionTask::Impl::startLoad(std::shared_ptr<const URLRequest> request) {
  // The first hop comes straight from resume(), and nothing ends a running task before the engine
  // holds it (a cancel meanwhile leaves the flag read below and by the engine's start). A
  // redirect's hop comes by way of a queue, and the load may have ended meanwhile.
  if (request != original) {
    std::lock_guard lock(mutex);
    if (state == State::Completed) return;
    unprepared = *request;
  }
  if (cancelRequested()) {
    complete(makeURLError(kURLErrorCancelled, request->url));
    return;
  }
  // Every hop, the first and each redirect's, before a URL protocol or the wire sees it.
  if (Error refused; !CredentialPolicy::permitsRequest(*request, &refused)) {
    complete(refused);
    return;
  }
  CurlEngine* engine = nullptr;
  try {
    engine = &CurlEngine::instance();
  } catch (const std::exception& error) {
    // The network thread could not be started (no thread, descriptor or memory to spare): the
    // load fails naming that, and a later one tries to start it again.
    const auto shortage = shortageOf(error);
    // Other exceptions are no load failure and go on to the caller.
    if (!shortage) throw;
    complete(makeURLError(kURLErrorUnknown, request->url, shortage));
    return;
  }
  // The protocols run here, on the calling thread and outside the mutex, before the engine gets
  // the request; one that blocks holds up this call.
  engine->submit(shared_from_this(), URLProtocol::prepareRequest(std::move(request)));
}

void URLSessionTask::Impl::deliverResponse(HTTPURLResponse r) {
  auto received = std::make_shared<const HTTPURLResponse>(std::move(r));
  {
    // Stored before the callback, so response() called from inside it already returns this head.
    // The lock ends first, as response() takes the same mutex.
    std::lock_guard lock(mutex);
    response = received;
  }
  // One immutable object serves both the task and a receiver that wants to keep it; the
  // by-reference callback is used only when this one is not set.
  if (callbacks.didReceiveKeptResponse) {
    callbacks.didReceiveKeptResponse(received);
  } else if (callbacks.didReceiveResponse) {
    callbacks.didReceiveResponse(*received);
  }
}

void URLSessionTask::Impl::deliverData(const std::uint8_t* bytes, std::size_t size) {
  // Counted before the callback, which therefore sees a total that includes this piece. Relaxed
  // order is enough for a number that guards no other data.
  received.fetch_add(static_cast<std::int64_t>(size), std::memory_order_relaxed);
  // The body is only ever touched by the engine's holder, which delivers and completes the load.
  if (witnessed) body.append(reinterpret_cast<const char*>(bytes), size);
  if (callbacks.didReceiveData) callbacks.didReceiveData(bytes, size);
}

void URLSessionTask::Impl::deliverSent(std::int64_t step, std::int64_t total, std::int64_t expected) {
  if (callbacks.didSendBodyData) callbacks.didSendBodyData(step, total, expected);
}

// Ends the load once: the first caller sets Completed and reports, and later calls return without
// a callback, so a cancel racing with a normal end gives a single didComplete.
void URLSessionTask::Impl::complete(const Error& e) {
  int status = 0;
  {
    std::lock_guard lock(mutex);
    if (state == State::Completed) return;
    state = State::Completed;
    error = e;
    // The status stays 0 when no response head arrived.
    if (response) status = response->statusCode;
  }
  // The witness hears only of loads that ended without an error, before didComplete, and gets the
  // original request even after redirects.
  if (witnessed && !e)
    if (const auto tell = currentWitness()) tell(*original, status, body);
  if (callbacks.didComplete) callbacks.didComplete(e);
  // Taken back after the callback, so loadsRunning still includes a load whose didComplete is
  // running. Completions posted to a delegate queue may run later than this.
  stopCounting(counted);
}

void URLSessionTask::resume() {
  {
    std::lock_guard lock(impl_->mutex);
    // Only a suspended task starts; a second resume, or one after cancel, does nothing.
    if (impl_->state != State::Suspended) return;
    impl_->state = State::Running;
    impl_->startedAt = std::chrono::steady_clock::now();
    // Decided once, at the start, because a witness set halfway would get only part of the body.
    // The flag is read first, so loads without a witness never take its lock.
    impl_->witnessed = witnessSet.load() && static_cast<bool>(currentWitness());
    if (!impl_->counted.exchange(true)) ++running;
    ++started;
    const std::string& method = impl_->original->httpMethod;
    // Counted when the task starts, so a load refused before it is sent counts too. The comparison
    // is exact: "get" in lower case would count as a write.
    if (method != "GET" && method != "HEAD") ++writes;
  }
  // Called after the lock is released, since startLoad may end the task at once.
  impl_->startLoad(impl_->original);
}

void URLSessionTask::cancel() {
  bool suspended = false;
  {
    std::lock_guard lock(impl_->mutex);
    if (impl_->state == State::Completed || impl_->cancelRequested()) return;
    // Read before the state is overwritten, because Canceling no longer tells whether the task had
    // been started.
    suspended = impl_->state == State::Suspended;
    impl_->state = State::Canceling;
    impl_->cancelRequested_ = true;
  }
  // A task that was never resumed has not been submitted, so there is no transfer to stop and it
  // is failed directly with the cancelled error. For a started one the engine is told to cancel;
  // the flag set above covers the time before it holds the task.
  if (suspended) {
    CurlEngine::instance().fail(impl_->shared_from_this(),
                                makeURLError(kURLErrorCancelled, impl_->original->url));
  } else {
    CurlEngine::instance().cancel(impl_->shared_from_this());
  }
}

URLSessionTask::State URLSessionTask::state() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->state;
}

std::uint64_t URLSessionTask::taskIdentifier() const {
  return impl_->identifier;
}
// Needs no lock: the original is set in the constructor and redirects do not replace it here.
const URLRequest& URLSessionTask::originalRequest() const {
  return *impl_->original;
}

URLRequest URLSessionTask::currentRequest() const {
  std::lock_guard lock(impl_->mutex);
  // Returns a copy, as the current request can change between hops; until one is recorded, the
  // original stands in.
  return impl_->current ? *impl_->current : *impl_->original;
}

std::optional<HTTPURLResponse> URLSessionTask::response() const {
  std::lock_guard lock(impl_->mutex);
  if (!impl_->response) return std::nullopt;
  return *impl_->response;
}

Error URLSessionTask::error() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->error;
}

std::int64_t URLSessionTask::countOfBytesReceived() const {
  return impl_->received.load(std::memory_order_relaxed);
}

std::int64_t URLSessionTask::countOfBytesSent() const {
  return impl_->sent.load(std::memory_order_relaxed);
}

std::shared_ptr<URLSession> URLSession::shared() {
  static const auto session = std::make_shared<URLSession>();
  return session;
}

std::size_t URLSession::loadsRunning() {
  return running.load();
}

std::uint64_t URLSession::loadsStarted() {
  return started.load();
}

std::uint64_t URLSession::writesStarted() {
  return writes.load();
}

void URLSession::setAnswerWitness(AnswerWitness told) {
  std::lock_guard lock(witnessMutex);
  // The flag is set before the move, which may leave `told` empty. Both change under the lock, so
  // currentWitness never sees a half-made change.
  witnessSet = static_cast<bool>(told);
  witness() = std::move(told);
}

void URLSession::endAllLoading() {
  // Asking started() first avoids creating the engine only to shut it down.
  if (CurlEngine::started()) CurlEngine::instance().shutdown();
}

URLSession::URLSession(DispatchQueuePtr delegateQueue)
    : delegateQueue_(delegateQueue ? std::move(delegateQueue)
                                   : DispatchQueue::serial("com.campus.urlsession.delegate")) {}

std::shared_ptr<URLSessionTask> URLSession::dataTask(URLRequest request, URLLoadCallbacks callbacks) const {
  return dataTask(std::make_shared<const URLRequest>(std::move(request)), std::move(callbacks));
}

std::shared_ptr<URLSessionTask> URLSession::dataTask(std::shared_ptr<const URLRequest> request,
                                                     URLLoadCallbacks callbacks,
                                                     std::int64_t maximumBodyLength) const {
  auto impl =
      std::make_shared<URLSessionTask::Impl>(std::move(request), std::move(callbacks), maximumBodyLength);
  // The address is taken before `impl` is moved away. The returned pointer aims at the handle
  // inside the Impl but shares ownership of the whole Impl, so holding the task keeps everything
  // behind it alive.
  URLSessionTask* const handle = &impl->handle;
  return std::shared_ptr<URLSessionTask>(std::move(impl), handle);
}

std::shared_ptr<URLSessionTask> URLSession::dataTask(URLRequest request, DataCompletion completion) const {
  // Shared by the three callbacks, which outlive this function.
  struct Collected {
    std::mutex mutex;
    Data data;
    std::optional<HTTPURLResponse> response;
  };
  auto collected = std::make_shared<Collected>();
  URLLoadCallbacks callbacks;
  callbacks.didReceiveResponse = [collected](const HTTPURLResponse& response) {
    std::lock_guard lock(collected->mutex);
    collected->response = response;
    // A further response head starts the body over, so bytes of an earlier answer do not mix with
    // the last one's.
    collected->data.clear();
  };
  callbacks.didReceiveData = [collected](const std::uint8_t* bytes, std::size_t size) {
    std::lock_guard lock(collected->mutex);
    collected->data.insert(collected->data.end(), bytes, bytes + size);
  };
  // The queue is captured instead of the session, so a load can still report after its session is
  // gone.
  callbacks.didComplete = [collected, queue = delegateQueue_,
                           completion = std::move(completion)](const Error& error) {
    if (error.domain == kNSURLErrorDomain && error.code == kURLErrorDataLengthExceedsMaximum) {
      std::lock_guard lock(collected->mutex);
      // The swap frees the memory at once, where clear() would keep the capacity.
      Data().swap(collected->data);  // what an answer over its bound brought is not kept
    }
    queue->async([collected, completion, error] {
      if (completion) completion(std::move(collected->data), collected->response, error);
    });
  };
  return dataTask(std::move(request), std::move(callbacks));
}

std::shared_ptr<URLSessionTask> URLSession::uploadTask(URLRequest request, Data body,
                                                       DataCompletion completion) const {
  // Replaces a body the request already had; the method stays as the caller set it.
  request.body = std::move(body);
  return dataTask(std::move(request), std::move(completion));
}

// Writes the body to a temporary file and gives its path to the completion. The file is removed
// when the completion returns, so the receiver must move or copy it before then.
std::shared_ptr<URLSessionTask> URLSession::downloadTask(URLRequest request,
                                                         DownloadCompletion completion) const {
  struct Download {
    std::mutex mutex;
    std::string path;
    std::ofstream file;
    bool failed = false;
    std::optional<HTTPURLResponse> response;
  };
  auto download = std::make_shared<Download>();
  // The body goes to a file: a file's bound holds unless the caller sets its own, and the load is
  // a transfer, held to a rate rather than a call's whole bound.
  if (request.maximumBodyLength == 0) request.maximumBodyLength = URLRequest::fileLengthBound(0);
  request.pace = URLRequest::Pace::Transfer;
  static std::atomic<std::uint64_t> counter{0};
  std::error_code ec;
  // The process id and the counter keep the names of parallel downloads apart, between processes
  // as well as within one.
  download->path =
      (std::filesystem::temp_directory_path(ec) / ("campus-download-" + std::to_string(::getpid()) + "-" +
                                                   std::to_string(counter.fetch_add(1)) + ".tmp"))
          .string();
  URLLoadCallbacks callbacks;
  // A file that cannot be written ends the load at once: nothing more of it is wanted.
  auto ownTask = std::make_shared<std::weak_ptr<URLSessionTask>>();
  // The callbacks exist before the task does, so they reach it through a holder filled at the end.
  // It holds a weak pointer because the task owns its callbacks: a strong one would form a cycle
  // and keep the task from being freed.
  callbacks.didReceiveResponse = [download, ownTask](const HTTPURLResponse& response) {
    std::lock_guard lock(download->mutex);
    download->response = response;
    download->file.close();
    // Truncating drops what an earlier response wrote. A successful open also clears the failure
    // mark that close() leaves on a stream with no open file.
    download->file.open(download->path, std::ios::binary | std::ios::trunc);
    download->failed = !download->file;
    if (download->failed)
      if (const auto task = ownTask->lock()) task->cancel();
  };
  callbacks.didReceiveData = [download, ownTask](const std::uint8_t* bytes, std::size_t size) {
    std::lock_guard lock(download->mutex);
    // Data may still arrive after the cancel; skipping it keeps `failed` set and the first failure
    // on record.
    if (download->failed) return;
    download->file.write(reinterpret_cast<const char*>(bytes), static_cast<std::streamsize>(size));
    download->failed = !download->file;
    if (download->failed)
      if (const auto task = ownTask->lock()) task->cancel();
  };
  callbacks.didComplete = [download, queue = delegateQueue_, completion = std::move(completion),
                           url = request.url](const Error& loadError) {
    queue->async([download, completion, loadError, url] {
      Error error = loadError;
      {
        std::lock_guard lock(download->mutex);
        download->file.close();
        // Replaces the load's own error: after a failed write the task cancels itself, and the
        // receiver would otherwise be told "cancelled" instead of the cause.
        if (download->failed) error = makeURLError(kURLErrorCannotCreateFile, url);
        if (!error && !download->response) error = makeURLError(kURLErrorBadServerResponse, url);
        if (!error && !std::filesystem::exists(download->path)) {
          std::ofstream(download->path, std::ios::binary);  // an empty body is an empty file
        }
      }
      // After an error the path is empty, so a partial file is not handed out.
      const std::string location = error ? std::string() : download->path;
      if (completion) completion(location, download->response, error);
      std::error_code ignored;
      // Runs after success and failure alike. A file the completion has moved away is no problem,
      // since this overload reports through the error code instead of throwing.
      std::filesystem::remove(download->path, ignored);
    });
  };
  // The task is still suspended when it is returned, so the holder is filled before a callback can
  // look into it.
  auto task = dataTask(std::move(request), std::move(callbacks));
  *ownTask = task;
  return task;
}

}  // namespace plat
