#pragma once
// Loads URL requests over HTTP and HTTPS. Every session shares one engine: a libcurl multi
// handle driven by a network thread of its own, which keeps connections (and their TLS sessions)
// open for reuse between requests.
//
// A task is made suspended; `resume` offers its request to the registered URL protocols on the
// calling thread (see URLProtocol) and hands what they leave to the engine: when the engine is
// free the calling thread sends it at once (over a kept connection that is a write on its
// socket), else the network thread does; the network thread waits for every answer. Redirects are
// followed by the session itself (at most 16): the request that follows is built from the
// previous one as it was before the URL protocols edited it, with the new address; it goes
// through the URL protocols again, and loses "Authorization", "Cookie", "Proxy-Authorization"
// and "Host" when it leaves the host the previous request was meant for. 301, 302 and 303 answers
// to anything but GET and HEAD turn the request into a GET without body.
//
// Nothing is stored in a URL cache and no cookie storage exists; responses with a compressed
// content encoding are decoded.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/base/Error.h"
#include "platform/base/Value.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/net/HTTPURLResponse.h"
#include "platform/net/URLRequest.h"

namespace plat {

// What a running load reports. Callbacks run on the network thread, or, for what libcurl finds
// at once while the task starts (a request refused before it is sent, rarely an answer already
// there), on the thread that resumed the task; none may block. All are optional. Order: redirects, the
// response, data and progress, then completion, once.
struct URLLoadCallbacks {
  // The request that follows a redirect (already built as described above, before the URL
  // protocols see it); answering nothing stops there and makes the redirect the answer.
  std::function<std::optional<URLRequest>(URLRequest next, const HTTPURLResponse& redirect)>
      willPerformRedirection;
  std::function<void(const HTTPURLResponse& response)> didReceiveResponse;
  // Told in its place when set, for a caller that keeps the response: it shares the task's
  // instead of copying it.
  std::function<void(const std::shared_ptr<const HTTPURLResponse>& response)> didReceiveKeptResponse;
  std::function<void(const std::uint8_t* bytes, std::size_t size)> didReceiveData;
  // Body bytes sent in this step, sent so far, and the body's size.
  std::function<void(std::int64_t bytesSent, std::int64_t totalSent, std::int64_t totalExpected)>
      didSendBodyData;
  // An empty error on success; the cancellation error (code -999) after cancel().
  std::function<void(const Error& error)> didComplete;
  // Held with the callbacks until the task is freed, for callbacks that reach it through a plain
  // pointer (which fits in the callback without an allocation of its own).
  std::shared_ptr<const void> owner;
};

class URLSessionTask {
 public:
  enum class State { Suspended, Running, Canceling, Completed };
  struct Impl;

  // A task is the handle its state holds (the two are made in one block): it is shared, never
  // copied.
  explicit URLSessionTask(Impl& impl) : impl_(&impl) {}
  URLSessionTask(const URLSessionTask&) = delete;
  URLSessionTask& operator=(const URLSessionTask&) = delete;

  // Starts the load (once; later calls do nothing).
  void resume();
  // Stops the load; it completes with the cancellation error unless it already completed.
  void cancel();

  State state() const;
  std::uint64_t taskIdentifier() const;
  const URLRequest& originalRequest() const;
  // The request as last sent (after the URL protocols), or the original before the start.
  URLRequest currentRequest() const;
  std::optional<HTTPURLResponse> response() const;
  Error error() const;
  std::int64_t countOfBytesReceived() const;
  std::int64_t countOfBytesSent() const;

 private:
  Impl* impl_;
};

class URLSession {
 public:
  using DataCompletion = std::function<void(Data data, std::optional<HTTPURLResponse> response, Error error)>;
  // `location` is a file that exists only while the completion runs: move it to keep it.
  using DownloadCompletion =
      std::function<void(std::string location, std::optional<HTTPURLResponse> response, Error error)>;

  static std::shared_ptr<URLSession> shared();
  // Ends the process's loading, for its last steps: the network thread stops once the callback it
  // runs has returned, the loads still running end with the cancellation error on the calling
  // thread, and one started afterwards fails at once with it. No callback then runs on the
  // network thread while the process's statics go.
  static void endAllLoading();
  // Loads resumed in this process whose completion has not returned yet: once it is 0, every
  // answer has been handed on to the queue its caller named (a wait for a quiet screen).
  static std::size_t loadsRunning();
  // Loads resumed in this process so far (what a moment's wait started).
  static std::uint64_t loadsStarted();
  // Writes (loads of any method but GET and HEAD) resumed in this process so far. A layer that
  // lets a GET share the answer of one still running does so only while this has not moved since
  // that one began: a GET asked after a write is answered after it.
  static std::uint64_t writesStarted();
  // Told every answer that completes without error, with its request, its HTTP status (0 when
  // the answer had none, a file's) and its whole body, on the network thread (it must not
  // block): a harness that reads what the app was answered, and tells a refusal from data. None
  // by default; setting one only holds for loads resumed afterwards.
  using AnswerWitness = std::function<void(const URLRequest& request, int status, const std::string& body)>;
  static void setAnswerWitness(AnswerWitness witness);
  // Completion handlers run on `delegateQueue`, a serial queue of the session's own by default.
  explicit URLSession(DispatchQueuePtr delegateQueue = nullptr);

  const DispatchQueuePtr& delegateQueue() const { return delegateQueue_; }

  std::shared_ptr<URLSessionTask> dataTask(URLRequest request, URLLoadCallbacks callbacks) const;
  // The same for a request already made in a block of its own, which the task then shares;
  // `maximumBodyLength` (when not 0) stands for the bound of every request of the load that leaves
  // its own at 0, redirects included.
  std::shared_ptr<URLSessionTask> dataTask(std::shared_ptr<const URLRequest> request,
                                           URLLoadCallbacks callbacks,
                                           std::int64_t maximumBodyLength = 0) const;
  std::shared_ptr<URLSessionTask> dataTask(URLRequest request, DataCompletion completion) const;
  // Sends `body` as the request's body.
  std::shared_ptr<URLSessionTask> uploadTask(URLRequest request, Data body, DataCompletion completion) const;
  // Writes the response body to a temporary file.
  std::shared_ptr<URLSessionTask> downloadTask(URLRequest request, DownloadCompletion completion) const;

 private:
  DispatchQueuePtr delegateQueue_;
};

}  // namespace plat
