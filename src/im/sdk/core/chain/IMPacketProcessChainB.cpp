/*
 * Links the elements of a chain and supplies the default way each kind of traffic moves through
 * it. Received packets, core messages being sent and the loss of the connection are first offered
 * to the element's own handle method and then passed on; packets, cancellations and answered core
 * messages are simply passed along unless an element overrides the step. Travel ends silently
 * where there is no further neighbour. The rest turns arrived data into core messages and hands
 * them to the context's dispatcher.
 */
#include "im/sdk/core/chain/IMPacketProcessChainB.h"

#include "im/sdk/core/chain/IMCoreMessageDispatcher.h"
#include "im/sdk/core/chain/IMCoreMessageKeys.h"
#include "im/sdk/core/packets/IMOutPacketProtobuf.h"
#include "im/sdk/core/packets/IMProtobufReceivedPacket.h"
#include "im/sdk/core/util/IMCoreLog.h"
#include "platform/base/Text.h"

IMPacketProcessChainB::IMPacketProcessChainB(std::shared_ptr<IMCoreContext> context)
    : context_(std::move(context)) {}

IMPacketProcessChainB::~IMPacketProcessChainB() {
  IM_CORE_LOG_DEBUG("chain element of user {} released", context_ ? context_->uid() : std::string());
}

// The element must already be owned by a shared_ptr, because shared_from_this is stored in the
// element below; create takes care of this. Stacking a second element on the same previous one
// replaces the first as its upper neighbour. didAttach comes last so that an override finds both
// links in place.
void IMPacketProcessChainB::attachTo(const std::shared_ptr<IMPacketProcessChainB>& previous) {
  previousProcessor_ = previous;
  if (previous) previous->nextProcessor_ = shared_from_this();
  didAttach();
}

// This element reacts before the ones above, so the cache layer has failed its timed requests by
// the time higher elements hear of the loss.
void IMPacketProcessChainB::processDidDisconnectToHost() {
  handleDidDisconnectToHost();
  if (nextProcessor_) nextProcessor_->processDidDisconnectToHost();
}

// The message goes on down even when this element has handled it, so a handler cannot stop it from
// reaching the others. Lower elements must therefore ignore types they do not handle.
void IMPacketProcessChainB::processSendCoreMessage(const IMCoreMessagePtr& coreMessage) {
  handleSendCoreMessage(coreMessage);
  if (auto previous = previousProcessor()) previous->processSendCoreMessage(coreMessage);
}

// There is no handle step here: an element that wants to act on answers overrides this method, as
// the top one does to run the callbacks.
void IMPacketProcessChainB::processReceivedCoreMessage(const IMCoreMessagePtr& coreMessage,
                                                       const plat::Error& error) {
  if (nextProcessor_) nextProcessor_->processReceivedCoreMessage(coreMessage, error);
}

void IMPacketProcessChainB::processSendPacket(const std::shared_ptr<IMOutPacketProtobuf>& packet) {
  // The link down is weak, so it yields null both at the bottom and when the element below has
  // been released; the packet then goes no further.
  if (auto previous = previousProcessor()) previous->processSendPacket(packet);
}

// The call is virtual, so an element that overrides processSendPacket has its own override applied
// to the packets it starts itself, not only to those coming from above.
void IMPacketProcessChainB::handleSendPacket(const std::shared_ptr<IMOutPacketProtobuf>& packet) {
  processSendPacket(packet);
}

void IMPacketProcessChainB::processReceivedPacket(const std::shared_ptr<IMProtobufReceivedPacket>& packet) {
  // Handling comes before passing on, so lower elements have updated their state when higher ones
  // act. The cache layer, for instance, has released the answered request before an element above
  // delivers the answer.
  handleReceivedPacket(packet);
  if (nextProcessor_) nextProcessor_->processReceivedPacket(packet);
}

void IMPacketProcessChainB::processCancelSendPacket(const std::shared_ptr<IMOutPacketProtobuf>& packet) {
  if (auto previous = previousProcessor()) previous->processCancelSendPacket(packet);
}

namespace {

// Fills the fields common to single and batched messages; the callers add their own flag
// afterwards. The sender id is stored as decimal text, 42 becoming "42", while the message ids and
// the time stay numbers, so readers must fetch them accordingly.
void fillArrived(plat::Value& content, const IMArrivedConversationMessage& message) {
  content.set(kCN_CONV_MSG_ARRIVED_CONVERSATION_ID,
              plat::text::trimWhitespaceAndNewlines(message.conversationId));
  content.set(kCN_CONV_MSG_ARRIVED_CONVERSATION_TYPE, message.conversationType);
  content.set(kCN_CONV_MSG_ARRIVED_SENDER_ID, std::to_string(message.senderId));
  content.set(kCN_CONV_MSG_ARRIVED_MSG_ID, static_cast<unsigned long long>(message.msgId));
  content.set(kCN_CONV_MSG_ARRIVED_MSG_TIME, static_cast<unsigned long long>(message.msgTime));
  content.set(kCN_CONV_MSG_ARRIVED_INBOX_MSG_ID, static_cast<unsigned long long>(message.inboxMsgId));
  // Copied as data with an explicit length, so zero bytes and bytes that are not valid text
  // survive.
  content.set(kCN_CONV_MSG_ARRIVED_CONTENT, plat::Data(message.content.begin(), message.content.end()));
  content.set(kCN_CONV_MSG_ARRIVED_IS_READ, message.isRead);
  content.set(kCN_CONV_MSG_ARRIVED_IS_LISTEN, message.isListen);
  content.set(kCN_CONV_MSG_ARRIVED_NEED_ACK, message.isAck);
}

}  // namespace

void IMPacketProcessChainB::post(const IMCoreMessagePtr& coreMessage) {
  // With no dispatcher the message is dropped silently; nothing is queued for later.
  if (auto dispatcher = context_->dispatcher()) dispatcher->post(coreMessage);
}

void IMPacketProcessChainB::postConversationMsg(const IMArrivedConversationMessage& message,
                                                bool isSendByMySelf) {
  auto coreMessage = IMCoreMessage::initWithType(IMCoreNotifyConversationMessageArrived);
  fillArrived(coreMessage->content, message);
  coreMessage->content.set(kCN_CONV_MSG_ARRIVED_IS_SENDBYMYSELF, isSendByMySelf);
  post(coreMessage);
}

// Sets the recall flag but not the sent-by-myself flag, the reverse of postConversationMsg, and
// leaves it to the caller to deliver the result.
IMCoreMessagePtr IMPacketProcessChainB::buildCoreMessage(const IMArrivedConversationMessage& message,
                                                         bool isRecall) {
  auto coreMessage = IMCoreMessage::initWithType(IMCoreNotifyConversationMessageArrived);
  fillArrived(coreMessage->content, message);
  coreMessage->content.set(kCN_CONV_MSG_ARRIVED_IS_RECALL, isRecall);
  return coreMessage;
}

void IMPacketProcessChainB::postBatchMessage(const plat::Value& messages, std::uint32_t remain,
                                             std::uint64_t maxInboxId) {
  auto coreMessage = IMCoreMessage::initWithType(IMCoreNotifyMessageBatchArrived);
  // Anything that is not an array, including a null value, becomes an empty array, so observers
  // can iterate without checking the type.
  coreMessage->content.set(kCN_CONV_MSG_ARRIVED_MSG_BATCH,
                           messages.isArray() ? messages : plat::Value::array());
  coreMessage->content.set(kCN_CONV_MSG_ARRIVED_MSG_REMAIN, remain);
  coreMessage->content.set(kCN_CONV_MSG_ARRIVED_MAX_INBOX_ID, static_cast<unsigned long long>(maxInboxId));
  post(coreMessage);
}

void IMPacketProcessChainB::postConversationMsgRead(const std::string& conversationId,
                                                    std::int64_t convMsgId) {
  auto coreMessage = IMCoreMessage::initWithType(IMCoreNotifyMarkRead);
  coreMessage->content.set(kCN_MARK_READ_CONV_MSG_REQ_MSG_ID, static_cast<long long>(convMsgId));
  coreMessage->content.set(kCN_MARK_READ_CONV_MSG_REQ_CONV_ID, conversationId);
  post(coreMessage);
}

void IMPacketProcessChainB::postKickedOffline() {
  // The notify type carries the whole meaning; no content is set.
  post(IMCoreMessage::initWithType(IMCoreNotifyKickedOffline));
}
