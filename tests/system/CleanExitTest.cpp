// The app asked to end (SIGTERM, as a session manager or `kill` asks) leaves as after any clean
// exit: its will-terminate work runs and it ends with status 0, not by the signal.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "support/ChildProcess.h"
#include "support/TempSandbox.h"

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

bool logged(const fs::path& log, const std::string& text) {
  std::ifstream in(log);
  for (std::string line; std::getline(in, line);)
    if (line.find(text) != std::string::npos) return true;
  return false;
}

TEST(CleanExitTest, ATerminationRequestEndsTheAppCleanly) {
  TempSandbox sandbox;
  const fs::path root = sandbox.root();
  const fs::path log = root / "app.log";
  ChildProcess app(CAMPUS_APP_BINARY, {"--sandbox", (root / "app").string(), "--screen", "127.0.0.1:0"},
                   {{"CAMPUS_RESOURCES", CAMPUS_SHIPPED_RESOURCES}, {"CAMPUS_LOOPBACK_ONLY", "1"}},
                   log.string());
  // Generous: the program starts under the sanitizers on a loaded machine.
  ASSERT_TRUE(app.waitForLine("open http://", 90s)) << "the app did not come up";
  EXPECT_EQ(app.stop(), std::optional<int>(0));
  EXPECT_TRUE(logged(log, "applicationWillTerminate"));
}

}  // namespace
