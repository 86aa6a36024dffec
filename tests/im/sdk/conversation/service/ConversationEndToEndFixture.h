#pragma once
// The conversation layer end to end: the real IM stack of one signed-in user (facade, service
// manager with the conversation layer installed, socket client on TCP) against the scripted IM
// access server, with the content service on 127.0.0.1 serving the conversations' content
// sessions and uploads, on the manual clock and a fresh sandbox. Contacts come from a directory
// the test fills before signing in.

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "ConversationServiceFixture.h"
#include "contentservice/CSTestSupport.h"
#include "im/sdk/conversation/IMSConversationContext.h"
#include "im/sdk/conversation/service/IMConversationServiceLayer.h"
#include "im/sdk/core/IMEndToEndFixture.h"
#include "im/sdk/core/connection/IMEnvironment.h"
#include "im/sdk/core/manager/IMSManager.h"
#include "im/sdk/core/manager/IMServiceManager.h"
#include "platform/dispatch/DispatchQueue.h"
#include "support/RunMainUntil.h"

namespace conve2e {

using Message = IMSConversationObserver::Message;

// Every callback a conversation (or the service) gives, with whether it came on the main queue.
class WireObserver : public IMSObserver {
 public:
  struct Event : convtest::ObservedEvent {
    std::uint64_t time = 0;
    bool onMain = false;
  };

  void onMessageSend(const Message& m) override { add("send", m); }
  void onMessageReceived(const Message& m) override { add("received", m); }
  void onMessageRead(const Message& m) override { add("read", m); }
  void onRecallMessage(const Message& m) override { add("recall", m); }
  void onUnreadAmountChange(const std::shared_ptr<IMSConversation>&) override { add("unread", nullptr); }
  void onInboxMessageReceived(const Messages& messages, std::int32_t remain) override {
    std::lock_guard lock(mutex_);
    inboxPages_.emplace_back(messages.size(), remain);
  }

  std::vector<Event> events(const std::string& kind) const {
    std::lock_guard lock(mutex_);
    return convtest::eventsOfKind(events_, kind);
  }
  std::size_t count(const std::string& kind) const { return events(kind).size(); }
  std::size_t total() const {
    std::lock_guard lock(mutex_);
    return events_.size();
  }

  // The service's inbox deliveries: how many messages each carried, and the remain it gave.
  std::vector<std::pair<std::size_t, std::int32_t>> inboxPages() const {
    std::lock_guard lock(mutex_);
    return inboxPages_;
  }

 private:
  void add(const char* kind, const Message& m) {
    std::lock_guard lock(mutex_);
    events_.push_back({{kind, m, m ? m->status : 0, m ? m->msgId : 0},
                       m ? m->time : 0,
                       plat::DispatchQueue::main()->isCurrent()});
  }

  mutable std::mutex mutex_;
  std::vector<Event> events_;
  std::vector<std::pair<std::size_t, std::int32_t>> inboxPages_;
};

class ConversationEndToEndTest : public IMEndToEndTest {
 protected:
  // The server's clock at sign-in; message times carry it in their high 32 bits.
  static constexpr std::uint64_t kServerSeconds = 1'767'600'000;
  static constexpr std::uint64_t kFriend = 2002;
  static constexpr std::uint64_t kOtherFriend = 3003;
  static constexpr const char* kBarrier = "barrier";

  ConversationEndToEndTest() {
    CSEnvironment::setConfiguredURLs(allURLsAt(cs.baseUrl() + "/"));
    CSEnvironment::setServiceEnvironment(2);
    IMEnvironment::setServiceHost(IMEnvironment::Service::CoreTool, IMEnvironment::kProduction, cs.baseUrl());
    cs.server().post(".*/conversations/([^/]+)/content/session", [](const auto& request, auto& response) {
      response.contentType = "application/json";
      response.body = plat::Value::dictionary({{"session", "s-1"},
                                               {"file_path", "/im/" + request.matches[1] + "/files"},
                                               {"img_path", "/im/pics"},
                                               {"audio_path", "/im/audio"},
                                               {"video_path", "/im/video"}})
                          .toJSON();
    });
    directory->friends["c1"] = std::to_string(kFriend);
    directory->friends["c2"] = std::to_string(kOtherFriend);
    directory->groups["g1"] = 77;
    directory->friends[kBarrier] = "9009";
    IMConversationServiceLayer::install([dir = directory](IMServiceManager&) { return dir; }, {});
    server.setRule(FakeImServer::kSendConvMsgMethod, acceptSends());
  }

  ~ConversationEndToEndTest() override {
    IMSManager::currentManager().terminateIM();
    settle();
    IMConversationServiceLayer::uninstall();
  }

  // Every send is taken with the next server id; its time is the server's second and the id.
  FakeImServer::Rule acceptSends(FakeImServer::Mode mode = FakeImServer::Mode::Answer) {
    FakeImServer::Rule accept;
    accept.mode = mode;
    accept.payload = [this](const FakeImServer::Request&) {
      const std::uint64_t id = ++lastServerMsgId;
      return FakeImServer::sendAnswer(id, (kServerSeconds << 32) + id);
    };
    return accept;
  }

  std::shared_ptr<IMConversationServiceLayer> layer() const {
    return std::dynamic_pointer_cast<IMConversationServiceLayer>(current()->serviceLayer());
  }
  std::shared_ptr<IMSConversation> conversation(const std::string& id) const {
    return layer()->conversationManager()->getConversation(id);
  }
  // Waits until `watcher` heard that the server has `message`. The layer writes the answer into
  // the message on its own thread and tells the observers on the main queue: only then may the
  // test read the message's fields.
  static bool hasHeardSent(const WireObserver& watcher, const Message& message) {
    for (const auto& event : watcher.events("send"))
      if (event.message == message && event.status == IMSMessageStatusDone) return true;
    return false;
  }
  static bool heardSent(const WireObserver& watcher, const Message& message) {
    return support::runMainUntil(support::Pump::Settle, [&] { return hasHeardSent(watcher, message); });
  }
  std::shared_ptr<WireObserver> observe(const std::shared_ptr<IMSConversation>& c) {
    auto watcher = std::make_shared<WireObserver>();
    c->addConversationObserver(watcher);
    watchers.push_back(watcher);
    return watcher;
  }

  // An arrived message from `sender` with the server id `id`, at inbox id `inboxId`.
  static FakeImServer::InboxEntry entry(const std::string& conversationId, std::uint64_t sender,
                                        std::uint64_t id, std::uint64_t inboxId,
                                        const std::string& text = "hello", std::uint32_t convType = 0) {
    FakeImServer::InboxEntry e;
    e.conversationId = conversationId;
    e.senderUid = sender;
    e.convMsgId = id;
    e.inboxId = inboxId;
    e.msgTime = (kServerSeconds << 32) + id;
    e.convType = convType;
    e.content = FakeImServer::textContent(text);
    return e;
  }

  // The stored rows of a conversation, newest first.
  std::vector<IMSMessage::Ptr> rows(const std::string& conversationId, std::uint32_t type = 0,
                                    std::uint16_t count = 2000) const {
    return layer()->messageDB()->conv_getLatestCountMessage(conversationId, count, type);
  }

  // The stored row of a message this user sent.
  IMSMessage::Ptr rowOf(const IMSMessage::Ptr& message) const {
    for (const auto& row :
         rows(message->conversationId, static_cast<std::uint32_t>(message->entityGroupType)))
      if (row->dbId == message->dbId) return row;
    return nullptr;
  }

  // The inbox ids the client acknowledged, in order.
  std::vector<std::uint64_t> acks() const {
    std::vector<std::uint64_t> ids;
    for (const auto& r : server.requests(FakeImServer::kAckInboxMethod))
      ids.push_back(FakeImServer::numberField(r.payload, 1).value_or(0));
    return ids;
  }

  // Signed in on a live connection: a round trip can prove the wire through.
  bool online() const { return server.hasClient() && coreStatus() == 1; }

  // Moves the acknowledgement timer on by one tick; while online, waits until what the tick sent
  // has been read and what the server sent before has been handled.
  void tick() {
    advance(std::chrono::seconds(1));
    if (online()) {
      EXPECT_TRUE(roundTrip());
    }
  }

  // Lets the timers run until `done` holds: the clock moves on to the next due timer (the
  // acknowledgement's tick) only while online and once a round trip has proved the wire through.
  bool tickUntil(const std::function<bool()>& done) {
    return support::runMainUntilTimersDue(
        done, [&] { return online() && roundTrip(); }, std::chrono::seconds(30));
  }

  // Waits until the notices sent so far have been handled: the client takes them in order, so
  // once a read notice sent after them is through, they are too.
  bool barrier() {
    if (!barrierWatcher_) barrierWatcher_ = observe(conversation(kBarrier));
    const auto before = barrierWatcher_->count("read");
    server.sendReadNotice(kBarrier, 1);
    return support::runMainUntil(support::Pump::Settle,
                                 [&] { return barrierWatcher_->count("read") > before; });
  }

  // Sends an arrival and waits until `watcher` has been given `received` arrivals in all.
  bool arrive(const std::shared_ptr<WireObserver>& watcher, const FakeImServer::InboxEntry& arrival,
              std::size_t received) {
    server.sendInboxNotice(arrival);
    return support::runMainUntil(support::Pump::Settle,
                                 [&] { return watcher->count("received") == received; });
  }

  // Sends an arrival, waits until it has been handled and lets two acknowledgement ticks pass: what
  // it changed is then stored, delivered and acknowledged.
  bool arriveAndWaitTwoTicks(const FakeImServer::InboxEntry& arrival) {
    server.sendInboxNotice(arrival);
    if (!barrier()) return false;
    tick();
    tick();
    return true;
  }

  // The inbox id last acknowledged; 0 before any.
  std::uint64_t lastAck() const {
    const auto ids = acks();
    return ids.empty() ? 0 : ids.back();
  }

  // The message text of a send request (after its header).
  static std::string sentText(const FakeImServer::Request& request) {
    const std::string content = FakeImServer::bytesField(request.payload, 1).value_or("");
    return content.substr(content.rfind('\n') + 1);
  }

  FakeContentService cs;
  std::shared_ptr<convtest::FakeDirectory> directory = std::make_shared<convtest::FakeDirectory>();
  std::atomic<std::uint64_t> lastServerMsgId{0};
  std::vector<std::shared_ptr<WireObserver>> watchers;

 private:
  std::shared_ptr<WireObserver> barrierWatcher_;
};

}  // namespace conve2e
