#pragma once
// The queue every message lives in from send() to its final state, advanced by a repeating
// 0.01 s timer on the main queue that runs while the queue holds messages.

#include <memory>
#include <vector>

#include "platform/dispatch/Timer.h"

namespace appfw {

class Message;

class RoutineQueue {
 public:
  static RoutineQueue& shared();

  void add(const std::shared_ptr<Message>& message);
  void remove(const Message* message);
  std::vector<std::shared_ptr<Message>> messages() const { return messages_; }
  bool timerRunning() const { return timer_ != nullptr; }

 private:
  static void reset();
  void tick();

  std::vector<std::shared_ptr<Message>> messages_;
  std::shared_ptr<plat::Timer> timer_;
};

}  // namespace appfw
