#pragma once
// Owns a scheduled task or repeating timer: cancel() or destruction stops it; a task that has
// begun runs to its end. Moving hands the ownership over.

#include <memory>

namespace plat {

class TimerHandle {
 public:
  struct State;

  TimerHandle() = default;
  explicit TimerHandle(std::shared_ptr<State> state) : state_(std::move(state)) {}
  TimerHandle(TimerHandle&&) noexcept = default;
  TimerHandle& operator=(TimerHandle&& other) noexcept {
    if (this != &other) {
      cancel();
      state_ = std::move(other.state_);
    }
    return *this;
  }
  TimerHandle(const TimerHandle&) = delete;
  TimerHandle& operator=(const TimerHandle&) = delete;
  ~TimerHandle() { cancel(); }

  void cancel();
  // Whether the task can still run (scheduled and neither fired once-only, nor cancelled).
  bool active() const;
  // Lets the task run without an owner (as `after` does).
  void detach() { state_.reset(); }

 private:
  std::shared_ptr<State> state_;
};

}  // namespace plat
