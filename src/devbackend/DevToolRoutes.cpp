#include "devbackend/DevToolRoutes.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "devbackend/DevHttp.h"

namespace {

using json = nlohmann::json;

std::optional<std::uint64_t> number(const std::string& text) {
  std::uint64_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

bool isMember(const DevDirectory::Group& group, std::uint64_t uid) {
  for (const auto member : group.members)
    if (member == uid) return true;
  return false;
}

json items(json list) {
  const auto total = list.size();
  return {{"items", std::move(list)}, {"total", total}};
}

void groupOfConversation(const DevDirectory& directory, const DevSessions& sessions,
                         const httplib::Request& in, httplib::Response& out) {
  const auto uid = DevHttp::signedUser(sessions, in, out);
  if (uid == 0) return;
  json found = json::array();
  const std::string convid = in.get_param_value("convid");
  for (const auto& group : directory.groupsOf(uid))
    if (group.conversationId == convid && isMember(group, uid))
      found.push_back({{"convid", group.conversationId}, {"gid", group.gid}, {"grouptype", 1}});
  DevHttp::answer(out, 200, items(std::move(found)));
}

void twoPersonGroup(const DevDirectory& directory, const DevSessions& sessions, const httplib::Request& in,
                    httplib::Response& out) {
  const auto uid = DevHttp::signedUser(sessions, in, out);
  if (uid == 0) return;
  const std::string toUri = in.get_param_value("to_uri");
  const std::string gid = in.get_param_value("gid");
  const std::string convid = in.get_param_value("convid");
  if (toUri.empty() + gid.empty() + convid.empty() != 2)
    return DevHttp::refuse(out, 400, "IMCT/INVALID_ARGUMENT", "one of to_uri, gid and convid is needed",
                           sessions.now());
  json found = json::array();
  for (const auto& f : directory.friendshipsOf(uid)) {
    const std::uint64_t partner = f.first == uid ? f.second : f.first;
    const std::uint64_t groupId = f.pairGroupId;
    const bool match = !convid.empty()  ? f.conversationId == convid
                       : !toUri.empty() ? number(toUri) == partner
                                        : number(gid) == groupId;
    if (!match) continue;
    found.push_back({{"gid", groupId},
                     {"convid", f.conversationId},
                     {"member1", std::to_string(f.first)},
                     {"member2", std::to_string(f.second)},
                     {"ctime", 0}});
  }
  // The user's conversations with the system accounts: the friend notices without a friendship
  // land in the one with the system account, the group notices for the user alone in the one with
  // the group agent.
  const auto systemPair = [&](std::uint64_t base, const std::string& conversation, std::uint64_t account) {
    const bool asked = !convid.empty()  ? convid == conversation
                       : !toUri.empty() ? number(toUri) == account
                                        : number(gid) == base + uid;
    if (asked)
      found.push_back({{"gid", base + uid},
                       {"convid", conversation},
                       {"member1", std::to_string(uid)},
                       {"member2", std::to_string(account)},
                       {"ctime", 0}});
  };
  systemPair(DevDirectory::kNoticePairBase, DevDirectory::noticeConversation(uid), DevDirectory::kSystemUid);
  systemPair(DevDirectory::kGroupNoticePairBase, DevDirectory::groupNoticeConversation(uid),
             DevDirectory::kGroupAgentUid);
  // Any other user of the campus: the pair's own conversation.
  std::optional<std::uint64_t> stranger;
  if (!toUri.empty()) {
    stranger = number(toUri);
  } else if (!convid.empty()) {
    // Only a pair the user is one of.
    const auto pair = directory.members(convid);
    if (pair.size() == 2 && !directory.isGroupConversation(convid) &&
        std::find(pair.begin(), pair.end(), uid) != pair.end())
      for (const auto other : pair)
        if (other != uid) stranger = other;
  } else if (const auto g = number(gid); g && *g > DevDirectory::kStrangerPairBase) {
    const std::uint64_t pair = *g - DevDirectory::kStrangerPairBase;
    const std::uint64_t low = pair / DevDirectory::kStrangerPairSpan,
                        high = pair % DevDirectory::kStrangerPairSpan;
    if (low == uid || high == uid) stranger = low == uid ? high : low;
  }
  if (stranger && *stranger != uid && found.empty()) {
    // The pair's one conversation, the one a friendship of theirs takes too.
    if (const auto pair = directory.pairOf(uid, *stranger);
        pair && (convid.empty() || convid == pair->conversationId))
      found.push_back({{"gid", pair->groupId},
                       {"convid", pair->conversationId},
                       {"member1", std::to_string(std::min(uid, *stranger))},
                       {"member2", std::to_string(std::max(uid, *stranger))},
                       {"ctime", 0}});
  }
  // The user's conversation with the file assistant.
  systemPair(DevDirectory::kFileAssistantPairBase, DevDirectory::fileAssistantConversation(uid),
             DevDirectory::kFileAssistantUid);
  DevHttp::answer(out, 200, items(std::move(found)));
}

void noDisturb(const DevDirectory& directory, const DevSessions& sessions, const httplib::Request& in,
               httplib::Response& out) {
  const auto uid = DevHttp::signedUser(sessions, in, out);
  if (uid == 0) return;
  json list = json::array();
  for (const auto& conversation : directory.mutedConversations(uid))
    list.push_back({{"convid", conversation}, {"no_disturb", "1"}});
  DevHttp::answer(out, 200, items(std::move(list)));
}

// {"no_disturb": "1" | "0"} for one conversation of the user.
void setNoDisturb(DevDirectory& directory, const DevSessions& sessions, const httplib::Request& in,
                  httplib::Response& out) {
  const auto uid = DevHttp::signedUser(sessions, in, out);
  if (uid == 0) return;
  const auto body = json::parse(in.body, nullptr, false);
  const auto value = body.is_object() ? body.value("no_disturb", json()) : json();
  const bool on = value == "1" || value == 1 || value == true;
  if (!on && !(value == "0" || value == 0 || value == false))
    return DevHttp::refuse(out, 400, "IMCT/INVALID_ARGUMENT", "no_disturb is \"1\" or \"0\"", sessions.now());
  const std::string conversation = in.matches[1];
  if (const auto refused = directory.setMuted(uid, conversation, on))
    return DevHttp::refuse(out, refused->status, refused->code, refused->message, sessions.now());
  DevHttp::answer(out, 200, {{"convid", conversation}, {"no_disturb", on ? "1" : "0"}});
}

// The user's authorities: none are granted here (no phone calls).
void authorities(const DevSessions& sessions, const httplib::Request& in, httplib::Response& out) {
  if (DevHttp::signedUser(sessions, in, out) == 0) return;
  DevHttp::answer(out, 200, json{{"PHONE_CALL", "0"}});
}

// The chat input's served more-panel entries, for person and group chats: none beyond the built-in ones.
void menus(const DevSessions& sessions, const httplib::Request& in, httplib::Response& out) {
  if (DevHttp::signedUser(sessions, in, out) == 0) return;
  DevHttp::answer(out, 200, items(json::array()));
}

// A scanned sign-in code's channel: the phone tells it who scanned it (PATCH with the user) and
// later hands it the signed-in session (PATCH with the token clone); nothing waits on the other
// side here, so nothing is kept. A body that is no JSON object is refused.
void patchChannel(const httplib::Request& in, httplib::Response& out) {
  const json body = json::parse(in.body, nullptr, false);
  if (!body.is_object()) return DevHttp::answer(out, 400, json{{"code", "IMT/INVALID_ARGUMENT"}});
  DevHttp::answer(out, 200, json::object());
}

// The application that waits on a scanned sign-in code: the campus web page, for every channel.
void channelApps(const DevSessions& sessions, const httplib::Request& in, httplib::Response& out) {
  if (DevHttp::signedUser(sessions, in, out) == 0) return;
  DevHttp::answer(out, 200,
                  json::array({{{"channel_id", in.matches[1].str()},
                                {"app_id", DevToolRoutes::kSignInApp},
                                {"app_name", DevToolRoutes::kSignInAppName},
                                {"icon", ""}}}));
}

}  // namespace

void DevToolRoutes::install(httplib::Server& server, DevDirectory& directory, const DevSessions& sessions) {
  const auto* s = &directory;
  const auto* store = &sessions;
  // The client's addresses carry its API version and the service's own prefix before these.
  server.Get("(?:/[^/]+)*/groups",
             [s, store](const auto& in, auto& out) { groupOfConversation(*s, *store, in, out); });
  server.Get("(?:/[^/]+)*/group_p2p",
             [s, store](const auto& in, auto& out) { twoPersonGroup(*s, *store, in, out); });
  server.Get("(?:/[^/]+)*/conversations/(?:[^/]+/)?policies/nodisturb",
             [s, store](const auto& in, auto& out) { noDisturb(*s, *store, in, out); });
  server.Post("(?:/[^/]+)*/conversations/([^/]+)/policies/nodisturb",
              [d = &directory, store](const auto& in, auto& out) { setNoDisturb(*d, *store, in, out); });
  server.Get("/v0.1/api/authorities", [store](const auto& in, auto& out) { authorities(*store, in, out); });
  server.Get("/v0.1/(?:group_)?menus", [store](const auto& in, auto& out) { menus(*store, in, out); });
  server.Patch("/v2.0/api/channels/([A-Za-z0-9_-]+)",
               [](const auto& in, auto& out) { patchChannel(in, out); });
  server.Get("/v2.0/api/channels/([A-Za-z0-9_-]+)/apps",
             [store](const auto& in, auto& out) { channelApps(*store, in, out); });
}
