/*
 * Runs the job list, job detail, goal-setting and learning-type models against a scripted server
 * and checks what they hold, store and refuse. A test scripts an answer, asks the model for data,
 * waits in settle() and then reads the model, the recorded requests and the screen's reports. A
 * second model that only calls loadCache() shows what was stored, apart from what the first model
 * holds in memory. Cache keys carry the account and the project, so the tests also check when
 * stored data must not be found.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "appframework/TextDigest.h"
#include "elearning/catalogue/model/CatalogueModelFixture.h"
#include "elearning/catalogue/model/JobListModel.h"
#include "elearning/catalogue/model/JobModel.h"
#include "elearning/catalogue/model/LearningTypeModel.h"
#include "elearning/catalogue/model/SetJobModel.h"

namespace {

using appfw::MessageState;

class JobGuideModelsTest : public CatalogueModelTest {};

// The two rows differ on purpose. The second sends course_count as the text "2" and leaves out
// logo_url and is_top, so one answer covers text read as a number and fields that are absent.
constexpr const char* kJobs = R"({
  "current_job": {"id": 3, "title": "Welder",
                  "last_learn_course": {"id": 11, "title": "Arc",
                                        "last_learn_resource": {"id": 90, "title": "Intro", "type": "video"}}},
  "jobs": [{"id": 3, "course_count": 4, "exam_count": 1, "total_hour": 12.5, "is_top": 1, "user_count": 40,
            "logo_url": "http://img/3.png", "title": "Welder", "description": "joins metal"},
           {"id": 4, "title": "Fitter", "course_count": "2"}]})";

TEST_F(JobGuideModelsTest, TheJobListMapsJobsAndGoalAndKeepsThemPerAccountAndProject) {
  server.respond("GET", "/job/v1/P1/jobs", 200, kJobs);
  auto list = model<JobListModel>();
  // The key is the digest of the model's name, the account and the project joined with "&".
  // Changing any part makes lists that are already stored unreachable.
  EXPECT_EQ(list->getCacheKey(), appfw::md5Upper("JobListModel&ann&P1"));
  EXPECT_EQ(list->getSecondCacheKey(), appfw::md5Upper("JobListModel&ann&P1secondkey"));
  list->loadCache();
  // With nothing stored, the list is null rather than empty. The later steps rely on that
  // difference to tell "not loaded" from "loaded with no jobs".
  EXPECT_FALSE(list->jobs());
  EXPECT_FALSE(list->current_job());

  list->firstPage();
  ASSERT_TRUE(settle());
  EXPECT_EQ(server.requests().at(0).target, "/job/v1/P1/jobs?app_id=P1");
  EXPECT_EQ(screen->states(), (std::vector<MessageState>{MessageState::Sending, MessageState::Succeed}));
  // The same checks run on the model that got the answer and on one that only read the store, so
  // both must map alike. An ASSERT that fails in here leaves the lambda only, and the test goes on
  // after the call.
  const auto check = [](const JobListModel& m) {
    ASSERT_TRUE(m.jobs());
    ASSERT_EQ(m.jobs()->size(), 2u);
    const auto& welder = *(*m.jobs())[0];
    // The JSON name "description" is reached as zuqdescription, and toDictionary() further down
    // uses that name too.
    EXPECT_EQ(welder.zuqdescription(), "joins metal");
    EXPECT_EQ(welder.is_top(), plat::Value(1));
    EXPECT_EQ((*m.jobs())[1]->course_count(), plat::Value(2));
    ASSERT_TRUE(m.current_job());
    EXPECT_EQ(m.current_job()->title(), "Welder");
    EXPECT_EQ(m.current_job()->last_learn_course()->last_learn_resource()->type(), "video");
  };
  check(*list);
  auto reader = model<JobListModel>();
  reader->loadCache();
  check(*reader);

  // A job without a picture has no "logo_url" in its dictionary.
  const auto fitter = (*list->jobs())[1]->toDictionary();
  EXPECT_FALSE(fitter.contains("logo_url"));
  EXPECT_EQ(fitter["title"], plat::Value("Fitter"));
  EXPECT_EQ((*list->jobs())[0]->toDictionary()["zuqdescription"], plat::Value("joins metal"));

  // No goal any more and no jobs: both empty in the model and in the store.
  server.respond("GET", "/job/v1/P1/jobs", 200, R"({"jobs": []})");
  list->firstPage();
  ASSERT_TRUE(settle());
  EXPECT_FALSE(list->current_job());
  ASSERT_TRUE(list->jobs());
  EXPECT_TRUE(list->jobs()->empty());
  // The reader still holds two jobs and a goal from its first load, so this load has to clear the
  // old values and not just add to them.
  reader->loadCache();
  EXPECT_FALSE(reader->current_job());
  ASSERT_TRUE(reader->jobs());
  EXPECT_TRUE(reader->jobs()->empty());

  // A failure changes nothing.
  server.respond("GET", "/job/v1/P1/jobs", 500, "{}");
  list->firstPage();
  ASSERT_TRUE(settle());
  EXPECT_EQ(screen->reports.back().state, MessageState::Failed);
  // Still the empty list of the answer before: the 500 neither nulls it nor fills it.
  ASSERT_TRUE(list->jobs());

  // The account is part of the key, so after the switch the same reader finds nothing and drops
  // the list it held for "ann".
  setAccount("bob");
  reader->loadCache();
  EXPECT_FALSE(reader->jobs());
}

TEST_F(JobGuideModelsTest, AJobOrTrainDetailIsLoadedByIdAndTheLastRequestWins) {
  // Both routes answer for id 7 with different titles, so a mix-up of job and train would show in
  // the path, the title or the cache.
  server.respond("GET", "/job/v1/P1/jobs/7", 200, R"({"id": 7, "title": "Job seven"})");
  server.respond("GET", "/job/v1/P1/trains/7", 200,
                 R"({"id": 7, "title": "Safety", "course_count": "3", "exam_count": "0", "user_count": "",
                     "description": "about the train", "evaluate_avg_score": 4.5,
                     "pass_condition": {"need_exam": 1, "required_hour": "10", "description": "pass all"},
                     "resources": [{"type": "1", "count": "2"}],
                     "courses": [{"id": 11, "title": "Arc"}],
                     "last_learn_course": {"id": 11, "title": "Arc"},
                     "begin_train": "2026-01-01T08:00:00+08:00", "introduce": "Read first"})");
  auto job = model<JobModel>();
  EXPECT_FALSE(job->jobInfo());
  job->setJobId("7");
  EXPECT_EQ(job->getCacheKey(), appfw::md5Upper("JobModel&ann&P1_7"));
  ASSERT_TRUE(job->getData());
  ASSERT_TRUE(job->getTrainData());  // supersedes the job detail before it is sent
  ASSERT_TRUE(settle());
  // Both calls returned true, yet one request went out and one final report came. The request that
  // was replaced leaves no trace at the server.
  ASSERT_EQ(server.requestCount(), 1u);
  EXPECT_EQ(server.requests().at(0).path, "/job/v1/P1/trains/7");
  EXPECT_EQ(screen->finals(), 1u);

  const auto info = job->jobInfo();
  ASSERT_TRUE(info);
  EXPECT_EQ(info->course_count(), "3");
  EXPECT_EQ(info->exam_count(), "0");
  // An empty count is shown as "0", and after the getter ran the stored value reads "0" as well.
  // The "3" and "0" sent as text stay as they are.
  EXPECT_EQ(info->user_count(), "0");
  EXPECT_EQ(info->value("user_count"), plat::Value("0"));
  EXPECT_EQ(info->zuqdescription(), "about the train");
  EXPECT_EQ(job->dec(), "about the train");
  // The evaluate_avg_score in the answer does not create an evaluate object.
  EXPECT_FALSE(info->evaluate());
  EXPECT_EQ(info->pass_condition()->zuqdescription(), "pass all");
  EXPECT_EQ(info->pass_condition()->need_exam(), plat::Value(1));
  EXPECT_EQ((*info->resources())[0]->count(), "2");
  EXPECT_EQ((*info->courses())[0]->title(), "Arc");
  EXPECT_EQ(info->last_learn_course()->title(), "Arc");
  EXPECT_EQ(info->introduce(), "Read first");

  // The train is kept under its own key: the job of the same id does not read it.
  auto reader = model<JobModel>();
  reader->setJobId("7");
  reader->loadCache();
  // A new model looks under the job key "P1_7", while the answer was stored under "P1_train_7".
  // setIsTrain(true) switches the key, and only then does the load find the detail.
  EXPECT_FALSE(reader->jobInfo());
  reader->setIsTrain(true);
  EXPECT_EQ(reader->getCacheKey(), appfw::md5Upper("JobModel&ann&P1_train_7"));
  reader->loadCache();
  ASSERT_TRUE(reader->jobInfo());
  EXPECT_EQ(reader->jobInfo()->title(), "Safety");
  // dec() is filled when the answer arrives but is empty after a load from the store, unlike the
  // title.
  EXPECT_EQ(reader->dec(), "");

  // A failure keeps the detail.
  server.respond("GET", "/job/v1/P1/jobs/7", 404, "{}");
  ASSERT_TRUE(job->getData());
  ASSERT_TRUE(settle());
  // Compares with the object taken earlier. The failed request was for the job and the kept detail
  // is the train's, so a failure must not clear it even when the kind changed.
  EXPECT_EQ(job->jobInfo(), info);
}

TEST_F(JobGuideModelsTest, IdsThatAreNoNumbersNeverReachThePath) {
  auto job = model<JobModel>();
  auto setJob = model<SetJobModel>();
  // The ids are empty, a path that climbs, one with a query, a full-width digit, and a number
  // above the signed 64-bit maximum 9223372036854775807. An id goes into the request path, so it
  // is refused before a message is made.
  for (const char* id : {"", "1/../../jobs/7", "7?x=1", "７", "12345678901234567890"}) {
    job->setJobId(id);
    setJob->setJobId(id);
    EXPECT_FALSE(job->getData()) << id;
    EXPECT_FALSE(job->getTrainData()) << id;
    EXPECT_FALSE(setJob->getData()) << id;
  }
  // Settling first gives a request queued by mistake time to show up. The refusal is told by the
  // return value alone, with no report to the screen.
  ASSERT_TRUE(settle());
  EXPECT_EQ(server.requestCount(), 0u);
  EXPECT_TRUE(screen->reports.empty());
}

TEST_F(JobGuideModelsTest, SettingTheGoalPutsAndKeepsTheNewGoal) {
  // For this model getData() writes: it sends a PUT with the id in the path, and the new goal is
  // read from the answer's current_job.
  server.respond("PUT", "/job/v1/P1/jobs/3/mine", 200, R"({"current_job": {"id": 3, "title": "Welder"}})");
  auto setJob = model<SetJobModel>();
  setJob->setJobId("3");
  ASSERT_TRUE(setJob->getData());
  ASSERT_TRUE(settle());
  EXPECT_EQ(server.requests().at(0).method, "PUT");
  ASSERT_TRUE(setJob->current_job());
  EXPECT_EQ(setJob->current_job()->id(), plat::Value(3));
}

TEST_F(JobGuideModelsTest, LearningTypesStoreEvenAnEmptyListButNotAMissingOne) {
  server.respond(
      "GET", "/job/v1/P1/types", 200,
      R"({"items": [{"type": "recommend", "title": "For you"}, {"type": "job", "title": "Jobs"}]})");
  auto types = model<LearningTypeModel>();
  EXPECT_EQ(types->getCacheKey(), appfw::md5Upper("LearningTypeModel&ann&P1"));
  types->firstPage();
  ASSERT_TRUE(settle());
  ASSERT_TRUE(types->typesArr());
  ASSERT_EQ(types->typesArr()->size(), 2u);
  EXPECT_EQ((*types->typesArr())[1]->title(), "Jobs");

  auto reader = model<LearningTypeModel>();
  // An answer without "items" empties the model but leaves the store alone, so the reader still
  // finds the two types of the first answer.
  server.respond("GET", "/job/v1/P1/types", 200, "{}");
  types->firstPage();
  ASSERT_TRUE(settle());
  EXPECT_FALSE(types->typesArr());
  reader->loadCache();
  ASSERT_TRUE(reader->typesArr());
  EXPECT_EQ(reader->typesArr()->size(), 2u);

  // An "items" that is present but empty is a real answer. It replaces the two stored types, and
  // the reader then gets an empty list, not null.
  server.respond("GET", "/job/v1/P1/types", 200, R"({"items": []})");
  types->firstPage();
  ASSERT_TRUE(settle());
  ASSERT_TRUE(types->typesArr());
  EXPECT_TRUE(types->typesArr()->empty());
  reader->loadCache();
  ASSERT_TRUE(reader->typesArr());
  EXPECT_TRUE(reader->typesArr()->empty());
}

}  // namespace
