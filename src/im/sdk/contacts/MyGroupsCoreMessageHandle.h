#pragma once
// Turns the group service's system notices (message type 7 with a JSON "cmd") into display
// notices: the change a notice announces is applied to the group and member tables and the group
// facade, and the message content becomes a small dictionary of display values with its notice
// type under the extension "notifyType". Notices older than the current login change nothing (the
// next sync brings that state) but are still rewritten for display. A notice that does not come
// from a server account is handed back untouched: a person cannot change the user's groups.
//
// Handlers may call the user-name lookup and the group service synchronously: run them on the IM
// user queue, never on the main thread.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "im/sdk/shared/IMNoticeOutcome.h"
#include "platform/base/Value.h"

class IMGroupInfoDB;
class IMGroupMemberDao;
class IMSMessage;
class IMSMyGroups;

class MyGroupsCoreMessageHandle {
 public:
  // The system account whose group actions are not shown.
  static constexpr const char* kGroupAgentUri = "281474976720001";
  // The category of a group missing from the facade's list.
  static constexpr std::int64_t kUnknownCategory = 999;

  enum NotifyType : int {
    kGroupListSynced = 14,
    kGroupCreated = 15,
    kGroupDismissed = 16,
    kMembersAdded = 17,
    kMemberInfoChanged = 18,
    kMembersRemoved = 19,
    kMemberExit = 20,
    kJoinRequest = 21,
    kRoleChanged = 22,
    kGroupInfoChanged = 23,
    kInvited = 24,
    kInviteAccepted = 25,
    kInviteRefused = 26,
    kRequestAccepted = 27,
    kRequestRefused = 28,
    kRemovedFromGroup = 29,
    kLeftGroup = 30,
    kNoDisturbLoaded = 40,
    kNoDisturbChanged = 41,
    kGroupIconChanged = 45,
  };

  struct Sources {
    std::uint64_t uid = 0;
    std::shared_ptr<IMGroupInfoDB> groupDB;
    std::shared_ptr<IMGroupMemberDao> memberDB;
    std::weak_ptr<IMSMyGroups> myGroups;
    // Server seconds of this service's first successful login; 0 before it.
    std::function<std::uint64_t()> authTime;
    // The cached display name of a user id, if any.
    std::function<std::optional<std::string>(std::uint64_t uid)> userName;
    // The avatar address of a group; "" when unknown.
    std::function<std::string(std::uint64_t gid)> groupAvatarUrl;
    // The friend notice handler: what it answers for a notice that is not a group command.
    std::function<IMNoticeOutcome(const std::shared_ptr<IMSMessage>&)> friendNotices;
    // The dispatcher's message-received path, for the notices this handler posts itself.
    std::function<void(const std::shared_ptr<IMSMessage>&)> postMessageReceive;
  };

  explicit MyGroupsCoreMessageHandle(Sources sources);

  // The message to deliver: itself for anything but a server's system notice, the rewritten
  // notice, or nothing when the notice is dropped.
  std::shared_ptr<IMSMessage> handleGrpMessage(const std::shared_ptr<IMSMessage>& message);
  // The same, with whether every change the notice makes was written: one that was not is left
  // unacknowledged by the receiving path, as an arrival that could not be stored is.
  IMNoticeOutcome applyGrpMessage(const std::shared_ptr<IMSMessage>& message);
  // The notice type for the message's "cmd"; 0 for anything else.
  static int getSystemNotifyTypeFromCmd(const IMSMessage& message);
  // Posts a notice made from the dictionary (with "isShow" 0) to the message-received path.
  void postSystemMessageWithDictionary(const plat::Value& dictionary, int type);
  static std::shared_ptr<IMSMessage> updateSystemMessage(const plat::Value& dictionary, int type,
                                                         const std::shared_ptr<IMSMessage>& message);

  // Whether the notice was sent before the current login (times carry server seconds in their
  // upper 32 bits).
  bool isOffLineMessage(std::uint64_t time) const;
  std::string getUserNameBy(const std::string& uri) const;
  std::string getGroupNameDBNetGroupId(std::uint64_t gid) const;
  std::string getGroupNameTemp(std::uint64_t gid) const;
  std::int64_t getGroupTypeByGroupId(std::uint64_t gid) const;
  std::string getGroupAvatarUrl(std::uint64_t gid) const;
  static bool isGroupAgent(const std::string& uri) { return uri == kGroupAgentUri; }
  // False when a row could not be deleted.
  bool removeGroupAndGrouMembers(std::uint64_t gid) const;

  // "群组id:N", the name of a group whose name is unknown.
  static std::string fallbackGroupName(std::uint64_t gid);

 private:
  // One handler per notice: the display dictionary, or nothing to drop the notice. `written`
  // turns false when a change the notice makes could not be written to a store.
  using Handler = std::optional<plat::Value> (MyGroupsCoreMessageHandle::*)(const plat::Value& notice,
                                                                            bool online, bool& written);
  std::optional<plat::Value> groupCreated(const plat::Value& notice, bool online, bool& written);
  std::optional<plat::Value> groupDismissed(const plat::Value& notice, bool online, bool& written);
  std::optional<plat::Value> membersAdded(const plat::Value& notice, bool online, bool& written);
  std::optional<plat::Value> memberInfoChanged(const plat::Value& notice, bool online, bool& written);
  std::optional<plat::Value> membersRemoved(const plat::Value& notice, bool online, bool& written);
  std::optional<plat::Value> memberExit(const plat::Value& notice, bool online, bool& written);
  std::optional<plat::Value> joinRequest(const plat::Value& notice, bool online, bool& written);
  std::optional<plat::Value> roleChanged(const plat::Value& notice, bool online, bool& written);
  std::optional<plat::Value> groupInfoChanged(const plat::Value& notice, bool online, bool& written);
  std::optional<plat::Value> invited(const plat::Value& notice, bool online, bool& written);
  std::optional<plat::Value> inviteAccepted(const plat::Value& notice, bool online, bool& written);
  std::optional<plat::Value> inviteRefused(const plat::Value& notice, bool online, bool& written);
  std::optional<plat::Value> requestAccepted(const plat::Value& notice, bool online, bool& written);
  std::optional<plat::Value> requestRefused(const plat::Value& notice, bool online, bool& written);
  std::optional<plat::Value> removedFromGroup(const plat::Value& notice, bool online, bool& written);
  std::optional<plat::Value> leftGroup(const plat::Value& notice, bool online, bool& written);
  std::optional<plat::Value> groupIconChanged(const plat::Value& notice, bool online, bool& written);
  static Handler handlerFor(int type);

  // The members' rows removed and the stored detail refreshed from the server.
  bool removeMembers(std::uint64_t gid, const std::vector<std::string>& uris) const;
  // For a group that is gone for the user: its avatar address, read while its rows are still
  // there; online, the group and its members are then removed.
  std::string dropGroup(std::uint64_t gid, bool online, bool& written) const;
  plat::Value userNames(const std::vector<std::string>& uris) const;

  Sources sources_;
  std::string currentUri_;
};
