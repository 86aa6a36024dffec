/*
 * Checks where the sandbox's folders and the bundle's resources are found. The sandbox tests cover
 * the root, the environment variables behind its default and the folders made under it; the bundle
 * tests cover lookups in a resource folder and the settable identity. Environment and root belong
 * to the whole process, so ScopedEnv puts variables back when its scope ends, and the test that
 * sets the root restores it by hand.
 */
#include "platform/files/Sandbox.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "platform/files/Bundle.h"
#include "support/TempSandbox.h"

namespace fs = std::filesystem;

namespace {

// Sets or clears an environment variable for the life of the object.
class ScopedEnv {
 public:
  // A null value clears the variable, which is not the same as setting it to an empty string. The
  // old value is copied before the change, because the pointer from getenv may not outlast setenv.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    value ? ::setenv(name, value, 1) : ::unsetenv(name);
  }
  ~ScopedEnv() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }

 private:
  // Only the pointer is kept, so the name must outlive the object, as a string literal does.
  const char* name_;
  // Holds nothing when the variable was not set, so the destructor clears it again instead of
  // leaving it empty.
  std::optional<std::string> old_;
};

}  // namespace

TEST(Sandbox, FoldersLiveUnderTheRootAndAreCreatedOnDemand) {
  TempSandbox sandbox;
  EXPECT_EQ(plat::Sandbox::root(), sandbox.root());
  // Has to come before the list below, where calling caches() creates this folder.
  EXPECT_FALSE(fs::exists(sandbox.path("Library/Caches")));
  const std::pair<std::string, std::string> folders[] = {
      {plat::Sandbox::documents(), "Documents"},
      {plat::Sandbox::caches(), "Library/Caches"},
      {plat::Sandbox::library(), "Library"},
      {plat::Sandbox::temporary(), "tmp"},
  };
  for (const auto& [got, relative] : folders) {
    EXPECT_EQ(got, sandbox.path(relative));
    EXPECT_TRUE(fs::is_directory(got)) << got;
  }
}

TEST(Sandbox, DefaultRootComesFromTheEnvironment) {
  {
    ScopedEnv sandbox("CAMPUS_SANDBOX", "/srv/box");
    EXPECT_EQ(plat::Sandbox::defaultRoot(), "/srv/box");
  }
  // Stays cleared to the end of the test, so an inherited value cannot hide the two fallbacks:
  // first XDG_DATA_HOME plus campus, then HOME plus .local/share/campus.
  ScopedEnv noSandbox("CAMPUS_SANDBOX", nullptr);
  {
    ScopedEnv data("XDG_DATA_HOME", "/data");
    EXPECT_EQ(plat::Sandbox::defaultRoot(), "/data/campus");
  }
  ScopedEnv noData("XDG_DATA_HOME", nullptr);
  ScopedEnv home("HOME", "/home/u");
  EXPECT_EQ(plat::Sandbox::defaultRoot(), "/home/u/.local/share/campus");
}

TEST(Sandbox, AnEmptyRootReturnsToTheDefault) {
  ScopedEnv env("CAMPUS_SANDBOX", "/srv/box");
  const auto before = plat::Sandbox::root();
  plat::Sandbox::setRoot("/elsewhere");
  EXPECT_EQ(plat::Sandbox::root(), "/elsewhere");
  plat::Sandbox::setRoot("");
  EXPECT_EQ(plat::Sandbox::root(), "/srv/box");
  plat::Sandbox::setRoot(before);
}

class BundleTest : public TempSandboxTest {
 protected:
  // The file secret.txt lies beside res, not in it. Lookups that climb out of the bundle therefore
  // have a real file to hit, and an empty answer means refused, not missing.
  void SetUp() override {
    fs::create_directories(sandbox.path("res/skins"));
    fs::create_directories(sandbox.path("res/look.bundle"));
    std::ofstream(sandbox.path("res/config.json")) << "{}";
    std::ofstream(sandbox.path("res/skins/blue.json")) << "{}";
    std::ofstream(sandbox.path("secret.txt")) << "x";
    plat::Bundle::main().setResourcePath(sandbox.path("res"));
  }
};

TEST_F(BundleTest, FindsOnlyExistingResourcesInsideTheBundle) {
  const auto& bundle = plat::Bundle::main();
  struct Case {
    std::string name;
    const char *extension, *subdirectory;
    std::string expected;
  };
  // An empty expected path means no resource. A folder may be given apart or within the name: blue
  // with skins and skins/blue both lead to res/skins/blue.json. The last three cases aim at
  // secret.txt by a parent step in the name, by one in the subdirectory and by an absolute path.
  const Case cases[] = {
      {"config", "json", "", sandbox.path("res/config.json")},
      {"config.json", "", "", sandbox.path("res/config.json")},
      {"blue", "json", "skins", sandbox.path("res/skins/blue.json")},
      {"skins/blue", "json", "", sandbox.path("res/skins/blue.json")},
      {"missing", "json", "", ""},
      {"skins", "", "", ""},  // a folder is no resource
      {"look", "bundle", "", sandbox.path("res/look.bundle")},  // but a resource bundle is
      {"skins", "bundle", "", ""},
      {"../secret", "txt", "", ""},
      {"secret", "txt", "..", ""},
      {sandbox.path("secret"), "txt", "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(bundle.pathForResource(c.name, c.extension, c.subdirectory), c.expected)
        << c.name << " " << c.extension << " " << c.subdirectory;
  }
}

TEST_F(BundleTest, IdentityIsSettableAndResetRestoresTheDefaults) {
  auto& bundle = plat::Bundle::main();
  EXPECT_EQ(bundle.bundleIdentifier(), "com.jw.campus");
  EXPECT_EQ(bundle.shortVersion(), "1.0.0");
  EXPECT_EQ(bundle.build(), "1");
  bundle.setBundleIdentifier("org.example.app");
  bundle.setShortVersion("2.3.4");
  bundle.setBuild("77");
  EXPECT_EQ(bundle.objectForInfoDictionaryKey("CFBundleIdentifier"), plat::Value("org.example.app"));
  EXPECT_EQ(bundle.infoDictionary()["CFBundleShortVersionString"], plat::Value("2.3.4"));
  EXPECT_EQ(bundle.infoDictionary()["CFBundleVersion"], plat::Value("77"));

  // Set before the reset, which reads the resource path from it. The reference taken at the start
  // is still used afterwards, so the reset has to act on the same object.
  ScopedEnv env("CAMPUS_RESOURCES", "/opt/res");
  plat::Bundle::resetMain();
  EXPECT_EQ(bundle.bundleIdentifier(), "com.jw.campus");
  EXPECT_EQ(bundle.resourcePath(), "/opt/res");
}
