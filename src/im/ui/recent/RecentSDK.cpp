/*
 * Forwards the list's requests to the current IM manager, the user-information cache and the
 * signed-in user, and cuts groups and users down to the small structs the list shows. The manager
 * is fetched on each call and not stored here. When a contacts service is absent, the synchronous
 * lookups return no value, while the operations with callbacks post a failure to the main queue.
 * The functions that take a conversation pointer to read, clear or query its messages accept null
 * and answer false or null.
 */
#include "im/ui/recent/RecentSDK.h"

#include "im/sdk/contacts/IMSGroupObject.h"
#include "im/sdk/contacts/IMSMyFriends.h"
#include "im/sdk/contacts/IMSMyGroups.h"
#include "im/sdk/contacts/IMSMyOfficialAccounts.h"
#include "im/sdk/conversation/IMSURI.h"
#include "im/sdk/conversation/service/IMSConversation.h"
#include "im/sdk/core/manager/IMSManager.h"
#include "im/ui/component/IMSUIHelpers.h"
#include "platform/base/SharedInstance.h"
#include "platform/dispatch/DispatchQueue.h"
#include "usercenter/sdk/UCCurrentUser.h"
#include "usercenter/sdk/UCEUserInfoCache.h"
#include "usercenter/sdk/UCManager.h"
#include "usercenter/sdk/UCOrgNode.h"
#include "usercenter/sdk/UCUser.h"

namespace {

// A null user gives no value, which callers can tell from a known user with an empty name. A
// missing display name becomes "", and orgId stays 0 when the user has no node.
std::optional<RecentUser> fromUser(const std::shared_ptr<UCUser>& user) {
  if (!user) return std::nullopt;
  RecentUser info;
  info.uid = user->uid();
  info.displayName = user->uce_displayName().value_or("");
  info.nickName = user->nickName();
  // The property may be absent, so null is tested first and counts as not verified.
  const plat::Value vip = user->realmExInfo()["uc.vqj.jw.vip"];
  info.verified = !vip.isNull() && vip.boolValue();
  if (const auto node = user->getOrgNode()) info.orgId = node->orgId;
  return info;
}

}  // namespace

std::shared_ptr<RecentSDK> RecentSDK::shared() {
  return plat::SharedInstance<RecentSDK>::get();
}

void RecentSDK::setShared(std::shared_ptr<RecentSDK> sdk) {
  plat::SharedInstance<RecentSDK>::set(std::move(sdk));
}

RecentSDK::Conversations RecentSDK::getAllConversations() {
  return IMSManager::currentManager().getAllConversations();
}

std::shared_ptr<IMSConversation> RecentSDK::getConversation(const std::string& conversationId) {
  return IMSManager::currentManager().getConversation(conversationId);
}

std::int64_t RecentSDK::imstatus() {
  return IMSManager::currentManager().imstatus();
}

void RecentSDK::addObserver(const std::shared_ptr<IMSObserver>& observer) {
  IMSManager::currentManager().addObserver(observer);
}

void RecentSDK::removeObserver(const IMSObserver* observer) {
  IMSManager::currentManager().removeObserver(observer);
}

bool RecentSDK::updateConversationConfig(const std::shared_ptr<IMSConversation>& conversation) {
  return IMSManager::currentManager().updateConversationConfig(conversation);
}

bool RecentSDK::removeConversation(const std::string& conversationId) {
  return IMSManager::currentManager().removeConversation(conversationId);
}

bool RecentSDK::setAllMessagesRead(const std::shared_ptr<IMSConversation>& conversation) {
  return conversation && conversation->setAllMessagesRead();
}

bool RecentSDK::deleteAllMessages(const std::shared_ptr<IMSConversation>& conversation) {
  return conversation && conversation->deleteAllMessages();
}

std::shared_ptr<IMSMessage> RecentSDK::getLatestMessage(
    const std::shared_ptr<IMSConversation>& conversation) {
  return conversation ? conversation->getLatestMessage() : nullptr;
}

std::shared_ptr<IMSConversation> RecentSDK::getConversationByEntity(const std::string& uid) {
  return IMSManager::currentManager().getConversationByEntity(IMSURI::initWithStringUid(uid));
}

void RecentSDK::findConversationByEntity(const std::string& uid, ConversationAnswer answer) {
  IMSManager::currentManager().findConversationByEntity(IMSURI::initWithStringUid(uid), std::move(answer));
}

// Has three outcomes: no value and an untouched error when there is no groups service, no value
// with the error filled in when the list fails, and a set when it was read. The callbacks write to
// locals by reference, so this relies on getGroupList answering before it returns.
std::optional<std::set<std::string>> RecentSDK::groupConversationIds(plat::Error* error) {
  const auto groups = IMSManager::currentManager().getMyGroups();
  if (!groups) return std::nullopt;
  std::optional<std::set<std::string>> ids;
  groups->getGroupList(
      [&](const std::vector<IMSGroup>& list) {
        // Created before the loop so that a user without groups gets an empty set, not the "could
        // not be read" answer. Groups that have no conversation id yet add nothing.
        ids.emplace();
        for (const auto& g : list)
          if (!g.convId.empty()) ids->insert(g.convId);
      },
      [&](const plat::Error& e) {
        // Callers that don't need the reason may pass null; they still see the failure as a
        // missing value.
        if (error) *error = e;
      });
  return ids;
}

// Follows the same pattern as groupConversationIds, including the callbacks that write to locals
// and so must run before getSubscribeList returns. An empty set means no subscribed account with a
// conversation; no value means the list was not read.
std::optional<std::set<std::string>> RecentSDK::accountConversationIds(plat::Error* error) {
  const auto accounts = IMSManager::currentManager().getMyOfficialAccounts();
  if (!accounts) return std::nullopt;
  std::optional<std::set<std::string>> ids;
  accounts->getSubscribeList(
      [&](const std::vector<IMSOfficialAccount>& list) {
        ids.emplace();
        for (const auto& a : list)
          if (!a.converId.empty()) ids->insert(a.converId);
      },
      [&](const plat::Error& e) {
        if (error) *error = e;
      });
  return ids;
}

// Copies the name and tag out, so the result does not depend on the group object living on;
// groupObject hands out the object itself.
std::optional<RecentGroup> RecentSDK::group(const IMSConversation& conversation) {
  const auto found = getGroup(conversation);
  if (!found) return std::nullopt;
  return RecentGroup{found->group().name, found->group().tag};
}

std::shared_ptr<IMSGroupObject> RecentSDK::groupObject(const IMSConversation& conversation) {
  return getGroup(conversation);
}

std::optional<IMSOfficialAccount> RecentSDK::officialAccount(const IMSConversation& conversation) {
  return getOfficialAccount(conversation);
}

void RecentSDK::officialAccountOperation(AccountOperation operation, std::uint64_t pspId,
                                         std::function<void()> success,
                                         std::function<void(const plat::Error&)> failure) {
  const auto accounts = IMSManager::currentManager().getMyOfficialAccounts();
  if (!accounts) {
    // Posted, not called directly, so the caller's failure code does not run before this method
    // has returned. The lambda copies the callback because it outlives this call.
    plat::DispatchQueue::main()->async(
        [failure] { failure(plat::Error::withDescription("IMSDK", -1, "no IM client")); });
    return;
  }
  // Takes and drops whatever arguments a success callback is given, so one lambda serves the three
  // operations whatever each of them reports.
  auto done = [success](auto&&...) { success(); };
  switch (operation) {
    case AccountOperation::Unsubscribe:
      accounts->unsubscribeOfficialAccount(pspId, done, failure);
      break;
    case AccountOperation::Collect:
      accounts->collectOfficialAccount(pspId, done, failure);
      break;
    case AccountOperation::UnCollect:
      accounts->unCollectOfficialAccount(pspId, done, failure);
      break;
  }
}

void RecentSDK::userInfo(std::uint64_t uid, std::function<void(const std::optional<RecentUser>&)> complete) {
  // The extra arguments of the cache's answer are dropped. An unknown user arrives as null and
  // reaches the caller as an empty optional, so complete runs in that case too.
  UCEUserInfoCache::sharedUserInfoCache()->userInfoWithUid(
      uid, [complete](const std::shared_ptr<UCUser>& user, auto&&...) { complete(fromUser(user)); });
}

std::optional<RecentUser> RecentSDK::userInfoSync(std::uint64_t uid) {
  return fromUser(UCEUserInfoCache::sharedUserInfoCache()->userInfoSyncWithUid(uid));
}

// Each step may be missing (nobody signed in, no user, no node); the first gap makes the rest null
// and the result 0.
std::uint64_t RecentSDK::currentUserOrgId() {
  const auto current = UCManager::getCurrentUser();
  const auto user = current ? current->user() : nullptr;
  const auto node = user ? user->getOrgNode() : nullptr;
  return node ? node->orgId : 0;
}

namespace {

// Gives the friend calls their failure asynchronously, so a caller sees the same order of events
// whether or not a client exists: the call returns first, then the answer comes.
void noClient(const std::function<void(const plat::Error&)>& failure) {
  plat::DispatchQueue::main()->async(
      [failure] { failure(plat::Error::withDescription("IMSDK", -1, "no IM client")); });
}

}  // namespace

void RecentSDK::orgPolicies(std::function<void(const std::vector<IMSOrgPolicy>&)> success,
                            std::function<void(const plat::Error&)> failure) {
  const auto friends = IMSManager::currentManager().getMyFriends();
  if (!friends) return noClient(failure);
  friends->getOrgPolicy(success, failure);
}

void RecentSDK::addFriend(const IMSFriendRequest& request, std::function<void()> success,
                          std::function<void(const plat::Error&)> failure) {
  const auto friends = IMSManager::currentManager().getMyFriends();
  if (!friends) return noClient(failure);
  friends->addFriend(request, success, failure);
}
