#include "platform/net/DownloadRequestOperation.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string_view>

#include "platform/files/FileModes.h"
#include "platform/files/Sandbox.h"
#include "platform/net/HTTPResponseSerializer.h"
#include "platform/net/URLError.h"
#include "platform/net/URLSession.h"

namespace fs = std::filesystem;

namespace plat {
namespace {

// A stable file name for any identifier: FNV-1a over its bytes and its length.
std::string fileNameFor(const std::string& identifier) {
  std::uint64_t hash = 1469598103934665603ULL;
  for (const unsigned char c : identifier) {
    hash ^= c;
    hash *= 1099511628211ULL;
  }
  char name[48];
  std::snprintf(name, sizeof name, "%016llx-%zu", static_cast<unsigned long long>(hash), identifier.size());
  return name;
}

std::string incompleteFolder() {
  return Sandbox::temporary() + "/Incomplete";
}

std::string uniqueTempPath() {
  static std::atomic<std::uint64_t> counter{0};
  static const std::uint64_t salt = std::random_device{}();
  char name[64];
  std::snprintf(name, sizeof name, "download-%d-%llx-%llu", static_cast<int>(::getpid()),
                static_cast<unsigned long long>(salt), static_cast<unsigned long long>(++counter));
  return incompleteFolder() + "/" + name;
}

// "bytes 7-15/16": the first byte and the whole file's size; -1 for what is absent or "*".
struct ContentRange {
  std::int64_t first = -1;
  std::int64_t total = -1;
};

std::int64_t numberOrNone(std::string_view text) {
  std::int64_t value = -1;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size() && value >= 0 ? value : -1;
}

ContentRange contentRangeOf(std::string_view range) {
  ContentRange parsed;
  if (!range.starts_with("bytes ")) return parsed;
  range.remove_prefix(6);
  const std::size_t slash = range.rfind('/');
  if (slash == std::string_view::npos) return parsed;
  parsed.total = numberOrNone(range.substr(slash + 1));
  const std::size_t dash = range.find('-');
  if (dash != std::string_view::npos && dash < slash) parsed.first = numberOrNone(range.substr(0, dash));
  return parsed;
}

// Whether the body's end is known from its framing: a length the transfer checked, chunks, the
// streams of HTTP/2 and later, or a status that has no body.
bool isFramed(const HTTPURLResponse& response) {
  if (response.statusCode == 204) return true;
  if (response.httpMajorVersion >= 2) return true;
  if (!response.valueForHTTPHeaderField("Content-Length").empty()) return true;
  std::string coding = response.valueForHTTPHeaderField("Transfer-Encoding");
  std::ranges::transform(coding, coding.begin(), [](unsigned char c) { return std::tolower(c); });
  return coding.find("chunked") != std::string::npos;
}

}  // namespace

// What the network thread writes while the body arrives.
struct DownloadRequestOperation::Load {
  std::string partialPath;
  std::int64_t offset = 0;  // bytes kept from an earlier run and asked to be continued
  std::int64_t received = 0;
  std::int64_t expected = -1;
  std::int64_t fileTotal = -1;  // the whole file's size a partial answer names
  int status = 0;
  bool writing = false;  // the body goes to the file (a 2xx answer)
  bool framed = false;   // the body's end is known from its framing (isFramed)
  // A partial answer that continues neither the kept bytes nor the file's start: its body is
  // dropped and the run fails.
  bool misplaced = false;
  std::FILE* file = nullptr;
  Data errorBody;
  Error writeError;
  // The load's own task, stopped at the first write that fails: decoding on into a file that
  // cannot take it only costs time.
  std::weak_ptr<URLSessionTask> task;
  bool stopped = false;
  void stop() {
    stopped = true;
    if (const auto running = task.lock()) running->cancel();
  }

  ~Load() {
    if (file) std::fclose(file);
  }
};

DownloadRequestOperation::DownloadRequestOperation(URLRequest request, std::string targetPath,
                                                   bool shouldResume, bool shouldOverwrite,
                                                   std::string identifier)
    : request_(std::move(request)),
      targetPath_(std::move(targetPath)),
      shouldResume_(shouldResume),
      shouldOverwrite_(shouldOverwrite),
      identifier_(identifier.empty() ? request_.url : std::move(identifier)) {}

DownloadRequestOperation::~DownloadRequestOperation() {
  std::shared_ptr<URLSessionTask> task;
  {
    std::lock_guard lock(mutex_);
    task = task_;
  }
  if (task) task->cancel();
}

std::shared_ptr<DownloadRequestOperation> DownloadRequestOperation::self() {
  return std::static_pointer_cast<DownloadRequestOperation>(shared_from_this());
}

std::string DownloadRequestOperation::partialPathForIdentifier(const std::string& identifier) {
  return incompleteFolder() + "/" + fileNameFor(identifier);
}

std::string DownloadRequestOperation::tempPath() const {
  std::lock_guard lock(mutex_);
  if (load_) return load_->partialPath;
  return shouldResume_ ? partialPathForIdentifier(identifier_) : std::string();
}

URLRequest DownloadRequestOperation::sentRequest() const {
  std::lock_guard lock(mutex_);
  return sent_;
}

std::optional<HTTPURLResponse> DownloadRequestOperation::response() const {
  std::lock_guard lock(mutex_);
  return response_;
}

Error DownloadRequestOperation::error() const {
  std::lock_guard lock(mutex_);
  return error_;
}

void DownloadRequestOperation::setCompletionBlockWithSuccess(Success success, Failure failure) {
  std::lock_guard lock(mutex_);
  success_ = std::move(success);
  failure_ = std::move(failure);
}

void DownloadRequestOperation::setProgressBlock(Progress block) {
  std::lock_guard lock(mutex_);
  progress_ = std::move(block);
}

void DownloadRequestOperation::setFileProgressBlock(FileProgress block) {
  std::lock_guard lock(mutex_);
  fileProgress_ = std::move(block);
}

DispatchQueuePtr DownloadRequestOperation::completionQueue() const {
  std::lock_guard lock(mutex_);
  return completionQueue_;
}

void DownloadRequestOperation::setCompletionQueue(DispatchQueuePtr queue) {
  std::lock_guard lock(mutex_);
  completionQueue_ = std::move(queue);
}

bool DownloadRequestOperation::isExecuting() const {
  std::lock_guard lock(mutex_);
  return state_ == State::Executing;
}

bool DownloadRequestOperation::isFinished() const {
  std::lock_guard lock(mutex_);
  return state_ == State::Finished;
}

bool DownloadRequestOperation::isCancelled() const {
  std::lock_guard lock(mutex_);
  return cancelled_;
}

bool DownloadRequestOperation::waitUntilFinished(std::optional<Duration> timeout) const {
  std::unique_lock lock(mutex_);
  const auto done = [&] { return state_ == State::Finished; };
  if (!timeout) {
    finished_.wait(lock, done);
    return true;
  }
  return finished_.wait_for(lock, *timeout, done);
}

void DownloadRequestOperation::start() {
  auto load = std::make_shared<Load>();
  URLRequest request = request_;
  bool cancelledEarly = false;
  {
    std::lock_guard lock(mutex_);
    if (state_ != State::Ready) return;
    state_ = State::Executing;
    cancelledEarly = cancelled_;
  }
  if (cancelledEarly) {
    finish(makeURLError(kURLErrorCancelled, request_.url, "cancelled"));
    return;
  }

  std::error_code ec;
  fs::create_directories(incompleteFolder(), ec);
  load->partialPath = shouldResume_ ? partialPathForIdentifier(identifier_) : uniqueTempPath();
  if (shouldResume_) {
    const auto kept = fs::file_size(load->partialPath, ec);
    if (!ec && kept > 0) {
      load->offset = static_cast<std::int64_t>(kept);
      request.setValue("bytes=" + std::to_string(kept) + "-", "Range");
    }
  } else {
    fs::remove(load->partialPath, ec);
  }
  // The body goes to a file, not to memory: the in-memory bound does not hold, the file's does
  // (the caller's own, else the size it expects with a small margin, else the bound of its kind),
  // counted on the decoded bytes, less what a resume keeps. It is a transfer, held to a rate.
  request.pace = URLRequest::Pace::Transfer;
  if (request.maximumBodyLength == 0) {
    std::lock_guard lock(mutex_);
    request.maximumBodyLength = URLRequest::fileLengthBound(expectedFileSize_, maximumFileSize_);
  }
  if (request.maximumBodyLength > 0 && load->offset > 0)
    request.maximumBodyLength = std::max<std::int64_t>(1, request.maximumBodyLength - load->offset);

  const std::weak_ptr<DownloadRequestOperation> weak = self();
  URLLoadCallbacks callbacks;
  callbacks.didReceiveResponse = [load](const HTTPURLResponse& response) {
    load->status = response.statusCode;
    // A compressed body arrives decoded: its length on the wire says nothing about the file.
    const std::string encoding = response.valueForHTTPHeaderField("Content-Encoding");
    load->expected = encoding.empty() || encoding == "identity" ? response.expectedContentLength() : -1;
    const ContentRange range = contentRangeOf(response.valueForHTTPHeaderField("Content-Range"));
    load->fileTotal = response.statusCode == 206 ? range.total : -1;
    load->framed = isFramed(response);
    if (response.statusCode < 200 || response.statusCode > 299) return;
    load->writing = true;
    // A partial answer continues the kept bytes only where its range starts at their end; one
    // from the start replaces them; anything else starts the file over.
    const bool partial = response.statusCode == 206;
    if (partial && range.first != 0 && (range.first != load->offset || load->offset == 0)) {
      load->misplaced = true;
      return;
    }
    const bool append = partial && range.first > 0;
    if (!append) load->offset = 0;
    load->file = std::fopen(load->partialPath.c_str(), append ? "ab" : "wb");
    if (!load->file) {
      load->writeError =
          makeURLError(kURLErrorCannotCreateFile, response.url, "the download file cannot be written");
      load->stop();
    }
  };
  callbacks.didReceiveData = [load, weak](const std::uint8_t* bytes, std::size_t size) {
    if (!load->writing) {
      const std::size_t room = kMaxErrorBodyBytes - std::min(kMaxErrorBodyBytes, load->errorBody.size());
      load->errorBody.insert(load->errorBody.end(), bytes, bytes + std::min(room, size));
      return;
    }
    if (load->misplaced || !load->file || load->writeError) return;
    if (std::fwrite(bytes, 1, size, load->file) != size) {
      load->writeError = makeURLError(kURLErrorCannotCreateFile, "", "the download file cannot be written");
      load->stop();
      return;
    }
    load->received += static_cast<std::int64_t>(size);
    if (auto op = weak.lock()) {
      const std::int64_t fileExpected = load->fileTotal >= 0 ? load->fileTotal
                                        : load->expected < 0 ? -1
                                                             : load->expected + load->offset;
      op->deliverProgress(static_cast<std::int64_t>(size), load->received, load->expected, load->offset,
                          fileExpected);
    }
  };
  callbacks.didComplete = [load, weak](const Error& error) {
    if (load->file) {
      if (std::fclose(load->file) != 0 && !load->writeError) {
        load->writeError = makeURLError(kURLErrorCannotCreateFile, "", "the download file cannot be written");
      }
      load->file = nullptr;
    }
    auto op = weak.lock();
    if (!op) return;
    // A load the write error stopped ends with that error, not the cancellation's.
    Error outcome = error;
    if (load->writeError && (!outcome || load->stopped)) outcome = load->writeError;
    op->finish(outcome);
  };

  auto task = URLSession::shared()->dataTask(request, std::move(callbacks));
  load->task = task;
  {
    std::lock_guard lock(mutex_);
    load_ = load;
    task_ = task;
    sent_ = request;
    keepAlive_ = self();
  }
  task->resume();
}

void DownloadRequestOperation::cancel() {
  std::shared_ptr<URLSessionTask> task;
  {
    std::lock_guard lock(mutex_);
    if (state_ == State::Finished) return;
    cancelled_ = true;
    task = task_;
  }
  if (task) task->cancel();
}

void DownloadRequestOperation::deliverProgress(std::int64_t bytes, std::int64_t received,
                                               std::int64_t expected, std::int64_t offset,
                                               std::int64_t fileExpected) {
  Progress progress;
  FileProgress fileProgress;
  DispatchQueuePtr queue;
  {
    std::lock_guard lock(mutex_);
    progress = progress_;
    fileProgress = fileProgress_;
    queue = completionQueue_ ? completionQueue_ : DispatchQueue::main();
  }
  if (!progress && !fileProgress) return;
  auto op = self();
  queue->async([=] {
    if (progress) progress(bytes, received, expected);
    if (fileProgress) {
      fileProgress(op, bytes, received, expected, received + offset, fileExpected);
    }
  });
}

void DownloadRequestOperation::setMaximumFileSize(std::int64_t bytes) {
  std::lock_guard lock(mutex_);
  maximumFileSize_ = bytes > 0 ? bytes : URLRequest::kDefaultMaximumFileLength;
}

std::int64_t DownloadRequestOperation::maximumFileSize() const {
  std::lock_guard lock(mutex_);
  return maximumFileSize_;
}

void DownloadRequestOperation::setExpectedFileSize(std::int64_t bytes) {
  std::lock_guard lock(mutex_);
  expectedFileSize_ = bytes;
}

std::int64_t DownloadRequestOperation::expectedFileSize() const {
  std::lock_guard lock(mutex_);
  return expectedFileSize_;
}

Error DownloadRequestOperation::checkWhole(const Load& load, const HTTPURLResponse& response) const {
  if (load.misplaced) {
    return makeURLError(kURLErrorBadServerResponse, response.url,
                        "the partial answer does not continue the kept bytes");
  }
  std::error_code ec;
  const auto onDisk = fs::file_size(load.partialPath, ec);
  const std::int64_t size = ec ? 0 : static_cast<std::int64_t>(onDisk);
  const std::int64_t expected = expectedFileSize();
  bool confirmed = load.framed;
  for (const std::int64_t whole : {load.fileTotal, expected > 0 ? expected : -1}) {
    if (whole < 0) continue;
    // Short of a size the server named, or of the caller's where nothing framed the body, is a
    // cut the next run continues; anything else is another file than the one asked for.
    const bool cut = size < whole && (whole == load.fileTotal || !load.framed);
    if (cut)
      return makeURLError(kURLErrorNetworkConnectionLost, response.url,
                          "the download ended before the whole file arrived");
    if (size != whole)
      return makeURLError(kURLErrorBadServerResponse, response.url,
                          "the download is not the size of its file");
    confirmed = true;
  }
  if (!confirmed)
    return makeURLError(kURLErrorNetworkConnectionLost, response.url,
                        "the download ended without a size that confirms it is whole");
  return Error();
}

void DownloadRequestOperation::finish(Error error) {
  std::shared_ptr<Load> load;
  std::optional<HTTPURLResponse> response;
  {
    std::lock_guard lock(mutex_);
    load = load_;
    if (task_) response = task_->response();
  }
  std::error_code ec;
  if (!error && load && response) {
    if (response->statusCode < 200 || response->statusCode > 299) {
      HTTPResponseSerializer validator;
      validator.validateResponse(&*response, load->errorBody, &error);
      error.userInfo[kDownloadErrorResponseDataKey] = Value(load->errorBody);
      // A refused range leaves nothing worth continuing.
      if (response->statusCode == 416) fs::remove(load->partialPath, ec);
    } else if (error = checkWhole(*load, *response); error) {
      // Bytes that do not belong to the file are not continued by the next run.
      if (error.code == kURLErrorBadServerResponse) fs::remove(load->partialPath, ec);
    } else if (fs::exists(targetPath_, ec) && !shouldOverwrite_) {
      error = makeURLError(kURLErrorCannotCreateFile, request_.url, "the download target exists");
    } else {
      fs::create_directories(fs::path(targetPath_).parent_path(), ec);
      fs::rename(load->partialPath, targetPath_, ec);
      if (ec) {
        // Another file system: copy, then drop the partial file.
        std::error_code copyError;
        if (!copyFile(load->partialPath, targetPath_, fs::copy_options::overwrite_existing, copyError)) {
          error =
              makeURLError(kURLErrorCannotCreateFile, request_.url, "the download target cannot be written");
        } else {
          fs::remove(load->partialPath, ec);
        }
      }
    }
  }
  // A body past its bound is not the file asked for: the next run starts over.
  const bool overBound = error.domain == kNSURLErrorDomain && error.code == kURLErrorDataLengthExceedsMaximum;
  if (error && load && (!shouldResume_ || overBound)) fs::remove(load->partialPath, ec);

  Success success;
  Failure failure;
  DispatchQueuePtr queue;
  {
    std::lock_guard lock(mutex_);
    response_ = response;
    error_ = error;
    state_ = State::Finished;
    success = std::move(success_);
    failure = std::move(failure_);
    queue = completionQueue_ ? completionQueue_ : DispatchQueue::main();
  }
  std::shared_ptr<DownloadRequestOperation> kept;
  {
    std::lock_guard lock(mutex_);
    kept = std::move(keepAlive_);
  }
  auto op = self();
  queue->async([op, error, success, failure] {
    if (error) {
      if (failure) failure(op, error);
    } else if (success) {
      success(op);
    }
  });
  finished_.notify_all();
}

}  // namespace plat
