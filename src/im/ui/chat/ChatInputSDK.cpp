/*
 * Forwards the input area's requests to the IM SDK's singletons and turns missing results into
 * plain values: an empty path, an empty menu list or a failure callback. The object that receives
 * the calls is replaceable, since shared() and setShared() work on one mutex-guarded pointer and
 * the request methods are virtual.
 */
#include "im/ui/chat/ChatInputSDK.h"

#include <mutex>

#include "im/sdk/contacts/IMSAppMenu.h"
#include "im/sdk/contacts/IMSGroupObject.h"
#include "im/sdk/contacts/IMSOfficialAccount+Operations.h"
#include "im/sdk/contacts/model/IMSOfficialAccount.h"
#include "im/sdk/core/manager/IMSManager.h"
#include "im/sdk/core/manager/IMSSandBox.h"
#include "im/ui/component/IMSComponentSDK.h"
#include "usercenter/sdk/UCEUserInfoCache.h"

namespace {

std::mutex sharedMutex;
std::shared_ptr<ChatInputSDK> sharedSDK;

}  // namespace

std::shared_ptr<ChatInputSDK> ChatInputSDK::shared() {
  std::lock_guard lock(sharedMutex);
  // Null marks the default as wanted, so the real object is built on first use and again on the
  // first call after setShared(nullptr).
  if (!sharedSDK) sharedSDK = std::make_shared<ChatInputSDK>();
  return sharedSDK;
}

void ChatInputSDK::setShared(std::shared_ptr<ChatInputSDK> sdk) {
  std::lock_guard lock(sharedMutex);
  sharedSDK = std::move(sdk);
}

bool ChatInputSDK::updateConversationConfig(const std::shared_ptr<IMSConversation>& conversation) {
  return IMSManager::currentManager().updateConversationConfig(conversation);
}

std::string ChatInputSDK::docPath() {
  const auto sandbox = IMSManager::currentManager().getMySandBox();
  return sandbox ? sandbox->docPath() : "";
}

std::string ChatInputSDK::tmpPath() {
  const auto sandbox = IMSManager::currentManager().getMySandBox();
  return sandbox ? sandbox->tmpPath() : "";
}

std::vector<IMSAppMenuConfig> ChatInputSDK::extensionMenus(bool group) {
  const auto menus = group ? IMSAppMenu::sharedMenu().grpMenus() : IMSAppMenu::sharedMenu().p2pMenus();
  return menus.value_or(std::vector<IMSAppMenuConfig>{});
}

void ChatInputSDK::getFirstMembers(std::uint64_t gid, std::function<void()> success,
                                   std::function<void(const plat::Error&)> failure) {
  const auto group = IMSComponentSDK::shared()->getGroupByGid(gid);
  // With no such group, failure runs before this function returns, so the caller must be ready for
  // its callback inside its own call.
  if (!group) return failure(plat::Error("IMSDK", -1));
  group->getMembersByPage(
      0, 20, [success](const std::vector<IMSGroupMember>&, bool) { success(); },
      [failure](const plat::Error& error) { failure(error); });
}

void ChatInputSDK::getOfficialAccountMenus(const IMSOfficialAccount& account,
                                           std::function<void(const plat::Value& menu)> success,
                                           std::function<void(const plat::Error&)> failure) {
  // The account is copied into a shared object, so the request does not depend on the caller's
  // reference staying alive.
  IMSOfficialAccountOperations::getOfficialAccountMenus(std::make_shared<IMSOfficialAccount>(account),
                                                        IMSManager::currentManager().getMyOfficialAccounts(),
                                                        std::move(success), std::move(failure));
}

void ChatInputSDK::userInfoWithUid(
    std::uint64_t uid, std::function<void(const std::shared_ptr<UCUser>& user, bool failed)> complete) {
  UCEUserInfoCache::sharedUserInfoCache()->userInfoWithUid(
      uid, [complete](const std::shared_ptr<UCUser>& user, int, const plat::Error& error) {
        // Only the domain tells failure: an error with an empty domain is a success, whatever its
        // code, even when user is null.
        complete(user, !error.domain.empty());
      });
}
