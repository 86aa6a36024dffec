/*
 * Moves one request through its states, either at once in changeState or at the next tick through
 * requested_. send() clears the last outcome and joins the shared RoutineQueue, and tick() then
 * carries out the requested change. changeState runs the pass, tells the responder and, in a final
 * state, calls finish() to leave the queue. The flag queued_ guards this path: once it is false,
 * cancel() and changeState do nothing.
 */
#include "appframework/Message.h"

#include "appframework/RoutineQueue.h"
#include "foundation/orm/ZXUSystemLog.h"

namespace appfw {

void MessageResponder::receiveMessage(Message& message) {
  if (respondsToApiRoutine())
    ApiRoutine(message);
  else
    handleMessage(message);
}

Message::Message(std::string messageName, const std::shared_ptr<MessageResponder>& responder)
    : messageName_(std::move(messageName)), responder_(responder), responderId_(responder.get()) {}

Message::~Message() = default;

void Message::setResponder(const std::shared_ptr<MessageResponder>& responder) {
  responder_ = responder;
  // The address is kept beside the weak pointer because a responder being destroyed can no longer
  // be locked but must still be matched.
  responderId_ = responder.get();
}

void Message::send() {
  if (queued_) cancel();
  state_ = MessageState::Created;
  failMark_ = false;
  errorCode_ = 0;
  responseString_.clear();
  requested_ = MessageState::Sending;
  queued_ = true;
  RoutineQueue::shared().add(shared_from_this());
}

void Message::cancel() {
  if (!queued_) return;
  // finish() drops the queue's reference, which may be the last one; this copy keeps the object
  // alive until the method returns.
  const auto keep = shared_from_this();
  // A Succeed with a request pending is a success marked as failed that waits for its tick. It is
  // not final, so cancelling it still runs the Cancelled pass and report.
  const bool final = state_ == MessageState::Failed || state_ == MessageState::Cancelled ||
                     (state_ == MessageState::Succeed && !requested_);
  if (final) {
    finish();
    return;
  }
  logCancel();
  if (state_ == MessageState::Created) {
    finish();
    return;
  }
  changeState(MessageState::Cancelled);
}

void Message::setSucceed() {
  state_ = MessageState::Succeed;
  requested_.reset();
  failMark_ = false;
}

void Message::setFailed(bool failed) {
  failMark_ = failed;
  if (failed && queued_) requested_ = MessageState::Failed;
}

void Message::changeState(MessageState state) {
  const auto keep = shared_from_this();
  if (!queued_) return;
  state_ = state;
  requested_.reset();
  if (state == MessageState::Succeed) failMark_ = false;
  runPass(state);
  // A mark set by the pass withholds the success report. One set by the responder comes after it,
  // but both lead to Failed at the next tick.
  const bool markedAfterPass = state == MessageState::Succeed && failMark_;
  if (!markedAfterPass)
    if (const auto responder = responder_.lock()) responder->receiveMessage(*this);
  if (state == MessageState::Succeed && failMark_) {
    // Turned into a failure, by the pass or by a handler: reported at the next tick.
    requested_ = MessageState::Failed;
    return;
  }
  if (state != MessageState::Sending) finish();
}

void Message::tick() {
  // After send(), state_ is Created and requested_ is Sending, so the first tick changes state.
  // changeState clears requested_, and later ticks return here.
  if (!requested_ || *requested_ == state_) return;
  changeState(*requested_);
}

void Message::finish() {
  queued_ = false;
  requested_.reset();
  RoutineQueue::shared().remove(this);
}

void Message::logCancel() const {
  ZXUSystemLog::write("CancelMsg message=" + messageName_ + "." + childClassName_);
}

void Message::cancelByClassName(const std::optional<std::string>& name) {
  // Cancelling one message can run responder code that ends others in this list, so queued_ is
  // checked for each in turn.
  for (const auto& message : RoutineQueue::shared().messages())
    if (message->queued_ && (!name || message->childClassName_.empty() || message->childClassName_ == *name))
      message->cancel();
}

void Message::cancelForResponder(const MessageResponder* responder) {
  for (const auto& message : RoutineQueue::shared().messages())
    if (message->queued_ && message->responderId_ == responder) message->cancel();
}

std::vector<std::shared_ptr<Message>> Message::queuedMessages() {
  return RoutineQueue::shared().messages();
}

}  // namespace appfw
