/*
 * Serves comments, praises, favours, mentions, reports and a heat ranking over HTTP, holding the
 * records as JSON objects in memory. A request passes through serve, which settles the signed
 * user, parses the body where the route wants one and runs a handler under one mutex; the handler
 * returns a JSON value or a refusal, and serve writes that to the response. Counters, lists and
 * rankings are computed from the record vectors on each request, so no stored total can drift from
 * them. Handlers that change something call save before they return. The constructor loads or
 * seeds the state before it listens, and the destructor stops the server before that state goes
 * away.
 */
#include "devbackend/DevInteractionService.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <iostream>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <stdexcept>
#include <variant>

#include "devbackend/DevHttp.h"
#include "devbackend/DevRequestParts.h"
#include "devbackend/DevStateFile.h"
#include "devbackend/DevUserCenter.h"
#include "platform/base/Text.h"

namespace {

using dev_request::Answer;
using dev_request::Refusal;
using dev_request::wholeNumber;

using json = nlohmann::json;

constexpr const char* kInvalid = "INTERACTION/INVALID_ARGUMENT";
constexpr const char* kForbidden = "INTERACTION/FORBIDDEN";
constexpr const char* kCommentNotFound = "INTERACTION/COMMENT_NOT_FOUND";
// These kind names are stored in each record's "irt_type", and as part of the read-mark keys, both
// of which go into the state file. Changing a value would leave records saved earlier uncounted.
constexpr const char* kPraise = "PRAISE";
constexpr const char* kFavor = "FAVOR";
constexpr const char* kAt = "AT";
// What a mention sits in, as the client's "at me" lists name it.
constexpr const char* kCommentObject = "COMMENT";

// Shared by the checks that find a bad argument. The result converts to both Answer and the
// optional or variant return types of the helpers, so they can return it directly.
Refusal invalid(std::string message) {
  return {400, kInvalid, std::move(message)};
}

// A query number, the fallback when it is absent, nothing when it is no whole number.
std::optional<std::uint64_t> queryNumber(const httplib::Request& in, const char* name,
                                         std::uint64_t fallback) {
  // Callers have to tell three outcomes apart: an absent parameter gives the fallback, a whole
  // number gives itself, and anything else gives an empty optional, which they turn into a 400.
  if (!in.has_param(name)) return fallback;
  return wholeNumber(in.get_param_value(name));
}

// A missing key, a null and a value of another type all read as the empty string. Optional fields
// are stored as null, so comparisons and filters can use this without a type check and without an
// exception from the JSON library.
std::string text(const json& record, const char* key) {
  const auto found = record.find(key);
  return found != record.end() && found->is_string() ? found->get<std::string>() : std::string();
}

// Reads 0 for a missing, null, negative or non-number value. That suits the records, where 0
// stands for no known owner or no mentioned user, and ids start at 1.
std::uint64_t number(const json& record, const char* key) {
  const auto found = record.find(key);
  return found != record.end() && found->is_number_unsigned() ? found->get<std::uint64_t>() : 0;
}

// An object is identified by all three texts together: id "7" of one object type and id "7" of
// another are separate objects with separate counters.
bool sameObject(const json& record, const std::string& biz, const std::string& type, const std::string& id) {
  return text(record, "biz_type") == biz && text(record, "object_type") == type &&
         text(record, "object_id") == id;
}

// The body's fields as a record takes them, or the refusal: `required` texts must be there
// (not blank, at most kMaxText bytes), `optional` texts are null or texts, `uids` null or whole numbers.
std::optional<Refusal> copyFields(const json& body, json& record, std::initializer_list<const char*> required,
                                  std::initializer_list<const char*> optional,
                                  std::initializer_list<const char*> uids) {
  // The body has to be a JSON object already, because value() throws on other types; serve and the
  // geo check see to that. The string test comes first since get<std::string>() throws on a
  // non-string. Trimming serves only the blank test: the text is stored as it was sent. On a
  // refusal the record may be half filled, so callers drop it.
  for (const char* key : required) {
    const auto value = body.value(key, json());
    if (!value.is_string() || plat::text::trimWhitespaceAndNewlines(value.get<std::string>()).empty() ||
        value.get<std::string>().size() > DevInteractionService::kMaxText)
      return invalid(std::string(key) + " is a text of at most 200 bytes");
    record[key] = value;
  }
  // An absent optional field is stored as an explicit null, so the record has the key either way.
  // "addition" is exempt from the byte limit that the other optional texts have.
  for (const char* key : optional) {
    const auto value = body.value(key, json());
    if (!value.is_null() && !value.is_string()) return invalid(std::string(key) + " is a text or null");
    if (value.is_string() && std::string(key) != "addition" &&
        value.get<std::string>().size() > DevInteractionService::kMaxText)
      return invalid(std::string(key) + " is at most 200 bytes");
    record[key] = value;
  }
  // An absent or null user becomes 0, which ownerOf treats as unknown. A negative number or a
  // fraction is not an unsigned JSON number and is refused.
  for (const char* key : uids) {
    const auto value = body.value(key, json());
    if (!value.is_null() && !value.is_number_unsigned()) return invalid(std::string(key) + " is a user id");
    record[key] = value.is_null() ? 0 : value.get<std::uint64_t>();
  }
  return std::nullopt;
}

// A list of texts of one request ("object_ids", "object_types"), or the refusal.
std::variant<std::vector<std::string>, Refusal> texts(const json& body, const char* key) {
  // An empty list is accepted and has a meaning for the callers: no objects to look up, or no
  // filter on object types. Empty texts inside the list are refused, while repeated ones are kept
  // in their order.
  if (!body.is_object() || !body.contains(key) || !body[key].is_array())
    return invalid(std::string("the body is {\"") + key + "\": [texts]}");
  const auto& list = body[key];
  if (list.size() > DevInteractionService::kMaxBatch) return invalid(std::string(key) + " holds at most 100");
  std::vector<std::string> out;
  for (const auto& item : list) {
    if (!item.is_string() || item.get<std::string>().empty() ||
        item.get<std::string>().size() > DevInteractionService::kMaxText)
      return invalid(std::string(key) + " holds texts");
    out.push_back(item.get<std::string>());
  }
  return out;
}

}  // namespace

// Holds the state and the handlers. The handlers expect the mutex to be held by serve and must not
// lock it themselves, since std::mutex is not recursive and a second lock by the same thread would
// hang the request.
struct DevInteractionService::Impl {
  // Seed and sessions are references, not copies: the seed's users are searched whenever a text is
  // checked for mentions and the sessions supply the clock, so both must outlive the service.
  const DevSeed& seed;
  DevSessions& sessions;
  const std::filesystem::path stateFile;
  DevHttpServer http;

  mutable std::mutex mutex;  // guards what follows
  // The last id given, so that none is given twice.
  std::uint64_t lastComment = 0, lastInteraction = 0, lastReport = 0;
  // Kept ascending by appending with a rising counter and erasing in place; window and markSeen
  // depend on that order. Many helpers return pointers into this vector or the next one, which
  // hold only until something is added or erased, so they must be used up within the same locked
  // call.
  std::vector<json> comments;      // the answer's shape, ascending "cmt_id"
  // Praises, favours and mentions share one id sequence, so ids within one kind may have gaps.
  std::vector<json> interactions;  // ascending "irt_id", mentions among them
  // Each report keeps its own copy of the comment, so deleting the comment leaves its reports
  // readable.
  std::vector<json> reports;
  // "<uid>/<biz>/<list>" -> the highest id of that "to me" list the user has read.
  std::map<std::string, std::uint64_t> seen;

  Impl(const DevSeed& s, DevSessions& store, std::filesystem::path state)
      : seed(s), sessions(store), stateFile(std::move(state)) {}

  // The time comes from the sessions' clock rather than from the system directly, so records and
  // refusals are stamped from the same source.
  std::string now() const { return DevUserCenter::isoTime(sessions.now()); }

  // The owner the object's first record named; `claimed` for a new object.
  std::uint64_t ownerOf(const std::string& biz, const std::string& type, const std::string& id,
                        std::uint64_t claimed) const {
    // Comments are searched before praises and favours, and records with owner 0 are passed over.
    // If the first comment on a post claims owner 0 and the second claims 7, the second is stored
    // with 7, and a third claiming 9 gets 7 as well. The first keeps its 0.
    for (const auto& c : comments)
      if (sameObject(c, biz, type, id) && number(c, "object_uid") != 0) return number(c, "object_uid");
    // Mentions are skipped, so a mention does not settle who owns an object. When the last record
    // naming an owner is erased, the next claim counts again.
    for (const auto& i : interactions)
      if (text(i, "irt_type") != kAt && sameObject(i, biz, type, id) && number(i, "object_uid") != 0)
        return number(i, "object_uid");
    return claimed;
  }

  // Accepts both forms of an id: "cmt-5" matches the text "id", and "5" matches the number
  // "cmt_id" of the same comment. Returns null when neither fits. The pointer is into the vector,
  // so copy the comment before erasing or adding one.
  json* commentById(const std::string& id) {
    for (auto& c : comments)
      if (text(c, "id") == id) return &c;
    if (const auto n = wholeNumber(id))
      for (auto& c : comments)
        if (number(c, "cmt_id") == *n) return &c;
    return nullptr;
  }

  // Called under the lock: the owners the object and its parent already have replace the claimed ones.
  void placeOwners(json& record) const {
    // Has to run before the record is appended. Comments are searched before interactions, so a
    // new comment already in the vector could have its own claim, say 9, win over the owner 7
    // known only from a praise.
    record["object_uid"] = ownerOf(text(record, "biz_type"), text(record, "object_type"),
                                   text(record, "object_id"), number(record, "object_uid"));
    // A parent is looked up only when both its type and its id are given; with either missing, the
    // claimed parent owner stays as it is.
    if (!text(record, "parent_object_type").empty() && !text(record, "parent_object_id").empty())
      record["parent_object_uid"] =
          ownerOf(text(record, "biz_type"), text(record, "parent_object_type"),
                  text(record, "parent_object_id"), number(record, "parent_object_uid"));
  }

  // The seeded users a text mentions, its writer aside: by the client's mention mark
  // ("<M uid>@name</M>") or by "@" and a nick or login name.
  std::vector<std::uint64_t> mentioned(const std::string& content, std::uint64_t writer) const {
    // Goes through the users rather than through the text, so a user named several times is
    // returned once, and the result follows the seed's order instead of the order in the text.
    // Users not in the seed are not found.
    std::vector<std::uint64_t> out;
    for (const auto& user : seed.users) {
      if (user.uid == writer) continue;
      const bool named = content.find("<M " + std::to_string(user.uid) + ">") != std::string::npos ||
                         (!user.nickName.empty() && content.find("@" + user.nickName) != std::string::npos) ||
                         content.find("@" + user.loginName) != std::string::npos;
      if (named) out.push_back(user.uid);
    }
    return out;
  }

  // Called under the lock. Stores the mentions an object's text makes.
  void addMentions(const std::string& biz, const std::string& objectType, const std::string& id,
                   std::uint64_t author, const std::string& content) {
    // For mentions in objects stored elsewhere, whose text arrives through recordMentions. There
    // is one record per named user: with lastInteraction at 4 and two users named, irt-5 and irt-6
    // are added. Nothing looks for earlier mentions of the same object, so a second call with the
    // same text adds them again. Saving is left to the caller.
    const std::string time = now();
    for (const std::uint64_t named : mentioned(content, author)) {
      const std::uint64_t irt = ++lastInteraction;
      interactions.push_back({{"id", "irt-" + std::to_string(irt)},
                              {"irt_id", irt},
                              {"uid", author},
                              {"irt_type", kAt},
                              {"biz_type", biz},
                              {"object_type", objectType},
                              {"object_id", id},
                              {"object_uid", author},
                              {"at_uid", named},
                              {"op_time", time},
                              {"client_type", nullptr},
                              {"scope_type", "0"},
                              {"scope_id", "0"}});
    }
  }

  // Called under the lock. Stores a comment and the mentions its text makes.
  json addComment(json record, std::uint64_t uid) {
    // The counter is raised before use, so the first id is 1 and 0 stays free to mean "no bound"
    // in the cursors. Nothing is saved here, which lets seeding add many records and write the
    // file once.
    const std::uint64_t id = ++lastComment;
    record["id"] = "cmt-" + std::to_string(id);
    record["cmt_id"] = id;
    // The writer is the signed user; copyFields takes no "uid" from the body, so a client cannot
    // write under another name.
    record["uid"] = uid;
    record["op_time"] = now();
    record["status"] = 0;
    placeOwners(record);
    comments.push_back(record);
    // A mention made in a comment has the comment as its object and the commented object as its
    // parent, so a client can reach both. It also carries a full copy of the comment, taken after
    // the owners are placed. deleteComment finds these records by object type and "cmt-" id, so
    // the two places must agree. Fields that a seeded comment lacks are written as null.
    for (const std::uint64_t named : mentioned(text(record, "content"), uid)) {
      const std::uint64_t irt = ++lastInteraction;
      interactions.push_back({{"id", "irt-" + std::to_string(irt)},
                              {"irt_id", irt},
                              {"uid", uid},
                              {"irt_type", kAt},
                              {"biz_type", record["biz_type"]},
                              {"object_type", kCommentObject},
                              {"object_id", record["id"]},
                              {"object_uid", uid},
                              {"parent_object_type", record["object_type"]},
                              {"parent_object_id", record["object_id"]},
                              {"parent_object_uid", record["object_uid"]},
                              {"at_uid", named},
                              {"forum_category", record.value("forum_category", json())},
                              {"op_time", record["op_time"]},
                              {"client_type", record.value("client_type", json())},
                              {"scope_type", record.value("scope_type", json())},
                              {"scope_id", record.value("scope_id", json())},
                              {"comment", record}});
    }
    return record;
  }

  // Called under the lock.
  json addInteraction(json record, std::uint64_t uid) {
    // Adds without looking for an earlier praise or favour of the same user; createInteraction
    // makes that check first. "at_uid" is 0 because this record mentions no one.
    const std::uint64_t id = ++lastInteraction;
    record["id"] = "irt-" + std::to_string(id);
    record["irt_id"] = id;
    record["uid"] = uid;
    record["at_uid"] = 0;
    record["op_time"] = now();
    placeOwners(record);
    interactions.push_back(record);
    return record;
  }

  json counter(std::uint64_t uid, const std::string& biz, const std::string& type,
               const std::string& id) const {
    // Counts in one pass over each vector, with mine[0] for praise and mine[1] for favour of the
    // asking user. Mentions get index -1 and are left out. An object without records gives zeros
    // and false, not an error.
    std::uint64_t commented = 0, praised = 0, favored = 0;
    bool mine[2] = {false, false};
    for (const auto& c : comments)
      if (sameObject(c, biz, type, id)) ++commented;
    for (const auto& i : interactions) {
      if (!sameObject(i, biz, type, id)) continue;
      const std::string kind = text(i, "irt_type");
      const int which = kind == kPraise ? 0 : kind == kFavor ? 1 : -1;
      if (which < 0) continue;
      ++(which == 0 ? praised : favored);
      if (number(i, "uid") == uid) mine[which] = true;
    }
    return {{"id", id},         {"comment", commented},  {"praise", praised},
            {"favor", favored}, {"is_praised", mine[0]}, {"is_favored", mine[1]}};
  }

  // The page of `all` (ascending by `idKey`) the request asks for: newest first, below
  // "max_<x>_id" and above "min_<x>_id" when given, "$limit" long.
  static std::variant<json, Refusal> window(const httplib::Request& in, const std::vector<const json*>& all,
                                            const char* idKey, const char* maxKey, const char* minKey) {
    // Both bounds are exclusive and 0 means none, which works because no id is 0. With ids 1 to
    // 30, max 21 and a limit of 10 (if kMaxPage allows it), the page is 20 down to 11; asking
    // again with max 11 gives 10 down to 1. With only a minimum given, the page holds the newest
    // entries above it, not the ones right after it.
    const auto max = queryNumber(in, maxKey, 0), min = queryNumber(in, minKey, 0),
               limit = queryNumber(in, "$limit", kDefaultPage);
    if (!max || !min || !limit) return invalid("the cursors and $limit are whole numbers");
    // A limit of 0 is read as the default page size, and a larger one than kMaxPage is cut without
    // an error.
    const auto size = std::min<std::uint64_t>(*limit == 0 ? kDefaultPage : *limit, kMaxPage);
    json items = json::array();
    for (auto it = all.rbegin(); it != all.rend() && items.size() < size; ++it) {
      const auto id = number(**it, idKey);
      if ((*max != 0 && id >= *max) || id <= *min) continue;
      items.push_back(**it);
    }
    return items;
  }

  // The user id in the path must be that of the signed user. Text that is no number gets the same
  // 403 as another user's id.
  static std::optional<Refusal> ownList(std::uint64_t uid, const std::string& path) {
    const auto asked = wholeNumber(path);
    if (!asked || *asked != uid) return Refusal{403, kForbidden, "only one's own lists are read"};
    return std::nullopt;
  }

  // Gives mentions one read mark per kind of object, such as "AT/COMMENT". markSeen and
  // unreadCounter both build their keys through this and seenKey; if they differed, read mentions
  // would go on counting as unread.
  static std::string mentionList(const std::string& objectType) {
    return std::string(kAt) + "/" + objectType;
  }
  // The kinds that unreadCounter reports separately. An unfiltered read of the mentions marks each
  // of them.
  inline static const std::vector<std::string> kMentionObjects{"OBJECT", kCommentObject, "THREAD"};

  static std::string seenKey(std::uint64_t uid, const std::string& biz, const std::string& list) {
    return std::to_string(uid) + "/" + biz + "/" + list;
  }

  // Marks a "to me" list read up to its newest entry when its first page is asked for: without a
  // bound, with 0, or with a bound above every entry (the clients ask their first page below the
  // largest id there can be).
  void markSeen(const httplib::Request& in, const char* maxKey, std::uint64_t uid, const std::string& biz,
                const std::string& list, const std::vector<const json*>& all, const char* idKey) {
    // The list is ascending, so its last entry is the newest. With newest 40, no bound, 0 or 41
    // counts as a first page and sets the mark; 40 or 30 would hide the newest entry from the
    // page, so the mark stays.
    const std::uint64_t newest = all.empty() ? 0 : number(*all.back(), idKey);
    if (in.has_param(maxKey)) {
      const auto bound = wholeNumber(in.get_param_value(maxKey));
      if (!bound || (*bound != 0 && *bound <= newest)) return;
    }
    auto& mark = seen[seenKey(uid, biz, list)];
    // The mark only moves forward. Erasing the newest entry can leave a list whose newest id is
    // below the mark, and lowering it then would gain nothing. Returning here also spares a write
    // of the file when there is nothing new to read.
    if (newest <= mark) return;
    mark = newest;
    save();
  }

  // Takes comments by others on the user's objects and on objects whose parent is the user's.
  // Someone who owns both the object and its parent still gets the comment once, as it is a single
  // test.
  std::vector<const json*> commentsToUser(std::uint64_t uid, const std::string& biz) const {
    std::vector<const json*> out;
    for (const auto& c : comments)
      if (text(c, "biz_type") == biz && number(c, "uid") != uid &&
          (number(c, "object_uid") == uid || number(c, "parent_object_uid") == uid))
        out.push_back(&c);
    return out;
  }

  // The interactions of `type` to the user: on the user's objects by others, or mentions of the user.
  std::vector<const json*> interactionsToUser(std::uint64_t uid, const std::string& type,
                                              const std::string& biz,
                                              const std::vector<std::string>& objectTypes) const {
    std::vector<const json*> out;
    for (const auto& i : interactions) {
      if (text(i, "irt_type") != type || text(i, "biz_type") != biz) continue;
      if (!objectTypes.empty() &&
          std::find(objectTypes.begin(), objectTypes.end(), text(i, "object_type")) == objectTypes.end())
        continue;
      // A mention stores its writer as the object's owner, so the owner test used for praises and
      // favours would find the wrong person; the mentioned user is in "at_uid". An empty
      // objectTypes lets every kind of object through.
      const bool toUser = type == kAt ? number(i, "at_uid") == uid
                                      : number(i, "object_uid") == uid && number(i, "uid") != uid;
      if (toUser) out.push_back(&i);
    }
    return out;
  }

  // --- comments ---------------------------------------------------------------------------

  Answer createComment(std::uint64_t uid, const httplib::Request& in, const json& body) {
    // The record is built from the named fields alone, so anything else in the body is dropped
    // instead of being stored and sent to other users.
    json record = json::object();
    if (auto refused = copyFields(body, record, {"biz_type", "object_type", "object_id"},
                                  {"parent_object_type", "parent_object_id", "forum_category", "forum_id",
                                   "client_type", "addition", "scope_type", "scope_id"},
                                  {"object_uid", "parent_object_uid"}))
      return *refused;
    (void)in;
    // The content limit is measured by utf16Length, unlike the limits in copyFields, which count
    // bytes.
    const auto content = body.value("content", json());
    if (!content.is_string() || plat::text::trimWhitespaceAndNewlines(content.get<std::string>()).empty() ||
        plat::text::utf16Length(content.get<std::string>()) > kMaxContent)
      return invalid("content is a text of 1 to 2000 characters");
    record["content"] = content;
    // Coordinates are taken as texts: a JSON number is refused, and a missing part of the place is
    // stored as null. Without a place the record gets no "geo" key at all.
    const auto geo = body.value("geo", json());
    if (!geo.is_null()) {
      if (!geo.is_object()) return invalid("geo is a place or null");
      json place = json::object();
      if (auto refused = copyFields(geo, place, {}, {"longtitude", "latitude", "city", "address"}, {}))
        return *refused;
      record["geo"] = place;
    }
    json made = addComment(std::move(record), uid);
    save();
    return made;
  }

  Answer deleteComment(std::uint64_t uid, const httplib::Request& in, const json&) {
    const std::string id = in.matches[1];
    const auto* found = commentById(id);
    if (!found) return Refusal{404, kCommentNotFound, "no such comment"};
    if (number(*found, "uid") != uid) return Refusal{403, kForbidden, "only the author deletes a comment"};
    // The comment is copied first because `found` points into the vector that is erased from next.
    json removed = *found;
    const std::string uuid = text(removed, "id");
    std::erase_if(comments, [&](const json& c) { return text(c, "id") == uuid; });
    // Mentions made by the comment carry its whole text and would keep showing it, so they go with
    // it. Praises of the comment and comments placed on it stay.
    std::erase_if(interactions, [&](const json& i) {
      return text(i, "irt_type") == kAt && text(i, "object_type") == kCommentObject &&
             text(i, "object_id") == uuid;
    });
    save();
    // Only the returned copy gets status 1, as the comment itself is gone from the vector.
    // lastComment is not lowered, so the id is not given out again.
    removed["status"] = 1;
    return removed;
  }

  // The list addresses carry no object type, so comments are matched on the business type and
  // object id alone. The counters match on the object type too, and their comment count can
  // therefore be lower than this list's when two types share an id.
  std::vector<const json*> commentsOn(const std::string& biz, const std::string& objectId) const {
    std::vector<const json*> out;
    for (const auto& c : comments)
      if (text(c, "biz_type") == biz && text(c, "object_id") == objectId) out.push_back(&c);
    return out;
  }

  // "count" is the size of the full list before the cursors and the page limit, so a client can
  // show a total next to a short page. A refusal from window is passed on unchanged.
  static Answer listAnswer(std::variant<json, Refusal> items, std::size_t total) {
    if (auto* refused = std::get_if<Refusal>(&items)) return *refused;
    return json{{"count", total}, {"items", std::move(std::get<json>(items))}};
  }

  Answer objectComments(std::uint64_t, const httplib::Request& in, const json&) {
    const auto all = commentsOn(in.matches[1], in.matches[2]);
    return listAnswer(window(in, all, "cmt_id", "max_cmt_id", "min_cmt_id"), all.size());
  }

  // The same cursors and limit apply to each object in turn. The answer is keyed by object id, so
  // a repeated id appears once, and an object without comments still gets a count of 0 and an
  // empty list.
  Answer objectsComments(std::uint64_t, const httplib::Request& in, const json& body) {
    auto ids = texts(body, "object_ids");
    if (auto* refused = std::get_if<Refusal>(&ids)) return *refused;
    json answer = json::object();
    for (const auto& id : std::get<std::vector<std::string>>(ids)) {
      const auto all = commentsOn(in.matches[1], id);
      auto list = listAnswer(window(in, all, "cmt_id", "max_cmt_id", "min_cmt_id"), all.size());
      if (auto* refused = std::get_if<Refusal>(&list)) return *refused;
      answer[id] = std::get<json>(list);
    }
    return answer;
  }

  // "tome" lists what others wrote to the user and "byme" what the user wrote; the route's pattern
  // lets no other word through.
  Answer userComments(std::uint64_t uid, const httplib::Request& in, const json&) {
    const std::string way = in.matches[1], biz = in.matches[2];
    if (auto refused = ownList(uid, in.matches[3])) return *refused;
    std::vector<const json*> all;
    if (way == "tome") {
      all = commentsToUser(uid, biz);
    } else {
      for (const auto& c : comments)
        if (text(c, "biz_type") == biz && number(c, "uid") == uid) all.push_back(&c);
    }
    // The page is built before the list is marked, so a request with bad cursors is refused
    // without marking anything as read.
    auto answer = listAnswer(window(in, all, "cmt_id", "max_cmt_id", "min_cmt_id"), all.size());
    if (way == "tome" && std::holds_alternative<json>(answer))
      markSeen(in, "max_cmt_id", uid, biz, "comment", all, "cmt_id");
    return answer;
  }

  // Nothing is stored for this address, so it answers with an empty list for any business type.
  Answer quickComments(std::uint64_t, const httplib::Request&, const json&) {
    return json{{"count", 0}, {"items", json::array()}};
  }

  Answer report(std::uint64_t uid, const httplib::Request&, const json& body) {
    json record = json::object();
    if (auto refused = copyFields(body, record, {"biz_type", "cmt_id"}, {}, {})) return *refused;
    // The default is written as an unsigned 0 because the check below asks for an unsigned number:
    // a plain signed 0 would be refused whenever the client left the type out.
    const auto type = body.value("type", json(0u));
    const auto desc = body.value("desc", json());
    if (!type.is_number_unsigned() || (!desc.is_null() && !desc.is_string()) ||
        (desc.is_string() && plat::text::utf16Length(desc.get<std::string>()) > kMaxContent))
      return invalid("type is a whole number and desc a text");
    // "cmt_id" must be a text here, though it may hold either form of the id. A comment of another
    // business type is answered as if it did not exist.
    const auto* comment = commentById(record["cmt_id"].get<std::string>());
    if (!comment || text(*comment, "biz_type") != record["biz_type"].get<std::string>())
      return Refusal{404, kCommentNotFound, "no such comment"};
    const std::string uuid = text(*comment, "id");
    // Starts at 1 for the report being made: after two earlier reports of the comment this one
    // stores 3, while those keep 1 and 2. Reports are matched on the text id inside the stored
    // copy, so it does not matter which form of the id a client sent.
    std::uint64_t count = 1;
    for (const auto& r : reports)
      if (text(r["cmt_info"], "id") == uuid) ++count;
    json made = {{"id", ++lastReport},   {"status", 0},          {"biz_type", record["biz_type"]},
                 {"cmt_info", *comment}, {"count", count},       {"uid", uid},
                 {"report_time", now()}, {"deal_time", nullptr}, {"type", type},
                 {"desc", desc}};
    reports.push_back(made);
    save();
    return made;
  }

  // --- interactions -----------------------------------------------------------------------

  static bool writable(const std::string& type) { return type == kPraise || type == kFavor; }

  Answer createInteraction(std::uint64_t uid, const httplib::Request&, const json& body) {
    json record = json::object();
    if (auto refused = copyFields(body, record, {"irt_type", "biz_type", "object_type", "object_id"},
                                  {"parent_object_type", "parent_object_id", "forum_category", "client_type",
                                   "addition", "scope_type", "scope_id"},
                                  {"object_uid", "parent_object_uid"}))
      return *refused;
    const std::string type = record["irt_type"];
    // Mentions cannot be created through this address; they come from the texts that comments and
    // recordMentions bring.
    if (!writable(type)) return invalid("irt_type is PRAISE or FAVOR");
    // This search is what keeps a user to one praise and one favour per object when requests are
    // repeated, since addInteraction does not look.
    for (const auto& i : interactions)
      if (number(i, "uid") == uid && text(i, "irt_type") == type &&
          sameObject(i, record["biz_type"], record["object_type"], record["object_id"]))
        return i;  // done already: the same answer, nothing changes
    json made = addInteraction(std::move(record), uid);
    save();
    return made;
  }

  Answer withdrawInteraction(std::uint64_t uid, const httplib::Request& in, const json&) {
    const std::string type = in.matches[1], biz = in.matches[2], objectType = in.matches[3],
                      objectId = in.matches[4];
    // Keeps mentions out of reach: they disappear with the comment that made them, not by a
    // withdrawal.
    if (!writable(type)) return invalid("only a praise or a favour is withdrawn");
    for (auto it = interactions.begin(); it != interactions.end(); ++it) {
      if (number(*it, "uid") != uid || text(*it, "irt_type") != type ||
          !sameObject(*it, biz, objectType, objectId))
        continue;
      // Copied before the erase, which makes the iterator invalid; the loop must be left at once
      // for the same reason.
      json removed = *it;
      interactions.erase(it);
      save();
      return removed;
    }
    // Nothing to withdraw: the state the client wants holds already.
    return json{{"irt_type", type},
                {"biz_type", biz},
                {"object_type", objectType},
                {"object_id", objectId},
                {"uid", uid}};
  }

  // Lists the records of one kind on an object, whoever made them. The counter added to a
  // successful answer spans every kind, and its is_praised and is_favored are those of the asking
  // user.
  Answer objectInteractions(std::uint64_t uid, const httplib::Request& in, const json&) {
    const std::string type = in.matches[1], biz = in.matches[2], objectType = in.matches[3],
                      objectId = in.matches[4];
    std::vector<const json*> all;
    for (const auto& i : interactions)
      if (text(i, "irt_type") == type && sameObject(i, biz, objectType, objectId)) all.push_back(&i);
    auto answer = listAnswer(window(in, all, "irt_id", "max_irt_id", "min_irt_id"), all.size());
    if (auto* list = std::get_if<json>(&answer))
      (*list)["object_counter"] = counter(uid, biz, objectType, objectId);
    return answer;
  }

  // The body must hold "object_types" even when no filter is wanted; an empty list then stands for
  // any type.
  Answer userInteractions(std::uint64_t uid, const httplib::Request& in, const json& body) {
    const std::string way = in.matches[1], type = in.matches[2], biz = in.matches[3];
    if (auto refused = ownList(uid, in.matches[4])) return *refused;
    auto types = texts(body, "object_types");
    if (auto* refused = std::get_if<Refusal>(&types)) return *refused;
    const auto& objectTypes = std::get<std::vector<std::string>>(types);
    std::vector<const json*> all;
    if (way == "tome") {
      all = interactionsToUser(uid, type, biz, objectTypes);
    } else {
      for (const auto& i : interactions)
        if (number(i, "uid") == uid && text(i, "irt_type") == type && text(i, "biz_type") == biz &&
            (objectTypes.empty() ||
             std::find(objectTypes.begin(), objectTypes.end(), text(i, "object_type")) != objectTypes.end()))
          all.push_back(&i);
    }
    auto answer = listAnswer(window(in, all, "irt_id", "max_irt_id", "min_irt_id"), all.size());
    if (way == "tome" && std::holds_alternative<json>(answer)) {
      if (type != kAt) {
        // Praises and favours have one mark for all object types, so the full list is passed here,
        // not the filtered one. With praise 10 on an OBJECT and 12 on a THREAD, a first page
        // filtered to OBJECT sets the mark to 12, and the unread praise count becomes 0.
        markSeen(in, "max_irt_id", uid, biz, type, interactionsToUser(uid, type, biz, {}), "irt_id");
      } else {
        // Mentions are read by the kind of object they are in: the posts' tab leaves the
        // comments' unread.
        for (const auto& objectType : objectTypes.empty() ? kMentionObjects : objectTypes)
          markSeen(in, "max_irt_id", uid, biz, mentionList(objectType),
                   interactionsToUser(uid, type, biz, {objectType}), "irt_id");
      }
    }
    return answer;
  }

  // Answers with user ids, not records: the people the signed user mentioned, most recently
  // mentioned first.
  Answer recentMentions(std::uint64_t uid, const httplib::Request& in, const json&) {
    const std::string type = in.matches[1], biz = in.matches[2];
    if (auto refused = ownList(uid, in.matches[3])) return *refused;
    if (type != kAt) return invalid("only mentions are listed");
    const auto size = queryNumber(in, "size", kDefaultPage);
    if (!size) return invalid("size is a whole number");
    const auto limit = std::min<std::uint64_t>(*size == 0 ? kDefaultPage : *size, kMaxPage);
    json items = json::array();
    std::set<std::uint64_t> listed;
    // Walks from the newest and lets the set drop repeats. Mentions of 7, 9 and 7 again, oldest
    // first, give [7, 9]. Repeats do not use up the limit, since only added users are counted.
    for (auto it = interactions.rbegin(); it != interactions.rend() && items.size() < limit; ++it)
      if (text(*it, "irt_type") == kAt && text(*it, "biz_type") == biz && number(*it, "uid") == uid &&
          listed.insert(number(*it, "at_uid")).second)
        items.push_back(number(*it, "at_uid"));
    // The elements of a braced list are evaluated from left to right, so the size is read before
    // the items are moved away. Swapping the two entries would break the count.
    return json{{"count", items.size()}, {"items", std::move(items)}};
  }

  // --- counters ---------------------------------------------------------------------------

  Answer objectCounter(std::uint64_t uid, const httplib::Request& in, const json&) {
    return counter(uid, in.matches[1], in.matches[2], in.matches[3]);
  }

  // Keeps the order and the repeats of the request, so "count" equals the number of ids sent.
  // Unknown ids come back with zeros.
  Answer objectCounters(std::uint64_t uid, const httplib::Request& in, const json& body) {
    auto ids = texts(body, "object_ids");
    if (auto* refused = std::get_if<Refusal>(&ids)) return *refused;
    json items = json::array();
    for (const auto& id : std::get<std::vector<std::string>>(ids))
      items.push_back(counter(uid, in.matches[1], in.matches[2], id));
    return json{{"count", items.size()}, {"items", std::move(items)}};
  }

  // Every object of the type that has a comment, praise or favour, in pages of "$offset" and "$limit".
  Answer allCounters(std::uint64_t uid, const httplib::Request& in, const json&) {
    // Pages by position, not by id. An offset past the end gives an empty page with the full
    // count, and so does a $limit of 0, which is not replaced by the default here.
    const std::string biz = in.matches[1], type = in.matches[2];
    const auto offset = queryNumber(in, "$offset", 0), limit = queryNumber(in, "$limit", kDefaultPage);
    if (!offset || !limit) return invalid("$offset and $limit are whole numbers");
    const auto ids = objectsOf(biz, type, {}, {}, {});
    json items = json::array();
    for (std::size_t i = *offset; i < ids.size() && items.size() < std::min(*limit, kMaxPage); ++i)
      items.push_back(counter(uid, biz, type, ids[i]));
    return json{{"count", ids.size()}, {"items", std::move(items)}};
  }

  Answer unreadCounter(std::uint64_t uid, const httplib::Request& in, const json&) {
    const std::string biz = in.matches[1];
    if (auto refused = ownList(uid, in.matches[2])) return *refused;
    // Counts entries above the stored mark; a list that has not been opened has mark 0, so
    // everything in it is unread. With the "AT/COMMENT" mark at 12 and mentions 10 in an OBJECT,
    // 13 in a COMMENT and 15 in a THREAD, at_comment is 1.
    const auto unread = [&](const std::vector<const json*>& all, const std::string& list, const char* idKey,
                            const char* objectType) {
      const auto mark = seen.count(seenKey(uid, biz, list)) ? seen.at(seenKey(uid, biz, list)) : 0;
      std::uint64_t n = 0;
      for (const auto* r : all)
        if (number(*r, idKey) > mark && (!objectType || text(*r, "object_type") == objectType)) ++n;
      return n;
    };
    // Fetched once and shared by the three mention counts, which is why each of them has to filter
    // by object type itself.
    const auto mentions = interactionsToUser(uid, kAt, biz, {});
    return json{{"uid", uid},
                {"at_object", unread(mentions, mentionList("OBJECT"), "irt_id", "OBJECT")},
                {"at_comment", unread(mentions, mentionList(kCommentObject), "irt_id", kCommentObject)},
                {"at_thread", unread(mentions, mentionList("THREAD"), "irt_id", "THREAD")},
                {"comment", unread(commentsToUser(uid, biz), "comment", "cmt_id", nullptr)},
                {"praise", unread(interactionsToUser(uid, kPraise, biz, {}), kPraise, "irt_id", nullptr)}};
  }

  // The user is the third part of the address; the second is not read. These are totals of what
  // the user received, whether read or not.
  Answer userCounter(std::uint64_t, const httplib::Request& in, const json&) {
    const std::string biz = in.matches[1];
    const auto asked = wholeNumber(in.matches[3]);
    if (!asked) return invalid("the user is a whole number");
    return json{{"uid", *asked},
                {"at", interactionsToUser(*asked, kAt, biz, {}).size()},
                {"praise", interactionsToUser(*asked, kPraise, biz, {}).size()},
                {"favor", interactionsToUser(*asked, kFavor, biz, {}).size()},
                {"comment", commentsToUser(*asked, biz).size()}};
  }

  // --- heat -------------------------------------------------------------------------------

  // The ids of the type's objects with a comment, praise or favour (in the scope and category
  // when given), in order of their first record.
  std::vector<std::string> objectsOf(const std::string& biz, const std::string& type,
                                     const std::string& scopeType, const std::string& scopeId,
                                     const std::string& category) const {
    // The set finds repeats and the vector keeps the order: objects with comments first, then
    // those known only from praises or favours. That order is stable between calls, which paging
    // in allCounters and ties in hotList rely on.
    std::vector<std::string> ids;
    std::set<std::string> listed;
    const auto take = [&](const json& r) {
      if (text(r, "biz_type") != biz || text(r, "object_type") != type) return;
      if (!scopeType.empty() && (text(r, "scope_type") != scopeType || text(r, "scope_id") != scopeId))
        return;
      if (!category.empty() && text(r, "forum_category") != category) return;
      if (listed.insert(text(r, "object_id")).second) ids.push_back(text(r, "object_id"));
    };
    for (const auto& c : comments)
      take(c);
    // Mentions are left out, so an object that was merely mentioned in does not appear with empty
    // counters.
    for (const auto& i : interactions)
      if (writable(text(i, "irt_type"))) take(i);
    return ids;
  }

  Answer hotList(std::uint64_t uid, const httplib::Request& in, const json&) {
    const std::string biz = in.matches[1], type = in.matches[2];
    // Two routes lead here. Entry 0 is the whole match, so the shorter address gives 3 entries and
    // no category, and the longer one gives 4, with the category last.
    const std::string category = in.matches.size() > 3 ? std::string(in.matches[3]) : std::string();
    const auto minScore = queryNumber(in, "min_score", 0), page = queryNumber(in, "page", 0),
               size = queryNumber(in, "size", kDefaultPage);
    if (!minScore || !page || !size) return invalid("min_score, page and size are whole numbers");
    const std::string scopeType = in.get_param_value("scope_type"), scopeId = in.get_param_value("scope_id");
    // A scope counts only when both its parts are given; otherwise an empty type is passed, and
    // objectsOf then ignores the scope id.
    const bool scoped = !scopeType.empty() && !scopeId.empty();
    std::vector<std::pair<double, std::string>> ranked;
    // Scope and category choose which objects are ranked. The score itself comes from counter,
    // which counts every comment, praise and favour of the object, including those outside the
    // scope.
    for (const auto& id : objectsOf(biz, type, scoped ? scopeType : "", scopeId, category)) {
      const auto c = counter(uid, biz, type, id);
      const double score = kCommentWeight * c["comment"].get<double>() +
                           kPraiseWeight * c["praise"].get<double>() +
                           kFavorWeight * c["favor"].get<double>();
      if (score >= static_cast<double>(*minScore)) ranked.emplace_back(score, id);
    }
    // A stable sort keeps equal scores in the order of their first record, so a tied object does
    // not jump between pages from one request to the next.
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    const auto pageSize = std::min<std::uint64_t>(*size == 0 ? kDefaultPage : *size, kMaxPage);
    // Pages start at 0. With 25 ranked objects and a page size of 10, page 1 covers 10 to 19 and
    // is not finished (20 < 25); page 2 starts at 20, has 5 items and is finished (30 >= 25). A
    // start past the end is pulled back to 25, which gives an empty, finished page.
    const auto first = std::min<std::uint64_t>(*page * pageSize, ranked.size());
    json items = json::array();
    for (auto i = first; i < ranked.size() && i < first + pageSize; ++i)
      items.push_back({{"score", ranked[i].first}, {"value", ranked[i].second}});
    return json{{"count", ranked.size()},
                {"finished", first + pageSize >= ranked.size()},
                {"items", std::move(items)}};
  }

  Answer refuseWeights(std::uint64_t, const httplib::Request&, const json&) {
    return Refusal{403, kForbidden, "the heat weights are not set by users"};
  }

  // --- state ------------------------------------------------------------------------------

  void seedState() {
    // Goes through the same add functions as requests do, so seeded records get ids, owners and
    // mentions by the same rules. The seed's order decides the ids and which record names an
    // object's owner first.
    for (const auto& s : seed.interactions) {
      json record = {{"biz_type", s.bizType},   {"object_type", s.objectType},
                     {"object_id", s.objectId}, {"object_uid", s.objectOwner},
                     {"client_type", nullptr},  {"scope_type", "0"},
                     {"scope_id", "0"}};
      if (s.type == "COMMENT") {
        record["content"] = s.content;
        addComment(std::move(record), s.uid);
      } else {
        record["irt_type"] = s.type;
        addInteraction(std::move(record), s.uid);
      }
    }
  }

  // Called under the lock (or before the server starts); a failed write keeps the last whole file.
  void save() const {
    // Without a path the state lives in memory only. Otherwise everything is written on each
    // change, so a new field of the state has to be added both here and in load.
    if (stateFile.empty()) return;
    const json state = {{"version", 1},
                        {"last_comment", lastComment},
                        {"last_interaction", lastInteraction},
                        {"last_report", lastReport},
                        {"comments", comments},
                        {"interactions", interactions},
                        {"reports", reports},
                        {"seen", seen}};
    DevStateFile::save(stateFile, state, "interaction state");
  }

  // False when there is no state file yet; throws when one is there and cannot be read.
  bool load() {
    // False makes the constructor seed and then save. A damaged file must therefore throw:
    // answering false for it would overwrite it with the seed.
    if (stateFile.empty() || !std::filesystem::exists(stateFile)) return false;
    std::ifstream in(stateFile, std::ios::binary);
    // With exceptions turned off, bad JSON comes back as a discarded value, which the next check
    // turns into the same kind of error as a wrong version.
    const auto state = json::parse(in, nullptr, false);
    const auto refuse = [&](const std::string& why) {
      return std::runtime_error("cannot read the interaction state " + stateFile.string() + " (" + why +
                                "); --reset starts again from the seed");
    };
    if (state.is_discarded() || !state.is_object() || state.value("version", 0) != 1)
      throw refuse("not its JSON");
    try {
      // Everything is read into locals first and moved into the members at the end, so a file that
      // fails halfway leaves the members untouched.
      const auto records = [&](const char* key, const char* idKey, std::uint64_t last) {
        std::vector<json> list;
        for (const auto& r : state.at(key)) {
          // An id above the saved last one would be given out a second time: with last_comment 5
          // and a stored cmt_id 6, the next comment would be 6 too.
          if (!r.is_object() || r.at(idKey).get<std::uint64_t>() > last || !r.at("biz_type").is_string())
            throw refuse(std::string(key) + " holds a malformed record");
          list.push_back(r);
        }
        return list;
      };
      const auto lastC = state.at("last_comment").get<std::uint64_t>();
      const auto lastI = state.at("last_interaction").get<std::uint64_t>();
      const auto lastR = state.at("last_report").get<std::uint64_t>();
      auto c = records("comments", "cmt_id", lastC);
      auto i = records("interactions", "irt_id", lastI);
      auto r = records("reports", "id", lastR);
      auto s = state.at("seen").get<std::map<std::string, std::uint64_t>>();
      lastComment = lastC;
      lastInteraction = lastI;
      lastReport = lastR;
      comments = std::move(c);
      interactions = std::move(i);
      reports = std::move(r);
      seen = std::move(s);
    } catch (const std::runtime_error&) {
      // Errors made by refuse already name the file and pass as they are. The JSON library's
      // exceptions do not derive from std::runtime_error, so they reach the next handler and get
      // the file name added there.
      throw;
    } catch (const std::exception& e) {
      throw refuse(e.what());
    }
    return true;
  }

  // --- routing ----------------------------------------------------------------------------

  using Handler = Answer (Impl::*)(std::uint64_t, const httplib::Request&, const json&);

  // Checks the signature, parses a body when `withBody`, and answers under the lock.
  void serve(const httplib::Request& in, httplib::Response& out, Handler handler, bool withBody) {
    // 0 stands for no signed user, so neither the body is parsed nor the lock taken for such a
    // request.
    const auto uid = DevHttp::signedUser(sessions, in, out);
    if (uid == 0) return;
    json body;
    if (withBody) {
      body = json::parse(in.body, nullptr, false);
      if (body.is_discarded() || !body.is_object())
        return DevHttp::refuse(out, 400, kInvalid, "the body is no JSON object", sessions.now());
    }
    Answer answer;
    {
      // Held only while the handler runs, not while parsing or writing the response. That is
      // possible because an Answer owns its JSON; a handler returning pointers into the vectors
      // would have them read after the lock is gone.
      const std::lock_guard lock(mutex);
      answer = (this->*handler)(uid, in, body);
    }
    if (const auto* refused = std::get_if<Refusal>(&answer))
      return DevHttp::refuse(out, refused->status, refused->code, refused->message, sessions.now());
    DevHttp::answer(out, 200, std::get<json>(answer));
  }

  // Takes the requests that no route handles. The signature is checked first, so the 404 is told
  // to signed users only.
  void other(const httplib::Request& in, httplib::Response& out) const {
    if (DevHttp::signedUser(sessions, in, out) == 0) return;
    DevHttp::refuse(out, 404, "INTERACTION/NOT_FOUND", "the development backend does not serve this address",
                    sessions.now());
  }
};

DevInteractionService::DevInteractionService(const DevSeed& seed, DevSessions& sessions, std::uint16_t port,
                                             std::filesystem::path stateFile)
    : impl_(std::make_unique<Impl>(seed, sessions, std::move(stateFile))) {
  // Runs before the server listens, so no lock is needed yet. A fresh seed is saved right away,
  // and the next start then reads the file instead of seeding again.
  if (!impl_->load()) {
    impl_->seedState();
    impl_->save();
  }
  auto& server = impl_->http.server;
  auto* impl = impl_.get();
  // The first path segment may be anything and is not captured, so a handler's matches[1] is the
  // first captured part of its own pattern. The lambda holds a raw pointer to the Impl, which the
  // destructor's order keeps valid.
  const auto on = [&](auto method, const std::string& pattern, Impl::Handler handler, bool withBody) {
    (server.*method)("/[^/]+/" + pattern,
                     [impl, handler, withBody](const httplib::Request& in, httplib::Response& out) {
                       impl->serve(in, out, handler, withBody);
                     });
  };
  using S = httplib::Server;
  using Route = S& (S::*)(const std::string&, S::Handler);
  // The named type picks one overload of each method; Post and Delete have several, and their
  // address alone would be ambiguous.
  const Route get = &S::Get, post = &S::Post, del = &S::Delete;
  // A segment cannot contain a slash, so addresses that differ only in their number of parts, such
  // as the two "filters" rankings, do not match each other's pattern.
  const std::string seg = "([^/]+)";
  on(post, "comments/?", &Impl::createComment, true);
  on(del, "comments/" + seg, &Impl::deleteComment, false);
  on(get, "comments/list/toobj/" + seg + "/" + seg, &Impl::objectComments, false);
  on(post, "comments/list/toobj/" + seg, &Impl::objectsComments, true);
  on(get, "comments/list/(tome|byme)/" + seg + "/" + seg, &Impl::userComments, false);
  on(get, "comments/quick_comment/" + seg, &Impl::quickComments, false);
  on(post, "reports/?", &Impl::report, true);
  on(post, "interactions/?", &Impl::createInteraction, true);
  on(del, "interactions/" + seg + "/" + seg + "/" + seg + "/" + seg, &Impl::withdrawInteraction, false);
  on(get, "interactions/object_irt_list/" + seg + "/" + seg + "/" + seg + "/" + seg,
     &Impl::objectInteractions, false);
  on(post, "interactions/user_irt_list/(tome|byme)/" + seg + "/" + seg + "/" + seg, &Impl::userInteractions,
     true);
  on(get, "interactions/to_user_list/byme/" + seg + "/" + seg + "/" + seg, &Impl::recentMentions, false);
  on(get, "counters/object/" + seg + "/" + seg + "/" + seg, &Impl::objectCounter, false);
  on(post, "counters/object/" + seg + "/" + seg, &Impl::objectCounters, true);
  on(get, "counters/object/" + seg + "/" + seg, &Impl::allCounters, false);
  on(get, "counters/unread/" + seg + "/" + seg, &Impl::unreadCounter, false);
  on(get, "counters/user/" + seg + "/" + seg + "/" + seg, &Impl::userCounter, false);
  // The body is not parsed for these, so even a malformed one gets the 403.
  on(post, "filters/weight/" + seg, &Impl::refuseWeights, false);
  on(post, "filters/" + seg, &Impl::refuseWeights, false);
  on(get, "filters/" + seg + "/" + seg, &Impl::hotList, false);
  on(get, "filters/" + seg + "/" + seg + "/" + seg, &Impl::hotList, false);
  // Comes last, because requests may arrive as soon as it listens, and they need the state and the
  // routes in place.
  impl_->http.listen(
      port, "interaction service",
      [impl](const httplib::Request& in, httplib::Response& out) { impl->other(in, out); }, kMaxBody);
}

// Stopping comes before impl_ is released. Members are destroyed in reverse order, so the records
// and the mutex, declared after the server, would otherwise go while a handler might still use
// them.
DevInteractionService::~DevInteractionService() {
  impl_->http.stop();
}

std::uint16_t DevInteractionService::port() const {
  return impl_->http.port();
}

// The version part fills the leading segment that the routes accept. The trailing slash lets
// callers append addresses such as "comments" directly.
std::string DevInteractionService::baseUrl() const {
  return impl_->http.baseUrl() + "/v0.1/";
}

// Locks the mutex itself, so it must be called from outside the handlers. Saves even when the text
// names no one.
void DevInteractionService::recordMentions(const std::string& bizType, const std::string& objectType,
                                           const std::string& objectId, std::uint64_t author,
                                           const std::string& content) {
  const std::lock_guard lock(impl_->mutex);
  impl_->addMentions(bizType, objectType, objectId, author, content);
  impl_->save();
}

std::size_t DevInteractionService::commentCount() const {
  const std::lock_guard lock(impl_->mutex);
  return impl_->comments.size();
}

// Includes mentions, as they are stored among the interactions.
std::size_t DevInteractionService::interactionCount() const {
  const std::lock_guard lock(impl_->mutex);
  return impl_->interactions.size();
}
