#pragma once
// A fresh container over a temporary sandbox and a temporary resources folder: every
// process-wide piece of the container (the singleton, configuration, bundle caches, web agent,
// stopwatch, DNS switch, and the whole UI with its windows) starts anew, the container's log
// lines are captured, and the test writes the resource files it needs.
//
//   ContainerFixture f;
//   f.writeConfig(R"({"stage": "release", "env": 9})");
//   f.writeDeclarations(announce, build);

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "container/KQPBundle.h"
#include "container/KQPHtmlPageManager.h"
#include "container/KQPLog.h"
#include "container/KQPPerformance.h"
#include "container/KQPWendel.h"
#include "net/dns/ZXUDNSOptimizer.h"
#include "platform/app/Device.h"
#include "platform/files/Bundle.h"
#include "support/TempSandbox.h"
#include "support/ui/UIDriver.h"

class ContainerFixture {
 public:
  // The sandbox makes every process-wide piece fresh as it starts and ends (each registers its
  // reset when first made).
  explicit ContainerFixture(const std::string& language = "zh-CN") {
    plat::Bundle::main().setResourcePath(resources());
    std::filesystem::create_directories(resources());
    languageFolder_ = language;
  }
  ~ContainerFixture() = default;
  ContainerFixture(const ContainerFixture&) = delete;
  ContainerFixture& operator=(const ContainerFixture&) = delete;

  std::string resources() const { return sandbox_.path("bundle"); }

  // Writes <resources>/<relative>.
  void write(const std::string& relative, const std::string& text) const {
    const auto path = std::filesystem::path(resources()) / relative;
    std::error_code made;
    std::filesystem::create_directories(path.parent_path(), made);
    std::ofstream out(path, std::ios::binary);
    out << text;
    out.close();
    // A fixture file that is not there (a full disk, say) would fail the test far from here, as
    // a missing word or component: it fails here, saying so.
    if (made || !out)
      ADD_FAILURE() << "the fixture could not write " << path << (made ? ": " + made.message() : "");
  }
  void writeConfig(const std::string& json) const {
    write("wendel/" + languageFolder_ + "/app/config.json", json);
  }
  void writeDeclarations(const std::string& announce, const std::string& build) const {
    write("wendel/" + languageFolder_ + "/components/announce.json", announce);
    write("wendel/" + languageFolder_ + "/components/build.json", build);
  }

  static void setPreferredLanguages(std::vector<std::string> languages) {
    auto facts = plat::Device::current();
    facts.preferredLanguages = std::move(languages);
    plat::Device::set(facts);
    KQPBundle::reset();
    KQPWendel::resetConfiguration();
  }

  KQPLogCapture log;

 private:
  TempSandbox sandbox_;
  std::string languageFolder_;
};

// Declarations of components in one line each: {"namespace", "name", "class"}.
inline std::string componentJson(const std::string& nameSpace, const std::string& name) {
  return R"({"namespace": ")" + nameSpace + R"(", "name": ")" + name + R"("})";
}
