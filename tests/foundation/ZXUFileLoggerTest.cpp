/*
 * Exercises ZXUFileLogger together with ZXUCompressingLogFileManager on real files in a temporary
 * folder and a clock moved by hand. The logger writes lines and rolls its file by size or age; the
 * manager names files, compresses the rolled ones and deletes the surplus. Compression and
 * clean-up are queued, so tests call settle() before they look for .gz files or count what is
 * left. File names carry the minute of the manual clock, which makes them predictable.
 */
#include "foundation/ZXUFileLogger.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "FoundationTestSupport.h"
#include "foundation/ZXUCompressingLogFileManager.h"
#include "foundation/ZXULog.h"

namespace fs = std::filesystem;
using foundation_test::readFile;
using foundation_test::readGzip;
using namespace std::chrono_literals;

namespace {

class ZXUFileLoggerTest : public ::testing::Test {
 protected:
  // Each call returns a new manager on the same folder, which lets a test act out a restart: what
  // the new one knows can only come from the files.
  std::shared_ptr<ZXUCompressingLogFileManager> manager() {
    return std::make_shared<ZXUCompressingLogFileManager>(sandbox.path("Logs"));
  }
  // Lets the compressions and clean-ups queued so far finish.
  void settle() { ZXULog::flush(); }
  std::vector<std::string> names(const ZXUCompressingLogFileManager& m) { return m.sortedLogFileNames(); }

  TempSandbox sandbox;
  ManualClockScope time;
};

// Bytes gzip cannot shrink, so a compressed file is about as large as its line.
std::string randomLine(std::size_t length, unsigned seed) {
  // The seed fixes the bytes, so every run gets the same line, and different seeds give lines that
  // can be told apart.
  std::mt19937 engine(seed);
  std::string line(length, ' ');
  for (auto& c : line) {
    // A line break inside the text would split it into two lines, so such a byte is drawn again.
    do {
      c = static_cast<char>(engine());
    } while (c == '\n');
  }
  return line;
}

TEST_F(ZXUFileLoggerTest, RollsAtTheSizeLimitAndCompressesTheRolledFile) {
  auto files = manager();
  auto logger = std::make_shared<ZXUFileLogger>(files);
  const std::string line(999, 'a');  // 1000 bytes with its line break
  for (int i = 0; i < 1048; ++i)
    logger->write(line);
  // Kept now because the logger answers "" once the file has rolled.
  const std::string first = logger->currentLogFilePath();
  EXPECT_EQ(fs::path(first).filename(), "com.jw.campus 2026-01-05 08-00.log");
  // 1048 lines of 1000 bytes are still below the limit, so the file stays open; one more line goes
  // past it.
  EXPECT_EQ(fs::file_size(first), 1'048'000u);

  logger->write(line);  // 1,049,000 bytes: over the limit
  // Rolling does not open a successor; the next file is made by the next write.
  EXPECT_EQ(logger->currentLogFilePath(), "");
  settle();
  // The compressed file replaces the plain one, so the lines never remain on disk twice.
  EXPECT_FALSE(fs::exists(first));
  const std::string rolled = readGzip(first + ".gz");
  EXPECT_EQ(rolled.size(), 1'049'000u);
  EXPECT_EQ(rolled.substr(0, 1000), line + "\n");

  // A second file in the same minute gets a number; the compressed one is not overwritten.
  logger->write("next");
  EXPECT_EQ(fs::path(logger->currentLogFilePath()).filename(), "com.jw.campus 2026-01-05 08-00 1.log");
  EXPECT_EQ(names(*files), (std::vector<std::string>{"com.jw.campus 2026-01-05 08-00 1.log",
                                                     "com.jw.campus 2026-01-05 08-00.log.gz"}));
}

TEST_F(ZXUFileLoggerTest, RollsAFileADayOldOnTheClock) {
  auto files = manager();
  auto logger = std::make_shared<ZXUFileLogger>(files);
  logger->write("first day");
  const std::string first = logger->currentLogFilePath();

  // One second short of 24 hours (86,400 s) the file is still in use; the next second rolls it
  // although nothing is written.
  time.advance(86'399s);
  EXPECT_EQ(logger->currentLogFilePath(), first);
  time.advance(1s);
  EXPECT_EQ(logger->currentLogFilePath(), "");
  settle();
  EXPECT_EQ(readGzip(first + ".gz"), "first day\n");

  logger->write("second day");
  EXPECT_EQ(fs::path(logger->currentLogFilePath()).filename(), "com.jw.campus 2026-01-06 08-00.log");
}

TEST_F(ZXUFileLoggerTest, KeepsAtMostFiveFilesAndTheNewestOnes) {
  auto files = manager();
  auto logger = std::make_shared<ZXUFileLogger>(files);
  // Each line takes 207 bytes with its line break (6 + 200 + 1), more than the limit of 100, so
  // eight writes make eight files.
  logger->setMaximumFileSize(100);
  for (int i = 0; i < 8; ++i) {
    logger->write("line " + std::to_string(i) + std::string(200, '.'));  // each line rolls its file
    // Lets compression and clean-up finish before the next file is begun, so the count is checked
    // against finished files in each round.
    settle();
  }
  const auto kept = files->sortedLogFilePaths();
  ASSERT_EQ(kept.size(), 5u);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(readGzip(kept[static_cast<std::size_t>(i)]).substr(0, 6), "line " + std::to_string(7 - i));
  }
}

TEST_F(ZXUFileLoggerTest, KeepsTheNewestFilesWithinTheDiskQuota) {
  auto files = manager();
  files->setLogFilesDiskQuota(2500);
  auto logger = std::make_shared<ZXUFileLogger>(files);
  logger->setMaximumFileSize(1000);
  std::vector<std::string> lines;
  for (unsigned i = 0; i < 4; ++i) {
    // 1000 random bytes and a line break make 1001, just over the maximum of 1000, so each line
    // gets a file of its own.
    lines.push_back(randomLine(1000, i));
    logger->write(lines.back());
    settle();
  }
  const auto kept = files->sortedLogFilePaths();
  ASSERT_EQ(kept.size(), 2u);  // a third compressed file of ~1 kB would pass 2500 bytes
  std::uintmax_t total = 0;
  // The sum is taken over the files as they lie on disk, that is, over compressed sizes.
  for (const auto& path : kept)
    total += fs::file_size(path);
  EXPECT_LE(total, 2500u);
  EXPECT_EQ(readGzip(kept[0]), lines[3] + "\n");
  EXPECT_EQ(readGzip(kept[1]), lines[2] + "\n");
}

TEST_F(ZXUFileLoggerTest, ContinuesTheUnfinishedFileAfterARestartUnlessReuseIsOff) {
  for (const bool reuse : {true, false}) {
    SCOPED_TRACE(reuse);
    // The second round must not find the files of the first, or its logger could continue one of
    // them.
    fs::remove_all(sandbox.path("Logs"));
    std::string before;
    {
      // The inner scope destroys the first logger, so only its file is left for the second one to
      // find.
      auto logger = std::make_shared<ZXUFileLogger>(manager());
      logger->write("before the restart");
      before = logger->currentLogFilePath();
    }
    // Two minutes later a new file would get another name, so comparing paths tells continuing
    // from starting afresh.
    time.advance(2min);
    auto files = manager();
    auto logger = std::make_shared<ZXUFileLogger>(files);
    // Set before the first write, because that write has to decide between the old file and a new
    // one.
    logger->setReuseLogFiles(reuse);
    logger->write("after the restart");
    settle();
    if (reuse) {
      EXPECT_EQ(logger->currentLogFilePath(), before);
      EXPECT_EQ(readFile(before), "before the restart\nafter the restart\n");
    } else {
      EXPECT_NE(logger->currentLogFilePath(), before);
      EXPECT_EQ(readFile(logger->currentLogFilePath()), "after the restart\n");
      EXPECT_EQ(readGzip(before + ".gz"), "before the restart\n");  // the old one counts as rolled
    }
  }
}

TEST_F(ZXUFileLoggerTest, AFileTooOldIsNotContinued) {
  std::string before;
  {
    auto logger = std::make_shared<ZXUFileLogger>(manager());
    logger->write("yesterday");
    before = logger->currentLogFilePath();
  }
  // No logger exists while the time jumps, so none could roll the file at 24 hours. The next
  // logger has to judge its age when it starts writing.
  time.clock().setWallTime(time.clock().now() + 25h);  // the process was not running
  auto logger = std::make_shared<ZXUFileLogger>(manager());
  logger->write("today");
  settle();
  EXPECT_NE(logger->currentLogFilePath(), before);
  EXPECT_EQ(readGzip(before + ".gz"), "yesterday\n");
}

TEST_F(ZXUFileLoggerTest, StartsAFreshFileWhenTheFolderWasRemoved) {
  auto files = manager();
  auto logger = std::make_shared<ZXUFileLogger>(files);
  logger->write("old");
  // The logger still has its file open here. On systems that let an open file be deleted, writing
  // on would succeed and the line would vanish, so the logger has to notice the loss.
  fs::remove_all(files->logsDirectory());
  logger->write("new");
  const std::string current = logger->currentLogFilePath();
  ASSERT_TRUE(fs::exists(current));
  // The clock has not moved, so the new file may bear the old name; its content shows that it is a
  // fresh one.
  EXPECT_EQ(readFile(current), "new\n");
}

TEST_F(ZXUFileLoggerTest, HeldLinesAreWrittenTogetherAndCountTowardsTheLimit) {
  auto files = manager();
  auto logger = std::make_shared<ZXUFileLogger>(files);
  logger->setMaximumFileSize(100);
  logger->append(std::string(49, 'a'));
  const std::string first = logger->currentLogFilePath();
  // append() already creates the file but leaves it empty; the line reaches the disk with
  // writePending().
  EXPECT_EQ(readFile(first), "");
  logger->writePending();
  EXPECT_EQ(readFile(first), std::string(49, 'a') + "\n");

  // Both lines take 50 bytes with their line breaks, so reaching the limit of 100 exactly is
  // enough to roll, and the held line must be written before the file is closed.
  logger->append(std::string(49, 'b'));  // 100 bytes with the held line: the file rolls
  EXPECT_EQ(logger->currentLogFilePath(), "");
  settle();
  EXPECT_EQ(readGzip(first + ".gz"), std::string(49, 'a') + "\n" + std::string(49, 'b') + "\n");

  // Held lines whose file was deleted start a new one; nothing held is lost.
  logger->append("held");
  fs::remove_all(files->logsDirectory());
  logger->append("and the next");
  logger->writePending();
  EXPECT_EQ(readFile(logger->currentLogFilePath()), "held\nand the next\n");

  // A logger that goes away writes what it holds.
  const std::string current = logger->currentLogFilePath();
  // Not followed by writePending(), so only the logger's destruction can bring this line to the
  // disk.
  logger->append("last");
  logger.reset();
  EXPECT_EQ(readFile(current), "held\nand the next\nlast\n");
}

// Parsing depends on the form of the name: some prefix, a date, a time, an optional number and the
// ending .log or .log.gz. The prefix may be any application's and may contain a space, as "My App"
// does.
TEST(ZXUCompressingLogFileManager, ReadsItsOwnFileNamesOnly) {
  struct Case {
    const char* name;
    bool ours;
    int sequence;
    bool compressed;
  };
  const Case cases[] = {
      {"com.jw.campus 2026-01-05 08-00.log", true, 0, false},
      {"com.jw.campus 2026-01-05 08-00 12.log.gz", true, 12, true},
      {"My App 2026-01-05 08-00.log", true, 0, false},
      {"com.jw.campus 2026-01-05 08-00.log.gz.part", false, 0, false},
      {"config.json", false, 0, false},
      {"com.jw.campus 2026-01-05.log", false, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::chrono::system_clock::time_point created;
    // Starts at a value that no row expects, so a name without a number passes only if the parser
    // writes 0 itself.
    int sequence = -1;
    bool compressed = false;
    EXPECT_EQ(ZXUCompressingLogFileManager::parseLogFileName(c.name, &created, &sequence, &compressed),
              c.ours);
    // For a rejected name only the result counts; what the outputs then hold is left open.
    if (!c.ours) continue;
    // 1767600000 is 2026-01-05 08:00:00 UTC, the minute that every accepted name carries.
    EXPECT_EQ(std::chrono::system_clock::to_time_t(created), 1767600000);
    EXPECT_EQ(sequence, c.sequence);
    EXPECT_EQ(compressed, c.compressed);
  }
}

}  // namespace
