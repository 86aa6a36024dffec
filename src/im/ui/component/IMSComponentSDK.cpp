/*
 * Forwards the IM component's calls to the IM manager, the group, friend and account facades
 * fetched from it, the file transfers and the user centre. The class has no data fields: the
 * manager is looked up anew on each call, so the calls follow whichever one is current, and the
 * only state kept here is the shared instance behind its mutex. Facades can be null, and each
 * method that uses one checks first. Calls with a failure callback then report an error through
 * it, while the plain getters answer null, false or empty texts.
 */
#include "im/ui/component/IMSComponentSDK.h"

#include <mutex>

#include "filetransfer/CommonFileTransmissionManager.h"
#include "im/sdk/contacts/HTTPOperationHelper.h"
#include "im/sdk/contacts/IMSAppMenu.h"
#include "im/sdk/contacts/IMSGroupObject.h"
#include "im/sdk/contacts/IMSMyFriends.h"
#include "im/sdk/contacts/IMSMyGroups.h"
#include "im/sdk/contacts/IMSMyOfficialAccounts.h"
#include "im/sdk/conversation/IMSURI.h"
#include "im/sdk/conversation/service/IMSConversation.h"
#include "im/sdk/core/manager/IMSManager.h"
#include "im/sdk/core/manager/IMSSandBox.h"
#include "im/sdk/qrlogin/IMSQRCode.h"
#include "im/ui/component/IMSUIHelpers.h"
#include "platform/base/ResetRegistry.h"
#include "usercenter/sdk/UCCurrentUser.h"
#include "usercenter/sdk/UCEUserInfoCache.h"
#include "usercenter/sdk/UCManager.h"
#include "usercenter/sdk/UCOrganization.h"
#include "usercenter/sdk/UCUser.h"

namespace {

// Guards sharedSDK. It is not recursive, so nothing that runs while it is held may call shared()
// or setShared().
std::mutex sharedMutex;
std::shared_ptr<IMSComponentSDK> sharedSDK;

// Clears the slot rather than building a new object; the next shared() call creates the default
// again.
void resetShared() {
  IMSComponentSDK::setShared(nullptr);
}

}  // namespace

// Creates the default on first use under the lock, so two threads arriving together get the same
// object. The caller receives its own reference, which keeps the instance alive even if setShared
// replaces it meanwhile.
std::shared_ptr<IMSComponentSDK> IMSComponentSDK::shared() {
  std::lock_guard lock(sharedMutex);
  if (!sharedSDK) sharedSDK = std::make_shared<IMSComponentSDK>();
  return sharedSDK;
}

// Null empties the slot, and shared() then fills it with a fresh default. Callers that already
// hold the previous instance go on using it, so a double must be set before the code under test
// calls shared().
void IMSComponentSDK::setShared(std::shared_ptr<IMSComponentSDK> sdk) {
  {
    // The inner block releases the mutex before the registry is entered. Holding it there could
    // deadlock with a reset on another thread, because resetShared needs the same mutex.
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
  // No sandbox gives three empty strings, so callers must test a folder for emptiness before
  // building a path from it.
  if (!sandbox) return {};
  return {sandbox->pictureDirectory(), sandbox->filePath(), sandbox->audioPath()};
}

void IMSComponentSDK::updateAppMenu() {
  // Both callbacks are empty: the caller learns neither when the refresh ends nor whether it
  // worked.
  IMSAppMenu::sharedMenu().updateWithSuccessBlock([] {}, [] {});
}

void IMSComponentSDK::setFileTransferUser(std::uint64_t uid) {
  CommonFileTransmissionManager::sharedInstance().setCurrentUserId(uid);
}

std::uint64_t IMSComponentSDK::getServerTime() {
  return IMSManager::currentManager().getServerTime();
}
std::shared_ptr<IMSConversation> IMSComponentSDK::getConversation(const std::string& conversationId) {
  return IMSManager::currentManager().getConversation(conversationId);
}
bool IMSComponentSDK::updateConversationConfig(const std::shared_ptr<IMSConversation>& conversation) {
  return IMSManager::currentManager().updateConversationConfig(conversation);
}
// A person's uid is text here and must be wrapped in an IMSURI before the lookup; a group id goes
// through unchanged. The two find methods below follow the same rule.
std::shared_ptr<IMSConversation> IMSComponentSDK::getConversationByEntity(const std::string& uid) {
  return IMSManager::currentManager().getConversationByEntity(IMSURI::initWithStringUid(uid));
}
std::shared_ptr<IMSConversation> IMSComponentSDK::getConversationByGroup(const std::string& groupId) {
  return IMSManager::currentManager().getConversationByGroup(groupId);
}
void IMSComponentSDK::findConversationByEntity(const std::string& uid, ConversationAnswer answer) {
  IMSManager::currentManager().findConversationByEntity(IMSURI::initWithStringUid(uid), std::move(answer));
}
void IMSComponentSDK::findConversationByGroup(const std::string& groupId, ConversationAnswer answer) {
  IMSManager::currentManager().findConversationByGroup(groupId, std::move(answer));
}
void IMSComponentSDK::sendMessage(const std::shared_ptr<IMSConversation>& conversation,
                                  const std::shared_ptr<IMSMessage>& message) {
  // With either one null the message is dropped silently, so a caller that must know has to check
  // both beforehand.
  if (conversation && message) conversation->sendMessage(message);
}

std::shared_ptr<IMSGroupObject> IMSComponentSDK::getGroupByGid(std::uint64_t gid) {
  const auto groups = IMSManager::currentManager().getMyGroups();
  // The leading :: picks the free function. Without it the member of the same name would hide that
  // function and the two-argument call would not compile.
  return groups ? ::getGroupByGid(*groups, gid) : nullptr;
}

// Without a group facade the failure runs inside this call, before it returns. Otherwise the
// callbacks are captured by value, because the answer may come after this frame is gone, and
// either may be null.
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
        // The status and the error are ignored: a missing user and a user without a name both give
        // "", so complete runs in either case and the caller can't tell them apart.
        if (complete) complete(user ? user->uce_displayName().value_or("") : "");
      });
}

namespace {

// The answer when the friend, group search or official account facade is null. The two calls that
// name a single gid, getGroup and dismissGroup, use the group-not-found code instead.
plat::Error noService() {
  return HTTPOperationHelper::errorWithCode("IMSDK/ADDRESSBOOK_EXCEPTION");
}

}  // namespace

void IMSComponentSDK::getFriendList(std::function<void(const std::vector<IMSFriend>&)> success,
                                    Failure failure) {
  const auto friends = IMSManager::currentManager().getMyFriends();
  if (!friends) {
    if (failure) failure(noService());
    return;
  }
  // Asks from 0 with the largest 32-bit count, 4294967295, so that one page holds the whole list.
  // That is why the page's flag is dropped and no second request follows.
  friends->getFriendListByPage(
      IMSMyFriends::kAll, 0, UINT32_MAX,
      [success](const std::vector<IMSFriend>& page, bool) {
        if (success) success(page);
      },
      [failure](const plat::Error& error) {
        if (failure) failure(error);
      });
}

// Unlike getGroupByGid, which answers null, this reports a missing facade through failure, with
// the group-not-found code.
void IMSComponentSDK::getGroup(std::uint64_t gid, std::function<void(const IMSGroup&)> success,
                               Failure failure) {
  const auto groups = IMSManager::currentManager().getMyGroups();
  if (!groups) {
    if (failure) failure(HTTPOperationHelper::errorWithCode("IMSDK/GROUP_NOT_FOUND"));
    return;
  }
  groups->getGroup(
      gid,
      [success](const IMSGroup& group) {
        if (success) success(group);
      },
      [failure](const plat::Error& error) {
        if (failure) failure(error);
      });
}

void IMSComponentSDK::searchGroup(const std::string& text, int condition, std::uint32_t start,
                                  std::uint32_t size, std::function<void(const plat::Value&)> success,
                                  Failure failure) {
  const auto groups = IMSManager::currentManager().getMyGroups();
  if (!groups) {
    if (failure) failure(noService());
    return;
  }
  // The second argument of the answer is dropped, so callers see the items alone and page by
  // passing their own start and size.
  groups->searchGroup(
      text, condition, start, size,
      [success](const plat::Value& items, bool) {
        if (success) success(items);
      },
      [failure](const plat::Error& error) {
        if (failure) failure(error);
      });
}

void IMSComponentSDK::getOfficialAccount(std::uint64_t pspId,
                                         std::function<void(const IMSOfficialAccount&)> success,
                                         Failure failure) {
  const auto accounts = IMSManager::currentManager().getMyOfficialAccounts();
  if (!accounts) {
    if (failure) failure(noService());
    return;
  }
  accounts->getOfficialAccount(
      pspId,
      [success](const IMSOfficialAccount& account) {
        if (success) success(account);
      },
      [failure](const plat::Error& error) {
        if (failure) failure(error);
      });
}

void IMSComponentSDK::getOfficialAccounts(const std::vector<std::uint64_t>& ids,
                                          std::function<void(const std::vector<IMSOfficialAccount>&)> success,
                                          Failure failure) {
  const auto accounts = IMSManager::currentManager().getMyOfficialAccounts();
  if (!accounts) {
    if (failure) failure(noService());
    return;
  }
  // The callbacks already have the form the service takes, so they are moved on without a wrapping
  // lambda. This must stay the last use of both.
  accounts->getOfficialAccounts(ids, std::move(success), std::move(failure));
}

namespace {

// The IM client's QR-login service; it holds no state, so without a running client a fresh one
// serves as well.
std::shared_ptr<IMSQRCode> qrCodeService() {
  const auto service = IMSManager::currentManager().getIMSQCode();
  return service ? service : std::make_shared<IMSQRCode>();
}

}  // namespace

// This step and confirmQRCodeLogin keep nothing between them here; the channelId passed to each is
// what ties them to one login.
void IMSComponentSDK::startQRCodeLogin(const std::string& channelId,
                                       std::function<void(const std::string&, const std::string&)> success,
                                       Failure failure) {
  qrCodeService()->startSQRCodeScanNetASync(channelId, std::move(success), std::move(failure));
}

void IMSComponentSDK::confirmQRCodeLogin(const std::string& channelId,
                                         std::function<void(const std::optional<plat::Error>&)> completion) {
  qrCodeService()->confirmSQRCodeScanNetASync(channelId, std::move(completion));
}

namespace {

// Walks from the current user to its user record to the organisation and gives null as soon as one
// link is missing, so callers need a single check.
std::shared_ptr<UCOrganization> currentOrganization() {
  const auto current = UCManager::getCurrentUser();
  const auto user = current ? current->user() : nullptr;
  return user ? user->organization() : nullptr;
}

}  // namespace

bool IMSComponentSDK::isOrganizationFirstIncrementFinished() {
  const auto organization = currentOrganization();
  // False means either that the first increment is unfinished or that there is no organisation at
  // all, for example with nobody signed in.
  return organization && organization->isFirstIncrementFinished();
}

void IMSComponentSDK::triggerOrganizationSynchronize() {
  // Without an organisation this does nothing and reports nothing.
  if (const auto organization = currentOrganization()) organization->triggerSynchronize();
}
