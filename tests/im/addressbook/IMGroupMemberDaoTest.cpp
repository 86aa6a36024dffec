/*
 * Checks the member table, which is filled from two sides: list saves carry the revision, and
 * detail saves add contact fields. A detail save keeps the stored revision, whereas a list save
 * replaces the row and drops the contact fields. The tests also show that stamps, grades and
 * removals stay within one group, even when the same address is a member of two. Columns that the
 * member record does not carry are read by raw SQL.
 */
#include "im/addressbook/AddressBookTestSupport.h"

using namespace abdb;

class IMGroupMemberDaoTest : public AddressBookTest {
 protected:
  // Grade, nick, gender and update time differ from what member() gives, so a test can see which
  // of the two saves a value came from.
  GroupMemberDetail memberDetail(std::uint64_t gid, const std::string& uri) {
    GroupMemberDetail d;
    d.gid = gid;
    d.uri = uri;
    d.grade = 2;
    d.nick = "detailed";
    d.gender = 2;
    d.updateTime = 99;
    d.phone = "13800000000";
    d.email = "a@b.cn";
    d.notes = "notes";
    d.allowAdmin = true;
    return d;
  }
  // The column name is joined into the SQL because SQLite binds values, not identifiers. The row
  // must exist, as the result is dereferenced directly.
  plat::Value column(const std::string& name, std::uint64_t gid, const std::string& uri) {
    return *file->executeScalar("SELECT " + name + " FROM groupmember WHERE gid=? AND uri=?", {gid, uri});
  }
};

TEST_F(IMGroupMemberDaoTest, ListSaveAndDetailSaveCompleteEachOther) {
  const std::uint64_t gid = 9999999999;
  ASSERT_TRUE(members->saveGroupMembers({member("a", 10), member("b", 12, 3)}, gid));
  EXPECT_EQ(members->getGroupMembers(gid),
            (std::vector<IMSGroupMember>{member("a", 10), member("b", 12, 3)}));
  // The highest revision in the group, 12 out of 10 and 12.
  EXPECT_EQ(members->getGroupMemberMaxUpdateTime(gid), 12u);

  // The detail save keeps the row's revision and puts the allow-admin flag in allowadmin.
  ASSERT_TRUE(members->saveGroupMemberDetail(memberDetail(gid, "a")));
  const auto a = members->getGroupMemberByGroupId(gid, "a");
  ASSERT_TRUE(a);
  // The detail carries 99, but the revision from the list save stays.
  EXPECT_EQ(a->updateTime, 10u);
  EXPECT_EQ(a->role, 2);
  EXPECT_EQ(a->nickName, "detailed");
  // The list save wrote 2 here; after a detail save with allowAdmin set it reads 1.
  EXPECT_EQ(a->addType, 1);
  EXPECT_EQ(column("phone", gid, "a"), plat::Value("13800000000"));

  // A member without a row is inserted at revision 0.
  ASSERT_TRUE(members->saveGroupMemberDetail(memberDetail(gid, "c")));
  EXPECT_EQ(members->getGroupMemberByGroupId(gid, "c")->updateTime, 0u);

  // A later list save replaces the whole row: the contact fields are gone.
  ASSERT_TRUE(members->saveGroupMembers({member("a", 13)}, gid));
  EXPECT_TRUE(column("phone", gid, "a").isNull());
  EXPECT_TRUE(column("email", gid, "a").isNull());
  EXPECT_TRUE(column("notes", gid, "a").isNull());
  EXPECT_EQ(column("detailupdatetime", gid, "a"), plat::Value(0));
  EXPECT_EQ(members->getGroupMemberByGroupId(gid, "a"), member("a", 13));
}

TEST_F(IMGroupMemberDaoTest, RevisionStampGradesAndRemovalsStayWithinTheGroup) {
  EXPECT_EQ(members->getGroupMemberMaxUpdateTime(1), 0u);
  ASSERT_TRUE(members->saveGroupMembers({member("a", 1), member("b", 2)}, 1));
  ASSERT_TRUE(members->saveGroupMembers({member("a", 5)}, 2));

  // Takes a group id and a revision, not a member, and stamps the rows already there: the maximum
  // of group 1 goes from 2 to 8, while group 2 stays at 5.
  ASSERT_TRUE(members->saveGroupMember(1, 8));
  EXPECT_EQ(members->getGroupMemberMaxUpdateTime(1), 8u);
  EXPECT_EQ(members->getGroupMemberByGroupId(2, "a")->updateTime, 5u);

  // "missing" has no row; the call still succeeds and changes "a" in group 1 alone.
  ASSERT_TRUE(members->setGroupMemberGrade(1, {"a", "missing"}, 3));
  EXPECT_EQ(members->getGroupMemberByGroupId(1, "a")->role, 3);
  EXPECT_EQ(members->getGroupMemberByGroupId(2, "a")->role, 1);

  // An empty list removes nobody. It must not act like the overload below, which takes just a
  // group id and clears the whole group.
  EXPECT_TRUE(members->removeGroupMembers(std::vector<std::string>{}, 1));
  EXPECT_TRUE(members->removeGroupMembers({"nobody"}, 1));
  EXPECT_EQ(members->getGroupMembers(1).size(), 2u);
  EXPECT_TRUE(members->removeGroupMembers({"a"}, 1));
  EXPECT_FALSE(members->getGroupMemberByGroupId(1, "a"));
  EXPECT_TRUE(members->getGroupMemberByGroupId(2, "a"));

  EXPECT_TRUE(members->removeGroupMembers(std::uint64_t{1}));
  EXPECT_TRUE(members->getGroupMembers(1).empty());
  EXPECT_EQ(members->getGroupMembers(2).size(), 1u);
  EXPECT_TRUE(members->removeGroupMembersAll());
  EXPECT_EQ(count("SELECT count(*) FROM groupmember"), 0);
}


TEST_F(IMGroupMemberDaoTest, AMissingTableMakesWritesFailAndReadsEmpty) {
  // Dropped through the test's own connection, so the access object meets the missing table when
  // its statements run.
  ASSERT_TRUE(file->executeUpdate("DROP TABLE groupmember"));
  EXPECT_FALSE(members->saveGroupMembers({member("a")}, 1));
  EXPECT_FALSE(members->saveGroupMemberDetail(memberDetail(1, "a")));
  // Reads give the same answer for a failed query as for a group without members; only the writes
  // above report the failure.
  EXPECT_TRUE(members->getGroupMembers(1).empty());
  EXPECT_FALSE(members->getGroupMemberByGroupId(1, "a"));
  EXPECT_EQ(members->getGroupMemberMaxUpdateTime(1), 0u);
}
