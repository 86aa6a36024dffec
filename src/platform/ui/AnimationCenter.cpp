/*
 * Holds each started animation as a pending entry with a finish and a main queue timer. The timer,
 * or finishNow, leads to fire, which removes the entry and then runs the finish; cancel and reset
 * drop it unrun. One centre is shared and reset replaces it, so a timer's block checks that its
 * centre is still the current one before using it.
 */
#include "platform/ui/AnimationCenter.h"

#include <algorithm>
#include <memory>

#include "platform/base/ResetRegistry.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/dispatch/ManualClock.h"

namespace plat {

namespace {
std::unique_ptr<AnimationCenter>& slot() {
  static auto center = std::make_unique<AnimationCenter>();
  return center;
}
Duration seconds(double s) {
  return std::chrono::duration_cast<Duration>(std::chrono::duration<double>(std::max(0.0, s)));
}
}  // namespace

AnimationCenter& AnimationCenter::shared() {
  ResetRegistry::addOnce<&AnimationCenter::reset>();
  return *slot();
}

void AnimationCenter::reset() {
  // The old centre's timers are cancelled as it goes.
  slot() = std::make_unique<AnimationCenter>();
}

bool AnimationCenter::clockIsManual() {
  return dynamic_cast<ManualClock*>(&Clock::current()) != nullptr;
}

AnimationCenter::Id AnimationCenter::start(double s, std::function<void()> finish) {
  const Id id = next_++;
  Pending p;
  p.finish = std::move(finish);
  auto main = DispatchQueue::main();
  AnimationCenter* self = this;
  if (clockIsManual()) {
    p.due = Clock::current().monotonic() + seconds(s);
    p.timer = main->schedule(seconds(s), [self, id] {
      if (slot().get() == self) self->fire(id);
    });
  } else {
    p.due = Clock::current().monotonic();
    p.timer = main->schedule(Duration::zero(), [self, id] {
      if (slot().get() == self) self->fire(id);
    });
  }
  pending_.emplace(id, std::move(p));
  return id;
}

void AnimationCenter::fire(Id id) {
  auto it = pending_.find(id);
  if (it == pending_.end()) return;
  // The entry is gone before finish runs, so finish may start or cancel animations or reset the
  // centre; nothing here touches the centre after it.
  auto finish = std::move(it->second.finish);
  it->second.timer.detach();
  pending_.erase(it);
  if (finish) finish();
}

void AnimationCenter::finishNow(Id id) {
  auto it = pending_.find(id);
  if (it == pending_.end()) return;
  // fire only detaches the timer, which would leave it to come due later, so it is cancelled
  // first.
  it->second.timer.cancel();
  fire(id);
}

void AnimationCenter::cancel(Id id) {
  pending_.erase(id);
}

Duration AnimationCenter::remaining() const {
  const Duration now = Clock::current().monotonic();
  // Starting from zero keeps overdue entries from giving a negative time. With 0.3 and 0.5 seconds
  // started together on a manual clock, 0.4 remains after 0.1.
  Duration most = Duration::zero();
  for (const auto& [id, p] : pending_)
    most = std::max(most, p.due - now);
  return most;
}

}  // namespace plat
