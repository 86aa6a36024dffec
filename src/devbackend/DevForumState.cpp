/*
 * Builds the forum's records in memory, answers look-ups and counts over them, turns them into the
 * JSON the client reads, and keeps them in one JSON state file. A state comes from fromSeed or
 * from load, which returns nothing when there is no file yet; save writes the keys load reads
 * back, so the two have to change together. Counts such as members, live replies and heat are not
 * stored but found by scanning the records on each call. Deleted posts and replies stay in their
 * lists with a flag set, and new records take their numbers from counters saved with them.
 */
#include "devbackend/DevForumState.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iostream>
#include <stdexcept>

#include "devbackend/DevUserCenter.h"
#include "platform/base/Text.h"

namespace {

using json = nlohmann::json;

// Written into the state file and compared for equality by load, so raising it makes load refuse
// the files saved before.
constexpr int kVersion = 1;
constexpr std::int64_t kMinute = 60 * 1000, kHour = 60 * kMinute;

// An empty string stands for "not set" in the records and goes out as JSON null. Only the
// client-facing records use this; save writes the plain strings, because load reads them with
// get<std::string>, which throws on null.
json textOrNull(const std::string& text) {
  return text.empty() ? json() : json(text);
}

// Cuts at commas, trims each piece and drops empty and repeated names, keeping the first
// occurrence's place: "a,,b, a" gives a, b. The loop runs while start <= size, so a trailing comma
// ends in one empty piece, which is dropped; substr at exactly size is still valid. Callers rely
// on a name occurring at most once.
std::vector<std::string> splitTags(const std::string& tags) {
  std::vector<std::string> names;
  std::size_t start = 0;
  while (start <= tags.size()) {
    const std::size_t end = std::min(tags.find(',', start), tags.size());
    const std::string name = plat::text::trimWhitespaceAndNewlines(tags.substr(start, end - start));
    if (!name.empty() && std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    start = end + 1;
  }
  return names;
}

}  // namespace

// ---- Seed

DevForumState DevForumState::fromSeed(const DevSeed& seed, std::int64_t nowMs) {
  DevForumState state;
  for (const auto& c : seed.forum.categories)
    state.categories.push_back({c.uuid, c.name});
  // Signed, because the times below are reckoned backwards from nowMs with it.
  const auto count = static_cast<std::int64_t>(seed.forum.posts.size());
  // Everything seeded happened before the first post's time, oldest first.
  const std::int64_t start = nowMs - count * kHour - kHour;
  // Sections are appended in seed order, since a seeded post names its section by index into this
  // list.
  for (const auto& s : seed.forum.sections) {
    Section section;
    section.fid = ++state.lastFid;
    section.name = s.name;
    section.intro = s.intro;
    section.tags = s.tags;
    section.category = s.category;
    section.check = s.approval ? 1 : 0;
    section.createdAt = start;
    section.owner = s.owner;
    // Members, managers and owner go into one map keyed by user, and a later assignment replaces
    // an earlier one. A user listed in several places thus ends with the highest role, as long as
    // the owner is written last.
    for (const auto uid : s.members)
      section.members[uid] = {kMember, start};
    for (const auto uid : s.managers)
      section.members[uid] = {kManager, start};
    section.members[s.owner] = {kOwner, start};
    state.registerTags(section.tags);
    state.sections.push_back(std::move(section));
  }
  // Posts lie one hour apart and end one hour before nowMs. With three posts they are created 3, 2
  // and 1 hours ago, and the sections 4 hours ago.
  for (std::int64_t i = 0; i < count; ++i) {
    const auto& p = seed.forum.posts[static_cast<std::size_t>(i)];
    Post post;
    post.pid = ++state.lastPid;
    // The number is drawn even when the seed gives the post its own text id, so pid stays unique
    // and postId is only the fallback.
    post.id = p.id.empty() ? postId(post.pid) : p.id;
    post.fid = state.sections[p.section].fid;
    post.uid = p.uid;
    post.title = p.title;
    post.article = p.article;
    post.source = "devbackend";
    post.createdAt = nowMs - (count - i) * kHour;
    post.flag = (p.top ? kFlagTop : 0) | (p.fine ? kFlagFine : 0);
    std::int64_t at = post.createdAt;
    for (const auto& r : p.replies) {
      Thread thread;
      thread.tid = ++state.lastTid;
      thread.id = r.id.empty() ? threadId(thread.tid) : r.id;
      thread.pid = post.pid;
      thread.uid = r.uid;
      // Floors are numbered within the post, not across the forum. The counter stays on the post,
      // so a later reply carries on from here.
      thread.floor = ++post.lastFloor;
      thread.article = r.article;
      thread.source = "devbackend";
      thread.createdAt = at += kMinute;
      // The addition is a string that itself holds JSON, here the id of the section the reply
      // belongs to.
      thread.addition = json{{"sectionId", sectionId(post.fid)}}.dump();
      state.threads.push_back(std::move(thread));
    }
    // By now "at" is the time of the last reply, or of the post itself when it has none. Going
    // through stamp keeps activity times distinct: 60 replies carry one post right up to the next
    // one's creation time, and a next post without replies then gets one millisecond more.
    post.activeAt = state.stamp(at);
    state.posts.push_back(std::move(post));
  }
  // Everyone has read the seeded replies: the message box starts with nothing new.
  for (const auto& user : seed.users)
    state.lastReadThread[user.uid] = state.lastTid;
  return state;
}

// Gives strictly rising times even when the clock stands still or steps back: with lastStamp at
// 1000, a call at 1000 or at 900 returns 1001. The result may therefore run slightly ahead of the
// real clock. lastStamp is saved, so the order also holds across a restart.
std::int64_t DevForumState::stamp(std::int64_t nowMs) {
  lastStamp = std::max(nowMs, lastStamp + 1);
  return lastStamp;
}

// A name gets its number the first time it is seen and keeps it; registering it again changes
// nothing. Tags have to pass through here before tagJSON can give them a number of their own.
void DevForumState::registerTags(const std::string& tags) {
  for (const auto& name : splitTags(tags))
    if (tagIds.count(name) == 0) tagIds[name] = ++lastTag;
}

// ---- Look-ups

DevForumState::Section* DevForumState::section(std::uint64_t fid) {
  // The pointer leads into the list itself, so changes made through it change the state. Do not
  // hold it across an insertion into that list, which may move the elements. The same goes for the
  // look-ups below.
  for (auto& s : sections)
    if (s.fid == fid) return &s;
  return nullptr;
}

const DevForumState::Section* DevForumState::section(std::uint64_t fid) const {
  for (const auto& s : sections)
    if (s.fid == fid) return &s;
  return nullptr;
}

// A section stores no text id, so the id is built from each fid and compared. Posts and replies do
// store theirs, because a seeded one may bring its own.
DevForumState::Section* DevForumState::sectionById(const std::string& id) {
  for (auto& s : sections)
    if (sectionId(s.fid) == id) return &s;
  return nullptr;
}

// Deleted posts are found too, here and in postById, as are deleted replies in threadById; a
// caller that must not show them has to look at the deleted flag.
DevForumState::Post* DevForumState::post(std::uint64_t pid) {
  for (auto& p : posts)
    if (p.pid == pid) return &p;
  return nullptr;
}

const DevForumState::Post* DevForumState::post(std::uint64_t pid) const {
  for (const auto& p : posts)
    if (p.pid == pid) return &p;
  return nullptr;
}

DevForumState::Post* DevForumState::postById(const std::string& id) {
  for (auto& p : posts)
    if (p.id == id) return &p;
  return nullptr;
}

DevForumState::Thread* DevForumState::threadById(const std::string& id) {
  for (auto& t : threads)
    if (t.id == id) return &t;
  return nullptr;
}

const DevForumState::Category* DevForumState::category(const std::string& uuid) const {
  for (const auto& c : categories)
    if (c.uuid == uuid) return &c;
  return nullptr;
}

// A user without an entry is kNoMember. An entry alone does not make a member, since its role may
// be one that belongs rejects.
std::int64_t DevForumState::role(const Section& s, std::uint64_t uid) const {
  const auto it = s.members.find(uid);
  return it == s.members.end() ? kNoMember : it->second.role;
}

// Walks every reply of the forum for one post, so its cost grows with the whole forum and not with
// the post.
std::uint32_t DevForumState::liveThreads(const Post& p) const {
  return static_cast<std::uint32_t>(std::count_if(
      threads.begin(), threads.end(), [&](const Thread& t) { return t.pid == p.pid && !t.deleted; }));
}

std::uint32_t DevForumState::livePosts(const Section& s) const {
  return static_cast<std::uint32_t>(
      std::count_if(posts.begin(), posts.end(), [&](const Post& p) { return p.fid == s.fid && !p.deleted; }));
}

// Counts the entries whose role passes belongs, which can be fewer than the size of the map.
std::uint32_t DevForumState::memberCount(const Section& s) const {
  return static_cast<std::uint32_t>(std::count_if(s.members.begin(), s.members.end(),
                                                  [](const auto& m) { return belongs(m.second.role); }));
}

// One point per member, two per live post and one per live reply under a live post: 5 members, 3
// posts and 4 replies give 5 + 6 + 4 = 15. Replies under a deleted post do not count, although
// they are not flagged themselves.
std::uint64_t DevForumState::heat(const Section& s) const {
  std::uint64_t replies = 0;
  for (const auto& p : posts)
    if (p.fid == s.fid && !p.deleted) replies += liveThreads(p);
  return memberCount(s) + 2 * livePosts(s) + replies;
}

// ---- Records

std::string DevForumState::isoTime(std::int64_t ms) {
  return DevUserCenter::isoTime(std::chrono::system_clock::time_point(std::chrono::milliseconds(ms)));
}

// The heat of a tag is the number of sections carrying it, since splitTags yields a name at most
// once per section. A name that was never registered gets tid 0 and the id "tag-0".
json DevForumState::tagJSON(const std::string& name) const {
  const auto it = tagIds.find(name);
  const std::uint64_t tid = it == tagIds.end() ? 0 : it->second;
  std::uint32_t uses = 0;
  for (const auto& s : sections) {
    const auto names = splitTags(s.tags);
    uses += static_cast<std::uint32_t>(std::count(names.begin(), names.end(), name));
  }
  return {{"id", "tag-" + std::to_string(tid)}, {"tid", tid}, {"heat", uses}, {"name", name}};
}

// The record depends on who asks: role and forbid_oper are the viewer's, the rest is the same for
// everyone.
json DevForumState::sectionJSON(const Section& s, std::uint64_t viewer) const {
  json tags = json::array();
  for (const auto& name : splitTags(s.tags))
    tags.push_back(tagJSON(name));
  const std::int64_t mine = role(s, viewer);
  // Who has not joined (or still waits) is told that writing here is not open to them.
  json forbidden = json::array();
  if (!belongs(mine)) forbidden = {"post_add", "thread_add"};
  json out = {{"id", sectionId(s.fid)},
              {"fid", s.fid},
              {"uid", s.owner},
              {"image_id", textOrNull(s.imageId)},
              {"name", s.name},
              {"add_time", isoTime(s.createdAt)},
              {"intro", s.intro},
              {"member_num", memberCount(s)},
              {"post_num", livePosts(s)},
              {"grade", 0},
              {"heat", heat(s)},
              {"tag_list", s.tags},
              {"tag_info", std::move(tags)},
              {"category", textOrNull(s.category)},
              {"status", 0},
              {"addition", textOrNull(s.addition)},
              {"role", mine},
              {"chk", s.check},
              {"forbid_oper", std::move(forbidden)}};
  // An unknown or empty category leaves category_info out altogether, while the stored uuid still
  // goes out under "category".
  if (const auto* c = category(s.category)) out["category_info"] = {{"uuid", c->uuid}, {"name", c->name}};
  return out;
}

// A user without an entry still gets a record, with a null join_time and the role kNoMember.
json DevForumState::memberJSON(const Section& s, std::uint64_t uid) const {
  const auto it = s.members.find(uid);
  return {{"forum_id", sectionId(s.fid)},
          {"uid", uid},
          {"join_time", it == s.members.end() ? json() : json(isoTime(it->second.joinedAt))},
          {"grade", 0},
          {"role", it == s.members.end() ? kNoMember : it->second.role},
          {"status", 0}};
}

// A post whose section cannot be found is still answered, with an empty object as its
// forum_summary.
json DevForumState::postJSON(const Post& p) const {
  const Section* s = section(p.fid);
  json summary = json::object();
  if (s)
    summary = {{"id", sectionId(s->fid)},
               {"image_id", textOrNull(s->imageId)},
               {"name", s->name},
               {"category", textOrNull(s->category)}};
  // The page addresses are put in before measuring, so that the summary and "truncated" match the
  // text the client receives. The length is in UTF-16 units: an article of exactly kSummaryLength
  // goes out whole, one unit more and it is cut.
  const std::string article = withPages(p.article);
  const bool longer = plat::text::utf16Length(article) > kSummaryLength;
  return {{"id", p.id},
          {"pid", p.pid},
          {"forum_summary", std::move(summary)},
          {"uid", p.uid},
          {"title", p.title},
          {"created_at", isoTime(p.createdAt)},
          {"active_at", isoTime(p.activeAt)},
          {"summary", longer ? plat::text::substringTo(article, kSummaryLength) : article},
          {"truncated", longer},
          {"article", article},
          {"content_category", textOrNull(p.contentCategory)},
          {"image_list", textOrNull(p.imageList)},
          {"source", textOrNull(p.source)},
          {"thread_num", liveThreads(p)},
          {"glance_num", p.glanceNum},
          {"geo", p.geo.is_object() ? p.geo : json()},
          {"addition", textOrNull(p.addition)},
          {"flag", p.flag},
          {"status", 0}};
}

// The stored text keeps its placeholder and is filled in only on the way out, so a saved forum
// still works when the pages move. pagesBase is not part of the state file and has to be set again
// after load.
std::string DevForumState::withPages(const std::string& text) const {
  return DevSeed::withPages(text, pagesBase);
}

// When the post cannot be found, its id is derived from the number, which does not reproduce an id
// the seed had given.
json DevForumState::threadJSON(const Thread& t) const {
  const Post* p = post(t.pid);
  return {{"id", t.id},
          {"thread_id", t.tid},
          {"uid", t.uid},
          {"post_id", p ? p->id : postId(t.pid)},
          {"floor", t.floor},
          {"created_at", isoTime(t.createdAt)},
          {"article", withPages(t.article)},
          {"content_category", textOrNull(t.contentCategory)},
          {"image_list", textOrNull(t.imageList)},
          {"source", textOrNull(t.source)},
          {"geo", t.geo.is_object() ? t.geo : json()},
          {"addition", textOrNull(t.addition)},
          {"status", 0}};
}

// ---- The state file

bool DevForumState::save(const std::filesystem::path& file) const {
  // No path means the forum lives in memory only, which counts as success.
  if (file.empty()) return true;
  json state = {{"version", kVersion},     {"last_fid", lastFid}, {"last_pid", lastPid},
                {"last_tid", lastTid},     {"last_rid", lastRid}, {"last_tag", lastTag},
                {"last_stamp", lastStamp}, {"tags", tagIds}};
  auto& c = state["categories"] = json::array();
  for (const auto& x : categories)
    c.push_back({{"uuid", x.uuid}, {"name", x.name}});
  auto& s = state["sections"] = json::array();
  for (const auto& x : sections) {
    json members = json::array();
    // Members are written as a list of objects with the uid as a value, so it stays a number in
    // the file.
    for (const auto& [uid, m] : x.members)
      members.push_back({{"uid", uid}, {"role", m.role}, {"joined", m.joinedAt}});
    s.push_back({{"fid", x.fid},
                 {"name", x.name},
                 {"intro", x.intro},
                 {"image", x.imageId},
                 {"tags", x.tags},
                 {"category", x.category},
                 {"addition", x.addition},
                 {"check", x.check},
                 {"created", x.createdAt},
                 {"owner", x.owner},
                 {"members", std::move(members)}});
  }
  // Deleted posts and replies are written with their flag, so they survive a restart as deleted.
  auto& p = state["posts"] = json::array();
  for (const auto& x : posts)
    p.push_back({{"id", x.id},
                 {"pid", x.pid},
                 {"fid", x.fid},
                 {"uid", x.uid},
                 {"title", x.title},
                 {"article", x.article},
                 {"images", x.imageList},
                 {"content_category", x.contentCategory},
                 {"source", x.source},
                 {"geo", x.geo},
                 {"addition", x.addition},
                 {"created", x.createdAt},
                 {"active", x.activeAt},
                 {"flag", x.flag},
                 {"glances", x.glanceNum},
                 {"last_floor", x.lastFloor},
                 {"deleted", x.deleted}});
  auto& t = state["threads"] = json::array();
  for (const auto& x : threads)
    t.push_back({{"id", x.id},
                 {"tid", x.tid},
                 {"pid", x.pid},
                 {"uid", x.uid},
                 {"floor", x.floor},
                 {"article", x.article},
                 {"images", x.imageList},
                 {"content_category", x.contentCategory},
                 {"source", x.source},
                 {"geo", x.geo},
                 {"addition", x.addition},
                 {"created", x.createdAt},
                 {"deleted", x.deleted}});
  auto& r = state["reports"] = json::array();
  for (const auto& x : reports)
    r.push_back({{"rid", x.rid},
                 {"uid", x.uid},
                 {"pid", x.pid},
                 {"tid", x.tid},
                 {"type", x.type},
                 {"description", x.description},
                 {"reported", x.reportedAt}});
  // JSON object keys are strings, hence to_string here and stoull in load.
  auto& read = state["last_read"] = json::object();
  for (const auto& [uid, tid] : lastReadThread)
    read[std::to_string(uid)] = tid;

  // The whole state goes to a neighbouring file first and replaces the real one only once it is
  // complete, so a failed write leaves the previous state readable. The inner block closes the
  // stream before the rename, which some platforms require.
  const auto partial = file.string() + ".partial";
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    // With the replace handler, bytes that are not valid UTF-8 become the replacement character;
    // the default handler would throw, and one bad text would stop the whole forum from being
    // saved.
    out << state.dump(-1, ' ', false, json::error_handler_t::replace);
    // Flushing before the test brings out errors still held back by buffering, such as a full
    // disk. A failed open shows up here as well.
    if (!out.flush()) {
      std::cerr << "campus-devbackend: cannot write the forum state " << partial << "\n";
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(partial, file, ec);
  if (ec) {
    std::cerr << "campus-devbackend: cannot replace " << file << ": " << ec.message() << "\n";
    return false;
  }
  return true;
}

std::optional<DevForumState> DevForumState::load(const std::filesystem::path& file, const DevSeed& seed) {
  // A missing file is the ordinary first start and gives nullopt, so the caller can seed instead.
  // A file that is present but not usable is refused by throwing, so that it is not mistaken for a
  // fresh start.
  if (file.empty() || !std::filesystem::exists(file)) return std::nullopt;
  const auto refuse = [&](const std::string& why) {
    return std::runtime_error("cannot read the forum state " + file.string() + " (" + why +
                              "); --reset starts again from the seed");
  };
  std::ifstream in(file, std::ios::binary);
  // With exceptions off, a syntax error yields a discarded value. The object test has to come
  // before value(), which throws on anything but an object.
  const auto state = json::parse(in, nullptr, false);
  if (state.is_discarded() || !state.is_object() || state.value("version", 0) != kVersion)
    throw refuse("not its JSON");
  // Returns the uid it was given, so that it can wrap a read in place. A single owner, member,
  // author or reporter whom the seed does not have makes the whole file refused.
  const auto known = [&](std::uint64_t uid) {
    if (!seed.userById(uid)) throw refuse("it names an unknown user");
    return uid;
  };
  DevForumState out;
  // at() makes every key mandatory: a missing one or a wrong type throws and ends in the refusal
  // below, with no half-read state returned.
  try {
    for (const auto& x : state.at("categories"))
      out.categories.push_back({x.at("uuid").get<std::string>(), x.at("name").get<std::string>()});
    for (const auto& x : state.at("sections")) {
      Section s;
      s.fid = x.at("fid").get<std::uint64_t>();
      s.name = x.at("name").get<std::string>();
      s.intro = x.at("intro").get<std::string>();
      s.imageId = x.at("image").get<std::string>();
      s.tags = x.at("tags").get<std::string>();
      s.category = x.at("category").get<std::string>();
      s.addition = x.at("addition").get<std::string>();
      s.check = x.at("check").get<std::uint32_t>();
      s.createdAt = x.at("created").get<std::int64_t>();
      s.owner = known(x.at("owner").get<std::uint64_t>());
      for (const auto& m : x.at("members"))
        s.members[known(m.at("uid").get<std::uint64_t>())] = {m.at("role").get<std::int64_t>(),
                                                              m.at("joined").get<std::int64_t>()};
      out.sections.push_back(std::move(s));
    }
    for (const auto& x : state.at("posts")) {
      Post p;
      p.id = x.at("id").get<std::string>();
      p.pid = x.at("pid").get<std::uint64_t>();
      p.fid = x.at("fid").get<std::uint64_t>();
      p.uid = known(x.at("uid").get<std::uint64_t>());
      p.title = x.at("title").get<std::string>();
      p.article = x.at("article").get<std::string>();
      p.imageList = x.at("images").get<std::string>();
      p.contentCategory = x.at("content_category").get<std::string>();
      p.source = x.at("source").get<std::string>();
      // Taken over as whatever JSON is there; postJSON and threadJSON let only an object through
      // and answer null otherwise.
      p.geo = x.at("geo");
      p.addition = x.at("addition").get<std::string>();
      p.createdAt = x.at("created").get<std::int64_t>();
      p.activeAt = x.at("active").get<std::int64_t>();
      p.flag = x.at("flag").get<std::uint32_t>();
      p.glanceNum = x.at("glances").get<std::uint32_t>();
      p.lastFloor = x.at("last_floor").get<std::uint32_t>();
      p.deleted = x.at("deleted").get<bool>();
      out.posts.push_back(std::move(p));
    }
    for (const auto& x : state.at("threads")) {
      Thread t;
      t.id = x.at("id").get<std::string>();
      t.tid = x.at("tid").get<std::uint64_t>();
      t.pid = x.at("pid").get<std::uint64_t>();
      t.uid = known(x.at("uid").get<std::uint64_t>());
      t.floor = x.at("floor").get<std::uint32_t>();
      t.article = x.at("article").get<std::string>();
      t.imageList = x.at("images").get<std::string>();
      t.contentCategory = x.at("content_category").get<std::string>();
      t.source = x.at("source").get<std::string>();
      t.geo = x.at("geo");
      t.addition = x.at("addition").get<std::string>();
      t.createdAt = x.at("created").get<std::int64_t>();
      t.deleted = x.at("deleted").get<bool>();
      out.threads.push_back(std::move(t));
    }
    for (const auto& x : state.at("reports"))
      out.reports.push_back({x.at("rid").get<std::uint64_t>(), known(x.at("uid").get<std::uint64_t>()),
                             x.at("pid").get<std::uint64_t>(), x.at("tid").get<std::uint64_t>(),
                             x.at("type").get<std::uint32_t>(), x.at("description").get<std::string>(),
                             x.at("reported").get<std::int64_t>()});
    // Restored as saved, not rebuilt from the sections, so tags keep their numbers even if no
    // section carries them any more.
    out.tagIds = state.at("tags").get<std::map<std::string, std::uint64_t>>();
    for (const auto& [uid, tid] : state.at("last_read").items())
      out.lastReadThread[std::stoull(uid)] = tid.get<std::uint64_t>();
    out.lastFid = state.at("last_fid").get<std::uint64_t>();
    out.lastPid = state.at("last_pid").get<std::uint64_t>();
    out.lastTid = state.at("last_tid").get<std::uint64_t>();
    out.lastRid = state.at("last_rid").get<std::uint64_t>();
    out.lastTag = state.at("last_tag").get<std::uint64_t>();
    out.lastStamp = state.at("last_stamp").get<std::int64_t>();
  } catch (const std::runtime_error&) {
    // refuse's own error, thrown by known, passes unchanged and is not wrapped a second time.
    // Errors of the JSON library and of stoull are not runtime_errors, so they reach the next
    // handler and get the file name and the advice added.
    throw;
  } catch (const std::exception& e) {
    throw refuse(e.what());
  }
  // The counters must stay ahead of every id kept, or a new record would take an old one's id.
  for (const auto& s : out.sections)
    if (s.fid > out.lastFid) throw refuse("a section id beyond its counter");
  // With last_pid 4 and a kept post 5, the next post would become a second 5. An activeAt beyond
  // lastStamp would likewise let stamp hand out a time older than one already in use.
  for (const auto& p : out.posts)
    if (p.pid > out.lastPid || p.activeAt > out.lastStamp) throw refuse("a post beyond its counters");
  for (const auto& t : out.threads)
    if (t.tid > out.lastTid) throw refuse("a reply id beyond its counter");
  for (const auto& r : out.reports)
    if (r.rid > out.lastRid) throw refuse("a report id beyond its counter");
  return out;
}
