/*
 * Runs the course list, progress, catalogue, per-user catalogue state and last-study records
 * against a loopback server and the local store. Most tests follow one path: set the target or
 * course, start a call, settle, check the model, then read the copy back through a second model.
 * The ids have to be set before a call or a loadCache, since they select the address and the key.
 * Switching the account must hide what another account stored. The last-study records send nothing
 * and use only the store.
 */
#include <gtest/gtest.h>

#include "appframework/ObjectStore.h"
#include "appframework/TextDigest.h"
#include "elearning/course/model/CourseCatalogAllModel.h"
#include "elearning/course/model/CourseLastStudyRecord.h"
#include "elearning/course/model/CourseModel.h"
#include "elearning/course/model/CourseModelFixture.h"
#include "elearning/course/model/CourseProgressModel.h"
#include "elearning/course/model/CourseUserCataloglistModel.h"
#include "elearning/course/model/LastStudyCourse.h"

namespace {

using appfw::MessageState;
using Report = CourseScreen::Report;

class CourseModelsTest : public CourseModelTest {};

TEST_F(CourseModelsTest, TheCoursesOfATargetAreLoadedAndKeptPerAccount) {
  server.respond("POST", "/main/v3/P1/12/target/courselearninglist", 200,
                 R"([{"id": 5, "name": "Safety", "course_type": 0, "last_learn_time": "/Date(1000)/"},
                     {"id": 6, "name": "Art", "course_type": 2, "auth_state": 1}])");
  auto courses = model<CourseModel>();
  courses->setTargetId(12);
  std::size_t seen = 0;
  // The hook runs while the report is being delivered, so it catches the list as the screen would
  // find it at that moment. A check after settle could not tell whether the list was filled before
  // or after the report.
  screen->onReport = [&](appfw::Message& m) {
    if (m.succeed()) seen = courses->courseArray().size();
  };
  courses->firstPage();
  ASSERT_TRUE(settle());
  EXPECT_EQ(states(), (std::vector<MessageState>{MessageState::Sending, MessageState::Succeed}));
  EXPECT_EQ(seen, 2u);  // in place before the screen heard of the answer
  ASSERT_EQ(courses->courseArray().size(), 2u);
  const auto& safety = *courses->courseArray()[0];
  EXPECT_EQ(safety.Id(), plat::Value(5));
  EXPECT_EQ(safety.Name(), "Safety");
  EXPECT_EQ(safety.LastLearnTime(), "/Date(1000)/");
  // The course type decides this: type 0 reads as required, and type 2, the second course, does
  // not.
  EXPECT_TRUE(safety.isRequiredCourse());
  EXPECT_FALSE(courses->courseArray()[1]->isRequiredCourse());
  EXPECT_EQ(courses->courseArray()[1]->AuthState(), plat::Value(1));
  EXPECT_EQ(server.requests().at(0).method, "POST");
  // The target id is the last part of the key, so each target of an account has its own list.
  EXPECT_EQ(courses->getCacheKey(), appfw::md5Upper("CourseModel&ann&12"));

  // Another model of the same account and target reads the copy; another account does not.
  auto again = model<CourseModel>();
  again->setTargetId(12);
  again->loadCache();
  ASSERT_EQ(again->courseArray().size(), 2u);
  EXPECT_TRUE(again->courseArray()[1]->equals(*courses->courseArray()[1]));
  setAccount("bob");
  auto bobs = model<CourseModel>();
  bobs->setTargetId(12);
  bobs->loadCache();
  EXPECT_TRUE(bobs->courseArray().empty());
  // A read of nothing stored empties what the model held.
  again->setTargetId(13);
  // The model still holds the two courses of target 12 here. Keeping them would show one target's
  // courses under another.
  again->loadCache();
  EXPECT_TRUE(again->courseArray().empty());
}

TEST_F(CourseModelsTest, AFailedLoadChangesNeitherTheListNorTheCopy) {
  server.respond("POST", "/main/v3/P1/12/target/courselearninglist", 200, R"([{"id": 5}])");
  auto courses = model<CourseModel>();
  courses->setTargetId(12);
  courses->getData();
  ASSERT_TRUE(settle());
  // The two cases fail at different points: the first has a readable body under an error status,
  // the second a good status with a body that is not JSON.
  for (const auto& [status, body] :
       std::vector<std::pair<int, std::string>>{{500, R"({"message": "down"})"}, {200, "oops"}}) {
    SCOPED_TRACE(body);
    server.respond("POST", "/main/v3/P1/12/target/courselearninglist", status, body);
    screen->reports.clear();
    courses->getData();
    ASSERT_TRUE(settle());
    EXPECT_EQ(states().back(), MessageState::Failed);
    ASSERT_EQ(courses->courseArray().size(), 1u);
    // A fresh model sees only the store, so this shows that the failed load did not overwrite the
    // copy, which the list held in memory could not prove.
    auto stored = model<CourseModel>();
    stored->setTargetId(12);
    stored->loadCache();
    EXPECT_EQ(stored->courseArray().size(), 1u);
  }
}

TEST_F(CourseModelsTest, TheCourseModelSendsProgressAndCatalogueForItsObserversOnly) {
  server.respond("POST", "/main/v3/P1/12/target/courselearninglist", 200, R"([{"id": 5}])");
  server.respond("POST", "/main/v3/P1/12/target/get", 200, R"({"target_id": 12})");
  server.respond("POST", "/main/v6/P1/12/5/catalog/catalogall", 200, R"([{"catalog_id": 1}])");
  auto courses = model<CourseModel>();
  courses->setTargetId(12);
  courses->getData();
  ASSERT_TRUE(settle());
  screen->reports.clear();
  courses->getCourseProgress();
  // Settling between the two calls makes the order of the four reports below certain.
  ASSERT_TRUE(settle());
  courses->getCourseCatalogall(5);
  ASSERT_TRUE(settle());
  // Each report carries the response class of the call that was made, which is how a screen
  // observing one course model tells progress from catalogue.
  EXPECT_EQ(screen->reports, (std::vector<Report>{{MessageState::Sending, "CourseProgressResponse"},
                                                  {MessageState::Succeed, "CourseProgressResponse"},
                                                  {MessageState::Sending, "CourseCatalogAllResponse"},
                                                  {MessageState::Succeed, "CourseCatalogAllResponse"}}));
  EXPECT_EQ(courses->entityClassLevel2(), "CourseProgressResponse");
  EXPECT_EQ(courses->entityClassLevel3(), "CourseCatalogAllResponse");
  // The progress and catalogue answers passed through this model, yet the course list loaded
  // before them must stay as it was.
  ASSERT_EQ(courses->courseArray().size(), 1u);
  EXPECT_EQ(courses->courseArray()[0]->Id(), plat::Value(5));
}

TEST_F(CourseModelsTest, ProgressAndCatalogueAreLoadedAndCachedPerTargetAndCourse) {
  server.respond("POST", "/main/v3/P1/12/target/get", 200,
                 R"({"target_id": 12, "train_hour": 40, "user_hour": 12.5, "exam_passed": true,
                    "user_certificate_number": "C-1"})");
  server.respond("POST", "/main/v6/P1/12/9/catalog/catalogall", 200,
                 R"([{"catalog_id": 1, "title": "Part 1", "unit_id": 3,
                     "children": [{"catalog_id": 2, "title": "1.1", "resources": [{"id": 8, "type": 1}]}],
                     "resources": [{"id": 7, "type": 2, "duration": 30}]}])");
  auto progress = model<CourseProgressModel>();
  progress->setTargetId(12);
  progress->firstPage();
  auto catalogue = model<CourseCatalogAllModel>();
  catalogue->setTargetId(12);
  // No settle comes between this call and the progress call, so both may be under way together.
  catalogue->getCourseCatalogall(9);
  ASSERT_TRUE(settle());

  ASSERT_TRUE(progress->courseProgressEntity());
  EXPECT_EQ(progress->courseProgressEntity()->TrainHour(), plat::Value(40));
  EXPECT_DOUBLE_EQ(progress->courseProgressEntity()->UserHour().doubleValue(), 12.5);
  EXPECT_TRUE(progress->courseProgressEntity()->ExamPassed().boolValue());
  EXPECT_EQ(progress->courseProgressEntity()->UserCertificateNumber(), "C-1");

  const auto requests = server.requests();
  // The two requests can arrive in either order, so the catalogue request is picked by its path
  // and not by its position.
  const auto& sent =
      requests.at(0).path == "/main/v6/P1/12/9/catalog/catalogall" ? requests.at(0) : requests.at(1);
  EXPECT_EQ(field(sent, "videoType"), "1");
  EXPECT_EQ(field(sent, "videoQuality"), "1");
  EXPECT_EQ(field(sent, "documentType"), "1");
  EXPECT_EQ(field(sent, "depth"), "3");
  ASSERT_EQ(catalogue->courseCatalogArray().size(), 1u);
  const auto& part = *catalogue->courseCatalogArray()[0];
  EXPECT_EQ(part.Title(), "Part 1");
  // The nested nodes and resources stay dictionaries (recased like the rest of the answer).
  ASSERT_EQ(part.Children().size(), 1u);
  // Key names change at every depth: the id 8 sent under children, resources, id is read under
  // Children, Resources, Id.
  EXPECT_EQ(part.Children()[0]["Resources"][0]["Id"], plat::Value(8));
  EXPECT_EQ(part.Resources()[0]["Duration"], plat::Value(30));

  // The answer is stored under the course it was asked for.
  EXPECT_EQ(catalogue->courseId(), 9);
  // The catalogue model never had setCourseId called; the id passed to getCourseCatalogall became
  // its course id and so part of the key that this model reads.
  auto stored = model<CourseCatalogAllModel>();
  stored->setTargetId(12);
  stored->setCourseId(9);
  stored->loadCache();
  ASSERT_EQ(stored->courseCatalogArray().size(), 1u);
  EXPECT_TRUE(stored->courseCatalogArray()[0]->equals(part));
  // With the course still 9, only the target changes, and the list held from the earlier read must
  // go.
  stored->setTargetId(11);
  stored->loadCache();
  EXPECT_TRUE(stored->courseCatalogArray().empty());
  auto storedProgress = model<CourseProgressModel>();
  storedProgress->setTargetId(12);
  storedProgress->loadCache();
  ASSERT_TRUE(storedProgress->courseProgressEntity());
  EXPECT_TRUE(storedProgress->courseProgressEntity()->equals(*progress->courseProgressEntity()));
}

TEST_F(CourseModelsTest, TheUserCatalogueQueryNamesEveryIdAsItsOwnValue) {
  // No ids must give no question mark at all. In the last case the id holds characters with a
  // meaning in an address: unescaped, "&x=1" would become a parameter of its own and "#" would cut
  // off the rest.
  const std::vector<std::pair<std::vector<plat::Value>, std::string>> cases = {
      {{}, ""},
      {{plat::Value(11)}, "?catalogIds=11"},
      {{plat::Value(11), plat::Value(12)}, "?catalogIds=11&catalogIds=12"},
      {{plat::Value("3&x=1#")}, "?catalogIds=3%26x%3D1%23"},
  };
  for (const auto& [ids, query] : cases)
    EXPECT_EQ(CourseUserCataloglistModel::catalogIdQuery(ids), query);

  server.respond("POST", "/main/v3/P1/12/9/catalog/usercataloglist", 200,
                 R"([{"id": 11, "has_learn": 3, "need_learn": 4}, {"id": 12, "status": 1}])");
  auto state = model<CourseUserCataloglistModel>();
  state->setTargetId(12);
  state->setCourseId(9);
  state->getUserCataloglist({plat::Value(11), plat::Value(12)});
  ASSERT_TRUE(settle());
  // The ids travel in the query although the method is POST, so the whole target is compared and
  // not just the path.
  EXPECT_EQ(server.requests().at(0).target,
            "/main/v3/P1/12/9/catalog/usercataloglist?catalogIds=11&catalogIds=12");
  ASSERT_EQ(state->courseUserCataloglistArray().size(), 2u);
  EXPECT_EQ(state->courseUserCataloglistArray()[0]->NeedLearn(), plat::Value(4));

  // Each call starts from an empty list; two answers arriving for two calls both append.
  state->getUserCataloglist({});
  // No answer has been taken in yet, so the two earlier entries were removed by the call itself
  // and not by its answer.
  EXPECT_TRUE(state->courseUserCataloglistArray().empty());
  state->getUserCataloglist({});
  ASSERT_TRUE(settle());
  EXPECT_EQ(server.requests().back().target, "/main/v3/P1/12/9/catalog/usercataloglist");
  // Both calls empty the list before either answer is in, then each answer adds its two entries,
  // which makes 4. The second call does not cancel the first.
  EXPECT_EQ(state->courseUserCataloglistArray().size(), 4u);
  auto stored = model<CourseUserCataloglistModel>();
  stored->setTargetId(12);
  stored->setCourseId(9);
  stored->loadCache();
  // The copy holds the joined list of 4, not just the entries of the last answer.
  EXPECT_EQ(stored->courseUserCataloglistArray().size(), 4u);
}

TEST_F(CourseModelsTest, TheLastStudiedResourceAndCourseAreRememberedPerAccount) {
  CourseLastStudyRecord record;
  // A course without a record gives no value, which a caller can tell apart from a resource with
  // id 0.
  EXPECT_EQ(record.getCourseLastStudyResource(7), std::nullopt);
  EXPECT_EQ(record.getCourseLastStudyResourceName(7), std::nullopt);

  // Course 7 saved from two targets: the last save wins, the target takes no part.
  CourseLastStudyRecord fromA;
  fromA.setTargetId(1);
  fromA.saveCourseLastStudy(7, 70, "Intro");
  CourseLastStudyRecord fromB;
  fromB.setTargetId(2);
  fromB.saveCourseLastStudy(7, 71, "Safety video");
  CourseLastStudyRecord reader;
  EXPECT_EQ(reader.getCourseLastStudyResource(7), 71);
  // Reading also fills the reader's own fields, so after a look-up they describe the course that
  // was asked for.
  EXPECT_EQ(reader.resourseId(), plat::Value(71));
  EXPECT_EQ(reader.getCourseLastStudyResourceName(7), "Safety video");
  EXPECT_EQ(reader.courseId(), plat::Value(7));
  EXPECT_EQ(CourseLastStudyRecord::cacheKey(7), appfw::md5Upper("CourseLastStudyRecord&ann&7"));

  // This record goes the other way round: it is kept under the target and gives the course, here
  // target 3 and course 7.
  LastStudyCourse last;
  EXPECT_EQ(last.getLastStudyCourse(3), std::nullopt);
  last.saveLastStudyCourse(3, 7);
  LastStudyCourse lastReader;
  EXPECT_EQ(lastReader.getLastStudyCourse(3), 7);
  EXPECT_EQ(lastReader.targetId(), plat::Value(3));

  setAccount("bob");
  // The reader found 71 a moment ago under the other account. The account is taken at each read,
  // so an object that outlives a change of account neither finds the old record nor falls back on
  // the values it holds.
  EXPECT_EQ(reader.getCourseLastStudyResource(7), std::nullopt);
  EXPECT_EQ(lastReader.getLastStudyCourse(3), std::nullopt);
}

}  // namespace
