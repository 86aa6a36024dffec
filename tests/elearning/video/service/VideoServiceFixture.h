#pragma once
// The video calls over a fresh e-learning core: the main service on the loopback server under
// "/main", project "P1", the account "ann", Wi-Fi, and a screen that records every report it
// hears with the call's parameters at that moment.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "appframework/Message.h"
#include "elearning/account/sdk/OZBSDK.h"
#include "elearning/account/sdk/OZBSDKSettings.h"
#include "elearning/questions/service/ElearningQuestionService.h"
#include "elearning/shell/core/BaseModel.h"
#include "elearning/shell/core/ElearningCoreFixture.h"
#include "elearning/video/service/ElearningVideoService.h"
#include "platform/files/Keychain.h"
#include "platform/files/UserDefaults.h"
#include "platform/notify/Reachability.h"

class VideoScreen : public appfw::MessageResponder {
 public:
  bool respondsToApiRoutine() const override { return true; }
  void ApiRoutine(appfw::Message& message) override {
    states.push_back(message.state());
    if (auto* routine = asApiRoutine(message)) params.push_back(routine->request()->dictParam());
  }
  std::vector<appfw::MessageState> states;
  std::vector<plat::Value> params;
};

class VideoServiceTest : public ElearningCoreTest {
 protected:
  VideoServiceTest() {
    ElearningQuestionService::start();
    ElearningVideoService::start();
    plat::Reachability::shared()->startMonitoring();
    serveFromLoopback();
    setAccount("ann");
  }

  static void setAccount(const std::string& account) {
    EXPECT_TRUE(plat::UserDefaults::standard()->setObject(account, BaseModel::kLastLoginAccountKey));
  }
  static void storeToken(const std::string& access) {
    OZBTokenObject token;
    token.accessToken = access;
    token.refreshToken = "r";
    token.expireIn = 3600;
    const std::string xml = token.archive().toPropertyList();
    EXPECT_TRUE(plat::Keychain::shared()->set(OZBSDKSettings::current().keychainService,
                                              OZBSDK::kTokenItemName, plat::Data(xml.begin(), xml.end())));
  }
  template <class M>
  std::shared_ptr<M> observed() {
    return appfw::Model::modelWithObserver<M>(screen);
  }
  // Runs the queues until every call has reached its final state (bounded), moving the clock
  // only while no transfer is on the network.
  bool settleAll() {
    return settle([&] { return appfw::Message::queuedMessages().empty(); });
  }
  // A form field of a POST (multipart) request, or a query parameter; "" when there is none.
  static std::string field(const LoopbackHttpRequest& request, const std::string& name) {
    for (const auto& part : request.parts)
      if (part.name == name) return part.content;
    return request.param(name);
  }
  std::vector<appfw::MessageState> states() const { return screen->states; }

  std::shared_ptr<VideoScreen> screen = std::make_shared<VideoScreen>();
};
