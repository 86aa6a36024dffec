#pragma once
// The HTTP client's file download: the body goes to a target path instead of memory. With an
// identifier and resuming on, the bytes arrive in a partial file kept under that identifier; a
// later operation with the same identifier asks for the rest ("Range: bytes=<kept>-") and goes on
// from there (a 200 answer starts the file over). Without resuming every run starts from nothing.
// The target is written only when the download is complete; an existing target is replaced when
// overwriting is on and fails the download otherwise.
//
// A download is complete only when its bytes are whole. A partial answer is appended only where
// its Content-Range starts at the kept length; one that starts at 0 replaces the kept bytes, and
// one that starts anywhere else fails the run and drops them, so the next run asks for the whole
// file. The file must have the size the range's total names and the size the caller expects
// (setExpectedFileSize); a body framed by neither a Content-Length nor chunks (nor the streams of
// HTTP/2) may have been cut anywhere, so without one of those sizes it is not complete. A file short of the
// range's total, or of the caller's size where nothing framed the body, fails with
// kURLErrorNetworkConnectionLost and is kept for the next run of a resumable download; a file of any other
// size, or a misplaced range, fails with kURLErrorBadServerResponse and is dropped.
//
// The body is bounded as it arrives, counted after decoding: by the request's own bound when it
// sets one, else by the expected size with a small margin (URLRequest::fileLengthBound), else by
// setMaximumFileSize (a bound suited to what is downloaded; a file's by default). More fails with
// kURLErrorDataLengthExceedsMaximum. A write to the partial file that fails stops the load at
// once, with kURLErrorCannotCreateFile. The load is a transfer (URLRequest::Pace).
//
// A status outside 200-299 fails with the serialization error of HTTPResponseSerializer
// (-1011), whose information carries the failed response's body (at most kMaxErrorBodyBytes)
// under kDownloadErrorResponseDataKey. A cancelled operation fails with the cancellation error
// (the partial file of a resumable download is kept for the next run).
//
// Success, failure and progress run on the completion queue, the main queue unless set.

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/base/Error.h"
#include "platform/base/Object.h"
#include "platform/base/Value.h"
#include "platform/dispatch/Clock.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/net/HTTPURLResponse.h"
#include "platform/net/URLRequest.h"

namespace plat {

class URLSessionTask;

inline constexpr const char* kDownloadErrorResponseDataKey = "URLResponseSerializationErrorData";

class DownloadRequestOperation : public Object {
 public:
  using Success = std::function<void(const std::shared_ptr<DownloadRequestOperation>& operation)>;
  using Failure =
      std::function<void(const std::shared_ptr<DownloadRequestOperation>& operation, const Error& error)>;
  // This step's bytes, this run's bytes so far and expected (-1 when unknown, as for a compressed
  // body).
  using Progress =
      std::function<void(std::int64_t bytes, std::int64_t totalRead, std::int64_t totalExpected)>;
  // The same plus the whole file's bytes so far and expected, an earlier partial run included.
  using FileProgress = std::function<void(
      const std::shared_ptr<DownloadRequestOperation>& operation, std::int64_t bytes, std::int64_t totalRead,
      std::int64_t totalExpected, std::int64_t fileRead, std::int64_t fileExpected)>;

  static constexpr std::size_t kMaxErrorBodyBytes = 1 << 20;

  // `identifier` names the partial file of a resumable download (the URL when empty).
  DownloadRequestOperation(URLRequest request, std::string targetPath, bool shouldResume,
                           bool shouldOverwrite, std::string identifier = {});
  ~DownloadRequestOperation() override;

  std::string className() const override { return "DownloadRequestOperation"; }

  const URLRequest& request() const { return request_; }
  const std::string& targetPath() const { return targetPath_; }
  const std::string& identifier() const { return identifier_; }
  // Where the bytes of an unfinished resumable download wait: <temporary>/Incomplete/<md5>.
  static std::string partialPathForIdentifier(const std::string& identifier);
  // The partial file of this operation.
  std::string tempPath() const;

  // The size the whole file must have (from its record or message); 0 or less: not known. Set
  // before start().
  void setExpectedFileSize(std::int64_t bytes);
  std::int64_t expectedFileSize() const;
  // The bound of a download whose size is not known; 0 or less: a file's. Set before start().
  void setMaximumFileSize(std::int64_t bytes);
  std::int64_t maximumFileSize() const;

  // The request as it was sent (with its Range header), once started.
  URLRequest sentRequest() const;
  std::optional<HTTPURLResponse> response() const;
  Error error() const;

  void setCompletionBlockWithSuccess(Success success, Failure failure);
  void setProgressBlock(Progress block);
  void setFileProgressBlock(FileProgress block);
  DispatchQueuePtr completionQueue() const;
  void setCompletionQueue(DispatchQueuePtr queue);

  // Starts once; later calls do nothing.
  void start();
  void cancel();
  bool isExecuting() const;
  bool isFinished() const;
  bool isCancelled() const;
  // Waits (bounded when a timeout is given) until the load ended.
  bool waitUntilFinished(std::optional<Duration> timeout = std::nullopt) const;

 private:
  struct Load;
  std::shared_ptr<DownloadRequestOperation> self();
  void finish(Error error);
  // The failure of a 2xx answer whose bytes are not the whole file, or no error.
  Error checkWhole(const Load& load, const HTTPURLResponse& response) const;
  void deliverProgress(std::int64_t bytes, std::int64_t received, std::int64_t expected, std::int64_t offset,
                       std::int64_t fileExpected);

  const URLRequest request_;
  const std::string targetPath_;
  const bool shouldResume_;
  const bool shouldOverwrite_;
  const std::string identifier_;

  mutable std::mutex mutex_;
  mutable std::condition_variable finished_;
  enum class State { Ready, Executing, Finished } state_ = State::Ready;
  bool cancelled_ = false;
  std::int64_t expectedFileSize_ = 0;
  std::int64_t maximumFileSize_ = URLRequest::kDefaultMaximumFileLength;
  std::shared_ptr<URLSessionTask> task_;
  std::shared_ptr<Load> load_;
  // The operation keeps itself alive while it loads, as a queue would hold it.
  std::shared_ptr<DownloadRequestOperation> keepAlive_;
  URLRequest sent_;
  std::optional<HTTPURLResponse> response_;
  Error error_;
  DispatchQueuePtr completionQueue_;
  Success success_;
  Failure failure_;
  Progress progress_;
  FileProgress fileProgress_;
};

}  // namespace plat
