/*
 * Passes the cell handlers' requests on to the shared transfer manager, the signed-in user's
 * friends and groups, and the stored conversations. The calls keep no state in the object; the one
 * shared thing is the replaceable instance, guarded by a mutex. Message actions first find the
 * conversation by the message's conversation id, and group actions find or build a group object.
 * When the target can't be found, the caller gets false, an empty result or its failure block, so
 * a handler needs no lookup check of its own.
 */
#include "im/ui/chat/ChatCellSDK.h"

#include <cassert>
#include <mutex>

#include "contentservice/CSDentryService.h"
#include "filetransfer/CommonFileTransmissionManager.h"
#include "im/sdk/contacts/HTTPOperationHelper.h"
#include "im/sdk/contacts/IMSGroupObject.h"
#include "im/sdk/contacts/IMSMyFriends.h"
#include "im/sdk/contacts/IMSMyGroups.h"
#include "im/sdk/conversation/IMSMessage.h"
#include "im/sdk/conversation/service/IMSConversation.h"
#include "im/sdk/core/manager/IMSManager.h"
#include "im/sdk/core/manager/IMSSandBox.h"
#include "im/ui/chatsettings/IMContactFileModel.h"
#include "im/ui/component/IMSComponentSDK.h"
#include "im/ui/shell/CommonMethods.h"
#include "platform/dispatch/DispatchQueue.h"

namespace {

// Guards sharedSDK for both reading and replacing, since shared() may create the instance on its
// first call.
std::mutex sharedMutex;
std::shared_ptr<ChatCellSDK> sharedSDK;

// The one error reported here when the friends, groups or group object needed for a request is
// absent.
plat::Error notFound() {
  return HTTPOperationHelper::errorWithCode("IMSDK/ADDRESSBOOK_EXCEPTION");
}

}  // namespace

// Creates the real implementation on the first call, and again on the first call after setShared
// was given null. The returned pointer keeps its instance alive for the caller even if another one
// is set meanwhile.
std::shared_ptr<ChatCellSDK> ChatCellSDK::shared() {
  std::lock_guard lock(sharedMutex);
  if (!sharedSDK) sharedSDK = std::make_shared<ChatCellSDK>();
  return sharedSDK;
}

void ChatCellSDK::setShared(std::shared_ptr<ChatCellSDK> sdk) {
  std::lock_guard lock(sharedMutex);
  sharedSDK = std::move(sdk);
}

// The notification centre holds observers weakly, so the caller must keep the observer alive for
// as long as it wants states.
void ChatCellSDK::addObserver(const std::shared_ptr<ICommonDownloaderObserver>& observer) {
  CommonFileTransmissionManager::sharedInstance().addObserver(observer);
}

void ChatCellSDK::removeObserver(const std::shared_ptr<ICommonDownloaderObserver>& observer) {
  CommonFileTransmissionManager::sharedInstance().removeObserver(observer);
}

bool ChatCellSDK::downloadWithDentryId(const std::string& dentryId, const std::string& session,
                                       const std::string& localPath, const std::string& md5,
                                       std::int64_t fileBytes,
                                       CommonDownloadSessionRefreshBlock sessionRefreshBlock) {
  // The size asked of the service stays 0 (the stored content); the message's size is what the
  // file must come to.
  return CommonFileTransmissionManager::sharedInstance().downloadWithDentryId(
      dentryId, session, localPath, md5, 0, std::move(sessionRefreshBlock), nullptr, nullptr, fileBytes);
}

void ChatCellSDK::pauseDownloadWithDentryId(const std::string& dentryId) {
  CommonFileTransmissionManager::sharedInstance().pauseDownloadWithDentryId(dentryId);
}

void ChatCellSDK::batchGetCommonFileListWithDentryIdList(const std::vector<std::string>& dentryIdList,
                                                         const std::vector<std::string>& localPathList,
                                                         BatchCompletion completion) {
  CommonFileTransmissionManager::sharedInstance().batchGetCommonFileListWithDentryIdList(
      dentryIdList, localPathList, std::move(completion));
}

std::string ChatCellSDK::fileFolder() {
  const auto sandbox = IMSManager::currentManager().getMySandBox();
  // An empty answer means there is no sandbox yet; a caller that joins a file name to it would get
  // a relative path, so it must test for empty first.
  return sandbox ? sandbox->filePath() : "";
}

std::optional<plat::Value> ChatCellSDK::groupSharePermission(const IMSGroup& group, bool refresh) {
  // Both ask the group service synchronously when nothing is stored.
  assert(!plat::DispatchQueue::main()->isCurrent());
  // The object is built from the group value passed in, without a lookup among the stored groups.
  // With refresh false a stored permission is enough; with true the service is asked anew.
  const auto object = IMSGroupObject::init(group);
  return refresh ? object->refreshGroupSharePermission() : object->getGroupSharePermission();
}

void ChatCellSDK::approveFriendRequest(const std::string& uri, bool accept, std::uint32_t friendGroup,
                                       Done success, Failure failure) {
  const auto friends = IMSManager::currentManager().getMyFriends();
  // The failure block runs here, before this method returns, on the caller's own thread.
  if (!friends) return failure(notFound());
  friends->approveFriendRequest(uri, accept, friendGroup, success, failure);
}

void ChatCellSDK::approveGroupInvitation(std::uint64_t gid, bool accept, Done success, Failure failure) {
  const auto groups = IMSManager::currentManager().getMyGroups();
  if (!groups) return failure(notFound());
  // The group service answers with an id that Done has no parameter for, so the lambda drops it.
  groups->approveGroupInvitation(
      gid, accept, [success](std::uint64_t) { success(); }, failure);
}

void ChatCellSDK::approveMember(std::uint64_t gid, const std::string& uri, bool accept, Done success,
                                Failure failure) {
  auto group = IMSComponentSDK::shared()->getGroupByGid(gid);
  // A request can concern a group that isn't stored locally. For gid 42 without a stored group, a
  // bare IMSGroup with groupId 42 is enough to address the approval; its other fields keep their
  // defaults.
  if (!group) {
    IMSGroup bare;
    bare.groupId = gid;
    group = IMSGroupObject::init(bare);
  }
  // The callbacks reach the object weakly: it stays until they have run.
  group->approveMember(
      uri, accept, [group, success](std::uint64_t) { success(); },
      [group, failure](const plat::Error& error) { failure(error); });
}

// False covers a null message, a conversation that can't be found and a refused update alike; the
// caller can't tell them apart.
bool ChatCellSDK::updateMessage(const std::shared_ptr<IMSMessage>& message) {
  if (!message) return false;
  const auto conversation = IMSComponentSDK::shared()->getConversation(message->conversationId);
  return conversation && conversation->updateMessage(message);
}

std::vector<std::shared_ptr<IMSMessage>> ChatCellSDK::getAllPictureMessage(
    const std::string& conversationId) {
  const auto conversation = IMSComponentSDK::shared()->getConversation(conversationId);
  // The empty vector is spelled out because both arms of the conditional need the same type.
  return conversation ? conversation->getAllPictureMessage() : std::vector<std::shared_ptr<IMSMessage>>{};
}

bool ChatCellSDK::deleteMessage(const std::shared_ptr<IMSMessage>& message) {
  if (!message) return false;
  const auto conversation = IMSComponentSDK::shared()->getConversation(message->conversationId);
  return conversation && conversation->deleteMessage(message);
}

// A null message yields a null conversation, so both cases take the same failure path below.
void ChatCellSDK::recallMessage(const std::shared_ptr<IMSMessage>& message, Done success, Done failure) {
  const auto conversation =
      message ? IMSComponentSDK::shared()->getConversation(message->conversationId) : nullptr;
  // Posted to the main queue instead of called directly: the caller gets its failure after this
  // method has returned, on the queue the interface promises.
  if (!conversation) return plat::DispatchQueue::main()->async([failure] { failure(); });
  conversation->recallMessage(message, std::move(success), std::move(failure));
}

// Works in two steps: get a content session for the group's share, then delete the entry with it.
// Depending on where it ends, the completion runs on the calling thread, on a global queue or
// wherever the session failure is delivered, so it must not touch views directly.
void ChatCellSDK::deleteGroupShareFile(std::uint64_t groupId, const std::string& dentryId,
                                       DeleteCompletion completion) {
  const auto group = IMSComponentSDK::shared()->getGroupByGid(groupId);
  if (!group) return completion(notFound());
  // Capturing the group in the success block, which doesn't otherwise use it, keeps the object
  // alive until the session arrives.
  group->getGroupShareContentSession(
      [group, dentryId, completion](const plat::Value& session) {
        // The content service answers synchronously: off the main thread.
        plat::DispatchQueue::global()->async([session, dentryId, completion] {
          // Starts empty and stays so unless the delete fills it in, which is how the completion
          // recognises success.
          plat::Error error;
          CSDentryService().deleteWithSession(session["session"].stringValue(), dentryId, &error);
          completion(error);
        });
      },
      [completion](const plat::Error& error) { completion(error); });
}

void ChatCellSDK::deleteContactFile(const std::string& conversationId, const std::string& dentryId,
                                    DeleteCompletion completion) {
  IMContactFileModel::sharedInstance().deleteContactFile(conversationId, dentryId, false,
                                                         std::move(completion));
}

bool ChatCellSDK::isNetworkReachable() {
  return CommonMethods::isNetworkAvaible(false);
}
