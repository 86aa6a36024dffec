/*
 * Collects inbox ids as they come in and turns them into occasional acknowledgements. The highest
 * id, the sender and the due flag are handled in blocks on checkQueue_, where the timer also runs
 * checkMsgId, so they need no lock. ackMessage and connectionRestored merely raise the flag; the
 * next tick lowers it and sends. Ids 5, 9 and 7 arriving between two ticks thus give one
 * acknowledgement, for 9.
 */
#include "im/sdk/conversation/service/IMAckAssistant.h"

#include <chrono>

#include "im/sdk/core/chain/IMCoreMessage.h"
#include "im/sdk/core/chain/IMCoreMessageKeys.h"
#include "im/sdk/core/chain/IMCoreSender.h"
#include "platform/dispatch/Timer.h"

// start runs after the constructor because weak_from_this is empty until a shared_ptr owns the
// object.
std::shared_ptr<IMAckAssistant> IMAckAssistant::create() {
  std::shared_ptr<IMAckAssistant> assistant(new IMAckAssistant());
  assistant->start();
  return assistant;
}

IMAckAssistant::IMAckAssistant() : checkQueue_(plat::DispatchQueue::serial(kQueueLabel)) {}

IMAckAssistant::~IMAckAssistant() {
  if (checkTimer_) checkTimer_->invalidate();
}

void IMAckAssistant::start() {
  std::weak_ptr<IMAckAssistant> weak = weak_from_this();
  checkTimer_ = plat::Timer::scheduledTimer(
      std::chrono::seconds(1), true,
      [weak](plat::Timer&) {
        if (auto self = weak.lock()) self->checkMsgId();
      },
      checkQueue_);
}

void IMAckAssistant::setSender(std::weak_ptr<IMCoreSender> sender) {
  checkQueue_->async([weak = weak_from_this(), sender = std::move(sender)] {
    if (auto self = weak.lock(); self && !self->hasSender_) {
      self->sender_ = sender;
      self->hasSender_ = true;
    }
  });
}

void IMAckAssistant::ackMessage(std::uint64_t inboxId) {
  checkQueue_->async([weak = weak_from_this(), inboxId] {
    auto self = weak.lock();
    if (!self || inboxId <= self->latestMsgId_) return;
    self->latestMsgId_ = inboxId;
    self->needSend_ = true;
  });
}

void IMAckAssistant::connectionRestored() {
  checkQueue_->async([weak = weak_from_this()] {
    if (auto self = weak.lock(); self && self->latestMsgId_ > 0) self->needSend_ = true;
  });
}

void IMAckAssistant::checkMsgId() {
  if (!needSend_) return;
  needSend_ = false;
  auto sender = sender_.lock();
  if (!sender) return;
  auto ack = IMCoreMessage::initWithType(IMCoreNotifyAckInboxMessage);
  ack->content.set(kCN_ACK_INBOX_MSG_REQ_INBOX_MSG_ID,
                   plat::Value(static_cast<unsigned long long>(latestMsgId_)));
  sender->sendCoreMessage(ack);
}

// Waits its turn on the serial queue, so ids handed to ackMessage earlier on the same thread are
// counted in.
std::uint64_t IMAckAssistant::latestMsgId() const {
  std::uint64_t id = 0;
  checkQueue_->sync([&] { id = latestMsgId_; });
  return id;
}
