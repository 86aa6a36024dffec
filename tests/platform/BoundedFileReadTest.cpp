// A file named from outside is read only when it is a regular file within its bound.
#include "platform/files/BoundedFileRead.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "support/TempSandbox.h"

TEST(BoundedFileRead, OnlyARegularFileWithinTheBoundIsRead) {
  TempSandbox sandbox;
  std::ofstream(sandbox.path("ten"), std::ios::binary) << "0123456789";
  ASSERT_EQ(::mkfifo(sandbox.path("pipe").c_str(), 0600), 0);
  struct Case {
    std::string path;
    std::size_t bound;
    std::optional<std::string> content;
    plat::BoundedReadFailure failure;
  };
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
