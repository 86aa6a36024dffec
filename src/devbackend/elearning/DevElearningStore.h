#pragma once
// What the e-learning services of the development backend share: the seed's "elearning" object
// (the project, its catalogue options, courses with their sections and resources, questions,
// trains with their courses, enrolment fields and exams, and each learner's finished resources)
// and what learners did since (resources finished, exercise attempts and their answers, exam
// attempts and scores), saved in the state file after every write and read back at start.
//
// The services lock `mutex()` (recursive: the lookups that read the state lock it too) around
// every read and write of `state()`; `save()` is called with it held. Seed lookups never change and need no
// lock. Course hours are derived: a course's hours times the share of its resources the learner finished.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "devbackend/DevSeed.h"

class DevElearningStore {
 public:
  using json = nlohmann::json;
  static constexpr int kStateVersion = 1;
  // Enrolment states as the enrolment answers name them: waiting for review, not accepted, to be
  // paid, enrolled, enrolled and paid.
  static constexpr int kWaitingForReview = 0, kNotAccepted = 1, kToPay = 2, kEnrolled = 3,
                       kEnrolledAndPaid = 4;

  // Throws std::runtime_error when the state file is there but unreadable (--reset starts again).
  DevElearningStore(const DevSeed& seed, std::filesystem::path statePath);

  // The seeded project id ("" when the seed has no e-learning).
  const std::string& project() const { return project_; }
  const json& seed() const { return seed_; }
  std::string nameOf(std::uint64_t uid) const;
  // The address of a learner's picture as the service answers it ("<base><uid>.jpg"), the user
  // centre's avatar; "" until the backend names the base.
  std::string logoOf(std::uint64_t uid) const;
  void setLogoBase(std::string base) { logoBase_ = std::move(base); }
  // The seeded organisation of the user centre, which the project serves.
  std::uint64_t organisation() const { return organisation_; }
  // The organisation's nodes (the departments an enrolment names).
  const std::vector<DevOrgNode>& departments() const { return departments_; }
  // The seeded users, in seed order.
  std::vector<std::uint64_t> users() const;

  // Seed lookups; nullptr when there is none.
  const json* course(long long id) const;
  const json* train(long long targetId) const;
  const json* job(long long id) const;
  const json* question(long long id) const;
  // The resource of that id and the course that holds it.
  const json* resource(long long id, const json** course = nullptr) const;
  // The exam of a train by its exam id.
  const json* exam(const json& train, long long examId) const;
  // The list member of a seed object, or an empty list when it has none (never a copy: the
  // elements' addresses stay valid).
  static const json& listOf(const json& object, const char* key);
  // Every resource of a course in catalogue order.
  static std::vector<const json*> resourcesOf(const json& course);

  // Whether the learner is in the train: seeded, or enrolled since and accepted.
  // A seeded question as the clients read it; exam papers also carry its score.
  static json questionRow(const json& question, std::optional<double> score);
  // The texts of a saved answer joined and sorted as the seeded answers are written ("AC"), and
  // whether they are the question's answer.
  static std::string joinedAnswer(const json& answers);
  static bool rightAnswer(const json& question, const json& answers);
  // Whether an exercise answer is right: a written or blank-filling question is self-assessed in
  // an exercise, and "1" (the learner knows the answer) counts as right.
  static bool exerciseAnswerRight(const json& question, const json& answers);

  bool enrolled(std::uint64_t uid, long long targetId) const;
  // The train a signed-in learner of the project reads before joining it, as the train screens
  // show it to anyone who browses: its syllabus and his progress in it, its exam list, its
  // questions, learners and ranking, and his visits to it. Studying its courses, asking, and
  // opening or taking its exams stay with its learners (`enrolled`, `reachable`). nullptr when no
  // train has that id.
  const json* browsable(long long targetId) const { return train(targetId); }
  // The learner's enrolment since the seed (status, details), or null.
  json enrolment(std::uint64_t uid, long long targetId) const;
  // The hours the seed gives the learner in a train beside its courses (0 for a later enrolment).
  static double baseHours(std::uint64_t uid, const json& train);
  // Whether the learner may study the course under the target: an open course under 0 or a
  // number that names no train, a train's course under a train he is in.
  bool reachable(std::uint64_t uid, long long targetId, long long courseId) const;
  // Whether the target lists the course, as its syllabus shows it to anyone: an open course
  // under 0 or a number that names no train, a train's course under the train.
  bool listed(long long targetId, long long courseId) const;

  // With `mutex()` held: whether the learner finished the resource, marking it finished, and the
  // learner's hours in a course.
  bool finished(std::uint64_t uid, long long resourceId) const;
  // When the learner first finished the resource (ms); 0 when he has not or it has no time.
  long long finishedMs(std::uint64_t uid, long long resourceId) const;
  void markFinished(std::uint64_t uid, long long resourceId, long long atMs);
  // Every report of study (a document read, a video watched) marks the resource viewed; its last
  // view is the latest of that and its finish.
  void markViewed(std::uint64_t uid, long long resourceId, long long atMs);
  long long lastViewMs(std::uint64_t uid, long long resourceId) const;
  // The seconds the learner's reports credit him with over every document and video.
  long long studySeconds(std::uint64_t uid) const;
  // The distinct days (UTC) on which he finished or viewed a resource.
  long long studyDays(std::uint64_t uid) const;
  // With `sinceMs` above 0, only the resources finished at or after it count; with `untilMs`
  // above 0, only those finished at or before it (and the seed's, the record it starts from).
  double hoursIn(std::uint64_t uid, const json& course, long long sinceMs = 0, long long untilMs = 0) const;
  // The learner's hours over a train's courses: what he finished before the train's end (a
  // train past its time counts no later study; the courses keep it).
  // With `sinceMs` above 0, only what was finished at or after it.
  double hoursInTrain(std::uint64_t uid, const json& train, long long sinceMs = 0) const;
  // A train's end (ms) from its "end_time", 0 when it names none.
  static long long endMs(const json& train);
  // Whether a learner not in the train may enrol in it at `nowMs`: it takes enrolments, its
  // enrolment window is open and the train has not ended.
  static bool takesEnrolmentAt(const json& train, long long nowMs);
  // Whether the learner passed one of the train's exams.
  bool passedExamOf(std::uint64_t uid, const json& train) const;
  // The one figure of what a learner has earned in a train, which every answer that names his
  // hours in it gives: the seed's hours beside the courses, the courses' hours and, once an exam
  // is passed, the exam's hours. With `sinceMs` above 0, only what was earned at or after it, as
  // the project's ranking counts a period.
  double earnedInTrain(std::uint64_t uid, const json& train, long long sinceMs = 0) const;
  // The time (ms) of the first pass of one of the train's exams; 0 when none is passed or the
  // pass has no time.
  long long examPassedMs(std::uint64_t uid, const json& train) const;
  // What the learner earned in the project, as its ranking counts it: every course's hours once,
  // and the seed's hours and the exam's hours of each train he is in. With `sinceMs` above 0, only
  // what was earned at or after it: a resource finished then, an exam passed then, the seed's
  // hours when they were seeded then.
  double projectHours(std::uint64_t uid, long long sinceMs = 0) const;
  // Qualified: every hour the train asks is earned and, where it has exams, one is passed.
  bool qualifiedIn(std::uint64_t uid, const json& train) const;
  // Of a list of course ids, the course the learner studied last: the one whose resource he
  // finished last, or, while no finish has a time (the seed's), the last one with hours; nullptr
  // when he has studied none of them.
  // With `since` (a filter on a view's time in milliseconds, true to count it), only the views it
  // keeps count and hours alone name no course: a train joined later names what was studied in it.
  const json* lastStudiedCourse(std::uint64_t uid, const json& courseIds,
                                const std::function<bool(long long)>& since = {}) const;

  std::recursive_mutex& mutex() const { return mutex_; }
  json& state() { return state_; }
  void save() const;

 private:
  std::string project_;
  std::string logoBase_;
  std::uint64_t organisation_ = 0;
  std::vector<DevOrgNode> departments_;
  json seed_;
  std::vector<std::pair<std::uint64_t, std::string>> names_;
  std::filesystem::path statePath_;
  mutable std::recursive_mutex mutex_;
  json state_;
};
