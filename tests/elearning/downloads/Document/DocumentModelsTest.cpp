/*
 * Runs the three document models against a loopback service and follows each from request to
 * parsed data and, where it has one, to its cache. Replies are registered first, then a model gets
 * its ids and is sent, and settle() has to return before its data is read. An observer records the
 * message states and what it could see at the time of the reply. Restarting the defaults and
 * switching the account between two models shows what was really written to the file and for whom.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "appframework/ObjectStore.h"
#include "appframework/TextDigest.h"
#include "elearning/downloads/Document/CDocumentSecondModel.h"
#include "elearning/downloads/Document/DocumentModels.h"
#include "elearning/downloads/Document/GetDocumentUrlModel.h"
#include "elearning/downloads/Document/SaveDocumentStatModel.h"
#include "elearning/shell/core/ElearningCoreFixture.h"
#include "platform/files/UserDefaults.h"

namespace {

using appfw::MessageState;

// Collects the parts of a multipart body by name. A repeated name would keep its last value, so
// the number of parts is checked separately where it matters.
std::map<std::string, std::string> fieldsOf(const LoopbackHttpRequest& request) {
  std::map<std::string, std::string> fields;
  for (const auto& part : request.parts)
    fields[part.name] = part.content;
  return fields;
}

// A course screen: reads the echoed request parameters and the model's data when it hears of
// the reply.
class CourseScreen : public appfw::MessageResponder {
 public:
  // Declares that this observer handles ApiRoutine, the method in which it records the messages.
  bool respondsToApiRoutine() const override { return true; }
  void ApiRoutine(appfw::Message& message) override {
    states.push_back(message.state());
    // Each state is recorded, but the request and the model are read on success alone. Reading the
    // model inside the callback is the point: afterwards it would have its data in either order.
    if (auto* routine = asApiRoutine(message); routine && routine->succeed()) {
      echoed = routine->request()->dictParam();
      if (model) sawData = model->documentData() != nullptr;
    }
  }
  std::vector<MessageState> states;
  plat::Value echoed;
  std::shared_ptr<GetDocumentUrlModel> model;
  bool sawData = false;
};

class DocumentModelsTest : public ElearningCoreTest {
 protected:
  DocumentModelsTest() {
    DocumentModels::start();
    serveFromLoopback();
    setAccount("ann");
  }
  // As a new process finds the store: read again from its file.
  static void restart() { plat::UserDefaults::resetStandard(); }
  // Uses the same ids on each call, so two models made here share a document and its cache key.
  // Tests that compare models depend on that.
  std::shared_ptr<GetDocumentUrlModel> playDataModel() {
    auto model = appfw::Model::modelWithObserver<GetDocumentUrlModel>(screen);
    model->setDocumentId(1234);
    model->setTargetId(7);
    model->setCourseId(8);
    model->setCatalogId(9);
    model->setVideoPlayInfo(plat::Value::dictionary({{"fileTitle", "Intro"}}));
    return model;
  }

  std::shared_ptr<CourseScreen> screen = std::make_shared<CourseScreen>();
};

TEST_F(DocumentModelsTest, PlayDataIsAskedOfTheDocumentServiceEchoedToObserversAndCachedForEveryAccount) {
  server.respond("POST", "/doc/v2/cloud/document/query", 200,
                 R"({"hosts": ["http://h1/Docs"], "document_type": 1,
                     "files": [{"type": "pdf", "path": "X/Doc.PDF", "file_size": 2048}]})");
  auto model = playDataModel();
  // Set before sending, so that the observer finds it in the request's parameters. The other flag
  // is left alone and has to be echoed as false.
  model->setIsDownloadTaskRequest(true);
  screen->model = model;
  // Nothing is stored yet, so loading the cache leaves the data null.
  model->loadCache();
  EXPECT_FALSE(model->documentData());
  model->firstPage();
  ASSERT_TRUE(settle());
  EXPECT_EQ(screen->states, (std::vector<MessageState>{MessageState::Sending, MessageState::Succeed}));

  const auto sent = server.requests().at(0);
  EXPECT_EQ(sent.path, "/doc/v2/cloud/document/query");
  // Two parts means that target, course and catalog ids are not sent. The catalog id and the play
  // info checked below therefore come from the model, not from the reply.
  ASSERT_EQ(sent.parts.size(), 2u);
  auto fields = fieldsOf(sent);
  EXPECT_EQ(fields["document_id"], "1234");
  EXPECT_EQ(fields["app_id"], "P1");

  // The observer heard of the reply after the model had taken it, with the flags echoed.
  EXPECT_TRUE(screen->sawData);
  EXPECT_EQ(screen->echoed["isDownloadTaskRequest"], plat::Value(true));
  EXPECT_EQ(screen->echoed["isGetVideodDocumentRequest"], plat::Value(false));
  const auto data = model->documentData();
  ASSERT_TRUE(data);
  EXPECT_EQ(data->getDocumentUrlArrWithType("pdf"), (std::vector<std::string>{"http://h1/docs/x/doc.pdf"}));
  EXPECT_EQ(data->Files().at(0)->FileSize(), plat::Value(2048));
  EXPECT_EQ(data->DocumentType(), plat::Value(1));
  EXPECT_EQ(data->documentId(), plat::Value(1234));
  EXPECT_EQ(data->catalogId(), plat::Value(9));
  EXPECT_EQ(data->videoPlayInfo()["fileTitle"], plat::Value("Intro"));

  // Found again after a restart, by any account, under the shared per-document key.
  EXPECT_EQ(model->getCacheKey(), appfw::md5Upper("GetDocumentUrlModel&1234"));
  EXPECT_TRUE(plat::UserDefaults::standard()
                  ->objectForKey(appfw::ObjectStore::storeKey("CDocumentData", model->getCacheKey()))
                  .isString());
  // Drops what is held in memory, so the next load has to read the file.
  restart();
  setAccount("bob");
  auto again = playDataModel();
  again->loadCache();
  ASSERT_TRUE(again->documentData());
  EXPECT_EQ(again->documentData()->getDocumentUrlArrWithType("pdf"), data->getDocumentUrlArrWithType("pdf"));
  EXPECT_EQ(again->documentData()->targetId(), plat::Value(7));
}

TEST_F(DocumentModelsTest, AFailedQueryKeepsThePlayDataAndANewQueryReplacesARunningOne) {
  server.respond("POST", "/doc/v2/cloud/document/query", 200, R"({"hosts": ["h"], "files": []})");
  auto model = playDataModel();
  model->firstPage();
  ASSERT_TRUE(settle());
  const auto first = model->documentData();
  ASSERT_TRUE(first);

  // The data must stay the same object after a failure, so pointers are compared, not contents.
  server.respond("POST", "/doc/v2/cloud/document/query", 503, "");
  model->firstPage();
  ASSERT_TRUE(settle());
  EXPECT_EQ(screen->states.back(), MessageState::Failed);
  EXPECT_EQ(model->documentData(), first);

  // A second model's query cancels the first one's, whoever sent it.
  server.respond("POST", "/doc/v2/cloud/document/query", 200, R"({"hosts": ["h2"]})");
  auto other = playDataModel();
  screen->states.clear();
  // Both queries start before settle(), so the first is still running when the second is sent. The
  // first model keeps its old data, and the h2 reply reaches just the other model.
  model->firstPage();
  other->firstPage();
  ASSERT_TRUE(settle());
  EXPECT_EQ(model->documentData(), first);
  ASSERT_TRUE(other->documentData());
  EXPECT_EQ(other->documentData()->Hosts(), (std::vector<std::string>{"h2"}));
}

TEST_F(DocumentModelsTest, ReadingStateIsAskedPerCourseAndCachedPerAccount) {
  server.respond("POST", "/main/v3/P1/7/8/course/userdocument", 200,
                 R"({"finish_seconds": 120, "rated_seconds": 600})");
  auto model = appfw::Model::create<CDocumentSecondModel>();
  // Target 7 and course 8 become the /7/8/ in the request path; the document id travels in the
  // body.
  model->setTargetId(7);
  model->setCourseId(8);
  model->setDocumentId(55);
  model->GetSecondInfo();
  ASSERT_TRUE(settle());
  ASSERT_TRUE(model->SecondData());
  EXPECT_EQ(model->SecondData()->FinishSeconds(), plat::Value(120));
  EXPECT_EQ(model->SecondData()->RatedSeconds(), plat::Value(600));
  EXPECT_EQ(fieldsOf(server.requests().at(0))["documentId"], "55");

  const std::string annsKey = model->getCacheKey();
  // The account is part of this key, unlike the key of the play data.
  EXPECT_EQ(annsKey, appfw::md5Upper("CDocumentSecondModel&ann&55"));
  restart();
  auto again = appfw::Model::create<CDocumentSecondModel>();
  // The document id and the account are enough to find the entry, so target and course are left
  // unset.
  again->setDocumentId(55);
  again->loadCache();
  ASSERT_TRUE(again->SecondData());
  EXPECT_EQ(again->SecondData()->FinishSeconds(), plat::Value(120));

  // The same document under another account gives another key, so bob must not see ann's 120
  // seconds.
  setAccount("bob");
  auto bobs = appfw::Model::create<CDocumentSecondModel>();
  bobs->setDocumentId(55);
  EXPECT_NE(bobs->getCacheKey(), annsKey);
  bobs->loadCache();
  EXPECT_FALSE(bobs->SecondData());
}

// Sends the same model twice, without and then with a task id, so the two requests should differ
// in that part alone.
TEST_F(DocumentModelsTest, AReadingReportSendsTheLinkInTaskOnlyWhenThereIsOne) {
  server.respond("POST", "/main/v3/P1/7/8/course/documentstat", 200, R"({"result": 1})");
  auto model = appfw::Model::create<SaveDocumentStatModel>();
  model->setTargetId(7);
  model->setCourseId(8);
  model->setUnitId(3);
  model->setDocumentId(55);
  model->setStudySecond(5);
  model->firstPage();
  ASSERT_TRUE(settle());
  ASSERT_TRUE(model->documentStatData());
  EXPECT_TRUE(model->documentStatData()->Result());
  EXPECT_FALSE(model->taskId());

  // The source is set on the class, not on this model. The id is looked up when sending, so a
  // model that already exists picks it up on its next request.
  SaveDocumentStatModel::setLinkinTaskIdSource([] { return std::optional<std::string>("T-9"); });
  model->firstPage();
  ASSERT_TRUE(settle());
  EXPECT_EQ(model->taskId(), "T-9");

  ASSERT_EQ(server.requestCount(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    auto fields = fieldsOf(server.requests().at(i));
    EXPECT_EQ(fields["documentId"], "55");
    EXPECT_EQ(fields["seconds"], "5");
    // Unit 3 was set on the model but is not part of the report.
    EXPECT_FALSE(fields.contains("unitId"));
    // For the first request operator[] finds no taskId part and yields an empty string, so the
    // expected value there is "".
    EXPECT_EQ(fields["taskId"], i == 1 ? "T-9" : "");
  }
}

}  // namespace
