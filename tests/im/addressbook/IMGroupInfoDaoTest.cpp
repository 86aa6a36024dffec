/*
 * Follows a group's row through list saves, detail saves, session saves, deletion marks and
 * removal. These write to the same row but own different parts of it: a list save replaces the
 * whole row, while a detail save updates it and leaves role level, message config and session
 * alone. Reads differ too, as a marked group is missing from the list but still has a name and a
 * detail. Session expiry is tested by moving the fixture's manual clock.
 */
#include "im/addressbook/AddressBookTestSupport.h"

using namespace abdb;
using namespace std::chrono_literals;

class IMGroupInfoDaoTest : public AddressBookTest {
 protected:
  // Keeps the order of the list, so that one comparison checks both the selection and the sorting.
  std::vector<std::uint64_t> idsOf(const std::vector<IMSGroup>& list) {
    std::vector<std::uint64_t> ids;
    for (const auto& g : list)
      ids.push_back(g.groupId);
    return ids;
  }
  // Expiries are built from the platform date, which the tests move with the manual clock.
  double now() const { return plat::Date::now().secondsSince1970; }
};

TEST_F(IMGroupInfoDaoTest, GroupsComeOrderedByShortKeyIgnoringCaseThenByIdWithoutDeletionMarks) {
  EXPECT_TRUE(groups->getGroups().empty());
  ASSERT_TRUE(
      groups->saveGroups({group(30, "beta"), group(10, "Beta"), group(20, "alpha"), group(5, "aa", 999)}));
  // 20 has the key "alpha". "beta" and "Beta" tie without case, so the id decides and 10 comes
  // before 30. Group 5 would sort first with "aa", but its tag 999 hides it.
  EXPECT_EQ(idsOf(groups->getGroups()), (std::vector<std::uint64_t>{20, 10, 30}));
  // A row without a category (a detail-less insert by someone else) is left out as well.
  ASSERT_TRUE(file->executeUpdate("INSERT INTO grouplist(gid,simplesequencer) VALUES(1,'a')"));
  EXPECT_EQ(idsOf(groups->getGroups()), (std::vector<std::uint64_t>{20, 10, 30}));
  EXPECT_EQ(groups->getGroups()[0], group(20, "alpha"));
}

TEST_F(IMGroupInfoDaoTest, ListSaveReplacesTheRowClearingDetailAndSession) {
  ASSERT_TRUE(groups->saveGroupDetail(detail(8)));
  ASSERT_TRUE(groups->saveGroupSession("secret", static_cast<std::uint64_t>(now()) + 600, 8));
  ASSERT_TRUE(groups->getGroupDetailByGroupId(8));
  ASSERT_EQ(groups->getSessionByGroupId(8), std::optional<std::string>("secret"));

  // The new row has no detail, no session and a member revision of 0. The session therefore reads
  // as no value, not as the empty string of a missing row.
  ASSERT_TRUE(groups->saveGroup(group(8, "x")));
  EXPECT_FALSE(groups->getGroupDetailByGroupId(8));
  EXPECT_EQ(groups->getSessionByGroupId(8), std::nullopt);
  EXPECT_EQ(groups->getGroupMemberUpdateTime(8), 0u);
  EXPECT_EQ(groups->getGroupByGroupId(8), group(8, "x"));
}

TEST_F(IMGroupInfoDaoTest, DeletionMarkHidesTheGroupButKeepsDetailAndName) {
  ASSERT_TRUE(groups->saveGroupDetail(detail(4)));
  ASSERT_TRUE(groups->updateGroupCategoryToDelete(4));
  EXPECT_FALSE(groups->getGroupByGroupId(4));
  EXPECT_TRUE(groups->getGroups().empty());
  // The name lookup ignores the mark, so a deleted group can still be shown by name.
  EXPECT_EQ(groups->getGroupNameByGid(4), std::optional<std::string>("Detailed 4"));
  ASSERT_TRUE(groups->getGroupDetailByGroupId(4));
  EXPECT_EQ(groups->getGroupDetailByGroupId(4)->categoryId, 999u);

  // A full reload empties the table, marks included.
  ASSERT_TRUE(groups->removeGroupsAndSaveGroups({group(9, "n")}));
  EXPECT_FALSE(groups->getGroupNameByGid(4));
  EXPECT_EQ(idsOf(groups->getGroups()), std::vector<std::uint64_t>{9});
  // An empty list is a valid reload and leaves the table empty.
  ASSERT_TRUE(groups->removeGroupsAndSaveGroups({}));
  EXPECT_EQ(count("SELECT count(*) FROM grouplist"), 0);

  // Marking or giving a session to a group without a row stores nothing.
  EXPECT_TRUE(groups->updateGroupCategoryToDelete(77));
  EXPECT_TRUE(groups->saveGroupSession("s", 1, 77));
  EXPECT_EQ(count("SELECT count(*) FROM grouplist"), 0);
  EXPECT_EQ(groups->getSessionByGroupId(77), std::optional<std::string>(""));
}

TEST_F(IMGroupInfoDaoTest, DetailUpsertInsertsWithGradeAndCfgAndUpdatesKeepingThem) {
  GroupDetail inserted = detail(3);
  ASSERT_TRUE(groups->saveGroupDetail(inserted));
  const auto read = groups->getGroupDetailByGroupId(3);
  ASSERT_TRUE(read);
  EXPECT_EQ(*read, inserted);

  // Grade and cfg get values of their own, so that the detail save below, which carries 1 and 99,
  // can be seen not to touch them.
  ASSERT_TRUE(groups->updateGroupRoleLevel(3, 2));
  // The config comes first and the group id second, the reverse of updateGroupRoleLevel above.
  ASSERT_TRUE(groups->saveGroupMesssageConfig(7, 3));
  ASSERT_TRUE(groups->saveGroupSession("kept", static_cast<std::uint64_t>(now()) + 60, 3));
  GroupDetail changed = detail(3);
  changed.name = "Renamed";
  changed.grade = 1;
  changed.cfg = 99;
  changed.memberUpdateTime = 41;
  ASSERT_TRUE(groups->saveGroupDetail(changed));
  const auto updated = groups->getGroupDetailByGroupId(3);
  ASSERT_TRUE(updated);
  EXPECT_EQ(updated->name, "Renamed");
  EXPECT_EQ(updated->grade, 2);
  EXPECT_EQ(updated->cfg, 7);
  // The member revision does follow the detail, from 40 to 41, while the session stays.
  EXPECT_EQ(groups->getGroupMemberUpdateTime(3), 41u);
  EXPECT_EQ(groups->getSessionByGroupId(3), std::optional<std::string>("kept"));

  ASSERT_TRUE(groups->updateGroupMemberNumber(3, 55));
  EXPECT_EQ(groups->getGroupDetailByGroupId(3)->memberNumber, 55u);

  // An incremental sync marks every stored detail absent until it is fetched again.
  ASSERT_TRUE(groups->deleteGroupDetail());
  EXPECT_FALSE(groups->getGroupDetailByGroupId(3));
  EXPECT_EQ(groups->getGroupNameByGid(3), std::optional<std::string>("Renamed"));
}

TEST_F(IMGroupInfoDaoTest, SessionIsHandedOutOnlyUntilItExpires) {
  ASSERT_TRUE(groups->saveGroup(group(2, "s")));
  EXPECT_EQ(groups->getSessionByGroupId(2), std::nullopt);                    // a row without a session
  EXPECT_EQ(groups->getSessionByGroupId(3), std::optional<std::string>(""));  // no row

  // The cast drops the fraction of a second, which moves the expiry earlier by less than one
  // second. After 29 seconds some time is therefore still left, and after 30 none is.
  const auto expiry = static_cast<std::uint64_t>(now()) + 30;
  ASSERT_TRUE(groups->saveGroupSession("sess", expiry, 2));
  EXPECT_EQ(groups->getSessionByGroupId(2), std::optional<std::string>("sess"));
  time.advance(29s);
  EXPECT_EQ(groups->getSessionByGroupId(2), std::optional<std::string>("sess"));
  time.advance(1s);  // an expiry equal to now is over
  EXPECT_EQ(groups->getSessionByGroupId(2), std::nullopt);

  // This session is still far from its expiry, so its absence below comes from the removal and not
  // from the clock.
  ASSERT_TRUE(groups->saveGroupSession("fresh", expiry + 100, 2));
  ASSERT_TRUE(groups->removeSessionByGroupID(2));
  EXPECT_EQ(groups->getSessionByGroupId(2), std::nullopt);
  EXPECT_EQ(count("SELECT sessionexpiredtime FROM grouplist WHERE gid=2"), 0);
}

TEST_F(IMGroupInfoDaoTest, GroupIdsKeepAllSixtyFourBits) {
  // The first id needs more than 32 bits, the second more than a signed 64-bit integer can hold,
  // and the third has every bit set.
  for (const std::uint64_t gid : {std::uint64_t{9999999999}, (std::uint64_t{1} << 63) + 5, UINT64_MAX}) {
    SCOPED_TRACE(gid);
    ASSERT_TRUE(groups->saveGroup(group(gid, "k")));
    ASSERT_TRUE(groups->getGroupByGroupId(gid));
    EXPECT_EQ(groups->getGroupByGroupId(gid)->groupId, gid);
    ASSERT_TRUE(groups->saveGroupDetail(detail(gid)));
    EXPECT_EQ(groups->getGroupDetailByGroupId(gid)->gid, gid);
    // A row stored under a truncated id would turn up here: 9999999999 cut to its low 32 bits is
    // 1410065407, and the second id would become 5.
    EXPECT_FALSE(groups->getGroupByGroupId(gid & 0xffffffffu));
    ASSERT_TRUE(groups->deleteGroupInfo(gid));
    EXPECT_FALSE(groups->getGroupNameByGid(gid));
  }
}

TEST_F(IMGroupInfoDaoTest, BatchDeletesEveryListedGroup) {
  ASSERT_TRUE(groups->saveGroups({group(1, "a"), group(2, "b"), group(3, "c")}));
  // Group 40 has no row, which does not make the batch fail.
  EXPECT_TRUE(groups->deleteGroups({1, 3, 40}));
  EXPECT_EQ(idsOf(groups->getGroups()), std::vector<std::uint64_t>{2});
  EXPECT_TRUE(groups->deleteGroups({}));
}
