// The whole road over real sockets: alice signs in through the client's user-centre session,
// starts the client's IM stack against the backend and chats with bob, who is a bare protocol
// client (the IM facade holds one signed-in user per process).
#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <set>

#include "DevBackendFixture.h"
#include "RawImClient.h"
#include "im/sdk/conversation/IMSMessage.h"
#include "im/sdk/conversation/service/IMConversationManager.h"
#include "im/sdk/conversation/service/IMConversationServiceLayer.h"
#include "im/sdk/conversation/service/IMSConversation.h"
#include "im/sdk/core/connection/IMEnvironment.h"
#include "im/sdk/core/connection/IMSocketClient.h"
#include "im/sdk/core/manager/IMSManager.h"
#include "im/sdk/core/manager/IMSObserver.h"
#include "im/sdk/core/manager/IMServiceManager.h"
#include "im/sdk/core/packets/IMOutPacketProtobufCreatManager.h"
#include "im/sdk/db/IMChatMsgDao.h"
#include "im/sdk/protocol/IMPlatformAuthEnvironment.h"
#include "im/sdk/shared/IMConversationDirectory.h"
#include "platform/base/ResetRegistry.h"
#include "platform/notify/Reachability.h"
#include "rest/VXRSecurityChannel.h"
#include "usercenter/sdk/UCDelegateObject.h"

namespace {

using Wire = DevImWire;

// The friends of the seed, by conversation.
class SeedDirectory : public IMConversationDirectory {
 public:
  explicit SeedDirectory(const DevSeed& seed, std::uint64_t uid) {
    for (const auto& f : seed.friendships)
      if (f.first == uid || f.second == uid)
        friends_[f.conversationId] = std::to_string(f.first == uid ? f.second : f.first);
  }
  std::optional<std::string> friendUriByConvId(const std::string& id) override {
    const auto it = friends_.find(id);
    return it == friends_.end() ? std::nullopt : std::optional(it->second);
  }

 private:
  std::map<std::string, std::string> friends_;
};

class Recorder : public IMSObserver {
 public:
  void onConnectionStatusChange(std::int64_t status) override {
    std::lock_guard lock(mutex_);
    statuses_.push_back(status);
  }
  void onMessageSend(const Message& m) override {
    std::lock_guard lock(mutex_);
    // The message is the live one, read when the callback runs: a send may be seen done twice.
    if (m && m->status == IMSMessageStatusDone) sent_.insert(m->msgId);
  }
  void onMessageReceived(const Message& m) override {
    std::lock_guard lock(mutex_);
    if (m) received_.push_back(m->content.substr(m->content.rfind('\n') + 1));
  }
  bool sawCatchUpThenUsable() const {
    std::lock_guard lock(mutex_);
    return std::ranges::find(statuses_, 4) != statuses_.end() && statuses_.back() == 1;
  }
  std::set<std::uint64_t> sent() const {
    std::lock_guard lock(mutex_);
    return sent_;
  }
  std::vector<std::string> received() const {
    std::lock_guard lock(mutex_);
    return received_;
  }

 private:
  mutable std::mutex mutex_;
  std::vector<std::int64_t> statuses_;
  std::set<std::uint64_t> sent_;
  std::vector<std::string> received_;
};

// The user centre's MAC of the IM sign-in, as the app's session bridge makes it.
std::optional<IMMacCredentials> signIM(const IMSigningRequest& request) {
  const std::string content = UCDelegateObject::singleton()->generateDetachedMACContent(
      plat::URLRequest(request.url(), request.method), VXRSecurityChannel::kOutputStyleJSON);
  if (content.empty()) return std::nullopt;
  const plat::Value fields = plat::Value::fromJSON(content);
  return IMMacCredentials{fields["id"].stringValue(), fields["nonce"].stringValue(),
                          fields["mac"].stringValue()};
}

class DevRoadTest : public DevBackendTest {
 protected:
  DevRoadTest() {
    IMOutPacketProtobufCreatManager::sharedManager()->setAuthEnvironment(
        std::make_shared<IMPlatformAuthEnvironment>(signIM));
    const auto endpoints = plat::Value::fromJSON(backend.endpoints());
    IMEnvironment::setImsHost(IMEnvironment::kProduction,
                              {"http://" + endpoints["im"]["host"].stringValue(),
                               static_cast<std::uint16_t>(endpoints["im"]["port"].intValue())});
    IMEnvironment::setFallbackHosts(IMEnvironment::kProduction, {});
    IMSocketClient::install();
    IMConversationServiceLayer::install(
        [seed = backend.seed()](IMServiceManager&) { return std::make_shared<SeedDirectory>(seed, 1001); },
        {});
  }
  ~DevRoadTest() override {
    IMSManager::currentManager().terminateIM();
    time.settle();
    IMConversationServiceLayer::uninstall();
    plat::ResetRegistry::runAll();
    time.settle();
  }

  std::shared_ptr<IMSConversation> conversation(const std::string& id) const {
    const auto layer = std::dynamic_pointer_cast<IMConversationServiceLayer>(
        IMSManager::currentManager().currentServiceManager()->serviceLayer());
    return layer->conversationManager()->getConversation(id);
  }

  // The stored messages of a conversation, newest first.
  std::vector<IMSMessage::Ptr> rows(const std::string& id) const {
    const auto layer = std::dynamic_pointer_cast<IMConversationServiceLayer>(
        IMSManager::currentManager().currentServiceManager()->serviceLayer());
    return layer->messageDB()->conv_getLatestCountMessage(id, 100, 0);
  }
  // Those of them that are lines of text (the seeded picture, voice and file are not).
  static std::vector<IMSMessage::Ptr> textRows(std::vector<IMSMessage::Ptr> all) {
    std::erase_if(
        all, [](const IMSMessage::Ptr& row) { return !row->content.starts_with("Content-Type:text/plain"); });
    return all;
  }

  std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
};

TEST_F(DevRoadTest, AliceSignedInThroughTheUserCentreChatsWithBob) {
  const auto alice = signIn("alice", "alice-pass");
  ASSERT_TRUE(alice);
  auto& facade = IMSManager::currentManager();
  facade.setIMManager(alice->user()->uid());
  facade.addObserver(recorder);
  facade.startIM();
  // Signed in (4: catching up), then usable once the inbox catch-up the server started is done.
  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [&] { return recorder->sawCatchUpThenUsable(); }))
      << "alice's IM sign-in was not taken";

  RawImClient bob(backend.im().port());
  const auto bobToken = backend.sessions().issue(1002);
  const auto bobIn =
      bob.answer(bob.signIn(1002, RawImClient::credentials(bobToken, backend.sessions().now())));
  ASSERT_TRUE(bobIn && bobIn->errCode == 0);

  const auto chat = conversation("c-alice-bob");
  ASSERT_TRUE(chat);
  const auto chatRecorder = std::make_shared<Recorder>();
  chat->addConversationObserver(chatRecorder);
  for (const char* text : {"one", "two", "three"}) {
    auto message = IMSMessage::messageWithText(IMSMessage::composeContent("text/plain", text));
    message->messageType = IMSMessageTypeText;
    chat->sendMessage(message);
  }
  const auto arrived = bob.notices(Wire::kInboxNoticeMethod, 3);
  ASSERT_EQ(arrived.size(), 3u);
  std::vector<std::string> texts;
  for (const auto& entry : arrived) {
    const auto content = Wire::bytesField(entry, 11).value_or("");
    texts.push_back(content.substr(content.rfind('\n') + 1));
    EXPECT_EQ(Wire::bytesField(entry, 9), "c-alice-bob");
  }
  EXPECT_EQ(texts, (std::vector<std::string>{"one", "two", "three"}));
  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [&] { return chatRecorder->sent().size() == 3; }));

  for (int i = 0; i < 2; ++i)
    ASSERT_TRUE(bob.answer(bob.send("c-alice-bob", "answer " + std::to_string(i), 500 + i)));
  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [&] {
    return chatRecorder->received().size() == 2;
  })) << chatRecorder->received().size();
  EXPECT_EQ(chatRecorder->received(), (std::vector<std::string>{"answer 0", "answer 1"}));

  // After the seed's five messages (bob's line, picture, voice and file, alice's answer), bob's and
  // alice's.
  const auto history = backend.im().history("c-alice-bob");
  ASSERT_EQ(history.size(), 10u);
  EXPECT_EQ(history[5].senderUid, 1001u);
  EXPECT_EQ(history[9].senderUid, 1002u);

  // Alice's IM starts again from the same sandbox, as a new process would: the chat is all there,
  // in order, and the answers the server pushes again at sign-in are not stored twice.
  IMSManager::currentManager().terminateIM();
  time.settle();
  IMSManager::resetCurrentManager();
  const auto again = std::make_shared<Recorder>();
  auto& restarted = IMSManager::currentManager();
  restarted.setIMManager(alice->user()->uid());
  restarted.addObserver(again);
  restarted.startIM();
  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [&] { return again->sawCatchUpThenUsable(); }));
  time.settle();  // what the catch-up handed to the store
  std::vector<std::string> stored;
  for (const auto& row : textRows(rows("c-alice-bob")))
    stored.insert(stored.begin(), row->content.substr(row->content.rfind('\n') + 1));
  // Both seeded lines reached alice's inbox before she first signed in: her own comes back as the
  // roaming copy of a line sent from another point; those her copy sent live are there once.
  EXPECT_EQ(stored,
            (std::vector<std::string>{"Hi Alice, are you coming to the library?", "Yes, in ten minutes.",
                                      "one", "two", "three", "answer 0", "answer 1"}));
  EXPECT_EQ(backend.im().history("c-alice-bob").size(), 10u);
}

}  // namespace

// Lines sent while alice is offline reach her when she signs in: the newest through the batch the
// server pushes at sign-in, the older ones through the inbox catch-up, each once and in order.
TEST_F(DevRoadTest, LinesSentWhileAliceIsOfflineArriveWhenSheSignsIn) {
  RawImClient bob(backend.im().port());
  const auto bobToken = backend.sessions().issue(1002);
  const auto bobIn =
      bob.answer(bob.signIn(1002, RawImClient::credentials(bobToken, backend.sessions().now())));
  ASSERT_TRUE(bobIn && bobIn->errCode == 0);
  // More than the server pushes at sign-in, so the catch-up has to fetch the rest.
  const int sent = static_cast<int>(DevImServer::kPushedOnSignIn) + 5;
  for (int i = 0; i < sent; ++i)
    ASSERT_TRUE(bob.answer(bob.send("c-alice-bob", "offline " + std::to_string(i), 700 + i)));

  const auto alice = signIn("alice", "alice-pass");
  ASSERT_TRUE(alice);
  auto& facade = IMSManager::currentManager();
  facade.setIMManager(alice->user()->uid());
  facade.addObserver(recorder);
  facade.startIM();
  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [&] { return recorder->sawCatchUpThenUsable(); }));
  time.settle();  // what the catch-up handed to the store

  std::vector<std::string> stored;
  for (const auto& row : textRows(rows("c-alice-bob")))
    stored.insert(stored.begin(), row->content.substr(row->content.rfind('\n') + 1));
  std::vector<std::string> expected{"Hi Alice, are you coming to the library?", "Yes, in ten minutes."};
  for (int i = 0; i < sent; ++i)
    expected.push_back("offline " + std::to_string(i));
  EXPECT_EQ(stored, expected);
  const auto chat = conversation("c-alice-bob");
  ASSERT_TRUE(chat);
  EXPECT_EQ(chat->unreadMessageAmount(), sent + 4);  // and bob's four seeded messages
}

// A line sent while the network is gone waits in the client and goes out once the network is
// back and the client has signed in again; the peer gets it once and the line reads as sent.
TEST_F(DevRoadTest, ALineSentWithoutNetworkGoesOutWhenTheNetworkReturns) {
  plat::Reachability::shared()->startMonitoring();
  plat::Reachability::shared()->setStatus(plat::Reachability::Status::ReachableViaWiFi);
  const auto alice = signIn("alice", "alice-pass");
  ASSERT_TRUE(alice);
  auto& facade = IMSManager::currentManager();
  facade.setIMManager(alice->user()->uid());
  facade.addObserver(recorder);
  facade.startIM();
  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [&] { return recorder->sawCatchUpThenUsable(); }));
  RawImClient bob(backend.im().port());
  const auto bobToken = backend.sessions().issue(1002);
  ASSERT_TRUE(bob.answer(bob.signIn(1002, RawImClient::credentials(bobToken, backend.sessions().now()))));

  plat::Reachability::shared()->setStatus(plat::Reachability::Status::NotReachable);
  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [&] { return facade.imstatus() != 1; }));
  const auto chat = conversation("c-alice-bob");
  ASSERT_TRUE(chat);
  const auto chatRecorder = std::make_shared<Recorder>();
  chat->addConversationObserver(chatRecorder);
  auto message = IMSMessage::messageWithText(IMSMessage::composeContent("text/plain", "while away"));
  message->messageType = IMSMessageTypeText;
  chat->sendMessage(message);
  // Held in the client: the connection was closed before the send, so nothing went out.
  time.settle();
  EXPECT_TRUE(chatRecorder->sent().empty());
  EXPECT_NE(message->status, IMSMessageStatusDone);
  EXPECT_EQ(backend.im().history("c-alice-bob").size(), 5u);  // the seeded five

  plat::Reachability::shared()->setStatus(plat::Reachability::Status::ReachableViaWiFi);
  // Once signed in again, time moves to whatever the client set to send the held line.
  ASSERT_TRUE(support::runMainUntilTimersDue([&] { return !chatRecorder->sent().empty(); },
                                             [&] { return facade.imstatus() == 1; },
                                             std::chrono::seconds(30)))
      << "status " << static_cast<int>(message->status) << ", connection " << facade.imstatus();
  const auto arrived = bob.notices(Wire::kInboxNoticeMethod, 1);
  ASSERT_EQ(arrived.size(), 1u);
  const auto content = Wire::bytesField(arrived[0], 11).value_or("");
  EXPECT_EQ(content.substr(content.rfind('\n') + 1), "while away");
  EXPECT_EQ(message->status, IMSMessageStatusDone);
}
