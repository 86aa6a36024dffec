/*
 * Runs two property-list stores, IMConvMuteDB and IMInboxSetting, through their public calls and
 * compares what they answer with what their files hold. Both are built over the same folder inside
 * the test's sandbox. Persistence is checked by building a second store there, which can know only
 * what the first one wrote. Other tests cover the failure side: text that is no property list, and
 * a path that cannot be written.
 */
#include <filesystem>

#include "im/sdk/db/IMConvMuteDB.h"
#include "im/sdk/db/IMInboxSetting.h"
#include "platform/base/Value.h"
#include "platform/files/AtomicFile.h"
#include "support/TempSandbox.h"

namespace fs = std::filesystem;

namespace {
class IMPropertyListStoresTest : public TempSandboxTest {
 protected:
  void SetUp() override { fs::create_directories(docPath + "/db"); }
  // Reads the file past the store, so a test sees what is on disk and not what the store
  // remembers. When the read yields nothing, the result is a default Value.
  plat::Value fileOf(const std::string& path) {
    const auto text = plat::AtomicFile::read(path);
    return text ? plat::Value::fromPropertyList(*text) : plat::Value();
  }
  std::string docPath = sandbox.path("Documents/user");
};

// The error_code overload does not throw: for a missing file it returns the minimum time, so a
// comparison fails instead of the test aborting.
fs::file_time_type stamp(const std::string& path) {
  std::error_code error;
  return fs::last_write_time(path, error);
}
}  // namespace

TEST_F(IMPropertyListStoresTest, MuteListFollowsTheServerAndLocalChanges) {
  IMConvMuteDB mute(docPath);
  EXPECT_FALSE(mute.getNoDisturbSetting("123"));
  EXPECT_FALSE(fs::exists(mute.plistPath())) << "a new user has no file";

  // Ids and flags may arrive as numbers or as text. Both end up as text in the file: 123 with 1
  // becomes "123": "1".
  ASSERT_TRUE(mute.saveMuteList(plat::Value::dictionary(
      {{"items", plat::Value::array({plat::Value::dictionary({{"convid", 123}, {"no_disturb", 1}}),
                                     plat::Value::dictionary({{"convid", "9"}, {"no_disturb", "0"}})})}})));
  EXPECT_TRUE(mute.getNoDisturbSetting("123"));
  EXPECT_FALSE(mute.getNoDisturbSetting("9"));
  EXPECT_EQ(fileOf(mute.plistPath()), plat::Value::dictionary({{"123", "1"}, {"9", "0"}}));

  EXPECT_TRUE(mute.setNoDisturbSetting("123", false));
  EXPECT_FALSE(mute.getNoDisturbSetting("123"));
  EXPECT_FALSE(mute.setNoDisturbSetting("", true));
  // Still two entries: switching "123" off keeps it in the list, and the empty id added none.
  EXPECT_EQ(mute.getAllMuteList().size(), 2u);

  // Removing the file keeps the answers; a list without items changes nothing.
  EXPECT_TRUE(mute.removeAllMuteList());
  EXPECT_FALSE(fs::exists(mute.plistPath()));
  EXPECT_TRUE(mute.setNoDisturbSetting("9", true));
  // Removes the file that the previous change may have written, so its absence below shows that
  // the list without items wrote nothing.
  EXPECT_TRUE(mute.removeAllMuteList());
  EXPECT_FALSE(mute.saveMuteList(plat::Value::dictionary({{"other", 1}})));
  EXPECT_TRUE(mute.getNoDisturbSetting("9"));
  EXPECT_FALSE(fs::exists(mute.plistPath()));

  // An empty items array is a valid list, unlike a missing one: it replaces all entries and writes
  // an empty dictionary.
  EXPECT_TRUE(mute.saveMuteList(plat::Value::dictionary({{"items", plat::Value::array()}})));
  EXPECT_TRUE(mute.getAllMuteList().empty());
  EXPECT_EQ(fileOf(mute.plistPath()), plat::Value::dictionary());
}

TEST_F(IMPropertyListStoresTest, StoresReloadTheirFilesAndSurviveAnUnreadableOne) {
  {
    // The inner scope destroys these stores first, so the answers below must come from the files.
    IMConvMuteDB mute(docPath);
    ASSERT_TRUE(mute.setNoDisturbSetting("a", true));
    IMInboxSetting inbox(docPath);
    ASSERT_TRUE(inbox.saveDeletedConversation("x"));
  }
  IMConvMuteDB mute(docPath);
  EXPECT_TRUE(mute.getNoDisturbSetting("a"));
  IMInboxSetting inbox(docPath);
  EXPECT_EQ(inbox.getDeletedConversation(), (std::map<std::string, std::string>{{"x", "del"}}));

  ASSERT_TRUE(plat::AtomicFile::write(mute.plistPath(), "not a property list"));
  IMConvMuteDB broken(docPath);
  EXPECT_TRUE(broken.getAllMuteList().empty());
  EXPECT_TRUE(broken.setNoDisturbSetting("b", true));
  // The write replaces the unreadable text as a whole, and the earlier "a" does not come back.
  EXPECT_EQ(fileOf(broken.plistPath()), plat::Value::dictionary({{"b", "1"}}));
}

TEST_F(IMPropertyListStoresTest, DeletedConversationsAreWrittenOnlyWhenTheyChange) {
  IMInboxSetting inbox(docPath);
  EXPECT_TRUE(inbox.removeDeletedConversation("none"));
  EXPECT_FALSE(fs::exists(inbox.plistPath())) << "nothing to remove, nothing written";

  ASSERT_TRUE(inbox.saveDeletedConversation("c"));
  const auto written = stamp(inbox.plistPath());
  // Setting the file time back an hour makes a second write visible even if it falls within the
  // same clock tick.
  fs::last_write_time(inbox.plistPath(), written - std::chrono::hours(1));
  EXPECT_TRUE(inbox.saveDeletedConversation("c"));
  EXPECT_EQ(stamp(inbox.plistPath()), written - std::chrono::hours(1)) << "marked already: not written again";
  EXPECT_EQ(fileOf(inbox.plistPath()), plat::Value::dictionary({{"c", "del"}}));

  EXPECT_TRUE(inbox.removeDeletedConversation("c"));
  EXPECT_TRUE(inbox.getDeletedConversation().empty());
  EXPECT_EQ(fileOf(inbox.plistPath()), plat::Value::dictionary());
}

// A write the file system refuses (here: a folder stands where the file goes) changes nothing,
// in memory either: the repeat call once it can be written writes, and a restart finds the mark.
TEST_F(IMPropertyListStoresTest, ARefusedWriteLeavesNoMarkInMemory) {
  IMInboxSetting inbox(docPath);
  ASSERT_TRUE(inbox.saveDeletedConversation("kept"));
  const std::string path = inbox.plistPath();
  // The folder gets a child because an empty one could be replaced or removed more easily than a
  // filled one.
  const auto block = [&] {
    ASSERT_TRUE(fs::remove(path));
    ASSERT_TRUE(fs::create_directories(path + "/taken"));
  };
  const auto unblock = [&] { fs::remove_all(path); };

  block();
  EXPECT_FALSE(inbox.saveDeletedConversation("c"));
  EXPECT_EQ(inbox.getDeletedConversation(), (std::map<std::string, std::string>{{"kept", "del"}}));
  unblock();
  // Unblocking also removed the old file, yet "kept" is expected back: a save writes the whole map
  // from memory, not just the new mark.
  EXPECT_TRUE(inbox.saveDeletedConversation("c"));
  EXPECT_EQ(IMInboxSetting(docPath).getDeletedConversation(),
            (std::map<std::string, std::string>{{"c", "del"}, {"kept", "del"}}));

  block();
  EXPECT_FALSE(inbox.removeDeletedConversation("c"));
  EXPECT_TRUE(inbox.getDeletedConversation().contains("c")) << "still marked: the file was not changed";
  unblock();
  EXPECT_TRUE(inbox.removeDeletedConversation("c"));
  EXPECT_EQ(IMInboxSetting(docPath).getDeletedConversation(),
            (std::map<std::string, std::string>{{"kept", "del"}}));
}
