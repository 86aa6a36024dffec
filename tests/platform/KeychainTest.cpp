/*
 * Stores items through a keychain kept in one file inside the sandbox and checks what survives,
 * who may read the file and how calls fail. Tests write through the shared instance, then either
 * drop it with resetShared() or open a second Keychain on the same path, so the reading instance
 * is not the one that did the writing. Failures are checked by return value, by the Error that was
 * passed in, and by what is left on disk or still readable.
 */
#include "platform/files/Keychain.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <unistd.h>

#include <filesystem>
#include <functional>

#include "support/TempSandbox.h"

namespace fs = std::filesystem;
using plat::Keychain;

namespace {

mode_t modeOf(const std::string& path) {
  struct stat info {};
  EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
  // The mask drops the file type but keeps setuid, setgid and sticky, so a comparison with 0600
  // fails on those too. After a failed stat the zeroed struct gives 0.
  return info.st_mode & 07777;
}

}  // namespace

class KeychainTest : public TempSandboxTest {
 protected:
  std::string file() const { return sandbox.path("Library/Keychain/keychain.plist"); }
};

TEST_F(KeychainTest, ItemsSurviveAFreshInstanceInAnOwnerOnlyFile) {
  // A zero byte, bytes that are not valid UTF-8 and two XML markup characters: a store that
  // handled data as plain text would not give these six back unchanged.
  const plat::Data binary{0, 1, 0xFE, 0xFF, '<', '&'};
  {
    auto keychain = Keychain::shared();
    EXPECT_EQ(keychain->path(), file());
    ASSERT_TRUE(keychain->set("uc", "token", binary));
    ASSERT_TRUE(keychain->setString("uc", "mac key", "s3cr\xC3\xA9t"));
    ASSERT_TRUE(keychain->setString("im", "password", "p"));
  }
  EXPECT_EQ(modeOf(file()), 0600u);
  EXPECT_EQ(modeOf(sandbox.path("Library/Keychain")), 0700u);

  Keychain::resetShared();
  auto fresh = Keychain::shared();
  EXPECT_EQ(fresh->get("uc", "token"), binary);
  EXPECT_EQ(fresh->getString("uc", "mac key"), "s3cr\xC3\xA9t");
  // Accounts are expected in sorted order: "token" was set first but comes last.
  EXPECT_EQ(fresh->accounts("uc"), (std::vector<std::string>{"mac key", "token"}));
  EXPECT_EQ(fresh->accounts("im"), std::vector<std::string>{"password"});
}

TEST_F(KeychainTest, SetReplacesAndRemovalsAreKept) {
  auto keychain = Keychain::shared();
  EXPECT_TRUE(keychain->setString("uc", "a", "1"));
  EXPECT_TRUE(keychain->setString("uc", "a", "2"));
  EXPECT_TRUE(keychain->setString("uc", "b", "3"));
  EXPECT_TRUE(keychain->setString("im", "c", "4"));
  EXPECT_TRUE(keychain->remove("uc", "b"));
  EXPECT_TRUE(keychain->removeAll("im"));
  // Clearing a service without items succeeds, whereas removing one missing item fails with
  // kItemNotFound.
  EXPECT_TRUE(keychain->removeAll("never used"));

  Keychain fresh(file());
  EXPECT_EQ(fresh.getString("uc", "a"), "2");
  EXPECT_FALSE(fresh.get("uc", "b"));
  EXPECT_TRUE(fresh.accounts("im").empty());
}

TEST_F(KeychainTest, MissingItemsAndBadNamesFailWithTheirCodes) {
  auto keychain = Keychain::shared();
  struct Case {
    const char* what;
    std::function<bool(plat::Error*)> call;
    long long code;
  };
  const Case cases[] = {
      {"get", [&](plat::Error* e) { return keychain->get("s", "none", e).has_value(); },
       Keychain::kItemNotFound},
      {"remove", [&](plat::Error* e) { return keychain->remove("s", "none", e); }, Keychain::kItemNotFound},
      {"empty service", [&](plat::Error* e) { return keychain->setString("", "a", "x", e); },
       Keychain::kBadParameter},
      {"empty account", [&](plat::Error* e) { return keychain->setString("s", "", "x", e); },
       Keychain::kBadParameter},
  };
  for (const auto& c : cases) {
    // A new Error for each case keeps an earlier code from satisfying a later check.
    plat::Error error;
    EXPECT_FALSE(c.call(&error)) << c.what;
    EXPECT_EQ(error.domain, Keychain::kErrorDomain) << c.what;
    EXPECT_EQ(error.code, c.code) << c.what;
  }
  EXPECT_FALSE(fs::exists(file()));  // nothing was written for failed calls
}

TEST_F(KeychainTest, ALooserFileModeIsTightenedBeforeReading) {
  EXPECT_TRUE(Keychain::shared()->setString("uc", "token", "t"));
  ::chmod(file().c_str(), 0644);
  Keychain::resetShared();
  EXPECT_EQ(Keychain::shared()->getString("uc", "token"), "t");
  EXPECT_EQ(modeOf(file()), 0600u);
}

TEST_F(KeychainTest, AFileOfAnotherOwnerIsNotRead) {
  EXPECT_TRUE(Keychain::shared()->setString("uc", "token", "planted"));
  if (::geteuid() != 0) GTEST_SKIP() << "giving a file away needs root";
  ASSERT_EQ(::chown(file().c_str(), 65534, 65534), 0);
  Keychain::resetShared();
  EXPECT_FALSE(Keychain::shared()->get("uc", "token"));
}

TEST_F(KeychainTest, AFailedWriteChangesNothing) {
  auto keychain = Keychain::shared();
  EXPECT_TRUE(keychain->setString("uc", "token", "old"));
  // The file has to go first, since no directory can be created at a path that a regular file
  // holds.
  fs::remove(file());
  fs::create_directories(file() + "/blocker");  // the replacing rename now fails
  plat::Error error;
  EXPECT_FALSE(keychain->setString("uc", "token", "new", &error));
  EXPECT_EQ(error.code, Keychain::kIOError);
  // The path is a directory by now, so "old" can only come from memory: a failed set must not
  // leave the new value there.
  EXPECT_EQ(keychain->getString("uc", "token"), "old");
}
