#include "devbackend/DevToolRoutes.h"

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

bool isMember(const DevGroup& group, std::uint64_t uid) {
  for (const auto member : group.members)
    if (member == uid) return true;
  return false;
}

json items(json list) {
  const auto total = list.size();
  return {{"items", std::move(list)}, {"total", total}};
}

void groupOfConversation(const DevSeed& seed, const DevSessions& sessions, const httplib::Request& in,
                         httplib::Response& out) {
  const auto uid = DevHttp::signedUser(sessions, in, out);
  if (uid == 0) return;
  json found = json::array();
  const auto* group = seed.group(in.get_param_value("convid"));
  if (group && isMember(*group, uid))
    found.push_back({{"convid", group->conversationId}, {"gid", group->gid}, {"grouptype", 1}});
  DevHttp::answer(out, 200, items(std::move(found)));
}

void twoPersonGroup(const DevSeed& seed, const DevSessions& sessions, const httplib::Request& in,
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
  for (std::size_t i = 0; i < seed.friendships.size(); ++i) {
    const auto& f = seed.friendships[i];
    if (f.first != uid && f.second != uid) continue;
    const std::uint64_t partner = f.first == uid ? f.second : f.first;
    const std::uint64_t groupId = DevToolRoutes::kP2PGroupBase + i;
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
  DevHttp::answer(out, 200, items(std::move(found)));
}

void noDisturb(const DevSessions& sessions, const httplib::Request& in, httplib::Response& out) {
  if (DevHttp::signedUser(sessions, in, out) == 0) return;
  DevHttp::answer(out, 200, items(json::array()));
}

}  // namespace

void DevToolRoutes::install(httplib::Server& server, const DevSeed& seed, const DevSessions& sessions) {
  const auto* s = &seed;
  const auto* store = &sessions;
  // The client's addresses carry its API version and the service's own prefix before these.
  server.Get("(?:/[^/]+)*/groups",
             [s, store](const auto& in, auto& out) { groupOfConversation(*s, *store, in, out); });
  server.Get("(?:/[^/]+)*/group_p2p",
             [s, store](const auto& in, auto& out) { twoPersonGroup(*s, *store, in, out); });
  server.Get("(?:/[^/]+)*/conversations/(?:[^/]+/)?policies/nodisturb",
             [store](const auto& in, auto& out) { noDisturb(*store, in, out); });
}
