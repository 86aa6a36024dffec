/*
 * Serves users' items, flower sends and messages over HTTP from JSON records held in memory, and
 * saves the whole state after a change. The constructor loads or seeds the state, registers the
 * routes and only then listens. A request enters through serve, which finds the signed-in user,
 * parses a body if the route has one, takes the one mutex and runs a handler. The handler returns
 * JSON or a Refusal, sent once the lock is released. Writing handlers finish their checks before
 * the first change, as nothing rolls back. The public take, amountOf and flowersReceived lock the
 * same mutex themselves.
 */
#include "devbackend/DevBackpackService.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <mutex>
#include <optional>
#include <variant>

#include "devbackend/DevHttp.h"
#include "devbackend/DevRequestParts.h"
#include "devbackend/DevStateFile.h"

namespace {

using dev_request::Answer;
using dev_request::queryNumber;
using dev_request::Refusal;
using dev_request::wholeNumber;

using json = nlohmann::json;

constexpr const char* kInvalid = "PACK/INVALID_ARGUMENT";
constexpr const char* kItemNotFound = "PACK/ITEM_NOT_FOUND";
constexpr const char* kTypeNotFound = "PACK/ITEM_TYPE_NOT_FOUND";
constexpr const char* kNotEnough = "PACK/NOT_ENOUGH_ITEMS";
constexpr const char* kBadTarget = "PACK/INVALID_TARGET";
constexpr const char* kWhat = "backpack state";
// The item group the flower screens read their flower type from.
constexpr std::int64_t kFlowerGroup = 4;
// How an item came to a user, as the received-item records name it.
constexpr std::int64_t kGivenByUser = 1, kHandedOut = 3;

Refusal invalid(std::string message) {
  return {400, kInvalid, std::move(message)};
}

// A query number; the fallback when it is absent or empty, nothing when it is no whole number.
// A whole number of a record, 0 when it is missing or negative (a record keeps some as signed numbers).
std::uint64_t number(const json& record, const char* key) {
  const auto found = record.find(key);
  // A float such as 2.0 also gives 0, as is_number_integer is false for it.
  if (found == record.end() || !found->is_number_integer()) return 0;
  // The unsigned test comes first because an unsigned value above INT64_MAX would look negative
  // when read as int64. A stored 5 may be of either kind: signed when built here from an int64,
  // unsigned once parsed back from text. Both give 5, while -3 gives 0.
  return found->is_number_unsigned() || found->get<std::int64_t>() >= 0 ? found->get<std::uint64_t>() : 0;
}

// Unlike number, this keeps the sign, so sums and comparisons of amounts stay in int64.
std::int64_t amount(const json& record) {
  const auto found = record.find("amount");
  return found != record.end() && found->is_number_integer() ? found->get<std::int64_t>() : 0;
}

// A body member that must be a whole number in [1, max].
std::optional<std::uint64_t> positive(const json& body, const char* key, std::uint64_t max) {
  // The parser marks an integer literal without a minus sign as unsigned, so -1, 1.0, "5" and a
  // missing member are refused by this one test. value() throws on anything but an object, which
  // is why serve checks the body first.
  const auto value = body.value(key, json());
  if (!value.is_number_unsigned() || value.get<std::uint64_t>() == 0 || value.get<std::uint64_t>() > max)
    return std::nullopt;
  return value.get<std::uint64_t>();
}

// An optional text member: nothing when it is there and no text of at most kMaxText bytes.
std::optional<std::string> optionalText(const json& body, const char* key) {
  // Absent and null both count as empty text; nullopt is kept for a wrong type or excess length,
  // so callers can tell the two apart. The limit counts UTF-8 bytes, so text outside ASCII reaches
  // it with fewer characters.
  const auto value = body.value(key, json());
  if (value.is_null()) return std::string();
  if (!value.is_string() || value.get<std::string>().size() > DevBackpackService::kMaxText)
    return std::nullopt;
  return value.get<std::string>();
}

}  // namespace

// The methods here do not lock. Whoever calls them holds `mutex`, or runs in the constructor
// before the server listens.
struct DevBackpackService::Impl {
  // The seed and the sessions are held by reference and must outlive the service.
  const DevSeed& seed;
  DevSessions& sessions;
  const std::filesystem::path stateFile;
  // May be empty; voiceSession tests it before the call.
  DevBackpackService::VoiceSessions openVoiceSession;
  // Members are destroyed in reverse order, so the records below would go before this server. The
  // service's destructor therefore stops it explicitly first, while handlers can still use them.
  DevHttpServer http;
  std::vector<json> itemTypes, systems;  // from the seed, read-only

  mutable std::mutex mutex;  // guards what follows
  // The last ids given out. They are incremented before use, so the first id is 1 and 0 can mean
  // "none". They are saved with the records and must never be lowered, or an id would be given
  // twice.
  std::uint64_t lastItem = 0, lastLog = 0, lastSend = 0;
  // Items are only appended, never erased: one that drops to amount 0 stays and is filled again by
  // add.
  std::vector<json> items;  // ascending "item_id"
  std::vector<json> logs;   // ascending "log_id"
  // The only source of received totals, rankings and the first-send test; no separate totals are
  // kept that could drift from it.
  std::vector<json> sends;  // {"id", "from", "to", "amount", "item_type_id", "time"}
  // "<uid>/<item type>/<ask|thank>" -> {"message", "voice_message"}
  json messages = json::object();

  Impl(const DevSeed& s, DevSessions& store, std::filesystem::path state)
      : seed(s), sessions(store), stateFile(std::move(state)) {
    // Entries without a positive id are left out, because 0 stands for "no filter" in the queries
    // and for "missing" in number.
    const auto personal = personalSeed();
    for (const auto& type : personal.value("item_types", json::array()))
      if (type.is_object() && number(type, "item_type_id") != 0) itemTypes.push_back(type);
    for (const auto& system : personal.value("systems", json::array()))
      if (system.is_object() && number(system, "sys_business_id") != 0) systems.push_back(system);
  }

  json personalSeed() const {
    // With exceptions turned off, bad text parses to a discarded value. That is no object, so it
    // ends as an empty object, just as an empty seed text does.
    const auto personal = seed.personal.empty() ? json::object() : json::parse(seed.personal, nullptr, false);
    return personal.is_object() ? personal : json::object();
  }

  // Takes the time from the sessions' clock, the same one that refusals are stamped with, rather
  // than reading the system clock here.
  std::uint64_t nowMs() const {
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(sessions.now().time_since_epoch()).count());
  }

  // The pointer stays good for the life of the service, as itemTypes does not change after
  // construction.
  const json* itemType(std::uint64_t id) const {
    for (const auto& type : itemTypes)
      if (number(type, "item_type_id") == id) return &type;
    return nullptr;
  }

  // The pointer goes into `items` and is valid only until the next append, which add may do.
  json* item(std::uint64_t id) {
    for (auto& i : items)
      if (number(i, "item_id") == id) return &i;
    return nullptr;
  }

  // Sums over the items of the type instead of stopping at the first, since a loaded state may
  // hold several for one user.
  std::int64_t holding(std::uint64_t uid, std::uint64_t type) const {
    std::int64_t sum = 0;
    for (const auto& i : items)
      if (number(i, "uid") == uid && number(i, "item_type_id") == type) sum += amount(i);
    return sum;
  }

  // Sent flowers are counted from `sends` alone; they do not enter the receiver's backpack, so
  // this is no balance that can be spent.
  std::int64_t received(std::uint64_t uid, std::uint64_t type) const {
    std::int64_t sum = 0;
    for (const auto& s : sends)
      if (number(s, "to") == uid && number(s, "item_type_id") == type) sum += amount(s);
    return sum;
  }

  // Adds `n` of a type to a user's backpack (to the item of that type they hold, else a new one);
  // the item's id.
  std::uint64_t add(std::uint64_t uid, std::uint64_t type, std::int64_t n) {
    // An item at amount 0 is reused too. Adding 2 to a held 3 leaves the same item id with 5, and
    // begin_time keeps its first value.
    for (auto& i : items)
      if (number(i, "uid") == uid && number(i, "item_type_id") == type) {
        i["amount"] = amount(i) + n;
        return number(i, "item_id");
      }
    const auto* kind = itemType(type);
    const std::int64_t group = kind ? kind->value("item_group_id", std::int64_t{0}) : 0;
    // This append can move the whole vector, so pointers got from item() before the call must not
    // be used after it.
    items.push_back({{"item_id", ++lastItem},
                     {"code", ""},
                     {"item_type_id", type},
                     {"item_group_id", group},
                     {"uid", uid},
                     {"amount", n},
                     {"begin_time", nowMs()},
                     {"expire_time", 0},
                     {"expire_enable", 0}});
    return lastItem;
  }

  // Appends one record; `itemId` is the receiver's item, and `from` is 0 when no user gave it. It
  // does not save, so the caller does that once after its last change.
  void log(std::uint64_t itemId, std::uint64_t type, std::uint64_t from, std::uint64_t to, std::int64_t n,
           std::int64_t logType, const std::string& text, const std::string& voice, const std::string& note) {
    logs.push_back({{"log_id", ++lastLog},
                    {"item_id", itemId},
                    {"item_type_id", type},
                    {"text_message", text},
                    {"voice_message", voice},
                    {"source_sys_id", ""},
                    {"source_uid", from},
                    {"target_uid", to},
                    {"log_time", nowMs()},
                    {"amount", n},
                    {"note", note},
                    {"log_type", logType}});
  }

  // A page of `rows` by "$offset" and "$limit" as {"count", "items"}, or the refusal.
  static Answer page(const httplib::Request& in, const std::vector<json>& rows) {
    // An absent parameter takes the fallback, while one that is no whole number gives an empty
    // optional and so a refusal.
    const auto offset = queryNumber(in, "$offset", 0), limit = queryNumber(in, "$limit", kDefaultPage);
    if (!offset || !limit) return invalid("$offset and $limit are whole numbers");
    json out = json::array();
    // A limit of 0 means the default of 20, and larger ones are cut to 100. With 130 rows, offset
    // 120 and limit 500, the size is 100, ten rows are returned and "count" is still 130. An
    // offset past the end gives an empty page with the full count.
    const auto size = std::min(*limit == 0 ? kDefaultPage : *limit, kMaxPage);
    for (auto i = *offset; i < rows.size() && out.size() < size; ++i)
      out.push_back(rows[i]);
    return json{{"count", rows.size()}, {"items", std::move(out)}};
  }

  // --- items ------------------------------------------------------------------------------

  Answer myItems(std::uint64_t uid, const httplib::Request& in, const json&) {
    // Items used up to 0 are hidden from this list, though myItem still returns them by id.
    const auto type = queryNumber(in, "item_type_id", 0);
    if (!type) return invalid("item_type_id is a whole number");
    std::vector<json> rows;
    for (const auto& i : items)
      if (number(i, "uid") == uid && amount(i) > 0 && (*type == 0 || number(i, "item_type_id") == *type))
        rows.push_back(i);
    return page(in, rows);
  }

  Answer myItem(std::uint64_t uid, const httplib::Request& in, const json&) {
    const auto id = wholeNumber(in.matches[1]);
    const auto* found = id ? item(*id) : nullptr;
    // Another user's item gets the same answer as one that does not exist, so the reply does not
    // tell them apart.
    if (!found || number(*found, "uid") != uid) return Refusal{404, kItemNotFound, "no such item of yours"};
    return *found;
  }

  Answer myCount(std::uint64_t uid, const httplib::Request& in, const json&) {
    const auto type = wholeNumber(in.matches[1]);
    if (!type) return invalid("the item type is a whole number");
    return json{{"count", holding(uid, *type)}};
  }

  // Moves part of an item to another user: checks, takes, adds, records, then saves once, so the
  // file does not show the amount gone from one side and not yet on the other.
  Answer give(std::uint64_t uid, const httplib::Request&, const json& body) {
    const auto id = positive(body, "item_id", UINT64_MAX), target = positive(body, "target_uid", UINT64_MAX),
               n = positive(body, "amount", kMaxAmount);
    const auto text = optionalText(body, "text_message"), voice = optionalText(body, "voice_message");
    if (!id || !target || !n || !text || !voice)
      return invalid("the body is {item_id, target_uid, amount (1 to 1000000), text_message, voice_message}");
    // Only this item's own amount counts for the gift; other items of the same type are not drawn
    // on as spend would do.
    auto* given = item(*id);
    if (!given || number(*given, "uid") != uid) return Refusal{404, kItemNotFound, "no such item of yours"};
    if (*target == uid || !seed.userById(*target)) return Refusal{400, kBadTarget, "no such other user"};
    const auto n64 = static_cast<std::int64_t>(*n);
    if (amount(*given) < n64) return Refusal{400, kNotEnough, "you hold fewer of this item"};
    const auto type = number(*given, "item_type_id");
    (*given)["amount"] = amount(*given) - n64;
    // The copy is also the answer: the giver's item with its new amount, for example 3 after
    // giving 2 of 5.
    const json after = *given;  // `given` may move when the receiver's item is made
    const auto receiverItem = add(*target, type, n64);
    log(receiverItem, type, uid, *target, n64, kGivenByUser, *text, *voice, "");
    save();
    return after;
  }

  // Walks the records backwards, as they are stored by ascending id, so the newest come first.
  // Only what the caller received is listed, not what they gave; log_type 0 takes every kind.
  Answer addLogs(std::uint64_t uid, const httplib::Request& in, const json&) {
    const auto type = queryNumber(in, "log_type", 0);
    if (!type) return invalid("log_type is a whole number");
    std::vector<json> rows;
    for (auto it = logs.rbegin(); it != logs.rend(); ++it)
      if (number(*it, "target_uid") == uid && (*type == 0 || number(*it, "log_type") == *type))
        rows.push_back(*it);
    return page(in, rows);
  }

  Answer types(std::uint64_t, const httplib::Request& in, const json&) {
    std::optional<std::int64_t> group;
    // An empty parameter counts as absent and leaves `group` unset, which lets every type through.
    if (in.has_param("item_group_id") && !in.get_param_value("item_group_id").empty()) {
      const auto asked = wholeNumber(in.get_param_value("item_group_id"));
      if (!asked) return invalid("item_group_id is a whole number");
      // Group 0 asks for the types of every group.
      if (*asked != 0) group = static_cast<std::int64_t>(*asked);
    }
    std::vector<json> rows;
    for (const auto& t : itemTypes)
      if (!group || t.value("item_group_id", std::int64_t{0}) == *group) rows.push_back(t);
    return page(in, rows);
  }

  Answer businessSystems(std::uint64_t, const httplib::Request& in, const json&) { return page(in, systems); }

  // No seeded item is a gift bag.
  Answer openGiftBag(std::uint64_t uid, const httplib::Request&, const json& body) {
    // The item is still looked up, so a wrong id answers 404 and only an item of the caller's own
    // gets the gift bag refusal.
    const auto id = positive(body, "item_id", UINT64_MAX);
    if (!id) return invalid("the body is {item_id}");
    const auto* found = item(*id);
    if (!found || number(*found, "uid") != uid) return Refusal{404, kItemNotFound, "no such item of yours"};
    return Refusal{400, kInvalid, "the item is no gift bag"};
  }

  Answer giftBagContents(std::uint64_t, const httplib::Request&, const json&) {
    return json{{"count", 0}, {"items", json::array()}};
  }

  // --- flowers ----------------------------------------------------------------------------

  // Takes `n` of a type from the user's items (never below 0); false and nothing changed when
  // they hold fewer.
  bool spend(std::uint64_t uid, std::uint64_t type, std::int64_t n) {
    // A zero or negative `n` is refused because taking a negative amount would add items. The
    // total is checked before the loop, so the loop does not stop halfway with too little.
    if (n <= 0 || holding(uid, type) < n) return false;
    auto left = n;
    for (auto& i : items) {
      if (left == 0) break;
      if (number(i, "uid") != uid || number(i, "item_type_id") != type) continue;
      // Empties items in order of id: with items of 2 and 5 and n = 4, it takes 2 and then 2,
      // leaving 0 and 3.
      const auto taken = std::min(left, amount(i));
      i["amount"] = amount(i) - taken;
      left -= taken;
    }
    return true;
  }

  Answer sendFlowers(std::uint64_t uid, const httplib::Request&, const json& body) {
    const auto target = positive(body, "dest_uid", UINT64_MAX), n = positive(body, "amount", kMaxAmount),
               type = positive(body, "item_type_id", UINT64_MAX);
    if (!target || !n || !type) return invalid("the body is {dest_uid, amount (1 to 1000000), item_type_id}");
    if (!itemType(*type)) return Refusal{404, kTypeNotFound, "no such item type"};
    if (*target == uid || !seed.userById(*target)) return Refusal{400, kBadTarget, "no such other user"};
    // spend is the last check because it already changes the amounts; a refusal added after it
    // would lose the sender's flowers.
    if (!spend(uid, *type, static_cast<std::int64_t>(*n)))
      return Refusal{400, kNotEnough, "you hold fewer flowers"};
    // Must be worked out before the new send is appended, or it would always be false. It looks at
    // sends of every flower type between the two, seeded ones included, and only in this
    // direction.
    const bool first = std::none_of(sends.begin(), sends.end(), [&](const json& s) {
      return number(s, "from") == uid && number(s, "to") == *target;
    });
    sends.push_back({{"id", ++lastSend},
                     {"from", uid},
                     {"to", *target},
                     {"amount", static_cast<std::int64_t>(*n)},
                     {"item_type_id", *type},
                     {"time", nowMs()}});
    save();
    // The first flowers sent to a person earn the sender an award (type 1), as a deployment's
    // campaign may; what the award gives is not this service's to hand out.
    return json{{"type", first ? 1 : 0}, {"return_message", ""}};
  }

  // Anyone's received total: a person's page shows it.
  Answer receivedFlowers(std::uint64_t uid, const httplib::Request& in, const json&) {
    // Without "uid" the caller's own total is returned.
    const auto type = queryNumber(in, "item_type_id", 0), whose = queryNumber(in, "uid", uid);
    if (!type || !whose) return invalid("item_type_id and uid are whole numbers");
    return json{{"items", json::array({{{"uid", *whose}, {"amount", received(*whose, *type)}}})}};
  }

  // The caller's own flowers, one row per person on the other side: with `received`, the people
  // who sent the caller flowers, otherwise the people the caller sent them to. Largest total
  // first; or, with `byTime`, by their latest flower, newest first.
  Answer rank(std::uint64_t uid, const httplib::Request& in, bool received, bool byTime) {
    const auto type = queryNumber(in, "item_type_id", 0);
    if (!type) return invalid("item_type_id is a whole number");
    // These two keys choose the direction: one must match the caller, and the rows are grouped by
    // the other.
    const char* mine = received ? "to" : "from";
    const char* theirs = received ? "from" : "to";
    std::map<std::uint64_t, std::pair<std::int64_t, std::uint64_t>> totals;  // uid -> (amount, latest id)
    for (const auto& s : sends) {
      if (number(s, mine) != uid || (*type != 0 && number(s, "item_type_id") != *type)) continue;
      // A person seen for the first time starts at (0, 0), which is below every send id.
      auto& total = totals[number(s, theirs)];
      total.first += amount(s);
      // Ids grow with each send, so the highest id marks the latest flower even when two sends
      // share a millisecond.
      total.second = std::max(total.second, number(s, "id"));
    }
    std::vector<std::pair<std::uint64_t, std::pair<std::int64_t, std::uint64_t>>> ranked(totals.begin(),
                                                                                         totals.end());
    // The map hands the rows over by ascending uid and the stable sort keeps that order for equal
    // totals, so pages do not shuffle between requests. With totals 3 for uid 7, 5 for uid 8 and 3
    // for uid 9, the order is 8, 7, 9.
    std::stable_sort(ranked.begin(), ranked.end(), [byTime](const auto& a, const auto& b) {
      return byTime ? a.second.second > b.second.second : a.second.first > b.second.first;
    });
    std::vector<json> rows;
    // Ranks are given before paging, so the page at offset 20 starts with rankid 21.
    for (const auto& [who, total] : ranked)
      rows.push_back({{"rankid", rows.size() + 1}, {"uid", who}, {"amount", total.first}});
    return page(in, rows);
  }
  Answer receivedRank(std::uint64_t uid, const httplib::Request& in, const json&) {
    return rank(uid, in, true, false);
  }
  Answer receivedTimeRank(std::uint64_t uid, const httplib::Request& in, const json&) {
    return rank(uid, in, true, true);
  }
  Answer sentRank(std::uint64_t uid, const httplib::Request& in, const json&) {
    return rank(uid, in, false, false);
  }

  // Gives keys like "12/5/ask". The numbers hold no slash, so two different triples cannot make
  // the same key.
  static std::string messageKey(std::uint64_t uid, std::uint64_t type, const char* kind) {
    return std::to_string(uid) + "/" + std::to_string(type) + "/" + kind;
  }

  Answer readMessage(std::uint64_t uid, const httplib::Request& in, const char* kind, bool anyUser) {
    const auto type = queryNumber(in, "item_type_id", 0), whose = queryNumber(in, "uid", uid);
    if (!type || !whose) return invalid("item_type_id and uid are whole numbers");
    // Ask messages can be read for another user through "uid". For thank messages that parameter
    // must still be a whole number but is then ignored, and the caller's own is read.
    const auto key = messageKey(anyUser ? *whose : uid, *type, kind);
    // contains comes first because operator[] on a missing key would insert a null into the saved
    // state. A message never set reads as an empty object.
    return messages.contains(key) ? messages[key] : json::object();
  }
  // Replaces the stored entry as a whole: a body without voice_message clears the earlier one to
  // empty text. Type 0 is accepted here, and it is the type readMessage looks up when the query
  // names none.
  Answer writeMessage(std::uint64_t uid, const json& body, const char* kind) {
    const auto type = body.value("item_type_id", json());
    const auto text = optionalText(body, "message"), voice = optionalText(body, "voice_message");
    if (!type.is_number_unsigned() || !text || !voice)
      return invalid("the body is {item_type_id, message, voice_message}");
    const json stored = {{"message", *text}, {"voice_message", *voice}};
    messages[messageKey(uid, type.get<std::uint64_t>(), kind)] = stored;
    save();
    return stored;
  }
  Answer askMessage(std::uint64_t uid, const httplib::Request& in, const json&) {
    return readMessage(uid, in, "ask", true);
  }
  // The client names the voice folder; each user writes only into a folder of their own in it.
  Answer voiceSession(std::uint64_t uid, const httplib::Request&, const json& body) {
    if (!openVoiceSession) return Refusal{503, "PACK/NOT_SERVED", "no content service takes voices"};
    // A missing path reads as null and differs from the constant, so it is refused as well.
    if (body.value("path", json()) != kVoiceFolder) return invalid("the body is {path: \"/message_voice\"}");
    // The folder comes from the signed-in uid and not from the body: user 42 gets
    // "/message_voice/42".
    const std::string folder = std::string(kVoiceFolder) + "/" + std::to_string(uid);
    // The callback runs while serve holds the mutex, so it must not call take, amountOf or
    // flowersReceived, which would lock it a second time.
    return json{{"session", openVoiceSession(uid, folder)}, {"path", folder}};
  }

  Answer setAskMessage(std::uint64_t uid, const httplib::Request&, const json& body) {
    return writeMessage(uid, body, "ask");
  }
  Answer thankMessage(std::uint64_t uid, const httplib::Request& in, const json&) {
    return readMessage(uid, in, "thank", false);
  }
  Answer setThankMessage(std::uint64_t uid, const httplib::Request&, const json& body) {
    return writeMessage(uid, body, "thank");
  }

  // --- state ------------------------------------------------------------------------------

  void seedState() {
    // Fills an empty state from the seed. Entries with an unknown login, an unknown item type or
    // an amount below 1 are skipped without an error.
    const auto personal = personalSeed();
    for (const auto& entry : personal.value("backpacks", json::array())) {
      const auto* user = entry.is_object() ? seed.userByLogin(entry.value("user", std::string())) : nullptr;
      const auto type = entry.is_object() ? number(entry, "item_type_id") : 0;
      const auto n = entry.is_object() ? amount(entry) : 0;
      if (!user || !itemType(type) || n <= 0) continue;
      // add runs first, as its result is the item id to record. Two entries of 3 and 4 for the
      // same user and type make one item of 7 and two records.
      log(add(user->uid, type, n), type, 0, user->uid, n, kHandedOut, "", "", "Welcome to the campus");
    }
    // Seeded flowers name no type, so they get the first one of the flower group. If the seed has
    // none, this stays 0 and the flower entries are skipped.
    std::uint64_t flowerType = 0;
    for (const auto& t : itemTypes)
      if (t.value("item_group_id", std::int64_t{0}) == kFlowerGroup && flowerType == 0)
        flowerType = number(t, "item_type_id");
    for (const auto& entry : personal.value("flowers", json::array())) {
      const auto* from = entry.is_object() ? seed.userByLogin(entry.value("from", std::string())) : nullptr;
      const auto* to = entry.is_object() ? seed.userByLogin(entry.value("to", std::string())) : nullptr;
      const auto n = entry.is_object() ? amount(entry) : 0;
      if (!from || !to || from == to || n <= 0 || flowerType == 0) continue;
      // Nobody's backpack pays for these sends. Their order in the seed sets their ids, and so
      // their place in the ranking by time.
      sends.push_back({{"id", ++lastSend},
                       {"from", from->uid},
                       {"to", to->uid},
                       {"amount", n},
                       {"item_type_id", flowerType},
                       {"time", nowMs()}});
    }
  }

  // Called under the lock (or before the server starts).
  void save() const {
    // The version written here must match the one load asks for, and each key must match what load
    // reads.
    DevStateFile::save(stateFile,
                       {{"version", 1},
                        {"last_item", lastItem},
                        {"last_log", lastLog},
                        {"last_send", lastSend},
                        {"items", items},
                        {"logs", logs},
                        {"sends", sends},
                        {"messages", messages}},
                       kWhat);
  }

  // False when there is no state file yet; throws when one is there and cannot be read.
  bool load() {
    const auto state = DevStateFile::load(stateFile, kWhat, 1);
    if (!state) return false;
    try {
      // Copies one list and checks that no id is above its saved counter; otherwise a later
      // increment could hand out an id already in use. A missing or mistyped id throws from at()
      // or get() and ends in the handlers below.
      const auto records = [&](const char* key, const char* idKey, std::uint64_t last) {
        std::vector<json> list;
        for (const auto& r : state->at(key)) {
          if (!r.is_object() || r.at(idKey).get<std::uint64_t>() > last)
            throw DevStateFile::unreadable(stateFile, kWhat, std::string(key) + " holds a malformed record");
          list.push_back(r);
        }
        return list;
      };
      // The counters are read first because the record checks need them. Everything goes into
      // locals, so a failure further down leaves the members as they were.
      const auto lastI = state->at("last_item").get<std::uint64_t>();
      const auto lastL = state->at("last_log").get<std::uint64_t>();
      const auto lastS = state->at("last_send").get<std::uint64_t>();
      auto i = records("items", "item_id", lastI);
      auto l = records("logs", "log_id", lastL);
      auto s = records("sends", "id", lastS);
      const auto& m = state->at("messages");
      if (!m.is_object()) throw DevStateFile::unreadable(stateFile, kWhat, "messages is no object");
      lastItem = lastI;
      lastLog = lastL;
      lastSend = lastS;
      items = std::move(i);
      logs = std::move(l);
      sends = std::move(s);
      messages = m;
    } catch (const std::runtime_error&) {
      throw;
    } catch (const std::exception& e) {
      // The JSON library's exceptions derive from std::exception but not from std::runtime_error,
      // so they land here and become the state file error, while runtime errors pass through
      // unchanged.
      throw DevStateFile::unreadable(stateFile, kWhat, e.what());
    }
    return true;
  }

  // --- routing ----------------------------------------------------------------------------

  using Handler = Answer (Impl::*)(std::uint64_t, const httplib::Request&, const json&);

  // Without `withBody` the body stays null, and a handler that read members from it would throw;
  // routes whose handler uses the body must be registered with true.
  void serve(const httplib::Request& in, httplib::Response& out, Handler handler, bool withBody) {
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
      // Held for the whole handler, its save included, so changes reach the file in the order they
      // were made. Parsing the body and writing the response stay outside it.
      const std::lock_guard lock(mutex);
      answer = (this->*handler)(uid, in, body);
    }
    if (const auto* refused = std::get_if<Refusal>(&answer))
      return DevHttp::refuse(out, refused->status, refused->code, refused->message, sessions.now());
    DevHttp::answer(out, 200, std::get<json>(answer));
  }

  // The fallback for paths no route matches. The sign-in check comes first, so a caller who is not
  // signed in does not get this 404.
  void other(const httplib::Request& in, httplib::Response& out) const {
    if (DevHttp::signedUser(sessions, in, out) == 0) return;
    DevHttp::refuse(out, 404, "PACK/NOT_FOUND", "the development backend does not serve this address",
                    sessions.now());
  }
};

DevBackpackService::DevBackpackService(const DevSeed& seed, DevSessions& sessions, std::uint16_t port,
                                       std::filesystem::path stateFile, VoiceSessions openVoiceSession)
    : impl_(std::make_unique<Impl>(seed, sessions, std::move(stateFile))) {
  impl_->openVoiceSession = std::move(openVoiceSession);
  // If load throws, construction ends here and the seed does not overwrite the file. After a first
  // start the seeded state is saved, so the next start loads it and does not seed again.
  if (!impl_->load()) {
    impl_->seedState();
    impl_->save();
  }
  auto& server = impl_->http.server;
  // The handlers capture the plain pointer; Impl lives on the heap at a fixed address until the
  // destructor has stopped the server.
  auto* impl = impl_.get();
  // The prefix matches one path segment of any text, the version, so "/v1/c/items/7" and
  // "/x/c/items/7" reach the same handler. It has no capture group, which keeps a route's id at
  // matches[1].
  const auto on = [&](auto method, const std::string& pattern, Impl::Handler handler, bool withBody) {
    (server.*method)("/[^/]+/" + pattern,
                     [impl, handler, withBody](const httplib::Request& in, httplib::Response& out) {
                       impl->serve(in, out, handler, withBody);
                     });
  };
  using S = httplib::Server;
  using Route = S& (S::*)(const std::string&, S::Handler);
  // Post and Put are overloaded in httplib; the Route type picks the overload that takes a plain
  // Handler and lets the three share one pointer type.
  const Route get = &S::Get, post = &S::Post, put = &S::Put;
  const std::string id = "([0-9]+)";
  on(get, "c/items/?", &Impl::myItems, false);
  on(get, "c/items/" + id + "/count", &Impl::myCount, false);
  on(get, "c/items/" + id, &Impl::myItem, false);
  on(post, "c/items/give", &Impl::give, true);
  on(get, "c/itemlog/produce", &Impl::addLogs, false);
  on(get, "c/itemtypes", &Impl::types, false);
  on(get, "m/sysbusinesses", &Impl::businessSystems, false);
  on(post, "c/gifts/open", &Impl::openGiftBag, true);
  on(get, "c/gifts/" + id, &Impl::giftBagContents, false);
  on(post, "c/flower/send", &Impl::sendFlowers, true);
  on(get, "m/flower", &Impl::receivedFlowers, false);
  on(get, "c/receiveflowerlog/amount_rank", &Impl::receivedRank, false);
  on(get, "c/receiveflowerlog/time_rank", &Impl::receivedTimeRank, false);
  on(get, "c/sendflowerlog/amount_rank", &Impl::sentRank, false);
  on(get, "c/user_setting/receive_message", &Impl::askMessage, false);
  on(put, "c/user_setting/receive_message", &Impl::setAskMessage, true);
  on(get, "c/user_setting/thank_message", &Impl::thankMessage, false);
  on(put, "c/user_setting/thank_message", &Impl::setThankMessage, true);
  on(post, "c/fsession", &Impl::voiceSession, true);
  // Comes last, since requests may arrive as soon as it listens: the state, the voice callback and
  // the routes must be in place by then.
  impl_->http.listen(
      port, "backpack and flower service",
      [impl](const httplib::Request& in, httplib::Response& out) { impl->other(in, out); }, kMaxBody);
}

DevBackpackService::~DevBackpackService() {
  impl_->http.stop();
}

std::uint16_t DevBackpackService::port() const {
  return impl_->http.port();
}

std::string DevBackpackService::baseUrl() const {
  return impl_->http.baseUrl();
}

// Leaves no send or log record, only the lower amount. It must not be called from inside a
// handler, because the mutex is not recursive.
bool DevBackpackService::take(std::uint64_t uid, std::uint64_t itemTypeId, std::int64_t n) {
  const std::lock_guard lock(impl_->mutex);
  if (!impl_->spend(uid, itemTypeId, n)) return false;
  impl_->save();
  return true;
}

// Gives 0 for an unknown user or type, as no item matches.
std::int64_t DevBackpackService::amountOf(std::uint64_t uid, std::uint64_t itemTypeId) const {
  const std::lock_guard lock(impl_->mutex);
  return impl_->holding(uid, itemTypeId);
}

std::int64_t DevBackpackService::flowersReceived(std::uint64_t uid, std::uint64_t itemTypeId) const {
  const std::lock_guard lock(impl_->mutex);
  return impl_->received(uid, itemTypeId);
}
