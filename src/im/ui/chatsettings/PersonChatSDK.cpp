/*
 * Adapts calls from the person chat settings page to the IM SDK and the user centre, keeping
 * almost no state of its own. Friend calls fetch the facade afresh and answer with a not-ready
 * error when there is none. Conversation calls take the conversation from the caller and turn a
 * null one into a failure, false or an empty list. Organisation lookups walk from a user to its
 * node and read the id there.
 */
#include "im/ui/chatsettings/PersonChatSDK.h"

#include "im/sdk/contacts/HTTPOperationHelper.h"
#include "im/sdk/contacts/IMSMyFriends.h"
#include "im/sdk/conversation/service/IMSConversation.h"
#include "im/sdk/core/manager/IMSManager.h"
#include "im/sdk/core/manager/IMSSandBox.h"
#include "platform/base/SharedInstance.h"
#include "platform/dispatch/DispatchQueue.h"
#include "usercenter/sdk/UCCurrentUser.h"
#include "usercenter/sdk/UCEUserInfoCache.h"
#include "usercenter/sdk/UCManager.h"
#include "usercenter/sdk/UCOrgNode.h"
#include "usercenter/sdk/UCUser.h"

namespace {

std::shared_ptr<IMSMyFriends> friends() {
  return IMSManager::currentManager().getMyFriends();
}

plat::Error notReady() {
  return HTTPOperationHelper::errorWithCode("IMSDK/PSP_INIT");
}

}  // namespace

std::shared_ptr<PersonChatSDK> PersonChatSDK::shared() {
  return plat::SharedInstance<PersonChatSDK>::get();
}

void PersonChatSDK::setShared(std::shared_ptr<PersonChatSDK> sdk) {
  plat::SharedInstance<PersonChatSDK>::set(std::move(sdk));
}

void PersonChatSDK::addObserver(const std::shared_ptr<IMSObserver>& observer) {
  IMSManager::currentManager().addObserver(observer);
}

// The page lambda holds success by reference, so this relies on the facade answering before
// getBlackListByPage returns. The flag that comes with the page is dropped, because a single
// request asks for the whole list.
void PersonChatSDK::getBlackList(const std::function<void(const std::vector<std::string>&)>& success,
                                 const Failure& failure) {
  const auto facade = friends();
  if (!facade) return failure(notReady());
  facade->getBlackListByPage(
      0, IMSMyFriends::kAll, [&](const std::vector<std::string>& page, bool) { success(page); }, failure);
}

// The same rule as in getBlackList applies: success is captured by reference and must be called
// before this method returns.
void PersonChatSDK::getFriendList(const std::function<void(const std::vector<IMSFriend>&)>& success,
                                  const Failure& failure) {
  const auto facade = friends();
  if (!facade) return failure(notReady());
  facade->getFriendListByPage(
      IMSMyFriends::kAll, 0, IMSMyFriends::kAll,
      [&](const std::vector<IMSFriend>& page, bool) { success(page); }, failure);
}

void PersonChatSDK::addFriend(const IMSFriendRequest& request, const Done& success, const Failure& failure) {
  const auto facade = friends();
  if (!facade) return failure(notReady());
  facade->addFriend(request, success, failure);
}

void PersonChatSDK::removeFriend(const std::string& uri, const Done& success, const Failure& failure) {
  const auto facade = friends();
  if (!facade) return failure(notReady());
  facade->removeFriend(uri, success, failure);
}

void PersonChatSDK::getOrgPolicy(const std::function<void(const std::vector<IMSOrgPolicy>&)>& success,
                                 const Failure& failure) {
  const auto facade = friends();
  if (!facade) return failure(notReady());
  facade->getOrgPolicy(success, failure);
}

// Two outcomes must stay apart: no value means the user could not be read, while 0 means the user
// was read but has no node. The error pointer may be null, and an error whose domain is already
// set is kept as it is.
std::optional<std::uint64_t> PersonChatSDK::userOrganizationId(std::uint64_t uid, plat::Error* error) {
  const auto user = UCEUserInfoCache::sharedUserInfoCache()->userInfoSyncWithUid(uid, error);
  if (!user) {
    // A lookup that finds no one without saying why is a failure too.
    if (error && error->domain.empty()) *error = HTTPOperationHelper::errorWithCode("IMSDK/NET_REQUEST_FAIL");
    return std::nullopt;
  }
  const auto node = user->getOrgNode();
  return node ? node->orgId : 0;
}

// Each step may yield null, so a missing sign-in, user or node ends in 0 instead of a dereference.
std::uint64_t PersonChatSDK::currentOrganizationId() {
  const auto current = UCManager::getCurrentUser();
  const auto user = current ? current->user() : nullptr;
  const auto node = user ? user->getOrgNode() : nullptr;
  return node ? node->orgId : 0;
}

bool PersonChatSDK::updateConversationConfig(const std::shared_ptr<IMSConversation>& conversation) {
  return IMSManager::currentManager().updateConversationConfig(conversation);
}

// Both callbacks are captured by value, since the SDK may answer after this call has returned and
// the caller's references are gone.
void PersonChatSDK::setMuteNotification(const std::shared_ptr<IMSConversation>& conversation, bool mute,
                                        const Done& success, const Failure& failure) {
  if (!conversation) return failure(notReady());
  // The SDK answers on any queue; the page reads its answer on the main one.
  conversation->setMuteNotification(
      mute, [success](const plat::Value&) { plat::DispatchQueue::main()->async(success); },
      [failure](const plat::Error& error) {
        // The error is copied into the block because the reference is only good during the SDK's
        // callback, and the block runs later.
        plat::DispatchQueue::main()->async([failure, error] { failure(error); });
      });
}

// False covers both a null conversation and a refusal by the SDK; the caller cannot tell them
// apart.
bool PersonChatSDK::setAllMessagesRead(const std::shared_ptr<IMSConversation>& conversation) {
  return conversation && conversation->setAllMessagesRead();
}

bool PersonChatSDK::deleteAllMessages(const std::shared_ptr<IMSConversation>& conversation) {
  return conversation && conversation->deleteAllMessages();
}

std::vector<IMSMessage::Ptr> PersonChatSDK::getAllPictureMessage(
    const std::shared_ptr<IMSConversation>& conversation) {
  return conversation ? conversation->getAllPictureMessage() : std::vector<IMSMessage::Ptr>{};
}

// An empty result is a signal to the caller: fileSaveDirectory in RoamMsgWebViewController then
// falls back to the app's own temporary folder.
std::string PersonChatSDK::tmpPath() {
  const auto sandbox = IMSManager::currentManager().getMySandBox();
  return sandbox ? sandbox->tmpPath() : "";
}
