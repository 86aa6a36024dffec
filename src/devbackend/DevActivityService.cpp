/*
 * Serves campus activities over HTTP from JSON records held in memory. serve finds the signed-in
 * user, parses a body where the route wants one and runs one handler under a single mutex; the
 * handler returns JSON or a refusal, which is written out after the lock is released. Stored
 * records are the same for everyone, and view adds what depends on the asking user. Writes save
 * the whole state to one file. The constructor numbers the campus areas, loads that file or else
 * fills the lists from the seed, and listens last.
 */
#include "devbackend/DevActivityService.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iostream>
#include <mutex>
#include <optional>
#include <set>
#include <stdexcept>
#include <variant>

#include "devbackend/DevHttp.h"
#include "devbackend/DevRequestParts.h"
#include "devbackend/DevShownTime.h"
#include "devbackend/DevStateFile.h"
#include "platform/base/DateFormatter.h"
#include "platform/base/Text.h"

namespace {

using dev_request::Answer;
using dev_request::Refusal;
using dev_request::wholeNumber;

using json = nlohmann::json;

// Refusal codes, sent beside the HTTP status. kFull and kConflict both go out with 409, so only
// the code tells a full activity from a repeated application.
constexpr const char* kInvalid = "ACTIVITY/INVALID_ARGUMENT";
constexpr const char* kForbidden = "ACTIVITY/FORBIDDEN";
constexpr const char* kNotFound = "ACTIVITY/NOT_FOUND";
constexpr const char* kFull = "ACTIVITY/FULL";
constexpr const char* kConflict = "ACTIVITY/CONFLICT";

Refusal invalid(std::string message) {
  return {400, kInvalid, std::move(message)};
}

// Reads an id or uid. A missing key, a text or a number stored as signed gives 0, so records must
// be built with unsigned ids; the signed fields (status, role, limits) are read with value() or
// fieldNumber instead.
std::uint64_t number(const json& record, const char* key) {
  const auto found = record.find(key);
  return found != record.end() && found->is_number_unsigned() ? found->get<std::uint64_t>() : 0;
}

// A body's whole number: unsigned, or a decimal text; nothing otherwise.
std::optional<std::uint64_t> bodyNumber(const json& body, const char* key) {
  // Both 7 and "7" give 7. A negative or fractional JSON number is not of the unsigned kind and
  // gives nothing, which callers turn into a 400.
  const auto found = body.find(key);
  if (found == body.end()) return std::nullopt;
  if (found->is_number_unsigned()) return found->get<std::uint64_t>();
  if (found->is_string()) return wholeNumber(found->get<std::string>());
  return std::nullopt;
}

// The time as the activity client reads it: "2027-01-10T09:00:00.000GMT+00:00".
std::string activityTime(std::chrono::system_clock::time_point time) {
  const auto ms =
      std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count() % 1000;
  const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
  std::tm utc{};
  // gmtime_r fills the caller's own struct, where gmtime would share one static buffer between
  // threads.
  gmtime_r(&seconds, &utc);
  char text[40];
  const auto n = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
  char millis[16];
  std::snprintf(millis, sizeof millis, ".%03dGMT+00:00", static_cast<int>(ms < 0 ? ms + 1000 : ms));
  return std::string(text, n) + millis;
}

// A seed's time: as it stands, or "now" with an offset ("now-2h", "now+90m", "now+3d") taken
// from `at`.
std::string seedTime(const std::string& text, std::chrono::system_clock::time_point at) {
  // A seed text that does not begin with "now" is passed on unchanged, and so is one whose offset
  // cannot be read in full; statusAt then has to make sense of it.
  if (text.rfind("now", 0) != 0) return text;
  const std::string offset = text.substr(3);
  if (offset.empty()) return activityTime(at);
  std::int64_t n = 0;
  const auto* end = offset.data() + offset.size();
  // from_chars takes a minus sign but no plus, so a plus is stepped over first. For "now+90m" it
  // reads 90 and stops at "m"; for "now-2h" it reads -2 and stops at "h".
  const auto [unit, error] = std::from_chars(offset.data() + (offset[0] == '+' ? 1 : 0), end, n);
  // Exactly one character must follow the digits. "now-5" has no unit and "now+3days" has too much
  // after the number, so both come back as they stand.
  if (error != std::errc() || unit + 1 != end) return text;
  // Minutes per unit, with 0 marking an unknown letter. "now+3d" becomes 3 * 1440 = 4320 minutes
  // after `at`, and "now-2h" becomes -2 * 60 = -120.
  const std::int64_t minutes = *unit == 'm' ? 1 : *unit == 'h' ? 60 : *unit == 'd' ? 24 * 60 : 0;
  if (minutes == 0) return text;
  return activityTime(at + std::chrono::minutes(n * minutes));
}

// Form encoding, as the service sends its documents: blanks as "+", all but letters, digits and
// "-_.~" as percent escapes.
std::string formEncoded(const std::string& text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const char c : text) {
    // The character tests need an unsigned value: a plain char may be negative for UTF-8 bytes,
    // which is undefined for std::isalnum.
    const auto byte = static_cast<unsigned char>(c);
    if (std::isalnum(byte) || c == '-' || c == '_' || c == '.' || c == '~') {
      out += c;
    } else if (c == ' ') {
      out += '+';
    } else {
      out += '%';
      // High half first, then low half: "&" is 0x26 and gives "%26". A UTF-8 character is escaped
      // byte by byte, so "人" becomes "%E4%BA%BA".
      out += kHex[byte >> 4];
      out += kHex[byte & 15];
    }
  }
  return out;
}

// Undoes formEncoded. A real plus sign travels as "%2B", so a bare "+" can be read as a blank
// without loss. A "%" not followed by two hex digits is kept as it is instead of failing.
std::string formDecoded(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '+') {
      out += ' ';
    } else if (text[i] == '%' && i + 2 < text.size() &&
               std::isxdigit(static_cast<unsigned char>(text[i + 1])) &&
               std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
      out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
      // Skips the two digits just used; the loop's own step passes the percent sign.
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

// The form with what a member gave in it: each field whose id is a key of `fields` (an input's
// value, a text area's text) holds the stored answer, so changing the form starts from it.
std::string formWithAnswers(std::string html, const json& fields) {
  for (const auto& [key, stored] : fields.items()) {
    // Answers are escaped because they are pasted into markup. A stored value that is no text,
    // such as 5 or true, is written in its JSON form.
    const std::string answer =
        plat::text::escapeHTML(stored.is_string() ? stored.get<std::string>() : stored.dump());
    const std::string id = "id=\"" + key + "\"";
    // The search goes on after each hit, so several fields with the same id are filled alike. It
    // looks for the id in double quotes and in the same letter case as the key.
    for (std::size_t at = html.find(id); at != std::string::npos; at = html.find(id, at + id.size())) {
      // The tag around the id runs from the nearest "<" before it to the first ">" after it;
      // without both ends the key is given up.
      const auto open = html.rfind('<', at);
      const auto close = html.find('>', at);
      if (open == std::string::npos || close == std::string::npos) break;
      const std::string tag = html.substr(open, close - open);
      if (tag.rfind("<textarea", 0) == 0) {
        const auto end = html.find("</textarea>", close);
        if (end == std::string::npos) break;
        // A text area keeps its content between its tags, so that stretch is replaced, including
        // what the form had there before.
        html.replace(close + 1, end - close - 1, answer);
      } else if (tag.rfind("<input", 0) == 0) {
        const auto value = tag.find(" value=\"");
        if (value != std::string::npos) {
          // The 8 is the length of the searched text: blank, "value", equals sign and opening
          // quote. With the answer 123, <input id="phone" value=""> becomes <input id="phone"
          // value="123">.
          const auto from = open + value + 8;
          const auto to = html.find('"', from);
          // A closing quote beyond the end of the tag belongs to other markup, and replacing up to
          // it would eat that markup.
          if (to == std::string::npos || to > close) break;
          html.replace(from, to - from, answer);
        } else {
          // An input without a value gets one just before the tag closes, in front of the slash
          // when the tag is self-closing: <input id="phone"/> becomes <input id="phone"
          // value="123"/>.
          html.insert(close - (html[close - 1] == '/' ? 1 : 0), " value=\"" + answer + "\"");
        }
      }
    }
  }
  return html;
}

// The activity's page, the document the detail page shows above its sections: the name, the
// time, the place, how many have joined and the description, each line with the icon the client
// maps to its own pictures.
std::string activityPage(const json& activity, std::int64_t joined) {
  const auto text = [&](const char* key) {
    return plat::text::escapeHTML(activity.value(key, std::string()));
  };
  // 0 means no limit. With 3 joined, a limit of 20 shows "3 / 20 人" and no limit shows "3 人".
  const auto limit = activity.value("join_limit", std::int64_t{0});
  std::string html =
      "<html><head><meta charset=\"utf-8\"><style>body{font-size:14px;line-height:22px;margin:10px}"
      "</style></head><body><h3>" +
      text("name") + "</h3><p><img src=\"@icon_list_time.png\"> " +
      plat::text::escapeHTML(devbackend::shownTime(activity.value("begin_date", std::string()))) + " - " +
      plat::text::escapeHTML(devbackend::shownTime(activity.value("end_date", std::string()))) + "</p>";
  if (!activity.value("geo_name", std::string()).empty())
    html += "<p><img src=\"@icon_list_addr.png\"> " + text("geo_name") + "</p>";
  html += "<p><img src=\"@icon_list_person.png\"> " + std::to_string(joined) +
          (limit > 0 ? " / " + std::to_string(limit) : std::string()) + " 人</p>";
  if (!activity.value("description", std::string()).empty())
    html += "<p><img src=\"@icon_list_detail.png\"> " + text("description") + "</p>";
  // The page is form encoded as a whole, the same way as the stored application form, so both
  // documents reach the client in one encoding.
  return formEncoded(html + "</body></html>");
}

// One clause of a list's filter, the service's filter language: "<field> <op> <whole number>"
// with op one of eq, ne, gt, ge, lt, le, or "name like <text>". The field "role" is the asking
// user's role in the activity.
struct Clause {
  enum class Op { Eq, Ne, Gt, Ge, Lt, Le, Like };
  // What stands before the operator, unchecked for numeric clauses: a field the record lacks is
  // later read as 0, so "<unknown> eq 0" passes and "<unknown> gt 0" does not.
  std::string field;
  Op op = Op::Eq;
  std::string text;        // the "like" text
  std::int64_t value = 0;  // the number compared with
};

// The whole text must be one decimal number. A leading blank, a plus sign, trailing characters or
// a value beyond 64 bits give nothing, and the filter is then refused.
std::optional<std::int64_t> signedNumber(const std::string& text) {
  std::int64_t value = 0;
  const auto* end = text.data() + text.size();
  const auto [at, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || at != end) return std::nullopt;
  return value;
}

// Splits one clause at its operator word. In "role eq 1" the word " eq " is found at 4, so the
// field is "role" and the operand starts at 4 + 4 = 8, which is "1".
std::optional<Clause> parseClause(const std::string& part) {
  static const std::pair<const char*, Clause::Op> kOps[] = {
      {" eq ", Clause::Op::Eq},    {" ne ", Clause::Op::Ne}, {" gt ", Clause::Op::Gt},
      {" ge ", Clause::Op::Ge},    {" lt ", Clause::Op::Lt}, {" le ", Clause::Op::Le},
      {" like ", Clause::Op::Like}};
  for (const auto& [word, op] : kOps) {
    const auto at = part.find(word);
    // A match at 0 would leave the field empty, so it does not count as this operator.
    if (at == std::string::npos || at == 0) continue;
    Clause clause{part.substr(0, at), op, part.substr(at + std::strlen(word)), 0};
    if (op == Clause::Op::Like) {
      // Text search exists for the name only; "like" on another field refuses the whole filter.
      if (clause.field != "name") return std::nullopt;
      return clause;
    }
    const auto value = signedNumber(clause.text);
    if (!value) return std::nullopt;
    clause.value = *value;
    return clause;
  }
  return std::nullopt;
}

// Gives the clauses, which must pass together. Nothing is returned for a filter that cannot be
// read, whereas a blank or missing one gives an empty list that lets each record through. Callers
// must keep these two apart.
std::optional<std::vector<Clause>> parseFilter(const std::string& filter) {
  std::vector<Clause> clauses;
  if (filter.find_first_not_of(' ') == std::string::npos) return clauses;
  std::size_t at = 0;
  // The comparison includes the end of the text so that a trailing " and " is noticed: in "role eq
  // 1 and " the word is at 9, the next clause starts at 14, the very end, and is empty, so the
  // filter is refused.
  while (at <= filter.size()) {
    const auto next = filter.find(" and ", at);
    auto clause = parseClause(filter.substr(at, next == std::string::npos ? std::string::npos : next - at));
    if (!clause) return std::nullopt;
    clauses.push_back(std::move(*clause));
    if (next == std::string::npos) break;
    at = next + 5;
  }
  return clauses;
}

// A record's whole number, signed or not; 0 when absent.
std::int64_t fieldNumber(const json& record, const std::string& key) {
  const auto found = record.find(key);
  if (found == record.end()) return 0;
  if (found->is_number_unsigned()) return static_cast<std::int64_t>(found->get<std::uint64_t>());
  return found->is_number_integer() ? found->get<std::int64_t>() : 0;
}

// Whether the activity as the user sees it (its "user_role" theirs) passes every clause.
bool matches(const json& activity, const std::vector<Clause>& clauses) {
  using Op = Clause::Op;
  for (const auto& c : clauses) {
    if (c.op == Op::Like) {
      // As a person searches: "chess" finds "Chess club open day".
      const auto folded = [](std::string text) {
        for (char& ch : text)
          ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        return text;
      };
      // Both sides are lowered byte by byte before comparing. An empty search text is found in
      // each name, so "name like " passes them all.
      if (folded(activity.value("name", std::string())).find(folded(c.text)) == std::string::npos)
        return false;
      continue;
    }
    // "role" is the filter's word for "user_role", a field that view adds; the stored activity
    // does not have it. The number is compared as a whole and not bit by bit, so a creator who
    // also joined matches only the combined value.
    const auto have = fieldNumber(activity, c.field == "role" ? "user_role" : c.field);
    const bool pass = c.op == Op::Eq   ? have == c.value
                      : c.op == Op::Ne ? have != c.value
                      : c.op == Op::Gt ? have > c.value
                      : c.op == Op::Ge ? have >= c.value
                      : c.op == Op::Lt ? have < c.value
                                       : have <= c.value;
    if (!pass) return false;
  }
  return true;
}

}  // namespace

struct DevActivityService::Impl {
  // Both references are kept, not copied, so the caller must keep the seed and the sessions alive
  // as long as the service.
  const DevSeed& seed;
  DevSessions& sessions;
  const std::filesystem::path stateFile;
  // May be empty, in which case photoSession answers 503.
  DevActivityService::PhotoSessions openPhotoSession;
  // Declared ahead of the mutex and the lists, and so destroyed after them. This is why the
  // service's destructor must stop the server itself.
  DevHttpServer http;

  mutable std::mutex mutex;                     // guards what follows
  std::uint64_t lastMember = 0, lastPhoto = 0;  // the last numbers given, so none is given twice
  // Not written to the state file; the constructor rebuilds it from the seed at each start.
  std::vector<json> areaRows;                   // the campus's parts, ascending "area_id"
  std::vector<json> activities;                 // ascending "activity_id"
  std::vector<json> members;                    // ascending "id", quit ones among them
  std::vector<json> photos;                     // ascending "seq"

  Impl(const DevSeed& s, DevSessions& store, std::filesystem::path state)
      : seed(s), sessions(store), stateFile(std::move(state)) {}

  // The sessions' clock, which also decides statusAt, so stored times and the shown status agree.
  std::string now() const { return activityTime(sessions.now()); }

  // Null when there is none. The pointer goes into the vector and is good only while the lock is
  // held and nothing is added to the list; the lists only grow by activities while the constructor
  // runs.
  json* activityById(std::uint64_t id) {
    for (auto& a : activities)
      if (number(a, "activity_id") == id) return &a;
    return nullptr;
  }

  // Finds the one record a user has for an activity, including one whose status is kQuit, so a
  // result that is not null does not mean membership; use joined for that. Adding to `members` may
  // move the records and leaves the pointer dangling.
  json* memberOf(std::uint64_t activityId, std::uint64_t uid) {
    for (auto& m : members)
      if (number(m, "activity_id") == activityId && number(m, "uid") == uid) return &m;
    return nullptr;
  }

  bool joined(std::uint64_t activityId, std::uint64_t uid) {
    const auto* m = memberOf(activityId, uid);
    return m && m->value("status", std::int64_t{0}) == kJoined;
  }

  // Counted from the records each time, so there is no separate counter to keep in step when
  // someone joins or leaves.
  std::int64_t joinedCount(std::uint64_t activityId) const {
    std::int64_t n = 0;
    for (const auto& m : members)
      if (number(m, "activity_id") == activityId && m.value("status", std::int64_t{0}) == kJoined) ++n;
    return n;
  }

  // Where the activity stands by its times: 0 not started, 1 under way, 2 ended.
  static std::int64_t statusAt(const json& activity, std::chrono::system_clock::time_point now) {
    // The pattern reads the form activityTime writes. A begin or end it cannot read is treated as
    // not reached yet.
    const plat::DateFormatter stored("yyyy-MM-dd'T'HH:mm:ss.SSSZZZZ");
    const auto begin = stored.dateFromString(activity.value("begin_date", std::string()));
    const auto end = stored.dateFromString(activity.value("end_date", std::string()));
    const double at = std::chrono::duration<double>(now.time_since_epoch()).count();
    // The end is tested first, as an ended activity has also begun. Both bounds count as reached:
    // from 09:00 to 11:00, the answer is 1 at exactly 09:00 and 2 at exactly 11:00.
    if (end && at >= end->secondsSince1970) return 2;
    if (begin && at >= begin->secondsSince1970) return 1;
    return 0;
  }

  // The activity as `uid` sees it: their application, role and sign times, and the counts.
  json view(const json& activity, std::uint64_t uid) {
    // Works on a copy, so what belongs to one user never gets into the stored activity or the
    // state file.
    json out = activity;
    const auto id = number(activity, "activity_id");
    const auto* m = memberOf(id, uid);
    const bool isMember = m && m->value("status", std::int64_t{0}) == kJoined;
    // 0 for a user who never applied; someone who left still gets the status of their old record.
    out["apply_status"] = m ? m->value("status", std::int64_t{0}) : 0;
    std::int64_t role = isMember ? kMemberRole : 0;
    // Being the creator is its own bit and needs no membership: a creator who has not joined gets
    // kCreatorRole alone, one who has joined gets both bits.
    if (number(activity, "creator_uid") == uid) role |= kCreatorRole;
    out["user_role"] = role;
    out["apply_num"] = out["join_num"] = joinedCount(id);
    out["status"] = statusAt(activity, sessions.now());
    // Built only when the record brings no page of its own, and after the counts are set, since
    // the page shows how many joined.
    if (!out.contains("html")) out["html"] = activityPage(out, out["join_num"].get<std::int64_t>());
    if (isMember) {
      // Sign times and answers stay on the record after leaving, but are shown only while the user
      // is a member.
      for (const char* key : {"sign_in_at", "sign_out_at"})
        if (m->contains(key)) out[key] = (*m)[key];
      if (m->contains("model_fields")) out["model_fields"] = (*m)["model_fields"];
      const std::string form = out.value("apply_form_html", std::string());
      // The stored form is encoded and its tags can be found only after decoding; the filled form
      // is encoded again. An empty form or answers that are no object leave the field as stored.
      if (!form.empty() && m->contains("model_fields") && (*m)["model_fields"].is_object())
        out["apply_form_html"] = formEncoded(formWithAnswers(formDecoded(form), (*m)["model_fields"]));
    }
    // A member who signed up with the form may change what they gave.
    out["show_apply_form_info"] =
        isMember && m->contains("model_fields") && activity.value("show_apply_form", std::int64_t{0}) != 0
            ? 1
            : 0;
    return out;
  }

  // The "offset" and "limit" of a page, or the refusal.
  static std::variant<std::pair<std::size_t, std::size_t>, Refusal> page(const httplib::Request& in) {
    // A missing offset means 0 and a missing limit means kDefaultPage. A parameter that is present
    // but no whole number is refused instead of being replaced by the default.
    const auto offset = in.has_param("offset") ? wholeNumber(in.get_param_value("offset")) : 0;
    const auto limit = in.has_param("limit") ? wholeNumber(in.get_param_value("limit"))
                                             : static_cast<std::uint64_t>(kDefaultPage);
    if (!offset || !limit) return invalid("offset and limit are whole numbers");
    // A limit of 0 asks for the default size, not for an empty page.
    const auto size = *limit == 0 ? kDefaultPage : std::min<std::int64_t>(*limit, kMaxPage);
    return std::pair<std::size_t, std::size_t>(*offset, static_cast<std::size_t>(size));
  }

  // Looks for "desc" anywhere in "orderby". A request without the parameter yields an empty text
  // and so the ascending order.
  static bool newestFirst(const httplib::Request& in) {
    return in.get_param_value("orderby").find("desc") != std::string::npos;
  }

  // The page of `rows` (ascending) the request asks for.
  static Answer pageOf(const httplib::Request& in, std::vector<json> rows, bool descending) {
    auto p = page(in);
    if (auto* refused = std::get_if<Refusal>(&p)) return *refused;
    const auto [offset, size] = std::get<std::pair<std::size_t, std::size_t>>(p);
    // Reversed before the offset is applied, so offset 0 is the newest record. With records 1 to
    // 5, offset 1 and limit 2, the descending page holds 4 and 3.
    if (descending) std::reverse(rows.begin(), rows.end());
    json items = json::array();
    // An offset past the end leaves the loop at once and answers an empty array, not an error.
    for (auto i = offset; i < rows.size() && items.size() < size; ++i)
      items.push_back(std::move(rows[i]));
    return items;
  }

  // --- activities -------------------------------------------------------------------------

  Answer listActivities(std::uint64_t uid, const httplib::Request& in, const json&, bool onlyMine) {
    const std::string filter = in.get_param_value("filter");
    if (filter.size() > kMaxText) return invalid("the filter is at most 200 bytes");
    const auto clauses = parseFilter(filter);
    if (!clauses)
      return invalid(
          "the filter holds clauses \"<field> eq|ne|gt|ge|lt|le <number>\" or \"name like <text>\"");
    std::vector<json> rows;
    for (const auto& a : activities) {
      // Tested ahead of view, which spares building the user's view of activities that are dropped
      // anyway.
      if (onlyMine && !joined(number(a, "activity_id"), uid)) continue;
      // The filter is applied to the view and not to the stored record, since fields such as
      // "user_role", "status" and "join_num" exist only there.
      auto seen = view(a, uid);
      if (matches(seen, *clauses)) rows.push_back(std::move(seen));
    }
    return pageOf(in, std::move(rows), true);  // newest first, as the client always asks
  }

  // The trailing underscore keeps the handler apart from the list `activities`, as one class
  // cannot use a name for both.
  Answer activities_(std::uint64_t uid, const httplib::Request& in, const json& body) {
    return listActivities(uid, in, body, false);
  }

  // The user in the path must be the signed-in one; the list is then the general one narrowed to
  // activities the user is a member of now, not those they left.
  Answer myActivities(std::uint64_t uid, const httplib::Request& in, const json& body) {
    const auto asked = wholeNumber(in.matches[1]);
    if (!asked || *asked != uid) return Refusal{403, kForbidden, "only one's own activities are listed"};
    return listActivities(uid, in, body, true);
  }

  Answer oneActivity(std::uint64_t uid, const httplib::Request& in, const json&) {
    const auto id = wholeNumber(in.matches[1]);
    // The pattern lets only digits through, but a number can still fail to convert; that ends as a
    // plain "no such activity".
    const auto* activity = id ? activityById(*id) : nullptr;
    if (!activity) return Refusal{404, kNotFound, "no such activity"};
    return view(*activity, uid);
  }

  // Lists only those who are members now, in order of first application: a person who leaves and
  // returns keeps the old record and so the old place.
  Answer activityMembers(std::uint64_t, const httplib::Request& in, const json&) {
    const auto id = wholeNumber(in.matches[1]);
    if (!id || !activityById(*id)) return Refusal{404, kNotFound, "no such activity"};
    std::vector<json> rows;
    for (const auto& m : members)
      if (number(m, "activity_id") == *id && m.value("status", std::int64_t{0}) == kJoined) rows.push_back(m);
    return pageOf(in, std::move(rows), newestFirst(in));
  }

  // The parts of the campus the seed's activities name, under the whole campus (parent 0).
  Answer areas(std::uint64_t, const httplib::Request& in, const json&) {
    const std::string filter = in.get_param_value("filter");
    if (filter.size() > kMaxText) return invalid("the filter is at most 200 bytes");
    const auto clauses = parseFilter(filter);
    if (!clauses) return invalid("the filter holds clauses \"<field> eq|ne|gt|ge|lt|le <number>\"");
    std::vector<json> rows;
    for (const auto& area : areaRows)
      if (matches(area, *clauses)) rows.push_back(area);
    return pageOf(in, std::move(rows), false);
  }

  // --- applications and signs ---------------------------------------------------------------

  // The activity of a write's body whose "uid" is the signed-in user, or the refusal.
  std::variant<json*, Refusal> ownWrite(std::uint64_t uid, const json& body) {
    const auto activityId = bodyNumber(body, "activity_id"), asked = bodyNumber(body, "uid");
    if (!activityId || !asked) return invalid("activity_id and uid are whole numbers");
    if (*asked != uid) return Refusal{403, kForbidden, "one applies, leaves and signs only as oneself"};
    auto* activity = activityById(*activityId);
    if (!activity) return Refusal{404, kNotFound, "no such activity"};
    return activity;
  }

  // Absent and null both mean "no answers sent" and pass; a text, a number or an array is refused
  // before anything is changed.
  static std::optional<Refusal> checkFields(const json& body) {
    const auto fields = body.find("model_fields");
    if (fields != body.end() && !fields->is_null() && !fields->is_object())
      return invalid("model_fields is an object");
    return std::nullopt;
  }

  Answer apply(std::uint64_t uid, const httplib::Request&, const json& body) {
    auto found = ownWrite(uid, body);
    if (auto* refused = std::get_if<Refusal>(&found)) return *refused;
    if (auto refused = checkFields(body)) return *refused;
    const auto& activity = *std::get<json*>(found);
    const auto id = number(activity, "activity_id");
    // Checked ahead of the limit, so a member of a full activity hears of the conflict and not
    // that it is full.
    if (joined(id, uid)) return Refusal{409, kConflict, "already a member"};
    const auto limit = activity.value("join_limit", std::int64_t{0});
    // With a limit of 20, the application that finds 19 joined is taken and the next is refused.
    // The count and the later insert run under one lock, so two requests cannot both take the last
    // place.
    if (limit > 0 && joinedCount(id) >= limit) return Refusal{409, kFull, "the activity is full"};
    // A former member's record is used again, which keeps one record and one id for each user and
    // activity; memberOf relies on there being just one.
    json* member = memberOf(id, uid);
    if (!member) {
      members.push_back({{"id", ++lastMember}, {"activity_id", id}, {"uid", uid}, {"role", kMemberRole}});
      // Taken after the insert, as push_back may have moved the records.
      member = &members.back();
    }
    (*member)["apply_id"] = number(*member, "id");
    (*member)["status"] = kJoined;
    (*member)["applied_at"] = (*member)["approved_at"] = now();
    // A new membership starts unsigned. Left in place, the old times would make sign answer
    // "signed already".
    member->erase("sign_in_at");
    member->erase("sign_out_at");
    if (body.contains("model_fields") && body["model_fields"].is_object())
      (*member)["model_fields"] = body["model_fields"];
    const json answer = applyRecord(*member);
    save();
    return answer;
  }

  // The part of a member record the client sees as an application; the answers are left out when
  // none were ever given. Needs a record with the application fields set, as apply and seedState
  // make them.
  static json applyRecord(const json& member) {
    json out = {{"apply_id", member["apply_id"]},
                {"activity_id", member["activity_id"]},
                {"uid", member["uid"]},
                {"status", member["status"]},
                {"applied_at", member["applied_at"]},
                {"approved_at", member["approved_at"]}};
    if (member.contains("model_fields")) out["model_fields"] = member["model_fields"];
    return out;
  }

  // Replaces the answers as a whole and does not merge single fields. A body without them changes
  // nothing and still answers the current application.
  Answer editApplication(std::uint64_t uid, const httplib::Request&, const json& body) {
    auto found = ownWrite(uid, body);
    if (auto* refused = std::get_if<Refusal>(&found)) return *refused;
    if (auto refused = checkFields(body)) return *refused;
    const auto id = number(*std::get<json*>(found), "activity_id");
    if (!joined(id, uid)) return Refusal{404, kNotFound, "no application of the user"};
    json& member = *memberOf(id, uid);
    if (body.contains("model_fields") && body["model_fields"].is_object())
      member["model_fields"] = body["model_fields"];
    const json answer = applyRecord(member);
    save();
    return answer;
  }

  // Marks the record kQuit instead of erasing it, so its id and answers survive for a return,
  // while joinedCount drops by one and frees a place.
  Answer leave(std::uint64_t uid, const httplib::Request& in, const json&) {
    const auto id = wholeNumber(in.matches[1]), asked = wholeNumber(in.matches[2]);
    if (!id || !asked) return invalid("the activity and the user are whole numbers");
    if (*asked != uid) return Refusal{403, kForbidden, "one leaves only as oneself"};
    if (!activityById(*id)) return Refusal{404, kNotFound, "no such activity"};
    if (!joined(*id, uid)) return Refusal{404, kNotFound, "not a member"};
    (*memberOf(*id, uid))["status"] = kQuit;
    save();
    return json::object();
  }

  Answer sign(std::uint64_t uid, const httplib::Request&, const json& body) {
    auto found = ownWrite(uid, body);
    if (auto* refused = std::get_if<Refusal>(&found)) return *refused;
    const auto type = bodyNumber(body, "sign_type");
    // The type may come as 1 or "1"; a missing one is refused like an unknown one.
    if (!type || (*type != kSignIn && *type != kSignOut)) return invalid("sign_type is 1 (in) or 2 (out)");
    const auto id = number(*std::get<json*>(found), "activity_id");
    // Settles that memberOf below finds a record, so the pointer can be used without a test.
    if (!joined(id, uid)) return Refusal{403, kForbidden, "only a member signs in and out"};
    json& member = *memberOf(id, uid);
    if (*type == static_cast<std::uint64_t>(kSignOut) && !member.contains("sign_in_at"))
      return Refusal{409, kConflict, "sign in first"};
    const char* key = *type == static_cast<std::uint64_t>(kSignIn) ? "sign_in_at" : "sign_out_at";
    // Each of the two signs is taken once per membership, and a repeat does not overwrite the
    // first time. Leaving and applying again clears both.
    if (member.contains(key)) return Refusal{409, kConflict, "signed already"};
    member[key] = now();
    save();
    return json::object();
  }

  // --- photos -----------------------------------------------------------------------------

  static json photoView(const json& photo) {
    return {{"image_id", photo["image_id"]},
            {"uid", photo["uid"]},
            {"activity_id", photo["activity_id"]},
            {"created_at", photo["created_at"]}};
  }

  // A missing activity or uploader puts no condition on that side; with both given, a photo must
  // match both. Newest first, by order of adding.
  Answer listPhotos(const httplib::Request& in, std::optional<std::uint64_t> activityId,
                    std::optional<std::uint64_t> uploader) {
    std::vector<json> rows;
    for (const auto& p : photos)
      if ((!activityId || number(p, "activity_id") == *activityId) &&
          (!uploader || number(p, "uid") == *uploader))
        rows.push_back(photoView(p));
    return pageOf(in, std::move(rows), true);
  }

  Answer activityPhotos(std::uint64_t, const httplib::Request& in, const json&) {
    const auto id = wholeNumber(in.matches[1]);
    if (!id || !activityById(*id)) return Refusal{404, kNotFound, "no such activity"};
    return listPhotos(in, id, std::nullopt);
  }

  // The user is not looked up, so a number nobody has gives an empty page where an unknown
  // activity would give a 404.
  Answer userPhotos(std::uint64_t, const httplib::Request& in, const json&) {
    const auto uid = wholeNumber(in.matches[1]);
    if (!uid) return invalid("the user is a whole number");
    return listPhotos(in, std::nullopt, uid);
  }

  Answer userPhotosInActivity(std::uint64_t, const httplib::Request& in, const json&) {
    const auto id = wholeNumber(in.matches[1]), uid = wholeNumber(in.matches[2]);
    if (!id || !uid) return invalid("the activity and the user are whole numbers");
    if (!activityById(*id)) return Refusal{404, kNotFound, "no such activity"};
    return listPhotos(in, id, uid);
  }

  Answer photoSession(std::uint64_t uid, const httplib::Request&, const json&) {
    if (!openPhotoSession) return Refusal{503, "ACTIVITY/NOT_SERVED", "no content service takes photos"};
    const std::string folder = photoFolderOf(uid);
    // The callback runs while serve holds the mutex, so it must not call memberCount or
    // photoCount, which would lock the same mutex again.
    return json{{"uid", uid}, {"session", openPhotoSession(uid, folder)}, {"path", folder}};
  }

  Answer addPhoto(std::uint64_t uid, const httplib::Request&, const json& body) {
    auto found = ownWrite(uid, body);
    if (auto* refused = std::get_if<Refusal>(&found)) return *refused;
    // A missing "image_id" becomes JSON null here and is refused by the text test that follows.
    const auto image = body.value("image_id", json());
    if (!image.is_string() || image.get<std::string>().empty() || image.get<std::string>().size() > kMaxText)
      return invalid("image_id is a text of at most 200 bytes");
    const auto id = number(*std::get<json*>(found), "activity_id");
    if (!joined(id, uid)) return Refusal{403, kForbidden, "only a member adds photos"};
    // Compared across the photos of all activities, not just this one, because deletePhoto gets
    // the image id alone and takes the first photo that has it.
    for (const auto& p : photos)
      if (p["image_id"] == image) return Refusal{409, kConflict, "the photo is there already"};
    photos.push_back({{"seq", ++lastPhoto},
                      {"image_id", image},
                      {"uid", uid},
                      {"activity_id", id},
                      {"created_at", now()}});
    const json answer = photoView(photos.back());
    save();
    return answer;
  }

  Answer deletePhoto(std::uint64_t uid, const httplib::Request& in, const json&) {
    const std::string image = in.matches[1];
    const auto at =
        std::find_if(photos.begin(), photos.end(), [&](const json& p) { return p["image_id"] == image; });
    if (at == photos.end()) return Refusal{404, kNotFound, "no such photo"};
    // May be null when the photo's activity is not in the list; then only the uploader can delete
    // it.
    const auto* activity = activityById(number(*at, "activity_id"));
    if (number(*at, "uid") != uid && !(activity && number(*activity, "creator_uid") == uid))
      return Refusal{403, kForbidden, "a photo is deleted by its uploader or the activity's creator"};
    // lastPhoto is not lowered, so the number of a deleted photo is never given again.
    photos.erase(at);
    save();
    return json::object();
  }

  // --- state ------------------------------------------------------------------------------

  // The id of the campus part the seed names (0 for none), numbered in the seed's order; the
  // parts come from the seed whether the activities do or were kept from an earlier run. The
  // campus is the area 0 the app is set to, a level below the root, so its parts are of level 2.
  std::int64_t areaIdOf(const std::string& name) {
    if (name.empty()) return 0;
    const auto known = std::find_if(areaRows.begin(), areaRows.end(),
                                    [&](const json& a) { return a.at("area_name") == name; });
    if (known != areaRows.end()) return known->at("area_id").get<std::int64_t>();
    // Numbers start at 1, because 0 stands for no area. Seed areas "North", "South", "North" give
    // 1, 2, 1. Changing the seed's order renumbers them, while activities kept in a state file
    // hold the old numbers.
    const auto id = static_cast<std::int64_t>(areaRows.size()) + 1;
    areaRows.push_back({{"id", id}, {"area_id", id}, {"area_name", name}, {"level", 2}, {"parent_id", 0}});
    return id;
  }

  void seedState(const PhotoKeeper& keepPhoto) {
    // Read once, so the offsets from "now" and the stamps of one seeding share the same instant.
    const auto clock = sessions.now();
    const auto at = activityTime(clock);
    for (const auto& s : seed.activities) {
      // The constructor has entered the areas already, so this finds the existing number.
      const std::int64_t areaId = areaIdOf(s.area);
      activities.push_back({{"id", s.activityId},
                            {"activity_id", s.activityId},
                            {"name", s.name},
                            {"description", s.description},
                            {"type_name", s.typeName},
                            {"creator", std::to_string(s.creator)},
                            {"creator_uid", s.creator},
                            {"geo_name", s.geoName},
                            {"geo_lng", s.geoLongitude},
                            {"geo_lat", s.geoLatitude},
                            {"begin_date", seedTime(s.beginDate, clock)},
                            {"end_date", seedTime(s.endDate, clock)},
                            {"apply_begin_date", seedTime(s.applyBeginDate, clock)},
                            {"apply_end_date", seedTime(s.applyEndDate, clock)},
                            {"join_limit", s.joinLimit},
                            {"require_approve", 0},
                            {"created_at", at},
                            {"updated_at", at},
                            {"publish_at", at},
                            {"area0_id", 0},
                            {"area1_id", 0},
                            {"area2_id", areaId},
                            {"glance_num", 0},
                            {"show_poster", 0},
                            {"show_images", 1},
                            {"show_comment", 1},
                            {"show_users", 1},
                            {"show_map", 1},
                            {"show_apply_form", s.applyFormHtml.empty() ? 0 : 1},
                            {"apply_form_html", s.applyFormHtml.empty() ? "" : formEncoded(s.applyFormHtml)},
                            {"show_apply_form_info", 0},
                            {"enable_sign", 1},
                            {"show_sign_in", 1},
                            {"show_sign_out", 1}});
      // Seed members are joined outright, without the limit check of apply. A creator is a member
      // only if listed here.
      for (const auto uid : s.members) {
        const auto id = ++lastMember;
        members.push_back({{"id", id},
                           {"activity_id", s.activityId},
                           {"uid", uid},
                           {"role", uid == s.creator ? kMemberRole | kCreatorRole : kMemberRole},
                           {"apply_id", id},
                           {"status", kJoined},
                           {"applied_at", at},
                           {"approved_at", at}});
      }
      for (const auto& photo : s.photos) {
        // The callback stores the picture and names its image id; without one the id is made of
        // the activity's name and the photo's, as "Chess/a.jpg".
        const std::string image = keepPhoto ? keepPhoto(s, photo) : s.name + "/" + photo.name;
        photos.push_back({{"seq", ++lastPhoto},
                          {"image_id", image},
                          {"uid", photo.uploader},
                          {"activity_id", s.activityId},
                          {"created_at", at}});
      }
    }
  }

  // Called under the lock (or before the server starts); a failed write keeps the last whole file.
  void save() const {
    // An empty path means the state lives in memory only and load finds nothing, so each start is
    // seeded anew.
    if (stateFile.empty()) return;
    const json state = {{"version", 1},
                        {"last_member", lastMember},
                        {"last_photo", lastPhoto},
                        {"activities", activities},
                        {"members", members},
                        {"photos", photos}};
    DevStateFile::save(stateFile, state, "activity state");
  }

  // False when there is no state file yet; throws when one is there and cannot be read.
  bool load() {
    if (stateFile.empty() || !std::filesystem::exists(stateFile)) return false;
    std::ifstream in(stateFile, std::ios::binary);
    // Parsing is told not to throw; broken JSON comes back as a discarded value, which the test
    // below refuses.
    const auto state = json::parse(in, nullptr, false);
    const auto refuse = [&](const std::string& why) {
      return std::runtime_error("cannot read the activity state " + stateFile.string() + " (" + why +
                                "); --reset starts again from the seed");
    };
    if (state.is_discarded() || !state.is_object() || state.value("version", 0) != 1)
      throw refuse("not its JSON");
    try {
      const auto lastM = state.at("last_member").get<std::uint64_t>();
      const auto lastP = state.at("last_photo").get<std::uint64_t>();
      const auto records = [&](const char* key, const char* idKey, std::uint64_t last) {
        std::vector<json> list;
        for (const auto& r : state.at(key)) {
          // An id above the saved last number is refused, since counting on from there would give
          // it a second time: with last_member 7, a member with id 8 fails. Activities have no
          // counter and pass UINT64_MAX as the bound.
          if (!r.is_object() || r.at(idKey).get<std::uint64_t>() > last ||
              !r.at("activity_id").is_number_unsigned())
            throw refuse(std::string(key) + " holds a malformed record");
          list.push_back(r);
        }
        return list;
      };
      auto a = records("activities", "activity_id", UINT64_MAX);
      auto m = records("members", "id", lastM);
      auto p = records("photos", "seq", lastP);
      // The fields are set only after the three lists were read in full, so a refused file leaves
      // nothing half loaded.
      lastMember = lastM;
      lastPhoto = lastP;
      activities = std::move(a);
      members = std::move(m);
      photos = std::move(p);
    } catch (const std::runtime_error&) {
      // The refusals thrown above are runtime errors with their message already complete. The JSON
      // library's own exceptions are not of that type and get the same wording in the next
      // handler.
      throw;
    } catch (const std::exception& e) {
      throw refuse(e.what());
    }
    return true;
  }

  // --- routing ----------------------------------------------------------------------------

  using Handler = Answer (Impl::*)(std::uint64_t, const httplib::Request&, const json&);
  // The get and delete routes take None, and their handlers receive a null value; the post and put
  // routes take Object and can rely on an object.
  enum class Body { None, Object };

  // Checks the signature, parses a body when asked, and answers under the lock.
  void serve(const httplib::Request& in, httplib::Response& out, Handler handler, Body kind) {
    const auto uid = DevHttp::signedUser(sessions, in, out);
    // 0 stands for no signed-in user; signedUser has been given the response, and nothing more is
    // added here.
    if (uid == 0) return;
    json body;
    if (kind != Body::None) {
      // Parsed ahead of the lock, so a large or broken body does not hold up other requests.
      body = json::parse(in.body, nullptr, false);
      if (body.is_discarded() || !body.is_object())
        return DevHttp::refuse(out, 400, kInvalid, "the body is no JSON object", sessions.now());
    }
    Answer answer;
    {
      // One lock spans the whole handler, its checks, changes and save. Handlers must not lock the
      // mutex themselves, as it is not recursive. The answer is a value of its own and can be sent
      // after the block without the lock.
      const std::lock_guard lock(mutex);
      answer = (this->*handler)(uid, in, body);
    }
    if (const auto* refused = std::get_if<Refusal>(&answer))
      return DevHttp::refuse(out, refused->status, refused->code, refused->message, sessions.now());
    DevHttp::answer(out, 200, std::get<json>(answer));
  }

  // Takes the requests no route matched. The signature is checked first here too, so the 404 goes
  // only to a signed-in user.
  void other(const httplib::Request& in, httplib::Response& out) const {
    if (DevHttp::signedUser(sessions, in, out) == 0) return;
    DevHttp::refuse(out, 404, "ACTIVITY/NOT_FOUND", "the development backend does not serve this address",
                    sessions.now());
  }
};

DevActivityService::DevActivityService(const DevSeed& seed, DevSessions& sessions, std::uint16_t port,
                                       std::filesystem::path stateFile, PhotoKeeper keepPhoto,
                                       PhotoSessions openPhotoSession)
    : impl_(std::make_unique<Impl>(seed, sessions, std::move(stateFile))) {
  impl_->openPhotoSession = std::move(openPhotoSession);
  // Must come ahead of load, as a state file holds the area numbers of its activities but not the
  // areas themselves.
  for (const auto& a : impl_->seed.activities)
    impl_->areaIdOf(a.area);
  // load throws on a file it cannot read, which makes the construction fail and leaves that file
  // untouched; only a missing file leads to seeding.
  if (!impl_->load()) {
    impl_->seedState(keepPhoto);
    impl_->save();
  }
  auto& server = impl_->http.server;
  auto* impl = impl_.get();
  using Body = Impl::Body;
  // The first path segment may be anything and is not captured, so in.matches[1] is the first
  // number or name of the pattern itself. The inner function copies the pointer, handler and kind,
  // because it outlives this constructor.
  const auto on = [&](auto method, const std::string& pattern, Impl::Handler handler, Body kind) {
    (server.*method)("/[^/]+/" + pattern,
                     [impl, handler, kind](const httplib::Request& in, httplib::Response& out) {
                       impl->serve(in, out, handler, kind);
                     });
  };
  using S = httplib::Server;
  using Route = S& (S::*)(const std::string&, S::Handler);
  // The declared pointer type picks one overload of each server method, the one with a plain
  // handler; the bare names would be ambiguous.
  const Route get = &S::Get, post = &S::Post, put = &S::Put, del = &S::Delete;
  const std::string id = "([0-9]+)";
  // The slash at the end is optional for this address alone.
  on(get, "activities/?", &Impl::activities_, Body::None);
  on(get, "activities/" + id, &Impl::oneActivity, Body::None);
  on(get, "activities/" + id + "/users", &Impl::activityMembers, Body::None);
  on(get, "users/" + id + "/activities", &Impl::myActivities, Body::None);
  on(get, "areas", &Impl::areas, Body::None);
  on(post, "applications", &Impl::apply, Body::Object);
  on(put, "applications", &Impl::editApplication, Body::Object);
  on(del, "applications/activity/" + id + "/user/" + id, &Impl::leave, Body::None);
  on(post, "signs", &Impl::sign, Body::Object);
  on(get, "images/sessions", &Impl::photoSession, Body::None);
  on(get, "images/activity/" + id, &Impl::activityPhotos, Body::None);
  on(get, "images/activity/" + id + "/user/" + id, &Impl::userPhotosInActivity, Body::None);
  on(get, "images/user/" + id, &Impl::userPhotos, Body::None);
  on(post, "images", &Impl::addPhoto, Body::Object);
  on(del, "images/([^/]+)", &Impl::deletePhoto, Body::None);
  // Comes last: from here on requests may arrive on other threads, and the seeding and loading
  // above ran without the lock.
  impl_->http.listen(
      port, "activity service",
      [impl](const httplib::Request& in, httplib::Response& out) { impl->other(in, out); }, kMaxBody);
}

DevActivityService::~DevActivityService() {
  // The routes hold a bare pointer to the implementation, whose lists and mutex are destroyed
  // ahead of its server, so the server is stopped while they still exist.
  impl_->http.stop();
}

// For user 42 this is "/activity/users/42"; photoSession both opens the session for this folder
// and tells the client of it.
std::string DevActivityService::photoFolderOf(std::uint64_t uid) {
  return "/activity/users/" + std::to_string(uid);
}

std::uint16_t DevActivityService::port() const {
  return impl_->http.port();
}

std::string DevActivityService::baseUrl() const {
  return impl_->http.baseUrl();
}

// Counts records, so people who left are included, unlike in joinedCount. It takes the lock and
// must not be called from code that runs inside a handler.
std::size_t DevActivityService::memberCount() const {
  const std::lock_guard lock(impl_->mutex);
  return impl_->members.size();
}

std::size_t DevActivityService::photoCount() const {
  const std::lock_guard lock(impl_->mutex);
  return impl_->photos.size();
}
