#pragma once
// One group of the signed-in user with the operations the group service offers on it: the
// message configuration, the detail, the content-service share session, detail changes and
// notices. It carries the group's list fields (IMSGroup), the user's identity and the user's
// group stores, and keeps the stores current after each successful call.
//
// Asynchronous operations answer on the main queue; checks that fail before anything is sent
// answer at once on the caller's thread. Synchronous operations block on the network: never call
// them on the main thread. Callbacks reach the object weakly, so the caller keeps it alive until
// its callback has run. All state is guarded: it may be read and written from any thread.
//
// The share session is a bearer credential for the group's files: it is never logged.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "im/sdk/contacts/model/GroupModels.h"
#include "im/sdk/contacts/model/IMSEntityGroupSync.h"
#include "platform/base/Error.h"
#include "platform/base/Guarded.h"
#include "platform/base/Value.h"
#include "platform/image/Image.h"

class IMGroupInfoDB;
class IMGroupMemberDao;
class IMSMyGroups;

class IMSGroupObject : public std::enable_shared_from_this<IMSGroupObject> {
 public:
  using Failure = std::function<void(const plat::Error& error)>;
  using ValueSuccess = std::function<void(const plat::Value& answer)>;

  static constexpr const char* kNotMemberDenied = "IMG/NOT_MEMBER_DENIED";
  static constexpr const char* kNotAdminDenied = "IMG/NOT_ADMIN_DENIED";
  static constexpr const char* kGroupNameNull = "IMSDK/GROUP_NAME_NULL";
  static constexpr const char* kGroupNameLengthLimit = "IMSDK/GROUP_NAME_LENTH_LIMIT";
  static constexpr const char* kGroupInfoSame = "IMSDK/GROUP_INFO_SAME";
  static constexpr std::size_t kMaxNameLength = 64;  // UTF-16 units, after trimming

  // `uid` is the signed-in user; the stores are that user's. isMyGroup starts true.
  static std::shared_ptr<IMSGroupObject> create(IMSGroup group, std::uint64_t uid,
                                                std::shared_ptr<IMGroupInfoDB> groupDB,
                                                std::shared_ptr<IMGroupMemberDao> groupMemberDB,
                                                std::weak_ptr<IMSMyGroups> myGroups = {});
  // A group object of the signed-in user: the current service manager's user, stores and group
  // facade; without a signed-in user its references stay empty.
  static std::shared_ptr<IMSGroupObject> init(IMSGroup group);

  // The list fields as they stand now.
  IMSGroup group() const;
  std::uint64_t groupId() const;
  std::string name() const;
  std::int64_t role() const;
  void setRole(std::int64_t role);
  std::int64_t messageConfig() const;
  // 0 stores 11 (receive and remind).
  void setMessageConfig(std::int64_t config);
  std::int64_t tag() const;
  std::uint64_t uid() const { return uid_; }
  const std::string& uri() const { return uri_; }
  bool isMyGroup() const;
  void setIsMyGroup(bool isMyGroup);
  std::uint64_t sessionExpiredTime() const;
  plat::Value session() const;
  const std::shared_ptr<IMGroupInfoDB>& groupDB() const { return groupDB_; }
  const std::shared_ptr<IMGroupMemberDao>& groupMemberDB() const { return groupMemberDB_; }
  std::weak_ptr<IMSMyGroups> myGroups() const { return myGroups_; }

  // Message configuration, 10 to 13 (member only): PATCH {"cfg_mobile": value}; on success the
  // object and the group's row take it and `success` gets it.
  void setGroupMessageConfig(std::int64_t config, std::function<void(std::int64_t)> success, Failure failure);

  // GET the group's detail; `success` gets the answer as it came.
  void queryDetail(ValueSuccess success, Failure failure);
  // Synchronous; nothing on any error.
  std::optional<GroupDetail> queryDetailSync();
  // Refreshes a stored detail from the service. Without a stored detail nothing is sent (false);
  // when the fetch fails the stored detail is marked stale (creation time 0) and false returned.
  bool saveGroupToDBAfterQuery();
  // The detail with the user's "cfg" and "role". For a group missing from the local list the
  // object stops counting as the user's and `success` gets the service's answer as it came.
  void getGroupExtInfo(ValueSuccess success, Failure failure);
  static plat::Value groupDetailToDictionary(const GroupDetail& detail);
  // The entries of getGroupExtInfo named in `keys` (a list of texts; names it lacks are left
  // out). Keys that are no non-empty list of texts fail at once with "IMG/INVALID_ARGUMENT".
  void getGroupExtInfoByKeys(const plat::Value& keys, ValueSuccess success, Failure failure);

  // --- avatar ---
  static constexpr const char* kAvatarTypeError = "IMSDK/GROUP_AVATAR_TYPE_ERROR";
  static constexpr const char* kUploadFailure = "IMSDK/GROUP_UPLOAD_FAILURE";
  static constexpr const char* kSessionCreateFailure = "IMG/CS_SESSION_CREATE_FAILURE";
  static constexpr const char* kAvatarFailure = "IMSDK/GROUP_AVATAR_FAILURE";
  static constexpr double kAvatarJPEGQuality = 0.75;
  static constexpr std::int64_t kAvatarUrlSize = 120;
  static constexpr std::int64_t kAvatarDownloadSize = 80;
  using ImageSuccess = std::function<void(const plat::Image& image)>;

  // The avatar's real address in the content service; computed on the first read that finds
  // the content service configured, then kept.
  std::string groupAvatarUrl();
  // The content service's real address of the group's avatar at size 120; "" while the content
  // service has no address.
  static std::string getGrpAvatarUrlWithGid(std::uint64_t gid);
  // "/<bucket>/<gid>/avatar/<gid>.jpg" in the group content service.
  static std::string avatarServicePath(std::uint64_t gid);
  // The folder of the user's group avatars: the one set here, else the current IM user's when
  // that is this object's user; "" when neither.
  std::string groupAvatarDirectory() const;
  void setGroupAvatarDirectory(std::string directory);
  // "thumbnail<gid>.jpg" (what is shown) and "<gid>.jpg" (what was uploaded) in that folder.
  std::string avatarThumbnailPath() const;
  std::string avatarUploadPath() const;

  // Uploads a new avatar (not for ordinary members). The local copies are replaced only after
  // the service took the picture, so any failure keeps the avatar shown so far. `success` gets
  // the new display image. Callbacks run on the main queue.
  void setGroupAvatar(const plat::Image& image, ImageSuccess success, Failure failure);
  // The avatar from the local display copy, else downloaded (size 80) into it. Callbacks run on
  // the main queue; a failed download leaves no file behind.
  void getGroupAvatar(ImageSuccess success, Failure failure);

  // The share session: the stored unexpired one at once, else a new one from the service.
  void getGroupShareContentSession(ValueSuccess success, Failure failure);
  // Stores the session with its expiry (now plus its "expires" seconds); nothing for null.
  void saveGroupSession(const plat::Value& session);
  // The stored session while it is valid; the row is read each time.
  std::optional<plat::Value> getSessionFromCacheAndDB();
  // The stored session, else a synchronously fetched one; nothing when both fail.
  std::optional<plat::Value> getGroupSharePermission();
  std::optional<plat::Value> refreshGroupSharePermission(plat::Error* error = nullptr);
  void removeGroupShareSession();

  // Detail change (member only). Known keys "gname", "introduction", "request_policy",
  // "invite_policy" ("joinperm" is taken as "request_policy"); with a stored detail a change must
  // change one of them and a name must be non-blank and at most kMaxNameLength long. On success
  // the answer with "cfg" and "role" is stored and handed to `success`.
  void modifyGroupDetail(const plat::Value& changes, ValueSuccess success, Failure failure);
  // Posts a notice (member only); its text becomes the stored detail's notice.
  void postNotice(const std::string& content, std::function<void(const IMSGroupNotice&)> success,
                  Failure failure);
  // One page of notices (member only); `more` tells whether offset + size is below the total.
  void getNoticeByPage(std::uint32_t offset, std::uint32_t size,
                       std::function<void(const std::vector<IMSGroupNotice>&, bool more)> success,
                       Failure failure);
  // No membership check: a group the user left may still clean up its notices.
  void deleteGroupNotice(std::uint32_t noticeId, std::function<void()> success, Failure failure);

  // --- members and administrators ---
  using GroupIdSuccess = std::function<void(std::uint64_t gid)>;
  static constexpr std::uint32_t kWholeList = 0xFFFFFFFF;  // a page size meaning "up to the end"
  static constexpr const char* kAdminDuplicate = "IMG/ADMIN_DUPLICATE";

  // `size` members from `start`; kWholeList, or a page past the end, gives the rest from start.
  // Computed in 64 bits: no start and size can wrap round to an earlier page.
  static std::vector<IMSGroupMember> getSubMembersFromAllMembers(const std::vector<IMSGroupMember>& members,
                                                                 std::uint32_t start, std::uint32_t size);
  static std::vector<std::string> getUrisFromUids(const std::vector<std::uint64_t>& uids);
  using MemberChange = IMSEntityGroupSync<IMSGroupMember>;
  static constexpr std::uint32_t kFullLoadPageSize = 50;
  static constexpr std::uint32_t kChangesPageSize = 100;
  // Stops a change feed that never reports its end.
  static constexpr int kMaxChangePages = 10000;

  // Member only. A page of members from the local rows, brought current first: a full load when
  // there are none, else the changes since the local revision once per group and run.
  void getMembersByPage(std::uint32_t start, std::uint32_t size,
                        std::function<void(const std::vector<IMSGroupMember>&, bool more)> success,
                        Failure failure);
  // Loads every member page and replaces the group's rows only when all arrived.
  void getMembersAll(std::function<void(const std::vector<IMSGroupMember>&)> success, Failure failure);
  // Synchronous: the changes since the local member revision; nothing (error set) on failure.
  std::optional<std::vector<MemberChange>> getSyncGroupsMembers(plat::Error* error = nullptr);
  // Synchronous: the group's member revision; 0 (error set) on failure.
  std::uint64_t getSyncGroupsReversion(plat::Error* error = nullptr);
  // Applies changes to the rows and marks the group synchronised for this run.
  void updateGroupMemberDB(const std::vector<MemberChange>& changes, std::uint64_t revision);
  std::uint64_t revision() const;

  static constexpr const char* kMemberInviteNull = "IMSDK/GROUP_MEMBER_INVITE_NULL";
  static constexpr const char* kMemberTypeInvalid = "IMSDK/GROUP_MEMBER_TYPE_INVALID";
  static constexpr const char* kMemberDuplicate = "IMG/MEMBER_DUPLICATE";
  static constexpr const char* kJoinRequestErrorDomain = "群组管理错误";
  static constexpr const char* kJoinRequestDenied = "无权限";

  // Member only. `uids` must be a non-empty list of uid numbers none of which has a member row;
  // `success` gets the whole answer once the users taken in at once ("accepted") are handled.
  void inviteMembers(const plat::Value& uids, ValueSuccess success, Failure failure);
  // Member only: from the rows when the group is current in this run, else from the service.
  void getGroupMember(const std::string& uri, std::function<void(const IMSGroupMember&)> success,
                      Failure failure);
  // Member only (refused with kJoinRequestErrorDomain, 400, kJoinRequestDenied).
  void getGroupJoinRequestListByPage(
      std::uint32_t offset, std::uint32_t size,
      std::function<void(const std::vector<IMSGroupJoinRequest>&, bool more)> success, Failure failure);

  // Synchronous GET of one member ("%llu" of the uid); nothing on any error; groupId unset.
  std::optional<IMSGroupMember> syncGetGroupMemberByUid(std::uint64_t uid);
  // Member only. Refused with kAdminDuplicate when a row already has role 2 or 3.
  void addAdmins(const std::vector<std::string>& uris, GroupIdSuccess success, Failure failure);
  void removeAdmin(const std::string& uri, GroupIdSuccess success, Failure failure);
  void removeMember(const std::string& uri, GroupIdSuccess success, Failure failure);
  // Accepting or refusing, the member list is then due for a refresh.
  void approveMember(const std::string& uri, bool accept, GroupIdSuccess success, Failure failure);
  // The user becomes an ordinary member (group row, own member row, object), the share session is
  // forgotten, the stored detail names the new owner and the new owner's row gets role 3.
  void transferGroupOwner(const std::string& uri, GroupIdSuccess success, Failure failure);

  // Local updates, no network (the detail refresh blocks: keep them off the main thread).
  void addGroupMember(const std::vector<std::string>& uris);
  void removeGroupMember(const std::string& uri);
  void removeGroupMembers(const std::vector<std::string>& uris);
  void updateGroupMembersRole(const std::vector<std::string>& uris, std::int64_t role);
  void updateGroupMemberNumber(std::uint32_t count);
  // Drops the member rows when they are older than the group's member time (true).
  bool isDBGroupMemberOverdue();

  // "jpg" when the data starts with 0xFF, else "".
  static std::string imageType(const std::string& data);

  IMSGroupObject(IMSGroup group, std::uint64_t uid, std::shared_ptr<IMGroupInfoDB> groupDB,
                 std::shared_ptr<IMGroupMemberDao> groupMemberDB, std::weak_ptr<IMSMyGroups> myGroups);

 private:
  // Fails at once and answers true when the user is no member.
  bool deniedAsNonMember(const Failure& failure) const;
  // Copies the row's message configuration and role into the object.
  void refreshFromRow();
  plat::Value withUserSettings(plat::Value answer) const;

  const std::uint64_t uid_;
  const std::string uri_;
  const std::shared_ptr<IMGroupInfoDB> groupDB_;
  const std::shared_ptr<IMGroupMemberDao> groupMemberDB_;
  const std::weak_ptr<IMSMyGroups> myGroups_;
  // What changes after construction, from the caller's thread and the sync's.
  struct State {
    IMSGroup group;
    bool isMyGroup = true;
    std::uint64_t sessionExpiredTime = 0;
    plat::Value session;
    std::uint64_t revision = 0;
    std::string groupAvatarUrl;
    std::string groupAvatarDirectory;
  };
  plat::Guarded<State> state_;
};
