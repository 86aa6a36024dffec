/*
 * Loads one http or https address, into memory or through a temporary file to a destination. An
 * asynchronous load goes from startAsynchronous to beginLoad, whose session callbacks put the body
 * in a BodySink and post the rest to the main queue, where handleResponse, handleBytes and
 * handleCompletion run. A followed redirect enters beginLoad again with a new Load, and success,
 * failure and cancellation meet in end(). startSynchronous runs its own loop of loads, waits on a
 * condition variable and calls neither the delegate nor the end handler.
 */
#include "appframework/HttpRequest.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <mutex>

#include "platform/base/Text.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/net/URL.h"
#include "platform/net/URLEncoding.h"
#include "platform/net/URLError.h"
#include "platform/net/URLSession.h"

namespace appfw {

namespace {

namespace fs = std::filesystem;

bool isHttpScheme(const std::string& scheme) {
  return scheme == "http" || scheme == "https";
}

// 304 is not in the list, so it ends as kBadStatus like other answers outside 2xx.
bool isRedirectStatus(int status) {
  return status == 300 || status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

plat::Error requestError(long code, std::string description, const plat::Error* underlying = nullptr) {
  plat::Error error(HttpRequest::kErrorDomain, code);
  error.userInfo["NSLocalizedDescription"] = std::move(description);
  // The cause is stored as text, so the error pointed to need not outlive the call.
  if (underlying) error.userInfo["NSUnderlyingError"] = underlying->localizedDescription();
  return error;
}

plat::Error transportError(const plat::Error& error) {
  switch (error.code) {
    case plat::kURLErrorTimedOut:
      return requestError(HttpRequest::kRequestTimedOut, "The request timed out", &error);
    case plat::kURLErrorDataLengthExceedsMaximum:
      return requestError(HttpRequest::kBodyTooLong, "The answer is longer than allowed", &error);
    case plat::kURLErrorCancelled:
      return requestError(HttpRequest::kRequestCancelled, "The request was cancelled", &error);
    default:
      return requestError(HttpRequest::kConnectionFailure, "A connection failure occurred", &error);
  }
}

// A file that is missing or cannot be read counts as 0 bytes, which callers take as nothing to
// continue.
std::int64_t fileSize(const std::string& path) {
  std::error_code error;
  const auto size = fs::file_size(path, error);
  return error ? 0 : static_cast<std::int64_t>(size);
}

// Where the body of one load goes: a file (opened when the answer is known) or memory.
struct BodySink {
  std::string tempPath;  // empty: memory
  // Size of the temporary file before this load, filled in only when resuming is allowed.
  std::int64_t kept = 0;
  std::FILE* file = nullptr;
  // True for a 2xx answer only, so the body of a redirect or an error answer reaches neither file
  // nor memory.
  bool writing = false;
  std::string memory;
  bool fileError = false;

  ~BodySink() { close(); }
  void close() {
    if (file) {
      // fclose writes out what is still buffered, so a full disk may show only here. Both
      // completion callbacks therefore close the sink before fileError is judged.
      if (std::fclose(file) != 0) fileError = true;
      file = nullptr;
    }
  }
  // Decides where the body goes for this answer; answers the kept bytes the answer continues.
  std::int64_t open(const plat::HTTPURLResponse& response) {
    writing = response.statusCode / 100 == 2;
    if (!writing || tempPath.empty()) return 0;
    // Only a 206 is appended. With 1000 bytes kept, a 206 opens the file with "ab" and answers
    // 1000; a 200 brings the whole file again, so "wb" empties the old part and the answer is 0.
    const bool continues = response.statusCode == 206 && kept > 0;
    file = std::fopen(tempPath.c_str(), continues ? "ab" : "wb");
    if (!file) fileError = true;
    return continues ? kept : 0;
  }
  // False once the file cannot take the bytes: the load is then stopped.
  bool write(const std::uint8_t* bytes, std::size_t size) {
    // Bytes of an answer that is not stored are dropped but still count as success, so the load
    // runs on to its normal completion.
    if (!writing || fileError) return !fileError;
    if (tempPath.empty()) {
      memory.append(reinterpret_cast<const char*>(bytes), size);
    } else if (file && std::fwrite(bytes, 1, size, file) != size) {
      fileError = true;
    }
    return !fileError;
  }
};

bool isOverBound(const plat::Error& error) {
  return error.domain == HttpRequest::kErrorDomain && error.code == HttpRequest::kBodyTooLong;
}

}  // namespace

// State of the load of one address, made anew for each redirect. The request owns it through
// load_, and comparing the two tells a late step of a replaced load from a current one.
struct HttpRequest::Load {
  std::shared_ptr<plat::URLSessionTask> task;
  // Atomic because the request sets it while the loading callbacks, which need not run on the same
  // thread, read it.
  std::atomic<bool> cancelled{false};
  BodySink sink;  // touched by the loading callbacks only, which run one after another
};

std::shared_ptr<HttpRequest> HttpRequest::requestWithURL(std::string url) {
  return std::make_shared<HttpRequest>(std::move(url));
}

// Members are initialised in the order they are declared, so url is copied into originalURL_
// before it is moved into url_. With the declarations swapped, originalURL_ would be built from a
// moved-from string.
HttpRequest::HttpRequest(std::string url) : originalURL_(url), url_(std::move(url)) {}

// The callbacks hold the request weakly, so it can go while a load is running. The load is then
// stopped, and neither the delegate nor the end handler is told.
HttpRequest::~HttpRequest() {
  if (load_) {
    load_->cancelled = true;
    if (load_->task) load_->task->cancel();
  }
}

// Appends and does not replace: a key set twice is sent twice, in the order of the calls.
void HttpRequest::setPostValue(const std::string& key, const std::string& value) {
  postValues_.emplace_back(key, value);
  method_ = "POST";
}

std::string HttpRequest::temporaryFileDownloadPath() const {
  // An explicit path wins; the result is empty when neither path is set.
  if (!temporaryPath_.empty() || destinationPath_.empty()) return temporaryPath_;
  return destinationPath_ + ".download";
}

std::int64_t HttpRequest::maximumBodyBytes() const {
  if (maximumBodyBytes_ != 0) return maximumBodyBytes_;
  return destinationPath_.empty() ? plat::URLRequest::defaultMaximumBodyLength() : kDefaultMaximumBodyBytes;
}

plat::URLRequest HttpRequest::loadingRequest(const std::string& url) const {
  plat::URLRequest request(url, method_);
  request.timeoutInterval = timeOutSeconds_;
  const std::int64_t bound = maximumBodyBytes();
  // A negative setting comes through maximumBodyBytes unchanged and means no bound here; 0 has
  // already been replaced by the default of the kind of load.
  request.maximumBodyLength = bound > 0 ? bound : plat::URLRequest::kUnboundedBody;
  if (!destinationPath_.empty()) request.pace = plat::URLRequest::Pace::Transfer;
  return request;
}

void HttpRequest::dropPartialFile(const plat::Error& error) const {
  // With resuming allowed, a time-out keeps the file so that a later attempt can ask for the rest,
  // while kBodyTooLong removes it.
  if (destinationPath_.empty() || (allowResume_ && !isOverBound(error))) return;
  std::error_code ignored;
  fs::remove(temporaryFileDownloadPath(), ignored);
}

std::int64_t HttpRequest::contentLength() const {
  return response_ ? response_->expectedContentLength() : -1;
}

// Needs a request owned by a shared_ptr, as requestWithURL makes it; shared_from_this throws
// otherwise. Neither started_ nor cancelled_ is ever reset, so another try through here needs a
// new object.
void HttpRequest::startAsynchronous() {
  if (started_ || cancelled_) return;
  started_ = true;
  executing_ = true;
  // The delegate may cancel the request right here.
  const auto self = shared_from_this();
  if (const auto delegate = delegate_.lock()) delegate->requestStarted(*this);
  if (cancelled_) return;
  beginLoad(url_);
}

// Runs for the first address and again for each redirect followed. Replacing load_ turns steps
// still queued for the previous load into no-ops.
void HttpRequest::beginLoad(const std::string& url) {
  url_ = url;
  // The answer of a redirect must not pass for the answer of this load: if the connection fails
  // before any headers, the status reads 0.
  response_.reset();
  const auto parsed = plat::URL::parse(url);
  if (!parsed || !isHttpScheme(parsed->scheme())) {
    const std::weak_ptr<HttpRequest> weak = weak_from_this();
    // Failing through the queue lets the caller return before requestFailed arrives, as it does
    // for failures of a running load.
    plat::DispatchQueue::main()->async([weak] {
      if (const auto self = weak.lock(); self && !self->cancelled_ && !self->finished_)
        self->fail(requestError(kUnableToCreateRequest, "Unable to create request (bad url?)"));
    });
    return;
  }

  auto load = std::make_shared<Load>();
  plat::URLRequest request = loadingRequest(url);
  for (const auto& [name, value] : headers_)
    request.setValue(value, name);
  // Fields are joined in the order they were set: a=1 and b=2 give the body a=1&b=2. After a
  // redirect that made the request a GET the list is empty, so no body is sent.
  if (!postValues_.empty()) {
    std::string form;
    for (const auto& [key, value] : postValues_)
      form += (form.empty() ? "" : "&") + plat::percentEscapeQueryKey(key) + "=" +
              plat::percentEscapeQueryValue(plat::text::validUTF8(value));
    request.body.assign(form.begin(), form.end());
    request.setValue("application/x-www-form-urlencoded; charset=utf-8", "Content-Type");
  }
  const std::string temp = temporaryFileDownloadPath();
  if (!destinationPath_.empty()) {
    std::error_code ignored;
    fs::create_directories(fs::path(temp).parent_path(), ignored);
    load->sink.tempPath = temp;
    load->sink.kept = allowResume_ ? fileSize(temp) : 0;
    // Byte positions count from zero, so with 1000 bytes kept "bytes=1000-" starts right after the
    // last kept byte. An empty or missing file sends no Range and gets the whole body.
    if (load->sink.kept > 0) request.setValue("bytes=" + std::to_string(load->sink.kept) + "-", "Range");
  }

  // The loading callbacks hold the load weakly: the load holds the task that holds them.
  const std::weak_ptr<HttpRequest> weak = weak_from_this();
  const std::weak_ptr<Load> weakLoad = load;
  // Posts a step to the main queue and checks there again whether it still applies, since the
  // request may have been released, cancelled, finished or moved on to another load between
  // posting and running. The delegate is thus called from the main queue, in the order in which
  // the steps were posted.
  const auto onMain = [weak, weakLoad](std::function<void(HttpRequest&)> step) {
    plat::DispatchQueue::main()->async([weak, weakLoad, step = std::move(step)] {
      const auto self = weak.lock();
      const auto load = weakLoad.lock();
      if (!self || !load || load->cancelled || self->load_ != load || self->cancelled_ || self->finished_)
        return;
      step(*self);
    });
  };
  plat::URLLoadCallbacks callbacks;
  // Answering nothing refuses the redirect, so the load completes with the 3xx answer itself and
  // handleCompletion decides whether to follow it.
  callbacks.willPerformRedirection = [](plat::URLRequest, const plat::HTTPURLResponse&) {
    return std::optional<plat::URLRequest>();
  };
  callbacks.didReceiveResponse = [weakLoad, onMain](const plat::HTTPURLResponse& response) {
    const auto load = weakLoad.lock();
    if (!load || load->cancelled) return;
    // The file has to be open before the first bytes come, so this does not wait for the main
    // queue. The kept count travels with the response to handleResponse.
    const std::int64_t kept = load->sink.open(response);
    // A file that cannot be opened takes no byte: the load ends here.
    if (load->sink.fileError && load->task) load->task->cancel();
    onMain([response, kept](HttpRequest& self) { self.handleResponse(response, kept); });
  };
  callbacks.didReceiveData = [weakLoad, onMain](const std::uint8_t* bytes, std::size_t size) {
    const auto load = weakLoad.lock();
    // Bytes that are not stored are not reported either: the delegate hears no count for the body
    // of a redirect or an error answer.
    if (!load || load->cancelled || !load->sink.writing || load->sink.fileError) return;
    if (!load->sink.write(bytes, size)) {
      if (load->task) load->task->cancel();
      return;
    }
    onMain([size](HttpRequest& self) { self.handleBytes(static_cast<std::int64_t>(size)); });
  };
  callbacks.didComplete = [weakLoad, onMain](const plat::Error& error) {
    const auto load = weakLoad.lock();
    if (!load) return;
    // Closed before the cancelled check, so that the bytes of a cancelled download are flushed to
    // the partial file for a later attempt.
    load->sink.close();
    if (load->cancelled) return;
    // A load the failed write stopped ends with that failure, not the cancellation's.
    plat::Error result = error;
    // handleCompletion recognises this pair of domain and code and reports it as kFileManagement.
    if (load->sink.fileError) result = plat::Error(plat::kNSURLErrorDomain, plat::kURLErrorCannotCreateFile);
    onMain([result, body = std::move(load->sink.memory)](HttpRequest& self) mutable {
      self.handleCompletion(result, std::move(body));
    });
  };
  // load_ and task are both set before resume lets callbacks run: onMain drops steps whose load is
  // not load_, and a failed write cancels through task.
  load_ = load;
  load->task = plat::URLSession::shared()->dataTask(std::move(request), std::move(callbacks));
  load->task->resume();
}

void HttpRequest::handleResponse(const plat::HTTPURLResponse& response, std::int64_t keptBytes) {
  response_ = response;
  unreportedKeptBytes_ = keptBytes;
  const auto self = shared_from_this();
  if (const auto delegate = delegate_.lock()) delegate->requestDidReceiveResponseHeaders(*this, response);
}

void HttpRequest::handleBytes(std::int64_t bytes) {
  // The exchange makes the kept part count once. With 1000 bytes kept and pieces of 200 and 300
  // arriving, the delegate hears 1200 and then 300, which is 1500 in all.
  bytes += std::exchange(unreportedKeptBytes_, 0);
  const auto self = shared_from_this();
  if (const auto delegate = delegate_.lock()) delegate->requestDidReceiveBytes(*this, bytes);
}

bool HttpRequest::nextRedirect(const plat::HTTPURLResponse& response, std::string& next,
                               plat::Error& error) const {
  // The count goes up after each accepted redirect, so values 0 to 4 pass: five redirects are
  // followed and the sixth fails.
  if (redirects_ >= kMaxRedirects) {
    error = requestError(kTooMuchRedirection, "The request redirected too many times");
    return false;
  }
  const auto base = plat::URL::parse(url_);
  const std::string location = response.valueForHTTPHeaderField("Location");
  // Location may be relative, such as "/b", so it is resolved against the address that answered,
  // not the one the request was created with.
  const auto target = base ? plat::URL::resolve(location, *base) : std::nullopt;
  // The order of the tests matters: target exists only if base was parsed, so base can be
  // dereferenced in the last one. Going from http to https is allowed.
  if (location.empty() || !target || !isHttpScheme(target->scheme()) ||
      (base->scheme() == "https" && target->scheme() == "http")) {
    error = requestError(kUnableToCreateRequest, "The redirect leads to an address that is not allowed");
    return false;
  }
  next = target->absoluteString();
  return true;
}

void HttpRequest::handleCompletion(const plat::Error& transport, std::string body) {
  // A transport failure is judged first because there may be no answer then, or only part of a
  // body behind a good status.
  if (transport.code != 0) {
    fail(transport.domain == plat::kNSURLErrorDomain && transport.code == plat::kURLErrorCannotCreateFile
             ? requestError(kFileManagement, "The download could not be written", &transport)
             : transportError(transport));
    return;
  }
  const int status = responseStatusCode();
  // With following turned off, a 3xx goes on to the status check below and fails as kBadStatus. A
  // redirect status also proves that response_ is set, since without an answer the status is 0.
  if (isRedirectStatus(status) && shouldRedirect_) {
    std::string next;
    plat::Error error;
    if (!nextRedirect(*response_, next, error)) {
      fail(error);
      return;
    }
    ++redirects_;
    // A POST answered with 301, 302 or 303 goes on as a GET without its fields; 307 and 308 repeat
    // it with method and form unchanged.
    if ((status == 301 || status == 302 || status == 303) && method_ != "GET" && method_ != "HEAD") {
      method_ = "GET";
      postValues_.clear();
    }
    beginLoad(next);
    return;
  }
  // Removed here because fail would keep the file when resuming is allowed, and the same range
  // would be asked for again at the next attempt.
  if (status == 416 && !destinationPath_.empty()) {
    // The kept part does not fit the file the server has now: the next attempt starts over.
    std::error_code ignored;
    fs::remove(temporaryFileDownloadPath(), ignored);
  }
  if (status < 200 || status >= 300) {
    fail(requestError(kBadStatus, "The server answered with status " + std::to_string(status)));
    return;
  }
  if (!destinationPath_.empty()) {
    std::error_code error;
    fs::create_directories(fs::path(destinationPath_).parent_path(), error);
    // The rename makes the destination appear in one step and replaces an older file there. It
    // also overwrites the result of create_directories, so only the move decides; a temporary path
    // on another file system makes it fail.
    fs::rename(temporaryFileDownloadPath(), destinationPath_, error);
    if (error) {
      fail(requestError(kFileManagement, "The download could not be moved to its destination"));
      return;
    }
    // A 206 with an empty body brought no bytes, so nothing has reported the kept part yet; a
    // count of zero carries it.
    if (unreportedKeptBytes_ > 0) handleBytes(0);
  } else {
    body_ = std::move(body);
  }
  // The flags are final before the delegate is told, so it sees isFinished() as true, and onMain
  // drops later steps.
  finished_ = true;
  executing_ = false;
  const auto self = shared_from_this();
  if (const auto delegate = delegate_.lock()) delegate->requestFinished(*this);
  end();
}

void HttpRequest::fail(plat::Error error) {
  // Done before the delegate is told, so that a new attempt started from requestFailed already
  // finds the temporary file removed or kept as it should be.
  dropPartialFile(error);
  error_ = std::move(error);
  finished_ = true;
  executing_ = false;
  // The delegate may drop the last outside reference, and end() still uses members afterwards.
  const auto self = shared_from_this();
  if (const auto delegate = delegate_.lock()) delegate->requestFailed(*this);
  end();
}

void HttpRequest::end() {
  executing_ = false;
  // Emptied before the call, so the handler runs once even if the delegate or the handler itself
  // cancels the request and end() is entered again.
  if (auto handler = std::exchange(endHandler_, nullptr)) handler(*this);
}

// Silent for the delegate only: the end handler still runs, so whoever set it learns that the
// request is over.
void HttpRequest::clearDelegatesAndCancel() {
  if (cancelled_) return;
  // Unlike shared_from_this, this gives null and does not throw when no shared_ptr owns the
  // request.
  const auto keep = weak_from_this().lock();  // the queue lets go of it below
  cancelled_ = true;
  delegate_.reset();
  if (load_) {
    load_->cancelled = true;
    if (load_->task) load_->task->cancel();
  }
  // Cancelling after the end leaves the recorded result and error as they were.
  if (!finished_) {
    error_ = requestError(kRequestCancelled, "The request was cancelled");
    finished_ = true;
  }
  end();
}

// Blocks the caller; each pass of the loop loads one address, and a followed redirect starts the
// next. Where it answers false, error_ holds the reason.
bool HttpRequest::startSynchronous() {
  started_ = true;
  std::string current = url_;
  for (;;) {
    const auto parsed = plat::URL::parse(current);
    if (!parsed || !isHttpScheme(parsed->scheme())) {
      error_ = requestError(kUnableToCreateRequest, "Unable to create request (bad url?)");
      return false;
    }
    url_ = current;
    // The callbacks share ownership of this state, so one that runs after the wait has given up
    // still finds a valid mutex and sink.
    struct Sync {
      std::mutex mutex;
      std::condition_variable done;
      bool finished = false;
      plat::Error error;
      std::optional<plat::HTTPURLResponse> response;
      BodySink sink;
      // Weak because the task holds the callbacks and they hold this struct; a strong pointer
      // would close a cycle.
      std::weak_ptr<plat::URLSessionTask> task;  // stopped at a write that fails
    };
    const auto sync = std::make_shared<Sync>();
    plat::URLRequest request = loadingRequest(current);
    const std::string temp = temporaryFileDownloadPath();
    if (!destinationPath_.empty()) {
      std::error_code ignored;
      fs::create_directories(fs::path(temp).parent_path(), ignored);
      sync->sink.tempPath = temp;
      sync->sink.kept = allowResume_ ? fileSize(temp) : 0;
      if (sync->sink.kept > 0) request.setValue("bytes=" + std::to_string(sync->sink.kept) + "-", "Range");
    }
    plat::URLLoadCallbacks callbacks;
    callbacks.willPerformRedirection = [](plat::URLRequest, const plat::HTTPURLResponse&) {
      return std::optional<plat::URLRequest>();
    };
    callbacks.didReceiveResponse = [sync](const plat::HTTPURLResponse& response) {
      sync->response = response;
      sync->sink.open(response);
      if (sync->sink.fileError)
        if (const auto task = sync->task.lock()) task->cancel();
    };
    callbacks.didReceiveData = [sync](const std::uint8_t* bytes, std::size_t size) {
      if (sync->sink.fileError || sync->sink.write(bytes, size)) return;
      if (const auto task = sync->task.lock()) task->cancel();
    };
    callbacks.didComplete = [sync](const plat::Error& error) {
      sync->sink.close();
      // The callbacks write response and sink without the lock. The waiting thread reads them
      // after seeing finished under this mutex, which makes those writes visible to it.
      std::lock_guard lock(sync->mutex);
      sync->error = error;
      sync->finished = true;
      sync->done.notify_all();
    };
    auto task = plat::URLSession::shared()->dataTask(std::move(request), std::move(callbacks));
    // Set before resume, so that the first callback can already find the task to cancel.
    sync->task = task;
    task->resume();
    {
      // The loading system's own time-out ends a stalled load; this bound only guards the wait.
      std::unique_lock lock(sync->mutex);
      // The default of 10 seconds gives a bound of 60; a time-out of 2 gives 30, not 12.
      const auto bound = std::chrono::duration<double>(std::max(30.0, timeOutSeconds_ * 6));
      if (!sync->done.wait_for(lock, bound, [&] { return sync->finished; })) {
        // Unlocked first, since a didComplete called from within cancel would otherwise block on
        // this mutex.
        lock.unlock();
        task->cancel();
        error_ = requestError(kRequestTimedOut, "The request timed out");
        dropPartialFile(error_);
        return false;
      }
    }
    response_ = sync->response;
    // Checked before the transport error, because a failed write cancels the task and would
    // otherwise be reported as a cancellation.
    if (sync->sink.fileError) {
      error_ = requestError(kFileManagement, "The download could not be written");
      dropPartialFile(error_);
      return false;
    }
    if (sync->error.code != 0) {
      error_ = transportError(sync->error);
      dropPartialFile(error_);
      return false;
    }
    const int status = responseStatusCode();
    if (isRedirectStatus(status) && shouldRedirect_) {
      std::string next;
      if (!nextRedirect(*response_, next, error_)) return false;
      ++redirects_;
      current = next;
      continue;
    }
    if (status < 200 || status >= 300) {
      error_ = requestError(kBadStatus, "The server answered with status " + std::to_string(status));
      dropPartialFile(error_);
      return false;
    }
    if (!destinationPath_.empty()) {
      std::error_code error;
      fs::create_directories(fs::path(destinationPath_).parent_path(), error);
      fs::rename(temp, destinationPath_, error);
      if (error) {
        error_ = requestError(kFileManagement, "The download could not be moved to its destination");
        return false;
      }
    } else {
      body_ = std::move(sync->sink.memory);
    }
    finished_ = true;
    return true;
  }
}

}  // namespace appfw
