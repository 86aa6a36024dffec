#include "foundation/ZXULogRouter.h"

#include <gtest/gtest.h>

#include <sstream>
#include <thread>
#include <vector>

#include "FoundationTestSupport.h"
#include "foundation/ZXUCompressingLogFileManager.h"
#include "foundation/ZXUFileLogger.h"

using foundation_test::readFile;

namespace {

// Writes the message text alone.
class TextFormatter : public ZXULogFormatter {
 public:
  std::optional<std::string> formatLogMessage(const ZXULogMessage& message) override {
    return message.message;
  }
};

TEST(ZXULogRouterTest, MessagesFromManyThreadsAreAllWrittenEachThreadInOrder) {
  TempSandbox sandbox;
  ManualClockScope time;
  ZXULogRouter router;
  auto file =
      std::make_shared<ZXUFileLogger>(std::make_shared<ZXUCompressingLogFileManager>(sandbox.path("Logs")));
  router.addFileLogger(file, std::make_unique<TextFormatter>(), ZXULogLevelAll);

  constexpr int kThreads = 4;
  constexpr int kMessages = 2000;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&router, t] {
      for (int i = 0; i < kMessages; ++i) {
        ZXULogMessage message;
        message.flag = ZXULogFlagInfo;
        message.message = std::to_string(t) + " " + std::to_string(i);
        router.post(std::move(message));
        // Now and then something waits for the queue in between, as an archive does.
        if (i % 500 == 0) router.runExclusively([] {});
      }
    });
  }
  for (auto& thread : threads)
    thread.join();
  ASSERT_TRUE(router.flush());

  std::istringstream lines(readFile(file->currentLogFilePath()));
  std::vector<int> next(kThreads, 0);
  int count = 0;
  for (int t = 0, i = 0; lines >> t >> i; ++count) {
    ASSERT_GE(t, 0);
    ASSERT_LT(t, kThreads);
    EXPECT_EQ(i, next[static_cast<std::size_t>(t)]++) << "thread " << t;
  }
  EXPECT_EQ(count, kThreads * kMessages);
  router.removeAllLoggers();
}

// Lines of information reach the outputs on the router's own beat, with no flush to push them.
TEST(ZXULogRouterTest, LinesReachTheLoggersWithoutAFlush) {
  TempSandbox sandbox;
  ZXULogRouter router;
  auto file =
      std::make_shared<ZXUFileLogger>(std::make_shared<ZXUCompressingLogFileManager>(sandbox.path("Logs")));
  router.addFileLogger(file, std::make_unique<TextFormatter>(), ZXULogLevelAll);
  for (const auto flag : {ZXULogFlagInfo, ZXULogFlagDebug}) {
    ZXULogMessage message;
    message.flag = flag;
    message.message = "line " + std::to_string(flag);
    router.post(std::move(message));
  }
  EXPECT_TRUE(support::runMainUntil(
      support::Pump::None, [&] { return readFile(file->currentLogFilePath()) == "line 4\nline 8\n"; }));
  router.removeAllLoggers();
}

// From a task of the logging queue itself, the exclusive task still comes after the lines handed
// over before it, though the beat has not delivered them.
TEST(ZXULogRouterTest, AnExclusiveTaskFromTheQueueComesAfterTheLinesBeforeIt) {
  TempSandbox sandbox;
  ZXULogRouter router;
  auto file =
      std::make_shared<ZXUFileLogger>(std::make_shared<ZXUCompressingLogFileManager>(sandbox.path("Logs")));
  router.addFileLogger(file, std::make_unique<TextFormatter>(), ZXULogLevelAll);
  std::string seen = "(not run)";
  router.queue()->sync([&] {
    ZXULogMessage message;
    message.flag = ZXULogFlagInfo;
    message.message = "before";
    router.post(std::move(message));
    router.runExclusively([&] { seen = readFile(file->currentLogFilePath()); });
  });
  EXPECT_EQ(seen, "before\n");
  router.removeAllLoggers();
}

}  // namespace
