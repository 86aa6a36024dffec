#pragma once
// Internal to the dispatch stand-in: the shared, growing pool of worker threads behind every queue,
// and the count of background work not yet finished (what ManualClock waits for when it settles).

#include <chrono>
#include <functional>
#include <string>

#include "platform/dispatch/RunLoop.h"

namespace plat::detail {

// Runs `job` on a pool thread. A new thread is started whenever every thread is busy, so a task
// that blocks never starves the others.
void postToPool(std::function<void()> job);

// Background work: every queued task and operation counts from the moment it is queued until it
// has finished.
void backgroundWorkQueued();
void backgroundWorkFinished();
std::size_t backgroundWorkOutstanding();
// Waits (real time) until the outstanding count changes or `timeout` passes.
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
