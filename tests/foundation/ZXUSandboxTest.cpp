#include "foundation/ZXUSandbox.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "foundation/ZXUBundlePaths.h"
#include "foundation/ZXUFileHelpers.h"
#include "platform/base/Error.h"
#include "platform/files/Bundle.h"
#include "platform/files/Sandbox.h"
#include "support/TempSandbox.h"

namespace fs = std::filesystem;

namespace {

class ZXUSandboxTest : public TempSandboxTest {
 protected:
  void SetUp() override { ZXUSandbox::resetShared(); }
  void TearDown() override { ZXUSandbox::resetShared(); }
  std::string documents() const { return plat::Sandbox::documents(); }
};

TEST_F(ZXUSandboxTest, SharedInstanceAnswersThePlainFolders) {
  auto shared = ZXUSandbox::sharedInstance();
  EXPECT_EQ(shared, ZXUSandbox::sharedInstance());
  EXPECT_EQ(shared->docPath(), documents());
  EXPECT_EQ(shared->docInboxPath(), documents() + "/Inbox");
  EXPECT_EQ(shared->libPrefPath(), documents() + "/Preferences");
  EXPECT_EQ(shared->libPath(), plat::Sandbox::library());
  EXPECT_EQ(shared->libCachePath(), plat::Sandbox::caches());
  EXPECT_EQ(shared->tmpPath(), plat::Sandbox::temporary());
  EXPECT_EQ(shared->appPath(), plat::Bundle::main().bundlePath());
}

TEST_F(ZXUSandboxTest, ModuleSandboxesAddDomainAndUser) {
  struct Case {
    const char* name;
    std::optional<std::string> domain;
    std::optional<std::string> user;
    std::string expected;  // below the documents folder
    bool created;
  };
  const Case cases[] = {
      {"domain and user", "rar.od.irodov.forum", "1234", "/rar.od.irodov.forum/1234", true},
      {"empty user", "com.vqj.uc", "", "/com.vqj.uc", true},
      {"no user", "com.vqj.plain", std::nullopt, "", false},
      {"no domain", std::nullopt, "77", "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto sandbox = ZXUSandbox::sandboxWithDomain(c.domain, c.user);
    ASSERT_NE(sandbox, nullptr);
    EXPECT_EQ(sandbox->docPath(), documents() + c.expected);
    EXPECT_TRUE(fs::is_directory(documents() + c.expected));
    if (!c.created) {
      EXPECT_FALSE(fs::exists(documents() + "/" + c.domain.value_or("x")));
    }
    EXPECT_EQ(sandbox->libCachePath(), plat::Sandbox::caches() + c.expected);
    EXPECT_EQ(sandbox->libPrefPath(), documents() + "/Preferences" + c.expected);
    EXPECT_NE(sandbox, ZXUSandbox::sharedInstance());
  }
  // The bundle is read-only: its module form is answered but not created.
  auto forum = ZXUSandbox::sandboxWithDomain("rar.od.irodov.forum", "1234");
  EXPECT_EQ(forum->appPath(), plat::Bundle::main().bundlePath() + "/rar.od.irodov.forum/1234");
  EXPECT_FALSE(fs::exists(forum->appPath()));
}

TEST_F(ZXUSandboxTest, ComponentsThatLeaveTheirFolderAreRefused) {
  const std::pair<std::string, std::string> cases[] = {
      {"..", "1"},  {".", "1"},          {"a/b", "1"},
      {"ok", ".."}, {"ok", "../../etc"}, {"ok", std::string("a\0b", 3)},
  };
  for (const auto& [domain, user] : cases) {
    SCOPED_TRACE(domain + " " + user);
    plat::Error error;
    EXPECT_EQ(ZXUSandbox::sandboxWithDomain(domain, user, &error), nullptr);
    EXPECT_EQ(error.domain, ZXUSandbox::kErrorDomain);
    EXPECT_EQ(error.code, ZXUSandbox::kErrorInvalidComponent);
  }
  auto sandbox = ZXUSandbox::sandboxWithDomain("com.vqj.uc", "42");
  EXPECT_FALSE(sandbox->setUniqueUserName(".."));
  EXPECT_EQ(sandbox->uniqueUserName(), "42");
  EXPECT_EQ(sandbox->docPath(), documents() + "/com.vqj.uc/42");
}

TEST_F(ZXUSandboxTest, APathIsKeptFromItsFirstRequest) {
  auto sandbox = ZXUSandbox::sandboxWithDomain("com.vqj.uc", std::nullopt);
  EXPECT_EQ(sandbox->docPath(), documents());
  sandbox->setUniqueUserName("9");
  EXPECT_EQ(sandbox->docPath(), documents());                                   // kept
  EXPECT_EQ(sandbox->tmpPath(), plat::Sandbox::temporary() + "/com.vqj.uc/9");  // derived now
  sandbox->setDocPath("/elsewhere");
  EXPECT_EQ(sandbox->docPath(), "/elsewhere");
  EXPECT_EQ(sandbox->domainPathWithOriginPath(""), "");
}

TEST_F(ZXUSandboxTest, TouchMakesMissingFolders) {
  const std::string nested = sandbox.path("a/b/c");
  EXPECT_TRUE(ZXUSandbox::touch(nested));
  EXPECT_TRUE(fs::is_directory(nested));
  EXPECT_TRUE(ZXUSandbox::touch(nested));
  std::ofstream(sandbox.path("file")) << "x";
  EXPECT_TRUE(ZXUSandbox::touch(sandbox.path("file")));
  EXPECT_FALSE(ZXUSandbox::touch(sandbox.path("file/below")));
}

TEST_F(ZXUSandboxTest, BundlePathsFollowTheSandbox) {
  EXPECT_EQ(zxu_documentsDirectory(), documents());
  EXPECT_EQ(zxu_directory(ZXUDocumentDirectory), documents());
  EXPECT_EQ(zxu_cachesDirectory(), plat::Sandbox::caches());
  EXPECT_EQ(zxu_directory(ZXULibraryDirectory), plat::Sandbox::library());
  EXPECT_EQ(zxu_directory(99), "");
  EXPECT_EQ(zxu_tmpDirectory(), plat::Sandbox::temporary());
  EXPECT_EQ(zxu_homeDirectory(), sandbox.root());
  EXPECT_EQ(zxu_binaryPath(), sandbox.root() + "/campus.app/campus");
  EXPECT_EQ(zxu_codeResourcesPath(), sandbox.root() + "/campus.app/_CodeSignature/CodeResources");
}

TEST_F(ZXUSandboxTest, ImageResourcePathsWithAndWithoutRetinaMark) {
  const std::string resources = sandbox.path("resources");
  fs::create_directories(resources);
  plat::Bundle::main().setResourcePath(resources);
  struct Case {
    std::string name;
    bool retina;
    std::string expected;  // "" for none
  };
  const Case cases[] = {
      {"icon@2x.png", false, "icon.png"},
      {"icon@2x.png", true, "icon@2x.png"},
      {"icon.png", true, "icon@2x.png"},
      {"ICON@2X.png", true, "ICON@2x.png"},
      {"a@2x@2x.png", false, "a@2x.png"},
      {"icon", true, ""},
      {"", false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(zxu_imageFilePathByName(c.name, c.retina),
              c.expected.empty() ? "" : resources + "/" + c.expected);
  }
  EXPECT_EQ(zxu_imageFilePathByFileName("x", "", false), "");
  EXPECT_TRUE(zxu_isRetinaFilePath("/a/b/Icon@2X.png"));
  EXPECT_FALSE(zxu_isRetinaFilePath("/a@2x/b/icon.png"));

  std::ofstream(resources + "/only@2x.png") << "png";
  std::ofstream(resources + "/both@2x.png") << "png";
  std::ofstream(resources + "/both.png") << "png";
  EXPECT_TRUE(zxu_isRetinaImageFileOnly("only.png"));
  EXPECT_TRUE(zxu_isRetinaImageFileOnly("only@2x.png"));
  EXPECT_FALSE(zxu_isRetinaImageFileOnly("both.png"));
  EXPECT_FALSE(zxu_isRetinaImageFileOnly("none.png"));
  EXPECT_FALSE(zxu_isImageFilePathScaleType(resources + "/both.png", 2));
  EXPECT_EQ(zxu_imageFilePathByNameScaleType("both.png", 2), "");
}

TEST_F(ZXUSandboxTest, FilesOfTenBytesOrLessCountAsAbsent) {
  const std::pair<std::size_t, bool> cases[] = {{0, false}, {10, false}, {11, true}};
  for (const auto& [size, exists] : cases) {
    const std::string path = sandbox.path("f" + std::to_string(size));
    std::ofstream(path) << std::string(size, 'x');
    EXPECT_EQ(zxu_isFileExistInPath(path), exists) << size;
  }
  EXPECT_FALSE(zxu_isFileExistInPath(sandbox.path("missing")));
}

TEST_F(ZXUSandboxTest, SkipBackupMark) {
  const std::string path = sandbox.path("keep-local");
  std::ofstream(path) << "x";
  EXPECT_EQ(zxu_getSkipBackupAttributeToItemAtURL(sandbox.path("missing")), 0);
  EXPECT_FALSE(zxu_addSkipBackupAttributeToItemAtURL(sandbox.path("missing")));
  EXPECT_LT(zxu_getSkipBackupAttributeToItemAtURL(path), 0);
  EXPECT_FALSE(zxu_isItemSkipBackup(path));
  if (!zxu_addSkipBackupAttributeToItemAtURL(path))
    GTEST_SKIP() << "this file system keeps no user attributes";
  EXPECT_EQ(zxu_getSkipBackupAttributeToItemAtURL(path), 1);
  EXPECT_TRUE(zxu_isItemSkipBackup(path));
}

}  // namespace
