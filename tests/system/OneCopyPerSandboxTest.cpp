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

TEST(OneCopyPerSandboxTest, WhatACopyMakesInItsSandboxIsItsUsersAlone) {
  TempSandbox sandbox;
  // A sandbox left open to everyone, as earlier runs made it.
  const fs::path root = fs::path(sandbox.root()) / "app";
  fs::create_directories(root);
  ASSERT_EQ(::chmod(root.c_str(), 0755), 0);
  ASSERT_EQ(runToTheEnd({"--once", "--sandbox", root.string()}, fs::path(sandbox.root()) / "app.log"),
            std::optional<int>(0));

  EXPECT_EQ(modeOfPath(root), 0700u);
  std::size_t files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (entry.is_symlink()) continue;
    if (entry.is_directory()) {
      EXPECT_EQ(modeOfPath(entry.path()), 0700u) << entry.path();
    } else {
      ++files;
      EXPECT_EQ(modeOfPath(entry.path()) & 077, 0u) << entry.path();
    }
  }
  // The stores, the logs and the lock at least.
  EXPECT_GE(files, 5u);
}

}  // namespace
