// One copy of the app on a sandbox, and a sandbox its user's alone.
#include "platform/files/SandboxLock.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/files/AtomicFile.h"
#include "platform/files/FileModes.h"
#include "platform/files/Sandbox.h"
#include "support/TempSandbox.h"

namespace fs = std::filesystem;
using plat::SandboxLock;

namespace {

mode_t modeOf(const std::string& path) {
  struct stat info {};
  EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
  return info.st_mode & 0777;
}

TEST(SandboxLockTest, AHeldSandboxIsRefusedNamingItAndItsHolderUntilTheHolderLetsGo) {
  TempSandbox sandbox;
  const std::string root = sandbox.path("app");  // not there yet: the lock makes it
  std::string failure;
  std::optional<SandboxLock> first = SandboxLock::acquire(root, &failure);
  ASSERT_TRUE(first) << failure;
  EXPECT_TRUE(fs::is_directory(root));

  EXPECT_FALSE(SandboxLock::acquire(root, &failure));
  EXPECT_NE(failure.find("the sandbox " + root + " is in use by another copy of the app"), std::string::npos)
      << failure;
  EXPECT_NE(failure.find("(process " + std::to_string(::getpid()) + ")"), std::string::npos) << failure;

  first.reset();
  failure.clear();
  EXPECT_TRUE(SandboxLock::acquire(root, &failure)) << failure;
}

TEST(SandboxLockTest, ALockFileLeftByACopyThatEndedHoldsNothing) {
  TempSandbox sandbox;
  const std::string root = sandbox.path("app");
  fs::create_directories(root);
  std::ofstream(fs::path(root) / SandboxLock::kFileName) << "999999\n";
  std::string failure;
  EXPECT_TRUE(SandboxLock::acquire(root, &failure)) << failure;
}

// The file-creation mask is the process's: the fixture puts back the one it found.
class SandboxPrivateTest : public ::testing::Test {
 protected:
  SandboxPrivateTest() : mask_(plat::fileCreationMask()) { plat::setFileCreationMask(022); }
  ~SandboxPrivateTest() override { plat::setFileCreationMask(mask_); }

  TempSandbox sandbox;

 private:
  mode_t mask_;
};

TEST_F(SandboxPrivateTest, APrivateSandboxIsClosedAndEveryFileAndFolderMadeInItIsItsUsersAlone) {
  ASSERT_EQ(::chmod(sandbox.root().c_str(), 0755), 0);
  std::string failure;
  ASSERT_TRUE(plat::Sandbox::makePrivate(&failure)) << failure;
  EXPECT_EQ(modeOf(sandbox.root()), 0700u);

  // Whatever mode a writer asks for, and whichever layer makes it.
  ASSERT_TRUE(plat::AtomicFile::write(sandbox.path("Library/Preferences/settings.plist"), "x", 0644));
  EXPECT_EQ(modeOf(sandbox.path("Library/Preferences/settings.plist")), 0600u);
  EXPECT_EQ(modeOf(sandbox.path("Library/Preferences")), 0700u);
  const std::string picture = plat::Sandbox::caches() + "/picture.png";
  std::ofstream(picture) << "x";
  EXPECT_EQ(modeOf(picture), 0600u);
  EXPECT_EQ(modeOf(plat::Sandbox::caches()), 0700u);
  // A file brought in from elsewhere is as private as one made here.
  const std::string outside = sandbox.path("outside.txt");
  std::ofstream(outside) << "x";
  ASSERT_EQ(::chmod(outside.c_str(), 0644), 0);
  std::error_code error;
  ASSERT_TRUE(plat::copyFile(outside, plat::Sandbox::documents() + "/brought.txt", error)) << error.message();
  EXPECT_EQ(modeOf(plat::Sandbox::documents() + "/brought.txt"), 0600u);

  // A process that is not private keeps the modes its writers ask for.
  plat::setFileCreationMask(022);
  ASSERT_TRUE(plat::AtomicFile::write(sandbox.path("shared.txt"), "x", 0644));
  EXPECT_EQ(modeOf(sandbox.path("shared.txt")), 0644u);
}

}  // namespace
