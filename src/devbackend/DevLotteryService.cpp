/*
 * Answers lottery requests from two stores: jackpots built once from the seed and then only read,
 * and a growing list of records of what was won. What is left of a prize is not stored but counted
 * from the records, so the records are the one thing to save. A routed request goes through
 * serve(), which checks the signature, reads the body, takes the mutex and runs one handler; the
 * handler returns JSON or a Refusal, written out after the mutex is released. Handlers that change
 * records call save() before they return. The constructor loads or seeds the records before it
 * starts listening.
 */
#include "devbackend/DevLotteryService.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <mutex>
#include <optional>
#include <random>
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

constexpr const char* kInvalid = "LOTTERY/INVALID_ARGUMENT";
constexpr const char* kNoJackpot = "LOTTERY/JACKPOT_NOT_FOUND";
constexpr const char* kNoRecord = "LOTTERY/RECORD_NOT_FOUND";
constexpr const char* kSoldOut = "LOTTERY/NO_PRIZES_LEFT";
constexpr const char* kNoDraws = "LOTTERY/NO_DRAWS_LEFT";
constexpr const char* kWhat = "lottery state";
// A record's status: won and waiting to be received, and received.
constexpr std::int64_t kWon = 1, kReceived = 2;

Refusal invalid(std::string message) {
  return {400, kInvalid, std::move(message)};
}

// Gives 0 for a key that is absent, negative or no integer (-3, 2.5 and "7" all read as 0), so
// callers treat an id of 0 as missing. The unsigned test comes first so that a value above the
// signed range is not read as a signed one.
std::uint64_t number(const json& record, const char* key) {
  const auto found = record.find(key);
  if (found == record.end() || !found->is_number_integer()) return 0;
  return found->is_number_unsigned() || found->get<std::int64_t>() >= 0 ? found->get<std::uint64_t>() : 0;
}

// Gives an empty text for a key that is absent or holds something other than a string, so
// malformed seed fields do not throw.
std::string text(const json& record, const char* key) {
  const auto found = record.find(key);
  return found != record.end() && found->is_string() ? found->get<std::string>() : std::string();
}

}  // namespace

// Holds the state and the handlers behind the public class. The seed, the sessions and the
// backpack are kept by reference, so they must outlive the service.
struct DevLotteryService::Impl {
  const DevSeed& seed;
  DevSessions& sessions;
  DevBackpackService& backpack;
  const std::filesystem::path stateFile;
  DevHttpServer http;
  // The seed's jackpots of its organisation, read-only: {"turnid", "lottery_type", "section",
  // "categories": [...], "prizes": [...]} with each prize's "rank" and "cate_name" filled in.
  std::vector<json> jackpots;

  mutable std::mutex mutex;  // guards what follows
  // The highest id given so far. It is saved beside the records instead of being worked out from
  // them, and record() raises it before use, so the first id is 1.
  std::uint64_t lastRecord = 0;
  std::vector<json> records;  // ascending "id"
  std::mt19937_64 random{std::random_device{}()};

  // Copies the seed's jackpots into a fixed form, going through number() and text(), so that
  // handlers can read fields such as "prizes" without checking their types again.
  Impl(const DevSeed& s, DevSessions& store, DevBackpackService& pack, std::filesystem::path state)
      : seed(s), sessions(store), backpack(pack), stateFile(std::move(state)) {
    for (const auto& jackpot : lotterySeed().value("jackpots", json::array())) {
      // Skips entries without a jackpot id or lottery type, and those of other organisations. Id 0
      // could not be used anyway: in requests it stands for all jackpots.
      if (!jackpot.is_object() || number(jackpot, "turnid") == 0 || number(jackpot, "lottery_type") == 0 ||
          number(jackpot, "org_id") != seed.orgId)
        continue;
      json kept = {{"turnid", number(jackpot, "turnid")},
                   {"lottery_type", number(jackpot, "lottery_type")},
                   {"section", number(jackpot, "section")},
                   {"categories", json::array()},
                   {"prizes", json::array()}};
      // Kept only while this jackpot is built, to find a prize's category by its id. If a cate_id
      // comes twice, the later entry wins here while both stay in the answered list.
      std::map<std::uint64_t, json> categories;
      for (const auto& c : jackpot.value("categories", json::array()))
        if (c.is_object() && number(c, "cate_id") != 0) {
          const json category = {{"cate_id", number(c, "cate_id")},
                                 {"rank", number(c, "rank")},
                                 {"cate_name", text(c, "cate_name")},
                                 {"imgfile_id", text(c, "imgfile_id")}};
          categories[number(c, "cate_id")] = category;
          kept["categories"].push_back(category);
        }
      for (const auto& p : jackpot.value("prizes", json::array())) {
        const auto category = p.is_object() ? categories.find(number(p, "cate_id")) : categories.end();
        // A prize takes its rank and category name from its category, so one that names no known
        // category is dropped. With a category 5 of rank 2, a prize with cate_id 5 gets rank 2,
        // and a prize with cate_id 9 is left out.
        if (category == categories.end() || number(p, "prize_id") == 0) continue;
        kept["prizes"].push_back({{"prize_id", number(p, "prize_id")},
                                  {"prize_name", text(p, "prize_name")},
                                  {"short_name", text(p, "short_name")},
                                  {"cate_id", category->first},
                                  {"cate_name", text(category->second, "cate_name")},
                                  {"rank", number(category->second, "rank")},
                                  {"flag", number(p, "flag")},
                                  {"imgfile_id", text(p, "imgfile_id")},
                                  {"comment", text(p, "comment")},
                                  {"stock", number(p, "stock")}});
      }
      jackpots.push_back(std::move(kept));
    }
  }

  json lotterySeed() const {
    // Parsing without exceptions turns a damaged text into a discarded value, which is no object;
    // the service then starts with no jackpots and no seeded draws instead of failing.
    const auto lottery = seed.lottery.empty() ? json::object() : json::parse(seed.lottery, nullptr, false);
    return lottery.is_object() ? lottery : json::object();
  }

  // Takes the time from the sessions' clock, so record times and the times used in refusals agree.
  std::uint64_t nowMs() const {
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(sessions.now().time_since_epoch()).count());
  }

  // Returns null for an unknown id. The pointer stays valid because the list of jackpots does not
  // change after construction.
  const json* jackpot(std::uint64_t id) const {
    for (const auto& j : jackpots)
      if (number(j, "turnid") == id) return &j;
    return nullptr;
  }

  // The pointer leads into the jackpot passed in, so it lives as long as that one does.
  static const json* prize(const json& jackpot, std::uint64_t id) {
    for (const auto& p : jackpot["prizes"])
      if (number(p, "prize_id") == id) return &p;
    return nullptr;
  }

  // Stock minus the records that name this jackpot and prize. The result can be negative: saved
  // records may outnumber the stock of a seed edited since, for example stock 2 with 3 records
  // gives -1. Callers therefore clamp it or test for more than 0. Once the server is listening,
  // the mutex must be held, as this walks the records.
  std::int64_t left(const json& jackpot, const json& prize) const {
    std::int64_t given = 0;
    for (const auto& r : records)
      if (number(r, "turn_id") == number(jackpot, "turnid") &&
          number(r, "prize_id") == number(prize, "prize_id"))
        ++given;
    return static_cast<std::int64_t>(number(prize, "stock")) - given;
  }

  // The prize as a draw answers it, with the record's id.
  static json drawn(const json& prize, std::uint64_t recordId) {
    json out = prize;
    // The stock is the seed's starting figure and is kept from clients.
    out.erase("stock");
    out["id"] = recordId;
    return out;
  }

  // Uses up a new id but does not store the record; the caller appends it. The prize's name, rank
  // and picture are copied in, so an old record keeps them even if a later seed changes the prize.
  // The prize's own comment goes to "description", and "comment" starts empty.
  json record(std::uint64_t uid, const json& jackpot, const json& prize, std::int64_t status,
              std::uint64_t time) {
    return {{"id", ++lastRecord},
            {"uid", uid},
            {"turn_id", number(jackpot, "turnid")},
            {"prize_id", number(prize, "prize_id")},
            {"prize_name", text(prize, "prize_name")},
            {"cate_id", number(prize, "cate_id")},
            {"rank", number(prize, "rank")},
            {"flag", number(prize, "flag")},
            {"status", status},
            {"imgfile_id", text(prize, "imgfile_id")},
            {"comment", ""},
            {"description", text(prize, "comment")},
            {"select_prizes", json::array()},
            {"create_dt", time}};
  }

  // Cuts one page out of rows that are already filtered and ordered. "count" is the number of all
  // matching rows, not of those on the page.
  static Answer page(const httplib::Request& in, const std::vector<json>& rows) {
    const auto offset = queryNumber(in, "$offset", 0), limit = queryNumber(in, "$limit", kDefaultPage);
    if (!offset || !limit) return invalid("$offset and $limit are whole numbers");
    json out = json::array();
    // A limit of 0 means the default and a larger one is cut to the maximum. With 45 rows, $offset
    // 40 and $limit 500, the size becomes 100 and rows 40 to 44 are answered; an offset past the
    // end gives an empty list.
    const auto size = std::min(*limit == 0 ? kDefaultPage : *limit, kMaxPage);
    for (auto i = *offset; i < rows.size() && out.size() < size; ++i)
      out.push_back(rows[i]);
    return json{{"count", rows.size()}, {"items", std::move(out)}};
  }

  // --- jackpots ---------------------------------------------------------------------------

  Answer jackpotList(std::uint64_t, const httplib::Request& in, const json&) {
    const auto type = queryNumber(in, "lotterytype", 0);
    if (!type) return invalid("lotterytype is a whole number");
    json out = json::array();
    for (const auto& j : jackpots) {
      if (*type != 0 && number(j, "lottery_type") != *type) continue;
      std::int64_t total = 0;
      // Clamped for each prize, so that one given out beyond its stock does not hide pieces of
      // another: 3 left and -1 left make 3, not 2.
      for (const auto& p : j["prizes"])
        total += std::max<std::int64_t>(0, left(j, p));
      out.push_back({{"turnid", number(j, "turnid")},
                     {"total", total},
                     {"section", number(j, "section")},
                     {"lottery_type", number(j, "lottery_type")},
                     {"items", j["categories"]}});
    }
    // A braced list is evaluated from left to right, so the size is read before the rows are moved
    // away. Swapping the two entries would report 0.
    return json{{"count", out.size()}, {"items", std::move(out)}};
  }

  // The prizes of a jackpot by rank; jackpot 0, as a record list opened for no lottery in
  // particular asks, stands for every jackpot, as the recent records' turn 0 does.
  Answer prizes(std::uint64_t, const httplib::Request& in, const json&) {
    const auto id = wholeNumber(in.matches[1]);
    // Points into jackpots, so the prizes are not copied until they are grouped.
    std::vector<const json*> asked;
    if (id && *id == 0) {
      for (const auto& j : jackpots)
        asked.push_back(&j);
    } else if (const auto* found = id ? jackpot(*id) : nullptr) {
      asked.push_back(found);
    } else {
      return Refusal{404, kNoJackpot, "no such jackpot"};
    }
    // The map merges equal ranks, also across jackpots, and puts them in ascending order for the
    // answer.
    std::map<std::uint64_t, json> byRank;
    for (const auto* j : asked) {
      for (const auto& p : (*j)["prizes"]) {
        auto& group = byRank[number(p, "rank")];
        if (group.is_null()) group = {{"rank", number(p, "rank")}, {"count", 0}, {"items", json::array()}};
        // A group counts the pieces left, not its prizes: a rank with two prizes, 3 and 0 left,
        // has count 3 and two items. The outer count below is the number of ranks.
        group["count"] = group["count"].get<std::int64_t>() + std::max<std::int64_t>(0, left(*j, p));
        // Id 0 marks a prize that is only listed, as record ids start at 1.
        group["items"].push_back(drawn(p, 0));
      }
    }
    json out = json::array();
    for (auto& [rank, group] : byRank)
      out.push_back(std::move(group));
    return json{{"count", out.size()}, {"items", std::move(out)}};
  }

  // One draw: a prize picked among those left (each left piece as likely as any other), paid
  // with one backpack item of the jackpot's lottery type.
  Answer draw(std::uint64_t uid, const httplib::Request& in, const json& body) {
    const auto id = wholeNumber(in.matches[1]);
    const auto* found = id ? jackpot(*id) : nullptr;
    if (!found) return Refusal{404, kNoJackpot, "no such jackpot"};
    const auto type = number(*found, "lottery_type");
    // The type may be left out, but if the client names one it must match, so it does not pay with
    // another kind of item than it expects.
    if (body.contains("lottery_type")) {
      const auto& asked = body["lottery_type"];
      if (!asked.is_number_unsigned() || asked.get<std::uint64_t>() != type)
        return invalid("lottery_type is not this jackpot's");
    }
    // The prizes that still have pieces, each with its number left. Prizes at 0 or below stay out,
    // so they cannot be picked.
    std::vector<std::pair<const json*, std::int64_t>> pool;
    std::int64_t pieces = 0;
    for (const auto& p : (*found)["prizes"])
      if (const auto n = left(*found, p); n > 0) {
        pool.emplace_back(&p, n);
        pieces += n;
      }
    // Checked before the payment so that an empty jackpot costs the user nothing. It also ensures
    // that the range of the random number below is valid and that the pool has a last entry.
    if (pieces == 0) return Refusal{400, kSoldOut, "this jackpot has no prizes left"};
    // The last step that can refuse. The mutex is held from the count above until the record is
    // appended, so two draws cannot both win the last piece.
    if (!backpack.take(uid, type, 1)) return Refusal{400, kNoDraws, "you have no draws left"};
    // Picks one piece by its position in the pool laid end to end. With A having 3 left and B
    // having 1, pick runs from 0 to 3: 2 falls within A, while 3 is not below 3, becomes 0 after
    // the subtraction and falls within B.
    auto pick = std::uniform_int_distribution<std::int64_t>(0, pieces - 1)(random);
    const json* chosen = pool.back().first;
    for (const auto& [p, n] : pool) {
      if (pick < n) {
        chosen = p;
        break;
      }
      pick -= n;
    }
    records.push_back(record(uid, *found, *chosen, kWon, nowMs()));
    // Saved before answering, so a win the client has been told of is already in the state file,
    // if there is one.
    save();
    // lastRecord is still the id that record() has just given, because the mutex has not been
    // released in between.
    return drawn(*chosen, lastRecord);
  }

  // Choosing among a won prize's choices; no seeded prize offers any, so only a record that
  // carries choices can take one.
  Answer choose(std::uint64_t uid, const httplib::Request& in, const json& body) {
    const auto id = wholeNumber(in.matches[1]);
    if (!id || !jackpot(*id)) return Refusal{404, kNoJackpot, "no such jackpot"};
    // A missing key reads as null and so fails the number test below.
    const auto recordId = body.value("id", json()), prizeId = body.value("prize_id", json());
    if (!recordId.is_number_unsigned() || !prizeId.is_number_unsigned())
      return invalid("the body is {id, cate_id, prize_id}");
    for (auto& r : records) {
      if (number(r, "id") != recordId.get<std::uint64_t>()) continue;
      // Another user's record, or one of another jackpot, ends in the same 404 as an unknown id,
      // so the answer does not tell whether that record exists.
      if (number(r, "uid") != uid || number(r, "turn_id") != *id) break;
      for (const auto& choice : r["select_prizes"])
        if (number(choice, "prize_id") == prizeId.get<std::uint64_t>()) {
          r["prize_id"] = prizeId;
          // The name must be read before the choices are replaced, as choice points into that
          // array. Emptying the array makes the choice final: a second request finds nothing to
          // choose and gets 400.
          r["prize_name"] = text(choice, "prize_name");
          r["select_prizes"] = json::array();
          save();
          return r;
        }
      return invalid("the prize is none of this record's choices");
    }
    return Refusal{404, kNoRecord, "no such record of yours"};
  }

  // --- records ----------------------------------------------------------------------------

  // Newest first, by the asked user, rank and jackpot (each 0 or absent: any).
  Answer recordList(std::uint64_t, const httplib::Request& in, const json&) {
    const auto uid = queryNumber(in, "uid", 0), rank = queryNumber(in, "rank", 0),
               turn = queryNumber(in, "turnid", 0), time = queryNumber(in, "time", 0);
    if (!uid || !rank || !turn || !time) return invalid("uid, rank, time and turnid are whole numbers");
    std::vector<json> rows;
    // Records are kept in ascending id, so walking backwards gives the newest first without
    // sorting.
    for (auto it = records.rbegin(); it != records.rend(); ++it)
      if ((*uid == 0 || number(*it, "uid") == *uid) && (*rank == 0 || number(*it, "rank") == *rank) &&
          (*turn == 0 || number(*it, "turn_id") == *turn))
        rows.push_back(*it);
    return page(in, rows);
  }

  // Winners of all users, newest first, narrowed by nothing but the jackpot.
  Answer marquee(std::uint64_t, const httplib::Request& in, const json&) {
    const auto turn = queryNumber(in, "turnid", 0);
    if (!turn) return invalid("turnid is a whole number");
    std::vector<json> rows;
    for (auto it = records.rbegin(); it != records.rend(); ++it)
      if (*turn == 0 || number(*it, "turn_id") == *turn) rows.push_back(*it);
    return page(in, rows);
  }

  // The latest winners of each rank, ranks ascending.
  Answer recent(std::uint64_t, const httplib::Request& in, const json&) {
    const auto turn = queryNumber(in, "turnid", 0);
    if (!turn) return invalid("turnid is a whole number");
    std::map<std::uint64_t, json> byRank;
    for (auto it = records.rbegin(); it != records.rend(); ++it) {
      if (*turn != 0 && number(*it, "turn_id") != *turn) continue;
      auto& group = byRank[number(*it, "rank")];
      if (group.is_null()) group = {{"rank", number(*it, "rank")}, {"count", 0}, {"items", json::array()}};
      group["count"] = group["count"].get<std::uint64_t>() + 1;
      // The count goes on after the list is full: a rank with 25 wins answers count 25 and its 10
      // newest records.
      if (group["items"].size() < kRecentPerRank) group["items"].push_back(*it);
    }
    json out = json::array();
    for (auto& [rank, group] : byRank)
      out.push_back(std::move(group));
    return json{{"count", out.size()}, {"items", std::move(out)}};
  }

  // --- state ------------------------------------------------------------------------------

  void seedState() {
    const auto now = nowMs();
    for (const auto& entry : lotterySeed().value("draws", json::array())) {
      // Each lookup depends on the one before, so an entry with an unknown user, jackpot or prize
      // ends with a null p and is skipped.
      const auto* user = entry.is_object() ? seed.userByLogin(text(entry, "user")) : nullptr;
      const auto* j = user ? jackpot(number(entry, "turnid")) : nullptr;
      const auto* p = j ? prize(*j, number(entry, "prize_id")) : nullptr;
      if (!p || left(*j, *p) <= 0) continue;  // the seed, too, hands out no more than a jackpot has
      const auto minutes = number(entry, "minutes_ago");
      // Anything but the received status, a missing one included, counts as won.
      const auto status = number(entry, "status") == kReceived ? kReceived : kWon;
      // A draw 90 minutes ago is dated 5,400,000 ms before now. The comparison keeps the unsigned
      // subtraction from wrapping, and gives 0 for a time before the epoch.
      records.push_back(
          record(user->uid, *j, *p, status, now > minutes * 60'000 ? now - minutes * 60'000 : 0));
    }
    // The seed may list its draws in any order, while the lists rely on the newest being last. A
    // stable sort keeps the seed's order for draws of the same time.
    std::stable_sort(records.begin(), records.end(), [](const json& a, const json& b) {
      return number(a, "create_dt") < number(b, "create_dt");
    });
    // Ids ascend with time, as later draws' do.
    std::uint64_t next = 0;
    // lastRecord needs no change: it rose by one for each record added, so after three seeded
    // draws it is 3, the ids are 1 to 3 and the next draw gets 4.
    for (auto& r : records)
      r["id"] = ++next;
  }

  // Writes the whole state each time. The version must match the one load() passes, so a change of
  // the form has to touch both. Callers hold the mutex, except the constructor, which runs before
  // there are requests.
  void save() const {
    DevStateFile::save(stateFile, {{"version", 1}, {"last_record", lastRecord}, {"records", records}}, kWhat);
  }

  // False means there is no saved state and the caller should seed; a state that is there but
  // malformed throws, so it is not replaced by seeded records.
  bool load() {
    const auto state = DevStateFile::load(stateFile, kWhat, 1);
    if (!state) return false;
    try {
      const auto last = state->at("last_record").get<std::uint64_t>();
      // Filled aside and moved in at the end, so a bad record halfway through leaves the members
      // untouched.
      std::vector<json> list;
      for (const auto& r : state->at("records")) {
        // An id above last_record would be given again by a later draw: with last_record 7, a
        // record 9 is refused. The choices must be an array because choose() walks them.
        if (!r.is_object() || r.at("id").get<std::uint64_t>() > last || !r.at("select_prizes").is_array())
          throw DevStateFile::unreadable(stateFile, kWhat, "records holds a malformed record");
        list.push_back(r);
      }
      lastRecord = last;
      records = std::move(list);
    } catch (const std::runtime_error&) {
      // Runtime errors pass through unchanged. The JSON library's exceptions derive from
      // std::exception but not from std::runtime_error, so a missing key or wrong type reaches the
      // next handler and is reworded there. The order of the two handlers matters.
      throw;
    } catch (const std::exception& e) {
      throw DevStateFile::unreadable(stateFile, kWhat, e.what());
    }
    return true;
  }

  // --- routing ----------------------------------------------------------------------------

  using Handler = Answer (Impl::*)(std::uint64_t, const httplib::Request&, const json&);

  // `withBody`: a JSON object, or (for an optional one) nothing at all.
  void serve(const httplib::Request& in, httplib::Response& out, Handler handler, bool withBody,
             bool bodyOptional) {
    const auto uid = DevHttp::signedUser(sessions, in, out);
    // signedUser() has already written the refusal.
    if (uid == 0) return;
    json body = json::object();
    if (withBody && !(bodyOptional && in.body.empty())) {
      body = json::parse(in.body, nullptr, false);
      // An optional body may also be the JSON text null, which counts as no body. Other values
      // that are no object, such as a list, are refused just below.
      if (bodyOptional && body.is_null()) body = json::object();
      if (body.is_discarded() || !body.is_object())
        return DevHttp::refuse(out, 400, kInvalid, "the body is no JSON object", sessions.now());
    }
    Answer answer;
    {
      // Held only while the handler runs. The body is parsed before and the answer written after,
      // which works because the answer owns its data and does not point into the records.
      const std::lock_guard lock(mutex);
      answer = (this->*handler)(uid, in, body);
    }
    if (const auto* refused = std::get_if<Refusal>(&answer))
      return DevHttp::refuse(out, refused->status, refused->code, refused->message, sessions.now());
    DevHttp::answer(out, 200, std::get<json>(answer));
  }

  // Takes the requests no route matched. The signature comes first here too, so an unsigned
  // request to an unknown address gets the signature's refusal, not a 404.
  void other(const httplib::Request& in, httplib::Response& out) const {
    if (DevHttp::signedUser(sessions, in, out) == 0) return;
    DevHttp::refuse(out, 404, "LOTTERY/NOT_FOUND", "the development backend does not serve this address",
                    sessions.now());
  }
};

DevLotteryService::DevLotteryService(const DevSeed& seed, DevSessions& sessions, DevBackpackService& backpack,
                                     std::uint16_t port, std::filesystem::path stateFile,
                                     std::optional<std::uint64_t> drawSeed)
    : impl_(std::make_unique<Impl>(seed, sessions, backpack, std::move(stateFile))) {
  // Replaces the random start before any draw can happen; seeding the state does not use the
  // generator.
  if (drawSeed) impl_->random.seed(*drawSeed);
  if (!impl_->load()) {
    impl_->seedState();
    // Saved at once, so that with a state file the next start finds these records instead of
    // dating the seed's draws anew.
    impl_->save();
  }
  auto& server = impl_->http.server;
  auto* impl = impl_.get();
  // Registers a handler behind one path segment that takes any version text. The inner lambda
  // copies what it needs, since it is called long after this constructor has returned.
  const auto on = [&](auto method, const std::string& pattern, Impl::Handler handler, bool withBody,
                      bool bodyOptional = false) {
    (server.*method)("/[^/]+/" + pattern, [impl, handler, withBody, bodyOptional](const httplib::Request& in,
                                                                                  httplib::Response& out) {
      impl->serve(in, out, handler, withBody, bodyOptional);
    });
  };
  using S = httplib::Server;
  using Route = S& (S::*)(const std::string&, S::Handler);
  // Post is overloaded in httplib; the named type selects the form whose handler gets the request
  // with its body already read.
  const Route get = &S::Get, post = &S::Post;
  const std::string id = "([0-9]+)";
  // Patterns must match the whole path, so the order of the routes does not matter: ".../lottery"
  // does not catch ".../lottery/prize". The optional slash accepts the list with or without one at
  // its end.
  on(get, "c/jackpots/?", &Impl::jackpotList, false);
  on(get, "c/jackpots/" + id + "/prizes", &Impl::prizes, false);
  on(post, "c/jackpots/" + id + "/lottery", &Impl::draw, true, true);
  on(post, "c/jackpots/" + id + "/lottery/prize", &Impl::choose, true);
  on(get, "c/plogs/?", &Impl::recordList, false);
  on(get, "c/plogs/marquee", &Impl::marquee, false);
  on(get, "c/plogs/recent", &Impl::recent, false);
  // Comes last, as requests may arrive from here on and need the records and the routes in place.
  impl_->http.listen(
      port, "lottery service",
      [impl](const httplib::Request& in, httplib::Response& out) { impl->other(in, out); }, kMaxBody);
}

DevLotteryService::~DevLotteryService() {
  // The handlers hold a plain pointer to the Impl, so the server must stop before impl_ is freed.
  impl_->http.stop();
}

std::uint16_t DevLotteryService::port() const {
  return impl_->http.port();
}

std::string DevLotteryService::baseUrl() const {
  return impl_->http.baseUrl();
}

// Takes the mutex because requests may be drawing at the same time. An unknown jackpot or prize
// gives 0, the same as one used up.
std::int64_t DevLotteryService::prizesLeft(std::uint64_t jackpotId, std::uint64_t prizeId) const {
  const std::lock_guard lock(impl_->mutex);
  const auto* j = impl_->jackpot(jackpotId);
  const auto* p = j ? Impl::prize(*j, prizeId) : nullptr;
  return p ? impl_->left(*j, *p) : 0;
}

std::size_t DevLotteryService::recordsOf(std::uint64_t uid) const {
  const std::lock_guard lock(impl_->mutex);
  // Counts the user's records in all jackpots, whatever their status.
  return static_cast<std::size_t>(std::count_if(impl_->records.begin(), impl_->records.end(),
                                                [uid](const json& r) { return number(r, "uid") == uid; }));
}
