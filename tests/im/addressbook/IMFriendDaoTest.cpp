/*
 * Checks how friends, friend groups and the blacklist are saved, updated, deleted and replaced.
 * Two kinds of batch are set against each other: a blacklist save keeps what it could write when
 * one row is refused, while a replace keeps its old rows. Refusals are provoked by SQLite triggers
 * created through the fixture's own connection; a trigger is part of the database schema, so it
 * also applies to the access objects' writes. The replace test covers groups and group members
 * too, since they follow the same rule.
 */
#include <functional>

#include "im/addressbook/AddressBookTestSupport.h"

using namespace abdb;

namespace {

// The sort keys follow from the remark: "new" gives "newfull" and "n".
IMSFriend friendOf(const std::string& uri, std::uint32_t group, const std::string& remark = "r") {
  return {uri, "conv-" + uri, group, remark, remark + "full", remark.substr(0, 1)};
}

IMSFriendGroup friendGroup(std::uint32_t id, std::uint32_t amount = 0) {
  return {id, "tag" + std::to_string(id), "full", "s", amount};
}

}  // namespace

class IMFriendDaoTest : public AddressBookTest {};

TEST_F(IMFriendDaoTest, FriendSavesReplaceWholeRowsAndTheLaterDuplicateWins) {
  ASSERT_TRUE(friends->saveFriendList({friendOf("a", 1), friendOf("b", 2)}, 0));
  // "a" is already stored and "c" comes twice. "a" is written anew and now reads after "b", and
  // "c" ends with group 1 and remark "y" from its second entry.
  ASSERT_TRUE(
      friends->saveFriendList({friendOf("a", 3, "new"), friendOf("c", 3, "x"), friendOf("c", 1, "y")}, 0));
  EXPECT_EQ(friends->getFriendList(),
            (std::vector<IMSFriend>{friendOf("b", 2), friendOf("a", 3, "new"), friendOf("c", 1, "y")}));
  EXPECT_EQ(friends->getFriendListByGroupId(3), std::vector<IMSFriend>{friendOf("a", 3, "new")});
  EXPECT_TRUE(friends->getFriendListByGroupId(42).empty());

  ASSERT_TRUE(friends->saveFriend(friendOf("d", 1), 0));
  // An address without a row does not make the delete fail.
  EXPECT_TRUE(friends->deleteFriendsByUri({"a", "nobody"}));
  EXPECT_TRUE(friends->deleteFriendByUri("b"));
  EXPECT_EQ(friends->getFriendList(), (std::vector<IMSFriend>{friendOf("c", 1, "y"), friendOf("d", 1)}));
  EXPECT_TRUE(friends->removeFriends());
  EXPECT_TRUE(friends->getFriendList().empty());
}

TEST_F(IMFriendDaoTest, FriendGroupsComeByIdAndCountsChangeOnlyWhereNamed) {
  // Saved as 3, 10, 2 and read as 2, 3, 10: ids sort as numbers, where a text order would put 10
  // first.
  ASSERT_TRUE(friends->saveFriendGroupList({friendGroup(3, 1), friendGroup(10, 2), friendGroup(2, 3)}, 0));
  EXPECT_EQ(friends->getFriendGroupList(),
            (std::vector<IMSFriendGroup>{friendGroup(2, 3), friendGroup(3, 1), friendGroup(10, 2)}));

  EXPECT_TRUE(friends->updateFriendGroupAmount({}));
  // Id 77 has no row and is passed over without an insert. Id 3 sits at index 1 of the sorted
  // list, and its neighbour at index 0 keeps its 3.
  EXPECT_TRUE(friends->updateFriendGroupAmount({{3, 9}, {77, 1}}));
  EXPECT_EQ(friends->getFriendGroupList()[1].friendAmount, 9u);
  EXPECT_EQ(friends->getFriendGroupList()[0].friendAmount, 3u);

  IMSFriendGroup renamed = friendGroup(10, 4);
  renamed.name = "renamed";
  ASSERT_TRUE(friends->updateFriendGroup(renamed));
  EXPECT_EQ(friends->getFriendGroupList()[2], renamed);
  // An update for an id without a row answers true and inserts nothing, so the size stays at 3.
  EXPECT_TRUE(friends->updateFriendGroup(friendGroup(55)));
  EXPECT_EQ(friends->getFriendGroupList().size(), 3u);

  // Deleting a friend group leaves the friends filed under it.
  ASSERT_TRUE(friends->saveFriend(friendOf("a", 2), 0));
  ASSERT_TRUE(friends->saveFriendGroup(friendGroup(4), 0));
  EXPECT_TRUE(friends->deleteFriendGroupById(2));
  EXPECT_EQ(friends->getFriendListByGroupId(2).size(), 1u);
  EXPECT_TRUE(friends->deleteFriendGroupsByIds({3, 4}));
  EXPECT_EQ(friends->getFriendGroupList(), std::vector<IMSFriendGroup>{renamed});
  EXPECT_TRUE(friends->removeFriendGroups());
  EXPECT_TRUE(friends->getFriendGroupList().empty());
}

TEST_F(IMFriendDaoTest, BlacklistBatchGoesOnPastAFailedStatementAndCommitsTheRest) {
  // RAISE(ABORT) undoes just the refused statement and leaves the transaction open, which is what
  // lets "c" still be written after "bad".
  ASSERT_TRUE(
      file->executeUpdate("CREATE TRIGGER refuse BEFORE INSERT ON blacklist WHEN NEW.uri='bad' BEGIN SELECT "
                          "RAISE(ABORT,'refused'); END"));
  // False means that at least one row was refused, not that nothing was stored.
  EXPECT_FALSE(friends->saveBlackList({"a", "bad", "c"}, 0));
  EXPECT_EQ(friends->getBlackList(), (std::vector<std::string>{"a", "c"}));
  EXPECT_FALSE(friends->saveBlackListMember("bad", 0));

  EXPECT_TRUE(friends->saveBlackListMember("d", 0));
  EXPECT_TRUE(friends->removeBlackListByUri("nobody"));
  EXPECT_TRUE(friends->removeBLackListsByUris({"a", "d"}));
  EXPECT_EQ(friends->getBlackList(), std::vector<std::string>{"c"});
  EXPECT_TRUE(friends->removeBlackList());
  EXPECT_TRUE(friends->getBlackList().empty());
}

// A replace empties its tables and fills them in one transaction kept only whole: an insert
// refused midway (here by a trigger, as a full disk or a constraint would) leaves every row that
// was there, and the replace answers false. Once nothing refuses, it replaces.
TEST_F(IMFriendDaoTest, AReplaceWithARefusedInsertLeavesTheTablesAsTheyWere) {
  ASSERT_TRUE(friends->saveFriendList({friendOf("a", 1), friendOf("b", 1), friendOf("c", 1)}, 0));
  ASSERT_TRUE(friends->saveFriendGroupList({friendGroup(1), friendGroup(2), friendGroup(3)}, 0));
  ASSERT_TRUE(friends->saveBlackList({"x", "y", "z"}, 0));
  ASSERT_TRUE(groups->saveGroups({group(1, "a"), group(2, "b"), group(3, "c")}));
  ASSERT_TRUE(members->saveGroupMembers({member("m1"), member("m2")}, 1));
  // The second grouplist case also counts members: 3 groups and 2 members make 5 before, and 0
  // after, because that replace drops the old members as well.
  const struct {
    const char* table;
    std::function<bool()> replace;
    const char* rows;  // a count of the rows the replace must keep or change
    std::int64_t before, after;
  } cases[] = {
      {"friendlist",
       [&] {
         return friends->replaceFriendList({friendOf("n1", 1), friendOf("n2", 1), friendOf("n3", 1)}, 0);
       },
       "SELECT count(*) FROM friendlist WHERE uri IN ('a','b','c')", 3, 0},
      {"friendgrouplist",
       [&] {
         return friends->replaceFriendGroupList({friendGroup(7), friendGroup(8), friendGroup(9)}, 0);
       },
       "SELECT count(*) FROM friendgrouplist WHERE friendgroupid IN (1,2,3)", 3, 0},
      {"blacklist",
       [&] {
         return friends->replaceBlackList({"n1", "n2", "n3"}, 0);
       },
       "SELECT count(*) FROM blacklist WHERE uri IN ('x','y','z')", 3, 0},
      {"grouplist",
       [&] {
         return groups->removeGroupsAndSaveGroups({group(7, "n"), group(8, "n"), group(9, "n")});
       },
       "SELECT count(*) FROM grouplist WHERE gid IN (1,2,3)", 3, 0},
      {"grouplist",
       [&] {
         return groups->replaceGroupsAndMembers({group(7, "n"), group(8, "n"), group(9, "n")});
       },
       "SELECT (SELECT count(*) FROM grouplist WHERE gid IN (1,2,3)) + (SELECT count(*) FROM groupmember)", 5,
       0},
      {"groupmember",
       [&] {
         return members->replaceGroupMembers({member("n1"), member("n2"), member("n3")}, 1);
       },
       "SELECT count(*) FROM groupmember WHERE uri IN ('m1','m2')", 2, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.table);
    ASSERT_EQ(count(c.rows), c.before);
    // The trigger lets two rows in and refuses the third. A replace that has emptied the table
    // gets its first two new rows written and fails on the last, so it stops with the old rows
    // deleted and new ones in place.
    ASSERT_TRUE(file->executeStatements(std::string("CREATE TRIGGER refuse BEFORE INSERT ON ") + c.table +
                                        " WHEN (SELECT count(*) FROM " + c.table +
                                        ") >= 2 BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    EXPECT_FALSE(c.replace());
    // The old rows can be back only because the deletion was rolled back together with the
    // inserts.
    EXPECT_EQ(count(c.rows), c.before);
    // Trigger names are unique within a database, so the next case could not create its own
    // "refuse" while this one exists.
    ASSERT_TRUE(file->executeStatements("DROP TRIGGER refuse"));
  }
  // Without the refusal each replace is written whole; the lists are saved again for the next.
  for (const auto& c : cases) {
    // The cases build on one another here: when the second grouplist case runs, the first has
    // already removed groups 1 to 3, and the member rows are what is left for it to clear.
    SCOPED_TRACE(c.table);
    EXPECT_TRUE(c.replace());
    EXPECT_EQ(count(c.rows), c.after);
  }
  // The counts in the loop look for old rows; these two show that the three new ones were written.
  EXPECT_EQ(count("SELECT count(*) FROM friendlist"), 3);
  EXPECT_EQ(count("SELECT count(*) FROM grouplist"), 3);
}
