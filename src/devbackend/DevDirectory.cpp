/*
 * Keeps the contacts of the campus: friendships and friend requests, groups with their members and
 * notices, followers of official accounts and muted conversations. The state starts from a
 * constant seed, or from the state file when there is one, and lives in Impl under one mutex. A
 * write runs as a lambda inside Impl::apply, which holds the lock, saves the state unless the
 * lambda refused, and hands the collected notices to the sink once the lock is released. Changes
 * to friends, requests and groups also raise a shared revision counter, and the values noted per
 * user let a caller ask what changed since its last look. Reads of changing data return copies, so
 * a later write does not alter what a caller holds.
 */
#include "devbackend/DevDirectory.h"
#include "devbackend/DevStateFile.h"

#include <algorithm>
#include <fstream>
#include <iostream>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>
#include <variant>

#include "platform/base/Text.h"

namespace {

using json = nlohmann::json;

// An Outcome holds a refusal when a call was turned down and is empty when it was done, so `return
// refusal(...)` ends a write without effect and `return std::nullopt` completes it. The status
// follows HTTP: 400 for a bad argument, 403 for something this user may not do, 404 for something
// that is not there.
DevDirectory::Refusal refusal(int status, std::string code, std::string message) {
  return {status, std::move(code), std::move(message)};
}

bool contains(const std::vector<std::uint64_t>& list, std::uint64_t uid) {
  return std::find(list.begin(), list.end(), uid) != list.end();
}

// User ids travel as decimal strings in a notice's JSON, in the order given: 7 and 9 become "7"
// and "9".
json uris(const std::vector<std::uint64_t>& uids) {
  json list = json::array();
  for (const auto uid : uids)
    list.push_back(std::to_string(uid));
  return list;
}

}  // namespace

struct DevDirectory::Impl {
  // The value the shared counter had when each of the three lists last changed for one user. A
  // user without an entry counts as standing at kSeedRevision in all three.
  struct Revisions {
    std::uint64_t friends = kSeedRevision;
    std::uint64_t requests = kSeedRevision;
    std::uint64_t groups = kSeedRevision;
  };

  // Held by reference, so the seed must outlive the directory. Nothing here changes it, which is
  // why functions that read only the seed, such as pairOf and officialAccountOf, take no lock.
  const DevSeed& seed;
  const std::filesystem::path stateFile;
  std::function<void(const std::vector<Notice>&)> sink;

  // Not a recursive mutex: a lambda given to apply, or other code running under the lock, must
  // work through Impl's own functions and not through the DevDirectory methods that lock it again.
  mutable std::mutex mutex;  // guards what follows
  // One counter serves the whole directory and only grows while it runs, so a change recorded
  // later has a higher number than an earlier one, whichever user or group it concerns.
  std::uint64_t revision = kSeedRevision;
  std::vector<DevFriendship> friendships;
  std::vector<Request> requests;
  std::vector<JoinRequest> joinRequests;
  std::vector<Group> groups;
  std::map<std::uint64_t, Revisions> revisions;
  // Each user's log of group changes, in rising revision order. Entries are appended and never
  // trimmed, and each keeps the group's name, its conversation and the user's grade as they were
  // then, so that a group can still be reported after it is gone.
  std::map<std::uint64_t, std::vector<GroupChange>> groupChanges;
  // Every conversation id and the highest group id ever given, so that a new friendship or group
  // never takes over an old one's history.
  std::set<std::string> usedConversations;
  std::uint64_t lastGid = 0;
  // Each official account's followers, by the account's id.
  std::map<std::uint64_t, std::vector<std::uint64_t>> followers;
  // Each user's muted conversations.
  std::map<std::uint64_t, std::set<std::string>> muted;

  // Sets up the seed's state, which load may replace afterwards. A friendship's pairGroupId is
  // kPairGroupBase plus its place in the seed, the same sum pairOf makes, so both agree on a
  // pair's id: the third friendship gets kPairGroupBase + 2.
  Impl(const DevSeed& s, std::filesystem::path state) : seed(s), stateFile(std::move(state)) {
    friendships = seed.friendships;
    for (std::size_t i = 0; i < friendships.size(); ++i)
      friendships[i].pairGroupId = kPairGroupBase + i;
    // A seed group starts with request policy 1, invite policy 0, no notices and no
    // administrators. Its first member is its owner, since ownership is read from the order of
    // `members`.
    for (const auto& g : seed.groups)
      groups.push_back({g.gid, g.name, g.conversationId, g.members, g.introduction, 1, 0, {}, {}});
    for (const auto& f : seed.friendships)
      usedConversations.insert(f.conversationId);
    // lastGid ends at the highest seed gid, because createGroup counts on from it: with seed
    // groups 4 and 9 the first new group is 10.
    for (const auto& g : seed.groups) {
      usedConversations.insert(g.conversationId);
      lastGid = std::max(lastGid, g.gid);
    }
    for (const auto& a : seed.officialAccounts) {
      usedConversations.insert(a.conversationId);
      followers[a.id] = a.followers;
    }
  }

  const DevOfficialAccount* account(std::uint64_t id) const {
    for (const auto& a : seed.officialAccounts)
      if (a.id == id) return &a;
    return nullptr;
  }

  // The group a member acts on, or the refusal.
  std::variant<Group*, Refusal> memberGroup(std::uint64_t uid, std::uint64_t gid) {
    // The pointer in the result leads into `groups`, so it is good only under the lock and until a
    // group is added or erased. A missing group answers 404 before membership is looked at; a
    // stranger to an existing group gets 403.
    auto* g = findGroup(gid);
    if (!g) return refusal(404, "IMG/GROUP_NOT_FOUND", "no such group");
    if (!contains(g->members, uid)) return refusal(403, "IMG/NOT_MEMBER_DENIED", "only members may do this");
    return g;
  }

  static bool badName(const std::string& name) {
    // The length is counted without the surrounding white space, and a name of spaces alone counts
    // as empty. This only checks: the callers store the name as it came.
    const auto trimmed = plat::text::trimWhitespaceAndNewlines(name);
    return trimmed.empty() || plat::text::utf16Length(trimmed) > kMaxGroupName;
  }

  bool knownUser(std::uint64_t uid) const { return seed.userById(uid) != nullptr; }

  Group* findGroup(std::uint64_t gid) {
    for (auto& g : groups)
      if (g.gid == gid) return &g;
    return nullptr;
  }

  DevFriendship* findFriendship(std::uint64_t a, std::uint64_t b) {
    for (auto& f : friendships)
      if ((f.first == a && f.second == b) || (f.first == b && f.second == a)) return &f;
    return nullptr;
  }

  // Looks at the seed's friendships, not the current ones. A pair that were friends in the seed
  // thus keep their conversation and pair id after the friendship ends, and other pairs get what
  // strangerConversation and strangerPairGroup make of the two uids. Befriending again therefore
  // leads back to the same chat. The result is empty for one user given twice or for a uid the
  // seed does not have.
  std::optional<Pair> pairOf(std::uint64_t a, std::uint64_t b) const {
    if (a == b || !knownUser(a) || !knownUser(b)) return std::nullopt;
    for (std::size_t i = 0; i < seed.friendships.size(); ++i) {
      const auto& f = seed.friendships[i];
      if ((f.first == a && f.second == b) || (f.first == b && f.second == a))
        return Pair{f.conversationId, kPairGroupBase + i};
    }
    return Pair{strangerConversation(a, b), strangerPairGroup(a, b)};
  }

  // A conversation id no friendship, group or account has had, so old history never reappears.
  std::string freshConversation(const std::string& stem) {
    // When "g-7" is taken, "g-7-2" is tried next, then "g-7-3". The id found is marked as used at
    // once, so the next call cannot return it too.
    std::string id = stem;
    for (int n = 2; usedConversations.count(id) != 0; ++n)
      id = stem + "-" + std::to_string(n);
    usedConversations.insert(id);
    return id;
  }

  // A snapshot of the group at the moment of the call, so a caller that wants the new state in a
  // notice changes the group first. The owner is the first member, and "notice" is the first kept
  // notice, which is the newest because postNotice inserts at the front.
  static json info(const Group& g) {
    return {{"gid", g.gid},
            {"gno", std::to_string(g.gid)},
            {"gname", g.name},
            {"full_sequencer", sequencer(g.name)},
            {"convid", g.conversationId},
            {"owner_uri", std::to_string(g.members.empty() ? 0 : g.members.front())},
            {"introduction", g.introduction},
            {"request_policy", g.requestPolicy},
            {"invite_policy", g.invitePolicy},
            {"member_num", g.members.size()},
            {"notice", g.notices.empty() ? std::string() : g.notices.front().content}};
  }

  static json noticeJSON(const GroupNotice& n) {
    return {
        {"id", n.id}, {"content", n.content}, {"poster_uri", std::to_string(n.poster)}, {"add_time", n.time}};
  }
  // Reads back the form noticeJSON writes, with the poster as a string. A missing field or a wrong
  // type throws, which load turns into its own error; the optional is filled whenever this
  // returns, so load dereferences it directly.
  static std::optional<GroupNotice> noticeFrom(const json& x) {
    return GroupNotice{x.at("id").get<std::uint32_t>(), x.at("content").get<std::string>(),
                       std::stoull(x.at("poster_uri").get<std::string>()),
                       x.at("add_time").get<std::string>()};
  }

  // One more member, told to every member with how it came (`addType`: 1 invited, 2 joined, 3
  // let in on a request) and by whom. Called under the lock.
  void admit(Group& g, std::uint64_t member, std::uint64_t by, int addType, std::vector<Notice>& notices) {
    // The member goes in before the change is recorded and the notices are built, so the newcomer
    // is among those told and "member_num" counts them. The caller must have checked that the user
    // is not a member yet, since nothing here prevents a second entry.
    g.members.push_back(member);
    groupChanged(g, g.members, kActionStore);
    const json body = {{"cmd", "GRP_MB_ADDED"},
                       {"gid", g.gid},
                       {"info", info(g)},
                       {"members", json::array({std::to_string(member)})},
                       {"operator", std::to_string(by)},
                       {"type", addType}};
    for (const auto m : g.members)
      notices.push_back(groupNotice(m, g, body));
  }

  // The group the owner or an administrator manages, or the refusal.
  std::variant<Group*, Refusal> managedGroup(std::uint64_t uid, std::uint64_t gid, const char* what) {
    // A refusal from memberGroup passes through as it is: get_if gives null for it, and the grade
    // is read only when a group was found. `what` completes the sentence in the refusal's message.
    auto found = memberGroup(uid, gid);
    if (auto* g = std::get_if<Group*>(&found); g && gradeOf(**g, uid) == kGradeMember)
      return refusal(403, "IMG/NOT_ADMIN_DENIED", std::string("only the owner or an administrator ") + what);
    return found;
  }

  // The group the owner writes a notice of, or the refusal.
  std::variant<Group*, Refusal> ownedGroup(std::uint64_t uid, std::uint64_t gid,
                                           const char* what = "writes the group's notices") {
    // front() can be read without a check for an empty list, because memberGroup has just found
    // `uid` among the members.
    auto found = memberGroup(uid, gid);
    if (auto* g = std::get_if<Group*>(&found); g && (*g)->members.front() != uid)
      return refusal(403, "IMG/NOT_ADMIN_DENIED", std::string("only the owner ") + what);
    return found;
  }
  static Outcome badNotice(const std::string& content) {
    // Whether the text is blank is judged after trimming, but its length is counted as it came,
    // surrounding spaces included. An empty result means that the notice may be kept.
    if (plat::text::trimWhitespaceAndNewlines(content).empty())
      return refusal(400, "IMG/INVALID_ARGUMENT", "a notice needs a text");
    if (plat::text::utf16Length(content) > kMaxNotice)
      return refusal(400, "IMG/INVALID_ARGUMENT", "a notice has at most 1000 characters");
    return std::nullopt;
  }
  void noticesChanged(const Group& g, std::vector<Notice>& notices) const {
    // The current notice is part of the group's info, so posting, editing or deleting one is told
    // with the same command as a new name or introduction.
    for (const auto member : g.members)
      notices.push_back(groupNotice(member, g, {{"cmd", "GRP_INFO_CHANGED"}, {"info", info(g)}}));
  }

  static json contact(std::uint64_t uri, const DevFriendship& f) {
    return {{"uri", std::to_string(uri)}, {"conv_id", f.conversationId}, {"tag_id", 1}};
  }

  // Records the group as each of `uids` now sees it (or its removal) at the next revision.
  void groupChanged(const Group& g, const std::vector<std::uint64_t>& uids, int action) {
    // The counter rises once per call, so all of `uids` share one revision: at 40, a change for
    // three members gives each of them 41. The group must already be in its new state, because its
    // name and each user's grade are copied into the log here. Someone already taken out of both
    // members and admins is logged with kGradeMember.
    ++revision;
    for (const auto uid : uids) {
      const int grade = gradeOf(g, uid);
      groupChanges[uid].push_back({revision, action, g.gid, g.name, g.conversationId, grade});
      revisions[uid].groups = revision;
    }
  }

  void friendsChanged(std::initializer_list<std::uint64_t> uids) {
    // One step of the counter covers everyone named. A user seen here for the first time gets an
    // entry whose other two revisions stay at kSeedRevision.
    ++revision;
    for (const auto uid : uids)
      revisions[uid].friends = revision;
  }

  void requestsChanged(std::initializer_list<std::uint64_t> uids) {
    ++revision;
    for (const auto uid : uids)
      revisions[uid].requests = revision;
  }

  static Notice groupNotice(std::uint64_t uid, const Group& g, json body) {
    // The group agent is the sender and the group's own conversation the place, so only people who
    // still have that chat should get one. The flag is true for these notices and false for those
    // sent to a single user's conversation.
    return {uid, kGroupAgentUid, g.conversationId, true, body.dump()};
  }

  // A group notice for the one person, in that user's conversation with the group agent.
  static Notice personalGroupNotice(std::uint64_t uid, json body) {
    return {uid, kGroupAgentUid, groupNoticeConversation(uid), false, body.dump()};
  }

  // Tells every member that `changed` now hold `grade`.
  static void gradeChanged(const Group& g, const std::vector<std::uint64_t>& changed, int grade,
                           std::vector<Notice>& notices) {
    // This only tells. The caller has already changed the lists and recorded the new revision with
    // groupChanged, which copies the same grades into the log.
    const json body = {
        {"cmd", "GRP_MB_GRD_CHANGED"}, {"gid", g.gid}, {"members", uris(changed)}, {"member_grade", grade}};
    for (const auto member : g.members)
      notices.push_back(groupNotice(member, g, body));
  }

  // Tells everyone who shares a friendship or a group with `uid`, and her own points, that
  // something of hers changed (`command` naming her in "uri").
  void tellAbout(std::uint64_t uid, const char* command);

  static Notice friendNotice(std::uint64_t uid, const std::string& conversationId, json body) {
    // An empty `conversationId` puts the notice in the user's own notice conversation. That is
    // used where the two people may share no chat, as with a friend request or its refusal, and
    // for news that goes to many people at once.
    return {uid, kSystemUid, conversationId.empty() ? noticeConversation(uid) : conversationId, false,
            body.dump()};
  }

  // Runs a write of `actor` under the lock; a done write is saved and its notices handed on after
  // the lock, those to the actor as read.
  template <class Write>
  Outcome apply(std::uint64_t actor, Write write) {
    // There is no rollback: a refused write returns before save, but whatever the lambda changed
    // by then would stay in memory and reach the file with the next write. Each lambda must
    // therefore finish its checks before its first change.
    std::vector<Notice> notices;
    std::function<void(const std::vector<Notice>&)> to;
    {
      const std::lock_guard lock(mutex);
      if (auto refused = write(notices)) return refused;
      save();
      // The sink is copied under the lock and called after it. It may then call back into the
      // directory without waiting on itself, and a setNoticeSink in the meantime does not disturb
      // the call.
      to = sink;
    }
    for (auto& notice : notices)
      if (notice.uid == actor) notice.read = true;
    if (to && !notices.empty()) to(notices);
    return std::nullopt;
  }

  // Called under the lock; a failed write keeps the last whole file and is told.
  void save() const {
    // With no state file the directory lives in memory only. Otherwise the whole state is written
    // on every done write, so the cost grows with all that is kept and not with the size of the
    // change.
    if (stateFile.empty()) return;
    json state = {{"version", 1},
                  {"revision", revision},
                  {"last_gid", lastGid},
                  {"used_conversations", usedConversations}};
    auto& f = state["friendships"] = json::array();
    for (const auto& x : friendships)
      f.push_back({{"first", x.first},
                   {"second", x.second},
                   {"conversation", x.conversationId},
                   {"pair", x.pairGroupId}});
    auto& r = state["requests"] = json::array();
    for (const auto& x : requests)
      r.push_back({{"from", x.from}, {"to", x.to}, {"tag", x.friendGroup}, {"note", x.note}});
    auto& j = state["join_requests"] = json::array();
    for (const auto& x : joinRequests)
      j.push_back({{"gid", x.gid}, {"uid", x.uid}, {"note", x.note}});
    auto& g = state["groups"] = json::array();
    for (const auto& x : groups) {
      json kept = json::array();
      for (const auto& n : x.notices)
        kept.push_back(noticeJSON(n));
      g.push_back({{"gid", x.gid},
                   {"name", x.name},
                   {"conversation", x.conversationId},
                   {"members", x.members},
                   {"introduction", x.introduction},
                   {"request_policy", x.requestPolicy},
                   {"invite_policy", x.invitePolicy},
                   {"notices", std::move(kept)},
                   {"admins", x.admins}});
    }
    // JSON object keys are strings, so uids and account ids become text in this and the next three
    // maps, and load turns them back with stoull.
    auto& v = state["revisions"] = json::object();
    for (const auto& [uid, x] : revisions)
      v[std::to_string(uid)] = {{"friends", x.friends}, {"requests", x.requests}, {"groups", x.groups}};
    auto& c = state["group_changes"] = json::object();
    for (const auto& [uid, list] : groupChanges) {
      auto& out = c[std::to_string(uid)] = json::array();
      for (const auto& x : list)
        out.push_back({{"rev", x.revision},
                       {"action", x.action},
                       {"gid", x.gid},
                       {"name", x.name},
                       {"conversation", x.conversationId},
                       {"grade", x.grade}});
    }
    auto& m = state["muted"] = json::object();
    for (const auto& [uid, list] : muted)
      m[std::to_string(uid)] = list;
    auto& o = state["followers"] = json::object();
    for (const auto& [id, list] : followers)
      o[std::to_string(id)] = list;
    DevStateFile::save(stateFile, state, "contacts state");
  }

  // False when there is no state file yet; throws when one is there and cannot be read, or names
  // a user the seed does not know.
  bool load() {
    // On false the constructor keeps the seed's state and writes it out as the first file.
    if (stateFile.empty() || !std::filesystem::exists(stateFile)) return false;
    std::ifstream in(stateFile, std::ios::binary);
    // The last argument turns parse exceptions off, so broken text comes back as a discarded value
    // and is refused in the same way as a file with another version number.
    const auto state = json::parse(in, nullptr, false);
    const auto refuse = [&](const std::string& why) {
      return std::runtime_error("cannot read the contacts state " + stateFile.string() + " (" + why +
                                "); --reset starts again from the seed");
    };
    if (state.is_discarded() || !state.is_object() || state.value("version", 0) != 1)
      throw refuse("not its JSON");
    // Everything is read into locals and put into the members only after the last field has been
    // read, so a file that fails halfway leaves the seed's state whole. The file's friendships and
    // groups replace the seed's rather than joining them: a group added to the seed later does not
    // show up in a state that already exists.
    try {
      std::vector<DevFriendship> f;
      for (const auto& x : state.at("friendships"))
        f.push_back({x.at("first").get<std::uint64_t>(), x.at("second").get<std::uint64_t>(),
                     x.at("conversation").get<std::string>(), x.at("pair").get<std::uint64_t>()});
      std::vector<Request> r;
      for (const auto& x : state.at("requests"))
        r.push_back({x.at("from").get<std::uint64_t>(), x.at("to").get<std::uint64_t>(),
                     x.at("tag").get<std::uint64_t>(), x.at("note").get<std::string>()});
      // A state written before joins were asked has none waiting.
      std::vector<JoinRequest> j;
      for (const auto& x : state.value("join_requests", json::array()))
        j.push_back({x.at("gid").get<std::uint64_t>(), x.at("uid").get<std::uint64_t>(),
                     x.at("note").get<std::string>()});
      std::vector<Group> g;
      for (const auto& x : state.at("groups")) {
        g.push_back({x.at("gid").get<std::uint64_t>(),
                     x.at("name").get<std::string>(),
                     x.at("conversation").get<std::string>(),
                     x.at("members").get<std::vector<std::uint64_t>>(),
                     x.at("introduction").get<std::string>(),
                     x.at("request_policy").get<std::int64_t>(),
                     x.at("invite_policy").get<std::int64_t>(),
                     {},
                     {}});
        // A state written before groups kept notices has none.
        const json kept = x.value("notices", json::array());
        for (const auto& n : kept)
          g.back().notices.push_back(*noticeFrom(n));
        // A state written before groups had administrators has none.
        g.back().admins = x.value("admins", json::array()).get<std::vector<std::uint64_t>>();
      }
      // Friends and members must be in the seed, because pairOf has no answer for a uid the seed
      // does not know.
      for (const auto& x : f)
        if (!knownUser(x.first) || !knownUser(x.second)) throw refuse("a friendship names an unknown user");
      for (const auto& x : g)
        for (const auto uid : x.members)
          if (!knownUser(uid)) throw refuse("a group names an unknown user");
      std::map<std::uint64_t, Revisions> v;
      for (const auto& [uid, x] : state.at("revisions").items())
        v[std::stoull(uid)] = {x.at("friends").get<std::uint64_t>(), x.at("requests").get<std::uint64_t>(),
                               x.at("groups").get<std::uint64_t>()};
      std::map<std::uint64_t, std::vector<GroupChange>> c;
      for (const auto& [uid, list] : state.at("group_changes").items())
        for (const auto& x : list)
          c[std::stoull(uid)].push_back({x.at("rev").get<std::uint64_t>(), x.at("action").get<int>(),
                                         x.at("gid").get<std::uint64_t>(), x.at("name").get<std::string>(),
                                         x.at("conversation").get<std::string>(), x.at("grade").get<int>()});
      // A state written before follows were kept has the seed's followers.
      auto o = followers;
      const json followed = state.value("followers", json::object());
      for (const auto& [id, list] : followed.items()) {
        auto uids = list.get<std::vector<std::uint64_t>>();
        for (const auto uid : uids)
          if (!knownUser(uid)) throw refuse("an account's followers name an unknown user");
        // Followers of an account that the seed does not have are dropped. An account that the
        // file does not mention keeps the seed's followers, since `o` began as a copy of them.
        if (account(std::stoull(id))) o[std::stoull(id)] = std::move(uids);
      }
      std::map<std::uint64_t, std::set<std::string>> m;
      const json mutes = state.value("muted", json::object());
      for (const auto& [uid, list] : mutes.items())
        m[std::stoull(uid)] = list.get<std::set<std::string>>();
      auto used = state.at("used_conversations").get<std::set<std::string>>();
      const auto last = state.at("last_gid").get<std::uint64_t>();
      revision = state.at("revision").get<std::uint64_t>();
      // Used conversations and the last gid are combined with the seed's, so that ids the seed has
      // taken stay taken. With 12 as the seed's highest gid and 9 in the file, lastGid stays 12
      // and the next group is 13.
      usedConversations.merge(used);
      lastGid = std::max(lastGid, last);
      friendships = std::move(f);
      requests = std::move(r);
      joinRequests = std::move(j);
      groups = std::move(g);
      followers = std::move(o);
      muted = std::move(m);
      revisions = std::move(v);
      groupChanges = std::move(c);
    } catch (const std::runtime_error&) {
      // The errors made by `refuse` are runtime_errors and already name the file, so they pass on
      // unchanged. JSON type errors and stoull's failures are not runtime_errors and are wrapped
      // by the next handler.
      throw;
    } catch (const std::exception& e) {
      throw refuse(e.what());
    }
    return true;
  }

  // Makes the friendship of `a` and `b` and tells both; called under the lock.
  DevFriendship befriend(std::uint64_t a, std::uint64_t b, std::vector<Notice>& notices, bool approved) {
    // The pair's chat becomes the friendship's: the lines they wrote before stay in it.
    const auto pair = pairOf(a, b);
    // `a` and `b` must be two different users of the seed, because pairOf's result is read here
    // without a check.
    DevFriendship made{a, b, pair->conversationId, pair->groupId};
    friendships.push_back(made);
    // Requests in both directions go, so none stays waiting between two friends. answerRequest
    // relies on this to remove the request it accepts.
    std::erase_if(requests,
                  [&](const Request& r) { return (r.from == a && r.to == b) || (r.from == b && r.to == a); });
    // Two steps of the counter, each for both people. The request lists are marked as changed even
    // when no request was waiting between the two.
    friendsChanged({a, b});
    requestsChanged({a, b});
    if (approved) {
      // a asked, b accepted: both read the pair from the same notice.
      const json body = {{"cmd", "FRD_APPROVAL"},
                         {"friend_sender", contact(a, made)},
                         {"friend_receiver", contact(b, made)}};
      notices.push_back(friendNotice(a, made.conversationId, body));
      notices.push_back(friendNotice(b, made.conversationId, body));
    } else {
      // Without a request there is no asker to name, so each of the two gets a notice that carries
      // the other as the new friend.
      notices.push_back(friendNotice(a, made.conversationId,
                                     {{"cmd", "NTF_FRD_WITHOUT_APPROVAL"}, {"friend", contact(b, made)}}));
      notices.push_back(friendNotice(b, made.conversationId,
                                     {{"cmd", "NTF_FRD_WITHOUT_APPROVAL"}, {"friend", contact(a, made)}}));
    }
    return made;
  }
};

// When load throws, construction fails and the file stays as it was; the error's text says how to
// start again from the seed. Without a file the seed's state is saved right away, before the first
// write.
DevDirectory::DevDirectory(const DevSeed& seed, std::filesystem::path stateFile)
    : impl_(std::make_unique<Impl>(seed, std::move(stateFile))) {
  if (!impl_->load()) {
    const std::lock_guard lock(impl_->mutex);
    impl_->save();
  }
}

DevDirectory::~DevDirectory() = default;

// Until a sink is set, writes are done and saved as usual but their notices are dropped; they are
// not kept for a sink that comes later.
void DevDirectory::setNoticeSink(std::function<void(const std::vector<Notice>&)> sink) {
  const std::lock_guard lock(impl_->mutex);
  impl_->sink = std::move(sink);
}

void DevDirectory::avatarChanged(std::uint64_t uid) {
  impl_->tellAbout(uid, kAvatarChangedCommand);
}

void DevDirectory::recordChanged(std::uint64_t uid) {
  impl_->tellAbout(uid, kRecordChangedCommand);
}

// Nothing kept here changes, so there is no save and no new revision. The set makes sure that a
// friend who also shares two groups with `uid` gets one notice and not three, and it begins with
// `uid`, who is therefore told even without friends or groups. Each person reads it in their own
// notice conversation, as the empty id asks friendNotice for.
void DevDirectory::Impl::tellAbout(std::uint64_t uid, const char* command) {
  std::vector<Notice> notices;
  std::function<void(const std::vector<Notice>&)> to;
  {
    const std::lock_guard lock(mutex);
    std::set<std::uint64_t> told{uid};
    for (const auto& f : friendships)
      if (f.first == uid || f.second == uid) told.insert(f.first == uid ? f.second : f.first);
    for (const auto& g : groups)
      if (contains(g.members, uid)) told.insert(g.members.begin(), g.members.end());
    const json body{{"cmd", command}, {"uri", std::to_string(uid)}};
    for (const auto who : told)
      notices.push_back(friendNotice(who, {}, body));
    to = sink;
  }
  if (to) to(notices);
}

// The picture is not part of this state, so the members are told and nothing is saved or given a
// revision. An unknown group ends the call silently.
void DevDirectory::groupPictureChanged(std::uint64_t gid) {
  std::vector<Notice> notices;
  std::function<void(const std::vector<Notice>&)> to;
  {
    const std::lock_guard lock(impl_->mutex);
    const auto* g = impl_->findGroup(gid);
    if (!g) return;
    for (const auto member : g->members)
      notices.push_back(Impl::groupNotice(member, *g, {{"cmd", "GRP_ICON_CHANGED"}, {"gid", gid}}));
    to = impl_->sink;
  }
  if (to) to(notices);
}

// The owner is whoever stands first in `members`, and this is tested before the administrators. A
// uid outside the group gets kGradeMember too, so the grade proves no membership; callers check
// that on their own.
int DevDirectory::gradeOf(const Group& g, std::uint64_t uid) {
  if (!g.members.empty() && g.members.front() == uid) return kGradeOwner;
  return contains(g.admins, uid) ? kGradeAdmin : kGradeMember;
}

std::optional<DevDirectory::Pair> DevDirectory::pairOf(std::uint64_t a, std::uint64_t b) const {
  return impl_->pairOf(a, b);
}

// Tries each kind of conversation in turn, first the current friendships and groups, then ids
// whose people follow from the seed or from the id itself. An empty list means that the id fits
// none of them.
std::vector<std::uint64_t> DevDirectory::members(const std::string& conversationId) const {
  const std::lock_guard lock(impl_->mutex);
  for (const auto& f : impl_->friendships)
    if (f.conversationId == conversationId) return {f.first, f.second};
  for (const auto& g : impl_->groups)
    if (g.conversationId == conversationId) return g.members;
  // A pair's conversation from the seed, its friendship since ended: still the pair's.
  for (const auto& f : impl_->seed.friendships)
    if (f.conversationId == conversationId) return {f.first, f.second};
  // Two users' own conversation, when both are users of the campus.
  if (conversationId.rfind("p2p-", 0) == 0) {
    // In "p2p-12-34" the search from position 4 finds the dash at 6, which gives "12" and "34".
    const auto dash = conversationId.find('-', 4);
    if (dash != std::string::npos) {
      const std::string a = conversationId.substr(4, dash - 4), b = conversationId.substr(dash + 1);
      const DevUser* first = nullptr;
      const DevUser* second = nullptr;
      // The two parts are compared as text with the uids of the seed, so letters, leading zeros or
      // far too long numbers match nobody and no number has to be parsed.
      for (const auto& u : impl_->seed.users) {
        if (std::to_string(u.uid) == a) first = &u;
        if (std::to_string(u.uid) == b) second = &u;
      }
      // Only the one spelling strangerConversation makes is accepted, with the lower uid first.
      // "p2p-34-12" names nobody; otherwise a pair could hold two separate conversations.
      if (first && second && first->uid < second->uid &&
          conversationId == strangerConversation(first->uid, second->uid))
        return {first->uid, second->uid};
    }
  }
  // A user's file assistant conversation holds that user alone.
  if (conversationId.rfind("fa-", 0) == 0) {
    const std::string digits = conversationId.substr(3);
    for (const auto& u : impl_->seed.users)
      if (std::to_string(u.uid) == digits) return {u.uid};
  }
  // An official account's conversation: the account writes to its followers, who may answer.
  for (const auto& a : impl_->seed.officialAccounts)
    if (a.conversationId == conversationId) {
      // Followers are kept under the account's id, but the account takes part in the conversation
      // under its uri, so that number is added at the end of the copy.
      auto members = impl_->followers[a.id];
      members.push_back(std::stoull(a.uri));
      return members;
    }
  return {};
}

bool DevDirectory::isGroupConversation(const std::string& conversationId) const {
  const std::lock_guard lock(impl_->mutex);
  return std::any_of(impl_->groups.begin(), impl_->groups.end(),
                     [&](const auto& g) { return g.conversationId == conversationId; });
}

// The result is the account's uri as a number, the one it sends under, and not the id that follow
// and unfollow take.
std::optional<std::uint64_t> DevDirectory::officialAccountOf(const std::string& conversationId) const {
  for (const auto& a : impl_->seed.officialAccounts)
    if (a.conversationId == conversationId) return std::stoull(a.uri);
  return std::nullopt;
}

std::vector<std::uint64_t> DevDirectory::recipients(const std::string& conversationId,
                                                    std::uint64_t sender) const {
  // members() locks and releases the mutex itself, so this must not run under the lock. A
  // follower's message goes to that follower and the account, not to the other followers, while
  // the account's own goes to all. With followers 5 and 6 and an account 900, sender 5 gives 5 and
  // 900, and sender 900 gives 5, 6 and 900.
  auto all = members(conversationId);
  const auto account = officialAccountOf(conversationId);
  if (!account || sender == *account || !contains(all, sender)) return all;
  return {sender, *account};
}

std::vector<DevFriendship> DevDirectory::friendshipsOf(std::uint64_t uid) const {
  const std::lock_guard lock(impl_->mutex);
  std::vector<DevFriendship> list;
  for (const auto& f : impl_->friendships)
    if (f.first == uid || f.second == uid) list.push_back(f);
  return list;
}

std::vector<DevDirectory::Request> DevDirectory::requestsTo(std::uint64_t uid) const {
  const std::lock_guard lock(impl_->mutex);
  std::vector<Request> list;
  for (const auto& r : impl_->requests)
    if (r.to == uid) list.push_back(r);
  return list;
}

std::optional<DevDirectory::Group> DevDirectory::group(std::uint64_t gid) const {
  const std::lock_guard lock(impl_->mutex);
  for (const auto& g : impl_->groups)
    if (g.gid == gid) return g;
  return std::nullopt;
}

std::vector<DevDirectory::Group> DevDirectory::groupsOf(std::uint64_t uid) const {
  const std::lock_guard lock(impl_->mutex);
  std::vector<Group> list;
  for (const auto& g : impl_->groups)
    if (contains(g.members, uid)) list.push_back(g);
  return list;
}

std::vector<DevDirectory::Group> DevDirectory::groupsWithout(std::uint64_t uid) const {
  const std::lock_guard lock(impl_->mutex);
  std::vector<Group> list;
  for (const auto& g : impl_->groups)
    if (!contains(g.members, uid)) list.push_back(g);
  return list;
}

std::uint64_t DevDirectory::friendRevision(std::uint64_t uid) const {
  const std::lock_guard lock(impl_->mutex);
  // find is used here and in the two reads below, as operator[] would add an entry for each user
  // merely asked about.
  const auto it = impl_->revisions.find(uid);
  return it == impl_->revisions.end() ? kSeedRevision : it->second.friends;
}

std::uint64_t DevDirectory::requestRevision(std::uint64_t uid) const {
  const std::lock_guard lock(impl_->mutex);
  const auto it = impl_->revisions.find(uid);
  return it == impl_->revisions.end() ? kSeedRevision : it->second.requests;
}

std::uint64_t DevDirectory::groupRevision(std::uint64_t uid) const {
  const std::lock_guard lock(impl_->mutex);
  const auto it = impl_->revisions.find(uid);
  return it == impl_->revisions.end() ? kSeedRevision : it->second.groups;
}

// Strictly newer changes only: with entries at 41 and 44, asking from 41 gives the one at 44. A
// group changed several times comes up once per change, oldest first, so the last entry for a
// group is the one that holds.
std::vector<DevDirectory::GroupChange> DevDirectory::groupChangesSince(std::uint64_t uid,
                                                                       std::uint64_t revision) const {
  const std::lock_guard lock(impl_->mutex);
  std::vector<GroupChange> list;
  const auto it = impl_->groupChanges.find(uid);
  if (it == impl_->groupChanges.end()) return list;
  for (const auto& change : it->second)
    if (change.revision > revision) list.push_back(change);
  return list;
}

// A group has no counter of its own. The newest entry about it in the users' logs stands in for
// one, which still works after the group is dismissed. A seed group that never changed gives
// kSeedRevision.
std::uint64_t DevDirectory::memberRevision(std::uint64_t gid) const {
  const std::lock_guard lock(impl_->mutex);
  std::uint64_t latest = kSeedRevision;
  for (const auto& [uid, list] : impl_->groupChanges)
    for (const auto& change : list)
      if (change.gid == gid) latest = std::max(latest, change.revision);
  return latest;
}

// Reduces the logs to one entry per user: present members are reported as stored, the others as
// deleted. Someone who left at 42 and came back at 45 is one stored entry at 45 when asked from
// 40. A change to a group is logged for all its members, so a caller who is behind gets the full
// list of members again.
std::vector<DevDirectory::MemberChange> DevDirectory::memberChangesSince(std::uint64_t gid,
                                                                         std::uint64_t revision) const {
  const std::lock_guard lock(impl_->mutex);
  std::vector<MemberChange> list;
  // Stays null once the group is dismissed; the users whose logs mention it are then reported as
  // deleted.
  const Group* g = nullptr;
  for (const auto& x : impl_->groups)
    if (x.gid == gid) g = &x;
  // The latest change of the group per user; a seed member never changed stands at the seed.
  std::map<std::uint64_t, const GroupChange*> latest;
  for (const auto& [uid, changes] : impl_->groupChanges)
    for (const auto& change : changes)
      if (change.gid == gid && (!latest[uid] || latest[uid]->revision < change.revision))
        latest[uid] = &change;
  if (g)
    for (const auto member : g->members) {
      const auto it = latest.find(member);
      const auto at = it != latest.end() && it->second ? it->second->revision : kSeedRevision;
      if (at > revision) list.push_back({at, kActionStore, member, gradeOf(*g, member)});
    }
  // Only people who are no longer members are left to add here. Their grade comes from the log
  // entry, as the group no longer has one for them.
  for (const auto& [uid, change] : latest)
    if (change && change->revision > revision && (!g || !contains(g->members, uid)))
      list.push_back({change->revision, kActionDelete, uid, change->grade});
  // The deletions were appended after the members, so the list has to be sorted to come out in
  // revision order. Entries with the same revision have no fixed order among themselves.
  std::sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.revision < b.revision; });
  return list;
}

DevDirectory::Outcome DevDirectory::requestFriend(std::uint64_t uid, std::uint64_t to,
                                                  std::uint64_t friendGroup, const std::string& note,
                                                  bool direct, DevFriendship* made) {
  return impl_->apply(uid, [&](std::vector<Notice>& notices) -> Outcome {
    if (to == uid) return refusal(400, "IMF/INVALID_ARGUMENT", "one cannot befriend oneself");
    if (!impl_->knownUser(to)) return refusal(404, "IMF/USER_NOT_FOUND", "no such user");
    if (impl_->findFriendship(uid, to)) return refusal(400, "IMF/FRIEND_EXISTED", "already friends");
    // A request the other side sent already: asking back accepts it.
    const bool answered = std::any_of(impl_->requests.begin(), impl_->requests.end(),
                                      [&](const Request& r) { return r.from == to && r.to == uid; });
    const bool approvalRequired =
        std::any_of(impl_->seed.friendPolicies.begin(), impl_->seed.friendPolicies.end(),
                    [](const auto& p) { return p.first == "friend_without_approval" && p.second == "1"; });
    if ((direct && !approvalRequired) || answered) {
      // When the other side asked first, `to` is passed as the asker and this user as the one who
      // accepts, because befriend's notice names sender and receiver in that order.
      const auto friendship =
          answered ? impl_->befriend(to, uid, notices, true) : impl_->befriend(uid, to, notices, false);
      if (made) *made = friendship;
      return std::nullopt;
    }
    // Asking again replaces the earlier request, so at most one waits in this direction, with the
    // latest note and tag.
    std::erase_if(impl_->requests, [&](const Request& r) { return r.from == uid && r.to == to; });
    impl_->requests.push_back({uid, to, friendGroup, note});
    // Only the receiver's list of waiting requests has changed, so the asker's revision stays
    // where it is.
    impl_->requestsChanged({to});
    notices.push_back(Impl::friendNotice(
        to, {}, {{"cmd", "NTF_FRD_REQUEST"}, {"uri", std::to_string(uid)}, {"message", note}}));
    return std::nullopt;
  });
}

DevDirectory::Outcome DevDirectory::answerRequest(std::uint64_t uid, std::uint64_t from, bool accept,
                                                  DevFriendship* made) {
  return impl_->apply(uid, [&](std::vector<Notice>& notices) -> Outcome {
    const auto it = std::find_if(impl_->requests.begin(), impl_->requests.end(),
                                 [&](const Request& r) { return r.from == from && r.to == uid; });
    if (it == impl_->requests.end()) return refusal(404, "IMF/REQUEST_NOT_FOUND", "no such friend request");
    if (accept) {
      // befriend erases the request that `it` points to, so the iterator must not be used after
      // this call.
      const auto friendship = impl_->befriend(from, uid, notices, true);
      if (made) *made = friendship;
      return std::nullopt;
    }
    // A declined request leaves no trace, so the same person may ask again. The asker is told in
    // their own notice conversation, as the two may have no chat.
    impl_->requests.erase(it);
    impl_->requestsChanged({uid});
    notices.push_back(
        Impl::friendNotice(from, {}, {{"cmd", "NTF_FRD_DECLINE"}, {"uri", std::to_string(uid)}}));
    return std::nullopt;
  });
}

const std::vector<std::pair<std::string, std::string>>& DevDirectory::friendPolicies() const {
  return impl_->seed.friendPolicies;
}

DevDirectory::Outcome DevDirectory::removeFriend(std::uint64_t uid, std::uint64_t other) {
  return impl_->apply(uid, [&](std::vector<Notice>& notices) -> Outcome {
    const auto* friendship = impl_->findFriendship(uid, other);
    if (!friendship) return refusal(404, "IMF/FRIEND_NOT_FOUND", "not a friend");
    // Copied, because `friendship` points into the vector that the next statement changes.
    const std::string conversation = friendship->conversationId;
    std::erase_if(impl_->friendships,
                  [&](const DevFriendship& f) { return f.conversationId == conversation; });
    // Both lists of friends change, but only the other person needs a notice: `uid` made the
    // change.
    impl_->friendsChanged({uid, other});
    notices.push_back(
        Impl::friendNotice(other, conversation, {{"cmd", "NTF_FRD_DELETE"}, {"uri", std::to_string(uid)}}));
    return std::nullopt;
  });
}

DevDirectory::Outcome DevDirectory::createGroup(std::uint64_t uid, const std::string& name,
                                                const std::string& introduction, std::int64_t requestPolicy,
                                                std::int64_t invitePolicy,
                                                const std::vector<std::uint64_t>& members, Group* made) {
  return impl_->apply(uid, [&](std::vector<Notice>& notices) -> Outcome {
    if (Impl::badName(name))
      return refusal(400, "IMG/INVALID_ARGUMENT", "a group needs a name of at most 50 characters");
    if (requestPolicy < 1 || requestPolicy > 3)
      return refusal(400, "IMG/INVALID_ARGUMENT", "request_policy is 1, 2 or 3");
    if (members.size() > kMaxMembersPerWrite) return refusal(400, "IMG/INVALID_ARGUMENT", "too many members");
    Group g;
    // The creator goes in first and so becomes the owner. The loop passes over the creator's own
    // id and repeated ones: user 1 naming 7, 7 and 1 gives a group of 1 and 7.
    g.members.push_back(uid);
    for (const auto member : members) {
      if (!impl_->knownUser(member)) return refusal(400, "IMG/INVALID_ARGUMENT", "a member is no known user");
      if (!contains(g.members, member)) g.members.push_back(member);
    }
    // Taken only after the last refusal, so a call that is turned down uses up no group id. With
    // lastGid at 9 the new group is 10 and its conversation "g-10".
    g.gid = ++impl_->lastGid;
    g.name = name;
    g.conversationId = impl_->freshConversation("g-" + std::to_string(g.gid));
    g.introduction = introduction;
    g.requestPolicy = requestPolicy;
    g.invitePolicy = invitePolicy;
    impl_->groups.push_back(g);
    impl_->groupChanged(g, g.members, kActionStore);
    // Everyone but the owner. The list has at least the creator in it, so begin() + 1 is never
    // past the end.
    const std::vector<std::uint64_t> invited(g.members.begin() + 1, g.members.end());
    for (const auto member : g.members)
      notices.push_back(Impl::groupNotice(
          member, g, {{"cmd", "GRP_CREATED"}, {"info", Impl::info(g)}, {"members", uris(invited)}}));
    if (made) *made = g;
    return std::nullopt;
  });
}

DevDirectory::Outcome DevDirectory::invite(std::uint64_t uid, std::uint64_t gid,
                                           const std::vector<std::uint64_t>& invitees,
                                           std::vector<std::uint64_t>* added) {
  return impl_->apply(uid, [&](std::vector<Notice>& notices) -> Outcome {
    // Membership is enough here: an ordinary member may invite, unlike the calls that go through
    // managedGroup.
    auto found = impl_->memberGroup(uid, gid);
    if (auto* refused = std::get_if<Refusal>(&found)) return *refused;
    auto& g = *std::get<Group*>(found);
    if (invitees.empty() || invitees.size() > kMaxMembersPerWrite)
      return refusal(400, "IMG/INVALID_ARGUMENT", "name between 1 and 200 users to invite");
    std::vector<std::uint64_t> fresh;
    for (const auto invitee : invitees) {
      if (!impl_->knownUser(invitee))
        return refusal(400, "IMG/INVALID_ARGUMENT", "an invitee is no known user");
      // People already in the group and repeats within the call are passed over without an error;
      // the call is refused only when nobody new remains. With members 1 and 2, inviting 2, 3 and
      // 3 adds 3 alone. An unknown user refuses the whole call before anyone is added.
      if (!contains(g.members, invitee) && !contains(fresh, invitee)) fresh.push_back(invitee);
    }
    if (fresh.empty()) return refusal(400, "IMG/MEMBER_DUPLICATE", "every invitee is a member already");
    // The newcomers go in before the record and the notices are made, so they get both as well,
    // and the info counts them.
    g.members.insert(g.members.end(), fresh.begin(), fresh.end());
    impl_->groupChanged(g, g.members, kActionStore);
    const json body = {{"cmd", "GRP_MB_ADDED"},           {"gid", g.gid},
                       {"info", Impl::info(g)},           {"members", uris(fresh)},
                       {"operator", std::to_string(uid)}, {"type", 1}};  // invited
    for (const auto member : g.members)
      notices.push_back(Impl::groupNotice(member, g, body));
    if (added) *added = fresh;
    return std::nullopt;
  });
}

DevDirectory::Outcome DevDirectory::requestJoin(std::uint64_t uid, std::uint64_t gid, const std::string& note,
                                                int* result) {
  return impl_->apply(uid, [&](std::vector<Notice>& notices) -> Outcome {
    auto* g = impl_->findGroup(gid);
    if (!g) return refusal(404, "IMG/GROUP_NOT_FOUND", "no such group");
    if (contains(g->members, uid)) return refusal(400, "IMG/MEMBER_DUPLICATE", "already a member");
    if (plat::text::utf16Length(note) >= 256)
      return refusal(400, "IMG/INVALID_ARGUMENT", "a note has fewer than 256 characters");
    // Being turned away by the group's policy is not an error: the call then returns an empty
    // Outcome and `result` holds kJoinRefused. A caller must look at `result` to tell joined,
    // waiting and refused apart.
    int outcome = kJoinRefused;
    if (g->requestPolicy == kPolicyAnyone) {
      outcome = kJoined;
      impl_->admit(*g, uid, uid, 2, notices);
    } else if (g->requestPolicy == kPolicyApproval) {
      outcome = kJoinWaiting;
      auto& waiting = impl_->joinRequests;
      // Asking again replaces the earlier request, so a person has at most one waiting per group,
      // with the latest note.
      std::erase_if(waiting, [&](const JoinRequest& r) { return r.gid == gid && r.uid == uid; });
      waiting.push_back({gid, uid, note});
      // Each manager answers it from the request in the conversation with the group agent.
      const json body = {
          {"cmd", "NTF_GRP_REQUEST"}, {"gid", gid}, {"uri", std::to_string(uid)}, {"note", note}};
      // The owner is told separately because `admins` does not hold them: addAdmins refuses the
      // owner, and transferOwner takes the new one off that list.
      notices.push_back(Impl::personalGroupNotice(g->members.front(), body));
      for (const auto admin : g->admins)
        notices.push_back(Impl::personalGroupNotice(admin, body));
    }
    if (result) *result = outcome;
    return std::nullopt;
  });
}

DevDirectory::Outcome DevDirectory::joinRequests(std::uint64_t uid, std::uint64_t gid,
                                                 std::vector<JoinRequest>* out) const {
  // A read, so it takes the lock itself and does not go through apply, which would save the state.
  // The requests found are appended to `out`, which is not cleared first.
  const std::lock_guard lock(impl_->mutex);
  auto found = impl_->managedGroup(uid, gid, "reads the join requests");
  if (auto* refused = std::get_if<Refusal>(&found)) return *refused;
  if (out)
    for (const auto& r : impl_->joinRequests)
      if (r.gid == gid) out->push_back(r);
  return std::nullopt;
}

DevDirectory::Outcome DevDirectory::answerJoin(std::uint64_t uid, std::uint64_t gid, std::uint64_t applicant,
                                               bool agree) {
  return impl_->apply(uid, [&](std::vector<Notice>& notices) -> Outcome {
    auto found = impl_->managedGroup(uid, gid, "answers a join request");
    if (auto* refused = std::get_if<Refusal>(&found)) return *refused;
    auto& g = *std::get<Group*>(found);
    auto& waiting = impl_->joinRequests;
    const auto request = std::find_if(waiting.begin(), waiting.end(),
                                      [&](const auto& r) { return r.gid == gid && r.uid == applicant; });
    if (request == waiting.end()) return refusal(404, "IMG/REQUEST_NOT_FOUND", "no such join request");
    // Erased before the membership test, so that a request whose sender was invited in the
    // meantime is cleared without a second entry in the members and without a notice.
    waiting.erase(request);
    if (contains(g.members, applicant)) return std::nullopt;
    // Built before admit runs, so its info does not count the applicant yet; the notice admit
    // sends does.
    const json body = {{"cmd", agree ? "NTF_GRP_REQUEST_ACCEPTED" : "NTF_GRP_REQUEST_REFUSED"},
                       {"gid", gid},
                       {"info", Impl::info(g)},
                       {"operator", std::to_string(uid)}};
    // One let in reads it in the group's chat; one turned away is no member and reads it with
    // the group agent.
    if (agree) {
      // A request let in is a join of the applicant's own (2); 1 and 3 are invitations.
      impl_->admit(g, applicant, uid, 2, notices);
      notices.push_back(Impl::groupNotice(applicant, g, body));
    } else {
      notices.push_back(Impl::personalGroupNotice(applicant, body));
    }
    return std::nullopt;
  });
}

DevDirectory::Outcome DevDirectory::removeMember(std::uint64_t uid, std::uint64_t gid, std::uint64_t member) {
  return impl_->apply(uid, [&](std::vector<Notice>& notices) -> Outcome {
    auto found = impl_->memberGroup(uid, gid);
    if (auto* refused = std::get_if<Refusal>(&found)) return *refused;
    auto& g = *std::get<Group*>(found);
    const int grade = gradeOf(g, uid);
    if (grade == kGradeMember)
      return refusal(403, "IMG/NOT_ADMIN_DENIED", "only the owner or an administrator removes members");
    if (member == uid)
      return refusal(400, "IMG/INVALID_ARGUMENT", "one leaves a group rather than removing oneself");
    if (!contains(g.members, member)) return refusal(404, "IMG/MEMBER_NOT_FOUND", "not a member");
    // The owner's grade is not kGradeMember either, so this also keeps an administrator from
    // removing the owner.
    if (grade == kGradeAdmin && gradeOf(g, member) != kGradeMember)
      return refusal(403, "IMG/NOT_ADMIN_DENIED", "an administrator removes only ordinary members");
    // The entry in `admins` must go as well: gradeOf reads that list without asking for
    // membership, so a leftover would make the person an administrator again on coming back.
    std::erase(g.members, member);
    std::erase(g.admins, member);
    // Two records after the removal: with the counter at 50, those who stay get 51 with the new
    // state and the one removed gets 52 as a deletion. Before the removal, the first call would
    // have logged the group as stored for them too.
    impl_->groupChanged(g, g.members, kActionStore);
    impl_->groupChanged(g, {member}, kActionDelete);
    const json body = {{"cmd", "GRP_MB_DELETED"},
                       {"gid", g.gid},
                       {"members", uris({member})},
                       {"operator", std::to_string(uid)}};
    for (const auto remaining : g.members)
      notices.push_back(Impl::groupNotice(remaining, g, body));
    // The one removed reads it with the group agent: the group's own chat goes with the group.
    notices.push_back(Impl::personalGroupNotice(
        member, {{"cmd", "NTF_GRP_MB_DELETED"}, {"info", Impl::info(g)}, {"operator", std::to_string(uid)}}));
    return std::nullopt;
  });
}

DevDirectory::Outcome DevDirectory::quit(std::uint64_t uid, std::uint64_t gid) {
  return impl_->apply(uid, [&](std::vector<Notice>& notices) -> Outcome {
    auto found = impl_->memberGroup(uid, gid);
    if (auto* refused = std::get_if<Refusal>(&found)) return *refused;
    auto& g = *std::get<Group*>(found);
    // Ownership is the first place in `members`, so if the owner simply left, the next member in
    // line would become owner without being asked.
    if (g.members.front() == uid)
      return refusal(400, "IMG/INVALID_ARGUMENT", "the owner dismisses the group or hands it over");
    // Both lists are cleared and the two records made in the same order as in removeMember, so
    // that the one who leaves is logged with a deletion only.
    std::erase(g.members, uid);
    std::erase(g.admins, uid);
    impl_->groupChanged(g, g.members, kActionStore);
    impl_->groupChanged(g, {uid}, kActionDelete);
    const json body = {{"cmd", "GRP_MB_EXIT"}, {"gid", g.gid}, {"operator", std::to_string(uid)}};
    for (const auto remaining : g.members)
      notices.push_back(Impl::groupNotice(remaining, g, body));
    notices.push_back(Impl::personalGroupNotice(uid, {{"cmd", "NTF_GRP_MB_EXIT"}, {"info", Impl::info(g)}}));
    return std::nullopt;
  });
}

DevDirectory::Outcome DevDirectory::dismiss(std::uint64_t uid, std::uint64_t gid) {
  return impl_->apply(uid, [&](std::vector<Notice>& notices) -> Outcome {
    auto found = impl_->memberGroup(uid, gid);
    if (auto* refused = std::get_if<Refusal>(&found)) return *refused;
    // A copy and not a reference, because the group is erased below while its members and info are
    // still needed for the log and the notices.
    const Group g = *std::get<Group*>(found);
    if (g.members.front() != uid)
      return refusal(403, "IMG/NOT_ADMIN_DENIED", "only the owner dismisses a group");
    std::erase_if(impl_->groups, [&](const Group& x) { return x.gid == gid; });
    // Logs the deletion for every former member, so that groupChangesSince and memberChangesSince
    // can still report the group after it has left `groups`.
    impl_->groupChanged(g, g.members, kActionDelete);
    for (const auto member : g.members)
      notices.push_back(
          Impl::personalGroupNotice(member, {{"cmd", "NTF_GRP_DISMISSED"}, {"info", Impl::info(g)}}));
    return std::nullopt;
  });
}

DevDirectory::Outcome DevDirectory::change(std::uint64_t uid, std::uint64_t gid, const GroupEdit& edit,
                                           Group* changed) {
  return impl_->apply(uid, [&](std::vector<Notice>& notices) -> Outcome {
    auto found = impl_->managedGroup(uid, gid, "changes the group's detail");
    if (auto* refused = std::get_if<Refusal>(&found)) return *refused;
    auto& g = *std::get<Group*>(found);
    // A field left empty in `edit` stays as it is, but a change of nothing is refused. All given
    // fields are checked before the first is stored, so one bad value among several changes none
    // of them.
    if (!edit.name && !edit.introduction && !edit.requestPolicy && !edit.invitePolicy)
      return refusal(400, "IMG/INVALID_ARGUMENT", "a change names at least one field");
    if (edit.name && Impl::badName(*edit.name))
      return refusal(400, "IMG/INVALID_ARGUMENT", "a group needs a name of at most 50 characters");
    if (edit.introduction && plat::text::utf16Length(*edit.introduction) > kMaxIntroduction)
      return refusal(400, "IMG/INVALID_ARGUMENT", "an introduction has at most 255 characters");
    if (edit.requestPolicy && (*edit.requestPolicy < kPolicyAnyone || *edit.requestPolicy > kPolicyNobody))
      return refusal(400, "IMG/INVALID_ARGUMENT", "request_policy is 1, 2 or 3");
    if (edit.invitePolicy && *edit.invitePolicy != 0 && *edit.invitePolicy != 1)
      return refusal(400, "IMG/INVALID_ARGUMENT", "invite_policy is 0 or 1");
    if (edit.name) g.name = *edit.name;
    if (edit.introduction) g.introduction = *edit.introduction;
    if (edit.requestPolicy) g.requestPolicy = *edit.requestPolicy;
    if (edit.invitePolicy) g.invitePolicy = *edit.invitePolicy;
    impl_->groupChanged(g, g.members, kActionStore);
    for (const auto member : g.members)
      notices.push_back(Impl::groupNotice(member, g, {{"cmd", "GRP_INFO_CHANGED"}, {"info", Impl::info(g)}}));
    if (changed) *changed = g;
    return std::nullopt;
  });
}

DevDirectory::Outcome DevDirectory::transferOwner(std::uint64_t uid, std::uint64_t gid,
                                                  std::uint64_t newOwner) {
  return impl_->apply(uid, [&](std::vector<Notice>& notices) -> Outcome {
    auto found = impl_->ownedGroup(uid, gid, "hands the group over");
    if (auto* refused = std::get_if<Refusal>(&found)) return *refused;
    auto& g = *std::get<Group*>(found);
    if (newOwner == uid) return refusal(400, "IMG/INVALID_ARGUMENT", "the group is the owner's already");
    if (!contains(g.members, newOwner)) return refusal(404, "IMG/MEMBER_NOT_FOUND", "not a member");
    // Moving the new owner to the front is what hands the group over: members 1, 2, 3 with 3 as
    // the new owner become 3, 1, 2. The old owner is not in `admins` and so ends as an ordinary
    // member.
    std::erase(g.members, newOwner);
    g.members.insert(g.members.begin(), newOwner);
    // An administrator who becomes owner leaves this list, which would otherwise make them an
    // administrator again after handing the group on.
    std::erase(g.admins, newOwner);
    impl_->groupChanged(g, g.members, kActionStore);
    Impl::gradeChanged(g, {uid}, kGradeMember, notices);
    Impl::gradeChanged(g, {newOwner}, kGradeOwner, notices);
    return std::nullopt;
  });
}

DevDirectory::Outcome DevDirectory::addAdmins(std::uint64_t uid, std::uint64_t gid,
                                              const std::vector<std::uint64_t>& members) {
  return impl_->apply(uid, [&](std::vector<Notice>& notices) -> Outcome {
    auto found = impl_->ownedGroup(uid, gid, "makes administrators");
    if (auto* refused = std::get_if<Refusal>(&found)) return *refused;
    auto& g = *std::get<Group*>(found);
    if (members.empty() || members.size() > kMaxMembersPerWrite)
      return refusal(400, "IMG/INVALID_ARGUMENT", "name between 1 and 200 members");
    std::vector<std::uint64_t> fresh;
    // One unfit id refuses the whole call. `fresh` is added only after the loop, so the members
    // checked before it are not promoted either; an id named twice is taken once.
    for (const auto member : members) {
      if (!contains(g.members, member)) return refusal(404, "IMG/MEMBER_NOT_FOUND", "not a member");
      if (gradeOf(g, member) != kGradeMember)
        return refusal(400, "IMG/ADMIN_DUPLICATE", "already the owner or an administrator");
      if (!contains(fresh, member)) fresh.push_back(member);
    }
    g.admins.insert(g.admins.end(), fresh.begin(), fresh.end());
    impl_->groupChanged(g, g.members, kActionStore);
    Impl::gradeChanged(g, fresh, kGradeAdmin, notices);
    return std::nullopt;
  });
}

DevDirectory::Outcome DevDirectory::removeAdmin(std::uint64_t uid, std::uint64_t gid, std::uint64_t member) {
  return impl_->apply(uid, [&](std::vector<Notice>& notices) -> Outcome {
    auto found = impl_->ownedGroup(uid, gid, "removes administrators");
    if (auto* refused = std::get_if<Refusal>(&found)) return *refused;
    auto& g = *std::get<Group*>(found);
    if (!contains(g.admins, member)) return refusal(404, "IMG/ADMIN_NOT_FOUND", "not an administrator");
    // The person stays a member and only the grade falls, so all members, this one included, are
    // recorded as stored and told the new grade.
    std::erase(g.admins, member);
    impl_->groupChanged(g, g.members, kActionStore);
    Impl::gradeChanged(g, {member}, kGradeMember, notices);
    return std::nullopt;
  });
}

DevDirectory::Outcome DevDirectory::notices(std::uint64_t uid, std::uint64_t gid,
                                            std::vector<GroupNotice>* out) const {
  // Every member may read the notices, not only the owner. `out` is replaced by a copy, unlike the
  // list joinRequests appends to.
  const std::lock_guard lock(impl_->mutex);
  auto found = impl_->memberGroup(uid, gid);
  if (auto* refused = std::get_if<Refusal>(&found)) return *refused;
  if (out) *out = std::get<Group*>(found)->notices;
  return std::nullopt;
}

DevDirectory::Outcome DevDirectory::postNotice(std::uint64_t uid, std::uint64_t gid,
                                               const std::string& content, const std::string& time,
                                               GroupNotice* made) {
  return impl_->apply(uid, [&](std::vector<Notice>& notices) -> Outcome {
    auto found = impl_->ownedGroup(uid, gid);
    if (auto* refused = std::get_if<Refusal>(&found)) return *refused;
    if (auto bad = Impl::badNotice(content)) return bad;
    auto& g = *std::get<Group*>(found);
    // The new id is one above the highest in the list: 1 and 3 give 4, and a group's first notice
    // gets 1.
    std::uint32_t id = 0;
    for (const auto& n : g.notices)
      id = std::max(id, n.id);
    // Inserted at the front, because info shows the first notice as the group's current one. That
    // must happen before noticesChanged builds the info.
    g.notices.insert(g.notices.begin(), GroupNotice{id + 1, content, uid, time});
    impl_->noticesChanged(g, notices);
    if (made) *made = g.notices.front();
    return std::nullopt;
  });
}

DevDirectory::Outcome DevDirectory::changeNotice(std::uint64_t uid, std::uint64_t gid, std::uint32_t id,
                                                 const std::string& content, GroupNotice* changed) {
  return impl_->apply(uid, [&](std::vector<Notice>& notices) -> Outcome {
    auto found = impl_->ownedGroup(uid, gid);
    if (auto* refused = std::get_if<Refusal>(&found)) return *refused;
    if (auto bad = Impl::badNotice(content)) return bad;
    auto& g = *std::get<Group*>(found);
    const auto it =
        std::find_if(g.notices.begin(), g.notices.end(), [&](const auto& n) { return n.id == id; });
    if (it == g.notices.end()) return refusal(404, "IMG/NOTICE_NOT_FOUND", "no such notice");
    // Only the text changes; id, poster, time and place in the list stay, so an edited older
    // notice does not become the current one.
    it->content = content;
    impl_->noticesChanged(g, notices);
    if (changed) *changed = *it;
    return std::nullopt;
  });
}

DevDirectory::Outcome DevDirectory::deleteNotice(std::uint64_t uid, std::uint64_t gid, std::uint32_t id) {
  return impl_->apply(uid, [&](std::vector<Notice>& notices) -> Outcome {
    auto found = impl_->ownedGroup(uid, gid);
    if (auto* refused = std::get_if<Refusal>(&found)) return *refused;
    auto& g = *std::get<Group*>(found);
    const auto it =
        std::find_if(g.notices.begin(), g.notices.end(), [&](const auto& n) { return n.id == id; });
    if (it == g.notices.end()) return refusal(404, "IMG/NOTICE_NOT_FOUND", "no such notice");
    // When the first notice goes, the one behind it becomes the current one in the group's info;
    // when none is left, the info carries an empty text.
    g.notices.erase(it);
    impl_->noticesChanged(g, notices);
    return std::nullopt;
  });
}

std::vector<std::uint64_t> DevDirectory::followersOf(std::uint64_t accountId) const {
  const std::lock_guard lock(impl_->mutex);
  // An account nobody knows gives an empty list, the same as one without followers, so this cannot
  // tell whether the account exists.
  const auto it = impl_->followers.find(accountId);
  return it == impl_->followers.end() ? std::vector<std::uint64_t>() : it->second;
}

bool DevDirectory::follows(std::uint64_t uid, std::uint64_t accountId) const {
  // followersOf takes the lock, so this must not be called from inside a write.
  return contains(followersOf(accountId), uid);
}

DevDirectory::Outcome DevDirectory::follow(std::uint64_t uid, std::uint64_t accountId) {
  return impl_->apply(uid, [&](std::vector<Notice>&) -> Outcome {
    if (!impl_->account(accountId)) return refusal(404, "IMP/OA_NOT_FOUND", "no such official account");
    auto& list = impl_->followers[accountId];
    // Following twice is no error and adds no second entry. No notice is sent and no revision
    // moves.
    if (!contains(list, uid)) list.push_back(uid);
    return std::nullopt;
  });
}

DevDirectory::Outcome DevDirectory::unfollow(std::uint64_t uid, std::uint64_t accountId) {
  return impl_->apply(uid, [&](std::vector<Notice>& notices) -> Outcome {
    const auto* account = impl_->account(accountId);
    if (!account) return refusal(404, "IMP/OA_NOT_FOUND", "no such official account");
    auto& list = impl_->followers[accountId];
    // Someone who does not follow the account gets a plain success and no notice, since there is
    // no row to take away.
    if (!contains(list, uid)) return std::nullopt;
    list.erase(std::remove(list.begin(), list.end(), uid), list.end());
    // The account tells the one who left, in their conversation: the app takes its row away.
    notices.push_back({uid, std::stoull(account->uri), account->conversationId, false,
                       json({{"cmd", "OA_UNSUBSCRIBE"}, {"oa_id", accountId}}).dump()});
    return std::nullopt;
  });
}

std::vector<std::string> DevDirectory::mutedConversations(std::uint64_t uid) const {
  const std::lock_guard lock(impl_->mutex);
  // find keeps the read from adding an entry. The ids come out in sorted order, because they are
  // kept in a set.
  const auto it = impl_->muted.find(uid);
  return it == impl_->muted.end() ? std::vector<std::string>()
                                  : std::vector<std::string>(it->second.begin(), it->second.end());
}

DevDirectory::Outcome DevDirectory::setMuted(std::uint64_t uid, const std::string& conversationId,
                                             bool muted) {
  // A setting of the user's own: it may name a conversation the user has just left (leaving an
  // account resets its setting), so any conversation id is taken.
  if (conversationId.empty() || conversationId.size() > 128)
    return refusal(400, "IMCT/INVALID_ARGUMENT", "a conversation id is 1 to 128 characters");
  return impl_->apply(uid, [&](std::vector<Notice>&) -> Outcome {
    // The ids are a set, so muting twice, or unmuting what was not muted, changes nothing and is
    // no error.
    if (muted)
      impl_->muted[uid].insert(conversationId);
    else
      impl_->muted[uid].erase(conversationId);
    return std::nullopt;
  });
}
