// The app on its sandbox, as it ships: a second copy started on a sandbox another copy holds says
// so and ends without touching it, and what a copy makes there is its user's alone.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "support/ChildProcess.h"
#include "support/RunMainUntil.h"
#include "support/TempSandbox.h"

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// Generous: the program starts under the sanitizers on a loaded machine.
constexpr auto kCopyStartBound = 90s;

const std::map<std::string, std::string> kCopyEnvironment = {{"CAMPUS_RESOURCES", CAMPUS_SHIPPED_RESOURCES},
                                                             {"CAMPUS_LOOPBACK_ONLY", "1"}};

std::string fileText(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream all;
  all << in.rdbuf();
  return all.str();
}

mode_t modeOfPath(const fs::path& path) {
  struct stat info {};
  EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
  return info.st_mode & 0777;
}

// Runs a copy that ends by itself (--once, or refused) and answers its exit status.
std::optional<int> runToTheEnd(const std::vector<std::string>& arguments, const fs::path& log) {
  ChildProcess app(CAMPUS_APP_BINARY, arguments, kCopyEnvironment, log.string());
  app.waitForLine("\x01 never printed", kCopyStartBound);  // returns once the program has ended
  return app.stop();
}

TEST(OneCopyPerSandboxTest, ASecondCopyOnAHeldSandboxSaysSoAndEndsLeavingTheFirstCopyAtWork) {
  TempSandbox sandbox;
  const fs::path root = fs::path(sandbox.root()) / "app";
  std::optional<ChildProcess> first;
  first.emplace(CAMPUS_APP_BINARY,
                std::vector<std::string>{"--sandbox", root.string(), "--screen", "127.0.0.1:0"},
                kCopyEnvironment, (fs::path(sandbox.root()) / "first.log").string());
  ASSERT_TRUE(first->waitForLine("open http://", kCopyStartBound)) << "the first copy did not come up";

  const fs::path secondLog = fs::path(sandbox.root()) / "second.log";
  EXPECT_EQ(runToTheEnd({"--once", "--sandbox", root.string()}, secondLog), std::optional<int>(1));
  const std::string said = fileText(secondLog);
  EXPECT_NE(said.find("campus: the sandbox " + root.string() + " is in use by another copy of the app"),
            std::string::npos)
      << said;
  // It ended before it started anything: that one line is all it said.
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;

  // The first copy goes on, and once it has ended the sandbox is free again.
  EXPECT_EQ(first->stop(), std::optional<int>(0));
  first.reset();
  EXPECT_EQ(runToTheEnd({"--once", "--sandbox", root.string()}, fs::path(sandbox.root()) / "third.log"),
            std::optional<int>(0));
}

bool saidInLog(const fs::path& log, const std::string& line) {
  return support::runMainUntil(
      support::Pump::OtherProgram, [&] { return fileText(log).find(line) != std::string::npos; },
      kCopyStartBound);
}

// Signed in and connected, so the user's stores are made (the message store and address book, the
// user record, the user centre's token store, the settings), with the logs and caches.
TEST(OneCopyPerSandboxTest, WhatACopyMakesInItsSandboxIsItsUsersAlone) {
  TempSandbox sandbox;
  const fs::path here(sandbox.root());
  const fs::path endpoints = here / "endpoints.json";
  ChildProcess backend(CAMPUS_DEVBACKEND_BINARY,
                       {"--endpoints", endpoints.string(), "--data", (here / "data").string()}, {},
                       (here / "backend.log").string());
  ASSERT_TRUE(backend.waitForLine("\"user_center\"", kCopyStartBound)) << "the backend did not come up";

  // A sandbox left open to everyone, as earlier runs made it.
  const fs::path root = here / "alice";
  fs::create_directories(root);
  ASSERT_EQ(::chmod(root.c_str(), 0755), 0);
  auto environment = kCopyEnvironment;
  environment.erase("CAMPUS_LOOPBACK_ONLY");
  environment["CAMPUS_ALLOW_PLAIN_LOOPBACK"] = "1";
  environment["CAMPUS_PASSWORD"] = "alice-pass";
  const fs::path log = here / "alice.log";
  {
    ChildProcess alice(CAMPUS_APP_BINARY,
                       {"--sandbox", root.string(), "--endpoints", endpoints.string(), "--user", "alice",
                        "--screen", "127.0.0.1:0"},
                       environment, log.string());
    ASSERT_TRUE(alice.waitForLine("open http://", kCopyStartBound)) << "alice's copy did not come up";
    ASSERT_TRUE(saidInLog(log, "campus: signed in as alice")) << fileText(log);
    ASSERT_TRUE(saidInLog(log, "-> IMCoreStatusConnected")) << fileText(log);
    EXPECT_EQ(alice.stop(), std::optional<int>(0));
  }

  EXPECT_EQ(modeOfPath(root), 0700u);
  std::vector<std::string> stores;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (entry.is_symlink()) continue;
    if (entry.is_directory()) {
      EXPECT_EQ(modeOfPath(entry.path()), 0700u) << entry.path();
      continue;
    }
    EXPECT_EQ(modeOfPath(entry.path()) & 077, 0u) << entry.path();
    const std::string name = entry.path().filename().string();
    if (name.ends_with(".db") || name.ends_with(".sqlite") || name.ends_with(".log") ||
        name.ends_with(".plist"))
      stores.push_back(name);
  }
  // The walk met what matters: stores, settings and logs.
  EXPECT_GE(stores.size(), 5u) << ::testing::PrintToString(stores);
}

}  // namespace
