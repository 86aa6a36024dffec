#pragma once
// A fresh e-learning core over a temporary sandbox and resources folder that holds the strings
// tables the app ships, a manual clock and a loopback server: the test writes "AppConfig.plist" and the
// container's config.json, declares the e-learning component's properties, and reads the system-log lines the
// module wrote.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "appframework/Message.h"
#include "appframework/Routine.h"
#include "container/KQPComponentBase.h"
#include "container/KQPComponentManager.h"
#include "container/KQPProtocolManager.h"
#include "container/KQPWendel.h"
#include "elearning/shell/core/ApiRoutine.h"
#include "elearning/shell/core/AppConfig.h"
#include "elearning/shell/core/BaseModel.h"
#include "elearning/shell/core/ElearningCore.h"
#include "foundation/orm/ZXUSystemLog.h"
#include "net/ZXUHTTPRequestHandlePool.h"
#include "platform/files/Bundle.h"
#include "platform/files/UserDefaults.h"
#include "support/LoopbackHttpServer.h"
#include "support/ManualClockFixture.h"
#include "support/RunMainUntil.h"
#include "support/ShippedTexts.h"
#include "support/TempSandbox.h"
#include "usercenter/sdk/SignedInSigner.h"
#include "usercenter/sdk/UCManager.h"

class ElearningCoreTest : public ::testing::Test {
 protected:
  ElearningCoreTest() {
    plat::Bundle::main().setResourcePath(sandbox.path("bundle"));
    // The screens and models read the words the app ships, as the app does.
    campus::test::copyShippedTexts(sandbox.path("bundle"));
    ZXUSystemLog::setSinkForTesting([this](const std::string& line) {
      std::lock_guard lock(logMutex_);
      log_.push_back(line);
    });
    UCManager::resetForTesting();
    UCDelegateObject::resetForTesting();
    ElearningCore::start();
  }
  ~ElearningCoreTest() override {
    ApiRoutine::cancel_ByClassName(std::nullopt);
    ZXUSystemLog::setSinkForTesting(nullptr);
    ZXUHTTPRequestHandlePool::sharedPool().removeAllHandlers();
    UCManager::resetForTesting();
    UCDelegateObject::resetForTesting();
  }

  void write(const std::string& relative, const std::string& text) const {
    const auto path = std::filesystem::path(sandbox.path("bundle")) / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
  }
  // The test's own words for keys of the e-learning table (".strings" entries), over the shipped
  // ones in every language.
  void addTexts(const std::string& entries) const {
    campus::test::addTexts(sandbox.path("bundle"), "elearning2Bundle.bundle/elearning2.strings", entries);
  }
  // "AppConfig.plist" from the dictionary's entries (property-list XML without the frame).
  void writeConfig(const std::string& entries) const {
    write(
        "elearning2Bundle.bundle/AppConfig.plist",
        R"(<?xml version="1.0" encoding="UTF-8"?><plist version="1.0"><dict>)" + entries + "</dict></plist>");
    AppConfig::deleteInstance();
  }
  void setEnvironment(int environment) const {
    write("wendel/zh-CN/app/config.json", R"({"stage": "dev", "env": )" + std::to_string(environment) + "}");
    KQPWendel::resetConfiguration();
    AppConfig::deleteInstance();
  }
  // The e-learning component with these properties (a JSON object), as the container holds it.
  void declareComponent(const std::string& properties) const {
    auto component = std::make_shared<KQPComponentBase>();
    component->setId(AppConfig::kComponentId);
    component->setJson(plat::Value::fromJSON(properties));
    auto components = std::make_shared<KQPComponentManager>();
    components->registerComponent(component, AppConfig::kComponentId);
    auto protocols = std::make_shared<KQPProtocolManager>(std::make_shared<KQPWendelConfig>());
    protocols->addProtocol(components, "cmp");
    KQPWendel::instance()->setProtocolManager(protocols);
    AppConfig::deleteInstance();
  }
  // Main service under "/main", job service under "/job", document service under "/doc", all on
  // the loopback server; project "P1".
  void serveFromLoopback() const {
    writeConfig("<key>HTTP_Url_Base</key><string>" + server.baseUrl() + "/main</string>" +
                "<key>HTTP_Url_BaseJob</key><string>" + server.baseUrl() + "/job</string>" +
                "<key>HTTP_Url_BaseDocument_Production</key><string>" + server.baseUrl() + "/doc</string>");
    declareComponent(R"({"appid": "P1", "clientid": "C1", "appclient": "S3cr3t"})");
  }
  void signIn() const {
    auto user = uctest::signInTheSigner();
    UCManager::setCurrentUser(user);
    // The fresh signer knows no service hosts yet.
    ElearningCore::start();
  }

  void tick() { time.advance(std::chrono::milliseconds(10)); }
  // The real time a wait may take; on a busy machine each look (a settle, often the window's too)
  // can take a good part of a second.
  static constexpr std::chrono::seconds kWaitBound{30};
  // Sends at the next tick and waits (bounded) until the routine reached its final state.
  bool runToEnd(const std::shared_ptr<ApiRoutine>& routine) {
    return settle([&] { return !routine->isQueued(); });
  }
  // Runs the main queue and the routine queue until `done` holds (bounded). While no transfer runs
  // in real time the clock moves on to the next due timer (a screen's delay, a routine's tick):
  // moving it during a call could time the call out on a slow machine.
  bool settle(const std::function<bool()>& done) {
    return support::runMainUntilTimersDue(
        done, [] { return appfw::Routine::transfersInFlight() == 0; }, kWaitBound);
  }
  // ... until nothing is queued any more.
  bool settle() {
    return settle([] { return appfw::Message::queuedMessages().empty(); });
  }
  // The account the models' caches and keys belong to ("lastLoginAccount").
  static void setAccount(const std::string& account) {
    EXPECT_TRUE(plat::UserDefaults::standard()->setObject(account, BaseModel::kLastLoginAccountKey));
  }
  std::vector<std::string> log() {
    std::lock_guard lock(logMutex_);
    return log_;
  }
  std::string joinedLog() {
    std::string all;
    for (const auto& line : log())
      all += line + "\n";
    return all;
  }

  TempSandbox sandbox;
  ManualClockScope time;
  mutable LoopbackHttpServer server;

 private:
  std::mutex logMutex_;
  std::vector<std::string> log_;
};

// Records every report it receives.
class RecordingResponder : public appfw::MessageResponder {
 public:
  bool respondsToApiRoutine() const override { return true; }
  void ApiRoutine(appfw::Message& message) override { states.push_back(message.state()); }
  std::vector<appfw::MessageState> states;
};
