#pragma once
// What the recent-chat list uses of the IM SDK and the user centre, behind one narrow interface:
// the real one (the default) talks to IMSManager, the user's groups and official accounts and the
// user-information cache; tests put a double in its place. Lookups marked so may block and are
// called off the main thread; the rest on the main thread.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "im/sdk/contacts/model/FriendModels.h"
#include "im/sdk/contacts/model/IMSOfficialAccount.h"
#include "platform/base/Error.h"

class IMSConversation;
class IMSGroupObject;
class IMSMessage;
class IMSObserver;

// The little the list shows of a group.
struct RecentGroup {
  std::string name;
  std::int64_t tag = 0;
};

// The little the list shows of a user.
struct RecentUser {
  std::uint64_t uid = 0;
  std::string displayName;
  std::string nickName;
  // The realm's extra property "uc.vqj.jw.vip" is true.
  bool verified = false;
  // The organisation of the user's node, 0 when unknown.
  std::uint64_t orgId = 0;
};

class RecentSDK {
 public:
  using Conversations = std::vector<std::shared_ptr<IMSConversation>>;
  enum class AccountOperation { Unsubscribe, Collect, UnCollect };

  virtual ~RecentSDK() = default;

  static std::shared_ptr<RecentSDK> shared();
  // Null puts the real one back.
  static void setShared(std::shared_ptr<RecentSDK> sdk);

  virtual Conversations getAllConversations();
  virtual std::shared_ptr<IMSConversation> getConversation(const std::string& conversationId);
  // 1 connected with the inbox caught up.
  virtual std::int64_t imstatus();
  virtual void addObserver(const std::shared_ptr<IMSObserver>& observer);
  virtual void removeObserver(const IMSObserver* observer);
  // Each answers whether it went through.
  [[nodiscard]] virtual bool updateConversationConfig(const std::shared_ptr<IMSConversation>& conversation);
  [[nodiscard]] virtual bool removeConversation(const std::string& conversationId);
  // Reports the conversation read (the stored marks and the server); may block.
  [[nodiscard]] virtual bool setAllMessagesRead(const std::shared_ptr<IMSConversation>& conversation);
  // Deletes the conversation's stored messages; may block.
  [[nodiscard]] virtual bool deleteAllMessages(const std::shared_ptr<IMSConversation>& conversation);
  // The newest stored message of the conversation (read from the database), or nothing.
  virtual std::shared_ptr<IMSMessage> getLatestMessage(const std::shared_ptr<IMSConversation>& conversation);
  // The two-person conversation (or friend entry) of a uid, or nothing; on the main thread only
  // one the device knows.
  virtual std::shared_ptr<IMSConversation> getConversationByEntity(const std::string& uid);
  // The same for a chat opened from the main thread: at once when known, else on the main queue
  // once the group service answered (none, with the failure to tell); asked again meanwhile,
  // dropped.
  using ConversationAnswer =
      std::function<void(const std::shared_ptr<IMSConversation>& conversation, const plat::Error& error)>;
  virtual void findConversationByEntity(const std::string& uid, ConversationAnswer answer);

  // The conversation ids of the user's groups and subscribed official accounts, or an error
  // when the list cannot be read (the accounts before they are first loaded). May block.
  virtual std::optional<std::set<std::string>> groupConversationIds(plat::Error* error);
  virtual std::optional<std::set<std::string>> accountConversationIds(plat::Error* error);

  // The conversation's group (may block) and subscribed official account.
  virtual std::optional<RecentGroup> group(const IMSConversation& conversation);
  virtual std::shared_ptr<IMSGroupObject> groupObject(const IMSConversation& conversation);
  virtual std::optional<IMSOfficialAccount> officialAccount(const IMSConversation& conversation);
  // Answered on the main queue.
  virtual void officialAccountOperation(AccountOperation operation, std::uint64_t pspId,
                                        std::function<void()> success,
                                        std::function<void(const plat::Error&)> failure);

  // From the user-information cache: answered at once from memory or later on the main queue
  // (nothing when unknown); the synchronous form blocks and never runs on the main thread.
  virtual void userInfo(std::uint64_t uid, std::function<void(const std::optional<RecentUser>&)> complete);
  virtual std::optional<RecentUser> userInfoSync(std::uint64_t uid);
  // The signed-in user's organisation, 0 when unknown.
  virtual std::uint64_t currentUserOrgId();

  // The organisation's friend policies and a friend request; answered on the main queue.
  virtual void orgPolicies(std::function<void(const std::vector<IMSOrgPolicy>&)> success,
                           std::function<void(const plat::Error&)> failure);
  virtual void addFriend(const IMSFriendRequest& request, std::function<void()> success,
                         std::function<void(const plat::Error&)> failure);
};
