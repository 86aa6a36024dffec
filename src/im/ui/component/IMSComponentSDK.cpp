#include "im/ui/component/IMSComponentSDK.h"

#include <mutex>

#include "filetransfer/CommonFileTransmissionManager.h"
#include "im/sdk/contacts/HTTPOperationHelper.h"
#include "im/sdk/contacts/IMSAppMenu.h"
#include "im/sdk/contacts/IMSGroupObject.h"
#include "im/sdk/contacts/IMSMyGroups.h"
#include "im/sdk/conversation/IMSURI.h"
#include "im/sdk/conversation/service/IMSConversation.h"
#include "im/sdk/core/manager/IMSManager.h"
#include "im/sdk/core/manager/IMSSandBox.h"
#include "im/ui/component/IMSUIHelpers.h"
#include "platform/base/ResetRegistry.h"
#include "usercenter/sdk/UCCurrentUser.h"
#include "usercenter/sdk/UCEUserInfoCache.h"
#include "usercenter/sdk/UCManager.h"
#include "usercenter/sdk/UCOrganization.h"
#include "usercenter/sdk/UCUser.h"

namespace {

std::mutex sharedMutex;
std::shared_ptr<IMSComponentSDK> sharedSDK;

void resetShared() {
  IMSComponentSDK::setShared(nullptr);
}

}  // namespace

std::shared_ptr<IMSComponentSDK> IMSComponentSDK::shared() {
  std::lock_guard lock(sharedMutex);
  if (!sharedSDK) sharedSDK = std::make_shared<IMSComponentSDK>();
  return sharedSDK;
}

void IMSComponentSDK::setShared(std::shared_ptr<IMSComponentSDK> sdk) {
  {
    std::lock_guard lock(sharedMutex);
    sharedSDK = std::move(sdk);
  }
  plat::ResetRegistry::addOnce<&resetShared>();
}

void IMSComponentSDK::setIMManager(std::uint64_t uid) {
  IMSManager::currentManager().setIMManager(uid);
}
bool IMSComponentSDK::startIM() {
  return IMSManager::currentManager().startIM();
}
bool IMSComponentSDK::stopIM() {
  return IMSManager::currentManager().stopIM();
}
void IMSComponentSDK::addObserver(const std::shared_ptr<IMSObserver>& observer) {
  IMSManager::currentManager().addObserver(observer);
}
void IMSComponentSDK::setSyncUnreadTotalToServer() {
  IMSManager::currentManager().setSyncUnreadTotalToServer();
}
void IMSComponentSDK::setAPNSToken(const std::string& token) {
  IMSManager::currentManager().setAPNSToken(token);
}

IMSComponentSDK::Folders IMSComponentSDK::sandboxFolders() const {
  const auto sandbox = IMSManager::currentManager().getMySandBox();
  if (!sandbox) return {};
  return {sandbox->pictureDirectory(), sandbox->filePath(), sandbox->audioPath()};
}

void IMSComponentSDK::updateAppMenu() {
  IMSAppMenu::sharedMenu().updateWithSuccessBlock([] {}, [] {});
}

void IMSComponentSDK::setFileTransferUser(std::uint64_t uid) {
  CommonFileTransmissionManager::sharedInstance().setCurrentUserId(uid);
}

std::shared_ptr<IMSConversation> IMSComponentSDK::getConversation(const std::string& conversationId) {
  return IMSManager::currentManager().getConversation(conversationId);
}
std::shared_ptr<IMSConversation> IMSComponentSDK::getConversationByEntity(const std::string& uid) {
  return IMSManager::currentManager().getConversationByEntity(IMSURI::initWithStringUid(uid));
}
std::shared_ptr<IMSConversation> IMSComponentSDK::getConversationByGroup(const std::string& groupId) {
  return IMSManager::currentManager().getConversationByGroup(groupId);
}
void IMSComponentSDK::sendMessage(const std::shared_ptr<IMSConversation>& conversation,
                                  const std::shared_ptr<IMSMessage>& message) {
  if (conversation && message) conversation->sendMessage(message);
}

std::shared_ptr<IMSGroupObject> IMSComponentSDK::getGroupByGid(std::uint64_t gid) {
  const auto groups = IMSManager::currentManager().getMyGroups();
  return groups ? ::getGroupByGid(*groups, gid) : nullptr;
}

void IMSComponentSDK::dismissGroup(std::uint64_t gid, std::function<void()> success,
                                   std::function<void(const plat::Error&)> failure) {
  const auto groups = IMSManager::currentManager().getMyGroups();
  if (!groups) {
    if (failure) failure(HTTPOperationHelper::errorWithCode("IMSDK/GROUP_NOT_FOUND"));
    return;
  }
  groups->dismissGroup(
      gid,
      [success](std::uint64_t) {
        if (success) success();
      },
      [failure](const plat::Error& error) {
        if (failure) failure(error);
      });
}

void IMSComponentSDK::userDisplayName(std::uint64_t uid, std::function<void(const std::string&)> complete) {
  UCEUserInfoCache::sharedUserInfoCache()->userInfoWithUid(
      uid, [complete](const std::shared_ptr<UCUser>& user, int, const plat::Error&) {
        if (complete) complete(user ? user->uce_displayName().value_or("") : "");
      });
}

namespace {

std::shared_ptr<UCOrganization> currentOrganization() {
  const auto current = UCManager::getCurrentUser();
  const auto user = current ? current->user() : nullptr;
  return user ? user->organization() : nullptr;
}

}  // namespace

bool IMSComponentSDK::isOrganizationFirstIncrementFinished() {
  const auto organization = currentOrganization();
  return organization && organization->isFirstIncrementFinished();
}

void IMSComponentSDK::triggerOrganizationSynchronize() {
  if (const auto organization = currentOrganization()) organization->triggerSynchronize();
}
