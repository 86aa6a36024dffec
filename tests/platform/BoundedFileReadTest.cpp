// A file named from outside is read only when it is a regular file within its bound.
#include "platform/files/BoundedFileRead.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "support/TempSandbox.h"

TEST(BoundedFileRead, OnlyARegularFileWithinTheBoundIsRead) {
  TempSandbox sandbox;
  std::ofstream(sandbox.path("ten"), std::ios::binary) << "0123456789";
  // Nothing ever opens this pipe for writing, so a plain blocking open for reading would wait
  // forever.
  ASSERT_EQ(::mkfifo(sandbox.path("pipe").c_str(), 0600), 0);
  struct Case {
    std::string path;
    std::size_t bound;
    std::optional<std::string> content;
    // Compared only where no content is expected; a case that reads leaves it as {}.
    plat::BoundedReadFailure failure;
  };
  // The bound is inclusive: ten bytes pass a bound of 10, while a bound of 9 refuses the whole
  // file rather than returning its first nine bytes.
  const Case cases[] = {
      {sandbox.path("ten"), 10, "0123456789", {}},
      {sandbox.path("ten"), 9, std::nullopt, plat::BoundedReadFailure::TooLarge},
      {sandbox.path("missing"), 10, std::nullopt, plat::BoundedReadFailure::NotFound},
      // Neither hangs waiting for a writer nor reads without end.
      {sandbox.path("pipe"), 10, std::nullopt, plat::BoundedReadFailure::NotRegular},
      {"/dev/zero", 10, std::nullopt, plat::BoundedReadFailure::NotRegular},
      {sandbox.root(), 10, std::nullopt, plat::BoundedReadFailure::NotRegular},
  };
  for (const auto& c : cases) {
    const auto read = plat::readRegularFile(c.path, c.bound);
    EXPECT_EQ(read.content, c.content) << c.path;
    if (!c.content) {
      EXPECT_EQ(read.failure, c.failure) << c.path;
    }
  }
}

TEST(BoundedFileRead, APrefixReadTakesTheStartOfALongFileAndSaysItWasCut) {
  TempSandbox sandbox;
  std::ofstream(sandbox.path("ten"), std::ios::binary) << "0123456789";
  ASSERT_EQ(::mkfifo(sandbox.path("pipe").c_str(), 0600), 0);
  // Where a whole read would fail as too large, a prefix read succeeds: a bound of 4 gives "0123"
  // with cut set. A bound of 10 takes all ten bytes, and cut stays false because nothing is left
  // over.
  const auto start = plat::readRegularFilePrefix(sandbox.path("ten"), 4);
  EXPECT_EQ(start.content, "0123");
  EXPECT_TRUE(start.cut);
  const auto whole = plat::readRegularFilePrefix(sandbox.path("ten"), 10);
  EXPECT_EQ(whole.content, "0123456789");
  EXPECT_FALSE(whole.cut);
  const auto pipe = plat::readRegularFilePrefix(sandbox.path("pipe"), 4);
  EXPECT_FALSE(pipe.content);
  EXPECT_EQ(pipe.failure, plat::BoundedReadFailure::NotRegular);
}

// Only a file of the app's own folders is read: a symbolic link that leads out of them reads
// nothing, whichever folder on the way is the link, and one that stays inside reads its target.
// Putting a file up for opening links it, never copies it, with the same checks.
TEST(BoundedFileRead, ALinkOutOfTheAppsFoldersReadsNothing) {
  namespace fs = std::filesystem;
  TempSandbox sandbox;
  // The outside folder is a sibling whose name begins with the sandbox's full path, so a check
  // that merely compares the start of the strings would take it for a folder inside.
  const fs::path outside = fs::path(sandbox.root()).string() + "-outside";
  fs::create_directories(outside);
  std::ofstream(outside / "secret.txt", std::ios::binary) << "secret";
  std::ofstream(sandbox.path("notes-inside.txt"), std::ios::binary) << "inside";
  fs::create_directories(sandbox.path("Documents"));
  fs::create_symlink(outside / "secret.txt", sandbox.path("Documents/notes.txt"));
  fs::create_symlink(outside, sandbox.path("Documents/folder"));
  fs::create_symlink(sandbox.path("notes-inside.txt"), sandbox.path("Documents/same.txt"));
  ASSERT_EQ(::mkfifo(sandbox.path("pipe").c_str(), 0600), 0);
  // This link stays inside the sandbox, so it passes the folder check and must be refused for what
  // it leads to: NotRegular, not OutsideApp.
  fs::create_symlink(sandbox.path("pipe"), sandbox.path("Documents/pipe.txt"));
  struct Case {
    std::string path;
    std::optional<std::string> content;
    plat::BoundedReadFailure failure;
  };
  // The outside file is reached four ways: by a link to the file, through a linked folder, by
  // climbing with "..", and by its own absolute path. The first ".." only undoes Documents; the
  // second leaves the sandbox.
  const Case cases[] = {
      {sandbox.path("Documents/notes.txt"), std::nullopt, plat::BoundedReadFailure::OutsideApp},
      {sandbox.path("Documents/folder/secret.txt"), std::nullopt, plat::BoundedReadFailure::OutsideApp},
      {sandbox.path("Documents/../../" + fs::path(outside).filename().string() + "/secret.txt"), std::nullopt,
       plat::BoundedReadFailure::OutsideApp},
      {(outside / "secret.txt").string(), std::nullopt, plat::BoundedReadFailure::OutsideApp},
      {sandbox.path("Documents/pipe.txt"), std::nullopt, plat::BoundedReadFailure::NotRegular},
      {sandbox.path("Documents/same.txt"), "inside", {}},
  };
  for (const auto& c : cases) {
    // Both reads must give the same verdict. The bound of 100 is far above the six bytes of either
    // text, so size never decides a case.
    for (const bool prefix : {false, true}) {
      const auto read =
          prefix ? plat::readRegularFilePrefix(c.path, 100) : plat::readRegularFile(c.path, 100);
      EXPECT_EQ(read.content, c.content) << c.path;
      if (!c.content) {
        EXPECT_EQ(read.failure, c.failure) << c.path;
      }
    }
    plat::BoundedReadFailure failure{};
    const auto placed = plat::linkForOpening(c.path, sandbox.path("tmp/open/1"), "shown.txt", &failure);
    EXPECT_EQ(placed.has_value(), c.content.has_value()) << c.path;
    if (!c.content) {
      EXPECT_EQ(failure, c.failure) << c.path;
    }
  }
  const auto placed =
      plat::linkForOpening(sandbox.path("Documents/same.txt"), sandbox.path("tmp/open/2"), "a.txt");
  ASSERT_TRUE(placed);
  struct stat original {
  }, shown{};
  // stat follows links and lstat does not, so equal inode numbers mean the placed entry is itself
  // a hard link to notes-inside.txt. A symbolic link or a copy would show an inode of its own.
  ASSERT_EQ(::stat(sandbox.path("notes-inside.txt").c_str(), &original), 0);
  ASSERT_EQ(::lstat(placed->c_str(), &shown), 0);
  EXPECT_EQ(shown.st_ino, original.st_ino) << "a link, not a copy";
  // This folder lies beside the sandbox, not in it, so the test removes it itself.
  fs::remove_all(outside);
}
