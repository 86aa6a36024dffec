/*
 * Scans the shared message queue for unfinished calls of a class, and sends either at once or from
 * a repeating main-queue timer.
 */
#include "elearning/questions/service/ZUQSaveGate.h"

#include "appframework/Message.h"
#include "elearning/shell/core/ApiRoutine.h"
#include "platform/dispatch/DispatchQueue.h"

bool ZUQSaveGate::pending(std::string_view responseClass) {
  for (const auto& message : appfw::Message::queuedMessages()) {
    const auto* routine = dynamic_cast<const ApiRoutine*>(message.get());
    if (routine && routine->isQueued() && routine->isResClass(responseClass)) return true;
  }
  return false;
}

void ZUQSaveGate::whenSaved(std::string saveClass, std::function<void()> send) {
  timer_.cancel();
  if (!pending(saveClass)) {
    send();
    return;
  }
  // The limit is fixed once on the monotonic clock, so changes of the wall clock neither shorten
  // nor stretch the wait.
  const plat::Duration deadline = plat::Clock::current().monotonic() + kLongestWait;
  timer_ = plat::DispatchQueue::main()->scheduleRepeating(
      kPollInterval, kPollInterval,
      [this, saveClass = std::move(saveClass), send = std::move(send), deadline] {
        if (pending(saveClass) && plat::Clock::current().monotonic() < deadline) return;
        const auto go = send;  // cancelling ends this task's ownership of its captures
        // The timer is cancelled before the call, so a send that starts a new wait on this gate
        // keeps that wait's timer.
        timer_.cancel();
        go();
      });
}
