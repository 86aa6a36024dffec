#include "im/ui/common/PublicAccountSDK.h"

#include <mutex>

#include "im/sdk/contacts/IMSMyOfficialAccounts.h"
#include "im/sdk/conversation/service/IMSConversation.h"
#include "im/sdk/core/manager/IMSManager.h"
#include "im/sdk/core/manager/IMSObserver.h"
#include "im/ui/shell/IMMessageRecent.h"
#include "platform/base/ResetRegistry.h"

namespace {

std::mutex& sharedMutex() {
  static std::mutex mutex;
  return mutex;
}

std::shared_ptr<PublicAccountSDK>& sharedSlot() {
  static std::shared_ptr<PublicAccountSDK> sdk;
  return sdk;
}

void resetShared() {
  PublicAccountSDK::setShared(nullptr);
}

std::shared_ptr<IMSMyOfficialAccounts> facade() {
  return IMSManager::currentManager().getMyOfficialAccounts();
}

}  // namespace

std::shared_ptr<PublicAccountSDK> PublicAccountSDK::shared() {
  plat::ResetRegistry::addOnce<&resetShared>();
  std::lock_guard lock(sharedMutex());
  if (!sharedSlot()) sharedSlot() = std::make_shared<PublicAccountSDK>();
  return sharedSlot();
}

void PublicAccountSDK::setShared(std::shared_ptr<PublicAccountSDK> sdk) {
  std::lock_guard lock(sharedMutex());
  sharedSlot() = std::move(sdk);
}

bool PublicAccountSDK::getSubscribeList(const ListSuccess& success, const Failure& failure) {
  const auto accounts = facade();
  if (!accounts) return false;
  accounts->getSubscribeList(success, failure);
  return true;
}

std::optional<IMSOfficialAccount> PublicAccountSDK::subscribedAccount(std::uint64_t pspId) {
  const auto accounts = facade();
  if (!accounts) return std::nullopt;
  std::optional<IMSOfficialAccount> found;
  accounts->getOfficialAccount(
      pspId, [&found](const IMSOfficialAccount& account) { found = account; }, [](const plat::Error&) {});
  return found;
}

bool PublicAccountSDK::searchPublicSrvByKeyword(const std::string& keyword, std::uint32_t start,
                                                std::uint32_t size, PageSuccess success, Failure failure) {
  const auto accounts = facade();
  if (!accounts) return false;
  accounts->searchPublicSrvByKeyword(keyword, start, size, std::move(success), std::move(failure));
  return true;
}

bool PublicAccountSDK::subscribeOfficialAccount(std::uint64_t pspId, AccountSuccess success,
                                                Failure failure) {
  const auto accounts = facade();
  if (!accounts) return false;
  accounts->subscribeOfficialAccount(pspId, std::move(success), std::move(failure));
  return true;
}

bool PublicAccountSDK::unsubscribeOfficialAccount(std::uint64_t pspId, IdSuccess success, Failure failure) {
  const auto accounts = facade();
  if (!accounts) return false;
  accounts->unsubscribeOfficialAccount(pspId, std::move(success), std::move(failure));
  return true;
}

bool PublicAccountSDK::getProposeOfficialAccounts(std::uint32_t start, std::uint32_t size,
                                                  PageSuccess success, Failure failure) {
  const auto accounts = facade();
  if (!accounts) return false;
  accounts->getProposeOfficialAccounts(start, size, std::move(success), std::move(failure));
  return true;
}

bool PublicAccountSDK::collectOfficialAccount(std::uint64_t pspId, AccountSuccess success, Failure failure) {
  const auto accounts = facade();
  if (!accounts) return false;
  accounts->collectOfficialAccount(pspId, std::move(success), std::move(failure));
  return true;
}

bool PublicAccountSDK::unCollectOfficialAccount(std::uint64_t pspId, IdSuccess success, Failure failure) {
  const auto accounts = facade();
  if (!accounts) return false;
  accounts->unCollectOfficialAccount(pspId, std::move(success), std::move(failure));
  return true;
}

std::shared_ptr<IMSConversation> PublicAccountSDK::getConversation(const std::string& conversationId) {
  if (conversationId.empty()) return nullptr;
  return IMSManager::currentManager().getConversation(conversationId);
}

std::optional<std::string> PublicAccountSDK::lastMessagePreview(const std::string& conversationId) {
  const auto conversation = getConversation(conversationId);
  if (!conversation) return std::nullopt;
  const auto message = conversation->getLatestMessage();
  if (!message) return std::nullopt;
  return recentText(message);
}

void PublicAccountSDK::addObserver(const std::shared_ptr<IMSObserver>& observer) {
  IMSManager::currentManager().addLastingObserver(observer);
}
