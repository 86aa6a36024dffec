/*
 * Serves a forum over HTTP: sections, their members, posts, replies, reports, timelines and the
 * unread count, all held in one in-memory state that is saved to a file. The constructor ties each
 * address pattern to a handler of Impl. A handler first asks for the signed-in user, where 0 means
 * the refusal is already answered, then checks the query or body, takes the one mutex, looks up
 * the section or post, checks the caller's role and only then changes anything. Accepted changes
 * end in done(), which saves the state before answering, while plain reads answer directly.
 * Deleted posts and replies stay in the state with a flag, so lookups can tell "deleted" from
 * "never existed".
 */
#include "devbackend/DevForumService.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <limits>
#include <mutex>
#include <optional>

#include "devbackend/DevAvatars.h"
#include "devbackend/DevForumState.h"
#include "devbackend/DevHttp.h"
#include "devbackend/DevPictures.h"
#include "devbackend/DevRequestParts.h"
#include "foundation/ZXUWriteAnswer.h"
#include "platform/base/Text.h"

namespace {

using dev_request::wholeNumber;

using json = nlohmann::json;
using State = DevForumState;

// Used when a list request gives no size or a size of 0. A larger size is honoured only up to
// kMaxPage.
constexpr std::uint32_t kDefaultPage = 20;

// A query number, or nothing when it is present and not a whole number.
std::optional<std::uint64_t> number(const httplib::Request& in, const char* name, std::uint64_t fallback) {
  if (!in.has_param(name)) return fallback;
  const std::string text = in.get_param_value(name);
  std::uint64_t value = 0;
  // from_chars stops at the first character it cannot use, so the end pointer must be compared as
  // well: "20x" parses 20 but leaves "x" and is refused. An empty value, a minus sign and a number
  // beyond 64 bits give an error code and are refused too. Only a missing parameter gets the
  // fallback.
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// A text member of a body: "" when missing or null; false when it is something else.
bool text(const json& body, const char* key, std::string& out) {
  // The body must be a JSON object here, which Impl::body() has checked. Since missing and null
  // both come out as "", a caller that must tell "not given" from "given empty" has to look at the
  // body itself, as readSection does for partial edits.
  const auto it = body.find(key);
  if (it == body.end() || it->is_null()) {
    out.clear();
    return true;
  }
  if (!it->is_string()) return false;
  out = it->get<std::string>();
  return true;
}

std::string trimmed(const std::string& text) {
  return plat::text::trimWhitespaceAndNewlines(text);
}

// The limit is inclusive and counts UTF-16 units, not bytes or visible characters. A character
// outside the basic plane, such as most emoji, takes two units, so 26 of them make 52 and fail a
// limit of 50, while 50 Chinese characters from the basic plane pass it.
bool longerThan(const std::string& text, std::size_t units) {
  return plat::text::utf16Length(text) > units;
}

// The ids of a batch body's list member; nothing when it is no list of texts or too long.
std::optional<std::vector<std::string>> idList(const json& body, const char* key) {
  const auto it = body.find(key);
  // The size is checked before any id is copied. One element that is not a text refuses the whole
  // list, so a batch is never answered for part of a malformed request. An empty list is accepted
  // and duplicates are kept.
  if (it == body.end() || !it->is_array() || it->size() > DevForumService::kMaxIds) return std::nullopt;
  std::vector<std::string> ids;
  for (const auto& id : *it) {
    if (!id.is_string()) return std::nullopt;
    ids.push_back(id.get<std::string>());
  }
  return ids;
}

// Cuts one page out of rows that are already filtered and sorted. "total" is the number of rows
// passed in and "count" the number on this page: 45 rows with offset 40 and limit 20 give total 45
// and count 5. An offset past the end gives an empty list, not an error.
json page(const std::vector<json>& all, std::uint64_t offset, std::uint64_t limit) {
  json items = json::array();
  // Comparing i - offset with the limit, instead of i with offset + limit, keeps the test right
  // even for an offset so large that the sum would wrap.
  for (std::uint64_t i = offset; i < all.size() && i - offset < limit; ++i)
    items.push_back(all[i]);
  // Taken before the items are moved into the answer; afterwards the array can no longer be
  // counted on to hold them.
  const auto count = items.size();
  return {{"total", all.size()}, {"count", count}, {"items", std::move(items)}};
}

}  // namespace

// Holds the state and the handlers. The seed and the sessions are kept by reference and must
// outlive it; content may be null. The mutex is not recursive, so it matters who locks:
// sectionPage, postPage and batch take it themselves and must be called without it, while
// readSection, livePost, liveSection, timeline, repliesTo and done expect the caller to hold it.
// Pointers that the lookups return lead into the state and are good only under that lock.
struct DevForumService::Impl {
  const DevSeed& seed;
  DevSessions& sessions;
  const std::filesystem::path stateFile;
  DevContentService* content;
  DevForumService::MentionSink mentions;
  DevHttpServer http;

  mutable std::mutex mutex;  // guards the state
  State state;

  // A state that loads is used as it is, and neither the seed's sections nor their pictures are
  // made again. Otherwise the state is built from the seed, and the pictures are drawn before the
  // first save so that their ids are in the file from the start.
  Impl(const DevSeed& s, DevSessions& store, std::filesystem::path file, DevContentService* c)
      : seed(s), sessions(store), stateFile(std::move(file)), content(c) {
    if (auto kept = State::load(stateFile, seed)) {
      state = std::move(*kept);
    } else {
      state = State::fromSeed(seed, nowMs());
      drawSectionPictures();
      ZXU_LOG_IF_NOT_WRITTEN(state.save(stateFile), "the development forum keeps its state in memory");
    }
  }

  // Each seeded section its own picture (a board on a band of colour), kept in the content
  // service as a section's picture is.
  void drawSectionPictures() {
    // Pictures are optional: with no content service, or when drawing or storing one fails, the
    // section just keeps an empty image id and start-up goes on.
    if (!content) return;
    const std::string folder = "/" + std::string(DevAvatars::kInstance) + "/forum";
    for (auto& section : state.sections) {
      if (!section.imageId.empty()) continue;
      const std::string name = "section-" + std::to_string(section.fid) + ".png";
      const std::string png =
          DevPictures::png("board", "art", "section" + std::to_string(section.fid), 80, 80);
      // The section gets its picture id only after the content service has taken the file and can
      // find it again by path, so an id never stands for a failed upload.
      if (png.empty() || !content->put(folder, name, "image/png", png)) continue;
      if (const auto entry = content->entryAt(folder + "/" + name)) section.imageId = entry->dentryId;
    }
  }

  // Time comes from the session store's clock rather than straight from the system, so the stamps
  // on posts and memberships agree with the time given to refusals.
  std::int64_t nowMs() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(sessions.now().time_since_epoch()).count();
  }

  void refuse(httplib::Response& out, int status, const std::string& code, const std::string& message) const {
    DevHttp::refuse(out, status, code, message, sessions.now());
  }
  void invalid(httplib::Response& out, const std::string& message) const {
    refuse(out, 400, "FORUM/INVALID_ARGUMENT", message);
  }
  void forbidden(httplib::Response& out, const std::string& message) const {
    refuse(out, 403, "FORUM/FORBIDDEN", message);
  }

  // The body as a JSON object, or nothing after answering the refusal.
  std::optional<json> body(const httplib::Request& in, httplib::Response& out) const {
    // The last argument turns exceptions off, so malformed text comes back as a discarded value
    // and becomes a 400 answer. Valid JSON of another kind, such as a list or a bare number, is
    // refused too, because the field readers look up members by key.
    auto parsed = json::parse(in.body, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
      invalid(out, "the body is no JSON object");
      return std::nullopt;
    }
    return parsed;
  }

  // The page a page-style list asks for (page from 0, size 0 the default), or nothing after
  // answering the refusal.
  std::optional<std::pair<std::uint64_t, std::uint64_t>> pageOf(const httplib::Request& in,
                                                                httplib::Response& out) const {
    const auto number_ = number(in, "page", 0);
    auto size = number(in, "size", kDefaultPage);
    // Bounding the page to 32 bits keeps page times limit within 64 bits for any limit below 2^32,
    // so the offset cannot wrap round to the start of the list.
    if (!number_ || !size || *number_ > std::numeric_limits<std::uint32_t>::max()) {
      invalid(out, "page and size are whole numbers");
      return std::nullopt;
    }
    if (*size == 0) size = kDefaultPage;
    // The offset is built from the capped limit, not from the size asked for. A client asking for
    // more than kMaxPage therefore still gets pages that join without gaps: page 1 starts exactly
    // where the shortened page 0 ended.
    const std::uint64_t limit = std::min<std::uint64_t>(*size, kMaxPage);
    return std::pair{*number_ * limit, limit};
  }

  // A cursor list's limit under `key` (0 or none: the default), or nothing after the refusal.
  std::optional<std::uint64_t> limitOf(const httplib::Request& in, httplib::Response& out,
                                       const char* key) const {
    // The name of the limit parameter differs between addresses ("$limit" or "limit"), so the
    // caller passes it, and the refusal names the one that was expected.
    const auto limit = number(in, key, kDefaultPage);
    if (!limit) {
      invalid(out, std::string(key) + " is a whole number");
      return std::nullopt;
    }
    return std::min<std::uint64_t>(*limit == 0 ? kDefaultPage : *limit, kMaxPage);
  }

  // Whether the uid of the address is the signed-in user's; refused otherwise.
  bool own(const httplib::Request& in, httplib::Response& out, std::uint64_t uid) const {
    // The first captured part of the address is the uid. One that is no whole number is refused
    // the same way as another user's, with 403, so callers can simply return on false.
    const auto named = wholeNumber(in.matches[1]);
    if (named && *named == uid) return true;
    forbidden(out, "only the signed-in user's own list is served");
    return false;
  }

  // Saves after a done write (under the lock) and answers it.
  void done(httplib::Response& out, const json& answer) const {
    // Runs with the mutex held, so the file matches the state that the answer describes. A failed
    // save is logged and the client still gets its 200: the change stands in memory, though a
    // restart would then not find it.
    ZXU_LOG_IF_NOT_WRITTEN(state.save(stateFile), "the development forum keeps its state in memory");
    DevHttp::answer(out, 200, answer);
  }

  // The post an address names, or nothing after answering the error the client reads.
  State::Post* livePost(httplib::Response& out, const std::string& id) {
    auto* p = state.postById(id);
    if (!p) refuse(out, 404, "FORUM/POST_NOT_FOUND", "no such post");
    if (p && p->deleted) refuse(out, 404, "FORUM/POST_DEL", "the post was deleted");
    return p && !p->deleted ? p : nullptr;
  }

  State::Section* liveSection(httplib::Response& out, const std::string& id) {
    auto* s = state.sectionById(id);
    if (!s) refuse(out, 404, "FORUM/FORUM_NOT_FOUND", "no such section");
    return s;
  }

  // ---- Sections

  // The section fields of a body into `s`; only those present when `partial`. False after
  // answering the refusal; `s` may then be half changed, so callers pass a copy.
  bool readSection(const json& in, State::Section& s, bool partial, httplib::Response& out) const {
    // All the texts are read into locals before any is assigned, so a field of the wrong kind is
    // refused before the section changes at all.
    std::string name, intro, image, tags, category, addition;
    if (!text(in, "name", name) || !text(in, "intro", intro) || !text(in, "image_id", image) ||
        !text(in, "tag_list", tags) || !text(in, "category", category) || !text(in, "addition", addition)) {
      invalid(out, "the section's fields are texts");
      return false;
    }
    // Decides whether a field is assigned. A new section takes all of them, with missing texts as
    // "". An edit takes only members that are there and not null, so leaving out "intro" keeps the
    // old one, while sending "" clears it.
    const auto present = [&](const char* key) {
      return !partial || (in.contains(key) && !in[key].is_null());
    };
    if (present("name")) s.name = trimmed(name);
    if (present("intro")) s.intro = intro;
    if (present("image_id")) s.imageId = image;
    if (present("tag_list")) s.tags = tags;
    if (present("category")) s.category = category;
    if (present("addition")) s.addition = addition;
    if (present("chk")) {
      auto chk = in.value("chk", json(0));
      if (chk.is_null()) chk = 0;
      if (!chk.is_number_unsigned() || chk.get<std::uint64_t>() > 1) {
        invalid(out, "chk is 0 or 1");
        return false;
      }
      s.check = chk.get<std::uint32_t>();
    }
    // Checks the merged section, not just the fields sent, so an edit that blanks the name is
    // refused as a nameless new section is. The name was trimmed before, so one made of spaces
    // counts as empty. The tag list shares the introduction's limit.
    if (s.name.empty() || longerThan(s.name, kMaxSectionName) || longerThan(s.intro, kMaxIntro) ||
        longerThan(s.tags, kMaxIntro)) {
      invalid(out, "a section needs a name of at most 50 characters and an introduction of at most 500");
      return false;
    }
    if (!s.category.empty() && !state.category(s.category)) {
      invalid(out, "no such category");
      return false;
    }
    // Skipping the section's own fid lets an edit send its unchanged name. The comparison is
    // exact, so "Chess" and "chess" can exist side by side.
    for (const auto& other : state.sections)
      if (other.fid != s.fid && other.name == s.name) {
        refuse(out, 400, "FORUM/FORUM_NAME_EXISTS", "a section of this name exists");
        return false;
      }
    return true;
  }

  void createSection(const httplib::Request& in, httplib::Response& out) {
    const auto uid = DevHttp::signedUser(sessions, in, out);
    if (uid == 0) return;
    const auto fields = body(in, out);
    if (!fields) return;
    // Taken before readSection, because that reads the categories and the other sections' names.
    // Holding it until the section is stored keeps two requests from both passing the name check
    // with the same name.
    const std::lock_guard lock(mutex);
    State::Section s;
    if (!readSection(*fields, s, false, out)) return;
    // Numbered only after every check has passed, so a refused request uses up no fid.
    s.fid = ++state.lastFid;
    s.createdAt = nowMs();
    s.owner = uid;
    // The owner is recorded twice, in the owner field and as a member with the owner's role. Role
    // checks go through the members, while deletePost compares the author with the owner field, so
    // the two must stay in step.
    s.members[uid] = {State::kOwner, s.createdAt};
    state.registerTags(s.tags);
    state.sections.push_back(s);
    done(out, state.sectionJSON(state.sections.back(), uid));
  }

  void editSection(const httplib::Request& in, httplib::Response& out) {
    const auto uid = DevHttp::signedUser(sessions, in, out);
    if (uid == 0) return;
    const auto fields = body(in, out);
    if (!fields) return;
    const std::lock_guard lock(mutex);
    auto* s = liveSection(out, in.matches[1]);
    if (!s) return;
    if (state.role(*s, uid) != State::kOwner) return forbidden(out, "only the section's owner edits it");
    // Works on a copy because readSection may stop halfway; the stored section is replaced only
    // once the whole edit has passed.
    State::Section changed = *s;
    if (!readSection(*fields, changed, true, out)) return;
    *s = std::move(changed);
    state.registerTags(s->tags);
    done(out, state.sectionJSON(*s, uid));
  }

  void sectionInfo(const httplib::Request& in, httplib::Response& out) {
    const auto uid = DevHttp::signedUser(sessions, in, out);
    if (uid == 0) return;
    const std::lock_guard lock(mutex);
    if (const auto* s = liveSection(out, in.matches[1]))
      DevHttp::answer(out, 200, state.sectionJSON(*s, uid));
  }

  // A page of the sections that pass `keep`, in the order `before` sorts them (fid by default).
  template <class Keep, class Before>
  void sectionPage(const httplib::Request& in, httplib::Response& out, std::uint64_t uid, Keep keep,
                   Before before) {
    const auto range = pageOf(in, out);
    if (!range) return;
    const std::lock_guard lock(mutex);
    std::vector<const State::Section*> kept;
    for (const auto& s : state.sections)
      if (keep(s)) kept.push_back(&s);
    std::stable_sort(kept.begin(), kept.end(), before);
    std::vector<json> rows;
    for (const auto* s : kept)
      rows.push_back(state.sectionJSON(*s, uid));
    DevHttp::answer(out, 200, page(rows, range->first, range->second));
  }
  static bool byFid(const State::Section* a, const State::Section* b) { return a->fid < b->fid; }

  void followedSections(const httplib::Request& in, httplib::Response& out) {
    const auto uid = DevHttp::signedUser(sessions, in, out);
    if (uid == 0 || !own(in, out, uid)) return;
    sectionPage(
        in, out, uid, [&](const State::Section& s) { return State::belongs(state.role(s, uid)); }, byFid);
  }

  void managedSections(const httplib::Request& in, httplib::Response& out) {
    const auto uid = DevHttp::signedUser(sessions, in, out);
    if (uid == 0 || !own(in, out, uid)) return;
    // Uses moderates() where the followed list uses belongs(): this one holds the sections whose
    // roles and posts the user may manage, not all those joined.
    sectionPage(
        in, out, uid, [&](const State::Section& s) { return State::moderates(state.role(s, uid)); }, byFid);
  }

  void hotSections(const httplib::Request& in, httplib::Response& out) {
    const auto uid = DevHttp::signedUser(sessions, in, out);
    if (uid == 0) return;
    sectionPage(
        in, out, uid, [](const State::Section&) { return true; },
        [&](const State::Section* a, const State::Section* b) {
          const auto ha = state.heat(*a), hb = state.heat(*b);
          // Equal heat falls back to the fid. Without that fixed order for ties, which page a
          // section lands on would hang on how the state happens to store it.
          return ha != hb ? ha > hb : a->fid < b->fid;
        });
  }

  void searchSections(const httplib::Request& in, httplib::Response& out) {
    const auto uid = DevHttp::signedUser(sessions, in, out);
    if (uid == 0) return;
    const auto fields = body(in, out);
    if (!fields) return;
    std::string tag, name;
    if (!text(*fields, "tag_name", tag) || !text(*fields, "name", name))
      return invalid(out, "tag_name and name are texts");
    // A tag, when given, decides alone and the name is then ignored. Spaces around it are dropped,
    // so a blank tag counts as none and the search goes by name.
    tag = trimmed(tag);
    const std::string wanted = plat::text::foldCase(trimmed(name));
    sectionPage(
        in, out, uid,
        [&](const State::Section& s) {
          // Commas around both sides make this a match of whole tags: with the tags "chess,go",
          // the search ",go," is found in ",chess,go,", while ",g," is not. Unlike the name search
          // below it, it respects upper and lower case.
          if (!tag.empty()) return ("," + s.tags + ",").find("," + tag + ",") != std::string::npos;
          // An empty text would be found in every name, so a search with neither tag nor name is
          // made to return nothing rather than all sections.
          return !wanted.empty() && plat::text::foldCase(s.name).find(wanted) != std::string::npos;
        },
        byFid);
  }

  void sectionsOfCategory(const httplib::Request& in, httplib::Response& out) {
    const auto uid = DevHttp::signedUser(sessions, in, out);
    if (uid == 0) return;
    const std::string category = in.matches[1];
    sectionPage(
        in, out, uid, [&](const State::Section& s) { return s.category == category; }, byFid);
  }

  void categories(const httplib::Request& in, httplib::Response& out) {
    if (DevHttp::signedUser(sessions, in, out) == 0) return;
    const auto range = pageOf(in, out);
    if (!range) return;
    const std::lock_guard lock(mutex);
    std::vector<json> rows;
    for (const auto& c : state.categories)
      rows.push_back({{"uuid", c.uuid}, {"name", c.name}, {"children", json::array()}});
    DevHttp::answer(out, 200, page(rows, range->first, range->second));
  }

  void tags(const httplib::Request& in, httplib::Response& out) {
    if (DevHttp::signedUser(sessions, in, out) == 0) return;
    const auto range = pageOf(in, out);
    if (!range) return;
    const std::lock_guard lock(mutex);
    std::vector<json> rows;
    for (const auto& s : state.sections) {
      // Rendered with uid 0, which stands for no user, since the tags do not depend on who asks.
      // The record needs a name of its own because the loop refers into it. Being const, it also
      // needs "tag_info" to exist: reading a missing key of a const json is undefined.
      const json record = state.sectionJSON(s, 0);
      for (const auto& tag : record["tag_info"]) {
        // A tag used by several sections is listed once, recognised by its tid. The first record
        // found is kept.
        const bool seen =
            std::any_of(rows.begin(), rows.end(), [&](const json& r) { return r["tid"] == tag["tid"]; });
        if (!seen) rows.push_back(tag);
      }
    }
    std::stable_sort(rows.begin(), rows.end(), [](const json& a, const json& b) {
      return a["heat"].get<std::uint64_t>() > b["heat"].get<std::uint64_t>();
    });
    DevHttp::answer(out, 200, page(rows, range->first, range->second));
  }

  // ---- Membership

  void follow(const httplib::Request& in, httplib::Response& out) {
    const auto uid = DevHttp::signedUser(sessions, in, out);
    if (uid == 0) return;
    const auto fields = body(in, out);
    if (!fields) return;
    std::string id;
    if (!text(*fields, "forum_id", id) || id.empty()) return invalid(out, "forum_id names a section");
    const std::lock_guard lock(mutex);
    auto* s = liveSection(out, id);
    if (!s) return;
    // Following twice keeps the first membership (and its place in a waiting list).
    if (state.role(*s, uid) != State::kNoMember) return DevHttp::answer(out, 200, state.memberJSON(*s, uid));
    // In a section that checks its members the new one only waits: changeRole with role 3 lets
    // them in, and until then belongs() keeps them from posting and from the member list. Without
    // the check they are members at once.
    s->members[uid] = {s->check == 1 ? State::kWaiting : State::kMember, nowMs()};
    done(out, state.memberJSON(*s, uid));
  }

  void unfollow(const httplib::Request& in, httplib::Response& out) {
    const auto uid = DevHttp::signedUser(sessions, in, out);
    if (uid == 0) return;
    const std::lock_guard lock(mutex);
    auto* s = liveSection(out, in.matches[1]);
    if (!s) return;
    const auto role = state.role(*s, uid);
    if (role == State::kNoMember) return refuse(out, 404, "FORUM/SUBSCRIBER_NOT_FOUND", "not a member");
    // A section must keep its owner, and changeRole has no way to hand the role on. Managers,
    // members and those still waiting may all leave.
    if (role == State::kOwner) return forbidden(out, "the owner cannot leave the section");
    s->members.erase(uid);
    done(out, state.memberJSON(*s, uid));
  }

  // {"forum_id", "uid", "role"}: 3 approves a waiting member or makes a manager an ordinary
  // member again, 2 makes a manager, 0 removes. Managers approve and remove ordinary and waiting
  // members; the owner also appoints and removes managers; nobody changes the owner.
  void changeRole(const httplib::Request& in, httplib::Response& out) {
    const auto uid = DevHttp::signedUser(sessions, in, out);
    if (uid == 0) return;
    const auto fields = body(in, out);
    if (!fields) return;
    std::string id;
    // A missing uid or role becomes null, which is no unsigned number, so it falls into the same
    // refusal as a text or a negative number.
    const auto target = fields->value("uid", json());
    const auto role = fields->value("role", json());
    if (!text(*fields, "forum_id", id) || id.empty() || !target.is_number_unsigned() ||
        !role.is_number_unsigned())
      return invalid(out, "forum_id names a section, uid a user and role a number");
    const auto wanted = role.get<std::int64_t>();
    const auto member = target.get<std::uint64_t>();
    // Only these three can be asked for. The owner's and the waiting role cannot be handed out
    // through this address.
    if (wanted != State::kNoMember && wanted != State::kManager && wanted != State::kMember)
      return invalid(out, "role is 0, 2 or 3");
    const std::lock_guard lock(mutex);
    auto* s = liveSection(out, id);
    if (!s) return;
    const auto mine = state.role(*s, uid);
    const auto theirs = state.role(*s, member);
    if (!State::moderates(mine)) return forbidden(out, "only the section's owner and managers change roles");
    if (theirs == State::kNoMember) return refuse(out, 404, "FORUM/SUBSCRIBER_NOT_FOUND", "not a member");
    if (theirs == State::kOwner) return forbidden(out, "nobody changes the owner's role");
    // True when a manager is affected in either direction. A manager may approve a waiting member
    // (waiting to 3), but may not appoint another manager (3 to 2) nor demote one, themselves
    // included; to step down they leave the section through unfollow.
    const bool aboutManagers = theirs == State::kManager || wanted == State::kManager;
    if (aboutManagers && mine != State::kOwner) return forbidden(out, "only the owner appoints managers");
    // Removing erases the whole record, so joining again starts with a new time. Otherwise only
    // the role is replaced: an approved member keeps the time at which they asked to join, and
    // that time places them in the member list.
    if (wanted == State::kNoMember)
      s->members.erase(member);
    else
      s->members[member].role = wanted;
    done(out, state.memberJSON(*s, member));
  }

  void members(const httplib::Request& in, httplib::Response& out) {
    if (DevHttp::signedUser(sessions, in, out) == 0) return;
    const auto range = pageOf(in, out);
    if (!range) return;
    const std::lock_guard lock(mutex);
    const auto* s = liveSection(out, in.matches[1]);
    if (!s) return;
    // The owner first, then managers and members, each by joining time. Who still waits for the
    // owner's approval is no member yet: not listed, as not counted and not subscribed.
    std::vector<std::pair<std::uint64_t, State::Member>> sorted;
    std::copy_if(s->members.begin(), s->members.end(), std::back_inserter(sorted),
                 [](const auto& m) { return State::belongs(m.second.role); });
    // Leans on the role numbers themselves rising from owner to manager to member. A new role must
    // be numbered with this order in mind.
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) {
      return a.second.role != b.second.role ? a.second.role < b.second.role
                                            : a.second.joinedAt < b.second.joinedAt;
    });
    std::vector<json> rows;
    for (const auto& [member, _] : sorted)
      rows.push_back(state.memberJSON(*s, member));
    DevHttp::answer(out, 200, page(rows, range->first, range->second));
  }

  // ---- Posts

  // The content fields shared by posts and replies into `article`, `images` and the rest; false
  // after answering the refusal.
  bool readContent(const json& in, std::string& article, std::string& images, std::string& category,
                   std::string& source, std::string& addition, json& geo, httplib::Response& out) const {
    // Touches no state, so posts and replies are both checked before the lock is taken. The
    // pictures arrive as one text, not as a JSON list.
    if (!text(in, "article", article) || !text(in, "image_list", images) ||
        !text(in, "content_category", category) || !text(in, "source", source) ||
        !text(in, "addition", addition)) {
      invalid(out, "the content's fields are texts");
      return false;
    }
    const json given = in.value("geo", json());
    if (!given.is_null() && !given.is_object()) {
      invalid(out, "geo is an object");
      return false;
    }
    // Only the location's texts are kept: a member of another kind would make every client's
    // read of the record, and of each list holding it, fail.
    geo = json();
    // Assigning the first key turns the null into an object, so a location without any of these
    // texts stays null instead of becoming an empty object.
    for (const char* key : {"longtitude", "latitude", "city", "address"})
      if (given.is_object() && given.contains(key) && given[key].is_string()) geo[key] = given[key];
    // Trimming serves only this test; the article is stored with its spaces as sent. A picture
    // alone is enough, and so is text alone.
    if (trimmed(article).empty() && trimmed(images).empty()) {
      invalid(out, "write some text or add a picture");
      return false;
    }
    // The texts are measured in UTF-16 units, but the location in bytes of its written JSON. It
    // shares the article's limit, so its four texts cannot grow without bound.
    if (longerThan(article, kMaxArticle) || longerThan(images, kMaxArticle) ||
        longerThan(addition, kMaxArticle) || geo.dump().size() > kMaxArticle) {
      invalid(out, "the content is too long");
      return false;
    }
    return true;
  }

  void createPost(const httplib::Request& in, httplib::Response& out) {
    const auto uid = DevHttp::signedUser(sessions, in, out);
    if (uid == 0) return;
    const auto fields = body(in, out);
    if (!fields) return;
    State::Post p;
    std::string id;
    if (!text(*fields, "forum_id", id) || !text(*fields, "title", p.title) || id.empty())
      return invalid(out, "forum_id names a section and title is a text");
    if (!readContent(*fields, p.article, p.imageList, p.contentCategory, p.source, p.addition, p.geo, out))
      return;
    if (longerThan(p.title, kMaxTitle)) return invalid(out, "a title has at most 100 characters");
    const std::lock_guard lock(mutex);
    const auto* s = liveSection(out, id);
    if (!s) return;
    // Waiting for approval is not enough to post: belongs() must accept the role, as it must for a
    // reply.
    if (!State::belongs(state.role(*s, uid))) return forbidden(out, "only the section's members post in it");
    p.pid = ++state.lastPid;
    p.id = State::postId(p.pid);
    p.fid = s->fid;
    p.uid = uid;
    p.createdAt = nowMs();
    // The creation time stays fixed, while activeAt moves on with each reply. It is what the
    // timelines sort by and what their cursor is compared with, strictly below, which is why it
    // goes through state.stamp instead of being set from the clock directly.
    p.activeAt = state.stamp(p.createdAt);
    state.posts.push_back(std::move(p));
    // The local post has been moved from, so everything after this reads the stored one.
    const auto& kept = state.posts.back();
    // The sink is optional and runs under the lock, before the save. It must not call back into
    // anything that takes this mutex, such as setPagesBase, or the request would wait for itself.
    // Title and article are passed as one text with a line break between them.
    if (mentions) mentions("OBJECT", kept.id, kept.uid, kept.title + "\n" + kept.article);
    done(out, state.postJSON(kept));
  }

  void postDetail(const httplib::Request& in, httplib::Response& out) {
    if (DevHttp::signedUser(sessions, in, out) == 0) return;
    const std::lock_guard lock(mutex);
    auto* p = livePost(out, in.matches[1]);
    if (!p) return;
    // Opening a post is a write: the view is counted before the answer is built, so the answer
    // includes it, and the state is saved each time. Fetching posts through the batch lists does
    // not count.
    ++p->glanceNum;
    done(out, state.postJSON(*p));
  }

  void deletePost(const httplib::Request& in, httplib::Response& out) {
    const auto uid = DevHttp::signedUser(sessions, in, out);
    if (uid == 0) return;
    const std::lock_guard lock(mutex);
    auto* p = livePost(out, in.matches[1]);
    if (!p) return;
    // When the section cannot be found nobody counts as a moderator, but authors can still delete
    // their own posts. They can also do so after leaving the section.
    const auto* s = state.section(p->fid);
    const auto role = s ? state.role(*s, uid) : State::kNoMember;
    // As the client offers it: the owner deletes any post, a manager any but the owner's.
    const bool moderator = role == State::kOwner || (role == State::kManager && s->owner != p->uid);
    if (p->uid != uid && !moderator)
      return forbidden(out, "only the author and the section's moderators delete a post");
    // Only the flag is set; the post and its replies stay in the state. The lists skip it from now
    // on, and asking for it by id answers that it was deleted.
    p->deleted = true;
    done(out, state.postJSON(*p));
  }

  // PUT sets, DELETE clears a moderator's mark; untopping a post that is not topped answers the
  // code the client reads.
  void mark(const httplib::Request& in, httplib::Response& out, std::uint32_t flag) {
    const auto uid = DevHttp::signedUser(sessions, in, out);
    if (uid == 0) return;
    const std::lock_guard lock(mutex);
    auto* p = livePost(out, in.matches[1]);
    if (!p) return;
    const auto* s = state.section(p->fid);
    if (!s || !State::moderates(state.role(*s, uid)))
      return forbidden(out, "only the section's moderators top a post or mark it fine");
    // The routes bring only PUT and DELETE here, so whatever is not PUT clears the mark.
    const bool on = in.method == "PUT";
    if (!on && flag == State::kFlagTop && (p->flag & flag) == 0)
      return refuse(out, 404, "FORUM/TOPPOST_NOT_FOUND", "the post is not topped");
    // Only the given bit changes, so topping a post leaves its "fine" mark alone and the other way
    // round. Setting a mark twice, or clearing "fine" where it is not set, succeeds without
    // effect.
    p->flag = on ? (p->flag | flag) : (p->flag & ~flag);
    done(out, state.postJSON(*p));
  }

  // The live posts of `ids`, in their order, those gone left out.
  template <class Row>
  void batch(const httplib::Request& in, httplib::Response& out, const char* key, Row row) {
    // The row function runs under the lock that batch takes and returns null for an id to leave
    // out. A client must therefore match the rows by their id and not by position: three ids with
    // the middle one deleted give two rows. Total and count are equal, since nothing is paged.
    if (DevHttp::signedUser(sessions, in, out) == 0) return;
    const auto fields = body(in, out);
    if (!fields) return;
    const auto ids = idList(*fields, key);
    if (!ids) return invalid(out, std::string(key) + " is a list of at most 100 ids");
    const std::lock_guard lock(mutex);
    json items = json::array();
    for (const auto& id : *ids)
      if (auto r = row(id); !r.is_null()) items.push_back(std::move(r));
    const auto count = items.size();
    DevHttp::answer(out, 200, {{"total", count}, {"count", count}, {"items", std::move(items)}});
  }

  void postList(const httplib::Request& in, httplib::Response& out) {
    batch(in, out, "object_ids", [&](const std::string& id) {
      const auto* p = state.postById(id);
      return p && !p->deleted ? state.postJSON(*p) : json();
    });
  }

  void postCounters(const httplib::Request& in, httplib::Response& out) {
    batch(in, out, "object_ids", [&](const std::string& id) {
      const auto* p = state.postById(id);
      return p && !p->deleted
                 ? json{{"id", id}, {"thread_num", state.liveThreads(*p)}, {"glance_num", p->glanceNum}}
                 : json();
    });
  }

  void report(const httplib::Request& in, httplib::Response& out) {
    const auto uid = DevHttp::signedUser(sessions, in, out);
    if (uid == 0) return;
    const auto fields = body(in, out);
    if (!fields) return;
    std::string postId, threadId, description;
    const auto type = fields->value("type", json(0));
    if (!text(*fields, "post_id", postId) || !text(*fields, "thread_id", threadId) ||
        !text(*fields, "desc", description) || !type.is_number_unsigned() || postId.empty())
      return invalid(out, "post_id names a post, thread_id and desc are texts and type a number");
    if (longerThan(description, kMaxIntro)) return invalid(out, "a report says at most 500 characters");
    const std::lock_guard lock(mutex);
    const auto* p = livePost(out, postId);
    if (!p) return;
    const State::Thread* t = nullptr;
    if (!threadId.empty()) {
      t = state.threadById(threadId);
      // The reply must belong to the named post. An id from another post is treated as unknown, so
      // a report never joins a post with a foreign reply.
      if (!t || t->pid != p->pid) return refuse(out, 404, "FORUM/THREAD_NOT_FOUND", "no such reply");
      if (t->deleted) return refuse(out, 404, "FORUM/THREAD_DEL", "the reply was deleted");
    }
    // Filled by position, so the order must follow the fields of Report. A tid of 0 marks a report
    // about the post itself.
    State::Report r{++state.lastRid,           uid,         p->pid, t ? t->tid : 0,
                    type.get<std::uint32_t>(), description, nowMs()};
    state.reports.push_back(r);
    // Counts after the new report is stored, so the first report of a post answers 1. Reports of
    // one of its replies are counted apart, because the tid must match as well; the same user
    // reporting twice counts twice.
    const auto count = std::count_if(state.reports.begin(), state.reports.end(), [&](const State::Report& x) {
      return x.pid == r.pid && x.tid == r.tid;
    });
    json answer = {{"id", r.rid},    {"status", 0}, {"post_info", state.postJSON(*p)},
                   {"count", count}, {"uid", uid},  {"report_time", State::isoTime(r.reportedAt)}};
    if (t) answer["thread_info"] = state.threadJSON(*t);
    done(out, answer);
  }

  // ---- Timelines

  // Up to the limit of the live posts that pass `keep`, most recently active first, below the
  // "max_active" cursor (ms; none: from the newest). With `pinnedFirst` (a section's own list)
  // the first page starts with the section's pinned posts, over and above the limit, and no page
  // holds them again: the last row, whose activity the next page's cursor is, stays a plain one.
  template <class Keep>
  void timeline(const httplib::Request& in, httplib::Response& out, Keep keep, bool pinnedFirst = false) {
    const auto limit = limitOf(in, out, "$limit");
    // Without a cursor the largest number stands in, so each post's activity lies below it and the
    // list starts at the newest.
    const auto cursor = number(in, "max_active", std::numeric_limits<std::uint64_t>::max());
    if (!limit) return;
    if (!cursor) return invalid(out, "max_active is a whole number");
    // The first page: no cursor, or one above every post's activity (the section page starts
    // from the top with the largest cursor there is).
    bool firstPage = true;
    // A live post of this list at or above the cursor means the client has already been given
    // something. With activities 300, 200 and 100, a cursor of 200 comes from a page that ended at
    // 200, so it is a later page; a cursor of 301 or none is the first.
    for (const auto& p : state.posts)
      if (!p.deleted && keep(p) && static_cast<std::uint64_t>(p.activeAt) >= *cursor) firstPage = false;
    std::vector<const State::Post*> pinned, kept;
    for (const auto& p : state.posts) {
      if (p.deleted || !keep(p)) continue;
      // Pinned posts ignore the cursor: on the first page they are all collected, on later ones
      // dropped, so they never repeat. Where pinnedFirst is off they are treated as ordinary posts
      // and take their place by activity.
      if (pinnedFirst && (p.flag & State::kFlagTop) != 0) {
        if (firstPage) pinned.push_back(&p);
      } else if (static_cast<std::uint64_t>(p.activeAt) < *cursor) {
        kept.push_back(&p);
      }
    }
    const auto newestFirst = [](const auto* a, const auto* b) { return a->activeAt > b->activeAt; };
    std::sort(pinned.begin(), pinned.end(), newestFirst);
    std::sort(kept.begin(), kept.end(), newestFirst);
    std::vector<json> rows;
    for (const auto* p : kept)
      rows.push_back(state.postJSON(*p));
    // The offset is 0 because the cursor has already left out the earlier rows. The total is
    // therefore what remains below the cursor and shrinks from page to page.
    json answer = page(rows, 0, *limit);
    if (!pinned.empty()) {
      json items = json::array();
      for (const auto* p : pinned)
        items.push_back(state.postJSON(*p));
      for (auto& row : answer["items"])
        items.push_back(std::move(row));
      answer["count"] = items.size();
      // With five plain posts, one pinned and a limit of 2, the first page has three rows and a
      // total of 6. The next, below the second plain post, has two rows and a total of 3.
      answer["total"] = answer["total"].get<std::size_t>() + pinned.size();
      answer["items"] = std::move(items);
    }
    DevHttp::answer(out, 200, answer);
  }

  void sectionTimeline(const httplib::Request& in, httplib::Response& out) {
    if (DevHttp::signedUser(sessions, in, out) == 0) return;
    // Taken here because timeline() does not lock, unlike sectionPage and postPage. The section
    // lookup and the list thus see the same state.
    const std::lock_guard lock(mutex);
    const auto* s = liveSection(out, in.matches[1]);
    if (!s) return;
    const auto fid = s->fid;
    timeline(
        in, out, [fid](const State::Post& p) { return p.fid == fid; }, true);
  }

  // Posts carry no city code here: the same-city list of a known section is always empty.
  void cityTimeline(const httplib::Request& in, httplib::Response& out) {
    if (DevHttp::signedUser(sessions, in, out) == 0) return;
    const std::lock_guard lock(mutex);
    if (!liveSection(out, in.matches[1])) return;
    timeline(in, out, [](const State::Post&) { return false; });
  }

  void followedTimeline(const httplib::Request& in, httplib::Response& out) {
    const auto uid = DevHttp::signedUser(sessions, in, out);
    if (uid == 0) return;
    const std::lock_guard lock(mutex);
    timeline(in, out, [&](const State::Post& p) {
      // Sections the user only waits to join are left out. Pinned posts are not lifted here, since
      // being pinned counts only within a section's own list.
      const auto* s = state.section(p.fid);
      return s && State::belongs(state.role(*s, uid));
    });
  }

  // A page-style list of live posts that pass `keep`, newest first.
  template <class Keep>
  void postPage(const httplib::Request& in, httplib::Response& out, Keep keep) {
    const auto range = pageOf(in, out);
    if (!range) return;
    const std::lock_guard lock(mutex);
    std::vector<const State::Post*> kept;
    for (const auto& p : state.posts)
      if (!p.deleted && keep(p)) kept.push_back(&p);
    // "Newest" means most recently active: a reply moves an old post back to the front of these
    // lists too.
    std::sort(kept.begin(), kept.end(),
              [](const auto* a, const auto* b) { return a->activeAt > b->activeAt; });
    std::vector<json> rows;
    for (const auto* p : kept)
      rows.push_back(state.postJSON(*p));
    DevHttp::answer(out, 200, page(rows, range->first, range->second));
  }

  void userTimeline(const httplib::Request& in, httplib::Response& out) {
    const auto uid = DevHttp::signedUser(sessions, in, out);
    if (uid == 0 || !own(in, out, uid)) return;
    postPage(in, out, [uid](const State::Post& p) { return p.uid == uid; });
  }

  void repliedTimeline(const httplib::Request& in, httplib::Response& out) {
    const auto uid = DevHttp::signedUser(sessions, in, out);
    if (uid == 0 || !own(in, out, uid)) return;
    postPage(in, out, [&](const State::Post& p) {
      // Deleted replies do not count, so removing one's only reply to a post takes that post off
      // this list. It runs under the lock postPage has taken.
      return std::any_of(state.threads.begin(), state.threads.end(), [&](const State::Thread& t) {
        return t.pid == p.pid && t.uid == uid && !t.deleted;
      });
    });
  }

  // ---- Replies

  void createThread(const httplib::Request& in, httplib::Response& out) {
    const auto uid = DevHttp::signedUser(sessions, in, out);
    if (uid == 0) return;
    const auto fields = body(in, out);
    if (!fields) return;
    State::Thread t;
    std::string postId;
    if (!text(*fields, "post_id", postId) || postId.empty()) return invalid(out, "post_id names a post");
    if (!readContent(*fields, t.article, t.imageList, t.contentCategory, t.source, t.addition, t.geo, out))
      return;
    const std::lock_guard lock(mutex);
    auto* p = livePost(out, postId);
    if (!p) return;
    const auto* s = state.section(p->fid);
    if (!s || !State::belongs(state.role(*s, uid)))
      return forbidden(out, "only the section's members reply in it");
    t.tid = ++state.lastTid;
    t.id = State::threadId(t.tid);
    t.pid = p->pid;
    t.uid = uid;
    // The counter only goes up and deletions do not lower it. When the reply on floor 3 is deleted
    // the next one still gets floor 4, so a floor number never comes to mean another reply.
    t.floor = ++p->lastFloor;
    t.createdAt = nowMs();
    // Lifts the post to the top of the timelines. Deleting the reply later does not take this
    // back.
    p->activeAt = state.stamp(t.createdAt);
    // One's own reply to one's own post is nothing new to read.
    if (p->uid == uid) state.lastReadThread[uid] = std::max(state.lastReadThread[uid], t.tid);
    state.threads.push_back(std::move(t));
    const auto& kept = state.threads.back();
    if (mentions) mentions("THREAD", kept.id, kept.uid, kept.article);
    done(out, state.threadJSON(kept));
  }

  void deleteThread(const httplib::Request& in, httplib::Response& out) {
    const auto uid = DevHttp::signedUser(sessions, in, out);
    if (uid == 0) return;
    const std::lock_guard lock(mutex);
    auto* t = state.threadById(in.matches[1]);
    if (!t) return refuse(out, 404, "FORUM/THREAD_NOT_FOUND", "no such reply");
    if (t->deleted) return refuse(out, 404, "FORUM/THREAD_DEL", "the reply was deleted");
    // Both lookups may fail, and then only the author may delete. A manager may remove anyone's
    // reply here, the owner's too, which deletePost does not allow for posts.
    const auto* p = state.post(t->pid);
    const auto* s = p ? state.section(p->fid) : nullptr;
    if (t->uid != uid && !(s && State::moderates(state.role(*s, uid))))
      return forbidden(out, "only the author and the section's moderators delete a reply");
    t->deleted = true;
    done(out, state.threadJSON(*t));
  }

  // A post's live replies in floor order, after the "min_thread_id" cursor.
  void postThreads(const httplib::Request& in, httplib::Response& out) {
    if (DevHttp::signedUser(sessions, in, out) == 0) return;
    const auto limit = limitOf(in, out, "$limit");
    const auto cursor = number(in, "min_thread_id", 0);
    if (!limit) return;
    if (!cursor) return invalid(out, "min_thread_id is a whole number");
    const std::lock_guard lock(mutex);
    const auto* p = livePost(out, in.matches[1]);
    if (!p) return;
    std::vector<json> rows;
    // The cursor is the tid of the last reply the client holds and is left out itself: after 7
    // come the replies from 8 on. With 0 the list starts at the first.
    for (const auto& t : state.threads)  // kept in the order they were written: floor order
      if (t.pid == p->pid && !t.deleted && t.tid > *cursor) rows.push_back(state.threadJSON(t));
    DevHttp::answer(out, 200, page(rows, 0, *limit));
  }

  // The live replies of others to the user's live posts, newest first.
  std::vector<const State::Thread*> repliesTo(std::uint64_t uid) const {
    std::vector<const State::Thread*> replies;
    // Replies are appended with rising tids, so walking backwards gives the newest first without
    // sorting. Both callers build on it: the front element has the highest tid, which becomes the
    // read mark.
    for (auto it = state.threads.rbegin(); it != state.threads.rend(); ++it) {
      if (it->deleted || it->uid == uid) continue;
      const auto* p = state.post(it->pid);
      if (p && !p->deleted && p->uid == uid) replies.push_back(&*it);
    }
    return replies;
  }

  // The replies to the user's posts below the "max_thread_id" cursor; the first page marks them
  // all read.
  void repliesToMe(const httplib::Request& in, httplib::Response& out) {
    const auto uid = DevHttp::signedUser(sessions, in, out);
    if (uid == 0 || !own(in, out, uid)) return;
    const auto limit = limitOf(in, out, "limit");
    const auto cursor = number(in, "max_thread_id", 0);
    if (!limit) return;
    if (!cursor) return invalid(out, "max_thread_id is a whole number");
    const std::lock_guard lock(mutex);
    const auto replies = repliesTo(uid);
    std::vector<json> rows;
    // Going backwards, 0 means "from the newest" and anything else the tid of the last reply
    // shown, which is not repeated.
    for (const auto* t : replies)
      if (*cursor == 0 || t->tid < *cursor) rows.push_back(state.threadJSON(*t));
    const json answer = page(rows, 0, *limit);
    // Saves only when the read mark really moves; the emptiness test must come before front().
    // With replies 9, 7 and 4 and the mark at 4, the first page moves it to 9, even if the limit
    // let only 9 through. A request with cursor 7 returns 4 and leaves the mark alone.
    if (*cursor != 0 || replies.empty() || state.lastReadThread[uid] >= replies.front()->tid)
      return DevHttp::answer(out, 200, answer);
    state.lastReadThread[uid] = replies.front()->tid;
    done(out, answer);
  }

  void threadList(const httplib::Request& in, httplib::Response& out) {
    batch(in, out, "thread_ids", [&](const std::string& id) {
      const auto* t = state.threadById(id);
      return t && !t->deleted ? state.threadJSON(*t) : json();
    });
  }

  void unreadCounter(const httplib::Request& in, httplib::Response& out) {
    const auto uid = DevHttp::signedUser(sessions, in, out);
    if (uid == 0) return;
    const std::lock_guard lock(mutex);
    // A user without a mark gets 0, so all replies count as unread. With replies 9, 7 and 4 and
    // the mark at 4 the answer is 2. Asking does not move the mark; only the first page of
    // repliesToMe does.
    const auto read = state.lastReadThread[uid];
    const auto replies = repliesTo(uid);
    const auto unread =
        std::count_if(replies.begin(), replies.end(), [&](const auto* t) { return t->tid > read; });
    DevHttp::answer(out, 200, {{"uid", uid}, {"thread_num", unread}});
  }

  // ---- Pictures

  void uploadSession(const httplib::Request& in, httplib::Response& out) {
    const auto uid = DevHttp::signedUser(sessions, in, out);
    if (uid == 0) return;
    // This service takes no picture data itself. It answers with a session for the user's own
    // folder in the content service and that folder's path, so without a content service there is
    // nothing to hand out. No forum state is involved, hence no lock.
    if (!content) return refuse(out, 503, "FORUM/OUT_OF_SERVICE", "no content service for pictures");
    const std::string root = "/forum/" + std::to_string(uid);
    const auto lifetime = std::chrono::duration_cast<std::chrono::seconds>(kUploadSessionLifetime);
    DevHttp::answer(out, 200,
                    {{"uid", uid}, {"session", content->grantSession(uid, root, lifetime)}, {"path", root}});
  }

  void other(const httplib::Request& in, httplib::Response& out) const {
    // Catches whatever no route matched. The sign-in is still checked first, so only a signed-in
    // caller learns that the address is not served.
    if (DevHttp::signedUser(sessions, in, out) == 0) return;
    refuse(out, 404, "FORUM/NOT_FOUND", "the development backend does not serve this address");
  }
};

DevForumService::DevForumService(const DevSeed& seed, DevSessions& sessions, std::uint16_t port,
                                 std::filesystem::path stateFile, DevContentService* content,
                                 MentionSink mentions)
    : impl_(std::make_unique<Impl>(seed, sessions, std::move(stateFile), content)) {
  // Set before the server listens, so no handler can run while the sink is being replaced.
  impl_->mentions = std::move(mentions);
  auto& server = impl_->http.server;
  // The handlers keep this plain pointer. It stays good because the Impl lives on the heap until
  // the destructor has stopped the server.
  auto* impl = impl_.get();
  using Handler = void (Impl::*)(const httplib::Request&, httplib::Response&);
  const auto route = [impl](Handler handler) {
    return [impl, handler](const httplib::Request& in, httplib::Response& out) { (impl->*handler)(in, out); };
  };
  // Matches any single leading segment, such as the version in baseUrl(). It has no capture group,
  // so the id is matches[1] in every handler; a group added here would shift them all.
  const std::string api = "/[^/]+";
  const std::string id = "/([^/]+)";
  // Fixed names before the patterns that would take them for an id.
  server.Get(api + "/forums/tag_list", route(&Impl::tags));
  server.Get(api + "/forums/category_list", route(&Impl::categories));
  server.Get(api + "/forums/hot", route(&Impl::hotSections));
  server.Get(api + "/forums/subscribed" + id, route(&Impl::followedSections));
  server.Get(api + "/forums/managed" + id, route(&Impl::managedSections));
  server.Get(api + "/forums/category" + id, route(&Impl::sectionsOfCategory));
  server.Post(api + "/forums/search", route(&Impl::searchSections));
  server.Post(api + "/forums", route(&Impl::createSection));
  server.Get(api + "/forums" + id, route(&Impl::sectionInfo));
  server.Put(api + "/forums" + id, route(&Impl::editSection));
  server.Post(api + "/subscribers/role", route(&Impl::changeRole));
  server.Post(api + "/subscribers", route(&Impl::follow));
  server.Delete(api + "/subscribers" + id, route(&Impl::unfollow));
  server.Get(api + "/subscribers" + id, route(&Impl::members));
  server.Post(api + "/posts/list", route(&Impl::postList));
  server.Post(api + "/posts/counter_list", route(&Impl::postCounters));
  server.Post(api + "/posts", route(&Impl::createPost));
  server.Get(api + "/posts" + id, route(&Impl::postDetail));
  server.Delete(api + "/posts" + id, route(&Impl::deletePost));
  server.Post(api + "/reports", route(&Impl::report));
  // mark() takes the flag as a third argument, so it does not fit the Handler type and gets its
  // own wrappers, shared by the PUT and DELETE routes.
  const auto top = [impl](const httplib::Request& in, httplib::Response& out) {
    impl->mark(in, out, State::kFlagTop);
  };
  const auto fine = [impl](const httplib::Request& in, httplib::Response& out) {
    impl->mark(in, out, State::kFlagFine);
  };
  server.Put(api + "/top/posts" + id, top);
  server.Delete(api + "/top/posts" + id, top);
  server.Put(api + "/honour/posts" + id, fine);
  server.Delete(api + "/honour/posts" + id, fine);
  server.Get(api + "/timelines/forum" + id + "/city/[^/]+", route(&Impl::cityTimeline));
  server.Get(api + "/timelines/forum" + id, route(&Impl::sectionTimeline));
  server.Get(api + "/timelines/rss", route(&Impl::followedTimeline));
  server.Get(api + "/timelines/user" + id, route(&Impl::userTimeline));
  // "marked" in the address means the posts the user has replied to, not posts with a moderator's
  // mark.
  server.Get(api + "/timelines/marked" + id, route(&Impl::repliedTimeline));
  server.Post(api + "/threads/list", route(&Impl::threadList));
  server.Post(api + "/threads", route(&Impl::createThread));
  server.Delete(api + "/threads" + id, route(&Impl::deleteThread));
  server.Get(api + "/threads/posts" + id, route(&Impl::postThreads));
  server.Get(api + "/threads/user" + id, route(&Impl::repliesToMe));
  server.Get(api + "/counters/unread", route(&Impl::unreadCounter));
  server.Get(api + "/images/sessions", route(&Impl::uploadSession));
  // Comes last, once every route is in place, because requests may arrive from here on.
  impl_->http.listen(
      port, "forum service",
      [impl](const httplib::Request& in, httplib::Response& out) { impl->other(in, out); }, kMaxBody);
}

DevForumService::~DevForumService() {
  // Needed before the members go: they are destroyed in reverse order of declaration, so the state
  // and the mutex would disappear before the HTTP server while a handler could still be using
  // them.
  impl_->http.stop();
}

void DevForumService::setPagesBase(std::string base) {
  // The server is already running when this is called, so the base must not change while a handler
  // is reading the state. Nothing is saved here.
  const std::lock_guard lock(impl_->mutex);
  impl_->state.pagesBase = std::move(base);
}

std::uint16_t DevForumService::port() const {
  return impl_->http.port();
}

std::string DevForumService::baseUrl() const {
  // The version path fills the one leading segment the routes expect, so it must stay a single
  // segment.
  return impl_->http.baseUrl() + "/" + kVersionPath;
}
