/*
 * Drives the project models through the real request queue against the loopback server. A test
 * scripts the server's answer, calls firstPage() and then lets settle() run the queues until the
 * state it waits for is reached; only then are requests and results checked. ProjectScreen reads
 * the model from inside its callback, which shows whether the result was there before the observer
 * was told, while the receiver set on ZUQShareProjectHook collects the projects handed on.
 * ProjectVoModel caches per account and project, whereas the organisation lookup keeps its result
 * in memory.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "appframework/ObjectStore.h"
#include "appframework/TextDigest.h"
#include "elearning/shell/core/ElearningCoreFixture.h"
#include "elearning/shell/core/GetNodeProjectInfoModel.h"
#include "elearning/shell/core/ProjectVoModel.h"
#include "elearning/shell/core/ZUQShareProjectHook.h"
#include "platform/files/UserDefaults.h"

namespace {

using appfw::MessageState;

// A screen that reads the model when it hears of its calls.
class ProjectScreen : public appfw::MessageResponder {
 public:
  bool respondsToApiRoutine() const override { return true; }
  // Every report is recorded, but the model is read on success only. A success without a project
  // sets seenName to an empty string.
  void ApiRoutine(appfw::Message& message) override {
    states.push_back(message.state());
    if (message.succeed() && model) seenName = model->projectVo() ? model->projectVo()->name() : "";
  }
  std::vector<MessageState> states;
  std::shared_ptr<ProjectVoModel> model;
  std::string seenName;
};

class ProjectModelsTest : public ElearningCoreTest {
 protected:
  // The loopback configuration comes first, so that the models made by the tests find project "P1"
  // and the server's addresses.
  ProjectModelsTest() {
    serveFromLoopback();
    setAccount("ann");
    ZUQShareProjectHook::setReceiver([this](const std::shared_ptr<ProjectVo>& p) { handed.push_back(p); });
  }
  // The screen reads the model made last. Without this assignment its callback would record states
  // but leave seenName empty.
  std::shared_ptr<ProjectVoModel> projectModel() {
    auto model = appfw::Model::modelWithObserver<ProjectVoModel>(screen);
    screen->model = model;
    return model;
  }

  std::shared_ptr<ProjectScreen> screen = std::make_shared<ProjectScreen>();
  std::vector<std::shared_ptr<ProjectVo>> handed;
};

TEST_F(ProjectModelsTest, TheProjectIsFetchedCachedPerAccountAndHandedToTheShareManager) {
  server.respond("GET", "/job/v1/projects/P1", 200,
                 R"({"id": "P1", "name": "Campus", "domain": "campus", "web_domain": "web.example"})");
  auto model = projectModel();
  model->loadCache();
  // Loading an empty cache still notifies the receiver, with a null project. That is why the
  // fetched project is expected at index 1 below.
  ASSERT_EQ(handed.size(), 1u);
  EXPECT_FALSE(handed[0]);
  model->firstPage();
  ASSERT_TRUE(settle([&] { return screen->states.size() == 2; }));
  EXPECT_EQ(screen->states, (std::vector<MessageState>{MessageState::Sending, MessageState::Succeed}));
  // The model handled the answer before the screen heard of it.
  EXPECT_EQ(screen->seenName, "Campus");
  const auto sent = server.requests().at(0);
  // The project id appears twice: in the path and as the app_id parameter.
  EXPECT_EQ(sent.target, "/job/v1/projects/P1?app_id=P1");
  ASSERT_EQ(handed.size(), 2u);
  ASSERT_TRUE(handed[1]);
  EXPECT_EQ(handed[1]->web_domain(), "web.example");
  // The hook keeps the very object it handed over last, not a copy.
  EXPECT_EQ(ZUQShareProjectHook::projectObj(), handed[1]);

  // Read back after a restart, for the same account and project only.
  auto again = projectModel();
  again->loadCache();
  ASSERT_TRUE(again->projectVo());
  EXPECT_EQ(again->projectVo()->id(), plat::Value("P1"));
  EXPECT_EQ(again->projectVo()->domain(), "campus");
  const std::string annsKey = again->getCacheKey();
  // Class name, account and project id are joined with "&" before hashing, so a change of account
  // or project leads to another entry.
  EXPECT_EQ(annsKey, appfw::md5Upper("ProjectVoModel&ann&P1"));
  setAccount("bob");
  auto other = projectModel();
  other->loadCache();
  EXPECT_FALSE(other->projectVo());
  EXPECT_NE(other->getCacheKey(), annsKey);
}

TEST_F(ProjectModelsTest, AFailureChangesNothingAndANewCallReplacesTheRunningOne) {
  server.respond("GET", "/job/v1/projects/P1", 200, R"({"name": "Old"})");
  auto model = projectModel();
  model->firstPage();
  ASSERT_TRUE(settle([&] { return model->projectVo() != nullptr; }));
  // The model has its project before the message leaves the queue. Waiting for the empty queue
  // keeps late reports of this call out of the states counted below.
  ASSERT_TRUE(settle([&] { return appfw::Message::queuedMessages().empty(); }));

  server.respond("GET", "/job/v1/projects/P1", 500, R"({"message": "down"})");
  screen->states.clear();
  model->firstPage();
  ASSERT_TRUE(settle([&] { return screen->states.size() == 2; }));
  EXPECT_EQ(screen->states.back(), MessageState::Failed);
  EXPECT_EQ(model->projectVo()->name(), "Old");
  // The hook keeps the old project as well: a failed call hands nothing on.
  EXPECT_EQ(ZUQShareProjectHook::projectObj()->name(), "Old");

  server.respond("GET", "/job/v1/projects/P1", 200, R"({"name": "New"})");
  screen->states.clear();
  model->firstPage();
  model->firstPage();  // the first call is dropped before it sends
  // Waiting for two states could end too early and miss reports of a second call; an empty queue
  // shows that both calls are over.
  ASSERT_TRUE(settle([&] { return appfw::Message::queuedMessages().empty(); }));
  // One pair for two calls: the dropped one reports nothing to the observer, not even a
  // cancellation.
  EXPECT_EQ(screen->states, (std::vector<MessageState>{MessageState::Sending, MessageState::Succeed}));
  EXPECT_EQ(model->projectVo()->name(), "New");
}

TEST_F(ProjectModelsTest, TheOrganisationLookupAsksWithoutProjectIdAndCachesNothing) {
  server.respond("GET", "/job/v1/project/uc_organizations/1844674407370955161", 200,
                 R"({"items": [{"project_id": "P9", "client_id": "C9", "client_secret": "SECRET9"},
                               {"project_id": "P10"}]})");
  server.respond("GET", "/job/v1/project/uc_organizations/2", 200, R"({"items": []})");
  auto model = appfw::Model::create<GetNodeProjectInfoModel>();
  // The id is passed as text. Its 19 digits exceed what a double holds exactly (about 16), so a
  // detour through a floating-point number would change the path.
  model->setOrgId("1844674407370955161");
  model->firstPage();
  ASSERT_TRUE(settle([&] { return model->projectInfo() != nullptr; }));
  EXPECT_EQ(server.requests().at(0).target, "/job/v1/project/uc_organizations/1844674407370955161");
  // The answer lists two projects and the first one is taken.
  EXPECT_EQ(model->projectInfo()->project_id(), "P9");
  EXPECT_EQ(model->projectInfo()->client_id(), "C9");
  EXPECT_EQ(model->projectInfo()->client_secret(), "SECRET9");

  // An empty list is a success that leaves the project as it was.
  model->setOrgId("2");
  model->firstPage();
  // projectInfo() is already set by the first call and cannot signal the end of this one. The
  // request count shows that the call went out, the empty queue that its answer was handled.
  ASSERT_TRUE(settle([&] { return server.requestCount() == 2 && appfw::Message::queuedMessages().empty(); }));
  EXPECT_EQ(model->projectInfo()->project_id(), "P9");

  // An id with path characters stays one path segment.
  model->setOrgId("../x?y");
  model->firstPage();
  ASSERT_TRUE(settle([&] { return server.requestCount() == 3 && appfw::Message::queuedMessages().empty(); }));
  // "/" becomes %2F and "?" becomes %3F. Unescaped, the first would add a path level and the
  // second would start a query.
  EXPECT_EQ(server.requests().at(2).target, "/job/v1/project/uc_organizations/..%2Fx%3Fy");

  // The secret is readable from the model, but must appear neither in the stored defaults nor in
  // the system log.
  EXPECT_EQ(plat::UserDefaults::standard()->dictionaryRepresentation().toJSON().find("SECRET9"),
            std::string::npos);
  EXPECT_EQ(joinedLog().find("SECRET9"), std::string::npos);
}

}  // namespace
