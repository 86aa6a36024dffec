/*
 * Wires a real conversation manager and real database access objects to fakes at the edges, so a
 * test can drive both directions of traffic. Outgoing requests end up in the fake sender, where
 * they wait until the test answers them; incoming messages are built by arrival() and given to the
 * manager's message handle. The manager's events go to the dispatcher, which records them and
 * passes them to the conversation they belong to, and from there they reach the recording
 * observers. Contact entries must be in the fake directory before a conversation is asked for, and
 * settle() must run before results of queued work are checked. Calling makeManager() again over
 * the same stores acts as a restart.
 */
#pragma once
// The conversation layer of one signed-in user over a real message database in a fresh sandbox,
// on the manual clock: a recording core sender that the test answers, a dispatcher that hands
// events to the conversations the way the user's service manager does, contact lookups the
// test fills, and recording observers.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "im/sdk/conversation/IMSCustomMessage.h"
#include "im/sdk/conversation/IMSMessage.h"
#include "im/sdk/conversation/service/ConversationCoreMessageHandle.h"
#include "im/sdk/conversation/service/IMConversationManager.h"
#include "im/sdk/conversation/service/IMSConversation.h"
#include "im/sdk/conversation/service/IMSMessageUploadQueue.h"
#include "im/sdk/core/chain/IMCoreMessage.h"
#include "im/sdk/core/chain/IMCoreMessageKeys.h"
#include "im/sdk/core/chain/IMCoreSender.h"
#include "im/sdk/db/IMChatMsgDao.h"
#include "im/sdk/db/IMConvMuteDB.h"
#include "im/sdk/db/IMInboxDao.h"
#include "im/sdk/db/IMMsgDataBaseManager.h"
#include "im/sdk/db/IMRecentDao.h"
#include "im/sdk/shared/IMConversationDirectory.h"
#include "platform/dispatch/RunLoop.h"
#include "platform/notify/Reachability.h"
#include "support/ManualClockFixture.h"
#include "support/TempSandbox.h"

namespace convtest {

constexpr std::uint64_t kMyUid = 1000;

// Records every core message; the test answers those sent with answer blocks.
class FakeCoreSender : public IMCoreSender {
 public:
  // One recorded send. Both blocks null means that the message was sent without blocks or has
  // already been answered; answer() passes over such entries.
  struct Sent {
    IMCoreMessagePtr message;
    IMCoreSuccessBlock success;
    IMCoreFailureBlock failure;
  };

  void sendCoreMessage(const IMCoreMessagePtr& coreMessage) override {
    std::lock_guard lock(mutex);
    sent.push_back({coreMessage, nullptr, nullptr});
  }
  void sendCoreMessage(const IMCoreMessagePtr& coreMessage, IMCoreSuccessBlock success,
                       IMCoreFailureBlock failure) override {
    std::lock_guard lock(mutex);
    sent.push_back({coreMessage, std::move(success), std::move(failure)});
  }
  void cancelSendCoreMessage(const IMCoreMessagePtr& coreMessage) override {
    std::lock_guard lock(mutex);
    cancelled.push_back(coreMessage);
  }

  // Returns copies, so later sends do not disturb the result, but the message pointers are shared
  // and show content that answer() fills in afterwards. Answered requests stay listed, so the size
  // counts everything sent so far of that type.
  std::vector<Sent> ofType(std::int64_t type) {
    std::lock_guard lock(mutex);
    std::vector<Sent> result;
    for (const auto& s : sent)
      if (s.message->notifyType == type) result.push_back(s);
    return result;
  }
  // Answers the oldest unanswered request of the type with success (the content changed by
  // `fill`) or with an error of `errorCode`.
  bool answer(std::int64_t type, const std::function<void(plat::Value&)>& fill,
              std::optional<long long> errorCode = {}) {
    // The request is copied out under the lock and its block runs after the lock is released. A
    // block that sends another core message would otherwise lock the same non-recursive mutex
    // again and hang.
    Sent request;
    {
      std::lock_guard lock(mutex);
      // Entries are kept in sending order, so the first match is the oldest. After one of two like
      // requests is answered, the next call lands on the second.
      auto it = std::find_if(sent.begin(), sent.end(), [&](const Sent& s) {
        return s.message->notifyType == type && (s.success || s.failure);
      });
      if (it == sent.end()) return false;
      request = *it;
      // Clearing the blocks is what marks the request as answered. It happens before either block
      // runs, so a nested answer() cannot pick the same request twice.
      it->success = nullptr;
      it->failure = nullptr;
    }
    // A request counts as open when either block is set, so the side being answered must be one
    // the caller gave a block for.
    if (errorCode) {
      request.failure(plat::Error("im.server", *errorCode));
    } else {
      // The answer's keys are written into the request's own content, and that same message goes
      // to the success block, so request and response fields sit side by side.
      if (fill) fill(request.message->content);
      request.success(request.message);
    }
    return true;
  }

  std::mutex mutex;
  std::vector<Sent> sent;
  std::vector<IMCoreMessagePtr> cancelled;
};

// Hands events to the conversations as the service manager does, and counts them.
class TestDispatcher : public IMMessageDispatcher {
 public:
  // Weak, so the dispatcher does not keep a manager alive once TearDown drops it or makeManager
  // replaces it.
  std::weak_ptr<IMConversationManager> manager;
  std::mutex mutex;
  // Filled before the event is forwarded, so a message whose conversation cannot be resolved is
  // still counted here.
  std::vector<Message> sent, received, recalled;
  std::vector<std::pair<Messages, std::int32_t>> batches;

  // Null when the manager is gone, the message is null or the id does not resolve. It asks
  // getConversation rather than the cache, so an event can bring a conversation into being.
  std::shared_ptr<IMSConversation> conversationOf(const Message& m) {
    auto mgr = manager.lock();
    return mgr && m ? mgr->getConversation(m->conversationId) : nullptr;
  }
  void postConnectionStatusChange(std::int64_t) override {}
  void postForceOffLine() override {}
  void postMessageSend(const Message& message) override {
    {
      // The inner block ends the lock before the conversation is called, so an event posted from
      // within that call does not hang on this mutex. The other recording methods do the same.
      std::lock_guard lock(mutex);
      sent.push_back(message);
    }
    if (auto c = conversationOf(message)) c->postMessageSend(message);
  }
  void postMessageReceive(const Message& message) override {
    {
      std::lock_guard lock(mutex);
      received.push_back(message);
    }
    if (auto c = conversationOf(message)) c->deliverReceived(message, IMSConversation::Delivery::Single);
  }
  void postBatchMessageReceive(const Messages& messages, std::int32_t remain) override {
    {
      std::lock_guard lock(mutex);
      // A batch is one entry here, together with its remaining count, and its messages are not
      // added to received. Each message then looks up its own conversation, so one batch may span
      // several.
      batches.emplace_back(messages, remain);
    }
    for (const auto& m : messages)
      if (auto c = conversationOf(m)) c->deliverReceived(m, IMSConversation::Delivery::Batch);
  }
  void postInboxMessageReceive(const Messages&, std::int32_t) override {}
  void postFileStatusChange(const std::shared_ptr<IMSFile>&, const Message&) override {}
  void postConversationMessageRead(const std::string& conversationId) override {
    auto mgr = manager.lock();
    if (auto c = mgr ? mgr->getConversation(conversationId) : nullptr) {
      // The messages are marked read before postMessageRead runs, so whatever that call sets off
      // finds the new read state.
      c->setAllMessagesReadWithoutAck();
      c->postMessageRead(c->latestMessage());
    }
  }
  void postMessageUnreadAmountChange(const std::shared_ptr<IMSConversation>& conversation) override {
    conversation->postMessageUnreadAmountChange(conversation);
  }
  void postRecallMessage(const Message& message) override {
    {
      std::lock_guard lock(mutex);
      recalled.push_back(message);
    }
    if (auto c = conversationOf(message)) c->postRecallMessage(message);
  }
};

// Plays the contact stores. Every map is keyed by conversation id, and the map a test fills
// decides which kind of conversation the id resolves to.
class FakeDirectory : public IMConversationDirectory {
 public:
  std::map<std::string, std::string> friends;  // conversation id -> friend uri
  std::map<std::string, std::uint64_t> groups;
  std::map<std::string, OfficialAccount> accounts;
  std::map<std::string, GroupP2PDetail> p2p;
  std::map<std::string, EntityGroupInfo> entities;
  std::vector<std::string> triggered;
  // Goes up by one for each of the five lookups below, hit or miss. An unchanged count across a
  // getConversation call therefore means that the directory was not asked.
  int lookups = 0;
  int noticesHandled = 0;
  // Whether a notice's changes reach the stores.
  bool noticesWritten = true;

  std::optional<std::string> friendUriByConvId(const std::string& id) override {
    ++lookups;
    // Searching with find instead of operator[] keeps a miss from adding an empty entry, which the
    // next lookup would take for a hit.
    auto it = friends.find(id);
    return it == friends.end() ? std::nullopt : std::optional(it->second);
  }
  std::optional<std::uint64_t> groupIdByConvId(const std::string& id) override {
    ++lookups;
    auto it = groups.find(id);
    return it == groups.end() ? std::nullopt : std::optional(it->second);
  }
  std::optional<OfficialAccount> officialAccountByConvId(const std::string& id) override {
    ++lookups;
    auto it = accounts.find(id);
    return it == accounts.end() ? std::nullopt : std::optional(it->second);
  }
  std::optional<GroupP2PDetail> groupP2PDetailByConvId(const std::string& id) override {
    ++lookups;
    auto it = p2p.find(id);
    return it == p2p.end() ? std::nullopt : std::optional(it->second);
  }
  std::optional<EntityGroupInfo> entityGroupInfoByConvId(const std::string& id) override {
    ++lookups;
    auto it = entities.find(id);
    return it == entities.end() ? std::nullopt : std::optional(it->second);
  }
  std::shared_ptr<IMSMessage> handleGrpMessage(const std::shared_ptr<IMSMessage>& /*message*/) override {
    ++noticesHandled;
    return nullptr;
  }
  // Goes through the virtual handleGrpMessage, so a subclass that overrides only that method also
  // changes the outcome's message. Both routes add to noticesHandled unless it is overridden.
  IMNoticeOutcome applyNotice(const std::shared_ptr<IMSMessage>& message) override {
    return IMNoticeOutcome(handleGrpMessage(message), noticesWritten);
  }
  void triggerEvent(const std::string& name, const plat::Value&) override { triggered.push_back(name); }
};

// One callback an observer was given, with the message's status and id as they were then.
struct ObservedEvent {
  std::string kind;
  IMSConversationObserver::Message message;
  // Copied at callback time because the message is shared and may change later. Read and recall
  // events store 0 in both fields whatever the message holds.
  std::int64_t status = 0;
  std::uint64_t msgId = 0;
};

// The events of one kind, in the order they came.
template <class Event>
std::vector<Event> eventsOfKind(const std::vector<Event>& events, const std::string& kind) {
  std::vector<Event> result;
  for (const auto& e : events)
    if (e.kind == kind) result.push_back(e);
  return result;
}

// Files callbacks under the kinds "send", "received", "read" and "recall"; unread changes are only
// counted. There is no lock around the events, so settle before reading them.
class RecordingObserver : public IMSConversationObserver {
 public:
  using Event = ObservedEvent;
  std::vector<Event> events;
  int unreadChanges = 0;

  void onMessageSend(const Message& m) override { events.push_back({"send", m, m->status, m->msgId}); }
  void onMessageReceived(const Message& m) override {
    events.push_back({"received", m, m->status, m->msgId});
  }
  void onMessageRead(const Message& m) override { events.push_back({"read", m, 0, 0}); }
  void onRecallMessage(const Message& m) override { events.push_back({"recall", m, 0, 0}); }
  void onUnreadAmountChange(const std::shared_ptr<IMSConversation>&) override { ++unreadChanges; }

  std::vector<Event> ofKind(const std::string& kind) const { return eventsOfKind(events, kind); }
};

inline IMSMessage::Ptr textMessage(const std::string& text) {
  auto message = IMSMessage::messageWithText(IMSMessage::composeContent("text/plain", text));
  // Content and type are set explicitly, so the message does not depend on what messageWithText
  // leaves in them.
  message->content = IMSMessage::composeContent("text/plain", text);
  message->messageType = IMSMessageTypeText;
  return message;
}

// An arrived-message core message as the connection core makes it.
inline IMCoreMessagePtr arrival(const std::string& convId, const std::string& senderId,
                                std::uint64_t serverMsgId, std::uint64_t inboxId, const std::string& content,
                                std::int64_t convType = 0, std::uint64_t seconds = 1767600000) {
  auto core = IMCoreMessage::initWithType(IMCoreNotifyConversationMessageArrived);
  auto& c = core->content;
  c.set(kCN_CONV_MSG_ARRIVED_CONVERSATION_ID, convId);
  // The type travels as a decimal string, such as "0", while the message and inbox ids are numbers
  // and the content is raw bytes.
  c.set(kCN_CONV_MSG_ARRIVED_CONVERSATION_TYPE, std::to_string(convType));
  c.set(kCN_CONV_MSG_ARRIVED_SENDER_ID, senderId);
  // Message ids on the wire are the server id times 1000, so server id 2 arrives as 2000. The
  // inbox id below is not scaled.
  c.set(kCN_CONV_MSG_ARRIVED_MSG_ID, static_cast<unsigned long long>(serverMsgId * 1000));
  // With the seconds in the high 32 bits and the id in the low ones, messages of the same second
  // still get distinct, ordered times: ids 1 and 2 differ by exactly 1. The id has to stay below
  // 2^32 or it would spill into the seconds.
  c.set(kCN_CONV_MSG_ARRIVED_MSG_TIME, static_cast<unsigned long long>((seconds << 32) + serverMsgId));
  c.set(kCN_CONV_MSG_ARRIVED_CONTENT, plat::Data(content.begin(), content.end()));
  c.set(kCN_CONV_MSG_ARRIVED_INBOX_MSG_ID, static_cast<unsigned long long>(inboxId));
  c.set(kCN_CONV_MSG_ARRIVED_IS_READ, false);
  c.set(kCN_CONV_MSG_ARRIVED_NEED_ACK, true);
  return core;
}

inline std::string textContent(const std::string& text) {
  return IMSMessage::composeContent("text/plain", text);
}

// Base of the conversation tests. A derived test gets a working manager after SetUp and can swap a
// collaborator, then call makeManager() to build a manager that uses it.
class ConversationServiceTest : public ManualClockTest {
 protected:
  void SetUp() override {
    // Reachability is a shared object that outlives a single test, so it is reset here and again
    // in TearDown to keep one test's network state out of the next.
    plat::Reachability::resetShared();
    plat::Reachability::shared()->startMonitoring();
    docPath = sandbox.path("Documents/im/1000");
    database = std::make_shared<IMMsgDataBaseManager>();
    // A fatal failure in SetUp makes gtest skip the test body, so no test runs on a database that
    // did not open.
    ASSERT_TRUE(database->setupDatabase(docPath));
    messages = std::make_shared<IMChatMsgDao>();
    // The message, recent and inbox objects share this one database, so a row written through one
    // is in the same store the others read. The mute store is built from the directory path
    // instead.
    messages->setDatabaseSource(database);
    recent = std::make_shared<IMRecentDao>();
    recent->setDatabaseSource(database);
    inbox = std::make_shared<IMInboxDao>();
    inbox->setDatabaseSource(database);
    mutes = std::make_shared<IMConvMuteDB>(docPath);
    // Comes last because makeManager copies the pointers set above into the services.
    makeManager();
  }

  void TearDown() override {
    // Queued work is finished while the manager still exists, and only then is the manager
    // released.
    settle();
    manager.reset();
    plat::Reachability::resetShared();
  }

  // Builds a fresh manager over the same stores, sender and dispatcher: cached conversations are
  // gone, stored rows and files remain. A given db takes the place of the real message store. The
  // members are read at call time, so replace one before calling.
  void makeManager(std::shared_ptr<IMMessageDB> db = nullptr) {
    IMConversationManager::Services services;
    services.uid = kMyUid;
    services.docPath = docPath;
    services.dispatcher = dispatcher;
    services.coreSender = sender;
    services.db = db ? db : messages;
    services.recentDB = recent;
    services.inboxDb = inbox;
    services.muteDB = mutes;
    services.directory = directory;
    manager = IMConversationManager::managerWithServices(services);
    // Linked only after the manager is built, so an event posted during construction finds the
    // previous manager or none.
    dispatcher->manager = manager;
  }

  // Lets the IM queues and the main queue finish their work.
  void settle() {
    // Two rounds, because work run by the main loop can queue more for the IM queues and the other
    // way round. The second round picks up what the first one left behind.
    time.settle();
    plat::RunLoop::runUntilIdle();
    time.settle();
    plat::RunLoop::runUntilIdle();
  }

  std::shared_ptr<IMSConversation> friendConversation(const std::string& id,
                                                      const std::string& uri = "2002") {
    // The entry has to be there before getConversation, which resolves an id it has not cached
    // through the directory.
    directory->friends[id] = uri;
    return manager->getConversation(id);
  }

  std::shared_ptr<RecordingObserver> observe(const std::shared_ptr<IMSConversation>& conversation) {
    auto observer = std::make_shared<RecordingObserver>();
    conversation->addConversationObserver(observer);
    // The fixture holds the observer for the whole test, so it stays alive even if the test drops
    // the returned pointer, however the conversation refers to it.
    observers.push_back(observer);
    return observer;
  }

  // Answers the oldest outstanding send with the server's id and time.
  bool answerSend(std::uint64_t serverMsgId, std::uint64_t time) {
    // The id is scaled by 1000 as in arrival(), but the time is passed on as given, so the caller
    // packs seconds and low bits itself. False means that no send was waiting.
    return sender->answer(IMCoreNotifySendConversationMessage, [&](plat::Value& c) {
      c.set(kCN_SEND_CONV_MSG_CONVERSATION_RESPONSE_MSG_ID,
            static_cast<unsigned long long>(serverMsgId * 1000));
      c.set(kCN_SEND_CONV_MSG_CONVERSATION_RESPONSE_MSG_TIME, static_cast<unsigned long long>(time));
    });
  }

  // Inbox ids in the order their acks were sent, with repeats kept.
  std::vector<std::uint64_t> ackedIds() {
    std::vector<std::uint64_t> ids;
    for (const auto& s : sender->ofType(IMCoreNotifyAckInboxMessage))
      ids.push_back(s.message->content[kCN_ACK_INBOX_MSG_REQ_INBOX_MSG_ID].unsignedLongLongValue());
    return ids;
  }

  // Declared first and so destroyed last, after the database and the stores that keep files in it.
  TempSandbox sandbox;
  std::string docPath;
  std::shared_ptr<IMMsgDataBaseManager> database;
  std::shared_ptr<IMChatMsgDao> messages;
  std::shared_ptr<IMRecentDao> recent;
  std::shared_ptr<IMInboxDao> inbox;
  std::shared_ptr<IMConvMuteDB> mutes;
  std::shared_ptr<FakeCoreSender> sender = std::make_shared<FakeCoreSender>();
  std::shared_ptr<TestDispatcher> dispatcher = std::make_shared<TestDispatcher>();
  std::shared_ptr<FakeDirectory> directory = std::make_shared<FakeDirectory>();
  std::shared_ptr<IMConversationManager> manager;
  std::vector<std::shared_ptr<RecordingObserver>> observers;
};

}  // namespace convtest
