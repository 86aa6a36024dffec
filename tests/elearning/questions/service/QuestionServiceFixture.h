#pragma once
// The exercise and exam calls over a fresh e-learning core: the main service on the loopback
// server under "/main", project "P1", the account "ann" signed in to the module, and a screen
// that records every report it hears.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "appframework/Message.h"
#include "elearning/questions/service/BestResultModel.h"
#include "elearning/questions/service/ElearningQuestionService.h"
#include "elearning/shell/core/BaseModel.h"
#include "elearning/shell/core/ElearningCoreFixture.h"
#include "platform/files/UserDefaults.h"

class ServiceScreen : public appfw::MessageResponder {
 public:
  bool respondsToApiRoutine() const override { return true; }
  void ApiRoutine(appfw::Message& message) override {
    states.push_back(message.state());
    if (auto* routine = asApiRoutine(message)) params.push_back(routine->request()->dictParam());
  }
  std::vector<appfw::MessageState> states;
  std::vector<plat::Value> params;  // the routine's parameters at each report
};

class QuestionServiceTest : public ElearningCoreTest {
 protected:
  QuestionServiceTest() {
    ElearningQuestionService::start();
    serveFromLoopback();
    setAccount("ann");
  }
  ~QuestionServiceTest() override { BestResultModel::setLastStudyTargetSource(nullptr); }

  template <class M>
  std::shared_ptr<M> observed() {
    return appfw::Model::modelWithObserver<M>(screen);
  }
  // Until every call has reached its final state.
  bool settleAll() {
    return settle([] { return appfw::Message::queuedMessages().empty(); });
  }
  // A form field of a POST (multipart) request, or a query parameter; "" when there is none.
  static std::string field(const LoopbackHttpRequest& request, const std::string& name) {
    for (const auto& part : request.parts)
      if (part.name == name) return part.content;
    return request.param(name);
  }
  bool lastReportSucceeded() const {
    return !screen->states.empty() && screen->states.back() == appfw::MessageState::Succeed;
  }

  std::shared_ptr<ServiceScreen> screen = std::make_shared<ServiceScreen>();
};
