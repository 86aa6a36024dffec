/*
 * Checks the inbox and recent-conversation data access objects against the database that the
 * IMDbTest fixture provides. The inbox tests store arrival notices, trim them by id or time and
 * read back the remaining ids in order. The recent tests write a message together with its
 * conversation and expect both to be rebuilt from the stored row, including a row whose content
 * cannot be read.
 */
#include "im/db/IMDbTestSupport.h"
#include "im/sdk/db/IMDatabaseQueue.h"

using namespace imdb;

namespace {
// Keeps the order of the records, so comparing the result also checks the sorting, which is by
// descending id.
std::vector<std::uint64_t> idsOf(const std::vector<IMSInboxMessage>& records) {
  std::vector<std::uint64_t> ids;
  for (const auto& record : records)
    ids.push_back(record.inboxId);
  return ids;
}
}  // namespace

class IMInboxDaoTest : public IMDbTest {};

TEST_F(IMInboxDaoTest, RecordsArrivalNoticesOnceWithTheirSeconds) {
  // The time is 2^32 + 7, too large for 32 bits. The upper half, 1, is what gets stored, and the
  // lower 7 is dropped.
  plat::Value notice = plat::Value::dictionary(
      {{IMInboxDao::kInboxIdKey, 5}, {IMInboxDao::kMessageTimeKey, (std::uint64_t{1} << 32) + 7}});
  EXPECT_TRUE(inbox->inbox_addMessage(notice));
  EXPECT_EQ(inbox->inbox_getInboxMessage(5), (IMSInboxMessage{5, 1})) << "upper 32 bits of a long time";
  EXPECT_FALSE(inbox->inbox_addMessage(notice)) << "an id already stored";

  EXPECT_TRUE(inbox->inbox_addMessage(IMSInboxMessage{3, 1700000000}));
  EXPECT_EQ(inbox->inbox_getInboxMessage(3).time, 1700000000u) << "a time that fits 32 bits stays";
  EXPECT_FALSE(inbox->inbox_addMessage(IMSInboxMessage{0, 10})) << "inbox id 0 is not stored";
  EXPECT_FALSE(inbox->inbox_addMessage(plat::Value::dictionary({{IMInboxDao::kMessageTimeKey, 10}})));

  EXPECT_EQ(idsOf(inbox->inbox_getAllMessage()), (std::vector<std::uint64_t>{5, 3}));
  EXPECT_TRUE(inbox->inbox_isMessageExist(3));
  EXPECT_FALSE(inbox->inbox_isMessageExist(4));
  // An unknown id yields a zeroed record. It cannot be mistaken for a stored one, because id 0 is
  // refused above.
  EXPECT_EQ(inbox->inbox_getInboxMessage(4), (IMSInboxMessage{0, 0}));
}

TEST_F(IMInboxDaoTest, TrimsByIdAndByTime) {
  struct Case {
    const char* what;
    bool (IMInboxDao::*trim)(std::uint64_t);
    std::uint64_t argument;
    std::vector<std::uint64_t> left;
  };
  // Each case starts from ids 3, 5 and 7 with times 300, 500 and 700. The id limit 5 is inclusive
  // when deleting downwards, so only 7 is left. The time limit 500 is exclusive, so record 5
  // stays.
  const Case cases[] = {
      {"up to and including the id", &IMInboxDao::inbox_deleteLessThanInboxId, 5, {7}},
      {"above the id", &IMInboxDao::inbox_deleteMoreThanInboxId, 5, {5, 3}},
      {"older than the time", &IMInboxDao::inbox_deleteLessThanTime, 500, {7, 5}},
      {"nothing to delete is a success", &IMInboxDao::inbox_deleteMoreThanInboxId, 9, {7, 5, 3}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Empties the table between cases. The argument is 2^63 - 1, the largest value SQLite's signed
    // 64-bit integers can hold.
    inbox->inbox_deleteLessThanInboxId(~std::uint64_t{0} >> 1);
    for (const std::uint64_t id : {3, 5, 7})
      ASSERT_TRUE(inbox->inbox_addMessage(IMSInboxMessage{id, id * 100}));
    EXPECT_TRUE((inbox.get()->*c.trim)(c.argument));
    EXPECT_EQ(idsOf(inbox->inbox_getAllMessage()), c.left);
  }
}

class IMRecentDaoTest : public IMDbTest {};

TEST_F(IMRecentDaoTest, BuildsConversationsFromTheirRows) {
  auto conversation = conversationOf("r1", 1);
  // Needs more than 32 bits: cut to 32 it would read back as 1.
  conversation.groupId = 0x1'0000'0001ull;
  conversation.ext = plat::Value::dictionary({{"top", 1}});
  auto message = textMessage("r1", 100, false, 0, 1);
  message->ext = plat::Value::dictionary({{"at", "me"}});
  ASSERT_TRUE(messages->conv_addMessage(*message, conversation));
  add("r2", 50, true);

  const auto all = recent->getAllRecentConversationInfos();
  ASSERT_EQ(all.size(), 2u);
  const auto& first = all[0];
  EXPECT_EQ(first.conversationID, "r1");
  EXPECT_EQ(first.entityGroupType, 1);
  EXPECT_EQ(first.groupId, 0x1'0000'0001ull);
  EXPECT_EQ(first.ext, conversation.ext);
  EXPECT_EQ(first.unreadMessageAmount, 1);
  // Stops the test here if no message was rebuilt, since the checks below dereference it.
  ASSERT_TRUE(first.latestMessage);
  EXPECT_EQ(first.latestMessage->dbId, message->dbId);
  EXPECT_EQ(first.latestMessage->entityGroupType, 1);
  EXPECT_EQ(first.latestMessage->conversationId, "r1");
  EXPECT_EQ(first.latestMessage->ext, message->ext);
  EXPECT_FALSE(all[1].ext) << "no conversation extension stored";

  EXPECT_TRUE(recent->removeRecentConversationInfo(first));
  EXPECT_TRUE(recent->removeRecentConversationInfo(first)) << "no row is a success too";
  EXPECT_EQ(recent->getAllRecentConversationInfos().size(), 1u);
}

TEST_F(IMRecentDaoTest, ARowWithoutReadableContentStillGivesItsConversation) {
  // Plain SQL writes the row directly, with empty text in ext and content. The conversation must
  // still be listed, just without a message or an extension.
  manager->dataBaseQueue()->inDatabase([](sqlite::Database& db) {
    EXPECT_TRUE(db.executeUpdate(
        "INSERT INTO RecentConversationInfo (conversationID, ext, content) values ('e', '', '')"));
  });
  const auto all = recent->getAllRecentConversationInfos();
  ASSERT_EQ(all.size(), 1u);
  EXPECT_FALSE(all[0].latestMessage);
  EXPECT_FALSE(all[0].ext);
}
