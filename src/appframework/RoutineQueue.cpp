/*
 * Holds strong pointers to queued messages and ticks them from one repeating timer. The first add
 * starts the timer, and removing the last message stops it.
 */
#include "appframework/RoutineQueue.h"

#include <algorithm>

#include "appframework/Message.h"
#include "platform/base/ResetRegistry.h"

namespace appfw {

RoutineQueue& RoutineQueue::shared() {
  static RoutineQueue queue;
  plat::ResetRegistry::addOnce<&RoutineQueue::reset>();
  return queue;
}

void RoutineQueue::reset() {
  auto& queue = shared();
  if (queue.timer_) queue.timer_->invalidate();
  queue.timer_.reset();
  // The messages are kept alive here until their queued_ flags are cleared.
  const auto dropped = std::move(queue.messages_);
  queue.messages_.clear();
  for (const auto& message : dropped)
    message->queued_ = false;
}

void RoutineQueue::add(const std::shared_ptr<Message>& message) {
  // Adding a queued message again leaves it in its place.
  if (std::find(messages_.begin(), messages_.end(), message) == messages_.end()) messages_.push_back(message);
  if (!timer_)
    timer_ = plat::Timer::scheduledTimer(plat::Duration(std::chrono::milliseconds(10)), true,
                                         [](plat::Timer&) { RoutineQueue::shared().tick(); });
}

void RoutineQueue::remove(const Message* message) {
  std::erase_if(messages_, [message](const auto& m) { return m.get() == message; });
  if (messages_.empty() && timer_) {
    timer_->invalidate();
    timer_.reset();
  }
}

void RoutineQueue::tick() {
  // A tick may add or remove messages, so the loop walks a copy and skips those no longer queued.
  const auto snapshot = messages_;
  for (const auto& message : snapshot)
    if (message->queued_) message->tick();
}

}  // namespace appfw
