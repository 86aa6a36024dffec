/*
 * Reads the development backend's seed from JSON text into one checked structure and answers
 * lookups over it. Reading runs in dependency order: organisation nodes, then users, then the
 * conversations between them, then whatever refers to users or conversations by name. Login names
 * in the text become user ids on the way, so the users must be complete before any later part is
 * read. The first broken rule ends the reading with a reason and no seed, so a caller never
 * receives a half-filled one.
 */
#include "devbackend/DevSeed.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string_view>

namespace {

// An official account's address as the app tells it from a person's: an id above the people's
// and groups' range (from 2^48 + 1 to 0xE_FFFF_FFFF_FFFF) that is none of the fixed system agents.
bool officialAccountUri(const std::string& text) {
  // The length limit comes before the conversion: sixteen digits fit in 64 bits, so std::stoull
  // cannot throw here. A leading zero is refused so that each id has a single spelling.
  if (text.empty() || text.size() > 16 || text[0] == '0' ||
      text.find_first_not_of("0123456789") != std::string::npos)
    return false;
  const std::uint64_t id = std::stoull(text);
  constexpr std::uint64_t kFirst = (1ULL << 48) + 1, kLast = 0xEFFFFFFFFFFFFULL;
  constexpr std::uint64_t kFixed[] = {281474976720001ULL, 281474976720002ULL, 281474976720003ULL,
                                      281474976720009ULL};
  // For example, 281474976720004 passes, while 281474976720001 lies in the same range but is one
  // of the fixed ids and is refused.
  return id >= kFirst && id <= kLast &&
         std::find(std::begin(kFixed), std::end(kFixed), id) == std::end(kFixed);
}

// Returns false so that a checker can report and leave in one statement. `error` may be null, in
// which case the reason is dropped.
bool fail(std::string* error, std::string reason) {
  if (error) *error = std::move(reason);
  return false;
}

// Accepts exactly '#' and six hex digits in either case, so the conversion cannot fail or exceed
// 24 bits. "#ff8000" gives 0xff8000; "#fff" and "ff8000" give nothing.
std::optional<std::uint32_t> colourOf(const std::string& colour) {
  const bool isColour = colour.size() == 7 && colour[0] == '#' &&
                        colour.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
  if (!isColour) return std::nullopt;
  return static_cast<std::uint32_t>(std::stoul(colour.substr(1), nullptr, 16));
}

// The "activities" of the seed; false (with the reason) when one is not usable.
bool parseActivities(const nlohmann::json& json, DevSeed& seed, std::string* error) {
  std::set<std::uint64_t> ids;
  // A missing list reads as an empty one. The required fields below are read with at(), whose
  // exception travels up to DevSeed::parse and is turned into a reason there.
  for (const auto& entry : json.value("activities", nlohmann::json::array())) {
    DevSeedActivity a;
    a.activityId = entry.at("activity_id").get<std::uint64_t>();
    a.name = entry.at("name").get<std::string>();
    a.description = entry.value("description", std::string());
    a.typeName = entry.value("type_name", std::string());
    a.geoName = entry.value("geo_name", std::string());
    a.geoLongitude = entry.value("geo_lng", 0.0);
    a.geoLatitude = entry.value("geo_lat", 0.0);
    a.beginDate = entry.value("begin_date", std::string());
    a.endDate = entry.value("end_date", std::string());
    a.applyBeginDate = entry.value("apply_begin_date", std::string());
    a.applyEndDate = entry.value("apply_end_date", std::string());
    a.joinLimit = entry.value("join_limit", std::int64_t{0});
    a.applyFormHtml = entry.value("apply_form_html", std::string());
    a.area = entry.value("area", std::string());
    const std::string where = "activity " + std::to_string(a.activityId);
    const auto* creator = seed.userByLogin(entry.at("creator").get<std::string>());
    // The id is recorded by the same test that checks it, so a second activity with that id fails.
    // The creator is tested here, before the pointer is used below. A join limit may be zero, its
    // default, but not negative.
    if (a.activityId == 0 || !ids.insert(a.activityId).second || !creator || a.name.empty() ||
        a.joinLimit < 0)
      return fail(error, where + " repeats an id, has no name or names an unknown creator");
    a.creator = creator->uid;
    // The creator is the first member whether listed or not, and repeated names are skipped rather
    // than refused: creator "ann" with members "ann", "bob", "bob" gives ann and bob.
    a.members.push_back(creator->uid);
    for (const auto& name : entry.value("members", nlohmann::json::array())) {
      const auto* member = seed.userByLogin(name.get<std::string>());
      if (!member) return fail(error, where + " names an unknown member");
      if (std::find(a.members.begin(), a.members.end(), member->uid) == a.members.end())
        a.members.push_back(member->uid);
    }
    // Photo names need to be unique within their own activity only; two activities may use the
    // same one.
    std::set<std::string> names;
    for (const auto& photo : entry.value("photos", nlohmann::json::array())) {
      const std::string name = photo.at("name").get<std::string>();
      const auto* from = seed.userByLogin(photo.at("from").get<std::string>());
      const auto rgb = colourOf(photo.at("color").get<std::string>());
      // Keeps the name a single path component: no separators, and neither of the two directory
      // names.
      const bool plainName =
          !name.empty() && name.find_first_of("/\\") == std::string::npos && name != "." && name != "..";
      // The tests run left to right, so `from` is known to be set before its uid is used. The
      // members must all have been read by now, since a photo may come only from one of them.
      if (!from || !rgb || !plainName || !names.insert(name).second ||
          std::find(a.members.begin(), a.members.end(), from->uid) == a.members.end())
        return fail(error, where + " has a photo without a plain unique name, a member or a #rrggbb colour");
      a.photos.push_back({name, from->uid, *rgb});
    }
    seed.activities.push_back(std::move(a));
  }
  return true;
}

// The "forum" member: categories, sections by name, posts naming their section by name. False
// (with the reason) when it names an unknown user, section or category, repeats a section name,
// or a post or reply comes from outside its section.
bool parseForum(const nlohmann::json& forum, DevSeed& seed, std::string* error) {
  // Gathered apart from the seed and moved in at the end, so a refused forum leaves seed.forum as
  // it was.
  DevForumSeed out;
  std::set<std::string> categories;
  for (const auto& c : forum.value("categories", nlohmann::json::array())) {
    DevForumCategory category{c.at("uuid").get<std::string>(), c.at("name").get<std::string>()};
    if (category.uuid.empty() || !categories.insert(category.uuid).second)
      return fail(error, "forum category " + category.name + " has no uuid or repeats one");
    out.categories.push_back(std::move(category));
  }
  // Gives 0 for an unknown login name. No user can have that id, because DevSeed::parse refuses a
  // user_id of 0.
  const auto uid = [&](const nlohmann::json& name) -> std::uint64_t {
    const auto* user = seed.userByLogin(name.get<std::string>());
    return user ? user->uid : 0;
  };
  // Maps a section's name to its index in out.sections. An index stays right while the vector
  // grows, where a pointer would not.
  std::map<std::string, std::size_t> sections;
  for (const auto& s : forum.value("sections", nlohmann::json::array())) {
    DevForumSection section;
    section.name = s.at("name").get<std::string>();
    section.intro = s.value("intro", std::string());
    section.tags = s.value("tags", std::string());
    section.category = s.value("category", std::string());
    section.owner = uid(s.at("owner"));
    section.approval = s.value("approval", false);
    // Unknown names are noted here instead of returning at once; the zeros they put in the lists
    // never get out, because the section is refused below.
    bool known = section.owner != 0;
    for (const auto* list : {"managers", "members"}) {
      auto& into = std::string_view(list) == "managers" ? section.managers : section.members;
      for (const auto& name : s.value(list, nlohmann::json::array())) {
        into.push_back(uid(name));
        known = known && into.back() != 0;
      }
    }
    // A section may go without a category, but one it gives must be a category's uuid, not its
    // name: the set holds uuids.
    if (!known || section.name.empty() || sections.count(section.name) != 0 ||
        (!section.category.empty() && categories.count(section.category) == 0))
      return fail(error, "forum section " + section.name +
                             " names an unknown user or category, or repeats a section name");
    // The size before the push is the index the section is about to get: 0 for the first, 1 for
    // the second.
    sections[section.name] = out.sections.size();
    out.sections.push_back(std::move(section));
  }
  // The owner, the managers and the members all count as inside. User 0, the mark of an unknown
  // name, never does.
  const auto inSection = [&](std::size_t at, std::uint64_t user) {
    const auto& s = out.sections[at];
    return user != 0 && (s.owner == user || std::count(s.managers.begin(), s.managers.end(), user) != 0 ||
                         std::count(s.members.begin(), s.members.end(), user) != 0);
  };
  // Ids of the seed's own: unique, and never of the form the forum hands out.
  std::set<std::string> ids;
  // An empty id is allowed any number of times. Others are recorded on passing, in one set for
  // posts and replies together, so "p7" on a post bars it from every later reply, and "post-7" is
  // refused outright.
  const auto freshId = [&](const std::string& id) {
    return id.empty() || (id.rfind("post-", 0) != 0 && id.rfind("thread-", 0) != 0 && ids.insert(id).second);
  };
  for (const auto& p : forum.value("posts", nlohmann::json::array())) {
    const auto section = sections.find(p.at("section").get<std::string>());
    DevForumPost post;
    post.id = p.value("id", std::string());
    post.uid = uid(p.at("from"));
    post.title = p.value("title", std::string());
    post.article = p.at("article").get<std::string>();
    post.top = p.value("top", false);
    post.fine = p.value("fine", false);
    // The missing-section test has to come first, since the tests after it read through the
    // iterator.
    if (section == sections.end() || !inSection(section->second, post.uid) || !freshId(post.id))
      return fail(error, "forum post " + post.title +
                             " names an unknown section, comes from outside it or repeats an id");
    post.section = section->second;
    for (const auto& r : p.value("replies", nlohmann::json::array())) {
      DevForumReply reply{r.value("id", std::string()), uid(r.at("from")),
                          r.at("article").get<std::string>()};
      // A reply is held to the section of its post; it names none of its own.
      if (!inSection(post.section, reply.uid) || !freshId(reply.id))
        return fail(error, "a reply to forum post " + post.title +
                               " comes from outside its section or repeats an id");
      post.replies.push_back(std::move(reply));
    }
    out.posts.push_back(std::move(post));
  }
  seed.forum = std::move(out);
  return true;
}

// "now-<n><m|h|d>": how long before now; nothing for any other text or no time at all.
std::optional<std::chrono::minutes> ageOf(const std::string& text) {
  constexpr std::string_view prefix = "now-";
  // The shortest valid text has six characters, such as "now-3d": the prefix, one digit and the
  // unit. Anything shorter is refused, which also guarantees that the digits taken below are not
  // empty.
  if (text.size() < prefix.size() + 2 || text.compare(0, prefix.size(), prefix) != 0) return std::nullopt;
  const char unit = text.back();
  // Minutes in one unit, with 0 marking an unknown unit. For "now-3d" the scale is 1440 and the
  // digits are "3", giving 4320 minutes.
  const std::int64_t scale = unit == 'm' ? 1 : unit == 'h' ? 60 : unit == 'd' ? 24 * 60 : 0;
  const std::string digits = text.substr(prefix.size(), text.size() - prefix.size() - 1);
  // Six digits at most keep both the conversion and the multiplication far inside 64 bits: 999999
  // days is about 1.4 billion minutes.
  if (scale == 0 || digits.size() > 6 || digits.find_first_not_of("0123456789") != std::string::npos)
    return std::nullopt;
  const auto n = std::stoll(digits);
  if (n == 0) return std::nullopt;
  return std::chrono::minutes(n * scale);
}

// The "microblog" part, over the users already read; throws the JSON errors of missing fields.
bool parseMicroblog(const nlohmann::json& json, DevSeed& seed, std::string* error) {
  const auto& part = json.value("microblog", nlohmann::json::object());
  const auto uidOf = [&](const nlohmann::json& name) -> std::uint64_t {
    const auto* user = seed.userByLogin(name.get<std::string>());
    return user ? user->uid : 0;
  };
  // Keys and ids are unique each among themselves; a key may equal some post's id.
  std::set<std::string> keys, ids;
  for (const auto& entry : part.value("posts", nlohmann::json::array())) {
    DevSeedPost post{entry.value("key", std::string()),
                     entry.value("id", std::string()),
                     uidOf(entry.at("from")),
                     entry.value("content", std::string()),
                     entry.value("image_list", std::string()),
                     entry.value("city", std::string()),
                     entry.value("place", std::string()),
                     entry.value("handpicked", false),
                     entry.value("forward", std::string()),
                     std::nullopt,
                     0,
                     0,
                     std::nullopt,
                     std::chrono::minutes(0),
                     0};
    // Names the post in error messages: its key, or the first 20 bytes of its content when it has
    // none.
    const std::string name = post.key.empty() ? post.content.substr(0, 20) : post.key;
    // A post without "posted" keeps an age of zero minutes. A text that ageOf() cannot read is an
    // error, not a fallback to zero.
    if (entry.contains("posted")) {
      const auto age = ageOf(entry.at("posted").get<std::string>());
      if (!age) return fail(error, "microblog post " + name + " names no time before now (\"now-3d\")");
      post.age = *age;
    }
    if (entry.contains("views")) {
      const auto& views = entry.at("views");
      // The type test refuses negative, fractional and quoted numbers, and the upper limit makes
      // the narrowing to 32 bits below lossless.
      if (!views.is_number_unsigned() || views.get<std::uint64_t>() > 1000000)
        return fail(error, "the views of microblog post " + name + " are a count up to a million");
      post.views = views.get<std::uint32_t>();
    }
    if (post.authorUid == 0) return fail(error, "microblog post " + name + " is by an unknown user");
    // The key is recorded before the forward test below, so by then `keys` holds this post's own
    // key and those of the posts before it.
    if (!post.key.empty() && !keys.insert(post.key).second)
      return fail(error, "microblog post key " + post.key + " repeats");
    // An id is optional, but one given needs at least one character that is not a digit: "12345"
    // is refused, "seed-1" is accepted once.
    if (!post.id.empty() &&
        (post.id.find_first_not_of("0123456789") == std::string::npos || !ids.insert(post.id).second))
      return fail(error, "microblog post id " + post.id + " repeats or is all digits");
    // A post can forward only a key already read, so the order of the list matters and forwards
    // cannot form a loop. The comparison with its own key is needed because that key is already in
    // the set.
    if (!post.forwardOf.empty() && (post.forwardOf == post.key || keys.count(post.forwardOf) == 0))
      return fail(error, "microblog post " + name + " forwards no earlier post");
    if (entry.contains("picture")) {
      const auto colour = entry.at("picture").get<std::string>();
      if (colour.size() != 7 || colour[0] != '#' ||
          colour.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos)
        return fail(error, "the picture of microblog post " + name + " has no #rrggbb colour");
      post.picture = static_cast<std::uint32_t>(std::stoul(colour.substr(1), nullptr, 16));
    }
    if (entry.contains("video")) {
      const auto& v = entry.at("video");
      const auto colour = v.value("color", std::string());
      post.videoSeconds = v.value("seconds", std::int64_t{0});
      // Missing seconds read as 0 and a missing colour as "", and both fail here, so a video
      // always has a length from 1 to 600 and a colour.
      if (post.videoSeconds < 1 || post.videoSeconds > 600 || colour.size() != 7 || colour[0] != '#' ||
          colour.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos)
        return fail(error,
                    "the video of microblog post " + name + " needs 1 to 600 seconds and a #rrggbb colour");
      post.videoColour = static_cast<std::uint32_t>(std::stoul(colour.substr(1), nullptr, 16));
    }
    if (entry.contains("vote")) {
      const auto& v = entry.at("vote");
      DevSeedVote vote{v.at("title").get<std::string>(),
                       v.value("vote_type", std::int64_t{0}),
                       v.at("options").get<std::vector<std::string>>(),
                       {}};
      if (vote.options.size() < 2 || (vote.voteType != 0 && vote.voteType != 1))
        return fail(error, "the vote of microblog post " + name + " needs two options and a type of 0 or 1");
      // Held in a local because items() only refers to the object it walks; called on the
      // temporary, it would outlive it.
      const auto choices = v.value("choices", nlohmann::json::object());
      for (const auto& [voter, places] : choices.items()) {
        const auto* user = seed.userByLogin(voter);
        const auto chosen = places.get<std::vector<std::size_t>>();
        // Choices are positions counted from 0. With two options, 0 and 1 fit and 2 does not.
        const bool fits = std::all_of(chosen.begin(), chosen.end(),
                                      [&](std::size_t place) { return place < vote.options.size(); });
        // Vote type 0 takes exactly one choice from a voter, type 1 one or more. A voter who chose
        // nothing is refused rather than skipped.
        if (!user || chosen.empty() || !fits || (vote.voteType == 0 && chosen.size() != 1))
          return fail(error, "a choice in the vote of microblog post " + name + " does not hold");
        vote.choices.emplace_back(user->uid, chosen);
      }
      post.vote = std::move(vote);
    }
    seed.microblog.posts.push_back(std::move(post));
  }
  for (const auto& pair : part.value("follows", nlohmann::json::array())) {
    // The order within the pair carries the meaning: the first user follows the second. Following
    // back takes a pair of its own.
    const auto follower = uidOf(pair.at(0)), followed = uidOf(pair.at(1));
    if (follower == 0 || followed == 0 || follower == followed)
      return fail(error, "a microblog follow names an unknown user or follows oneself");
    seed.microblog.follows.emplace_back(follower, followed);
  }
  return true;
}

}  // namespace

std::optional<DevSeed> DevSeed::parse(const std::string& text, std::string* error) {
  // With exceptions turned off, malformed text comes back as a discarded value, so it gets its
  // reason here and not in the catch below.
  const auto json = nlohmann::json::parse(text, nullptr, false);
  if (json.is_discarded() || !json.is_object()) {
    fail(error, "the seed is no JSON object");
    return std::nullopt;
  }
  DevSeed seed;
  try {
    const auto& org = json.at("organization");
    seed.orgId = org.at("org_id").get<std::uint64_t>();
    seed.orgName = org.at("org_name").get<std::string>();
    // The full name falls back to the short one, which therefore has to be read first.
    seed.orgFullName = org.value("org_full_name", seed.orgName);
    // The nodes come before the users, whose identities are checked against them. A node that
    // names no parent gets parent 0.
    for (const auto& node : org.value("nodes", nlohmann::json::array()))
      seed.nodes.push_back({node.at("node_id").get<std::uint64_t>(), node.at("node_name").get<std::string>(),
                            node.value("parent_id", std::uint64_t{0})});
    for (const auto& policy : org.value("friend_policies", nlohmann::json::array()))
      seed.friendPolicies.emplace_back(policy.at("policy").get<std::string>(),
                                       policy.at("policy_value").get<std::string>());
    std::set<std::uint64_t> ids;
    std::set<std::string> names;
    std::set<std::string> mobiles;
    seed.smsCode = json.value("sms_code", std::string());
    // This part and the three like it are only checked to be objects and are kept as JSON text;
    // their fields are not looked at here. contains() must come first, because operator[] on a
    // constant object requires the key to exist.
    if (json.contains("personal")) {
      if (!json["personal"].is_object()) {
        fail(error, "\"personal\" is no object");
        return std::nullopt;
      }
      seed.personal = json["personal"].dump();
    }
    if (json.contains("lottery")) {
      if (!json["lottery"].is_object()) {
        fail(error, "\"lottery\" is no object");
        return std::nullopt;
      }
      seed.lottery = json["lottery"].dump();
    }
    if (json.contains("appbox")) {
      if (!json["appbox"].is_object()) {
        fail(error, "\"appbox\" is no object");
        return std::nullopt;
      }
      seed.appbox = json["appbox"].dump();
    }
    if (json.contains("elearning")) {
      if (!json["elearning"].is_object()) {
        fail(error, "\"elearning\" is no object");
        return std::nullopt;
      }
      seed.elearning = json["elearning"].dump();
    }
    for (const auto& user : json.at("users")) {
      DevUser u{user.at("user_id").get<std::uint64_t>(),
                user.at("login_name").get<std::string>(),
                user.at("password").get<std::string>(),
                user.value("nick_name", std::string()),
                user.value("node_id", std::uint64_t{0}),
                user.value("mobile", std::string()),
                {}};
      // The id, the login name and any mobile number each identify one user, which lets the
      // lookups below stop at their first match. Several users may have no mobile number.
      if (u.uid == 0 || !ids.insert(u.uid).second || !names.insert(u.loginName).second ||
          (!u.mobile.empty() && !mobiles.insert(u.mobile).second)) {
        fail(error, "user " + u.loginName + " repeats an id, a login name or a mobile number");
        return std::nullopt;
      }
      // An identity has to be the id of a node read above; one that matches none refuses the whole
      // seed.
      for (const auto& node : user.value("identities", nlohmann::json::array())) {
        const auto id = node.get<std::uint64_t>();
        if (std::none_of(seed.nodes.begin(), seed.nodes.end(),
                         [&](const DevOrgNode& n) { return n.nodeId == id; })) {
          fail(error, "user " + u.loginName + " names an identity that is no node of the organisation");
          return std::nullopt;
        }
        u.identities.push_back(id);
      }
      seed.users.push_back(std::move(u));
    }
    // Shared by friendships, groups and official accounts, so one conversation id can never mean
    // two conversations. members() relies on this when it tries one kind after the other.
    std::set<std::string> conversations;
    for (const auto& friendship : json.value("friendships", nlohmann::json::array())) {
      const auto& pair = friendship.at("users");
      const auto* first = seed.userByLogin(pair.at(0).get<std::string>());
      const auto* second = seed.userByLogin(pair.at(1).get<std::string>());
      const std::string id = friendship.at("conversation_id").get<std::string>();
      // Comparing the pointers is enough to catch a friendship with oneself: both point into
      // seed.users, and a login name occurs there once.
      if (!first || !second || first == second || id.empty() || !conversations.insert(id).second) {
        fail(error, "friendship " + id + " names an unknown user or repeats a conversation");
        return std::nullopt;
      }
      seed.friendships.push_back({first->uid, second->uid, id, 0});
    }
    std::set<std::uint64_t> groupIds;
    for (const auto& group : json.value("groups", nlohmann::json::array())) {
      DevGroup g{group.at("group_id").get<std::uint64_t>(),
                 group.at("name").get<std::string>(),
                 group.at("conversation_id").get<std::string>(),
                 {},
                 group.value("introduction", std::string())};
      if (g.gid == 0 || !groupIds.insert(g.gid).second || g.conversationId.empty() ||
          !conversations.insert(g.conversationId).second) {
        fail(error, "group " + g.name + " repeats a group id or a conversation");
        return std::nullopt;
      }
      for (const auto& name : group.at("members")) {
        const auto* member = seed.userByLogin(name.get<std::string>());
        // A member listed twice is an error here, unlike in an activity, where the repeat is
        // skipped.
        if (!member || std::find(g.members.begin(), g.members.end(), member->uid) != g.members.end()) {
          fail(error, "group " + g.name + " names an unknown user or a member twice");
          return std::nullopt;
        }
        g.members.push_back(member->uid);
      }
      // Counted after the repeats have been refused, so these are two different people.
      if (g.members.size() < 2) {
        fail(error, "group " + g.name + " has fewer than two members");
        return std::nullopt;
      }
      seed.groups.push_back(std::move(g));
    }
    const auto digits = [](const std::string& text) {
      return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
    };
    std::set<std::uint64_t> accountIds;
    // Set aside so that they join the history after the messages of the "history" list, whatever
    // order the two parts have in the text.
    std::vector<DevSeedMessage> accountMessages;
    for (const auto& account : json.value("official_accounts", nlohmann::json::array())) {
      DevOfficialAccount a{account.at("oa_id").get<std::uint64_t>(),
                           account.at("oa_name").get<std::string>(),
                           account.at("uri").get<std::string>(),
                           account.at("conv_id").get<std::string>(),
                           account.value("description", std::string()),
                           {},
                           {},
                           {}};
      // The uri is checked here, before the messages below convert it to a number. The
      // conversation id must be all digits, a rule that friendships and groups do not have.
      if (a.id == 0 || !accountIds.insert(a.id).second || !officialAccountUri(a.uri) ||
          !digits(a.conversationId) || !conversations.insert(a.conversationId).second) {
        fail(error, "official account " + a.name +
                        " repeats an id or conversation, or its uri is no official account's address");
        return std::nullopt;
      }
      // The menu is kept as JSON text whatever its shape, and stays empty when none is given.
      if (account.contains("menu")) a.menu = account.at("menu").dump();
      const auto replies = account.value("replies", nlohmann::json::object());
      for (const auto& [key, reply] : replies.items())
        a.replies.emplace_back(key, reply.get<std::string>());
      for (const auto& name : account.value("followers", nlohmann::json::array())) {
        const auto* follower = seed.userByLogin(name.get<std::string>());
        if (!follower) {
          fail(error, "official account " + a.name + " names an unknown follower");
          return std::nullopt;
        }
        a.followers.push_back(follower->uid);
      }
      // The account itself is the sender, under the number its uri spells, not under oa_id.
      for (const auto& text : account.value("messages", nlohmann::json::array()))
        accountMessages.push_back(
            {a.conversationId, std::stoull(a.uri), text.get<std::string>(), {}, 0, {}, {}, {}, {}, {}});
      seed.officialAccounts.push_back(std::move(a));
    }
    for (const auto& message : json.value("history", nlohmann::json::array())) {
      const std::string id = message.at("conversation_id").get<std::string>();
      const auto* sender = seed.userByLogin(message.at("from").get<std::string>());
      // Only friendships and groups have members here, so a message for an official account's
      // conversation is refused in this list; the account's own "messages" are the way to seed
      // those.
      const auto members = seed.members(id);
      if (!sender || std::find(members.begin(), members.end(), sender->uid) == members.end()) {
        fail(error, "a history message in " + id + " comes from outside the conversation");
        return std::nullopt;
      }
      DevSeedMessage seeded{id,
                            sender->uid,
                            message.value("text", std::string()),
                            message.value("picture", std::string()),
                            message.value("voice", 0u),
                            {},
                            {},
                            {},
                            {},
                            {}};
      if (const auto file = message.find("file"); file != message.end()) {
        seeded.fileName = file->value("name", std::string());
        seeded.fileText = file->value("text", std::string());
        seeded.filePicture = file->value("picture", std::string());
        seeded.filePdfTitle = file->value("pdf", std::string());
        // At most one source of content may be given. A file with a name and no source passes.
        if (int(!seeded.fileText.empty()) + int(!seeded.filePicture.empty()) +
                int(!seeded.filePdfTitle.empty()) >
            1) {
          fail(error, "a history file in " + id + " is more than one of a text, a picture and a PDF");
          return std::nullopt;
        }
      }
      // A file's name names it in its conversation's folder, nothing that reaches out of it, and
      // stands in the message's markup as it is.
      const bool plainName = seeded.fileName != "." && seeded.fileName != ".." &&
                             seeded.fileName.find_first_of("/\\\"<>&") == std::string::npos;
      // Counts the kinds present, of which there must be exactly one: a text with a 5-second voice
      // counts 2 and is refused, as is an empty message with 0. A voice of 0 seconds counts as
      // none.
      const int kinds = int(!seeded.text.empty()) + int(!seeded.pictureSubject.empty()) +
                        int(seeded.voiceSeconds != 0) + int(!seeded.fileName.empty());
      if (kinds != 1 || seeded.voiceSeconds > 60 || !plainName) {
        fail(error, "a history message in " + id + " is not one text, picture, voice of up to 60 s or file");
        return std::nullopt;
      }
      seed.history.push_back(std::move(seeded));
    }
    seed.history.insert(seed.history.end(), accountMessages.begin(), accountMessages.end());
    for (const auto& entry : json.value("interactions", nlohmann::json::array())) {
      const auto* owner = seed.userByLogin(entry.at("object_owner").get<std::string>());
      const auto* from = seed.userByLogin(entry.at("from").get<std::string>());
      // Built before the users are checked, hence the 0 in place of a missing one; the test below
      // refuses the entry in that case.
      DevSeedInteraction i{entry.at("type").get<std::string>(),
                           entry.at("biz_type").get<std::string>(),
                           entry.at("object_type").get<std::string>(),
                           entry.at("object_id").get<std::string>(),
                           owner ? owner->uid : 0,
                           from ? from->uid : 0,
                           entry.value("content", std::string())};
      const bool known = i.type == "COMMENT" || i.type == "PRAISE" || i.type == "FAVOR";
      // The last comparison ties text to type: a COMMENT must have content, while a PRAISE or
      // FAVOR must have none. For a PRAISE with text both sides are false, so they are equal and
      // the entry is refused.
      if (!owner || !from || !known || i.bizType.empty() || i.objectType.empty() || i.objectId.empty() ||
          (i.type == "COMMENT") == i.content.empty()) {
        fail(error,
             "interaction on " + i.objectId + " names an unknown user or type, or lacks its object or text");
        return std::nullopt;
      }
      seed.interactions.push_back(std::move(i));
    }
    std::set<std::uint64_t> pictured;
    for (const auto& avatar : json.value("avatars", nlohmann::json::array())) {
      const std::string name = avatar.at("user").get<std::string>();
      const std::string colour = avatar.at("color").get<std::string>();
      const auto* user = seed.userByLogin(name);
      const bool isColour = colour.size() == 7 && colour[0] == '#' &&
                            colour.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
      // Each user has at most one avatar. The user is tested first, since the insertion reads its
      // uid.
      if (!user || !pictured.insert(user->uid).second || !isColour) {
        fail(error, "the avatar of " + name + " names an unknown user, repeats one or has no #rrggbb colour");
        return std::nullopt;
      }
      seed.avatars.push_back(
          {user->uid, static_cast<std::uint32_t>(std::stoul(colour.substr(1), nullptr, 16))});
    }
    if (!parseActivities(json, seed, error)) return std::nullopt;
    // Keyed by user and name together, so two users may each have a picture of the same name, but
    // one user may not have it twice.
    std::set<std::pair<std::uint64_t, std::string>> albumNames;
    for (const auto& photo : json.value("album", nlohmann::json::array())) {
      const auto* user = seed.userByLogin(photo.at("user").get<std::string>());
      const std::string name = photo.at("name").get<std::string>();
      const auto rgb = colourOf(photo.at("color").get<std::string>());
      const bool plainName =
          !name.empty() && name.find_first_of("/\\") == std::string::npos && name != "." && name != "..";
      if (!user || !rgb || !plainName || !albumNames.insert({user->uid, name}).second) {
        fail(error, "the album picture " + name + " names an unknown user, repeats a name or has no colour");
        return std::nullopt;
      }
      seed.albumPhotos.push_back({user->uid, name, *rgb});
    }
    if (json.contains("forum") && !parseForum(json.at("forum"), seed, error)) return std::nullopt;
    if (!parseMicroblog(json, seed, error)) return std::nullopt;
  } catch (const nlohmann::json::exception& e) {
    fail(error, std::string("the seed lacks a field or has one of the wrong type: ") + e.what());
    return std::nullopt;
  }
  return seed;
}

std::optional<DevSeed> DevSeed::load(const std::string& path, std::string* error) {
  // Opened as binary so that the bytes reach the parser as they are stored, with no line-end
  // translation.
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    fail(error, "cannot read " + path);
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return parse(text.str(), error);
}

std::string DevSeed::defaultPath() {
  return CAMPUS_DEVBACKEND_SEED;
}

// Matches the exact spelling. The pointer leads into `users`, so it holds only while that vector
// is left unchanged; null means no such user.
const DevUser* DevSeed::userByLogin(const std::string& loginName) const {
  for (const auto& user : users)
    if (user.loginName == loginName) return &user;
  return nullptr;
}

std::string DevSeed::withPages(const std::string& text, const std::string& pagesBase) {
  if (pagesBase.empty()) return text;
  std::string out = text;
  const std::string marker = kPagesMarker;
  // The search goes on after the inserted text, so a base that itself contains the marker is not
  // replaced again and the loop ends. An empty base leaves the markers standing.
  for (auto at = out.find(marker); at != std::string::npos; at = out.find(marker, at + pagesBase.size()))
    out.replace(at, marker.size(), pagesBase);
  return out;
}

const DevUser* DevSeed::userByMobile(const std::string& mobile) const {
  // Users without a number store an empty one, so an empty search would otherwise find the first
  // of them.
  if (mobile.empty()) return nullptr;
  for (const auto& user : users)
    if (user.mobile == mobile) return &user;
  return nullptr;
}

const DevUser* DevSeed::userById(std::uint64_t uid) const {
  for (const auto& user : users)
    if (user.uid == uid) return &user;
  return nullptr;
}

// Searches the friendships only. A group's conversation gives null here and is found by group().
const DevFriendship* DevSeed::conversation(const std::string& conversationId) const {
  for (const auto& friendship : friendships)
    if (friendship.conversationId == conversationId) return &friendship;
  return nullptr;
}

const DevGroup* DevSeed::group(const std::string& conversationId) const {
  for (const auto& group : groups)
    if (group.conversationId == conversationId) return &group;
  return nullptr;
}

// Gives the two friends, or the group's members in the order they were listed. An unknown id and
// an official account's conversation both give an empty list, which parse() takes to mean that no
// one may write there.
std::vector<std::uint64_t> DevSeed::members(const std::string& conversationId) const {
  if (const auto* friendship = conversation(conversationId)) return {friendship->first, friendship->second};
  if (const auto* g = group(conversationId)) return g->members;
  return {};
}
