/*
 * Registers the exercise and exam routes of the e-learning service and answers them from the
 * store. A request passes through serve, which finds the learner, and then through one method,
 * which resolves the target, course or exam in the path, checks access and builds the JSON answer
 * or a refusal. Progress lives in the store's state, which is read and changed under the store's
 * mutex and then saved. An exercise gets an attempt under a random serial, which later saves and
 * the finish must name. An exam instead has one record per learner and exam, which start opens,
 * saving fills and end scores and closes.
 */
#include "devbackend/elearning/DevElearningQuestionService.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <set>
#include <sstream>

#include "devbackend/elearning/DevElearningHttp.h"

namespace {

using json = nlohmann::json;
using dev_request::Answer;
using dev_request::Refusal;
namespace de = dev_elearning;
using In = httplib::Request;
using Out = httplib::Response;

// The share of right answers an exercise asks for when it has no "pass_rate" of its own: 3 of 5
// questions pass, 2 of 5 do not.
constexpr double kDefaultPassRate = 0.6;
// The question type of a written (short) answer, which only a marker can score.
constexpr int kWrittenType = 25;

// The 400 refusal for input that cannot be read or does not fit the paper, as against the 403, 404
// and 409 refusals built in place.
Refusal invalid(std::string message) {
  return {400, de::kInvalid, std::move(message)};
}

// The entries of a save body: [{"questionId", "costSecond", "answers"}] with every question in
// `paper`; nothing when the body is anything else. An empty list is taken only where `mayBeEmpty`:
// an exam handed in at time over with nothing answered saves nothing, and is then ended.
std::optional<json> saveEntries(const std::string& body, const std::set<long long>& paper,
                                bool mayBeEmpty = false) {
  // With the last argument false a malformed body gives a discarded value instead of an exception.
  // That value is no array, so the next check turns it away.
  const auto parsed = json::parse(body, nullptr, false);
  if (!parsed.is_array() || (parsed.empty() && !mayBeEmpty)) return std::nullopt;
  json entries = json::array();
  // The list is taken whole or not at all: the first bad entry ends the function, so a caller
  // never stores part of a batch.
  for (const auto& entry : parsed) {
    if (!entry.is_object() || !entry.contains("questionId")) return std::nullopt;
    const auto& id = entry["questionId"];
    // The id may come as a number or as text, so 12 and "12" name the same question; any other
    // JSON type leaves it empty and refuses the body.
    const auto number = id.is_number_integer() ? std::optional<long long>(id.get<long long>())
                        : id.is_string()       ? de::whole(id.get<std::string>())
                                               : std::nullopt;
    // Only membership in the paper is tested, not repetition. Callers store by question id, so of
    // two entries for one question the later stays.
    if (!number || !paper.contains(*number)) return std::nullopt;
    // A missing "answers" becomes an empty array and the entry is still kept, so its question
    // counts in "done_count". An explicit null is neither array nor string and is refused.
    const auto answers = entry.value("answers", json::array());
    if (!answers.is_array() && !answers.is_string()) return std::nullopt;
    const auto seconds = entry.value("costSecond", json(0));
    if (!seconds.is_number()) return std::nullopt;
    // The entry is rebuilt under the stored names, so other fields the client sent are dropped.
    // The scoring methods read "answers" from this form.
    entries.push_back({{"question_id", *number}, {"cost_seconds", seconds}, {"answers", answers}});
  }
  return entries;
}

// The exam screens' time text: the wall time in UTC with its offset, which they read as the same
// instant on a device in any zone ("/Date(ms)/" is no time to them).
std::string examTime(long long ms) {
  // The division drops the milliseconds: 1999 becomes 1 and gives "1970-01-01T00:00:01+00:00".
  // That is 25 characters, which fits the buffer below with its terminator.
  const std::time_t seconds = static_cast<std::time_t>(ms / 1000);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[32];
  const auto n = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S+00:00", &utc);
  return std::string(text, n);
}

// The values of an exam's "exam_type"; an exam without the field is read as online throughout.
constexpr int kOnline = 0, kOffline = 1;

// Empty pieces are dropped, so "4,,7," gives "4" and "7", and an empty text gives an empty list,
// which questionList refuses.
std::vector<std::string> split(const std::string& text) {
  std::vector<std::string> out;
  std::stringstream in(text);
  for (std::string part; std::getline(in, part, ',');)
    if (!part.empty()) out.push_back(part);
  return out;
}

// Holds no data of its own besides the two references. What changes lies in the store's state:
// "attempts" by serial, "exercise_best" by learner and resource, "exams" by learner and exam.
// Requests may run side by side, so a method must hold the store's mutex while it uses references
// into that state.
class Service {
 public:
  Service(DevElearningStore& store, DevSessions& sessions) : store_(store), sessions_(sessions) {}

  // The common way into the answering methods. The first path group goes to de::learner; a uid of
  // 0 ends the request before any method runs, so the methods can rely on a real learner.
  template <class F>
  void serve(const In& in, Out& out, F answer) {
    const auto uid = de::learner(store_, sessions_, in, out, in.matches[1]);
    if (uid == 0) return;
    de::reply(sessions_, out, de::keptOnce(store_, uid, in, [&] { return answer(uid); }));
  }

  // --- Exercises ---

  // The exercise resource of a request the learner may open under its target.
  const json* exercise(std::uint64_t uid, const In& in, const std::string& target, const std::string& course,
                       Refusal& refusal) const {
    // Returns nullptr exactly when `refusal` has been filled, so callers test the pointer and pass
    // the refusal on. The checks run from an unreadable resource id (400) over an unknown exercise
    // (404) to a course out of reach (403).
    const auto t = de::whole(target);
    const auto c = de::whole(course);
    const auto r = de::wholeField(in, "unitResourceId");
    // The assignment binds tighter than the comma: the refusal is stored first and nullptr is what
    // the expression returns.
    if (!r) return refusal = invalid("unitResourceId is no resource id"), nullptr;
    const json* holder = nullptr;
    const json* resource = store_.resource(*r, &holder);
    // The order of these tests matters: `holder` is read only after a resource was found, and `c`
    // only after it is known to hold a number. An exercise that belongs to another course than the
    // path's is answered as not found.
    if (!resource || resource->value("type", 0) != 3 || !c || holder->value("id", 0LL) != *c)
      return refusal = {404, de::kNotFound, "no such exercise in this course"}, nullptr;
    // The best result is asked under the last study target, which may be none.
    bool reachable = t && store_.reachable(uid, *t, *c);
    // Under target 0 it is enough that one of the seed's trains gives the learner this course. Any
    // other target must reach the course by itself.
    for (const auto& train : DevElearningStore::listOf(store_.seed(), "trains"))
      reachable = reachable || (t && *t == 0 && store_.reachable(uid, train.value("target_id", 0LL), *c));
    if (!reachable)
      return refusal = {403, de::kNotEnrolled, "the learner cannot study this course here"}, nullptr;
    return resource;
  }

  // Maps a serial to its attempt. On first use the key is created as null, over which the loops
  // below run zero times. The caller must hold the store's mutex.
  json& attempts() { return store_.state()["attempts"]; }
  // The learner's latest attempt at a resource (open ones first); nullptr for none.
  json* latestAttempt(std::uint64_t uid, long long resource, bool openOnly) {
    // The pointer leads into the stored state, so changes through it are changes to the state, and
    // it may be used only while the mutex is held. Without `openOnly` the newest start wins,
    // whether that attempt is open or finished.
    json* latest = nullptr;
    for (auto& [serial, attempt] : attempts().items()) {
      if (attempt.value("uid", 0ULL) != uid || attempt.value("resource", 0LL) != resource) continue;
      if (openOnly && attempt.value("finished", false)) continue;
      // With equal start times the attempt whose serial sorts last is taken, since objects are
      // walked in key order.
      if (!latest || attempt.value("started", 0LL) >= latest->value("started", 0LL)) latest = &attempt;
    }
    return latest;
  }
  // The key joins both ids: learner 7 and resource 31 give "7:31". The result is a copy, and an
  // empty object stands for none, from which callers read zeros.
  json bestOf(std::uint64_t uid, long long resource) {
    return store_.state()["exercise_best"].value(std::to_string(uid) + ":" + std::to_string(resource),
                                                 json::object());
  }

  Answer exerciseStatus(std::uint64_t uid, const In& in) {
    Refusal refusal;
    const json* resource = exercise(uid, in, in.matches[2], in.matches[3], refusal);
    if (!resource) return refusal;
    const auto id = (*resource)["id"].get<long long>();
    // latestAttempt and bestOf take no lock themselves, so it has to be held before either is
    // called and until the answer is built from the pointer.
    const std::lock_guard lock(store_.mutex());
    const auto best = bestOf(uid, id);
    const json* open = latestAttempt(uid, id, true);
    // An open attempt outranks an earlier result. A learner who finished with 4 right and began
    // again gets status 1, the done count of the new attempt, and still 4 as the correct count of
    // the best one.
    const int status = open ? 1 : best.empty() ? 0 : 2;
    return json{{"status", status},
                {"total_count", DevElearningStore::listOf(*resource, "questions").size()},
                {"done_count", open ? (*open)["answers"].size() : best.value("done_count", 0)},
                {"correct_count", best.value("correct_count", 0)}};
  }

  // Resumes the open attempt if there is one, so starting twice gives the same serial. With
  // "isStart" set to "false" it only looks back: it takes the latest attempt, finished or not, and
  // never creates one.
  Answer exerciseStart(std::uint64_t uid, const In& in) {
    Refusal refusal;
    const json* resource = exercise(uid, in, in.matches[2], in.matches[3], refusal);
    if (!resource) return refusal;
    const auto id = (*resource)["id"].get<long long>();
    const bool answering = de::field(in, "isStart") != "false";
    const std::lock_guard lock(store_.mutex());
    json* attempt = latestAttempt(uid, id, answering);
    std::string serial;
    if (attempt) {
      // latestAttempt gives only the value, so its serial is found by comparing addresses. The
      // loop must take references, as a copy would match nothing.
      for (const auto& [key, value] : attempts().items())
        if (&value == attempt) serial = key;
    } else if (answering) {
      // ownAttempt looks serials up in lower case, so a key with capital letters would not be
      // found again.
      serial = DevSessions::randomText(16);
      attempts()[serial] = {{"uid", uid},
                            {"resource", id},
                            {"course", in.matches[3].str()},
                            {"started", de::nowMs(sessions_)},
                            {"finished", false},
                            {"answers", json::object()}};
      // Points at the stored object, so the answer below is built the same way for a new and a
      // resumed attempt.
      attempt = &attempts()[serial];
      store_.save();
    } else {
      return Refusal{404, de::kNotFound, "the learner has answered no attempt of this exercise"};
    }
    json last = json::array();
    // Results are not stored with the answers but worked out at each start: 1 for right, 2 for
    // wrong. The keys were written from question ids, which is why they can be turned back into
    // numbers.
    for (const auto& [question, saved] : (*attempt)["answers"].items()) {
      const json* q = store_.question(std::stoll(question));
      const bool ok = q && DevElearningStore::exerciseAnswerRight(*q, saved["answers"]);
      last.push_back({{"question_id", std::stoll(question)},
                      {"result", ok ? 1 : 2},
                      {"cost_seconds", saved["cost_seconds"]},
                      {"answers", json::array({{{"answer", DevElearningStore::joinedAnswer(saved["answers"])},
                                                {"result", ok ? 1 : 2}}})}});
    }
    // The paper is a single part with all the questions. An exercise lists bare ids, which go out
    // as they are, while an exam's entries are objects that paperOf has to unpack.
    return json{
        {"serial_id", serial},
        {"paper_part", json::array({{{"title", resource->value("title", "")},
                                     {"summary", ""},
                                     {"question_ids", DevElearningStore::listOf(*resource, "questions")}}})},
        {"summary", resource->value("description", "")},
        {"last_status", (*attempt)["finished"].get<bool>() ? 2 : 1},
        {"last_user_result", last}};
  }

  // Strict about its ids: one unknown id refuses the whole request, where examQuestions skips it.
  // The rows follow the order asked for and carry no score, as an exercise counts right answers
  // instead of points.
  Answer questionList(std::uint64_t uid, const In& in, const std::string& target, const std::string& course) {
    const auto t = de::whole(target);
    const auto c = de::whole(course);
    if (!t || !c || !store_.reachable(uid, *t, *c))
      return Refusal{403, de::kNotEnrolled, "the learner cannot study this course here"};
    json list = json::array();
    for (const auto& text : split(de::field(in, "qIds"))) {
      const auto id = de::whole(text);
      const json* q = id ? store_.question(*id) : nullptr;
      if (!q) return invalid("qIds names no question: " + text);
      list.push_back(DevElearningStore::questionRow(*q, std::nullopt));
    }
    if (list.empty()) return invalid("qIds names no question");
    return list;
  }

  // The learner's open attempt of the serial; a refusal for another's, a finished or an unknown one.
  json* ownAttempt(std::uint64_t uid, const std::string& serial, Refusal& refusal) {
    // Makes the serial's case irrelevant. The lambda takes an unsigned char because tolower is
    // undefined for negative values, which a plain char can hold.
    std::string key = serial;
    std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return std::tolower(c); });
    if (!attempts().contains(key)) return refusal = {404, de::kNotFound, "no such attempt"}, nullptr;
    // Reached only when the key exists; on a missing key the brackets would add an empty attempt
    // to the state.
    json& attempt = attempts()[key];
    if (attempt.value("uid", 0ULL) != uid)
      return refusal = {403, de::kNotYours, "the attempt is another learner's"}, nullptr;
    // A finished attempt is returned as well. saveExerciseAnswers refuses it itself, and
    // finishExercise needs it to repeat the kept result.
    return &attempt;
  }

  // Saves add up: answers go in by question id, so a batch for question 4 and a later one for
  // question 5 leave both, and sending 4 again replaces its entry.
  Answer saveExerciseAnswers(std::uint64_t uid, const In& in) {
    const std::lock_guard lock(store_.mutex());
    Refusal refusal;
    json* attempt = ownAttempt(uid, de::field(in, "serial_id"), refusal);
    if (!attempt) return refusal;
    if ((*attempt)["finished"].get<bool>())
      return Refusal{409, de::kFinished, "the attempt is finished; its answers can no longer change"};
    // The paper comes from the resource the attempt was started on, which the attempt itself
    // records.
    const json* resource = store_.resource((*attempt)["resource"].get<long long>());
    std::set<long long> paper;
    for (const auto& id : DevElearningStore::listOf(*resource, "questions"))
      paper.insert(id.get<long long>());
    // An empty list is refused here, unlike in saveExamAnswers.
    const auto entries = saveEntries(in.body, paper);
    if (!entries) return invalid("the body is no list of answers to this paper's questions");
    json echo = json::array();
    for (const auto& entry : *entries) {
      (*attempt)["answers"][std::to_string(entry["question_id"].get<long long>())] = entry;
      echo.push_back({{"question_id", entry["question_id"]},
                      {"answer_time", de::dateText(de::nowMs(sessions_))},
                      {"answers", entry["answers"]}});
    }
    store_.save();
    return echo;
  }

  // Scores the stored answers, closes the attempt and carries the result into the best result and
  // the study records, all under one lock so that a second finish sees either none or all of it.
  Answer finishExercise(std::uint64_t uid, const In& in) {
    const std::lock_guard lock(store_.mutex());
    Refusal refusal;
    json* attempt = ownAttempt(uid, de::field(in, "serialId"), refusal);
    if (!attempt) return refusal;
    // Finishing twice answers the first result and counts once.
    if ((*attempt)["finished"].get<bool>()) return (*attempt)["result"];
    const auto resourceId = (*attempt)["resource"].get<long long>();
    const json* resource = store_.resource(resourceId);
    const auto& questions = DevElearningStore::listOf(*resource, "questions");
    // Walks the exercise's questions rather than the saved answers, so an unanswered one counts
    // against the learner. Its lookup gives null, which must be tested before "answers" is read
    // from it.
    int correct = 0;
    for (const auto& id : questions) {
      const auto saved = (*attempt)["answers"].value(std::to_string(id.get<long long>()), json());
      const json* q = store_.question(id.get<long long>());
      if (q && !saved.is_null() && DevElearningStore::exerciseAnswerRight(*q, saved["answers"])) ++correct;
    }
    const auto total = static_cast<int>(questions.size());
    const int done = static_cast<int>((*attempt)["answers"].size());
    // Compared as a product, without rounding: 3 questions at 0.6 ask for 1.8, so 2 right answers
    // pass and 1 does not. An exercise without questions never passes.
    const bool pass = total > 0 && correct >= resource->value("pass_rate", kDefaultPassRate) * total;
    const json result = {
        {"total_count", total}, {"done_count", done}, {"correct_count", correct}, {"is_pass", pass ? 1 : 0}};
    (*attempt)["finished"] = true;
    (*attempt)["result"] = result;
    const std::string bestKey = std::to_string(uid) + ":" + std::to_string(resourceId);
    auto& best = store_.state()["exercise_best"];
    // The first result is stored even with nothing right, which is what lets exerciseStatus answer
    // 2 afterwards. Later ones replace it only with more right answers; on a tie the earlier
    // stays, with its done count.
    if (!best.contains(bestKey) || best[bestKey].value("correct_count", 0) < correct) best[bestKey] = result;
    // An exercise counts as done only once an attempt reaches its pass rate; a failed hand-in
    // is still study of the resource, so the last-study records follow it.
    if (pass)
      store_.markFinished(uid, resourceId, de::nowMs(sessions_));
    else
      store_.markViewed(uid, resourceId, de::nowMs(sessions_));
    // Saved once, after the attempt, the best result and the study record have all changed.
    store_.save();
    return result;
  }

  // The total comes from the exercise itself, so it is right before any attempt was finished; the
  // other two counts are then 0.
  Answer bestResult(std::uint64_t uid, const In& in) {
    Refusal refusal;
    const json* resource = exercise(uid, in, in.matches[2], in.matches[3], refusal);
    if (!resource) return refusal;
    const std::lock_guard lock(store_.mutex());
    const auto best = bestOf(uid, (*resource)["id"].get<long long>());
    return json{{"total_count", DevElearningStore::listOf(*resource, "questions").size()},
                {"done_count", best.value("done_count", 0)},
                {"correct_count", best.value("correct_count", 0)}};
  }

  // --- Exams ---

  const json* trainOf(std::uint64_t uid, const std::string& target) const {
    // Gives nullptr alike for a target that is no number and for a train the learner is not
    // enrolled in, which examOf answers with one refusal.
    const auto id = de::whole(target);
    return id && store_.enrolled(uid, *id) ? store_.train(*id) : nullptr;
  }
  // The exam a request names by "examId" (form field or query) in a train the learner is in;
  // "unitId" and "targetExamId", when sent, must be the exam's, and the exam must be of `type`
  // (an offline exam is not taken through the online exam's calls, nor the other way round).
  const json* examOf(std::uint64_t uid, const In& in, Refusal& refusal, int type = kOnline) const {
    // In the exam routes the second path group is the target; they have no course group.
    const json* train = trainOf(uid, in.matches[2]);
    if (!train) return refusal = {403, de::kNotEnrolled, "the learner is not in this train"}, nullptr;
    const auto examId = de::wholeField(in, "examId");
    const json* exam = examId ? store_.exam(*train, *examId) : nullptr;
    if (!exam) return refusal = {404, de::kNotFound, "no such exam in this train"}, nullptr;
    // The ids are compared as text and only when sent. For an exam with unit_id 40, "40" or no
    // "unitId" goes on, while "41" and also "040" are refused.
    for (const char* key : {"unitId", "targetExamId"}) {
      const std::string sent = de::field(in, key);
      const char* own = key == std::string("unitId") ? "unit_id" : "target_exam_id";
      if (!sent.empty() && sent != std::to_string(exam->value(own, 0LL)))
        return refusal = {404, de::kNotFound, std::string(key) + " is not this exam's"}, nullptr;
    }
    if (exam->value("exam_type", kOnline) != type)
      return refusal = {404, de::kNotFound,
                        type == kOnline ? "this exam is taken offline" : "this exam is taken online"},
             nullptr;
    return exam;
  }
  // Finds the one record a learner has for an exam, across all attempts, and creates it on first
  // sight, so even a method that only reads may change the state. The caller must therefore hold
  // the mutex, and must save if the change is to last.
  json& examRecord(std::uint64_t uid, const json& exam) {
    auto& record =
        store_.state()["exams"][std::to_string(uid) + ":" + std::to_string(exam.value("exam_id", 0LL))];
    // The -1 means no score yet. It lies below 0, so a first hand-in that scores 0 still replaces
    // it as the best.
    if (record.is_null())
      record = {{"attempts", 0}, {"open", false}, {"answers", json::object()},
                {"last", -1},    {"best", -1},    {"passed", false}};
    return record;
  }
  // 0 not taken, 1 in progress, 2 handed in with a written answer still to be marked (its score
  // is the objective questions'), 3 marked.
  static bool waitsForMarking(const json& record) {
    // A result without "has_marked" counts as marked. While an attempt is open the earlier result
    // does not count as waiting.
    return !record.value("open", false) && record.contains("result") &&
           record["result"].value("has_marked", 1) == 0;
  }
  // The open flag comes first because the record keeps the previous attempt's result while a new
  // attempt runs.
  static int userStatus(const json& record) {
    if (record.value("open", false)) return 1;
    if (waitsForMarking(record)) return 2;
    return record.value("attempts", 0) > 0 ? 3 : 0;
  }
  // An offline exam's result of the learner as the seed keeps it; none when not taken yet.
  static json offlineResult(std::uint64_t uid, const json& exam) {
    // Results are keyed by the learner's id as text. The empty object for none makes "user_status"
    // read as 0 in the callers.
    const auto results = exam.value("results", json::object());
    return results.value(std::to_string(uid), json::object());
  }
  // The result an exam list shows, which reads the status otherwise than the information
  // screens: 0 not taken, 1 not passed, 2 passed, 3 waiting for marking.
  enum ListResult { kNotTaken = 0, kNotPassed = 1, kPassed = 2, kWaitingForMarking = 3 };
  // A pass is lasting: it is tested before the latest result, so a failed or unmarked retake still
  // lists as passed. A first attempt in progress has no result and lists as not taken.
  static int listResult(const json& record) {
    if (!record.contains("result")) return kNotTaken;
    if (record.value("passed", false)) return kPassed;
    return waitsForMarking(record) ? kWaitingForMarking : kNotPassed;
  }
  // Translates the offline status, where 2 is waiting and 3 is marked, into the list's own
  // numbers: status 2 becomes 3, and status 3 becomes 2 or 1 depending on "pass".
  static int offlineListResult(const json& result) {
    switch (result.value("user_status", 0)) {
      case 2:
        return kWaitingForMarking;
      case 3:
        return result.value("pass", false) ? kPassed : kNotPassed;
      default:
        return kNotTaken;
    }
  }
  // Resits come on top of the first attempt: with 2 resits and 1 attempt used, 1 + 2 - 1 leaves 2.
  // The floor of 0 covers a record with more attempts than the exam allows.
  static int resitsLeft(const json& exam, const json& record) {
    return std::max(0, 1 + exam.value("resits", 0) - record.value("attempts", 0));
  }
  // Adds up the points of all questions, written ones included; a question without a score adds 0.
  static double totalScore(const json& exam) {
    double total = 0;
    for (const auto& q : DevElearningStore::listOf(exam, "questions"))
      total += q.value("score", 0.0);
    return total;
  }
  // An exam's question entries hold an id and a score; only the ids go into the paper.
  json paperOf(const json& exam) const {
    json ids = json::array();
    for (const auto& q : DevElearningStore::listOf(exam, "questions"))
      ids.push_back(q["id"]);
    return json::array({{{"title", exam.value("title", "")}, {"summary", ""}, {"question_ids", ids}}});
  }

  // The exam list shows to whoever browses a train, before he joins (opening an exam stays with
  // its learners); a job guide lists the exams of none.
  Answer examList(std::uint64_t uid, const std::string& target) {
    // The train is looked up first; a target that is no browsable train but names a job gives an
    // empty list instead of a refusal.
    const auto id = de::whole(target);
    const json* train = id ? store_.browsable(*id) : nullptr;
    if (!train && id && store_.job(*id)) return json::array();
    if (!train) return Refusal{404, de::kNotFound, "no such train"};
    json list = json::array();
    const std::lock_guard lock(store_.mutex());
    for (const auto& exam : DevElearningStore::listOf(*train, "exams")) {
      // An online exam's status comes from the learner's record in the state, an offline one's
      // from the results kept with the exam, so no record is created for offline exams.
      const int type = exam.value("exam_type", kOnline);
      const int status =
          type == kOnline ? listResult(examRecord(uid, exam)) : offlineListResult(offlineResult(uid, exam));
      list.push_back({{"exam_id", exam["exam_id"]},
                      {"title", exam.value("title", "")},
                      {"exam_type", type},
                      {"begin_time", exam.value("begin_time", "")},
                      {"end_time", exam.value("end_time", "")},
                      {"is_course_exam", 0},
                      // The course-hour conditions of the exam (LearnHours, CourseHours, UseTitle
                      // each): none, as it asks for no course hours.
                      {"hours", json::array()},
                      {"has_course_hours", 0},
                      {"require_learn", 0},
                      {"require_total", 0},
                      {"optional_learn", 0},
                      {"optional_total", 0},
                      {"user_status", status},
                      {"unit_id", exam["unit_id"]},
                      {"target_exam_id", exam["target_exam_id"]}});
    }
    return list;
  }

  Answer examInfo(std::uint64_t uid, const In& in) {
    Refusal refusal;
    const json* exam = examOf(uid, in, refusal);
    if (!exam) return refusal;
    const std::lock_guard lock(store_.mutex());
    // Bound by reference under the lock above, which has to last until the answer is built.
    const auto& record = examRecord(uid, *exam);
    // Texts, whole scores without decimals; "-1" for none yet.
    const auto score = [](const json& value) {
      // Scores are stored as doubles: 80.0 is sent as "80", 80.5 as "80.5", and the stored -1 as
      // "-1".
      const double v = value.get<double>();
      if (v < 0) return std::string("-1");
      return v == std::floor(v) ? std::to_string(static_cast<long long>(v)) : json(v).dump();
    };
    return json{{"title", exam->value("title", "")},
                {"can_resit_times", resitsLeft(*exam, record)},
                {"last_score", score(record["last"])},
                {"best_score", score(record["best"])},
                {"currnet_score", score(record["last"])},
                {"limit_seconds", exam->value("limit_seconds", 0)},
                {"pass_score", exam->value("pass_score", 0)},
                {"mode", exam->value("mode", 0)},
                {"begin_time", exam->value("begin_time", "")},
                {"end_time", exam->value("end_time", "")},
                {"has_course_hours", 0},
                {"is_enough_hours", 1},
                {"user_status", userStatus(record)},
                {"server_time", examTime(de::nowMs(sessions_))},
                // 1 where the train ranks the exam's learners (the seed's "ranked").
                {"exam_rank_status", exam->value("ranked", false) ? 1 : 0}};
  }

  // An offline exam: its period, how it is taken and, once marked, the learner's result with the
  // scores and comments of its sub-subjects.
  Answer offlineExamInfo(std::uint64_t uid, const In& in) {
    // Works from the exam's own entry and never touches the learner's record, so it takes no lock.
    Refusal refusal;
    const json* exam = examOf(uid, in, refusal, kOffline);
    if (!exam) return refusal;
    const auto result = offlineResult(uid, *exam);
    const auto scores = result.value("scores", json::array());
    const auto comments = result.value("comments", json::array());
    const bool marked = result.value("user_status", 0) == 3;
    json subjects = json::array();
    const auto titles = exam->value("sub_subjects", json::array());
    // The marked flag is part of the loop condition, so an unmarked exam sends no sub-subjects.
    // Scores and comments are matched by position and may be shorter than the titles: with three
    // titles and two scores the third score is an empty text.
    for (std::size_t i = 0; marked && i < titles.size(); ++i)
      subjects.push_back({{"title", titles[i]},
                          {"score", i < scores.size() ? scores[i] : json("")},
                          {"comment", i < comments.size() ? comments[i] : json("")}});
    return json{{"title", exam->value("title", "")},
                {"begin_time", exam->value("begin_time", "")},
                {"end_time", exam->value("end_time", "")},
                {"has_course_hours", 0},
                {"is_enough_hours", 1},
                {"submit_type", exam->value("submit_type", 1)},
                {"user_status", result.value("user_status", 0)},
                {"pass_status", marked && result.value("pass", false) ? 1 : 0},
                {"score", marked ? result.value("score", "") : ""},
                {"pass_score", std::to_string(exam->value("pass_score", 0))},
                {"score_type", exam->value("score_type", 0)},
                {"total_comment", marked ? result.value("comment", "") : ""},
                {"server_time", examTime(de::nowMs(sessions_))},
                {"sub_subject_score_list", subjects}};
  }

  // Opens an attempt or resumes the open one. Resuming uses up no attempt and keeps the answers
  // and the start time, so a learner can leave and come back.
  Answer examStart(std::uint64_t uid, const In& in) {
    Refusal refusal;
    const json* exam = examOf(uid, in, refusal);
    if (!exam) return refusal;
    const std::lock_guard lock(store_.mutex());
    auto& record = examRecord(uid, *exam);
    if (!record["open"].get<bool>()) {
      if (resitsLeft(*exam, record) == 0)
        return Refusal{403, de::kNoAttempts, "no attempt of this exam is left"};
      // The attempt is counted at its start, not at its hand-in. The answers are cleared for the
      // new attempt, while the last and best scores and the previous result stay until examEnd
      // replaces them.
      record["attempts"] = record["attempts"].get<int>() + 1;
      record["open"] = true;
      record["answers"] = json::object();
      record["began"] = de::nowMs(sessions_);
      store_.save();
    }
    // Here "begin_time" is when this attempt began; in examInfo the same name holds the start of
    // the exam's period.
    return json{{"title", exam->value("title", "")},
                {"question_count", DevElearningStore::listOf(*exam, "questions").size()},
                {"total_score", totalScore(*exam)},
                {"begin_time", examTime(record["began"].get<long long>())},
                {"paper_id", exam->value("paper_id", 0LL)},
                {"summary", exam->value("description", "")},
                {"user_exam_status", 1},
                {"paper_part", paperOf(*exam)}};
  }

  Answer examQuestions(std::uint64_t uid, const In& in) {
    Refusal refusal;
    const json* exam = examOf(uid, in, refusal);
    if (!exam) return refusal;
    // The ids may come as repeated parameters and as a multipart field; both are gathered and
    // compared as text.
    std::vector<std::string> asked;
    for (auto [at, end] = in.params.equal_range("questionIds"); at != end; ++at)
      asked.push_back(at->second);
    if (in.has_file("questionIds")) asked.push_back(in.get_file_value("questionIds").content);
    json list = json::array();
    // Walks the exam's own list, so the rows keep the paper's order, whatever order was asked for,
    // and each carries the points this exam gives it. Ids outside the exam are passed over; the
    // request is refused only when nothing is left.
    for (const auto& q : DevElearningStore::listOf(*exam, "questions")) {
      const auto id = std::to_string(q.value("id", 0LL));
      if (std::find(asked.begin(), asked.end(), id) == asked.end()) continue;
      if (const json* question = store_.question(q["id"].get<long long>()))
        list.push_back(DevElearningStore::questionRow(*question, q.value("score", 0.0)));
    }
    if (list.empty()) return invalid("questionIds names no question of this exam");
    return list;
  }

  Answer saveExamAnswers(std::uint64_t uid, const In& in) {
    Refusal refusal;
    const json* exam = examOf(uid, in, refusal);
    if (!exam) return refusal;
    if (de::field(in, "paperId") != std::to_string(exam->value("paper_id", 0LL)))
      return invalid("paperId is not this exam's paper");
    // Built from the exam's definition before the lock is taken, as it needs nothing from the
    // learner's record.
    std::set<long long> paper;
    for (const auto& q : DevElearningStore::listOf(*exam, "questions"))
      paper.insert(q.value("id", 0LL));
    const std::lock_guard lock(store_.mutex());
    auto& record = examRecord(uid, *exam);
    // A record is closed both before the first start and after a hand-in, so either case is
    // refused here.
    if (!record["open"].get<bool>())
      return Refusal{409, de::kFinished, "the exam is not in progress; its answers can no longer change"};
    // An empty list is accepted and leaves the record's answers as they were, so what earlier
    // saves stored still counts at the end.
    const auto entries = saveEntries(in.body, paper, true);
    if (!entries) return invalid("the body is no list of answers to this paper's questions");
    json echo = json::array();
    for (const auto& entry : *entries) {
      record["answers"][std::to_string(entry["question_id"].get<long long>())] = entry;
      echo.push_back({{"question_id", entry["question_id"]},
                      {"answer_time", de::dateText(de::nowMs(sessions_))},
                      {"answers", entry["answers"]}});
    }
    store_.save();
    return echo;
  }

  // Scores the open attempt, closes it and updates the lasting fields. Several lines compare with
  // values from earlier attempts, so their order matters.
  Answer examEnd(std::uint64_t uid, const In& in) {
    Refusal refusal;
    const json* exam = examOf(uid, in, refusal);
    if (!exam) return refusal;
    const std::lock_guard lock(store_.mutex());
    auto& record = examRecord(uid, *exam);
    // An exam handed in twice counts once: the second end answers the first result.
    if (!record["open"].get<bool>()) {
      // Every hand-in stores a result, so a closed record without one has never been handed in.
      if (!record.contains("result")) return Refusal{409, de::kFinished, "the exam was never started"};
      return record["result"];
    }
    double score = 0;
    bool written = false;
    for (const auto& q : DevElearningStore::listOf(*exam, "questions")) {
      const auto saved = record["answers"].value(std::to_string(q.value("id", 0LL)), json());
      const json* question = store_.question(q.value("id", 0LL));
      // A written answer waits for a marker: it scores nothing yet and the paper is not marked.
      if (question && question->value("type", 10) == kWrittenType) {
        // Set whether or not the learner wrote anything, so one written question in the paper is
        // enough to leave it unmarked.
        written = true;
        continue;
      }
      // An unanswered question is null and scores nothing; the test must come before "answers" is
      // read.
      if (question && !saved.is_null() && DevElearningStore::rightAnswer(*question, saved["answers"]))
        score += q.value("score", 0.0);
    }
    // A paper with a written question does not pass here, however high the rest scores: 80 points
    // against a pass score of 60 still give "is_pass" 0.
    const bool pass = !written && score >= exam->value("pass_score", 0.0);
    record["open"] = false;
    record["last"] = score;
    // The time the attempt took, from its start to its hand-in; the ranking shows the best
    // attempt's (the first of equal scores).
    const long long began = record.value("began", 0LL);
    // Whole seconds: a start at 10,000 ms and an end at 75,500 ms give 65. It is 0 for a record
    // without a start time or when the clock stands before the start.
    const long long cost = began > 0 ? std::max(0LL, (de::nowMs(sessions_) - began) / 1000) : 0;
    if (score > record["best"].get<double>()) record["best_cost"] = cost;
    // Must follow the line above, which compares the new score with the old best.
    record["best"] = std::max(record["best"].get<double>(), score);
    // The ranking counts the exam's hours in the period it was first passed in.
    if (pass && !record["passed"].get<bool>()) record["passed_at"] = de::nowMs(sessions_);
    // Must follow the line above, which needs the old flag to keep the time of the first pass.
    // Once true it stays true.
    record["passed"] = record["passed"].get<bool>() || pass;
    // Kept in the record so that a repeated end can answer it unchanged; the next attempt's
    // hand-in replaces it.
    record["result"] = {{"has_marked", written ? 0 : 1},
                        {"current_score", score},
                        {"can_resit_times", resitsLeft(*exam, record)},
                        {"is_pass", pass ? 1 : 0}};
    store_.save();
    return record["result"];
  }

 private:
  // Both are borrowed, not owned, so they must outlive the server's handlers.
  DevElearningStore& store_;
  DevSessions& sessions_;
};

}  // namespace

void DevElearningQuestionService::addRoutes(httplib::Server& server, DevElearningStore& store,
                                            DevSessions& sessions) {
  // Lives as long as the server's handlers, which hold it.
  auto service = std::make_shared<Service>(store, sessions);
  // Ties a path pattern to a method of the shared service; the handlers get the learner's id and
  // the request.
  const auto route = de::routesOf(server, service);
  // Each group matches one path segment: 1 is the project, 2 the target, 3 the course. The methods
  // read them by these numbers, so a group added or moved here changes what they see.
  const std::string exercise = "/v3/([^/]+)/([^/]+)/([^/]+)/exercise/";
  route(exercise + "status", [](Service& s, auto uid, const In& in) { return s.exerciseStatus(uid, in); });
  route(exercise + "start", [](Service& s, auto uid, const In& in) { return s.exerciseStart(uid, in); });
  route(exercise + "questionlist", [](Service& s, auto uid, const In& in) {
    return s.questionList(uid, in, in.matches[2], in.matches[3]);
  });
  route(exercise + "savebatch",
        [](Service& s, auto uid, const In& in) { return s.saveExerciseAnswers(uid, in); });
  route(exercise + "getbestrueslt", [](Service& s, auto uid, const In& in) { return s.bestResult(uid, in); });
  // Written out in full because it is under v6, while the shared prefix is v3; the groups keep the
  // same numbers.
  route("/v6/([^/]+)/([^/]+)/([^/]+)/exercise/finish",
        [](Service& s, auto uid, const In& in) { return s.finishExercise(uid, in); });
  // Only two groups here, project and target, so exam methods must not read a third; the exam is
  // named by "examId" instead.
  const std::string exam = "/v5/([^/]+)/([^/]+)/exam/";
  route(exam + "getuserexamlist",
        [](Service& s, auto uid, const In& in) { return s.examList(uid, in.matches[2]); });
  route(exam + "getonlineexaminfo", [](Service& s, auto uid, const In& in) { return s.examInfo(uid, in); });
  route(exam + "getofflineexaminfo",
        [](Service& s, auto uid, const In& in) { return s.offlineExamInfo(uid, in); });
  route(exam + "start", [](Service& s, auto uid, const In& in) { return s.examStart(uid, in); });
  route(exam + "getquestions", [](Service& s, auto uid, const In& in) { return s.examQuestions(uid, in); });
  route(exam + "saveanswers", [](Service& s, auto uid, const In& in) { return s.saveExamAnswers(uid, in); });
  route(exam + "end", [](Service& s, auto uid, const In& in) { return s.examEnd(uid, in); });
}
