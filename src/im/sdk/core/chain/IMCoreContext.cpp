#include "im/sdk/core/chain/IMCoreContext.h"

#include "im/sdk/core/chain/IMSocketClientBase.h"
#include "im/sdk/core/packets/IMOutPacketProtobufCreatManager.h"

IMCoreContext::IMCoreContext(std::string uid)
    : serviceQueue_(plat::DispatchQueue::serial(kServiceQueueLabel)),
      userQueue_(plat::DispatchQueue::serial(kUserQueueLabel)),
      uid_(std::move(uid)),
      factory_(IMOutPacketProtobufCreatManager::sharedManager()) {}

std::shared_ptr<IMCoreMessageDispatcher> IMCoreContext::dispatcher() const {
  std::lock_guard lock(mutex_);
  return dispatcher_.lock();
}

void IMCoreContext::setDispatcher(std::weak_ptr<IMCoreMessageDispatcher> dispatcher) {
  std::lock_guard lock(mutex_);
  dispatcher_ = std::move(dispatcher);
}

std::shared_ptr<IMSocketClientBase> IMCoreContext::socketClient() const {
  std::lock_guard lock(mutex_);
  return socketClient_.lock();
}

void IMCoreContext::setSocketClient(std::weak_ptr<IMSocketClientBase> socketClient) {
  std::lock_guard lock(mutex_);
  socketClient_ = std::move(socketClient);
}

std::int64_t IMCoreContext::socketStatus() const {
  auto client = socketClient();
  return client ? client->getStatus() : IMSocketClientBase::kStatusDisconnected;
}

void IMCoreContext::addCoreMessage(const IMCoreMessagePtr& coreMessage, std::uint32_t seq) {
  std::lock_guard lock(mutex_);
  coreMessageCache_[seq] = coreMessage;
}

IMCoreMessagePtr IMCoreContext::getCoreMessage(std::uint32_t seq) const {
  std::lock_guard lock(mutex_);
  auto it = coreMessageCache_.find(seq);
  return it == coreMessageCache_.end() ? nullptr : it->second;
}

IMCoreMessagePtr IMCoreContext::removeCoreMessage(std::uint32_t seq) {
  std::lock_guard lock(mutex_);
  auto node = coreMessageCache_.extract(seq);
  return node ? std::move(node.mapped()) : nullptr;
}

std::size_t IMCoreContext::coreMessageCount() const {
  std::lock_guard lock(mutex_);
  return coreMessageCache_.size();
}

void IMCoreContext::addMissedInboxId(std::uint64_t inboxId) {
  if (inboxId == 0) return;  // a notice without an inbox position holds no place to fetch
  std::lock_guard lock(mutex_);
  missedInboxIds_.insert(inboxId);
}

std::vector<std::uint64_t> IMCoreContext::missedInboxIds() const {
  std::lock_guard lock(mutex_);
  return {missedInboxIds_.begin(), missedInboxIds_.end()};
}

void IMCoreContext::removeMissedInboxIds(std::uint64_t upTo) {
  std::lock_guard lock(mutex_);
  missedInboxIds_.erase(missedInboxIds_.begin(), missedInboxIds_.upper_bound(upTo));
}
