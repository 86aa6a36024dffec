/*
 * Keeps the microblog's posts, follows, votes, topics and reports in memory, and writes the whole
 * state to one JSON file after each successful change. On construction the state is loaded from
 * that file, or, when there is none, built from the seed and saved. Public methods check their
 * arguments first, then work on the shared lists under one mutex; changes go through Impl::apply,
 * which locks, runs the change and saves unless it was refused. Reading goes through
 * Impl::visible, which hides deleted posts, other scopes and circles the viewer is not in. Ids
 * come from counters that are stored with the state.
 */
#include "devbackend/DevMicroblogStore.h"

#include <algorithm>
#include <fstream>
#include <iostream>
#include <map>
#include <mutex>
#include <set>
#include <stdexcept>

#include "devbackend/DevMovies.h"
#include "devbackend/DevSessions.h"
#include "devbackend/DevStateFile.h"
#include "devbackend/DevUserCenter.h"
#include "platform/base/Text.h"
#include "platform/capture/CaptureDevice.h"
#include "platform/image/Image.h"
#include "platform/video/MovieFile.h"

namespace {

using json = nlohmann::json;
using Answer = DevMicroblogStore::Answer;
using Scope = DevMicroblogStore::Scope;
using Paging = DevMicroblogStore::Paging;

// A refusal carries a null body; the code and the message take its place in the response.
Answer refusal(int status, std::string code, std::string message) {
  return {status, json(), std::move(code), std::move(message)};
}
Answer badArgument(std::string message) {
  return refusal(400, "MB/INVALID_ARGUMENT", std::move(message));
}
Answer notFound(std::string message) {
  return refusal(404, "MB/NOT_FOUND", std::move(message));
}
// A post that is not there, or no longer: the service's own code, which the app reads as "the post
// no longer exists" and drops the post from its lists.
Answer postGone(std::string message) {
  return refusal(404, "MBLOG/MICROBLOG_NOT_FOUND", std::move(message));
}
Answer forbidden(std::string message) {
  return refusal(403, "MB/FORBIDDEN", std::move(message));
}

// A body text member: absent and null read as empty; any other type is refused (nothing).
std::optional<std::string> text(const json& body, const char* name) {
  // The order matters: a const json may not be indexed with a key it lacks, so contains is asked
  // before the null test. A body that is no object also reads as empty, so callers that need one
  // must check that themselves.
  if (!body.is_object() || !body.contains(name) || body[name].is_null()) return std::string();
  if (!body[name].is_string()) return std::nullopt;
  return body[name].get<std::string>();
}

bool blank(const std::string& value) {
  return plat::text::isBlank(value);
}

// The first `count` characters (code points) of UTF-8 text, and whether anything was cut.
std::pair<std::string, bool> cut(const std::string& value, std::size_t count) {
  // Counts UTF-8 lead bytes and skips continuation bytes (10xxxxxx), so a character is never
  // split. For "añb" and a count of 2, the "b" at byte 3 is the third character, and the first 3
  // bytes, "añ", come back as cut. A text of exactly `count` characters is returned whole.
  std::size_t seen = 0;
  for (std::size_t i = 0; i < value.size(); ++i) {
    if ((static_cast<unsigned char>(value[i]) & 0xC0) == 0x80) continue;
    if (seen++ == count) return {value.substr(0, i), true};
  }
  return {value, false};
}

// The topics a text names between "#" marks ("#Campus life#"), each once.
std::vector<std::string> topicsOf(const std::string& content) {
  // Marks are used up in pairs. In "#a#b#" the first two enclose "a", and the third has no
  // partner, so "b" is no topic. Names are trimmed and empty ones such as "##" dropped.
  std::vector<std::string> names;
  std::size_t open = content.find('#');
  while (open != std::string::npos) {
    const std::size_t close = content.find('#', open + 1);
    if (close == std::string::npos) break;
    const std::string name =
        plat::text::trimWhitespaceAndNewlines(content.substr(open + 1, close - open - 1));
    if (!name.empty() && std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    open = content.find('#', close + 1);
  }
  return names;
}

// A list of ids in a body member: texts or whole numbers, at most kMaxIds; nothing when malformed.
std::optional<std::vector<std::string>> idList(const json& body, const char* name) {
  // The size is checked before anything is copied. An empty array is fine and gives an empty list,
  // unlike a missing member.
  if (!body.is_object() || !body.contains(name) || !body[name].is_array() ||
      body[name].size() > DevMicroblogStore::kMaxIds)
    return std::nullopt;
  std::vector<std::string> ids;
  for (const auto& id : body[name]) {
    if (id.is_string()) {
      ids.push_back(id.get<std::string>());
    } else if (id.is_number_unsigned()) {
      // Numbers become decimal text because posts and votes are looked up by text ids. A negative
      // or fractional number is malformed.
      ids.push_back(std::to_string(id.get<std::uint64_t>()));
    } else {
      return std::nullopt;
    }
  }
  return ids;
}

std::int64_t millis(std::chrono::system_clock::time_point time) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count();
}

}  // namespace

// Holds the state and the rules over it. Its helpers do not lock, as the mutex is not recursive:
// the public methods take it once and then combine the helpers freely.
struct DevMicroblogStore::Impl {
  // One post or forward. A deleted post stays in the list with its flag set, so forwards of it can
  // still tell that their original is gone.
  struct Post {
    std::uint64_t mid = 0;
    std::uint64_t author = 0;
    // The defaults put a post on the square, whose id is "0"; seeded posts keep them.
    std::string scopeType = kSquareScope;
    std::string scopeId = "0";
    Scope scope;
    std::string createdAt;
    std::string content;
    std::string imageList, source, category, addition, attachId, videoId, audioId, voteId;
    std::string city, longitude, latitude, address;
    std::string rootId;     // the original post of a forward
    std::string forwardOf;  // the post forwarded (a forward of a forward names the original as root)
    std::uint32_t retweets = 0;
    std::uint32_t glances = 0;
    bool handpicked = false;
    bool deleted = false;
    std::string seedId;  // the seed's own id; empty: the decimal mid
    // A post's public id is this text, while `mid` orders the posts and serves as the paging
    // cursor. A post with mid 12 and no seed id is "12".
    std::string id() const { return seedId.empty() ? std::to_string(mid) : seedId; }
  };
  // One user following another. `fid` grows with every new relation and is the cursor of the
  // follow lists.
  struct Follow {
    std::uint64_t fid = 0;
    std::uint64_t follower = 0;
    std::uint64_t followed = 0;
    std::string time;
  };
  struct Option {
    std::uint64_t id = 0;
    std::string dentryId;
    std::string text;
  };
  // Built by position in seedState, load and createVote, so a change to the order of the members
  // must be carried to all three.
  struct Vote {
    std::string id;
    std::uint64_t author = 0;
    std::string title, content;
    std::int64_t createdAt = 0;
    std::uint64_t deadLine = 0;  // 0: none
    std::int64_t voteType = 0, itemType = 0;
    std::vector<Option> options;
    // One entry per user who voted, so its size is the number of voters and a key's presence means
    // "has voted".
    std::map<std::uint64_t, std::vector<std::uint64_t>> choices;  // voter → option ids
    std::string postId;                                           // empty until a post carries it
  };
  // Registered the first time a post names it and kept afterwards, even when no living post names
  // it any more.
  struct Topic {
    std::uint64_t tid = 0;
    std::uint64_t author = 0;
    std::string name, createdAt, lastTime;
  };
  struct Report {
    std::uint64_t id = 0;
    std::uint64_t uid = 0;
    std::string postId;
    std::int64_t type = 0;
    std::string desc, time;
  };

  // A reference, so the seed must outlive the store; users and circles are looked up in it, not
  // copied.
  const DevSeed& seed;
  const DevClock clock;
  const std::filesystem::path stateFile;
  const PictureKeeper keepPicture;
  // Called from `add` while the mutex is held, so a sink must not call back into this store: it
  // would block on the same lock.
  const MentionSink mentions;

  mutable std::mutex mutex;  // guards what follows
  std::vector<Post> posts;   // by mid, oldest first
  std::vector<Follow> follows;
  std::vector<Vote> votes;
  std::vector<Topic> topics;
  std::vector<Report> reports;
  // The last id each counter gave.
  std::uint64_t lastMid = 0, lastFid = 0, lastVote = 0, lastOption = 0, lastTopic = 0, lastReport = 0;

  Impl(const DevSeed& s, DevClock c, std::filesystem::path state, PictureKeeper keep, MentionSink m)
      : seed(s),
        clock(std::move(c)),
        stateFile(std::move(state)),
        keepPicture(std::move(keep)),
        mentions(std::move(m)) {}

  std::string now() const { return DevUserCenter::isoTime(clock()); }

  // --- Reading rules ---

  const Post* find(const std::string& id) const {
    for (const auto& p : posts)
      if (p.id() == id) return &p;
    return nullptr;
  }
  // Casting the const away is sound because this overload runs on a non-const Impl.
  Post* find(const std::string& id) { return const_cast<Post*>(std::as_const(*this).find(id)); }

  // The circles of a user: the organisation node they sit in.
  std::vector<const DevOrgNode*> circlesOf(std::uint64_t uid) const {
    // An unknown user sits in no circle and gets an empty list.
    std::vector<const DevOrgNode*> circles;
    const auto* user = seed.userById(uid);
    for (const auto& node : seed.nodes)
      if (user && node.nodeId == user->nodeId) circles.push_back(&node);
    return circles;
  }
  // Circle ids travel as text in posts and addresses, so the node id is turned into decimal text
  // for the comparison.
  bool inCircle(std::uint64_t uid, const std::string& scopeId) const {
    const auto circles = circlesOf(uid);
    return std::any_of(circles.begin(), circles.end(),
                       [&](const DevOrgNode* n) { return std::to_string(n->nodeId) == scopeId; });
  }

  // The one reading rule that timelines, single posts and counters share. Both halves of the scope
  // must match. Within the scope, square posts are open to all users, and a circle's posts to
  // their author and the circle's members; an author who left the circle still sees their own.
  bool visible(const Post& p, std::uint64_t viewer, Scope scope) const {
    if (p.deleted || p.scope.orgId != scope.orgId || p.scope.vOrgId != scope.vOrgId) return false;
    return p.scopeType == kSquareScope || p.author == viewer || inCircle(viewer, p.scopeId);
  }

  bool follows_(std::uint64_t follower, std::uint64_t followed) const {
    return std::any_of(follows.begin(), follows.end(),
                       [&](const Follow& f) { return f.follower == follower && f.followed == followed; });
  }

  // The JSON form of a post. `withRoot` embeds the original of a forward and is false for that
  // original, so the nesting ends after one level.
  json postJSON(const Post& p, bool withRoot = true) const {
    // A long text is sent twice: "content" holds the first kShownCharacters characters and
    // "article" the whole. For a text that fits, "truncated" is 0 and "article" stays empty.
    const auto [shown, truncated] = cut(p.content, kShownCharacters);
    // The comment, praise and favourite members are constants here, because this store keeps no
    // such data.
    json out = {{"id", p.id()},
                {"mid", p.mid},
                {"scope_type", p.scopeType},
                {"scope_id", p.scopeId},
                {"uid", p.author},
                {"created_at", p.createdAt},
                {"content", shown},
                {"truncated", truncated ? 1 : 0},
                {"article", truncated ? p.content : std::string()},
                {"category", p.category},
                {"image_list", p.imageList},
                {"source", p.source},
                {"retweet_num", p.retweets},
                {"comment_num", 0},
                {"praise_num", 0},
                {"glance_num", p.glances},
                {"favorited", 0},
                {"praised", 0},
                {"status", p.deleted ? 2 : 0},
                {"org_id", std::to_string(seed.orgId)},
                {"addition", p.addition},
                {"flag", 0},
                {"attach_id", p.attachId},
                {"vcr_id", p.videoId},
                {"audio_id", p.audioId},
                {"vote_id", p.voteId},
                {"root_status", 0}};
    if (!p.city.empty() || !p.address.empty() || !p.longitude.empty() || !p.latitude.empty())
      out["geo"] = {
          {"longtitude", p.longitude}, {"latitude", p.latitude}, {"city", p.city}, {"address", p.address}};
    // "root_status" is 0 for a post that is no forward, 1 when the original is embedded, and 2
    // when it is deleted or cannot be found.
    if (withRoot && !p.rootId.empty()) {
      const Post* root = find(p.rootId);
      if (root && !root->deleted) {
        out["root_status"] = 1;
        out["root_microblog"] = postJSON(*root, false);
      } else {
        out["root_status"] = 2;
      }
    }
    return out;
  }

  // A page of posts, newest first, of those `keep` lets through.
  template <class Keep>
  Answer page(std::uint64_t viewer, Scope scope, const Paging& paging, Keep keep) const {
    // Walking the list backwards gives falling mids, which the cursor in pageOf relies on.
    // `visible` is applied here, so `keep` need express just the timeline's own condition.
    std::vector<const Post*> chosen;
    for (auto it = posts.rbegin(); it != posts.rend(); ++it)
      if (visible(*it, viewer, scope) && keep(*it)) chosen.push_back(&*it);
    return pageOf(chosen, paging);
  }

  Answer pageOf(const std::vector<const Post*>& chosen, const Paging& paging) const {
    json items = json::array();
    std::size_t first = 0;
    // A cursor wins over an offset. With the mids 9, 7, 5 and a maxMid of 7, the posts 9 and 7 are
    // skipped and the page begins at 5, so the last mid of one page fetches the next without
    // repeats, even if newer posts have arrived meanwhile.
    if (paging.maxMid != 0) {
      while (first < chosen.size() && chosen[first]->mid >= paging.maxMid)
        ++first;
    } else {
      // An offset past the end gives an empty page that is marked finished.
      first = std::min<std::size_t>(paging.offset, chosen.size());
    }
    std::size_t i = first;
    for (; i < chosen.size() && items.size() < paging.limit; ++i)
      items.push_back(postJSON(*chosen[i]));
    // "finished" compares the stopping point with the whole selection, so a page that ends exactly
    // on the last post already says so.
    json body = {
        {"items", std::move(items)}, {"finished", i >= chosen.size()}, {"oper_right", 1}, {"use_offical", 0}};
    // The count covers the whole selection, not this page or what follows the cursor.
    if (paging.count) body["count"] = chosen.size();
    return {200, std::move(body), {}, {}};
  }

  json optionJSON(const Option& o) const {
    return {{"it_id", o.id}, {"dentry_id", o.dentryId}, {"item_text", o.text}};
  }
  json voteJSON(const Vote& v) const {
    json items = json::array();
    for (const auto& o : v.options)
      items.push_back(optionJSON(o));
    // "join_num" counts people and "votes" counts choices: one voter with one option and another
    // with two give 2 and 3.
    std::size_t chosen = 0;
    for (const auto& [voter, ids] : v.choices)
      chosen += ids.size();
    return {{"id", v.id},
            {"title", v.title},
            {"content", v.content},
            {"uid", v.author},
            {"created_at", v.createdAt},
            {"dead_line", v.deadLine == 0 ? kNoDeadLine : v.deadLine},
            {"join_num", v.choices.size()},
            {"votes", chosen},
            {"vote_type", v.voteType},
            {"item_type", v.itemType},
            {"vote_items", std::move(items)},
            {"status", 0}};
  }
  // Tallies the options by going through the stored choices, so no running totals have to be kept
  // in step. "voted" concerns the viewer alone, and is 0 throughout for one who has not voted.
  json resultsJSON(const Vote& v, std::uint64_t viewer) const {
    json results = json::array();
    for (const auto& o : v.options) {
      std::int64_t num = 0;
      for (const auto& [voter, ids] : v.choices)
        num += std::count(ids.begin(), ids.end(), o.id);
      const auto mine = v.choices.find(viewer);
      const bool voted = mine != v.choices.end() &&
                         std::find(mine->second.begin(), mine->second.end(), o.id) != mine->second.end();
      results.push_back({{"it_id", o.id}, {"num", num}, {"voted", voted ? 1 : 0}});
    }
    return results;
  }
  // The largest signed 64-bit number stands for "no deadline" towards clients, while the store
  // itself keeps 0. voteJSON and createVote translate in opposite directions and must agree.
  static constexpr std::uint64_t kNoDeadLine = 9223372036854775807ULL;

  const Vote* findVote(const std::string& id) const {
    for (const auto& v : votes)
      if (v.id == id) return &v;
    return nullptr;
  }
  Vote* findVote(const std::string& id) { return const_cast<Vote*>(std::as_const(*this).findVote(id)); }

  // `shown` is the user at the other end of the relation and `viewer` the one asking: the counts
  // describe the former, the two "followed" flags the tie between both.
  json followRow(const Follow& f, std::uint64_t shown, std::uint64_t viewer) const {
    return {{"fid", f.fid},
            {"uid", shown},
            {"timestamp", f.time},
            {"idols_num", countFollows(shown, true)},
            {"fans_num", countFollows(shown, false)},
            {"followed", follows_(viewer, shown) ? 1 : 0},
            {"followed_me", follows_(shown, viewer) ? 1 : 0}};
  }
  static json idolJSON(const Follow& f) {
    return {{"fid", f.fid}, {"fans_uid", f.follower}, {"idol_uid", f.followed}, {"timestamp", f.time}};
  }
  std::size_t countFollows(std::uint64_t uid, bool idols) const {
    // A user's idols are the rows where they are the follower, their fans the rows where they are
    // followed.
    return std::count_if(follows.begin(), follows.end(),
                         [&](const Follow& f) { return (idols ? f.follower : f.followed) == uid; });
  }

  // --- Writes, under the lock ---

  void noteTopics(const Post& p) {
    for (const auto& name : topicsOf(p.content)) {
      auto it = std::find_if(topics.begin(), topics.end(), [&](const Topic& t) { return t.name == name; });
      if (it == topics.end()) {
        topics.push_back({++lastTopic, p.author, name, p.createdAt, p.createdAt});
      } else {
        it->lastTime = p.createdAt;
      }
    }
  }

  // Adds a post (the caller checked it) and answers it.
  const Post& add(Post p) {
    // Taking the next mid and appending together keeps the list sorted by mid. The seed may bring
    // its own creation time; other posts get the present one.
    p.mid = ++lastMid;
    if (p.createdAt.empty()) p.createdAt = now();
    posts.push_back(std::move(p));
    noteTopics(posts.back());
    // Told after the append, because the id depends on the mid just given.
    if (mentions) mentions(posts.back().id(), posts.back().author, posts.back().content);
    return posts.back();
  }

  // A forward of `target` by `uid`; counts on the original and on the forwarded post.
  const Post& addForward(std::uint64_t uid, Post& target, Post forward) {
    // Chains are kept flat. If B forwards A and C forwards B, then C has A as its root and B as
    // the post forwarded, and C's arrival raises the counts of both A and B. A direct forward of A
    // raises A's count once.
    Post* root = target.rootId.empty() ? &target : find(target.rootId);
    forward.author = uid;
    forward.rootId = root ? root->id() : target.id();
    forward.forwardOf = target.id();
    if (forward.category.empty()) forward.category = "text";
    // The counts must be raised before the new post is added: the append may move the list and
    // leave `target` and `root` dangling.
    if (root) ++root->retweets;
    if (root != &target) ++target.retweets;
    return add(std::move(forward));
  }

  // Turns the seed into posts, votes and follows through the same `add` and `addForward` as live
  // requests, so topics, counters and mentions come out the same way. Posts go in by their order
  // in the seed, which also decides their mids, whatever their ages.
  void seedState() {
    const auto& part = seed.microblog;
    // Posts without an age are spaced ten minutes apart and all lie in the past. With three posts
    // the start is 40 minutes ago, and they fall 40, 30 and 20 minutes back.
    const auto start = clock() - std::chrono::minutes(10 * static_cast<int>(part.posts.size() + 1));
    // Maps a seed post's key to the id it received, so a later entry can forward it. A forward
    // must come after the post it names, otherwise the `at` below throws.
    std::map<std::string, std::string> byKey;
    for (std::size_t i = 0; i < part.posts.size(); ++i) {
      const auto& s = part.posts[i];
      Post p;
      p.author = s.authorUid;
      p.seedId = s.id;
      p.content = s.content;
      p.imageList = s.imageList;
      p.city = s.city;
      // The client keeps a place as the JSON text its location picker gives.
      if (!s.place.empty()) p.address = json{{"addname", s.place}}.dump();
      p.handpicked = s.handpicked;
      p.glances = s.views;
      p.source = "web";
      p.category = "text";
      p.createdAt = DevUserCenter::isoTime(
          s.age.count() > 0 ? clock() - s.age : start + std::chrono::minutes(10 * static_cast<int>(i)));
      // The picture's file name uses the post's position counted from 1. When nothing could be
      // kept, the post simply goes without it; otherwise the entry id joins the comma-separated
      // list.
      if (s.picture && keepPicture) {
        const auto dentry = keepPicture("/microblog/" + std::to_string(s.authorUid),
                                        "seed-" + std::to_string(i + 1) + ".png", picture(*s.picture));
        if (!dentry.empty()) p.imageList += (p.imageList.empty() ? "" : ",") + dentry;
      }
      if (s.videoSeconds > 0 && keepPicture) {
        const std::string folder = "/microblog/" + std::to_string(s.authorUid);
        const std::string name = "seed-" + std::to_string(i + 1);
        const std::string bytes = movie(s.videoSeconds, s.videoColour);
        const auto video = keepPicture(folder, name + ".mp4", bytes);
        const auto preview = keepPicture(folder, name + "-preview.png", picture(s.videoColour));
        // The post becomes a video post only if the movie itself was kept. A missing preview
        // merely leaves the "image" member out.
        if (!video.empty()) {
          p.videoId = video;
          p.category = "text,video";
          json details = {{"duration", s.videoSeconds}, {"size", bytes.size()}};
          if (!preview.empty()) details["image"] = {{"imageid", preview}, {"width", 240}, {"height", 160}};
          p.addition = json{{"video", details}}.dump();
        }
      }
      if (s.vote) {
        Vote v{std::to_string(++lastVote),
               s.authorUid,
               s.vote->title,
               s.content,
               millis(start),
               0,
               s.vote->voteType,
               0,
               {},
               {},
               {}};
        for (const auto& option : s.vote->options)
          v.options.push_back({++lastOption, {}, option});
        // The seed names choices by their position among the options, so the options must have
        // received their ids first; a position has to lie within the list.
        for (const auto& [voter, places] : s.vote->choices)
          for (const auto place : places)
            v.choices[voter].push_back(v.options[place].id);
        p.voteId = v.id;
        p.category = "text,vote";
        votes.push_back(std::move(v));
      }
      const std::string id = s.forwardOf.empty()
                                 ? add(std::move(p)).id()
                                 : addForward(s.authorUid, *find(byKey.at(s.forwardOf)), std::move(p)).id();
      // The vote pushed for this post is still the last one, since adding a post does not touch
      // the votes. The link can be set only now that the post's id is known.
      if (s.vote) votes.back().postId = id;
      if (!s.key.empty()) byKey[s.key] = id;
    }
    for (const auto& [follower, followed] : part.follows)
      if (!follows_(follower, followed)) follows.push_back({++lastFid, follower, followed, now()});
  }

  // Called under the lock; a failed write keeps the last whole file and is told.
  void save() const {
    // Without a state file the store lives in memory alone.
    if (stateFile.empty()) return;
    // The member names and types here must match what `load` reads, as it takes its members with
    // `at` and refuses a file that lacks one.
    json state = {{"version", 1},
                  {"counters",
                   {{"mid", lastMid},
                    {"fid", lastFid},
                    {"vote", lastVote},
                    {"option", lastOption},
                    {"topic", lastTopic},
                    {"report", lastReport}}}};
    auto& p = state["posts"] = json::array();
    for (const auto& x : posts)
      p.push_back({{"mid", x.mid},
                   {"author", x.author},
                   {"scope_type", x.scopeType},
                   {"scope_id", x.scopeId},
                   {"org", x.scope.orgId},
                   {"vorg", x.scope.vOrgId},
                   {"created_at", x.createdAt},
                   {"content", x.content},
                   {"image_list", x.imageList},
                   {"source", x.source},
                   {"category", x.category},
                   {"addition", x.addition},
                   {"attach_id", x.attachId},
                   {"vcr_id", x.videoId},
                   {"audio_id", x.audioId},
                   {"vote_id", x.voteId},
                   {"city", x.city},
                   {"longitude", x.longitude},
                   {"latitude", x.latitude},
                   {"address", x.address},
                   {"root", x.rootId},
                   {"forward_of", x.forwardOf},
                   {"retweets", x.retweets},
                   {"glances", x.glances},
                   {"handpicked", x.handpicked},
                   {"deleted", x.deleted},
                   {"seed_id", x.seedId}});
    auto& f = state["follows"] = json::array();
    for (const auto& x : follows)
      f.push_back({{"fid", x.fid}, {"follower", x.follower}, {"followed", x.followed}, {"time", x.time}});
    auto& v = state["votes"] = json::array();
    for (const auto& x : votes) {
      json options = json::array();
      for (const auto& o : x.options)
        options.push_back({{"id", o.id}, {"dentry_id", o.dentryId}, {"text", o.text}});
      // JSON object keys are texts, so the voter ids are written in decimal and `load` turns them
      // back into numbers.
      json choices = json::object();
      for (const auto& [voter, ids] : x.choices)
        choices[std::to_string(voter)] = ids;
      v.push_back({{"id", x.id},
                   {"author", x.author},
                   {"title", x.title},
                   {"content", x.content},
                   {"created_at", x.createdAt},
                   {"dead_line", x.deadLine},
                   {"vote_type", x.voteType},
                   {"item_type", x.itemType},
                   {"options", std::move(options)},
                   {"choices", std::move(choices)},
                   {"post", x.postId}});
    }
    auto& t = state["topics"] = json::array();
    for (const auto& x : topics)
      t.push_back({{"tid", x.tid},
                   {"author", x.author},
                   {"name", x.name},
                   {"created_at", x.createdAt},
                   {"last_time", x.lastTime}});
    auto& r = state["reports"] = json::array();
    for (const auto& x : reports)
      r.push_back({{"id", x.id},
                   {"uid", x.uid},
                   {"post", x.postId},
                   {"type", x.type},
                   {"desc", x.desc},
                   {"time", x.time}});
    DevStateFile::save(stateFile, state, "microblog state");
  }

  // False when there is no state file yet; throws when one is there and cannot be read, or names
  // a user the seed does not know.
  bool load() {
    if (stateFile.empty() || !std::filesystem::exists(stateFile)) return false;
    std::ifstream in(stateFile, std::ios::binary);
    // With exceptions off, broken JSON comes back as a discarded value, which the check below
    // turns into the store's own message.
    const auto state = json::parse(in, nullptr, false);
    const auto refuse = [&](const std::string& why) {
      return std::runtime_error("cannot read the microblog state " + stateFile.string() + " (" + why +
                                "); --reset starts again from the seed");
    };
    if (state.is_discarded() || !state.is_object() || state.value("version", 0) != 1)
      throw refuse("not its JSON");
    // Passes a known id through, so it can wrap a value in the middle of an initializer, and
    // throws for the others.
    const auto known = [&](std::uint64_t uid) {
      if (!seed.userById(uid)) throw refuse("it names an unknown user");
      return uid;
    };
    try {
      std::vector<Post> p;
      for (const auto& x : state.at("posts")) {
        Post post;
        post.mid = x.at("mid").get<std::uint64_t>();
        post.author = known(x.at("author").get<std::uint64_t>());
        post.scopeType = x.at("scope_type").get<std::string>();
        post.scopeId = x.at("scope_id").get<std::string>();
        post.scope = {x.at("org").get<std::uint64_t>(), x.at("vorg").get<std::uint64_t>()};
        post.createdAt = x.at("created_at").get<std::string>();
        post.content = x.at("content").get<std::string>();
        post.imageList = x.at("image_list").get<std::string>();
        post.source = x.at("source").get<std::string>();
        post.category = x.at("category").get<std::string>();
        post.addition = x.at("addition").get<std::string>();
        post.attachId = x.at("attach_id").get<std::string>();
        post.videoId = x.at("vcr_id").get<std::string>();
        post.audioId = x.at("audio_id").get<std::string>();
        post.voteId = x.at("vote_id").get<std::string>();
        post.city = x.at("city").get<std::string>();
        post.longitude = x.at("longitude").get<std::string>();
        post.latitude = x.at("latitude").get<std::string>();
        post.address = x.at("address").get<std::string>();
        post.rootId = x.at("root").get<std::string>();
        post.forwardOf = x.at("forward_of").get<std::string>();
        post.retweets = x.at("retweets").get<std::uint32_t>();
        post.glances = x.at("glances").get<std::uint32_t>();
        post.handpicked = x.at("handpicked").get<bool>();
        post.deleted = x.at("deleted").get<bool>();
        post.seedId = x.at("seed_id").get<std::string>();
        p.push_back(std::move(post));
      }
      std::vector<Follow> f;
      for (const auto& x : state.at("follows"))
        f.push_back({x.at("fid").get<std::uint64_t>(), known(x.at("follower").get<std::uint64_t>()),
                     known(x.at("followed").get<std::uint64_t>()), x.at("time").get<std::string>()});
      std::vector<Vote> v;
      for (const auto& x : state.at("votes")) {
        Vote vote{x.at("id").get<std::string>(),
                  known(x.at("author").get<std::uint64_t>()),
                  x.at("title").get<std::string>(),
                  x.at("content").get<std::string>(),
                  x.at("created_at").get<std::int64_t>(),
                  x.at("dead_line").get<std::uint64_t>(),
                  x.at("vote_type").get<std::int64_t>(),
                  x.at("item_type").get<std::int64_t>(),
                  {},
                  {},
                  x.at("post").get<std::string>()};
        for (const auto& o : x.at("options"))
          vote.options.push_back({o.at("id").get<std::uint64_t>(), o.at("dentry_id").get<std::string>(),
                                  o.at("text").get<std::string>()});
        // A key that is no number makes stoull throw, and the handler below reports it like any
        // other malformed member.
        for (const auto& [voter, ids] : x.at("choices").items())
          vote.choices[known(std::stoull(voter))] = ids.get<std::vector<std::uint64_t>>();
        v.push_back(std::move(vote));
      }
      std::vector<Topic> t;
      for (const auto& x : state.at("topics"))
        t.push_back({x.at("tid").get<std::uint64_t>(), x.at("author").get<std::uint64_t>(),
                     x.at("name").get<std::string>(), x.at("created_at").get<std::string>(),
                     x.at("last_time").get<std::string>()});
      std::vector<Report> r;
      for (const auto& x : state.at("reports"))
        r.push_back({x.at("id").get<std::uint64_t>(), x.at("uid").get<std::uint64_t>(),
                     x.at("post").get<std::string>(), x.at("type").get<std::int64_t>(),
                     x.at("desc").get<std::string>(), x.at("time").get<std::string>()});
      const auto& c = state.at("counters");
      lastMid = c.at("mid").get<std::uint64_t>();
      lastFid = c.at("fid").get<std::uint64_t>();
      lastVote = c.at("vote").get<std::uint64_t>();
      lastOption = c.at("option").get<std::uint64_t>();
      lastTopic = c.at("topic").get<std::uint64_t>();
      lastReport = c.at("report").get<std::uint64_t>();
      // A counter never falls behind an id it gave, so an edited file cannot make an id come back.
      for (const auto& x : p)
        lastMid = std::max(lastMid, x.mid);
      for (const auto& x : f)
        lastFid = std::max(lastFid, x.fid);
      for (const auto& x : v) {
        // A vote's id is text but always comes from the numeric counter, so it must parse as a
        // number here.
        lastVote = std::max<std::uint64_t>(lastVote, std::stoull(x.id));
        for (const auto& o : x.options)
          lastOption = std::max(lastOption, o.id);
      }
      for (const auto& x : t)
        lastTopic = std::max(lastTopic, x.tid);
      for (const auto& x : r)
        lastReport = std::max(lastReport, x.id);
      posts = std::move(p);
      follows = std::move(f);
      votes = std::move(v);
      topics = std::move(t);
      reports = std::move(r);
    } catch (const std::runtime_error&) {
      throw;
    } catch (const std::exception& e) {
      throw refuse(e.what());
    }
    return true;
  }

  // Runs a write under the lock; a done write is saved.
  template <class Write>
  Answer apply(Write write) {
    const std::lock_guard lock(mutex);
    Answer answer = write();
    if (!answer.refused()) save();
    return answer;
  }
};

DevMicroblogStore::DevMicroblogStore(const DevSeed& seed, DevClock clock, std::filesystem::path stateFile,
                                     PictureKeeper keepPicture, MentionSink mentions)
    : impl_(std::make_unique<Impl>(seed, std::move(clock), std::move(stateFile), std::move(keepPicture),
                                   std::move(mentions))) {
  // An existing state file replaces the seed's posts entirely; seeding happens just once, when
  // there is no file. The first save makes the next start find the same ids and times.
  if (!impl_->load()) {
    const std::lock_guard lock(impl_->mutex);
    impl_->seedState();
    impl_->save();
  }
}

DevMicroblogStore::~DevMicroblogStore() = default;

std::string DevMicroblogStore::movie(std::int64_t seconds, std::uint32_t rgb) {
  return DevMovies::plain(seconds, 240, 160, rgb);
}

std::string DevMicroblogStore::picture(std::uint32_t rgb) {
  constexpr int kWidth = 240, kHeight = 160;
  const int colour[3] = {static_cast<int>((rgb >> 16) & 255), static_cast<int>((rgb >> 8) & 255),
                         static_cast<int>(rgb & 255)};
  plat::Data rgba;
  rgba.reserve(std::size_t{kWidth} * kHeight * 4);
  for (int y = 0; y < kHeight; ++y) {
    // Light from the top, and a darker shelf every 40 rows.
    const double light = (y % 40 < 4) ? 0.0 : 0.6 * (1.0 - static_cast<double>(y) / kHeight);
    for (int x = 0; x < kWidth; ++x) {
      for (const int c : colour)
        rgba.push_back(static_cast<std::uint8_t>(c + (255 - c) * light + 0.5));
      rgba.push_back(255);
    }
  }
  const plat::Data png = plat::Image::fromPixels(kWidth, kHeight, std::move(rgba)).encodePNG();
  return std::string(png.begin(), png.end());
}

// --- Posts ---

Answer DevMicroblogStore::create(std::uint64_t uid, Scope scope, const json& body) {
  if (!body.is_object()) return badArgument("a post is a JSON object");
  Impl::Post p;
  p.author = uid;
  p.scope = scope;
  // Ties each JSON member to its field, so one loop reads and checks them all. The spelling
  // "longtitude" is the one postJSON writes, and the two have to stay alike for a place to be read
  // as it was sent.
  const std::pair<const char*, std::string*> texts[] = {
      {"content", &p.content},   {"image_list", &p.imageList}, {"source", &p.source},
      {"category", &p.category}, {"addition", &p.addition},    {"attach_id", &p.attachId},
      {"vcr_id", &p.videoId},    {"audio_id", &p.audioId},     {"vote_id", &p.voteId},
      {"city", &p.city},         {"longtitude", &p.longitude}, {"latitude", &p.latitude},
      {"address", &p.address},   {"scope_type", &p.scopeType}, {"scope_id", &p.scopeId}};
  for (const auto& [name, field] : texts) {
    const auto value = text(body, name);
    if (!value) return badArgument(std::string(name) + " is a text");
    *field = *value;
  }
  // The loop has overwritten the defaults with empty texts where a member was missing, so the
  // square is put back here.
  if (blank(p.scopeType)) p.scopeType = kSquareScope;
  if (blank(p.scopeId)) p.scopeId = "0";
  // A place or an addition alone does not make a post.
  if (blank(p.content) && blank(p.imageList) && blank(p.audioId) && blank(p.videoId) && blank(p.voteId) &&
      blank(p.attachId))
    return badArgument("a post needs words or an attachment");
  return impl_->apply([&]() -> Answer {
    if (p.scopeType != kSquareScope && !impl_->inCircle(uid, p.scopeId))
      return forbidden("only a circle's members post in it");
    // The pointer stays good across the `add` below, which changes the posts and topics but not
    // the votes.
    Impl::Vote* vote = nullptr;
    if (!p.voteId.empty()) {
      vote = impl_->findVote(p.voteId);
      if (!vote) return notFound("no such vote");
      // A vote that already has a post is refused, so a vote belongs to at most one post.
      if (vote->author != uid || !vote->postId.empty())
        return forbidden("a post carries only its author's own vote, once");
    }
    const auto& made = impl_->add(std::move(p));
    // Linked after the post exists, because its id is not known before; this is also what blocks a
    // second use.
    if (vote) vote->postId = made.id();
    return {200, impl_->postJSON(made), {}, {}};
  });
}

// Takes the words, source, city and scope from the body and leaves the root, the counts and the
// category to addForward. Attachments are not read, as a forward shows its original instead.
Answer DevMicroblogStore::forward(std::uint64_t uid, Scope scope, const json& body) {
  if (!body.is_object()) return badArgument("a forward is a JSON object");
  const auto id = text(body, "id");
  const auto content = text(body, "content");
  const auto source = text(body, "source");
  const auto scopeType = text(body, "scope_type");
  const auto scopeId = text(body, "scope_id");
  const auto city = text(body, "city");
  if (!id || blank(*id) || !content || !source || !scopeType || !scopeId || !city)
    return badArgument("a forward names the post by its id; its other members are texts");
  Impl::Post p;
  p.scope = scope;
  p.content = *content;
  p.source = *source;
  p.city = *city;
  p.scopeType = blank(*scopeType) ? kSquareScope : *scopeType;
  p.scopeId = blank(*scopeId) ? "0" : *scopeId;
  return impl_->apply([&]() -> Answer {
    auto* target = impl_->find(*id);
    if (!target || !impl_->visible(*target, uid, scope)) return postGone("no such post");
    // Forwarding a forward needs its original too: once that is deleted, none of its forwards can
    // be passed on.
    const auto* root = target->rootId.empty() ? target : impl_->find(target->rootId);
    if (!root || root->deleted) return postGone("the forwarded post is gone");
    if (p.scopeType != kSquareScope && !impl_->inCircle(uid, p.scopeId))
      return forbidden("only a circle's members post in it");
    return {200, impl_->postJSON(impl_->addForward(uid, *target, std::move(p))), {}, {}};
  });
}

Answer DevMicroblogStore::post(std::uint64_t uid, Scope scope, const std::string& id) const {
  const std::lock_guard lock(impl_->mutex);
  const auto* p = impl_->find(id);
  // Missing, deleted and hidden posts answer alike, so the reply does not reveal that a hidden
  // post exists.
  if (!p || !impl_->visible(*p, uid, scope)) return postGone("no such post");
  return {200, impl_->postJSON(*p), {}, {}};
}

Answer DevMicroblogStore::remove(std::uint64_t uid, Scope scope, const std::string& id) {
  return impl_->apply([&]() -> Answer {
    auto* p = impl_->find(id);
    if (!p || !impl_->visible(*p, uid, scope)) return postGone("no such post");
    // Checked after visibility, so a 403 is given just for a post the user can see anyway.
    if (p->author != uid) return forbidden("only a post's author deletes it");
    // Marks the post instead of erasing it. It vanishes from the lists through `visible`, its mid
    // is never given again, and its forwards show "root_status" 2. The answer carries "status" 2.
    p->deleted = true;
    return {200, impl_->postJSON(*p), {}, {}};
  });
}

Answer DevMicroblogStore::postsByIds(std::uint64_t uid, Scope scope, const json& body) const {
  const auto ids = idList(body, "object_ids");
  if (!ids) return badArgument("object_ids lists at most 100 post ids");
  const std::lock_guard lock(impl_->mutex);
  std::vector<const Impl::Post*> chosen;
  // Keeps the order of the request and leaves out ids that are unknown or hidden, so the answer
  // may be shorter than the list sent.
  for (const auto& id : *ids)
    if (const auto* p = impl_->find(id); p && impl_->visible(*p, uid, scope)) chosen.push_back(p);
  // The limit equals the most ids that idList lets through, so everything found fits on one page.
  return impl_->pageOf(chosen, {0, 0, kMaxIds, true});
}

Answer DevMicroblogStore::report(std::uint64_t uid, Scope scope, const json& body) {
  const auto id = text(body, "microblog_id");
  const auto desc = text(body, "desc");
  // The type is tested for being an integer here, so reading it inside `apply` cannot fail.
  const bool typed = body.is_object() && body.contains("type") && body["type"].is_number_integer();
  if (!id || blank(*id) || !desc || blank(*desc) || !typed)
    return badArgument("a report names the post, a type number and its reason");
  return impl_->apply([&]() -> Answer {
    const auto* p = impl_->find(*id);
    if (!p || !impl_->visible(*p, uid, scope)) return postGone("no such post");
    impl_->reports.push_back(
        {++impl_->lastReport, uid, *id, body["type"].get<std::int64_t>(), *desc, impl_->now()});
    const auto& r = impl_->reports.back();
    // Counts the reports on this post by all users, the new one included; the same user may report
    // again.
    const auto count = std::count_if(impl_->reports.begin(), impl_->reports.end(),
                                     [&](const Impl::Report& x) { return x.postId == r.postId; });
    return {200,
            {{"id", r.id},
             {"status", 0},
             {"type", r.type},
             {"desc", r.desc},
             {"uid", r.uid},
             {"report_time", r.time},
             {"count", count},
             {"deal_time", ""},
             {"microblog_info", impl_->postJSON(*p)}},
            {},
            {}};
  });
}

Answer DevMicroblogStore::glance(std::uint64_t uid, Scope scope, const std::string& id, bool add) {
  // Shared by reading and counting, and takes no lock itself: when adding, `apply` locks and
  // saves, otherwise the lock below suffices and the file is not rewritten.
  const auto read = [&]() -> Answer {
    auto* p = impl_->find(id);
    if (!p || !impl_->visible(*p, uid, scope)) return postGone("no such post");
    if (add) ++p->glances;
    return {200, {{"id", p->id()}, {"mb_id", p->id()}, {"glance_num", p->glances}}, {}, {}};
  };
  if (add) return impl_->apply(read);
  const std::lock_guard lock(impl_->mutex);
  return read();
}

Answer DevMicroblogStore::glances(std::uint64_t uid, Scope scope, const json& body) {
  const auto ids = idList(body, "object_ids");
  if (!ids) return badArgument("object_ids lists at most 100 post ids");
  return impl_->apply([&]() -> Answer {
    json list = json::array();
    // Unknown or hidden ids are passed over without failing the batch. An id sent twice counts
    // twice: a post with 3 views is listed with 4 and then with 5.
    for (const auto& id : *ids) {
      auto* p = impl_->find(id);
      if (!p || !impl_->visible(*p, uid, scope)) continue;
      ++p->glances;
      list.push_back({{"id", p->id()}, {"mb_id", p->id()}, {"glance_num", p->glances}});
    }
    return {200, std::move(list), {}, {}};
  });
}

// --- Timelines ---

Answer DevMicroblogStore::timeline(std::uint64_t uid, Scope scope, const std::string& name,
                                   const std::string& id, const Paging& paging) const {
  const std::lock_guard lock(impl_->mutex);
  // The name decides what the id means: a fixed "0" for the square, a user for "rss" and "user", a
  // circle for "community". Each branch adds its own condition to the visibility that `page`
  // applies.
  if (name == "square") {
    if (id != "0") return notFound("the square's id is 0");
    return impl_->page(uid, scope, paging, [](const Impl::Post& p) { return p.scopeType == kSquareScope; });
  }
  if (name == "rss") {
    if (id != std::to_string(uid)) return forbidden("a followed timeline is its own user's only");
    return impl_->page(uid, scope, paging, [&](const Impl::Post& p) {
      // The followed timeline includes the reader's own posts.
      return p.author == uid || impl_->follows_(uid, p.author);
    });
  }
  if (name == "user") {
    return impl_->page(uid, scope, paging,
                       [&](const Impl::Post& p) { return std::to_string(p.author) == id; });
  }
  if (name == "community") {
    if (!impl_->inCircle(uid, id)) return forbidden("only a circle's members read it");
    return impl_->page(uid, scope, paging,
                       [&](const Impl::Post& p) { return p.scopeType != kSquareScope && p.scopeId == id; });
  }
  return notFound("no such timeline");
}

Answer DevMicroblogStore::forwards(std::uint64_t uid, Scope scope, const std::string& id,
                                   const Paging& paging) const {
  const std::lock_guard lock(impl_->mutex);
  const auto* p = impl_->find(id);
  if (!p || !impl_->visible(*p, uid, scope)) return postGone("no such post");
  // For an original, the root test brings in forwards of forwards as well. If B forwards A and C
  // forwards B, A lists both B and C, while B lists C.
  return impl_->page(uid, scope, paging,
                     [&](const Impl::Post& x) { return x.forwardOf == id || x.rootId == id; });
}

Answer DevMicroblogStore::handpicked(std::uint64_t uid, Scope scope, const Paging& paging) const {
  const std::lock_guard lock(impl_->mutex);
  return impl_->page(uid, scope, paging, [](const Impl::Post& p) { return p.handpicked; });
}

Answer DevMicroblogStore::tagged(std::uint64_t uid, Scope scope, const std::string& topic,
                                 const std::string& scopeType, const std::string& scopeId,
                                 const Paging& paging) const {
  const std::lock_guard lock(impl_->mutex);
  // An empty scope type and the square leave the search open to all posts the viewer can see; a
  // circle's type narrows it, to one circle when an id comes along.
  const bool scoped = !scopeType.empty() && scopeType != kSquareScope;
  return impl_->page(uid, scope, paging, [&](const Impl::Post& p) {
    // The topics are read from the text again, so the match is on a whole name between marks:
    // "Campus" does not find "#Campus life#".
    const auto names = topicsOf(p.content);
    if (std::find(names.begin(), names.end(), topic) == names.end()) return false;
    return !scoped || (p.scopeType == scopeType && (scopeId.empty() || p.scopeId == scopeId));
  });
}

Answer DevMicroblogStore::city(std::uint64_t uid, Scope scope, const std::string& name,
                               const Paging& paging) const {
  const std::lock_guard lock(impl_->mutex);
  return impl_->page(uid, scope, paging, [&](const Impl::Post& p) { return p.city == name; });
}

Answer DevMicroblogStore::hot(std::uint64_t uid, Scope scope, Period period, std::uint64_t page,
                              std::size_t size, bool count) const {
  const std::lock_guard lock(impl_->mutex);
  // The times are written in one fixed-width form, so their texts sort as the times do.
  const auto from = DevUserCenter::isoTime(period.from), to = DevUserCenter::isoTime(period.to);
  std::vector<std::pair<double, const Impl::Post*>> ranked;
  // Only square posts compete, and both ends of the period are included.
  for (auto it = impl_->posts.rbegin(); it != impl_->posts.rend(); ++it)
    if (impl_->visible(*it, uid, scope) && it->scopeType == kSquareScope && it->createdAt >= from &&
        it->createdAt <= to)
      ranked.emplace_back(2.0 * it->retweets + it->glances, &*it);
  // The sort must be stable, as the list was gathered newest first and equal scores are to keep
  // that order.
  std::stable_sort(ranked.begin(), ranked.end(),
                   [](const auto& a, const auto& b) { return a.first > b.first; });
  json items = json::array();
  // Pages count from 0, so page 2 of size 20 starts at the entry with index 40. A page past the
  // end is empty and finished. Callers must keep page * size within 64 bits.
  const std::size_t first = static_cast<std::size_t>(std::min<std::uint64_t>(page * size, ranked.size()));
  std::size_t i = first;
  for (; i < ranked.size() && items.size() < size; ++i)
    items.push_back({{"score", ranked[i].first}, {"value", impl_->postJSON(*ranked[i].second)}});
  json body = {
      {"items", std::move(items)}, {"finished", i >= ranked.size()}, {"oper_right", 1}, {"use_offical", 0}};
  if (count) body["count"] = ranked.size();
  return {200, std::move(body), {}, {}};
}

Answer DevMicroblogStore::topics(Scope scope, std::uint64_t page, std::size_t size) const {
  const std::lock_guard lock(impl_->mutex);
  std::vector<std::pair<std::size_t, const Impl::Topic*>> ranked;
  for (const auto& t : impl_->topics) {
    // The heat is the number of undeleted posts of the scope that name the topic; a post counts
    // once however often it repeats the name. It is worked out on each request, so deletions lower
    // it at once and a topic at 0 drops out.
    std::size_t heat = 0;
    for (const auto& p : impl_->posts) {
      if (p.deleted || p.scope.orgId != scope.orgId || p.scope.vOrgId != scope.vOrgId) continue;
      const auto names = topicsOf(p.content);
      heat += std::count(names.begin(), names.end(), t.name);
    }
    if (heat > 0) ranked.emplace_back(heat, &t);
  }
  // Equal heat is settled by the latest use, newest first.
  std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) {
    return a.first != b.first ? a.first > b.first : a.second->lastTime > b.second->lastTime;
  });
  json items = json::array();
  for (std::size_t i = static_cast<std::size_t>(std::min<std::uint64_t>(page * size, ranked.size()));
       i < ranked.size() && items.size() < size; ++i) {
    const auto& t = *ranked[i].second;
    items.push_back({{"id", std::to_string(t.tid)},
                     {"tid", t.tid},
                     {"uid", t.author},
                     {"name", t.name},
                     {"heat", ranked[i].first},
                     {"create_at", t.createdAt},
                     {"last_time", t.lastTime}});
  }
  // "total" covers all ranked topics and "count" this page. The members of a braced list are
  // evaluated in order, so the size must be read before the items are moved out.
  return {200, {{"total", ranked.size()}, {"count", items.size()}, {"items", std::move(items)}}, {}, {}};
}

// --- Users and follow relations ---

Answer DevMicroblogStore::counter(std::uint64_t uid, Scope scope, std::uint64_t other) const {
  const std::lock_guard lock(impl_->mutex);
  if (!impl_->seed.userById(other)) return notFound("no such user");
  // Counts what the viewer may see, so two users can get different numbers for the same author
  // when circle posts are involved.
  const auto published = std::count_if(impl_->posts.begin(), impl_->posts.end(), [&](const Impl::Post& p) {
    return p.author == other && impl_->visible(p, uid, scope);
  });
  return {200,
          {{"uid", other},
           {"microblogs_num", published},
           {"idos_num", impl_->countFollows(other, true)},
           {"fans_num", impl_->countFollows(other, false)},
           {"favorites", 0},
           {"followed", impl_->follows_(uid, other) ? 1 : 0},
           {"followe_me", impl_->follows_(other, uid) ? 1 : 0}},
          {},
          {}};
}

Answer DevMicroblogStore::circles(std::uint64_t uid, const Paging& paging) const {
  // Takes no lock, since circlesOf reads the seed and none of the guarded lists.
  const auto circles = impl_->circlesOf(uid);
  json items = json::array();
  for (std::size_t i = static_cast<std::size_t>(std::min<std::uint64_t>(paging.offset, circles.size()));
       i < circles.size() && items.size() < paging.limit; ++i)
    items.push_back({{"id", circles[i]->nodeId},
                     {"scope_type", kCircleScope},
                     {"scope_id", std::to_string(circles[i]->nodeId)},
                     {"scope_name", circles[i]->nodeName}});
  return {200, {{"count", circles.size()}, {"items", std::move(items)}}, {}, {}};
}

Answer DevMicroblogStore::follow(std::uint64_t uid, std::uint64_t follower, const json& body) {
  if (follower != uid) return forbidden("one follows for oneself only");
  if (!body.is_object() || !body.contains("idol_uids") || !body["idol_uids"].is_array() ||
      body["idol_uids"].empty() || body["idol_uids"].size() > kMaxIds)
    return badArgument("idol_uids lists the users to follow");
  // The whole list is checked before the first relation is made, so one bad id leaves everything
  // unchanged.
  std::vector<std::uint64_t> idols;
  for (const auto& id : body["idol_uids"]) {
    if (!id.is_number_unsigned()) return badArgument("idol_uids holds user ids");
    const auto idol = id.get<std::uint64_t>();
    if (idol == uid || !impl_->seed.userById(idol)) return badArgument("one follows other known users only");
    idols.push_back(idol);
  }
  return impl_->apply([&]() -> Answer {
    json list = json::array();
    for (const auto idol : idols) {
      auto it = std::find_if(impl_->follows.begin(), impl_->follows.end(),
                             [&](const Impl::Follow& f) { return f.follower == uid && f.followed == idol; });
      // An existing relation is answered with its old fid and time, so following twice does no
      // harm and a repeated id in the list adds no second row.
      if (it == impl_->follows.end()) {
        impl_->follows.push_back({++impl_->lastFid, uid, idol, impl_->now()});
        // The append may have moved the list, so the iterator is taken afresh and points to the
        // new last row.
        it = impl_->follows.end() - 1;
      }
      list.push_back(Impl::idolJSON(*it));
    }
    return {200, std::move(list), {}, {}};
  });
}

Answer DevMicroblogStore::unfollow(std::uint64_t uid, std::uint64_t follower, std::uint64_t followed) {
  if (follower != uid) return forbidden("one stops following for oneself only");
  return impl_->apply([&]() -> Answer {
    json list = json::array();
    // The predicate notes each row as it is removed, because the rows are gone afterwards.
    // Stopping what was never followed answers an empty list and no error.
    std::erase_if(impl_->follows, [&](const Impl::Follow& f) {
      if (f.follower != uid || f.followed != followed) return false;
      list.push_back(Impl::idolJSON(f));
      return true;
    });
    return {200, std::move(list), {}, {}};
  });
}

Answer DevMicroblogStore::followList(std::uint64_t uid, std::uint64_t who, bool idols, std::uint64_t maxFid,
                                     std::size_t limit, bool count) const {
  const std::lock_guard lock(impl_->mutex);
  if (!impl_->seed.userById(who)) return notFound("no such user");
  json items = json::array();
  std::size_t total = 0;
  // Goes from the newest relation back and does not stop at a full page, because `total` still has
  // to count the rest. With the fids 9, 6, 4, a maxFid of 9 and a limit of 1, the page holds 6 and
  // the total is 3.
  for (auto it = impl_->follows.rbegin(); it != impl_->follows.rend(); ++it) {
    if ((idols ? it->follower : it->followed) != who) continue;
    ++total;
    if ((maxFid == 0 || it->fid < maxFid) && items.size() < limit)
      items.push_back(impl_->followRow(*it, idols ? it->followed : it->follower, uid));
  }
  json body = {{"items", std::move(items)}};
  if (count) body["count"] = total;
  return {200, std::move(body), {}, {}};
}

Answer DevMicroblogStore::relation(std::uint64_t uid, std::uint64_t me, std::uint64_t other) const {
  if (me != uid) return forbidden("one reads one's own relations only");
  const std::lock_guard lock(impl_->mutex);
  if (!impl_->seed.userById(other)) return notFound("no such user");
  const bool mine = impl_->follows_(uid, other), theirs = impl_->follows_(other, uid);
  // Two flags in one number: 0 for no tie, 1 when the user follows the other, 2 when the other
  // follows the user, 3 for both.
  return {200, {{"relation", (mine ? 1 : 0) + (theirs ? 2 : 0)}}, {}, {}};
}

// --- Votes ---

Answer DevMicroblogStore::createVote(std::uint64_t uid, const json& body) {
  if (!body.is_object()) return badArgument("a vote is a JSON object");
  const auto title = text(body, "title");
  const auto content = text(body, "content");
  if (!title || blank(*title) || !content) return badArgument("a vote has a title");
  // A missing or null member reads as 0, and a value that is no whole number as nothing, which the
  // range check below refuses.
  const auto number = [&](const char* name) -> std::optional<std::int64_t> {
    if (!body.contains(name) || body[name].is_null()) return 0;
    if (!body[name].is_number_integer()) return std::nullopt;
    return body[name].get<std::int64_t>();
  };
  const auto voteType = number("vote_type"), itemType = number("item_type");
  std::uint64_t deadLine = 0;
  if (body.contains("dead_line") && !body["dead_line"].is_null()) {
    if (!body["dead_line"].is_number_unsigned()) return badArgument("dead_line is a time in milliseconds");
    deadLine = body["dead_line"].get<std::uint64_t>();
    // The number that voteJSON sends for "no deadline" is accepted back and stored as 0.
    if (deadLine == Impl::kNoDeadLine) deadLine = 0;
  }
  if (!voteType || !itemType || *voteType < 0 || *voteType > 1 || *itemType < 0 || *itemType > 1)
    return badArgument("vote_type and item_type are 0 or 1");
  // `value` returns a copy, whose life the const reference extends to the end of the function. It
  // needs an object, which the first check guarantees.
  const auto& items = body.value("vote_items", json());
  if (!items.is_array() || items.size() < 2 || items.size() > kMaxIds)
    return badArgument("a vote has two options or more");
  Impl::Vote v{{}, uid, *title, *content, millis(impl_->clock()), deadLine, *voteType, *itemType, {}, {}, {}};
  for (const auto& item : items) {
    const auto words = text(item, "item_text");
    const auto picture = text(item, "dentry_id");
    // `text` treats an item that is no object as having empty members, so the object test is what
    // tells the two cases apart.
    if (!item.is_object() || !words || !picture || (blank(*words) && blank(*picture)))
      return badArgument("every option has words or a picture");
    // The 0 is a placeholder: ids are given under the lock, so that refused votes use none up and
    // parallel ones cannot share any.
    v.options.push_back({0, *picture, *words});
  }
  return impl_->apply([&]() -> Answer {
    v.id = std::to_string(++impl_->lastVote);
    for (auto& o : v.options)
      o.id = ++impl_->lastOption;
    impl_->votes.push_back(std::move(v));
    return {200, impl_->voteJSON(impl_->votes.back()), {}, {}};
  });
}

Answer DevMicroblogStore::choose(std::uint64_t uid, const std::string& voteId, const json& body) {
  if (!body.is_object() || !body.contains("it_ids") || !body["it_ids"].is_array() || body["it_ids"].empty() ||
      body["it_ids"].size() > kMaxIds)
    return badArgument("it_ids lists the options chosen");
  std::vector<std::uint64_t> chosen;
  for (const auto& id : body["it_ids"]) {
    if (!id.is_number_unsigned()) return badArgument("it_ids holds option ids");
    chosen.push_back(id.get<std::uint64_t>());
  }
  // Sorting brings equal ids together for the duplicate test: 3, 1, 3 becomes 1, 3, 3 and is
  // refused.
  std::sort(chosen.begin(), chosen.end());
  if (std::adjacent_find(chosen.begin(), chosen.end()) != chosen.end())
    return badArgument("an option is chosen once");
  return impl_->apply([&]() -> Answer {
    auto* v = impl_->findVote(voteId);
    if (!v) return notFound("no such vote");
    // A vote that arrives in the very millisecond of the deadline still counts.
    if (v->deadLine != 0 && static_cast<std::uint64_t>(millis(impl_->clock())) > v->deadLine)
      return refusal(400, "MB/VOTE_CLOSED", "the vote has closed");
    if (v->choices.count(uid) != 0) return refusal(400, "MB/ALREADY_VOTED", "one votes once");
    // Type 0 takes exactly one option; type 1 any number of different ones.
    if (v->voteType == 0 && chosen.size() != 1) return badArgument("this vote takes one choice");
    // Checked before anything is stored, so a mixture of valid and foreign options records
    // nothing.
    for (const auto id : chosen)
      if (std::none_of(v->options.begin(), v->options.end(),
                       [&](const Impl::Option& o) { return o.id == id; }))
        return badArgument("an option of another vote");
    // The choice is final, since the test above turns away a user who already has an entry.
    v->choices[uid] = chosen;
    return {200, impl_->resultsJSON(*v, uid), {}, {}};
  });
}

Answer DevMicroblogStore::voteInfos(std::uint64_t uid, const json& body) const {
  const auto ids = idList(body, "object_ids");
  if (!ids) return badArgument("object_ids lists at most 100 vote ids");
  // Unknown ids are passed over below, so each row names its vote in "vote_info" and need not
  // stand at the position it was asked for.
  const std::lock_guard lock(impl_->mutex);
  json list = json::array();
  // The results are the viewer's own: one who has not voted gets none, and is offered the options.
  for (const auto& id : *ids)
    if (const auto* v = impl_->findVote(id))
      list.push_back(
          {{"vote_info", impl_->voteJSON(*v)},
           {"vote_res", v->choices.count(uid) != 0 ? impl_->resultsJSON(*v, uid) : json::array()}});
  return {200, std::move(list), {}, {}};
}

Answer DevMicroblogStore::voteResults(std::uint64_t uid, const std::string& voteId) const {
  const std::lock_guard lock(impl_->mutex);
  const auto* v = impl_->findVote(voteId);
  if (!v) return notFound("no such vote");
  return {200, impl_->resultsJSON(*v, uid), {}, {}};
}

std::size_t DevMicroblogStore::postCount() const {
  // Counts over all scopes and circles, without a viewer's restrictions.
  const std::lock_guard lock(impl_->mutex);
  return std::count_if(impl_->posts.begin(), impl_->posts.end(),
                       [](const Impl::Post& p) { return !p.deleted; });
}
