#pragma once
// Keeps time for everything the UI animates: view animations, transitions of controllers,
// scrolling, keyed layer animations. Each one finishes after its time on the manual clock, or on
// the next turn of the main queue when the clock is the real one. Main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "platform/dispatch/Clock.h"
#include "platform/dispatch/TimerHandle.h"

namespace plat {

class AnimationCenter {
 public:
  using Id = std::uint64_t;

  // A record of a view animation that was started (tests read what a screen animated).
  struct Record {
    double duration = 0;
    double delay = 0;
    unsigned options = 0;
    const char* kind = "animate";  // "animate", "spring", "keyframes", "transition"
    // The spring's damping ratio and initial velocity (0 for the other kinds).
    double damping = 0;
    double velocity = 0;
  };

  static AnimationCenter& shared();
  // Drops every pending animation without finishing it and forgets the records (tests).
  static void reset();

  // `finish` runs after `seconds`. Answers an id for finishNow and cancel.
  Id start(double seconds, std::function<void()> finish);
  // Runs the finish of a pending animation at once; nothing when it is done already.
  void finishNow(Id id);
  void cancel(Id id);
  bool isPending(Id id) const { return pending_.count(id) != 0; }
  std::size_t pendingCount() const { return pending_.size(); }
  // How long until the last pending animation is due (0 when none).
  Duration remaining() const;
  // Whether the current clock is a manual clock.
  static bool clockIsManual();

  void record(Record r) { records_.push_back(r); }
  const std::vector<Record>& records() const { return records_; }

 private:
  struct Pending {
    Duration due;
    std::function<void()> finish;
    TimerHandle timer;
  };
  void fire(Id id);

  Id next_ = 1;
  std::map<Id, Pending> pending_;
  std::vector<Record> records_;
};

}  // namespace plat
