// A load on a device out of descriptors, in a child process whose limit of open files is reached:
// it fails with words that name the shortage, where libcurl's own ("Couldn't connect to server")
// blame the server; with descriptors free again the next load goes through.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/net/URLSession.h"
#include "support/ChildCase.h"
#include "support/ChildProcess.h"
#include "support/DescriptorsUsedUp.h"
#include "support/LoopbackHttpServer.h"
#include "support/RunMainUntil.h"

namespace {

using namespace std::chrono_literals;

constexpr const char* kChildVariable = "CAMPUS_URL_SHORTAGE_CHILD";

constexpr bool kRunsHere = kDescriptorShortageRunsHere;

struct LoadOutcome {
  std::atomic<bool> done{false};
  plat::Error error;
};

std::shared_ptr<LoadOutcome> startLoad(const std::string& url) {
  auto outcome = std::make_shared<LoadOutcome>();
  plat::URLSession::shared()
      ->dataTask(plat::URLRequest(url),
                 [outcome](plat::Data, std::optional<plat::HTTPURLResponse>, plat::Error error) {
                   outcome->error = std::move(error);
                   outcome->done = true;
                 })
      ->resume();
  return outcome;
}

TEST(URLShortageChild, ALoadOutOfDescriptors) {
  if (!std::getenv(kChildVariable)) GTEST_SKIP() << "runs only as the child of URLShortageTest";
  LoopbackHttpServer server;
  server.get("/ok", [](const auto&, auto& response) { response.body = "ok"; });
  // The network thread runs before the shortage: what is refused is the load's own socket.
  const auto first = startLoad(server.baseUrl() + "/ok");
  ASSERT_TRUE(support::runMainUntil([&] { return first->done.load(); }));
  ASSERT_FALSE(first->error) << first->error.localizedDescription();
  std::shared_ptr<LoadOutcome> refused;
  {
    DescriptorsUsedUp full;
    // A new connection, not the one kept from the first load.
    refused = startLoad("http://127.0.0.1:" + std::to_string(server.port()) + "/ok?again");
    ASSERT_TRUE(support::runMainUntil([&] { return refused->done.load(); }));
  }
  std::printf("told: %s\n", refused->error.localizedDescription().c_str());
  const auto again = startLoad(server.baseUrl() + "/ok");
  ASSERT_TRUE(support::runMainUntil([&] { return again->done.load(); }));
  std::printf("then: %s\n", again->error ? again->error.localizedDescription().c_str() : "loaded");
  std::fflush(stdout);
  server.stop();
}

TEST(URLShortageTest, ALoadOutOfDescriptorsNamesThem) {
  if (!kRunsHere) GTEST_SKIP() << "runs in the build without the sanitizers";
  const auto run = support::runChildCase("URLShortageChild.*", kChildVariable, {"told: ", "then: "});
  ASSERT_TRUE(run.started);
  EXPECT_EQ(run.line(0), "told: Too many open files on this device") << run.log;
  EXPECT_EQ(run.line(1), "then: loaded") << run.log;
  EXPECT_EQ(run.status, std::optional<int>(0)) << run.log;
}

}  // namespace
