// The stores and copies of files when the process runs out of what a file needs: descriptors at
// an open, room at a copy. Each case runs in a child process (this program run again) whose limits
// the test sets; the parent looks at what the files hold afterwards.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <vector>

#include "platform/files/AtomicFile.h"
#include "platform/files/FileModes.h"
#include "platform/files/Keychain.h"
#include "platform/files/UserDefaults.h"
#include "support/ChildProcess.h"
#include "support/FileText.h"
#include "support/ManualClockFixture.h"
#include "support/TempSandbox.h"

namespace fs = std::filesystem;
using plat::AtomicFile;
using plat::Keychain;
using plat::UserDefaults;
using plat::Value;

namespace {

constexpr int kSettings = 40;
constexpr int kSecrets = 10;
constexpr const char* kDescriptorsChild = "CAMPUS_STORES_WITHOUT_DESCRIPTORS";
constexpr const char* kFullDiskChild = "CAMPUS_COPY_ON_A_FULL_DISK";

// What a child said on its one "said:" line: name=value pairs.
std::map<std::string, std::string> runChild(const std::string& test, const std::string& variable,
                                            const TempSandbox& sandbox) {
  ChildProcess child("/proc/self/exe", {"--gtest_filter=" + test}, {{variable, sandbox.root()}},
                     sandbox.path("child.log"));
  EXPECT_TRUE(child.started());
  const auto line = child.waitForLine("said:", std::chrono::seconds(60));
  child.stop();
  std::map<std::string, std::string> said;
  if (!line) {
    ADD_FAILURE() << "the child said nothing; its log: " << support::fileText(sandbox.path("child.log"));
    return said;
  }
  std::istringstream words(line->substr(line->find("said:") + 5));
  for (std::string word; words >> word;)
    if (const auto equals = word.find('='); equals != std::string::npos)
      said[word.substr(0, equals)] = word.substr(equals + 1);
  return said;
}

// Every descriptor the process may still open, held until the object ends.
class HeldDescriptors {
 public:
  HeldDescriptors() {
    rlimit limit{};
    ::getrlimit(RLIMIT_NOFILE, &limit);
    limit.rlim_cur = std::min<rlim_t>(limit.rlim_cur, 1024);
    ::setrlimit(RLIMIT_NOFILE, &limit);
    for (int fd; (fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;)
      held_.push_back(fd);
    exhausted_ = errno == EMFILE;
  }
  ~HeldDescriptors() { release(); }
  bool exhausted() const { return exhausted_; }
  void release() {
    for (const int fd : held_)
      ::close(fd);
    held_.clear();
  }

 private:
  std::vector<int> held_;
  bool exhausted_ = false;
};

}  // namespace

// The child of AStoreOpenedWithNoDescriptorFreeKeepsWhatItHolds: opens the stores in the folder
// it is given with every descriptor taken, tries a change, then frees the descriptors and goes on.
TEST(StoresWithoutDescriptorsChild, OpensTheStores) {
  const char* folder = std::getenv(kDescriptorsChild);
  if (!folder) GTEST_SKIP() << "runs only as the child of AStoreOpenedWithNoDescriptorFreeKeepsWhatItHolds";
  const std::string root(folder);
  ManualClockScope time;  // a store's retries wait on it and never fire
  // The undefined-behaviour checker looks at an object's type through a pipe the first time it
  // meets that type, which a process with no descriptor free cannot make: the types a step uses
  // are met once before it, on files of their own. Only plain strings while no descriptor is
  // free.
  (void)AtomicFile::read(root + "/warm/none");
  std::string said;
  {
    // The mask is read once, here first: without a descriptor it cannot be, and answers private.
    HeldDescriptors held;
    ASSERT_TRUE(held.exhausted());
    said += " mask=" + std::to_string(plat::fileCreationMask());
  }
  {
    const auto defaults = std::make_shared<UserDefaults>(root + "/warm/settings.plist");
    ASSERT_TRUE(defaults->setObject(Value("x"), "early"));
    (void)defaults->stringForKey("early");
    Keychain keychain(root + "/warm/keychain.plist");
    ASSERT_TRUE(keychain.setString("svc", "early", "x"));
    (void)keychain.getString("svc", "early");
    (void)AtomicFile::read(root + "/warm/keychain.plist");
    // And what a store does with a file that does not read as one.
    ASSERT_TRUE(AtomicFile::write(root + "/warm/damaged.plist", "not a property list"));
    (void)UserDefaults(root + "/warm/damaged.plist").stringForKey("early");
    ASSERT_TRUE(AtomicFile::write(root + "/warm/damaged.plist", "not a property list"));
    (void)Keychain(root + "/warm/damaged.plist").getString("svc", "early");
    // And with a write that fails (its folder is a file), which the store tries again later.
    const auto unwritable = std::make_shared<UserDefaults>(root + "/warm/damaged.plist/settings.plist");
    EXPECT_FALSE(unwritable->setObject(Value("x"), "early"));
  }
  const auto say = [&](const char* name, bool value) {
    said += std::string(" ") + name + "=" + (value ? "1" : "0");
  };
  {
    HeldDescriptors held;
    ASSERT_TRUE(held.exhausted());
    const auto defaults = std::make_shared<UserDefaults>(root + "/settings.plist");
    Keychain keychain(root + "/keychain.plist");
    say("recordsUnavailable", AtomicFile::read(root + "/records.plist").unavailable());
    say("defaultsSetWhileShort", defaults->setObject(Value("x"), "early"));
    say("keychainSetWhileShort", keychain.setString("svc", "early", "x"));
    held.release();

    // With descriptors back, each store reads its file at the next call and goes on from it.
    say("defaultsKept", defaults->stringForKey("k0") == "v0");
    say("defaultsSet", defaults->setObject(Value("new"), "added"));
    say("keychainKept", keychain.getString("svc", "acct0") == "secret0");
    say("keychainSet", keychain.setString("svc", "added", "new"));
    // A caller of its own that started from nothing is not let write over the file it could not
    // read, until it has read it.
    say("recordsWrittenBlind", AtomicFile::write(root + "/records.plist", "blind"));
    say("recordsReadAgain", AtomicFile::read(root + "/records.plist").value_or("") == "old");
    say("recordsWritten", AtomicFile::write(root + "/records.plist", "old and new"));
  }
  std::printf("said:%s\n", said.c_str());
  std::fflush(stdout);
}

TEST(StoresWithoutResources, AStoreOpenedWithNoDescriptorFreeKeepsWhatItHolds) {
  TempSandbox sandbox;
  {
    UserDefaults defaults(sandbox.path("settings.plist"));
    for (int i = 0; i < kSettings; ++i)
      ASSERT_TRUE(defaults.setObject(Value("v" + std::to_string(i)), "k" + std::to_string(i)));
    Keychain keychain(sandbox.path("keychain.plist"));
    for (int i = 0; i < kSecrets; ++i)
      ASSERT_TRUE(keychain.setString("svc", "acct" + std::to_string(i), "secret" + std::to_string(i)));
    ASSERT_TRUE(AtomicFile::write(sandbox.path("records.plist"), "old"));
  }
  auto said = runChild("StoresWithoutDescriptorsChild.OpensTheStores", kDescriptorsChild, sandbox);
  EXPECT_EQ(said["mask"], std::to_string(077));
  EXPECT_EQ(said["recordsUnavailable"], "1");
  EXPECT_EQ(said["defaultsSetWhileShort"], "0");
  EXPECT_EQ(said["keychainSetWhileShort"], "0");
  EXPECT_EQ(said["defaultsKept"], "1");
  EXPECT_EQ(said["defaultsSet"], "1");
  EXPECT_EQ(said["keychainKept"], "1");
  EXPECT_EQ(said["keychainSet"], "1");
  EXPECT_EQ(said["recordsWrittenBlind"], "0");
  EXPECT_EQ(said["recordsReadAgain"], "1");
  EXPECT_EQ(said["recordsWritten"], "1");

  // The next start finds all that was there and the one change each.
  const UserDefaults defaults(sandbox.path("settings.plist"));
  EXPECT_EQ(defaults.dictionaryRepresentation().size(), static_cast<std::size_t>(kSettings + 1));
  EXPECT_EQ(defaults.stringForKey("k39"), "v39");
  EXPECT_EQ(defaults.stringForKey("added"), "new");
  EXPECT_FALSE(fs::exists(sandbox.path("settings.plist.unreadable")));
  const Keychain keychain(sandbox.path("keychain.plist"));
  EXPECT_EQ(keychain.accounts("svc").size(), static_cast<std::size_t>(kSecrets + 1));
  EXPECT_EQ(keychain.getString("svc", "acct9"), "secret9");
  EXPECT_FALSE(fs::exists(sandbox.path("keychain.plist.unreadable")));
  EXPECT_EQ(support::fileText(sandbox.path("records.plist")), "old and new");
}

// The child of ACopyOnAFullDiskLeavesWhatItWouldReplace: its files may not grow past 8 KiB.
TEST(CopyOnAFullDiskChild, Copies) {
  const char* folder = std::getenv(kFullDiskChild);
  if (!folder) GTEST_SKIP() << "runs only as the child of ACopyOnAFullDiskLeavesWhatItWouldReplace";
  const std::string root(folder);
  std::signal(SIGXFSZ, SIG_IGN);
  const rlimit limit{8 * 1024, 8 * 1024};
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
  const auto copy = [&](const char* from, const char* to, fs::copy_options options) {
    std::error_code error;
    const bool copied = plat::copyFile(root + "/" + from, root + "/" + to, options, error);
    return std::to_string(copied) + "/" + (error ? "error" : "none");
  };
  std::printf("said: over=%s fresh=%s small=%s\n",
              copy("large", "target", fs::copy_options::overwrite_existing).c_str(),
              copy("large", "fresh", fs::copy_options::none).c_str(),
              copy("small", "other", fs::copy_options::overwrite_existing).c_str());
  std::fflush(stdout);
}

TEST(StoresWithoutResources, ACopyOnAFullDiskLeavesWhatItWouldReplace) {
  TempSandbox sandbox;
  const std::string old(4096, 'o'), large(16 * 1024, 'L'), small(4096, 's');
  ASSERT_TRUE(AtomicFile::write(sandbox.path("target"), old));
  ASSERT_TRUE(AtomicFile::write(sandbox.path("other"), old));
  ASSERT_TRUE(AtomicFile::write(sandbox.path("large"), large));
  ASSERT_TRUE(AtomicFile::write(sandbox.path("small"), small));
  auto said = runChild("CopyOnAFullDiskChild.Copies", kFullDiskChild, sandbox);
  EXPECT_EQ(said["over"], "0/error");
  EXPECT_EQ(said["fresh"], "0/error");
  EXPECT_EQ(said["small"], "1/none");
  EXPECT_EQ(support::fileText(sandbox.path("target")), old);
  EXPECT_FALSE(fs::exists(sandbox.path("fresh")));
  EXPECT_EQ(support::fileText(sandbox.path("other")), small);
  for (const auto& entry : fs::directory_iterator(sandbox.root()))
    EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << entry.path();
}

// What a copy does with a file already at its target, as std::filesystem::copy_file does.
TEST(StoresWithoutResources, ACopyTreatsAnExistingTargetAsItsOptionsSay) {
  TempSandbox sandbox;
  const std::string from = sandbox.path("from"), to = sandbox.path("to");
  ASSERT_TRUE(AtomicFile::write(from, "new"));
  struct Case {
    const char* what;
    fs::copy_options options;
    bool copied;
    bool error;
    const char* holds;
  };
  for (const Case& c :
       std::vector<Case>{{"none", fs::copy_options::none, false, true, "old"},
                         {"skip", fs::copy_options::skip_existing, false, false, "old"},
                         {"update, not older", fs::copy_options::update_existing, false, false, "old"},
                         {"overwrite", fs::copy_options::overwrite_existing, true, false, "new"}}) {
    ASSERT_TRUE(AtomicFile::write(to, "old"));
    fs::last_write_time(from, fs::last_write_time(to) - std::chrono::hours(1));
    std::error_code error;
    EXPECT_EQ(plat::copyFile(from, to, c.options, error), c.copied) << c.what;
    EXPECT_EQ(static_cast<bool>(error), c.error) << c.what;
    EXPECT_EQ(support::fileText(to), c.holds) << c.what;
  }
  std::error_code error;
  EXPECT_FALSE(plat::copyFile(sandbox.path("missing"), sandbox.path("copy"), error));
  EXPECT_TRUE(error);
  EXPECT_FALSE(plat::copyFile(sandbox.root(), sandbox.path("copy"), error));
  EXPECT_TRUE(error);
  EXPECT_FALSE(fs::exists(sandbox.path("copy")));
}
