#pragma once
// The framework's HTTP request package: one request with a delegate told of its start, its
// response headers, the bytes that arrive, its end and its failure (all on the main thread), an
// integer tag and a user-information dictionary. A request can download to a destination file
// through a temporary file, continuing an existing temporary file with a byte-range request
// ("Range: bytes=<kept>-"); the destination is written only when the transfer is complete. Byte
// counts are accurate for a continued transfer: from the first count on they add up to the size
// of the whole file, the part kept from earlier attempts included.
//
// Only http and https are spoken. Redirects are not followed by the loading system: the headers
// of a redirect answer reach the delegate first; a delegate that cancels there stops it, otherwise
// the request follows it itself (at most kMaxRedirects times, only to http(s) addresses, never
// from https to http). An answer with a status of 400 or more fails the request, as does a body
// longer than maximumBodyBytes, counted after decoding (unless set: kDefaultMaximumBodyBytes for a
// download to a file, the loading system's in-memory bound otherwise).
//
// A download to a file is a transfer (plat::URLRequest::Pace: it ends when it keeps too slow a
// rate); a load into memory is a call, with a whole bound. A write to the temporary file that
// fails ends the load at once (kFileManagement). A failed download removes its temporary file
// unless resuming is allowed, and also then when its body passed the bound (the bytes are not the
// file's).
//
// clearDelegatesAndCancel() stops a request silently: no callback arrives after it. A partial
// file is kept for the next attempt.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Error.h"
#include "platform/base/Value.h"
#include "platform/net/HTTPURLResponse.h"
#include "platform/net/URLRequest.h"

namespace appfw {

class HttpRequest;

class HttpRequestDelegate {
 public:
  virtual ~HttpRequestDelegate() = default;
  virtual void requestStarted(HttpRequest& /*request*/) {}
  virtual void requestDidReceiveResponseHeaders(HttpRequest& /*request*/,
                                                const plat::HTTPURLResponse& /*response*/) {}
  virtual void requestDidReceiveBytes(HttpRequest& /*request*/, std::int64_t /*bytes*/) {}
  virtual void requestFinished(HttpRequest& /*request*/) {}
  virtual void requestFailed(HttpRequest& /*request*/) {}
};

class HttpRequest : public std::enable_shared_from_this<HttpRequest> {
 public:
  static constexpr const char* kErrorDomain = "ASIHTTPRequestErrorDomain";
  enum ErrorCode : long {
    kConnectionFailure = 1,
    kRequestTimedOut = 2,
    kRequestCancelled = 4,
    kUnableToCreateRequest = 5,
    kFileManagement = 8,
    kTooMuchRedirection = 9,
    kUnhandledException = 10,
    kBadStatus = 11,
    kBodyTooLong = 12,
  };
  static constexpr int kMaxRedirects = 5;
  static constexpr double kDefaultTimeOutSeconds = 10;
  static constexpr std::int64_t kDefaultMaximumBodyBytes = plat::URLRequest::kDefaultMaximumFileLength;

  static std::shared_ptr<HttpRequest> requestWithURL(std::string url);
  explicit HttpRequest(std::string url);
  ~HttpRequest();
  HttpRequest(const HttpRequest&) = delete;
  HttpRequest& operator=(const HttpRequest&) = delete;

  // The address the request was created with, and the one it loads now (after redirects).
  const std::string& originalURL() const { return originalURL_; }
  const std::string& url() const { return url_; }
  const std::string& requestMethod() const { return method_; }
  void setRequestMethod(std::string method) { method_ = std::move(method); }
  long tag() const { return tag_; }
  void setTag(long tag) { tag_ = tag; }
  plat::Value& userInfo() { return userInfo_; }
  const plat::Value& userInfo() const { return userInfo_; }
  double timeOutSeconds() const { return timeOutSeconds_; }
  void setTimeOutSeconds(double seconds) { timeOutSeconds_ = seconds; }
  bool shouldRedirect() const { return shouldRedirect_; }
  void setShouldRedirect(bool follow) { shouldRedirect_ = follow; }
  void addRequestHeader(const std::string& name, const std::string& value) {
    headers_.emplace_back(name, value);
  }
  // Form fields: the request becomes a POST with an application/x-www-form-urlencoded body.
  void setPostValue(const std::string& key, const std::string& value);
  std::int64_t maximumBodyBytes() const;
  void setMaximumBodyBytes(std::int64_t bytes) { maximumBodyBytes_ = bytes; }

  void setDownloadDestinationPath(std::string path) { destinationPath_ = std::move(path); }
  const std::string& downloadDestinationPath() const { return destinationPath_; }
  // Defaults to the destination followed by ".download".
  void setTemporaryFileDownloadPath(std::string path) { temporaryPath_ = std::move(path); }
  std::string temporaryFileDownloadPath() const;
  void setAllowResumeForFileDownloads(bool allow) { allowResume_ = allow; }

  void setDelegate(std::weak_ptr<HttpRequestDelegate> delegate) { delegate_ = std::move(delegate); }

  // What the answer brought.
  int responseStatusCode() const { return response_ ? response_->statusCode : 0; }
  const std::optional<plat::HTTPURLResponse>& response() const { return response_; }
  // "Content-Length" of the answer, -1 when unknown.
  std::int64_t contentLength() const;
  // The body of an answer that was not written to a file.
  const std::string& responseString() const { return body_; }
  const plat::Error& error() const { return error_; }
  bool isCancelled() const { return cancelled_; }
  bool isExecuting() const { return executing_; }
  bool isFinished() const { return finished_; }

  // Starts the load (once); callbacks come on the main thread.
  void startAsynchronous();
  // Runs the load on the calling thread, which must not be the main thread, and answers whether
  // it succeeded; no delegate is told.
  bool startSynchronous();
  void clearDelegatesAndCancel();

  // The queue's hook: called once on the main thread when the request ends for any reason.
  void setEndHandler(std::function<void(HttpRequest&)> handler) { endHandler_ = std::move(handler); }

 private:
  struct Load;
  void beginLoad(const std::string& url);
  void handleResponse(const plat::HTTPURLResponse& response, std::int64_t keptBytes);
  void handleBytes(std::int64_t bytes);
  void handleCompletion(const plat::Error& transportError, std::string body);
  void fail(plat::Error error);
  // The request as the loading system takes it for `url`.
  plat::URLRequest loadingRequest(const std::string& url) const;
  // After a failed download: its temporary file goes unless a later attempt may continue it.
  void dropPartialFile(const plat::Error& error) const;
  void end();
  bool nextRedirect(const plat::HTTPURLResponse& response, std::string& next, plat::Error& error) const;

  const std::string originalURL_;
  std::string url_;
  std::string method_ = "GET";
  long tag_ = 0;
  plat::Value userInfo_ = plat::Value::dictionary();
  double timeOutSeconds_ = kDefaultTimeOutSeconds;
  bool shouldRedirect_ = true;
  std::vector<std::pair<std::string, std::string>> headers_;
  std::vector<std::pair<std::string, std::string>> postValues_;
  std::int64_t maximumBodyBytes_ = 0;  // 0: the kind's (see maximumBodyBytes)
  std::string destinationPath_;
  std::string temporaryPath_;
  bool allowResume_ = false;
  std::weak_ptr<HttpRequestDelegate> delegate_;
  std::function<void(HttpRequest&)> endHandler_;

  std::shared_ptr<Load> load_;
  std::optional<plat::HTTPURLResponse> response_;
  std::string body_;
  plat::Error error_;
  int redirects_ = 0;
  std::int64_t unreportedKeptBytes_ = 0;
  bool started_ = false;
  bool executing_ = false;
  bool finished_ = false;
  bool cancelled_ = false;
};

}  // namespace appfw
