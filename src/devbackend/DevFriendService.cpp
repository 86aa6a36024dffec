/*
 * Serves a user's friends, friend requests, friend group, blacklist and policies over HTTP as
 * JSON, with DevDirectory holding the data behind them. The constructor binds each route to a
 * handler of Impl and then starts listening. A handler first resolves the signed-in user, then
 * checks its input, and only then reads or changes the directory. Lists are built in full and cut
 * to the requested page. Clients compare revision numbers to learn that a list changed and are
 * told to reload it, since no change log is kept.
 */
#include "devbackend/DevFriendService.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "devbackend/DevHttp.h"
#include "devbackend/DevUserCenter.h"

namespace {

using json = nlohmann::json;

// A query number, or nothing when it is present and not a whole number.
std::optional<std::uint64_t> number(const httplib::Request& in, const char* name, std::uint64_t fallback) {
  // An absent parameter takes the fallback, but an empty one ("rev=") fails to parse and gives
  // nothing.
  if (!in.has_param(name)) return fallback;
  const std::string text = in.get_param_value(name);
  std::uint64_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Both tests are needed: the first catches no digits, a sign or a value beyond 64 bits, the
  // second trailing text. "12x" parses as 12 but stops before the end, so it is refused.
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// "total" counts the whole list, not the page, so a client can tell that more remains. With 5
// entries, offset 3 and limit 100, the items are entries 3 and 4 and the total is 5; an offset
// past the end gives no items.
json page(const std::vector<json>& all, std::uint64_t offset, std::uint64_t limit) {
  json items = json::array();
  // Comparing i - offset with the limit, rather than i with offset + limit, keeps a huge offset
  // from wrapping the sum around.
  for (std::uint64_t i = offset; i < all.size() && i - offset < limit; ++i)
    items.push_back(all[i]);
  return {{"total", all.size()}, {"items", std::move(items)}};
}

}  // namespace

// Holds the directory and the sessions by reference, so both must outlive the service. The
// handlers are const but still change the directory through its reference. They may run on several
// server threads at once, so a field added here that a handler changes would need its own lock.
struct DevFriendService::Impl {
  DevDirectory& directory;
  DevSessions& sessions;
  DevHttpServer http;

  Impl(DevDirectory& d, DevSessions& store) : directory(d), sessions(store) {}

  void refuse(httplib::Response& out, int status, const std::string& code, const std::string& message) const {
    DevHttp::refuse(out, status, code, message, sessions.now());
  }

  // Names the other side of the friendship: for the pair 7 and 9, user 7 gets "9" and user 9 gets
  // "7". The id goes out as a string.
  static json contact(std::uint64_t uid, const DevFriendship& f) {
    return {{"uri", std::to_string(f.first == uid ? f.second : f.first)},
            {"conv_id", f.conversationId},
            {"tag_id", kFriendGroupId}};
  }

  // An outcome that holds a value is a refusal, and `done` is then ignored. Callers build `done`
  // before this test, so building it must also work for a refused operation.
  void answer(httplib::Response& out, const DevDirectory::Outcome& outcome, const json& done) const {
    if (outcome) return refuse(out, outcome->status, outcome->code, outcome->message);
    DevHttp::answer(out, 200, done);
  }

  // Accepts an id as a JSON number or as a string of digits: 42 and "42" both give 42. Null,
  // negative numbers, fractions and strings with anything besides digits give nothing.
  static std::optional<std::uint64_t> uidOf(const json& value) {
    if (value.is_number_unsigned()) return value.get<std::uint64_t>();
    if (!value.is_string()) return std::nullopt;
    const std::string text = value.get<std::string>();
    std::uint64_t uid = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), uid);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return uid;
  }

  // POST /requests: {"uri", "tag_id", "message"}; the made friendship, or the request as kept.
  void request(const httplib::Request& in, httplib::Response& out) const {
    const auto uid = DevHttp::signedUser(sessions, in, out);
    if (uid == 0) return;
    // With exceptions turned off, a malformed body becomes a discarded value that is not an
    // object. It then leaves `to` at 0 and the note null, and ends in the same 400 as a missing
    // uri.
    const auto body = json::parse(in.body, nullptr, false);
    // A plain id rather than an optional: GCC 12 at -O2 misreads the optional as uninitialised.
    std::uint64_t to = 0;
    if (body.is_object())
      if (const auto found = uidOf(body.value("uri", json()))) to = *found;
    // A missing message counts as an empty text, while one of another type is refused below.
    const auto note = body.is_object() ? body.value("message", json("")) : json();
    if (to == 0 || !note.is_string())
      return refuse(out, 400, "IMF/INVALID_ARGUMENT", "uri is a user id and message a text");
    const bool direct = in.has_param("policy") && in.get_param_value("policy") == kWithoutApproval;
    DevFriendship made;
    const auto outcome =
        directory.requestFriend(uid, to, kFriendGroupId, note.get<std::string>(), direct, &made);
    // An empty conversation id without a refusal means the request was kept but no friendship made
    // yet, so the request is echoed back. On a refusal the echo is built but not sent.
    if (outcome || made.conversationId.empty())
      return answer(out, outcome,
                    {{"uri", std::to_string(to)}, {"message", note}, {"tag_id", kFriendGroupId}});
    answer(out, outcome, contact(uid, made));
  }

  // PATCH /requests/<uri>?approval=0 accepts (1 declines); the new friend when accepted.
  void approve(const httplib::Request& in, httplib::Response& out) const {
    const auto uid = DevHttp::signedUser(sessions, in, out);
    if (uid == 0) return;
    // Wrapping the path segment in a JSON string lets it pass through the same id check as a
    // body's uri.
    const auto from = uidOf(json(std::string(in.matches[1])));
    // Leaving approval out means 0, which accepts.
    const auto approval = number(in, "approval", 0);
    if (!from || !approval || *approval > 1)
      return refuse(out, 400, "IMF/INVALID_ARGUMENT", "a requester's id and an approval of 0 or 1");
    DevFriendship made;
    const auto outcome = directory.answerRequest(uid, *from, *approval == 0, &made);
    // A decline leaves `made` without a conversation id and is answered with an empty object.
    answer(out, outcome, made.conversationId.empty() ? json::object() : contact(uid, made));
  }

  void unfriend(const httplib::Request& in, httplib::Response& out) const {
    const auto uid = DevHttp::signedUser(sessions, in, out);
    if (uid == 0) return;
    const auto other = uidOf(json(std::string(in.matches[1])));
    if (!other) return refuse(out, 400, "IMF/INVALID_ARGUMENT", "a friend's id is a whole number");
    answer(out, directory.removeFriend(uid, *other), json::object());
  }

  // Lists the requests addressed to the user, so each "uri" is the sender's id.
  void requests(const httplib::Request& in, httplib::Response& out) const {
    const auto uid = DevHttp::signedUser(sessions, in, out);
    if (uid == 0) return;
    const auto r = range(in, out);
    if (!r) return;
    std::vector<json> all;
    for (const auto& q : directory.requestsTo(uid))
      all.push_back({{"uri", std::to_string(q.from)}, {"message", q.note}, {"tag_id", q.friendGroup}});
    DevHttp::answer(out, 200, page(all, r->first, r->second));
  }

  std::vector<json> friendsOf(std::uint64_t uid) const {
    std::vector<json> friends;
    for (const auto& f : directory.friendshipsOf(uid)) {
      // Without this test a pair the user is not part of would be listed under its first member,
      // because the choice below falls back to `first`.
      if (f.first != uid && f.second != uid) continue;
      friends.push_back({{"uri", std::to_string(f.first == uid ? f.second : f.first)},
                         {"conv_id", f.conversationId},
                         {"tag_id", kFriendGroupId}});
    }
    return friends;
  }

  // The page a request asks for, or nothing after answering the refusal.
  std::optional<std::pair<std::uint64_t, std::uint64_t>> range(const httplib::Request& in,
                                                               httplib::Response& out) const {
    const auto offset = number(in, "$offset", 0);
    const auto limit = number(in, "$limit", kMaxPage);
    if (!offset || !limit) {
      DevHttp::refuse(out, 400, "IMF/INVALID_ARGUMENT", "$offset and $limit are whole numbers",
                      sessions.now());
      return std::nullopt;
    }
    // A limit above kMaxPage is lowered, not refused. A limit of 0 is allowed and gives the total
    // with no items.
    return std::pair{*offset, std::min<std::uint64_t>(*limit, kMaxPage)};
  }

  void revisions(const httplib::Request& in, httplib::Response& out) const {
    const auto uid = DevHttp::signedUser(sessions, in, out);
    if (uid == 0) return;
    // The group and blacklist revisions are constant because neither list changes here; the friend
    // and request ones come from the directory for this user.
    DevHttp::answer(out, 200,
                    {{"friend_rev", directory.friendRevision(uid)},
                     {"tag_rev", kRevision},
                     {"blacklist_rev", kRevision},
                     {"request_rev", directory.requestRevision(uid)}});
  }

  void changes(const httplib::Request& in, httplib::Response& out) const {
    const auto uid = DevHttp::signedUser(sessions, in, out);
    if (uid == 0) return;
    const auto rev = number(in, "rev", 0);
    if (!rev)
      return DevHttp::refuse(out, 400, "IMF/INVALID_ARGUMENT", "rev is a whole number", sessions.now());
    const std::string kind = in.matches[1];
    // Any other list name in the path is not refused but measured against the constant revision.
    const auto current = kind == "friends"    ? directory.friendRevision(uid)
                         : kind == "requests" ? directory.requestRevision(uid)
                                              : kRevision;
    // A client behind the current revision must reload; one that is level or ahead gets an empty
    // change list. At revision 5, rev=4 is refused and rev=5 is answered. A missing rev counts as
    // 0.
    if (*rev < current)
      return DevHttp::refuse(out, 400, "IMF/SYNC_REV_REDUNDANT", "no changes are kept; reload the list",
                             sessions.now());
    DevHttp::answer(out, 200, {{"items", json::array()}, {"e", 1}});
  }

  // There is one fixed group holding every friend, so its size is the length of the friend list.
  void friendGroups(const httplib::Request& in, httplib::Response& out) const {
    const auto uid = DevHttp::signedUser(sessions, in, out);
    if (uid == 0) return;
    const json group = {
        {"tag_id", kFriendGroupId}, {"title", kFriendGroupTitle}, {"friend_sum", friendsOf(uid).size()}};
    DevHttp::answer(out, 200, {{"total", 1}, {"items", json::array({group})}});
  }

  void friends(const httplib::Request& in, httplib::Response& out) const {
    const auto uid = DevHttp::signedUser(sessions, in, out);
    if (uid == 0) return;
    if (const auto r = range(in, out)) DevHttp::answer(out, 200, page(friendsOf(uid), r->first, r->second));
  }

  // The blacklist: always empty here.
  void empty(const httplib::Request& in, httplib::Response& out) const {
    if (DevHttp::signedUser(sessions, in, out) == 0) return;
    // The range is still checked although the list is empty, so a bad $offset gets the same 400 as
    // on the other lists.
    if (range(in, out)) DevHttp::answer(out, 200, page({}, 0, 0));
  }

  // Without a policy parameter all policies are returned; with one, only the exact name. An
  // unknown name gives an empty list rather than an error.
  void policies(const httplib::Request& in, httplib::Response& out) const {
    if (DevHttp::signedUser(sessions, in, out) == 0) return;
    json items = json::array();
    for (const auto& [name, value] : directory.friendPolicies())
      if (!in.has_param("policy") || in.get_param_value("policy") == name)
        items.push_back({{"policy", name}, {"policy_value", value}});
    DevHttp::answer(out, 200, {{"items", std::move(items)}});
  }

  // The fallback for addresses no route matches. The sign-in check comes first, so only a
  // signed-in user gets this 404.
  void other(const httplib::Request& in, httplib::Response& out) const {
    if (DevHttp::signedUser(sessions, in, out) == 0) return;
    DevHttp::refuse(out, 404, "IMF/NOT_FOUND", "the development backend does not serve this address",
                    sessions.now());
  }
};

DevFriendService::DevFriendService(DevDirectory& directory, DevSessions& sessions, std::uint16_t port)
    : impl_(std::make_unique<Impl>(directory, sessions)) {
  auto& server = impl_->http.server;
  // The routes capture this raw pointer, which stays valid because Impl lives on the heap until
  // the service is destroyed.
  const auto* impl = impl_.get();
  // The client's addresses leave an unbound object path segment as a trailing "/".
  const std::string api = "/[^/]+";
  // Must be registered before the next route: the server takes the first match, and "revisions"
  // also fits [a-z]+, which would send it to changes().
  server.Get(api + "/sync/revisions", [impl](const auto& in, auto& out) { impl->revisions(in, out); });
  server.Get(api + "/sync/([a-z]+)", [impl](const auto& in, auto& out) { impl->changes(in, out); });
  server.Get(api + "/tags/?", [impl](const auto& in, auto& out) { impl->friendGroups(in, out); });
  server.Get(api + "/friends/?", [impl](const auto& in, auto& out) { impl->friends(in, out); });
  server.Get(api + "/blacklist/?", [impl](const auto& in, auto& out) { impl->empty(in, out); });
  server.Get(api + "/requests/?", [impl](const auto& in, auto& out) { impl->requests(in, out); });
  server.Post(api + "/requests/?", [impl](const auto& in, auto& out) { impl->request(in, out); });
  server.Patch(api + "/requests/([^/]+)", [impl](const auto& in, auto& out) { impl->approve(in, out); });
  server.Delete(api + "/friends/([^/]+)", [impl](const auto& in, auto& out) { impl->unfriend(in, out); });
  server.Get(api + "/policies/org/\\d+", [impl](const auto& in, auto& out) { impl->policies(in, out); });
  // Listening starts only after every route is in place, so no early request can miss its handler.
  impl_->http.listen(
      port, "friend service",
      [impl](const httplib::Request& in, httplib::Response& out) { impl->other(in, out); },
      DevUserCenter::kMaxBody);
}

DevFriendService::~DevFriendService() {
  // Stops the server while Impl still exists, since the handlers use it through a raw pointer and
  // it is freed after this body.
  impl_->http.stop();
}

std::uint16_t DevFriendService::port() const {
  return impl_->http.port();
}

std::string DevFriendService::baseUrl() const {
  return impl_->http.baseUrl();
}
