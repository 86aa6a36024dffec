#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <thread>

#include "foundation/orm/sqlite/Database.h"
#include "im/sdk/contacts/IMSContactsHosts.h"
#include "im/sdk/contacts/IMSMyGroups.h"
#include "im/sdk/db/addressbook/IMGroupDataBaseManager.h"
#include "im/sdk/db/addressbook/IMGroupInfoDao.h"
#include "im/sdk/db/addressbook/IMGroupMemberDao.h"
#include "im/sdk/db/addressbook/IMSAddressBookDB.h"
#include "net/ZXUHTTPRequestHandlePool.h"
#include "platform/base/Value.h"
#include "platform/net/URLProtocol.h"
#include "platform/notify/Reachability.h"
#include "rest/VXRRestDao.h"
#include "support/LogCapture.h"
#include "support/LoopbackHttpServer.h"
#include "support/ManualClockFixture.h"
#include "support/TempSandbox.h"

using namespace std::chrono_literals;

namespace {

// Polls (bounded in real time) until the condition holds.
template <class Condition>
bool eventually(Condition done) {
  const auto deadline = std::chrono::steady_clock::now() + 10s;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::yield();
  }
  return true;
}

std::string groupItem(std::uint64_t gid) {
  return R"({"group_info":{"gid":)" + std::to_string(gid) + R"(,"gname":"G)" + std::to_string(gid) +
         R"(","simple_sequencer":"g)" + std::to_string(gid) + R"("},"member_grade":2,"cfg_mobile":"11"})";
}

class IMSMyGroupsSyncTest : public ::testing::Test {
 protected:
  void SetUp() override {
    clean();
    plat::Reachability::shared()->startMonitoring();
    setMyGroupsSDK_API_HOST(server.baseUrl() + "/g");
    manager = std::make_shared<IMGroupDataBaseManager>();
    ASSERT_TRUE(manager->setupDatabase(sandbox.path("Documents/im/1001")));
    groupDB = std::make_shared<IMGroupInfoDao>();
    groupDB->setDatabaseSource(manager);
    memberDB = std::make_shared<IMGroupMemberDao>();
    memberDB->setDatabaseSource(manager);
    addressBook = std::make_shared<IMSAddressBookDB>();
    addressBook->setDatabaseSource(manager);
    server.get("/g/sync/entities/1001", [](const auto&, auto& response) {
      response.contentType = "application/json";
      response.body = R"({"group_rev":50})";
    });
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
    groups.reset();
    time.settle();
    clean();
    resetContactsHostsForTesting();
  }
  static void clean() {
    ZXUHTTPRequestHandlePool::sharedPool().removeAllHandlers();
    plat::URLProtocol::unregisterAll();
    VXRRestDao::resetSharedManager();
  }

  void start() {
    groups = IMSMyGroups::groupsWithSources({1001, groupDB, memberDB, addressBook, [this](int type) {
                                               std::lock_guard lock(mutex);
                                               notices.push_back(type);
                                             }});
  }
  bool synced(std::size_t count = 1) {
    return eventually([&] {
      std::lock_guard lock(mutex);
      return notices.size() >= count;
    });
  }
  std::size_t requestsTo(const std::string& path) {
    std::size_t n = 0;
    for (const auto& request : server.requests())
      n += request.path == path ? 1 : 0;
    return n;
  }
  std::uint64_t now() const { return static_cast<std::uint64_t>(plat::Date::now().secondsSince1970); }

  ManualClockScope time;
  TempSandbox sandbox;
  LoopbackHttpServer server;
  int fullTotal = 250;
  std::shared_ptr<IMGroupDataBaseManager> manager;
  std::shared_ptr<IMGroupInfoDao> groupDB;
  std::shared_ptr<IMGroupMemberDao> memberDB;
  std::shared_ptr<IMSAddressBookDB> addressBook;
  std::mutex mutex;
  std::vector<int> notices;
  std::shared_ptr<IMSMyGroups> groups;
};

}  // namespace

TEST_F(IMSMyGroupsSyncTest, FirstStartLoadsEveryPageAndStoresTheRevision) {
  ASSERT_TRUE(memberDB->saveGroupMembers({IMSGroupMember{}}, 7));
  ASSERT_TRUE(groupDB->saveGroups({IMSGroup{7, "old", "", "", 1, 1, 1, "c"}}));
  start();
  ASSERT_TRUE(synced());
  EXPECT_EQ(notices, std::vector<int>{IMSMyGroups::kNoticeGroupListSynced});
  EXPECT_EQ(requestsTo("/g/entities/1001/groups"), 3u);  // offsets 0, 100, 200
  const auto list = groups->groupListFromDB();
  ASSERT_EQ(list.size(), 250u);
  EXPECT_EQ(list[0].role, 2);
  EXPECT_EQ(list[0].messageConfig, 11);
  EXPECT_FALSE(groupDB->getGroupByGroupId(7));
  EXPECT_TRUE(memberDB->getGroupMembers(7).empty());
  EXPECT_EQ(addressBook->getUpdateTime(IMSAddressBookDB::kGroupList), 50u);
  EXPECT_EQ(addressBook->getExt(IMSAddressBookDB::kGroupList), std::to_string(now()));
}

TEST_F(IMSMyGroupsSyncTest, ARecentRevisionBringsTheTableForwardFromIt) {
  ASSERT_TRUE(groupDB->saveGroups({IMSGroup{5, "gone", "", "g", 1, 1, 1, "c5"}}));
  ASSERT_TRUE(memberDB->saveGroupMembers({IMSGroupMember{}}, 5));
  GroupDetail detail;
  detail.gid = 6;
  detail.setCreateTime(1700000000);
  ASSERT_TRUE(groupDB->saveGroupDetail(detail));
  ASSERT_TRUE(addressBook->saveUpdateTime(IMSAddressBookDB::kGroupList, 40, std::to_string(now() - 7776000)));
  server.get("/g/sync/entities/1001/groups", [](const auto& request, auto& response) {
    response.contentType = "application/json";
    if (request.param("rev") == "40") {
      response.body = R"({"e":0,"items":[{"action":1,"rev":41,"info":)" + groupItem(8) + "}]}";
    } else {
      response.body = R"({"e":1,"items":[{"action":3,"rev":42,"info":)" + groupItem(5) +
                      R"(},{"action":4,"rev":43,"info":)" + groupItem(9) + "}]}";
    }
  });
  start();
  ASSERT_TRUE(synced());
  EXPECT_EQ(requestsTo("/g/sync/entities/1001/groups"), 2u);
  EXPECT_EQ(requestsTo("/g/entities/1001/groups"), 0u);
  EXPECT_TRUE(groupDB->getGroupByGroupId(8));
  EXPECT_FALSE(groupDB->getGroupNameByGid(5));
  EXPECT_TRUE(memberDB->getGroupMembers(5).empty());
  EXPECT_FALSE(groupDB->getGroupByGroupId(9));
  EXPECT_FALSE(groupDB->getGroupDetailByGroupId(6));  // stored details are stale after an increment
  EXPECT_EQ(addressBook->getUpdateTime(IMSAddressBookDB::kGroupList), 43u);
}

TEST_F(IMSMyGroupsSyncTest, ASyncOlderThanNinetyDaysReloadsEverything) {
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
  LogCapture log;
  {
    auto db = sqlite::Database::open(manager->dataBasePath());
    ASSERT_TRUE(db->executeUpdate("DROP TABLE grouplist"));
  }
  start();
  ASSERT_TRUE(eventually([&] { return log.all().find("revision 41 not stored") != std::string::npos; }));
  EXPECT_TRUE(notices.empty());
  EXPECT_EQ(addressBook->getUpdateTime(IMSAddressBookDB::kGroupList), 40u);
}

TEST_F(IMSMyGroupsSyncTest, ServerErrorsAreRetriedASecondLaterOnTheClock) {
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
  fullTotal = 1;
  start();
  ASSERT_TRUE(eventually([&] { return calls.load() == 1; }));
  time.settle();
  EXPECT_EQ(calls.load(), 1);  // no retry before the clock moves
  // The retry may be scheduled only after the failed answer is read: move the clock until it runs.
  ASSERT_TRUE(eventually([&] {
    time.advance(1s);
    return calls.load() == 2;
  }));
  ASSERT_TRUE(synced());
  EXPECT_EQ(addressBook->getUpdateTime(IMSAddressBookDB::kGroupList), 60u);
  EXPECT_EQ(groups->groupListFromDB().size(), 1u);
}
