/*
 * Runs the question, reply, FAQ search, expert and note models against a loopback server and
 * checks both ends: the path and parts of each request, and the rows, cache and outcomes left
 * behind. Tests that call the server script a reply, make the call and settle before reading
 * either end. The fixture starts from account "ann" and study target 5, shared state that goes
 * into paths and cache keys, so tests change it to prove that data stays apart. A recording
 * observer collects finished calls, which lets a test count the ones that were dropped.
 */
#include <gtest/gtest.h>

#include "elearning/shell/ui/ElearningResources.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "appframework/ObjectStore.h"
#include "appframework/TextDigest.h"
#include "appframework/TipCenter.h"
#include "elearning/account/sdk/OZBSDK.h"
#include "elearning/account/sdk/OZBSDKSettings.h"
#include "elearning/qa/model/ElearningQaModel.h"
#include "elearning/qa/model/LastQaType.h"
#include "elearning/qa/model/ModelQAContent.h"
#include "elearning/qa/model/ModelQAList.h"
#include "elearning/qa/model/NoteModels.h"
#include "elearning/qa/model/QAWriteModel.h"
#include "elearning/qa/model/RZFAQExpertModel.h"
#include "elearning/qa/model/RZFAQSearchModel.h"
#include "elearning/shell/core/CommonData.h"
#include "elearning/shell/core/ElearningCoreFixture.h"
#include "platform/app/Device.h"
#include "platform/files/Keychain.h"
#include "platform/files/UserDefaults.h"
#include "platform/notify/Reachability.h"
#include "platform/ui/Window.h"

namespace {

using appfw::MessageState;

// Returns the first part of that name. The marker for a missing part keeps it apart from one sent
// empty, a difference the targetType checks rely on.
std::string part(const LoopbackHttpRequest& request, const std::string& name) {
  for (const auto& p : request.parts)
    if (p.name == name) return p.content;
  return "<absent>";
}

// Records the outcome of every call it hears of.
class Screen : public appfw::MessageResponder {
 public:
  bool respondsToApiRoutine() const override { return true; }
  void ApiRoutine(appfw::Message& message) override {
    auto* routine = asApiRoutine(message);
    // Messages that are no API routine are skipped, and so are reports made while a call is still
    // being sent, so one call does not add an entry for each stage.
    if (!routine || routine->sending()) return;
    outcomes.push_back({message.state(), routine->errorMsgCode(), routine->errorMessage()});
  }
  // Holds copies of the values, because the message is only lent to the observer for the length of
  // the report.
  struct Outcome {
    MessageState state;
    int code;
    std::string message;
  };
  std::vector<Outcome> outcomes;
};

class QAModelsTest : public ElearningCoreTest {
 protected:
  // The service and the server are up before the account and target are set. A test that changes
  // either one midway and goes on using ann's data has to set it back.
  QAModelsTest() {
    ElearningQaModel::start();
    serveFromLoopback();
    setAccount("ann");
    setStudyTarget(5);
  }

  static void setStudyTarget(long long target) { CommonData::sharedInstance()->setLastStudyTargetId(target); }
  // Writes the token to the keychain as a property list, under the SDK's own service and item
  // names, so that a model finds it without being handed it.
  static void storeToken(const std::string& access) {
    OZBTokenObject token;
    token.accessToken = access;
    token.expireIn = 3600;
    const std::string xml = token.archive().toPropertyList();
    EXPECT_TRUE(plat::Keychain::shared()->set(OZBSDKSettings::current().keychainService,
                                              OZBSDK::kTokenItemName, plat::Data(xml.begin(), xml.end())));
  }
  // A question list page: ids from `first` on.
  static std::string listPage(int total, int first, int count, const std::string& months) {
    // A comma goes before each item but the first, so a count of 0 gives a valid empty list. The
    // total is independent of the count, which lets a page claim more or fewer rows than it
    // carries.
    std::string items;
    for (int i = 0; i < count; ++i)
      items += (i ? "," : "") + std::string(R"({"id": )") + std::to_string(first + i) +
               R"(, "content": "q", "user_type": "1"})";
    return R"({"total_count": )" + std::to_string(total) + R"(, "items": [)" + items +
           R"(], "month_count": )" + months + "}";
  }
  // Keeps order and repeats, so a comparison with a plain list also catches rows that are out of
  // place or doubled.
  static std::vector<long long> ids(const std::vector<std::shared_ptr<EntityQAList3>>& rows) {
    std::vector<long long> out;
    for (const auto& row : rows)
      out.push_back(row->Id().integerValue());
    return out;
  }

  std::shared_ptr<Screen> screen = std::make_shared<Screen>();
};

TEST_F(QAModelsTest, QuestionListRequestsNameTheirListTargetAndParameters) {
  server.respond("POST", "/main/v6/P1/(\\d+)/quiz/(my)?quizlist", 200, listPage(0, 1, 0, "[]"));
  // In the first row nothing is preset and the study target 5 fills in. In the second the model's
  // own 9 stays, and type 1 selects the "my" list. In the third, target 2 turns into 0 with the
  // targetType "other", and page 0 is sent and not treated as missing.
  const struct {
    std::optional<std::string> presetTarget;
    std::optional<std::string> course;
    long long quizType;
    std::optional<long long> page;
    const char* path;
    const char* courseParam;
    const char* pageParam;
    const char* targetType;
    const char* targetAfter;
  } cases[] = {
      {std::nullopt, std::nullopt, 3, std::nullopt, "/main/v6/P1/5/quiz/quizlist", "<absent>", "<absent>", "",
       "5"},
      {"9", "c7", 1, 2, "/main/v6/P1/9/quiz/myquizlist", "c7", "2", "", "9"},
      {"2", std::nullopt, 2, 0, "/main/v6/P1/0/quiz/quizlist", "<absent>", "0", "other", "0"},
  };
  for (const auto& c : cases) {
    // Each row looks only at its own call, so the requests of the row before are removed first.
    server.clearRequests();
    auto model = appfw::Model::create<ModelQAList>();
    model->setTargetId(c.presetTarget);
    model->getData_Pstart(c.page, 10, c.course, c.quizType);
    ASSERT_TRUE(settle());
    ASSERT_EQ(server.requestCount(), 1u);
    const auto sent = server.requests().at(0);
    EXPECT_EQ(sent.target, c.path);
    EXPECT_EQ(part(sent, "courseId"), c.courseParam);
    EXPECT_EQ(part(sent, "pageIndex"), c.pageParam);
    EXPECT_EQ(part(sent, "quizType"), std::to_string(c.quizType));
    EXPECT_EQ(part(sent, "pageSize"), "10");
    EXPECT_EQ(part(sent, "targetType"), c.targetType);
    EXPECT_EQ(model->targetId(), c.targetAfter);
    // Without a course nothing is sent, yet the model reports "0", the same value that stands for
    // the course in the cache key.
    EXPECT_EQ(model->courseId(), c.course.value_or("0"));
  }
}

TEST_F(QAModelsTest, QuestionPagesAppendOnlyUpToTheTotalAndAreCachedPerAccountAndList) {
  auto model = appfw::Model::create<ModelQAList>();
  server.respond("POST", "/main/v6/P1/5/quiz/quizlist", 200,
                 listPage(3, 1, 2, R"([{"date": "2016-07", "count": 2}])"));
  // No page number asks for the start of the list, as page 0 does further down; both replace the
  // rows where a later page adds to them.
  model->getData_Pstart(std::nullopt, 2, std::nullopt, 3);
  ASSERT_TRUE(settle());
  EXPECT_EQ(ids(model->contentArray()), (std::vector<long long>{1, 2}));
  ASSERT_EQ(model->monthCoutArray().size(), 1u);
  EXPECT_EQ(model->monthCoutArray()[0]->Date(), "2016-07");
  EXPECT_EQ(model->contentArray()[0]->UserType(), "1");

  server.respond("POST", "/main/v6/P1/5/quiz/quizlist", 200,
                 listPage(3, 3, 2, R"([{"date": "2016-07", "count": 2}, {"date": "2016-06", "count": 1}])"));
  model->getData_Pstart(1, 2, std::nullopt, 3);
  ASSERT_TRUE(settle());
  // The total is checked before appending, not row by row: 2 of 3 rows were there, so the whole
  // page of two goes in and the list ends with 4.
  EXPECT_EQ(ids(model->contentArray()), (std::vector<long long>{1, 2, 3, 4}));
  // The months are replaced by those of the latest page; appending them would have given 3.
  EXPECT_EQ(model->monthCoutArray().size(), 2u);
  // The reply would bring rows 3 and 4 once more, but 4 rows against a total of 3 means nothing is
  // added.
  model->getData_Pstart(2, 2, std::nullopt, 3);  // the list is already full
  ASSERT_TRUE(settle());
  EXPECT_EQ(model->contentArray().size(), 4u);

  // Read back for the same account and list only.
  EXPECT_EQ(model->getCacheKey(), appfw::md5Upper("ModelQAList&ann&5&0&3"));
  auto again = appfw::Model::create<ModelQAList>();
  again->setTargetId("5");
  // The call is made only to set the course and type that enter the cache key. It is cancelled at
  // once so that the rows seen next come from storage and not from the server.
  again->getData_Pstart(std::nullopt, 2, std::nullopt, 3);
  again->cancelRequests();
  again->loadCache();
  EXPECT_EQ(ids(again->contentArray()), (std::vector<long long>{1, 2, 3, 4}));
  EXPECT_EQ(again->monthCoutArray().size(), 2u);
  setAccount("bob");
  // Loading for an account with nothing stored must empty the rows already in the model.
  again->loadCache();
  EXPECT_TRUE(again->contentArray().empty());
  setAccount("ann");

  // A first page with nothing in the list empties it, whatever its items.
  server.respond("POST", "/main/v6/P1/5/quiz/quizlist", 200, listPage(0, 9, 2, "[]"));
  // The reply says that the total is 0 but carries rows 9 and 10: the total wins, and the months
  // go too.
  model->getData_Pstart(0, 2, std::nullopt, 3);
  ASSERT_TRUE(settle());
  EXPECT_TRUE(model->contentArray().empty());
  EXPECT_TRUE(model->monthCoutArray().empty());
}

TEST_F(QAModelsTest, AFailedListShowsTheNetworkTipOnlyWithoutNetworkAndKeepsItsRows) {
  auto window = std::make_shared<plat::Window>();
  window->makeKeyAndVisible();
  auto model = appfw::Model::create<ModelQAList>();
  server.respond("POST", "/main/v6/P1/5/quiz/quizlist", 200, listPage(1, 1, 1, "[]"));
  // One row is loaded first, so that the end of the test can tell rows that were kept from a list
  // that was empty all along.
  model->getData_Pstart(std::nullopt, 10, std::nullopt, 3);
  ASSERT_TRUE(settle());

  server.respond("POST", "/main/v6/P1/5/quiz/quizlist", 500, "{}");
  const auto monitor = plat::Reachability::shared();
  monitor->startMonitoring();
  // The status is set by hand after monitoring starts. The service answers 500 both times, so
  // reachability is the only difference between the silent failure and the one with a tip.
  monitor->setStatus(plat::Reachability::Status::ReachableViaWiFi);
  model->getData_Pstart(std::nullopt, 10, std::nullopt, 3);
  ASSERT_TRUE(settle());
  EXPECT_FALSE(appfw::TipCenter::shared().currentTip());

  monitor->setStatus(plat::Reachability::Status::NotReachable);
  model->getData_Pstart(std::nullopt, 10, std::nullopt, 3);
  ASSERT_TRUE(settle());
  ASSERT_TRUE(appfw::TipCenter::shared().currentTip());
  EXPECT_EQ(appfw::TipCenter::shared().currentTip()->text, localStringByKey(ModelQAList::kNetworkFailedKey));
  // Both failed calls asked for the start of the list, which on success would have replaced the
  // rows; a failure must not clear them beforehand.
  EXPECT_EQ(ids(model->contentArray()), (std::vector<long long>{1}));
}

TEST_F(QAModelsTest, TeacherRepliesLeadTheWholeReplyListAndTheCacheIsPerQuestion) {
  auto model = appfw::Model::create<ModelQAContent>();
  server.respond("POST", "/main/v3/P1/quiz/replylist", 200,
                 R"({"total_count": 4, "items": [{"id": 1, "reply_type": 1}, {"id": 2, "reply_type": 1}]})");
  model->getData_Pstart(std::nullopt, 2, 77);
  ASSERT_TRUE(settle());
  server.respond("POST", "/main/v3/P1/quiz/replylist", 200,
                 R"({"total_count": 4, "items": [{"id": 3, "reply_type": 1}, {"id": 4, "reply_type": 2,
                     "real_name": "Teacher"}]})");
  model->getData_Pstart(1, 2, 77);
  ASSERT_TRUE(settle());
  std::vector<long long> order;
  for (const auto& reply : model->contentAnswer())
    order.push_back(reply->Id().integerValue());
  // Reply 4 has type 2 and goes ahead of the whole list, including the rows of the first page. The
  // others keep their order of arrival, so 1, 2 followed by 3, 4 becomes 4, 1, 2, 3.
  EXPECT_EQ(order, (std::vector<long long>{4, 1, 2, 3}));
  EXPECT_EQ(model->contentAnswer()[0]->RealName(), "Teacher");
  const auto sent = server.requests().at(1);
  EXPECT_EQ(part(sent, "quizId"), "77");
  EXPECT_EQ(part(sent, "pageIndex"), "1");
  EXPECT_EQ(part(server.requests().at(0), "pageIndex"), "<absent>");

  EXPECT_EQ(model->getCacheKey(), appfw::md5Upper("ModelQAContent&ann&77"));
  auto other = appfw::Model::create<ModelQAContent>();
  other->loadCache();  // no question yet: another entry
  EXPECT_TRUE(other->contentAnswer().empty());
  setAccount("bob");
  model->loadCache();
  EXPECT_TRUE(model->contentAnswer().empty());
  setAccount("ann");
  model->loadCache();
  EXPECT_EQ(model->contentAnswer().size(), 4u);

  // A new request drops the running one; a failure leaves the rows and writes a debug line.
  server.respond("POST", "/main/v3/P1/quiz/replylist", 500, "{}");
  // The observer joins only now, so the successful calls above leave no outcomes to be counted.
  model->addObserver(screen);
  model->getData_Pstart(std::nullopt, 2, 77);
  model->getData_Pstart(std::nullopt, 2, 77);
  ASSERT_TRUE(settle());
  // Two calls were made and one outcome is expected: the dropped call must not be reported as a
  // failure.
  ASSERT_EQ(screen->outcomes.size(), 1u);
  EXPECT_EQ(screen->outcomes[0].state, MessageState::Failed);
  EXPECT_EQ(model->contentAnswer().size(), 4u);
  EXPECT_NE(joinedLog().find("=========api.filed"), std::string::npos);
}

TEST_F(QAModelsTest, QuestionsAreAskedForTheirTargetAndOnlyWithAPlainCourseId) {
  server.respond("POST", "/main/v(3|6)/P1/(\\d+)/(\\d+)/quiz/create", 200, R"({"result": 1})");
  auto model = appfw::Model::modelWithObserver<MYQACreateModel>(screen);
  // The course id may be a number or text; 300 here and "300" below lead to the same path segment.
  EXPECT_TRUE(model->CreateQuizData(11, "why?", 300, std::string("8")));
  ASSERT_TRUE(settle());
  // A target of "0" counts as not given, so the study target 5 takes its place.
  EXPECT_TRUE(model->CreateQuizData(11, "why?", "300", std::string("0")));
  ASSERT_TRUE(settle());
  // Study target 2 is a special case: the call moves to the v6 path with target 0 and adds a
  // targetType part, which the v3 calls do not have.
  setStudyTarget(2);
  EXPECT_TRUE(model->CreateQuizData(11, "why?", "300", std::nullopt));
  ASSERT_TRUE(settle());
  // The course id becomes part of the path, so one with slashes would lead to another address and
  // an empty one would leave a gap. Both are refused before anything is sent.
  EXPECT_FALSE(model->CreateQuizData(11, "why?", "300/../../other", std::nullopt));
  EXPECT_FALSE(model->CreateQuizData(11, "why?", "", std::nullopt));
  ASSERT_TRUE(settle());

  const auto sent = server.requests();
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_EQ(sent[0].target, "/main/v3/P1/8/300/quiz/create");
  EXPECT_EQ(sent[1].target, "/main/v3/P1/5/300/quiz/create");
  EXPECT_EQ(sent[2].target, "/main/v6/P1/0/300/quiz/create");
  EXPECT_EQ(part(sent[0], "catalogId"), "11");
  EXPECT_EQ(part(sent[0], "content"), "why?");
  EXPECT_EQ(part(sent[0], "targetType"), "<absent>");
  EXPECT_EQ(part(sent[2], "targetType"), "other");
  ASSERT_EQ(screen->outcomes.size(), 3u);
  EXPECT_EQ(screen->outcomes[2].state, MessageState::Succeed);
}

// Each text goes up to its limit and no further, whichever screen it comes from: a note and an
// answer or reply 2000 UTF-16 units, a question and the search for one 100.
TEST_F(QAModelsTest, ATextPastItsLimitIsNeverSent) {
  // Answers each path under /main/, so a text that wrongly got through would be counted as a
  // request and not be lost as an unknown address.
  server.respond("POST", "/main/.*", 200, R"({"result": 1})");
  const std::string wide = "\xE5\xAD\x97";  // one unit, three bytes
  const auto repeat = [](const std::string& unit, std::size_t times) {
    std::string text;
    for (std::size_t i = 0; i < times; ++i)
      text += unit;
    return text;
  };
  auto note = appfw::Model::modelWithObserver<ModelAdd>(screen);
  auto edit = appfw::Model::modelWithObserver<EditNoteModel>(screen);
  auto ask = appfw::Model::modelWithObserver<MYQACreateModel>(screen);
  auto pursue = appfw::Model::modelWithObserver<PursueQuizModel>(screen);
  auto change = appfw::Model::modelWithObserver<QAChangeModel>(screen);
  auto search = appfw::Model::modelWithObserver<RZFAQSearchModel>(screen);
  // Each row pairs a limit with the call that has to keep it. changeData appears twice because its
  // last argument decides: "true" edits a reply with 2000 units, "false" a question with 100.
  const struct {
    const char* what;
    std::size_t limit;
    std::function<bool(const std::string&)> send;
  } cases[] = {
      {"a note", 2000, [&](const std::string& t) { return note->AddData(3, t, "9", std::nullopt); }},
      {"an edited note", 2000, [&](const std::string& t) { return edit->editData(4, t, "9"); }},
      {"a question", 100, [&](const std::string& t) { return ask->CreateQuizData(0, t, "9", std::nullopt); }},
      {"an answer", 2000, [&](const std::string& t) { return pursue->PursueQuizData(5, t); }},
      {"an edited reply", 2000, [&](const std::string& t) { return change->changeData(6, t, "true"); }},
      {"an edited question", 100, [&](const std::string& t) { return change->changeData(6, t, "false"); }},
      {"a question's search", 100, [&](const std::string& t) { return search->requestFaqSearch(t); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The wide unit tells units from bytes: 100 of them are 300 bytes and must still pass where
    // the limit is 100.
    for (const std::string& unit : {std::string("a"), wide}) {
      server.clearRequests();
      // A text of exactly the limit is sent; the first refusal comes one unit later.
      EXPECT_TRUE(c.send(repeat(unit, c.limit)));
      ASSERT_TRUE(settle());
      EXPECT_EQ(server.requestCount(), 1u);
      server.clearRequests();
      // The observer hears of each refusal as of a failed call, with the words the screens use.
      screen->outcomes.clear();
      EXPECT_FALSE(c.send(repeat(unit, c.limit + 1)));
      ASSERT_TRUE(settle());
      // A refusal involves no server, so settling may not be enough to see it. The main loop is
      // run until the observer has heard of it.
      ASSERT_TRUE(support::runMainUntil([&] { return screen->outcomes.size() == 1; }));
      // A text far past the limit must be refused in the same way as one a single unit over.
      EXPECT_FALSE(c.send(repeat(unit, 100000)));
      ASSERT_TRUE(settle());
      ASSERT_TRUE(support::runMainUntil([&] { return screen->outcomes.size() == 2; }));
      EXPECT_EQ(server.requestCount(), 0u);
      for (const auto& outcome : screen->outcomes) {
        EXPECT_EQ(outcome.state, MessageState::Failed);
        // The code is the client's own for a refused call, so the observer can tell it from a
        // failure reported by the service.
        EXPECT_EQ(outcome.code, ::ApiRoutine::kCodeRefused);
        EXPECT_FALSE(outcome.message.empty());
      }
    }
  }
}

TEST_F(QAModelsTest, WritesTheServiceRefusesInsideItsAnswerFail) {
  // The HTTP status is 200, so the failure can be read only from the code inside the body. The
  // next two replies, one with code 0 and one with no code, both count as success.
  server.respond("POST", "/main/v1/P1/quiz/pursuecreate", 200, R"({"code": 4031, "message": "已关闭"})");
  server.respond("POST", "/main/v3/P1/quiz/update", 200, R"({"code": 0, "result": 1})");
  server.respond("POST", "/main/v3/P1/quiz/delete", 200, R"({"result": 1})");
  auto pursue = appfw::Model::modelWithObserver<PursueQuizModel>(screen);
  pursue->PursueQuizData(77, "more");
  // Settling after each write keeps the outcomes in the order of the calls, which the indexes
  // below depend on.
  ASSERT_TRUE(settle());
  auto change = appfw::Model::modelWithObserver<QAChangeModel>(screen);
  change->changeData(78, "edited", "true");
  ASSERT_TRUE(settle());
  auto remove = appfw::Model::modelWithObserver<QADeleteModel>(screen);
  remove->deleteData(79, "false");
  ASSERT_TRUE(settle());

  ASSERT_EQ(screen->outcomes.size(), 3u);
  EXPECT_EQ(screen->outcomes[0].state, MessageState::Failed);
  // The service's own code and words reach the observer unchanged.
  EXPECT_EQ(screen->outcomes[0].code, 4031);
  EXPECT_EQ(screen->outcomes[0].message, "已关闭");
  EXPECT_EQ(screen->outcomes[1].state, MessageState::Succeed);
  EXPECT_EQ(screen->outcomes[2].state, MessageState::Succeed);

  const auto sent = server.requests();
  EXPECT_EQ(part(sent[0], "quizId"), "77");
  EXPECT_EQ(part(sent[0], "content"), "more");
  EXPECT_EQ(part(sent[1], "id"), "78");
  EXPECT_EQ(part(sent[1], "isReply"), "true");
  EXPECT_EQ(part(sent[2], "id"), "79");
  EXPECT_EQ(part(sent[2], "isReply"), "false");
  EXPECT_EQ(part(sent[2], "content"), "<absent>");
}

TEST_F(QAModelsTest, TheFaqSearchAsksForTheFirstThreeMatchesOfTheCurrentTarget) {
  // The second reply's time is text without a zone, so the device's zone decides its meaning. The
  // current facts are copied and only the zone is changed.
  auto facts = plat::Device::current();
  facts.timeZone = "Asia/Shanghai";
  plat::Device::set(facts);
  server.respond("POST", "/main/v6/P1/5/quiz/searchreplylist", 200,
                 R"({"total_count": 2, "items": [
                       {"id": 1, "content": "a", "reply_time": 1467338400, "real_name": "T"},
                       {"id": 2, "content": "b", "reply_time": "2016-07-01 10:00:00"}, 5]})");
  auto model = appfw::Model::create<RZFAQSearchModel>();
  model->requestFaqSearch("video", plat::Value("course-9"));
  ASSERT_TRUE(settle());
  const auto sent = server.requests().at(0);
  EXPECT_EQ(part(sent, "pageIndex"), "0");
  EXPECT_EQ(part(sent, "pageSize"), "3");
  EXPECT_EQ(part(sent, "keyword"), "video");
  // The list also holds a bare 5, which is no object; it is dropped and the two real replies stay.
  ASSERT_EQ(model->searchReplyArray().size(), 2u);
  EXPECT_EQ(model->searchReplyArray()[0]->ReplyTime().dateValue().secondsSince1970, 1467338400);
  // 10:00 in Shanghai is 02:00 UTC, the same moment as the number in the first reply, so both
  // forms must give equal seconds.
  EXPECT_EQ(model->searchReplyArray()[1]->ReplyTime().dateValue().secondsSince1970, 1467338400);
  EXPECT_EQ(model->dataLevel2()->TotalCount(), plat::Value(2));
}

TEST_F(QAModelsTest, OnlineExpertsAreAskedWithTheTokenInTheQueryAndOnlyOnlineCoursesKept) {
  // The "&" in the token shows whether it is escaped: left as it is, it would end the parameter
  // after "t" and start another named "k".
  storeToken("t&k");
  server.respond(
      "POST", "/main/v6/P1/expert/getexpertonlinecount", 200,
      R"([{"course_id": 1, "online_count": 2}, {"course_id": 2, "online_count": 0}, {"course_id": 3},
                     {"course_id": 4, "online_count": 1}])");
  server.respond("POST", "/main/v6/P1/expert/getonlineexpert", 200, R"({"uid": 501, "idvesk": 90001})");
  auto model = appfw::Model::create<RZFAQExpertModel>();
  EXPECT_EQ(model->entityClassLevel1(), "EntityFAQSearch1");
  // A null list sends nothing at all, while the empty array further down still makes a request,
  // only without course ids.
  model->requestAllCoursesExpertOnline(plat::Value());
  ASSERT_TRUE(settle());
  EXPECT_EQ(server.requestCount(), 0u);

  // Numbers and text are both accepted as course ids, and the space in "3 4" has to arrive as %20.
  model->requestAllCoursesExpertOnline(plat::Value::array({1, 2, "3 4"}));
  model->requestCourseExpertUid(12);  // both run and both are applied
  ASSERT_TRUE(settle());
  model->requestAllCoursesExpertOnline(plat::Value::array());
  ASSERT_TRUE(settle());

  std::vector<std::string> targets;
  for (const auto& r : server.requests())
    targets.push_back(r.target);
  // Two of the calls run at the same time and may arrive in either order, so the targets are
  // sorted before they are compared.
  std::sort(targets.begin(), targets.end());
  EXPECT_EQ(targets, (std::vector<std::string>{
                         "/main/v6/P1/expert/getexpertonlinecount?accessToken=t%26k",
                         "/main/v6/P1/expert/getexpertonlinecount?accessToken=t%26k&courseIds=1&courseIds=2&"
                         "courseIds=3%204",
                         "/main/v6/P1/expert/getonlineexpert"}));
  std::vector<long long> online;
  for (const auto& course : model->expertListArray())
    online.push_back(course->CourseId().integerValue());
  // Course 2 has nobody online and course 3 has no count; a missing count is treated like zero,
  // and both are left out.
  EXPECT_EQ(online, (std::vector<long long>{1, 4}));
  ASSERT_TRUE(model->entityExpertUid());
  EXPECT_EQ(model->entityExpertUid()->Uid(), plat::Value(501));
  EXPECT_EQ(model->entityExpertUid()->Idvesk().stringValue(), "90001");
  // The class name changed from the one seen at the start, because the model switches to the
  // expert list's entity when that list is requested.
  EXPECT_EQ(model->entityClassLevel1(), "EntityQAExpertList");
  for (const auto& r : server.requests())
    if (r.path == "/main/v6/P1/expert/getonlineexpert") {
      EXPECT_EQ(part(r, "courseId"), "12");
    }
  // The token travels in the address, so a logged address would reveal it. Both its plain and its
  // escaped form are looked for.
  EXPECT_EQ(joinedLog().find("t&k"), std::string::npos);
  EXPECT_EQ(joinedLog().find("t%26k"), std::string::npos);
}

TEST_F(QAModelsTest, TheLastTabIsKeptPerAccountAndTarget) {
  LastQaType record;
  // A lookup that finds nothing still notes the target it was asked for, while the type stays
  // null.
  EXPECT_FALSE(record.getLastQaType("5"));
  EXPECT_EQ(record.targetId(), "5");
  EXPECT_TRUE(record.my_qaType().isNull());

  record.setLastQaType("5", 2);
  // A second object is used so that the value has to come from storage and not from the one that
  // wrote it.
  LastQaType read;
  const auto stored = read.getLastQaType("5");
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->my_qaType(), plat::Value(2));
  // A successful lookup returns the stored record and also copies its type into the object that
  // was asked.
  EXPECT_EQ(read.my_qaType(), plat::Value(2));
  EXPECT_FALSE(read.getLastQaType("6"));
  setAccount("bob");
  EXPECT_FALSE(read.getLastQaType("5"));
  // The key is built from the account signed in at the moment of the call, here bob, and from the
  // target.
  EXPECT_EQ(LastQaType::storageKey("5"), appfw::md5Upper("LastQaType&bob&5"));
}

// Notes.

std::string notePage(int first, int count) {
  // The total is fixed at 99 whatever the count, so a list built from these pages never looks
  // complete by its total.
  std::string items;
  for (int i = 0; i < count; ++i)
    items += (i ? "," : "") + std::string(R"({"id": )") + std::to_string(first + i) +
             R"(, "content": "n", "pub_time": "2015-05-01 10:00"})";
  return R"({"total_count": 99, "items": [)" + items + "]}";
}

// Does for notes what ids() does for questions; the rows are of another type.
std::vector<long long> noteIds(const std::vector<std::shared_ptr<EntityNoteList3>>& notes) {
  std::vector<long long> out;
  for (const auto& note : notes)
    out.push_back(note->Id().integerValue());
  return out;
}

TEST_F(QAModelsTest, AReloadReplacesTheNotesAndAFurtherPageIsAppendedEvenWhenRepeated) {
  auto notes = appfw::Model::modelWithObserver<NoteListModel>(screen);
  // Twelve notes come back although ten are asked for: the requested page size does not cut what
  // the service sends.
  server.respond("POST", "/main/v3/P1/5/note/list", 200, notePage(1, 12));
  notes->getNoteList(plat::Value(), plat::Value(10), std::nullopt);
  ASSERT_TRUE(settle());
  EXPECT_EQ(notes->contentArray().size(), 12u);
  server.respond("POST", "/main/v3/P1/5/note/list", 200, notePage(1, 2));
  notes->getNoteList(plat::Value(1), plat::Value(10), std::string("7"));
  ASSERT_TRUE(settle());
  // 12 + 2 = 14. Unlike the question list, notes are not held to a total, nor are ids already
  // present filtered out.
  EXPECT_EQ(notes->contentArray().size(), 14u);  // a repeated page is appended again
  // Page 0 counts as a reload, just as a null page does, so the 14 rows give way to the 2 of this
  // reply.
  notes->getNoteList(plat::Value(0), plat::Value(10), std::nullopt);
  ASSERT_TRUE(settle());
  EXPECT_EQ(noteIds(notes->contentArray()), (std::vector<long long>{1, 2}));

  const auto sent = server.requests();
  EXPECT_EQ(part(sent[0], "pageIndex"), "<absent>");
  EXPECT_EQ(part(sent[0], "CourseId"), "<absent>");
  EXPECT_EQ(part(sent[1], "pageIndex"), "1");
  EXPECT_EQ(part(sent[1], "CourseId"), "7");
  EXPECT_EQ(part(sent[1], "pageSize"), "10");

  auto stored = appfw::Model::create<NoteListModel>();
  // This key is plain text and not a digest, and it names neither target nor course: the last list
  // loaded by the account is the one kept.
  EXPECT_EQ(stored->getCacheKey(), "ann,NoteListModel");
  stored->loadCache();
  EXPECT_EQ(noteIds(stored->contentArray()), (std::vector<long long>{1, 2}));
  EXPECT_TRUE(appfw::ObjectStore::readList<EntityNoteList3>("ann,NoteListModel").has_value());
  setAccount("bob");
  stored->loadCache();
  EXPECT_TRUE(stored->contentArray().empty());
  setAccount("ann");

  server.respond("POST", "/main/v3/P1/5/note/list", 200, R"({"total_count": 0, "items": []})");
  notes->getNoteList(plat::Value(), plat::Value(10), std::nullopt);
  ASSERT_TRUE(settle());
  // An empty note list is a success and clears the rows; it is not treated as a failed call.
  EXPECT_EQ(screen->outcomes.back().state, MessageState::Succeed) << screen->outcomes.back().message;
  EXPECT_TRUE(notes->contentArray().empty());
}

TEST_F(QAModelsTest, ASecondNoteListRequestCancelsTheFirst) {
  server.respond("POST", "/main/v3/P1/5/note/list", 200, notePage(1, 3));
  auto first = appfw::Model::modelWithObserver<NoteListModel>(screen);
  auto second = appfw::Model::modelWithObserver<NoteListModel>(screen);
  first->getNoteList(plat::Value(), plat::Value(10), std::nullopt);
  // The two calls come from different models, so the cancelling has to work across instances and
  // not just within one.
  second->getNoteList(plat::Value(), plat::Value(10), std::nullopt);
  ASSERT_TRUE(settle());
  EXPECT_EQ(server.requestCount(), 1u);
  // Whether the cancelled call reports anything is left open: only the last outcome is checked,
  // which belongs to the second model.
  ASSERT_FALSE(screen->outcomes.empty());
  EXPECT_EQ(screen->outcomes.back().state, MessageState::Succeed);
  EXPECT_TRUE(first->contentArray().empty());
  EXPECT_EQ(second->contentArray().size(), 3u);
}

TEST_F(QAModelsTest, NoteWritesUseTheirTargetAndCourseAndARefusalFails) {
  // The reply to a created note is an empty array with no result or code, and it still has to
  // count as success.
  server.respond("POST", "/main/v3/P1/\\d+/\\d+/note/create", 200, "[]");
  server.respond("POST", "/main/v3/P1/5/9/note/edit", 200, R"({"code": 4001, "message": "no"})");
  server.respond("POST", "/main/v3/P1/5/note/delete", 200, R"({"result": 1})");
  auto add = appfw::Model::modelWithObserver<ModelAdd>(screen);
  // The spaces around the text must reach the service; the content is not trimmed.
  EXPECT_TRUE(add->AddData(plat::Value(3), " text ", "9", std::nullopt));
  ASSERT_TRUE(settle());
  // A target of "0" falls back to the study target 5, as it does for questions, while "57" below
  // is used as it is.
  EXPECT_TRUE(add->AddData(plat::Value(3), "t", "9", std::string("0")));
  ASSERT_TRUE(settle());
  EXPECT_TRUE(add->AddData(plat::Value(3), "t", "9", std::string("57")));
  ASSERT_TRUE(settle());
  // The course id is a path segment here too, so one with slashes is refused. No request follows,
  // and the list below goes straight on to the edit.
  EXPECT_FALSE(add->AddData(plat::Value(3), "t", "9/../x", std::nullopt));
  auto edit = appfw::Model::modelWithObserver<EditNoteModel>(screen);
  EXPECT_TRUE(edit->editData(plat::Value(4), "new", "9"));
  ASSERT_TRUE(settle());
  auto remove = appfw::Model::modelWithObserver<DeleteModel>(screen);
  remove->deleteData(plat::Value(4));
  ASSERT_TRUE(settle());
  // A study target of 0 goes into the delete path as it stands, with nothing put in its place.
  setStudyTarget(0);
  remove->deleteData(plat::Value(4));
  ASSERT_TRUE(settle());

  const auto sent = server.requests();
  ASSERT_EQ(sent.size(), 6u);
  EXPECT_EQ(sent[0].target, "/main/v3/P1/5/9/note/create");
  EXPECT_EQ(part(sent[0], "content"), " text ");
  EXPECT_EQ(part(sent[0], "catalogId"), "3");
  EXPECT_EQ(sent[1].target, "/main/v3/P1/5/9/note/create");
  EXPECT_EQ(sent[2].target, "/main/v3/P1/57/9/note/create");
  EXPECT_EQ(sent[3].target, "/main/v3/P1/5/9/note/edit");
  EXPECT_EQ(part(sent[3], "noteId"), "4");
  EXPECT_EQ(sent[4].target, "/main/v3/P1/5/note/delete");
  EXPECT_EQ(sent[5].target, "/main/v3/P1/0/note/delete");
  ASSERT_EQ(screen->outcomes.size(), 6u);
  EXPECT_EQ(screen->outcomes[0].state, MessageState::Succeed);
  // The edit is the fourth write sent, and settling after each keeps outcomes and requests in
  // step. Its status was 200, so the failure comes from code 4001 in the body.
  EXPECT_EQ(screen->outcomes[3].state, MessageState::Failed);
  EXPECT_EQ(screen->outcomes[3].code, 4001);
  EXPECT_EQ(screen->outcomes[4].state, MessageState::Succeed);
}

}  // namespace
