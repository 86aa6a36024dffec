/*
 * Runs one user's IM service: it builds the service layer, core manager and inbox catch-up, drives
 * the run status, and passes events on. The post methods for messages, files and conversations
 * update the layer first and then tell the observers through notifyCenter_. Run status changes go
 * to a single observer, through which the facade learns that the manager ended and lets go of it.
 * The process-wide factory that makes the layers is kept here as well.
 */
#include "im/sdk/core/manager/IMServiceManager.h"

#include "im/sdk/core/chain/IMCoreContext.h"
#include "im/sdk/core/chain/IMCoreMessage.h"
#include "im/sdk/core/manager/IMConfiguration.h"
#include "im/sdk/core/manager/IMCoreManager.h"
#include "im/sdk/core/manager/IMServiceLayer.h"
#include "im/sdk/core/manager/IMSynchroInboxManager.h"
#include "im/sdk/core/manager/SystemCoreMessageHandle.h"
#include "im/sdk/core/util/IMCoreLog.h"
#include "platform/base/ResetRegistry.h"

namespace {
std::mutex layerFactoryMutex;
// A function-local static exists from its first use, so a factory can be installed even during
// another file's static initialization.
IMServiceLayer::Factory& layerFactorySlot() {
  static IMServiceLayer::Factory factory;
  return factory;
}
void clearLayerFactory() {
  IMServiceLayer::setFactory(nullptr);
}
}  // namespace

void IMServiceLayer::setFactory(Factory factory) {
  plat::ResetRegistry::addOnce<&clearLayerFactory>();
  std::lock_guard lock(layerFactoryMutex);
  layerFactorySlot() = std::move(factory);
}

// Returns a copy, so the caller runs the factory without holding the lock.
IMServiceLayer::Factory IMServiceLayer::factory() {
  std::lock_guard lock(layerFactoryMutex);
  return layerFactorySlot();
}

// Set-up is a separate step because shared_from_this() works only once a shared_ptr owns the
// object, which is not yet so in the constructor.
std::shared_ptr<IMServiceManager> IMServiceManager::managerWithConfiguration(
    std::shared_ptr<IMConfiguration> configuration) {
  if (!configuration) return nullptr;
  std::shared_ptr<IMServiceManager> manager(new IMServiceManager(std::move(configuration)));
  manager->setupService();
  return manager;
}

IMServiceManager::IMServiceManager(std::shared_ptr<IMConfiguration> configuration)
    : configuration_(std::move(configuration)) {}

IMServiceManager::~IMServiceManager() {
  IM_CORE_LOG_DEBUG("service manager of user {} released", configuration_->uid);
}

void IMServiceManager::setupService() {
  // The databases come first: the catch-up and the conversation manager are built over them.
  if (auto factory = IMServiceLayer::factory()) layer_ = factory(*this);
  // The plain base class stands in when there is no factory or it returned null, so layer_ can be
  // used below without null checks.
  if (!layer_) layer_ = std::make_shared<IMServiceLayer>();
  auto self = shared_from_this();
  // The order matters: the catch-up takes the layer's inbox database, and setUpServices() expects
  // the core manager to exist.
  coreManager_ = IMCoreManager::managerWithServiceManager(self);
  synchroInboxManager_ = std::make_shared<IMSynchroInboxManager>(self, layer_->inboxDB());
  layer_->setUpServices(self);
  // The handle gets weak pointers, so it does not keep the core manager or this manager alive.
  systemCoreMessageHandle_ = std::make_shared<SystemCoreMessageHandle>(
      std::weak_ptr<IMCoreSender>(coreManager_), std::weak_ptr<IMMessageDispatcher>(self));
  coreManager_->addObserver(systemCoreMessageHandle_);
}

std::uint64_t IMServiceManager::uid() const {
  return configuration_->uid;
}

// Only the first non-zero time is kept: after 100, a call with 200 changes nothing, because the
// exchange succeeds only while the value is 0.
void IMServiceManager::setAuthTime(std::uint32_t serverSeconds) {
  std::uint32_t unset = 0;
  authTime_.compare_exchange_strong(unset, serverSeconds);
}

std::shared_ptr<IMInboxFetchHandle> IMServiceManager::inboxFetchHandle() const {
  return layer_->inboxFetchHandle();
}

void IMServiceManager::setRunStatusObserver(RunStatusObserver observer) {
  runStatusObserver_.set(std::move(observer));
}

// The observer is called on the calling thread, even when the status is unchanged: reset()
// followed by start() reports running twice. A copy is called because the observer may clear
// itself during the call.
void IMServiceManager::setRunStatus(unsigned status) {
  const unsigned old = runStatus_.exchange(status);
  const RunStatusObserver observer = runStatusObserver_.get();
  if (observer) observer(*this, old, status);
}

// The block does nothing by itself; its captured shared_ptr keeps this manager alive until the
// service queue has run it. This call does not wait.
void IMServiceManager::holdUntilQueuedWorkRan() {
  coreManager_->context()->serviceQueue()->async([self = shared_from_this()] {});
}

void IMServiceManager::start() {
  setRunStatus(kRunStatusRunning);
  coreManager_->start();
}

// The removal of the push registration has to be queued before the core manager stops. The ended
// status comes last, since the facade drops its references on it.
void IMServiceManager::stop() {
  auto self = shared_from_this();  // the facade lets go of this manager inside setRunStatus
  setRunStatus(kRunStatusStopping);
  removePushConfiguration();
  coreManager_->stop();
  holdUntilQueuedWorkRan();
  setRunStatus(kRunStatusEnded);
}

// Goes straight to ended, without the stopping status and without removing the push registration.
// `self` is needed for the same reason as in stop().
void IMServiceManager::terminate() {
  auto self = shared_from_this();
  coreManager_->stop();
  holdUntilQueuedWorkRan();
  setRunStatus(kRunStatusEnded);
}

void IMServiceManager::removePushConfiguration() {
  // Queued ahead of any stop that follows, so the removal is written before the connection closes.
  coreManager_->sendCoreMessage(IMCoreMessage::initWithType(IMCoreNotifyDeleteUserConfig));
}

void IMServiceManager::reset() {
  setRunStatus(kRunStatusRunning);
}

void IMServiceManager::addDelegate(const std::shared_ptr<IMSObserver>& observer) {
  notifyCenter_.addDelegate(observer);
}

void IMServiceManager::removeDelegate(const IMSObserver* observer) {
  notifyCenter_.removeDelegate(observer);
}

void IMServiceManager::postConnectionStatusChange(std::int64_t status) {
  // Stored before the observers are told, so one that reads imstatus() does not find the status
  // from before this change.
  imstatus_.store(status);
  notifyCenter_.notifyServiceDelegate([status](IMSObserver& o) { o.onConnectionStatusChange(status); });
}

void IMServiceManager::postConnectionError(const plat::Error& error) {
  notifyCenter_.notifyServiceDelegate([error](IMSObserver& o) { o.onConnectionError(error); });
}

// The notice is handed over before stop(), which also removes the push registration and makes the
// facade drop this manager.
void IMServiceManager::postForceOffLine() {
  notifyCenter_.notifyServiceDelegate([](IMSObserver& o) { o.onForceOffLine(); });
  stop();
}

void IMServiceManager::postMessageSend(const Message& message) {
  layer_->messageSent(message);
  notifyCenter_.notifyServiceDelegate([message](IMSObserver& o) { o.onMessageSend(message); });
}

void IMServiceManager::postMessageReceive(const Message& message) {
  layer_->messageReceived(message, IMServiceLayer::Delivery::Single);
  notifyCenter_.notifyServiceDelegate([message](IMSObserver& o) { o.onMessageReceived(message); });
}

// `remain` counts what is still to come: batches with 40 and then 0 complete only at the second.
// An empty batch with 0 completes too.
void IMServiceManager::postBatchMessageReceive(const Messages& messages, std::int32_t remain) {
  for (const auto& message : messages)
    layer_->messageReceived(message, IMServiceLayer::Delivery::Batch);
  notifyCenter_.notifyServiceDelegate(
      [messages, remain](IMSObserver& o) { o.onBatchMessageReceived(messages, remain); });
  if (remain == 0) layer_->batchCompleted();
}

// Nothing is completed at 0 here, unlike in postBatchMessageReceive(); the observers get `remain`
// and can tell for themselves.
void IMServiceManager::postInboxMessageReceive(const Messages& messages, std::int32_t remain) {
  for (const auto& message : messages)
    layer_->messageReceived(message, IMServiceLayer::Delivery::Inbox);
  notifyCenter_.notifyServiceDelegate(
      [messages, remain](IMSObserver& o) { o.onInboxMessageReceived(messages, remain); });
}

void IMServiceManager::postFileStatusChange(const std::shared_ptr<IMSFile>& file,
                                            const Message& ownerMessage) {
  layer_->fileStatusChanged(file, ownerMessage);
  notifyCenter_.notifyServiceDelegate(
      [file, ownerMessage](IMSObserver& o) { o.onMessageFileTransmitStatusChanged(ownerMessage, file); });
}

void IMServiceManager::postConversationMessageRead(const std::string& conversationId) {
  layer_->conversationRead(conversationId);
  // The latest message as it stands when the observers are told.
  notifyCenter_.notifyServiceDelegate([layer = layer_, conversationId](IMSObserver& o) {
    o.onMessageRead(layer->latestMessage(conversationId));
  });
}

// As in the other post methods, the lambda captures its arguments by value, so they stay alive
// until the observers have been called.
void IMServiceManager::postMessageUnreadAmountChange(const std::shared_ptr<IMSConversation>& conversation) {
  layer_->unreadAmountChanged(conversation);
  notifyCenter_.notifyServiceDelegate(
      [conversation](IMSObserver& o) { o.onUnreadAmountChange(conversation); });
}

void IMServiceManager::postRecallMessage(const Message& message) {
  layer_->messageRecalled(message);
  notifyCenter_.notifyServiceDelegate([message](IMSObserver& o) { o.onRecallMessage(message); });
}
