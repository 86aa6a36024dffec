// The forum's per-user data file.

#include <atomic>
#include <filesystem>
#include <thread>

#include "platform/files/AtomicFile.h"
#include "social/forum/common/ForumCommonFixture.h"
#include "social/forum/common/ForumDataSaveManager.h"

namespace {

// Saves and reads one number through the forum's data manager and compares it with the property
// list on disk, which the tests also read and write directly. That way both sides are checked:
// what the manager writes, and how it takes a file it did not write. The last test adds a second
// thread and a call from the manager's own queue.
class ForumDataSaveManagerTest : public ForumCommonTest {
 protected:
  // Fetched while the fixture is constructed, before SetUp resets the sandbox and signs in user 7;
  // the path is asked for later, in the test bodies.
  std::shared_ptr<ForumDataSaveManager> data = ForumDataSaveManager::currentManager();
};

TEST_F(ForumDataSaveManagerTest, BeforeAnySaveTheNumberIsZeroAndAnEmptyFileIsMade) {
  EXPECT_EQ(data->getMaxHotForumPid(), 0u);
  const std::string path = data->getPlistPath();
  EXPECT_TRUE(path.ends_with("/rar.od.irodov.forum/7/ForumData.plist")) << path;
  EXPECT_EQ(plat::Value::fromPropertyList(fileText(path)), plat::Value::dictionary());

  // This is 2^64 - 1, the largest unsigned 64-bit number, which a signed or floating type would
  // not keep. The smaller 7 saved next replaces it: the manager keeps the last number, not the
  // highest.
  data->saveMaxHotForumPid(18446744073709551615ull);
  EXPECT_EQ(data->getMaxHotForumPid(), 18446744073709551615ull);
  data->saveMaxHotForumPid(7);
  EXPECT_EQ(data->getMaxHotForumPid(), 7u);
  EXPECT_EQ(plat::Value::fromPropertyList(fileText(path)),
            plat::Value::dictionary({{"kForumDataMaxHotForumPidKey", 7}}));
}

TEST_F(ForumDataSaveManagerTest, AFileThatIsNotADictionaryReadsZeroAndIsLeftAlone) {
  const std::string path = data->getPlistPath();
  ASSERT_TRUE(plat::AtomicFile::write(path, "not a property list"));
  EXPECT_EQ(data->getMaxHotForumPid(), 0u);
  // The save is dropped, because writing would destroy content the manager could not read.
  data->saveMaxHotForumPid(5);
  EXPECT_EQ(fileText(path), "not a property list");
  // A decimal text is read as the number.
  ASSERT_TRUE(plat::AtomicFile::write(
      path, plat::Value::dictionary({{"kForumDataMaxHotForumPidKey", "42"}}).toPropertyList()));
  EXPECT_EQ(data->getMaxHotForumPid(), 42u);
}

TEST_F(ForumDataSaveManagerTest, CallsFromTwoThreadsTakeTurnsAndTheFileIsAlwaysWhole) {
  const std::string path = data->getPlistPath();
  std::atomic<bool> writing{true};
  std::atomic<bool> broken{false};
  std::atomic<bool> wentBack{false};
  std::thread writer([&] {
    for (std::uint64_t pid = 1; pid <= 200; ++pid)
      data->saveMaxHotForumPid(pid);
    // Ends the reader's loop; without it reader.join() would wait forever.
    writing = false;
  });
  std::thread reader([&] {
    std::uint64_t last = 0;
    while (writing) {
      const std::uint64_t now = data->getMaxHotForumPid();
      // The saved numbers only rise, so a lower one than before would mean a read out of turn.
      if (now < last) wentBack = true;
      last = now;
      // Read beside the manager: a reader never sees half a file.
      const auto bytes = plat::AtomicFile::read(path);
      plat::Error error;
      // A missing file counts as broken too, so a save may not leave a moment without one.
      if (!bytes || !plat::Value::fromPropertyList(*bytes, &error).isDictionary()) broken = true;
    }
  });
  writer.join();
  reader.join();
  EXPECT_FALSE(broken);
  EXPECT_FALSE(wentBack);
  EXPECT_EQ(data->getMaxHotForumPid(), 200u);

  // A call from a block already on the queue runs in place.
  std::uint64_t inside = 0;
  data->serviceQueue()->sync([&] {
    // Waiting for the queue from inside one of its own blocks would never end.
    data->saveMaxHotForumPid(9);
    inside = data->getMaxHotForumPid();
  });
  EXPECT_EQ(inside, 9u);
  EXPECT_EQ(data->serviceQueue()->label(), "ForumDataSave.queue");
}

}  // namespace
