#pragma once
// What the group pages use of the IM SDK's group facade (the user's groups, the server's group
// search and recommendations, joining), of one group (its detail, its members and their
// administration) and of its observers, behind one narrow interface. The
// real one (the default) talks to the signed-in user's IMSMyGroups and IMSManager; tests put a
// recording double in its place. Local answers come at once, server answers on the main queue;
// observers are held weakly and called on the main queue.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "im/sdk/contacts/model/GroupModels.h"
#include "platform/base/Error.h"
#include "platform/base/Value.h"
#include "platform/image/Image.h"

class IMSConversation;
class IMSObserver;

class GroupsSDK {
 public:
  using Failure = std::function<void(const plat::Error& error)>;
  using PageSuccess = std::function<void(const plat::Value& items, bool more)>;

  static constexpr int kSearchByNumber = 0;
  static constexpr int kSearchByKeyword = 1;

  virtual ~GroupsSDK() = default;
  static std::shared_ptr<GroupsSDK> shared();
  // Null puts the real one back.
  static void setShared(std::shared_ptr<GroupsSDK> sdk);

  // The user's groups not left or dismissed, at once.
  virtual void getGroupList(std::function<void(const std::vector<IMSGroup>&)> success, Failure failure);
  // One of the user's groups, at once; "IMSDK/GROUP_NOT_FOUND" otherwise.
  virtual void getGroup(std::uint64_t gid, std::function<void(const IMSGroup&)> success, Failure failure);
  // A page of the server's search (kSearchByNumber or kSearchByKeyword) or recommendations.
  virtual void searchGroup(const std::string& text, int condition, std::uint32_t start, std::uint32_t size,
                           PageSuccess success, Failure failure);
  virtual void getRecommendGroups(std::uint32_t start, std::uint32_t size, PageSuccess success,
                                  Failure failure);
  // The join answer: 1 joined, 2 waiting for review, 3 refused.
  virtual void joinGroup(std::uint64_t gid, const std::string& message,
                         std::function<void(std::uint64_t)> success, Failure failure);
  // Founds a group (the name as given, untrimmed; "members" the uid texts); the answer is the new
  // group, the user its owner.
  virtual void createGroup(const std::string& name, const std::string& introduction,
                           std::int64_t groupPrivacy, std::int64_t invitePolicy,
                           const std::vector<std::string>& members,
                           std::function<void(const IMSGroup&)> success, Failure failure);
  virtual void addObserver(const std::shared_ptr<IMSObserver>& observer);
  // The user's group invitation policy ("invite_cfg": 1 accept all, 2 ask me, 3 refuse all); the
  // answer on the main queue. Setting answers the policy the server now holds.
  virtual void getMyGroupsPrivacy(std::function<void(std::uint64_t)> success, Failure failure);
  virtual void setMyGroupsPrivacy(std::uint64_t privacy, std::function<void(std::uint64_t)> success,
                                  Failure failure);
  // Every conversation of the signed-in user's IM client; may be called from any queue.
  virtual std::vector<std::shared_ptr<IMSConversation>> getAllConversations();

  // --- one of the user's groups; answers on the main queue ---
  using GroupIdSuccess = std::function<void(std::uint64_t gid)>;
  using MembersSuccess = std::function<void(const std::vector<IMSGroupMember>& members, bool more)>;
  static constexpr std::uint32_t kAllMembers = 0xFFFFFFFF;

  // The group's detail as a dictionary with the user's "cfg" and "role".
  virtual void getGroupExtInfo(const IMSGroup& group, std::function<void(const plat::Value&)> success,
                               Failure failure);
  // One member by uid text.
  virtual void getGroupMember(const IMSGroup& group, const std::string& uri,
                              std::function<void(const IMSGroupMember&)> success, Failure failure);
  // `size` members from `start` in the group's own order; kAllMembers means up to the end.
  virtual void getMembersByPage(const IMSGroup& group, std::uint32_t start, std::uint32_t size,
                                MembersSuccess success, Failure failure);
  virtual void removeMember(const IMSGroup& group, const std::string& uri, GroupIdSuccess success,
                            Failure failure);
  virtual void addAdmins(const IMSGroup& group, const std::vector<std::string>& uris, GroupIdSuccess success,
                         Failure failure);
  virtual void removeAdmin(const IMSGroup& group, const std::string& uri, GroupIdSuccess success,
                           Failure failure);
  // On success the user is an ordinary member of the group and `uri` its owner.
  virtual void transferGroupOwner(const IMSGroup& group, const std::string& uri, GroupIdSuccess success,
                                  Failure failure);
  // Server fields ("introduction", "gname", "joinperm", "invite_policy"); the answer is the new
  // detail.
  virtual void modifyGroupDetail(const IMSGroup& group, const plat::Value& changes,
                                 std::function<void(const plat::Value&)> success, Failure failure);
  // A new notice of the group; the answer is the stored notice.
  virtual void postNotice(const IMSGroup& group, const std::string& content,
                          std::function<void(const IMSGroupNotice&)> success, Failure failure);
  // A page of the group's notices and whether more follow.
  virtual void getNoticeByPage(const IMSGroup& group, std::uint32_t offset, std::uint32_t size,
                               std::function<void(const std::vector<IMSGroupNotice>&, bool more)> success,
                               Failure failure);
  virtual void deleteGroupNotice(const IMSGroup& group, std::uint32_t noticeId, std::function<void()> success,
                                 Failure failure);
  // Changes a notice's text; the answer is the notice with its new content.
  virtual void modifyGroupNotice(const IMSGroupNotice& notice, const std::string& content,
                                 std::function<void(const IMSGroupNotice&)> success, Failure failure);
  // Invites the users (uid numbers) into the group.
  virtual void inviteMembers(const IMSGroup& group, const std::vector<std::uint64_t>& uids,
                             std::function<void(const plat::Value&)> success, Failure failure);
  // Leaving and (owner) dismissing by group id.
  virtual void quitGroup(std::uint64_t gid, GroupIdSuccess success, Failure failure);
  virtual void dismissGroup(std::uint64_t gid, GroupIdSuccess success, Failure failure);
  // Uploads a new group avatar; `success` gets the new display image (main queue).
  virtual void setGroupAvatar(const IMSGroup& group, const plat::Image& image,
                              std::function<void(const plat::Image&)> success, Failure failure);
  // The address the group's avatar is downloaded from (the same after every change).
  virtual std::string groupAvatarUrl(const IMSGroup& group);
};
