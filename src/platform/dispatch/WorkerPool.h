#pragma once
// Internal to the dispatch stand-in: the shared, growing pool of worker threads behind every queue,
// and the count of background work not yet finished (what ManualClock waits for when it settles).

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/dispatch/RunLoop.h"

namespace plat::detail {

// Runs `job` on a pool thread. A new thread is started whenever every thread is busy, so a task
// that blocks seldom starves the others; past the pool's bound, or when the system refuses a
// thread, the job waits for a thread there is (with none at all, until a later job gets one).
void postToPool(std::function<void()> job);
// Runs a serial queue's drain on a pool thread: before any job waiting, and on a thread started
// past the bound when none is idle, so a queue's drain never waits behind jobs that wait for it.
// Answers whether a thread took the drain or was started for it: false when the system refused one
// (the drain then waits for a thread that frees, and the queue's waiting callers may run it).
bool postDrainToPool(std::function<void()> drain);
// The names of the pool threads running a job at this moment (for reports of stuck work).
std::vector<std::string> busyPoolThreads();
// How many posted jobs no thread has taken yet (past the bound, or with threads refused).
std::size_t poolJobsWaiting();

// Background work: every queued task and operation counts from the moment it is queued until it
// has finished. Each counts in a session: the one of the background task that queues it, or the
// current session when it is queued from elsewhere. Queued answers its session, which its finish
// passes back; a task runs inside a WorkSessionScope of it.
std::uint64_t backgroundWorkQueued();
void backgroundWorkFinished(std::uint64_t session);
std::size_t backgroundWorkOutstanding();
std::size_t backgroundWorkOutstanding(std::uint64_t session);
// How many tasks and operations have finished since the process began: work that keeps queueing
// more holds the outstanding count still while it finishes task after task.
std::uint64_t backgroundWorkFinishedSoFar();
std::uint64_t currentWorkSession();
std::uint64_t beginWorkSession();

class WorkSessionScope {
 public:
  explicit WorkSessionScope(std::uint64_t session);
  ~WorkSessionScope();
  WorkSessionScope(const WorkSessionScope&) = delete;
  WorkSessionScope& operator=(const WorkSessionScope&) = delete;

 private:
  std::optional<std::uint64_t> outer_;
};
// Waits (real time) until the outstanding count changes, a task finishes, or `timeout` passes.
void waitForBackgroundChange(std::chrono::milliseconds timeout);

// Names the calling thread (the platform keeps 15 characters).
void setThreadName(const std::string& name);

// Runs main-queue tasks until none is left (on the calling thread); answers how many ran.
std::size_t drainMainQueue();
bool mainQueueEmpty();

}  // namespace plat::detail

namespace plat::detail {
// Waits (real time) until a main-queue task is queued or the run loop is woken.
void waitForMainTask(std::chrono::nanoseconds d);
void wakeMainQueue();
// Counts the answers expected on the main queue soon (see RunLoop::ExpectedAnswer).
void mainAnswerExpected(int change);
void setAnswerWatch(const RunLoop::AnswerWatch* watch);
}  // namespace plat::detail
