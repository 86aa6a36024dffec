/*
 * Answers what a learner may study, has studied and has earned, from two JSON documents: seed_
 * holds the courses, trains and questions, state_ the learners' progress. The constructor fills
 * both, taking state_ from the saved file when there is one. Lookups hand out pointers into seed_,
 * which last only while seed_ stays unchanged. Hours start from the finish times in state_:
 * hoursIn turns them into a course's share, hoursInTrain adds the courses up, earnedInTrain adds
 * seeded and exam hours, and qualifiedIn compares the sum with what the train asks.
 */
#include "devbackend/elearning/DevElearningStore.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <iomanip>
#include <set>
#include <sstream>

#include "devbackend/DevStateFile.h"

namespace {

using json = nlohmann::json;

constexpr const char* kWhat = "e-learning state";
// When the seeded progress was made: 2026-01-05 09:00 UTC.
constexpr long long kSeededStudyMs = 1767603600000;

// The result points into the list, so the list must outlive it. Only integer ids match: an entry
// whose id is the text "12" or is missing is passed over, and of two entries with the same id the
// first wins.
const json* findById(const json& list, const char* key, long long id) {
  if (!list.is_array()) return nullptr;
  for (const auto& entry : list)
    if (entry.is_object() && entry.value(key, json()).is_number_integer() &&
        entry[key].get<long long>() == id)
      return &entry;
  return nullptr;
}

bool holds(const json& list, long long id) {
  if (!list.is_array()) return false;
  for (const auto& entry : list)
    if (entry.is_number_integer() && entry.get<long long>() == id) return true;
  return false;
}

// The name the answering screens show above a question of a type.
std::string typeTitle(int type) {
  switch (type) {
    case 10:
      return "单选题";
    case 15:
      return "多选题";
    case 18:
      return "不定项选择题";
    case 20:
      return "填空题";
    case 25:
      return "简答题";
    case 30:
      return "判断题";
    case 50:
      return "组合题";
    default:
      return "";
  }
}

}  // namespace

DevElearningStore::DevElearningStore(const DevSeed& seed, std::filesystem::path statePath)
    : organisation_(seed.orgId), departments_(seed.nodes), statePath_(std::move(statePath)) {
  for (const auto& user : seed.users)
    names_.emplace_back(user.uid, user.nickName.empty() ? user.loginName : user.nickName);
  // With exceptions switched off, text that is no JSON parses to a discarded value, which is no
  // object. That and an empty text both leave seed_ an empty object, so the lookups below find
  // nothing instead of throwing.
  const auto parsed = seed.elearning.empty() ? json::object() : json::parse(seed.elearning, nullptr, false);
  seed_ = parsed.is_object() ? parsed : json::object();
  project_ = seed_.value("project", std::string());
  // A saved state wins over the seed: the seeded progress is copied only when nothing was loaded,
  // so a later change to it has no effect while the state file exists.
  if (auto saved = DevStateFile::load(statePath_, kWhat, kStateVersion)) {
    state_ = std::move(*saved);
    // Readers call value() on these parts, which throws on anything but an object, so a wrong type
    // is reported here with the part's name.
    for (const char* part : {"finished", "attempts", "exercise_best", "exams"})
      if (!state_.value(part, json::object()).is_object())
        throw DevStateFile::unreadable(statePath_, kWhat, std::string("\"") + part + "\" is no object");
  } else {
    state_ = {{"version", kStateVersion},
              {"finished", json::object()},
              {"attempts", json::object()},
              {"exercise_best", json::object()},
              {"exams", json::object()}};
    // The seeded progress: the resources each learner has finished.
    const json progress = seed_.value("progress", json::object());
    for (const auto& [uid, resources] : progress.items())
      for (const auto& id : resources)
        if (id.is_number_integer())
          state_["finished"][uid][std::to_string(id.get<long long>())] = kSeededStudyMs;
  }
}

std::string DevElearningStore::nameOf(std::uint64_t uid) const {
  for (const auto& [id, name] : names_)
    if (id == uid) return name;
  return {};
}

// The uid is appended directly, so logoBase_ has to bring its own separator: "img/" and uid 7 give
// "img/7.jpg".
std::string DevElearningStore::logoOf(std::uint64_t uid) const {
  return logoBase_.empty() ? std::string() : logoBase_ + std::to_string(uid) + ".jpg";
}

std::vector<std::uint64_t> DevElearningStore::users() const {
  std::vector<std::uint64_t> out;
  for (const auto& [id, name] : names_)
    out.push_back(id);
  return out;
}

const DevElearningStore::json* DevElearningStore::course(long long id) const {
  // seed_ is const here, and operator[] on a const object must not be given a missing key, hence
  // the check first.
  if (!seed_.contains("courses")) return nullptr;
  return findById(seed_["courses"], "id", id);
}

const DevElearningStore::json* DevElearningStore::train(long long targetId) const {
  if (!seed_.contains("trains")) return nullptr;
  return findById(seed_["trains"], "target_id", targetId);
}

const DevElearningStore::json* DevElearningStore::job(long long id) const {
  if (!seed_.contains("jobs")) return nullptr;
  return findById(seed_["jobs"], "id", id);
}

const DevElearningStore::json* DevElearningStore::question(long long id) const {
  if (!seed_.contains("questions")) return nullptr;
  return findById(seed_["questions"], "id", id);
}

// Flattens the sections in order. The pointers lead into the given course, so it must not be a
// temporary.
std::vector<const DevElearningStore::json*> DevElearningStore::resourcesOf(const json& course) {
  std::vector<const json*> out;
  for (const auto& section : listOf(course, "sections"))
    if (section.is_object() && section.contains("resources") && section["resources"].is_array())
      for (const auto& resource : section["resources"])
        if (resource.is_object()) out.push_back(&resource);
  return out;
}

const DevElearningStore::json* DevElearningStore::resource(long long id, const json** holder) const {
  if (!seed_.contains("courses")) return nullptr;
  for (const auto& c : seed_["courses"])
    for (const json* r : resourcesOf(c))
      if (r->value("id", 0LL) == id) {
        // The holder is written only on a hit; after a nullptr result the caller's variable still
        // has its old value.
        if (holder) *holder = &c;
        return r;
      }
  return nullptr;
}

const DevElearningStore::json* DevElearningStore::exam(const json& train, long long examId) const {
  return train.contains("exams") ? findById(train["exams"], "exam_id", examId) : nullptr;
}

// A given score marks the row of a scored paper: only then are the points and the top-level
// explanation added. The question must have an "id", which one found through question() has.
DevElearningStore::json DevElearningStore::questionRow(const json& q, std::optional<double> score) {
  const int type = q.value("type", 10);
  json row = {{"id", q["id"]},
              {"complex_body", q.value("body", "")},
              {"base_question_type", type},
              {"subject_question_type_title", q.value("type_title", typeTitle(type))},
              {"completion_seconds", q.value("seconds", 60)},
              {"sub_questions", json::array({{{"body", q.value("body", "")},
                                              {"base_question_type", type},
                                              {"options", listOf(q, "options")},
                                              {"answer", q.value("answer", "")},
                                              {"explanation", q.value("explanation", "")}}})}};
  if (score) {
    row["scores"] = *score;
    row["complex_explanation"] = q.value("explanation", "");
  }
  return row;
}

// Sorting makes the order of choices irrelevant: ["C", "A"], ["A", "C"] and "CA" all become "AC".
// It sorts single bytes, so the result serves for comparing and not for display. Entries that are
// no strings are skipped.
std::string DevElearningStore::joinedAnswer(const json& answers) {
  std::string out;
  if (answers.is_string()) out = answers.get<std::string>();
  if (answers.is_array())
    for (const auto& a : answers)
      if (a.is_string()) out += a.get<std::string>();
  std::sort(out.begin(), out.end());
  return out;
}

// The whole set has to match: for "AC", a given "CA" is right, while "A" alone is wrong. An empty
// answer is wrong even where the question has no seeded answer, since two empty strings would
// otherwise be equal.
bool DevElearningStore::rightAnswer(const json& question, const json& answers) {
  std::string expected = question.value("answer", "");
  std::sort(expected.begin(), expected.end());
  const std::string given = joinedAnswer(answers);
  return !given.empty() && given == expected;
}

bool DevElearningStore::exerciseAnswerRight(const json& question, const json& answers) {
  const int type = question.value("type", 10);
  // Fill-in and short-answer questions are not compared with the seeded text: the given answer
  // must join to exactly "1". So ["1"] is right, and ["1", "1"], which joins to "11", is wrong.
  if (type == 20 || type == 25) return joinedAnswer(answers) == "1";
  return rightAnswer(question, answers);
}

const DevElearningStore::json& DevElearningStore::listOf(const json& object, const char* key) {
  // Static, so that the reference returned for a missing or wrongly typed list stays valid.
  // Otherwise the reference leads into the object passed in, which must outlive it.
  static const json kNone = json::array();
  if (!object.is_object()) return kNone;
  const auto found = object.find(key);
  return found != object.end() && found->is_array() ? *found : kNone;
}

bool DevElearningStore::enrolled(std::uint64_t uid, long long targetId) const {
  const json* t = train(targetId);
  if (!t) return false;
  // A seeded learner belongs to the train whatever an enrolment record says; the status counts
  // only for the others.
  if (t->value("learners", json::object()).contains(std::to_string(uid))) return true;
  const json mine = enrolment(uid, targetId);
  const auto status = mine.is_object() ? mine.value("status", -1) : -1;
  return status == kEnrolled || status == kEnrolledAndPaid;
}

// Returns a copy, so the caller can read it after the lock is released. Null means no record for
// this learner or target.
DevElearningStore::json DevElearningStore::enrolment(std::uint64_t uid, long long targetId) const {
  const std::lock_guard lock(mutex_);
  const auto& all = state_.value("enrolments", json::object());
  const auto target = all.find(std::to_string(targetId));
  if (target == all.end()) return nullptr;
  const auto mine = target->find(std::to_string(uid));
  return mine == target->end() ? json() : *mine;
}

double DevElearningStore::baseHours(std::uint64_t uid, const json& train) {
  const auto learners = train.value("learners", json::object());
  const auto hours = learners.find(std::to_string(uid));
  return hours != learners.end() && hours->is_number() ? hours->get<double>() : 0.0;
}

bool DevElearningStore::reachable(std::uint64_t uid, long long targetId, long long courseId) const {
  const json* c = course(courseId);
  if (!c) return false;
  // An open course is studied under target 0, or under a number that names no train (the
  // recommendations open theirs under 2); a train's courses only by the train's learners.
  if (targetId == 0 || !train(targetId)) return c->value("open", false);
  // Under a real train the course's "open" flag is not asked: an open course that the train does
  // not list is refused even to its learners.
  return enrolled(uid, targetId) && holds(listOf(*train(targetId), "courses"), courseId);
}

// The same rule as reachable without the learner: it tells whether the course belongs under the
// target, not whether someone may study it.
bool DevElearningStore::listed(long long targetId, long long courseId) const {
  const json* c = course(courseId);
  if (!c) return false;
  if (targetId == 0 || !train(targetId)) return c->value("open", false);
  return holds(listOf(*train(targetId), "courses"), courseId);
}

bool DevElearningStore::finished(std::uint64_t uid, long long resourceId) const {
  const std::lock_guard lock(mutex_);
  const auto& learner = state_["finished"].value(std::to_string(uid), json::object());
  return learner.contains(std::to_string(resourceId));
}

long long DevElearningStore::finishedMs(std::uint64_t uid, long long resourceId) const {
  const std::lock_guard lock(mutex_);
  const auto at = state_.value("finished", json::object())
                      .value(std::to_string(uid), json::object())
                      .value(std::to_string(resourceId), json());
  return at.is_number_integer() ? at.get<long long>() : 0;
}

// Changes memory only and takes no lock: the caller has to hold mutex_ and call save() afterwards,
// or the finish is lost on a restart.
void DevElearningStore::markFinished(std::uint64_t uid, long long resourceId, long long atMs) {
  // A resource is finished once: passing it again (an exercise handed in anew) moves no date.
  auto& at = state_["finished"][std::to_string(uid)][std::to_string(resourceId)];
  // operator[] has just created a missing entry as null, so null means a first finish.
  if (at.is_null()) at = atMs;
}

// Unlike a finish, each new view replaces the time before it. A fresh state has no "viewed" part;
// operator[] creates it on the first view, which is why readers ask for it with a default.
void DevElearningStore::markViewed(std::uint64_t uid, long long resourceId, long long atMs) {
  state_["viewed"][std::to_string(uid)][std::to_string(resourceId)] = atMs;
}

long long DevElearningStore::lastViewMs(std::uint64_t uid, long long resourceId) const {
  const std::lock_guard lock(mutex_);
  // A resource studied again after its finish was last viewed then: the finish is only the
  // latest time when nothing was reported since.
  long long latest = 0;
  for (const char* part : {"finished", "viewed"}) {
    const auto& learner = state_.value(part, json::object()).value(std::to_string(uid), json::object());
    const auto at = learner.value(std::to_string(resourceId), json());
    if (at.is_number_integer()) latest = std::max(latest, at.get<long long>());
  }
  return latest;
}

const DevElearningStore::json* DevElearningStore::lastStudiedCourse(
    std::uint64_t uid, const json& courseIds, const std::function<bool(long long)>& since) const {
  // hoursIn and lastViewMs lock mutex_ again below while it is held here, so it has to be a
  // recursive mutex; a plain one would deadlock.
  const std::lock_guard lock(mutex_);
  const json* latest = nullptr;
  const json* withHours = nullptr;
  long long latestAt = 0;
  for (const auto& id : courseIds) {
    if (!id.is_number_integer()) continue;
    const json* c = course(id.get<long long>());
    if (!c) continue;
    // A fallback for finishes without a usable time: hoursIn counts an entry whatever its value,
    // lastViewMs only integer times. With a time filter there is no fallback, as such a course
    // could not be shown to meet it.
    if (!since && hoursIn(uid, *c) > 0) withHours = c;
    // Only a strictly later time replaces the choice, so on a tie the course earlier in courseIds
    // stays.
    for (const json* r : resourcesOf(*c))
      if (const auto at = lastViewMs(uid, r->value("id", 0LL)); at > latestAt && (!since || since(at))) {
        latestAt = at;
        latest = c;
      }
  }
  return latest ? latest : withHours;
}

long long DevElearningStore::studySeconds(std::uint64_t uid) const {
  const std::lock_guard lock(mutex_);
  // The colon keeps learners apart: without it, uid 1 would also collect the entries of "12:7".
  const std::string prefix = std::to_string(uid) + ":";
  long long seconds = 0;
  // A named copy, because items() only refers to its object; looping over a temporary would leave
  // it dangling. The same holds for the part read next.
  const json reading = state_.value("reading", json::object());
  for (const auto& [key, read] : reading.items())
    if (key.rfind(prefix, 0) == 0 && read.is_object()) seconds += read.value("seconds", 0LL);
  const json watching = state_.value("watched", json::object());
  for (const auto& [key, watched] : watching.items())
    if (key.rfind(prefix, 0) == 0 && watched.is_number_integer()) seconds += watched.get<long long>();
  return seconds;
}

// Counts distinct UTC days: whole-number division puts every time of one day on the same number,
// so the seeded 1767603600000 gives day 20458. A resource adds at most two days, its finish and
// its latest view.
long long DevElearningStore::studyDays(std::uint64_t uid) const {
  const std::lock_guard lock(mutex_);
  constexpr long long kDayMs = 24LL * 3600 * 1000;
  std::set<long long> days;
  for (const char* part : {"finished", "viewed"}) {
    const json learner = state_.value(part, json::object()).value(std::to_string(uid), json::object());
    for (const auto& [resource, at] : learner.items())
      if (at.is_number_integer() && at.get<long long>() > 0) days.insert(at.get<long long>() / kDayMs);
  }
  return static_cast<long long>(days.size());
}

namespace {

// "YYYY-MM-DDTHH:MM:SS" (UTC) in ms; 0 when the text is no such time.
long long isoMs(const std::string& text) {
  std::tm tm{};
  std::istringstream in(text);
  in >> std::get_time(&tm, "%Y-%m-%dT%H:%M:%S");
  // Reading stops after the seconds, so an offset behind them neither fails nor shifts the time.
  if (in.fail()) return 0;
  // timegm takes the fields as UTC, where mktime would apply the host's time zone:
  // "1970-01-02T00:00:00" gives 86400000.
  return static_cast<long long>(timegm(&tm)) * 1000;
}

}  // namespace

// 0 stands for no end, and the callers here test for it before comparing.
long long DevElearningStore::endMs(const json& train) {
  return isoMs(train.value("end_time", ""));
}

bool DevElearningStore::takesEnrolmentAt(const json& train, long long nowMs) {
  const auto enrolment = train.find("enrolment");
  if (enrolment == train.end() || !enrolment->is_object()) return false;
  const long long end = endMs(train);
  if (end > 0 && nowMs > end) return false;
  const long long opens = isoMs(enrolment->value("begin", ""));
  const long long closes = isoMs(enrolment->value("end", ""));
  // Both limits are inclusive. A missing begin reads as 0 and so has long passed; a missing end
  // leaves enrolment open until the train itself ends.
  return nowMs >= opens && (closes == 0 || nowMs <= closes);
}

double DevElearningStore::hoursIn(std::uint64_t uid, const json& course, long long sinceMs,
                                  long long untilMs) const {
  const auto resources = resourcesOf(course);
  // Also keeps the division below from dividing by zero.
  if (resources.empty()) return 0;
  const std::lock_guard lock(mutex_);
  const auto learner = state_.value("finished", json::object()).value(std::to_string(uid), json::object());
  std::size_t done = 0;
  for (const json* r : resources) {
    const auto at = learner.find(std::to_string(r->value("id", 0LL)));
    if (at == learner.end()) continue;
    if (sinceMs > 0 && !(at->is_number_integer() && at->get<long long>() >= sinceMs)) continue;
    // Work finished after the limit does not count, except the seeded progress: its one made-up
    // date would otherwise wipe it out in trains that ended earlier.
    if (untilMs > 0 && at->is_number_integer() && at->get<long long>() > untilMs &&
        at->get<long long>() != kSeededStudyMs)
      continue;
    ++done;
  }
  // Each resource weighs the same, whatever its length: one of three done in a course of 2 hours
  // is 0.667, rounded to 0.7.
  const double hours =
      course.value("course_hour", 0.0) * static_cast<double>(done) / static_cast<double>(resources.size());
  return std::round(hours * 10) / 10;
}

// Adds hours already rounded per course, so three courses at 0.667 give 2.1 and not 2.0. Resources
// finished after the train's end are left out.
double DevElearningStore::hoursInTrain(std::uint64_t uid, const json& train, long long sinceMs) const {
  double hours = 0;
  for (const auto& id : listOf(train, "courses"))
    if (const json* c = id.is_number_integer() ? course(id.get<long long>()) : nullptr)
      hours += hoursIn(uid, *c, sinceMs, endMs(train));
  return hours;
}

// One passed exam is enough. Records are keyed by learner and exam, such as "7:31" for uid 7 and
// exam 31.
bool DevElearningStore::passedExamOf(std::uint64_t uid, const json& train) const {
  const std::lock_guard lock(mutex_);
  const auto records = state_.value("exams", json::object());
  for (const auto& exam : listOf(train, "exams")) {
    const auto key = std::to_string(uid) + ":" + std::to_string(exam.value("exam_id", 0LL));
    if (records.value(key, json::object()).value("passed", false)) return true;
  }
  return false;
}

double DevElearningStore::earnedInTrain(std::uint64_t uid, const json& train, long long sinceMs) const {
  // Without a start any pass counts; with one, an undated pass has time 0 and falls outside the
  // period.
  const bool examInPeriod = sinceMs <= 0 || examPassedMs(uid, train) >= sinceMs;
  const double exam = passedExamOf(uid, train) && examInPeriod ? train.value("exam_hour", 0.0) : 0.0;
  // Seeded hours carry no date of their own, so they are treated as earned at the time of the
  // seeded progress.
  const double base = sinceMs <= 0 || kSeededStudyMs >= sinceMs ? baseHours(uid, train) : 0.0;
  return base + hoursInTrain(uid, train, sinceMs) + exam;
}

// Gives the earliest dated pass, so a later pass in another exam does not move the train's exam
// hours into a newer period. 0 means no pass or none with a date.
long long DevElearningStore::examPassedMs(std::uint64_t uid, const json& train) const {
  const std::lock_guard lock(mutex_);
  const auto records = state_.value("exams", json::object());
  long long first = 0;
  for (const auto& exam : listOf(train, "exams")) {
    const auto record =
        records.value(std::to_string(uid) + ":" + std::to_string(exam.value("exam_id", 0LL)), json::object());
    if (!record.value("passed", false)) continue;
    const long long at = record.value("passed_at", 0LL);
    if (at > 0 && (first == 0 || at < first)) first = at;
  }
  return first;
}

double DevElearningStore::projectHours(std::uint64_t uid, long long sinceMs) const {
  const std::lock_guard lock(mutex_);
  double hours = 0;
  // Goes over the courses and not over the trains' lists, so a course shared by two trains is
  // counted once. No train's end is applied here, so this can exceed the sum of the trains.
  for (const auto& course : listOf(seed_, "courses"))
    hours += hoursIn(uid, course, sinceMs);
  for (const auto& train : listOf(seed_, "trains")) {
    if (!enrolled(uid, train.value("target_id", 0LL))) continue;
    if (sinceMs <= 0 || kSeededStudyMs >= sinceMs) hours += baseHours(uid, train);
    if (passedExamOf(uid, train) && (sinceMs <= 0 || examPassedMs(uid, train) >= sinceMs))
      hours += train.value("exam_hour", 0.0);
  }
  return std::round(hours * 100) / 100;
}

bool DevElearningStore::qualifiedIn(std::uint64_t uid, const json& train) const {
  const double asked = train.value("train_hour", 0.0);
  // The tiny margin absorbs floating-point error: 0.7 + 0.1 comes out just below 0.8 and would
  // miss a requirement of 0.8. A train that asks for no hours qualifies nobody.
  return asked > 0 && earnedInTrain(uid, train) + 1e-9 >= asked &&
         (!train.contains("exams") || passedExamOf(uid, train));
}

// Hands over the whole state_ without locking, so the caller has to keep mutex_ from the change
// until this returns.
void DevElearningStore::save() const {
  DevStateFile::save(statePath_, state_, kWhat);
}
