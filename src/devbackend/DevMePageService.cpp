/*
 * Answers page, advertisement, signature and name lookups from maps filled once out of the seed.
 * Each route calls one const handler, which checks the authorization, looks up its key and answers
 * the stored JSON or a 404. Only the name lookup reaches beyond the seed, through the nameOf
 * callback. There is no lock, which works because nothing but that callback is set after
 * construction.
 */
#include "devbackend/DevMePageService.h"

#include <charconv>
#include <map>

#include "devbackend/DevHttp.h"
#include "devbackend/DevRequestParts.h"

namespace {

using dev_request::wholeNumber;

using json = nlohmann::json;

constexpr const char* kInvalid = "ME/INVALID_ARGUMENT";
constexpr const char* kNotFound = "ME/NOT_FOUND";

// The objects of a seed list by their "name"; malformed entries are skipped.
std::map<std::string, json> byName(const json& list) {
  std::map<std::string, json> out;
  if (!list.is_array()) return out;
  // The whole entry is kept, its name included, and is later answered as it stands. When a name
  // comes twice the first entry stays, since emplace does not replace.
  for (const auto& entry : list)
    if (entry.is_object() && entry.value("name", json()).is_string())
      out.emplace(entry["name"].get<std::string>(), entry);
  return out;
}

}  // namespace

// Keeps the seed and the sessions by reference, so both must outlive the service.
struct DevMePageService::Impl {
  const DevSeed& seed;
  DevSessions& sessions;
  DevHttpServer http;
  std::map<std::string, json> pages, ads;
  // Keyed by user id, though the seed names users by login. A user without a signature has no
  // entry.
  std::map<std::uint64_t, std::string> signatures;
  // The user's nickname as her record has it now; none: the seed's.
  DevMePageService::NameOf nameOf;

  Impl(const DevSeed& s, DevSessions& store) : seed(s), sessions(store) {
    const auto personal = seed.personal.empty() ? json::object() : json::parse(seed.personal, nullptr, false);
    // A damaged or wrongly formed text leaves the maps empty: pages and slots then answer 404,
    // while a seeded user's header still answers, with an empty signature.
    if (!personal.is_object()) return;
    pages = byName(personal.value("pages", json::array()));
    ads = byName(personal.value("ads", json::array()));
    for (const auto& entry : personal.value("signatures", json::array())) {
      if (!entry.is_object() || !entry.value("user", json()).is_string()) continue;
      // Signatures of logins the seed does not know are skipped; a second one for the same user
      // replaces the first.
      if (const auto* user = seed.userByLogin(entry["user"].get<std::string>()))
        signatures[user->uid] = entry.value("text", std::string());
    }
  }

  // False after answering 401 when the request carries an authorization that fails the check.
  bool signedOrVisitor(const httplib::Request& in, httplib::Response& out) const {
    // Only a missing header makes a visitor. One that is present but wrong is refused rather than
    // answered as a visitor's, so a client with a bad signature notices it.
    if (!in.has_header("Authorization")) return true;
    return DevHttp::signedUser(sessions, in, out) != 0;
  }

  // The caller passes the rest of the sentence: "such page" becomes "no such page".
  void notFound(httplib::Response& out, const std::string& what) const {
    DevHttp::refuse(out, 404, kNotFound, "no " + what, sessions.now());
  }

  void page(const httplib::Request& in, httplib::Response& out) const {
    if (!signedOrVisitor(in, out)) return;
    const auto found = pages.find(in.matches[1]);
    if (found == pages.end()) return notFound(out, "such page");
    DevHttp::answer(out, 200, found->second);
  }

  void header(const httplib::Request& in, httplib::Response& out) const {
    if (DevHttp::signedUser(sessions, in, out) == 0) return;
    const auto uid = wholeNumber(in.matches[1]);
    // The route accepts any text here, so something that is no number gets the same 404 as an
    // unknown user.
    if (!uid || !seed.userById(*uid)) return notFound(out, "such user");
    const auto found = signatures.find(*uid);
    const std::string text = found == signatures.end() ? std::string() : found->second;
    // sign_flag tells whether there is a signature, so a user without one gets false and an empty
    // text, not a 404.
    DevHttp::answer(
        out, 200,
        {{"sign_flag", !text.empty()}, {"sign_realm", ""}, {"sign_text", text}, {"items", json::array()}});
  }

  void ad(const httplib::Request& in, httplib::Response& out) const {
    if (!signedOrVisitor(in, out)) return;
    const auto found = ads.find(in.matches[1]);
    if (found == ads.end()) return notFound(out, "such advertisement slot");
    DevHttp::answer(out, 200, found->second);
  }

  // [{"user_id": n}, ...] -> {"items": [{"user_id", "name"}]} of the known users, in the asked order.
  void names(const httplib::Request& in, httplib::Response& out) const {
    if (!signedOrVisitor(in, out)) return;
    const auto body = json::parse(in.body, nullptr, false);
    // The size is checked before any entry is looked at. An empty array passes and answers an
    // empty list.
    if (body.is_discarded() || !body.is_array() || body.size() > kMaxNames)
      return DevHttp::refuse(out, 400, kInvalid, "the body is an array of at most 100 {\"user_id\"}",
                             sessions.now());
    json items = json::array();
    for (const auto& entry : body) {
      // A user id, or its decimal text (the activity client's lookup sends text).
      const auto id = entry.is_object() ? entry.value("user_id", json()) : json();
      std::uint64_t uid = 0;
      const bool digits = id.is_string() && !id.get<std::string>().empty() &&
                          id.get<std::string>().find_first_not_of("0123456789") == std::string::npos &&
                          std::from_chars(id.get<std::string>().data(),
                                          id.get<std::string>().data() + id.get<std::string>().size(), uid)
                                  .ec == std::errc();
      if (id.is_number_unsigned()) uid = id.get<std::uint64_t>();
      // One malformed entry, a negative or fractional number included, refuses the whole query, as
      // the items collected so far are dropped.
      if (!id.is_number_unsigned() && !digits)
        return DevHttp::refuse(out, 400, kInvalid, "each entry is {\"user_id\": a user id}", sessions.now());
      // An unknown id is left out without an error, so the answer can be shorter than the
      // question: asking for 1 and 999 when only 1 is seeded gives one item. Clients must match by
      // user_id, not by position.
      if (const auto* user = seed.userById(uid)) {
        // The current nickname comes before the seed's, and the login name fills in for an empty
        // one. If nameOf gives an empty text, that replaces the seed's nickname and the login name
        // is answered.
        std::string nick = user->nickName;
        if (nameOf)
          if (const auto now = nameOf(uid)) nick = *now;
        items.push_back({{"user_id", user->uid}, {"name", nick.empty() ? user->loginName : nick}});
      }
    }
    DevHttp::answer(out, 200, {{"items", std::move(items)}});
  }

  // A visitor gets the 404 directly; a wrong authorization is refused first, as on the served
  // addresses.
  void other(const httplib::Request& in, httplib::Response& out) const {
    if (!signedOrVisitor(in, out)) return;
    DevHttp::refuse(out, 404, kNotFound, "the development backend does not serve this address",
                    sessions.now());
  }
};

DevMePageService::DevMePageService(const DevSeed& seed, DevSessions& sessions, std::uint16_t port)
    : impl_(std::make_unique<Impl>(seed, sessions)) {
  auto& server = impl_->http.server;
  const auto* impl = impl_.get();
  // One path segment without a slash. This keeps "pages/<name>" from catching
  // "pages/page_headers/<id>", so the routes may be registered in any order.
  const std::string seg = "([^/]+)";
  server.Get("/[^/]+/pages/page_headers/" + seg,
             [impl](const httplib::Request& in, httplib::Response& out) { impl->header(in, out); });
  server.Post("/[^/]+/pages/users/actions/query",
              [impl](const httplib::Request& in, httplib::Response& out) { impl->names(in, out); });
  server.Get("/[^/]+/pages/" + seg,
             [impl](const httplib::Request& in, httplib::Response& out) { impl->page(in, out); });
  server.Get("/[^/]+/ads/" + seg,
             [impl](const httplib::Request& in, httplib::Response& out) { impl->ad(in, out); });
  // Called after the routes are registered, since requests may come as soon as it listens.
  impl_->http.listen(
      port, "personal page service",
      [impl](const httplib::Request& in, httplib::Response& out) { impl->other(in, out); }, kMaxBody);
}

DevMePageService::~DevMePageService() {
  // Stops the server while impl_ still exists, as the handlers hold a plain pointer to it.
  impl_->http.stop();
}

void DevMePageService::setNameOf(NameOf nameOf) {
  // Written without a lock although the server is already listening; a name lookup running at the
  // same moment would read the callback while it changes.
  impl_->nameOf = std::move(nameOf);
}

std::uint16_t DevMePageService::port() const {
  return impl_->http.port();
}

std::string DevMePageService::baseUrl() const {
  return impl_->http.baseUrl();
}
