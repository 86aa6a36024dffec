#pragma once
// The message base: one request with a state, a responder and a place in the routine queue.
//
// States: Created, (queued), Sending, Succeed, Failed, Cancelled. A queued message moves to its
// requested next state at the next tick of the queue's repeating timer (every 0.01 s on the main
// queue, on plat::Clock): send() asks for Sending; a failure mark set while a success is reported
// asks for Failed. Every other change (the HTTP outcome) happens at once. Each change runs the
// message's pass (runPass, which subclasses extend) and then tells the responder.
// Succeed (when reported), Failed and Cancelled are final: the message leaves the queue. The
// queue holds each message strongly from send() to its final state; the responder is held weakly.
//
// Cancelling (cancel, cancelByClassName) writes "CancelMsg message=<message name>.<child class
// name>" to the system log. A message that has not started sending leaves the queue silently;
// one that is sending runs the cancelled pass and its responder is told.
//
// Main thread only.

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace appfw {

class Message;

// What a message reports to. A responder that answers ApiRoutine gets each report there, any
// other gets it through handleMessage. receiveMessage is the entry; models extend it to pass
// reports on to their observers.
class MessageResponder {
 public:
  virtual ~MessageResponder() = default;
  virtual bool respondsToApiRoutine() const { return false; }
  virtual void ApiRoutine(Message& /*message*/) {}
  virtual void handleMessage(Message& /*message*/) {}
  virtual void receiveMessage(Message& message);
};

enum class MessageState { Created, Sending, Succeed, Failed, Cancelled };

class Message : public std::enable_shared_from_this<Message> {
 public:
  static constexpr double kDefaultTimeoutSeconds = 10;
  static constexpr double kTickSeconds = 0.01;

  Message(std::string messageName, const std::shared_ptr<MessageResponder>& responder);
  virtual ~Message();
  Message(const Message&) = delete;
  Message& operator=(const Message&) = delete;

  const std::string& messageName() const { return messageName_; }
  // The name by which cancellation finds the message ("" for none).
  const std::string& childClassName() const { return childClassName_; }
  void setChildClassName(std::string name) { childClassName_ = std::move(name); }

  std::shared_ptr<MessageResponder> responder() const { return responder_.lock(); }
  void setResponder(const std::shared_ptr<MessageResponder>& responder);
  // Whether this object is (or was) the responder, also while it is being destroyed.
  bool hasResponder(const MessageResponder* responder) const { return responderId_ == responder; }

  double timeoutSeconds() const { return timeoutSeconds_; }
  void setTimeoutSeconds(double seconds) { timeoutSeconds_ = seconds; }

  MessageState state() const { return state_; }
  bool created() const { return state_ == MessageState::Created; }
  bool sending() const { return state_ == MessageState::Sending; }
  bool succeed() const { return state_ == MessageState::Succeed; }
  bool failed() const { return state_ == MessageState::Failed; }
  bool cancelled() const { return state_ == MessageState::Cancelled; }
  // In the queue, not yet in a final state.
  bool isQueued() const { return queued_; }

  // The transport's error code of a failed transfer (0 otherwise) and the response body.
  long long errorCode() const { return errorCode_; }
  const std::string& responseString() const { return responseString_; }

  // Queues the message; it starts sending at the next tick. A message already queued or
  // running is cancelled first.
  void send();
  // Cancels a queued or running message; one in a final state (also while that state is being
  // reported) only leaves the queue.
  void cancel();
  // Marks the message succeeded without a pass or a report (a caller that took over a failed
  // call reads it as a success from then on).
  void setSucceed();
  // Marks (true) a success as a failure, applied at the next tick; false clears the mark.
  void setFailed(bool failed);
  bool failureMarked() const { return failMark_; }

  // Cancels every queued or running message whose child class name is `name`, every one that
  // has none, and, for nullopt, every one.
  static void cancelByClassName(const std::optional<std::string>& name);
  // Cancels every queued or running message of the responder.
  static void cancelForResponder(const MessageResponder* responder);
  // The queued and running messages, in queueing order.
  static std::vector<std::shared_ptr<Message>> queuedMessages();

 protected:
  // The pass of a state change, before the responder is told. The base does nothing.
  virtual void runPass(MessageState /*state*/) {}
  // Moves to a state now: runs the pass and tells the responder (a succeed with a failure mark
  // set during its pass is not reported; it becomes a failure at the next tick).
  void changeState(MessageState state);
  void setErrorCode(long long code) { errorCode_ = code; }
  void setResponseString(std::string text) { responseString_ = std::move(text); }

 private:
  friend class RoutineQueue;
  void tick();
  void finish();
  void logCancel() const;

  std::string messageName_;
  std::string childClassName_;
  std::weak_ptr<MessageResponder> responder_;
  const MessageResponder* responderId_ = nullptr;
  double timeoutSeconds_ = kDefaultTimeoutSeconds;
  MessageState state_ = MessageState::Created;
  std::optional<MessageState> requested_;
  bool queued_ = false;
  bool failMark_ = false;
  long long errorCode_ = 0;
  std::string responseString_;
};

}  // namespace appfw
