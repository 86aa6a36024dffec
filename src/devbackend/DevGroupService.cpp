/*
 * Serves the HTTP calls of an IM group API (groups, members, administrators, join requests and
 * notices) from one shared DevDirectory. The constructor binds address patterns to the handlers of
 * Impl and starts listening last. A handler first establishes who signed the request, then reads
 * ids from the address, then the query or body, and only then acts on the directory. A helper that
 * finds something wrong writes the refusal itself and returns 0 or nothing, so its caller simply
 * returns. Writes pass the caller's id to the directory, and the Outcome that comes back becomes
 * either a refusal or the success answer.
 */
#include "devbackend/DevGroupService.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <map>
#include <optional>

#include "devbackend/DevHttp.h"
#include "devbackend/DevUserCenter.h"

namespace {

using json = nlohmann::json;

// Takes the whole text or nothing: from_chars skips no blanks and accepts no sign for an unsigned
// value, so "", " 7", "+7", "-7" and "7a" all give nothing, as does a number beyond 64 bits.
// Leading zeros pass: "007" gives 7.
std::optional<std::uint64_t> number(const std::string& text) {
  std::uint64_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The end check is what refuses "12ab": from_chars reports success there, having stopped after
  // "12".
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// User ids as the client sends them: texts of digits (numbers are taken as well).
std::optional<std::vector<std::uint64_t>> uidsOf(const json& list) {
  // One bad item spoils the whole list, so a caller never works on part of what the client sent.
  // An empty list is valid and gives an empty vector, which is not the same as nothing.
  if (!list.is_array()) return std::nullopt;
  std::vector<std::uint64_t> uids;
  for (const auto& item : list) {
    std::optional<std::uint64_t> uid;
    if (item.is_string()) uid = number(item.get<std::string>());
    // JSON integers below zero and fractions are not "unsigned" to the parser; they leave `uid`
    // unset and are refused on the next line.
    if (item.is_number_unsigned()) uid = item.get<std::uint64_t>();
    if (!uid) return std::nullopt;
    uids.push_back(*uid);
  }
  return uids;
}

// Works byte by byte, so under the default "C" locale only the letters A to Z change and the bytes
// of multi-byte UTF-8 characters stay as they are. Case is therefore ignored for plain Latin
// letters only.
std::string lowered(std::string text) {
  // The lambda takes an unsigned char because std::tolower is undefined for negative values, which
  // a plain char can hold in non-ASCII text.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// The full record of a group, for search, proposals and the answers to creating and changing one.
// It needs a group with at least one member: the owner is the member at the front of the list. The
// notice shown is the first one kept, or an empty text when there is none.
json detail(const DevDirectory::Group& g) {
  // The group's number, which people search by and the settings show, is its id.
  return {{"gid", g.gid},
          {"gno", std::to_string(g.gid)},
          {"gname", g.name},
          {"full_sequencer", DevDirectory::sequencer(g.name)},
          {"convid", g.conversationId},
          {"owner_uri", std::to_string(g.members.front())},
          {"introduction", g.introduction},
          {"request_policy", g.requestPolicy},
          {"invite_policy", g.invitePolicy},
          {"member_num", g.members.size()},
          {"notice", g.notices.empty() ? std::string() : g.notices.front().content}};
}

// The poster goes out as text, like other user ids in the answers, while the notice's own id stays
// a number.
json noticeJSON(const DevDirectory::GroupNotice& n) {
  return {
      {"id", n.id}, {"content", n.content}, {"poster_uri", std::to_string(n.poster)}, {"add_time", n.time}};
}

// The short record of a group as one user sees it: `grade` is that user's standing in the group,
// so the same group gives different entries for different users.
json entry(std::uint64_t gid, const std::string& name, const std::string& conversationId, int grade) {
  return {{"group_info",
           {{"gid", gid},
            {"gname", name},
            {"convid", conversationId},
            {"full_sequencer", DevDirectory::sequencer(name)}}},
          {"member_grade", grade}};
}

// Only the id, the grade and the revision come from the change; the note, the add type and the sex
// are the same for whichever member is written.
json memberJSON(const DevDirectory::MemberChange& change) {
  return {
      {"uri", std::to_string(change.uid)}, {"grade", change.grade}, {"note", ""}, {"add_type", 0}, {"sex", 0},
      {"updatetime", change.revision}};
}

}  // namespace

// State and handlers behind the public class. The handlers are const and reach the directory and
// the sessions through references, so both must outlive the service.
struct DevGroupService::Impl {
  DevDirectory& directory;
  DevSessions& sessions;
  DevHttpServer http;

  Impl(DevDirectory& d, DevSessions& store) : directory(d), sessions(store) {}
  // Both hooks may be empty and are tested before each call. Without the first, asking for a file
  // session is refused; without the second, a new group is simply not announced.
  GroupSessions groupSessions;
  GroupMade groupMade;

  // A session for the group's shared files, with the folder it reaches.
  void shareSession(const httplib::Request& in, httplib::Response& out) const {
    const auto caller = callerInGroup(in, out);
    if (!caller) return;
    const auto [uid, gid] = *caller;
    // A missing hook and a hook that gives nothing end the same way, in the 403 below. Membership
    // is not checked here: the hook alone decides whether this user gets a session.
    const auto session = groupSessions ? groupSessions(uid, gid) : std::nullopt;
    if (!session) return refuse(out, 403, "IMG/FORBIDDEN", "not a member of the group");
    // The path is built from the parsed number, not from the address text, so
    // "/groups/007/content/session" answers the folder "/groups/7".
    DevHttp::answer(out, 200, {{"session", *session}, {"path", "/groups/" + std::to_string(gid)}});
  }

  // Stamps the refusal with the session store's clock, the same clock that dates new notices.
  void refuse(httplib::Response& out, int status, const std::string& code, const std::string& message) const {
    DevHttp::refuse(out, status, code, message, sessions.now());
  }

  // Answers a write's outcome: `done` on success, the refusal otherwise.
  void answer(httplib::Response& out, const DevDirectory::Outcome& outcome, const json& done) const {
    // An Outcome that holds something is a refusal, so the test reads the other way round from a
    // usual success flag. `done` is built by the caller beforehand and is dropped when the write
    // was refused.
    if (outcome) return refuse(out, outcome->status, outcome->code, outcome->message);
    DevHttp::answer(out, 200, done);
  }

  // The JSON object of a request body, or nothing after the refusal.
  std::optional<json> body(const httplib::Request& in, httplib::Response& out) const {
    // The third argument turns exceptions off: malformed text comes back as a discarded value to
    // be tested, instead of throwing out of the handler.
    auto parsed = json::parse(in.body, nullptr, false);
    // Arrays, texts and numbers are valid JSON but are refused as well, because the handlers call
    // value() and items() by key, and value() throws on anything but an object.
    if (parsed.is_discarded() || !parsed.is_object()) {
      refuse(out, 400, "IMG/INVALID_ARGUMENT", "the body is no JSON object");
      return std::nullopt;
    }
    return parsed;
  }

  // The signed-in user when the address names their own entity; else 0 after the refusal.
  std::uint64_t owner(const httplib::Request& in, httplib::Response& out) const {
    // signedUser answers a failed signature itself and returns 0, so 0 stands for "already
    // answered" here and in the handlers, which must then write nothing more.
    const auto uid = DevHttp::signedUser(sessions, in, out);
    if (uid == 0) return 0;
    // Compares an optional with a number: an address whose id is not a number gives nothing, which
    // differs from any uid, so it gets the same 403 as someone else's id.
    if (number(in.matches[1]) != uid) {
      refuse(out, 403, "IMG/FORBIDDEN", "only one's own groups can be read");
      return 0;
    }
    return uid;
  }

  // The group id of the address (its first match), or nothing after the refusal.
  std::optional<std::uint64_t> gidAt(const httplib::Request& in, httplib::Response& out, int match) const {
    // `match` picks the capture of the route: 1 for "/groups/<gid>/...", 2 for
    // "/entities/<uid>/groups/<gid>", where the first capture is the user.
    const auto gid = number(in.matches[match]);
    if (!gid) refuse(out, 400, "IMG/INVALID_ARGUMENT", "a group id is a whole number");
    return gid;
  }

  // Who signed the request and the group its path names; either refused is answered here.
  struct Caller {
    std::uint64_t uid;
    std::uint64_t gid;
  };
  // The signature is checked before the address is read, so an unsigned caller learns nothing
  // about whether the group id was well formed. Whether the group exists, and whether the caller
  // belongs to it, is left to the handler or the directory.
  std::optional<Caller> callerInGroup(const httplib::Request& in, httplib::Response& out) const {
    const auto uid = DevHttp::signedUser(sessions, in, out);
    if (uid == 0) return std::nullopt;
    const auto gid = gidAt(in, out, 1);
    if (!gid) return std::nullopt;
    return Caller{uid, *gid};
  }

  // Pairs each of the user's groups with the user's own grade in it, already as JSON, so that the
  // rows can go straight into a page.
  std::vector<json> groupsOf(std::uint64_t uid) const {
    std::vector<json> items;
    for (const auto& g : directory.groupsOf(uid))
      items.push_back(entry(g.gid, g.name, g.conversationId, DevDirectory::gradeOf(g, uid)));
    return items;
  }

  // Gives the number a client compares with its own to see whether its group list is behind;
  // `increment` then tells what changed.
  void revision(const httplib::Request& in, httplib::Response& out) const {
    const auto uid = owner(in, out);
    if (uid == 0) return;
    DevHttp::answer(out, 200, {{"group_rev", directory.groupRevision(uid)}});
  }

  // Holds values already checked by `pageAsked`; `limit` may be 0, which gives a page with no rows
  // but still the total.
  struct Page {
    std::uint64_t offset = 0;
    std::uint64_t limit = 0;  // at most kMaxPage
  };

  // One page of `all`, each row as `toJSON` writes it, beside the whole list's size.
  template <class Row, class ToJSON>
  static json pageOf(const std::vector<Row>& all, const Page& page, const ToJSON& toJSON) {
    // Starts as an explicit array so that an empty page is written as [] and not as null.
    json items = json::array();
    // The offset is tested against the size before each read, so an offset past the end gives no
    // rows instead of an error. With 25 rows, offset 20 and limit 10, rows 20 to 24 are written
    // and "total" is 25.
    for (std::uint64_t i = page.offset; i < all.size() && items.size() < page.limit; ++i)
      items.push_back(toJSON(all[i]));
    return {{"total", all.size()}, {"items", std::move(items)}};
  }
  // The page a list call asks for ("$offset", "$limit"); refuses the call when they are no
  // whole numbers.
  std::optional<Page> pageAsked(const httplib::Request& in, httplib::Response& out) const {
    // A missing parameter takes its default, but one that is present and malformed, even empty, is
    // refused rather than replaced by the default.
    const auto offset = in.has_param("$offset") ? number(in.get_param_value("$offset")) : std::uint64_t{0};
    const auto limit =
        in.has_param("$limit") ? number(in.get_param_value("$limit")) : std::uint64_t{kMaxPage};
    if (!offset || !limit) {
      refuse(out, 400, "IMG/INVALID_ARGUMENT", "$offset and $limit are whole numbers");
      return std::nullopt;
    }
    // A larger limit is lowered to kMaxPage without an error, so a client must go by the rows it
    // got, not by the limit it asked for.
    return Page{*offset, std::min<std::uint64_t>(*limit, kMaxPage)};
  }

  void list(const httplib::Request& in, httplib::Response& out) const {
    const auto uid = owner(in, out);
    if (uid == 0) return;
    const auto page = pageAsked(in, out);
    if (!page) return;
    const auto all = groupsOf(uid);
    // The rows are JSON already, so the row writer hands them on unchanged.
    DevHttp::answer(out, 200, pageOf(all, *page, [](const json& row) { return row; }));
  }

  void one(const httplib::Request& in, httplib::Response& out) const {
    const auto uid = owner(in, out);
    if (uid == 0) return;
    const auto gid = gidAt(in, out, 2);
    if (!gid) return;
    const auto g = directory.group(*gid);
    // An unknown group and a group the user is not in get the same 404, so this address does not
    // tell one from the other.
    if (!g || std::find(g->members.begin(), g->members.end(), uid) == g->members.end())
      return refuse(out, 404, "IMG/GROUP_NOT_FOUND", "not one of the user's groups");
    DevHttp::answer(out, 200, entry(g->gid, g->name, g->conversationId, DevDirectory::gradeOf(*g, uid)));
  }

  // The changes since "rev", all on one last page.
  void increment(const httplib::Request& in, httplib::Response& out) const {
    const auto uid = owner(in, out);
    if (uid == 0) return;
    // Without "rev" the changes are asked from revision 0. A malformed "rev" is refused, not taken
    // as 0.
    const auto rev = in.has_param("rev") ? number(in.get_param_value("rev")) : std::uint64_t{0};
    if (!rev) return refuse(out, 400, "IMG/INVALID_ARGUMENT", "rev is a whole number");
    json items = json::array();
    for (const auto& change : directory.groupChangesSince(uid, *rev)) {
      // A deletion carries the group's id alone. The other changes carry the same short record as
      // `list` and `one`, so a client can store it without another call.
      json info = change.action == DevDirectory::kActionDelete
                      ? json{{"group_info", {{"gid", change.gid}}}}
                      : entry(change.gid, change.name, change.conversationId, change.grade);
      items.push_back({{"rev", change.revision}, {"action", change.action}, {"info", std::move(info)}});
    }
    DevHttp::answer(out, 200, {{"items", std::move(items)}, {"e", 1}});
  }

  void quit(const httplib::Request& in, httplib::Response& out) const {
    const auto uid = owner(in, out);
    if (uid == 0) return;
    // `gidAt` has already answered when it gives nothing, so there is no else branch. Success is
    // answered with an empty object.
    if (const auto gid = gidAt(in, out, 2)) answer(out, directory.quit(uid, *gid), json::object());
  }

  void create(const httplib::Request& in, httplib::Response& out) const {
    const auto uid = DevHttp::signedUser(sessions, in, out);
    if (uid == 0) return;
    const auto request = body(in, out);
    if (!request) return;
    // A missing "members" counts as an empty list, so a group can be asked for without inviting
    // anyone; a list with one bad id is refused below.
    const auto members = uidsOf(request->value("members", json::array()));
    // A missing name becomes null and fails the is_string test below, which makes "gname" the one
    // required field. The introduction and the two policies have defaults: "", 1 and 0.
    const auto name = request->value("gname", json());
    // value() returns by value; binding the result to a const reference keeps it alive until the
    // end of the function.
    const auto& intro = request->value("introduction", json(""));
    const auto& requestPolicy = request->value("request_policy", json(1));
    const auto& invitePolicy = request->value("invite_policy", json(0));
    if (!members || !name.is_string() || !intro.is_string() || !requestPolicy.is_number_integer() ||
        !invitePolicy.is_number_integer())
      return refuse(out, 400, "IMG/INVALID_ARGUMENT",
                    "gname, introduction, policies or members are malformed");
    DevDirectory::Group made;
    const auto outcome = directory.createGroup(uid, name.get<std::string>(), intro.get<std::string>(),
                                               requestPolicy.get<std::int64_t>(),
                                               invitePolicy.get<std::int64_t>(), *members, &made);
    // The hook runs only for a group that was really made, and before the response is filled in,
    // so its work is finished when the client hears of the new group.
    if (!outcome && groupMade) groupMade(made.gid);
    // `detail` must not run after a refusal: `made` starts out without members, and `detail` reads
    // the first one.
    answer(out, outcome, outcome ? json::object() : detail(made));
  }

  // The groups proposed to join: those one is not in, a page at a time.
  void recommended(const httplib::Request& in, httplib::Response& out) const {
    const auto uid = DevHttp::signedUser(sessions, in, out);
    if (uid == 0) return;
    const auto page = pageAsked(in, out);
    if (!page) return;
    // These groups are shown with their full detail although the user is in none of them.
    const auto groups = directory.groupsWithout(uid);
    DevHttp::answer(out, 200, pageOf(groups, *page, [&](const auto& row) { return detail(row); }));
  }

  // The groups a person finds by number (the group's id) or by a keyword its name holds, in any
  // case, his own and the others alike, a page at a time.
  void search(const httplib::Request& in, httplib::Response& out) const {
    const auto uid = DevHttp::signedUser(sessions, in, out);
    if (uid == 0) return;
    const auto page = pageAsked(in, out);
    if (!page) return;
    // This local text hides the function `number` for the rest of the handler. It stays a text
    // because it is compared as one below.
    const auto number = in.get_param_value("gno");
    const auto keyword = lowered(in.get_param_value("keyword"));
    // Equal emptiness means both or neither were given; either is refused. A parameter that is
    // present but empty counts as not given.
    if (number.empty() == keyword.empty())
      return refuse(out, 400, "IMG/INVALID_ARGUMENT", "a search has either a group number or a keyword");
    // The user's own groups and all the others together make up the searched set; the directory
    // splits them by membership, so no group should come twice.
    auto groups = directory.groupsOf(uid);
    for (auto& g : directory.groupsWithout(uid))
      groups.push_back(std::move(g));
    // Joining two lists leaves the ids out of order. Sorting by id puts a group at the same place
    // whoever searches, so consecutive "$offset" pages fit together.
    std::sort(groups.begin(), groups.end(), [](const auto& a, const auto& b) { return a.gid < b.gid; });
    std::vector<DevDirectory::Group> found;
    // A number must match the id's digits exactly: "12" finds neither group 123 nor, written
    // "012", group 12. A keyword matches anywhere in the name: "dev" finds "My DevTeam".
    for (auto& g : groups)
      if (number.empty() ? lowered(g.name).find(keyword) != std::string::npos
                         : std::to_string(g.gid) == number)
        found.push_back(std::move(g));
    DevHttp::answer(out, 200, pageOf(found, *page, [&](const auto& row) { return detail(row); }));
  }

  // Any signed-in user reads a group's detail, as a search would show it.
  void show(const httplib::Request& in, httplib::Response& out) const {
    // Only the signature matters here. Membership is not asked, so the caller's id is not kept.
    if (DevHttp::signedUser(sessions, in, out) == 0) return;
    const auto gid = gidAt(in, out, 1);
    if (!gid) return;
    const auto g = directory.group(*gid);
    if (!g) return refuse(out, 404, "IMG/GROUP_NOT_FOUND", "no such group");
    DevHttp::answer(out, 200, detail(*g));
  }

  // The fields the app changes, each of its type: every one given is kept, together; a field
  // the service does not know, or one of the wrong type, refuses the whole change.
  void change(const httplib::Request& in, httplib::Response& out) const {
    const auto caller = callerInGroup(in, out);
    if (!caller) return;
    const auto [uid, gid] = *caller;
    const auto request = body(in, out);
    if (!request) return;
    // Fields are gathered here first and reach the directory in one call after the loop, so a bad
    // field found late leaves the group untouched.
    DevDirectory::GroupEdit edit;
    for (const auto& [key, value] : request->items()) {
      if ((key == "gname" || key == "introduction") && value.is_string()) {
        (key == "gname" ? edit.name : edit.introduction) = value.get<std::string>();
      } else if ((key == "request_policy" || key == "invite_policy") && value.is_number_integer()) {
        (key == "request_policy" ? edit.requestPolicy : edit.invitePolicy) = value.get<std::int64_t>();
      } else {
        return refuse(out, 400, "IMG/INVALID_ARGUMENT",
                      "a change holds gname and introduction (texts), request_policy and invite_policy "
                      "(numbers); " +
                          key + " is not one of them");
      }
    }
    DevDirectory::Group changed;
    const auto outcome = directory.change(uid, gid, edit, &changed);
    // As in `create`, the detail is written only on success, since `changed` starts out without
    // members.
    answer(out, outcome, outcome ? json::object() : detail(changed));
  }

  // {"uri": the member who becomes the owner}.
  void transfer(const httplib::Request& in, httplib::Response& out) const {
    const auto caller = callerInGroup(in, out);
    if (!caller) return;
    const auto [uid, gid] = *caller;
    const auto request = body(in, out);
    if (!request) return;
    // Wraps the single value in a list to reuse the id rules of `uidsOf`. The list always has one
    // item, so front() below is there whenever `to` is. A missing "uri" becomes null and is
    // refused.
    const auto to = uidsOf(json::array({request->value("uri", json())}));
    if (!to) return refuse(out, 400, "IMG/INVALID_ARGUMENT", "uri names the member who becomes the owner");
    answer(out, directory.transferOwner(uid, gid, to->front()), json::object());
  }

  // {"uris": the members who become administrators}.
  void addAdmins(const httplib::Request& in, httplib::Response& out) const {
    const auto caller = callerInGroup(in, out);
    if (!caller) return;
    const auto [uid, gid] = *caller;
    const auto request = body(in, out);
    if (!request) return;
    // Here a missing "uris" becomes null, which is no list, and is refused, unlike "members" in
    // `create`.
    const auto members = uidsOf(request->value("uris", json()));
    if (!members) return refuse(out, 400, "IMG/INVALID_ARGUMENT", "uris is a list of user ids");
    answer(out, directory.addAdmins(uid, gid, *members), json::object());
  }

  void removeAdmin(const httplib::Request& in, httplib::Response& out) const {
    const auto caller = callerInGroup(in, out);
    if (!caller) return;
    const auto [uid, gid] = *caller;
    // The member comes from the second capture, after the group: "/groups/42/admins/7" gives
    // member 7 of group 42.
    const auto member = number(in.matches[2]);
    if (!member) return refuse(out, 400, "IMG/INVALID_ARGUMENT", "a member id is a whole number");
    answer(out, directory.removeAdmin(uid, gid, *member), json::object());
  }

  void dismiss(const httplib::Request& in, httplib::Response& out) const {
    const auto uid = DevHttp::signedUser(sessions, in, out);
    if (uid == 0) return;
    if (const auto gid = gidAt(in, out, 1)) answer(out, directory.dismiss(uid, *gid), json::object());
  }

  void invite(const httplib::Request& in, httplib::Response& out) const {
    const auto caller = callerInGroup(in, out);
    if (!caller) return;
    const auto [uid, gid] = *caller;
    const auto request = body(in, out);
    if (!request) return;
    const auto invitees = uidsOf(request->value("uris", json()));
    if (!invitees) return refuse(out, 400, "IMG/INVALID_ARGUMENT", "uris is a list of user ids");
    std::vector<std::uint64_t> added;
    // `added` receives those the directory reports as taken in, so the answer names them and not
    // all who were asked. On a refusal the list is dropped by `answer`.
    const auto outcome = directory.invite(uid, gid, *invitees, &added);
    json accepted = json::array();
    for (const auto a : added)
      accepted.push_back(std::to_string(a));
    answer(out, outcome, {{"accepted", std::move(accepted)}});
  }

  void removeMember(const httplib::Request& in, httplib::Response& out) const {
    const auto caller = callerInGroup(in, out);
    if (!caller) return;
    const auto [uid, gid] = *caller;
    const auto member = number(in.matches[2]);
    if (!member) return refuse(out, 400, "IMG/INVALID_ARGUMENT", "a member id is a whole number");
    answer(out, directory.removeMember(uid, gid, *member), json::object());
  }

  // Members read the member list.
  void members(const httplib::Request& in, httplib::Response& out) const {
    const auto caller = callerInGroup(in, out);
    if (!caller) return;
    const auto [uid, gid] = *caller;
    const auto g = directory.group(gid);
    // Existence is tested before membership, so an unknown group gives 404 and a known one the
    // caller is outside of gives 403.
    if (!g) return refuse(out, 404, "IMG/GROUP_NOT_FOUND", "no such group");
    if (std::find(g->members.begin(), g->members.end(), uid) == g->members.end())
      return refuse(out, 403, "IMG/NOT_MEMBER_DENIED", "only members read the members");
    // Each member stands at the revision of its last change, as the member sync tells it.
    std::map<std::uint64_t, DevDirectory::MemberChange> standing;
    // Asking from revision 0 brings the changes from the start. Where a member appears more than
    // once, the later row overwrites the earlier one in the map.
    for (const auto& change : directory.memberChangesSince(gid, 0))
      standing[change.uid] = change;
    json items = json::array();
    for (const auto member : g->members)
      items.push_back(memberJSON(standing[member]));
    // This list is not paged: "$offset" and "$limit" are not read, and "total" equals the number
    // of items.
    DevHttp::answer(out, 200, {{"total", g->members.size()}, {"items", std::move(items)}});
  }

  // One member's record, as a member reads it on the group's settings.
  void member(const httplib::Request& in, httplib::Response& out) const {
    const auto gid = readableGroup(in, out);
    if (!gid) return;
    const auto wanted = number(in.matches[2]);
    if (!wanted) return refuse(out, 400, "IMG/INVALID_ARGUMENT", "a member id is a whole number");
    // `readableGroup` returns only the id, so the group is fetched again and must be tested again
    // before its members are read.
    const auto g = directory.group(*gid);
    if (!g || std::find(g->members.begin(), g->members.end(), *wanted) == g->members.end())
      return refuse(out, 404, "IMG/MEMBER_NOT_FOUND", "not a member");
    for (const auto& change : directory.memberChangesSince(*gid, 0))
      if (change.uid == *wanted) return DevHttp::answer(out, 200, memberJSON(change));
    // Reached when no recorded change names the member. The answer is then built from the group
    // itself: the id and the present grade, with the other fields at their defaults.
    DevDirectory::MemberChange standing;
    standing.uid = *wanted;
    standing.grade = DevDirectory::gradeOf(*g, *wanted);
    DevHttp::answer(out, 200, memberJSON(standing));
  }

  // A person asks to join, with a note: {"result": 1 joined, 2 waiting for the owner, 3 refused}.
  void requestJoin(const httplib::Request& in, httplib::Response& out) const {
    const auto caller = callerInGroup(in, out);
    if (!caller) return;
    const auto [uid, gid] = *caller;
    // An empty body is allowed because the note is optional; `body` would refuse it as malformed
    // JSON. A body that is present must still be an object.
    const auto request = in.body.empty() ? std::optional<json>(json::object()) : body(in, out);
    if (!request) return;
    const auto note = request->value("note", json(""));
    if (!note.is_string()) return refuse(out, 400, "IMG/INVALID_ARGUMENT", "a note is a text");
    // Set by the directory when the request is accepted for handling; the starting 0 does not
    // reach the client on a refusal, because `answer` then drops the object.
    int result = 0;
    const auto outcome = directory.requestJoin(uid, gid, note.get<std::string>(), &result);
    answer(out, outcome, {{"result", result}});
  }

  // A page of what `fetch` gives a signed-in user of the group in the address, or its refusal.
  template <class Row, class Fetch, class ToJSON>
  void groupPage(const httplib::Request& in, httplib::Response& out, const Fetch& fetch,
                 const ToJSON& toJSON) const {
    const auto caller = callerInGroup(in, out);
    if (!caller) return;
    const auto [uid, gid] = *caller;
    const auto page = pageAsked(in, out);
    if (!page) return;
    // `Row` appears in no parameter, so callers must name it; the other two types are deduced.
    // `fetch` fills this list and returns an Outcome, and the page is cut only afterwards, so
    // "total" counts all rows.
    std::vector<Row> all;
    if (const auto refused = fetch(uid, gid, &all))
      return refuse(out, refused->status, refused->code, refused->message);
    DevHttp::answer(out, 200, pageOf(all, *page, toJSON));
  }

  // The requests waiting on the owner's group, a page at a time.
  void joinRequests(const httplib::Request& in, httplib::Response& out) const {
    groupPage<DevDirectory::JoinRequest>(
        in, out, [&](auto uid, auto gid, auto* all) { return directory.joinRequests(uid, gid, all); },
        [](const auto& row) {
          // The status is a fixed 0: the rows listed here are requests still waiting.
          return json({{"uri", std::to_string(row.uid)}, {"status", 0}, {"note", row.note}});
        });
  }

  // The owner's answer to one request: {"agree": 1 or 0}.
  void answerJoin(const httplib::Request& in, httplib::Response& out) const {
    const auto caller = callerInGroup(in, out);
    if (!caller) return;
    const auto [uid, gid] = *caller;
    const auto applicant = number(in.matches[2]);
    if (!applicant) return refuse(out, 400, "IMG/INVALID_ARGUMENT", "an applicant id is a whole number");
    const auto request = body(in, out);
    if (!request) return;
    const auto agree = request->value("agree", json());
    // The comparison is by JSON type as well as value: true, "1" and a missing field, which
    // becomes null, all differ from both 0 and 1 and are refused. An answer is thus never assumed.
    if (agree != 0 && agree != 1) return refuse(out, 400, "IMG/INVALID_ARGUMENT", "agree is 1 or 0");
    answer(out, directory.answerJoin(uid, gid, *applicant, agree == 1), json::object());
  }

  // The group's member list is read by members only; nothing after the refusal.
  std::optional<std::uint64_t> readableGroup(const httplib::Request& in, httplib::Response& out) const {
    // The checks go from signature to id, to existence (404), to membership (403). A returned id
    // therefore means that the group existed and the caller was in it at that moment.
    const auto uid = DevHttp::signedUser(sessions, in, out);
    if (uid == 0) return std::nullopt;
    const auto gid = gidAt(in, out, 1);
    if (!gid) return std::nullopt;
    const auto g = directory.group(*gid);
    if (!g) {
      refuse(out, 404, "IMG/GROUP_NOT_FOUND", "no such group");
      return std::nullopt;
    }
    if (std::find(g->members.begin(), g->members.end(), uid) == g->members.end()) {
      refuse(out, 403, "IMG/NOT_MEMBER_DENIED", "only members read the members");
      return std::nullopt;
    }
    return gid;
  }

  void memberRevision(const httplib::Request& in, httplib::Response& out) const {
    if (const auto gid = readableGroup(in, out))
      DevHttp::answer(out, 200, {{"member_rev", directory.memberRevision(*gid)}});
  }

  // The member changes since "rev", at most "$limit" a page; "e" marks the last page.
  void memberIncrement(const httplib::Request& in, httplib::Response& out) const {
    const auto gid = readableGroup(in, out);
    if (!gid) return;
    const auto rev = in.has_param("rev") ? number(in.get_param_value("rev")) : std::uint64_t{0};
    const auto limit =
        in.has_param("$limit") ? number(in.get_param_value("$limit")) : std::uint64_t{kMaxPage};
    // A limit of 0 is refused here, though `pageAsked` lets it pass: with changes waiting it would
    // give an empty page with "e" 0 each time, and a client following the pages would never get
    // on.
    if (!rev || !limit || *limit == 0)
      return refuse(out, 400, "IMG/INVALID_ARGUMENT", "rev and $limit are whole numbers");
    const auto changes = directory.memberChangesSince(*gid, *rev);
    // The smallest of what there is, what was asked for and kMaxPage. Five changes with "$limit" 2
    // give two rows and "e" 0; two changes give two rows and "e" 1. No changes at all also give
    // "e" 1, since 0 equals 0.
    const auto page = std::min<std::size_t>({changes.size(), *limit, kMaxPage});
    json items = json::array();
    for (std::size_t i = 0; i < page; ++i)
      items.push_back(
          {{"rev", changes[i].revision}, {"action", changes[i].action}, {"info", memberJSON(changes[i])}});
    DevHttp::answer(out, 200, {{"items", std::move(items)}, {"e", page == changes.size() ? 1 : 0}});
  }

  // A page of the group's notices, the newest first; members only.
  void noticePage(const httplib::Request& in, httplib::Response& out) const {
    groupPage<DevDirectory::GroupNotice>(
        in, out, [&](auto uid, auto gid, auto* all) { return directory.notices(uid, gid, all); },
        [&](const auto& row) { return noticeJSON(row); });
  }

  // The notice's text from a {"content"} body, or nothing after the refusal.
  std::optional<std::string> noticeText(const httplib::Request& in, httplib::Response& out) const {
    const auto request = body(in, out);
    if (!request) return std::nullopt;
    // The key is tested first because reading a missing key with [] from a const JSON object is
    // undefined. An empty text passes; whether it makes a notice is up to the directory.
    if (!request->contains("content") || !(*request)["content"].is_string()) {
      refuse(out, 400, "IMG/INVALID_ARGUMENT", "a notice is {\"content\": text}");
      return std::nullopt;
    }
    return (*request)["content"].get<std::string>();
  }

  std::optional<std::uint32_t> noticeIdAt(const httplib::Request& in, httplib::Response& out) const {
    const auto id = number(in.matches[2]);
    // The range is tested before the cast below: 4294967296 would otherwise wrap to 0 and name a
    // different notice.
    if (!id || *id > UINT32_MAX) {
      refuse(out, 400, "IMG/INVALID_ARGUMENT", "a notice id is a whole number");
      return std::nullopt;
    }
    return static_cast<std::uint32_t>(*id);
  }

  void postNotice(const httplib::Request& in, httplib::Response& out) const {
    const auto caller = callerInGroup(in, out);
    if (!caller) return;
    const auto [uid, gid] = *caller;
    const auto content = noticeText(in, out);
    if (!content) return;
    DevDirectory::GroupNotice made;
    // The time comes from the session store's clock as ISO text and is passed in, so the directory
    // needs no clock for it.
    const auto outcome =
        directory.postNotice(uid, gid, *content, DevUserCenter::isoTime(sessions.now()), &made);
    answer(out, outcome, outcome ? json::object() : noticeJSON(made));
  }

  void changeNotice(const httplib::Request& in, httplib::Response& out) const {
    const auto caller = callerInGroup(in, out);
    if (!caller) return;
    const auto [uid, gid] = *caller;
    // The id is checked before the body, so a request with both wrong is refused for its id.
    const auto id = noticeIdAt(in, out);
    if (!id) return;
    const auto content = noticeText(in, out);
    if (!content) return;
    DevDirectory::GroupNotice changed;
    const auto outcome = directory.changeNotice(uid, gid, *id, *content, &changed);
    answer(out, outcome, outcome ? json::object() : noticeJSON(changed));
  }

  void deleteNotice(const httplib::Request& in, httplib::Response& out) const {
    const auto caller = callerInGroup(in, out);
    if (!caller) return;
    const auto [uid, gid] = *caller;
    if (const auto id = noticeIdAt(in, out))
      answer(out, directory.deleteNotice(uid, gid, *id), json::object());
  }

  void other(const httplib::Request& in, httplib::Response& out) const {
    // An unsigned caller gets the signature refusal rather than this 404, so unknown addresses
    // answer like the known ones.
    if (DevHttp::signedUser(sessions, in, out) == 0) return;
    refuse(out, 404, "IMG/NOT_FOUND", "the development backend does not serve this address");
  }
};

DevGroupService::DevGroupService(DevDirectory& directory, DevSessions& sessions, std::uint16_t port)
    : impl_(std::make_unique<Impl>(directory, sessions)) {
  auto& server = impl_->http.server;
  // The handlers capture this bare pointer. It stays valid because Impl lives on the heap under
  // `impl_` and the destructor stops the server before releasing it.
  const auto* impl = impl_.get();
  // Stands for any version text. It has no parentheses, so captures are counted after it: in
  // "/v1/groups/42/members/7" matches[1] is "42" and matches[2] is "7". Adding a group here would
  // shift the index in every handler.
  const std::string api = "/[^/]+";
  server.Get(api + "/sync/entities/([^/]+)/groups",
             [impl](const auto& in, auto& out) { impl->increment(in, out); });
  server.Get(api + "/sync/entities/([^/]+)", [impl](const auto& in, auto& out) { impl->revision(in, out); });
  server.Get(api + "/sync/groups/([^/]+)/members",
             [impl](const auto& in, auto& out) { impl->memberIncrement(in, out); });
  server.Get(api + "/sync/groups/([^/]+)",
             [impl](const auto& in, auto& out) { impl->memberRevision(in, out); });
  // An unbound group id leaves the trailing "/".
  server.Get(api + "/entities/([^/]+)/groups/?", [impl](const auto& in, auto& out) { impl->list(in, out); });
  // The second capture needs at least one character, so ".../groups/" cannot land here and goes to
  // the list above.
  server.Get(api + "/entities/([^/]+)/groups/([^/]+)",
             [impl](const auto& in, auto& out) { impl->one(in, out); });
  server.Delete(api + "/entities/([^/]+)/groups/([^/]+)",
                [impl](const auto& in, auto& out) { impl->quit(in, out); });
  server.Get(api + "/recom/groups", [impl](const auto& in, auto& out) { impl->recommended(in, out); });
  server.Get(api + "/groups/?", [impl](const auto& in, auto& out) { impl->search(in, out); });
  server.Post(api + "/groups/?", [impl](const auto& in, auto& out) { impl->create(in, out); });
  server.Get(api + "/groups/([^/]+)", [impl](const auto& in, auto& out) { impl->show(in, out); });
  server.Patch(api + "/groups/([^/]+)", [impl](const auto& in, auto& out) { impl->change(in, out); });
  server.Delete(api + "/groups/([^/]+)", [impl](const auto& in, auto& out) { impl->dismiss(in, out); });
  server.Post(api + "/groups/([^/]+)/content/session",
              [impl](const auto& in, auto& out) { impl->shareSession(in, out); });
  server.Post(api + "/groups/([^/]+)/invitees", [impl](const auto& in, auto& out) { impl->invite(in, out); });
  server.Get(api + "/groups/([^/]+)/members/?",
             [impl](const auto& in, auto& out) { impl->members(in, out); });
  server.Get(api + "/groups/([^/]+)/members/([^/]+)",
             [impl](const auto& in, auto& out) { impl->member(in, out); });
  // An unbound member leaves the trailing "/".
  server.Post(api + "/groups/([^/]+)/requests/?",
              [impl](const auto& in, auto& out) { impl->requestJoin(in, out); });
  server.Get(api + "/groups/([^/]+)/requests/?",
             [impl](const auto& in, auto& out) { impl->joinRequests(in, out); });
  server.Patch(api + "/groups/([^/]+)/requests/([^/]+)",
               [impl](const auto& in, auto& out) { impl->answerJoin(in, out); });
  // An unbound notice id leaves the trailing "/".
  server.Get(api + "/groups/([^/]+)/notices/?",
             [impl](const auto& in, auto& out) { impl->noticePage(in, out); });
  server.Post(api + "/groups/([^/]+)/notices/?",
              [impl](const auto& in, auto& out) { impl->postNotice(in, out); });
  server.Patch(api + "/groups/([^/]+)/notices/([^/]+)",
               [impl](const auto& in, auto& out) { impl->changeNotice(in, out); });
  server.Delete(api + "/groups/([^/]+)/notices/([^/]+)",
                [impl](const auto& in, auto& out) { impl->deleteNotice(in, out); });
  server.Delete(api + "/groups/([^/]+)/members/([^/]+)",
                [impl](const auto& in, auto& out) { impl->removeMember(in, out); });
  server.Put(api + "/groups/([^/]+)/owner", [impl](const auto& in, auto& out) { impl->transfer(in, out); });
  server.Post(api + "/groups/([^/]+)/admins/?",
              [impl](const auto& in, auto& out) { impl->addAdmins(in, out); });
  server.Delete(api + "/groups/([^/]+)/admins/([^/]+)",
                [impl](const auto& in, auto& out) { impl->removeAdmin(in, out); });
  // Comes after all the routes: once listening, requests may arrive on other threads, and the
  // route table must not change under them.
  impl_->http.listen(
      port, "group service",
      [impl](const httplib::Request& in, httplib::Response& out) { impl->other(in, out); },
      DevUserCenter::kMaxBody);
}

DevGroupService::~DevGroupService() {
  // Must come before Impl is destroyed. The hooks are declared after `http` and so are destroyed
  // before it; a handler still running then would call into a dead hook.
  impl_->http.stop();
}

// Replaces any earlier hook. An empty function is accepted and switches file sessions off again.
void DevGroupService::setGroupSessions(GroupSessions sessions) {
  impl_->groupSessions = std::move(sessions);
}

// Groups made before this call are not reported afterwards; the hook hears only of those that
// `create` makes from then on.
void DevGroupService::setGroupMade(GroupMade made) {
  impl_->groupMade = std::move(made);
}

std::uint16_t DevGroupService::port() const {
  return impl_->http.port();
}

std::string DevGroupService::baseUrl() const {
  return impl_->http.baseUrl();
}
