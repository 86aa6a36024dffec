/*
 * Exercises UserDefaults against a property list file in a sandbox folder and checks what reaches
 * the disk. Tests write through the shared store from standard(), then read the result through a
 * second UserDefaults opened on the same path, or through standard() again after resetStandard(),
 * so that the file has to supply the answer. Failed writes are provoked by putting a folder where
 * the file belongs, or by a child process running under a file size limit. Timed retries run on a
 * manual clock, which moves only when a test advances it.
 */
#include "platform/files/UserDefaults.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <thread>
#include <vector>

#include "platform/base/Object.h"
#include "platform/files/Bundle.h"
#include "support/ChildProcess.h"
#include "support/ManualClockFixture.h"
#include "support/RunMainUntil.h"
#include "support/TempSandbox.h"

namespace fs = std::filesystem;
using plat::UserDefaults;
using plat::Value;

namespace {

// One value of every kind a property list holds, nested kinds included.
Value everyKind() {
  // The values sit at the edges of their kinds. "big" is 2^63-1 and "huge" is 2^64-1, neither of
  // which a double can hold exactly, the string needs markup escaping and multi-byte text, and the
  // data starts with a zero byte that would end a C string.
  return Value::dictionary({
      {"bool", true},
      {"int", -42},
      {"big", std::numeric_limits<long long>::max()},
      {"huge", std::numeric_limits<unsigned long long>::max()},
      {"double", 2.5},
      {"string", "中文 and \"quotes\" & <tags>"},
      {"empty", ""},
      {"data", Value(plat::Data{0, 1, 2, 0xFF})},
      {"date", plat::Date{1767600000}},
      {"array", Value::array({1, "two", Value::array({3.5}), Value::dictionary({{"k", false}})})},
      {"dict", Value::dictionary({{"nested", Value::dictionary({{"deep", 7}})}, {"list", Value::array()}})},
  });
}

}  // namespace

class UserDefaultsTest : public TempSandboxTest {
 protected:
  // The path is worked out afresh on each call from the main bundle's identifier, so it changes
  // once a test sets another identifier.
  std::string file() const {
    return sandbox.path("Library/Preferences/" + plat::Bundle::main().bundleIdentifier() + ".plist");
  }
};

TEST_F(UserDefaultsTest, EveryPropertyListKindSurvivesAFreshInstance) {
  const auto values = everyKind();
  {
    // The inner block drops this handle before resetStandard() runs, so the test itself keeps no
    // reference to the first instance while the fresh one is read.
    auto defaults = UserDefaults::standard();
    for (const auto& [key, value] : values.dictionaryItems())
      ASSERT_TRUE(defaults->setObject(value, key)) << key;
    EXPECT_EQ(defaults->path(), file());
  }
  ASSERT_TRUE(fs::exists(file()));
  UserDefaults::resetStandard();
  auto fresh = UserDefaults::standard();
  for (const auto& [key, value] : values.dictionaryItems()) {
    EXPECT_EQ(fresh->objectForKey(key), value) << key << ": " << fresh->objectForKey(key);
  }
  // Comparing the whole dictionary also catches extra keys, which the loop over the expected ones
  // would pass over.
  EXPECT_EQ(fresh->dictionaryRepresentation(), values);
}

TEST_F(UserDefaultsTest, EveryChangeIsWrittenAtOnce) {
  auto defaults = UserDefaults::standard();
  EXPECT_TRUE(defaults->setObject("a", "one"));
  EXPECT_TRUE(defaults->setObject("b", "two"));
  EXPECT_TRUE(defaults->removeObject("one"));
  // Another store on the same file sees the state after the last change, without synchronize.
  UserDefaults reader(file());
  EXPECT_TRUE(reader.objectForKey("one").isNull());
  EXPECT_EQ(reader.stringForKey("two"), "b");
  // No temporary file is left beside it.
  std::size_t files = 0;
  // The count matters as much as the names: with an empty folder the loop body would not run and
  // nothing in it could fail.
  for (const auto& entry : fs::directory_iterator(fs::path(file()).parent_path())) {
    ++files;
    EXPECT_EQ(entry.path(), file());
  }
  EXPECT_EQ(files, 1u);
}

// A kill between making the new file and renaming it over the store leaves that file beside it:
// the next open removes it, and only it.
TEST_F(UserDefaultsTest, OpeningRemovesTheFilesAKilledWriteLeftBeside) {
  EXPECT_TRUE(UserDefaults::standard()->setObject("kept", "key"));
  // The shared instance has already opened its file. Dropping it makes the later standard() call
  // open the file again, and the clean-up happens on opening.
  UserDefaults::resetStandard();
  const fs::path folder = fs::path(file()).parent_path();
  const std::string name = fs::path(file()).filename().string();
  // A leftover is recognised by the store's own file name, then ".tmp-", then six characters. The
  // names below each miss one part: "short" has five characters, "other.plist" belongs to another
  // store, and ".unreadable" is the copy set aside from a damaged file.
  for (const std::string& leftover : std::vector<std::string>{name + ".tmp-a1B2c3", name + ".tmp-XXXXXX"})
    std::ofstream(folder / leftover) << "<plist>half";
  for (const std::string& other :
       std::vector<std::string>{name + ".tmp-short", "other.plist.tmp-a1B2c3", name + ".unreadable"})
    std::ofstream(folder / other) << "not ours";
  EXPECT_EQ(UserDefaults::standard()->stringForKey("key"), "kept");
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(folder))
    left.push_back(entry.path().filename().string());
  // Directory iteration has no set order, so the names are sorted first. The expected list relies
  // on the bundle identifier sorting before "other".
  std::ranges::sort(left);
  EXPECT_EQ(left, (std::vector<std::string>{name, name + ".tmp-short", name + ".unreadable",
                                            "other.plist.tmp-a1B2c3"}));
}

TEST_F(UserDefaultsTest, TypedReadsConvertAsThePlatformDoes) {
  auto defaults = UserDefaults::standard();
  EXPECT_TRUE(defaults->setObject("12abc", "text"));
  EXPECT_TRUE(defaults->setObject(3.75, "double"));
  EXPECT_TRUE(defaults->setObject(true, "yes"));
  EXPECT_TRUE(defaults->setObject("YES", "yesText"));
  EXPECT_TRUE(defaults->setObject(Value::array({1}), "array"));
  struct Case {
    const char* key;
    std::string string;
    long long integer;
    bool boolean;
    double real;
  };
  // Strings give their leading number, so "12abc" reads as 12, while "YES" is true as a boolean
  // yet 0 as a number. 3.75 is cut to 3, not rounded. An array read as a scalar answers just like
  // an absent key: empty, 0 and false.
  const Case cases[] = {
      {"text", "12abc", 12, true, 12}, {"double", "3.75", 3, true, 3.75}, {"yes", "1", 1, true, 1},
      {"yesText", "YES", 0, true, 0},  {"array", "", 0, false, 0},        {"absent", "", 0, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(defaults->stringForKey(c.key), c.string);
    EXPECT_EQ(defaults->integerForKey(c.key), c.integer);
    EXPECT_EQ(defaults->boolForKey(c.key), c.boolean);
    EXPECT_DOUBLE_EQ(defaults->doubleForKey(c.key), c.real);
  }
  EXPECT_EQ(defaults->arrayForKey("array"), Value::array({1}));
  EXPECT_TRUE(defaults->arrayForKey("text").isNull());
  EXPECT_TRUE(defaults->dictionaryForKey("array").isNull());
}

TEST_F(UserDefaultsTest, RefusesValuesAPropertyListCannotHold) {
  auto defaults = UserDefaults::standard();
  EXPECT_TRUE(defaults->setObject(1, "kept"));
  // A null inside a container is refused and setObject returns false, whereas a null given as the
  // value itself means removal and returns true.
  EXPECT_FALSE(defaults->setObject(Value::array({1, nullptr}), "withNull"));
  EXPECT_FALSE(defaults->setObject(Value(std::make_shared<plat::Object>()), "object"));
  EXPECT_TRUE(defaults->objectForKey("withNull").isNull());
  EXPECT_TRUE(defaults->setObject(Value(), "kept"));  // null removes
  EXPECT_TRUE(defaults->objectForKey("kept").isNull());
  UserDefaults reader(file());
  // An empty file view shows two things at once: the removal of "kept" was written, and neither
  // refused value was.
  EXPECT_TRUE(reader.dictionaryRepresentation().empty());
}

TEST_F(UserDefaultsTest, RegisteredDefaultsAnswerUntilAValueIsStoredAndAreNeverWritten) {
  auto defaults = UserDefaults::standard();
  defaults->registerDefaults(Value::dictionary({{"volume", 5}, {"name", "x"}}));
  EXPECT_EQ(defaults->integerForKey("volume"), 5);
  EXPECT_TRUE(defaults->setObject(9, "volume"));
  EXPECT_EQ(defaults->integerForKey("volume"), 9);
  EXPECT_TRUE(defaults->removeObject("volume"));
  // Registered values lie beneath the stored ones. "volume" reads 5, then 9 once stored, then 5
  // again when the stored value is removed.
  EXPECT_EQ(defaults->integerForKey("volume"), 5);
  EXPECT_EQ(defaults->dictionaryRepresentation(), Value::dictionary({{"volume", 5}, {"name", "x"}}));
  EXPECT_TRUE(defaults->setObject(1, "stored"));
  UserDefaults reader(file());
  // The second store has no registered values of its own, so it shows exactly what the file holds:
  // "stored" and neither of the registered keys.
  EXPECT_EQ(reader.dictionaryRepresentation(), Value::dictionary({{"stored", 1}}));
}

TEST_F(UserDefaultsTest, AnUnreadableFileIsKeptAsideAndTheStoreStartsEmpty) {
  fs::create_directories(fs::path(file()).parent_path());
  // The stream is a temporary, so it is flushed and closed at the end of this statement, before
  // the store opens the file.
  std::ofstream(file()) << "<plist><dict><key>broken";
  auto defaults = UserDefaults::standard();
  EXPECT_TRUE(defaults->dictionaryRepresentation().empty());
  EXPECT_TRUE(fs::exists(file() + ".unreadable"));
  EXPECT_TRUE(defaults->setObject(1, "k"));
  EXPECT_EQ(UserDefaults(file()).integerForKey("k"), 1);
}

TEST_F(UserDefaultsTest, AFailedWriteKeepsTheValueAndSynchronizeRetriesIt) {
  auto defaults = UserDefaults::standard();
  EXPECT_TRUE(defaults->setObject(1, "a"));
  // A folder in the file's place makes the replacing rename fail, whoever runs the test.
  fs::remove(file());
  fs::create_directories(file() + "/blocker");
  EXPECT_FALSE(defaults->setObject(2, "a"));
  // The value in memory moves on to 2 even though the write failed, and that is what synchronize
  // has to write later.
  EXPECT_EQ(defaults->integerForKey("a"), 2);
  plat::Error error;
  EXPECT_FALSE(defaults->synchronize(&error));
  EXPECT_EQ(error.domain, "NSPOSIXErrorDomain");
  fs::remove_all(file());
  // No setObject comes between the failure and this call, so a true answer and the 2 read below
  // must come from the value still waiting in memory.
  EXPECT_TRUE(defaults->synchronize());
  EXPECT_EQ(UserDefaults(file()).integerForKey("a"), 2);
}

TEST_F(UserDefaultsTest, AStoreLeftDirtyIsWrittenByItselfOnceTheDiskTakesItAgain) {
  // Set up before the store is used, so that its retry timer is placed on this clock and not on
  // real time.
  ManualClockScope time;
  auto defaults = UserDefaults::standard();
  fs::create_directories(file() + "/blocker");
  EXPECT_FALSE(defaults->setObject("kept", "a"));
  // Reaches the first retry while the folder is still in the way, so that this try fails too and a
  // further one must be scheduled.
  time.advance(UserDefaults::kRetryDelay);
  EXPECT_FALSE(fs::is_regular_file(file()));
  fs::remove_all(file());
  // Each failed try waits longer, up to the longest gap: within it the store is written.
  time.advance(UserDefaults::kLongestRetryDelay);
  EXPECT_EQ(UserDefaults(file()).stringForKey("a"), "kept");
  // Once the write succeeds the retrying stops, and no timer is left behind.
  EXPECT_EQ(time.clock().pendingTimers(), 0u);
}

// The child of OnAFullDiskOnlyWhatReachedTheFileAnswersSaved, this program run again: its files
// may not grow past 16 KB; it writes a hundred values to the store it is given and says on one
// line which of them the store answered saved.
constexpr const char* kFullDiskStoreVariable = "CAMPUS_FULL_DISK_STORE";
// A hundred values of 400 characters come to 40,000 bytes, against a limit of 16,384 per file.
// Some writes must therefore fail, while the early ones fit.
constexpr int kFullDiskWrites = 100;

TEST(UserDefaultsFullDiskChild, WritesAHundredValues) {
  const char* store = std::getenv(kFullDiskStoreVariable);
  if (!store) GTEST_SKIP() << "runs only as the child of OnAFullDiskOnlyWhatReachedTheFileAnswersSaved";
  ManualClockScope time;  // the store's retries wait on it and never fire
  // By default this signal ends the process when a file outgrows the limit. Ignored, it leaves the
  // write call to fail with an error, which the store can report.
  std::signal(SIGXFSZ, SIG_IGN);
  // Both the soft and the hard limit are lowered, and an unprivileged process cannot raise the
  // hard one again. That is why this runs in a child and not in the test process itself.
  const rlimit limit{16 * 1024, 16 * 1024};
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
  const auto defaults = std::make_shared<UserDefaults>(store);
  std::string said;
  for (int i = 0; i < kFullDiskWrites; ++i)
    said += defaults->setObject(std::string(400, 'x'), "key" + std::to_string(i)) ? '1' : '0';
  std::printf("saved: %s\n", said.c_str());
  // Output that goes to a file is held in a buffer, so without the flush the parent could wait in
  // vain for the line.
  std::fflush(stdout);
}

// The store on a disk that fills up: a child process whose files may not grow past a limit
// writes a hundred values; every "saved" must still be there for the next start.
TEST_F(UserDefaultsTest, OnAFullDiskOnlyWhatReachedTheFileAnswersSaved) {
  constexpr int kWrites = kFullDiskWrites;
  // Runs this same test binary again through Linux's /proc, with a filter that selects the child
  // test alone. The variable both hands over the store's path and keeps that test from skipping
  // itself.
  ChildProcess child("/proc/self/exe", {"--gtest_filter=UserDefaultsFullDiskChild.WritesAHundredValues"},
                     {{kFullDiskStoreVariable, file()}}, sandbox.path("full-disk-child.log"));
  ASSERT_TRUE(child.started());
  const auto line = child.waitForLine("saved: ", std::chrono::seconds(60));
  child.stop();
  ASSERT_TRUE(line) << "the child said nothing of its writes";
  // 7 is the length of "saved: ". What follows is one digit per write, in key order.
  const std::string said = line->substr(line->find("saved: ") + 7);
  // The loop below indexes this string up to kWrites, so a short line has to stop the test here.
  ASSERT_EQ(said.size(), static_cast<std::size_t>(kWrites)) << said;
  const UserDefaults restarted(file());
  int saved = 0;
  for (int i = 0; i < kWrites; ++i) {
    // Writes answered '0' are passed over: the promise checked here covers only those answered as
    // saved.
    if (said[i] != '1') continue;
    ++saved;
    EXPECT_EQ(restarted.stringForKey("key" + std::to_string(i)).size(), 400u) << i;
  }
  // Both bounds are needed. With nothing saved the loop would have checked nothing, and with
  // everything saved the limit would not have been reached.
  EXPECT_GT(saved, 0);
  EXPECT_LT(saved, kWrites);
}

TEST_F(UserDefaultsTest, ConcurrentWritersLoseNothing) {
  auto defaults = UserDefaults::standard();
  std::vector<std::thread> writers;
  for (int t = 0; t < 4; ++t) {
    // The thread number is captured by value because the loop changes t while the thread may still
    // be starting.
    writers.emplace_back([&, t] {
      for (int i = 0; i < 10; ++i)
        EXPECT_TRUE(defaults->setObject(i, "w" + std::to_string(t) + "-" + std::to_string(i)));
    });
  }
  for (auto& w : writers)
    w.join();
  // Four threads with ten keys of their own make 40 distinct keys, so an update lost between two
  // writers shows up as a smaller count.
  EXPECT_EQ(UserDefaults(file()).dictionaryRepresentation().size(), 40u);
}

TEST_F(UserDefaultsTest, TheStandardStoreFollowsTheBundleIdentifier) {
  plat::Bundle::main().setBundleIdentifier("org.example.other");
  // The path follows the identifier at the time the shared store is made, so the old instance must
  // go before the new name can take effect.
  UserDefaults::resetStandard();
  EXPECT_TRUE(UserDefaults::standard()->setObject(1, "k"));
  EXPECT_TRUE(fs::exists(sandbox.path("Library/Preferences/org.example.other.plist")));
}
