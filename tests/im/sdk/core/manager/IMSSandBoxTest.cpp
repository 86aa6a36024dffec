// The per-user folders per environment, and the server clock offset.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <thread>

#include "container/KQPBundle.h"
#include "container/KQPWendel.h"
#include "im/sdk/core/manager/IMSSandBox.h"
#include "im/sdk/core/manager/ServerTime.h"
#include "platform/dispatch/ManualClock.h"
#include "platform/files/Bundle.h"
#include "platform/notify/NotificationCenter.h"
#include "support/ManualClockFixture.h"
#include "support/TempSandbox.h"

namespace fs = std::filesystem;

namespace {

// Runs each case against a temporary folder tree, so the expected paths are built with
// sandbox.path() rather than taken from the real user folders.
class IMSSandBoxTest : public TempSandboxTest {
 protected:
  // The environment provider is static, so it outlives a test. The first test installs a lambda
  // that refers to its loop variable, and clearing it here keeps a later test from calling that
  // lambda.
  ~IMSSandBoxTest() override { IMSSandBox::setEnvironmentProvider(nullptr); }
};

TEST_F(IMSSandBoxTest, PlacesEachUserPerEnvironmentUnderDocumentsCachesAndTemporary) {
  struct Case {
    long environment;
    const char* domain;
  };
  // Environment 8 gives the bare domain, while other numbers are appended to it: 5 ends in ".v8.5"
  // and 16 in ".v8.16". The user id then follows as a folder of its own.
  for (const Case& c : {Case{8, "com.vesk.im.sandbox.v8"}, Case{5, "com.vesk.im.sandbox.v8.5"},
                        Case{16, "com.vesk.im.sandbox.v8.16"}}) {
    IMSSandBox::setEnvironmentProvider([&] { return c.environment; });
    const IMSSandBox box(IMSSandBox::kDomainLabel, "42");
    const std::string user = std::string(c.domain) + "/42";
    EXPECT_EQ(box.domain(), c.domain);
    EXPECT_EQ(box.uid(), "42");
    EXPECT_EQ(box.docPath(), sandbox.path("Documents/" + user));
    EXPECT_EQ(box.cachePath(), sandbox.path("Library/Caches/" + user));
    EXPECT_EQ(box.tmpPath(), sandbox.path("tmp/" + user));
    EXPECT_EQ(box.audioPath(), box.docPath() + "/audio");
    EXPECT_EQ(box.filePath(), box.docPath() + "/file");
    EXPECT_EQ(box.pictureDirectory(), box.docPath() + "/pic");
    EXPECT_EQ(box.thumbPictureDirectory(), box.docPath() + "/pic/thumb");
    EXPECT_EQ(box.groupAvatarDirectory(), box.docPath() + "/pic/grpAvatar");
    // Correct strings are not enough: callers write into these folders straight away, so each must
    // already exist on disk. The picture folder is covered through its two subfolders.
    for (const std::string& folder :
         {box.docPath(), box.cachePath(), box.tmpPath(), box.audioPath(), box.filePath(),
          box.thumbPictureDirectory(), box.groupAvatarDirectory()}) {
      EXPECT_TRUE(fs::is_directory(folder)) << folder;
    }
  }
  // An environment given as third argument sets the suffix directly, here ".1".
  EXPECT_EQ(IMSSandBox(IMSSandBox::kDomainLabel, "7", 1).domain(), "com.vesk.im.sandbox.v8.1");
}

TEST_F(IMSSandBoxTest, TakesTheEnvironmentFromTheContainersConfiguration) {
  // No provider is installed in this test, so the number has to come from "env" in the bundled
  // configuration; 5 leads to the ".v8.5" folder.
  plat::Bundle::main().setResourcePath(sandbox.path("bundle"));
  fs::create_directories(sandbox.path("bundle/wendel/zh-CN/app"));
  std::ofstream(sandbox.path("bundle/wendel/zh-CN/app/config.json")) << R"({"stage": "dev", "env": 5})";
  // Both classes keep what they have loaded. They are reset after the file is written so that the
  // next sandbox reads this configuration and not an earlier one.
  KQPBundle::reset();
  KQPWendel::resetConfiguration();
  EXPECT_EQ(IMSSandBox(IMSSandBox::kDomainLabel, "42").docPath(),
            sandbox.path("Documents/com.vesk.im.sandbox.v8.5/42"));
  // Reset once more, or the configuration with environment 5 would stay loaded for the tests that
  // follow in the same process.
  KQPBundle::reset();
  KQPWendel::resetConfiguration();
}

TEST_F(IMSSandBoxTest, RecreatesDeletedFoldersAndEmptiesOnlyTheGroupAvatarsOnCreation) {
  const IMSSandBox first(IMSSandBox::kDomainLabel, "42", 8);
  std::ofstream(first.filePath() + "/kept.txt") << "x";
  std::ofstream(first.groupAvatarDirectory() + "/thumbnail9.jpg") << "x";

  // This removes "pic" with both of its subfolders. The box was built before the removal, so the
  // checks below show that asking for a path makes the folder again.
  fs::remove_all(first.pictureDirectory());
  EXPECT_TRUE(fs::is_directory(first.pictureDirectory()));
  EXPECT_TRUE(fs::is_directory(first.thumbPictureDirectory()));

  // A second box for the same user and environment shares the first one's folders, so files the
  // user has received must survive its creation.
  const IMSSandBox second(IMSSandBox::kDomainLabel, "42", 8);
  EXPECT_TRUE(fs::exists(second.filePath() + "/kept.txt"));
  EXPECT_TRUE(fs::is_directory(second.groupAvatarDirectory()));
  EXPECT_TRUE(fs::is_empty(second.groupAvatarDirectory()));
}

TEST_F(IMSSandBoxTest, TouchCreatesMissingParentsAndReportsWhatCannotBeMade) {
  EXPECT_TRUE(IMSSandBox::touch(sandbox.path("a/b/c")));
  EXPECT_TRUE(fs::is_directory(sandbox.path("a/b/c")));
  // Touching a folder that is already there counts as success, so callers need not check first.
  EXPECT_TRUE(IMSSandBox::touch(sandbox.path("a/b/c")));
  // A regular file in the place of a parent folder cannot be passed through, which makes the next
  // call return false.
  std::ofstream(sandbox.path("file")) << "x";
  EXPECT_FALSE(IMSSandBox::touch(sandbox.path("file/below")));
}

// ServerTime is one instance for the whole process. It is reset before and after each test so that
// an offset learnt in one does not shift the answers of another.
class ServerTimeTest : public ManualClockTest {
 protected:
  ServerTimeTest() {
    ServerTime::resetInstance();
    // This is 1,000,100.9 s. The fraction shows that the device time is cut to whole seconds,
    // giving 1000100 and not 1000101.
    time.clock().setWallTime(std::chrono::system_clock::time_point(std::chrono::milliseconds(1000100900)));
  }
  ~ServerTimeTest() override { ServerTime::resetInstance(); }
};

TEST_F(ServerTimeTest, AnswersServerSecondsFromTheOffsetLearntAtSignIn) {
  EXPECT_EQ(ServerTime::time(), 1000100u);  // before any sign-in: the device time
  ServerTime::setServerTime(1000000);
  // The offset is device time minus server time: 1000100 - 1000000 = 100. One second later the
  // answer is 1000001.
  EXPECT_EQ(ServerTime::offset(), 100);
  time.advance(std::chrono::seconds(1));
  EXPECT_EQ(ServerTime::time(), 1000001u);

  // A device clock behind the server gives a negative offset.
  ServerTime::setServerTime(1000111);
  // The device now stands at 1000101 whole seconds, so 1000101 - 1000111 = -10. The offset has to
  // be signed for this.
  EXPECT_EQ(ServerTime::offset(), -10);
  EXPECT_EQ(ServerTime::time(), 1000111u);
}

TEST_F(ServerTimeTest, TheServersTimeGoesOnFromWhenItArrivedWhenTheDeviceClockIsMoved) {
  TempSandbox sandbox;  // a fresh notification centre
  ServerTime::setServerTime(1000000);
  // The device clock jumps back an hour and later forward a day, with 5 s really passing after
  // each jump. Just those 10 s may be added to the learnt 1000000.
  for (const auto moved : {std::chrono::seconds(-3600), std::chrono::seconds(86400)}) {
    time.clock().setWallTime(time.clock().now() + moved);
    plat::NotificationCenter::defaultCenter()->post(ServerTime::kSystemClockDidChangeNotification);
    time.advance(std::chrono::seconds(5));
  }
  EXPECT_EQ(ServerTime::time(), 1000010u);
  // Handling the clock notifications must not register further observers; one remains after two
  // posts.
  EXPECT_EQ(plat::NotificationCenter::defaultCenter()->observerCount(), 1u);
}

// Each sign-in learns a server time 1,000 s past the last one while the boot clock moves 1 s, so
// every sound answer is a learnt time carried on for 0 or 1 s; an answer that took one sign-in's
// time with another's boot mark, or carried a time on from a moment it did not read, is off that.
TEST_F(ServerTimeTest, AReaderRacingSignInsSeesOneLearntTimeCarriedOnFromItsArrival) {
  constexpr std::uint64_t kBase = 2000000000;
  constexpr std::uint64_t kLearns = 100000;
  ServerTime::setServerTime(kBase);
  std::atomic<bool> done{false};
  std::thread signIns([&] {
    for (std::uint64_t i = 1; i <= kLearns; ++i) {
      // The clock moves before the new time is learnt, so a reader can meet the old time carried
      // on by 1 s, but not by 2.
      time.clock().pass(std::chrono::seconds(1));
      ServerTime::setServerTime(kBase + i * 1000);
    }
    done = true;
  });
  std::uint64_t reads = 0;
  std::uint64_t torn = 0;
  std::uint64_t previous = kBase;
  while (!done.load()) {
    const std::uint64_t now = ServerTime::time();
    ++reads;
    // After the third sign-in a sound answer is kBase + 3000, or kBase + 3001 once the clock has
    // passed; remainders above 1 and steps backwards are counted. Counting instead of asserting in
    // the loop gives one message for the whole race.
    if (now < previous || (now - kBase) % 1000 > 1) ++torn;
    previous = now;
  }
  // Joining first makes the last sign-in visible, so the final answer is exact: kBase +
  // 100,000,000.
  signIns.join();
  EXPECT_EQ(torn, 0u) << "of " << reads << " reads";
  EXPECT_EQ(ServerTime::time(), kBase + kLearns * 1000);
}

}  // namespace
