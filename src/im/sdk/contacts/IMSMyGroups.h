#pragma once
// The signed-in user's groups: the group table kept in step with the group service by revision,
// with a full reload as fall-back, and the list read from it.
//
// The sync runs on a background queue of its own. A pass that cannot reach the network or gets
// an error tries again after the back-off's wait on the platform clock (1 s, growing with
// failures in a row up to 60 s); the loop holds the facade weakly
// and ends once the facade is gone. Nothing is written until the loop has all its pages, and the
// revision (sync-time business 1) is stored only after every write it covers succeeded, so an
// interrupted or failed sync leaves the previous table and revision and the next start decides
// again. A server that answers an empty page ends the loop instead of being asked again at once.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "foundation/ZXUBackoff.h"
#include "im/sdk/contacts/IMSPageLoop.h"
#include "im/sdk/contacts/model/EntityGroupModels.h"
#include "im/sdk/contacts/model/GroupModels.h"
#include "im/sdk/contacts/model/IMSEntityGroupSession.h"
#include "im/sdk/conversation/IMSAgentUser.h"
#include "platform/base/Error.h"
#include "platform/dispatch/DispatchQueue.h"

class IMGroupInfoDB;
class IMGroupMemberDao;
class IMSAddressBookDB;
class IMSAgentDB;
class IMSEntityGroupDB;
class IMConvMuteDB;

class IMSMyGroups : public std::enable_shared_from_this<IMSMyGroups> {
 public:
  // A stored sync older than this many seconds is replaced by a full reload.
  static constexpr std::uint64_t kIncrementalWindow = 7776000;  // 90 days
  static constexpr int kPageSize = 100;
  // The system notice posted when the group list has been synchronised.
  static constexpr int kNoticeGroupListSynced = 14;
  // The system notice posted when the do-not-disturb list has been loaded.
  static constexpr int kNoticeNoDisturbLoaded = 40;
  static constexpr int kNoDisturbPageSize = 200;
  static constexpr int kMaxNoDisturbPages = 1000;
  static constexpr std::int64_t kIgnoredMessageConfig = 13;
  static constexpr std::size_t kMaxJoinNoteLength = 255;
  static constexpr std::uint64_t kGroupIdLimit = 10000000000ULL;
  static constexpr std::size_t kMaxGroupNameLength = 64;
  static constexpr std::uint64_t kJoined = 1;
  static constexpr int kUserGroupAttempts = 5;

  // What the IM service hands the facade: the user, the address-book tables and the poster of
  // the facade's system notices.
  struct Sources {
    std::uint64_t uid = 0;
    std::shared_ptr<IMGroupInfoDB> groupDB;
    std::shared_ptr<IMGroupMemberDao> memberDB;
    std::shared_ptr<IMSAddressBookDB> addressBookDB;
    std::function<void(int noticeType)> postNotice;
    std::shared_ptr<IMSEntityGroupDB> entityGroupDB;
    std::shared_ptr<IMSAgentDB> agentDB;
    // Replaces the mute store with the server's do-not-disturb answer and has the conversations
    // read it again.
    std::function<void(const plat::Value& answer)> replaceMuteSettings;
  };

  // A facade whose group sync has started.
  static std::shared_ptr<IMSMyGroups> groupsWithSources(Sources sources);
  explicit IMSMyGroups(Sources sources);

  std::uint64_t uid() const { return sources_.uid; }
  const std::string& uri() const { return uri_; }
  // The user's group stores, for the group objects made for this user.
  const std::shared_ptr<IMGroupInfoDB>& groupDB() const { return sources_.groupDB; }
  const std::shared_ptr<IMGroupMemberDao>& memberDB() const { return sources_.memberDB; }

  // Fetches the do-not-disturb list page by page on the sync queue through the page loop (at most
  // kMaxNoDisturbPages), retrying a page after the back-off's wait while the network is away, the
  // server fails or a page is no page (no "items" list). Only the whole list replaces the mute
  // store, and its notice is posted only then; a list that reaches the page cap keeps the store.
  void getMuteNotificationListFromServer();
  // What that hands the mute store: the server's list replaces the stored one, written over the
  // old file at once (true once written). An answer without an "items" list changes nothing
  // (false), since emptying the store on it would lose every setting; a failed write answers
  // false with the list in memory and the old file whole.
  [[nodiscard]] static bool replaceMuteSettings(IMConvMuteDB& muteDB, const plat::Value& answer);
  // The Sources callback for the user's mute store: replaces it, then runs `muteSettingsChanged`
  // (the conversations read their flags again) when it did.
  static std::function<void(const plat::Value& answer)> muteSettingsReplacer(
      std::shared_ptr<IMConvMuteDB> muteDB, std::function<void()> muteSettingsChanged);

  // The list as last read from the table; groupListFromDB reads it again.
  std::vector<IMSGroup> groupList() const;
  std::vector<IMSGroup> groupListFromDB();

  // Member-sync markers: which groups had their member list synchronised in this run.
  void setSyncMemberValue(std::uint64_t gid);
  bool getSyncMemberValue(std::uint64_t gid) const;
  void removeSyncMemberValue(std::uint64_t gid);

  // Chooses between the incremental sync from the stored revision and a full reload, and starts it.
  void getEntityGroup();

  using Failure = std::function<void(const plat::Error& error)>;
  using GroupIdSuccess = std::function<void(std::uint64_t gid)>;

  // The list read again from the table, delivered at once.
  void getGroupList(const std::function<void(const std::vector<IMSGroup>&)>& success, const Failure& failure);
  // The stored group, at once; "IMSDK/GROUP_NOT_FOUND" without a row or for a left group.
  void getGroup(std::uint64_t gid, const std::function<void(const IMSGroup&)>& success,
                const Failure& failure);
  std::optional<IMSGroup> getGroupByGroupId(std::uint64_t gid);
  std::optional<std::string> getGroupConvidFromGid(std::uint64_t gid);
  // Stores the user's role in the table and in the loaded list.
  // False when the table refused the role.
  bool setGroupRole(std::uint64_t gid, std::int64_t role);
  // Whether the conversation's group has the message configuration that ignores its messages.
  bool isGroupMessageIgnore(const std::string& convId);

  // Checks the note (at most 255 UTF-16 units), that the group is not in the list and that the id
  // is below 10,000,000,000, then sends the request; the success block gets the server's result
  // (1 joined, 2 waiting for approval, 3 refused). Once joined (or already a member) the group is
  // fetched and stored; a joined result reaches the success block after that, on the main queue.
  void joinGroup(std::uint64_t gid, const std::string& message,
                 const std::function<void(std::uint64_t)>& success, const Failure& failure);
  // One request for the user's view of the group (its role and message configuration); nothing
  // on any error. Blocks the caller: never call it on the main thread.
  std::optional<IMSGroup> getUserGroupByGroupId(std::uint64_t gid);
  // Leaving and dismissing keep the row and mark it left (category 999).
  void quitGroup(std::uint64_t gid, const GroupIdSuccess& success, const Failure& failure);
  void dismissGroup(std::uint64_t gid, const GroupIdSuccess& success, const Failure& failure);
  // Sends the creation (the name as given, untrimmed) after invalidGroupCreation; the answer's
  // detail is stored with the user as owner and the default configuration, and the success block
  // gets the new group.
  void createGroup(const std::string& name, const std::string& introduction, std::int64_t groupPrivacy,
                   std::int64_t invitePolicy, const std::vector<std::string>& members,
                   const std::function<void(const IMSGroup&)>& success, const Failure& failure);
  // Pages of the server's lists: the items and whether more follow (offset + size < total, in 64
  // bits). Search takes condition 0 (group number) or 1 (keyword).
  using PageSuccess = std::function<void(const plat::Value& items, bool more)>;
  void searchGroup(const std::string& text, int condition, std::uint32_t start, std::uint32_t size,
                   const PageSuccess& success, const Failure& failure);
  void getRecommendGroups(std::uint32_t start, std::uint32_t size, const PageSuccess& success,
                          const Failure& failure);
  void getGroupInvitationListByPage(
      std::uint32_t start, std::uint32_t size,
      const std::function<void(const std::vector<IMSGroupInvitation>&, bool)>& success,
      const Failure& failure);
  void approveGroupInvitation(std::uint64_t gid, bool accept, const GroupIdSuccess& success,
                              const Failure& failure);
  // The user's invitation privacy ("invite_cfg": 1 accept, 2 ask, 3 refuse).
  void getMyGroupsPrivacy(const std::function<void(std::uint64_t)>& success, const Failure& failure);
  void setMyGroupsPrivacy(std::uint64_t privacy, const std::function<void(std::uint64_t)>& success,
                          const Failure& failure);
  // One synchronous request for the group's detail; nothing on any error. Never on the main thread.
  std::optional<GroupDetail> getGroupDetailByGroupId(std::uint64_t gid);
  static bool hasMore(std::uint64_t start, std::uint64_t size, std::uint64_t total) {
    return start + size < total;
  }

  // The error code a group creation is refused with before anything is sent, if any: the name
  // trimmed must hold 1 to 64 UTF-16 units, the join permission must be 1, 2 or 3.
  static std::optional<std::string> invalidGroupCreation(const std::string& name, std::int64_t groupPrivacy);

  // Who stands behind a conversation or an address. Each answer is fetched once per run and then
  // served from memory; the lookups that reach the server block the caller for the request, so
  // never call them on the main thread. A failed or empty answer caches nothing.
  std::optional<IMSEntityGroup> getEntityGroupInfoByConvid(const std::string& convId);
  // The server only, no cache.
  std::optional<IMSEntityGroup> getEntityGroupByConvidSync(const std::string& convId);
  // The group of the conversation from the group list, else from its entity group; 0 if none.
  std::uint64_t getGroupIdFromConvid(const std::string& convId);
  // A valid content-service session of the conversation: from memory, then the entity-group
  // table, then (or at once when `refresh`) the server. Expired sessions are dropped where met.
  // A server refusal fills `error` when given.
  std::optional<IMSEntityGroupSession> getEntityGroupSession(const std::string& convId, bool refresh,
                                                             plat::Error* error = nullptr);
  static bool isSessionExpired(const IMSEntityGroupSession& session);
  // The two-person group by the partner's URI (the user's own URI finds only the conversation
  // with oneself), by group id or by conversation id. A request that failed fills `error` when
  // given; a server that knows none leaves it empty.
  std::optional<IMSP2PDetail> getGroupP2PDetailByToUri(const std::string& uri, plat::Error* error = nullptr);
  std::optional<IMSP2PDetail> getGroupP2PDetailByGid(std::uint64_t gid, plat::Error* error = nullptr);
  std::optional<IMSP2PDetail> getGroupP2PDetailByConvId(const std::string& convId);
  // The cached two-person group of the partner or of the group id, without asking anyone.
  std::optional<IMSP2PDetail> cachedGroupP2PDetailByToUri(const std::string& uri);
  std::optional<IMSP2PDetail> cachedGroupP2PDetailByGid(std::uint64_t gid);
  // What the caches hold now, without asking anyone.
  std::optional<IMSEntityGroup> cachedEntityGroup(const std::string& convId) const;
  std::optional<IMSP2PDetail> cachedGroupP2PDetailByConvId(const std::string& convId) const;
  // Fetches the conversation's entity group and two-person detail into the caches on a
  // background queue, for callers that must not wait.
  void prefetchConversation(const std::string& convId);
  // Adds every stored agent to the agent cache.
  void getAgentList();
  // The cached agent, else the agent service's (which blocks: never on the main thread). A
  // failed request fills `error` when given; an answer without an agent leaves it empty.
  std::optional<IMSAgentUser> getAgentUserByUri(const std::string& uri, plat::Error* error = nullptr);
  std::optional<IMSAgentUser> cachedAgentUserByUri(const std::string& uri) const;

 private:
  enum class P2PKey { ToUri, Gid, ConvId };
  std::optional<IMSP2PDetail> getGroupP2PDetailFromCache(P2PKey key, const std::string& value);
  std::optional<IMSP2PDetail> getGroupP2PDetailFromServer(P2PKey key, const std::string& value,
                                                          plat::Error* error = nullptr);
  std::optional<IMSEntityGroupSession> getEntityGroupSessionFromCache(const std::string& convId);
  std::optional<IMSEntityGroupSession> getEntityGroupSessionNet(const std::string& convId,
                                                                plat::Error* error);

  using Step = std::function<void(const std::shared_ptr<IMSMyGroups>&)>;
  // Runs `step` on the sync queue now (or after the back-off's wait) while the facade lives.
  void schedule(Step step, bool afterWait);
  // The same with the back-off of another loop (each loop backs off on its own).
  void schedule(Step step, bool afterWait, ZXUBackoff& backoff);
  void scheduleAfter(Step step, plat::Duration wait);
  static bool networkReachable();

  // Starts the full reload at the gate, then asks its revision with the reload's loop in hand (its
  // retries keep it), so a reload held off asks nothing.
  void fetchRevision();
  void fetchRevision(IMSPageLoop loop);
  void fetchFullPage(std::uint64_t revision, IMSPageLoop loop, std::vector<IMSGroup> groups);
  // Answers whether the reload was written.
  bool applyFullReload(std::uint64_t revision, const std::vector<IMSGroup>& groups);
  void fetchIncrementPage(IMSPageLoop loop, std::vector<plat::Value> records);
  void updateGroupDB(const std::vector<plat::Value>& records, std::uint64_t revision);
  [[nodiscard]] bool storeRevision(std::uint64_t revision);
  // Page `page` (from 0) of the do-not-disturb list, added to the entries of the pages before it.
  void fetchNoDisturbPage(IMSPageLoop loop, std::vector<plat::Value> items);
  // Fetches the user's view of a joined group on the sync queue and stores it, then runs `done`.
  void storeUserGroup(std::uint64_t gid, int attemptsLeft, std::function<void()> done);

  Sources sources_;
  std::string uri_;
  plat::DispatchQueuePtr syncQueue_;
  // The waits of the sync loop's retries.
  ZXUBackoff syncBackoff_;
  ZXUBackoff noDisturbBackoff_;
  mutable std::mutex mutex_;
  std::vector<IMSGroup> groupList_;
  std::set<std::uint64_t> syncMembers_;
  // Groups the person left or dismissed since the group reload started: a page read before that
  // still holds them, and the reload must not make them the person's again. The lock is held
  // across the reload's write and each departure's, so one comes wholly before the other.
  std::mutex departedMutex_;
  std::set<std::uint64_t> departedDuringReload_;
  // Marks the group as left in the table and keeps it out of a reload under way.
  void departed(std::uint64_t gid);

  // The lookups run on several threads (receive path, conversations, screens' workers).
  mutable std::mutex cacheMutex_;
  plat::DispatchQueuePtr lookupQueue_;
  std::vector<IMSEntityGroup> entityArray_;
  std::vector<IMSP2PDetail> groupP2PDetailArray_;
  std::vector<IMSAgentUser> agentArray_;
  std::map<std::string, IMSEntityGroupSession> sessionArray_;
};
