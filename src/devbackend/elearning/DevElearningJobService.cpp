/*
 * Answers the e-learning job service's HTTP calls from two sources in the store: the seed, which
 * holds courses, trains, jobs and catalogues, and the state, where learners' enrolments, goals,
 * choices and evaluations are written. The constructor binds paths to handlers; a handler for a
 * project path goes through serve(), which finds the learner, lets a repeated record key be
 * answered from its kept answer, and writes the JSON or the refusal. Answer methods check their
 * input first, then take the store's mutex and build rows with shared helpers. A change to the
 * state is followed by save() while the mutex is still held.
 */
#include "devbackend/elearning/DevElearningJobService.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>

#include "devbackend/DevUserCenter.h"
#include "devbackend/elearning/DevElearningHttp.h"
#include "platform/base/Text.h"

namespace {

using json = nlohmann::json;
using dev_request::Answer;
using dev_request::Refusal;
namespace de = dev_elearning;
using In = httplib::Request;
using Out = httplib::Response;

// The my-learning states the client names: 1 ended, 3 passed (every hour earned), 5 learning.
// A train's enrolment state for a learner outside a train that takes no enrolment now.
constexpr const char* kEnrolmentClosed = "5";
// learnings() gives one of these to each entry it builds, and group() sorts the entries by them:
// its group 1 takes kLearning, its group 4 takes the other two.
constexpr int kCompleted = 1, kPassed = 3, kLearning = 5;

}  // namespace

// The methods are const although several write, because the store is held by reference and
// constness stops there. A method whose comment says "store locked" takes no lock itself and
// relies on its caller's. The mutex is also taken again by a thread that already holds it, as when
// keptOnce() runs an answer that locks, so it has to be one that allows this.
struct DevElearningJobService::Impl {
  DevElearningStore& store;
  DevSessions& sessions;
  // The handlers registered on this server hold a plain pointer to the Impl that owns it, so the
  // server has to be stopped before the Impl goes.
  DevHttpServer http;
  // Empty until setMaterialKeeper() is called; until then material() refuses every picture with a
  // 400.
  MaterialKeeper keepMaterial;

  Impl(DevElearningStore& s, DevSessions& ss) : store(s), sessions(ss) {}

  // The path names no project, so only the signature is checked here, and the call bypasses
  // serve(): a record key on it has no effect and a repeated call asks the keeper again.
  void material(const In& in, Out& out) const {
    if (DevHttp::signedUser(sessions, in, out) == 0) return;
    const std::string address = in.get_param_value("image_url");
    // The keeper is asked only when there is both an address and a keeper, since calling an empty
    // std::function throws. No address, no keeper and a keeper that returns nothing all end in the
    // same refusal below.
    const auto kept = address.empty() || !keepMaterial ? std::nullopt : keepMaterial(address);
    if (!kept)
      return DevHttp::refuse(out, 400, de::kInvalid, "no picture to keep at that address", sessions.now());
    de::reply(sessions, out,
              json{{"material_id", kept->materialId}, {"source_id", kept->sourceId}, {"md5", kept->md5}});
  }

  // Every route that comes through here must capture the project as its first group, because
  // matches[1] is compared with the seeded project. A uid of 0 means the refusal is already
  // written to the response, so nothing more may be sent.
  template <class F>
  void serve(const In& in, Out& out, F answer) {
    const auto uid = de::learner(store, sessions, in, out, in.matches[1]);
    if (uid == 0) return;
    de::reply(sessions, out, de::keptOnce(store, uid, in, [&] { return answer(uid); }));
  }

  // One row for each of the types 1, 2 and 3 that occurs, in that order, with type and count as
  // text. A course with two resources of type 1 and one of type 3 gives {"1", "2"} and {"3", "1"};
  // type 2 gets no row.
  static json resourceCounts(const json& course) {
    json counts = json::array();
    for (const int type : {1, 2, 3}) {
      const auto resources = DevElearningStore::resourcesOf(course);
      const auto n = std::count_if(resources.begin(), resources.end(),
                                   [type](const json* r) { return r->value("type", 0) == type; });
      if (n > 0) counts.push_back({{"type", std::to_string(type)}, {"count", std::to_string(n)}});
    }
    return counts;
  }
  // A course as the catalogue lists it, with the learner's hours (store locked).
  json courseRow(std::uint64_t uid, const json& course) const {
    // Counts the learners who finished at least one resource of the course. The break makes a
    // learner count once however many he finished. Indexing the state adds a null "finished" entry
    // when there is none, so even this read can change the state and needs the lock.
    long long learners = 0;
    for (const auto& [id, finished] : store.state()["finished"].items())
      for (const json* r : DevElearningStore::resourcesOf(course))
        if (finished.contains(std::to_string(r->value("id", 0LL)))) {
          ++learners;
          break;
        }
    // The "user_choose_status" of "0" is a starting value: detail() overwrites it for the courses
    // of a train, and the other callers leave it.
    return {{"id", course["id"]},
            {"type", "course"},
            {"title", course.value("title", "")},
            {"description", course.value("description", "")},
            {"logo_url", course.value("logo_url", "")},
            {"total_hour", course.value("course_hour", 0.0)},
            {"user_hour", store.hoursIn(uid, course)},
            {"course_type", std::to_string(course.value("course_type", 0))},
            {"user_choose_status", "0"},
            {"user_count", learners},
            {"resources", resourceCounts(course)}};
  }
  // The pointers lead into the seed's own course list, in the seed's order. They are valid only
  // while that list is neither changed nor replaced.
  std::vector<const json*> openCourses() const {
    std::vector<const json*> out;
    for (const auto& course : DevElearningStore::listOf(store.seed(), "courses"))
      if (course.value("open", false)) out.push_back(&course);
    return out;
  }

  // The project's name falls back on its id when the seed gives none.
  Answer project() const {
    return json{{"id", store.project()},
                {"name", store.seed().value("project_name", store.project())},
                {"domain", store.project()},
                {"web_domain", "127.0.0.1"}};
  }

  // The study home's pages, in the seed's order.
  Answer learningTypes() const {
    return json{{"items", store.seed().value("learning_types", json::array())}};
  }

  // Two groups of courses: those of the trains the learner is in, then the open ones. An open
  // course that also belongs to one of his trains appears in both groups.
  Answer index(std::uint64_t uid) const {
    const std::lock_guard lock(store.mutex());
    json trainCourses = json::array();
    // Course ids already shown under a train. With trains holding courses 4, 5 and 5, 6 the rows
    // are 4, 5, 6. The course is looked up before its id is inserted, so an id the seed does not
    // know adds neither a row nor an entry here.
    std::set<long long> listed;
    for (const auto& train : DevElearningStore::listOf(store.seed(), "trains")) {
      if (!store.enrolled(uid, train.value("target_id", 0LL))) continue;
      for (const auto& id : DevElearningStore::listOf(train, "courses"))
        if (const json* course = store.course(id.get<long long>());
            course && listed.insert(id.get<long long>()).second)
          trainCourses.push_back(courseRow(uid, *course));
    }
    json open = json::array();
    for (const json* course : openCourses())
      open.push_back(courseRow(uid, *course));
    json items = json::array();
    // The train group is left out when it would be empty, while the open group is always sent, if
    // need be with an empty list.
    if (!trainCourses.empty())
      items.push_back({{"id", 1}, {"type", "train"}, {"title", "My trains"}, {"courses", trainCourses}});
    items.push_back({{"id", 2}, {"type", "other"}, {"title", "Open courses"}, {"courses", open}});
    return json{{"items", items}};
  }

  // The catalogue options a search names ("cids", repeated); nothing when one is no number.
  static std::optional<std::vector<long long>> catalogOptions(const In& in) {
    // An empty list and nothing are different results: the first means the search names no option
    // and filters nothing, the second makes the callers refuse the search with a 400.
    std::vector<long long> cids;
    for (auto [at, end] = in.params.equal_range("cids"); at != end; ++at) {
      const auto id = de::whole(at->second);
      if (!id) return std::nullopt;
      cids.push_back(*id);
    }
    return cids;
  }
  // Whether a seeded course or train carries every one of the options.
  static bool inCatalogs(const json& item, const std::vector<long long>& cids) {
    // An item must carry all the options, not just one: an item with catalogues 3 and 7 matches a
    // search for 3, or for 3 and 7, but not for 3 and 9. With no options all_of is true, so every
    // item passes.
    const auto& own = DevElearningStore::listOf(item, "catalogs");
    return std::all_of(cids.begin(), cids.end(), [&](long long id) {
      return std::find(own.begin(), own.end(), json(id)) != own.end();
    });
  }

  // Searches the open courses only. The filters read the seed and run before the lock; the lock is
  // taken for the rows, whose hours and learner counts come from the state.
  Answer search(std::uint64_t uid, const In& in) const {
    const auto offset = dev_request::queryNumber(in, "$offset", 0);
    const auto limit = dev_request::queryNumber(in, "$limit", 20);
    if (!offset || !limit) return Refusal{400, de::kInvalid, "$offset and $limit are whole numbers"};
    const std::string title = in.get_param_value("title");
    const auto cids = catalogOptions(in);
    if (!cids) return Refusal{400, de::kInvalid, "cids names no catalogue option"};
    std::vector<const json*> found;
    for (const json* course : openCourses()) {
      // An empty title skips the text test altogether, so a course without a title is still found
      // when no text is given.
      if (!title.empty() && !de::holdsText(course->value("title", ""), title)) continue;
      if (inCatalogs(*course, *cids)) found.push_back(course);
    }
    const std::string order = in.get_param_value("$orderby");
    // The order is turned before the page is cut, so the first page begins with the last matching
    // course of the seed.
    if (order == "last") std::reverse(found.begin(), found.end());
    const std::lock_guard lock(store.mutex());
    json items = json::array();
    // An offset at or past the end gives an empty page. The "count" sent with it is still the
    // number of all matches, from which a client can tell whether more pages follow.
    for (std::size_t i = *offset; i < found.size() && i < *offset + *limit; ++i) {
      auto row = courseRow(uid, *found[i]);
      // The shared row carries a "type" of "course"; this answer is sent without it.
      row.erase("type");
      items.push_back(std::move(row));
    }
    if (order == "pop")
      std::stable_sort(items.begin(), items.end(),
                       [](const json& a, const json& b) { return a["user_count"] > b["user_count"]; });
    return json{{"count", found.size()}, {"items", items}};
  }

  // The course the learner studied last in a train: for a train he joined since the seed, only
  // what he studied from the moment he joined (a course studied before, as an open course, is not
  // where he stopped in it). Store locked.
  const json* lastCourseIn(std::uint64_t uid, const json& train) const {
    const json& courses = DevElearningStore::listOf(train, "courses");
    const json enrolment = store.enrolment(uid, train.value("target_id", 0LL));
    // Only an enrolment kept in the state has an "at". For a learner seeded into the train it is
    // empty, and the next line then looks at everything he has studied.
    const std::string joined = enrolment.is_object() ? enrolment.value("at", "") : "";
    if (joined.empty()) return store.lastStudiedCourse(uid, courses);
    // The filter turns a study time into the same kind of text as the joining time and compares
    // the two as text, which orders them correctly only while both are written in one format.
    // Study at the very moment of joining counts.
    return store.lastStudiedCourse(uid, courses, [&joined](long long ms) {
      return DevUserCenter::isoTime(std::chrono::system_clock::time_point(std::chrono::milliseconds(ms))) >=
             joined;
    });
  }

  // The learner's entries: his trains, then the open courses he has begun (store locked).
  json learnings(std::uint64_t uid) const {
    // overview() and group() both read this list, so its order matters to them: overview() shows
    // the first entries and group() continues after a named one. Trains come in the seed's order,
    // then open courses in the seed's order.
    json list = json::array();
    const auto today = sessions.now();
    for (const auto& train : DevElearningStore::listOf(store.seed(), "trains")) {
      const auto target = train.value("target_id", 0LL);
      if (!store.enrolled(uid, target)) continue;
      // "YYYY-MM-DD..." texts compare as dates.
      const std::string end = train.value("end_time", "");
      const std::string now = DevUserCenter::isoTime(today);
      const json* lastCourse = lastCourseIn(uid, train);
      const double hours = store.earnedInTrain(uid, train);
      const double passHour = train.value("train_hour", 0.0);
      // Passing is tested first, so a learner who qualified keeps "passed" after the train's end.
      // A train without an end time is never "ended": until he qualifies it stays "learning".
      const int status = store.qualifiedIn(uid, train) ? kPassed
                         : !end.empty() && end < now   ? kCompleted
                                                       : kLearning;
      // std::to_string writes a double with six decimals, so 2.5 hours go out as "2.500000".
      json entry = {{"id", target},
                    {"channel", "train"},
                    {"status", status},
                    {"title", train.value("name", "")},
                    {"logo_url", train.value("logo_url", "")},
                    {"pass_hour", std::to_string(passHour)},
                    {"user_hour", std::to_string(hours)}};
      if (lastCourse)
        entry["last_learn_course"] = {{"id", (*lastCourse)["id"]}, {"title", (*lastCourse)["title"]}};
      list.push_back(std::move(entry));
    }
    // An open course is the learner's once he enrolled in it or reported any study in it (a
    // video watched for a while is one before it earns an hour), and it never ends: with every
    // hour earned it is passed.
    const auto enrolments =
        store.state().value("course_enrolments", json::object()).value(std::to_string(uid), json::array());
    for (const json* course : openCourses()) {
      // Either sign of study is enough: earned hours, or a view time on any resource of the
      // course. Without one of them the course is listed only if he enrolled in it.
      const double hours = store.hoursIn(uid, *course);
      bool studied = hours > 0;
      for (const json* r : DevElearningStore::resourcesOf(*course))
        studied = studied || store.lastViewMs(uid, r->value("id", 0LL)) > 0;
      const bool enrolled =
          std::find(enrolments.begin(), enrolments.end(), (*course)["id"]) != enrolments.end();
      if (!studied && !enrolled) continue;
      // A course that asks for no hours stays "learning", as there is nothing to reach. The small
      // tolerance in the status below absorbs rounding in summed hours: 0.1 + 0.7 comes out just
      // under 0.8 in binary floating point and would otherwise miss a course of 0.8 hours.
      const double courseHour = course->value("course_hour", 0.0);
      json entry = {{"id", (*course)["id"]},
                    {"channel", "other"},
                    {"status", courseHour > 0 && hours + 1e-9 >= courseHour ? kPassed : kLearning},
                    {"title", course->value("title", "")},
                    {"logo_url", course->value("logo_url", "")},
                    {"pass_hour", std::to_string(course->value("course_hour", 0.0))},
                    {"user_hour", std::to_string(hours)}};
      // A course enrolled in and never opened has no place where the learner stopped.
      if (studied) {
        entry["last_learn_course"] = {{"id", (*course)["id"]}, {"title", (*course)["title"]}};
        // My learning holds every scalar of a row as text.
        if (json last = lastResourceOf(uid, *course); !last.is_null()) {
          // The type is a number in the shared helper's result and is turned into text only in
          // this copy; brief() sends the same result with the number.
          last["type"] = std::to_string(last.value("type", 1));
          entry["last_learn_course"]["last_learn_resource"] = last;
        }
      }
      list.push_back(std::move(entry));
    }
    return list;
  }

  Answer overview(std::uint64_t uid) const {
    const std::lock_guard lock(store.mutex());
    const json list = learnings(uid);
    int finishedCourses = 0;
    for (const auto& course : DevElearningStore::listOf(store.seed(), "courses")) {
      const double hours = store.hoursIn(uid, course);
      // The first test keeps a course that asks for no hours from counting as finished for a
      // learner who has earned nothing in it.
      if (hours > 0 && hours >= course.value("course_hour", 0.0)) ++finishedCourses;
    }
    // The minutes are the time reported as studied, not the hours earned (an hour is a credit,
    // not sixty minutes spent); a begun minute counts.
    const double minutes = std::ceil(static_cast<double>(store.studySeconds(uid)) / 60);
    // A learner with reported study time shows at least one day, even where the store counts no
    // study day for him, so that minutes never stand beside zero days.
    const long long days = std::max(store.studyDays(uid), minutes > 0 ? 1LL : 0LL);
    json first = json::array();
    // Only the first ten entries are sent, and as trains come first, a learner in ten or more
    // trains sees no open course here.
    for (std::size_t i = 0; i < list.size() && i < 10; ++i)
      first.push_back(list[i]);
    return json{{"learnings", first},
                {"checking_count", 0},
                {"to_pay_count", 0},
                {"mine",
                 {{"value_type", "minute"},
                  {"value", std::to_string(static_cast<long long>(minutes))},
                  {"days", std::to_string(days)},
                  {"course_count_finished", std::to_string(finishedCourses)},
                  {"rank_position", rankOf(uid)}}}};
  }
  // The learner's place on the project's ranking, the one the ranking pages list (store locked);
  // a learner with no hours yet is not on it and has no place: "-", as his ranking row says.
  std::string rankOf(std::uint64_t uid) const {
    // The place is the index in the sorted rows plus one. Equal hours do not share a place; the
    // order of the store's users decides between them.
    const auto rows = byHours(nullptr);
    for (std::size_t i = 0; i < rows.size(); ++i)
      if (rows[i].first == uid) return std::to_string(i + 1);
    return "-";
  }

  // Pages through the learner's entries by naming the last one already shown instead of an offset.
  // Groups 2 and 3 are accepted, but no status belongs to them, so their list is empty.
  Answer group(std::uint64_t uid, const In& in) const {
    const auto group = dev_request::queryNumber(in, "group", 1);
    if (!group || *group < 1 || *group > 4) return Refusal{400, de::kInvalid, "group is 1 to 4"};
    const std::lock_guard lock(store.mutex());
    const json list = learnings(uid);
    // Rows after the one a channel's key names.
    std::string afterChannel;
    // -1 stands for "start at the top". It cannot clash with a key from the request, since
    // de::whole() yields no negative number.
    long long after = -1;
    for (const auto& [key, channel] :
         {std::pair{"last_train_id", "train"}, std::pair{"last_single_course_id", "other"},
          std::pair{"last_job_id", "job"}})
      if (const auto id = de::whole(in.get_param_value(key)); id && in.has_param(key)) {
        // The loop goes on after a hit, so if a request carries several keys the last one in the
        // list above wins.
        afterChannel = channel;
        after = *id;
      }
    json items = json::array();
    // Entries are passed over up to and including the named one. With train 5, then open courses 9
    // and 12, a last_single_course_id of 9 starts at 12. Channel and id must both match, as a
    // train and a course may have the same number. If the named entry is no longer in the list,
    // the page is empty.
    bool past = after < 0;
    for (const auto& entry : list) {
      if (!past) {
        past = entry["channel"] == afterChannel && entry["id"] == after;
        continue;
      }
      const int status = entry["status"].get<int>();
      const bool wanted = (*group == 1 && status == kLearning) ||
                          (*group == 4 && (status == kCompleted || status == kPassed));
      // A page holds ten entries at most; the client asks for the next with the key of the last
      // one it got.
      if (wanted && items.size() < 10) items.push_back(entry);
    }
    return json{{"items", items}};
  }

  // The catalogue options of the open courses and of the trains: one group of the seeded catalogues.
  // The group is named in the app's language, as the service names it: the client puts "全部"
  // before the name for the group's all option.
  Answer conditions() const {
    // One answer serves both the course and the train search conditions. The ids given out here
    // are what a search sends back as "cids" and inCatalogs() compares with the "catalogs" of an
    // item.
    json options = json::array();
    for (const auto& c : DevElearningStore::listOf(store.seed(), "catalogs"))
      options.push_back({{"id", c.value("id", 0LL)},
                         {"code", std::to_string(c.value("id", 0LL))},
                         {"title", c.value("title", "")}});
    return json{
        {"items", json::array({{{"id", 1}, {"code", "catalog"}, {"title", "分类"}, {"catalogs", options}}})}};
  }

  // The learners in a train: the seeded ones and those enrolled since.
  std::size_t learnerCount(const json& train) const {
    // Asks the store about each user instead of keeping a counter, so a new or cancelled enrolment
    // shows in the next answer without anything to update.
    const auto target = train.value("target_id", 0LL);
    std::size_t count = 0;
    for (const auto user : store.users())
      if (store.enrolled(user, target)) ++count;
    return count;
  }

  // The hours are the train's own "train_hour", not the sum of its courses, which matches the
  // figure its detail gives.
  json trainHit(const json& train) const {
    return {{"id", train["target_id"]},
            {"title", train.value("name", "")},
            {"logo_url", train.value("logo_url", "")},
            {"description", train.value("remark", "")},
            {"position", 0},
            {"user_count", learnerCount(train)},
            {"course_count", DevElearningStore::listOf(train, "courses").size()},
            {"exam_count", DevElearningStore::listOf(train, "exams").size()},
            {"total_hour", train.value("train_hour", 0.0)}};
  }
  // The open courses and the project's trains whose title holds the text and that carry every
  // catalogue option of `cids` (store locked).
  std::pair<std::vector<json>, std::vector<json>> hits(std::uint64_t uid, const std::string& title,
                                                       const std::vector<long long>& cids) const {
    // An empty text is found in every title that is not itself empty: std::search then returns the
    // start of the title, which equals its end only for an empty one. Untitled courses and trains
    // are therefore never among these hits.
    std::vector<json> courses, trains;
    for (const json* course : openCourses())
      if (de::holdsText(course->value("title", ""), title) && inCatalogs(*course, cids)) {
        auto row = courseRow(uid, *course);
        // The row keeps its "id" and repeats it as "course_id"; the position is a constant 0 for
        // courses and trains alike.
        row["course_id"] = (*course)["id"];
        row["position"] = 0;
        courses.push_back(std::move(row));
      }
    for (const auto& train : DevElearningStore::listOf(store.seed(), "trains"))
      if (de::holdsText(train.value("name", ""), title) && inCatalogs(train, cids))
        trains.push_back(trainHit(train));
    return {courses, trains};
  }
  // The count is that of all hits, not of the page. With 45 hits, an offset of 40 and a limit of
  // 20, five items go out with a count of 45.
  static json page(const std::vector<json>& all, std::uint64_t offset, std::uint64_t limit) {
    json items = json::array();
    for (std::size_t i = offset; i < all.size() && i < offset + limit; ++i)
      items.push_back(all[i]);
    return {{"count", all.size()}, {"items", items}};
  }

  // The kind is the path segment and decides the shape of the answer: "global" wraps three pages
  // in one object, each cut with the same offset and limit, while the other kinds return a single
  // page.
  Answer globalSearch(std::uint64_t uid, const In& in, const std::string& kind) const {
    const auto offset = dev_request::queryNumber(in, "$offset", 0);
    const auto limit = dev_request::queryNumber(in, "$limit", 20);
    if (!offset || !limit || *limit > 100)
      return Refusal{400, de::kInvalid, "$offset and $limit are whole numbers"};
    const auto cids = catalogOptions(in);
    if (!cids) return Refusal{400, de::kInvalid, "cids names no catalogue option"};
    const std::lock_guard lock(store.mutex());
    const auto [courses, trains] = hits(uid, in.get_param_value("title"), *cids);
    // A search finds no jobs, whatever the text; the seeded jobs are listed by jobs().
    const json jobs = {{"count", 0}, {"items", json::array()}};
    if (kind == "global")
      return json{{"others", page(courses, *offset, *limit)},
                  {"trains", page(trains, *offset, *limit)},
                  {"jobs", jobs}};
    if (kind == "single_courses") return page(courses, *offset, *limit);
    if (kind == "trains") return page(trains, *offset, *limit);
    return jobs;
  }

  // The seeded banners; one without a picture of its own shows the cover of what it links to.
  Answer banners() const {
    json items = json::array();
    for (const auto& banner : DevElearningStore::listOf(store.seed(), "banners")) {
      const auto id = banner.value("link_id", 0LL);
      const std::string channel = banner.value("channel", "other");
      // The channel decides in which list the link id is looked up, and a channel that is neither
      // "train" nor "job" is taken as a course. The result is null for an id the seed does not
      // have; the banner is then still listed, with whatever picture it has itself.
      const json* linked = channel == "train" ? store.train(id)
                           : channel == "job" ? job(id)
                                              : store.course(id);
      std::string picture = banner.value("logo_url", "");
      if (picture.empty() && linked) picture = linked->value("logo_url", "");
      items.push_back({{"channel", channel},
                       {"link_id", id},
                       {"title", banner.value("title", "")},
                       {"logo_url", picture}});
    }
    return json{{"items", items}};
  }

  Answer recommends(std::uint64_t uid) const {
    const std::lock_guard lock(store.mutex());
    json courses = json::array(), trains = json::array();
    for (const json* course : openCourses()) {
      const auto row = courseRow(uid, *course);
      courses.push_back({{"channel", "other"},
                         {"id", (*course)["id"]},
                         {"title", row["title"]},
                         {"logo_url", row["logo_url"]},
                         {"description", row["description"]},
                         {"data",
                          {{"course_count", 1},
                           {"exam_count", 0},
                           {"total_hour", row["total_hour"]},
                           {"user_count", row["user_count"]}}}});
    }
    // Only trains seeded with an "enrolment" entry are recommended. Its presence alone decides:
    // the dates in it are not looked at here.
    for (const auto& train : DevElearningStore::listOf(store.seed(), "trains"))
      if (train.contains("enrolment")) {
        const auto hit = trainHit(train);
        trains.push_back({{"channel", "train"},
                          {"id", hit["id"]},
                          {"title", hit["title"]},
                          {"logo_url", train.value("logo_url", "")},
                          {"description", hit["description"]},
                          {"data",
                           {{"course_count", hit["course_count"]},
                            {"exam_count", hit["exam_count"]},
                            {"total_hour", hit["total_hour"]},
                            {"user_count", hit["user_count"]}}}});
      }
    return json{{"items", json::array({{{"channel", "other"},
                                        {"recommend_id", 1},
                                        {"title", "Open courses"},
                                        {"catalog_id", ""},
                                        {"catalog_title", ""},
                                        {"link_sort_type", 0},
                                        {"sort_number", 1},
                                        {"contents", courses}},
                                       {{"channel", "train"},
                                        {"recommend_id", 2},
                                        {"title", "Trains to join"},
                                        {"catalog_id", ""},
                                        {"catalog_title", ""},
                                        {"link_sort_type", 0},
                                        {"sort_number", 2},
                                        {"contents", trains}}})}};
  }

  // An open course needs no review: the learner is in at once (an enrolment kept in the state).
  Answer enrolInCourse(std::uint64_t uid, const std::string& id) const {
    // The course must be in the seed and open; a malformed id, an unknown course and a closed one
    // get the same 404. These checks read the seed only and so come before the lock.
    const auto number = de::whole(id);
    const json* course = number ? store.course(*number) : nullptr;
    if (!course || !course->value("open", false)) return Refusal{404, de::kNotFound, "no such open course"};
    const std::lock_guard lock(store.mutex());
    auto& mine = store.state()["course_enrolments"][std::to_string(uid)];
    // Indexing with a new key creates a null, which has to become an array before anything is
    // appended to it.
    if (!mine.is_array()) mine = json::array();
    // Enrolling twice is harmless: the id is kept once, the state is saved only when it changed,
    // and the answer is the same both times.
    if (std::find(mine.begin(), mine.end(), json(*number)) == mine.end()) {
      mine.push_back(*number);
      store.save();
    }
    return json{
        {"id", *number}, {"enroll_status", "success_enroll"}, {"audit_status", ""}, {"pay_status", ""}};
  }

  // The project of an organisation, with the account service's client of the project.
  Answer organisationProject(const In& in, Out& out) const {
    // The refusal is already in the response at this point. The empty Refusal only satisfies the
    // return type; the route sees the status 401 and drops it.
    if (DevHttp::signedUser(sessions, in, out) == 0) return Refusal{};
    const auto org = de::whole(in.matches[1]);
    json items = json::array();
    const auto client = store.seed().value("account_client", json::object());
    // An organisation that is malformed, or is not the seeded one, is answered with an empty list
    // instead of an error. The cast keeps the value, as de::whole() yields no negative number.
    if (org && static_cast<std::uint64_t>(*org) == store.organisation() && !store.project().empty())
      items.push_back({{"project_id", store.project()},
                       {"client_id", client.value("id", "")},
                       {"client_secret", client.value("secret", "")}});
    return json{{"items", items}};
  }

  // --- Job guides and evaluations ---

  const json* job(long long id) const { return store.job(id); }
  // The learner's career goal with the last course he studied in it (store locked); null for none.
  json currentJob(std::uint64_t uid) const {
    // Null covers three cases: no goal set, a stored value that is not a whole number, and a goal
    // naming a job the seed does not have.
    const auto mine = store.state().value("job_goals", json::object()).value(std::to_string(uid), json());
    const json* goal = mine.is_number_integer() ? job(mine.get<long long>()) : nullptr;
    if (!goal) return nullptr;
    json current = {{"id", (*goal)["id"]}, {"title", goal->value("title", "")}};
    for (const auto& id : DevElearningStore::listOf(*goal, "courses"))
      if (const json* c = store.course(id.get<long long>()); c && store.hoursIn(uid, *c) > 0)
        current["last_learn_course"] = {{"id", (*c)["id"]}, {"title", c->value("title", "")}};
    return current;
  }
  // The seeded evaluations, then what learners wrote since (each learner's last one).
  json evaluationsOf(const std::string& kind, long long id) const {
    // Takes the lock only for the state's part, and does so itself because evaluations() calls it
    // unlocked; brief() and detail() call it with the mutex already held. A seeded evaluation
    // stays in the list even when the same learner has written a newer one.
    json list = json::array();
    for (const auto& e : DevElearningStore::listOf(store.seed(), "evaluations"))
      if (e.value("kind", "") == kind && e.value("id", 0LL) == id) list.push_back(e);
    const std::lock_guard lock(store.mutex());
    for (const auto& e : store.state().value("evaluations", json::array()))
      if (e.value("kind", "") == kind && e.value("id", 0LL) == id) list.push_back(e);
    return list;
  }
  json ownEvaluation(std::uint64_t uid, const std::string& kind, long long id) const {
    // Each match overwrites the one before, and the list has the seed's evaluations first, so what
    // the learner wrote himself wins over a seeded evaluation in his name. Null means he has none.
    json own = nullptr;
    for (const auto& e : evaluationsOf(kind, id))
      if (e.value("uid", 0ULL) == uid)
        own = {{"content", e.value("content", "")}, {"star", e.value("star", 0)}};
    return own;
  }

  // The resource of the course the learner viewed or finished last; null when none.
  json lastResourceOf(std::uint64_t uid, const json& course) const {
    json last = nullptr;
    // A resource never viewed must not be picked, which the strict comparison with a start of 0
    // ensures. When two resources have the same time, the one listed first in the course stays.
    long long lastAt = 0;
    for (const json* r : DevElearningStore::resourcesOf(course))
      if (const auto at = store.lastViewMs(uid, r->value("id", 0LL)); at > lastAt) {
        lastAt = at;
        last = {{"id", (*r)["id"]}, {"title", r->value("title", "")}, {"type", r->value("type", 1)}};
      }
    return last;
  }

  // A course's brief: its figures, the learner's part in it and his own evaluation. An open
  // course counts as joined once he enrolled or studied in it.
  Answer brief(std::uint64_t uid, const std::string& idText, bool single) const {
    // With `single` set the course must also be open. Without it any seeded course is answered,
    // and the learner is reported as enrolled without a check of his enrolment.
    const auto id = de::whole(idText);
    const json* course = id ? store.course(*id) : nullptr;
    if (!course || (single && !course->value("open", false)))
      return Refusal{404, de::kNotFound, single ? "no such open course" : "no such course"};
    const std::lock_guard lock(store.mutex());
    const auto joinedList =
        store.state().value("course_enrolments", json::object()).value(std::to_string(uid), json::array());
    // Earned hours count as joining here; a mere view that earned nothing does not.
    const bool joined = std::find(joinedList.begin(), joinedList.end(), json(*id)) != joinedList.end() ||
                        store.hoursIn(uid, *course) > 0;
    const json last = lastResourceOf(uid, *course);
    const auto evaluations = evaluationsOf("courses", *id);
    return json{{"id", (*course)["id"]},
                {"title", course->value("title", "")},
                {"logo_url", course->value("logo_url", "")},
                {"description", course->value("description", "")},
                {"total_hour", course->value("course_hour", 0.0)},
                {"user_hour", store.hoursIn(uid, *course)},
                {"enroll_status", joined || !single ? "success_enroll" : ""},
                {"audit_status", ""},
                {"pay_status", ""},
                {"evaluate", ownEvaluation(uid, "courses", *id)},
                {"evaluate_avg_score", averageStars(evaluations)},
                {"evaluate_count", evaluations.size()},
                {"resources", resourceCounts(*course)},
                {"pass_condition",
                 {{"total_hour", std::to_string(course->value("course_hour", 0.0))},
                  {"need_exam", 0},
                  {"description", ""}}},
                {"last_learn_resource", last}};
  }

  // A learner's evaluation of a course, train or job ({"content", "star"} as JSON): his last one
  // stands. Stars 1 to 5; a content of at most 2000 characters (UTF-16 units, as the app counts).
  Answer evaluate(std::uint64_t uid, const In& in, const std::string& kind, const std::string& idText) const {
    const auto id = de::whole(idText);
    // The kind chooses the list the id is looked up in, so course 3, job 3 and train 3 are three
    // different things to evaluate.
    const bool known = id && (kind == "courses" ? store.course(*id) != nullptr
                              : kind == "jobs"  ? job(*id) != nullptr
                                                : store.train(*id) != nullptr);
    if (!known) return Refusal{404, de::kNotFound, "nothing of that id to evaluate"};
    // With exceptions switched off, a body that is not JSON gives a discarded value. That is no
    // object, so it falls into the refusal below instead of throwing out of the handler.
    const auto body = json::parse(in.body, nullptr, false);
    if (!body.is_object() || !body.contains("star") || !body["star"].is_number() ||
        (body.contains("content") && !body["content"].is_string()))
      return Refusal{400, de::kInvalid, "an evaluation is {\"content\": text, \"star\": 1 to 5}"};
    const double star = body["star"].get<double>();
    const std::string content = body.value("content", "");
    // Counted in UTF-16 units, a character outside the basic plane, such as most emoji, takes two
    // of the 2000.
    if (star < 1 || star > 5 || plat::text::utf16Length(content) > 2000)
      return Refusal{400, de::kInvalid, "stars are 1 to 5, the content at most 2000 characters"};
    const std::lock_guard lock(store.mutex());
    auto& all = store.state()["evaluations"];
    if (!all.is_array()) all = json::array();
    // Removing the learner's earlier evaluation of the same thing before appending keeps at most
    // one for each kind, id and learner in the state.
    all.erase(std::remove_if(all.begin(), all.end(),
                             [&](const json& e) {
                               return e.value("kind", "") == kind && e.value("id", 0LL) == *id &&
                                      e.value("uid", 0ULL) == uid;
                             }),
              all.end());
    // The creation time is what evaluations() sorts by, so an evaluation written again moves to
    // the front of the list.
    all.push_back({{"kind", kind},
                   {"id", *id},
                   {"uid", uid},
                   {"star", star},
                   {"content", content},
                   {"created", DevUserCenter::isoTime(sessions.now())}});
    store.save();
    return json{{"id", *id}};
  }
  // Stars of 5 and 4 average 4.5. An empty list gives 0, which avoids dividing by zero.
  static double averageStars(const json& list) {
    double sum = 0;
    for (const auto& e : list)
      sum += e.value("star", 0.0);
    return list.empty() ? 0.0 : sum / static_cast<double>(list.size());
  }

  Answer jobs(std::uint64_t uid) const {
    const std::lock_guard lock(store.mutex());
    json list = json::array();
    for (const auto& j : DevElearningStore::listOf(store.seed(), "jobs")) {
      // A job has no hours of its own: they are summed from its courses, and an id the seed has no
      // course for adds nothing.
      double hours = 0;
      for (const auto& id : DevElearningStore::listOf(j, "courses"))
        if (const json* c = store.course(id.get<long long>())) hours += c->value("course_hour", 0.0);
      list.push_back({{"id", j["id"]},
                      {"course_count", DevElearningStore::listOf(j, "courses").size()},
                      {"exam_count", 0},
                      {"total_hour", hours},
                      {"is_top", j.value("is_top", 0)},
                      {"user_count", store.state().value("job_goals", json::object()).size()},
                      {"logo_url", j.value("logo_url", "")},
                      {"title", j.value("title", "")},
                      {"description", j.value("description", "")}});
    }
    return json{{"current_job", currentJob(uid)}, {"jobs", list}};
  }

  // A train's enrolment terms as seeded (an empty object for a job or a train without them).
  static json enrolmentOf(const json& entry) {
    const auto found = entry.find("enrolment");
    return found != entry.end() && found->is_object() ? *found : json::object();
  }

  // A job's or a train's detail, one shape for both.
  Answer detail(std::uint64_t uid, const std::string& kind, const std::string& idText) const {
    const auto id = de::whole(idText);
    // A malformed id and an unknown one both leave this null and end in the same 404.
    const json* entry = !id ? nullptr : kind == "jobs" ? job(*id) : store.train(*id);
    if (!entry)
      return Refusal{404, de::kNotFound, "no such " + std::string(kind == "jobs" ? "job" : "train")};
    const std::lock_guard lock(store.mutex());
    json courses = json::array();
    // For a job these sums are the figures sent. For a train, `earned` is replaced further down
    // and `total` remains only as the fallback when the train has no "train_hour".
    double total = 0, earned = 0;
    json lastCourse = nullptr;
    for (const auto& c : DevElearningStore::listOf(*entry, "courses"))
      if (const json* course = store.course(c.get<long long>())) {
        courses.push_back(courseRow(uid, *course));
        total += course->value("course_hour", 0.0);
        earned += store.hoursIn(uid, *course);
      }
    // A job counts everything the learner ever studied in its courses, while a train goes through
    // lastCourseIn(), which respects the time he joined.
    if (const json* last = kind == "jobs"
                               ? store.lastStudiedCourse(uid, DevElearningStore::listOf(*entry, "courses"))
                               : lastCourseIn(uid, *entry))
      lastCourse = {{"id", (*last)["id"]}, {"title", last->value("title", "")}};
    const auto evaluations = evaluationsOf(kind, *id);
    const bool isJob = kind == "jobs";
    // A train's hours are its own figure, as its list row, its search hit and my learning give
    // it; a job's are its courses'.
    if (!isJob) {
      earned = store.earnedInTrain(uid, *entry);
      total = entry->value("train_hour", total);
    }
    const json goal = currentJob(uid);
    // For a job, "enrolled" means that it is the learner's current goal, and the status is then a
    // plain "1" or "0". The other states below are for trains only.
    const bool enrolled = isJob ? goal.is_object() && goal.value("id", 0LL) == *id : store.enrolled(uid, *id);
    // A train's detail names the learner's enrolment as the train screen reads it: -1 none, 0
    // waiting for review, 1 rejected, 3 enrolled (every course of the train his to study), 4
    // enrolled with electives still to choose.
    std::string enrollStatus = enrolled ? "1" : "0";
    if (!isJob) {
      const json pending = store.enrolment(uid, *id);
      // -1 stands for no enrolment of his own in the state and matches neither of the two stored
      // states tested below.
      const int state = pending.is_object() ? pending.value("status", -1) : -1;
      // A learner outside a train is offered its enrolment (-1) only while the train takes
      // one: past its time, or with its enrolment closed or never offered, the service names a
      // state the train screen offers nothing for.
      const bool offered = DevElearningStore::takesEnrolmentAt(*entry, de::nowMs(sessions));
      // The order of the cases matters. Being enrolled comes first; a waiting or rejected
      // enrolment is reported even after the train stopped taking new ones; only then does the
      // offer decide between "-1" and closed.
      enrollStatus = enrolled                                        ? "3"
                     : state == DevElearningStore::kWaitingForReview ? "0"
                     : state == DevElearningStore::kNotAccepted      ? "1"
                     : offered                                       ? "-1"
                                                                     : kEnrolmentClosed;
      // A train with a course choice marks its courses required ("0") or elective ("1"); a
      // learner studies the required ones and the electives he chose.
      const auto choice = entry->find("course_choice");
      const bool chooses = choice != entry->end() && choice->is_object();
      const json chosen = chooses ? chosenElectives(uid, *id, *choice) : json::array();
      // With an "elective_count" of 2, one chosen elective turns "3" into "4", and two leave it at
      // "3". A choice without that figure counts as 0 and never asks for more.
      if (enrolled && chooses && chosen.size() < choice->value("elective_count", std::size_t{0}))
        enrollStatus = "4";
      // Say course 10 is required and 11 and 12 are electives of which the learner chose 11. Then
      // 10 gets type "0" and status "1", 11 gets "1" and "1", and 12 gets "1" and "0". If he is
      // not enrolled, the status is "0" for all three. In a train without a choice the types from
      // courseRow() stay, and being enrolled alone decides the status.
      for (auto& course : courses) {
        bool studies = enrolled;
        if (chooses) {
          const bool elective = listed(choice->value("elective", json::array()), course["id"]);
          course["type"] = elective ? "1" : "0";
          course["course_type"] = elective ? "1" : "0";
          studies = enrolled && (!elective || listed(chosen, course["id"]));
        }
        course["user_choose_status"] = studies ? "1" : "0";
      }
    }
    return json{{"id", *id},
                {"title", entry->value(isJob ? "title" : "name", "")},
                {"logo_url", entry->value("logo_url", "")},
                {"course_count", std::to_string(courses.size())},
                {"exam_count", std::to_string(DevElearningStore::listOf(*entry, "exams").size())},
                {"user_count",
                 isJob ? store.state().value("job_goals", json::object()).size() : learnerCount(*entry)},
                {"enroll_status", enrollStatus},
                {"allow_choice", entry->contains("course_choice") ? "1" : "0"},
                {"choice_remark", ""},
                {"optional_hour_type", "0"},
                {"evaluate_avg_score", averageStars(evaluations)},
                {"evaluate_count", evaluations.size()},
                {"evaluate", nullptr},
                {"total_hour", std::to_string(total)},
                {"user_hour", std::to_string(earned)},
                {"description", entry->value(isJob ? "description" : "remark", "")},
                {"pass_condition",
                 {{"need_exam", entry->contains("exams") ? 1 : 0},
                  {"required_hour", hourText(entry->value(isJob ? "required_hour" : "train_hour", 0.0))},
                  {"optional_hour", hourText(entry->value("optional_hour", electiveHours(*entry)))},
                  {"description", ""}}},
                {"resources", json::array()},
                {"current_job", currentJob(uid)},
                {"courses", courses},
                {"last_learn_course", lastCourse},
                {"begin_enroll", enrolmentOf(*entry).value("begin", "")},
                {"end_enroll", enrolmentOf(*entry).value("end", "")},
                {"begin_train", entry->value("begin_time", "")},
                {"end_train", entry->value("end_time", "")},
                {"introduce", entry->value(isJob ? "description" : "remark", "")}};
  }

  // The elective hours a train with a course choice asks when its terms name none: those of the
  // electives to choose, the shortest first.
  double electiveHours(const json& train) const {
    // Called for jobs as well, since detail() works out the fallback before it knows whether
    // "optional_hour" is there; without a course choice the result is 0.
    const auto choice = train.find("course_choice");
    if (choice == train.end() || !choice->is_object()) return 0;
    std::vector<double> hours;
    for (const auto& id : choice->value("elective", json::array()))
      if (const json* c = id.is_number_integer() ? store.course(id.get<long long>()) : nullptr)
        hours.push_back(c->value("course_hour", 0.0));
    // Sorting first makes this the least a learner can get by with. Electives of 3, 1 and 2 hours
    // with two to choose give 1 + 2 = 3. If fewer electives are known than are to be chosen, those
    // there are get summed.
    std::sort(hours.begin(), hours.end());
    double total = 0;
    for (std::size_t i = 0; i < hours.size() && i < choice->value("elective_count", std::size_t{0}); ++i)
      total += hours[i];
    return total;
  }

  // Hours as the train's terms write them: "1", "2.5".
  static std::string hourText(double hours) {
    // A whole value is converted to an integer first, because the JSON library would write the
    // double 2.0 as "2.0" and not "2".
    return json(hours == std::floor(hours) ? json(static_cast<long long>(hours)) : json(hours)).dump();
  }

  // The comparison is between JSON values, so the number 5 does not match the text "5". Anything
  // that is not an array holds nothing.
  static bool listed(const json& ids, const json& id) {
    return ids.is_array() && std::find(ids.begin(), ids.end(), id) != ids.end();
  }

  // The electives a learner chose in a train: his own choice once made, else the seed's.
  json chosenElectives(std::uint64_t uid, long long train, const json& choice) const {
    const auto made =
        store.state().value("course_choices", json::object()).value(std::to_string(train), json::object());
    // What counts is whether the learner has an entry, not whether it is filled: an empty choice
    // of his own still replaces the seed's.
    if (made.contains(std::to_string(uid))) return made[std::to_string(uid)];
    return choice.value("chosen", json::object()).value(std::to_string(uid), json::array());
  }

  // A learner in a train with a course choice chooses its electives ({"courses": [{"id": n}]}).
  Answer chooseCourses(std::uint64_t uid, const In& in, const std::string& idText) const {
    // The train, its choice and the body are checked against the seed before the lock is taken.
    // Whether the learner is enrolled can change, so that is checked under the lock, together with
    // the write.
    const auto id = de::whole(idText);
    const json* train = id ? store.train(*id) : nullptr;
    if (!train) return Refusal{404, de::kNotFound, "no such train"};
    const auto choice = train->find("course_choice");
    if (choice == train->end() || !choice->is_object())
      return Refusal{400, de::kInvalid, "the train offers no course choice"};
    const auto body = json::parse(in.body, nullptr, false);
    if (!body.is_object() || !body.contains("courses") || !body["courses"].is_array())
      return Refusal{400, de::kInvalid, "a choice is {\"courses\": [{\"id\": course}]}"};
    json ids = json::array();
    for (const auto& course : body["courses"]) {
      // One bad id refuses the whole choice, and nothing is stored until every id has passed, so a
      // choice is never half applied.
      if (!course.is_object() || !course.contains("id") || !course["id"].is_number_integer() ||
          !listed(choice->value("elective", json::array()), course["id"]))
        return Refusal{400, de::kInvalid, "only the train's electives can be chosen"};
      // An id sent twice is kept once; otherwise it would count twice when detail() compares the
      // number chosen with the number asked for.
      if (!listed(ids, course["id"])) ids.push_back(course["id"]);
    }
    const std::lock_guard lock(store.mutex());
    if (!store.enrolled(uid, *id)) return Refusal{403, de::kNotEnrolled, "the learner is not in this train"};
    // The new list replaces the earlier one and is not merged with it, so a client has to send
    // every elective the learner wants to keep. Missing levels of the state are created on the
    // way.
    store.state()["course_choices"][std::to_string(*id)][std::to_string(uid)] = ids;
    store.save();
    return json{{"result", 1}};
  }

  Answer setGoal(std::uint64_t uid, const std::string& idText) const {
    const auto id = de::whole(idText);
    if (!id || !job(*id)) return Refusal{404, de::kNotFound, "no such job"};
    const std::lock_guard lock(store.mutex());
    // A learner has one goal at a time, and setting another overwrites it. The answer is read back
    // from the state under the same lock, so it shows the goal just set.
    store.state()["job_goals"][std::to_string(uid)] = *id;
    store.save();
    return json{{"current_job", currentJob(uid)}};
  }

  Answer evaluations(const In& in, const std::string& kind, const std::string& idText) const {
    const auto id = de::whole(idText);
    const auto offset = dev_request::queryNumber(in, "offset", 0);
    const auto limit = dev_request::queryNumber(in, "limit", 20);
    // A malformed course, train or job id is answered with this 400 too; a well-formed id that is
    // unknown gets the 404 below.
    if (!id || !offset || !limit || *limit > 100)
      return Refusal{400, de::kInvalid, "offset and limit are whole numbers"};
    const bool known = kind == "courses" ? store.course(*id) != nullptr
                       : kind == "jobs"  ? job(*id) != nullptr
                                         : store.train(*id) != nullptr;
    if (!known) return Refusal{404, de::kNotFound, "nothing of that id to evaluate"};
    // Newest first, so the first page (the course brief shows five) holds what was just written.
    auto all = evaluationsOf(kind, *id);
    // The times are compared as text, newest first. An evaluation without a time sorts last, and
    // equal times keep the order seed, then state.
    std::stable_sort(all.begin(), all.end(), [](const json& a, const json& b) {
      return a.value("created", "") > b.value("created", "");
    });
    json items = json::array();
    for (std::size_t i = *offset; i < all.size() && items.size() < *limit; ++i) {
      std::string created = all[i].value("created", "");
      // Only the separator between date and time is changed for display, and only after sorting,
      // so the stored text stays as it was.
      std::replace(created.begin(), created.end(), 'T', ' ');
      const auto author = all[i].value("uid", 0ULL);
      // The id sent is the place in the sorted list, starting at 1. It moves when a newer
      // evaluation is written, so it is no lasting key.
      items.push_back({{"id", std::to_string(i + 1)},
                       {"content", all[i].value("content", "")},
                       {"star", all[i].value("star", 0)},
                       {"create_time", created},
                       {"user_id", author},
                       // A learner of the service who has no campus account carries his name.
                       {"user_name", all[i].value("user_name", store.nameOf(author))},
                       {"user_logo", store.logoOf(author)}});
    }
    return json{{"count", all.size()}, {"items", items}};
  }

  // --- Rankings and learners ---

  json learnerRow(std::uint64_t uid) const {
    return {
        {"user_id", std::to_string(uid)}, {"user_name", store.nameOf(uid)}, {"user_logo", store.logoOf(uid)}};
  }
  // Learners by hours, most first (store locked); `train` restricts to its learners and what they
  // earned in it, else the project's hours count, those earned since `sinceMs` when it is above 0.
  std::vector<std::pair<std::uint64_t, double>> byHours(const json* train, long long sinceMs = 0) const {
    std::vector<std::pair<std::uint64_t, double>> rows;
    for (const auto user : store.users()) {
      // With a train given, those outside it are left out before their hours are worked out.
      if (train && !store.enrolled(user, (*train)["target_id"].get<long long>())) continue;
      const double hours =
          train ? store.earnedInTrain(user, *train, sinceMs) : store.projectHours(user, sinceMs);
      // A train's ranking lists its learners even with 0 hours; the project's ranking drops them,
      // which is why rankOf() can find no place for someone.
      if (hours > 0 || train) rows.emplace_back(user, hours);
    }
    // The stable sort keeps learners with equal hours in the order of the store's users, so pages
    // and places do not shift between two requests.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    return rows;
  }
  Answer ranks(std::uint64_t uid, const In& in, const json* train) const {
    const auto offset = dev_request::queryNumber(in, "$offset", 0);
    const auto limit = dev_request::queryNumber(in, "$limit", 20);
    if (!offset || !limit || *limit > 100)
      return Refusal{400, de::kInvalid, "$offset and $limit are whole numbers"};
    // A ranking counts what was studied in its period, the project's and a train's alike (a
    // train's callers name the last seven days).
    long long sinceMs = 0;
    // No "rank_type" means the same as "all": sinceMs stays 0 and no hours are cut off.
    if (in.has_param("rank_type")) {
      const auto type = in.get_param_value("rank_type");
      // A day is 86,400,000 ms. Thirty of them are 2,592,000,000, more than a signed 32-bit
      // integer holds, so the arithmetic is done in long long. Both periods are counted back from
      // the present moment, not from midnight.
      constexpr long long kDayMs = 24LL * 60 * 60 * 1000;
      if (type == "7ds")
        sinceMs = de::nowMs(sessions) - 7 * kDayMs;
      else if (type == "30ds")
        sinceMs = de::nowMs(sessions) - 30 * kDayMs;
      else if (type != "all")
        return Refusal{400, de::kInvalid, "rank_type is 7ds, 30ds or all"};
    }
    const std::lock_guard lock(store.mutex());
    const auto rows = byHours(train, sinceMs);
    json items = json::array();
    // The learner's own entry names him whether or not he is ranked: one with nothing in the
    // period has no position and no hours, and keeps his name and face.
    json mine = learnerRow(uid);
    mine["number"] = "0";
    // The loop runs over all rows and not just the page, because the learner's own place may lie
    // outside it. Positions are those of the whole ranking: with an offset of 20 the first item
    // has position 21.
    for (std::size_t i = 0; i < rows.size(); ++i) {
      auto row = learnerRow(rows[i].first);
      row["position"] = i + 1;
      row["number"] = std::to_string(rows[i].second);
      // The copy has to be made before the next line moves the row into the page.
      if (rows[i].first == uid) mine = row;
      if (i >= *offset && items.size() < *limit) items.push_back(std::move(row));
    }
    return json{{"count", std::to_string(rows.size())},
                {"value_type", "hour"},
                {"update_time", DevUserCenter::isoTime(sessions.now())},
                {"items", items},
                {"mine", mine}};
  }
  const json* ownTrain(std::uint64_t uid, const std::string& target) const {
    // Null means a malformed id, a learner outside the train or a train the seed does not have;
    // examRanks() answers them all with one 403. Unlike browsedTrain(), this demands enrolment.
    const auto id = de::whole(target);
    return id && store.enrolled(uid, *id) ? store.train(*id) : nullptr;
  }
  // A train's learners and ranking show to whoever browses it, before he joins.
  const json* browsedTrain(const std::string& target) const {
    const auto id = de::whole(target);
    return id ? store.browsable(*id) : nullptr;
  }
  Answer trainRanks(std::uint64_t uid, const In& in) const {
    const json* train = browsedTrain(in.matches[2]);
    if (!train) return Refusal{404, de::kNotFound, "no such train"};
    return ranks(uid, in, train);
  }
  Answer learners(const In& in) const {
    const json* train = browsedTrain(in.matches[2]);
    if (!train) return Refusal{404, de::kNotFound, "no such train"};
    const auto offset = dev_request::queryNumber(in, "$offset", 0);
    const auto limit = dev_request::queryNumber(in, "$limit", 20);
    if (!offset || !limit || *limit > 100)
      return Refusal{400, de::kInvalid, "$offset and $limit are whole numbers"};
    // Learners are listed in the order of the store's users, and the count sent is that of all of
    // them, not of the page.
    std::vector<std::uint64_t> all;
    for (const auto user : store.users())
      if (store.enrolled(user, (*train)["target_id"].get<long long>())) all.push_back(user);
    json items = json::array();
    for (std::size_t i = *offset; i < all.size() && items.size() < *limit; ++i)
      items.push_back(learnerRow(all[i]));
    return json{{"count", std::to_string(all.size())}, {"offset", std::to_string(*offset)}, {"items", items}};
  }
  // An exam's ranking: the best scores of the learners who handed it in.
  Answer examRanks(std::uint64_t uid, const In& in) const {
    const json* train = ownTrain(uid, in.matches[2]);
    if (!train) return Refusal{403, de::kNotEnrolled, "the learner is not in this train"};
    // The exam information screen names the exam by its target exam id; the exam's own id
    // serves as well.
    const auto asked = de::whole(in.matches[3]);
    const json* exam = nullptr;
    for (const auto& candidate : DevElearningStore::listOf(*train, "exams"))
      if (asked &&
          (candidate.value("target_exam_id", 0LL) == *asked || candidate.value("exam_id", 0LL) == *asked))
        exam = &candidate;
    if (!exam) return Refusal{404, de::kNotFound, "no such exam in this train"};
    // The exam's own id is taken even when the request named the target exam id, because the
    // results in the state are kept under it.
    const auto examId = std::optional<long long>(exam->value("exam_id", 0LL));
    const auto offset = dev_request::queryNumber(in, "$offset", 0);
    const auto limit = dev_request::queryNumber(in, "$limit", 20);
    if (!offset || !limit || *limit > 100)
      return Refusal{400, de::kInvalid, "$offset and $limit are whole numbers"};
    const std::lock_guard lock(store.mutex());
    std::vector<std::pair<std::uint64_t, double>> rows;
    std::map<std::uint64_t, long long> costs;
    const auto exams = store.state().value("exams", json::object());
    for (const auto user : store.users()) {
      // Results are keyed by learner and exam: learner 42 and exam 7 give "42:7".
      const auto record = exams.value(std::to_string(user) + ":" + std::to_string(*examId), json::object());
      // -1 marks a learner without a result and keeps him off the ranking, whereas a real best
      // score of 0 is listed.
      const double best = record.value("best", -1.0);
      if (best >= 0) rows.emplace_back(user, best);
      costs[user] = record.value("best_cost", 0LL);
    }
    std::stable_sort(rows.begin(), rows.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    json items = json::array();
    // The learner's own entry names him whether or not he is ranked: one with nothing in the
    // period has no position and no hours, and keeps his name and face.
    json mine = learnerRow(uid);
    mine["number"] = "0";
    for (std::size_t i = 0; i < rows.size(); ++i) {
      auto row = learnerRow(rows[i].first);
      row["position"] = i + 1;
      // A whole score reads as one ("20"), as the exam service writes it.
      const double score = rows[i].second;
      // A score of 20.0 goes out as "20" and one of 18.5 as "18.5".
      row["score"] =
          score == std::floor(score) ? std::to_string(static_cast<long long>(score)) : json(score).dump();
      row["cost_second"] = std::to_string(costs[rows[i].first]);
      if (rows[i].first == uid) mine = row;
      if (i >= *offset && items.size() < *limit) items.push_back(std::move(row));
    }
    return json{{"count", std::to_string(rows.size())},
                {"offset", std::to_string(*offset)},
                {"items", items},
                {"mine", mine}};
  }

  // Cancels an enrolment made since the seed; the seeded ones are the school's to change.
  Answer cancelEnrolment(std::uint64_t uid, const std::string& target) const {
    const auto id = de::whole(target);
    if (!id || !store.train(*id)) return Refusal{404, de::kNotFound, "no such train"};
    const std::lock_guard lock(store.mutex());
    // No entry in the state leaves two cases: a learner seeded into the train gets a 403, one who
    // is not in it at all gets a 404.
    if (store.enrolment(uid, *id).is_null())
      return Refusal{store.enrolled(uid, *id) ? 403 : 404,
                     store.enrolled(uid, *id) ? de::kNotYours : de::kNotFound,
                     "the learner has no enrolment of his own in this train"};
    // Whatever its state, the entry is removed, so an enrolment still waiting for review or
    // already rejected is withdrawn in the same way.
    store.state()["enrolments"][std::to_string(*id)].erase(std::to_string(uid));
    store.save();
    return json{{"result", 1}};
  }

  void other(const In& in, Out& out) const {
    // The signature is checked first, so an unsigned request to an unknown address gets the
    // signature refusal and not the 404.
    if (DevHttp::signedUser(sessions, in, out) == 0) return;
    DevHttp::refuse(out, 404, de::kNotFound, "the development backend does not serve this address",
                    sessions.now());
  }
};

DevElearningJobService::DevElearningJobService(DevElearningStore& store, DevSessions& sessions,
                                               std::uint16_t port)
    : impl_(std::make_unique<Impl>(store, sessions)) {
  // The handlers keep this plain pointer. The Impl lives on the heap, so its address stays the
  // same for as long as the service owns it.
  auto* impl = impl_.get();
  auto& server = impl_->http.server;
  server.Post("/v1/im_material/images", [impl](const In& in, Out& out) { impl->material(in, out); });
  // httplib takes the first registered pattern that matches the whole path, so the order counts:
  // "/v1/projects/jobs" lands here and not on the later "/v1/<project>/jobs".
  server.Get("/v1/projects/([^/]+)",
             [impl](const In& in, Out& out) { impl->serve(in, out, [&](auto) { return impl->project(); }); });
  server.Get("/v1/([^/]+)/index", [impl](const In& in, Out& out) {
    impl->serve(in, out, [&](auto uid) { return impl->index(uid); });
  });
  server.Get("/v1/([^/]+)/single_courses/search", [impl](const In& in, Out& out) {
    impl->serve(in, out, [&](auto uid) { return impl->search(uid, in); });
  });
  server.Get("/v1/([^/]+)/single_courses/searchcondition", [impl](const In& in, Out& out) {
    impl->serve(in, out, [&](auto) { return impl->conditions(); });
  });
  server.Get("/v1/([^/]+)/trains/searchcondition", [impl](const In& in, Out& out) {
    impl->serve(in, out, [&](auto) { return impl->conditions(); });
  });
  server.Get("/v1/([^/]+)/banners",
             [impl](const In& in, Out& out) { impl->serve(in, out, [&](auto) { return impl->banners(); }); });
  server.Get("/v1/([^/]+)/(global|trains|jobs)/search", [impl](const In& in, Out& out) {
    impl->serve(in, out, [&](auto uid) { return impl->globalSearch(uid, in, in.matches[2]); });
  });
  server.Get("/v1/([^/]+)/types", [impl](const In& in, Out& out) {
    impl->serve(in, out, [&](auto) { return impl->learningTypes(); });
  });
  server.Get("/v1/([^/]+)/recommends", [impl](const In& in, Out& out) {
    impl->serve(in, out, [&](auto uid) { return impl->recommends(uid); });
  });
  server.Put("/v1/([^/]+)/single_courses/([^/]+)/enroll", [impl](const In& in, Out& out) {
    impl->serve(in, out, [&](auto uid) { return impl->enrolInCourse(uid, in.matches[2]); });
  });
  // Asked before the project is known: signed, but no project in the path.
  server.Get("/v1/project/uc_organizations/([^/]+)", [impl](const In& in, Out& out) {
    const auto answer = impl->organisationProject(in, out);
    // A refused signature has already filled the response; replying again would overwrite that
    // refusal with the empty one.
    if (out.status == 401) return;
    de::reply(impl->sessions, out, answer);
  });
  server.Get("/v1/([^/]+)/jobs", [impl](const In& in, Out& out) {
    impl->serve(in, out, [&](auto uid) { return impl->jobs(uid); });
  });
  // Digits only keeps this pattern apart from "trains/search" and "trains/searchcondition".
  // Eighteen digits at most always fit a signed 64-bit number.
  server.Get("/v1/([^/]+)/(jobs|trains)/(\\d{1,18})", [impl](const In& in, Out& out) {
    impl->serve(in, out, [&](auto uid) { return impl->detail(uid, in.matches[2], in.matches[3]); });
  });
  server.Put("/v1/([^/]+)/jobs/([^/]+)/mine", [impl](const In& in, Out& out) {
    impl->serve(in, out, [&](auto uid) { return impl->setGoal(uid, in.matches[2]); });
  });
  server.Get("/v1/([^/]+)/(courses|single_courses)/(\\d{1,18})", [impl](const In& in, Out& out) {
    impl->serve(in, out,
                [&](auto uid) { return impl->brief(uid, in.matches[3], in.matches[2] == "single_courses"); });
  });
  server.Post("/v1/([^/]+)/(courses|trains|jobs)/([^/]+)/evaluations", [impl](const In& in, Out& out) {
    impl->serve(in, out, [&](auto uid) { return impl->evaluate(uid, in, in.matches[2], in.matches[3]); });
  });
  server.Get("/v1/([^/]+)/(courses|trains|jobs)/([^/]+)/evaluations", [impl](const In& in, Out& out) {
    impl->serve(in, out, [&](auto) { return impl->evaluations(in, in.matches[2], in.matches[3]); });
  });
  // No train is passed, so this ranks the hours of the whole project.
  server.Get("/v1/projects/([^/]+)/ranks", [impl](const In& in, Out& out) {
    impl->serve(in, out, [&](auto uid) { return impl->ranks(uid, in, nullptr); });
  });
  server.Get("/v1/projects/([^/]+)/trains/([^/]+)/ranks", [impl](const In& in, Out& out) {
    impl->serve(in, out, [&](auto uid) { return impl->trainRanks(uid, in); });
  });
  server.Get("/v1/projects/([^/]+)/trains/([^/]+)/learners", [impl](const In& in, Out& out) {
    impl->serve(in, out, [&](auto) { return impl->learners(in); });
  });
  // examRanks() reads the groups by number, 2 for the train and 3 for the exam, so adding a group
  // to this pattern means changing it there too.
  server.Get("/v1/projects/([^/]+)/trains/([^/]+)/exams/([^/]+)/ranks", [impl](const In& in, Out& out) {
    impl->serve(in, out, [&](auto uid) { return impl->examRanks(uid, in); });
  });
  server.Put("/v1/([^/]+)/trains/([^/]+)/choose", [impl](const In& in, Out& out) {
    impl->serve(in, out, [&](auto uid) { return impl->chooseCourses(uid, in, in.matches[2]); });
  });
  server.Delete("/v1/([^/]+)/trains/([^/]+)/enroll", [impl](const In& in, Out& out) {
    impl->serve(in, out, [&](auto uid) { return impl->cancelEnrolment(uid, in.matches[2]); });
  });
  server.Get("/v1/([^/]+)/learning", [impl](const In& in, Out& out) {
    impl->serve(in, out, [&](auto uid) { return impl->overview(uid); });
  });
  server.Get("/v1/([^/]+)/learning/search", [impl](const In& in, Out& out) {
    impl->serve(in, out, [&](auto uid) { return impl->group(uid, in); });
  });
  // Listening starts last, when every route is in place. Requests no route takes go to other().
  impl_->http.listen(
      port, "e-learning job service", [impl](const In& in, Out& out) { impl->other(in, out); }, kMaxBody);
}

DevElearningJobService::~DevElearningJobService() {
  // Stopped here, before the members are destroyed: keepMaterial is declared after the server and
  // would go first, while a handler might still be using it.
  impl_->http.stop();
}

std::uint16_t DevElearningJobService::port() const {
  return impl_->http.port();
}

std::string DevElearningJobService::baseUrl() const {
  return impl_->http.baseUrl();
}

void DevElearningJobService::setMaterialKeeper(MaterialKeeper keep) {
  // The member is not guarded by a lock, so it has to be set while no picture request is being
  // answered.
  impl_->keepMaterial = std::move(keep);
}
