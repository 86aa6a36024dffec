#pragma once
// What the IM component, its pages and bridges use of the IM SDK and the user centre, behind one
// narrow interface: the real one (the default) talks to IMSManager, the user's group facade, the
// application menu, the file transfers and the user-information cache; tests put a double in
// its place. Lookups may be called from any thread; the rest on the main thread.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "im/sdk/contacts/model/FriendModels.h"
#include "im/sdk/contacts/model/GroupModels.h"
#include "im/sdk/contacts/model/IMSOfficialAccount.h"
#include "platform/base/Error.h"

class IMSConversation;
class IMSGroupObject;
class IMSMessage;
class IMSObserver;

class IMSComponentSDK {
 public:
  struct Folders {
    std::string picture;
    std::string file;
    std::string audio;
  };

  virtual ~IMSComponentSDK() = default;

  static std::shared_ptr<IMSComponentSDK> shared();
  // Null puts the real one back.
  static void setShared(std::shared_ptr<IMSComponentSDK> sdk);

  // The IM client of the signed-in user.
  virtual void setIMManager(std::uint64_t uid);
  virtual bool startIM();
  virtual bool stopIM();
  virtual void addObserver(const std::shared_ptr<IMSObserver>& observer);
  virtual void setSyncUnreadTotalToServer();
  virtual void setAPNSToken(const std::string& token);
  // The picture, file and audio folders of the IM user's sandbox; empty texts before any user.
  virtual Folders sandboxFolders() const;
  // Refreshes the application menu; errors are ignored.
  virtual void updateAppMenu();
  // Selects the user's file-transfer records.
  virtual void setFileTransferUser(std::uint64_t uid);

  // The server's clock: whole seconds since 1970.
  virtual std::uint64_t getServerTime();

  // Conversations.
  virtual std::shared_ptr<IMSConversation> getConversation(const std::string& conversationId);
  // Off the main thread these may wait for the group service; on it they answer only the
  // conversations the device knows.
  virtual std::shared_ptr<IMSConversation> getConversationByEntity(const std::string& uid);
  virtual std::shared_ptr<IMSConversation> getConversationByGroup(const std::string& groupId);
  // What a chat opened from the main thread asks: the conversation at once when the device knows
  // it, else on the main queue once the group service answered; none with the failure to tell.
  // The same lookup asked again while it is under way is dropped, so a second tap opens no
  // second chat.
  using ConversationAnswer =
      std::function<void(const std::shared_ptr<IMSConversation>& conversation, const plat::Error& error)>;
  virtual void findConversationByEntity(const std::string& uid, ConversationAnswer answer);
  virtual void findConversationByGroup(const std::string& groupId, ConversationAnswer answer);
  // Writes the conversation's settings (its ext: put on top) to the store; false when refused.
  [[nodiscard]] virtual bool updateConversationConfig(const std::shared_ptr<IMSConversation>& conversation);
  virtual void sendMessage(const std::shared_ptr<IMSConversation>& conversation,
                           const std::shared_ptr<IMSMessage>& message);

  // Groups: the stored group (nothing when not stored), and the dismissal, answered on the main
  // queue.
  virtual std::shared_ptr<IMSGroupObject> getGroupByGid(std::uint64_t gid);
  virtual void dismissGroup(std::uint64_t gid, std::function<void()> success,
                            std::function<void(const plat::Error&)> failure);

  // The user's display name from the user-information cache (empty when not found); answered at
  // once from memory or later on the main queue.
  virtual void userDisplayName(std::uint64_t uid, std::function<void(const std::string& name)> complete);

  using Failure = std::function<void(const plat::Error& error)>;

  // Every local friend, answered at once.
  virtual void getFriendList(std::function<void(const std::vector<IMSFriend>& friends)> success,
                             Failure failure);
  // The group among the user's groups, answered at once; the failure when it is not one of them.
  virtual void getGroup(std::uint64_t gid, std::function<void(const IMSGroup& group)> success,
                        Failure failure);
  // The group service's search (condition 0 by group number, 1 by keyword): the answer's items.
  virtual void searchGroup(const std::string& text, int condition, std::uint32_t start, std::uint32_t size,
                           std::function<void(const plat::Value& items)> success, Failure failure);
  // A followed official account, answered at once; the failure when the user does not follow it.
  virtual void getOfficialAccount(std::uint64_t pspId, std::function<void(const IMSOfficialAccount&)> success,
                                  Failure failure);
  // The accounts from the service, answered on the main queue.
  virtual void getOfficialAccounts(const std::vector<std::uint64_t>& ids,
                                   std::function<void(const std::vector<IMSOfficialAccount>&)> success,
                                   Failure failure);

  // The QR login of another client: the scan step answers the waiting application's icon
  // address and name; the confirm step hands the user's credentials over (nothing on success).
  virtual void startQRCodeLogin(
      const std::string& channelId,
      std::function<void(const std::string& icon, const std::string& appName)> success, Failure failure);
  virtual void confirmQRCodeLogin(const std::string& channelId,
                                  std::function<void(const std::optional<plat::Error>& error)> completion);

  // The signed-in user's organisation synchronisation.
  virtual bool isOrganizationFirstIncrementFinished();
  virtual void triggerOrganizationSynchronize();
};
