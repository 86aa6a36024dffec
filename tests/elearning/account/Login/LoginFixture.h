#pragma once
// The account screens over the shipped component bundle (with a configuration of the test's
// own) and a loopback account service.

#include <string>

#include "container/KQPComponentBase.h"
#include "container/KQPComponentManager.h"
#include "container/KQPProtocolManager.h"
#include "container/KQPWendel.h"
#include "elearning/account/Login/ElearningLoginStartup.h"
#include "elearning/shell/core/AppConfig.h"
#include "elearning/shell/ui/AccountScreenTest.h"
#include "elearning/shell/ui/ElearningUiFixture.h"
#include "platform/app/Device.h"
#include "platform/files/Bundle.h"

class LoginFixture : public AccountScreenTest {
 protected:
  LoginFixture() {
    resources.copyFrom(shipped, "elearning2Bundle.bundle");
    writeConfig("");
    elearningLoginStartup();
  }
  // "AppConfig.plist" from these entries (property-list XML of the dictionary's inside).
  void writeConfig(const std::string& entries) const {
    resources.writeFile(
        "elearning2Bundle.bundle/AppConfig.plist",
        R"(<?xml version="1.0" encoding="UTF-8"?><plist version="1.0"><dict>)" + entries + "</dict></plist>");
    AppConfig::deleteInstance();
  }
  // The e-learning component as the container holds it, with this project id.
  void declareProject(const std::string& projectId) const {
    auto component = std::make_shared<KQPComponentBase>();
    component->setId(AppConfig::kComponentId);
    component->setJson(plat::Value::dictionary({{"appid", plat::Value(projectId)}}));
    auto components = std::make_shared<KQPComponentManager>();
    components->registerComponent(component, AppConfig::kComponentId);
    auto protocols = std::make_shared<KQPProtocolManager>(std::make_shared<KQPWendelConfig>());
    protocols->addProtocol(components, "cmp");
    KQPWendel::instance()->setProtocolManager(protocols);
    AppConfig::deleteInstance();
  }
  void setScreenHeight(double height) const {
    auto facts = plat::Device::current();
    facts.screenHeight = height;
    plat::Device::set(facts);
  }

  std::string shipped = plat::Bundle::main().resourcePath();
  TestResources resources{sandbox};
};
