#include "platform/files/FileNames.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/TempSandbox.h"

namespace fs = std::filesystem;

TEST(FileNames, PlainFileNamesCannotLeaveTheirFolder) {
  for (const std::string_view name : {"a.txt", "..a", "a..b"})
    EXPECT_TRUE(plat::isPlainFileName(name)) << name;
  using namespace std::string_view_literals;
  for (const std::string_view name : {""sv, "."sv, ".."sv, "a/b"sv, "a\\b"sv, "a\0b"sv})
    EXPECT_FALSE(plat::isPlainFileName(name)) << name;
}

// Documents/out is a link to a folder beside Documents, Documents/file.lnk a link to a file there.
class FolderCheck : public TempSandboxTest {
 protected:
  void SetUp() override {
    fs::create_directories(sandbox.path("Documents/sub"));
    fs::create_directories(sandbox.path("beside"));
    std::ofstream(sandbox.path("beside/secret.txt")) << "secret";
    std::ofstream(sandbox.path("Documents/sub/page.html")) << "page";
    fs::create_directory_symlink(sandbox.path("beside"), sandbox.path("Documents/out"));
    fs::create_symlink(sandbox.path("beside/secret.txt"), sandbox.path("Documents/file.lnk"));
    fs::create_directory_symlink(sandbox.path("Documents"), sandbox.path("docs.lnk"));
  }
};

TEST_F(FolderCheck, PathsAreJudgedByWhatTheyResolveTo) {
  const std::string docs = sandbox.path("Documents");
  const struct {
    std::string path;
    bool inside;
  } cases[] = {
      {docs + "/sub/page.html", true},
      {docs + "/sub/not-yet/new.bin", true},  // not there yet: judged by its existing parent
      {docs + "/sub/../sub/page.html", true},
      {sandbox.path("docs.lnk/sub/page.html"), true},  // a link to the folder leads into it
      {docs + "/out/secret.txt", false},               // a folder link out of it
      {docs + "/out/new.bin", false},                  // ... also for a file not there yet
      {docs + "/file.lnk", false},                     // a file link out of it
      {docs + "/sub/../../beside/secret.txt", false},
      {docs + "/sub/missing/../../../beside/secret.txt", false},
      {docs + "-other/x", false},  // a sibling sharing the folder's name as a prefix
      {docs, false},               // the folder itself
      {docs + "/", false},
      {"", false},
      {docs + std::string("/a\0b", 4), false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(plat::isInsideFolder(c.path, docs), c.inside) << c.path;
  EXPECT_TRUE(plat::isInsideFolder(docs + "/", docs, true));
  EXPECT_TRUE(plat::isInsideFolder(docs + "/sub/page.html", sandbox.path("docs.lnk")));
  EXPECT_FALSE(plat::isInsideFolder(docs + "/sub/page.html", ""));
}

TEST_F(FolderCheck, ResolvedPathsFollowLinksAndFoldDots) {
  EXPECT_EQ(plat::resolvedPath(sandbox.path("Documents/out/secret.txt")),
            fs::canonical(sandbox.path("beside/secret.txt")));
  EXPECT_EQ(plat::resolvedPath(sandbox.path("Documents/sub/x/../y")),
            fs::canonical(sandbox.path("Documents/sub")) / "y");
  EXPECT_FALSE(plat::resolvedPath(""));
}
