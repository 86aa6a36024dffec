#pragma once
// The signed-in user's friend address book: friends, friend groups ("tags" to the friend service),
// blacklist, pending friend requests and the organisation's friend policies.
//
// Friends, friend groups and the blacklist are mirrored in the friend tables and kept in step with
// the friend service by revision: a sync pass fetches the service's revisions and, per kind, loads
// the table (same revision), fetches the changes since the stored one, or reloads the whole list
// (nothing stored, or the service calls the revision redundant). A kind's revision is stored only
// after every write it covers succeeded, so an interrupted or failed pass leaves the previous
// revision and the next pass fetches the same changes again. Each loaded kind is announced through
// postNotice (kNoticeFriends, kNoticeFriendGroups, kNoticeBlackList). A change the user made
// (a friend removed, a request accepted, a person blacklisted or let back) is announced, once it
// is in the lists and the tables, with the notice type the service would send for it and the
// person's uri, so every page that reloads on the service's notices shows it at once.
//
// The sync runs on a background queue of its own; a step that cannot reach the network or gets an
// error tries again after the back-off's wait on the platform clock (1 s, growing with failures in
// a row up to 60 s). Every step holds the facade weakly and
// ends once it is gone. The pages of a reload and of the changes go through IMSPageLoop: a page
// that brings nothing new ends the loop, and one that reaches its page cap applies nothing. An
// answer that is no page (no list of items, a total that is no number) is no answer: it never
// empties a list.
//
// All lists are guarded by one lock: callers, notices and the sync may use them from any thread.
// They are not kept on the sync queue, whose steps block on the network: a reader on the main
// thread would wait for them. Nothing is called out (callbacks, notices) while the lock is held.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "foundation/ZXUBackoff.h"
#include "im/sdk/contacts/IMSPageLoop.h"
#include "im/sdk/contacts/model/FriendModels.h"
#include "im/sdk/contacts/model/IMSEntityGroupSync.h"
#include "platform/base/Error.h"
#include "platform/base/Guarded.h"
#include "platform/base/Value.h"
#include "platform/dispatch/DispatchQueue.h"

class IMFriendDao;
class IMSAddressBookDB;

class IMSMyFriends : public std::enable_shared_from_this<IMSMyFriends> {
 public:
  static constexpr int kNoticeFriends = 1;
  static constexpr int kNoticeFriendGroups = 2;
  static constexpr int kNoticeBlackList = 3;
  static constexpr std::uint32_t kFullPageSize = 20;
  static constexpr std::uint32_t kChangePageSize = 100;
  static constexpr std::uint32_t kAll = UINT32_MAX;
  static constexpr std::size_t kMaxFriendGroupNameLength = 30;
  static constexpr const char* kSyncRevisionRedundant = "IMF/SYNC_REV_REDUNDANT";

  enum class Kind { FriendGroups, Friends, BlackList, Requests };

  struct Sources {
    std::uint64_t uid = 0;
    std::shared_ptr<IMFriendDao> friendDao;
    std::shared_ptr<IMSAddressBookDB> addressBookDB;
    std::function<void(int notifyType, const plat::Value& body)> postNotice;
    // The organisation whose friend policies apply; nothing without a signed-in user.
    std::function<std::optional<std::uint64_t>()> organisationId;
  };

  // A facade whose policy fetch and sync pass have started.
  static std::shared_ptr<IMSMyFriends> friendsWithSources(Sources sources);
  explicit IMSMyFriends(Sources sources);

  const std::string& currentUri() const { return currentUri_; }

  // Starts a sync pass: the revisions, then the check of every kind. Also what becoming active does.
  void getSyncRevision();
  void applicationDidBecomeActive();
  // The revisions last fetched ("friend_rev", "tag_rev", "blacklist_rev", "request_rev").
  plat::Value syncRevision() const;

  // Full reload of one kind, started in the background.
  void getFriendGroupListAll();
  void getFriendListAll();
  void getBlackListAll();
  void getMyNewFriendListAll();

  // The friend-request changes since `revision`, fetched page by page on the caller's thread,
  // which it blocks: never call it on the main thread. The network being away or a failed page
  // waits on the platform clock (the back-off: 1 s, growing) and tries again, at most kMaxSyncRequestTries
  // times in a row (then nothing, with the last error). A revision the service calls redundant starts the
  // full request fetch and answers nothing. Neither the request list nor the tables change;
  // "request_rev" of syncRevision becomes the last change's revision.
  using RequestChange = IMSEntityGroupSync<IMSFriendRequest>;
  static constexpr int kMaxSyncRequestTries = 30;
  static constexpr int kMaxChangePages = 10000;
  std::optional<std::vector<RequestChange>> getSyncRequests(std::uint64_t revision,
                                                            plat::Error* error = nullptr);

  // Seconds since 1970 of a "yyyy-MM-dd'T'HH:mm:ss.SSSZZZZZ" text; nothing when it does not read.
  static std::optional<double> timeIntervalFromISO8601DateFormatterString(const std::string& text);
  // A copy of the dictionary with each such text replaced by its seconds since 1970: a text that
  // does not read gives 0, values that are no text stay as they are.
  static plat::Value stringTimeToTimeInterval(const plat::Value& times);

  // Whether the error carries the server's "revision redundant" refusal.
  static bool isSyncRedundant(const plat::Error& error);

  // Snapshots of the lists; nothing while a list has not been loaded.
  std::optional<std::vector<IMSFriend>> friendList() const;
  std::optional<std::vector<IMSFriendGroup>> friendGroupList() const;
  std::optional<std::vector<std::string>> blackList() const;
  std::optional<std::vector<IMSFriendRequest>> myNewFriendList() const;
  std::uint64_t friendCount() const;
  std::uint64_t friendGroupCount() const;
  std::uint64_t blackCount() const;

  // Lookups: the first match in list order.
  bool isMyFriend(const std::string& uri) const;
  bool isInblackList(const std::string& uri) const;
  std::optional<std::string> getConvidFromUri(const std::string& uri) const;
  std::optional<IMSFriend> getFiendByUri(const std::string& uri) const;
  std::optional<IMSFriendGroup> getFriendGroupByFrdGrpId(std::uint32_t id) const;
  std::optional<IMSFriendRequest> getFriendRequestByUri(const std::string& uri) const;
  std::vector<IMSFriend> getFriendListByGroupId(std::uint32_t id) const;
  static std::vector<std::string> getBlackListFromArray(const plat::Value& items);

  // Paged reads, answered before they return: the page and whether items follow it. A start past
  // the end answers an empty page. Friends and blacklist reload from the table when the list is
  // missing, empty or its length differs from its count. Group kAll reads every friend.
  using Failure = std::function<void(const plat::Error& error)>;
  template <class T>
  using PageSuccess = std::function<void(const std::vector<T>& page, bool more)>;
  void getFriendListByPage(std::uint32_t groupId, std::uint32_t start, std::uint32_t size,
                           const PageSuccess<IMSFriend>& success, const Failure& failure);
  void getBlackListByPage(std::uint32_t start, std::uint32_t size, const PageSuccess<std::string>& success,
                          const Failure& failure);
  void getFriendRequestListByPage(std::uint32_t start, std::uint32_t size,
                                  const PageSuccess<IMSFriendRequest>& success, const Failure& failure);
  void getFriendGroupList(const std::function<void(const std::vector<IMSFriendGroup>&)>& success,
                          const Failure& failure);

  // Local changes: the list, its count and the table kept in step. They do nothing while the list
  // has not been loaded. Those that answer a flag answer false when the table refused a write.
  bool addFriend(const IMSFriend& contact) { return friendListAddObject(contact); }
  [[nodiscard]] bool friendListAddObject(const IMSFriend& contact);
  void removeFriendByUri(const std::string& uri);
  // Takes the remark name, sort keys and group of the given friend; nothing for a stranger.
  [[nodiscard]] bool updateFriend(const IMSFriend& contact);
  void updateFriend(const std::string& uri, std::uint32_t groupId);
  void updateFriend(const std::string& uri, const std::string& name, const std::string& fullSequencer,
                    const std::string& simpleSequencer);
  void addFriendGroup(const IMSFriendGroup& group);
  // The friends of the group keep its id.
  void removeFriendGroupByFriendGroupId(std::uint32_t id);
  void updateFriendGroup(std::uint32_t id, const std::string& name, const std::string& fullSequencer,
                         const std::string& simpleSequencer);
  void addBlackListByUri(const std::string& uri);
  void removeblackListByUri(const std::string& uri);
  void addMyNewFriendRequest(const IMSFriendRequest& request);
  void removeFriendRequestByUri(const std::string& uri);

  // Server operations. The lists change only after the service confirmed; failures hand on the
  // request's error. Blocks run on the main queue.
  using Done = std::function<void()>;
  void addFriend(IMSFriendRequest request, const Done& success, const Failure& failure);
  void removeFriend(const std::string& uri, const Done& success, const Failure& failure);
  void approveFriendRequest(const std::string& uri, bool accept, std::uint32_t friendGroup,
                            const Done& success, const Failure& failure);
  void addBlackList(const std::string& uri, const Done& success, const Failure& failure);
  void removeBlackList(const std::string& uri, const Done& success, const Failure& failure);
  // Names hold 1 to 30 UTF-16 units and differ from every loaded group's.
  void createFriendGroup(const std::string& name, const std::function<void(const IMSFriendGroup&)>& success,
                         const Failure& failure);
  void deleteFriendGroup(std::uint32_t id, const Done& success, const Failure& failure);
  // The organisation's policies: cached after the first fetch.
  void getOrgPolicy(const std::function<void(const std::vector<IMSOrgPolicy>&)>& success,
                    const Failure& failure);
  // The fetch itself, on a background queue; the completion runs there.
  void getOrgPolicy(std::function<void(std::optional<std::vector<IMSOrgPolicy>>, plat::Error)> completion);

  // The error a group name is refused with before anything is sent, if any.
  std::optional<std::string> invalidFriendGroupName(const std::string& name) const;

 private:
  using Step = std::function<void(const std::shared_ptr<IMSMyFriends>&)>;
  void schedule(Step step, bool afterWait);
  void scheduleAfter(Step step, plat::Duration wait);
  static bool networkReachable();

  void fetchRevision();
  void isRevisionExpired();
  void loadFromDB(Kind kind);
  void fetchChangePage(Kind kind, IMSPageLoop loop, std::vector<plat::Value> records);
  void applyChanges(Kind kind, std::uint64_t rev, const std::vector<plat::Value>& records);
  // Starts the full reload of a kind unless one runs or the last one ended unfinished lately.
  void startFullReload(Kind kind);
  void fetchFullPage(Kind kind, IMSPageLoop loop, std::vector<plat::Value> items);
  // Whether the list and its revision were written.
  bool applyFullReload(Kind kind, std::uint64_t total, const std::vector<plat::Value>& items);
  void fetchFriendGroups();
  [[nodiscard]] bool storeRevision(Kind kind);
  void updateFriendGroupAmount();
  void post(int notifyType, const plat::Value& body = plat::Value()) const;
  void postAbout(int notifyType, const std::string& uri) const;

  Sources sources_;
  std::string currentUri_;
  plat::DispatchQueuePtr syncQueue_;
  // The waits of the sync loop's retries.
  ZXUBackoff syncBackoff_;
  // What the lock guards: the lists, their counts and the revisions, which change together.
  struct Lists {
    plat::Value syncRevision = plat::Value::dictionary();
    std::optional<std::vector<IMSFriend>> friendList;
    std::optional<std::vector<IMSFriendGroup>> friendGroupList;
    std::optional<std::vector<std::string>> blackList;
    std::optional<std::vector<IMSFriendRequest>> myNewFriendList;
    std::optional<std::vector<IMSOrgPolicy>> orgPolicy;
    std::uint64_t friendCount = 0;
    std::uint64_t friendGroupCount = 0;
    std::uint64_t blackCount = 0;
    // Friends the person removed since the friend reload started: a page read before the
    // removal still holds them, and the reload must not bring them back.
    std::set<std::string> removedDuringReload;
  };
  plat::Guarded<Lists> lists_;
  // removeFriendByUri on a list in memory, with the lists held.
  void removeListedFriend(Lists& lists, const std::string& uri);
};
