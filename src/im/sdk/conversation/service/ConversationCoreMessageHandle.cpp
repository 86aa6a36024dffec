/*
 * Sends conversation messages over the core connection, files the ones that arrive, and tells the
 * dispatcher how each turned out. A tracked send waits in sendingCache_ until an answer, a failure
 * or a cancellation takes it out. An incoming packet passes through fileArrival, file and store,
 * and settleArrival then acknowledges it if it was written or leaves it for the catch-up. Items
 * that come together share a Batch, whose rows flush writes in one call and whose arrivals it
 * settles by that one result. settleMutex_ orders a send's answer against the server's copy of the
 * same message, and mutex_ guards sendingCache_; where both are held, settleMutex_ is taken first.
 */
#include "im/sdk/conversation/service/ConversationCoreMessageHandle.h"

#include <algorithm>
#include <charconv>

#include "foundation/ZXUWriteAnswer.h"
#include "im/sdk/conversation/IMSCustomMessage.h"
#include "im/sdk/conversation/IMSLiveMessageCache.h"
#include "im/sdk/conversation/IMSSystemMessage.h"
#include "im/sdk/conversation/service/IMAckAssistant.h"
#include "im/sdk/conversation/service/IMConversationManager.h"
#include "im/sdk/conversation/service/IMSConversation.h"
#include "im/sdk/conversation/service/IMSMessageUploadQueue.h"
#include "im/sdk/conversation/service/IMSOnlineInfo.h"
#include "im/sdk/core/chain/IMCoreContext.h"
#include "im/sdk/core/chain/IMCoreMessageKeys.h"
#include "im/sdk/core/chain/IMPacketCacheLayerChainB.h"
#include "im/sdk/core/chain/IMSocketClientBase.h"
#include "im/sdk/core/manager/IMCoreManager.h"
#include "im/sdk/core/manager/IMSynchroInboxManager.h"
#include "im/sdk/core/util/IMCoreLog.h"
#include "im/sdk/db/IMInboxDao.h"
#include "im/sdk/db/IMMessageDB.h"
#include "im/sdk/db/IMRecentConversationInfo.h"
#include "im/sdk/shared/IMConversationDirectory.h"
#include "im/sdk/shared/IMInboxDB.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/notify/NotificationCenter.h"

namespace {

// Custom messages of this type are tracked when sent and stored on arrival, as ordinary messages
// are; other custom types are neither.
constexpr const char* kShakeWindow = "SHAKE_WINDOW";
constexpr const char* kRecallMessage = "RECALL_MESSAGE";

// Content may come as raw bytes or as a string. Decoding an arrival and comparing it with a
// pending send both read it through here, so they see the same text.
std::string textOf(const plat::Value& value) {
  if (const auto* data = value.asData()) return std::string(data->begin(), data->end());
  return value.stringValue();
}

// Leading blanks and tabs are skipped because from_chars does not accept them. Parsing stops at
// the first character that is not a digit, so " 12ab" gives 12; text without a number, or with one
// out of range, leaves 0.
std::int64_t signedOf(const std::string& text) {
  std::int64_t value = 0;
  const auto* begin = text.data();
  while (begin != text.data() + text.size() && (*begin == ' ' || *begin == '\t'))
    ++begin;
  std::from_chars(begin, text.data() + text.size(), value);
  return value;
}

// Skips no blanks and takes no minus sign: "42" gives 42, while " 42", "-1" and "abc" give 0. As 0
// also stands for text that is no number, two ids that both read as 0 must not be taken for the
// same user.
std::uint64_t unsignedOf(const std::string& text) {
  std::uint64_t value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

// An empty callback is dropped here, so callers may pass an optional one untested. Callers that
// wrap a callback in a lambda must test it themselves, because the lambda is never empty.
void onMain(std::function<void()> block) {
  if (block) plat::DispatchQueue::main()->async(std::move(block));
}

}  // namespace

ConversationCoreMessageHandle::ConversationCoreMessageHandle(std::weak_ptr<IMCoreSender> sender,
                                                             std::weak_ptr<IMMessageDispatcher> dispatcher)
    : IMCoreMessageHandle(std::move(sender), std::move(dispatcher)), ackAsistant_(IMAckAssistant::create()) {}

ConversationCoreMessageHandle::~ConversationCoreMessageHandle() = default;

// Outgoing ------------------------------------------------------------------------------------

void ConversationCoreMessageHandle::sendConversationMessage(const IMSMessage::Ptr& message) {
  // Custom messages other than shakes, and events, are sent without callbacks: nothing waits for
  // them and no outcome is posted. Other messages are entered in sendingCache_ and end in
  // onSendAnswered or onSendFailed unless they are cancelled first.
  if (!message) return;
  auto sender = this->sender();
  auto core = IMCoreMessage::initWithType(IMCoreNotifySendConversationMessage);
  core->content.set(kCN_SEND_CONV_MSG_CONVERSATION_ID, message->conversationId);
  core->content.set(kCN_SEND_CONV_MSG_CONVERSATION_TYPE,
                    std::to_string(static_cast<std::uint64_t>(message->entityGroupType)));
  core->content.set(kCN_SEND_CONV_MSG_CONVERSATION_CONTENT,
                    plat::Data(message->content.begin(), message->content.end()));

  const auto* custom = dynamic_cast<const IMSCustomMessage*>(message.get());
  // customType is optional, and an empty optional compares unequal to any string, so a custom
  // message without a type is not a shake.
  const bool shake = custom && custom->customType == std::string(kShakeWindow);
  if ((message->messageType == IMSMessageTypeCustom && !shake) ||
      message->messageType == IMSMessageTypeEvent) {
    core->content.set(kCN_SEND_CONV_MSG_CONVERSATION_QOS, 1);
    if (sender) sender->sendCoreMessage(core);
    return;
  }
  core->content.set(kCN_SEND_CONV_MSG_CONVERSATION_QOS, 0);
  IM_CORE_LOG_INFO("[sending] send conv msg seq:{} conv:{} class:{}", core->seq(), message->conversationId,
                   message->messageType);
  // With no sender the message fails through the same path as a send the server refused, so the
  // dispatcher hears of it in the same way.
  if (!sender) {
    onSendFailed(message, plat::Error("im", -1, plat::Value::dictionary({{"error", "not connected"}})));
    return;
  }
  {
    // Entered before the send, because the answer may come on another thread before
    // sendCoreMessage returns, and onSendAnswered drops an answer whose message is not in the
    // list.
    std::lock_guard lock(mutex_);
    sendingCache_.push_back({message, core});
  }
  // The callbacks own the message but hold the handle weakly, so a send still under way does not
  // keep the handle alive, and an outcome that comes after its end is ignored.
  std::weak_ptr<ConversationCoreMessageHandle> weak = weak_from_this();
  sender->sendCoreMessage(
      core,
      [weak, message](const IMCoreMessagePtr& answer) {
        if (auto self = weak.lock()) self->onSendAnswered(message, answer);
      },
      [weak, message](const plat::Error& error) {
        if (auto self = weak.lock()) self->onSendFailed(message, error);
      });
}

// Compares pointers, not keys, so another object loaded from the same row does not match. Finding
// nothing is fine.
void ConversationCoreMessageHandle::forget(const IMSMessage::Ptr& message) {
  std::lock_guard lock(mutex_);
  std::erase_if(sendingCache_, [&](const Pending& p) { return p.message == message; });
}

// A message being sent is the screens' too, read on the main queue: the outcome of its send is
// applied to it there, whichever thread it comes from (the IM thread, the upload queue). The row
// takes the answer at once, on the IM thread, so the packets after it (the server's copy of the
// message for this user's other points, say) find it sent.
void ConversationCoreMessageHandle::onSendAnswered(const IMSMessage::Ptr& message,
                                                   const IMCoreMessagePtr& answer) {
  // The conditional yields a temporary in both cases; binding it to a const reference keeps it
  // alive to the end of the method.
  const auto& content = answer ? answer->content : plat::Value();
  const IMMessageDB::SentOutcome sent{
      content[kCN_SEND_CONV_MSG_CONVERSATION_RESPONSE_MSG_TIME].unsignedLongLongValue(),
      content[kCN_SEND_CONV_MSG_CONVERSATION_RESPONSE_MSG_ID].unsignedLongLongValue(), IMSMessageStatusDone};
  IMSMessage::Ptr other;
  {
    // Covers taking the send out of the list, rewriting its row and settling the held copy as one
    // step. fileArrival holds the same lock from its search for a pending send until the copy is
    // stored and noted. A copy is therefore filed either wholly before this, and found in
    // heldCopies_, or wholly after, when the send is no longer pending and the rewritten row is in
    // place.
    std::lock_guard settle(settleMutex_);
    bool wasPending = false;
    {
      // Erasing and testing are one step under mutex_, so when an answer and a cancellation race,
      // only one of them finds the entry.
      std::lock_guard lock(mutex_);
      wasPending = std::erase_if(sendingCache_, [&](const Pending& p) { return p.message == message; }) > 0;
    }
    // A message deleted meanwhile has no row left to rewrite and no screen waiting for it.
    if (!wasPending) return;
    IM_CORE_LOG_INFO("[success] send conv msg seq:{} conv:{} class:{} time:{} msgId:{}",
                     answer ? answer->seq() : 0, message->conversationId, message->messageType, sent.time,
                     sent.msgId);
    // The server has the message: the screens are told so even when the row cannot be rewritten,
    // which is tried a second time before giving up (the row then reads as failed).
    if (db && !db->conv_updateSentMessage(*message, sent) && !db->conv_updateSentMessage(*message, sent))
      IM_CORE_LOG_ERROR("send conv msg conv:{} rewriting the sent row failed", message->conversationId);
    other = settleHeldCopy(message, sent.msgId);
  }
  // Posted with the settle lock released, so that the dispatcher's work does not hold up the next
  // answer or arrival.
  if (auto dispatcher = this->dispatcher(); other && dispatcher) dispatcher->postMessageReceive(other);
  std::weak_ptr<ConversationCoreMessageHandle> weak = weak_from_this();
  // The block owns the message, so its fields are set even if the handle is gone by then; only the
  // post needs the handle.
  plat::DispatchQueue::main()->async([weak, message, sent] {
    message->time = sent.time;
    message->msgId = sent.msgId;
    message->status = sent.status;
    // The entry cached under the message's key is dropped when the send is over, here on success
    // and in applySendFailure on failure.
    if (message->transfer().messageDbIdCache)
      message->transfer().messageDbIdCache->removeObjectForKey(message->messageKey);
    if (auto self = weak.lock())
      if (auto dispatcher = self->dispatcher()) dispatcher->postMessageSend(message);
  });
}

// The pending entry and the held copy are dealt with at once, on the thread that reports the
// failure; the message itself changes later, on the main queue. There is no test here for whether
// the message was pending, because a send refused for want of a sender was never entered and must
// still be reported.
void ConversationCoreMessageHandle::onSendFailed(const IMSMessage::Ptr& message, const plat::Error& error) {
  // Whatever copy waited for the message is a message of its own now.
  IMSMessage::Ptr other;
  {
    std::lock_guard settle(settleMutex_);
    forget(message);
    // Without an id from the server the copy cannot be matched to the send, so it is released to
    // be shown whatever its own id is.
    other = settleHeldCopy(message, std::nullopt);
  }
  if (auto dispatcher = this->dispatcher(); other && dispatcher) dispatcher->postMessageReceive(other);
  std::weak_ptr<ConversationCoreMessageHandle> weak = weak_from_this();
  plat::DispatchQueue::main()->async([weak, message, error] {
    if (auto self = weak.lock()) self->applySendFailure(message, error);
  });
}

// Runs on the main queue, where the message may be changed. Two failures raise a notification of
// their own as well: missing permission, told by the error's code, and a message too large for the
// packet layer, told by its domain. In every case the message is marked failed before it is
// posted, so the dispatcher gets it in its final state.
void ConversationCoreMessageHandle::applySendFailure(const IMSMessage::Ptr& message,
                                                     const plat::Error& error) {
  IM_CORE_LOG_INFO("[fail] send conv msg conv:{} class:{} error:{}", message->conversationId,
                   message->messageType, error.code);
  forget(message);
  if (error.code == kNoPermissionCode)
    plat::NotificationCenter::defaultCenter()->post(kNoPermissionNotification);
  if (error.domain == IMPacketCacheLayerChainB::kTooLargeErrorDomain)
    plat::NotificationCenter::defaultCenter()->post(
        kMessageTooLongNotification, {},
        plat::Value::dictionary({{"conversationId", message->conversationId}}));
  message->status = IMSMessageStatusFailed;
  if (message->transfer().messageDbIdCache)
    message->transfer().messageDbIdCache->removeObjectForKey(message->messageKey);
  if (auto dispatcher = this->dispatcher()) dispatcher->postMessageSend(message);
}

// Matches by conversation and content, since the server's id of a send is unknown until its
// answer. A send that already has a held copy is passed over: with two pending messages "ok", the
// first copy goes to the older send, the second to the other, and a third finds none. The caller
// must hold settleMutex_ for heldCopies_; mutex_ is taken here.
IMSMessage::Ptr ConversationCoreMessageHandle::sendingLike(const std::string& conversationId,
                                                           const std::string& content) const {
  std::lock_guard lock(mutex_);
  // The oldest such send first: the server takes a conversation's messages in order.
  const auto it = std::ranges::find_if(sendingCache_, [&](const Pending& p) {
    return p.message->conversationId == conversationId && p.message->content == content &&
           std::ranges::none_of(heldCopies_, [&](const HeldCopy& h) { return h.sending == p.message; });
  });
  return it == sendingCache_.end() ? nullptr : it->message;
}

// Takes the copy held for `sending` off the list and returns it if it is still to be shown. With a
// sentId of 500, a copy whose msgId is 500 is the sent message itself and gives null, while one
// with 501 is another message and is returned. The caller must hold settleMutex_. One search is
// enough, because sendingLike lets a send have at most one held copy.
IMSMessage::Ptr ConversationCoreMessageHandle::settleHeldCopy(const IMSMessage::Ptr& sending,
                                                              std::optional<std::uint64_t> sentId) {
  const auto it = std::ranges::find_if(heldCopies_, [&](const HeldCopy& h) { return h.sending == sending; });
  if (it == heldCopies_.end()) return nullptr;
  // Moved out first, because the erase destroys the element that `it` points at.
  const HeldCopy held = std::move(*it);
  heldCopies_.erase(it);
  // The answer's id says it was this very message: its row went with the answer's rewrite.
  if (sentId && held.copy->msgId == *sentId) return nullptr;
  return held.copy;
}

void ConversationCoreMessageHandle::readConversationMessage(const IMSMessage::Ptr& message) {
  // No callbacks are given, so the outcome of the request is not followed; without a sender
  // nothing is sent.
  if (!message) return;
  auto core = IMCoreMessage::initWithType(IMCoreNotifyMarkRead);
  // The id goes out divided by 1000 and rounded down: a msgId of 1234567 is sent as "1234".
  core->content.set(kCN_MARK_READ_CONV_MSG_REQ_MSG_ID, std::to_string(message->msgId / 1000));
  core->content.set(kCN_MARK_READ_CONV_MSG_REQ_CONV_ID, message->conversationId);
  if (auto sender = this->sender()) sender->sendCoreMessage(core);
}

// The server finds the message by conversation and time, not by its id. Nothing local changes
// before the answer; then the object is marked, the row is written, and the callback and the
// dispatcher are told. Success is reported even if the row could not be written, since the server
// has already taken the message back.
void ConversationCoreMessageHandle::sendRecallMessage(const IMSMessage::Ptr& message,
                                                      std::function<void()> success,
                                                      std::function<void()> failure) {
  auto sender = this->sender();
  if (!message || !sender) {
    onMain(std::move(failure));
    return;
  }
  auto core = IMCoreMessage::initWithType(IMCoreNotifyRecallMessage);
  core->content.set(kCN_RECALL_MESSAGE_CONV_ID, message->conversationId);
  core->content.set(kCN_RECALL_MESSAGE_TIME, plat::Value(static_cast<unsigned long long>(message->time)));
  std::weak_ptr<ConversationCoreMessageHandle> weak = weak_from_this();
  sender->sendCoreMessage(
      core,
      [weak, message, success](const IMCoreMessagePtr&) {
        auto self = weak.lock();
        if (!self) return;
        message->isRecall = true;
        if (self->db)
          ZXU_LOG_IF_NOT_WRITTEN(self->db->conv_setRecallFlag(*message),
                                 "the stored line keeps its old state");
        onMain(success);
        if (auto dispatcher = self->dispatcher()) dispatcher->postRecallMessage(message);
      },
      [failure](const plat::Error&) { onMain(failure); });
}

// Both callbacks run on the main queue. The result is keyed by uid, so a uid named twice in the
// answer keeps its last row, and one the answer leaves out has no entry; callers must not expect
// an entry for each uid they asked about.
void ConversationCoreMessageHandle::requestOnlineInfo(const std::vector<std::string>& uids,
                                                      std::function<void(const OnlineInfos&)> success,
                                                      std::function<void(const plat::Error&)> failure) {
  auto sender = this->sender();
  if (!sender) {
    if (failure) onMain([failure] { failure(plat::Error("im", -1)); });
    return;
  }
  plat::Value ids = plat::Value::array();
  for (const auto& uid : uids)
    ids.push_back(uid);
  auto core = IMCoreMessage::initWithType(IMCoreNotifyOnlineState);
  core->content.set(kCN_GET_ONLINESTATE_UID, ids);
  sender->sendCoreMessage(
      core,
      [success](const IMCoreMessagePtr& answer) {
        OnlineInfos infos;
        const plat::Value& rows = answer->content[kCN_ONLINEINFO_RESPONSE];
        for (std::size_t i = 0; i < rows.size(); ++i) {
          // A row may be a nested core message or a plain value; `entry` lets the lines below read
          // both alike.
          auto row = rows[i].as<IMCoreMessage>();
          const plat::Value& entry = row ? row->content : rows[i];
          auto info = std::make_shared<IMSOnlineInfo>();
          info->uid = entry[kCN_ONLINEINFO_UID].stringValue();
          const plat::Value& types = entry[kCN_ONLINEINFO_PLATEFORME_TYPE];
          for (std::size_t t = 0; t < types.size(); ++t)
            info->platFormTypeArray.push_back(types[t].integerValue());
          info->isIOSPushing = entry[kCN_ONLINEINFO_IOS_PUSHING].boolValue();
          infos[info->uid] = info;
        }
        if (success) onMain([success, infos] { success(infos); });
      },
      [failure](const plat::Error& error) {
        if (failure) onMain([failure, error] { failure(error); });
      });
}

// The settings are copied by key as they are, with no check of their range. The completion is
// called on the thread that reports the outcome, or inside this call when there is no sender,
// without the hop to the main queue that requestOnlineInfo makes.
void ConversationCoreMessageHandle::sendSetUserConfig(const plat::Value& settings,
                                                      std::function<void(bool)> completion) {
  auto sender = this->sender();
  if (!sender) {
    if (completion) completion(false);
    return;
  }
  auto core = IMCoreMessage::initWithType(IMCoreNotifySetUserConfig);
  core->content.set(kCN_SET_USER_CONFIG_START_HOUR, settings["startHour"]);
  core->content.set(kCN_SET_USER_CONFIG_START_MINUTES, settings["startMinute"]);
  core->content.set(kCN_SET_USER_CONFIG_END_HOUR, settings["endHour"]);
  core->content.set(kCN_SET_USER_CONFIG_END_MINUTES, settings["endMinute"]);
  core->content.set(kCN_SET_USER_CONFIG_TOKEN, settings["token"]);
  sender->sendCoreMessage(
      core,
      [completion](const IMCoreMessagePtr&) {
        if (completion) completion(true);
      },
      [completion](const plat::Error&) {
        if (completion) completion(false);
      });
}

// Sends one catch-up request. An answer, a failure and a missing sender all lead to
// handleReceiveInboxMessage, so the synchro manager hears of the request's end in each case and is
// not left waiting.
void ConversationCoreMessageHandle::getInboxMessage(std::uint64_t inboxMsgId, std::uint32_t limit) {
  auto core = IMCoreMessage::initWithType(IMCoreNotifyGetInboxMessage);
  core->content.set(kCN_GET_INBOX_MSG_INBOX_MSG_ID, plat::Value(static_cast<unsigned long long>(inboxMsgId)));
  core->content.set(kCN_GET_INBOX_MSG_LIMIT, limit);
  auto synchro = synchroInboxManager.lock();
  // Registered before the send, because the answer, which takes the number off again, may come at
  // once.
  if (synchro) synchro->addSeq(core->seq());
  auto sender = this->sender();
  std::weak_ptr<ConversationCoreMessageHandle> weak = weak_from_this();
  auto failed = [weak, seq = core->seq()](const plat::Error&) {
    auto self = weak.lock();
    if (!self) return;
    if (auto synchro = self->synchroInboxManager.lock()) {
      // Set before the empty answer is handled below, so that the synchro manager can tell a
      // failed request from an inbox with nothing more in it.
      synchro->setHasSynchroFailed(true);
      synchro->removeSeq(seq);
    }
    self->handleReceiveInboxMessage(nullptr);
  };
  if (!sender) {
    failed(plat::Error("im", -1));
    return;
  }
  sender->sendCoreMessage(
      core,
      [weak, seq = core->seq()](const IMCoreMessagePtr& answer) {
        auto self = weak.lock();
        if (!self) return;
        if (auto synchro = self->synchroInboxManager.lock()) synchro->removeSeq(seq);
        self->handleReceiveInboxMessage(answer);
      },
      failed);
}

void ConversationCoreMessageHandle::cancelSendMessage(const IMSMessage::Ptr& message) {
  if (!message) return;
  // The upload queue comes first: the other way round, a message could leave that queue for
  // sendingCache_ just after the cache had been searched.
  if (auto queue = uploadQueue.lock()) queue->withdraw(message);
  cancelPending(
      [&](const Pending& pending) {
        // Another object with the same key counts as the same message. Empty keys are left out, as
        // otherwise cancelling one message without a key would cancel every pending message
        // without one.
        return pending.message == message ||
               (!message->messageKey.empty() && pending.message->messageKey == message->messageKey);
      },
      true);
}

// Copies held for the conversation's sends are taken off the list but not posted, so nothing is
// shown for a conversation that is being removed.
void ConversationCoreMessageHandle::cancelSendMessageFor(const std::string& conversationId) {
  if (auto queue = uploadQueue.lock()) queue->withdrawConversation(conversationId);
  // The conversation's rows go next, copies with them.
  cancelPending([&](const Pending& pending) { return pending.message->conversationId == conversationId; },
                false);
}

// Takes the matching sends out under mutex_, releases their held copies under settleMutex_, then
// cancels and posts with neither held. The two locks follow each other and are not nested:
// elsewhere mutex_ is taken inside settleMutex_, and the reverse nesting could deadlock. `matches`
// runs under mutex_, so it must not call a method that takes it. An answer that comes after the
// first step finds its entry gone and changes nothing.
void ConversationCoreMessageHandle::cancelPending(const std::function<bool(const Pending&)>& matches,
                                                  bool deliverCopies) {
  std::vector<Pending> cancelled;
  {
    std::lock_guard lock(mutex_);
    for (auto it = sendingCache_.begin(); it != sendingCache_.end();) {
      if (matches(*it)) {
        cancelled.push_back(*it);
        it = sendingCache_.erase(it);
      } else {
        ++it;
      }
    }
  }
  // A copy that waited for a send withdrawn is stored: with no answer to come, nothing tells
  // whether it is that message or another device's, and the server has it either way.
  std::vector<IMSMessage::Ptr> copies;
  {
    std::lock_guard settle(settleMutex_);
    for (const auto& pending : cancelled)
      if (auto copy = settleHeldCopy(pending.message, std::nullopt)) copies.push_back(std::move(copy));
  }
  // Outside the lock: the core may call back into this handle.
  if (const auto sender = this->sender())
    for (const auto& pending : cancelled)
      sender->cancelSendCoreMessage(pending.coreMessage);
  if (!deliverCopies) return;
  if (auto dispatcher = this->dispatcher())
    for (const auto& copy : copies)
      dispatcher->postMessageReceive(copy);
}

// Counts tracked sends only; events and custom messages other than shakes are not in the list.
std::size_t ConversationCoreMessageHandle::pendingSendCount() const {
  std::lock_guard lock(mutex_);
  return sendingCache_.size();
}

// Incoming ------------------------------------------------------------------------------------

void ConversationCoreMessageHandle::onCoreMessageArrived(const IMCoreMessagePtr& coreMessage) {
  if (!coreMessage) return;
  auto dispatcher = this->dispatcher();
  switch (coreMessage->notifyType) {
    case IMCoreNotifyConversationMessageArrived: {
      IMSMessage::Ptr message;
      // build stands first in the condition because it also files and acknowledges the packet,
      // which has to happen even when there is no dispatcher to show the message to.
      if (build(coreMessage, message) && message && dispatcher) dispatcher->postMessageReceive(message);
      break;
    }
    case IMCoreNotifyMessageBatchArrived: {
      // No filter is passed, so a pushed batch is filed whole, unlike a catch-up answer, whose
      // older items are only listed.
      const auto messages = fileAll(coreMessage->content[kCN_CONV_MSG_ARRIVED_MSG_BATCH], nullptr);
      const auto remain =
          static_cast<std::int32_t>(coreMessage->content[kCN_CONV_MSG_ARRIVED_MSG_REMAIN].integerValue());
      // Posted even when no message is left to show, as the dispatcher also learns from it how
      // much is still to come. Only the batch with a remain of 0 starts the catch-up, after its
      // own items have been filed.
      if (dispatcher) dispatcher->postBatchMessageReceive(messages, remain);
      if (remain == 0)
        if (auto synchro = synchroInboxManager.lock())
          synchro->start(static_cast<std::uint64_t>(
              coreMessage->content[kCN_CONV_MSG_ARRIVED_MAX_INBOX_ID].integerValue()));
      break;
    }
    case IMCoreNotifyMarkRead:
      onConversationMarkReadMsgReceived(coreMessage);
      break;
    case IMCoreNotifyConnectionStatusChange:
      if (coreMessage->content[kCN_CSC_STATUS].integerValue() == IMSocketClientBase::kStatusConnected)
        ackAsistant_->connectionRestored();
      break;
    default:
      break;
  }
}

// The time is the packet's own. recordInbox converts it with storedTime for the record it writes
// by itself, while the rows handed to the message database carry it unconverted.
IMSInboxMessage ConversationCoreMessageHandle::inboxRecordOf(const IMCoreMessagePtr& coreMessage) {
  const auto& c = coreMessage->content;
  return IMSInboxMessage{c[kCN_CONV_MSG_ARRIVED_INBOX_MSG_ID].unsignedLongLongValue(),
                         c[kCN_CONV_MSG_ARRIVED_MSG_TIME].unsignedLongLongValue()};
}

// Keeps the inbox position of an arrival that has no new row to carry it. In a batch it becomes a
// row with a null message, and true means only that it is queued; the real result comes from
// flush. Alone, it is written at once, and false means that the position is not on record.
bool ConversationCoreMessageHandle::recordInbox(const IMCoreMessagePtr& coreMessage, Batch* batch) {
  if (batch) {
    batch->rows.push_back({nullptr, {}, inboxRecordOf(coreMessage)});
    return true;
  }
  if (!inboxDb) return false;
  const auto& c = coreMessage->content;
  const auto inboxId = c[kCN_CONV_MSG_ARRIVED_INBOX_MSG_ID].unsignedLongLongValue();
  if (inboxDb->inbox_addMessage(IMSInboxMessage{
          inboxId, IMInboxDao::storedTime(c[kCN_CONV_MSG_ARRIVED_MSG_TIME].unsignedLongLongValue())}))
    return true;
  // The same notice delivered again finds its record in place.
  return inboxId != 0 && inboxDb->inbox_getInboxMessage(inboxId).inboxId == inboxId;
}

// Files and settles a single packet outside any batch. False is not a sign of failure: an arrival
// that was stored but is not to be shown gives false and a null message too.
bool ConversationCoreMessageHandle::build(const IMCoreMessagePtr& coreMessage, IMSMessage::Ptr& message) {
  message = nullptr;
  if (!coreMessage) return false;
  const Filed filed = fileArrival(coreMessage);
  settleArrival(coreMessage, filed.written);
  message = filed.written ? filed.deliver : nullptr;
  return message != nullptr;
}

// Files the items in order through one batch and returns, in that same order, the messages that
// were written and are to be shown. Items that `include` turns down get neither a record nor an
// acknowledgement here. An exception costs only the item that raised it; the rest still go on to
// the final flush.
std::vector<IMSMessage::Ptr> ConversationCoreMessageHandle::fileAll(
    const plat::Value& items, const std::function<bool(const IMCoreMessage&)>& include) {
  Batch batch;
  for (std::size_t i = 0; i < items.size(); ++i) {
    auto item = items[i].as<IMCoreMessage>();
    if (!item || (include && !include(*item))) continue;
    // These sizes show what the item added before it threw: from 3 rows to 4, cutting back to 3
    // drops its row. If the item made the batch flush, the earlier rows are already dealt with and
    // whatever is left is its own, so all of it goes. Arrivals are compared too, because rows
    // alone can hide a flush: 1 row, then 0, then 1 again.
    const std::size_t rowsBefore = batch.rows.size();
    const std::size_t arrivalsBefore = batch.arrivals.size();
    try {
      fileInto(item, batch);
    } catch (const std::exception& e) {
      IM_CORE_LOG_ERROR("build IMSMessage error: {}", e.what());
      // What the item put in the batch goes with it (a write it made the batch flush for
      // leaves the batch shorter than it was).
      if (batch.arrivals.size() < arrivalsBefore || batch.rows.size() < rowsBefore) {
        batch.rows.clear();
      } else {
        batch.rows.resize(rowsBefore);
      }
      // The keys are rebuilt from the rows that remain. A key left behind by the dropped item
      // would make a later copy of that message pass for a duplicate, and it would be acknowledged
      // with no row stored.
      batch.rowKeys.clear();
      for (const auto& row : batch.rows)
        if (row.message)
          batch.rowKeys.emplace(row.message->conversationId, row.message->entityGroupType,
                                row.message->sender ? row.message->sender->uriString() : std::string(),
                                row.message->msgId);
    }
  }
  // Writes what still waits. It also adds to batch.written, so the result can be taken only after
  // it.
  flush(batch);
  return std::move(batch.written);
}

// An arrival whose rows wait in the batch is only noted here, since `written` then means queued;
// flush settles it when the result of the write is known.
void ConversationCoreMessageHandle::fileInto(const IMCoreMessagePtr& coreMessage, Batch& batch) {
  const Filed filed = fileArrival(coreMessage, &batch);
  if (filed.inBatch && filed.written) {
    batch.arrivals.push_back({coreMessage, filed.deliver});
    return;
  }
  // Settled now: nothing of it waits in the batch (it was written alone, or cannot be).
  settleArrival(coreMessage, filed.written);
  if (filed.written && filed.deliver) batch.written.push_back(filed.deliver);
}

// The rows stand or fall together: if the write fails, or there is no database, every arrival in
// the batch stays unacknowledged. It is called early wherever the next step relies on earlier rows
// being in the database. The batch is empty afterwards either way, but batch.written keeps growing
// until fileAll returns it.
void ConversationCoreMessageHandle::flush(Batch& batch) {
  if (!batch.arrivals.empty()) {
    const bool committed = db && db->conv_addReceivedMessages(batch.rows);
    if (!committed)
      IM_CORE_LOG_ERROR("storing {} received msgs failed; all left unacknowledged", batch.arrivals.size());
    for (const auto& arrival : batch.arrivals) {
      settleArrival(arrival.coreMessage, committed);
      if (committed && arrival.deliver) batch.written.push_back(arrival.deliver);
    }
  }
  batch.rows.clear();
  batch.arrivals.clear();
  batch.rowKeys.clear();
}

// Returns whether the arrival is on record, the message to show if there is one, and whether its
// rows still wait in the batch. It does not acknowledge anything: that is the caller's part,
// because the fate of a queued arrival is not known yet.
ConversationCoreMessageHandle::Filed ConversationCoreMessageHandle::fileArrival(
    const IMCoreMessagePtr& coreMessage, Batch* batch) {
  const auto& c = coreMessage->content;
  // Echoes of this device, undecodable notices, agent ids without a record and conversations
  // that cannot be resolved keep nothing but their inbox record.
  const bool inBatch = batch != nullptr;
  if (c[kCN_CONV_MSG_ARRIVED_IS_SENDBYMYSELF].boolValue())
    return {recordInbox(coreMessage, batch), nullptr, inBatch};
  auto decoded = IMSMessage::messageWithText(textOf(c[kCN_CONV_MSG_ARRIVED_CONTENT]));
  if (!decoded) return {recordInbox(coreMessage, batch), nullptr, inBatch};
  const std::string senderId = c[kCN_CONV_MSG_ARRIVED_SENDER_ID].stringValue();
  decoded->sender = IMSURI::initWithStringUid(senderId);
  decoded->sender->getAgentUser();
  const std::string conversationId = c[kCN_CONV_MSG_ARRIVED_CONVERSATION_ID].stringValue();
  const std::int64_t conversationType = signedOf(c[kCN_CONV_MSG_ARRIVED_CONVERSATION_TYPE].stringValue());
  auto manager = conversationManager.lock();
  if (!manager) {
    // The user is signing out: nothing of hers may be written now, and the server gives the
    // message again to the next sign-in.
    IM_CORE_LOG_INFO("msg conv:{} arrived with no conversation manager; left to the server", conversationId);
    return {false, nullptr};
  }
  // Resolved first: a conversation that resolves is kept even when its message is then dropped.
  auto conversation = manager->getConversation(conversationId, conversationType);
  if (decoded->sender->uriType() == IMSURITypeUnknownAgent || !conversation)
    return {recordInbox(coreMessage, batch), nullptr, inBatch};
  // The user's own messages count as read whatever the packet says.
  decoded->isRead = c[kCN_CONV_MSG_ARRIVED_IS_READ].boolValue() || unsignedOf(senderId) == myUid;
  // The packet's fields replace whatever the decoded text held. They must be set before file is
  // called, because the duplicate check and the stored row are built from them.
  decoded->time = c[kCN_CONV_MSG_ARRIVED_MSG_TIME].unsignedLongLongValue();
  decoded->conversationId = conversationId;
  decoded->entityGroupType = conversationType;
  decoded->status = IMSMessageStatusDone;
  decoded->msgId = c[kCN_CONV_MSG_ARRIVED_MSG_ID].unsignedLongLongValue();
  decoded->inbox_msgId = c[kCN_CONV_MSG_ARRIVED_INBOX_MSG_ID].unsignedLongLongValue();
  decoded->isListen = c[kCN_CONV_MSG_ARRIVED_IS_LISTEN].boolValue();
  decoded->isAck = c[kCN_CONV_MSG_ARRIVED_NEED_ACK].boolValue();
  decoded->isRecall = c[kCN_CONV_MSG_ARRIVED_IS_RECALL].boolValue();

  // This user's own message meets the answers of her sends under the settle lock (see the header).
  std::unique_lock settle(settleMutex_, std::defer_lock);
  IMSMessage::Ptr sending;
  // A myUid of 0 must match nobody, since a sender id that is not a number also reads as 0.
  if (myUid != 0 && unsignedOf(senderId) == myUid) {
    // Filed alone, after what came before it: its row must be in place when its send's answer
    // rewrites the sent row, which the settle lock orders.
    if (batch) flush(*batch);
    // With the batch put aside the message is written at once, and the result says it is not in
    // the batch, so fileInto settles it directly.
    batch = nullptr;
    // Locked before the search and held until the copy is noted in heldCopies_. If the answer
    // could come in between, it would find no copy to settle, and the copy would then wait for an
    // answer that had already gone by.
    settle.lock();
    sending = sendingLike(conversationId, textOf(c[kCN_CONV_MSG_ARRIVED_CONTENT]));
  }
  Kept kept;
  bool deliver = file(decoded, *conversation, coreMessage, kept, batch);
  // Stored like any arrival; shown only once the send's answer proves it another message.
  if (!kept.failed && deliver && sending) {
    IM_CORE_LOG_INFO("copy of a message being sent waits for its answer conv:{} msgId:{}",
                     decoded->conversationId, decoded->msgId);
    heldCopies_.push_back({sending, decoded});
    deliver = false;
  }
  if (settle.owns_lock()) settle.unlock();
  if (kept.failed) return {false, nullptr};
  // A kept row is the arrival's own record; without one, its inbox record is all that is written.
  bool written = kept.inboxStored;
  // Reached by duplicates, refused messages and those that are shown without being stored. If the
  // inbox record cannot be written, a row known to be in place is still enough to acknowledge the
  // arrival; with neither, it is left to the catch-up.
  if (!written) written = recordInbox(coreMessage, batch) || kept.row;
  return {written, deliver ? decoded : nullptr, batch != nullptr};
}

// Decides by type whether an arrival is stored, shown or acted upon. True means there is something
// to show. Failure is told through kept.failed, so false alone may just as well mean a duplicate
// or a notice with nothing to display. `message` may be exchanged for the one the directory hands
// back, and the caller goes on with that one.
bool ConversationCoreMessageHandle::file(IMSMessage::Ptr& message, IMSConversation& conversation,
                                         const IMCoreMessagePtr& coreMessage, Kept& kept, Batch* batch) {
  // True only for a new row, so a message delivered twice is shown once.
  auto storeIt = [&]() {
    const Save result = store(*message, conversation, coreMessage, &kept.inboxStored, batch);
    if (result == Save::Failed) {
      IM_CORE_LOG_ERROR("storing received msg conv:{} msgId:{} failed; left unacknowledged",
                        message->conversationId, message->msgId);
      kept.failed = true;
    }
    // A duplicate's row is in place, and a refused one's newer version is.
    kept.row = result != Save::Failed;
    return result == Save::Stored;
  };

  if (message->sender->uriType() == IMSURITypeOfficialAccount &&
      message->messageType != IMSMessageTypeSystem && directory)
    directory->checkOfficialAccount(message->sender->uriString());

  switch (message->messageType) {
    case IMSMessageTypeSystem: {
      // Notices from a person are shown as they are and change nothing.
      if (!message->sender->isServerSender()) return storeIt();
      // The notice changes the contacts' stores: what came before it is written first.
      if (batch) flush(*batch);
      const IMNoticeOutcome outcome = directory ? directory->applyNotice(message) : IMNoticeOutcome(message);
      if (!outcome.written) {
        // Acknowledged, it would be gone with its change unmade; the catch-up brings it again.
        IM_CORE_LOG_ERROR("notice msgId:{} in conv:{} not applied to the stores; left unacknowledged",
                          message->msgId, message->conversationId);
        kept.failed = true;
        return false;
      }
      // A message handed back takes the place of the arrival. With isShow set it is stored like
      // any other; without it, it is marked read and passed on with no row, leaving only an inbox
      // record.
      auto noticeKept = outcome.message;
      if (noticeKept) {
        const auto* system = dynamic_cast<const IMSSystemMessage*>(noticeKept.get());
        const plat::Value info = system ? system->sysInfoDictionary() : plat::Value();
        message = noticeKept;
        if (info["isShow"].integerValue() != 0) return storeIt();
        message->isRead = true;
        return true;
      }
      // An event is triggered only when isAck is unset and its name, which comes from the message,
      // is in allowedEventNames; otherwise nothing is triggered. The arrival is not shown and
      // keeps just its inbox record.
      if (message->contentType() && *message->contentType() == "event/json" && !message->isAck) {
        const auto* system = dynamic_cast<const IMSSystemMessage*>(message.get());
        const plat::Value info = system ? system->sysInfoDictionary() : plat::Value();
        const std::string name = info["event_name"].stringValue();
        if (allowedEventNames.contains(name) && directory)
          directory->triggerEvent(name, info);
        else
          IM_CORE_LOG_INFO("event \"{}\" from a message is not allowed", name);
      }
      return false;
    }
    case IMSMessageTypeAudio:
      // Set before the store, so that the database is handed the message with the flag already in
      // it.
      message->ext.set("isPlayed", false);
      return storeIt();
    case IMSMessageTypeCustom: {
      const auto* custom = dynamic_cast<const IMSCustomMessage*>(message.get());
      // A message without a custom type gets an empty string here, which matches neither constant,
      // so it is handled like the unknown types at the end of this case.
      const std::string type = custom && custom->customType ? *custom->customType : std::string();
      if (type == kRecallMessage) {
        // A recall of a message of the same batch finds it stored.
        if (batch) flush(*batch);
        // A recall that was applied and one that was ignored end alike: nothing to show, an inbox
        // record and an acknowledgement. Only one that could not be written is held back.
        if (!applyRecall(*message,
                         coreMessage->content[kCN_CONV_MSG_ARRIVED_CONVERSATION_ID].stringValue())) {
          IM_CORE_LOG_ERROR("recall in conv:{} could not be written; left unacknowledged",
                            message->conversationId);
          kept.failed = true;
        }
        return false;
      }
      if (type == kShakeWindow) return storeIt();
      // The remaining custom types are passed on to be shown but get no row; their inbox record is
      // all that stays.
      message->isRead = true;
      return true;
    }
    default:
      return storeIt();
  }
}

// Marks an unwritten arrival so that it is fetched again: its id is noted as missed in the core's
// context, and the synchro manager is told that the run failed. The id can be noted only when the
// sender is an IMCoreManager.
void ConversationCoreMessageHandle::leaveForCatchUp(const IMCoreMessagePtr& coreMessage) {
  const auto inboxId = coreMessage->content[kCN_CONV_MSG_ARRIVED_INBOX_MSG_ID].unsignedLongLongValue();
  // It has neither an inbox record nor an acknowledgement, yet the catch-up would take the inbox
  // as complete past it (a later, higher id is acknowledged and the cursor moves on) and never
  // fetch it again.
  if (auto core = std::dynamic_pointer_cast<IMCoreManager>(sender()))
    core->context()->addMissedInboxId(inboxId);
  if (auto synchro = synchroInboxManager.lock()) synchro->setHasSynchroFailed(true);
}

// False means that the recall could not be written, or that there is no database, and keeps the
// notice unacknowledged. One without content, for another conversation, for a message not stored
// here or from someone other than the author returns true: it counts as dealt with and changes
// nothing.
bool ConversationCoreMessageHandle::applyRecall(const IMSMessage& notice,
                                                const std::string& noticeConversationId) {
  const auto* custom = dynamic_cast<const IMSCustomMessage*>(&notice);
  if (!db) return false;
  if (!custom || !custom->customContent) return true;
  const plat::Value body = plat::Value::fromJSON(*custom->customContent);
  const std::string convId = body["conv_id"].stringValue();
  const std::int64_t time = signedOf(body["msg_time"].stringValue());
  // A recall acts only within the conversation it arrived in, whatever its body names.
  if (convId != noticeConversationId) {
    IM_CORE_LOG_INFO("recall for conv:{} arrived in conv:{}; ignored", convId, noticeConversationId);
    return true;
  }
  auto stored = db->conv_getMessageByTime(static_cast<std::uint64_t>(time), convId);
  if (!stored) return true;
  // Only the line's author takes it back. The user's own other device recalls the user's own
  // lines, which name the user as their sender too; it has no say over the friend's.
  const std::string& from = notice.sender->uriString();
  const auto author = [&](const std::string& uri) {
    // Ids match as whole strings or as numbers, so "42" and "042" are one user. The test for 0 is
    // needed because two uris that do not begin with a digit would both read as 0 and pass for the
    // same author.
    const std::uint64_t uid = unsignedOf(uri);
    return uri == from || (uid != 0 && uid == unsignedOf(from));
  };
  if (!stored->sender || !author(stored->sender->uriString())) {
    IM_CORE_LOG_INFO("recall of a message of {} by {}; ignored",
                     stored->sender ? stored->sender->uriString() : std::string(), from);
    return true;
  }
  // The row is written before the object is marked and the dispatcher told. If the write fails,
  // nothing appears as recalled and the notice can be applied when it comes again.
  if (!db->conv_setRecallFlag(*stored)) return false;
  stored->isRecall = true;
  if (auto dispatcher = this->dispatcher()) dispatcher->postRecallMessage(stored);
  return true;
}

// Stored means a new row, written or queued in the batch; Duplicate, that the row exists or is
// already queued; Refused, that conv_deleteMessageReplaceId turned the new version down; Failed,
// that the database is missing or did not take the row. Given both `arrival` and `inboxStored`,
// the inbox record goes along with the message; without them, as from saveMessage, the message is
// written alone.
ConversationCoreMessageHandle::Save ConversationCoreMessageHandle::store(IMSMessage& message,
                                                                         IMSConversation& conversation,
                                                                         const IMCoreMessagePtr& arrival,
                                                                         bool* inboxStored, Batch* batch) {
  if (inboxStored) *inboxStored = false;
  if (!db) return Save::Failed;
  // fileAll builds the same four-part key when it restores rowKeys, so the two must be changed
  // together.
  const auto key =
      std::make_tuple(message.conversationId, message.entityGroupType,
                      message.sender ? message.sender->uriString() : std::string(), message.msgId);
  // The database does not know the rows still queued, so the batch's own keys are asked as well. A
  // message listed twice in one batch is then stored once.
  if ((batch && batch->rowKeys.contains(key)) || db->conv_isMessageExist(message)) return Save::Duplicate;
  if (!message.replaceId().empty()) {
    // The older version goes in a write of its own, after what came before this one.
    if (batch) flush(*batch);
    if (!db->conv_deleteMessageReplaceId(message)) return Save::Refused;
  }
  if (batch && arrival && inboxStored) {
    batch->rowKeys.insert(key);
    // shared_from_this needs a message already owned by a shared_ptr, as decoded arrivals are. The
    // record travels in the same row, and setting *inboxStored keeps fileArrival from queueing a
    // second one.
    batch->rows.push_back({message.shared_from_this(), conversation.recentInfo(), inboxRecordOf(arrival)});
    *inboxStored = true;
    return Save::Stored;
  }
  if (!arrival || !inboxStored) {
    return db->conv_addMessage(message, conversation.recentInfo()) ? Save::Stored : Save::Failed;
  }
  // *inboxStored goes in as false for the database to fill; if it is still false afterwards,
  // fileArrival tries the inbox record on its own.
  return db->conv_addReceivedMessage(message, conversation.recentInfo(), inboxRecordOf(arrival), *inboxStored)
             ? Save::Stored
             : Save::Failed;
}

// True only for a new row: a duplicate gives false just as a failed write does, so callers cannot
// tell the two apart. No inbox record is written.
bool ConversationCoreMessageHandle::saveMessage(IMSMessage& message, IMSConversation& conversation) {
  return store(message, conversation) == Save::Stored;
}

// A null answer stands for a failed request and is treated as an empty one. The synchro manager is
// given the records and the messages last, when the items have been filed and settled.
void ConversationCoreMessageHandle::handleReceiveInboxMessage(const IMCoreMessagePtr& answer) {
  const plat::Value items = answer ? answer->content[kCN_CONV_MSG_ARRIVED_MSG_BATCH] : plat::Value::array();
  IM_CORE_LOG_INFO("GetInboxMessage Response msg count={}", items.size());
  auto synchro = synchroInboxManager.lock();
  // Without a synchro manager the limit is 0, which lets every item through, as no unsigned time
  // lies below it.
  const std::uint64_t appointTime = synchro ? synchro->appointTime() : 0;
  std::vector<IMSInboxMessage> records;
  // The seconds are in the upper 32 bits of the packet's time: 100 * 2^32 + 5 gives 100.
  // appointTime is compared in that unit.
  const auto secondsOf = [](const IMCoreMessage& item) {
    return item.content[kCN_CONV_MSG_ARRIVED_MSG_TIME].unsignedLongLongValue() >> 32;
  };
  for (std::size_t i = 0; i < items.size(); ++i)
    if (auto item = items[i].as<IMCoreMessage>())
      records.push_back(
          {item->content[kCN_CONV_MSG_ARRIVED_INBOX_MSG_ID].unsignedLongLongValue(), secondsOf(*item)});
  // Older items are only listed.
  const auto messages =
      fileAll(items, [&](const IMCoreMessage& item) { return secondsOf(item) >= appointTime; });
  if (synchro) synchro->handleReceiveInboxMessage(records, messages);
}

// Only passes the conversation's id on; no row is changed here.
void ConversationCoreMessageHandle::onConversationMarkReadMsgReceived(const IMCoreMessagePtr& coreMessage) {
  if (auto dispatcher = this->dispatcher())
    dispatcher->postConversationMessageRead(
        coreMessage->content[kCN_MARK_READ_CONV_MSG_REQ_CONV_ID].stringValue());
}

// The one place an arrival is acknowledged: from what the store answered for it. One it did not
// write is left for the server to give again.
void ConversationCoreMessageHandle::settleArrival(const IMCoreMessagePtr& coreMessage, bool written) {
  const auto inboxId = coreMessage->content[kCN_CONV_MSG_ARRIVED_INBOX_MSG_ID].unsignedLongLongValue();
  // No inbox position: nothing to acknowledge and nothing a catch-up could fetch.
  if (inboxId == 0) return;
  if (!written) {
    leaveForCatchUp(coreMessage);
    return;
  }
  // The sender is handed over before each acknowledgement, so the helper works with the current
  // one. This has to come after the write: a message acknowledged first would be lost if storing
  // it then failed.
  ackAsistant_->setSender(std::weak_ptr<IMCoreSender>(sender()));
  ackAsistant_->ackMessage(inboxId);
}
