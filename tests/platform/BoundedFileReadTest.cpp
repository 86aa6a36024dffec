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
