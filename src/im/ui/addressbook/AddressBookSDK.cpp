/*
 * Gives the address-book pages one front for the contact service, the conversation manager and the
 * user centre. Calls about friends fetch the current contact service and, where it is missing,
 * report the not-ready error through the failure callback. User lookups return an optional
 * instead, with an optional error pointer for the reason, and convert user-centre records into
 * plain AddressBookUser values. The class keeps no state of its own here; the service, the
 * signed-in user and the organisation are looked up anew on each call.
 */
#include "im/ui/addressbook/AddressBookSDK.h"

#include "im/sdk/contacts/HTTPOperationHelper.h"
#include "im/sdk/contacts/IMSAnswerShapes.h"
#include "im/sdk/contacts/IMSMyFriends.h"
#include "im/sdk/contacts/IMSTagsDao.h"
#include "im/sdk/conversation/IMSURI.h"
#include "im/sdk/core/manager/IMSManager.h"
#include "im/ui/component/IMSUIHelpers.h"
#include "platform/base/SharedInstance.h"
#include "platform/dispatch/DispatchQueue.h"
#include "usercenter/sdk/UCCurrentUser.h"
#include "usercenter/sdk/UCEUserInfoCache.h"
#include "usercenter/sdk/UCManager.h"
#include "usercenter/sdk/UCOrgNode.h"
#include "usercenter/sdk/UCOrganization.h"
#include "usercenter/sdk/UCUser.h"

namespace {

// Asked for on each call and not stored, so a change of the current manager is followed. It may be
// null, and callers test for that.
std::shared_ptr<IMSMyFriends> friends() {
  return IMSManager::currentManager().getMyFriends();
}

// Copies the fields that need no organisation lookup. orgId keeps its default; userInfoSync()
// fills it on request.
AddressBookUser fromUser(const UCUser& user) {
  AddressBookUser info;
  info.uid = user.uid();
  info.displayName = IMEGetUserDisplayName(user);
  info.nickName = user.nickName();
  info.nickNameFull = IMEGetNickNameFull(user);
  info.nickNameShort = IMEGetNickNameShort(user);
  info.orgUserCode = user.orgExInfo()["org_user_code"].stringValue();
  // A missing display name becomes an empty string, so readers cannot tell the two apart.
  info.uceDisplayName = user.uce_displayName().value_or("");
  info.userName = user.userName();
  return info;
}

}  // namespace

std::shared_ptr<AddressBookSDK> AddressBookSDK::shared() {
  return plat::SharedInstance<AddressBookSDK>::get();
}

// Later calls of shared() get the new instance; code that already holds the old one goes on using
// it.
void AddressBookSDK::setShared(std::shared_ptr<AddressBookSDK> sdk) {
  plat::SharedInstance<AddressBookSDK>::set(std::move(sdk));
}

plat::Error AddressBookSDK::notReadyError() {
  return HTTPOperationHelper::errorWithCode("IMSDK/PSP_INIT");
}

void AddressBookSDK::addObserver(const std::shared_ptr<IMSObserver>& observer) {
  IMSManager::currentManager().addObserver(observer);
}

void AddressBookSDK::removeObserver(const IMSObserver* observer) {
  IMSManager::currentManager().removeObserver(observer);
}

void AddressBookSDK::getFriendList(const Page<IMSFriend>& success, const Failure& failure) {
  const auto facade = friends();
  // Called at once, before this method returns, so a caller must be ready for the failure while
  // still inside its own call. The callback must not be empty, as it is not tested. The other
  // friend calls follow the same pattern.
  if (!facade) return failure(notReadyError());
  // One page starting at 0 with the largest possible size asks for the whole list at once.
  facade->getFriendListByPage(IMSMyFriends::kAll, 0, UINT32_MAX, success, failure);
}

void AddressBookSDK::getFriendRequestList(std::uint32_t start, std::uint32_t size,
                                          const Page<IMSFriendRequest>& success, const Failure& failure) {
  const auto facade = friends();
  if (!facade) return failure(notReadyError());
  // Unlike the friend list and the blacklist, this one leaves paging to the caller.
  facade->getFriendRequestListByPage(start, size, success, failure);
}

void AddressBookSDK::getBlackList(const Page<std::string>& success, const Failure& failure) {
  const auto facade = friends();
  if (!facade) return failure(notReadyError());
  facade->getBlackListByPage(0, UINT32_MAX, success, failure);
}

void AddressBookSDK::approveFriendRequest(const std::string& uri, bool accept, std::uint32_t friendGroup,
                                          const Done& success, const Failure& failure) {
  const auto facade = friends();
  if (!facade) return failure(notReadyError());
  facade->approveFriendRequest(uri, accept, friendGroup, success, failure);
}

void AddressBookSDK::removeBlackList(const std::string& uri, const Done& success, const Failure& failure) {
  const auto facade = friends();
  if (!facade) return failure(notReadyError());
  facade->removeBlackList(uri, success, failure);
}

void AddressBookSDK::addFriend(const IMSFriendRequest& request, const Done& success, const Failure& failure) {
  const auto facade = friends();
  if (!facade) return failure(notReadyError());
  facade->addFriend(request, success, failure);
}

void AddressBookSDK::getOrgPolicy(const std::function<void(const std::vector<IMSOrgPolicy>&)>& success,
                                  const Failure& failure) {
  const auto facade = friends();
  if (!facade) return failure(notReadyError());
  facade->getOrgPolicy(success, failure);
}

std::shared_ptr<IMSConversation> AddressBookSDK::getConversation(const std::string& conversationId) {
  return IMSManager::currentManager().getConversation(conversationId);
}

// The string is wrapped into an IMSURI first. Despite the parameter's name, AddressBookChatOpener
// passes a contact's uri here.
void AddressBookSDK::findConversationByEntity(const std::string& uid, ConversationAnswer answer) {
  IMSManager::currentManager().findConversationByEntity(IMSURI::initWithStringUid(uid), std::move(answer));
}

// The result is the return value, so the caller waits until the lookup is done. No value means
// that no user was found; error, which may be null, is handed on to the cache.
std::optional<AddressBookUser> AddressBookSDK::userInfoSync(std::uint64_t uid, bool withOrganization,
                                                            plat::Error* error) {
  const auto user = UCEUserInfoCache::sharedUserInfoCache()->userInfoSyncWithUid(uid, error);
  if (!user) return std::nullopt;
  auto info = fromUser(*user);
  // The organisation is looked up when asked for; a user without an organisation node keeps the
  // default orgId.
  if (withOrganization)
    if (const auto node = user->getOrgNode()) info.orgId = node->orgId;
  return info;
}

std::optional<std::uint64_t> AddressBookSDK::currentOrganizationId() {
  const auto current = UCManager::getCurrentUser();
  const auto user = current ? current->user() : nullptr;
  if (!user) return std::nullopt;
  const auto node = user->getOrgNode();
  // Two different negatives: no value means there is no current user, while 0 means a user without
  // an organisation node. Test has_value() before comparing ids.
  return node ? node->orgId : 0;
}

std::optional<std::vector<AddressBookUser>> AddressBookSDK::organizationUsers(plat::Error* error) {
  const auto current = UCManager::getCurrentUser();
  const auto user = current ? current->user() : nullptr;
  // Each step tolerates a null from the one before, so a missing user and a missing organisation
  // end in the same error below.
  const auto organization = user ? user->getOrganization() : nullptr;
  if (!organization) {
    if (error) *error = HTTPOperationHelper::errorWithCode("IMSDK/NET_REQUEST_FAIL");
    return std::nullopt;
  }
  // A failure gives no value, with error passed on to the call; an organisation without users
  // gives an empty list.
  const auto users = organization->getAllUserWithSize(-1, 0, error);
  if (!users) return std::nullopt;
  std::vector<AddressBookUser> answer;
  for (const auto& u : *users)
    if (u) answer.push_back(fromUser(*u));
  return answer;
}

void AddressBookSDK::getFriendGroupList(
    const std::function<void(const std::vector<IMSFriendGroup>&)>& success, const Failure& failure) {
  const auto facade = friends();
  if (!facade) return failure(notReadyError());
  facade->getFriendGroupList(success, failure);
}

void AddressBookSDK::getFriendListOfGroup(std::uint32_t groupId, const Page<IMSFriend>& success,
                                          const Failure& failure) {
  const auto facade = friends();
  if (!facade) return failure(notReadyError());
  // Same whole-list request as getFriendList(), with the group's id in place of kAll.
  facade->getFriendListByPage(groupId, 0, UINT32_MAX, success, failure);
}

void AddressBookSDK::createFriendGroup(const std::string& name,
                                       const std::function<void(const IMSFriendGroup&)>& success,
                                       const Failure& failure) {
  const auto facade = friends();
  if (!facade) return failure(notReadyError());
  facade->createFriendGroup(name, success, failure);
}

void AddressBookSDK::deleteFriendGroup(std::uint32_t groupId, const Done& success, const Failure& failure) {
  const auto facade = friends();
  if (!facade) return failure(notReadyError());
  facade->deleteFriendGroup(groupId, success, failure);
}

namespace {

// A renamed group: the group's record (its name sequences), or no body when the service keeps the
// record to itself.
const ims_answer::Declaration& renamedGroup() {
  // Built on first use and kept, so the returned reference stays valid after the call.
  static const auto declared = ims_answer::orNoBody(ims_answer::record<IMSFriendGroup>("IMSFriendGroup"));
  return declared;
}

}  // namespace

// Checks the new name locally, sends it to the service, and updates the local group after the
// service has accepted it. A rejected name therefore never reaches the service, and a failed
// request leaves the local group as it was.
void AddressBookSDK::setFriendGroupName(const IMSFriendGroup& group, const std::string& name,
                                        const std::function<void(const std::string&)>& success,
                                        const Failure& failure) {
  const auto facade = friends();
  if (!facade) return failure(notReadyError());
  // Failures of the name checks are posted to the main queue, so they arrive after this method has
  // returned. The lambda copies the callback, because the caller's reference may be gone by then.
  auto fail = [failure](const plat::Error& error) {
    plat::DispatchQueue::main()->async([failure, error] { failure(error); });
  };
  // Compared with the name in the caller's copy of the group, by exact match: "Team" to "team"
  // counts as a change and goes on to the next check.
  if (name == group.name) return fail(HTTPOperationHelper::errorWithCode("IMSDK/TAG_NAME_SAME"));
  if (const auto code = facade->invalidFriendGroupName(name))
    return fail(HTTPOperationHelper::errorWithCode(*code));
  // Both callbacks capture this pointer, which keeps the object alive for as long as either
  // callback is held.
  auto dao = std::make_shared<IMSTagsDao>();
  const std::uint32_t id = group.friendGroupId;
  // Weak, so that a pending request does not prolong the life of the contact service.
  std::weak_ptr<IMSMyFriends> weak = facade;
  dao->patchAsynchronous(
      plat::Value::dictionary({{"title", name}}), plat::Value::dictionary({{"objectUri", id}}),
      renamedGroup(),
      [dao, weak, id, name, success, failure](const plat::Value& answer) {
        // Without a usable record in the answer this is empty, and both name sequences are then
        // stored as empty strings: renaming to "Team" calls updateFriendGroup(id, "Team", "", "").
        const auto renamed = IMSFriendGroup::fromJSON(answer);
        // If the contact service has gone meanwhile, the local update is skipped, but success is
        // still reported because the request itself succeeded.
        if (const auto self = weak.lock())
          self->updateFriendGroup(id, name, renamed ? renamed->nameFullSequence : "",
                                  renamed ? renamed->nameSimpleSequence : "");
        // Reports the name that was asked for, not one read from the answer.
        if (success) success(name);
      },
      [dao, failure](const plat::Error& error) {
        if (failure) failure(error);
      });
}

bool AddressBookSDK::isMyFriend(const std::string& uri) {
  const auto facade = friends();
  // False also when the contact service is missing, so it does not prove that the person is no
  // friend.
  return facade && facade->isMyFriend(uri);
}

bool AddressBookSDK::isInBlackList(const std::string& uri) {
  const auto facade = friends();
  // False likewise covers a missing contact service.
  return facade && facade->isInblackList(uri);
}

void AddressBookSDK::prefetchUserInfo(std::uint64_t uid) {
  // Starts the lookup and drops its outcome, errors included. The generic lambda accepts whatever
  // arguments the cache passes.
  UCEUserInfoCache::sharedUserInfoCache()->userInfoWithUid(uid, [](auto&&...) {});
}

std::optional<std::vector<AddressBookUser>> AddressBookSDK::searchOrganizationUsers(const std::string& key,
                                                                                    std::int64_t size,
                                                                                    std::uint64_t page,
                                                                                    plat::Error* error) {
  const auto current = UCManager::getCurrentUser();
  const auto user = current ? current->user() : nullptr;
  const auto node = user ? user->getOrgNode() : nullptr;
  // A local error is needed because the caller's pointer may be null, and because its empty domain
  // tells below that the lookup gave no reason of its own.
  plat::Error lookupError;
  const auto organization = node ? node->getOrganizationWithError(&lookupError) : nullptr;
  // Reached without a user, without a node or after a failed lookup. In the first two cases the
  // lookup never ran, so lookupError is untouched and the general network error is reported;
  // otherwise the lookup's own error goes out if it has a domain.
  if (!organization) {
    if (error)
      *error = lookupError.domain.empty() ? HTTPOperationHelper::errorWithCode("IMSDK/NET_REQUEST_FAIL")
                                          : lookupError;
    return std::nullopt;
  }
  // Size and page go through unchanged. From here on error belongs to the search, and no value
  // means that it failed, while an empty list means that nothing matched.
  const auto users = organization->searchUsersWithKey(key, size, page, error);
  if (!users) return std::nullopt;
  std::vector<AddressBookUser> answer;
  // Null entries are left out, so a result shorter than size does not prove that this was the last
  // page.
  for (const auto& u : *users)
    if (u) answer.push_back(fromUser(*u));
  return answer;
}
