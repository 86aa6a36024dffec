#pragma once
// The e-learning clients against the development backend in-process: a fresh e-learning core
// whose main and job bases are the backend's, project "dev-project", signed in with a token the
// backend issued (as its user centre hands it out), and a screen double that records how each
// call of its models ended. The backend keeps its state in the sandbox, so a test can start it
// again on what it saved.

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "devbackend/DevBackend.h"
#include "elearning/catalogue/model/CatalogueModel.h"
#include "elearning/course/model/ElearningCourseModel.h"
#include "elearning/exam/info/ElearningExamInfo.h"
#include "elearning/exam/service/ElearningExamService.h"
#include "elearning/questions/service/ElearningQuestionService.h"
#include "elearning/shell/core/ElearningCoreFixture.h"
#include "net/ZXUHTTPRequestHandlePool.h"
#include "usercenter/sdk/UCCurrentUser.h"
#include "usercenter/sdk/UCDelegateObject.h"
#include "usercenter/sdk/UCMacToken.h"
#include "usercenter/sdk/UCUser.h"

// How the calls a screen observed ended: the code and message of the last one.
class CallRecorder : public appfw::MessageResponder {
 public:
  bool respondsToApiRoutine() const override { return true; }
  void ApiRoutine(appfw::Message& message) override {
    if (message.state() == appfw::MessageState::Sending) return;
    auto* routine = asApiRoutine(message);
    ++ended;
    code = routine ? routine->errorMsgCode() : -1;
    text = routine ? routine->errorMessage() : "";
    body = routine ? routine->responseString() : "";
    succeeded = message.state() == appfw::MessageState::Succeed && code == 0;
    // The calls whose answer the client does not read succeed with the transport code kept.
    answered = message.state() == appfw::MessageState::Succeed;
    if (routine && ended_) ended_(*routine);
  }
  // Told of every call that ended, as the screen saw it (the offline queue keeps such a call).
  void onEnded(std::function<void(const ::ApiRoutine&)> ended) { ended_ = std::move(ended); }
  int ended = 0;
  int code = 0;
  std::string text;
  std::string body;
  bool succeeded = false;
  bool answered = false;

 private:
  std::function<void(const ::ApiRoutine&)> ended_;
};

class DevElearningClientTest : public ElearningCoreTest {
 protected:
  static constexpr std::uint64_t kAlice = 1001;
  static constexpr std::uint64_t kBob = 1002;

  DevElearningClientTest() {
    CatalogueModel::start();
    ElearningCourseModel::start();
    ElearningQuestionService::start();
    ElearningExamService::start();
    ElearningExamInfo::start();
    startBackend();
  }
  ~DevElearningClientTest() override {
    ApiRoutine::cancel_ByClassName(std::nullopt);
    settle();
  }

  // (Re)starts the backend on the sandbox's data folder and points the module at it.
  void startBackend() {
    backend.reset();
    DevBackend::Options options;
    options.dataFolder = sandbox.path("devbackend-data");
    // The module signs with the test's manual clock: the backend checks on the same one.
    options.clock = [] {
      return std::chrono::system_clock::time_point(
          std::chrono::duration_cast<std::chrono::system_clock::duration>(
              std::chrono::duration<double>(plat::Date::now().secondsSince1970)));
    };
    backend = std::make_unique<DevBackend>(*DevSeed::load(DevSeed::defaultPath()), options);
    const auto endpoints = plat::Value::fromJSON(backend->endpoints())["elearning_services"];
    writeConfig("<key>HTTP_Url_Base</key><string>" + endpoints["main"].stringValue() + "</string>" +
                "<key>HTTP_Url_BaseJob</key><string>" + endpoints["job"].stringValue() + "</string>" +
                "<key>HTTP_Url_BaseDocument_Production</key><string>" + endpoints["document"].stringValue() +
                "</string>");
    declareComponent(R"({"appid": "dev-project", "clientid": "C1", "appclient": "S3cr3t"})");
  }

  // Signs the module's requests with a token the backend issued to the user.
  void signInAs(std::uint64_t uid, const std::string& account) {
    const auto issued = backend->sessions().issue(uid);
    ZXUHTTPRequestHandlePool::sharedPool().removeAllHandlers();
    UCDelegateObject::resetForTesting();
    UCDelegateObject::registerSigner();
    auto user = std::make_shared<UCCurrentUser>();
    auto token = std::make_shared<UCMacToken>();
    token->setAccessToken(issued.accessToken);
    token->setMacKey(issued.macKey);
    user->setMacToken(token);
    auto who = std::make_shared<UCUser>();
    who->setUid(uid);
    who->setUserName(account);
    user->setUser(who);
    UCDelegateObject::singleton()->setCurrentUserSource([user] { return user; });
    UCManager::setCurrentUser(user);
    ElearningCore::start();
    setAccount(account);
  }
  // Signs out as the app does: no current user, nothing signs the requests.
  static void signOut() {
    UCManager::setCurrentUser(nullptr);
    UCDelegateObject::singleton()->setCurrentUserSource([] { return std::shared_ptr<UCCurrentUser>(); });
  }

  // The seeded training every exam of these tests belongs to; it is also the exams' unit.
  static constexpr long long kExamTrain = 501;
  // Points an exam model (start, paper, save, finish) at `exam` of the seeded training.
  template <class M>
  static void examIds(M& m, long long exam) {
    m.targetId = plat::Value(kExamTrain);
    m.unitId = plat::Value(kExamTrain);
    m.examId = plat::Value(exam);
  }

  template <class M>
  std::shared_ptr<M> model() {
    return appfw::Model::modelWithObserver<M>(screen);
  }
  // Starts a call and waits (bounded) until the screen heard how it ended; whether it succeeded.
  bool call(const std::function<void()>& start) {
    const int before = screen->ended;
    start();
    EXPECT_TRUE(settle([&] { return screen->ended > before; })) << "the call never ended";
    return screen->succeeded;
  }

  std::unique_ptr<DevBackend> backend;
  std::shared_ptr<CallRecorder> screen = std::make_shared<CallRecorder>();
};
