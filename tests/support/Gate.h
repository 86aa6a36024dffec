#pragma once
// Holds a server handler (or any other thread) until the test opens it. The gate has no time of
// its own: a loaded machine could outlast any, and let the answer through while the test still
// meant to hold it. So that a test that fails never hangs on it, every closed gate opens once the
// running test has failed, and at the end of each test (the test program's listener,
// support/TestMain.cpp, calls openAll).
//
// A test that passes while one of a server's handlers still waits at a gate it never opened
// would hang in the server's stop, which joins the handlers, long before the end of the test: so
// the servers mark their handler threads (Gate::HeldBy), and their stop opens every gate one of
// their threads waits at, failing the test with where that gate was made.
//
// A gate is a handle: copies share one state. A loopback handler may start only after the test
// that armed it has ended (the request was recorded, its thread not yet run), so handlers
// capture their gate by value, never by reference to a test's stack or fixture.

#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <source_location>
#include <string>
#include <string_view>
#include <vector>

namespace support {

class Gate {
 public:
  explicit Gate(bool open = false, std::source_location made = std::source_location::current())
      : state_(std::make_shared<State>()) {
    state_->open = open;
    state_->made = std::string(made.file_name()) + ":" + std::to_string(made.line());
    auto& all = gates();
    std::lock_guard lock(all.mutex);
    std::erase_if(all.states, [](const std::weak_ptr<State>& s) { return s.expired(); });
    all.states.push_back(state_);
  }

  void wait() const {
    State& state = *state_;
    const void* holder = currentHolder();
    // A thread of a holder whose stop has begun comes to the gate after that stop looked: the
    // stop is waiting for it, and only the test could have opened the gate.
    if (holder && isReleased(holder)) {
      if (!state.isOpen())
        ADD_FAILURE() << "the gate made at " << state.made
                      << " was reached by a thread its holder's stop waits for: the test never opened it";
      return;
    }
    std::unique_lock lock(state.mutex);
    state.holders.push_back(holder);
    state.changed.wait(lock, [&state] { return state.open; });
    state.holders.erase(std::find(state.holders.begin(), state.holders.end(), holder));
  }
  void open() const { state_->letThrough(); }
  void close() const {
    std::lock_guard lock(state_->mutex);
    state_->open = false;
  }

  // Marks the running thread, while it lives, as one of `holder`'s (a server's handler thread).
  class HeldBy {
   public:
    explicit HeldBy(const void* holder) : before_(currentHolder()) { currentHolder() = holder; }
    ~HeldBy() { currentHolder() = before_; }
    HeldBy(const HeldBy&) = delete;
    HeldBy& operator=(const HeldBy&) = delete;

   private:
    const void* before_;
  };

  // Opens every gate there is: what the end of a test and a failure of one do.
  static void openAll() {
    for (const auto& state : live())
      state->letThrough();
  }

  // Opens every closed gate a thread of `holder` waits at, and fails the running test for each:
  // `what` (a server's stop) is about to wait for those threads, and only the test could have let
  // them go.
  static void releaseHeldBy(const void* holder, std::string_view what) {
    {
      auto& all = gates();
      std::lock_guard lock(all.mutex);
      all.released.push_back(holder);
    }
    for (const auto& state : live()) {
      std::size_t held = 0;
      {
        std::lock_guard lock(state->mutex);
        if (!state->open)
          held = static_cast<std::size_t>(std::count(state->holders.begin(), state->holders.end(), holder));
      }
      if (held == 0) continue;
      ADD_FAILURE() << "the gate made at " << state->made << " still held " << held << " thread(s) when "
                    << what << " waited for them: the test never opened it";
      state->letThrough();
    }
  }
  // Once the holder's threads are done (its stop joined them): another holder may come to have
  // its address.
  static void forgetHolder(const void* holder) {
    auto& all = gates();
    std::lock_guard lock(all.mutex);
    std::erase(all.released, holder);
  }

 private:
  struct State {
    std::mutex mutex;
    std::condition_variable changed;
    bool open = false;
    std::string made;
    std::vector<const void*> holders;  // of each thread waiting now
    bool isOpen() {
      std::lock_guard lock(mutex);
      return open;
    }
    void letThrough() {
      std::lock_guard lock(mutex);
      open = true;
      changed.notify_all();
    }
  };
  struct All {
    std::mutex mutex;
    std::vector<std::weak_ptr<State>> states;
    std::vector<const void*> released;  // holders whose stop has begun
  };
  static bool isReleased(const void* holder) {
    auto& all = gates();
    std::lock_guard lock(all.mutex);
    return std::find(all.released.begin(), all.released.end(), holder) != all.released.end();
  }
  static All& gates() {
    static All all;
    return all;
  }
  static std::vector<std::shared_ptr<State>> live() {
    std::vector<std::shared_ptr<State>> states;
    auto& all = gates();
    std::lock_guard lock(all.mutex);
    for (const auto& s : all.states)
      if (auto state = s.lock()) states.push_back(std::move(state));
    return states;
  }
  static const void*& currentHolder() {
    thread_local const void* holder = nullptr;
    return holder;
  }
  std::shared_ptr<State> state_;
};

}  // namespace support
