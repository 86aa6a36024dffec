// The e-learning job service of the development backend over real sockets, with signed requests
// as the client sends them: the learner's totals and rank, the course each train names as studied
// last, a train's detail with its dates and learners, a train's course choice, and searches in
// either case.
#include <gtest/gtest.h>

#include <httplib.h>

#include <nlohmann/json.hpp>

#include "devbackend/DevSeed.h"
#include "devbackend/SignedRequest.h"
#include "devbackend/elearning/DevElearningJobService.h"
#include "devbackend/elearning/DevElearningStore.h"
#include "rest/VXRSecurityChannel.h"
#include "usercenter/sdk/UCDelegateObject.h"

namespace {

using json = nlohmann::json;

constexpr std::uint64_t kLearnerAlice = 1001;
constexpr std::uint64_t kLearnerFrank = 1006;

class DevElearningJobServiceTest : public ::testing::Test {
 protected:
  std::string authorisation(std::uint64_t uid, const std::string& target, const std::string& method) {
    return devAuthorization(sessions, sessions.issue(uid), service.port(), method, target);
  }
  json get(std::uint64_t uid, const std::string& target) {
    httplib::Client client("127.0.0.1", service.port());
    const auto answer = client.Get(target.c_str(), {{"Authorization", authorisation(uid, target, "GET")}});
    EXPECT_TRUE(answer) << target;
    if (!answer) return nullptr;
    EXPECT_EQ(answer->status, 200) << target << ": " << answer->body;
    return json::parse(answer->body, nullptr, false);
  }
  // The status of a PUT with a JSON body.
  int put(std::uint64_t uid, const std::string& target, const json& body) {
    httplib::Client client("127.0.0.1", service.port());
    const auto answer = client.Put(target.c_str(), {{"Authorization", authorisation(uid, target, "PUT")}},
                                   body.dump(), "application/json");
    EXPECT_TRUE(answer) << target;
    return answer ? answer->status : 0;
  }
  // A course of a train's detail by its id, with its kind and whether the learner studies it.
  static std::pair<std::string, std::string> courseOf(const json& detail, long long id) {
    for (const auto& course : detail["courses"])
      if (course.value("id", 0LL) == id)
        return {course.value("type", ""), course.value("user_choose_status", "")};
    return {};
  }
  // Alice finishes a resource now, as the players report it.
  void finish(long long resourceId) {
    const std::lock_guard lock(store.mutex());
    store.markFinished(kLearnerAlice, resourceId, ++clockMs);
  }
  static const json* train(const json& learnings, long long id) {
    for (const auto& entry : learnings)
      if (entry.value("channel", "") == "train" && entry.value("id", 0LL) == id) return &entry;
    return nullptr;
  }

  DevSeed seed = *DevSeed::load(DevSeed::defaultPath());
  DevSessions sessions{[] { return std::chrono::system_clock::now(); }};
  DevElearningStore store{seed, {}};
  DevElearningJobService service{store, sessions};
  long long clockMs = 4'000'000'000'000;
};

// My learning's rank is the learner's place on the project's ranking: one with no minutes is on
// neither.
TEST_F(DevElearningJobServiceTest, MyLearningsRankIsThePlaceTheRankingGives) {
  for (const auto uid : {kLearnerAlice, kLearnerFrank}) {
    const auto learning = get(uid, "/v1/dev-project/learning");
    const auto ranks = get(uid, "/v1/projects/dev-project/ranks");
    ASSERT_TRUE(learning.is_object() && ranks.is_object());
    const auto& mine = ranks["mine"];
    EXPECT_EQ(learning["mine"]["rank_position"],
              mine.contains("position") ? std::to_string(mine["position"].get<long long>()) : "-")
        << uid;
  }
  EXPECT_EQ(get(kLearnerAlice, "/v1/dev-project/learning")["mine"]["rank_position"], "1");
  const auto frank = get(kLearnerFrank, "/v1/dev-project/learning");
  EXPECT_EQ(frank["mine"]["value"], "0");
  EXPECT_EQ(frank["mine"]["rank_position"], "-");
}

// Each period of a ranking counts what was studied in it, the project's and a train's alike, and
// they agree for a learner whose study is all in that train.
TEST_F(DevElearningJobServiceTest, TheProjectRankingCountsEachPeriodAndAgreesWithTheTrain) {
  const auto nowMs = std::chrono::duration_cast<std::chrono::milliseconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
  constexpr long long kDayMs = 24LL * 60 * 60 * 1000;
  {
    const std::lock_guard lock(store.mutex());
    store.state()["enrolments"]["501"]["1006"] = {
        {"status", DevElearningStore::kEnrolled}, {"at", "2026-01-01T00:00:00"}, {"details", json::object()}};
    store.markFinished(kLearnerFrank, 8001, nowMs - kDayMs);       // Classroom basics, yesterday
    store.markFinished(kLearnerFrank, 8101, nowMs - 10 * kDayMs);  // Lab safety handbook, ten days ago
  }
  const auto mine = [&](std::uint64_t uid, const std::string& path) {
    const auto ranks = get(uid, path);
    return ranks["mine"].is_object() ? std::stod(ranks["mine"].value("number", "0")) : 0.0;
  };
  const std::string project = "/v1/projects/dev-project/ranks?rank_type=";
  const double week = mine(kLearnerFrank, project + "7ds");
  const double month = mine(kLearnerFrank, project + "30ds");
  const double all = mine(kLearnerFrank, project + "all");
  EXPECT_GT(week, 0);
  EXPECT_LT(week, month) << "ten days ago is not in the last seven";
  EXPECT_DOUBLE_EQ(month, all);
  const std::string train = "/v1/projects/dev-project/trains/501/ranks?rank_type=";
  EXPECT_DOUBLE_EQ(week, mine(kLearnerFrank, train + "7ds"));
  EXPECT_DOUBLE_EQ(month, mine(kLearnerFrank, train + "30ds"));
  EXPECT_DOUBLE_EQ(all, mine(kLearnerFrank, train + "all"));
  // An exam's hours count in the period it was passed in.
  {
    const std::lock_guard lock(store.mutex());
    store.state()["exams"]["1006:7101"] = {{"passed", true}, {"passed_at", nowMs - 20 * kDayMs}};
  }
  EXPECT_DOUBLE_EQ(mine(kLearnerFrank, project + "7ds"), week);
  EXPECT_DOUBLE_EQ(mine(kLearnerFrank, project + "30ds"), month + 2);
  EXPECT_DOUBLE_EQ(mine(kLearnerFrank, project + "all"), mine(kLearnerFrank, train + "all"));
  EXPECT_DOUBLE_EQ(mine(kLearnerFrank, train + "7ds"), week);
  EXPECT_DOUBLE_EQ(mine(kLearnerFrank, train + "30ds"), month + 2);

  // Alice's seeded study lies before the last thirty days; all of it counts her trains' own hours
  // beside the courses, as each train's ranking does.
  // Unranked in a period, her own entry still names her, her face too, with no place.
  for (const char* period : {"7ds", "30ds"}) {
    const auto own = get(kLearnerAlice, project + period)["mine"];
    ASSERT_TRUE(own.is_object()) << period;
    EXPECT_FALSE(own.contains("position")) << period;
    EXPECT_EQ(own.value("user_name", ""), "Alice");
    EXPECT_TRUE(own.contains("user_logo")) << period;
    EXPECT_EQ(own["user_logo"], get(kLearnerAlice, project + "all")["mine"]["user_logo"]) << period;
    EXPECT_EQ(own.value("number", ""), "0");
  }
  const double alice = mine(kLearnerAlice, project + "all");
  const double induction = mine(kLearnerAlice, train + "all");
  EXPECT_GT(induction, 4.5) << "the induction's own hours and her courses in it";
  // Still ranked in her train, with nothing in its last seven days.
  ASSERT_TRUE(get(kLearnerAlice, train + "7ds")["mine"].is_object());
  EXPECT_DOUBLE_EQ(mine(kLearnerAlice, train + "7ds"), 0);
  EXPECT_GT(alice, induction) << "her second train's hours count too";

  httplib::Client client("127.0.0.1", service.port());
  const std::string bad = project + "year";
  const auto answer = client.Get(bad.c_str(), {{"Authorization", authorisation(kLearnerAlice, bad, "GET")}});
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->status, 400);
}

// An open course's row in my learning names the resource studied last in it.
TEST_F(DevElearningJobServiceTest, AnOpenCourseNamesTheResourceStudiedLastInIt) {
  const auto lastIn = [&](long long courseId) {
    const auto learning = get(kLearnerFrank, "/v1/dev-project/learning");
    for (const auto& entry : learning["learnings"])
      if (entry.value("channel", "") == "other" && entry.value("id", 0LL) == courseId)
        return entry["last_learn_course"].value("last_learn_resource", json::object()).value("title", "");
    return std::string("no row");
  };
  {
    const std::lock_guard lock(store.mutex());
    store.markViewed(kLearnerFrank, 8002, clockMs);
  }
  EXPECT_EQ(lastIn(601), "Keeping attention");
  {
    const std::lock_guard lock(store.mutex());
    store.markViewed(kLearnerFrank, 8001, clockMs + 1);
  }
  EXPECT_EQ(lastIn(601), "Welcome to the classroom");
}

TEST_F(DevElearningJobServiceTest, EachTrainNamesTheCourseStudiedLastInIt) {
  const auto lastIn = [&](long long trainId) {
    const auto learnings = get(kLearnerAlice, "/v1/dev-project/learning")["learnings"];
    const json* entry = train(learnings, trainId);
    return entry ? (*entry)["last_learn_course"].value("id", 0LL) : -1;
  };
  finish(8102);  // Lab safety handbook, listed second in the induction
  EXPECT_EQ(lastIn(501), 602);
  EXPECT_EQ(lastIn(502), 602);
  finish(8002);  // then Classroom basics, listed first
  EXPECT_EQ(lastIn(501), 601);
  EXPECT_EQ(get(kLearnerAlice, "/v1/dev-project/trains/501")["last_learn_course"]["id"], 601);
  // Lab safety 2025 holds no Classroom basics: its last course stays its own.
  EXPECT_EQ(lastIn(502), 602);
}

// A train joined later names no course studied before it was joined (as an open course), only
// what is studied in it from then on.
TEST_F(DevElearningJobServiceTest, ATrainJoinedLaterNamesOnlyWhatWasStudiedSince) {
  const auto rowOf503 = [&] {
    const auto learnings = get(kLearnerFrank, "/v1/dev-project/learning")["learnings"];
    const json* entry = train(learnings, 503);
    return entry ? *entry : json();
  };
  {
    const std::lock_guard lock(store.mutex());
    store.markViewed(kLearnerFrank, 8002, clockMs);  // Classroom basics, studied as an open course
    store.state()["enrolments"]["503"]["1006"] = {
        {"status", DevElearningStore::kEnrolled}, {"at", "2097-01-01T00:00:00"}, {"details", json::object()}};
  }
  ASSERT_TRUE(rowOf503().is_object());
  EXPECT_FALSE(rowOf503().contains("last_learn_course"));
  EXPECT_TRUE(get(kLearnerFrank, "/v1/dev-project/trains/503")["last_learn_course"].is_null());
  {
    const std::lock_guard lock(store.mutex());
    store.markViewed(kLearnerFrank, 8101, 4'200'000'000'000);  // Lab safety handbook, in 2103
  }
  EXPECT_EQ(rowOf503()["last_learn_course"]["id"], 602);
}

// An open course enrolled in and never opened is listed with no course where the learner stopped;
// once one of its resources is viewed it names itself.
TEST_F(DevElearningJobServiceTest, AnOpenCourseNeverOpenedNamesNoLastCourse) {
  const auto rowOf604 = [&] {
    const json learnings = get(kLearnerFrank, "/v1/dev-project/learning")["learnings"];
    for (const auto& entry : learnings)
      if (entry.value("channel", "") == "other" && entry.value("id", 0LL) == 604) return entry;
    return json();
  };
  {
    const std::lock_guard lock(store.mutex());
    store.state()["course_enrolments"]["1006"] = json::array({604});
  }
  ASSERT_TRUE(rowOf604().is_object());
  EXPECT_FALSE(rowOf604().contains("last_learn_course"));
  {
    const std::lock_guard lock(store.mutex());
    store.markViewed(kLearnerFrank, 8202, clockMs);  // Spill report's exercise
  }
  EXPECT_EQ(rowOf604()["last_learn_course"]["id"], 604);
}

// A train's hours are one figure: my learning's row and the train's detail give what the train's
// own progress gives, a passed exam's hours included.
TEST_F(DevElearningJobServiceTest, ATrainsHoursAreOneFigureEverywhere) {
  {
    const std::lock_guard lock(store.mutex());
    store.state()["exams"]["1001:7101"]["passed"] = true;
  }
  const json* train = store.train(501);
  ASSERT_TRUE(train);
  const double earned = store.earnedInTrain(kLearnerAlice, *train);
  EXPECT_EQ(earned, DevElearningStore::baseHours(kLearnerAlice, *train) +
                        store.hoursInTrain(kLearnerAlice, *train) + train->value("exam_hour", 0.0));
  const json learnings = get(kLearnerAlice, "/v1/dev-project/learning")["learnings"];
  const json* row = this->train(learnings, 501);
  ASSERT_TRUE(row);
  EXPECT_EQ(std::stod((*row)["user_hour"].get<std::string>()), earned);
  const json detail = get(kLearnerAlice, "/v1/dev-project/trains/501");
  EXPECT_EQ(std::stod(detail["user_hour"].get<std::string>()), earned);
  // So is what it asks: the detail's figure is the row's, not the sum of its courses.
  EXPECT_EQ(std::stod(detail["total_hour"].get<std::string>()), train->value("train_hour", 0.0));
  EXPECT_EQ(std::stod((*row)["pass_hour"].get<std::string>()), train->value("train_hour", 0.0));
}

// Minutes are the time reported as studied: earned hours add none.
TEST_F(DevElearningJobServiceTest, MyLearningsMinutesAreTheTimeStudied) {
  const auto before = get(kLearnerAlice, "/v1/dev-project/learning")["mine"];
  finish(8102);
  const auto after = get(kLearnerAlice, "/v1/dev-project/learning")["mine"];
  EXPECT_EQ(after["value"], before["value"]);
}

TEST_F(DevElearningJobServiceTest, ATrainsDetailNamesItsDatesAndLearners) {
  const auto detail = get(kLearnerAlice, "/v1/dev-project/trains/503");
  EXPECT_EQ(detail["begin_enroll"], "2026-01-01T00:00:00");
  EXPECT_EQ(detail["end_enroll"], "2099-06-01T00:00:00");
  EXPECT_FALSE(detail.value("begin_train", "").empty());
  EXPECT_EQ(detail["end_train"], "2099-06-30T00:00:00");
  const auto induction = get(kLearnerAlice, "/v1/dev-project/trains/501");
  EXPECT_EQ(induction["user_count"], 1);
  const auto hits = get(kLearnerAlice, "/v1/dev-project/trains/search?title=induction");
  ASSERT_EQ(hits["items"].size(), 1u);
  EXPECT_EQ(hits["items"][0]["user_count"], induction["user_count"]);
}

// New teacher induction requires Classroom basics (601) and Lab safety handbook (602); Safety check
// (603) is its elective, which alice chose.
TEST_F(DevElearningJobServiceTest, ATrainsCourseChoiceMarksItsElectivesAndTakesTheLearnersChoice) {
  auto detail = get(kLearnerAlice, "/v1/dev-project/trains/501");
  EXPECT_EQ(detail.value("allow_choice", ""), "1");
  EXPECT_EQ(detail["pass_condition"].value("optional_hour", ""), "1");
  EXPECT_EQ(courseOf(detail, 601), std::make_pair(std::string("0"), std::string("1")));
  EXPECT_EQ(courseOf(detail, 603), std::make_pair(std::string("1"), std::string("1")));

  EXPECT_EQ(put(kLearnerAlice, "/v1/dev-project/trains/501/choose", {{"courses", json::array()}}), 200);
  EXPECT_EQ(courseOf(get(kLearnerAlice, "/v1/dev-project/trains/501"), 603),
            std::make_pair(std::string("1"), std::string("0")));
  EXPECT_EQ(put(kLearnerAlice, "/v1/dev-project/trains/501/choose", {{"courses", {{{"id", 603}}}}}), 200);
  EXPECT_EQ(courseOf(get(kLearnerAlice, "/v1/dev-project/trains/501"), 603).second, "1");

  // Only the train's electives, only by one of its learners, only in a train that offers a choice.
  EXPECT_EQ(put(kLearnerAlice, "/v1/dev-project/trains/501/choose", {{"courses", {{{"id", 601}}}}}), 400);
  EXPECT_EQ(put(kLearnerAlice, "/v1/dev-project/trains/501/choose", {{"ids", json::array()}}), 400);
  EXPECT_EQ(put(kLearnerFrank, "/v1/dev-project/trains/501/choose", {{"courses", {{{"id", 603}}}}}), 403);
  EXPECT_EQ(put(kLearnerAlice, "/v1/dev-project/trains/502/choose", {{"courses", json::array()}}), 400);
  // A train without a choice keeps its courses' kind as the job service names them.
  EXPECT_EQ(courseOf(get(kLearnerAlice, "/v1/dev-project/trains/502"), 603).first, "course");
}

TEST_F(DevElearningJobServiceTest, SearchesMatchLatinLettersInEitherCase) {
  for (const char* title : {"safety", "SAFETY", "Safety"}) {
    const auto courses =
        get(kLearnerAlice, std::string("/v1/dev-project/single_courses/search?title=") + title);
    bool found = false;
    for (const auto& item : courses["items"])
      found = found || item.value("title", "") == "Safety check";
    EXPECT_TRUE(found) << title << ": " << courses.dump();
  }
}

}  // namespace
