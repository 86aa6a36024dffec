#pragma once
// Who is whose friend and who belongs to which group: the state the friend and group services
// change and read, and the IM access server reads to fan messages out. Starts from the seed;
// with a state file it is read from there at start (when present) and written to it, whole and
// renamed into place, after every change, so a restart keeps it and removing the file starts
// from the seed again.
//
// Every write names the signed-in user who asks and checks their right first (only one's own
// friendships and requests, a member invites, the owner removes, renames and dismisses); a
// refused write answers the error the client reads and changes nothing. Each change moves one
// revision counter on: a user's friend, request and group revisions are the counter's value at
// the last change that touched them (the seed's state is revision kSeedRevision), and the group
// changes are kept per user so an increment since any older revision can be answered.
//
// Each accepted change hands the IM notices it causes to the notice sink, outside the lock.
// Any thread.

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "devbackend/DevSeed.h"

class DevDirectory {
 public:
  static constexpr std::uint64_t kSeedRevision = 1;
  static constexpr int kGradeMember = 1, kGradeAdmin = 2, kGradeOwner = 3;
  // The sync record actions as the client reads them.
  static constexpr int kActionStore = 1, kActionDelete = 3;
  // The system accounts the notices come from: group notices and friend notices.
  static constexpr std::uint64_t kGroupAgentUid = 281474976720001ULL, kSystemUid = 281474976720002ULL;
  static constexpr std::size_t kMaxGroupName = 50;
  // A seeded friendship's two-person group id: this base plus its place in the seed (a friendship
  // made later has its pair's group, pairOf).
  static constexpr std::uint64_t kPairGroupBase = 900000;
  // Friend notices about no friendship (requests, refusals) come in the user's conversation with
  // the system account; the IM tool service names it as a two-person group of this base + uid.
  static constexpr std::uint64_t kNoticePairBase = 800000000;
  static std::string noticeConversation(std::uint64_t uid) { return "ntf-" + std::to_string(uid); }
  // Group notices for one person rather than for a group's chat (a join request for the group's
  // managers to answer, the answer to the one who asked) come in the user's conversation with the
  // group agent, named like the friend notices' one from this base + uid.
  static constexpr std::uint64_t kGroupNoticePairBase = 810000000;
  static std::string groupNoticeConversation(std::uint64_t uid) { return "gntf-" + std::to_string(uid); }
  // The file assistant, a system account each user keeps files and notes with for their own
  // devices: the IM tool service names the conversation as a two-person group of this base + uid,
  // and what the user writes there reaches only the user's own points.
  static constexpr std::uint64_t kFileAssistantUid = 281474976720003ULL, kFileAssistantPairBase = 700000000;
  static std::string fileAssistantConversation(std::uint64_t uid) { return "fa-" + std::to_string(uid); }
  // Two users chat in a two-person group the IM tool service names for the pair (the lower uid
  // first), as it does for any two users of the campus; a friendship they make takes it too.
  static constexpr std::uint64_t kStrangerPairBase = 1000000000000ULL, kStrangerPairSpan = 1000000;
  static std::string strangerConversation(std::uint64_t a, std::uint64_t b) {
    return "p2p-" + std::to_string(std::min(a, b)) + "-" + std::to_string(std::max(a, b));
  }
  static std::uint64_t strangerPairGroup(std::uint64_t a, std::uint64_t b) {
    return kStrangerPairBase + std::min(a, b) * kStrangerPairSpan + std::max(a, b);
  }
  // The one conversation two users of the campus have, however their chat began: the seed's
  // friendship's when they had one there, else the pair's own; a friendship made, ended and made
  // again keeps it, so the chat and its history stay one. Nothing for a pair that is not two
  // users of the campus.
  struct Pair {
    std::string conversationId;
    std::uint64_t groupId = 0;
  };
  std::optional<Pair> pairOf(std::uint64_t a, std::uint64_t b) const;
  static constexpr std::size_t kMaxMembersPerWrite = 200;

  // A notice posted in a group, as its members read it.
  struct GroupNotice {
    std::uint32_t id = 0;
    std::string content;
    std::uint64_t poster = 0;
    std::string time;  // as the service writes it ("add_time")
  };
  static constexpr std::size_t kMaxNotice = 1000;
  struct Group {
    std::uint64_t gid = 0;
    std::string name;
    std::string conversationId;
    std::vector<std::uint64_t> members;  // the owner first
    std::string introduction;
    std::int64_t requestPolicy = 1;
    std::int64_t invitePolicy = 0;
    std::vector<GroupNotice> notices;   // the newest first; the first is the group's notice
    std::vector<std::uint64_t> admins;  // members the owner made administrators
  };
  // 3 for the owner, 2 for an administrator, 1 for any other member.
  static int gradeOf(const Group& g, std::uint64_t uid);
  // The name as the lists sort and index it (the service's spelling of a name; the seed's are in
  // Latin letters already). Every group detail the service sends carries it.
  static std::string sequencer(const std::string& name) { return name; }
  // A change of a group's detail: each field given is set; the others are kept.
  struct GroupEdit {
    std::optional<std::string> name;
    std::optional<std::string> introduction;
    std::optional<std::int64_t> requestPolicy;
    std::optional<std::int64_t> invitePolicy;
  };
  static constexpr std::size_t kMaxIntroduction = 255;
  struct Request {
    std::uint64_t from = 0;
    std::uint64_t to = 0;
    std::uint64_t friendGroup = 0;
    std::string note;
  };
  // One change of a user's group list: the group as the user saw it after the change.
  struct GroupChange {
    std::uint64_t revision = 0;
    int action = kActionStore;
    std::uint64_t gid = 0;
    std::string name;
    std::string conversationId;
    int grade = kGradeMember;
  };
  // One member's change in a group since a revision: kept (with the grade) or gone.
  struct MemberChange {
    std::uint64_t revision = 0;
    int action = kActionStore;
    std::uint64_t uid = 0;
    int grade = kGradeMember;
  };
  // An IM notice for one user: the JSON body of a system message in a conversation.
  struct Notice {
    std::uint64_t uid = 0;
    std::uint64_t sender = 0;
    std::string conversationId;
    bool group = false;
    std::string body;
    // A notice of the user's own write reaches the user as read: one's own doing is no news.
    bool read = false;
  };
  // A refusal in the service's error body: nothing when the write was done.
  struct Refusal {
    int status = 400;
    std::string code;
    std::string message;
  };
  using Outcome = std::optional<Refusal>;

  // Throws std::runtime_error when the state file is there but cannot be read (it is left as it is).
  explicit DevDirectory(const DevSeed& seed, std::filesystem::path stateFile = {});
  ~DevDirectory();
  DevDirectory(const DevDirectory&) = delete;
  DevDirectory& operator=(const DevDirectory&) = delete;

  void setNoticeSink(std::function<void(const std::vector<Notice>&)> sink);
  // A user's avatar changed: everyone who shares a friendship or a group with her, and her own
  // points, are told by a friend notice, so their views of her redraw; nothing is kept.
  static constexpr const char* kAvatarChangedCommand = "USR_ICON_CHANGED";
  void avatarChanged(std::uint64_t uid);
  // A user's own record changed (the nickname): told to the same people the same way, so what
  // they show of her shows the new record.
  static constexpr const char* kRecordChangedCommand = "USR_INFO_CHANGED";
  void recordChanged(std::uint64_t uid);
  // A group's picture changed: its members are told by a group notice, so their lists and pages
  // of the group load the new one; nothing is kept.
  void groupPictureChanged(std::uint64_t gid);

  // Reads.
  std::vector<std::uint64_t> members(const std::string& conversationId) const;
  bool isGroupConversation(const std::string& conversationId) const;
  // The account whose conversation this is; nothing for any other. What a follower writes there
  // is between that follower and the account: the other followers neither get nor read it.
  std::optional<std::uint64_t> officialAccountOf(const std::string& conversationId) const;
  // Who gets a message `sender` wrote in the conversation: its members, but in an account's
  // conversation a follower's message reaches only the account and the follower.
  std::vector<std::uint64_t> recipients(const std::string& conversationId, std::uint64_t sender) const;
  std::vector<DevFriendship> friendshipsOf(std::uint64_t uid) const;
  std::vector<Request> requestsTo(std::uint64_t uid) const;
  std::optional<Group> group(std::uint64_t gid) const;
  std::vector<Group> groupsOf(std::uint64_t uid) const;
  // The groups one is not in, as the service proposes them to join.
  std::vector<Group> groupsWithout(std::uint64_t uid) const;
  std::uint64_t friendRevision(std::uint64_t uid) const;
  std::uint64_t requestRevision(std::uint64_t uid) const;
  std::uint64_t groupRevision(std::uint64_t uid) const;
  std::vector<GroupChange> groupChangesSince(std::uint64_t uid, std::uint64_t revision) const;
  // A group's member revision is that of its last change (kSeedRevision before any); a member's
  // changes since `revision` are read from the same per-user records, the latest per member.
  std::uint64_t memberRevision(std::uint64_t gid) const;
  std::vector<MemberChange> memberChangesSince(std::uint64_t gid, std::uint64_t revision) const;

  // Friend writes of the signed-in `uid`.
  // Asks `to` for a friendship, or makes it at once when the client asks so (`direct`) and the
  // organisation lets its people befriend without approval: its "friend_without_approval" policy
  // is not "1" (everyone is in the one organisation of the seed).
  Outcome requestFriend(std::uint64_t uid, std::uint64_t to, std::uint64_t friendGroup,
                        const std::string& note, bool direct, DevFriendship* made = nullptr);
  // Answers the request `from` sent to `uid`: accepted, the friendship is made.
  Outcome answerRequest(std::uint64_t uid, std::uint64_t from, bool accept, DevFriendship* made = nullptr);
  Outcome removeFriend(std::uint64_t uid, std::uint64_t other);
  // The organisation's friend policies, name and value.
  const std::vector<std::pair<std::string, std::string>>& friendPolicies() const;

  // Group writes of the signed-in `uid`.
  Outcome createGroup(std::uint64_t uid, const std::string& name, const std::string& introduction,
                      std::int64_t requestPolicy, std::int64_t invitePolicy,
                      const std::vector<std::uint64_t>& members, Group* made = nullptr);
  // The members added (those already in are left out of `added`).
  Outcome invite(std::uint64_t uid, std::uint64_t gid, const std::vector<std::uint64_t>& invitees,
                 std::vector<std::uint64_t>* added = nullptr);
  // The owner removes any member, an administrator only the ordinary members.
  Outcome removeMember(std::uint64_t uid, std::uint64_t gid, std::uint64_t member);
  Outcome quit(std::uint64_t uid, std::uint64_t gid);
  Outcome dismiss(std::uint64_t uid, std::uint64_t gid);
  // The owner or an administrator changes the detail; every field is checked before any is set.
  Outcome change(std::uint64_t uid, std::uint64_t gid, const GroupEdit& edit, Group* changed = nullptr);
  // The owner hands the group to another member, and becomes an ordinary member.
  Outcome transferOwner(std::uint64_t uid, std::uint64_t gid, std::uint64_t newOwner);
  // The owner makes members administrators, or one of them a member again; every member is told.
  Outcome addAdmins(std::uint64_t uid, std::uint64_t gid, const std::vector<std::uint64_t>& members);
  Outcome removeAdmin(std::uint64_t uid, std::uint64_t gid, std::uint64_t member);
  // A person asks to join a group, with a note: by the group's request policy one joins at once
  // (kJoined), waits for a manager's answer (kJoinWaiting; the owner and the administrators are
  // told, in their conversations with the group agent) or is turned away
  // (kJoinRefused). A member asking again is refused IMG/MEMBER_DUPLICATE.
  static constexpr int kJoined = 1, kJoinWaiting = 2, kJoinRefused = 3;
  static constexpr std::int64_t kPolicyAnyone = 1, kPolicyApproval = 2, kPolicyNobody = 3;
  struct JoinRequest {
    std::uint64_t gid = 0;
    std::uint64_t uid = 0;
    std::string note;
  };
  Outcome requestJoin(std::uint64_t uid, std::uint64_t gid, const std::string& note, int* result = nullptr);
  // The requests waiting on a group, the oldest first; read by its owner and administrators.
  Outcome joinRequests(std::uint64_t uid, std::uint64_t gid, std::vector<JoinRequest>* out) const;
  // A manager lets the applicant in, or turns the request down; the applicant is told.
  Outcome answerJoin(std::uint64_t uid, std::uint64_t gid, std::uint64_t applicant, bool agree);
  // The group's notices, which members read and the owner writes; each write tells the members
  // the group's detail changed (its notice is the newest one's text).
  Outcome notices(std::uint64_t uid, std::uint64_t gid, std::vector<GroupNotice>* out) const;
  Outcome postNotice(std::uint64_t uid, std::uint64_t gid, const std::string& content,
                     const std::string& time, GroupNotice* made = nullptr);
  Outcome changeNotice(std::uint64_t uid, std::uint64_t gid, std::uint32_t id, const std::string& content,
                       GroupNotice* changed = nullptr);
  Outcome deleteNotice(std::uint64_t uid, std::uint64_t gid, std::uint32_t id);

  // Who follows which official account (by its id): the seed's followers, then each follow and
  // unfollow the users make. An account's conversation reaches its followers of the moment.
  std::vector<std::uint64_t> followersOf(std::uint64_t accountId) const;
  bool follows(std::uint64_t uid, std::uint64_t accountId) const;
  // Following twice, or leaving an account one does not follow, changes nothing and succeeds.
  Outcome follow(std::uint64_t uid, std::uint64_t accountId);
  Outcome unfollow(std::uint64_t uid, std::uint64_t accountId);

  // The conversations a user muted ("do not disturb"), and muting or unmuting one.
  std::vector<std::string> mutedConversations(std::uint64_t uid) const;
  Outcome setMuted(std::uint64_t uid, const std::string& conversationId, bool muted);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};
