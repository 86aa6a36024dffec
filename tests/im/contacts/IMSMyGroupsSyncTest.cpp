/*
 * Drives the group sync of IMSMyGroups and the facade's group operations against a local test
 * server, a real SQLite database and a platform clock moved by hand. start() builds a facade that
 * asks for the server's revision, then either reloads the whole list page by page or applies the
 * changes since the stored revision, writes the tables, stores the new revision and posts the
 * notice synced() waits for. Syncs that must fail or stop early post no notice, so those tests
 * wait for a log line or a request count. One derived fixture holds a page at the server while a
 * group is left, another starts from a finished, empty sync to test joining, leaving, creating and
 * searching.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <thread>

#include "ContactsServiceTest.h"
#include "ContactsTestSupport.h"
#include "foundation/ZXUBackoff.h"
#include "foundation/orm/sqlite/Database.h"
#include "im/sdk/contacts/HTTPOperationHelper.h"
#include "im/sdk/contacts/IMSContactsHosts.h"
#include "im/sdk/contacts/IMSMyGroups.h"
#include "im/sdk/contacts/IMSPageLoop.h"
#include "im/sdk/db/addressbook/IMGroupInfoDao.h"
#include "im/sdk/db/addressbook/IMGroupMemberDao.h"
#include "im/sdk/db/addressbook/IMSAddressBookDB.h"
#include "platform/base/Value.h"
#include "platform/dispatch/RunLoop.h"
#include "platform/notify/Reachability.h"
#include "support/BadAnswers.h"
#include "support/Gate.h"
#include "support/LogCapture.h"
#include "support/RunMainUntil.h"
#include "support/StopOnExit.h"

using namespace std::chrono_literals;

namespace {

using contacts_test::awaitError;
using contacts_test::codeOf;

// One group as the full list, the change list and the single-group answer all carry it.
// groupItem(8) has gid 8, the name "G8" and the sequencer "g8"; its member_grade 2 is read as the
// role and its cfg_mobile, the text "11", as message configuration 11.
std::string groupItem(std::uint64_t gid) {
  return R"({"group_info":{"gid":)" + std::to_string(gid) + R"(,"gname":"G)" + std::to_string(gid) +
         R"(","simple_sequencer":"g)" + std::to_string(gid) + R"("},"member_grade":2,"cfg_mobile":"11"})";
}

class IMSMyGroupsSyncTest : public contacts_test::ClockedContactsServiceTest {
 protected:
  void SetUp() override {
    ClockedContactsServiceTest::SetUp();
    plat::Reachability::shared()->startMonitoring();
    setMyGroupsSDK_API_HOST(server.baseUrl() + "/g");
    ASSERT_TRUE(openDatabase());
    groupDB = dao<IMGroupInfoDao>();
    memberDB = dao<IMGroupMemberDao>();
    addressBook = dao<IMSAddressBookDB>();
    // A full reload stores this revision, 50. A sync by changes stores the revision of its last
    // change instead.
    server.get("/g/sync/entities/1001", [](const auto&, auto& response) {
      response.contentType = "application/json";
      response.body = R"({"group_rev":50})";
    });
    // Serves at most 100 groups from the offset, numbered from 1000 up, whatever limit is asked.
    // The total is read at each request, so a test can set fullTotal up to its call of start().
    server.get("/g/entities/1001/groups", [this](const auto& request, auto& response) {
      const int offset = std::stoi(request.param("$offset"));
      std::string items;
      for (int i = offset; i < std::min(offset + 100, fullTotal); ++i)
        items += (items.empty() ? "" : ",") + groupItem(1000 + i);
      response.contentType = "application/json";
      response.body = R"({"total":)" + std::to_string(fullTotal) + R"(,"items":[)" + items + "]}";
    });
  }
  void TearDown() override {
    // The notice callback writes to this fixture, so the facade is dropped and its work settled
    // before the rest is taken down.
    groups.reset();
    time.settle();
    ClockedContactsServiceTest::TearDown();
  }

  void start() {
    // The braces fill Sources by position: uid, the three stores, the notice callback, then null
    // for the rest. A field added or moved in that struct shifts what these values mean.
    groups = IMSMyGroups::groupsWithSources({1001, groupDB, memberDB, addressBook,
                                             [this](int type) {
                                               std::lock_guard lock(mutex);
                                               notices.push_back(type);
                                             },
                                             nullptr, nullptr, nullptr});
  }
  // Waits for at least `count` notices since the last clear. Old notices count as well, so a test
  // that starts a second sync must clear them first or ask for a higher number.
  bool synced(std::size_t count = 1) {
    return support::runMainUntil(support::Pump::None, [&] {
      std::lock_guard lock(mutex);
      return notices.size() >= count;
    });
  }
  std::uint64_t now() const { return static_cast<std::uint64_t>(plat::Date::now().secondsSince1970); }

  int fullTotal = 250;
  std::shared_ptr<IMGroupInfoDao> groupDB;
  std::shared_ptr<IMGroupMemberDao> memberDB;
  std::shared_ptr<IMSAddressBookDB> addressBook;
  // Guards `notices`, which the facade's callback fills while the test may be polling it.
  std::mutex mutex;
  std::vector<int> notices;
  std::shared_ptr<IMSMyGroups> groups;
};

}  // namespace

TEST_F(IMSMyGroupsSyncTest, FirstStartLoadsEveryPageAndStoresTheRevision) {
  // Group 7 and its member are not in the server's list, so the first reload has to remove both.
  // With no revision stored yet, there is nothing to bring forward.
  ASSERT_TRUE(memberDB->saveGroupMembers({IMSGroupMember{}}, 7));
  ASSERT_TRUE(groupDB->saveGroups({IMSGroup{7, "old", "", "", 1, 1, 1, "c"}}));
  start();
  ASSERT_TRUE(synced());
  EXPECT_EQ(notices, std::vector<int>{IMSMyGroups::kNoticeGroupListSynced});
  EXPECT_EQ(requestsTo("/g/entities/1001/groups"), 3u);  // offsets 0, 99, 198
  // The pages overlap by one group: 1000-1099, 1099-1198 and 1198-1249. Of 100, 100 and 52 items,
  // 100 + 99 + 51 = 250 are different, which matches the total and ends the load.
  const auto list = groups->groupListFromDB();
  ASSERT_EQ(list.size(), 250u);
  EXPECT_EQ(list[0].role, 2);
  EXPECT_EQ(list[0].messageConfig, 11);
  EXPECT_FALSE(groupDB->getGroupByGroupId(7));
  EXPECT_TRUE(memberDB->getGroupMembers(7).empty());
  EXPECT_EQ(addressBook->getUpdateTime(IMSAddressBookDB::kGroupList), 50u);
  // The time of the sync is stored as text beside the revision; the next start uses it to decide
  // between changes and a full reload.
  EXPECT_EQ(addressBook->getExt(IMSAddressBookDB::kGroupList), std::to_string(now()));
}

// 150 groups reloaded in pages of 100, one page held at the server while the person leaves 1005
// and the server drops it: 1005 stays left and no other group is lost.
class IMSMyGroupsReloadRaceTest : public IMSMyGroupsSyncTest {
 protected:
  // `answeredBefore`: the held page's answer is made before the leave (else after).
  void leaveWhileTheSecondPageIsHeld(bool answeredBefore) {
    // The list and its mutex are shared with the handlers, which hold copies of the pointers: the
    // routes stay registered after this function has returned.
    auto list = std::make_shared<std::vector<std::uint64_t>>();
    for (std::uint64_t i = 0; i < 150; ++i)
      list->push_back(1000 + i);
    auto listMutex = std::make_shared<std::mutex>();
    // The handler takes a copy of the gate, and opening this one releases the copy's wait.
    const support::Gate held;
    server.get("/g/entities/1001/groups", [=](const auto& request, auto& response) {
      const std::size_t offset = std::stoul(request.param("$offset"));
      // Held before the list is read, so the page sees it without 1005 and gives a total of 149.
      if (offset == 99 && !answeredBefore) held.wait();
      std::string items;
      std::size_t total = 0;
      {
        // Locked only while the answer is put together, never during a wait on the gate; otherwise
        // the DELETE handler could not take 1005 out while the page is held. Total and items come
        // from the same state of the list.
        std::lock_guard lock(*listMutex);
        total = list->size();
        for (std::size_t i = offset; i < std::min<std::size_t>(offset + 100, list->size()); ++i)
          items += (items.empty() ? "" : ",") + groupItem((*list)[i]);
      }
      // Held with the items and the total of 150 already taken, so the answer knows nothing of the
      // leave.
      if (offset == 99 && answeredBefore) held.wait();
      response.contentType = "application/json";
      response.body = R"({"total":)" + std::to_string(total) + R"(,"items":[)" + items + "]}";
    });
    server.route("DELETE", "/g/entities/1001/groups/1005", [list, listMutex](const auto&, auto& response) {
      std::lock_guard lock(*listMutex);
      std::erase(*list, 1005u);
      response.contentType = "application/json";
      response.body = "{}";
    });
    start();
    // The leave may start only when the request for the second page is at the server: by then the
    // first page, with 1005 in it, has been read.
    ASSERT_TRUE(support::runMainUntil(support::Pump::None, [&] {
      for (const auto& request : server.requests())
        if (request.path == "/g/entities/1001/groups" && request.param("$offset") == "99") return true;
      return false;
    }));
    // The leave has to be complete, at the server and in the facade, before the gate opens; that
    // order is the race being tested.
    EXPECT_FALSE(awaitError([&](auto done, auto failed) {
      groups->quitGroup(
          1005, [done](std::uint64_t) { done(); }, failed);
    }));
    held.open();
    ASSERT_TRUE(synced());

    const auto stored = groups->groupListFromDB();
    // 150 groups less the one left. 1149 is the last of the list and would be the one missing if
    // the shift by one were overlooked.
    EXPECT_EQ(stored.size(), 149u);
    EXPECT_FALSE(
        std::any_of(stored.begin(), stored.end(), [](const IMSGroup& g) { return g.groupId == 1005; }));
    EXPECT_TRUE(
        std::any_of(stored.begin(), stored.end(), [](const IMSGroup& g) { return g.groupId == 1149; }));
  }
};

// The page after the leave starts one group late: the changed total starts the reload over
// rather than ending it short by 1149.
TEST_F(IMSMyGroupsReloadRaceTest, ALeaveBetweenPagesStartsTheReloadOver) {
  // The first page gave 1000 to 1099 out of 150. With 1005 gone, index 99 is group 1100 instead of
  // 1099, and the total has dropped to 149.
  leaveWhileTheSecondPageIsHeld(false);
}

// The last page was made before the leave: the pages hold 1005 and add up to their total, and the
// reload leaves it out.
TEST_F(IMSMyGroupsReloadRaceTest, ALeaveWhileTheLastPageIsOnItsWayIsKept) {
  // Page one has 1000 to 1099 and the held page 1099 to 1149, together 150 of 150. Nothing in the
  // pages speaks of the leave; only what quitGroup recorded on this side can keep 1005 out.
  leaveWhileTheSecondPageIsHeld(true);
}

// A full reload whose group rows the table refuses leaves the groups and their members as they
// were (they are one replace), posts no notice and stores no revision: the next start reloads.
TEST_F(IMSMyGroupsSyncTest, AReloadTheTableRefusesLeavesGroupsAndMembers) {
  ASSERT_TRUE(memberDB->saveGroupMembers({IMSGroupMember{}}, 7));
  ASSERT_TRUE(groupDB->saveGroups({IMSGroup{7, "old", "", "", 1, 1, 1, "c"}}));
  // A second connection to the same file adds a trigger that refuses group 1200 alone. It lies in
  // the third page of the list of 250, so the replace fails on one row out of many and everything
  // else in it has to be undone.
  auto file = sqlite::Database::open(manager->dataBasePath());
  ASSERT_TRUE(file && file->executeStatements("CREATE TRIGGER refuse BEFORE INSERT ON grouplist WHEN "
                                              "NEW.gid = 1200 BEGIN SELECT RAISE(ABORT, 'full'); END"));
  // Set up before start() so the line cannot be missed. The refused reload posts no notice, which
  // leaves the log as the sign that it is over.
  LogCapture log;
  start();
  ASSERT_TRUE(support::runMainUntil(
      support::Pump::None, [&] { return log.all().find("group reload not written") != std::string::npos; }));
  EXPECT_TRUE(notices.empty());
  EXPECT_TRUE(groupDB->getGroupByGroupId(7));
  EXPECT_EQ(groups->groupListFromDB().size(), 1u);
  EXPECT_EQ(memberDB->getGroupMembers(7).size(), 1u);
  // With no revision stored the next start cannot take the way of the changes and has to reload.
  EXPECT_EQ(addressBook->getUpdateTime(IMSAddressBookDB::kGroupList), IMSAddressBookDB::kNoRevision);
}

TEST_F(IMSMyGroupsSyncTest, ARecentRevisionBringsTheTableForwardFromIt) {
  ASSERT_TRUE(groupDB->saveGroups({IMSGroup{5, "gone", "", "g", 1, 1, 1, "c5"}}));
  ASSERT_TRUE(memberDB->saveGroupMembers({IMSGroupMember{}}, 5));
  // A stored detail of group 6, which none of the changes below mentions.
  GroupDetail detail;
  detail.gid = 6;
  detail.setCreateTime(1700000000);
  ASSERT_TRUE(groupDB->saveGroupDetail(detail));
  // 7776000 seconds are 90 days of 86400. A sync exactly that old still counts as recent; one
  // second more, as in ASyncOlderThanNinetyDaysReloadsEverything, means a full reload.
  ASSERT_TRUE(addressBook->saveUpdateTime(IMSAddressBookDB::kGroupList, 40, std::to_string(now() - 7776000)));
  server.get("/g/sync/entities/1001/groups", [](const auto& request, auto& response) {
    response.contentType = "application/json";
    // The first request carries the stored revision, 40, and its answer has "e" 0, so another
    // follows. That one carries 41, the last revision received, and "e" 1 ends the loop.
    if (request.param("rev") == "40") {
      response.body = R"({"e":0,"items":[{"action":1,"rev":41,"info":)" + groupItem(8) + "}]}";
    } else {
      // Action 3 takes group 5 out together with its members. Action 4 for group 9, which is not
      // in the table, does not add it.
      response.body = R"({"e":1,"items":[{"action":3,"rev":42,"info":)" + groupItem(5) +
                      R"(},{"action":4,"rev":43,"info":)" + groupItem(9) + "}]}";
    }
  });
  start();
  ASSERT_TRUE(synced());
  EXPECT_EQ(requestsTo("/g/sync/entities/1001/groups"), 2u);
  EXPECT_EQ(requestsTo("/g/entities/1001/groups"), 0u);
  EXPECT_TRUE(groupDB->getGroupByGroupId(8));
  // The row itself is gone, name included. That differs from a group the user quits, whose name
  // can still be looked up.
  EXPECT_FALSE(groupDB->getGroupNameByGid(5));
  EXPECT_TRUE(memberDB->getGroupMembers(5).empty());
  EXPECT_FALSE(groupDB->getGroupByGroupId(9));
  EXPECT_FALSE(groupDB->getGroupDetailByGroupId(6));  // stored details are stale after an increment
  // The revision of the last change applied, not the 50 the server names as its current one.
  EXPECT_EQ(addressBook->getUpdateTime(IMSAddressBookDB::kGroupList), 43u);
}

// A group left and joined again since the last sync is the user's; one joined and left is not.
TEST_F(IMSMyGroupsSyncTest, TheLastChangeOfAGroupDecidesWhetherItStays) {
  ASSERT_TRUE(groupDB->saveGroups({IMSGroup{5, "G5", "", "g5", 1, 1, 1, "c5"}}));
  ASSERT_TRUE(addressBook->saveUpdateTime(IMSAddressBookDB::kGroupList, 40, std::to_string(now())));
  server.get("/g/sync/entities/1001/groups", [](const auto&, auto& response) {
    // Builds one change entry; action 1 brings a group in and action 3 takes it out.
    const auto change = [](int action, int rev, std::uint64_t gid) {
      return R"({"action":)" + std::to_string(action) + R"(,"rev":)" + std::to_string(rev) + R"(,"info":)" +
             groupItem(gid) + "}";
    };
    response.contentType = "application/json";
    // Group 8 comes, goes and comes again; 5, already in the table, goes and comes back; 9 comes
    // and goes. Taking all removals after all additions, or the reverse, would get at least one of
    // them wrong, so the order within the answer counts.
    response.body = R"({"e":1,"items":[)" + change(1, 41, 8) + "," + change(3, 42, 8) + "," +
                    change(1, 43, 8) + "," + change(3, 44, 5) + "," + change(1, 45, 5) + "," +
                    change(1, 46, 9) + "," + change(3, 47, 9) + "]}";
  });
  start();
  ASSERT_TRUE(synced());
  std::vector<std::uint64_t> listed;
  for (const auto& group : groups->groupListFromDB())
    listed.push_back(group.groupId);
  EXPECT_EQ(listed, (std::vector<std::uint64_t>{5, 8}));
  // The highest revision received, though it belongs to group 9, which is not stored. Anything
  // lower would have the same changes sent again.
  EXPECT_EQ(addressBook->getUpdateTime(IMSAddressBookDB::kGroupList), 47u);
}

TEST_F(IMSMyGroupsSyncTest, ASyncOlderThanNinetyDaysReloadsEverything) {
  // An empty list with a total of 0 is a complete answer: one page is enough, and it clears the
  // table of group 5.
  fullTotal = 0;
  ASSERT_TRUE(groupDB->saveGroups({IMSGroup{5, "x", "", "g", 1, 1, 1, "c5"}}));
  ASSERT_TRUE(addressBook->saveUpdateTime(IMSAddressBookDB::kGroupList, 40, std::to_string(now() - 7776001)));
  start();
  ASSERT_TRUE(synced());
  EXPECT_EQ(requestsTo("/g/entities/1001/groups"), 1u);
  EXPECT_TRUE(groups->groupListFromDB().empty());
  EXPECT_EQ(addressBook->getUpdateTime(IMSAddressBookDB::kGroupList), 50u);
}

TEST_F(IMSMyGroupsSyncTest, AFailedWriteDoesNotStoreTheRevision) {
  ASSERT_TRUE(addressBook->saveUpdateTime(IMSAddressBookDB::kGroupList, 40, std::to_string(now())));
  server.get("/g/sync/entities/1001/groups", [&](const auto&, auto& response) {
    response.contentType = "application/json";
    response.body = R"({"e":1,"items":[{"action":1,"rev":41,"info":)" + groupItem(8) + "}]}";
  });
  const support::StopOnExit stopFirst(server);
  LogCapture log;
  {
    // The table is dropped through a connection of its own, closed at the end of the block, so the
    // write of group 8 fails once the sync gets to it.
    auto db = sqlite::Database::open(manager->dataBasePath());
    ASSERT_TRUE(db->executeUpdate("DROP TABLE grouplist"));
  }
  start();
  ASSERT_TRUE(support::runMainUntil(
      support::Pump::None, [&] { return log.all().find("revision 41 not stored") != std::string::npos; }));
  EXPECT_TRUE(notices.empty());
  // The next start asks from 40 again and so gets change 41 once more. Had 41 been stored, the
  // change would be lost for good.
  EXPECT_EQ(addressBook->getUpdateTime(IMSAddressBookDB::kGroupList), 40u);
}

// Both of the groups' loops are the one page loop: a server that repeats a page, however much
// it promises, is asked once more and no further. Changes that came are applied; a full list
// that never reached its total replaces nothing.
TEST_F(IMSMyGroupsSyncTest, APageRepeatedForEveryRequestEndsEachLoop) {
  // Groups 3000 to 3099, one full page of 100.
  std::string hundred;
  for (int i = 0; i < 100; ++i)
    hundred += (hundred.empty() ? "" : ",") + groupItem(3000 + i);
  // 4294967301 is 2 to the 32nd plus 5. Cut to 32 bits it would be 5, and a single page of 100
  // groups would seem to have reached the total.
  const struct {
    const char* name;
    const char* path;
    std::string body;
    bool increment;
  } cases[] = {
      {"full pages", "/g/entities/1001/groups", R"({"total":100000,"items":[)" + hundred + "]}", false},
      {"full pages past 32 bits", "/g/entities/1001/groups",
       R"({"total":4294967301,"items":[)" + hundred + "]}", false},
      {"increment pages", "/g/sync/entities/1001/groups",
       R"({"e":0,"items":[{"action":1,"rev":41,"info":)" + groupItem(8) + "}]}", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    IMSReloadGate::resetShared();  // each case starts as a fresh process
    // Revision 40 of just now leads to the changes; revision 1 with time 0 is far outside the 90
    // days and leads to a full reload.
    ASSERT_TRUE(addressBook->saveUpdateTime(IMSAddressBookDB::kGroupList, c.increment ? 40 : 1,
                                            std::to_string(c.increment ? now() : 0)));
    // Takes the place of the route set up before. The handler owns a copy of the body because it
    // stays registered after `cases` is gone.
    server.get(c.path, [body = c.body](const auto&, auto& response) {
      response.contentType = "application/json";
      response.body = body;
    });
    server.clearRequests();
    {
      std::lock_guard lock(mutex);
      // Notices of an earlier case would otherwise satisfy synced() at once.
      notices.clear();
    }
    start();
    if (c.increment) {
      ASSERT_TRUE(synced());
      // The first request asks from 40 and gets change 41; the second asks from 41 and gets the
      // same again. That ends the loop, and the change received is kept along with its revision.
      EXPECT_EQ(requestsTo(c.path), 2u);
      EXPECT_EQ(addressBook->getUpdateTime(IMSAddressBookDB::kGroupList), 41u);
      EXPECT_TRUE(groupDB->getGroupByGroupId(8));
    } else {
      ASSERT_TRUE(support::runMainUntil(support::Pump::None, [&] { return requestsTo(c.path) >= 2; }));
      // Gives a third request the chance to be sent before the count is checked.
      time.settle();
      EXPECT_EQ(requestsTo(c.path), 2u);
      std::lock_guard lock(mutex);
      EXPECT_TRUE(notices.empty());
      // Nothing was replaced, so the old revision stays.
      EXPECT_EQ(addressBook->getUpdateTime(IMSAddressBookDB::kGroupList), 1u);
    }
    // The facade must be finished before the next case resets the gate and changes the routes.
    groups.reset();
    time.settle();
  }
}

// A full page that is no page (no list of groups, a total that is no number) is no answer: the
// group table keeps its groups and the page is asked again.
TEST_F(IMSMyGroupsSyncTest, AFullPageThatIsNoPageEmptiesNoTable) {
  // Each body fails in one way: a missing or null list, a missing or non-numeric total, fewer
  // items than promised, or an item that names no group.
  const std::vector<support::BadAnswer> more = {
      {"no items", R"({"total":0})"},
      {"items null", R"({"total":1,"items":null})"},
      {"a total that is no number", R"({"total":"x","items":[]})"},
      {"an empty page below its total", R"({"total":5,"items":[]})"},
      {"a keyless item", R"({"total":1,"items":[{}]})"},
      {"an item of no group", R"({"total":3,"items":[{"x":1}]})"},
      {"a group without its id", R"({"total":3,"items":[{"group_info":{}}]})"},
      {"no total", R"({"items":[)" + groupItem(8) + "]}"},
  };
  // The first body is the good one, a single group with a total of 1. For each body the first
  // lambda prepares the tables and the server, and the second starts a sync and tells how it came
  // out.
  support::expectOnlyGoodAnswersPass(
      R"({"total":1,"items":[)" + groupItem(8) + "]}", more,
      [&](const std::string& body) {
        IMSReloadGate::resetShared();  // each answer is tried as in a fresh process
        // Group 7 is the marker: a list that is accepted replaces it, so finding it afterwards
        // means the answer was not applied.
        ASSERT_TRUE(groupDB->removeGroupsAndSaveGroups({IMSGroup{7, "kept", "", "", 1, 1, 1, "c"}}));
        // A sync older than the window: a full reload.
        ASSERT_TRUE(addressBook->saveUpdateTime(IMSAddressBookDB::kGroupList, 1, "0"));
        server.get("/g/entities/1001/groups", [body](const auto&, auto& response) {
          response.contentType = "application/json";
          response.body = body;
        });
        server.clearRequests();
        std::lock_guard lock(mutex);
        notices.clear();
      },
      [&] {
        // Captured anew for each answer, so that the line of an unfinished list can only come from
        // this one.
        LogCapture log;
        // The helper below is given, in order: whether a notice came, how many pages were asked
        // for, whether the load ended unfinished, whether group 7 is still there, and how to drop
        // the facade.
        start();
        // Asked again after its back-off (the answer was taken for none), or ended unfinished.
        return appliedOrAskedAgain(
            [&] {
              std::lock_guard lock(mutex);
              return !notices.empty();
            },
            [&] { return requestsTo("/g/entities/1001/groups"); },
            [&] { return log.all().find("group list did not reach its total") != std::string::npos; },
            [&] { return groupDB->getGroupByGroupId(7).has_value(); }, [&] { groups.reset(); });
      });
}

TEST_F(IMSMyGroupsSyncTest, ServerErrorsAreRetriedASecondLaterOnTheClock) {
  // Counted by the handler on the server's side and read by the test, hence atomic.
  std::atomic<int> calls{0};
  server.get("/g/sync/entities/1001", [&](const auto&, auto& response) {
    response.contentType = "application/json";
    if (++calls == 1) {
      response.status = 500;
      response.body = R"({"code":"X"})";
    } else {
      response.body = R"({"group_rev":60})";
    }
  });
  // The handler refers to `calls`, so the server has to stop before that local goes away.
  const support::StopOnExit stopFirst(server);
  fullTotal = 1;
  start();
  ASSERT_TRUE(support::runMainUntil(support::Pump::None, [&] { return calls.load() == 1; }));
  // Lets the failed answer be handled with the clock standing still. A retry sent straight away
  // would show up in the count that follows.
  time.settle();
  EXPECT_EQ(calls.load(), 1);  // no retry before the clock moves
  // The retry may be scheduled only after the failed answer is read: move the clock until it runs.
  ASSERT_TRUE(support::runMainUntil(support::Pump::None, [&] {
    time.advance(1s);
    return calls.load() == 2;
  }));
  ASSERT_TRUE(synced());
  // 60 comes from the second answer of this test's own route, not from the fixture's, which says
  // 50.
  EXPECT_EQ(addressBook->getUpdateTime(IMSAddressBookDB::kGroupList), 60u);
  EXPECT_EQ(groups->groupListFromDB().size(), 1u);
}

TEST_F(IMSMyGroupsSyncTest, ServerErrorsInARowAreRetriedAfterGrowingWaits) {
  // Waits are drawn at random. Fixing the draw just below 1 makes them repeatable: 1, 2 and 4
  // steps of one second.
  ZXUBackoff::setDefaultRandomSource([] { return 0.999999; });
  // The source is shared by the whole process. The destructor puts the default back on every way
  // out, including a failed ASSERT, so later tests are not affected.
  struct SourceReset {
    ~SourceReset() { ZXUBackoff::setDefaultRandomSource(nullptr); }
  } sourceReset;
  std::atomic<int> calls{0};
  server.get("/g/sync/entities/1001", [&](const auto&, auto& response) {
    response.contentType = "application/json";
    if (++calls <= 3) {
      response.status = 500;
      response.body = R"({"code":"X"})";
    } else {
      response.body = R"({"group_rev":60})";
    }
  });
  const support::StopOnExit stopFirst(server);
  fullTotal = 1;
  // Other timers may already be pending, so a retry is recognised by the number rising above this
  // one.
  const auto timersBefore = time.clock().pendingTimers();
  start();
  // Moves the clock a second at a time until the next request comes; the seconds it took.
  const auto secondsUntilCall = [&](int call) {
    // Bounded, so a retry that never comes gives -1, which matches none of the expected waits,
    // instead of a test that hangs.
    for (int second = 1; second <= 70; ++second) {
      time.advance(1s);  // returns once the work it let run is done
      if (calls.load() >= call) return second;
    }
    return -1;
  };
  // The call is counted before the client has read the answer. Waiting for the timer as well makes
  // sure the back-off has begun; steps taken earlier would be counted without shortening it.
  ASSERT_TRUE(support::runMainUntil(
      support::Pump::None, [&] { return calls.load() == 1 && time.clock().pendingTimers() > timersBefore; }));
  EXPECT_EQ(secondsUntilCall(2), 1);
  // Each further failure in a row waits longer (twice the base, less the draw's share).
  ASSERT_TRUE(support::runMainUntil(support::Pump::None,
                                    [&] { return time.clock().pendingTimers() > timersBefore; }));
  EXPECT_EQ(secondsUntilCall(3), 2);
  ASSERT_TRUE(support::runMainUntil(support::Pump::None,
                                    [&] { return time.clock().pendingTimers() > timersBefore; }));
  // The third failure in a row. The fourth call succeeds, and the sync then completes as usual.
  EXPECT_EQ(secondsUntilCall(4), 4);
  ASSERT_TRUE(synced());
  EXPECT_EQ(addressBook->getUpdateTime(IMSAddressBookDB::kGroupList), 60u);
}

namespace {

// The facade's group operations, after a first sync of no groups.
class IMSMyGroupsOperationsTest : public IMSMyGroupsSyncTest {
 protected:
  void SetUp() override {
    IMSMyGroupsSyncTest::SetUp();
    // Set before start(), since the list route would otherwise serve the 250 groups the fixture
    // has by default.
    fullTotal = 0;
    start();
    // The sync has to be over before groups 5 and 6 are saved: a full reload replaces the table
    // and would remove them again.
    ASSERT_TRUE(synced());
    // Five has message configuration 13 and six has 11, which makes messages of c5 ignored and
    // those of c6 not.
    ASSERT_TRUE(groupDB->saveGroups(
        {IMSGroup{5, "five", "", "f", 1, 1, 13, "c5"}, IMSGroup{6, "six", "", "s", 1, 2, 11, "c6"}}));
  }
};

}  // namespace

TEST_F(IMSMyGroupsOperationsTest, LookUpsReadTheTableAndSkipLeftGroups) {
  EXPECT_EQ(groups->getGroupConvidFromGid(6), std::optional<std::string>("c6"));
  EXPECT_TRUE(groups->isGroupMessageIgnore("c5"));
  EXPECT_FALSE(groups->isGroupMessageIgnore("c6"));
  // The new role has to show both in the list the facade gives out and in the table.
  groups->setGroupRole(6, 3);
  EXPECT_EQ(groups->groupList()[1].role, 3);
  EXPECT_EQ(groupDB->getGroupByGroupId(6)->role, 3);

  // Marks group 5 as left while its row stays, so each lookup has to leave it out by itself.
  ASSERT_TRUE(groupDB->updateGroupCategoryToDelete(5));
  plat::Error error;
  // Both ways of answering run before getGroup returns, so `error` can be read without waiting.
  groups->getGroup(
      5, [](const IMSGroup&) { ADD_FAILURE(); }, [&](const plat::Error& e) { error = e; });
  EXPECT_EQ(codeOf(error), "IMSDK/GROUP_NOT_FOUND");
  EXPECT_FALSE(groups->getGroupByGroupId(5));
  std::vector<IMSGroup> listed;
  groups->getGroupList([&](const std::vector<IMSGroup>& list) { listed = list; }, nullptr);
  EXPECT_EQ(listed.size(), 1u);
}

TEST_F(IMSMyGroupsOperationsTest, JoinChecksComeBeforeAnyRequest) {
  // A note of 256 characters is one over the limit, group 5 is already the user's, and 10000000000
  // has eleven digits. The next test shows the other side of two limits: 255 characters and
  // 9999999999 are accepted.
  const struct {
    std::uint64_t gid;
    std::string note;
    const char* code;
  } cases[] = {
      {7, std::string(256, 'n'), "IMSDK/JOIN_GROUP_LENGTH_LIMIT"},
      {5, "hi", "IMSDK/GROUP_EXIST"},
      {10000000000ULL, "hi", "IMSDK/GROUP_NUMBER_LIMIT"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    plat::Error error;
    // Refused on the spot, before the call returns; success would be a failure of the test.
    groups->joinGroup(
        c.gid, c.note, [](std::uint64_t) { ADD_FAILURE(); }, [&](const plat::Error& e) { error = e; });
    EXPECT_EQ(codeOf(error), c.code);
  }
  EXPECT_EQ(requestsTo("/g/groups/7/requests"), 0u);
}

TEST_F(IMSMyGroupsOperationsTest, AJoinedGroupIsFetchedAndStoredBeforeTheAnswer) {
  // Joining takes two requests: the answer "result" 1 holds no group data, so the group is then
  // fetched by the second route.
  server.post("/g/groups/9999999999/requests", [](const auto&, auto& response) {
    response.contentType = "application/json";
    response.body = R"({"result":1})";
  });
  server.get("/g/entities/1001/groups/9999999999", [](const auto&, auto& response) {
    response.contentType = "application/json";
    response.body = groupItem(9999999999);
  });
  std::uint64_t result = 0;
  const auto error = awaitError([&](auto done, auto failed) {
    // `result` is set before done() is called, because done() is what lets awaitError return and
    // the test read it.
    groups->joinGroup(
        9999999999, std::string(255, 'n'), [&, done](std::uint64_t r) { result = r, done(); }, failed);
  });
  EXPECT_FALSE(error) << error;
  EXPECT_EQ(result, 1u);
  // Checked right after the callback without further waiting: the group must be in the table by
  // the time the caller is told.
  ASSERT_TRUE(groupDB->getGroupByGroupId(9999999999));
  EXPECT_EQ(groupDB->getGroupByGroupId(9999999999)->role, 2);
}

TEST_F(IMSMyGroupsOperationsTest, QuitAndDismissMarkTheGroupLeft) {
  // Quitting deletes the user's place in group 5, under the entity's path; dismissing deletes
  // group 6 itself.
  for (const char* path : {"/g/entities/1001/groups/5", "/g/groups/6"}) {
    server.route("DELETE", path, [](const auto&, auto& response) {
      response.contentType = "application/json";
      response.body = "{}";
    });
  }
  std::uint64_t quit = 0;
  EXPECT_FALSE(awaitError([&](auto done, auto failed) {
    groups->quitGroup(
        5, [&, done](std::uint64_t gid) { quit = gid, done(); }, failed);
  }));
  std::uint64_t dismissed = 0;
  EXPECT_FALSE(awaitError([&](auto done, auto failed) {
    groups->dismissGroup(
        6, [&, done](std::uint64_t gid) { dismissed = gid, done(); }, failed);
  }));
  EXPECT_EQ(quit, 5u);
  EXPECT_EQ(dismissed, 6u);
  EXPECT_TRUE(groups->groupListFromDB().empty());
  // The list is empty but the row is kept, so the name of a group that was left can still be
  // found.
  EXPECT_EQ(groupDB->getGroupNameByGid(5), std::optional<std::string>("five"));
}

TEST(IMSMyGroupsCreation, NamesAndJoinPermissionsAreCheckedBeforeSending) {
  // The length is taken without surrounding blanks: 64 letters with four spaces pass, 65 letters
  // do not, and a name of blanks alone counts as none. Join permissions run from 1 to 3, so 0 and
  // 4 are refused. No code means the input is valid.
  const struct {
    std::string name;
    std::int64_t privacy;
    std::optional<std::string> code;
  } cases[] = {
      {"", 1, "IMSDK/GROUP_NAME_NULL"},
      {" \n\t", 1, "IMSDK/GROUP_NAME_NULL"},
      {"  " + std::string(64, 'a') + "  ", 1, std::nullopt},
      {std::string(65, 'a'), 1, "IMSDK/GROUP_NAME_LENTH_LIMIT"},
      {"team", 0, "IMG/INVALID_ARGUMENT"},
      {"team", 4, "IMG/INVALID_ARGUMENT"},
      {"team", 3, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(IMSMyGroups::invalidGroupCreation(c.name, c.privacy), c.code);
  }
}

TEST_F(IMSMyGroupsOperationsTest, CreationSendsTheNameAsGivenAndStoresTheUserAsOwner) {
  server.post("/g/groups", [](const auto&, auto& response) {
    response.contentType = "application/json";
    // The answer says role 1 and configuration 13, neither of which ends up in the group: the
    // creator gets role 3 and configuration 11, in the callback as well as in the stored detail.
    response.body = R"({"gid":9999999998,"gname":"  Team  ","convid":"c98","tag":0,"simple_sequencer":"t",
                        "create_time":"2016-05-01T10:00:00.000+08:00","role":1,"cfg":13})";
  });
  IMSGroup created;
  const auto error = awaitError([&](auto done, auto failed) {
    groups->createGroup(
        "  Team  ", "", 2, 1, {"2002", "3003"}, [&, done](const IMSGroup& g) { created = g, done(); },
        failed);
  });
  ASSERT_FALSE(error) << error;
  // Both sides are parsed first, so the order of keys and the spacing do not matter. The name
  // keeps its blanks: they are left out when its length is checked, not when it is sent. The
  // arguments 2 and 1 become request_policy and invite_policy.
  EXPECT_EQ(
      plat::Value::fromJSON(server.requests().back().body),
      plat::Value::fromJSON(R"({"gname":"  Team  ","introduction":"","request_policy":2,"invite_policy":1,
                                      "members":["2002","3003"]})"));
  EXPECT_EQ(created.groupId, 9999999998u);
  EXPECT_EQ(created.role, 3);
  EXPECT_EQ(created.messageConfig, 11);
  const auto stored = groupDB->getGroupDetailByGroupId(9999999998);
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->grade, 3);
  EXPECT_EQ(stored->cfg, 11);

  // A blank name is refused before the call returns, so no awaitError is needed.
  plat::Error refused;
  groups->createGroup(
      " ", "", 1, 1, {}, [](const IMSGroup&) { ADD_FAILURE(); }, [&](const plat::Error& e) { refused = e; });
  EXPECT_EQ(codeOf(refused), "IMSDK/GROUP_NAME_NULL");
}

TEST_F(IMSMyGroupsOperationsTest, PagesReportMoreAndSearchRefusesUnknownConditions) {
  // The first two arguments are added and compared with the total: 40 of 40 is the end, 40 of 41
  // is not. 10 + 4294967290 would wrap to 4 in 32 bits, and 4 of 20 would wrongly promise more.
  EXPECT_FALSE(IMSMyGroups::hasMore(20, 20, 40));
  EXPECT_TRUE(IMSMyGroups::hasMore(20, 20, 41));
  EXPECT_FALSE(IMSMyGroups::hasMore(10, 4294967290u, 20));  // no 32-bit wrap-around

  plat::Error refused;
  // Condition 2 is turned down at once, while the search below uses 1 and goes through.
  groups->searchGroup(
      "x", 2, 0, 20, [](const plat::Value&, bool) { ADD_FAILURE(); },
      [&](const plat::Error& e) { refused = e; });
  EXPECT_EQ(codeOf(refused), HTTPOperationHelper::kInvalidArgument);

  server.get("/g/groups", [](const auto& request, auto& response) {
    response.contentType = "application/json";
    // Sends the keyword back inside the item, so the check of "q" proves that the search text
    // reached the server.
    response.body = R"({"total":41,"items":[{"gid":1,"q":")" + request.param("keyword") + R"("}]})";
  });
  plat::Value items;
  bool more = false;
  const auto error = awaitError([&](auto done, auto failed) {
    groups->searchGroup(
        "team", 1, 20, 20, [&, done](const plat::Value& i, bool m) { items = i, more = m, done(); }, failed);
  });
  ASSERT_FALSE(error) << error;
  EXPECT_TRUE(more);
  ASSERT_EQ(items.arrayItems().size(), 1u);
  const plat::Value& first = items.arrayItems()[0];
  EXPECT_EQ(first["q"], plat::Value("team"));
}

TEST_F(IMSMyGroupsOperationsTest, InvitationsPrivacyAndDetail) {
  server.get("/g/entities/1001/invitees", [](const auto&, auto& response) {
    response.contentType = "application/json";
    response.body = R"({"total":1,"items":[{"gid":9999999999,"status":0,"inviter":"2002","note":"join"}]})";
  });
  // The path is a pattern: one route answers both the reply to an invitation and the change of the
  // privacy setting.
  server.route("PATCH", "/g/(groups/9/invitees|entities/1001/configs)", [](const auto&, auto& response) {
    response.contentType = "application/json";
    response.body = "{}";
  });
  server.get("/g/entities/1001/configs", [](const auto&, auto& response) {
    response.contentType = "application/json";
    response.body = R"({"invite_cfg":2})";
  });
  server.get("/g/groups/9", [](const auto&, auto& response) {
    response.contentType = "application/json";
    response.body = R"({"gid":9,"gname":"nine","request_policy":3})";
  });

  std::vector<IMSGroupInvitation> invitations;
  // The group id 9999999999 does not fit into 32 bits, so the check below also covers its width.
  EXPECT_FALSE(awaitError([&](auto done, auto failed) {
    groups->getGroupInvitationListByPage(
        0, 20, [&, done](const std::vector<IMSGroupInvitation>& list, bool) { invitations = list, done(); },
        failed);
  }));
  ASSERT_EQ(invitations.size(), 1u);
  EXPECT_EQ(invitations[0].groupId, 9999999999u);

  EXPECT_FALSE(awaitError([&](auto done, auto failed) {
    groups->approveGroupInvitation(
        9, true, [done](std::uint64_t) { done(); }, failed);
  }));
  // The bool is sent as the number 1.
  EXPECT_EQ(plat::Value::fromJSON(server.requests().back().body), plat::Value::fromJSON(R"({"agree":1})"));

  std::uint64_t privacy = 0;
  EXPECT_FALSE(awaitError([&](auto done, auto failed) {
    groups->getMyGroupsPrivacy([&, done](std::uint64_t p) { privacy = p, done(); }, failed);
  }));
  EXPECT_EQ(privacy, 2u);
  plat::Error refused;
  // 4 is out of range and refused before the call returns. 3 is accepted further down and is then
  // the value sent as invite_cfg.
  groups->setMyGroupsPrivacy(
      4, [](std::uint64_t) { ADD_FAILURE(); }, [&](const plat::Error& e) { refused = e; });
  EXPECT_EQ(codeOf(refused), HTTPOperationHelper::kInvalidArgument);
  EXPECT_FALSE(awaitError([&](auto done, auto failed) {
    groups->setMyGroupsPrivacy(
        3, [&, done](std::uint64_t p) { privacy = p, done(); }, failed);
  }));
  EXPECT_EQ(privacy, 3u);
  EXPECT_EQ(plat::Value::fromJSON(server.requests().back().body),
            plat::Value::fromJSON(R"({"invite_cfg":3})"));

  std::optional<GroupDetail> detail;
  // The lookup blocks for the network, so it runs on a thread of its own; join() makes sure
  // `detail` is written before it is read.
  std::thread worker([&] { detail = groups->getGroupDetailByGroupId(9); });
  worker.join();
  ASSERT_TRUE(detail);
  // joinPerm comes from the answer's request_policy.
  EXPECT_EQ(detail->joinPerm, 3);
}

// A reload that ended unfinished holds the next off for ten minutes, whoever starts it: a second
// sync start a second later asks neither the revision nor a page; one after the hold asks again.
TEST_F(IMSMyGroupsSyncTest, AGroupListThatNeverEndsIsNotAskedAgainAtEachStart) {
  std::string hundred;
  for (int i = 0; i < 100; ++i)
    hundred += (hundred.empty() ? "" : ",") + groupItem(3000 + i);
  // The handler keeps its own copy of the items and serves the same page at any offset, so the
  // total of 100000 is never reached.
  server.get("/g/entities/1001/groups", [hundred](const auto&, auto& response) {
    response.contentType = "application/json";
    response.body = R"({"total":100000,"items":[)" + hundred + "]}";
  });
  // Time 0 puts the last sync far outside the 90 days, so the start has to take the full list.
  const auto reloadFromScratch = [&] {
    ASSERT_TRUE(addressBook->saveUpdateTime(IMSAddressBookDB::kGroupList, 1, "0"));
  };
  // Counts the question for the revision together with the pages, because a start that is held off
  // must send neither.
  const auto asked = [&] {
    return requestsTo("/g/entities/1001/groups") + requestsTo("/g/sync/entities/1001");
  };
  reloadFromScratch();
  {
    // Each start has its own capture, so the second wait cannot be ended by something the first
    // one logged.
    LogCapture log;
    start();
    ASSERT_TRUE(support::runMainUntil(support::Pump::None, [&] {
      return log.all().find("group list did not reach its total") != std::string::npos;
    }));
  }
  // The facade is gone and its work settled before counting, so no late request can slip in
  // between the two numbers.
  groups.reset();
  time.settle();
  const std::size_t ended = asked();
  EXPECT_EQ(ended, 3u);  // the revision, the first page and its repeat
  time.advance(1s);
  {
    LogCapture log;
    start();
    ASSERT_TRUE(support::runMainUntil(support::Pump::None, [&] {
      return log.all().find("group reload not started") != std::string::npos;
    }));
  }
  time.settle();
  EXPECT_EQ(asked(), ended);
  groups.reset();
  time.settle();
  // The clock has already moved on a second since the list ended, so a full hold on top is certain
  // to be past its end.
  time.advance(IMSReloadGate::kHoldAfterUnfinished);
  start();
  // Any request beyond the old count is enough: it shows that the gate let this start through.
  ASSERT_TRUE(support::runMainUntil(support::Pump::None, [&] { return asked() > ended; }));
}
