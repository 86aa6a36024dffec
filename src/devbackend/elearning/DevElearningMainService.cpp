#include "devbackend/elearning/DevElearningMainService.h"

#include <algorithm>
#include <deque>
#include <map>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <utility>

#include "devbackend/DevAvatars.h"
#include "devbackend/DevUserCenter.h"
#include "devbackend/elearning/DevElearningDocumentService.h"
#include "devbackend/elearning/DevElearningHttp.h"
#include "devbackend/elearning/DevElearningMediaHost.h"
#include "devbackend/elearning/DevElearningQaService.h"
#include "devbackend/elearning/DevElearningQuestionService.h"
#include "devbackend/elearning/DevElearningTrainingService.h"
#include "devbackend/elearning/DevElearningVideoService.h"

namespace {

using json = nlohmann::json;
using dev_request::Answer;
using dev_request::Refusal;
namespace de = dev_elearning;

Refusal notEnrolled() {
  return {403, de::kNotEnrolled, "the learner is not in this train"};
}

Refusal noSuchTrain() {
  return {404, de::kNotFound, "no such train"};
}

}  // namespace

struct DevElearningMainService::Impl {
  DevElearningStore& store;
  DevSessions& sessions;
  DevHttpServer http;
  mutable std::mutex mutex;
  std::map<std::pair<std::uint64_t, long long>, int> reports;
  std::string avatarHost;                 // the content service that keeps the avatars
  std::deque<nlohmann::json> playErrors;  // the newest kMaxPlayErrors
  std::vector<Feedback> feedback;         // the newest kMaxFeedback

  Impl(DevElearningStore& s, DevSessions& ss) : store(s), sessions(ss) {}

  // Runs `answer` for the signed-in learner of the request's project and sends what it gives.
  template <class F>
  void serve(const httplib::Request& in, httplib::Response& out, F answer) {
    const auto uid = de::learner(store, sessions, in, out, in.matches[1]);
    if (uid == 0) return;
    de::reply(sessions, out, de::keptOnce(store, uid, in, [&] { return answer(uid); }));
  }
  // The train of a path part the learner is in.
  const json* trainOf(std::uint64_t uid, const std::string& target) const {
    const auto id = de::whole(target);
    return id && store.enrolled(uid, *id) ? store.train(*id) : nullptr;
  }
  // The train of a path part anyone signed in browses, joined or not.
  const json* browsedTrain(const std::string& target) const {
    const auto id = de::whole(target);
    return id ? store.browsable(*id) : nullptr;
  }
  // The course of a path part the learner may study under the target of another.
  const json* courseOf(std::uint64_t uid, const std::string& target, const std::string& course) const {
    const auto t = de::whole(target);
    const auto c = de::whole(course);
    return t && c && store.reachable(uid, *t, *c) ? store.course(*c) : nullptr;
  }

  Answer trainList(std::uint64_t uid) const {
    json list = json::array();
    const std::lock_guard lock(store.mutex());
    for (const auto& train : DevElearningStore::listOf(store.seed(), "trains")) {
      if (!store.enrolled(uid, train.value("target_id", 0LL))) continue;
      // 0 learning, 1 qualified: every hour the train asks is earned.
      const double hours = store.earnedInTrain(uid, train);
      const double asked = train.value("train_hour", 0.0);
      list.push_back({{"id", train["target_id"]},
                      {"target_id", train["target_id"]},
                      {"name", train.value("name", "")},
                      {"end_time", train.value("end_time", "")},
                      {"status", store.qualifiedIn(uid, train) ? 1 : 0},
                      {"train_hour", asked},
                      {"user_hour", hours}});
    }
    return list;
  }

  // A visit to a train's screen is counted whether the learner joined it or only looks.
  Answer loginLog(std::uint64_t uid, const std::string& target) {
    const json* train = browsedTrain(target);
    if (!train) return noSuchTrain();
    const std::lock_guard lock(mutex);
    ++reports[{uid, (*train)["target_id"].get<long long>()}];
    return json{{"result", 1}};
  }

  // The learner's hours in a train against what it asks, as the progress call answers them.
  Answer progress(std::uint64_t uid, const std::string& target) const {
    const json* train = trainOf(uid, target);
    if (!train) return notEnrolled();
    double requiredHours = 0, optionalHours = 0, userRequired = 0, userOptional = 0;
    const std::lock_guard lock(store.mutex());
    for (const auto& id : DevElearningStore::listOf(*train, "courses")) {
      const json* course = store.course(id.get<long long>());
      if (!course) continue;
      const bool required = course->value("course_type", 0) == 0;
      (required ? requiredHours : optionalHours) += course->value("course_hour", 0.0);
      (required ? userRequired : userOptional) += store.hoursIn(uid, *course);
    }
    const bool examPassed = store.passedExamOf(uid, *train);
    const double examHours = train->value("exam_hour", 0.0);
    // The hours the learner has beside the listed courses count as required ones: the parts add
    // up to the whole, as the screens that show both read them.
    userRequired += DevElearningStore::baseHours(uid, *train);
    const double earned = store.earnedInTrain(uid, *train);
    const bool passed = store.qualifiedIn(uid, *train);
    return json{{"id", (*train)["target_id"]},
                {"target_id", (*train)["target_id"]},
                {"name", train->value("name", "")},
                {"status", 0},
                {"end_time", train->value("end_time", "")},
                {"train_has_exam", train->contains("exams") ? 1 : 0},
                {"train_hour", train->value("train_hour", 0.0)},
                {"train_required_course_hour", requiredHours},
                {"train_optional_course_hour", optionalHours},
                {"train_exam_pass_hour", examHours},
                {"user_required_hour", userRequired},
                {"user_optional_hour", userOptional},
                {"user_exam_hour", examPassed ? examHours : 0.0},
                {"user_hour", earned},
                {"user_certificate_number", passed ? "DEV-" + target + "-" + std::to_string(uid) : ""},
                {"user_train_passed", passed ? 1 : 0},
                {"exam_passed", examPassed ? 1 : 0}};
  }

  Answer courseList(std::uint64_t uid, const std::string& target) const {
    // A number that names no train is the open courses' target (the open courses' screens leave
    // 2): its courses are the open ones, which anyone studies, asks about and writes notes on.
    const auto number = de::whole(target);
    const bool open = number && (*number == 0 || !store.train(*number));
    // A train's syllabus with the learner's hours shows before he joins (none yet, then).
    const json* train = open ? nullptr : browsedTrain(target);
    if (!open && !train) return noSuchTrain();
    json ids = json::array();
    if (train) ids = DevElearningStore::listOf(*train, "courses");
    for (const auto& c : open ? DevElearningStore::listOf(store.seed(), "courses") : json::array())
      if (c.value("open", false)) ids.push_back(c["id"]);
    json list = json::array();
    const std::lock_guard lock(store.mutex());
    for (const auto& id : ids) {
      const json* course = store.course(id.get<long long>());
      if (!course) continue;
      long long last = 0;
      bool all = true;
      for (const json* r : DevElearningStore::resourcesOf(*course)) {
        const auto rid = r->value("id", 0LL);
        all = all && store.finished(uid, rid);
        last = std::max(last, store.lastViewMs(uid, rid));
      }
      list.push_back({{"id", (*course)["id"]},
                      {"name", course->value("title", "")},
                      {"course_hour", course->value("course_hour", 0.0)},
                      {"user_hour", store.hoursIn(uid, *course)},
                      {"unit_id", (*course)["id"]},
                      {"course_type", course->value("course_type", 0)},
                      {"summary", course->value("description", "")},
                      {"logo_url", course->value("logo_url", "")},
                      {"last_learn_time", last > 0 ? de::dateText(last) : ""},
                      {"course_have_medal", 0},
                      {"auth_state", all ? 1 : 0},
                      {"medal_date", ""}});
    }
    return list;
  }

  // One resource as a catalogue row; `record` adds the learner's last view and medal. The seed
  // counts kinds as the briefs do (1 video, 2 document, 3 exercise); a catalogue names an
  // exercise 4, the type the course home opens as an exercise.
  static constexpr int kResourceNotStudied = 1, kResourceFinished = 3;
  // How the service writes a medal date it does not have.
  static constexpr const char* kNoMedalDate = "/Date(43200000)/";
  json resourceRow(std::uint64_t uid, const json& resource, bool record) const {
    const auto id = resource.value("id", 0LL);
    const int type = resource.value("type", 1);
    json row = {{"id", id},
                {"title", resource.value("title", "")},
                {"type", type == 3 ? 4 : type},
                // A document's figure in the catalogue row is its number of pages.
                {"duration", type == 2 ? resource.value("pages", 1) : resource.value("duration", 0)},
                {"rated_seconds", resource.value("rated_seconds", 0)},
                // An exercise's size is its number of questions, which the practice panel shows.
                {"size", type == 3 ? static_cast<long long>(resource.value("questions", json::array()).size())
                                   : resource.value("size", 0LL)},
                // As the service names a resource's state: 1 not yet studied, 3 finished.
                {"status", store.finished(uid, id) ? kResourceFinished : kResourceNotStudied}};
    if (record) {
      const auto last = store.lastViewMs(uid, id);
      row["last_view_time"] = last > 0 ? de::dateText(last) : "";
      // A finished resource carries its medal, dated when it was first finished: its finish
      // date stays however often it is studied again, while its last view moves.
      const auto finishedAt = store.finishedMs(uid, id);
      row["medal_history"] =
          store.finished(uid, id)
              ? json{{"title", resource.value("title", "")},
                     {"medal_date", finishedAt > 0 ? de::dateText(finishedAt) : kNoMedalDate},
                     {"auth_state", 1}}
              : json(nullptr);
    }
    return row;
  }
  json catalogue(std::uint64_t uid, const json& course, bool record) const {
    json list = json::array();
    const std::lock_guard lock(store.mutex());
    for (const auto& section : DevElearningStore::listOf(course, "sections")) {
      json resources = json::array();
      for (const auto& resource : DevElearningStore::listOf(section, "resources"))
        resources.push_back(resourceRow(uid, resource, record));
      json node = {{"catalog_id", section.value("catalog_id", 0LL)},
                   {"title", section.value("title", "")},
                   {"children", json::array()},
                   {"resources", resources}};
      if (!record) node["unit_id"] = course["id"];
      list.push_back(std::move(node));
    }
    return list;
  }

  // The table of contents of a course the target lists, to a learner not yet in the train too:
  // the course home shows it and, on a tap, says to enrol first; studying a resource is refused.
  Answer catalogAll(std::uint64_t uid, const std::string& target, const std::string& course) const {
    const auto t = de::whole(target);
    const auto id = de::whole(course);
    const json* c = t && id && store.listed(*t, *id) ? store.course(*id) : nullptr;
    if (!c) return Refusal{403, de::kNotEnrolled, "the target does not list this course"};
    return catalogue(uid, *c, false);
  }

  // The learner's record of a course he reaches through an open course or one of his trains.
  Answer studyRecord(std::uint64_t uid, const httplib::Request& in, const std::string& course) const {
    const std::string asked = de::field(in, "queryUserid");
    if (!asked.empty() && asked != std::to_string(uid))
      return Refusal{403, de::kNotYours, "a learner reads only his own study record"};
    if (!de::field(in, "uid").empty() && asked.empty())
      return Refusal{403, de::kNotYours, "a learner reads only his own study record"};
    const auto id = de::whole(course);
    const json* c = id ? store.course(*id) : nullptr;
    bool reachable = c && store.reachable(uid, 0, *id);
    for (const auto& train : DevElearningStore::listOf(store.seed(), "trains"))
      reachable = reachable || (c && store.reachable(uid, train.value("target_id", 0LL), *id));
    if (!reachable) return Refusal{403, de::kNotEnrolled, "the learner cannot study this course"};
    return catalogue(uid, *c, true);
  }

  // The learner's hours in a course against what it asks ("queryUserid" or "uid" only himself).
  Answer courseHours(std::uint64_t uid, const httplib::Request& in) const {
    const std::string asked = de::field(in, "queryUserid");
    if ((!asked.empty() && asked != std::to_string(uid)) || (asked.empty() && !de::field(in, "uid").empty()))
      return Refusal{403, de::kNotYours, "a learner reads only his own hours"};
    const auto id = de::wholeField(in, "courseId");
    const json* course = id ? store.course(*id) : nullptr;
    bool reachable = course && store.reachable(uid, 0, *id);
    for (const auto& train : DevElearningStore::listOf(store.seed(), "trains"))
      reachable = reachable || (course && store.reachable(uid, train.value("target_id", 0LL), *id));
    if (!reachable) return Refusal{403, de::kNotEnrolled, "the learner cannot study this course"};
    const std::lock_guard lock(store.mutex());
    return json{{"img", course->value("logo_url", "")},
                {"user_hour", store.hoursIn(uid, *course)},
                {"course_hour", course->value("course_hour", 0.0)}};
  }

  Answer reportStat(std::uint64_t uid, const std::string& target, const std::string& course) const {
    if (!courseOf(uid, target, course))
      return Refusal{403, de::kNotEnrolled, "the learner cannot study this course here"};
    return json{{"result", 1}};
  }

  // The log host's intake: like a log server it takes reports without a sign-in, JSON objects only.
  void playError(const httplib::Request& in, httplib::Response& out) {
    auto report = json::parse(in.body, nullptr, false);
    if (!report.is_object())
      return DevHttp::refuse(out, 400, de::kInvalid, "a report is one JSON object", sessions.now());
    {
      const std::lock_guard lock(mutex);
      playErrors.push_back(std::move(report));
      if (playErrors.size() > kMaxPlayErrors) playErrors.pop_front();
    }
    DevHttp::answer(out, 200, {{"result", 1}});
  }

  // A learner's suggestion: {"content": text of at most kMaxFeedbackLength UTF-8 bytes, not blank;
  // "contact": {"plain": text}, optional}.
  Answer takeFeedback(std::uint64_t uid, const httplib::Request& in) {
    const auto record = json::parse(in.body, nullptr, false);
    if (!record.is_object() || !record.contains("content") || !record["content"].is_string())
      return Refusal{400, de::kInvalid, "feedback is {\"content\": text, \"contact\": {\"plain\": text}}"};
    const std::string content = record["content"].get<std::string>();
    if (content.find_first_not_of(" \t\r\n") == std::string::npos || content.size() > kMaxFeedbackLength)
      return Refusal{400, de::kInvalid, "the suggestion is empty or too long"};
    std::string contact;
    if (record.contains("contact")) {
      const auto& given = record["contact"];
      if (!given.is_object() || !given.value("plain", json()).is_string())
        return Refusal{400, de::kInvalid, "the contact is {\"plain\": text}"};
      contact = given["plain"].get<std::string>();
    }
    const std::lock_guard lock(mutex);
    feedback.push_back({uid, content, contact});
    if (feedback.size() > kMaxFeedback) feedback.erase(feedback.begin());
    return json{{"result", 1}};
  }

  // --- Certifications: a course's badge is earned once every resource of it is studied ---

  // Whether a query names the signed-in learner ("queryuid" absent or his id).
  static bool asksForHimself(std::uint64_t uid, const httplib::Request& in) {
    const std::string asked = de::field(in, "queryuid");
    return asked.empty() || asked == std::to_string(uid);
  }
  // The courses the learner reaches: his trains' and the open ones.
  std::vector<const json*> reachableCourses(std::uint64_t uid) const {
    std::vector<const json*> out;
    for (const auto& course : DevElearningStore::listOf(store.seed(), "courses")) {
      const auto id = course.value("id", 0LL);
      bool reachable = store.reachable(uid, 0, id);
      for (const auto& train : DevElearningStore::listOf(store.seed(), "trains"))
        reachable = reachable || store.reachable(uid, train.value("target_id", 0LL), id);
      if (reachable) out.push_back(&course);
    }
    return out;
  }
  json badgeRow(const std::string& title, const std::string& courseTitle, long long got, long long of) const {
    return {{"title", title},
            {"get_count", got},
            {"max_count", of},
            {"img", ""},
            {"course_title", courseTitle},
            {"auth_state", got >= of && of > 0 ? 1 : 0},
            {"mark", ""},
            {"success", got >= of && of > 0 ? "1" : "0"}};
  }
  Answer badgeCourses(std::uint64_t uid, const httplib::Request& in) const {
    if (!asksForHimself(uid, in))
      return Refusal{403, de::kNotYours, "a learner reads only his own certifications"};
    json items = json::array();
    const std::lock_guard lock(store.mutex());
    for (const json* course : reachableCourses(uid)) {
      long long got = 0, of = 0;
      for (const auto& section : DevElearningStore::listOf(*course, "sections")) {
        ++of;
        const auto& resources = DevElearningStore::listOf(section, "resources");
        if (std::all_of(resources.begin(), resources.end(),
                        [&](const json& r) { return store.finished(uid, r.value("id", 0LL)); }))
          ++got;
      }
      items.push_back(badgeRow(course->value("title", ""), course->value("title", ""), got, of));
    }
    return json{{"total_count", items.size()}, {"items", items}};
  }
  Answer badgesOfCourse(std::uint64_t uid, const httplib::Request& in) const {
    if (!asksForHimself(uid, in))
      return Refusal{403, de::kNotYours, "a learner reads only his own certifications"};
    const auto id = de::wholeField(in, "courseid");
    const auto courses = reachableCourses(uid);
    const auto found = std::find_if(courses.begin(), courses.end(),
                                    [&](const json* c) { return id && c->value("id", 0LL) == *id; });
    if (found == courses.end()) return Refusal{403, de::kNotEnrolled, "the learner cannot study this course"};
    json list = json::array();
    const std::lock_guard lock(store.mutex());
    for (const auto& section : DevElearningStore::listOf(**found, "sections")) {
      const auto& resources = DevElearningStore::listOf(section, "resources");
      const auto got = std::count_if(resources.begin(), resources.end(),
                                     [&](const json& r) { return store.finished(uid, r.value("id", 0LL)); });
      list.push_back(badgeRow(section.value("title", ""), (*found)->value("title", ""), got,
                              static_cast<long long>(resources.size())));
    }
    return list;
  }

  // The learner's reminders, newest first, each read or not.
  Answer reminders(std::uint64_t uid, const httplib::Request& in) const {
    const std::string index = de::field(in, "pageIndex"), size = de::field(in, "pageSize");
    const auto page = index.empty() ? std::optional<long long>(0) : de::whole(index);
    const auto count = size.empty() ? std::optional<long long>(20) : de::whole(size);
    if (!page || !count || *count == 0 || *count > 100)
      return Refusal{400, de::kInvalid, "pageIndex and pageSize are whole numbers, pageSize 1 to 100"};
    const auto all =
        store.seed().value("reminders", json::object()).value(std::to_string(uid), json::array());
    const std::lock_guard lock(store.mutex());
    const auto read =
        store.state().value("reminders_read", json::object()).value(std::to_string(uid), json::array());
    json items = json::array();
    // Pages count from 1; 0 is the first as well.
    const auto first = static_cast<std::size_t>(std::max(0LL, *page - 1) * *count);
    for (std::size_t i = first; i < all.size() && items.size() < static_cast<std::size_t>(*count); ++i) {
      std::string created = all[i].value("created", "");
      std::replace(created.begin(), created.end(), 'T', ' ');
      items.push_back({{"id", all[i]["id"]},
                       {"create_time", created},
                       {"title", all[i].value("title", "")},
                       {"status", std::find(read.begin(), read.end(), all[i]["id"]) != read.end() ? 1 : 0}});
    }
    return json{{"total_count", all.size()}, {"items", items}};
  }
  Answer markRead(std::uint64_t uid, const httplib::Request& in) {
    const auto id = de::wholeField(in, "id");
    const auto all =
        store.seed().value("reminders", json::object()).value(std::to_string(uid), json::array());
    const bool mine =
        id && std::any_of(all.begin(), all.end(), [&](const json& r) { return r.value("id", 0LL) == *id; });
    if (!mine) return Refusal{404, de::kNotFound, "no such reminder of the learner"};
    const std::lock_guard lock(store.mutex());
    auto& read = store.state()["reminders_read"][std::to_string(uid)];
    if (!read.is_array()) read = json::array();
    if (std::find(read.begin(), read.end(), json(*id)) == read.end()) {
      read.push_back(*id);
      store.save();
    }
    return json{{"result", 1}};
  }

  // The learner's trains with their courses, as the course screens list study targets.
  Answer targets(std::uint64_t uid) const {
    json list = json::array();
    for (const auto& train : DevElearningStore::listOf(store.seed(), "trains")) {
      const auto id = train.value("target_id", 0LL);
      if (!store.enrolled(uid, id)) continue;
      const auto courses = courseList(uid, std::to_string(id));
      const double hours = store.earnedInTrain(uid, train);
      const bool passed = store.qualifiedIn(uid, train);
      // "YYYY-MM-DD..." texts compare as dates.
      const std::string end = train.value("end_time", "");
      const bool ended = !end.empty() && end < DevUserCenter::isoTime(sessions.now());
      const auto enrolment = train.value("enrolment", json::object());
      list.push_back({{"train_id", id},
                      {"target_id", id},
                      {"title", train.value("name", "")},
                      {"train_hour", train.value("train_hour", 0.0)},
                      {"user_hour", hours},
                      {"price", 0},
                      {"enroll_begin_time", enrolment.value("begin", "")},
                      {"enroll_end_time", enrolment.value("end", "")},
                      {"train_begin_time", train.value("begin_time", "")},
                      {"train_end_time", end},
                      // 1 passed (the train's hours earned), 0 still learning, 2 ended short of
                      // its hours.
                      {"user_target_status", passed  ? 1
                                             : ended ? 2
                                                     : 0},
                      {"can_enroll_on_mobile", "1"},
                      {"enroll_time", ""},
                      {"courses", std::get<json>(courses)}});
    }
    return list;
  }

  // How the course's hours are earned: each kind of resource its share of the course's hours.
  Answer hourSetting(std::uint64_t uid, const httplib::Request& in) const {
    const auto id = de::wholeField(in, "courseId");
    const json* course = id ? store.course(*id) : nullptr;
    bool reachable = course && store.reachable(uid, 0, *id);
    for (const auto& train : DevElearningStore::listOf(store.seed(), "trains"))
      reachable = reachable || (course && store.reachable(uid, train.value("target_id", 0LL), *id));
    if (!reachable) return Refusal{403, de::kNotEnrolled, "the learner cannot study this course"};
    const auto resources = DevElearningStore::resourcesOf(*course);
    double hours[4] = {0, 0, 0, 0};
    long long counts[4] = {0, 0, 0, 0}, videoSeconds = 0, docSeconds = 0, questions = 0;
    for (const json* r : resources) {
      const int type = std::clamp(r->value("type", 1), 1, 3);
      ++counts[type];
      hours[type] += course->value("course_hour", 0.0) / static_cast<double>(resources.size());
      if (type == 1) videoSeconds += r->value("rated_seconds", 0LL);
      if (type == 2) docSeconds += r->value("rated_seconds", 0LL);
      if (type == 3) questions += static_cast<long long>(DevElearningStore::listOf(*r, "questions").size());
    }
    return json{{"id", (*course)["id"]},
                {"has_video", counts[1] > 0 ? 1 : 0},
                {"has_doc", counts[2] > 0 ? 1 : 0},
                {"has_practice", counts[3] > 0 ? 1 : 0},
                {"video_count", counts[1]},
                {"video_total", videoSeconds / 60},
                {"video_to_class_hour", hours[1]},
                {"video_limit", hours[1]},
                {"practice_total", questions},
                {"practice_to_class_hour", questions * 6 / 10},
                {"practice_limit", hours[3]},
                {"doc_total", counts[2]},
                {"doc_to_class_hour", hours[2]},
                {"doc_limit", hours[2]},
                {"avg_doc_seconds", counts[2] > 0 ? docSeconds / counts[2] : 0},
                {"max_doc_minutes", 10}};
  }

  // The learner's state of the chosen sections of a course.
  Answer userCatalogues(std::uint64_t uid, const httplib::Request& in, const std::string& target,
                        const std::string& courseId) const {
    // The sections' marks go with the syllabus, which shows before the learner joins the train.
    const auto t = de::whole(target);
    const auto c = de::whole(courseId);
    const json* course = t && c && store.listed(*t, *c) ? store.course(*c) : nullptr;
    if (!course) return Refusal{403, de::kNotEnrolled, "the target does not list this course"};
    std::vector<long long> asked;
    for (auto [at, end] = in.params.equal_range("catalogIds"); at != end; ++at) {
      const auto id = de::whole(at->second);
      if (!id) return Refusal{400, de::kInvalid, "catalogIds names no section"};
      asked.push_back(*id);
    }
    json list = json::array();
    for (const auto& section : DevElearningStore::listOf(*course, "sections")) {
      const auto id = section.value("catalog_id", 0LL);
      if (!asked.empty() && std::find(asked.begin(), asked.end(), id) == asked.end()) continue;
      const auto& resources = DevElearningStore::listOf(section, "resources");
      const auto learnt = std::count_if(resources.begin(), resources.end(), [&](const json& r) {
        return store.finished(uid, r.value("id", 0LL));
      });
      list.push_back({{"id", id},
                      {"type", 0},
                      {"status", learnt == static_cast<long>(resources.size()) ? 2
                                 : learnt > 0                                  ? 1
                                                                               : 0},
                      {"has_learn", learnt},
                      {"need_learn", resources.size()}});
      // Each resource of the section as well, as the catalogue rows read their marks: 3 finished,
      // 2 begun (a report of study came), 0 not yet.
      for (const auto& r : resources) {
        const auto resourceId = r.value("id", 0LL);
        const bool done = store.finished(uid, resourceId);
        list.push_back({{"id", resourceId},
                        {"type", r.value("type", 1)},
                        {"status", done                                    ? 3
                                   : store.lastViewMs(uid, resourceId) > 0 ? 2
                                                                           : 0},
                        {"has_learn", done ? 1 : 0},
                        {"need_learn", 1}});
      }
    }
    return list;
  }

  // Today's task: the first course of the learner's open trains he has not finished.
  Answer dailyTask(std::uint64_t uid) const {
    const std::string today = DevUserCenter::isoTime(sessions.now());
    int need = 0, remain = 0;
    const json *train = nullptr, *course = nullptr;
    for (const auto& t : DevElearningStore::listOf(store.seed(), "trains")) {
      if (!store.enrolled(uid, t.value("target_id", 0LL)) || t.value("end_time", "") < today) continue;
      for (const auto& id : DevElearningStore::listOf(t, "courses")) {
        const json* c = store.course(id.get<long long>());
        if (!c) continue;
        ++need;
        if (store.hoursIn(uid, *c) >= c->value("course_hour", 0.0)) continue;
        ++remain;
        if (!course) train = &t, course = c;
      }
    }
    return json{{"all_finish_need", need},
                {"all_finish_remain", remain},
                {"no_course", course ? 0 : 1},
                {"daily_task_id", course ? (*course)["id"].get<long long>() : 0},
                {"project_id", 1},
                {"train_id", train ? (*train)["target_id"] : json(0)},
                {"target_id", train ? (*train)["target_id"] : json(0)},
                {"course_id", course ? (*course)["id"] : json(0)},
                {"create_time", de::nowMs(sessions) / 1000},
                {"status", 0},
                {"money", 0},
                {"exp", course ? 10 : 0}};
  }

  // Ids of the host platform and of e-learning are the same numbers here: a seeded user maps to
  // himself, anything else to nothing. `name` is the field holding the ids (repeated, or one
  // comma-separated list; a query parameter or a form part).
  json sameIds(const httplib::Request& in, const char* name) const {
    json mapped = json::object();
    const auto seeded = store.users();
    std::vector<std::string> given;
    for (auto [at, end] = in.params.equal_range(name); at != end; ++at)
      given.push_back(at->second);
    if (in.has_file(name)) given.push_back(in.get_file_value(name).content);
    for (const auto& text : given) {
      std::stringstream list(text);
      for (std::string id; std::getline(list, id, ',');) {
        const auto number = de::whole(id);
        if (number &&
            std::find(seeded.begin(), seeded.end(), static_cast<std::uint64_t>(*number)) != seeded.end())
          mapped[id] = id;
      }
    }
    return mapped;
  }

  // The e-learning trainee record of the signed-in user in the project.
  Answer trainee(std::uint64_t uid, const httplib::Request& in) const {
    if (de::field(in, "projectId") != store.project())
      return Refusal{404, de::kNoProject, "no such e-learning project"};
    return json{{"create_new", false},
                {"trainee_base",
                 {{"user_id", uid},
                  {"real_name", store.nameOf(uid)},
                  {"email", ""},
                  {"user_logo", store.logoOf(uid)},
                  {"acc_solution", ""}}}};
  }

  void other(const httplib::Request& in, httplib::Response& out) const {
    if (DevHttp::signedUser(sessions, in, out) == 0) return;
    DevHttp::refuse(out, 404, de::kNotFound, "the development backend does not serve this address",
                    sessions.now());
  }
};

DevElearningMainService::DevElearningMainService(DevElearningStore& store, DevSessions& sessions,
                                                 std::uint16_t port)
    : impl_(std::make_unique<Impl>(store, sessions)) {
  auto* impl = impl_.get();
  auto& server = impl_->http.server;
  using In = httplib::Request;
  using Out = httplib::Response;
  de::on(server, "/v1/([^/]+)/train/list", [impl](const In& in, Out& out) {
    impl->serve(in, out, [&](auto uid) { return impl->trainList(uid); });
  });
  de::on(server, "/v1/([^/]+)/user/getuserinfo", [impl](const In& in, Out& out) {
    impl->serve(in, out, [&](auto uid) -> Answer {
      return json{
          {"user_id", uid}, {"real_name", impl->store.nameOf(uid)}, {"user_logo", impl->store.logoOf(uid)}};
    });
  });
  de::on(server, "/v3/([^/]+)/([^/]+)/target/AddUserLoginLog", [impl](const In& in, Out& out) {
    impl->serve(in, out, [&](auto uid) { return impl->loginLog(uid, in.matches[2]); });
  });
  de::on(server, "/v3/([^/]+)/message/list", [impl](const In& in, Out& out) {
    impl->serve(in, out, [&](auto uid) { return impl->reminders(uid, in); });
  });
  de::on(server, "/v3/([^/]+)/message/setread", [impl](const In& in, Out& out) {
    impl->serve(in, out, [&](auto uid) { return impl->markRead(uid, in); });
  });
  de::on(server, "/v6/([^/]+)/auth/courselist", [impl](const In& in, Out& out) {
    impl->serve(in, out, [&](auto uid) { return impl->badgeCourses(uid, in); });
  });
  de::on(server, "/v6/([^/]+)/auth/cataloglist", [impl](const In& in, Out& out) {
    impl->serve(in, out, [&](auto uid) { return impl->badgesOfCourse(uid, in); });
  });
  // A learner's picture is the user centre's avatar: the address the answers name leads there,
  // so a new avatar shows at once; one asked at a size ("<uid>.jpg!f90x90.jpg") is the avatar at
  // that size. Pictures are public, as the content service's are.
  server.Get(std::string(kLogoPath) + R"(([1-9][0-9]{0,18})\.jpg(!f[0-9]{1,5}x[0-9]{1,5}\.(?:jpg|png))?)",
             [impl](const In& in, Out& out) {
               std::string host;
               {
                 const std::lock_guard lock(impl->mutex);
                 host = impl->avatarHost;
               }
               std::uint64_t uid = 0;
               try {
                 uid = std::stoull(in.matches[1].str());
               } catch (const std::out_of_range&) {
               }
               if (host.empty() || uid == 0) {
                 DevHttp::refuse(out, 404, de::kNotFound, "no such picture", impl->sessions.now());
                 return;
               }
               out.status = 302;
               out.set_header("Location", host + "/v0.1/static" + DevAvatars::folderOf(uid) + "/" +
                                              DevAvatars::fileNameOf(uid) + in.matches[2].str());
             });
  // The shell's check of the signed-in user: a signed request of the project is all it needs.
  de::on(server, "/v6/([^/]+)/user/check", [impl](const In& in, Out& out) {
    impl->serve(in, out, [](auto) -> Answer { return json{{"result", 1}}; });
  });
  // The account mappings: no project in the path, the signed learner is enough.
  de::on(server, "/v6/user/getuseridbyuid", [impl](const In& in, Out& out) {
    if (DevHttp::signedUser(impl->sessions, in, out) != 0)
      de::reply(impl->sessions, out, impl->sameIds(in, "openIds"));
  });
  de::on(server, "/v6/user/getuidbyuserid", [impl](const In& in, Out& out) {
    if (DevHttp::signedUser(impl->sessions, in, out) != 0)
      de::reply(impl->sessions, out, impl->sameIds(in, "userIds"));
  });
  de::on(server, "/v2/user/ozbaccountsyntonae", [impl](const In& in, Out& out) {
    const auto uid = DevHttp::signedUser(impl->sessions, in, out);
    if (uid != 0) de::reply(impl->sessions, out, impl->trainee(uid, in));
  });
  // No project in the path: the signed learner is enough.
  de::on(server, "/v6/Course/GetUserCourse", [impl](const In& in, Out& out) {
    const auto uid = DevHttp::signedUser(impl->sessions, in, out);
    if (uid != 0) de::reply(impl->sessions, out, impl->courseHours(uid, in));
  });
  de::on(server, "/v6/([^/]+)/target/getalltargets", [impl](const In& in, Out& out) {
    impl->serve(in, out, [&](auto uid) { return impl->targets(uid); });
  });
  de::on(server, "/v3/([^/]+)/([^/]+)/target/get", [impl](const In& in, Out& out) {
    impl->serve(in, out, [&](auto uid) { return impl->progress(uid, in.matches[2]); });
  });
  de::on(server, "/v3/([^/]+)/([^/]+)/target/courselearninglist", [impl](const In& in, Out& out) {
    impl->serve(in, out, [&](auto uid) { return impl->courseList(uid, in.matches[2]); });
  });
  de::on(server, "/v6/([^/]+)/target/([^/]+)/catalog/catalogexpall", [impl](const In& in, Out& out) {
    impl->serve(in, out, [&](auto uid) { return impl->studyRecord(uid, in, in.matches[2]); });
  });
  de::on(server, "/v6/([^/]+)/([^/]+)/([^/]+)/catalog/catalogall", [impl](const In& in, Out& out) {
    impl->serve(in, out, [&](auto uid) { return impl->catalogAll(uid, in.matches[2], in.matches[3]); });
  });
  de::on(server, "/v6/([^/]+)/([^/]+)/([^/]+)/course/ReportLearningStat", [impl](const In& in, Out& out) {
    impl->serve(in, out, [&](auto uid) { return impl->reportStat(uid, in.matches[2], in.matches[3]); });
  });
  de::on(server, "/v3/([^/]+)/([^/]+)/target/coursehoursetting", [impl](const In& in, Out& out) {
    impl->serve(in, out, [&](auto uid) { return impl->hourSetting(uid, in); });
  });
  de::on(server, "/v3/([^/]+)/([^/]+)/([^/]+)/catalog/usercataloglist", [impl](const In& in, Out& out) {
    impl->serve(in, out,
                [&](auto uid) { return impl->userCatalogues(uid, in, in.matches[2], in.matches[3]); });
  });
  de::on(server, "/v6/([^/]+)/dailystudytask/getmydailystudytask", [impl](const In& in, Out& out) {
    impl->serve(in, out, [&](auto uid) { return impl->dailyTask(uid); });
  });
  DevElearningQuestionService::addRoutes(server, store, sessions);
  DevElearningQaService::addRoutes(server, store, sessions);
  DevElearningTrainingService::addRoutes(server, store, sessions);
  DevElearningVideoService::addRoutes(server, store, sessions);
  DevElearningDocumentService::addRoutes(server, store, sessions);
  DevElearningMediaHost::addRoutes(server, store);
  server.Post("/v1/([^/]+)/feedback", [impl](const In& in, Out& out) {
    impl->serve(in, out, [&](auto uid) { return impl->takeFeedback(uid, in); });
  });
  server.Post("/v1/log/play/error", [impl](const In& in, Out& out) { impl->playError(in, out); });
  impl_->http.listen(
      port, "e-learning main service", [impl](const In& in, Out& out) { impl->other(in, out); }, kMaxBody);
}

DevElearningMainService::~DevElearningMainService() {
  impl_->http.stop();
}

std::uint16_t DevElearningMainService::port() const {
  return impl_->http.port();
}

void DevElearningMainService::setAvatarHost(std::string contentBase) {
  {
    const std::lock_guard lock(impl_->mutex);
    impl_->avatarHost = std::move(contentBase);
  }
  impl_->store.setLogoBase(baseUrl() + kLogoPath);
}

std::string DevElearningMainService::baseUrl() const {
  return impl_->http.baseUrl();
}

std::string DevElearningMainService::project() const {
  return impl_->store.project();
}

int DevElearningMainService::loginReports(std::uint64_t uid, long long targetId) const {
  std::lock_guard lock(impl_->mutex);
  const auto found = impl_->reports.find({uid, targetId});
  return found == impl_->reports.end() ? 0 : found->second;
}

std::vector<DevElearningMainService::Feedback> DevElearningMainService::feedback() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->feedback;
}

std::vector<nlohmann::json> DevElearningMainService::playErrorReports() const {
  std::lock_guard lock(impl_->mutex);
  return {impl_->playErrors.begin(), impl_->playErrors.end()};
}
