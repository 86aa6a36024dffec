/*
 * Puts the HTTP face on DevMicroblogStore: it matches addresses, checks who is signed in, turns
 * query parameters and JSON bodies into typed arguments, and sends the store's Answer back. Impl
 * owns the store and the HTTP server and borrows the sessions, which also supply the store's
 * clock. A request runs through Impl::call first, then an optional user id from the address, then
 * one store method, then Impl::send. The constructor registers the routes before it starts to
 * listen, and the destructor stops the server before the objects its handlers point to go away.
 */
#include "devbackend/DevMicroblogService.h"

#include <charconv>
#include <optional>

#include "devbackend/DevHttp.h"
#include "devbackend/DevMicroblogStore.h"
#include "devbackend/DevUserCenter.h"

namespace {

using json = nlohmann::json;
using Answer = DevMicroblogStore::Answer;

// Accepts the text only when from_chars consumes all of it: "12" gives 12, while "12a" stops at
// the "a" and gives nothing. A sign, a leading space, an empty text and a number beyond 64 bits
// give nothing too.
std::optional<std::uint64_t> whole(const std::string& text) {
  std::uint64_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// A query number, or nothing when it is present and not a whole number.
std::optional<std::uint64_t> number(const httplib::Request& in, const char* name, std::uint64_t fallback) {
  // Absent and malformed differ: a missing parameter takes the fallback, while "orgId=" or
  // "orgId=x" gives nothing, which callers turn into a 400.
  if (!in.has_param(name)) return fallback;
  return whole(in.get_param_value(name));
}

// A start time past the year 9999 is no time.
constexpr std::uint64_t kLatestStart = 253402300799;

// How long each hot list type looks back: 0 a day, 1 a week, 2 a month, 3 a quarter, 5 a year.
std::optional<std::chrono::hours> periodOf(std::optional<std::uint64_t> type) {
  constexpr std::int64_t kDay = 24;
  // A type that could not be read becomes 4, which has no case, so it lands in the default branch
  // together with the unsupported numbers.
  switch (type.value_or(4)) {
    case 0:
      return std::chrono::hours(kDay);
    case 1:
      return std::chrono::hours(7 * kDay);
    case 2:
      return std::chrono::hours(30 * kDay);
    case 3:
      return std::chrono::hours(91 * kDay);
    case 5:
      return std::chrono::hours(365 * kDay);
    default:
      return std::nullopt;
  }
}

}  // namespace

// Lives on the heap behind impl_, so the raw pointers the route handlers capture stay good for the
// service's whole life. The server is declared last and is therefore destroyed first, before the
// store and the grant its handlers use.
struct DevMicroblogService::Impl {
  // Borrowed, not owned: the sessions must outlive this service, since both the sign-in check and
  // the store's clock go through them.
  DevSessions& sessions;
  DevMicroblogStore store;
  UploadGrant grant;
  DevHttpServer http;

  // The store's clock is a closure over the sessions object, so post times, vote deadlines and the
  // "server_time" of refusals come from one source.
  Impl(const DevSeed& seed, DevSessions& s, std::filesystem::path stateFile, UploadGrant g,
       PictureKeeper keep, MentionSink mentions)
      : sessions(s),
        store(
            seed, [clock = &s] { return clock->now(); }, std::move(stateFile), std::move(keep),
            std::move(mentions)),
        grant(std::move(g)) {}

  void refuse(httplib::Response& out, int status, const std::string& code, const std::string& message) const {
    DevHttp::refuse(out, status, code, message, sessions.now());
  }
  // The single way a store Answer becomes a response: a refused one goes out as its code and
  // message, any other as its status with the JSON body.
  void send(httplib::Response& out, const Answer& answer) const {
    if (answer.refused()) return refuse(out, answer.status, answer.code, answer.message);
    DevHttp::answer(out, answer.status, answer.body);
  }

  // What every handler reads of a request: the signed-in user, the scope, the paging and the
  // body; nothing after answering the refusal.
  struct Call {
    // 0 stands for "nobody signed in", so a Call that reaches a handler holds a non-zero id.
    std::uint64_t uid = 0;
    DevMicroblogStore::Scope scope;
    DevMicroblogStore::Paging paging;
    json body;
  };
  // An empty result means the response is already written, so the handler must return without
  // touching it. The sign-in check comes first, so a request without one learns nothing about its
  // other mistakes.
  std::optional<Call> call(const httplib::Request& in, httplib::Response& out, bool withBody = false) const {
    Call c;
    c.uid = DevHttp::signedUser(sessions, in, out);
    if (c.uid == 0) return std::nullopt;
    const auto org = number(in, "orgId", 0), vorg = number(in, "vorgId", 0);
    const auto maxMid = number(in, "max_mid", 0), offset = number(in, "$offset", 0);
    const auto limit = number(in, "$limit", DevMicroblogStore::kDefaultPage);
    if (!org || !vorg || !maxMid || !offset || !limit) {
      refuse(out, 400, "MB/INVALID_ARGUMENT", "orgId, vorgId, max_mid, $offset and $limit are whole numbers");
      return std::nullopt;
    }
    // A scope needs both ids. With just one of them, or with a 0, the request falls back to the
    // default Scope instead of being refused.
    if (*org != 0 && *vorg != 0) c.scope = {*org, *vorg};
    // An oversized "$limit" is cut to kMaxPage, not refused, and the minimum is taken in 64 bits
    // before narrowing to size_t. "$count" counts as set for the exact text "true".
    c.paging = {*maxMid, *offset,
                static_cast<std::size_t>(std::min<std::uint64_t>(*limit, DevMicroblogStore::kMaxPage)),
                in.get_param_value("$count") == "true"};
    if (withBody) {
      // The last argument turns parse exceptions off, so bad JSON, an empty body included, comes
      // back as a discarded value. Whether the JSON is an object is left to the store methods.
      c.body = json::parse(in.body, nullptr, false);
      if (c.body.is_discarded()) {
        refuse(out, 400, "MB/INVALID_ARGUMENT", "the body is no JSON");
        return std::nullopt;
      }
    }
    return c;
  }

  // A user id in the address, or nothing after answering the refusal.
  std::optional<std::uint64_t> uidAt(const httplib::Request& in, httplib::Response& out,
                                     std::size_t match) const {
    // `match` is the number of the capture group in the route's pattern, counted from 1.
    const auto uid = whole(in.matches[match]);
    if (!uid) refuse(out, 400, "MB/INVALID_ARGUMENT", "a user id is a whole number");
    return uid;
  }

  void imageSession(const httplib::Request& in, httplib::Response& out) const {
    const auto c = call(in, out);
    if (!c) return;
    // The grant is optional; without one the address still exists but answers 503.
    if (!grant) return refuse(out, 503, "MB/UNAVAILABLE", "no content service hands out upload sessions");
    // The folder is built from the signed-in id and not from the request, so a user gets a session
    // for their own folder.
    const std::string folder = "/microblog/" + std::to_string(c->uid);
    DevHttp::answer(out, 200, {{"uid", c->uid}, {"session", grant(c->uid, folder)}, {"path", folder}});
  }

  // The hot posts of one period: the day, week, month, quarter or year that begins at
  // "start_time" (seconds), or, without one, that ends now.
  void hot(const httplib::Request& in, httplib::Response& out) const {
    const auto c = call(in, out);
    if (!c) return;
    // The route lets any run of digits through. One too long for 64 bits reads as nothing here and
    // ends in the same refusal as an unknown type.
    const auto span = periodOf(whole(in.matches[1]));
    if (!span) return refuse(out, 400, "MB/INVALID_ARGUMENT", "the hot list types are 0, 1, 2, 3 and 5");
    const auto page = number(in, "page", 0), size = number(in, "size", DevMicroblogStore::kDefaultPage);
    const auto start = number(in, "start_time", 0);
    // The ceiling on the page number keeps the page * size product in the store within 64 bits.
    if (!page || !size || *page > 1000000 || !start || *start > kLatestStart)
      return refuse(out, 400, "MB/INVALID_ARGUMENT", "page, size and start_time are whole numbers");
    const auto limit = static_cast<std::size_t>(std::min<std::uint64_t>(*size, DevMicroblogStore::kMaxPage));
    // With "start_time" the period runs forward, without it backward from now. For type 0 and a
    // start of 1000, it covers the seconds 1000 to 1000 + 86400 = 87400.
    DevMicroblogStore::Period period;
    if (*start == 0) {
      period.to = sessions.now();
      period.from = period.to - *span;
    } else {
      period.from = std::chrono::system_clock::time_point(std::chrono::seconds(*start));
      period.to = period.from + *span;
    }
    send(out, store.hot(c->uid, c->scope, period, *page, limit, in.get_param_value("$count") == "true"));
  }

  // Reads "page" and "size" rather than "$offset" and "$limit"; pages count from 0. The sign-in is
  // required although the list does not depend on who asks.
  void topics(const httplib::Request& in, httplib::Response& out) const {
    const auto c = call(in, out);
    if (!c) return;
    const auto page = number(in, "page", 0), size = number(in, "size", DevMicroblogStore::kDefaultPage);
    if (!page || !size || *page > 1000000)
      return refuse(out, 400, "MB/INVALID_ARGUMENT", "page and size are whole numbers");
    send(out,
         store.topics(c->scope, *page,
                      static_cast<std::size_t>(std::min<std::uint64_t>(*size, DevMicroblogStore::kMaxPage))));
  }

  // Serves both directions: `idols` true lists whom the user follows, false who follows the user.
  // The cursor is "max_fid", while the page size and the total come from the "$limit" and "$count"
  // that call has already read.
  void followList(const httplib::Request& in, httplib::Response& out, bool idols) const {
    const auto c = call(in, out);
    if (!c) return;
    const auto who = uidAt(in, out, 1);
    if (!who) return;
    const auto maxFid = number(in, "max_fid", 0);
    if (!maxFid) return refuse(out, 400, "MB/INVALID_ARGUMENT", "max_fid is a whole number");
    send(out, store.followList(c->uid, *who, idols, *maxFid, c->paging.limit, c->paging.count));
  }

  // The fallback for addresses no route matches. It checks the sign-in first, so an unsigned
  // request gets that refusal and not the 404.
  void other(const httplib::Request& in, httplib::Response& out) const {
    if (DevHttp::signedUser(sessions, in, out) == 0) return;
    refuse(out, 404, "MB/NOT_FOUND", "the development backend does not serve this address");
  }
};

// Builds Impl, registers the routes and listens last, so no request can arrive while the table is
// incomplete. The server tries patterns in the order they were registered, which is why literal
// addresses must stand before the patterns that would also match them.
DevMicroblogService::DevMicroblogService(const DevSeed& seed, DevSessions& sessions, std::uint16_t port,
                                         std::filesystem::path stateFile, UploadGrant grant,
                                         PictureKeeper keepPicture, MentionSink mentions)
    : impl_(std::make_unique<Impl>(seed, sessions, std::move(stateFile), std::move(grant),
                                   std::move(keepPicture), std::move(mentions))) {
  auto& server = impl_->http.server;
  auto* impl = impl_.get();
  auto* store = &impl->store;
  // One path segment of any text, which stands for the API version; the handlers never look at it.
  const std::string api = "/[^/]+/";
  using Req = const httplib::Request&;
  using Res = httplib::Response&;
  // A handler of the signed-in call that answers what `answer` makes of it.
  const auto route = [impl](bool withBody, auto answer) {
    // `withBody` and `answer` are captured by value because the handler is kept by the server long
    // after this call to route has returned.
    return [impl, withBody, answer](Req in, Res out) {
      if (const auto c = impl->call(in, out, withBody)) impl->send(out, answer(*c, in));
    };
  };
  using Call = Impl::Call;

  // Posts. Literal addresses come before the ones that take an id.
  server.Post(api + "microblogs/detail",
              route(true, [store](const Call& c, Req) { return store->postsByIds(c.uid, c.scope, c.body); }));
  server.Post(api + "microblogs/?",
              route(true, [store](const Call& c, Req) { return store->create(c.uid, c.scope, c.body); }));
  server.Get(api + "microblogs/([^/]+)", route(false, [store](const Call& c, Req in) {
               return store->post(c.uid, c.scope, in.matches[1]);
             }));
  server.Delete(api + "microblogs/([^/]+)", route(false, [store](const Call& c, Req in) {
                  return store->remove(c.uid, c.scope, in.matches[1]);
                }));
  server.Post(api + "reposts/?",
              route(true, [store](const Call& c, Req) { return store->forward(c.uid, c.scope, c.body); }));
  server.Post(api + "reports/?",
              route(true, [store](const Call& c, Req) { return store->report(c.uid, c.scope, c.body); }));
  server.Post(api + "glances/batch",
              route(true, [store](const Call& c, Req) { return store->glances(c.uid, c.scope, c.body); }));
  server.Get(api + "glances/([^/]+)", route(false, [store](const Call& c, Req in) {
               return store->glance(c.uid, c.scope, in.matches[1], false);
             }));
  // The POST form counts a view and the GET form above just reads the number. The POST must carry
  // a JSON body, though the post is named by the address alone.
  server.Post(api + "glances/([^/]+)", route(true, [store](const Call& c, Req in) {
                return store->glance(c.uid, c.scope, in.matches[1], true);
              }));

  // Timelines, hot posts and topics.
  server.Get(api + "timelines/handpicked/?", route(false, [store](const Call& c, Req) {
               return store->handpicked(c.uid, c.scope, c.paging);
             }));
  server.Get(api + "timelines/reposts/([^/]+)", route(false, [store](const Call& c, Req in) {
               return store->forwards(c.uid, c.scope, in.matches[1], c.paging);
             }));
  server.Get(api + "timelines/tags/([^/]+)", route(false, [store](const Call& c, Req in) {
               return store->tagged(c.uid, c.scope, in.matches[1], in.get_param_value("scope_type"),
                                    in.get_param_value("scope_id"), c.paging);
             }));
  server.Get(api + "timelines/city/([^/]+)", route(false, [store](const Call& c, Req in) {
               return store->city(c.uid, c.scope, in.matches[1], c.paging);
             }));
  // Must stay after the handpicked, reposts, tags and city routes. Placed earlier, it would take
  // "timelines/city/X" as the timeline name "city", which the store does not know.
  server.Get(api + "timelines/([a-z]+)/([^/]+)", route(false, [store](const Call& c, Req in) {
               return store->timeline(c.uid, c.scope, in.matches[1], in.matches[2], c.paging);
             }));
  // Nothing is pinned on the square here.
  server.Get(api + "hotlists/top_info/?", route(false, [](const Call&, Req) {
               // Answer's members are the status, the body, the code and the message; a success
               // leaves the last two empty.
               return Answer{200, json::array(), {}, {}};
             }));
  server.Delete(api + "hotlists/top_info/([^/]+)", route(false, [](const Call&, Req) {
                  return Answer{404, json(), "MB/NOT_FOUND", "nothing is pinned"};
                }));
  server.Get(api + "hotlists/(\\d+)", [impl](Req in, Res out) { impl->hot(in, out); });
  server.Get(api + "topics/topiclist/?", [impl](Req in, Res out) { impl->topics(in, out); });

  // Users, circles, upload sessions and follow relations.
  server.Get(api + "user/counter/([^/]+)", [impl](Req in, Res out) {
    // These handlers bypass `route` because they may refuse a second time, for the user id in the
    // address, after the call itself was read.
    const auto c = impl->call(in, out);
    if (!c) return;
    if (const auto other = impl->uidAt(in, out, 1))
      impl->send(out, impl->store.counter(c->uid, c->scope, *other));
  });
  server.Get(api + "circles/?",
             route(false, [store](const Call& c, Req) { return store->circles(c.uid, c.paging); }));
  server.Get(api + "images/sessions/?", [impl](Req in, Res out) { impl->imageSession(in, out); });
  server.Get(api + "friendships/idols/([^/]+)", [impl](Req in, Res out) { impl->followList(in, out, true); });
  server.Get(api + "friendships/followers/([^/]+)",
             [impl](Req in, Res out) { impl->followList(in, out, false); });
  server.Get(api + "friendships/relation/([^/]+)/([^/]+)", [impl](Req in, Res out) {
    const auto c = impl->call(in, out);
    if (!c) return;
    const auto me = impl->uidAt(in, out, 1);
    if (!me) return;
    if (const auto other = impl->uidAt(in, out, 2))
      impl->send(out, impl->store.relation(c->uid, *me, *other));
  });
  // No users are recommended here; another user's recommendations are not one's to read.
  server.Get(api + "friendships/recommend/([^/]+)", [impl](Req in, Res out) {
    const auto c = impl->call(in, out);
    if (!c) return;
    const auto me = impl->uidAt(in, out, 1);
    if (!me) return;
    // The id must be readable before it can be compared, so a malformed one answers 400 and
    // another user's 403.
    if (*me != c->uid)
      return impl->refuse(out, 403, "MB/FORBIDDEN", "one reads one's own recommendations only");
    DevHttp::answer(out, 200, json::array());
  });
  server.Post(api + "friendships/([^/]+)/?", [impl](Req in, Res out) {
    const auto c = impl->call(in, out, true);
    if (!c) return;
    if (const auto follower = impl->uidAt(in, out, 1))
      impl->send(out, impl->store.follow(c->uid, *follower, c->body));
  });
  server.Delete(api + "friendships/([^/]+)/([^/]+)", [impl](Req in, Res out) {
    const auto c = impl->call(in, out);
    if (!c) return;
    const auto follower = impl->uidAt(in, out, 1);
    if (!follower) return;
    if (const auto followed = impl->uidAt(in, out, 2))
      impl->send(out, impl->store.unfollow(c->uid, *follower, *followed));
  });

  // Votes.
  server.Post(api + "votes/infos",
              route(true, [store](const Call& c, Req) { return store->voteInfos(c.uid, c.body); }));
  // Creating a vote and voting in one differ by the trailing id: "votes" makes a new one,
  // "votes/<id>" records a choice. "votes/infos" is registered ahead of both, or it would be read
  // as a vote id.
  server.Post(api + "votes/?",
              route(true, [store](const Call& c, Req) { return store->createVote(c.uid, c.body); }));
  server.Post(api + "votes/([^/]+)", route(true, [store](const Call& c, Req in) {
                return store->choose(c.uid, in.matches[1], c.body);
              }));
  server.Get(api + "votes/latest_result/([^/]+)", route(false, [store](const Call& c, Req in) {
               return store->voteResults(c.uid, in.matches[1]);
             }));

  // Addresses without a route go to Impl::other, and bodies are held to the user centre's limit.
  impl_->http.listen(
      port, "microblog service", [impl](Req in, Res out) { impl->other(in, out); }, DevUserCenter::kMaxBody);
}

// The handlers hold raw pointers into Impl, so the server has to stop before impl_ is released.
DevMicroblogService::~DevMicroblogService() {
  impl_->http.stop();
}

std::uint16_t DevMicroblogService::port() const {
  return impl_->http.port();
}

std::string DevMicroblogService::baseUrl() const {
  return impl_->http.baseUrl() + "/";
}

std::size_t DevMicroblogService::postCount() const {
  return impl_->store.postCount();
}
