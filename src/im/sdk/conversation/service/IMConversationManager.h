#pragma once
// The signed-in user's owner of all conversations: makes a conversation the first time its id is
// asked for (resolving whether it is a friend, group, official account, entity group or
// two-person group detail), caches it for the session, loads the stored conversations at start,
// applies the do-not-disturb flags, keeps each conversation's screen settings in
// "<docPath>/config/convconfig.plist", and keeps read state in step with the server (read
// cursors, the unread total). It makes and wires the shared core-message handle and upload
// queue. Callable from any thread: the cache and the config file each have their own lock.

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "im/sdk/core/chain/IMCoreObserver.h"
#include "platform/base/Value.h"

class ConversationCoreMessageHandle;
class IMConvMuteDB;
class IMConversationDirectory;
class IMCoreSender;
class IMInboxDB;
class IMMessageDB;
class IMMessageDispatcher;
class IMRecentMessageDB;
class IMSConversation;
struct IMSConversationCollaborators;
class IMSMessageUploadQueue;
class IMSynchroInboxManager;
class ZXUHttpRequestOperationManager;

class IMConversationManager : public IMCoreObserver,
                              public std::enable_shared_from_this<IMConversationManager> {
 public:
  using Conversation = std::shared_ptr<IMSConversation>;

  static constexpr const char* kConfigFileName = "convconfig.plist";

  // What the signed-in user's service hands the manager.
  struct Services {
    std::uint64_t uid = 0;
    std::string docPath;
    std::string sessionHost;
    std::string groupSessionHost;
    std::weak_ptr<IMMessageDispatcher> dispatcher;
    std::weak_ptr<IMCoreSender> coreSender;
    std::weak_ptr<IMSynchroInboxManager> synchroInboxManager;
    std::shared_ptr<IMMessageDB> db;
    std::shared_ptr<IMRecentMessageDB> recentDB;
    std::shared_ptr<IMInboxDB> inboxDb;
    std::shared_ptr<IMConvMuteDB> muteDB;
    std::shared_ptr<IMConversationDirectory> directory;
  };

  // Makes the manager with its handle and upload queue and loads the stored conversations. The
  // handle is to be registered as a core observer by the caller, like the manager itself.
  static std::shared_ptr<IMConversationManager> managerWithServices(Services services);
  ~IMConversationManager() override;

  const std::shared_ptr<ConversationCoreMessageHandle>& messageHandle() const { return messageHandle_; }
  const std::shared_ptr<IMSMessageUploadQueue>& messageUploadQueue() const { return messageUploadQueue_; }
  std::string configFilePath() const;

  Conversation getConversation(const std::string& conversationId);
  Conversation getConversation(const std::string& conversationId, std::int64_t entityGroupType);
  Conversation getCacheConversation(const std::string& conversationId) const;
  void setCacheConversation(const Conversation& conversation, const std::string& conversationId);
  [[nodiscard]] bool removeConversation(const std::string& conversationId);
  // Every cached conversation that has a latest message.
  std::vector<Conversation> getAllConversations() const;
  void loadAllConversations();
  void updateMuteSettings();
  [[nodiscard]] bool updateConversationConfig(const Conversation& conversation);
  void sendConvReadCursorBatchRequest();
  void sendUnreadTotalToServer();

  void fillConversation(const Conversation& conversation);
  Conversation fillEntityInfo(const Conversation& conversation);
  Conversation fillEntityInfo(const Conversation& conversation, std::int64_t entityGroupType);
  bool checkMyFriendList(const Conversation& conversation);
  bool checkMyGroupList(const Conversation& conversation);
  bool checkMyOfficialAccount(const Conversation& conversation);

  void onCoreMessageArrived(const IMCoreMessagePtr& coreMessage) override;

 private:
  explicit IMConversationManager(Services services);
  void setUp();
  Conversation resolve(const std::string& conversationId, std::optional<std::int64_t> entityGroupType);
  // The config entry of a conversation; loads the file on first use.
  std::optional<plat::Value> configEntry(const std::string& conversationId);
  bool loadConfigLocked();

  const Services services_;
  std::shared_ptr<ZXUHttpRequestOperationManager> zxuSessionRequestManager_;
  std::shared_ptr<ZXUHttpRequestOperationManager> zxuShareSessionRequestManager_;
  std::shared_ptr<ConversationCoreMessageHandle> messageHandle_;
  std::shared_ptr<IMSMessageUploadQueue> messageUploadQueue_;
  // What every conversation of this manager works with, shared by all of them.
  std::shared_ptr<const IMSConversationCollaborators> collaborators_;

  mutable std::mutex cacheMutex_;
  std::map<std::string, Conversation> conversations_;

  std::mutex configMutex_;
  std::optional<plat::Value> convConfigDictionary_;
};
