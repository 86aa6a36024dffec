/*
 * Answers the search sources by asking the IM client, the user cache or the organisation objects,
 * and turns reads that the SDK answers through callbacks into plain return values. The object has
 * no fields: the current manager is looked up again inside each method, so nothing is carried from
 * one call to the next. Where the IM client's lists or an organisation may be absent, the method
 * tests for that first and builds its own error. Reads report failure through an optional error
 * argument, while the subscription answers through its callbacks.
 */
#include "im/ui/search/CommonSearch/ViewModel/CommonSearchSDK.h"

#include "im/sdk/contacts/IMSMyFriends.h"
#include "im/sdk/contacts/IMSMyGroups.h"
#include "im/sdk/contacts/IMSMyOfficialAccounts.h"
#include "im/sdk/conversation/IMSAgentUser.h"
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
#include "usercenter/sdk/UCOrganization.h"
#include "usercenter/sdk/UCUser.h"
#include "usercenter/sdk/VORGManager.h"

namespace {

// Marks failures found here, before the SDK was asked, with code -1 in the domain "CommonSearch";
// errors that come from the SDK are passed on unchanged.
plat::Error unavailable(const std::string& what) {
  return plat::Error::withDescription("CommonSearch", -1, what);
}

}  // namespace

std::shared_ptr<CommonSearchSDK> CommonSearchSDK::shared() {
  return plat::SharedInstance<CommonSearchSDK>::get();
}

void CommonSearchSDK::setShared(std::shared_ptr<CommonSearchSDK> sdk) {
  plat::SharedInstance<CommonSearchSDK>::set(std::move(sdk));
}

CommonSearchSDK::Conversations CommonSearchSDK::getAllConversations() {
  return IMSManager::currentManager().getAllConversations();
}

void CommonSearchSDK::addObserver(const std::shared_ptr<IMSObserver>& observer) {
  IMSManager::currentManager().addObserver(observer);
}

// A raw pointer is enough to name the observer, and it lets an observer unregister from its own
// destructor, where a shared_ptr to itself can no longer be obtained.
void CommonSearchSDK::removeObserver(const IMSObserver* observer) {
  IMSManager::currentManager().removeObserver(observer);
}

std::optional<std::vector<IMSFriend>> CommonSearchSDK::getFriendList(plat::Error* error) {
  const auto friends = IMSManager::currentManager().getMyFriends();
  if (!friends) {
    if (error) *error = unavailable("no IM client");
    return std::nullopt;
  }
  // Stays unset unless the success callback runs, so nothing means failure while an empty vector
  // means a list that was read and has no entries. Both callbacks capture this frame by reference,
  // so they must have finished when the call returns.
  std::optional<std::vector<IMSFriend>> list;
  // Group "all" answers the whole list, before the call returns.
  friends->getFriendListByPage(
      IMSMyFriends::kAll, 0, IMSMyFriends::kAll,
      [&](const std::vector<IMSFriend>& page, bool) { list = page; },
      [&](const plat::Error& e) {
        if (error) *error = e;
      });
  return list;
}

std::optional<std::vector<IMSGroup>> CommonSearchSDK::getGroupList(plat::Error* error) {
  const auto groups = IMSManager::currentManager().getMyGroups();
  if (!groups) {
    if (error) *error = unavailable("no IM client");
    return std::nullopt;
  }
  std::optional<std::vector<IMSGroup>> list;
  // Relies on the answer arriving inside the call: a later callback would write to locals that are
  // gone, and the caller would already have received nothing.
  groups->getGroupList([&](const std::vector<IMSGroup>& all) { list = all; },
                       [&](const plat::Error& e) {
                         if (error) *error = e;
                       });
  return list;
}

std::shared_ptr<UCUser> CommonSearchSDK::userInfoSync(std::uint64_t uid, plat::Error* error) {
  return UCEUserInfoCache::sharedUserInfoCache()->userInfoSyncWithUid(uid, error);
}

// Calls a free function, not the accounts method of the same name used further down, so there is
// no client check and no error to hand back.
std::optional<IMSOfficialAccount> CommonSearchSDK::officialAccount(const IMSConversation& conversation) {
  return getOfficialAccount(conversation);
}

std::shared_ptr<IMSAgentUser> CommonSearchSDK::agentUser(const IMSConversation& conversation) {
  const auto uri = conversation.contactURI();
  // A conversation without a contact URI gives null, the same result as a URI that has no agent
  // record, so callers cannot tell the two apart.
  return uri ? uri->getAgentUser() : nullptr;
}

std::optional<std::vector<IMSOfficialAccount>> CommonSearchSDK::getSubscribeList(plat::Error* error) {
  const auto accounts = IMSManager::currentManager().getMyOfficialAccounts();
  if (!accounts) {
    if (error) *error = unavailable("no IM client");
    return std::nullopt;
  }
  std::optional<std::vector<IMSOfficialAccount>> list;
  accounts->getSubscribeList([&](const std::vector<IMSOfficialAccount>& all) { list = all; },
                             [&](const plat::Error& e) {
                               if (error) *error = e;
                             });
  return list;
}

std::optional<IMSOfficialAccount> CommonSearchSDK::getSubscribedOfficialAccount(std::uint64_t pspId,
                                                                                plat::Error* error) {
  const auto accounts = IMSManager::currentManager().getMyOfficialAccounts();
  if (!accounts) {
    if (error) *error = unavailable("no IM client");
    return std::nullopt;
  }
  // Holds a copy of the account, so the result does not depend on the reference passed to the
  // callback; if only the failure callback runs, it stays unset.
  std::optional<IMSOfficialAccount> found;
  accounts->getOfficialAccount(
      pspId, [&](const IMSOfficialAccount& account) { found = account; },
      [&](const plat::Error& e) {
        if (error) *error = e;
      });
  return found;
}

// The page comes back directly, with no callbacks. Without a client the method returns before
// `isMore` is written, so the caller must initialise that flag itself.
std::optional<std::vector<IMSOfficialAccount>> CommonSearchSDK::searchPublicAccounts(
    const std::string& keyword, std::uint32_t start, std::uint32_t size, bool* isMore, plat::Error* error) {
  const auto accounts = IMSManager::currentManager().getMyOfficialAccounts();
  if (!accounts) {
    if (error) *error = unavailable("no IM client");
    return std::nullopt;
  }
  return accounts->syncSearchPublicSrcByKeyword(keyword, start, size, isMore, error);
}

void CommonSearchSDK::subscribeOfficialAccount(
    std::uint64_t pspId, std::function<void(const std::optional<IMSOfficialAccount>&)> success,
    std::function<void(const plat::Error&)> failure) {
  const auto accounts = IMSManager::currentManager().getMyOfficialAccounts();
  if (!accounts) {
    const plat::Error error = unavailable("no IM client");
    // The failure is posted, not called inline, so the caller sees it on the main queue after this
    // method has returned. The lambda copies `failure` and the error because both locals are gone
    // by then, and an empty `failure` is skipped.
    plat::DispatchQueue::main()->async([failure, error] {
      if (failure) failure(error);
    });
    return;
  }
  accounts->subscribeOfficialAccount(pspId, std::move(success), std::move(failure));
}

std::shared_ptr<UCOrganization> CommonSearchSDK::currentOrganization(plat::Error* error) {
  const auto current = UCManager::getCurrentUser();
  const auto user = current ? current->user() : nullptr;
  const auto node = user ? user->getOrgNode() : nullptr;
  // No signed-in user, no user record and no organisation node all end here with the same error.
  // Past this point the node fills in the error.
  if (!node) {
    if (error) *error = unavailable("no organisation");
    return nullptr;
  }
  return node->getOrganizationWithError(error);
}

// The organisation is a reference, so the caller must have checked the pointer from
// `currentOrganization` before dereferencing it.
std::optional<CommonSearchSDK::Users> CommonSearchSDK::searchOrganizationUsers(UCOrganization& organization,
                                                                               const std::string& key,
                                                                               std::int64_t size,
                                                                               std::uint64_t page,
                                                                               plat::Error* error) {
  return organization.searchUsersWithKey(key, size, page, error);
}

// Here the organisation is chosen by id, through the current virtual-organisation manager. The
// page number is signed, unlike the unsigned one of the search above.
std::optional<CommonSearchSDK::Users> CommonSearchSDK::searchVirtualOrganizationUsers(
    std::uint64_t orgId, const std::string& key, std::int64_t size, std::int64_t page, plat::Error* error) {
  const auto manager = VORGManager::currentManager();
  if (!manager) {
    if (error) *error = unavailable("no virtual organisation");
    return std::nullopt;
  }
  return manager->searchUsers(orgId, key, size, page, error);
}
