// A program a test starts is bounded by that test: its waits last as long as the test waits for
// it, whatever their own bound, and end once the test is gone.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "support/ChildProcess.h"
#include "support/FileText.h"
#include "support/RunMainUntil.h"
#include "support/TempSandbox.h"

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

constexpr const char* kFolderVariable = "CAMPUS_CHILD_CASE_FOLDER";

// Waits, with no time of its own, for the file "go" in its folder; says "waiting" once it has
// looked and found none, and writes what came of the wait to the file "waited" before it says it.
TEST(ChildCaseChild, WaitsForGo) {
  const char* folder = std::getenv(kFolderVariable);
  if (!folder) GTEST_SKIP() << "runs only as the child of ChildCase";
  bool looked = false;
  const bool held = support::runMainUntil(
      support::Pump::None,
      [&] {
        if (looked) return fs::exists(fs::path(folder) / "go");
        looked = true;
        std::printf("waiting\n");
        std::fflush(stdout);
        return false;
      },
      0ms);
  const std::string outcome = held ? "held" : "gave up";
  std::ofstream(fs::path(folder) / "waited") << outcome;
  std::printf("waited: %s\n", outcome.c_str());
  std::fflush(stdout);
}

// Starts WaitsForGo and ends, without stopping it, once it waits.
TEST(ChildCaseChild, LeavesItsChildWaiting) {
  const char* folder = std::getenv(kFolderVariable);
  if (!folder) GTEST_SKIP() << "runs only as the child of ChildCase";
  ChildProcess waiting("/proc/self/exe", {"--gtest_filter=ChildCaseChild.WaitsForGo"},
                       {{kFolderVariable, folder}}, (fs::path(folder) / "grandchild.log").string());
  if (!waiting.waitForLine("waiting", 90s)) std::_Exit(2);
  std::_Exit(0);
}

TEST(ChildCase, AWaitPastItsBoundGoesOnWhileItsParentWaits) {
  TempSandbox sandbox;
  ChildProcess child("/proc/self/exe", {"--gtest_filter=ChildCaseChild.WaitsForGo"},
                     {{kFolderVariable, sandbox.root()}}, sandbox.path("child.log"));
  ASSERT_TRUE(child.waitForLine("waiting", 90s)) << support::fileText(sandbox.path("child.log"));
  std::ofstream(sandbox.path("go")) << "go";
  EXPECT_EQ(child.waitForLine("waited: ", 90s), std::optional<std::string>("waited: held"));
  EXPECT_EQ(child.waitForExit(90s), std::optional<int>(0));
}

TEST(ChildCase, AWaitEndsUnmetOnceItsParentIsGone) {
  TempSandbox sandbox;
  const auto waited = sandbox.path("waited");
  ChildProcess child("/proc/self/exe", {"--gtest_filter=ChildCaseChild.LeavesItsChildWaiting"},
                     {{kFolderVariable, sandbox.root()}}, sandbox.path("child.log"));
  EXPECT_EQ(child.waitForExit(90s), std::optional<int>(0)) << support::fileText(sandbox.path("child.log"));
  const bool ended = support::runMainUntil(
      support::Pump::OtherProgram, [&] { return !support::fileText(waited).empty(); }, 90s);
  if (!ended) {
    // Lets the orphan end rather than wait on alone.
    std::ofstream(sandbox.path("go")) << "go";
    support::runMainUntil(
        support::Pump::OtherProgram, [&] { return !support::fileText(waited).empty(); }, 90s);
  }
  EXPECT_TRUE(ended);
  EXPECT_EQ(support::fileText(waited), "gave up");
}

}  // namespace
