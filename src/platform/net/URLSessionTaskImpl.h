#pragma once
// The state of one session task, shared by the task, its session and the network engine.
// Private to the URL loading module.

#include <atomic>
#include <chrono>
#include <mutex>

#include "platform/net/URLSession.h"

namespace plat {

struct URLSessionTask::Impl : std::enable_shared_from_this<URLSessionTask::Impl> {
  Impl(std::shared_ptr<const URLRequest> request, URLLoadCallbacks&& callbacks,
       std::int64_t maximumBodyLength = 0);
  // A task dropped without completing (its engine gone) stops counting as running.
  ~Impl();

  // Runs the URL protocols on the calling thread and hands the result to the engine.
  void startLoad(std::shared_ptr<const URLRequest> request);
  // Records the response and tells the callbacks (network thread).
  void deliverResponse(HTTPURLResponse response);
  void deliverData(const std::uint8_t* bytes, std::size_t size);
  void deliverSent(std::int64_t step, std::int64_t total, std::int64_t expected);
  // Completes once: later calls do nothing.
  void complete(const Error& error);
  bool cancelRequested() const { return cancelRequested_.load(); }

  const std::uint64_t identifier;
  // Shared with the engine's transfer while no URL protocol changes it on its way out.
  const std::shared_ptr<const URLRequest> original;
  const URLLoadCallbacks callbacks;
  // The body bound of every hop whose request leaves its own at 0 (0: the requests' default).
  const std::int64_t maximumBodyLength;
  std::atomic<int> redirects{0};
  // When the load was resumed: a call's whole bound counts from here, over every hop.
  std::chrono::steady_clock::time_point startedAt{};

  mutable std::mutex mutex;
  State state = State::Suspended;
  // As last sent, after the URL protocols (shared with the engine's transfer); none before.
  std::shared_ptr<const URLRequest> current;
  // The same request before the URL protocols saw it, when it is not the original (a redirect).
  std::optional<URLRequest> unprepared;
  std::shared_ptr<const HTTPURLResponse> response;
  Error error;
  // Written by the engine's holder, read by anyone: counts that need no lock of their own.
  std::atomic<std::int64_t> received{0};
  std::atomic<std::int64_t> sent{0};
  std::int64_t redirectBodyBytes = 0;  // body bytes of the redirects followed so far
  std::atomic<bool> cancelRequested_{false};
  // Counted in URLSession::loadsRunning(): resumed, its completion not yet returned.
  std::atomic<bool> counted{false};
  // The body so far, kept only while an answer witness is set (see URLSession::setAnswerWitness).
  bool witnessed = false;
  std::string body;
  // What the session hands out: shared with this state, not holding it.
  URLSessionTask handle{*this};
};

}  // namespace plat
