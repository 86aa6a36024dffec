#pragma once
// The account screens over the shipped component bundle (with a configuration of the test's
// own) and a loopback account service.

#include <string>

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
  void setScreenHeight(double height) const {
    auto facts = plat::Device::current();
    facts.screenHeight = height;
    plat::Device::set(facts);
  }

  std::string shipped = plat::Bundle::main().resourcePath();
  TestResources resources{sandbox};
};
