// The e-learning catalogue, course and study-record clients against the development backend's
// main and job services: what alice and bob read, and what is refused.
#include <gtest/gtest.h>

#include "devbackend/elearning/DevElearningClientFixture.h"
#include "elearning/catalogue/model/JobListModel.h"
#include "elearning/catalogue/model/JobModel.h"
#include "elearning/catalogue/model/LearningIndexModel.h"
#include "elearning/catalogue/model/MyStudyCourseModel.h"
#include "elearning/catalogue/model/MyStudyMainInfoModel.h"
#include "elearning/catalogue/model/RecommendationModel.h"
#include "elearning/catalogue/model/SearchConditionModel.h"
#include "elearning/catalogue/model/SearchModel.h"
#include "elearning/catalogue/model/SetJobModel.h"
#include "elearning/catalogue/model/SingleCourseEnrollModel.h"
#include "elearning/catalogue/model/SingleCourseModel.h"
#include "elearning/catalogue/model/TrainListModel.h"
#include "elearning/course/model/CourseBriefModel.h"
#include "elearning/course/model/CourseCatalogAllModel.h"
#include "elearning/course/model/CourseHourSettingModel.h"
#include "elearning/course/model/CourseModel.h"
#include "elearning/course/model/CourseProgressModel.h"
#include "elearning/course/model/CourseUserCataloglistModel.h"
#include "elearning/course/model/EvaluationsModel.h"
#include "elearning/course/model/GetMyDailyStudyTaskModel.h"
#include "elearning/course/model/StudyRecordModel.h"
#include "elearning/course/model/UserEvaluateModel.h"
#include "elearning/shell/core/GetNodeProjectInfoModel.h"
#include "elearning/shell/core/GetUserIdByUidModel.h"
#include "elearning/shell/core/GetUserIdFromThirdModel.h"
#include "elearning/shell/core/OZBAccountSyntonaeModel.h"
#include "elearning/shell/core/ProjectVoModel.h"

namespace {

// Signs in as one of two seeded learners, runs a client call and compares the mapped entities with
// the seeded data. The class adds nothing to its base fixture, which supplies the sign-in, the
// models, the call helper and the screen that records the outcome. Expected numbers belong to the
// seed, and some tests write to the backend: one joins bob to course 602 while another expects him
// not to have joined yet. The tests therefore count on each starting from the seed. Within a test
// the order matters, since models are reused and keep their last target.
class DevElearningCatalogueClientTest : public DevElearningClientTest {};

TEST_F(DevElearningCatalogueClientTest, AliceReadsHerCatalogueCoursesAndProgress) {
  signInAs(kAlice, "alice");
  // Splits a case in two because the request runs inside call, while the expectations make sense
  // only once the answer has been mapped.
  struct Case {
    const char* what;
    std::function<void()> start;
    // Returns nothing, as gtest's ASSERT macros require. A failed ASSERT in here leaves only this
    // check, and the loop goes on with the next case.
    std::function<void()> check;
  };
  auto project = model<ProjectVoModel>();
  auto index = model<LearningIndexModel>();
  auto open = model<SingleCourseModel>();
  auto overview = model<MyStudyMainInfoModel>();
  auto learning = model<MyStudyCourseModel>();
  auto trains = model<TrainListModel>();
  auto courses = model<CourseModel>();
  auto progress = model<CourseProgressModel>();
  auto catalogue = model<CourseCatalogAllModel>();
  auto record = model<StudyRecordModel>();
  // The lambdas refer to the models above, and several cases share one. A case therefore sets its
  // own target or filter instead of relying on what the case before left.
  const Case cases[] = {
      {"project", [&] { project->getData(); },
       [&] {
         ASSERT_TRUE(project->projectVo());
         EXPECT_EQ(project->projectVo()->name(), "Campus e-learning");
       }},
      {"learning index", [&] { index->getData(); },
       [&] {
         ASSERT_TRUE(index->indexsArr());
         // The size is asserted first because the lines below index into the list, which would be
         // undefined on an empty one.
         ASSERT_EQ(index->indexsArr()->size(), 2u);
         const auto& trainSection = (*index->indexsArr())[0];
         EXPECT_EQ(trainSection->type(), "train");
         ASSERT_TRUE(trainSection->courses());
         EXPECT_EQ(trainSection->courses()->size(), 3u);
         const auto first = (*trainSection->courses())[0];
         EXPECT_EQ(first->title(), "Classroom basics");
         ASSERT_TRUE(first->resources());
         // In this answer type and count are texts, unlike the numeric Type the course catalogue
         // gives further down.
         EXPECT_EQ((*first->resources())[0]->type(), "1");
         EXPECT_EQ((*first->resources())[0]->count(), "2");
       }},
      {"open courses by catalogue option",
       [&] {
         // The filter is a dictionary from a condition's key to the chosen option, here option 12
         // of "safety". It narrows the six open courses that an unfiltered call returns to three.
         open->getSingleCourseListWithOffset(0, 10, 0,
                                             plat::Value::dictionary({{"safety", plat::Value(12)}}));
       },
       [&] {
         EXPECT_EQ(open->count().integerValue(), 3);
         ASSERT_TRUE(open->items());
         EXPECT_EQ((*open->items())[0]->title(), "Lab safety handbook");
         EXPECT_EQ((*open->items())[0]->user_hour().doubleValue(), 1.0);
       }},
      {"open courses by title",
       [&] {
         open->getSingleCourseListWithOffset(0, 10, std::nullopt,
                                             plat::Value::dictionary({{"title", plat::Value("Classroom")}}));
       },
       [&] { EXPECT_EQ(open->count().integerValue(), 1); }},
      {"my learning", [&] { overview->getData(); },
       [&] {
         ASSERT_TRUE(overview->learnings());
         // Her two trains and the two open courses she has begun.
         ASSERT_EQ(overview->learnings()->size(), 4u);
         // Trains come before open courses, so indexes 0 and 1 are trains and 2 and 3 are open
         // courses. The first of each group is checked.
         EXPECT_EQ((*overview->learnings())[0]->channel(), "train");
         EXPECT_EQ((*overview->learnings())[2]->channel(), "other");
       }},
      {"my learning, finished group",
       [&] {
         // The group is chosen on the model before the page is requested, because firstPage takes
         // no arguments. Only one of Alice's entries is finished.
         learning->setMarkType(103);
         learning->firstPage();
       },
       [&] {
         ASSERT_TRUE(learning->learnings());
         ASSERT_EQ(learning->learnings()->size(), 1u);
         EXPECT_EQ((*learning->learnings())[0]->title(), "Lab safety 2025");
       }},
      {"trains", [&] { trains->getTrainData(); },
       [&] {
         ASSERT_EQ(trains->contentArray().size(), 2u);
         // The same 7.5 hours must come back from the train progress case below, which reaches
         // them through another call.
         EXPECT_EQ(trains->contentArray()[0]->UserHour().doubleValue(), 7.5);
       }},
      {"train courses",
       [&] {
         courses->setTargetId(501);
         courses->getData();
       },
       [&] {
         ASSERT_EQ(courses->courseArray().size(), 3u);
         EXPECT_EQ(courses->courseArray()[0]->Name(), "Classroom basics");
         EXPECT_EQ(courses->courseArray()[0]->UserHour().doubleValue(), 2.0);
         EXPECT_FALSE(courses->courseArray()[0]->LastLearnTime().empty());
         // One required and one optional course are checked, so a flag stuck at either value would
         // fail.
         EXPECT_TRUE(courses->courseArray()[0]->isRequiredCourse());
         EXPECT_FALSE(courses->courseArray()[2]->isRequiredCourse());
       }},
      {"train progress",
       [&] {
         progress->setTargetId(501);
         progress->getCourseProgress();
       },
       [&] {
         ASSERT_TRUE(progress->courseProgressEntity());
         // Her 7.5 hours below exceed these 6 required ones, which shows that the learner's figure
         // is not cut off at the requirement.
         EXPECT_EQ(progress->courseProgressEntity()->TrainRequiredCourseHour().doubleValue(), 6.0);
         // 3 from the courses and the 4.5 seeded beside them: the parts add up to the whole.
         EXPECT_EQ(progress->courseProgressEntity()->UserRequiredHour().doubleValue(), 7.5);
         EXPECT_EQ(progress->courseProgressEntity()->UserHour().doubleValue(), 7.5);
         EXPECT_EQ(progress->courseProgressEntity()->TrainHasExam().integerValue(), 1);
       }},
      {"course resources",
       [&] {
         // The train is set on the model and the course passed as an argument. The answer depends
         // on the pair, and a train that does not list the course is refused.
         catalogue->setTargetId(501);
         catalogue->getCourseCatalogall(601);
       },
       [&] {
         ASSERT_EQ(catalogue->courseCatalogArray().size(), 1u);
         const auto& resources = catalogue->courseCatalogArray()[0]->Resources();
         ASSERT_EQ(resources.size(), 2u);
         EXPECT_EQ(resources[0]["Title"].stringValue(), "Welcome to the classroom");
         // 3 finished, 1 not yet studied: what the catalogue's state icons read.
         EXPECT_EQ(resources[0]["Status"].integerValue(), 3);
         EXPECT_EQ(resources[1]["Status"].integerValue(), 1);
       }},
      {"open course resources under no train",
       [&] {
         // Zero stands for no train. It must be set because the model still holds 501 from the
         // case before.
         catalogue->setTargetId(0);
         catalogue->getCourseCatalogall(602);
       },
       [&] {
         ASSERT_EQ(catalogue->courseCatalogArray().size(), 1u);
         // The catalogue row shows a document's pages.
         const auto& resources = catalogue->courseCatalogArray()[0]->Resources();
         ASSERT_EQ(resources.size(), 2u);
         EXPECT_EQ(resources[0]["Duration"].integerValue(), 3);
         EXPECT_EQ(resources[1]["Duration"].integerValue(), 1);
       }},
      // The recommendations open their courses under 2, which names no train.
      {"open course resources under the recommendations' target",
       [&] {
         // Same course as in the previous case but under target 2. Only the presence of the
         // catalogue is checked, since its contents were covered there.
         catalogue->setTargetId(2);
         catalogue->getCourseCatalogall(602);
       },
       [&] { ASSERT_EQ(catalogue->courseCatalogArray().size(), 1u); }},
      // The course home opens types 4 and 5 as exercises.
      {"an exercise catalogued as type 4",
       [&] {
         // Puts the target back to zero after the 2 of the case before.
         catalogue->setTargetId(0);
         catalogue->getCourseCatalogall(603);
       },
       [&] {
         ASSERT_EQ(catalogue->courseCatalogArray().size(), 1u);
         const auto& resources = catalogue->courseCatalogArray()[0]->Resources();
         ASSERT_EQ(resources.size(), 1u);
         EXPECT_EQ(resources[0]["Type"].integerValue(), 4);
         // The practice panel's "共3题" reads an exercise's size as its number of questions.
         EXPECT_EQ(resources[0]["Size"].integerValue(), 3);
       }},
      {"study record",
       [&] {
         record->setUserId(std::to_string(kAlice));
         record->getStudyRecordAll("602");
       },
       [&] {
         ASSERT_EQ(record->StudyRecordArray().size(), 1u);
         const auto resources = record->StudyRecordArray()[0]->Resources();
         // Two resources, one with state 3 and one with state 1, so the record must keep each
         // resource's own state and their order.
         ASSERT_EQ(resources.size(), 2u);
         EXPECT_EQ(resources[0]->Status().integerValue(), 3);
         EXPECT_EQ(resources[1]->Status().integerValue(), 1);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Fails the whole test when a call does not map, so a check cannot run against an entity that
    // was not filled.
    ASSERT_TRUE(call(c.start)) << screen->code << " " << screen->body;
    c.check();
  }
}

// Three independent reads on fresh models. The first two check figures that the course catalogue
// also gives, seen here through other calls.
TEST_F(DevElearningCatalogueClientTest, AliceReadsHowHoursAreEarnedHerSectionsAndTodaysTask) {
  signInAs(kAlice, "alice");
  auto setting = model<CourseHourSettingModel>();
  // Course 603 holds one exercise and no video, so the two flags must differ. The practice total
  // of 3 equals the exercise's size in the catalogue.
  setting->setCourseId("603");
  ASSERT_TRUE(call([&] { setting->getData(); })) << screen->body;
  ASSERT_TRUE(setting->dataArr());
  EXPECT_EQ(setting->dataArr()->HasPractice().integerValue(), 1);
  EXPECT_EQ(setting->dataArr()->HasVideo().integerValue(), 0);
  EXPECT_EQ(setting->dataArr()->PracticeTotal().integerValue(), 3);

  auto sections = model<CourseUserCataloglistModel>();
  sections->setTargetId(501);
  sections->setCourseId(601);
  // The argument lists the sections wanted, here the single section 6011. The train and the course
  // come from the setters, so all three are needed.
  ASSERT_TRUE(call([&] { sections->getUserCataloglist({plat::Value(6011)}); })) << screen->body;
  // The section, then each of its resources as the catalogue rows read their marks: the seed
  // has her finish the first video of the two.
  const auto& entries = sections->courseUserCataloglistArray();
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0]->Id().integerValue(), 6011);
  // Counts resources, not hours: one of the section's two is finished.
  EXPECT_EQ(entries[0]->HasLearn().integerValue(), 1);
  EXPECT_EQ(entries[0]->NeedLearn().integerValue(), 2);
  EXPECT_EQ(entries[1]->Id().integerValue(), 8001);
  EXPECT_EQ(entries[1]->Status().integerValue(), 3);
  EXPECT_EQ(entries[2]->Id().integerValue(), 8002);
  // Zero marks an unstudied resource in this answer, while the course catalogue uses 1 for the
  // same thing. Code that reads one must not borrow the other's values.
  EXPECT_EQ(entries[2]->Status().integerValue(), 0);

  auto task = model<GetMyDailyStudyTaskModel>();
  ASSERT_TRUE(call([&] { task->firstPage(); })) << screen->body;
  ASSERT_TRUE(task->dailyStudyTask());
  EXPECT_EQ(task->dailyStudyTask()->CourseId().integerValue(), 601);
  EXPECT_EQ(task->dailyStudyTask()->AllFinishRemain().integerValue(), 3);
}

// Reads come first and the enrolment last, so the lists are checked before bob's own state
// changes.
TEST_F(DevElearningCatalogueClientTest, BobFindsRecommendsSearchesAndJoinsAnOpenCourse) {
  signInAs(kBob, "bob");
  auto conditions = model<SearchConditionModel>();
  ASSERT_TRUE(call([&] { conditions->getData(); })) << screen->body;
  ASSERT_TRUE(conditions->items());
  ASSERT_EQ(conditions->items()->size(), 1u);
  // The client puts its "all" option first.
  ASSERT_TRUE((*conditions->items())[0]->catalogs());
  // Three options means two from the service plus the one added by the client.
  EXPECT_EQ((*conditions->items())[0]->catalogs()->size(), 3u);

  auto recommends = model<RecommendationModel>();
  ASSERT_TRUE(call([&] { recommends->firstPage(); })) << screen->body;
  ASSERT_TRUE(recommends->items());
  // Two groups are expected, and the second is read below, so the size has to be asserted first.
  ASSERT_EQ(recommends->items()->size(), 2u);
  ASSERT_TRUE((*recommends->items())[1]->contents());
  EXPECT_EQ((*(*recommends->items())[1]->contents())[0]->title(), "Classroom observation");

  auto search = model<SearchModel>();
  // With 0 as the second argument the search covers both kinds and fills searchResult, with a
  // separate count for each.
  ASSERT_TRUE(call([&] { search->getSearchResultWithTitle("Safety", 0, 0, 10); })) << screen->body;
  ASSERT_TRUE(search->searchResult());
  ASSERT_TRUE(search->searchResult()->others());
  // Latin letters match in either case: "Safety check", "Lab safety handbook", "Lab safety 2025".
  EXPECT_EQ(search->searchResult()->others()->count().integerValue(), 2);
  ASSERT_TRUE(search->searchResult()->trains());
  // The three matching titles are split here: two open courses and one train.
  EXPECT_EQ(search->searchResult()->trains()->count().integerValue(), 1);
  // With 2 as the second argument only trains are searched, and the result lands in
  // trainSearchResult instead of searchResult.
  ASSERT_TRUE(call([&] { search->getSearchResultWithTitle("Lab", 2, 0, 10); })) << screen->body;
  ASSERT_TRUE(search->trainSearchResult());
  EXPECT_EQ(search->trainSearchResult()->count().integerValue(), 1);

  auto enrol = model<SingleCourseEnrollModel>();
  ASSERT_TRUE(call([&] { enrol->getDataBydSingleCourseId(602); })) << screen->body;
  ASSERT_TRUE(enrol->response());
  EXPECT_EQ(enrol->response()->enroll_status(), "success_enroll");
  // No open course has the id 999, so the same model that just succeeded must now report a
  // failure.
  EXPECT_FALSE(call([&] { enrol->getDataBydSingleCourseId(999); }));
}

// Bob's goal is written halfway through. What is expected before and after that point differs, so
// the steps cannot be reordered freely.
TEST_F(DevElearningCatalogueClientTest, BobChoosesACareerGoalAndReadsEvaluations) {
  signInAs(kBob, "bob");
  auto jobs = model<JobListModel>();
  ASSERT_TRUE(call([&] { jobs->getData(); })) << screen->body;
  ASSERT_TRUE(jobs->jobs());
  ASSERT_EQ(jobs->jobs()->size(), 1u);
  // Must be checked before the goal is set below, because bob starts without one.
  EXPECT_FALSE(jobs->current_job());

  auto goal = model<SetJobModel>();
  goal->setJobId("401");
  ASSERT_TRUE(call([&] { goal->getData(); })) << screen->body;
  // The answer to the write carries the chosen job, so no second read is needed to learn its
  // title.
  ASSERT_TRUE(goal->current_job());
  EXPECT_EQ(goal->current_job()->title(), "Science teacher");

  auto detail = model<JobModel>();
  detail->setJobId("401");
  ASSERT_TRUE(call([&] { detail->getData(); })) << screen->body;
  ASSERT_TRUE(detail->jobInfo());
  ASSERT_TRUE(detail->jobInfo()->courses());
  EXPECT_EQ(detail->jobInfo()->courses()->size(), 3u);
  // The state is a text, and its values are compared as such here and for the trains.
  EXPECT_EQ(detail->jobInfo()->enroll_status(), "1");
  EXPECT_EQ(detail->jobInfo()->evaluate_count().integerValue(), 1);
  // The same model serves jobs and trains, and its job id then holds a train's id. Which of the
  // two is meant is decided by the method called, here getTrainData.
  detail->setJobId("503");
  ASSERT_TRUE(call([&] { detail->getTrainData(); })) << screen->body;
  EXPECT_EQ(detail->jobInfo()->title(), "Classroom observation");
  EXPECT_EQ(detail->jobInfo()->enroll_status(), "-1") << "bob is not in this train";

  auto evaluations = model<EvaluationsModel>();
  // The arguments after the course are the offset and the page size, so this asks for the first
  // ten evaluations.
  ASSERT_TRUE(call([&] { evaluations->getEvaluationsWithEvaluationType(0, plat::Value(601), 0, 10); }))
      << screen->body;
  ASSERT_TRUE(evaluations->response());
  EXPECT_EQ(evaluations->response()->count().integerValue(), 2);
  // A learner of the service without a campus account is named by the service itself.
  ASSERT_TRUE(call([&] { evaluations->getEvaluationsWithEvaluationType(0, plat::Value(602), 0, 10); }))
      << screen->body;
  ASSERT_TRUE(evaluations->response());
  const auto handbook = evaluations->response()->items();
  // Six entries fit in the page of ten, so back() below really is the oldest evaluation. The
  // assertion also guards front() and back(), which are undefined on an empty list.
  ASSERT_EQ(handbook.size(), 6u);
  // Newest first: the page the course brief shows holds what was written last.
  EXPECT_EQ(handbook.front()->user_name(), "Ivan");
  EXPECT_EQ(handbook.back()->user_name(), "Carol");
  // Uses the model that succeeded earlier with "401". An unknown job must fail even though that
  // goal is already set.
  goal->setJobId("999");
  EXPECT_FALSE(call([&] { goal->getData(); }));
}

// The train screen reads the learner's enrolment from the detail: 3 enrolled with every course
// his to study (an ended train too), -1 not enrolled in a train whose enrolment is open, and a
// state the screen offers no enrolment for where none can be made: a train past its time, or one
// that takes no enrolment.
TEST_F(DevElearningCatalogueClientTest, ATrainsDetailNamesTheLearnersEnrolment) {
  // Each row holds the learner, the train, the expected enrolment state and the expected choice
  // state of its courses. Alice in 501, for example, gives "3" and "1", while bob in the same
  // train gives "5" and "0".
  const std::tuple<std::uint64_t, const char*, const char*, const char*, const char*> cases[] = {
      {kAlice, "alice", "501", "3", "1"},  {kAlice, "alice", "502", "3", "1"},
      {kAlice, "alice", "503", "-1", "0"}, {kBob, "bob", "503", "-1", "0"},
      {kBob, "bob", "502", "5", "0"},      {kBob, "bob", "501", "5", "0"},
  };
  for (const auto& [uid, name, train, status, chosen] : cases) {
    SCOPED_TRACE(std::string(name) + " " + train);
    // Signs in again for each row, since the learner changes between rows and the answer depends
    // on who asks.
    signInAs(uid, name);
    // A fresh model for each row, so a state from the previous train cannot be mistaken for this
    // one's.
    auto detail = model<JobModel>();
    detail->setJobId(train);
    ASSERT_TRUE(call([&] { detail->getTrainData(); })) << screen->body;
    EXPECT_EQ(detail->jobInfo()->enroll_status(), status);
    const auto courses = detail->jobInfo()->courses();
    ASSERT_TRUE(courses);
    // Without this an empty list would let the loop below pass with nothing compared.
    ASSERT_FALSE(courses->empty());
    for (const auto& course : *courses)
      EXPECT_EQ(course->user_choose_status(), chosen);
  }
}

// The course brief tells an open course's learner he may study it; his evaluation is his own,
// replaced when he writes again, and counted once.
TEST_F(DevElearningCatalogueClientTest, TheBriefNamesTheEnrolmentAndALearnersOwnEvaluation) {
  // Uses EXPECT because gtest's ASSERT cannot be used in a function that returns a value. Each
  // call builds a new model, so what it shows comes from this request and not from an earlier
  // brief.
  const auto briefOf = [&](const char* course) {
    auto brief = model<CourseBriefModel>();
    brief->courseId = course;
    EXPECT_TRUE(call([&] { brief->getDataForSingleCourse(); })) << screen->body;
    return brief;
  };
  signInAs(kBob, "bob");
  // Read before the enrolment below, which changes this state. An empty text means not joined.
  EXPECT_EQ(briefOf("602")->enroll_status(), "") << "bob has not joined the handbook";
  auto enrol = model<SingleCourseEnrollModel>();
  ASSERT_TRUE(call([&] { enrol->getDataBydSingleCourseId(602); })) << screen->body;
  auto brief = briefOf("602");
  EXPECT_EQ(brief->enroll_status(), "success_enroll");
  // Joining alone must not create an evaluation.
  EXPECT_FALSE(brief->evaluate());
  // Kept so that the later check is relative: the seeded number of evaluations may change without
  // touching this test.
  const auto before = brief->evaluate_count().integerValue();

  auto evaluate = model<UserEvaluateModel>();
  // Two writes by the same learner, 3 stars and then 5. The second text contains quotation marks,
  // which must survive being sent and read back.
  for (const auto& [star, text] : {std::pair{3, "Long, but clear."}, std::pair{5, "Clear \"and\" short."}}) {
    UserEvaluateEntity evaluation;
    evaluation.setStar(plat::Value(star));
    evaluation.setContent(text);
    // The client reads no answer: a completed exchange is the success.
    call([&] { evaluate->commitUserEvaluation(evaluation, 1, plat::Value(602)); });
    // Asserted inside the loop so that a failed first write is not hidden by a successful second
    // one.
    ASSERT_TRUE(screen->answered) << screen->body;
  }
  // The brief fetched earlier still holds the state from before the writes, so a new one is
  // requested.
  brief = briefOf("602");
  ASSERT_TRUE(brief->evaluate());
  EXPECT_EQ(brief->evaluate()->value("content").stringValue(), "Clear \"and\" short.");
  // Two writes raise the count by one, which proves that the second replaced the first instead of
  // adding to it.
  EXPECT_EQ(brief->evaluate_count().integerValue(), before + 1);

  // Refused: stars outside 1 to 5, and a course that is no open course.
  UserEvaluateEntity tooMany;
  tooMany.setStar(plat::Value(9));
  call([&] { evaluate->commitUserEvaluation(tooMany, 1, plat::Value(602)); });
  // A refusal has to show in the outcome even though the client maps no answer for this write.
  EXPECT_FALSE(screen->answered) << screen->code << " " << screen->body;
  auto missing = model<CourseBriefModel>();
  missing->courseId = "999";
  EXPECT_FALSE(call([&] { missing->getDataForSingleCourse(); }));

  // Alice studied the handbook: it counts as joined, and bob's evaluation is not hers.
  signInAs(kAlice, "alice");
  // Reuses the variable for a brief fetched under Alice's sign-in. The course is the same, so any
  // difference from bob's brief comes from the learner.
  brief = briefOf("602");
  EXPECT_EQ(brief->enroll_status(), "success_enroll");
  EXPECT_FALSE(brief->evaluate());
}

// Host and e-learning ids are the same numbers here: seeded users map to themselves, others to
// nothing; the trainee record names the signed-in learner.
TEST_F(DevElearningCatalogueClientTest, AccountMappingsAndTheTraineeRecord) {
  signInAs(kAlice, "alice");
  auto ids = model<GetUserIdFromThirdModel>();
  // 1001 and 1002 are seeded users, 77 is not. The ids go out as one text separated by commas, and
  // the answer is a map keyed by each id.
  ids->setOpenIds("1001,1002,77");
  ids->setSolutionCode("uapfortolm");
  ASSERT_TRUE(call([&] { ids->firstPage(); })) << screen->body;
  EXPECT_EQ(ids->content()["1001"].stringValue(), "1001");
  EXPECT_EQ(ids->content()["1002"].stringValue(), "1002");
  // An unknown id does not fail the whole call; looking it up simply gives a null value.
  EXPECT_TRUE(ids->content()["77"].isNull());
  auto trainee = model<OZBAccountSyntonaeModel>();
  // No id is passed, so the record can only come from the signed-in account.
  ASSERT_TRUE(call([&] { trainee->firstPage(); })) << screen->body;
  ASSERT_TRUE(trainee->accountData());
  EXPECT_EQ(trainee->accountData()->RealName(), "Alice");
}

TEST_F(DevElearningCatalogueClientTest, TheOrganisationsProjectAndTheUserCheck) {
  signInAs(kBob, "bob");
  auto project = model<GetNodeProjectInfoModel>();
  // Organisation 100 has a project in the seed. The next request, for 101, gets an empty answer.
  project->setOrgId("100");
  ASSERT_TRUE(call([&] { project->getData(); })) << screen->body;
  ASSERT_TRUE(project->projectInfo());
  EXPECT_EQ(project->projectInfo()->project_id(), "dev-project");
  EXPECT_EQ(project->projectInfo()->client_id(), "dev-client");
  project->setOrgId("101");
  // The empty answer still counts as a success, so the entity read below is the one left from
  // organisation 100. Callers that switch organisations cannot take it as proof of a new project.
  ASSERT_TRUE(call([&] { project->getData(); }));
  EXPECT_EQ(project->projectInfo()->project_id(), "dev-project");  // an empty answer changes nothing

  auto check = model<GetUserIdByUidModel>();
  // The return value is left aside, and the outcome is read from the screen as for the calls that
  // map no answer.
  call([&] { check->firstPage(); });
  EXPECT_TRUE(screen->answered) << screen->body;
}

// Having nothing is a valid answer here, so the calls must succeed and leave empty lists instead
// of failing.
TEST_F(DevElearningCatalogueClientTest, BobHasNoTrainsAndNoProgress) {
  signInAs(kBob, "bob");
  auto trains = model<TrainListModel>();
  ASSERT_TRUE(call([&] { trains->getTrainData(); })) << screen->code << " " << screen->body;
  EXPECT_TRUE(trains->contentArray().empty());
  auto overview = model<MyStudyMainInfoModel>();
  ASSERT_TRUE(call([&] { overview->getData(); }));
  // The list must be present and empty, which is different from a list that was not filled at all.
  ASSERT_TRUE(overview->learnings());
  EXPECT_TRUE(overview->learnings()->empty());
  auto open = model<SingleCourseModel>();
  // A null filter and no third argument ask for all the open courses, which gives six.
  ASSERT_TRUE(call([&] { open->getSingleCourseListWithOffset(0, 10, std::nullopt, plat::Value()); }));
  ASSERT_TRUE(open->items());
  ASSERT_EQ(open->items()->size(), 6u);
  EXPECT_EQ((*open->items())[1]->user_hour().doubleValue(), 0.0);

  // The open courses' target (the open courses' screens leave 2) lists the open courses, not
  // a refusal for a train he is not in.
  for (const long long target : {2LL, 0LL}) {
    // A new model for each target, so the second round cannot pass on courses left by the first.
    auto courses = model<CourseModel>();
    courses->setTargetId(target);
    ASSERT_TRUE(call([&] { courses->getData(); })) << target << ": " << screen->code << " " << screen->body;
    // Titles are searched for in the raw answer, so the check does not depend on the order of the
    // courses.
    EXPECT_NE(screen->body.find("Classroom basics"), std::string::npos) << target << ": " << screen->body;
    EXPECT_NE(screen->body.find("Spill report"), std::string::npos) << target;
  }
}

// A train's syllabus is shown before one enrols: its courses' catalogues answer bob, who is in no
// train, so the course home can list the resources and say to enrol first when one is tapped.
TEST_F(DevElearningCatalogueClientTest, ATrainsCourseCatalogueAnswersALearnerNotYetInTheTrain) {
  signInAs(kBob, "bob");
  auto catalogue = model<CourseCatalogAllModel>();
  // Bob is not in train 503, but the train does list course 601. That is what matters here: the
  // same course under 502, which does not list it, is refused.
  catalogue->setTargetId(503);
  ASSERT_TRUE(call([&] { catalogue->getCourseCatalogall(601); })) << screen->code << " " << screen->body;
  ASSERT_EQ(catalogue->courseCatalogArray().size(), 1u);
  const auto& resources = catalogue->courseCatalogArray()[0]->Resources();
  ASSERT_EQ(resources.size(), 2u);
  EXPECT_EQ(resources[1]["Title"].stringValue(), "Keeping attention");
  // State 1 is the unstudied mark, as expected for a learner who has not begun.
  EXPECT_EQ(resources[1]["Status"].integerValue(), 1);
}

TEST_F(DevElearningCatalogueClientTest, RefusesOthersRecordsTrainsAndUnsignedCalls) {
  signInAs(kBob, "bob");
  // Has no check of its own because all the cases must end the same way, with a failed call and
  // the transport code.
  struct Case {
    const char* what;
    std::function<void()> start;
  };
  auto courses = model<CourseModel>();
  auto progress = model<CourseProgressModel>();
  auto catalogue = model<CourseCatalogAllModel>();
  auto record = model<StudyRecordModel>();
  auto sections = model<CourseUserCataloglistModel>();
  const Case cases[] = {
      {"a section mark of a course the train does not list",
       [&] {
         // The section list is left empty, so the refusal rests on the pairing of train 502 with
         // course 601.
         sections->setTargetId(502);
         sections->setCourseId(601);
         sections->getUserCataloglist({});
       }},
      {"another learner's train progress",
       [&] {
         // Train 501 is one Alice is in and bob is not. Its syllabus is open to him further down,
         // but its progress is not.
         progress->setTargetId(501);
         progress->getCourseProgress();
       }},
      {"a course the train does not list",
       [&] {
         catalogue->setTargetId(502);
         catalogue->getCourseCatalogall(601);
       }},
      {"another learner's study record",
       [&] {
         // The model is given Alice's id while bob is signed in, so the service has to compare the
         // requested learner with the caller.
         record->setUserId(std::to_string(kAlice));
         record->getStudyRecordAll("601");
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(call(c.start));
    // The service's refusal reaches the screen as the transport code. The signed-out case at the
    // end has a different one, which tells the two apart.
    EXPECT_EQ(screen->code, ApiRoutine::kCodeTransport);
  }
  // A refused call must leave nothing of Alice's record in the model.
  EXPECT_TRUE(record->StudyRecordArray().empty());

  // Browsing a train he is not in, Bob reads its syllabus and his marks in it: none yet.
  courses->setTargetId(501);
  ASSERT_TRUE(call([&] { courses->getData(); })) << screen->body;
  ASSERT_EQ(courses->courseArray().size(), 3u);
  // The same course shows 2.0 hours for Alice, so a zero here proves that the marks are bob's own.
  EXPECT_EQ(courses->courseArray()[0]->UserHour().doubleValue(), 0.0);
  // The model was refused earlier with train 502. Setting 501, which lists the course, is enough
  // to make the same call succeed.
  sections->setTargetId(501);
  sections->setCourseId(601);
  ASSERT_TRUE(call([&] { sections->getUserCataloglist({plat::Value(6011)}); })) << screen->body;
  ASSERT_EQ(sections->courseUserCataloglistArray().size(), 3u);
  // The section and its two resources are listed as they are for Alice, but her count of finished
  // resources is 1.
  EXPECT_EQ(sections->courseUserCataloglistArray()[0]->HasLearn().integerValue(), 0);

  // Signed out, a call of his goes nowhere: neither unsigned nor under anyone else's token.
  UCManager::resetForTesting();
  UCDelegateObject::resetForTesting();
  auto trains = model<TrainListModel>();
  EXPECT_FALSE(call([&] { trains->getTrainData(); }));
  // The code says that the call stopped for lack of a sign-in, not because the service refused it.
  EXPECT_EQ(screen->code, ApiRoutine::kCodeNotSignedIn) << screen->text;
}

}  // namespace
