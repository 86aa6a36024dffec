// The e-learning clients fed broken forms of their own real answers: each call is made once
// against the development backend, whose answer must map, and then against a loopback server
// that gives that answer broken in every way of the shared table. None of them may pass for a
// success, the writes whose answer is not read included.
#include <gtest/gtest.h>

#include "devbackend/elearning/DevElearningClientFixture.h"
#include "elearning/catalogue/model/LearningIndexModel.h"
#include "elearning/catalogue/model/MyStudyCourseModel.h"
#include "elearning/catalogue/model/TrainListModel.h"
#include "elearning/course/model/CourseCatalogAllModel.h"
#include "elearning/course/model/CourseModel.h"
#include "elearning/course/model/CourseProgressModel.h"
#include "elearning/course/model/StudyRecordModel.h"
#include "elearning/exam/service/ExamFinishModel.h"
#include "elearning/exam/service/ExamListModel.h"
#include "elearning/exam/service/ExamStartModel.h"
#include "elearning/exam/service/SaveExamAnswerModel.h"
#include "elearning/qa/model/ElearningQaModel.h"
#include "elearning/qa/model/ModelQAContent.h"
#include "elearning/qa/model/ModelQAList.h"
#include "elearning/qa/model/NoteModels.h"
#include "elearning/qa/model/QAWriteModel.h"
#include "elearning/qa/model/RZFAQExpertModel.h"
#include "elearning/questions/service/ExamFinashModel.h"
#include "elearning/shell/core/CommonData.h"
#include "elearning/shell/core/GetThirdUidFromUserIdModel.h"
#include "elearning/shell/core/GetUserIdFromThirdModel.h"
#include "elearning/training/model/AreaInfoArrayListModel.h"
#include "elearning/training/model/DepartmentClassModel.h"
#include "elearning/training/model/EnrollClassModel.h"
#include "elearning/training/model/EnrollFieldListModel.h"
#include "elearning/training/model/ExamRankModel.h"
#include "elearning/training/model/ProjectRankModel.h"
#include "elearning/training/model/ThemeAetheListModel.h"
#include "elearning/training/model/TrainLearnerModel.h"
#include "elearning/training/model/TrainingModels.h"
#include "support/BadAnswers.h"

namespace {

// Compares each client against itself: one call gets the real answer and maps it, then the same
// call is repeated while a local server returns altered bodies, and the recorded outcome must no
// longer count as answered. The class supplies the switch between the two servers by rewriting the
// configured service addresses. Signing in and starting the exam must come first, because the
// later exam calls depend on them. The models are built once and reused, so success is judged from
// the shared screen object and not from what a model still holds.
class DevElearningBadAnswersTest : public DevElearningClientTest {
 protected:
  // Used as a number by the models that take a numeric target. Some calls below want the same
  // train as text and spell it "501", so a change here has to be made there too.
  static constexpr long long kInductionTrain = 501;

  // The base fixture is constructed before this body runs, so the backend can already be asked for
  // its addresses. They are read once here because pointAt later overwrites the configuration the
  // clients use.
  DevElearningBadAnswersTest() {
    ElearningQaModel::start();
    TrainingModels::start();
    const auto endpoints = plat::Value::fromJSON(backend->endpoints())["elearning_services"];
    backendBases_ = {endpoints["main"].stringValue(), endpoints["job"].stringValue(),
                     endpoints["document"].stringValue()};
  }

  // The clients reach three services, each with its own root address. They are kept together so
  // that a switch moves all three at once.
  struct Bases {
    std::string main, job, document;
  };
  // Writes all three keys together, so no service stays behind on the server used before. The test
  // relies on a client's next call going to the addresses written here.
  void pointAt(const Bases& bases) const {
    writeConfig("<key>HTTP_Url_Base</key><string>" + bases.main + "</string>" +
                "<key>HTTP_Url_BaseJob</key><string>" + bases.job + "</string>" +
                "<key>HTTP_Url_BaseDocument_Production</key><string>" + bases.document + "</string>");
  }
  // Every request of every method answered with this body.
  void answerEverythingWith(const std::string& body) {
    // The status stays 200 for good and broken bodies alike, so a failed call can only be put down
    // to the body. The test calls this again for each broken form and counts on the latest body
    // being the one served.
    for (const char* method : {"GET", "POST", "PUT", "DELETE"})
      server.respond(method, ".*", 200, body);
  }

  Bases backendBases_;
  // Three paths on one server. The catch-all pattern in answerEverythingWith matches them all, so
  // it does not matter which service a client calls.
  Bases loopbackBases_{server.baseUrl() + "/main", server.baseUrl() + "/job", server.baseUrl() + "/doc"};
};

// A real answer that does not map ends the whole test, since nothing useful can be derived from
// it. A broken answer that passes is only recorded, so one run lists all such cases.
TEST_F(DevElearningBadAnswersTest, NoClientTakesABrokenFormOfItsAnswerForASuccess) {
  // Alice is enrolled in train 501, so the calls bound to that train have a real answer to give.
  // Bob is in no train and would be refused some of them.
  signInAs(kAlice, "alice");
  CommonData::sharedInstance()->setLastStudyTargetId(plat::Value(kInductionTrain));
  // An exam is saved and handed in only once it was started.
  auto start = model<ExamStartModel>();
  examIds(*start, 7101);
  start->targetExamId = plat::Value(7201);
  // This runs before the first pointAt, so it uses the configuration the fixture set up. Without a
  // started exam the later save and hand-in would have no good answer to break.
  ASSERT_TRUE(call([&] { start->firstPage(); })) << screen->body;

  // Each model is made once and captured by reference in the table below, so it has to outlive the
  // loop. By the time the broken answers arrive, it has already handled the good one.
  auto learning = model<MyStudyCourseModel>();
  learning->setMarkType(100);
  auto trains = model<TrainListModel>();
  auto courses = model<CourseModel>();
  courses->setTargetId(kInductionTrain);
  auto progress = model<CourseProgressModel>();
  progress->setTargetId(kInductionTrain);
  auto catalogue = model<CourseCatalogAllModel>();
  catalogue->setTargetId(kInductionTrain);
  auto exams = model<ExamListModel>();
  exams->targetId = plat::Value(kInductionTrain);
  auto record = model<StudyRecordModel>();
  record->setUserId(std::to_string(kAlice));
  auto notes = model<NoteListModel>();
  auto questions = model<ModelQAList>();
  questions->setTargetId(std::string("501"));
  auto replies = model<ModelQAContent>();
  auto ask = model<MYQACreateModel>();
  auto save = model<SaveExamAnswerModel>();
  examIds(*save, 7101);
  save->paperId = plat::Value(7301);
  save->answersDic = plat::Value::dictionary({{"9001", plat::Value::array({"B", "Correct"})}});
  auto handIn = model<ExamFinishModel>();
  examIds(*handIn, 7101);
  // The hand-in names the same exam, 7101 with 7201, as the start above. A different pair would
  // refer to an exam that was not started here.
  handIn->targetExamId = plat::Value(7201);
  auto projectRank = model<ProjectRankModel>();
  auto learners = model<TrainLearnerModel>();
  auto examRank = model<ExamRankModel>();
  auto expert = model<RZFAQExpertModel>();
  auto certification = model<ExamFinashModel>();
  auto areas = model<AreaInfoArrayListModel>();
  auto learnerIds = model<GetUserIdFromThirdModel>();
  learnerIds->setOpenIds("1001,1002");
  auto hostIds = model<GetThirdUidFromUserIdModel>();
  hostIds->setUserIds("1001,1002");
  auto index = model<LearningIndexModel>();
  auto certificates = model<ThemeAetheListModel>();
  auto departments = model<DepartmentClassModel>();
  auto types = model<EnrollClassModel>();
  auto enrolFields = model<EnrollFieldListModel>();
  // A list answer is a list of its class's records only when every element is one.
  const std::vector<support::BadAnswer> listsOfAnything = {
      {"a list of an object and scalars", R"([{"a": 1}, 2, "three"])"},
      {"a list of lists", "[[], [1]]"},
  };

  // Asking is a write whose answer is read only for the service's own verdict: it needs an
  // answer of its root type whose verdict, when it gives one, is of its kind.
  const std::vector<support::BadAnswer> verdictsOfAnotherKind = {
      {"a code that is a text", R"({"code": "refused"})"},
      {"a code past 64 bits", std::string(R"({"code": )") + support::kNumberPast64Bits + "}"},
      {"a message that is a number", R"({"code": 0, "message": 7})"},
      {"an id that is a text", R"({"id": "first"})"},
      {"an id past 64 bits", std::string(R"({"id": )") + support::kNumberPast64Bits + "}"},
  };
  // The backend serves no certification of a catalogue: its answer is the one the service gives.
  const std::string certificationAnswer =
      R"({"id": 3, "course_id": 601, "title": "Safety", "authe_id": 9, "get_count": 1, "max_count": 2,)"
      R"( "img": "/b.png", "auth_state": 1, "course_title": "Induction", "mark": "", "success": "yes"})";
  // Rows are filled by position, so a row that sets a late field must also write the ones before
  // it. The two id lookups, for example, give an empty good answer only to reach scalarsEitherWay.
  const struct {
    const char* name;
    // Run once for the real answer and once more for each broken form, so it must be repeatable on
    // the same model.
    std::function<void()> call;
    // Chooses the set of broken answers: forms derived from the real body when true, or a fixed
    // set of non-records when the client does not map what comes back.
    bool readsTheAnswer = true;
    // Breaks particular to this client's fields, added to the shared ones.
    std::vector<support::BadAnswer> more = {};
    // Empty means the backend supplies the good answer. Otherwise this text is served from the
    // loopback server for the first call too.
    std::string good = {};
    // An id comes as text or as a number: the answer with its scalars swapped is still a map of ids.
    bool scalarsEitherWay = false;
  } clients[] = {
      {"my courses", [&] { learning->firstPage(); }},
      {"trains", [&] { trains->getTrainData(); }},
      {"a train's courses", [&] { courses->getData(); }},
      {"a train's progress", [&] { progress->getCourseProgress(); }},
      {"a train's exams", [&] { exams->firstPage(); }},
      {"a course's resources", [&] { catalogue->getCourseCatalogall(601); }},
      {"the study record", [&] { record->getStudyRecordAll("602"); }},
      {"notes", [&] { notes->getNoteList(plat::Value(0), plat::Value(10), std::nullopt); }},
      {"the Q&A list", [&] { questions->getData_Pstart(std::nullopt, 10, std::nullopt, 3); }},
      {"replies", [&] { replies->getData_Pstart(std::nullopt, 10, plat::Value(9502)); }},
      {"asking",
       [&] { ask->CreateQuizData(plat::Value(6021), "Is the hall open?", plat::Value(602), "501"); }, false,
       verdictsOfAnotherKind},
      {"an exam's saved answers", [&] { save->firstPage(); }},
      {"an exam's hand-in", [&] { handIn->firstPage(); }},
      {"the project rank", [&] { projectRank->getProjectData("all", "0"); }},
      {"a train's learners", [&] { learners->getTrainLearner("501", "0"); }},
      {"an exam's rank", [&] { examRank->getExamRank("501", "7201", "0"); }},
      {"a course's online expert",
       [&] { expert->requestCourseExpertUid(601); },
       true,
       {{"an answer naming no expert", "{}"}, {"an expert id of zero", R"({"uid": 1002, "idvesk": "0"})"}}},
      {"a catalogue's certification",
       [&] { certification->getExamFinishWithUid(plat::Value(kAlice), plat::Value(601), plat::Value(7101)); },
       true,
       {{"a certification count past 64 bits",
         std::string(R"({"get_count": )") + support::kNumberPast64Bits + "}"},
        {"a detail that is a number", R"({"detail": 7})"}},
       certificationAnswer},
      {"the areas",
       [&] { areas->getAreaInfoArrayList(); },
       true,
       {{"areas that are numbers", R"({"prov": [1, 2]})"},
        {"an area code that is no number", R"({"prov": [{"id": "north", "text": "N"}]})"}}},
      {"learner ids of host ids",
       [&] { learnerIds->firstPage(); },
       true,
       {{"an id that is a list", R"({"1001": ["1001"]})"}, {"an id that is a boolean", R"({"1001": true})"}},
       {},
       true},
      {"the learning index", [&] { index->getData(); }, true, listsOfAnything},
      {"certificates", [&] { certificates->getThemeAutheList("1001"); }, true, listsOfAnything},
      {"the department tree",
       [&] { departments->getDepartmentTypeTree(); },
       true,
       {{"a tree of lists", R"([[{"id": 1}]])"},
        {"departments that are lists", R"([{"id": 1, "title": "T", "departments": [[1]]}])"},
        {"a department id that is a text", R"([{"id": 1, "departments": [{"id": "first", "name": "A"}]}])"},
        {"a department name that is a number", R"([{"id": 1, "departments": [{"id": 2, "name": 7}]}])"}}},
      {"the train types",
       [&] { types->getTraintypeList(); },
       true,
       {{"types that are lists", "[[1, 2]]"},
        {"a type id that is a text", R"([{"train_type_id": "first", "title": "T"}])"},
        {"a title that is a number", R"([{"train_type_id": 1, "title": 7}])"}}},
      {"the sign-up fields",
       [&] { enrolFields->getRegFieldList("503"); },
       true,
       {{"fields that are lists", R"({"project_optional_field_list": [[1]]})"},
        {"a field id that is a text",
         R"({"train_custom_reg_info_list": [{"id": "first", "field_name": "F"}]})"},
        {"a field name that is a number", R"({"project_optional_field_list": [{"field_name": 7}]})"}}},
      {"host ids of learner ids",
       [&] { hostIds->firstPage(); },
       true,
       {{"an id that is an object", R"({"1001": {"uid": "1001"}})"},
        {"an id past 64 bits", std::string(R"({"1001": )") + support::kNumberPast64Bits + "}"}},
       {},
       true},
  };
  for (const auto& client : clients) {
    SCOPED_TRACE(client.name);
    // The switch back is needed on each round, because the previous client left the configuration
    // on the loopback server.
    pointAt(client.good.empty() ? backendBases_ : loopbackBases_);
    if (!client.good.empty()) answerEverythingWith(client.good);
    // The real answer maps (a write whose answer is not read succeeds with its transport code).
    call(client.call);
    // Checked before the body is used: the broken forms of an error body would prove nothing about
    // the client.
    ASSERT_TRUE(screen->answered) << screen->code << " " << screen->text << " " << screen->body;
    // Copied because the calls below replace the screen's body.
    const std::string good = screen->body;
    // From here on nothing reaches the backend, so the asking and hand-in writes are carried out
    // there only once.
    pointAt(loopbackBases_);
    // Only a client that maps its answer can be expected to notice a changed field. For the others
    // the good body is left out and the broken ones are those that are no record at all.
    auto answers = client.readsTheAnswer ? support::answersUnlike(good) : support::answersThatAreNoRecord();
    answers.insert(answers.end(), client.more.begin(), client.more.end());
    // An answer without its list is "nothing" to these models (what they keep stays), not a
    // broken one.
    std::erase_if(answers,
                  [](const support::BadAnswer& bad) { return bad.name == "an object without items"; });
    // Swapping turns an id such as "1001" into the number 1001, which these two lookups accept, so
    // expecting a refusal would be wrong for them.
    if (client.scalarsEitherWay)
      std::erase_if(answers,
                    [](const support::BadAnswer& bad) { return bad.name == "every scalar's type swapped"; });
    for (const auto& bad : answers) {
      SCOPED_TRACE(bad.name);
      answerEverythingWith(bad.body);
      call(client.call);
      // The result of call is not used. The screen's flag also covers the write whose answer is
      // not mapped, and the printed body shows which form got through.
      EXPECT_FALSE(screen->answered) << bad.body;
    }
  }
}

}  // namespace
