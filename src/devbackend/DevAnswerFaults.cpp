/*
 * Makes a server hold back its answers or refuse them with 503 on demand. The mode, set from other
 * threads under the mutex, is consulted before routing, so a refused request never reaches its
 * handler.
 */
#include "devbackend/DevAnswerFaults.h"

#include "devbackend/DevHttp.h"

namespace {

thread_local DevAnswerFaults* applyingNow = nullptr;

}  // namespace

void DevAnswerFaults::hold() {
  std::lock_guard lock(mutex_);
  mode_ = Mode::Hold;
  which_ = nullptr;
}

void DevAnswerFaults::holdOnly(Which which) {
  std::lock_guard lock(mutex_);
  mode_ = Mode::Hold;
  which_ = std::move(which);
}

void DevAnswerFaults::fail() {
  std::lock_guard lock(mutex_);
  mode_ = Mode::Fail;
  which_ = nullptr;
}

void DevAnswerFaults::letGo() {
  {
    std::lock_guard lock(mutex_);
    mode_ = Mode::Answer;
    which_ = nullptr;
    ++generation_;
  }
  changed_.notify_all();
}

std::size_t DevAnswerFaults::held() const {
  std::lock_guard lock(mutex_);
  return held_;
}

bool DevAnswerFaults::refuseAfterHold(const std::string& method, const std::string& path) {
  std::unique_lock lock(mutex_);
  if (mode_ == Mode::Hold) {
    // The filter runs under the mutex, so it must not call back into this object.
    if (which_ && !which_(method, path)) return false;
    // Waiting for a new generation, not a mode, frees a request even if hold() follows letGo() at
    // once. Released or timed out, it is then served normally.
    const auto began = generation_;
    ++held_;
    changed_.wait_for(lock, kLongestHold, [&] { return generation_ != began; });
    --held_;
    return false;
  }
  return mode_ == Mode::Fail;
}

void DevAnswerFaults::applyTo(httplib::Server& server) {
  server.set_pre_routing_handler([this](const httplib::Request& in, httplib::Response& out) {
    if (!refuseAfterHold(in.method, in.path)) return httplib::Server::HandlerResponse::Unhandled;
    DevHttp::refuse(out, 503, "SERVER/UNAVAILABLE", "the service is unavailable for a while", clock_());
    return httplib::Server::HandlerResponse::Handled;
  });
}

// The outer pointer is restored on destruction, so scopes nest, each on its own thread.
DevAnswerFaults::Applying::Applying(DevAnswerFaults& faults) : outer_(applyingNow) {
  applyingNow = &faults;
}

DevAnswerFaults::Applying::~Applying() {
  applyingNow = outer_;
}

DevAnswerFaults* DevAnswerFaults::applying() {
  return applyingNow;
}
