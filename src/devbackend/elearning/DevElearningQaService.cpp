/*
 * Answers the learners' questions, replies and private notes, and names a course's expert. The
 * first construction copies the seeded questions and notes into the store's state; from then on
 * requests read and change that state, while courses, sections and experts are still read from the
 * store's seeded data. A handler checks the path and fields first, then takes the store's mutex,
 * works on the JSON in place, and calls save before it answers if it changed something. Failures
 * come back as a Refusal with status, code and message. Questions and replies draw ids from one
 * counter, notes from another.
 */
#include "devbackend/elearning/DevElearningQaService.h"

#include <algorithm>
#include <ctime>
#include <map>

#include "devbackend/elearning/DevElearningHttp.h"
#include "platform/base/Text.h"

namespace {

using json = nlohmann::json;
using dev_request::Answer;
using dev_request::Refusal;
namespace de = dev_elearning;
using In = httplib::Request;
using Out = httplib::Response;

// Values of the "quizType" field that list treats specially; another value lists everybody's
// questions, newest first.
constexpr int kMine = 1, kPopular = 2;
// These numbers are written into the state with each reply and sent as "reply_type", so changing
// them would misread replies already kept.
constexpr int kLearnerReply = 1, kTeacherReply = 2;
constexpr std::int64_t kDefaultPageSize = 10, kMaxPageSize = 100;

Refusal invalid(std::string message) {
  return {400, de::kInvalid, std::move(message)};
}

// "yyyy-MM-dd HH:mm:ss" in UTC, as the lists show their times.
std::string timeText(std::chrono::system_clock::time_point at) {
  // gmtime_r fills a local struct, so concurrent requests share no buffer. The fixed-width form
  // matters to readers of the text: list takes its first 7 characters as the month and noteList
  // its first 16 as the minute.
  const std::time_t t = std::chrono::system_clock::to_time_t(at);
  std::tm parts{};
  gmtime_r(&t, &parts);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &parts);
  return text;
}
// Brings a seeded "2024-05-01T08:30:00" to the form timeText writes, "2024-05-01 08:30:00", so
// seeded and new entries can be cut and grouped alike. A missing time stays empty.
std::string seededTime(const json& entry) {
  std::string text = entry.value("created", "");
  std::replace(text.begin(), text.end(), 'T', ' ');
  return text;
}

// Holds no data of its own besides the two references. The helpers that hand out references or
// pointers into the state (questions, nextId, questionById, own, notes, ownNote) do not lock: the
// caller must hold the store's mutex for as long as it uses the result.
class Service {
 public:
  // Fills only what the state lacks, so learners' earlier changes are not overwritten by the seed.
  // Notes and questions are tested separately, and notes come first because the test for "qa"
  // leaves the constructor.
  Service(DevElearningStore& store, DevSessions& sessions) : store_(store), sessions_(sessions) {
    const std::lock_guard lock(store_.mutex());
    auto& state = store_.state();
    if (!state.contains("notes")) {
      json notes = json::array();
      long long next = 1;
      for (const auto& n : DevElearningStore::listOf(store_.seed(), "notes")) {
        notes.push_back({{"id", n.value("id", 0LL)},
                         {"target_id", n.value("target_id", 0LL)},
                         {"course_id", n.value("course_id", 0LL)},
                         {"catalog_id", n.value("catalog_id", 0LL)},
                         {"uid", n.value("uid", 0ULL)},
                         {"content", n.value("content", "")},
                         {"time", seededTime(n)}});
        // Keeps the counter above the highest seeded id: notes 3 and 8 leave it at 9, in whatever
        // order they stand.
        next = std::max(next, n.value("id", 0LL) + 1);
      }
      state["notes"] = {{"items", notes}, {"next_id", next}};
    }
    if (state.contains("qa")) return;
    // The seeded questions become the first state.
    json questions = json::array();
    // One counter for questions and replies together: question 1 with replies 2 and 5 makes the
    // next id 6, whichever of the two is created.
    long long next = 1;
    for (const auto& q : DevElearningStore::listOf(store_.seed(), "qa")) {
      json replies = json::array();
      for (const auto& r : DevElearningStore::listOf(q, "replies")) {
        replies.push_back({{"id", r.value("id", 0LL)},
                           {"uid", r.value("uid", 0ULL)},
                           {"type", r.value("teacher", false) ? kTeacherReply : kLearnerReply},
                           {"content", r.value("content", "")},
                           {"time", seededTime(r)}});
        next = std::max(next, r.value("id", 0LL) + 1);
      }
      questions.push_back({{"id", q.value("id", 0LL)},
                           {"target_id", q.value("target_id", 0LL)},
                           {"course_id", q.value("course_id", 0LL)},
                           {"catalog_id", q.value("catalog_id", 0LL)},
                           {"uid", q.value("uid", 0ULL)},
                           {"content", q.value("content", "")},
                           {"time", seededTime(q)},
                           {"replies", replies}});
      next = std::max(next, q.value("id", 0LL) + 1);
    }
    state["qa"] = {{"questions", questions}, {"next_id", next}};
  }

  // The first path group of a route must be the project, as it is what the learner is checked
  // against. A uid of 0 means there is no learner to answer, and the handler is not run. No lock
  // is taken here, since the handlers lock for themselves.
  template <class F>
  void serve(const In& in, Out& out, F answer) {
    const auto uid = de::learner(store_, sessions_, in, out, in.matches[1]);
    if (uid == 0) return;
    de::reply(sessions_, out, de::keptOnce(store_, uid, in, [&] { return answer(uid); }));
  }

  json& questions() { return store_.state()["qa"]["questions"]; }
  // Hands out the counter's value and moves it on: 12 is returned and 13 stored. Deleting does not
  // turn it back, so a deleted id is not given out again.
  long long nextId() {
    auto& next = store_.state()["qa"]["next_id"];
    const long long id = next.get<long long>();
    next = id + 1;
    return id;
  }
  // The target of a path: a number that names no train is the open courses (0), as the store
  // reads it; the course screens of open courses keep 2 as their study target.
  std::optional<long long> studyTarget(const std::string& text) const {
    // Empty when the text is no whole number, which callers refuse. With no train 2 in the store,
    // "2" becomes 0; the id of a known train is kept.
    const auto t = de::whole(text);
    if (t && *t != 0 && !store_.train(*t)) return 0;
    return t;
  }
  // Whether the learner writes under the target, or reads what is his own there.
  bool readable(std::uint64_t uid, long long target) const {
    // The stricter of the two checks: outside the open courses it asks for enrolment, where
    // browsable asks only about the train. Follow-ups, edits, deletions and the note list use it.
    return target == 0 || store_.enrolled(uid, target);
  }
  // Whether the learner reads the questions asked under the target: a train's show to whoever
  // browses it, before he joins.
  bool browsable(long long target) const { return target == 0 || store_.browsable(target); }
  // Null when there is no such question. The pointer leads into the state's array, so it holds
  // only under the lock and until questions are added or erased.
  json* questionById(long long id) {
    for (auto& q : questions())
      if (q["id"].get<long long>() == id) return &q;
    return nullptr;
  }
  // A content field: its text, or a refusal for an empty or overlong one.
  static std::optional<std::string> content(const In& in) {
    // Length counts UTF-16 units, so a character outside the basic plane, such as most emoji,
    // counts as two. The text is kept as sent: surrounding blanks are neither cut nor refused.
    std::string text = de::field(in, "content");
    if (text.find_first_not_of(" \t\r\n") == std::string::npos ||
        plat::text::utf16Length(text) > DevElearningQaService::kMaxContent)
      return std::nullopt;
    return text;
  }
  // Gives the zero-based page index and the page size; missing fields mean page 0 of 10 rows. On
  // bad input it fills `refusal` and returns index -1, so callers must test the index before using
  // it. Index 2 with size 10 starts at row 20.
  std::pair<std::int64_t, std::int64_t> page(const In& in, Refusal& refusal) const {
    const std::string index = de::field(in, "pageIndex");
    const std::string size = de::field(in, "pageSize");
    const auto i = index.empty() ? std::optional<long long>(0) : de::whole(index);
    const auto n = size.empty() ? std::optional<long long>(kDefaultPageSize) : de::whole(size);
    if (!i || !n || *n == 0 || *n > kMaxPageSize) {
      refusal = invalid("pageIndex and pageSize are whole numbers, pageSize 1 to 100");
      return {-1, 0};
    }
    return {*i, *n};
  }

  // Builds a list row as this viewer sees it: "user_type" is "1" on his own question and "0" on
  // another's. Titles are looked up on each call rather than stored with the question; a course or
  // section that is not found leaves its title empty.
  json questionRow(std::uint64_t uid, const json& q) const {
    const json* course = store_.course(q["course_id"].get<long long>());
    std::string catalogTitle;
    if (course)
      for (const auto& section : DevElearningStore::listOf(*course, "sections"))
        if (section.value("catalog_id", 0LL) == q["catalog_id"].get<long long>())
          catalogTitle = section.value("title", "");
    const auto asker = q["uid"].get<std::uint64_t>();
    return {{"id", q["id"]},
            {"catalog_id", q["catalog_id"]},
            {"course_id", q["course_id"]},
            {"trainee_logo", store_.logoOf(asker)},
            {"create_time", q["time"]},
            {"catalog_title", catalogTitle},
            {"content", q["content"]},
            {"reply_count", q["replies"].size()},
            {"reply_status", q["replies"].empty() ? 0 : 1},
            {"real_name", store_.nameOf(asker)},
            {"user_id", asker},
            {"course_title", course ? course->value("title", "") : ""},
            {"create_time_for_native", q["time"]},
            {"user_type", asker == uid ? "1" : "0"},
            {"empiric", 0}};
  }

  // Serves both question routes; `mine` is true for the learner's own list, which then holds only
  // his questions whatever "quizType" says. Reading needs a browsable train, not enrolment.
  Answer list(std::uint64_t uid, const In& in, const std::string& target, bool mine) {
    const auto t = studyTarget(target);
    if (!t || !browsable(*t)) return Refusal{403, de::kNotEnrolled, "the learner is not in this train"};
    const std::string courseText = de::field(in, "courseId");
    // 0 stands for no course filter, whether the field is missing or "0"; text that is no number
    // is refused rather than ignored.
    const auto course =
        courseText.empty() || courseText == "0" ? std::optional<long long>(0) : de::whole(courseText);
    if (!course) return invalid("courseId is no course id");
    Refusal refusal;
    const auto [index, size] = page(in, refusal);
    if (index < 0) return refusal;
    // The default 3 is neither kMine nor kPopular, so a request without "quizType" gets
    // everybody's questions, newest first.
    const auto type = de::wholeField(in, "quizType").value_or(3);
    // Held to the end of the method, because `found` keeps pointers into the state's array instead
    // of copies.
    const std::lock_guard lock(store_.mutex());
    // A learner's own questions are all his: those asked in open courses are listed under any
    // train of his as well, as his notes are, so none he asked is lost from his list, nor from
    // the train's whole list (which holds every question his own list does).
    const bool own = mine || type == kMine;
    std::vector<const json*> found;
    for (const auto& q : questions()) {
      const auto asked = q["target_id"].get<long long>();
      const bool his = q["uid"].get<std::uint64_t>() == uid;
      // Under train 7, his question with target 0 passes and another learner's with target 0 does
      // not. When the list itself is for target 0, all questions asked there pass.
      if (asked != *t && !(his && asked == 0)) continue;
      if (*course != 0 && q["course_id"].get<long long>() != *course) continue;
      if (own && !his) continue;
      found.push_back(&q);
    }
    // Newest (the highest id) first; the most answered first for the popular list.
    std::stable_sort(found.begin(), found.end(), [&](const json* a, const json* b) {
      // Only differing reply counts decide here; equal ones fall through to the id. Questions 4, 9
      // and 6 with 2, 2 and 5 replies come out as 6, 9, 4.
      if (type == kPopular && (*a)["replies"].size() != (*b)["replies"].size())
        return (*a)["replies"].size() > (*b)["replies"].size();
      return (*a)["id"].get<long long>() > (*b)["id"].get<long long>();
    });
    std::map<std::string, int> months;
    // Counts all matches before paging, so the month figures add up to "total_count" and stay the
    // same on each page. The key is the "yyyy-MM" at the start of the time.
    for (const json* q : found)
      ++months[(*q)["time"].get<std::string>().substr(0, 7)];
    json items = json::array();
    // A page past the end runs no step and gives an empty list, while "total_count" still tells
    // the full number.
    for (auto i = static_cast<std::size_t>(index * size);
         i < found.size() && items.size() < static_cast<std::size_t>(size); ++i)
      items.push_back(questionRow(uid, *found[i]));
    json monthCounts = json::array();
    // The map sorts "yyyy-MM" keys in time order, so walking it backwards puts the latest month
    // first.
    for (auto at = months.rbegin(); at != months.rend(); ++at)
      monthCounts.push_back({{"date", at->first}, {"count", at->second}});
    return json{{"total_count", found.size()}, {"items", items}, {"month_count", monthCounts}};
  }

  json replyRow(std::uint64_t uid, const json& r) const {
    const auto author = r["uid"].get<std::uint64_t>();
    return {{"id", r["id"]},
            {"reply_type", r["type"]},
            {"real_name", store_.nameOf(author)},
            {"reply_time", r["time"]},
            {"content", r["content"]},
            {"trainee_logo", store_.logoOf(author)},
            {"reply_user_id", author},
            {"user_type", author == uid ? "1" : "0"}};
  }

  // Pages through one question's replies. The path carries no train, so access is judged by the
  // target stored with the question.
  Answer replies(std::uint64_t uid, const In& in) {
    const auto id = de::wholeField(in, "quizId");
    if (!id) return invalid("quizId is no question id");
    Refusal refusal;
    const auto [index, size] = page(in, refusal);
    if (index < 0) return refusal;
    const std::lock_guard lock(store_.mutex());
    const json* q = questionById(*id);
    // A question in a train that cannot be browsed gets the same 404 as an unknown id, so the
    // answer does not tell the two apart.
    if (!q || !browsable((*q)["target_id"].get<long long>()))
      return Refusal{404, de::kNotFound, "no such question"};
    // Two passes put teachers' replies ahead and keep the stored order within each group: learner
    // 4, teacher 5, learner 6 become 5, 4, 6. Ordering comes before paging, so teachers' replies
    // fill the first page.
    std::vector<const json*> ordered;
    for (const auto& r : (*q)["replies"])
      if (r["type"] == kTeacherReply) ordered.push_back(&r);
    for (const auto& r : (*q)["replies"])
      if (r["type"] != kTeacherReply) ordered.push_back(&r);
    json items = json::array();
    for (auto i = static_cast<std::size_t>(index * size);
         i < ordered.size() && items.size() < static_cast<std::size_t>(size); ++i)
      items.push_back(replyRow(uid, *ordered[i]));
    return json{{"total_count", ordered.size()}, {"items", items}};
  }

  // Offers answers to questions whose own text holds the keyword; the replies' text is not
  // searched. An empty keyword takes every question of the target. Unlike list, it does not add
  // the learner's open-course questions to a train's results.
  Answer search(const In& in, const std::string& target) {
    const auto t = studyTarget(target);
    if (!t || !browsable(*t)) return Refusal{403, de::kNotEnrolled, "the learner is not in this train"};
    const std::string keyword = de::field(in, "keyword");
    Refusal refusal;
    const auto [index, size] = page(in, refusal);
    if (index < 0) return refusal;
    const std::lock_guard lock(store_.mutex());
    json found = json::array();
    for (const auto& q : questions()) {
      if (q["target_id"].get<long long>() != *t) continue;
      if (!keyword.empty() && !de::holdsText(q["content"].get<std::string>(), keyword)) continue;
      // The answer the ask screen offers (its text, author and time under the question's id): a
      // teacher's, else the latest by anyone but the asker (follow-ups are none).
      const json *teacher = nullptr, *other = nullptr;
      for (const auto& r : q["replies"]) {
        // Keeps the first teacher's reply, while the next line overwrites `other` and so ends with
        // the last one. With replies by the asker, then B, then C, the answer is C's; a teacher's
        // reply anywhere among them wins.
        if (r["type"] == kTeacherReply && !teacher) teacher = &r;
        if (r["type"] != kTeacherReply && r["uid"] != q["uid"]) other = &r;
      }
      const json* answer = teacher ? teacher : other;
      // A question without such an answer is left out before counting, so "total_count" covers
      // only answered ones.
      if (!answer) continue;
      found.push_back({{"id", q["id"]},
                       {"content", (*answer)["content"]},
                       {"reply_time", (*answer)["time"]},
                       {"reply_type", (*answer)["type"]},
                       {"real_name", store_.nameOf((*answer)["uid"].get<std::uint64_t>())},
                       {"trainee_logo", store_.logoOf((*answer)["uid"].get<std::uint64_t>())}});
    }
    json items = json::array();
    for (auto i = static_cast<std::size_t>(index * size);
         i < found.size() && items.size() < static_cast<std::size_t>(size); ++i)
      items.push_back(found[i]);
    return json{{"total_count", found.size()}, {"items", items}};
  }

  Answer create(std::uint64_t uid, const In& in, const std::string& target, const std::string& course) {
    const auto t = studyTarget(target);
    const auto c = de::whole(course);
    // Must come before the section check below, which uses the course without testing it for null.
    if (!t || !c || !store_.reachable(uid, *t, *c))
      return Refusal{403, de::kNotEnrolled, "the learner cannot study this course here"};
    const auto text = content(in);
    if (!text) return invalid("a question needs a content of at most 2000 characters");
    // Catalogue 0 (or none) asks about the course as a whole, as the FAQ ask screen does.
    const auto catalog =
        de::field(in, "catalogId").empty() ? std::optional<long long>(0) : de::wholeField(in, "catalogId");
    // An empty optional does not equal 0, so a catalogId that could not be read stays unknown and
    // is refused, while a missing one was already made 0 above.
    bool known = catalog == 0;
    for (const auto& section : DevElearningStore::listOf(*store_.course(*c), "sections"))
      known = known || (catalog && section.value("catalog_id", 0LL) == *catalog);
    if (!known) return invalid("catalogId is no section of this course");
    const std::lock_guard lock(store_.mutex());
    // Taken under the same lock as the push, so two questions asked at once cannot get one id.
    const long long id = nextId();
    questions().push_back({{"id", id},
                           {"target_id", *t},
                           {"course_id", *c},
                           {"catalog_id", *catalog},
                           {"uid", uid},
                           {"content", *text},
                           {"time", timeText(sessions_.now())},
                           {"replies", json::array()}});
    store_.save();
    return json{{"id", id}};
  }

  // Adds a reply to a question. Any learner who may write under the question's target can do so,
  // not only its asker, and the reply is stored as a learner's whoever sends it.
  Answer pursue(std::uint64_t uid, const In& in) {
    const auto id = de::wholeField(in, "quizId");
    const auto text = content(in);
    if (!id) return invalid("quizId is no question id");
    if (!text) return invalid("a follow-up needs a content of at most 2000 characters");
    const std::lock_guard lock(store_.mutex());
    json* q = questionById(*id);
    // Enrolment is asked for here, so someone who only browses the train can read the question
    // through replies but gets a 404 when he tries to add to it.
    if (!q || !readable(uid, (*q)["target_id"].get<long long>()))
      return Refusal{404, de::kNotFound, "no such question"};
    const long long reply = nextId();
    (*q)["replies"].push_back({{"id", reply},
                               {"uid", uid},
                               {"type", kLearnerReply},
                               {"content", *text},
                               {"time", timeText(sessions_.now())}});
    store_.save();
    return json{{"id", reply}};
  }

  // The learner's own question or reply an edit or delete names; a refusal for anything else.
  json* own(std::uint64_t uid, const In& in, json** holder, Refusal& refusal) {
    // On success `holder` points to the question and the result to the entry itself, so both are
    // equal when a question was named and differ for a reply. On refusal the result is null,
    // `refusal` is filled and `holder` is left alone. The returns use the comma operator to set
    // the refusal and give null in one statement.
    const auto id = de::wholeField(in, "id");
    const std::string isReply = de::field(in, "isReply");
    // Must be one of the two exact words, since the id alone does not say which kind of entry the
    // client means.
    if (!id || (isReply != "true" && isReply != "false"))
      return refusal = invalid("id is a question or reply id, isReply \"true\" or \"false\""), nullptr;
    for (auto& q : questions()) {
      // Skipped before the id is compared, so an entry in a train he is not enrolled in ends as
      // 404, even if he wrote it; 403 is kept for others' entries where he is enrolled.
      if (!readable(uid, q["target_id"].get<long long>())) continue;
      json* found = nullptr;
      if (isReply == "false" && q["id"].get<long long>() == *id) found = &q;
      if (isReply == "true")
        for (auto& r : q["replies"])
          if (r["id"].get<long long>() == *id) found = &r;
      if (!found) continue;
      if ((*found)["uid"].get<std::uint64_t>() != uid)
        return refusal = {403, de::kNotYours, "a learner changes only his own questions and replies"},
               nullptr;
      *holder = &q;
      return found;
    }
    return refusal = {404, de::kNotFound, "no such question or reply"}, nullptr;
  }

  // Replaces the text only: the id, time and replies stay, so an edited question keeps its place
  // in the lists.
  Answer update(std::uint64_t uid, const In& in) {
    const auto text = content(in);
    if (!text) return invalid("an edit needs a content of at most 2000 characters");
    const std::lock_guard lock(store_.mutex());
    Refusal refusal;
    json* holder = nullptr;
    json* entry = own(uid, in, &holder, refusal);
    if (!entry) return refusal;
    (*entry)["content"] = *text;
    store_.save();
    return json{{"id", (*entry)["id"]}};
  }

  Answer remove(std::uint64_t uid, const In& in) {
    const std::lock_guard lock(store_.mutex());
    Refusal refusal;
    json* holder = nullptr;
    json* entry = own(uid, in, &holder, refusal);
    if (!entry) return refusal;
    // A copy, taken before erasing: remove_if shifts the array's elements, so `entry` no longer
    // leads to the same entry afterwards, and both the comparison and the answer need the id.
    const auto id = (*entry)["id"];
    // Equal pointers mean a question was named. Its replies lie inside it and go with it; in the
    // other case only the one reply is taken out of its question.
    if (entry == holder) {
      auto& all = questions();
      all.erase(std::remove_if(all.begin(), all.end(), [&](const json& q) { return q["id"] == id; }),
                all.end());
    } else {
      auto& replies = (*holder)["replies"];
      replies.erase(
          std::remove_if(replies.begin(), replies.end(), [&](const json& r) { return r["id"] == id; }),
          replies.end());
    }
    store_.save();
    return json{{"id", id}};
  }

  // Notes: each learner reads and changes only his own.
  json& notes() { return store_.state()["notes"]["items"]; }
  // Looks the note up by "noteId" alone. Another learner's note gives 403 and an unknown id 404;
  // enrolment is not checked, so he can still change his notes after leaving a train.
  json* ownNote(std::uint64_t uid, const In& in, Refusal& refusal) {
    const auto id = de::wholeField(in, "noteId");
    if (!id) return refusal = invalid("noteId is no note id"), nullptr;
    for (auto& n : notes()) {
      if (n["id"].get<long long>() != *id) continue;
      if (n["uid"].get<std::uint64_t>() != uid)
        return refusal = {403, de::kNotYours, "a learner changes only his own notes"}, nullptr;
      return &n;
    }
    return refusal = {404, de::kNotFound, "no such note"}, nullptr;
  }
  // Empty for a null course as well as for an unknown section, which lets noteList pass a course
  // that was not found and noteCreate use it as a check.
  std::string sectionTitle(const json* course, long long catalog) const {
    if (course)
      for (const auto& section : DevElearningStore::listOf(*course, "sections"))
        if (section.value("catalog_id", 0LL) == catalog) return section.value("title", "");
    return "";
  }

  // Lists one learner's notes, newest first, by the same field rules as list. It asks for
  // enrolment where the question list asks only for a browsable train.
  Answer noteList(std::uint64_t uid, const In& in, const std::string& target) {
    const auto t = studyTarget(target);
    if (!t || !readable(uid, *t)) return Refusal{403, de::kNotEnrolled, "the learner is not in this train"};
    const std::string courseText = de::field(in, "CourseId");
    const auto course =
        courseText.empty() || courseText == "0" ? std::optional<long long>(0) : de::whole(courseText);
    if (!course) return invalid("CourseId is no course id");
    Refusal refusal;
    const auto [index, size] = page(in, refusal);
    if (index < 0) return refusal;
    const std::lock_guard lock(store_.mutex());
    std::vector<const json*> found;
    // The target must match exactly, and the course too unless it is 0. The pointers collected
    // here need the lock until the rows are built.
    for (const auto& n : notes())
      if (n["uid"].get<std::uint64_t>() == uid && n["target_id"].get<long long>() == *t &&
          (*course == 0 || n["course_id"].get<long long>() == *course))
        found.push_back(&n);
    std::stable_sort(found.begin(), found.end(), [](const json* a, const json* b) {
      return (*a)["id"].get<long long>() > (*b)["id"].get<long long>();
    });
    json items = json::array();
    for (auto i = static_cast<std::size_t>(index * size);
         i < found.size() && items.size() < static_cast<std::size_t>(size); ++i) {
      const json& n = *found[i];
      const json* c = store_.course(n["course_id"].get<long long>());
      // The list shows minutes: "yyyy-MM-dd HH:mm".
      items.push_back({{"id", n["id"]},
                       {"course_id", n["course_id"]},
                       {"catalog_id", n["catalog_id"]},
                       {"catalog_name", sectionTitle(c, n["catalog_id"].get<long long>())},
                       {"content", n["content"]},
                       {"course_title", c ? c->value("title", "") : ""},
                       {"pub_time", n["time"].get<std::string>().substr(0, 16)}});
    }
    return json{{"total_count", found.size()}, {"items", items}};
  }

  Answer noteCreate(std::uint64_t uid, const In& in, const std::string& target, const std::string& course) {
    const auto t = studyTarget(target);
    const auto c = de::whole(course);
    if (!t || !c || !store_.reachable(uid, *t, *c))
      return Refusal{403, de::kNotEnrolled, "the learner cannot study this course here"};
    const auto text = content(in);
    if (!text) return invalid("a note needs a content of at most 2000 characters");
    const auto catalog = de::wholeField(in, "catalogId");
    // An empty title stands for no such section. A question may be about the course as a whole,
    // but a note must name one of its sections.
    if (!catalog || sectionTitle(store_.course(*c), *catalog).empty())
      return invalid("catalogId is no section of this course");
    const std::lock_guard lock(store_.mutex());
    // Notes have a counter of their own, so a note and a question may carry the same number.
    auto& next = store_.state()["notes"]["next_id"];
    const long long id = next.get<long long>();
    next = id + 1;
    notes().push_back({{"id", id},
                       {"target_id", *t},
                       {"course_id", *c},
                       {"catalog_id", *catalog},
                       {"uid", uid},
                       {"content", *text},
                       {"time", timeText(sessions_.now())}});
    store_.save();
    // An array holding one object, [{"note_id": 9}], unlike the plain object the other changes
    // answer with.
    return json::array({{{"note_id", id}}});
  }

  // Changes the text only. The train and course in the path are not read; "noteId" and the owner
  // decide which note is meant.
  Answer noteEdit(std::uint64_t uid, const In& in) {
    const auto text = content(in);
    if (!text) return invalid("a note needs a content of at most 2000 characters");
    const std::lock_guard lock(store_.mutex());
    Refusal refusal;
    json* note = ownNote(uid, in, refusal);
    if (!note) return refusal;
    (*note)["content"] = *text;
    store_.save();
    return json{{"id", (*note)["id"]}};
  }

  Answer noteDelete(std::uint64_t uid, const In& in) {
    const std::lock_guard lock(store_.mutex());
    Refusal refusal;
    const json* note = ownNote(uid, in, refusal);
    if (!note) return refusal;
    // Copied before the erase below moves the notes that `note` points into.
    const auto id = (*note)["id"];
    auto& all = notes();
    all.erase(std::remove_if(all.begin(), all.end(), [&](const json& n) { return n["id"] == id; }),
              all.end());
    store_.save();
    return json{{"id", id}};
  }

  std::optional<std::uint64_t> expertOf(long long course) const {
    // JSON object keys are strings, so course 12 is looked up as "12". A seed without experts
    // gives an empty object and no expert; an entry that is not an unsigned number counts as none.
    // Only the seed is read, so the callers take no lock.
    const auto experts = store_.seed().value("experts", json::object());
    const auto found = experts.find(std::to_string(course));
    if (found == experts.end() || !found->is_number_unsigned()) return std::nullopt;
    return found->get<std::uint64_t>();
  }

  Answer expertCounts(const In& in) const {
    json list = json::array();
    // The field may be repeated, as in "courseIds=3&courseIds=8", and each occurrence gets a row,
    // duplicates included. One unreadable id refuses the whole request; without the field the list
    // is empty.
    for (auto [at, end] = in.params.equal_range("courseIds"); at != end; ++at) {
      const auto id = de::whole(at->second);
      if (!id) return invalid("courseIds names no course");
      // A course without an expert, or one the seed does not know, is answered with 0 and is no
      // error.
      list.push_back({{"course_id", *id}, {"online_count", expertOf(*id) ? 1 : 0}});
    }
    return list;
  }

  // Where expertCounts answers 0 for a course without an expert, this one gives 404, as there is
  // no uid to return.
  Answer expert(const In& in) const {
    const auto id = de::wholeField(in, "courseId");
    if (!id) return invalid("courseId is no course id");
    const auto uid = expertOf(*id);
    if (!uid) return Refusal{404, de::kNotFound, "no expert of this course is online"};
    return json{{"uid", *uid}, {"idvesk", std::to_string(*uid)}};
  }

 private:
  DevElearningStore& store_;
  DevSessions& sessions_;
};

}  // namespace

// The service is built once, so seeding runs before the first request. It keeps references to the
// store and the sessions, and both must outlive the server whose routes use it.
void DevElearningQaService::addRoutes(httplib::Server& server, DevElearningStore& store,
                                      DevSessions& sessions) {
  auto service = std::make_shared<Service>(store, sessions);
  const auto route = de::routesOf(server, service);
  route("/v6/([^/]+)/([^/]+)/quiz/quizlist",
        [](Service& s, auto uid, const In& in) { return s.list(uid, in, in.matches[2], false); });
  route("/v6/([^/]+)/([^/]+)/quiz/myquizlist",
        [](Service& s, auto uid, const In& in) { return s.list(uid, in, in.matches[2], true); });
  route("/v3/([^/]+)/quiz/replylist", [](Service& s, auto uid, const In& in) { return s.replies(uid, in); });
  route("/v6/([^/]+)/([^/]+)/quiz/searchreplylist",
        [](Service& s, auto, const In& in) { return s.search(in, in.matches[2]); });
  const auto create = [](Service& s, auto uid, const In& in) {
    return s.create(uid, in, in.matches[2], in.matches[3]);
  };
  route("/v3/([^/]+)/([^/]+)/([^/]+)/quiz/create", create);
  // Here only target 0 matches. The literal is in parentheses so that it is still group 2 and the
  // course group 3, as the shared handler expects.
  route("/v6/([^/]+)/(0)/([^/]+)/quiz/create", create);
  route("/v1/([^/]+)/quiz/pursuecreate",
        [](Service& s, auto uid, const In& in) { return s.pursue(uid, in); });
  route("/v3/([^/]+)/quiz/update", [](Service& s, auto uid, const In& in) { return s.update(uid, in); });
  route("/v3/([^/]+)/quiz/delete", [](Service& s, auto uid, const In& in) { return s.remove(uid, in); });
  route("/v3/([^/]+)/([^/]+)/note/list",
        [](Service& s, auto uid, const In& in) { return s.noteList(uid, in, in.matches[2]); });
  route("/v3/([^/]+)/([^/]+)/note/delete",
        [](Service& s, auto uid, const In& in) { return s.noteDelete(uid, in); });
  route("/v3/([^/]+)/([^/]+)/([^/]+)/note/edit",
        [](Service& s, auto uid, const In& in) { return s.noteEdit(uid, in); });
  route("/v3/([^/]+)/([^/]+)/([^/]+)/note/create", [](Service& s, auto uid, const In& in) {
    return s.noteCreate(uid, in, in.matches[2], in.matches[3]);
  });
  // The expert routes leave the uid unused: their answers are the same for every learner.
  route("/v6/([^/]+)/expert/getexpertonlinecount",
        [](Service& s, auto, const In& in) { return s.expertCounts(in); });
  route("/v6/([^/]+)/expert/getonlineexpert", [](Service& s, auto, const In& in) { return s.expert(in); });
}
