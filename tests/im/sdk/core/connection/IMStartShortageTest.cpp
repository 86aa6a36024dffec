// The IM connection started on a device out of descriptors, in a child process whose limit of
// open files is reached: the start fails naming the shortage, not the server, and is tried again
// on its back-off, which signs in once descriptors are free again.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "foundation/ZXUBackoff.h"
#include "im/sdk/core/IMEndToEndFixture.h"
#include "im/sdk/core/connection/IMSocketUsabilityAssistant.h"
#include "im/sdk/core/manager/IMSManager.h"
#include "support/ChildCase.h"
#include "support/ChildProcess.h"
#include "support/DescriptorsUsedUp.h"

namespace {

using namespace std::chrono_literals;

constexpr const char* kChildVariable = "CAMPUS_IM_SHORTAGE_CHILD";

constexpr bool kRunsHere = kDescriptorShortageRunsHere;

// The sockets this process has open.
int openSockets() {
  int sockets = 0;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
    std::error_code error;
    sockets += std::filesystem::read_symlink(entry.path(), error).string().rfind("socket:", 0) == 0;
  }
  return sockets;
}

struct IMStartShortageChild : IMEndToEndTest {
  void SetUp() override {
    if (!std::getenv(kChildVariable)) GTEST_SKIP() << "runs only as the child of IMStartShortageTest";
    // The smallest draw: the first wait is its whole base.
    ZXUBackoff::setDefaultRandomSource([] { return 0.0; });
    IMSManager::currentManager().setIMManager(kUid);
    IMSManager::currentManager().addObserver(observer);
  }
  void TearDown() override { ZXUBackoff::setDefaultRandomSource(nullptr); }
  bool signedIn() const {
    const auto s = observer->statuses();
    return !s.empty() && s.back() == 4;
  }
  // Starts (or, after a loss, waits for the restart of) the connection with no descriptor left,
  // reports what the observers were told, frees the descriptors and waits out the back-off.
  void startOutOfDescriptors(const std::function<void()>& start) {
    const auto told = observer->errors().size();
    {
      DescriptorsUsedUp full;
      start();
      ASSERT_TRUE(
          support::runMainUntil(support::Pump::Settle, [&] { return observer->errors().size() > told; }))
          << "no error was told; statuses " << ::testing::PrintToString(observer->statuses());
      std::printf("told: %s\n", observer->errors().back().localizedDescription().c_str());
      std::fflush(stdout);
    }
    const int before = server.connections();
    advance(std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::duration<double>(IMSocketUsabilityAssistant::kReconnectSeconds)));
    ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [&] { return signedIn(); }))
        << "no sign-in once descriptors were free";
    std::printf("signed in after %d more connection(s)\n", server.connections() - before);
    std::fflush(stdout);
  }
};

TEST_F(IMStartShortageChild, FirstStart) {
  startOutOfDescriptors([] { IMSManager::currentManager().startIM(); });
}

TEST_F(IMStartShortageChild, AfterASignIn) {
  const int sockets = openSockets();
  signIn();
  IMSManager::currentManager().stopIM();
  ASSERT_TRUE(server.waitForClientGone());
  // The server hears the connection end before the IM thread has closed its socket: closed once
  // the descriptors are used up, it would leave one free for the next start.
  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [&] { return openSockets() == sockets; }))
      << openSockets() << " sockets open, " << sockets << " before the sign-in";
  settle();
  startOutOfDescriptors([&] {
    auto& facade = IMSManager::currentManager();
    facade.setIMManager(kUid);
    facade.addObserver(observer);
    facade.startIM();
  });
}

// Runs one child case; answers what it said it was told, and checks that it signed in again.
std::string runChild(const std::string& name) {
  const auto run =
      support::runChildCase("IMStartShortageChild." + name, kChildVariable, {"told: ", "signed in after "});
  EXPECT_TRUE(run.started);
  EXPECT_TRUE(run.awaited[0]) << "the child told nothing; it said:\n"
                              << run.said << "and wrote:\n"
                              << run.log;
  EXPECT_EQ(run.line(1), "signed in after 1 more connection(s)") << run.log;
  EXPECT_EQ(run.status, std::optional<int>(0)) << run.log;
  return run.line(0);
}

// The first connection of a process makes the I/O context, whose descriptors are the first to be
// refused; a start after a sign-in and a stop finds no descriptor for its socket.
TEST(IMStartShortageTest, AConnectionOutOfDescriptorsNamesThemAndIsTriedAgainOnTheBackOff) {
  if (!kRunsHere) GTEST_SKIP() << "runs in the build without the sanitizers";
  EXPECT_EQ(runChild("FirstStart"), "told: Too many open files on this device");
  EXPECT_EQ(runChild("AfterASignIn"), "told: Too many open files on this device");
}

}  // namespace
