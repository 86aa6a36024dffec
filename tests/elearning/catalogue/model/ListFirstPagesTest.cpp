/*
 * Runs one scenario over a table of list models that differ in route, paging and the way they hold
 * their rows. The table hides those differences behind functions that make the model, ask for a
 * page and look for the row, so the test body needs no knowledge of a model's type. The scenario
 * takes the network away, asks for the first page, brings the network back and expects the model
 * to repeat its request unprompted. A second test shows that a search refused by its model counts
 * neither as a failure nor as something to repeat. Network state is shared by the whole process,
 * so the fixture restores it afterwards.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "elearning/catalogue/model/CatalogueModelFixture.h"
#include "elearning/catalogue/model/JobListModel.h"
#include "elearning/catalogue/model/LearningIndexModel.h"
#include "elearning/catalogue/model/RecommendationModel.h"
#include "elearning/catalogue/model/SearchModel.h"
#include "elearning/catalogue/model/SingleCourseModel.h"
#include "elearning/course/model/CourseModel.h"
#include "elearning/course/model/ElearningCourseModel.h"
#include "elearning/course/model/ThemeListModel.h"
#include "elearning/exam/service/ElearningExamService.h"
#include "elearning/exam/service/ExamListModel.h"
#include "elearning/qa/model/ElearningQaModel.h"
#include "elearning/qa/model/RZFAQExpertModel.h"
#include "elearning/qa/model/RZFAQSearchModel.h"
#include "elearning/shell/core/CommonData.h"
#include "elearning/training/model/CourseAutheListModel.h"
#include "elearning/training/model/EnrollTrainListModel.h"
#include "elearning/training/model/ExamRankModel.h"
#include "elearning/training/model/ProjectRankModel.h"
#include "elearning/training/model/TrainAuthListModel.h"
#include "elearning/training/model/TrainLearnerModel.h"
#include "elearning/training/model/TrainingModels.h"
#include "platform/net/NetworkPolicy.h"
#include "platform/notify/Reachability.h"

namespace {

// One list model: how it is made and asked for its first page (and, for a paged one, a later
// page), where that page goes, an answer with one row, and whether the model holds that row.
struct ListCase {
  // Shown by SCOPED_TRACE on a failure. The cases share one loop, so this name is what tells them
  // apart.
  const char* name;
  // Builds the model with the given observer. It is called inside the loop, so each case starts
  // with a model that has loaded nothing.
  std::function<std::shared_ptr<BaseModel>(const std::shared_ptr<appfw::MessageResponder>&)> make;
  // Also sets whatever the request depends on, such as a target id, because the loop does nothing
  // else before asking.
  std::function<void(BaseModel&)> askFirst;
  std::function<void(BaseModel&)> askLater;  // nothing for a list that comes whole
  const char* method;
  // The path without its query. It serves both to script the answer and to check the request that
  // was sent.
  const char* path;
  const char* body;
  // Called before any answer too, when it must return false. A model whose list may be null
  // therefore needs a null check before size().
  std::function<bool(BaseModel&)> holdsTheRow;
};

// Casts to a reference, so a case that pairs maker<A> with as<B> for an unrelated B throws
// std::bad_cast instead of reading a wrong object.
template <class M>
M& as(BaseModel& model) {
  return dynamic_cast<M&>(model);
}

// Gives a function that creates an M and hands it on as its BaseModel, so that models of different
// types fit in one table. M must derive from BaseModel for the cast to compile.
template <class M>
std::function<std::shared_ptr<BaseModel>(const std::shared_ptr<appfw::MessageResponder>&)> maker() {
  return [](const std::shared_ptr<appfw::MessageResponder>& observer) {
    return std::static_pointer_cast<BaseModel>(appfw::Model::modelWithObserver<M>(observer));
  };
}

// To add a list, its first request must match method and path exactly and its body must make
// holdsTheRow true. Later pages are asked for in the model's own terms: an offset (0, then 10 or
// 20) or a page number (1, then 2). The search case checks only that a result exists, not how many
// rows it has.
std::vector<ListCase> listCases() {
  return {
      {"learning index", maker<LearningIndexModel>(),
       [](BaseModel& m) { as<LearningIndexModel>(m).firstPage(); }, nullptr, "GET", "/job/v1/P1/index",
       R"({"items": [{"id": 1, "type": "job", "title": "Goal"}]})",
       [](BaseModel& m) {
         // The list is null until an answer came, hence the check before size(). Models that
         // return their array directly, such as the exam list, are asked for its size at once.
         const auto& rows = as<LearningIndexModel>(m).indexsArr();
         return rows && rows->size() == 1;
       }},
      {"recommendations", maker<RecommendationModel>(),
       [](BaseModel& m) { as<RecommendationModel>(m).firstPage(); }, nullptr, "GET", "/job/v1/P1/recommends",
       R"({"items": [{"title": "Hot"}]})",
       [](BaseModel& m) {
         const auto& rows = as<RecommendationModel>(m).items();
         return rows && rows->size() == 1;
       }},
      {"open courses", maker<SingleCourseModel>(),
       [](BaseModel& m) { as<SingleCourseModel>(m).getSingleCourseListWithOffset(0, 10, std::nullopt, {}); },
       [](BaseModel& m) { as<SingleCourseModel>(m).getSingleCourseListWithOffset(10, 10, std::nullopt, {}); },
       "GET", "/job/v1/P1/single_courses/search", R"({"count": 1, "items": [{"id": 4, "title": "Optics"}]})",
       [](BaseModel& m) {
         const auto& rows = as<SingleCourseModel>(m).items();
         return rows && rows->size() == 1;
       }},
      {"jobs", maker<JobListModel>(), [](BaseModel& m) { as<JobListModel>(m).getData(); }, nullptr, "GET",
       "/job/v1/P1/jobs", R"({"jobs": [{"id": 3, "title": "Welder"}]})",
       [](BaseModel& m) {
         const auto& rows = as<JobListModel>(m).jobs();
         return rows && rows->size() == 1;
       }},
      {"search", maker<SearchModel>(),
       [](BaseModel& m) { as<SearchModel>(m).getSearchResultWithTitle("safety", 2, 0, 10); },
       [](BaseModel& m) { as<SearchModel>(m).getSearchResultWithTitle("safety", 2, 10, 10); }, "GET",
       "/job/v1/P1/trains/search", R"({"count": 1, "items": [{"id": 7}]})",
       [](BaseModel& m) { return as<SearchModel>(m).trainSearchResult() != nullptr; }},
      {"exams", maker<ExamListModel>(),
       [](BaseModel& m) {
         // The target has to be set before getData(), since it becomes part of the route: 8 here
         // gives /main/v5/P1/8/exam/getuserexamlist.
         as<ExamListModel>(m).targetId = 8;
         as<ExamListModel>(m).getData();
       },
       nullptr, "POST", "/main/v5/P1/8/exam/getuserexamlist", R"([{"exam_id": 1, "title": "A"}])",
       [](BaseModel& m) { return as<ExamListModel>(m).examArr().size() == 1; }},
      {"exam ranking", maker<ExamRankModel>(),
       [](BaseModel& m) { as<ExamRankModel>(m).getExamRank("5", "6", "0"); },
       [](BaseModel& m) { as<ExamRankModel>(m).getExamRank("5", "6", "10"); }, "GET",
       "/job/v1/projects/P1/trains/5/exams/6/ranks",
       R"({"count": "1", "items": [{"user_id": "7", "user_name": "Ann", "position": 1}]})",
       [](BaseModel& m) { return as<ExamRankModel>(m).items().size() == 1; }},
      {"project ranking", maker<ProjectRankModel>(),
       [](BaseModel& m) { as<ProjectRankModel>(m).getProjectData("7ds", "0"); },
       [](BaseModel& m) { as<ProjectRankModel>(m).getProjectData("7ds", "20"); }, "GET",
       "/job/v1/projects/P1/ranks",
       R"({"count": "1", "items": [{"user_id": "7", "user_name": "Ann", "position": 1}]})",
       [](BaseModel& m) { return as<ProjectRankModel>(m).items().size() == 1; }},
      {"study targets", maker<ThemeListModel>(),
       [](BaseModel& m) { as<ThemeListModel>(m).getThemeListData(); }, nullptr, "POST",
       "/main/v6/P1/target/getalltargets", R"([{"target_id": 1, "courses": [{"id": 11}]}])",
       [](BaseModel& m) { return as<ThemeListModel>(m).contentArray().size() == 1; }},
      {"a target's courses", maker<CourseModel>(),
       [](BaseModel& m) {
         // As with the exams, the target goes into the path, here as 12, so it is set before
         // asking.
         as<CourseModel>(m).setTargetId(12);
         as<CourseModel>(m).getData();
       },
       nullptr, "POST", "/main/v3/P1/12/target/courselearninglist", R"([{"id": 5, "name": "Safety"}])",
       [](BaseModel& m) { return as<CourseModel>(m).courseArray().size() == 1; }},
      {"the train list", maker<TrainAuthListModel>(),
       [](BaseModel& m) { as<TrainAuthListModel>(m).getDataWithOffset(0, 0, std::nullopt); },
       [](BaseModel& m) { as<TrainAuthListModel>(m).getDataWithOffset(20, 0, std::nullopt); }, "GET",
       "/job/v1/P1/trains/search", R"({"count": 21, "items": [{"id": 7, "title": "Welding"}]})",
       [](BaseModel& m) {
         const auto& rows = as<TrainAuthListModel>(m).trainList();
         return rows && rows->size() == 1;
       }},
      {"a course's badges", maker<CourseAutheListModel>(),
       [](BaseModel& m) { as<CourseAutheListModel>(m).getThemeAutheList("501", "77"); }, nullptr, "POST",
       "/main/v6/P1/auth/cataloglist", R"([{"id": 5, "course_id": 77, "title": "Bronze"}])",
       [](BaseModel& m) { return as<CourseAutheListModel>(m).contentArray().size() == 1; }},
      {"a train's learners", maker<TrainLearnerModel>(),
       [](BaseModel& m) { as<TrainLearnerModel>(m).getTrainLearner("5", "0"); },
       [](BaseModel& m) { as<TrainLearnerModel>(m).getTrainLearner("5", "20"); }, "GET",
       "/job/v1/projects/P1/trains/5/learners",
       R"({"count": "21", "items": [{"user_id": "7", "user_name": "Ann"}]})",
       [](BaseModel& m) { return as<TrainLearnerModel>(m).items().size() == 1; }},
      {"trains to enrol in", maker<EnrollTrainListModel>(),
       [](BaseModel& m) {
         // This list counts pages from 1 with ten rows each. The total_count of 11 in the answer
         // leaves one row for the page 2 that askLater requests.
         as<EnrollTrainListModel>(m).getEnrollTrainList(plat::Value(1), plat::Value(10), plat::Value(),
                                                        plat::Value(0));
       },
       [](BaseModel& m) {
         as<EnrollTrainListModel>(m).getEnrollTrainList(plat::Value(2), plat::Value(10), plat::Value(),
                                                        plat::Value(0));
       },
       "POST", "/main/v5/P1/target/getpagetargetlistforuser",
       R"({"items": [{"train_id": 3, "train_title": "T"}], "total_count": 11})",
       [](BaseModel& m) { return as<EnrollTrainListModel>(m).contentArray().size() == 1; }},
      {"the FAQ search", maker<RZFAQSearchModel>(),
       [](BaseModel& m) { as<RZFAQSearchModel>(m).requestFaqSearch("video"); }, nullptr, "POST",
       "/main/v6/P1/5/quiz/searchreplylist", R"({"total_count": 1, "items": [{"id": 1, "content": "a"}]})",
       [](BaseModel& m) { return as<RZFAQSearchModel>(m).searchReplyArray().size() == 1; }},
      {"courses with experts online", maker<RZFAQExpertModel>(),
       [](BaseModel& m) { as<RZFAQExpertModel>(m).requestAllCoursesExpertOnline(plat::Value::array({1})); },
       nullptr, "POST", "/main/v6/P1/expert/getexpertonlinecount", R"([{"course_id": 1, "online_count": 2}])",
       [](BaseModel& m) { return as<RZFAQExpertModel>(m).expertListArray().size() == 1; }},
  };
}

// Starts the modules whose models appear in the table and offers a switch for the network.
class ListFirstPagesTest : public CatalogueModelTest {
 protected:
  ListFirstPagesTest() {
    ElearningCourseModel::start();
    ElearningExamService::start();
    TrainingModels::start();
    ElearningQaModel::start();
    // The FAQ search takes its target from this shared value and not from an argument, which is
    // why its expected path contains /P1/5/.
    CommonData::sharedInstance()->setLastStudyTargetId(5);
    plat::Reachability::shared()->startMonitoring();
  }
  // An ASSERT may end a test while it is offline. Both settings outlive the fixture, so without
  // this the tests that follow would start with no network.
  ~ListFirstPagesTest() override {
    plat::NetworkPolicy::setNetworkOff(false);
    plat::Reachability::shared()->setStatus(plat::Reachability::Status::ReachableViaWiFi);
  }
  // Two settings have to agree: the policy decides whether requests may go out, and the
  // reachability status tells listeners of a change. The policy is set first so that whatever the
  // status change sets off already finds it switched.
  void setOnline(bool online) {
    plat::NetworkPolicy::setNetworkOff(!online);
    plat::Reachability::shared()->setStatus(online ? plat::Reachability::Status::ReachableViaWiFi
                                                   : plat::Reachability::Status::NotReachable);
  }
};

// Every list a screen shows says where its first page stands: one that failed offline is failed
// (not a list that loaded with nothing), asked again as it was when the network returns, and
// loaded with its row; for a paged list a later page that fails leaves the list loaded.
TEST_F(ListFirstPagesTest, AFirstPageThatFailedOfflineIsToldAsFailedAndLoadsWhenTheNetworkReturns) {
  for (const auto& list : listCases()) {
    SCOPED_TRACE(list.name);
    // The counts below, 1 for the repeated first page and 2 after the later page, hold only if the
    // requests of the case before are gone.
    server.clearRequests();
    const auto model = list.make(screen);
    // The case before left the network on, so each round has to switch it off again before asking.
    setOnline(false);
    list.askFirst(*model);
    ASSERT_TRUE(settle());
    // Failed and offline are checked together with the missing row, because a screen must be able
    // to tell this state from a list that loaded with no rows.
    EXPECT_TRUE(model->firstPageLoad().failed());
    EXPECT_TRUE(model->firstPageLoad().offline());
    EXPECT_FALSE(list.holdsTheRow(*model));

    // The answer is scripted before the network returns, since the repeat may be sent as soon as
    // setOnline(true) runs.
    server.respond(list.method, list.path, 200, list.body);
    setOnline(true);
    // Nothing in the test asks again, so the one request counted here comes from the model itself.
    // The wait ends when it has reached the server and no message is left in the queue.
    ASSERT_TRUE(
        settle([&] { return server.requestCount() == 1 && appfw::Message::queuedMessages().empty(); }));
    EXPECT_EQ(server.requests().at(0).path, list.path);
    EXPECT_TRUE(model->firstPageLoad().loaded());
    EXPECT_TRUE(list.holdsTheRow(*model));

    // Cases that gave nullptr hold an empty function, which tests as false. Calling it would throw
    // std::bad_function_call.
    if (!list.askLater) continue;
    // The network is on now, so this is a failure told by the server and not an offline one. It
    // belongs to a later page, and the state of the first page must not change.
    server.respond(list.method, list.path, 500, "{}");
    list.askLater(*model);
    ASSERT_TRUE(
        settle([&] { return server.requestCount() == 2 && appfw::Message::queuedMessages().empty(); }));
    EXPECT_TRUE(model->firstPageLoad().loaded());
  }
}

// A search its model refused (a text past its bound) was never asked: the list stands as it
// stood, and the network's return asks nothing.
TEST_F(ListFirstPagesTest, ARefusedSearchIsNoFailedFirstPageAndIsNotAskedAgain) {
  // An answer with no rows still counts as loaded, so this list starts from a good state without
  // holding anything.
  server.respond("POST", "/main/v6/P1/5/quiz/searchreplylist", 200, R"({"total_count": 0, "items": []})");
  const auto model = appfw::Model::modelWithObserver<RZFAQSearchModel>(screen);
  ASSERT_TRUE(model->requestFaqSearch("weld"));
  ASSERT_TRUE(settle([&] { return server.requestCount() == 1 && appfw::Message::queuedMessages().empty(); }));
  ASSERT_TRUE(model->firstPageLoad().loaded());

  setOnline(false);
  // The text is 101 characters long and is refused with false. Being offline matters here: had the
  // search been accepted, it would have failed and been kept for the network's return.
  EXPECT_FALSE(model->requestFaqSearch(std::string(101, 'q')));
  ASSERT_TRUE(settle());
  EXPECT_TRUE(model->firstPageLoad().loaded());
  setOnline(true);
  ASSERT_TRUE(settle());
  // The single request is the search for "weld". Neither the refused text nor the earlier search
  // is sent when the network is back.
  EXPECT_EQ(server.requestCount(), 1u);

  // The same refusal on a model that never loaded. Above, "loaded" could simply have survived from
  // the first search; here there is no earlier state to hide a wrong "failed".
  const auto fresh = appfw::Model::modelWithObserver<RZFAQSearchModel>(screen);
  EXPECT_FALSE(fresh->requestFaqSearch(std::string(101, 'q')));
  ASSERT_TRUE(settle());
  EXPECT_FALSE(fresh->firstPageLoad().failed());
}

}  // namespace
