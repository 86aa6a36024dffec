/*
 * Schedules calls on the main queue and keeps their timer handles, so that dropping the handles
 * cancels whatever is still waiting.
 */
#include "uikit/media/browser/QYVDelayedCalls.h"

#include <algorithm>
#include <chrono>

#include "platform/dispatch/DispatchQueue.h"

void QYVDelayedCalls::perform(double seconds, std::function<void()> call) {
  // Sheds the handles of calls that are over; otherwise the list would grow with each call.
  std::erase_if(pending_, [](const plat::TimerHandle& h) { return !h.active(); });
  const auto delay = std::chrono::duration_cast<plat::Duration>(std::chrono::duration<double>(seconds));
  pending_.push_back(plat::DispatchQueue::main()->schedule(delay, std::move(call)));
}

std::size_t QYVDelayedCalls::pendingCount() const {
  return static_cast<std::size_t>(
      std::count_if(pending_.begin(), pending_.end(), [](const plat::TimerHandle& h) { return h.active(); }));
}
