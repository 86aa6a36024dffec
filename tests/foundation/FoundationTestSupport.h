#pragma once
// A started foundation on a fresh sandbox and a manual clock, and small file helpers.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "foundation/ZXUFoundation.h"
#include "support/ManualClockFixture.h"
#include "support/RunMainUntil.h"
#include "support/TempSandbox.h"

namespace foundation_test {

std::string readFile(const std::string& path);
void writeFile(const std::string& path, const std::string& content);
// The whole decompressed content of a gzip file ("" when unreadable).
std::string readGzip(const std::string& path);
// The names of the entries of a zip archive and their contents.
std::vector<std::pair<std::string, std::string>> readZip(const std::string& path);

}  // namespace foundation_test

// Every test of this fixture starts the foundation (log files only) and stops it again.
class FoundationTest : public ::testing::Test {
 protected:
  void SetUp() override { ZXUFoundation::start(kOutputs); }
  void TearDown() override { ZXUFoundation::stop(); }
  // Stops and starts again, as a new process would.
  void restart() {
    ZXUFoundation::stop();
    ZXUFoundation::start(kOutputs);
  }
  // Writes what is queued and answers the lines of the current ordinary log file.
  std::string currentLog() const;
  // The content of every performance file.
  std::string performanceLogs() const;

  static constexpr ZXULogOutputs kOutputs{.systemLog = false, .terminal = false, .files = true};

  TempSandbox sandbox;
  ManualClockScope time;
};
