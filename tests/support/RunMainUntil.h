#pragma once
// The one bounded wait of the tests: lets queued work run until a condition holds, or gives up
// after `bound` of real time (false, so the test fails instead of hanging). Time on a manual
// clock is never moved here: a test that means a retry or a timeout advances the clock itself.
// In a program a test started (support/ChildProcess) the bound is that test's: a wait there lasts
// until its condition holds or the test that waits for the program has gone (see
// boundedByParent), so a wait meant to end unmet has no place in such a program.
//
//   ASSERT_TRUE(support::runMainUntil([&] { return done.load(); }));
//   ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [&] { return signedIn(); }, 5s));
//   ASSERT_TRUE(support::runMainUntil(support::Pump::None, [&] { return connects == 1; }));
//   ASSERT_TRUE(support::runMainUntil(support::Pump::OtherProgram, [&] { return copy.shows("Hi"); }, 60s));

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>

#include "platform/dispatch/Clock.h"

namespace support {

// What runs between two looks at the condition. Off the main thread nothing is run: the wait
// only yields.
enum class Pump {
  // Work on other threads only (sockets, servers, background queues): yield.
  None,
  // Another program, looked at through requests that cost it work (its screen page): a short
  // pause between looks, so the looking does not take the machine from the program.
  OtherProgram,
  // The main queue: drained (on a real clock, run for a millisecond, its timers with it).
  MainQueue,
  // On a manual clock, the whole process settles: the main queue, background queues and the
  // timers already due. Without a manual clock, as MainQueue.
  Settle,
};

bool runMainUntil(Pump pump, const std::function<bool()>& done,
                  std::chrono::milliseconds bound = std::chrono::seconds(10));

// This program was started by a test (support/ChildProcess) that is still there, waiting for what
// it says: that test bounds it, and stops it once its own wait ends. Two bounds of real time, the
// program's inside the test's, would fail a loaded machine at the shorter one with nothing said;
// so each wait here, the one bounded wait and any other (a condition variable's), goes on past
// its own bound while this holds.
bool boundedByParent();

// A condition variable's wait for `done`, bounded as the one bounded wait is: for a test's server
// that hears its own changes.
template <class Done>
bool waitBounded(std::condition_variable& changed, std::unique_lock<std::mutex>& lock,
                 std::chrono::milliseconds bound, Done done) {
  if (changed.wait_for(lock, bound, done)) return true;
  while (boundedByParent())
    if (changed.wait_for(lock, std::chrono::seconds(1), done)) return true;
  return false;
}

// On a manual clock, as Pump::Settle; and whenever a look finds `done` unmet while `mayMove`
// holds (nothing the condition waits for is on its way in real time), the clock moves to the next
// due timer. Simulated time so moves by the delays the work itself set, however often the wait
// looks. Without a manual clock, as Pump::MainQueue.
//
//   ASSERT_TRUE(support::runMainUntilTimersDue([&] { return shown(); },
//                                               [] { return transfersInFlight() == 0; }));
bool runMainUntilTimersDue(const std::function<bool()>& done, const std::function<bool()>& mayMove = {},
                           std::chrono::milliseconds bound = std::chrono::seconds(10));

// How much the app has sent off the main thread that is still to come back to it: background
// tasks and operations queued or running (a picture decoded, a file read) and loads whose answer
// is not yet handed to the queue that takes it (a picture's decode in its answer included). What
// every wait for "nothing in flight" reads, and what a manual clock that awaits answers
// (ManualClock::setAwaited) is given.
std::size_t sentOffMain();

// Nothing is left to run at the current time: the main queue is empty, nothing sent off the main
// thread is still to come back (sentOffMain) and no timer of a manual clock is due. What a wait for
// queued work to finish waits for, after whatever else it runs between looks (a layout pass, the
// animations):
//
//   ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [&] {
//     ui.settle();
//     return support::nothingLeftToRun();
//   }));
bool nothingLeftToRun();

// The main queue holds no task: what a check of the main thread's own work waits for while a
// test holds background work back on purpose.
bool mainQueueIdle();

// On a manual clock, lets `span` of simulated time pass a due timer at a time: the clock moves to
// each timer that falls due within the span in turn, then to its end. `atEach` is asked before the
// first move and after each (it waits for what the moved clock started, through the bounded wait,
// and looks); the walk stops at the first false, which it answers. A check that something never
// happens within a delay so sees every state the screen passes through, however fast the machine.
// `walked`, when given, tells how much of the span passed before the walk ended: all of it only
// when it answers true, none when the first look was false (a walk that let no time pass).
bool walkClock(plat::Duration span, const std::function<bool()>& atEach, plat::Duration* walked = nullptr);

// Until a queue of operations has run every operation handed to it, through the bounded wait:
// what a fixture waits for before it goes on (the container's components initialised, say).
//
//   ASSERT_TRUE(support::runUntilFinished(manager->initializeQueue()));
template <class OperationQueue>
bool runUntilFinished(const OperationQueue& queue,
                      std::chrono::milliseconds bound = std::chrono::seconds(10)) {
  return runMainUntil(
      Pump::None, [&] { return queue.operationCount() == 0; }, bound);
}

inline bool runMainUntil(const std::function<bool()>& done,
                         std::chrono::milliseconds bound = std::chrono::seconds(10)) {
  return runMainUntil(Pump::MainQueue, done, bound);
}

}  // namespace support
