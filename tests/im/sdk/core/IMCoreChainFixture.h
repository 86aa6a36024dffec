#pragma once
// A user's connection core over a fake socket client, on the manual clock and a fresh sandbox:
// the fake records every packet that reaches the bottom of the chain and injects what the
// server would send (answers, notices, the sign-in answer, a lost connection) on the service
// queue, the way the socket client does. Every injection waits until the queues are idle.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "im/sdk/core/chain/IMCoreMessage.h"
#include "im/sdk/core/chain/IMSocketClientBase.h"
#include "im/sdk/core/manager/IMCoreManager.h"
#include "im/sdk/core/manager/IMCoreServiceManager.h"
#include "platform/base/Error.h"
#include "support/ManualClockFixture.h"
#include "support/TempSandbox.h"

namespace google::protobuf {
class MessageLite;
}  // namespace google::protobuf
class IMCoreMessageProcessChainB;
class IMPacketCacheLayerChainB;
class IMPacketUserConfigChainB;

// One packet as the socket client was given it.
struct WrittenPacket {
  std::uint8_t op = 0;
  std::uint32_t seq = 0;
  std::int32_t method = 0;
  std::string payload;  // the method message, serialised

  template <class M>
  M as() const {
    M message;
    message.ParsePartialFromString(payload);
    return message;
  }
};

class FakeSocketClient : public IMSocketClientBase {
 public:
  using IMSocketClientBase::IMSocketClientBase;

  void start() override { ++starts; }
  void stop() override { ++stops; }
  std::int64_t getStatus() const override { return status.load(); }
  void processSendPacket(const std::shared_ptr<IMOutPacketProtobuf>& packet) override;

  std::vector<WrittenPacket> written() const;
  std::vector<std::int32_t> writtenMethods() const;
  void clearWritten();

  std::atomic<std::int64_t> status{kStatusDisconnected};
  std::atomic<int> starts{0};
  std::atomic<int> stops{0};

 private:
  mutable std::mutex mutex_;
  std::vector<WrittenPacket> written_;
};

// What the service layer is told, and what the core asks of it.
class FakeServiceManager : public IMCoreServiceManager {
 public:
  struct InboxDelivery {
    std::size_t messages = 0;
    std::int32_t remain = 0;
    friend bool operator==(const InboxDelivery&, const InboxDelivery&) = default;
  };

  std::uint64_t uid() const override { return userId; }
  std::uint32_t authTime() const override { return authTime_.load(); }
  void setAuthTime(std::uint32_t serverSeconds) override { authTime_.store(serverSeconds); }
  std::shared_ptr<IMCoreManager> coreManager() const override { return core.lock(); }
  std::shared_ptr<IMInboxFetchHandle> inboxFetchHandle() const override { return fetchHandle.lock(); }

  void postConnectionStatusChange(std::int64_t status) override;
  void postForceOffLine() override;
  void postMessageSend(const Message&) override {}
  void postMessageReceive(const Message&) override {}
  void postBatchMessageReceive(const Messages&, std::int32_t) override {}
  void postInboxMessageReceive(const Messages& messages, std::int32_t remain) override;
  void postFileStatusChange(const std::shared_ptr<IMSFile>&, const Message&) override {}
  void postConversationMessageRead(const std::string&) override {}
  void postMessageUnreadAmountChange(const std::shared_ptr<IMSConversation>&) override {}
  void postRecallMessage(const Message&) override {}

  std::vector<std::int64_t> statuses() const;
  std::vector<InboxDelivery> inboxDeliveries() const;
  int forcedOffline() const;

  std::uint64_t userId = 42;
  std::weak_ptr<IMCoreManager> core;
  std::weak_ptr<IMInboxFetchHandle> fetchHandle;

 private:
  std::atomic<std::uint32_t> authTime_{0};
  mutable std::mutex mutex_;
  std::vector<std::int64_t> statuses_;
  std::vector<InboxDelivery> inboxDeliveries_;
  int forcedOffline_ = 0;
};

// What one sent core message's callbacks received.
struct Outcome {
  std::mutex mutex;
  std::vector<IMCoreMessagePtr> successes;
  std::vector<plat::Error> failures;

  int calls() {
    std::lock_guard lock(mutex);
    return static_cast<int>(successes.size() + failures.size());
  }
  // The single failure; a test failure when there is not exactly one call, and that a failure.
  plat::Error failure();
  IMCoreMessagePtr success();
};

// Records every core message posted to the core observers.
class RecordingCoreObserver : public IMCoreObserver {
 public:
  void onCoreMessageArrived(const IMCoreMessagePtr& coreMessage) override;
  std::vector<IMCoreMessagePtr> posted() const;
  std::vector<IMCoreMessagePtr> posted(std::int64_t notifyType) const;

 private:
  mutable std::mutex mutex_;
  std::vector<IMCoreMessagePtr> posted_;
};

class IMCoreChainTest : public ::testing::Test {
 public:
  static IMCoreMessagePtr message(std::int64_t notifyType, plat::Value content = plat::Value::dictionary());

 protected:
  static constexpr std::uint64_t kPointId = 9001;
  static constexpr std::uint32_t kServerTime = 1'767'600'000;  // 2026-01-05 08:00:00 UTC

  IMCoreChainTest();
  ~IMCoreChainTest() override;

  // Lets the queues run, without moving time.
  void settle() { time.settle(); }
  // Moves time on by whole seconds (ticks of the packet cache).
  void tick(int seconds = 1);

  // Sends on the core manager and waits for the chain to have handled it.
  std::shared_ptr<Outcome> send(const IMCoreMessagePtr& coreMessage);

  // The sign-in answer (through the chain, as the connection keeper lets it pass); status 1 on
  // success, as the keeper sets it before the answer goes up.
  void authenticate(std::int32_t errCode = 0, std::uint32_t serverTime = kServerTime);
  // One answer packet with the given entries (see imtest::responseMsg).
  void answer(std::uint32_t seq, const google::protobuf::MessageLite* payload = nullptr,
              std::int32_t errCode = 0);
  void answerRaw(std::uint32_t seq, const std::string& payload);
  // One notice packet; `conversation` fills the envelope's from address.
  void notice(std::int32_t methodId, const google::protobuf::MessageLite& payload,
              const std::optional<std::string>& conversation = std::nullopt);
  void noticeWithFrom(std::int32_t methodId, const google::protobuf::MessageLite& payload,
                      const std::string& fromBytes);
  // The connection is lost.
  void disconnect();
  // Delivers raw body bytes of one packet through the parser, as the socket client does.
  void receive(std::uint8_t op, const std::string& body);

  // The last written packet of the method; a test failure when there is none.
  WrittenPacket lastWritten(std::int32_t method) const;
  std::vector<WrittenPacket> written(std::int32_t method) const;

  IMCoreMessageProcessChainB& top() const;
  IMPacketCacheLayerChainB& cache() const;
  IMPacketUserConfigChainB& userConfig() const;

  TempSandbox sandbox;
  ManualClockScope time;
  std::shared_ptr<FakeServiceManager> service = std::make_shared<FakeServiceManager>();
  std::shared_ptr<FakeSocketClient> socket;
  std::shared_ptr<IMCoreManager> core;
  std::shared_ptr<RecordingCoreObserver> observer = std::make_shared<RecordingCoreObserver>();
};
