#include "im/sdk/core/manager/IMCoreManager.h"

#include <mutex>

#include "im/sdk/core/chain/IMConversationMessageChainB.h"
#include "im/sdk/core/chain/IMCoreContext.h"
#include "im/sdk/core/chain/IMCoreMessageProcessChainB.h"
#include "im/sdk/core/chain/IMPacketCacheLayerChainB.h"
#include "im/sdk/core/chain/IMPacketUserConfigChainB.h"
#include "im/sdk/core/chain/IMSocketClientBase.h"
#include "im/sdk/core/chain/IMlowLevelPacketControlChainB.h"
#include "im/sdk/core/manager/IMCoreServiceManager.h"
#include "im/sdk/core/packets/IMOutPacketProtobuf.h"
#include "im/sdk/core/util/IMCoreLog.h"
#include "platform/base/ResetRegistry.h"

namespace {

std::mutex factoryMutex;
IMCoreManager::SocketClientFactory defaultFactory;

// The bottom while no socket layer is installed: never connected, writes nothing.
class IMDetachedSocketClient : public IMSocketClientBase {
 public:
  using IMSocketClientBase::IMSocketClientBase;
  void start() override { IM_CORE_LOG_WARN("no socket layer is installed: the IM connection stays down"); }
  void stop() override {}
  std::int64_t getStatus() const override { return kStatusDisconnected; }
  void processSendPacket(const std::shared_ptr<IMOutPacketProtobuf>& packet) override {
    IM_CORE_LOG_WARN("request {} dropped: no socket layer is installed", packet ? packet->firstReqSeq : 0);
  }
};

void clearSocketClientFactory() {
  IMCoreManager::setSocketClientFactory(nullptr);
}

}  // namespace

void IMCoreManager::setSocketClientFactory(SocketClientFactory factory) {
  plat::ResetRegistry::addOnce<&clearSocketClientFactory>();
  std::lock_guard lock(factoryMutex);
  defaultFactory = std::move(factory);
}

std::shared_ptr<IMCoreManager> IMCoreManager::managerWithServiceManager(
    const std::shared_ptr<IMCoreServiceManager>& serviceManager, SocketClientFactory socketClientFactory) {
  if (!socketClientFactory) {
    std::lock_guard lock(factoryMutex);
    socketClientFactory = defaultFactory;
  }
  std::shared_ptr<IMCoreManager> manager(new IMCoreManager());
  manager->build(serviceManager, socketClientFactory);
  return manager;
}

void IMCoreManager::build(const std::shared_ptr<IMCoreServiceManager>& serviceManager,
                          const SocketClientFactory& factory) {
  context_ = std::make_shared<IMCoreContext>(std::to_string(serviceManager ? serviceManager->uid() : 0));
  context_->setDispatcher(std::weak_ptr<IMCoreMessageDispatcher>(shared_from_this()));
  socketClient_ = factory ? factory(context_) : nullptr;
  if (!socketClient_)
    socketClient_ = IMPacketProcessChainB::create<IMDetachedSocketClient>(nullptr, context_);
  context_->setSocketClient(socketClient_);
  auto cache = IMPacketProcessChainB::create<IMPacketCacheLayerChainB>(socketClient_, context_);
  auto lowLevel = IMPacketProcessChainB::create<IMlowLevelPacketControlChainB>(cache, context_);
  auto conversation = IMPacketProcessChainB::create<IMConversationMessageChainB>(lowLevel, context_);
  auto userConfig = IMPacketProcessChainB::create<IMPacketUserConfigChainB>(conversation, context_);
  lastProcessChain_ = IMPacketProcessChainB::create<IMCoreMessageProcessChainB>(userConfig, context_);
  lowLevel->setServiceManager(serviceManager);
  notifyCenter_ = std::make_unique<IMNotifyCenter<IMCoreObserver>>(context_->userQueue());
}

IMCoreManager::~IMCoreManager() {
  IM_CORE_LOG_DEBUG("core manager of user {} released", context_ ? context_->uid() : std::string());
}

void IMCoreManager::start() {
  socketClient_->start();
}

void IMCoreManager::stop() {
  socketClient_->stop();
}

std::int64_t IMCoreManager::imstatus() const {
  return socketClient_->getStatus();
}

void IMCoreManager::addObserver(const std::shared_ptr<IMCoreObserver>& observer) {
  notifyCenter_->addDelegate(observer);
}

void IMCoreManager::removeObserver(const IMCoreObserver* observer) {
  notifyCenter_->removeDelegate(observer);
}

void IMCoreManager::post(const IMCoreMessagePtr& coreMessage) {
  if (!coreMessage) return;
  notifyCenter_->notifyServiceDelegate(
      [coreMessage](IMCoreObserver& observer) { observer.onCoreMessageArrived(coreMessage); });
}

void IMCoreManager::sendCoreMessage(const IMCoreMessagePtr& coreMessage) {
  sendCoreMessage(coreMessage, nullptr, nullptr);
}

void IMCoreManager::sendCoreMessage(const IMCoreMessagePtr& coreMessage, IMCoreSuccessBlock success,
                                    IMCoreFailureBlock failure) {
  if (!coreMessage) return;
  // The queued step keeps the core alive until it has run: a request queued just before the
  // service manager lets go of its core (the push registration's removal at sign-out) still goes
  // out.
  context_->serviceQueue()->async([self = shared_from_this(), coreMessage, success = std::move(success),
                                   failure = std::move(failure)]() mutable {
    self->lastProcessChain_->sendCoreMessage(coreMessage, std::move(success), std::move(failure));
  });
}

void IMCoreManager::cancelSendCoreMessage(const IMCoreMessagePtr& coreMessage) {
  if (!coreMessage) return;
  context_->serviceQueue()->async([self = shared_from_this(), coreMessage] {
    self->lastProcessChain_->cancelSendCoreMessage(coreMessage);
  });
}
