#pragma once
// What the cell handlers use of the file transfers and the IM SDK,
// behind one narrow interface: the real one (the default) talks to the shared
// CommonFileTransmissionManager, the user's group objects, friends and groups and the message
// store; tests put a double in its place. Conversations and the local group lookup come from
// IMSComponentSDK.
//
// The transfer calls belong on the main thread and their answers arrive there; the share
// permission calls block on the group service and never run on the main thread.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "filetransfer/CommonFileInfo.h"
#include "im/sdk/contacts/model/GroupModels.h"
#include "platform/base/Error.h"
#include "platform/base/Value.h"

class ICommonDownloaderObserver;
class IMSMessage;

class ChatCellSDK {
 public:
  using Done = std::function<void()>;
  using Failure = std::function<void(const plat::Error& error)>;
  using BatchCompletion = std::function<void(const std::vector<CommonFileInfo>&)>;

  virtual ~ChatCellSDK() = default;

  static std::shared_ptr<ChatCellSDK> shared();
  // Null puts the real one back.
  static void setShared(std::shared_ptr<ChatCellSDK> sdk);

  // --- the current user's downloads ---
  virtual void addObserver(const std::shared_ptr<ICommonDownloaderObserver>& observer);
  virtual void removeObserver(const std::shared_ptr<ICommonDownloaderObserver>& observer);
  // `fileBytes`: the file's size as its message holds it (0 when it names none); the download
  // must have it.
  virtual bool downloadWithDentryId(const std::string& dentryId, const std::string& session,
                                    const std::string& localPath, const std::string& md5,
                                    std::int64_t fileBytes,
                                    CommonDownloadSessionRefreshBlock sessionRefreshBlock);
  virtual void pauseDownloadWithDentryId(const std::string& dentryId);
  virtual void batchGetCommonFileListWithDentryIdList(const std::vector<std::string>& dentryIdList,
                                                      const std::vector<std::string>& localPathList,
                                                      BatchCompletion completion);

  // The IM user's file folder ("" before sign-in).
  virtual std::string fileFolder();

  // The group's share permission: the stored one or a fetched one, or (refresh) always a new one
  // from the group service. Nothing when none could be had. Blocks: never on the main thread.
  virtual std::optional<plat::Value> groupSharePermission(const IMSGroup& group, bool refresh);

  // --- requests to the user ---
  virtual void approveFriendRequest(const std::string& uri, bool accept, std::uint32_t friendGroup,
                                    Done success, Failure failure);
  virtual void approveGroupInvitation(std::uint64_t gid, bool accept, Done success, Failure failure);
  // On the stored group, or on a group object made for the id when none is stored.
  virtual void approveMember(std::uint64_t gid, const std::string& uri, bool accept, Done success,
                             Failure failure);
  // Stores the message's changes in its conversation.
  [[nodiscard]] virtual bool updateMessage(const std::shared_ptr<IMSMessage>& message);

  // --- the message actions (the conversation from the message's conversation id) ---
  // Every stored picture message of the conversation.
  virtual std::vector<std::shared_ptr<IMSMessage>> getAllPictureMessage(const std::string& conversationId);
  [[nodiscard]] virtual bool deleteMessage(const std::shared_ptr<IMSMessage>& message);
  // The blocks run on the main queue.
  virtual void recallMessage(const std::shared_ptr<IMSMessage>& message, Done success, Done failure);
  // The content-service entry of a file shared in a group, or exchanged in a person chat. The
  // completion gets the error, empty on success (any queue).
  using DeleteCompletion = std::function<void(const plat::Error& error)>;
  virtual void deleteGroupShareFile(std::uint64_t groupId, const std::string& dentryId,
                                    DeleteCompletion completion);
  virtual void deleteContactFile(const std::string& conversationId, const std::string& dentryId,
                                 DeleteCompletion completion);
  // The HTTP client's reachability.
  virtual bool isNetworkReachable();
};
