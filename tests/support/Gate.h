#pragma once
// Holds a server handler (or any other thread) until the test opens it. A closed gate lets a
// waiter through after five seconds, so a test that fails never hangs on it.
//
// A gate is a handle: copies share one state. A loopback handler may start only after the test
// that armed it has ended (the request was recorded, its thread not yet run), so handlers
// capture their gate by value, never by reference to a test's stack or fixture.

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

namespace support {

class Gate {
 public:
  explicit Gate(bool open = false) : state_(std::make_shared<State>()) { state_->open = open; }

  void wait() const {
    State& state = *state_;
    std::unique_lock lock(state.mutex);
    state.changed.wait_for(lock, std::chrono::seconds(5), [&state] { return state.open; });
  }
  void open() const {
    std::lock_guard lock(state_->mutex);
    state_->open = true;
    state_->changed.notify_all();
  }
  void close() const {
    std::lock_guard lock(state_->mutex);
    state_->open = false;
  }

 private:
  struct State {
    std::mutex mutex;
    std::condition_variable changed;
    bool open = false;
  };
  std::shared_ptr<State> state_;
};

}  // namespace support
