#include "foundation/ZXUPerformanceLogManager.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "FoundationTestSupport.h"
#include "foundation/ZXUFileLogger.h"
#include "foundation/ZXUPerformance.h"
#include "foundation/ZXUPerformanceCompressingLogFileManager.h"
#include "foundation/ZXUPerformanceLog.h"
#include "platform/files/Sandbox.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

class ZXUPerformanceLogTest : public FoundationTest {
 protected:
  ZXUPerformanceLogManager& manager() { return *ZXUPerformanceLogManager::sharedManager(); }
};

TEST_F(ZXUPerformanceLogTest, StartStopAndRecordWriteTheTagLine) {
  const double start = manager().startWithTag("/launch");
  EXPECT_DOUBLE_EQ(start, 1'000'000.0);  // the manual clock's monotonic 1000 s, in milliseconds
  time.advance(523180us);
  EXPECT_DOUBLE_EQ(manager().stopWithTag("/launch"), 1'000'523.18);
  EXPECT_NEAR(manager().elapsedWithTag("/launch"), 523.18, 1e-6);
  manager().recordWithTag("/launch");
  EXPECT_EQ(performanceLogs(), "/launch|523.180000\n");
}

TEST_F(ZXUPerformanceLogTest, RefusedCallsAnswerZeroAndChangeNothing) {
  const double first = manager().startWithTag("/");
  time.advance(10ms);
  EXPECT_EQ(manager().startWithTag("/"), 0);  // started once, never again
  EXPECT_EQ(manager().recordForTag("/")->startTime, first);
  EXPECT_EQ(manager().elapsedWithTag("/"), 0);  // still running
  manager().recordWithTag("/");
  EXPECT_EQ(manager().startWithTag("/"), 0);  // not even after its record was written

  for (const char* tag : {"", "never"}) {
    SCOPED_TRACE(tag);
    EXPECT_EQ(manager().startWithTag(tag) == 0, std::string(tag).empty());
  }
  EXPECT_EQ(manager().restartWithTag("missing"), 0);
  EXPECT_EQ(manager().stopWithTag("missing"), 0);
  EXPECT_EQ(manager().elapsedWithTag("missing"), 0);
  const auto before = manager().records().size();
  manager().recordWithTag("missing");
  manager().recordWithTag("");
  EXPECT_EQ(manager().records().size(), before);
}

TEST_F(ZXUPerformanceLogTest, RestartMovesTheStart) {
  manager().startWithTag("/page");
  time.advance(1s);
  const double restarted = manager().restartWithTag("/page");
  time.advance(250ms);
  manager().stopWithTag("/page");
  EXPECT_DOUBLE_EQ(restarted, 1'001'000.0);
  EXPECT_NEAR(manager().elapsedWithTag("/page"), 250.0, 1e-6);
}

TEST_F(ZXUPerformanceLogTest, RecordsAccumulateAndKeepTailTrimsTheOldest) {
  manager().startWithTag("/a");
  time.advance(2ms);
  manager().stopWithTag("/a");
  manager().recordWithTag("/a");
  manager().recordWithTag("/a");
  manager().recordWithName("upload", 42.5);
  EXPECT_EQ(performanceLogs(), "/a|2.000000\n/a|2.000000\nupload|42.500000\n");
  const auto records = manager().records();
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[0], records[1]);  // the same record, twice
  EXPECT_DOUBLE_EQ(records[2]->startTime, time.clock().secondsSince1970());

  manager().keepTail(1);
  ASSERT_EQ(manager().records().size(), 1u);
  EXPECT_EQ(manager().records()[0]->name, "upload");
}

TEST_F(ZXUPerformanceLogTest, PerformanceLinesGoOnlyToPerformanceFilesEvenWithLoggingOff) {
  foundation_test::writeFile(ZXULog::logPath(), R"({"log_level": 1})");
  ZXULog::parseLogLevel();
  ASSERT_EQ(ZXULog::maybeDynamicLogLevel(), 0u);
  manager().recordWithName("/off", 1);
  EXPECT_EQ(performanceLogs(), "/off|1.000000\n");

  foundation_test::writeFile(ZXULog::logPath(), R"({"log_level": 7})");
  ZXULog::parseLogLevel();
  ZXU_LOG_ERROR("an ordinary error");
  manager().recordWithName("/on", 2);
  EXPECT_EQ(performanceLogs(), "/off|1.000000\n/on|2.000000\n");
  const std::string log = currentLog();
  EXPECT_NE(log.find("an ordinary error"), std::string::npos);
  EXPECT_EQ(log.find("|"), std::string::npos);

  const auto folder =
      ZXUPerformanceLog::sharePerformanceLog()->fileLogger()->logFileManager()->logsDirectory();
  EXPECT_EQ(folder, (fs::path(plat::Sandbox::caches()) / "ZXUPerformanceLogs").string());
}

TEST_F(ZXUPerformanceLogTest, EveryStartBeginsANewPerformanceFile) {
  manager().recordWithName("/first", 1);
  performanceLogs();
  time.advance(2min);
  restart();
  manager().recordWithName("/second", 2);
  performanceLogs();
  const auto manager = ZXUPerformanceLog::sharePerformanceLog()->fileLogger()->logFileManager();
  const auto files = manager->sortedLogFilePaths();
  ASSERT_EQ(files.size(), 2u);
  EXPECT_EQ(foundation_test::readFile(files[0]), "/second|2.000000\n");
  EXPECT_EQ(foundation_test::readGzip(files[1]), "/first|1.000000\n");
}

TEST_F(ZXUPerformanceLogTest, DisabledLogWritesNothing) {
  auto log = ZXUPerformanceLog::sharePerformanceLog();
  ASSERT_TRUE(log->enableLog());
  log->setEnableLog(false);
  manager().recordWithName("/quiet", 1);
  EXPECT_EQ(performanceLogs(), "");
  log->setEnableLog(true);
  manager().recordWithName("/loud", 1);
  EXPECT_EQ(performanceLogs(), "/loud|1.000000\n");
}

TEST(ZXUPerformance, OlderFacadeMeasuresNothing) {
  ManualClockScope time;
  auto performance = ZXUPerformance::sharedInstance();
  EXPECT_DOUBLE_EQ(performance->markTag("a"), 1767600000.0 - 978307200.0);
  time.advance(3s);
  performance->markTag("b");
  EXPECT_EQ(performance->betweenTag("a", "b"), 0);
  performance->recordName("a", 1);
  EXPECT_TRUE(performance->records().empty());
  EXPECT_TRUE(performance->tags().empty());
  EXPECT_EQ(performance->valve(), 300.0);
}

}  // namespace
