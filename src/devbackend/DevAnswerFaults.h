#pragma once
// What the backend's HTTP answers meet for a while, as a walk through the app asks: a slow server
// (every answer held back until let go, so what a person does meanwhile lands before any answer
// comes) or a failing one (every request refused with 503 and the error body the client reads).
// The backend owns one and sets its services up inside an Applying scope, as it does its
// unserved record: each HTTP server set up on that thread meanwhile answers through it.
//
//   faults.hold();    // requests wait
//   ...               // the app asks, a person taps on
//   faults.letGo();   // the held answers go out, and every later one at once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <string>

#include "devbackend/DevSessions.h"

namespace httplib {
class Server;
}

class DevAnswerFaults {
 public:
  // A held answer goes out after this long of real time even if never let go: a walk that ended
  // without letting go leaves no server thread waiting for ever.
  static constexpr auto kLongestHold = std::chrono::seconds(60);

  // `clock`: the time the refusals' bodies tell, the backend's own.
  explicit DevAnswerFaults(DevClock clock) : clock_(std::move(clock)) {}

  void hold();
  // Holds only the requests `which` names (by method and path), answering the rest as usual: one
  // slow call (a token's withdrawal) while everything else answers.
  using Which = std::function<bool(const std::string& method, const std::string& path)>;
  void holdOnly(Which which);
  void fail();
  // Answers as usual from now on; the held ones go out now.
  void letGo();
  // The requests held back now.
  std::size_t held() const;

  // Has the server's every request meet the faults set (before its routes run).
  void applyTo(httplib::Server& server);

  class Applying {
   public:
    explicit Applying(DevAnswerFaults& faults);
    ~Applying();
    Applying(const Applying&) = delete;
    Applying& operator=(const Applying&) = delete;

   private:
    DevAnswerFaults* outer_;
  };
  // The faults of the Applying scope standing on this thread; null outside any.
  static DevAnswerFaults* applying();

 private:
  enum class Mode { Answer, Hold, Fail };
  // What a request meets: whether it is to be refused, once any hold on it ended.
  bool refuseAfterHold(const std::string& method, const std::string& path);

  DevClock clock_;
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  Mode mode_ = Mode::Answer;
  Which which_;  // the requests held; none: all of them
  std::size_t held_ = 0;
  std::size_t generation_ = 0;  // moves on at every letGo, which ends every hold begun before it
};
