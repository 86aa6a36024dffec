/*
 * Exercises three small tables of the address-book database through the access objects that the
 * fixture wires: revisions with their text, agents, and entity-group sessions. The tests write
 * through an access object, then check the result through its getters and by raw SQL on the
 * fixture's own connection. The raw row counts show whether a repeated save replaced a row or
 * added one. They can be absolute numbers because the fixture starts from a fresh database for
 * each test.
 */
#include "im/addressbook/AddressBookTestSupport.h"
#include "platform/base/Value.h"

using namespace abdb;

class AddressBookSmallTablesTest : public AddressBookTest {};

TEST_F(AddressBookSmallTablesTest, RevisionsDefaultToAllOnesAndASaveReplacesTheText) {
  // The literal is 2^64 - 1, so a list without a row can be told from one saved at revision 0.
  EXPECT_EQ(addressBook->getUpdateTime(IMSAddressBookDB::kGroupList), 18446744073709551615u);
  EXPECT_EQ(addressBook->getExt(IMSAddressBookDB::kGroupList), "");

  // One below the default, and above what a signed 64-bit integer holds, so the round trip shows
  // that no bit is lost.
  ASSERT_TRUE(addressBook->saveUpdateTime(IMSAddressBookDB::kGroupList, UINT64_MAX - 1, "1700000000"));
  EXPECT_EQ(addressBook->getUpdateTime(IMSAddressBookDB::kGroupList), UINT64_MAX - 1);
  EXPECT_EQ(addressBook->getExt(IMSAddressBookDB::kGroupList), "1700000000");
  // Leaving the text out clears the earlier one; a caller who wants to keep it must pass it again.
  ASSERT_TRUE(addressBook->saveUpdateTime(IMSAddressBookDB::kGroupList, 12));
  EXPECT_EQ(addressBook->getUpdateTime(IMSAddressBookDB::kGroupList), 12u);
  EXPECT_EQ(addressBook->getExt(IMSAddressBookDB::kGroupList), "");

  EXPECT_TRUE(addressBook->saveExt(IMSAddressBookDB::kGroupList, "t"));
  EXPECT_EQ(addressBook->getUpdateTime(IMSAddressBookDB::kGroupList), 12u);
  // This list has no row: the save answers true but adds none, so the count stays at 1.
  EXPECT_TRUE(addressBook->saveExt(IMSAddressBookDB::kBlackList, "t"));
  EXPECT_EQ(count("SELECT count(*) FROM addressbook"), 1);
}

TEST_F(AddressBookSmallTablesTest, AgentsAreKeyedByAddress) {
  EXPECT_FALSE(agents->saveAgent(agentOf("", "PSP", "x", "n")));
  EXPECT_FALSE(agents->getAgentByUri(""));
  EXPECT_EQ(count("SELECT count(*) FROM agentlist"), 0);

  ASSERT_TRUE(agents->saveAgent(agentOf("281", "PSP", "old", "Old")));
  ASSERT_TRUE(agents->saveAgent(agentOf("281", "ASSISTANT", "new", "New")));
  ASSERT_TRUE(agents->saveAgent(agentOf("282", "PSP", "y", "Y")));
  EXPECT_EQ(agents->getAgentByUri("281"), agentOf("281", "ASSISTANT", "new", "New"));
  EXPECT_EQ(agents->getAgents().size(), 2u);
  EXPECT_TRUE(agents->deleteAgent("281"));
  EXPECT_FALSE(agents->getAgentByUri("281"));
  // Deleting an address that is already gone still counts as success.
  EXPECT_TRUE(agents->deleteAgent("281"));
}

TEST_F(AddressBookSmallTablesTest, EntityGroupSessionsAreStoredAsJsonOneRowPerConversation) {
  IMSEntityGroupSession session{"/img", "/audio", "/video", "/file", "secret", 3600, 9999999999};
  ASSERT_TRUE(entityGroups->saveEntityGroupSession(session, "c1"));
  session.session = "renewed";
  ASSERT_TRUE(entityGroups->saveEntityGroupSession(session, "c1"));
  EXPECT_EQ(count("SELECT count(*) FROM entitygrouplist"), 1);
  EXPECT_EQ(entityGroups->entityGroupSessionByConvId("c1"), session);

  // Reads the raw column so that the stored key names are pinned, not just the round trip through
  // the access object.
  const auto stored =
      plat::Value::fromJSON(file->executeScalar("SELECT session FROM entitygrouplist")->stringValue());
  EXPECT_EQ(stored.keys(), (std::vector<std::string>{"audio_path", "expiredTimeSince1970", "expires",
                                                     "file_path", "img_path", "session", "video_path"}));

  // A delete blanks the session text and keeps the row, so the count for an empty session is 1.
  EXPECT_TRUE(entityGroups->deleteEntityGroupSession("c1"));
  EXPECT_EQ(count("SELECT count(*) FROM entitygrouplist WHERE session=''"), 1);
  EXPECT_FALSE(entityGroups->entityGroupSessionByConvId("c1"));
  EXPECT_FALSE(entityGroups->entityGroupSessionByConvId("none"));

  // Text that does not map reads as no session.
  ASSERT_TRUE(file->executeUpdate("UPDATE entitygrouplist SET session='{\"expires\":\"soon\"}'"));
  EXPECT_FALSE(entityGroups->entityGroupSessionByConvId("c1"));
}
