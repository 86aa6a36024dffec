/*
 * Drives the logger from the level file through to the finished log file and its zip archive. The
 * level in config.json becomes a bit mask, the mask decides which call sites write, and
 * ZXUCustomLogFormatter turns each message into a line. Tests that need a certain mask write the
 * level file first and then restart or wait for the change to be noticed. The formatter tests use
 * no fixture, since they hand over messages they have filled in themselves.
 */
#include "foundation/ZXULog.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <optional>
#include <regex>

#include "FoundationTestSupport.h"
#include "foundation/ZXUCustomLogFormatter.h"
#include "platform/base/Error.h"
#include "platform/files/Sandbox.h"

namespace fs = std::filesystem;
using foundation_test::readFile;
using foundation_test::writeFile;

namespace {

// The tests steer the mask through this file. Its parent folder matters too: deleting that folder
// gives a start with no level file at all.
std::string levelFile() {
  return (fs::path(plat::Sandbox::documents()) / "com.jw.zxufoundation.log" / "config.json").string();
}

// Adds nothing of its own; the clock, the sandbox, restart() and currentLog() used below come from
// FoundationTest.
class ZXULogTest : public FoundationTest {};

TEST_F(ZXULogTest, LevelFileGivesTheMaskAtStart) {
  struct Case {
    const char* name;
    std::optional<std::string> content;  // nothing: no file at all
    std::uint64_t mask;
  };
  // Levels 1 to 6 switch on one more flag each, so the mask is 2^(level-1) - 1: level 1 gives 0,
  // level 5 gives 15. Level 7 lets everything through. A number written as text counts ("5" gives
  // 15) and a fraction is cut (5.9 is read as 5). Whatever cannot be used, such as 0, 9, -2 or
  // broken JSON, falls back to 7, the same as level 4.
  const Case cases[] = {
      {"no file", std::nullopt, 7},
      {"1", R"({"log_level": 1})", 0},
      {"2", R"({"log_level": 2})", 1},
      {"3", R"({"log_level": 3})", 3},
      {"4", R"({"log_level": 4})", 7},
      {"5", R"({"log_level": 5})", 15},
      {"6", R"({"log_level": 6})", 31},
      {"7", R"({"log_level": 7})", ZXULogLevelAll},
      {"0", R"({"log_level": 0})", 7},
      {"9", R"({"log_level": 9})", 7},
      {"-2", R"({"log_level": -2})", 7},
      {"text x", R"({"log_level": "x"})", 7},
      {"numeric text", R"({"log_level": "5"})", 15},
      {"fraction", R"({"log_level": 5.9, "other": true})", 15},
      {"bad JSON", R"({"log_level": 5)", 7},
      {"empty file", "", 7},
      {"not an object", "[5]", 7},
      {"key missing", R"({"level": 5})", 7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The old run ends before its files are replaced, so the mask checked below comes from the
    // start() that follows and not from a change noticed by the run before.
    ZXUFoundation::stop();
    fs::remove_all(fs::path(levelFile()).parent_path());
    if (c.content) writeFile(levelFile(), *c.content);
    ZXUFoundation::start(kOutputs);
    EXPECT_EQ(ZXULog::maybeDynamicLogLevel(), c.mask);
    // Holds for the "no file" row as well: start() leaves a level file behind where there was
    // none.
    EXPECT_TRUE(fs::exists(levelFile()));
  }
}

TEST_F(ZXULogTest, MaskDecidesWhichFlagsAreWritten) {
  struct Case {
    int level;
    std::vector<std::string> written;
  };
  // Level 0 is not a valid level, so it acts as the fallback mask 7 and lets error, warning and
  // info through. Level 1 is the one that silences everything.
  const Case cases[] = {
      {0, {"e", "w", "i"}},
      {1, {}},
      {5, {"e", "w", "i", "d"}},
      {7, {"e", "w", "i", "d", "v", "x"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    writeFile(levelFile(), "{\"log_level\": " + std::to_string(c.level) + "}");
    restart();
    // A marker for each level, such as "case5-", keeps a line left in the log by an earlier case
    // from being counted for this one.
    const std::string marker = "case" + std::to_string(c.level) + "-";
    ZXU_LOG_ERROR("{}e", marker);
    ZXU_LOG_WARN("{}w", marker);
    ZXU_LOG_INFO("{}i", marker);
    ZXU_LOG_DEBUG("{}d", marker);
    ZXU_LOG_VERBOSE("{}v", marker);
    // Flag 32 lies outside the five named kinds. Mask 15 has no such bit, so "x" is missing at
    // level 5 and turns up only at level 7.
    ZXU_LOG(32, "{}x", marker);
    const std::string log = currentLog();
    for (const char* kind : {"e", "w", "i", "d", "v", "x"}) {
      const bool expected = std::find(c.written.begin(), c.written.end(), kind) != c.written.end();
      EXPECT_EQ(log.find(marker + kind) != std::string::npos, expected) << kind;
    }
  }
}

// The macro must test the mask before it evaluates its arguments. Otherwise a switched-off debug
// line would still pay for, and carry out, whatever its arguments do.
TEST_F(ZXULogTest, MaskedCallSiteFormatsNothing) {
  int formatted = 0;
  const auto touch = [&] {
    ++formatted;
    return 1;
  };
  ZXU_LOG_DEBUG("{}", touch());  // mask 7: debug is off
  EXPECT_EQ(formatted, 0);
  ZXU_LOG_INFO("{}", touch());
  EXPECT_EQ(formatted, 1);
}

// Changes to the file are noticed some time after the write, so each step waits for the mask
// instead of reading it once. The expected masks run 7, 15, 7, 1, 31; each differs from the one
// before, so a wait cannot be met by the old value.
TEST_F(ZXULogTest, RewritingDeletingAndRecreatingTheLevelFileSwitchesTheMask) {
  ASSERT_EQ(ZXULog::maybeDynamicLogLevel(), 7u);

  writeFile(levelFile(), R"({"log_level": 5})");
  EXPECT_TRUE(support::runMainUntil([] { return ZXULog::maybeDynamicLogLevel() == 15; }));

  fs::remove(levelFile());
  EXPECT_TRUE(support::runMainUntil([] { return ZXULog::maybeDynamicLogLevel() == 7; }));

  // A file created again at the path is watched and read without a restart.
  writeFile(levelFile(), R"({"log_level": 2})");
  EXPECT_TRUE(support::runMainUntil([] { return ZXULog::maybeDynamicLogLevel() == 1; }));

  // An editor's save: a new file renamed over the old one.
  writeFile(levelFile() + ".new", R"({"log_level": 6})");
  // After the rename the path names another file, so watching only the file that was first opened
  // would miss this change.
  fs::rename(levelFile() + ".new", levelFile());
  EXPECT_TRUE(support::runMainUntil([] { return ZXULog::maybeDynamicLogLevel() == 31; }));
}

TEST(ZXUCustomLogFormatter, FormatsTheSystemLine) {
  std::tm noon{};
  // std::tm counts years from 1900 and months from 0. The value -1 for tm_isdst below lets mktime
  // work out daylight saving itself, so noon stays noon in whatever time zone the test runs.
  noon.tm_year = 2026 - 1900;
  noon.tm_mon = 0;
  noon.tm_mday = 5;
  noon.tm_hour = 12;
  noon.tm_sec = 1;
  noon.tm_isdst = -1;
  ZXULogMessage message;
  message.timestamp =
      std::chrono::system_clock::from_time_t(std::mktime(&noon)) + std::chrono::milliseconds(5);
  message.flag = ZXULogFlagWarning;
  message.threadID = 4242;
  message.function = "void KQPWendel::goPage(int)";
  message.line = 87;
  message.message = "two\nlines";

  ZXUCustomLogFormatter formatter;
  // Process name and process id differ between runs and are therefore filled in here. The 5
  // milliseconds must come out padded as "005", the line break inside the message is kept, and one
  // more is added at the end.
  const std::string expected = "2026-01-05 12:00:01:005 " + ZXUCustomLogFormatter::processName() + "[" +
                               std::to_string(::getpid()) +
                               ":4242] [WARN] void KQPWendel::goPage(int):87 two\nlines\n";
  EXPECT_EQ(formatter.formatLogMessage(message), expected);

  // Only the context changes here, so it alone makes the formatter give no line at all.
  message.context = ZXULogContextPerformance;
  EXPECT_EQ(formatter.formatLogMessage(message), std::nullopt);
}

TEST(ZXUCustomLogFormatter, EachLineCarriesItsOwnSecondAndMilliseconds) {
  std::tm noon{};
  noon.tm_year = 2026 - 1900;
  noon.tm_mon = 0;
  noon.tm_mday = 5;
  noon.tm_hour = 12;
  noon.tm_isdst = -1;
  const auto start = std::chrono::system_clock::from_time_t(std::mktime(&noon));
  // One formatter, as a logger uses it: forwards, within a second, and back again.
  const std::pair<int, const char*> cases[] = {
      {1'005, "2026-01-05 12:00:01:005"}, {1'995, "2026-01-05 12:00:01:995"},
      {2'000, "2026-01-05 12:00:02:000"}, {61'007, "2026-01-05 12:01:01:007"},
      {1'006, "2026-01-05 12:00:01:006"},
  };
  // Sharing one formatter between the rows would expose date text kept from an earlier call: 1'995
  // stays within the second of 1'005, 2'000 begins the next, and 1'006 goes back after 61'007.
  ZXUCustomLogFormatter formatter;
  ZXULogMessage message;
  message.message = "m";
  for (const auto& [millis, date] : cases) {
    message.timestamp = start + std::chrono::milliseconds(millis);
    const auto line = formatter.formatLogMessage(message);
    ASSERT_TRUE(line);
    // The date takes 23 characters, so 24 also covers the space that must follow it.
    EXPECT_EQ(line->substr(0, 24), std::string(date) + " ") << millis;
    EXPECT_EQ(ZXUCustomLogFormatter::formatDate(message.timestamp), date);
  }
}

// Only the exact values 1, 2, 4 and 8 have words of their own. Anything else reads VERBOSE,
// including 0 and the combination 3, which is not taken for ERROR or WARN.
TEST(ZXUCustomLogFormatter, LevelWords) {
  const std::pair<std::uint64_t, const char*> cases[] = {
      {1, "ERROR"},    {2, "WARN"},     {4, "INFO"},    {8, "DEBUG"},
      {16, "VERBOSE"}, {32, "VERBOSE"}, {3, "VERBOSE"}, {0, "VERBOSE"},
  };
  for (const auto& [flag, word] : cases)
    EXPECT_STREQ(ZXUCustomLogFormatter::levelWord(flag), word) << flag;
}

TEST_F(ZXULogTest, CallSiteWritesDateProcessThreadFunctionAndLine) {
  // The log call has to stay on the very next line, because the number worked out here is compared
  // with the one in the log.
  const int line = __LINE__ + 1;
  ZXU_LOG_ERROR("hello {}", 42);
  const std::string log = currentLog();
  const std::string function = __PRETTY_FUNCTION__;
  // The manual clock reads 2026-01-05 08:00:00 UTC; the date is in local time.
  const std::string date = ZXUCustomLogFormatter::formatDate(time.clock().now());
  // The function is captured and compared afterwards instead of being put into the pattern, where
  // its parentheses would act as groups. The pattern must match the whole log, so a second line in
  // the file would fail the test too.
  const std::regex shape("^" + date + " " + ZXUCustomLogFormatter::processName() + "\\[" +
                         std::to_string(::getpid()) + ":[0-9]+\\] \\[ERROR\\] (.*):([0-9]+) hello 42\n$");
  std::smatch match;
  ASSERT_TRUE(std::regex_match(log, match, shape)) << log;
  EXPECT_EQ(match[1].str(), function);
  EXPECT_EQ(match[2].str(), std::to_string(line));
}

TEST_F(ZXULogTest, CompressPacksTheLogFolderAndTheNextLineStartsAFreshFile) {
  ZXU_LOG_ERROR("before the archive");
  const std::string logs = ZXULog::logsDirectory();
  const std::string folder = sandbox.path("upload");
  fs::create_directories(folder);

  plat::Error error;
  const std::string zip = ZXULog::compressLogFileWithResultPath(folder, &error);
  EXPECT_FALSE(error) << error;
  // The file name is a random (version 4) UUID in capitals: the third group starts with 4 and the
  // fourth with 8, 9, A or B.
  EXPECT_TRUE(std::regex_match(
      zip, std::regex(folder + "/[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}\\.zip")))
      << zip;
  // A successful archive takes the log folder away with it; the next line logged has to bring it
  // back.
  EXPECT_FALSE(fs::exists(logs));

  const auto entries = foundation_test::readZip(zip);
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_TRUE(entries[0].first.ends_with(".log")) << entries[0].first;
  EXPECT_NE(entries[0].second.find("before the archive"), std::string::npos);
  // The line naming the zip is found inside the zip, so it must be written to the log before the
  // folder is packed.
  EXPECT_NE(entries[0].second.find("output compress zip log file path = " + zip), std::string::npos);

  ZXU_LOG_ERROR("after the archive");
  const std::string fresh = currentLog();
  EXPECT_NE(fresh.find("after the archive"), std::string::npos);
  EXPECT_EQ(fresh.find("before the archive"), std::string::npos);
}

TEST_F(ZXULogTest, FailedArchiveKeepsTheLogsAndSaysSo) {
  ZXU_LOG_ERROR("keep me");
  ZXULog::flush();
  const std::string logs = ZXULog::logsDirectory();
  struct Case {
    const char* name;
    std::string folder;
    long long code;
  };
  // Both failures return an empty path but differ in their code. The second row asks for the zip
  // to be put into the very folder that is being packed, which is refused as a case of its own.
  const Case cases[] = {
      {"missing folder", sandbox.path("no/such/folder"), ZXULog::kErrorArchiveFailed},
      {"inside the log folder", logs, ZXULog::kErrorArchiveInsideLogs},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    plat::Error error;
    EXPECT_EQ(ZXULog::compressLogFileWithResultPath(c.folder, &error), "");
    EXPECT_EQ(error.domain, ZXULog::kErrorDomain);
    EXPECT_EQ(error.code, c.code);
    // The folder is removed only after success, so the earlier line must still be there after each
    // failed attempt.
    EXPECT_NE(currentLog().find("keep me"), std::string::npos);
  }
}

}  // namespace
