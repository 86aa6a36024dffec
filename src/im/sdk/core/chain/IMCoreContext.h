#pragma once
// What every element of one user's packet chain shares: the user's two serial queues, the user
// id, the core manager (as dispatcher), the socket client at the bottom, the core messages whose
// request is on its way (by the request packet's first sequence number), and the inbox ids of
// notices that could not be read, which the next inbox catch-up must fetch.
//
// The tables have a lock of their own, so they can be used from any queue.

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "im/sdk/core/chain/IMCoreMessage.h"
#include "platform/dispatch/DispatchQueue.h"

class IMCoreMessageDispatcher;
class IMOutPacketProtobufCreatManager;
class IMSocketClientBase;

class IMCoreContext {
 public:
  static constexpr const char* kServiceQueueLabel = "im.service.queue";
  static constexpr const char* kUserQueueLabel = "im.user.queue";

  // New queues, empty tables; the request factory is the process-wide one.
  explicit IMCoreContext(std::string uid);

  // Every chain operation, socket callback, IM timer and core-message callback runs here.
  const plat::DispatchQueuePtr& serviceQueue() const { return serviceQueue_; }
  // Core observers are called here.
  const plat::DispatchQueuePtr& userQueue() const { return userQueue_; }
  // The user id in decimal.
  const std::string& uid() const { return uid_; }
  const std::shared_ptr<IMOutPacketProtobufCreatManager>& factory() const { return factory_; }

  std::shared_ptr<IMCoreMessageDispatcher> dispatcher() const;
  void setDispatcher(std::weak_ptr<IMCoreMessageDispatcher> dispatcher);
  std::shared_ptr<IMSocketClientBase> socketClient() const;
  void setSocketClient(std::weak_ptr<IMSocketClientBase> socketClient);
  // The socket client's status: 1 connected (authenticated), 2 connecting, 3 disconnected; 3
  // without a socket client.
  std::int64_t socketStatus() const;

  // Stores the core message under `seq`, replacing an earlier entry.
  void addCoreMessage(const IMCoreMessagePtr& coreMessage, std::uint32_t seq);
  IMCoreMessagePtr getCoreMessage(std::uint32_t seq) const;
  // Takes the entry out; nothing when absent.
  IMCoreMessagePtr removeCoreMessage(std::uint32_t seq);
  std::size_t coreMessageCount() const;

  // Inbox ids of arrived notices that could not be read: they were never taken in, so the
  // catch-up must not take the inbox as complete past them.
  void addMissedInboxId(std::uint64_t inboxId);
  std::vector<std::uint64_t> missedInboxIds() const;
  // Forgets the ids up to and including `inboxId`: a catch-up has fetched them.
  void removeMissedInboxIds(std::uint64_t upTo);

 private:
  const plat::DispatchQueuePtr serviceQueue_;
  const plat::DispatchQueuePtr userQueue_;
  const std::string uid_;
  const std::shared_ptr<IMOutPacketProtobufCreatManager> factory_;

  mutable std::mutex mutex_;
  std::weak_ptr<IMCoreMessageDispatcher> dispatcher_;
  std::weak_ptr<IMSocketClientBase> socketClient_;
  std::map<std::uint32_t, IMCoreMessagePtr> coreMessageCache_;
  std::set<std::uint64_t> missedInboxIds_;
};
