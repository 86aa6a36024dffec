#pragma once
// Holds a server handler (or any other thread) until the test opens it. The gate has no time of
// its own: a loaded machine could outlast any, and let the answer through while the test still
// meant to hold it. So that a test that fails never hangs on it, every closed gate opens once the
// running test has failed, and at the end of each test (the test program's listener,
// support/TestMain.cpp, calls openAll).
//
// A gate is a handle: copies share one state. A loopback handler may start only after the test
// that armed it has ended (the request was recorded, its thread not yet run), so handlers
// capture their gate by value, never by reference to a test's stack or fixture.

#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

namespace support {

class Gate {
 public:
  explicit Gate(bool open = false) : state_(std::make_shared<State>()) {
    state_->open = open;
    auto& all = gates();
    std::lock_guard lock(all.mutex);
    std::erase_if(all.states, [](const std::weak_ptr<State>& s) { return s.expired(); });
    all.states.push_back(state_);
  }

  void wait() const {
    State& state = *state_;
    std::unique_lock lock(state.mutex);
    state.changed.wait(lock, [&state] { return state.open; });
  }
  void open() const { state_->letThrough(); }
  void close() const {
    std::lock_guard lock(state_->mutex);
    state_->open = false;
  }

  // Opens every gate there is: what the end of a test and a failure of one do.
  static void openAll() {
    std::vector<std::shared_ptr<State>> open;
    {
      auto& all = gates();
      std::lock_guard lock(all.mutex);
      for (const auto& s : all.states)
        if (auto state = s.lock()) open.push_back(std::move(state));
    }
    for (const auto& state : open)
      state->letThrough();
  }

 private:
  struct State {
    std::mutex mutex;
    std::condition_variable changed;
    bool open = false;
    void letThrough() {
      std::lock_guard lock(mutex);
      open = true;
      changed.notify_all();
    }
  };
  struct All {
    std::mutex mutex;
    std::vector<std::weak_ptr<State>> states;
  };
  static All& gates() {
    static All all;
    return all;
  }
  std::shared_ptr<State> state_;
};

}  // namespace support
