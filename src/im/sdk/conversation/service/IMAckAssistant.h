#pragma once
// Acknowledges arrived messages to the server: at most once a second, always for the highest
// inbox id seen so far, never for a lower id than one already acknowledged. The state lives on
// the serial queue "IMAck.queue"; the timer fires one second after creation and then every
// second for the assistant's lifetime. An acknowledgement that fell due while the connection
// was down never reached the server, so after each sign-in the highest id is sent once more.

#include <cstdint>
#include <memory>

#include "platform/dispatch/DispatchQueue.h"

class IMCoreSender;
namespace plat {
class Timer;
}

class IMAckAssistant : public std::enable_shared_from_this<IMAckAssistant> {
 public:
  static constexpr const char* kQueueLabel = "IMAck.queue";

  static std::shared_ptr<IMAckAssistant> create();
  ~IMAckAssistant();
  IMAckAssistant(const IMAckAssistant&) = delete;
  IMAckAssistant& operator=(const IMAckAssistant&) = delete;

  // Takes the sender the first time one is given; later ones are ignored.
  void setSender(std::weak_ptr<IMCoreSender> sender);
  // Remembers the inbox id when it is above the highest seen so far.
  void ackMessage(std::uint64_t inboxId);
  // The connection is signed in again: the highest id seen is due once more.
  void connectionRestored();
  // The timer's work: sends one acknowledgement when one is due.
  void checkMsgId();

  // Read on the queue (tests).
  std::uint64_t latestMsgId() const;

 private:
  IMAckAssistant();
  void start();

  const plat::DispatchQueuePtr checkQueue_;
  std::shared_ptr<plat::Timer> checkTimer_;
  // Touched only on checkQueue_.
  std::weak_ptr<IMCoreSender> sender_;
  bool hasSender_ = false;
  std::uint64_t latestMsgId_ = 0;
  bool needSend_ = false;
};
