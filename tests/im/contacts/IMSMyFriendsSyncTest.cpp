#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <mutex>
#include <set>
#include <thread>

#include "ContactsServiceTest.h"
#include "im/sdk/contacts/IMSContactsHosts.h"
#include "im/sdk/contacts/IMSMyFriends.h"
#include "im/sdk/db/addressbook/IMFriendDao.h"
#include "im/sdk/db/addressbook/IMSAddressBookDB.h"
#include "platform/base/Value.h"
#include "platform/notify/Reachability.h"
#include "support/RunMainUntil.h"

using namespace std::chrono_literals;

namespace {

std::string friendJSON(int n, int group) {
  return R"({"uri":")" + std::to_string(n) + R"(","tag_id":)" + std::to_string(group) + R"(,"conv_id":"c)" +
         std::to_string(n) + R"("})";
}

class IMSMyFriendsSyncTest : public contacts_test::ClockedContactsServiceTest {
 protected:
  void SetUp() override {
    ClockedContactsServiceTest::SetUp();
    plat::Reachability::shared()->startMonitoring();
    setMYFriendsSDK_API_HOST(server.baseUrl() + "/f");
    ASSERT_TRUE(openDatabase());
    friendDao = dao<IMFriendDao>();
    addressBook = dao<IMSAddressBookDB>();
    answer("GET", "/f/sync/revisions", R"({"tag_rev":5,"friend_rev":9,"blacklist_rev":4,"request_rev":1})");
    answer("GET", "/f/tags/?",
           R"({"total":2,"items":[{"tag_id":1,"title":"A"},{"tag_id":2,"title":"B","friend_sum":99}]})");
    server.get("/f/friends/?", [](const auto& request, auto& response) {
      const int offset = std::stoi(request.param("$offset"));
      std::string items;
      for (int i = offset; i < std::min(offset + 20, 25); ++i)
        items += (items.empty() ? "" : ",") + friendJSON(2000 + i, 1);
      response.contentType = "application/json";
      response.body = R"({"total":25,"items":[)" + items + "]}";
    });
    answer("GET", "/f/blacklist/?", R"({"total":1,"items":[{"uri":"3001"}]})");
  }
  void TearDown() override {
    friends.reset();
    time.settle();
    ClockedContactsServiceTest::TearDown();
  }
  void start() {
    friends = IMSMyFriends::friendsWithSources({1001, friendDao, addressBook,
                                                [this](int type) {
                                                  std::lock_guard lock(mutex);
                                                  notices.insert(type);
                                                },
                                                nullptr});
  }
  bool announced(std::set<int> expected) {
    return support::runMainUntil(support::Pump::None, [&] {
      std::lock_guard lock(mutex);
      return std::includes(notices.begin(), notices.end(), expected.begin(), expected.end());
    });
  }
  // The requests whose path starts with `prefix`.
  std::vector<LoopbackHttpRequest> requestsStartingWith(const std::string& prefix) {
    std::vector<LoopbackHttpRequest> found;
    for (const auto& request : server.requests()) {
      if (request.path.rfind(prefix, 0) == 0) found.push_back(request);
    }
    return found;
  }

  std::shared_ptr<IMFriendDao> friendDao;
  std::shared_ptr<IMSAddressBookDB> addressBook;
  std::mutex mutex;
  std::set<int> notices;
  std::shared_ptr<IMSMyFriends> friends;
};

}  // namespace

TEST_F(IMSMyFriendsSyncTest, FirstSignInReloadsEveryKindAndStoresTheServiceRevisions) {
  ASSERT_TRUE(friendDao->saveFriend(IMSFriend{"stale", "", 1, "", "", ""}, 0));
  start();
  ASSERT_TRUE(announced({1, 2, 3}));
  ASSERT_TRUE(support::runMainUntil(
      support::Pump::None, [&] { return addressBook->getUpdateTime(IMSAddressBookDB::kBlackList) == 4; }));
  EXPECT_EQ(addressBook->getUpdateTime(IMSAddressBookDB::kFriendGroups), 5u);
  EXPECT_EQ(addressBook->getUpdateTime(IMSAddressBookDB::kFriendList), 9u);
  EXPECT_EQ(requestsStartingWith("/f/friends").size(), 2u);  // offsets 0 and 20
  EXPECT_EQ(friendDao->getFriendList().size(), 25u);
  EXPECT_FALSE(friends->isMyFriend("stale"));
  EXPECT_TRUE(friends->isMyFriend("2024"));
  EXPECT_EQ(friends->getConvidFromUri("2003"), "c2003");
  EXPECT_EQ(friends->friendCount(), 25u);
  EXPECT_EQ(friends->friendGroupCount(), 2u);
  EXPECT_EQ(friends->blackCount(), 1u);
  EXPECT_TRUE(friends->isInblackList("3001"));
  ASSERT_TRUE(support::runMainUntil(support::Pump::None, [&] {
    const auto group = friends->getFriendGroupByFrdGrpId(1);
    return group && group->friendAmount == 25;
  }));
  // A group without friends keeps the count it came with.
  EXPECT_EQ(friends->getFriendGroupByFrdGrpId(2)->friendAmount, 99u);
  EXPECT_FALSE(friends->myNewFriendList());
}

TEST_F(IMSMyFriendsSyncTest, AnUnchangedRevisionLoadsTheTablesWithoutRequests) {
  ASSERT_TRUE(friendDao->saveFriendList({IMSFriend{"7", "c7", 1, "", "", ""}}, 0));
  ASSERT_TRUE(friendDao->saveBlackList({"8"}, 0));
  ASSERT_TRUE(friendDao->saveFriendGroupList({IMSFriendGroup{1, "A", "", "", 1}}, 0));
  addressBook->saveUpdateTime(IMSAddressBookDB::kFriendGroups, 5);
  addressBook->saveUpdateTime(IMSAddressBookDB::kFriendList, 9);
  addressBook->saveUpdateTime(IMSAddressBookDB::kBlackList, 4);
  start();
  ASSERT_TRUE(announced({1, 2, 3}));
  EXPECT_TRUE(friends->isMyFriend("7"));
  EXPECT_TRUE(friends->isInblackList("8"));
  EXPECT_TRUE(friends->getFriendGroupByFrdGrpId(1));
  EXPECT_EQ(friends->friendCount(), 0u);  // counts come only from a full reload
  EXPECT_EQ(requestsStartingWith("/f/friends").size() + requestsStartingWith("/f/tags").size() +
                requestsStartingWith("/f/blacklist").size(),
            0u);
}

TEST_F(IMSMyFriendsSyncTest, ChangesArriveInPagesAndTheLastRevisionIsStored) {
  ASSERT_TRUE(friendDao->saveFriendList({IMSFriend{"gone", "", 1, "", "", ""}}, 0));
  addressBook->saveUpdateTime(IMSAddressBookDB::kFriendGroups, 5);
  addressBook->saveUpdateTime(IMSAddressBookDB::kBlackList, 4);
  addressBook->saveUpdateTime(IMSAddressBookDB::kFriendList, 1);
  answer("GET", "/f/sync/revisions", R"({"tag_rev":5,"friend_rev":300,"blacklist_rev":4})");
  server.get("/f/sync/friends", [](const auto& request, auto& response) {
    const int rev = std::stoi(request.param("rev"));
    std::string items;
    const int last = rev == 1 ? 100 : 150;
    for (int r = rev + 1; r <= last; ++r) {
      const std::string info = r == 150 ? R"({"uri":"gone"})" : friendJSON(r, 1);
      items += std::string(items.empty() ? "" : ",") + R"({"action":)" + (r == 150 ? "3" : "1") +
               std::string(R"(,"rev":)") + std::to_string(r) + R"(,"info":)" + info + "}";
    }
    response.contentType = "application/json";
    response.body = R"({"e":)" + std::string(last == 150 ? "1" : "0") + R"(,"items":[)" + items + "]}";
  });
  start();
  ASSERT_TRUE(announced({1}));
  const auto pages = requestsStartingWith("/f/sync/friends");
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(pages[0].param("rev"), "1");
  EXPECT_EQ(pages[0].param("$limit"), "100");
  EXPECT_EQ(pages[1].param("rev"), "100");
  EXPECT_EQ(addressBook->getUpdateTime(IMSAddressBookDB::kFriendList), 150u);
  EXPECT_EQ(friendDao->getFriendList().size(), 148u);  // 2 .. 149
  EXPECT_FALSE(friends->isMyFriend("gone"));
  EXPECT_TRUE(friends->isMyFriend("149"));
  EXPECT_TRUE(requestsStartingWith("/f/friends").empty());
}

TEST_F(IMSMyFriendsSyncTest, AnEmptyChangePageEndsTheSync) {
  addressBook->saveUpdateTime(IMSAddressBookDB::kFriendGroups, 2);
  addressBook->saveUpdateTime(IMSAddressBookDB::kFriendList, 9);
  addressBook->saveUpdateTime(IMSAddressBookDB::kBlackList, 4);
  answer("GET", "/f/sync/tags", R"({"e":0,"items":[]})");
  start();
  ASSERT_TRUE(announced({2}));
  EXPECT_EQ(requestsStartingWith("/f/sync/tags").size(), 1u);
  EXPECT_EQ(addressBook->getUpdateTime(IMSAddressBookDB::kFriendGroups), 2u);
}

TEST_F(IMSMyFriendsSyncTest, ARedundantRevisionTurnsIntoAFullReload) {
  addressBook->saveUpdateTime(IMSAddressBookDB::kFriendGroups, 5);
  addressBook->saveUpdateTime(IMSAddressBookDB::kFriendList, 9);
  addressBook->saveUpdateTime(IMSAddressBookDB::kBlackList, 1);
  answer("GET", "/f/sync/blacklist", R"({"code":"IMF/SYNC_REV_REDUNDANT","message":"old"})", 400);
  start();
  ASSERT_TRUE(announced({3}));
  ASSERT_TRUE(support::runMainUntil(
      support::Pump::None, [&] { return addressBook->getUpdateTime(IMSAddressBookDB::kBlackList) == 4; }));
  EXPECT_EQ(requestsStartingWith("/f/sync/blacklist").size(), 1u);
  EXPECT_EQ(friendDao->getBlackList(), std::vector<std::string>{"3001"});
  EXPECT_EQ(friends->blackCount(), 1u);
}

TEST_F(IMSMyFriendsSyncTest, AStoredRevisionAheadOfTheServiceLoadsNothing) {
  addressBook->saveUpdateTime(IMSAddressBookDB::kFriendGroups, 50);
  addressBook->saveUpdateTime(IMSAddressBookDB::kFriendList, 90);
  addressBook->saveUpdateTime(IMSAddressBookDB::kBlackList, 40);
  start();
  ASSERT_TRUE(support::runMainUntil(support::Pump::None,
                                    [&] { return !requestsStartingWith("/f/sync/revisions").empty(); }));
  time.settle();
  EXPECT_FALSE(friends->friendList());
  EXPECT_FALSE(friends->friendGroupList());
  EXPECT_FALSE(friends->blackList());
  EXPECT_EQ(server.requests().size(), 1u);
}

TEST_F(IMSMyFriendsSyncTest, AFailedChangePageIsAskedAgainASecondLater) {
  addressBook->saveUpdateTime(IMSAddressBookDB::kFriendGroups, 5);
  addressBook->saveUpdateTime(IMSAddressBookDB::kFriendList, 8);
  addressBook->saveUpdateTime(IMSAddressBookDB::kBlackList, 4);
  answer("GET", "/f/sync/friends", R"({"code":"IMF/BUSY"})", 500);
  start();
  ASSERT_TRUE(support::runMainUntil(support::Pump::None,
                                    [&] { return requestsStartingWith("/f/sync/friends").size() == 1; }));
  answer("GET", "/f/sync/friends",
         R"({"e":1,"items":[{"action":1,"rev":9,"info":)" + friendJSON(5, 0) + "}]}");
  time.advance(1s);
  ASSERT_TRUE(announced({1}));
  EXPECT_EQ(requestsStartingWith("/f/sync/friends").size(), 2u);
  EXPECT_EQ(addressBook->getUpdateTime(IMSAddressBookDB::kFriendList), 9u);
  EXPECT_TRUE(friends->isMyFriend("5"));
}

// The request changes are fetched on the caller's thread, which must not be the main thread.
class IMSMyFriendsRequestSyncTest : public IMSMyFriendsSyncTest {
 protected:
  void SetUp() override {
    IMSMyFriendsSyncTest::SetUp();
    friends =
        std::make_shared<IMSMyFriends>(IMSMyFriends::Sources{1001, friendDao, addressBook, nullptr, nullptr});
  }
  void TearDown() override {
    // A call still waiting out its back-off after a failed check ends once the clock moves on.
    if (worker.joinable()) {
      support::runMainUntil(support::Pump::None, [&] {
        time.advance(std::chrono::hours(1));
        std::lock_guard lock(mutex);
        return finished;
      });
      worker.join();
    }
    IMSMyFriendsSyncTest::TearDown();
  }
  void syncRequestsFrom(std::uint64_t revision) {
    worker = std::thread([this, revision] {
      auto changes = friends->getSyncRequests(revision, &error);
      std::lock_guard lock(mutex);
      result = std::move(changes);
      finished = true;
    });
  }
  // Moves the clock on a second at a time until the call has answered. Thirty tries go to the
  // server before a call gives up: on a busy machine that takes longer than the usual bound.
  bool waitForAnswer() {
    const bool done = support::runMainUntil(
        support::Pump::None,
        [&] {
          time.advance(1s);
          std::lock_guard lock(mutex);
          return finished;
        },
        60s);
    if (done) worker.join();
    return done;
  }
  static std::string change(int rev, int uri) {
    return R"({"action":1,"rev":)" + std::to_string(rev) + R"(,"info":{"uri":")" + std::to_string(uri) +
           R"(","tag_id":2,"message":"hi"}})";
  }

  std::thread worker;
  bool finished = false;
  std::optional<std::vector<IMSMyFriends::RequestChange>> result;
  plat::Error error;
};

TEST_F(IMSMyFriendsRequestSyncTest, ChangesArriveInPagesAndChangeNeitherTheListNorTheTables) {
  int calls = 0;
  server.get("/f/sync/requests", [&](const auto& request, auto& response) {
    response.contentType = "application/json";
    if (++calls == 1) {  // one failure first: asked again a second later
      response.status = 503;
      response.body = "{}";
    } else if (request.param("rev") == "3") {
      response.body = R"({"e":0,"items":[)" + change(4, 71) + "," + change(5, 72) + "]}";
    } else {
      response.body = R"({"e":1,"items":[)" + change(6, 73) + "]}";
    }
  });
  syncRequestsFrom(3);
  ASSERT_TRUE(waitForAnswer());
  ASSERT_TRUE(result);
  ASSERT_EQ(result->size(), 3u);
  EXPECT_EQ(result->at(0).group->requestUri, "71");
  EXPECT_EQ(result->at(0).group->note, "hi");
  EXPECT_EQ(result->at(2).revision, 6u);
  const auto pages = requestsStartingWith("/f/sync/requests");
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_EQ(pages[1].param("rev"), "3");
  EXPECT_EQ(pages[1].param("$limit"), "100");
  EXPECT_EQ(pages[2].param("rev"), "5");
  EXPECT_EQ(friends->syncRevision()["request_rev"].unsignedLongLongValue(), 6u);
  EXPECT_FALSE(friends->myNewFriendList());
  EXPECT_EQ(addressBook->getUpdateTime(IMSAddressBookDB::kFriendRequests), IMSAddressBookDB::kNoRevision);
}

TEST_F(IMSMyFriendsRequestSyncTest, ARedundantRevisionAnswersNothingAndFetchesAllRequests) {
  answer("GET", "/f/sync/requests", R"({"code":"IMF/SYNC_REV_REDUNDANT","message":"old"})", 400);
  answer("GET", "/f/requests/?", R"({"total":1,"items":[{"uri":"81","tag_id":0,"message":"m"}]})");
  syncRequestsFrom(1);
  ASSERT_TRUE(waitForAnswer());
  EXPECT_FALSE(result);
  EXPECT_FALSE(error);
  ASSERT_TRUE(
      support::runMainUntil(support::Pump::None, [&] { return friends->myNewFriendList().has_value(); }));
  EXPECT_EQ(friends->getFriendRequestByUri("81")->note, "m");

  // Declined, the request is no longer pending.
  answer("PATCH", "/f/requests/81", "{}");
  bool declined = false;
  friends->approveFriendRequest(
      "81", false, 0, [&] { declined = true; }, nullptr);
  ASSERT_TRUE(support::runMainUntil([&] { return declined; }));
  EXPECT_FALSE(friends->getFriendRequestByUri("81"));
  EXPECT_TRUE(friends->myNewFriendList()->empty());
}

TEST_F(IMSMyFriendsRequestSyncTest, AServiceThatKeepsFailingEndsTheCallWithItsError) {
  answer("GET", "/f/sync/requests", R"({"code":"IMF/BUSY"})", 500);
  syncRequestsFrom(1);
  ASSERT_TRUE(waitForAnswer());
  EXPECT_FALSE(result);
  EXPECT_TRUE(error);
  EXPECT_EQ(requestsStartingWith("/f/sync/requests").size(),
            static_cast<std::size_t>(IMSMyFriends::kMaxSyncRequestTries));
}
