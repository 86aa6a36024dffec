/*
 * Serves official accounts over HTTP: each route leads to one handler, which first has the
 * request's signature checked, then looks the account up in the seed and answers JSON or a
 * refusal. The seed is only read; who follows whom is asked of the directory and changed there, so
 * the handlers keep no state of their own between requests. Routes are set up before listening
 * starts, and the server is stopped before the handlers' object goes away.
 */
#include "devbackend/DevOfficialAccountService.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <system_error>
#include <utility>

#include "devbackend/DevHttp.h"
#include "devbackend/DevUserCenter.h"

namespace {

using json = nlohmann::json;

// Decimal text as the number the service sends.
unsigned long long decimal(const std::string& digits) {
  // Throws when the text does not begin with a number, so an account's uri and conversation id
  // must be decimal in the seed.
  return std::stoull(digits);
}

// The one form in which follows, search, follow, recommends and query send an account. Only the
// id, name, uri, description and conversation id come from the seed; the rest is the same for each
// account, apart from the spelling fields, which are taken from the name.
json accountJSON(const DevOfficialAccount& a) {
  return {{"oa_id", a.id},        {"oa_name", a.name}, {"uri", decimal(a.uri)},
          {"type", "SUB"},        {"is_auth", true},   {"description", a.description},
          {"status", "VERIFIED"}, {"spell", a.name},   {"spell_index", a.name.substr(0, 1)},
          {"reg_type", "ORG"},    {"auth_tips", ""},   {"conv_id", decimal(a.conversationId)},
          {"app_id", ""},         {"is_visible", true}};
}

}  // namespace

// Holds references, not copies: the seed, the directory and the sessions must outlive the service.
struct DevOfficialAccountService::Impl {
  const DevSeed& seed;
  DevDirectory& directory;
  DevSessions& sessions;
  DevHttpServer http;

  Impl(const DevSeed& s, DevDirectory& d, DevSessions& store) : seed(s), directory(d), sessions(store) {}

  // Adds the sessions' clock to a refusal, so that its time agrees with the clock the sessions run
  // on.
  void refuse(httplib::Response& out, int status, const std::string& code, const std::string& message) const {
    DevHttp::refuse(out, status, code, message, sessions.now());
  }

  // Answers in the seed's order, not in the order the accounts were followed. The user id in the
  // path is compared as text with the signed-in one, so "007" is refused for user 7.
  void follows(const httplib::Request& in, httplib::Response& out) const {
    const auto uid = DevHttp::signedUser(sessions, in, out);
    if (uid == 0) return;
    if (in.matches[1] != std::to_string(uid))
      return refuse(out, 403, "IMP/FORBIDDEN", "only one's own follows can be read");
    json items = json::array();
    for (const auto& a : seed.officialAccounts)
      if (directory.follows(uid, a.id)) items.push_back(accountJSON(a));
    DevHttp::answer(out, 200, {{"items", std::move(items)}});
  }

  // The page a list call asks for ("$offset", "$limit", at most kMaxQuery).
  static std::pair<std::size_t, std::size_t> pageOf(const httplib::Request& in) {
    // Falls back unless the whole text is a number: an absent value, "20x", "-1" or one too large
    // for size_t gives the fallback.
    const auto number = [&](const char* key, std::size_t fallback) {
      const std::string text = in.get_param_value(key);
      std::size_t value = fallback;
      const auto [end, failed] = std::from_chars(text.data(), text.data() + text.size(), value);
      return failed == std::errc() && end == text.data() + text.size() ? value : fallback;
    };
    // The cap applies after reading: a "$limit" of 500 becomes 100, while 0 stays 0 and gives an
    // empty page.
    return {number("$offset", 0), std::min<std::size_t>(number("$limit", kMaxQuery), kMaxQuery)};
  }

  static std::string lower(std::string text) {
    // The character goes through unsigned char because tolower is undefined for negative values,
    // which bytes above 127 can be where char is signed.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
  }

  // The accounts whose name holds the keyword (letters of any case), a page at a time.
  void search(const httplib::Request& in, httplib::Response& out) const {
    if (DevHttp::signedUser(sessions, in, out) == 0) return;
    const std::string keyword = lower(in.get_param_value("keyword"));
    if (keyword.empty()) return refuse(out, 400, "IMP/INVALID_ARGUMENT", "a search needs a keyword");
    const auto [offset, limit] = pageOf(in);
    std::vector<const DevOfficialAccount*> found;
    for (const auto& a : seed.officialAccounts)
      if (lower(a.name).find(keyword) != std::string::npos) found.push_back(&a);
    json items = json::array();
    // An offset past the last match gives an empty list, not a refusal. The total below still
    // counts all matches: with 5 found, offset 4 and limit 3, one item is sent and the total is 5.
    for (std::size_t i = offset; i < found.size() && items.size() < limit; ++i)
      items.push_back(accountJSON(*found[i]));
    DevHttp::answer(out, 200, {{"items", std::move(items)}, {"total", found.size()}});
  }

  // The signed-in user follows the account; the answer is the account.
  void follow(const httplib::Request& in, httplib::Response& out) const {
    const auto uid = DevHttp::signedUser(sessions, in, out);
    if (uid == 0) return;
    const auto* account = byId(in.matches[1]);
    if (!account) return refuse(out, 404, "IMP/OA_NOT_FOUND", "no such official account");
    // A value here is the directory's refusal, passed on with its own status, code and message; no
    // value means the follow was made.
    if (const auto refused = directory.follow(uid, account->id))
      return refuse(out, refused->status, refused->code, refused->message);
    DevHttp::answer(out, 200, accountJSON(*account));
  }

  // One leaves an account for oneself only; the answer names the account left.
  void unfollow(const httplib::Request& in, httplib::Response& out) const {
    const auto uid = DevHttp::signedUser(sessions, in, out);
    if (uid == 0) return;
    const auto* account = byId(in.matches[1]);
    if (!account) return refuse(out, 404, "IMP/OA_NOT_FOUND", "no such official account");
    // The account is looked up first, so an unknown account answers 404 even when the path names
    // another user.
    if (in.matches[2] != std::to_string(uid))
      return refuse(out, 403, "IMP/FORBIDDEN", "only one's own follows can be changed");
    if (const auto refused = directory.unfollow(uid, account->id))
      return refuse(out, refused->status, refused->code, refused->message);
    DevHttp::answer(out, 200, {{"oa_id", account->id}});
  }

  // Asks only about the signed-in user; the path has no place for another user's id.
  void subscribed(const httplib::Request& in, httplib::Response& out) const {
    const auto uid = DevHttp::signedUser(sessions, in, out);
    if (uid == 0) return;
    const auto* account = byId(in.matches[1]);
    if (!account) return refuse(out, 404, "IMP/OA_NOT_FOUND", "no such official account");
    DevHttp::answer(out, 200, {{"subscribed", directory.follows(uid, account->id)}});
  }

  // The accounts the service proposes: every account of the campus, a page at a time.
  void recommends(const httplib::Request& in, httplib::Response& out) const {
    if (DevHttp::signedUser(sessions, in, out) == 0) return;
    const auto [offset, limit] = pageOf(in);
    json items = json::array();
    for (std::size_t i = offset; i < seed.officialAccounts.size() && items.size() < limit; ++i)
      items.push_back(accountJSON(seed.officialAccounts[i]));
    DevHttp::answer(out, 200, {{"items", std::move(items)}});
  }

  // Accounts come back in the order the ids were asked for. An id without an account is left out,
  // and an id given twice is answered twice.
  void query(const httplib::Request& in, httplib::Response& out) const {
    if (DevHttp::signedUser(sessions, in, out) == 0) return;
    const auto body = json::parse(in.body, nullptr, false);
    // Parsing without exceptions turns malformed text into a value that is no object, so it is
    // refused here. The order of the tests matters: the const body may be indexed only once the
    // key is known to be there. A list of 100 ids passes, 101 is refused.
    if (!body.is_object() || !body.contains("oa_ids") || !body["oa_ids"].is_array() ||
        body["oa_ids"].size() > kMaxQuery)
      return refuse(out, 400, "IMP/INVALID_ARGUMENT", "oa_ids is a list of at most 100 ids");
    json items = json::array();
    for (const auto& id : body["oa_ids"]) {
      // One negative, fractional or quoted id refuses the whole request; the items gathered so far
      // are dropped.
      if (!id.is_number_unsigned()) return refuse(out, 400, "IMP/INVALID_ARGUMENT", "an id is no number");
      for (const auto& a : seed.officialAccounts)
        if (a.id == id.get<std::uint64_t>()) items.push_back(accountJSON(a));
    }
    DevHttp::answer(out, 200, {{"items", std::move(items)}});
  }

  // Compares text instead of parsing the digits, so a number too long for 64 bits simply finds
  // nothing, and neither does one with leading zeros. The pointer leads into the seed and is null
  // when no account matches.
  const DevOfficialAccount* byId(const std::string& digits) const {
    for (const auto& a : seed.officialAccounts)
      if (std::to_string(a.id) == digits) return &a;
    return nullptr;
  }

  // The seed keeps a menu as JSON text, parsed on each call; it must be valid JSON, since parse
  // throws otherwise.
  void menus(const httplib::Request& in, httplib::Response& out) const {
    if (DevHttp::signedUser(sessions, in, out) == 0) return;
    const auto* account = byId(in.matches[1]);
    if (!account) return refuse(out, 404, "IMP/OA_NOT_FOUND", "no such official account");
    // An account without a menu answers an empty document, as the service does.
    const auto menu = account->menu.empty() ? json::object() : json::parse(account->menu);
    DevHttp::answer(out, 200, menu);
  }

  // Anyone signed in reads how many follow an account; the count may be shown.
  void followCounts(const httplib::Request& in, httplib::Response& out) const {
    if (DevHttp::signedUser(sessions, in, out) == 0) return;
    const auto* account = byId(in.matches[1]);
    if (!account) return refuse(out, 404, "IMP/OA_NOT_FOUND", "no such official account");
    DevHttp::answer(out, 200,
                    {{"follow_count", directory.followersOf(account->id).size()}, {"is_visible", "VISIBLE"}});
  }

  // The agent service's record of an address: an official account is the agent "PSP", its agent
  // user the account's id.
  void agentUser(const httplib::Request& in, httplib::Response& out) const {
    if (DevHttp::signedUser(sessions, in, out) == 0) return;
    // The address is matched and sent back as text here, whereas accountJSON sends the same uri as
    // a number.
    for (const auto& a : seed.officialAccounts)
      if (a.uri == in.matches[1])
        return DevHttp::answer(
            out, 200,
            {{"uri", a.uri}, {"agent", "PSP"}, {"agentuser", std::to_string(a.id)}, {"cachename", a.name}});
    refuse(out, 404, "IMA/AGENT_USER_NOT_FOUND", "no agent answers for this address");
  }

  // Takes what no route matched. The signature is still checked first, so an unsigned caller is
  // not told whether an address exists.
  void other(const httplib::Request& in, httplib::Response& out) const {
    if (DevHttp::signedUser(sessions, in, out) == 0) return;
    refuse(out, 404, "IMP/NOT_FOUND", "the development backend does not serve this address");
  }
};

DevOfficialAccountService::DevOfficialAccountService(const DevSeed& seed, DevDirectory& directory,
                                                     DevSessions& sessions, std::uint16_t port)
    : impl_(std::make_unique<Impl>(seed, directory, sessions)) {
  auto& server = impl_->http.server;
  // The handlers capture this plain pointer, which stays good because Impl lives on the heap until
  // the service is destroyed.
  const auto* impl = impl_.get();
  // The first part of the path accepts any version text. Account ids are limited to digits in the
  // routes below, so words such as "recommends" cannot be taken for an id.
  const std::string api = "/[^/]+/api/oas";
  server.Get(api + "/users/([^/]+)/follows", [impl](const auto& in, auto& out) { impl->follows(in, out); });
  server.Get(api + "/?", [impl](const auto& in, auto& out) { impl->search(in, out); });
  server.Post(api + "/([0-9]+)/follows/?", [impl](const auto& in, auto& out) { impl->follow(in, out); });
  server.Delete(api + "/([0-9]+)/follows/([^/]+)",
                [impl](const auto& in, auto& out) { impl->unfollow(in, out); });
  server.Get(api + "/([0-9]+)/actions/subscribed",
             [impl](const auto& in, auto& out) { impl->subscribed(in, out); });
  server.Get(api + "/recommends", [impl](const auto& in, auto& out) { impl->recommends(in, out); });
  server.Post(api + "/actions/query", [impl](const auto& in, auto& out) { impl->query(in, out); });
  server.Get(api + "/([0-9]+)/menus", [impl](const auto& in, auto& out) { impl->menus(in, out); });
  server.Get(api + "/([0-9]+)/follow_counts",
             [impl](const auto& in, auto& out) { impl->followCounts(in, out); });
  // The same service stands in for the agent service ("agent" in the endpoints file).
  server.Get("/[^/]+/api/agents/users/([^/]+)",
             [impl](const auto& in, auto& out) { impl->agentUser(in, out); });
  // Comes last, since requests may arrive as soon as the server listens.
  impl_->http.listen(
      port, "official-account service",
      [impl](const httplib::Request& in, httplib::Response& out) { impl->other(in, out); },
      DevUserCenter::kMaxBody);
}

// Stops the server while Impl still exists, because its handlers use Impl through a plain pointer.
DevOfficialAccountService::~DevOfficialAccountService() {
  impl_->http.stop();
}

std::uint16_t DevOfficialAccountService::port() const {
  return impl_->http.port();
}

std::string DevOfficialAccountService::baseUrl() const {
  return impl_->http.baseUrl();
}
