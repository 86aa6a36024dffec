#pragma once
// The network thread: one libcurl multi handle that runs every load of the process and keeps
// their connections for reuse. Private to the URL loading module.

#include <memory>

#include "platform/net/URLSessionTaskImpl.h"

namespace plat {

class CurlEngine {
 public:
  static CurlEngine& instance();

  // Starts loading `request` (already seen by the URL protocols) for the task.
  void submit(const std::shared_ptr<URLSessionTask::Impl>& task, URLRequest request);
  // Stops the task's transfer, if it runs, and completes it with the cancellation error.
  void cancel(const std::shared_ptr<URLSessionTask::Impl>& task);
  // Completes the task with `error` on the network thread.
  void fail(const std::shared_ptr<URLSessionTask::Impl>& task, Error error);

  ~CurlEngine();
  CurlEngine(const CurlEngine&) = delete;
  CurlEngine& operator=(const CurlEngine&) = delete;

 private:
  CurlEngine();
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace plat
