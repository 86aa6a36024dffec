/*
 * Covers how the manager sets up the address-book database: on a fresh folder, on a file that is
 * already complete, on one that is partly filled, and on a folder that cannot be used. Set-up
 * creates what is missing and keeps existing rows, and one failing batch of statements does not
 * stop the others. When the database cannot be made there is no queue, and the access objects
 * answer with failures and empty results. The tests prepare special files with connections of
 * their own before the manager opens them.
 */
#include <filesystem>
#include <fstream>

#include "im/addressbook/AddressBookTestSupport.h"
#include "im/sdk/db/IMDatabaseQueue.h"

using namespace abdb;

namespace {

// A snapshot of the schema that can be compared with another. It holds the SQL text, so a changed
// column shows as well as a new table, and the ordering makes it independent of the order of
// creation.
std::vector<std::string> schemaOf(sqlite::Database& db) {
  std::vector<std::string> schema;
  const auto rows = db.executeQuery("SELECT type, name, sql FROM sqlite_master ORDER BY type, name");
  for (const auto row : *rows)
    schema.push_back(row["type"].stringValue() + " " + row["name"].stringValue() + " " +
                     row["sql"].stringValue());
  return schema;
}

}  // namespace

class IMGroupDataBaseManagerTest : public AddressBookTest {};

TEST_F(IMGroupDataBaseManagerTest, FirstSetUpCreatesEveryTableWithItsColumnsAndTheMemberIndex) {
  EXPECT_EQ(manager->dataBasePath(), dbPath());
  ASSERT_TRUE(manager->dataBaseQueue());
  const std::pair<const char*, int> tables[] = {
      {"grouplist", 22},      {"groupmember", 11},      {"friendlist", 7},  {"friendgrouplist", 6},
      {"blacklist", 2},       {"officialAccounts", 16}, {"addressbook", 3}, {"agentlist", 5},
      {"entitygrouplist", 5}, {"testencrypto", 1},
  };
  for (const auto& [table, columns] : tables)
    EXPECT_EQ(count("SELECT count(*) FROM pragma_table_info(?)", {table}), columns) << table;
  // Ten is the length of the list above, so a table that is not listed there would fail this
  // check.
  EXPECT_EQ(count("SELECT count(*) FROM sqlite_master WHERE type='table'"), 10);
  EXPECT_EQ(
      count("SELECT count(*) FROM sqlite_master WHERE type='index' AND name='idx_groupmember_gid_uri' AND "
            "tbl_name='groupmember'"),
      1);
  // The file carries no layout version.
  EXPECT_EQ(count("PRAGMA user_version"), 0);
}

TEST_F(IMGroupDataBaseManagerTest, SecondSetUpChangesNothingAndKeepsRows) {
  IMSGroup longName = group(7, "a");
  longName.name = std::string(40, 'n');  // longer than the declared VARCHAR(20)
  ASSERT_TRUE(groups->saveGroup(longName));
  ASSERT_TRUE(friends->saveBlackListMember("u1", 0));
  const auto before = schemaOf(*file);

  // A second manager sets up the same file while the first still exists. Wiring the access objects
  // to it makes the reads below go through the new one.
  auto again = std::make_shared<IMGroupDataBaseManager>();
  EXPECT_TRUE(again->setupDatabase(docPath));
  wire(again);
  EXPECT_EQ(schemaOf(*file), before);
  ASSERT_TRUE(groups->getGroupByGroupId(7));
  // SQLite does not enforce a declared VARCHAR length, so the 40 characters come back uncut.
  EXPECT_EQ(groups->getGroupByGroupId(7)->name, std::string(40, 'n'));
  EXPECT_EQ(friends->getBlackList(), std::vector<std::string>{"u1"});
}

TEST_F(IMGroupDataBaseManagerTest, ExistingMemberTableWithoutIndexGetsTheIndex) {
  const std::string otherDoc = sandbox.path("Documents/other");
  std::filesystem::create_directories(otherDoc + "/db");
  {
    // The inner block ends this connection before the manager sets up the same file.
    auto db = sqlite::Database::open(otherDoc + "/db/IMAddressBookV1.db");
    // Relies on batch 1 belonging to the member table and on its first statement creating that
    // table. Running this statement alone leaves the index out; a new batch order would need a new
    // subscript here.
    ASSERT_TRUE(db->executeUpdate(IMGroupDataBaseManager::creationBatches()[1][0]));
    ASSERT_TRUE(db->executeUpdate("INSERT INTO groupmember(gid,uri) VALUES(1,'kept')"));
  }
  auto other = std::make_shared<IMGroupDataBaseManager>();
  ASSERT_TRUE(other->setupDatabase(otherDoc));
  auto db = sqlite::Database::open(otherDoc + "/db/IMAddressBookV1.db");
  EXPECT_EQ(db->executeScalar("SELECT count(*) FROM sqlite_master WHERE name='idx_groupmember_gid_uri'")
                ->integerValue(),
            1);
  EXPECT_EQ(db->executeScalar("SELECT count(*) FROM groupmember")->integerValue(), 1);
}

TEST_F(IMGroupDataBaseManagerTest, UnusableFolderAnswersNoAndEveryAccessObjectStaysEmpty) {
  // A plain file where the db folder belongs: neither the folder nor the database can be made.
  const std::string blockedDoc = sandbox.path("Documents/blocked");
  std::filesystem::create_directories(blockedDoc);
  // The temporary stream is closed at the end of this statement, so the file is in place before
  // set-up runs.
  std::ofstream(blockedDoc + "/db") << "not a folder";
  auto blocked = std::make_shared<IMGroupDataBaseManager>();
  EXPECT_FALSE(blocked->setupDatabase(blockedDoc));
  EXPECT_EQ(blocked->dataBaseQueue(), nullptr);
  // From here on the access objects have a source without a queue.
  wire(blocked);

  EXPECT_FALSE(groups->saveGroup(group(1, "a")));
  EXPECT_FALSE(groups->saveGroupDetail(detail(1)));
  EXPECT_TRUE(groups->getGroups().empty());
  EXPECT_FALSE(groups->getGroupByGroupId(1));
  EXPECT_FALSE(groups->getGroupDetailByGroupId(1));
  // An empty string is also the answer for a group without a row; no value at all stands for a row
  // without a valid session.
  EXPECT_EQ(groups->getSessionByGroupId(1), std::optional<std::string>(""));
  EXPECT_FALSE(members->saveGroupMembers({member("m")}, 1));
  EXPECT_TRUE(members->getGroupMembers(1).empty());
  EXPECT_EQ(members->getGroupMemberMaxUpdateTime(1), 0u);
  EXPECT_FALSE(friends->saveFriend({}, 0));
  EXPECT_TRUE(friends->getFriendList().empty());
  EXPECT_TRUE(friends->getFriendGroupList().empty());
  EXPECT_TRUE(friends->getBlackList().empty());
  EXPECT_FALSE(addressBook->saveUpdateTime(1, 5));
  EXPECT_EQ(addressBook->getUpdateTime(1), IMSAddressBookDB::kNoRevision);
  EXPECT_EQ(addressBook->getExt(1), "");
  EXPECT_FALSE(agents->saveAgent(agentOf("u", "PSP", "x", "n")));
  EXPECT_TRUE(agents->getAgents().empty());
  EXPECT_FALSE(entityGroups->saveEntityGroupSession({}, "c"));
  EXPECT_FALSE(entityGroups->entityGroupSessionByConvId("c"));
  // The failed set-up has not replaced the plain file with a folder.
  EXPECT_FALSE(std::filesystem::is_directory(blockedDoc + "/db"));
}

TEST_F(IMGroupDataBaseManagerTest, AFailedCreationBatchLeavesTheOthersInPlace) {
  const std::string otherDoc = sandbox.path("Documents/clash");
  std::filesystem::create_directories(otherDoc + "/db");
  {
    // An index already named like the member table makes that one batch fail.
    auto db = sqlite::Database::open(otherDoc + "/db/IMAddressBookV1.db");
    ASSERT_TRUE(db->executeUpdate("CREATE TABLE other(x)"));
    // Tables and indexes share one namespace in SQLite, so the member table cannot be created
    // under a name this index already holds.
    ASSERT_TRUE(db->executeUpdate("CREATE INDEX groupmember ON other(x)"));
  }
  auto other = std::make_shared<IMGroupDataBaseManager>();
  EXPECT_TRUE(other->setupDatabase(otherDoc));
  auto db = sqlite::Database::open(otherDoc + "/db/IMAddressBookV1.db");
  // Nine of the manager's tables plus `other` make ten; groupmember is the one that is absent.
  EXPECT_EQ(db->executeScalar("SELECT count(*) FROM sqlite_master WHERE type='table'")->integerValue(), 10);
  // The member index goes with its table, as the batch that creates both has failed.
  EXPECT_EQ(db->executeScalar("SELECT count(*) FROM sqlite_master WHERE name='idx_groupmember_gid_uri'")
                ->integerValue(),
            0);
}
