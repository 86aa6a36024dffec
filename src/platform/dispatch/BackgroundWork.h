#pragma once
// The process's background work as a whole: every task queued on a serial or concurrent queue and
// every queued operation, from the moment it is queued until it has finished. Before the state
// such work reports to goes (the process-wide resets, the end of the process), the work is let
// finish, so no job outlives the objects it reports to.

#include <chrono>
#include <cstdint>

namespace plat {

class BackgroundWork {
 public:
  static constexpr std::chrono::seconds kFinishBound{10};

  // Waits (real time, at most `bound`) until no background work is left. On the main thread the
  // main queue runs meanwhile, so a job that waits for it, or whose answer it carries, finishes
  // and is answered while its owner still exists. Answers whether the work finished; when it did
  // not, a line on standard error says how much is left.
  static bool finish(std::chrono::milliseconds bound = kFinishBound);

  // Sessions of work (a signed-in user's): a task or operation counts in the session current when
  // it is queued, or, queued by a background task, in that task's session. Begins a new session
  // and answers it; what was queued before stays in the earlier one.
  static std::uint64_t beginSession();
  // Like finish, for the work of `session` only: the rest of the process's work goes on.
  static bool finishSession(std::uint64_t session, std::chrono::milliseconds bound = kFinishBound);
  static constexpr std::chrono::seconds kJoinBound{30};
  // Waits until every task of `session` has finished, at most `bound` (real time), running the
  // main queue meanwhile when called on the main thread: for the end of a session whose work must
  // not outlive what it reports to. Work that stops making progress is named on standard error,
  // and so is what is left when the bound passes; answers whether the work finished.
  static bool joinSession(std::uint64_t session, std::chrono::milliseconds bound = kJoinBound);

  // Whether a wait of this class runs the main queue now. The step that waits must not be entered
  // again from a task the wait runs: a wait asked for meanwhile answers false at once without
  // running anything, and input and sign-in or sign-out events that come meanwhile are refused
  // by their handlers.
  static bool waiting();
};

}  // namespace plat
