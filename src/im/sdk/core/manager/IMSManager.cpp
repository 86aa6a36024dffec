/*
 * Keeps the process-wide facade that tracks the current IM user and forwards calls to that user's
 * service manager or its layer. setIMManager() builds a configuration and
 * setCurrentConfiguration() makes it current, ending the previous user's manager and finding or
 * creating the new one. startIM() then starts that manager; when it ends, it reports back through
 * runStatusChanged(), which drops it from the map and the current slot. Forwarding methods work on
 * a shared_ptr copy of the current manager, so a switch on another thread cannot destroy it in the
 * middle of a call.
 */
#include "im/sdk/core/manager/IMSManager.h"

#include "foundation/ZXUWriteAnswer.h"
#include "im/sdk/core/chain/IMCoreMessage.h"
#include "im/sdk/core/chain/IMCoreMessageKeys.h"
#include "im/sdk/core/connection/IMEnvironment.h"
#include "im/sdk/core/manager/IMConfiguration.h"
#include "im/sdk/core/manager/IMCoreManager.h"
#include "im/sdk/core/manager/IMServiceLayer.h"
#include "im/sdk/core/manager/IMServiceManager.h"
#include "im/sdk/core/manager/ServerTime.h"
#include "im/sdk/core/packets/IMOutPacketProtobufCreatManager.h"
#include "im/sdk/core/util/IMCoreLog.h"
#include "platform/base/ResetRegistry.h"
#include "platform/files/UserDefaults.h"

namespace {
std::mutex singletonMutex;
// Built on first use; both functions that touch the slot hold singletonMutex while they do.
std::unique_ptr<IMSManager>& singletonSlot() {
  static std::unique_ptr<IMSManager> slot;
  return slot;
}

// A service base address as a host-only address: the scheme and path stay in the text, the
// session layer reads the host from it.
IMURL hostURL(std::string address) {
  return IMURL::urlWithHost(std::move(address));
}
}  // namespace

// The returned reference stays valid until resetCurrentManager() takes the facade out of the slot
// and destroys it.
IMSManager& IMSManager::currentManager() {
  std::lock_guard lock(singletonMutex);
  auto& slot = singletonSlot();
  if (!slot) slot.reset(new IMSManager());
  plat::ResetRegistry::addOnce<&IMSManager::resetCurrentManager>();
  return *slot;
}

// The facade leaves the slot under singletonMutex but is taken apart after that lock is released.
// `old` is declared before the lock on its own mutex, so that mutex is unlocked before the object
// containing it is destroyed.
void IMSManager::resetCurrentManager() {
  std::unique_ptr<IMSManager> old;
  {
    std::lock_guard lock(singletonMutex);
    old = std::move(singletonSlot());
  }
  if (!old) return;
  std::lock_guard lock(old->mutex_);
  // Each manager's observer captured a raw pointer to this facade. A manager still referenced
  // elsewhere would call into a destroyed object at its next status change if the observer stayed.
  for (auto& [uid, manager] : old->managerDictionary_)
    manager->setRunStatusObserver(nullptr);
  // The facade lives for the process in the app; tests drop it only once they are done with it.
  old->managerDictionary_.clear();
  old->currentServiceManager_.reset();
}

// Both session addresses must be filled in before the configuration is made current, because
// setCurrentConfiguration() may build the service manager from it at once.
void IMSManager::setIMManager(std::uint64_t uid) {
  auto configuration = IMConfiguration::configurationWithUid(uid);
  configuration->sessionUrl = hostURL(IMEnvironment::imCoreToolHost());
  configuration->groupSessionUrl = hostURL(IMEnvironment::myGroupHost());
  setCurrentConfiguration(std::move(configuration));
}

// Switches users under one lock; null is ignored. With uid 7 current and 9 passed in, 7's manager
// is ended and removed, then 9's is created. Passing 7 again while its manager lives reuses that
// manager with the configuration it was built with, and only currentConfiguration_ is replaced.
// After stopIM() the map no longer holds 7, so the same call builds a new manager.
void IMSManager::setCurrentConfiguration(std::shared_ptr<IMConfiguration> configuration) {
  if (!configuration) return;
  const std::uint64_t uid = configuration->uid;
  std::shared_ptr<IMServiceManager> manager;
  {
    std::lock_guard lock(mutex_);
    currentConfiguration_ = configuration;
    // The previous user must not go on receiving pushes on this device: its registration is
    // removed before its connection ends.
    if (uid != currentUid_ && currentServiceManager_) {
      currentServiceManager_->removePushConfiguration();
      // terminate() reports the end synchronously, so runStatusChanged() locks mutex_ a second
      // time on this thread; a non-recursive mutex would deadlock here. On return the old manager
      // is out of the map and currentServiceManager_ is null.
      terminateIM();
    }
    currentUid_ = uid;
    auto it = managerDictionary_.find(uid);
    if (it == managerDictionary_.end()) {
      manager = IMServiceManager::managerWithConfiguration(configuration);
      // The lambda holds the facade by raw pointer, so it has to be cleared before the facade
      // goes: runStatusChanged() does so when a manager ends, resetCurrentManager() for those
      // still in the map.
      manager->setRunStatusObserver(
          [this](IMServiceManager& m, unsigned, unsigned newStatus) { runStatusChanged(m, newStatus); });
      managerDictionary_[uid] = manager;
    } else {
      manager = it->second;
    }
    currentServiceManager_ = manager;
    // Lasting observers are held weakly, so dead entries are dropped here. The live ones join the
    // manager while the lock still keeps other threads from fetching and starting it.
    std::erase_if(lastingObservers_, [](const auto& observer) { return observer.expired(); });
    for (const auto& weak : lastingObservers_)
      if (auto observer = weak.lock()) manager->addDelegate(observer);
  }
  // Only sets the status to running, which runStatusChanged() ignores. The connection is opened by
  // startIM().
  manager->reset();
  IMOutPacketProtobufCreatManager::sharedManager()->setUserId(std::to_string(uid));
}

// Runs on the thread that changed the status, possibly inside setCurrentConfiguration() with
// mutex_ already held. currentUid_ and currentConfiguration_ are left alone, which is why
// getMySandBox() still answers after the manager ended.
void IMSManager::runStatusChanged(IMServiceManager& manager, unsigned newStatus) {
  if (newStatus != IMServiceManager::kRunStatusEnded) return;
  std::shared_ptr<IMServiceManager> released;  // let go after the lock
  std::lock_guard lock(mutex_);
  // This replaces the observer while it is being called. It works because setRunStatus() runs a
  // copy, which lives until the call returns.
  manager.setRunStatusObserver(nullptr);
  auto it = managerDictionary_.find(manager.uid());
  // The pointer is compared as well as the uid, so a late report from an earlier manager of uid 7
  // cannot remove a newer one stored under 7.
  if (it != managerDictionary_.end() && it->second.get() == &manager) {
    released = std::move(it->second);
    managerDictionary_.erase(it);
  }
  if (currentServiceManager_.get() == &manager) currentServiceManager_.reset();
}

// True is returned without a manager too, so the result does not tell whether a connection was
// begun.
bool IMSManager::startIM() {
  if (auto manager = currentServiceManager()) manager->start();
  return true;
}

// stop() finishes with the ended status, so the manager has left the facade when this returns.
// startIM() then does nothing until a configuration is set again.
bool IMSManager::stopIM() {
  if (auto manager = currentServiceManager()) manager->stop();
  return true;
}

// Unlike stopIM(), this sends no request to remove the push registration;
// setCurrentConfiguration() sends that itself beforehand.
void IMSManager::terminateIM() {
  if (auto manager = currentServiceManager()) manager->terminate();
}

// The token goes to the user defaults before the manager is looked up, so it is stored even when
// nobody is signed in.
void IMSManager::setAPNSToken(const std::string& token) {
  auto defaults = plat::UserDefaults::standard();
  ZXU_LOG_IF_UNWRITTEN(defaults->setObject(plat::Value(token), kAPNSTokenDefaultsKey));
  ZXU_LOG_IF_UNWRITTEN(defaults->synchronize());
  auto manager = currentServiceManager();
  if (!manager) return;  // sent after the next sign-in
  manager->setApnsToken(token);
  auto coreMessage = IMCoreMessage::initWithType(IMCoreNotifySetUserConfig);
  coreMessage->content.set(kCN_SET_USER_CONFIG_TOKEN, plat::Value(token));
  manager->coreManager()->sendCoreMessage(coreMessage);
}

bool IMSManager::setAPNSSettings(const plat::Value& settings) {
  auto manager = currentServiceManager();
  return manager && manager->serviceLayer()->setAPNSSettings(settings);
}

std::uint64_t IMSManager::getServerTime() const {
  return ServerTime::time();
}

void IMSManager::setSyncUnreadTotalToServer() {
  if (auto manager = currentServiceManager()) manager->serviceLayer()->sendUnreadTotalToServer();
}

// Reaches the current manager only: the observer is not carried over to the next user, and without
// a manager it is not kept at all.
bool IMSManager::addObserver(const std::shared_ptr<IMSObserver>& observer) {
  if (auto manager = currentServiceManager()) manager->addDelegate(observer);
  return true;
}

// The lasting list is cleaned first, so a later switch does not add the observer to the next
// manager. Expired entries go in the same pass.
bool IMSManager::removeObserver(const IMSObserver* observer) {
  {
    std::lock_guard lock(mutex_);
    std::erase_if(lastingObservers_, [observer](const auto& weak) {
      const auto live = weak.lock();
      return !live || live.get() == observer;
    });
  }
  if (auto manager = currentServiceManager()) manager->removeDelegate(observer);
  return true;
}

// One entry per observer is kept, so a switch adds it to the new manager once.
void IMSManager::addLastingObserver(const std::shared_ptr<IMSObserver>& observer) {
  if (!observer) return;
  {
    std::lock_guard lock(mutex_);
    bool held = false;
    for (const auto& weak : lastingObservers_)
      held = held || weak.lock() == observer;
    if (!held) lastingObservers_.push_back(observer);
  }
  addObserver(observer);
}

std::shared_ptr<const IMSSandBox> IMSManager::getMySandBox() const {
  std::lock_guard lock(mutex_);
  // Shares the configuration's ownership, so a later switch cannot pull it away from the caller.
  if (!currentConfiguration_) return nullptr;
  return {currentConfiguration_, &currentConfiguration_->sandBox};
}

std::shared_ptr<IMSMyFriends> IMSManager::getMyFriends() const {
  auto manager = currentServiceManager();
  return manager ? manager->serviceLayer()->myFriends() : nullptr;
}

std::shared_ptr<IMSMyGroups> IMSManager::getMyGroups() const {
  auto manager = currentServiceManager();
  return manager ? manager->serviceLayer()->myGroups() : nullptr;
}

std::shared_ptr<IMSMyOfficialAccounts> IMSManager::getMyOfficialAccounts() const {
  auto manager = currentServiceManager();
  return manager ? manager->serviceLayer()->myOfficialAccounts() : nullptr;
}

std::shared_ptr<IMSQRCode> IMSManager::getIMSQCode() const {
  auto manager = currentServiceManager();
  return manager ? manager->serviceLayer()->imSQRCode() : nullptr;
}

std::shared_ptr<IMSConversation> IMSManager::getConversation(const std::string& conversationId) const {
  auto manager = currentServiceManager();
  return manager && !conversationId.empty() ? manager->serviceLayer()->getConversation(conversationId)
                                            : nullptr;
}

std::shared_ptr<IMSConversation> IMSManager::getConversationByEntity(
    const std::shared_ptr<IMSURI>& person) const {
  auto manager = currentServiceManager();
  return manager && person ? manager->serviceLayer()->getConversationByEntity(person) : nullptr;
}

std::shared_ptr<IMSConversation> IMSManager::getConversationByGroup(const std::string& groupId) const {
  auto manager = currentServiceManager();
  return manager ? manager->serviceLayer()->getConversationByGroup(groupId) : nullptr;
}

// Without a manager or with an empty id, the answer comes before this returns, with a null
// conversation and a default Error. An empty callback is turned away first because calling an
// empty std::function throws.
void IMSManager::findConversation(const std::string& conversationId, ConversationAnswer answer) const {
  if (!answer) return;
  auto manager = currentServiceManager();
  if (manager && !conversationId.empty())
    return manager->serviceLayer()->findConversation(conversationId, std::move(answer));
  answer(nullptr, plat::Error());
}

void IMSManager::findConversationByEntity(const std::shared_ptr<IMSURI>& person,
                                          ConversationAnswer answer) const {
  if (!answer) return;
  auto manager = currentServiceManager();
  // The callback is moved only on the path that returns, so the fallback below still has it whole.
  if (manager && person) return manager->serviceLayer()->findConversationByEntity(person, std::move(answer));
  answer(nullptr, plat::Error());
}

void IMSManager::findConversationByGroup(const std::string& groupId, ConversationAnswer answer) const {
  if (!answer) return;
  if (auto manager = currentServiceManager())
    return manager->serviceLayer()->findConversationByGroup(groupId, std::move(answer));
  answer(nullptr, plat::Error());
}

bool IMSManager::updateConversationConfig(const std::shared_ptr<IMSConversation>& conversation) const {
  auto manager = currentServiceManager();
  return manager && conversation && manager->serviceLayer()->updateConversationConfig(conversation);
}

bool IMSManager::removeConversation(const std::string& conversationId) const {
  auto manager = currentServiceManager();
  return manager && manager->serviceLayer()->removeConversation(conversationId);
}

std::vector<std::shared_ptr<IMSConversation>> IMSManager::getAllConversations() const {
  auto manager = currentServiceManager();
  return manager ? manager->serviceLayer()->getAllConversations()
                 : std::vector<std::shared_ptr<IMSConversation>>{};
}

// 0 is none of the statuses 1 to 4 that IMSObserver lists.
std::int64_t IMSManager::imstatus() const {
  auto manager = currentServiceManager();
  return manager ? manager->imstatus() : 0;
}

std::shared_ptr<IMConfiguration> IMSManager::currentConfiguration() const {
  std::lock_guard lock(mutex_);
  return currentConfiguration_;
}

// The copy keeps the manager alive for the caller, but it may have ended by the time it is used.
std::shared_ptr<IMServiceManager> IMSManager::currentServiceManager() const {
  std::lock_guard lock(mutex_);
  return currentServiceManager_;
}

std::uint64_t IMSManager::currentUid() const {
  std::lock_guard lock(mutex_);
  return currentUid_;
}

// After a switch from uid 7 to 9 this is 1, and after stopIM() it is 0.
std::size_t IMSManager::managerCount() const {
  std::lock_guard lock(mutex_);
  return managerDictionary_.size();
}
