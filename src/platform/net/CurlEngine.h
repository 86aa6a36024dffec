#pragma once
// One libcurl multi handle that runs every load of the process and keeps their connections for
// reuse. The network thread waits on the handle's sockets (epoll) and its timeout; a thread that
// submits a load while the handle is free drives it itself until the request is sent, so the
// network thread wakes only for the answer. Loads go through the proxies the environment names,
// read once (see ProxyEnvironment). Private to the URL loading module.

#include <memory>

#include "platform/net/URLSessionTaskImpl.h"

namespace plat {

class CurlEngine {
 public:
  static CurlEngine& instance();
  // Whether instance() has made the engine: what an end of all loading asks first, so a process
  // that never loaded does not start the network thread only to stop it.
  static bool started();

  // Starts loading `request` (already seen by the URL protocols) for the task.
  void submit(const std::shared_ptr<URLSessionTask::Impl>& task, std::shared_ptr<const URLRequest> request);
  // Stops the task's transfer, if it runs, and completes it with the cancellation error.
  void cancel(const std::shared_ptr<URLSessionTask::Impl>& task);
  // Completes the task with `error` on the network thread.
  void fail(const std::shared_ptr<URLSessionTask::Impl>& task, Error error);
  // Stops every load that runs now, each completed with the error of a device without a network
  // (kURLErrorNotConnectedToInternet) before it returns (from inside a callback of the engine,
  // once that callback has returned).
  void cutRunning();
  // Stops the network thread once the callback it runs has returned, then ends the loads still
  // running with the cancellation error on the calling thread; a load started afterwards fails at
  // once with it.
  void shutdown();

  ~CurlEngine();
  CurlEngine(const CurlEngine&) = delete;
  CurlEngine& operator=(const CurlEngine&) = delete;

 private:
  CurlEngine();
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace plat
