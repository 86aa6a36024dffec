#pragma once
// One answer a caller waits for that a queue's work gives: a load's completion delivered on its
// session's queue, a task's end. The wait goes through the queue's waitUntil, so a caller waiting
// for a serial queue no thread may drain runs that queue itself instead of waiting for ever.
// Copies share one answer: the completion keeps it while the waiter may already have gone.
//
//   plat::QueueAnswer answer(session.delegateQueue());
//   task = session.dataTask(request, [&, answer](...) { ...; answer.give(); });
//   answer.wait();

#include <atomic>
#include <memory>
#include <optional>

#include "platform/dispatch/DispatchQueue.h"

namespace plat {

class QueueAnswer {
 public:
  // `from`: the queue whose work gives the answer.
  explicit QueueAnswer(DispatchQueuePtr from);

  // Tells the waiter the answer is there (from any thread).
  void give() const;
  bool given() const;
  // Until the answer is given.
  void wait() const;
  // Until the answer is given or `bound` of real time has passed: whether it was given.
  bool waitFor(Duration bound) const;

 private:
  struct State {
    DispatchQueuePtr from;
    std::atomic<bool> given{false};
  };
  std::shared_ptr<State> state_;
};

}  // namespace plat
