/*
 * Runs an IMSMyFriends against a loopback server and an SQLite address book and checks how
 * friends, groups, blacklist and friend requests are brought up to date. A test puts rows,
 * revisions and answers in place, then start() builds the service and sets off the sync. For the
 * three stored lists, the stored revision decides the path: none leads to a full reload in
 * overlapping pages, an older one to change pages, an equal one to the tables alone. Outcomes are
 * read from the notices, the server's request log, the tables and the getters, while the test
 * moves the clock past back-offs and holds.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <set>
#include <thread>

#include "ContactsServiceTest.h"
#include "foundation/orm/sqlite/Database.h"
#include "im/sdk/contacts/IMSContactsHosts.h"
#include "im/sdk/contacts/IMSMyFriends.h"
#include "im/sdk/contacts/IMSPageLoop.h"
#include "im/sdk/db/addressbook/IMFriendDao.h"
#include "im/sdk/db/addressbook/IMSAddressBookDB.h"
#include "platform/base/Value.h"
#include "platform/notify/Reachability.h"
#include "support/BadAnswers.h"
#include "support/Gate.h"
#include "support/LogCapture.h"
#include "support/RunMainUntil.h"
#include "support/StopOnExit.h"

using namespace std::chrono_literals;

namespace {

// Builds one friend as the reload and change pages carry it. The conversation id is derived from
// the number, so friendJSON(2003, 1) gives uri "2003", tag_id 1 and conv_id "c2003".
std::string friendJSON(int n, int group) {
  return R"({"uri":")" + std::to_string(n) + R"(","tag_id":)" + std::to_string(group) + R"(,"conv_id":"c)" +
         std::to_string(n) + R"("})";
}

// Order matters in the tests built on this: rows, revisions and changed answers first, then
// start(), then a wait on something the sync leaves behind. A check that something did not happen
// needs such a wait before it, or it passes simply because the sync has not got that far.
class IMSMyFriendsSyncTest : public contacts_test::ClockedContactsServiceTest {
 protected:
  void SetUp() override {
    ClockedContactsServiceTest::SetUp();
    plat::Reachability::shared()->startMonitoring();
    setMYFriendsSDK_API_HOST(server.baseUrl() + "/f");
    ASSERT_TRUE(openDatabase());
    friendDao = dao<IMFriendDao>();
    addressBook = dao<IMSAddressBookDB>();
    // The revisions the stored ones are compared with. A test that wants a list left alone stores
    // the same number for it: 5 for groups, 9 for friends, 4 for the blacklist.
    answer("GET", "/f/sync/revisions", R"({"tag_rev":5,"friend_rev":9,"blacklist_rev":4,"request_rev":1})");
    // Group 2 brings a friend_sum of 99 that no friends back up and group 1 brings none, so a
    // count taken from the answer can be told from one worked out from the friends.
    answer("GET", "/f/tags/?",
           R"({"total":2,"items":[{"tag_id":1,"title":"A"},{"tag_id":2,"title":"B","friend_sum":99}]})");
    // Serves 25 friends, 2000 to 2024, at most 20 a page. Offset 0 gives 2000 to 2019 and offset
    // 19 gives 2019 to 2024: the second page starts on the last row already read, and the two add
    // up to 20 + 5 = 25 different friends.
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
    // The service goes first, since its notice callback holds `this` and locks `mutex`.
    friends.reset();
    time.settle();
    ClockedContactsServiceTest::TearDown();
  }
  void start() {
    // The callback records under the lock that the waiting side reads under. `notices` is a set,
    // so a kind announced twice counts once, and a test that calls start() again has to clear it
    // to see new notices.
    friends = IMSMyFriends::friendsWithSources({1001, friendDao, addressBook,
                                                [this](int type, const plat::Value&) {
                                                  std::lock_guard lock(mutex);
                                                  notices.insert(type);
                                                },
                                                nullptr});
  }
  // Waits until the expected kinds are among those announced; further ones do not matter, so {1,
  // 2, 3} satisfies a wait for {1}. std::includes needs both ranges sorted, which std::set
  // provides.
  bool announced(std::set<int> expected) {
    return support::runMainUntil(support::Pump::None, [&] {
      std::lock_guard lock(mutex);
      return std::includes(notices.begin(), notices.end(), expected.begin(), expected.end());
    });
  }
  // Looks once, without waiting. It serves to show that a notice has not come, so call it after a
  // sign that the sync in question has ended, such as its log line.
  bool announcedNow(int notice) {
    std::lock_guard lock(mutex);
    return notices.contains(notice);
  }
  // The requests whose path starts with `prefix`.
  std::vector<LoopbackHttpRequest> requestsStartingWith(const std::string& prefix) {
    std::vector<LoopbackHttpRequest> found;
    for (const auto& request : server.requests()) {
      // Matches at the start of the path alone and looks at no method: "/f/friends" takes in
      // "/f/friends/2005" too, but not "/f/sync/friends", so reload pages and change pages are
      // counted apart.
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
  // No revision is stored, so the three lists are reloaded in full. This row is not on the server
  // and has to go: a reload replaces the table rather than adding to it.
  ASSERT_TRUE(friendDao->saveFriend(IMSFriend{"stale", "", 1, "", "", ""}, 0));
  start();
  ASSERT_TRUE(announced({1, 2, 3}));
  // Waited for apart from the notice, so the test does not rely on the revision being stored by
  // the time the notice is posted.
  ASSERT_TRUE(support::runMainUntil(
      support::Pump::None, [&] { return addressBook->getUpdateTime(IMSAddressBookDB::kBlackList) == 4; }));
  EXPECT_EQ(addressBook->getUpdateTime(IMSAddressBookDB::kFriendGroups), 5u);
  EXPECT_EQ(addressBook->getUpdateTime(IMSAddressBookDB::kFriendList), 9u);
  EXPECT_EQ(requestsStartingWith("/f/friends").size(), 2u);  // offsets 0 and 19
  EXPECT_EQ(friendDao->getFriendList().size(), 25u);
  EXPECT_FALSE(friends->isMyFriend("stale"));
  EXPECT_TRUE(friends->isMyFriend("2024"));
  EXPECT_EQ(friends->getConvidFromUri("2003"), "c2003");
  EXPECT_EQ(friends->friendCount(), 25u);
  EXPECT_EQ(friends->friendGroupCount(), 2u);
  EXPECT_EQ(friends->blackCount(), 1u);
  EXPECT_TRUE(friends->isInblackList("3001"));
  // Group 1 came without a count; the 25 is worked out from the loaded friends, who are all in it.
  // That takes both the groups and the friends, which come from separate requests, hence the wait.
  ASSERT_TRUE(support::runMainUntil(support::Pump::None, [&] {
    const auto group = friends->getFriendGroupByFrdGrpId(1);
    return group && group->friendAmount == 25;
  }));
  // A group without friends keeps the count it came with.
  EXPECT_EQ(friends->getFriendGroupByFrdGrpId(2)->friendAmount, 99u);
  EXPECT_FALSE(friends->myNewFriendList());
}

TEST_F(IMSMyFriendsSyncTest, AnUnchangedRevisionLoadsTheTablesWithoutRequests) {
  // The rows differ from what the server would send ("7" against 2000 to 2024), so what is found
  // in memory below can have come only from the tables.
  ASSERT_TRUE(friendDao->saveFriendList({IMSFriend{"7", "c7", 1, "", "", ""}}, 0));
  ASSERT_TRUE(friendDao->saveBlackList({"8"}, 0));
  ASSERT_TRUE(friendDao->saveFriendGroupList({IMSFriendGroup{1, "A", "", "", 1}}, 0));
  EXPECT_TRUE(addressBook->saveUpdateTime(IMSAddressBookDB::kFriendGroups, 5));
  EXPECT_TRUE(addressBook->saveUpdateTime(IMSAddressBookDB::kFriendList, 9));
  EXPECT_TRUE(addressBook->saveUpdateTime(IMSAddressBookDB::kBlackList, 4));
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
  EXPECT_TRUE(addressBook->saveUpdateTime(IMSAddressBookDB::kFriendGroups, 5));
  EXPECT_TRUE(addressBook->saveUpdateTime(IMSAddressBookDB::kBlackList, 4));
  EXPECT_TRUE(addressBook->saveUpdateTime(IMSAddressBookDB::kFriendList, 1));
  answer("GET", "/f/sync/revisions", R"({"tag_rev":5,"friend_rev":300,"blacklist_rev":4})");
  // Answers rev=1 with changes 2 to 100 and more to come (e is 0), and rev=100 with 101 to 150 as
  // the last page (e is 1). Action 1 adds and 3 removes. The next page is asked from the revision
  // of the last change received, which is why the second request carries 100.
  server.get("/f/sync/friends", [](const auto& request, auto& response) {
    const int rev = std::stoi(request.param("rev"));
    std::string items;
    const int last = rev == 1 ? 100 : 150;
    // 140 is removed at 130 and back at 140: the last change holds.
    for (int r = rev + 1; r <= last; ++r) {
      const bool removal = r == 130 || r == 150;
      const std::string info = r == 150   ? R"({"uri":"gone"})"
                               : r == 130 ? R"({"uri":"140"})"
                                          : friendJSON(r, 1);
      items += std::string(items.empty() ? "" : ",") + R"({"action":)" + (removal ? "3" : "1") +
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
  // 150 is the last change received. Storing the 300 that /f/sync/revisions reported would skip
  // whatever lies between the two at the next sync.
  EXPECT_EQ(addressBook->getUpdateTime(IMSAddressBookDB::kFriendList), 150u);
  EXPECT_EQ(friendDao->getFriendList().size(), 147u);  // 2 .. 149 but 130
  EXPECT_FALSE(friends->isMyFriend("gone"));
  EXPECT_TRUE(friends->isMyFriend("149"));
  EXPECT_TRUE(friends->isMyFriend("140"));
  EXPECT_TRUE(requestsStartingWith("/f/friends").empty());
}

TEST_F(IMSMyFriendsSyncTest, AnEmptyChangePageEndsTheSync) {
  EXPECT_TRUE(addressBook->saveUpdateTime(IMSAddressBookDB::kFriendGroups, 2));
  EXPECT_TRUE(addressBook->saveUpdateTime(IMSAddressBookDB::kFriendList, 9));
  EXPECT_TRUE(addressBook->saveUpdateTime(IMSAddressBookDB::kBlackList, 4));
  // e is 0, as if more were to come, but a page without items brings no newer revision to ask
  // from, and going on would send rev=2 again and again. The loop stops after one request, keeps
  // revision 2 and still posts the notice.
  answer("GET", "/f/sync/tags", R"({"e":0,"items":[]})");
  start();
  ASSERT_TRUE(announced({2}));
  EXPECT_EQ(requestsStartingWith("/f/sync/tags").size(), 1u);
  EXPECT_EQ(addressBook->getUpdateTime(IMSAddressBookDB::kFriendGroups), 2u);
}

TEST_F(IMSMyFriendsSyncTest, ARedundantRevisionTurnsIntoAFullReload) {
  EXPECT_TRUE(addressBook->saveUpdateTime(IMSAddressBookDB::kFriendGroups, 5));
  EXPECT_TRUE(addressBook->saveUpdateTime(IMSAddressBookDB::kFriendList, 9));
  EXPECT_TRUE(addressBook->saveUpdateTime(IMSAddressBookDB::kBlackList, 1));
  // This code, unlike other failures, is not answered by asking again: the change sync is given up
  // after one request and the whole blacklist is fetched from /f/blacklist, which leaves 3001 and
  // revision 4.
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
  // 50, 90 and 40 lie above the service's 5, 9 and 4. The client then neither reloads nor asks for
  // changes, and the three lists stay out of memory.
  EXPECT_TRUE(addressBook->saveUpdateTime(IMSAddressBookDB::kFriendGroups, 50));
  EXPECT_TRUE(addressBook->saveUpdateTime(IMSAddressBookDB::kFriendList, 90));
  EXPECT_TRUE(addressBook->saveUpdateTime(IMSAddressBookDB::kBlackList, 40));
  start();
  ASSERT_TRUE(support::runMainUntil(support::Pump::None,
                                    [&] { return !requestsStartingWith("/f/sync/revisions").empty(); }));
  // Seeing the request does not show that its answer was acted on; without the settle the checks
  // below could pass too early.
  time.settle();
  EXPECT_FALSE(friends->friendList());
  EXPECT_FALSE(friends->friendGroupList());
  EXPECT_FALSE(friends->blackList());
  EXPECT_EQ(server.requests().size(), 1u);
}

TEST_F(IMSMyFriendsSyncTest, AFailedChangePageIsAskedAgainASecondLater) {
  EXPECT_TRUE(addressBook->saveUpdateTime(IMSAddressBookDB::kFriendGroups, 5));
  EXPECT_TRUE(addressBook->saveUpdateTime(IMSAddressBookDB::kFriendList, 8));
  EXPECT_TRUE(addressBook->saveUpdateTime(IMSAddressBookDB::kBlackList, 4));
  answer("GET", "/f/sync/friends", R"({"code":"IMF/BUSY"})", 500);
  start();
  // The good answer may go in only once the failing one has been asked for, or the first try would
  // already succeed. The retry then waits for the test's clock to move on by its second.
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
  // Builds the service directly and without a callback, so `notices` stays empty here; these tests
  // wait on the worker's answer or on the getters instead.
  void SetUp() override {
    IMSMyFriendsSyncTest::SetUp();
    friends =
        std::make_shared<IMSMyFriends>(IMSMyFriends::Sources{1001, friendDao, addressBook, nullptr, nullptr});
  }
  void TearDown() override {
    // A call still waiting out its back-off after a failed check ends once the clock moves on.
    if (worker.joinable()) {
      // The worker uses `friends`, so it has to be joined before the base teardown releases the
      // service. Destroying a std::thread that is still joinable would also end the process.
      support::runMainUntil(support::Pump::None, [&] {
        time.advance(std::chrono::hours(1));
        std::lock_guard lock(mutex);
        return finished;
      });
      worker.join();
    }
    IMSMyFriendsSyncTest::TearDown();
  }
  // Runs the blocking call on a thread of its own. Result and flag are set under one lock, so
  // whoever sees `finished` also sees `result` and the `error` written before it. Meant for one
  // call a test: `finished` is not set back, and assigning to a thread that is still joinable ends
  // the process.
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
    // After the join the test may read `result` and `error` without the lock. On a timeout the
    // thread is left to TearDown, so the test can fail here instead of hanging in join().
    if (done) worker.join();
    return done;
  }
  // One added request as a change page carries it: change(4, 71) is revision 4 from uri "71". The
  // note "hi" is the text the tests look for.
  static std::string change(int rev, int uri) {
    return R"({"action":1,"rev":)" + std::to_string(rev) + R"(,"info":{"uri":")" + std::to_string(uri) +
           R"(","tag_id":2,"message":"hi"}})";
  }

  std::thread worker;
  bool finished = false;
  // Empty before the call has answered, but also when it failed or the revision was redundant;
  // `error` tells those last two apart.
  std::optional<std::vector<IMSMyFriends::RequestChange>> result;
  plat::Error error;
};

TEST_F(IMSMyFriendsRequestSyncTest, ChangesArriveInPagesAndChangeNeitherTheListNorTheTables) {
  int calls = 0;
  // Three requests are expected: the first fails with 503, its repeat from rev=3 gets revisions 4
  // and 5 with e 0, and the third, asked from 5, gets revision 6 with e 1.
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
  // Declared after `calls` and so destroyed before it: the handler holds a reference to `calls`
  // and must not run once that is out of scope.
  const support::StopOnExit stopFirst(server);
  syncRequestsFrom(3);
  ASSERT_TRUE(waitForAnswer());
  ASSERT_TRUE(result);
  ASSERT_EQ(result->size(), 3u);
  EXPECT_EQ(result->at(0).group->requestUri, "71");
  EXPECT_EQ(result->at(0).group->note, "hi");
  EXPECT_EQ(result->at(2).revision, 6u);
  const auto pages = requestsStartingWith("/f/sync/requests");
  ASSERT_EQ(pages.size(), 3u);
  // pages[0] is the failed try; its repeat still asks from 3, since no change had come in.
  EXPECT_EQ(pages[1].param("rev"), "3");
  EXPECT_EQ(pages[1].param("$limit"), "100");
  EXPECT_EQ(pages[2].param("rev"), "5");
  // Revision 6 is kept in memory but not in the table, where there is still none. The caller gets
  // the changes, and the store does not claim to have them.
  EXPECT_EQ(friends->syncRevision()["request_rev"].unsignedLongLongValue(), 6u);
  EXPECT_FALSE(friends->myNewFriendList());
  EXPECT_EQ(addressBook->getUpdateTime(IMSAddressBookDB::kFriendRequests), IMSAddressBookDB::kNoRevision);
}

TEST_F(IMSMyFriendsRequestSyncTest, ARedundantRevisionAnswersNothingAndFetchesAllRequests) {
  answer("GET", "/f/sync/requests", R"({"code":"IMF/SYNC_REV_REDUNDANT","message":"old"})", 400);
  answer("GET", "/f/requests/?", R"({"total":1,"items":[{"uri":"81","tag_id":0,"message":"m"}]})");
  syncRequestsFrom(1);
  ASSERT_TRUE(waitForAnswer());
  // Neither changes nor an error: the call itself brings nothing, and the full list from
  // /f/requests turns up in memory on its own, so it is waited for separately.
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
  // An empty list is not the same as one that was not loaded: the optional still holds a value.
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

// Every reload and every change sync goes through the one page loop: a server that repeats a
// page, however much it promises, is asked once more and no further. A reload that never reached
// its total replaces nothing and announces nothing.
TEST_F(IMSMyFriendsSyncTest, APageRepeatedForEveryRequestEndsEachLoop) {
  // Friends 5000 to 5019, sent whatever the offset. Against a total of 100000, a loop that went by
  // the count of rows received would ask about 5000 times.
  const std::string twenty = [] {
    std::string items;
    for (int i = 0; i < 20; ++i)
      items += (items.empty() ? "" : ",") + friendJSON(5000 + i, 1);
    return items;
  }();
  // The friend-group case has to stay last: the check after the loop reads the revision it leaves,
  // 4 from the page where 2 was stored.
  const struct {
    const char* name;
    const char* path;
    std::string body;
    std::int64_t storedKind;  // the kind reloaded or brought forward; the others are current
    std::uint64_t stored;     // its stored revision
    int notice;               // the kind's announcement: made only by the changes
  } cases[] = {
      {"friend pages", "/f/friends", R"({"total":100000,"items":[)" + twenty + "]}",
       IMSAddressBookDB::kFriendList, IMSAddressBookDB::kNoRevision, IMSMyFriends::kNoticeFriends},
      {"blacklist pages", "/f/blacklist", R"({"total":100000,"items":[{"uri":"3001"},{"uri":"3002"}]})",
       IMSAddressBookDB::kBlackList, IMSAddressBookDB::kNoRevision, IMSMyFriends::kNoticeBlackList},
      {"friend change pages", "/f/sync/friends",
       R"({"e":0,"items":[{"action":1,"rev":7,"info":)" + friendJSON(7, 1) + "}]}",
       IMSAddressBookDB::kFriendList, 3, IMSMyFriends::kNoticeFriends},
      {"friend-group change pages", "/f/sync/tags",
       R"({"e":0,"items":[{"action":1,"rev":4,"info":{"tag_id":3}}]})", IMSAddressBookDB::kFriendGroups, 2,
       IMSMyFriends::kNoticeFriendGroups},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    IMSReloadGate::resetShared();  // each case starts as a fresh process
    const bool reload = c.stored == IMSAddressBookDB::kNoRevision;
    // Each table gets one row that none of the answers contain, so a reload that wrote its rows
    // after all would show.
    ASSERT_TRUE(friendDao->removeFriends() && friendDao->removeBlackList());
    ASSERT_TRUE(friendDao->saveFriend(IMSFriend{"stale", "", 1, "", "", ""}, 0));
    ASSERT_TRUE(friendDao->saveBlackList({"stale"}, 0));
    // The three lists are first put level with the service, then the case's own is set back, so
    // that one list asks for pages and the other two load from their tables.
    EXPECT_TRUE(addressBook->saveUpdateTime(IMSAddressBookDB::kFriendGroups, 5));
    EXPECT_TRUE(addressBook->saveUpdateTime(IMSAddressBookDB::kFriendList, 9));
    EXPECT_TRUE(addressBook->saveUpdateTime(IMSAddressBookDB::kBlackList, 4));
    if (reload) {
      EXPECT_TRUE(addressBook->saveUpdateTime(c.storedKind, IMSAddressBookDB::kNoRevision));
      ASSERT_EQ(addressBook->getUpdateTime(c.storedKind), IMSAddressBookDB::kNoRevision);
    } else {
      EXPECT_TRUE(addressBook->saveUpdateTime(c.storedKind, c.stored));
    }
    answer("GET", std::string(c.path) + (reload ? "/?" : ""), c.body);
    server.clearRequests();
    std::set<int> others = {1, 2, 3};
    others.erase(c.notice);
    {
      std::lock_guard lock(mutex);
      notices.clear();
    }
    LogCapture log;
    start();
    ASSERT_TRUE(announced(reload ? others : std::set<int>{1, 2, 3}));
    if (reload) {
      // That the notice is absent means nothing until the reload has ended, and this log line is
      // the sign of that.
      ASSERT_TRUE(support::runMainUntilTimersDue(
          [&] { return log.all().find("list did not reach its total") != std::string::npos; }));
      EXPECT_FALSE(announcedNow(c.notice));
      EXPECT_EQ(friendDao->getFriendList().size(), 1u);
      EXPECT_EQ(friendDao->getBlackList(), std::vector<std::string>{"stale"});
      EXPECT_EQ(addressBook->getUpdateTime(c.storedKind), IMSAddressBookDB::kNoRevision);
    }
    // One request for the page and one that brings it again. In the friend changes the first
    // answer moves the revision from 3 to 7, and the second holds nothing above 7.
    EXPECT_EQ(requestsStartingWith(c.path).size(), 2u);
    // The service has to be gone before the next case empties and refills the same tables.
    friends.reset();
    time.settle();
  }
  // The repeated change page was applied once: its revision is stored.
  EXPECT_EQ(addressBook->getUpdateTime(IMSAddressBookDB::kFriendGroups), 4u);
}

// A server whose list trickles in (one new friend a page, a total it never reaches) is asked
// less and less often, and a second sync start neither runs a second reload beside it nor, once
// it ended unfinished, starts it again at once.
TEST_F(IMSMyFriendsSyncTest, AListThatNeverEndsIsNotAskedInAStorm) {
  EXPECT_TRUE(addressBook->saveUpdateTime(IMSAddressBookDB::kFriendGroups, 5));
  EXPECT_TRUE(addressBook->saveUpdateTime(IMSAddressBookDB::kBlackList, 4));
  ASSERT_TRUE(friendDao->saveFriend(IMSFriend{"stale", "", 1, "", "", ""}, 0));
  // 2^30 is far beyond the offsets reached here, so at first the pages do not repeat. Set to 0
  // later, it turns every page into friend 10000. Atomic, because the handler reads it while the
  // test may be setting it.
  std::atomic<int> repeatFrom = 1 << 30;  // from this offset on every page repeats the one before
  server.get("/f/friends/?", [&](const auto& request, auto& response) {
    const int offset = std::min(std::stoi(request.param("$offset")), repeatFrom.load());
    response.contentType = "application/json";
    response.body = R"({"total":100000,"items":[)" + friendJSON(10000 + offset, 1) + "]}";
  });
  const support::StopOnExit stopFirst(server);
  const auto passes = [](plat::Duration span) {
    return support::walkClock(
        span, [] { return support::runMainUntil(support::Pump::Settle, support::nothingLeftToRun); });
  };
  const auto asked = [&] { return requestsStartingWith("/f/friends").size(); };
  start();
  ASSERT_TRUE(passes(10min));
  friends->applicationDidBecomeActive();
  ASSERT_TRUE(passes(10min));
  // Twenty minutes have passed on the clock. The lower bound shows that the reload is still going
  // on, the upper one that it slows down: 40 requests would be one in 30 seconds. The second start
  // falls within the same bound, so it cannot have added a brisk reload of its own.
  EXPECT_GE(asked(), 10u);
  EXPECT_LE(asked(), 40u);
  // The list now repeats: the reload ends unfinished, the stored friend kept.
  repeatFrom = 0;
  ASSERT_TRUE(passes(5min));
  // Taken once the reload has ended, so a further request in the next minute would have to come
  // from the new start.
  const std::size_t ended = asked();
  friends->applicationDidBecomeActive();
  ASSERT_TRUE(passes(1min));
  EXPECT_EQ(asked(), ended);
  EXPECT_EQ(friendDao->getFriendList().size(), 1u);
  // Later a start asks again.
  ASSERT_TRUE(passes(10min));
  friends->applicationDidBecomeActive();
  ASSERT_TRUE(support::runMainUntil(support::Pump::None, [&] { return asked() > ended; }));
}

// A total past 32 bits is not read as its low bits: five rows do not end a list of 2^32 + 5,
// and pages that end before it leave the list unfinished.
TEST_F(IMSMyFriendsSyncTest, ATotalPastThirtyTwoBitsAsksOnUntilThePagesEnd) {
  // The usual 25 friends under a total of 4294967301. Cut to 32 bits that reads 5, and the first
  // page with its 20 rows would already pass for the complete list.
  server.get("/f/friends/?", [](const auto& request, auto& response) {
    const int offset = std::stoi(request.param("$offset"));
    std::string items;
    for (int i = offset; i < std::min(offset + 20, 25); ++i)
      items += (items.empty() ? "" : ",") + friendJSON(2000 + i, 1);
    response.contentType = "application/json";
    response.body = R"({"total":4294967301,"items":[)" + items + "]}";
  });
  start();
  ASSERT_TRUE(announced({2, 3}));
  ASSERT_TRUE(support::runMainUntilTimersDue([&] { return requestsStartingWith("/f/friends").size() >= 3; }));
  time.settle();
  const auto pages = requestsStartingWith("/f/friends");
  ASSERT_EQ(pages.size(), 3u);  // 0, 19, then 24: the page of nothing new ends the list
  EXPECT_EQ(pages[2].param("$offset"), "24");
  // 25 friends were read, yet none is written: being short of the total makes the whole list
  // unusable, not just its end.
  EXPECT_TRUE(friendDao->getFriendList().empty());
  EXPECT_FALSE(announcedNow(1));
}

// A reload answered with no page never empties the stored list: not the table, not memory.
TEST_F(IMSMyFriendsSyncTest, AnAnswerThatIsNoPageEmptiesNoList) {
  // One entry per list, with a page that must be applied and a check that the table still holds
  // just its "stale" row. The good page shows that the set-up works; without it, bad answers might
  // leave the row alone for some unrelated reason.
  const struct {
    const char* name;
    const char* path;
    std::int64_t kind;
    int notice;
    std::string good;
    std::function<bool()> storedKept;
  } cases[] = {
      {"friends", "/f/friends", IMSAddressBookDB::kFriendList, IMSMyFriends::kNoticeFriends,
       R"({"total":1,"items":[)" + friendJSON(2001, 1) + "]}",
       [this] {
         return friendDao->getFriendList().size() == 1 && friendDao->getFriendList()[0].uri == "stale";
       }},
      {"blacklist", "/f/blacklist", IMSAddressBookDB::kBlackList, IMSMyFriends::kNoticeBlackList,
       R"({"total":1,"items":[{"uri":"3001"}]})",
       [this] { return friendDao->getBlackList() == std::vector<std::string>{"stale"}; }},
      {"friend groups", "/f/tags", IMSAddressBookDB::kFriendGroups, IMSMyFriends::kNoticeFriendGroups,
       R"({"total":1,"items":[{"tag_id":1,"title":"A"}]})",
       [this] {
         return friendDao->getFriendGroupList().size() == 1 &&
                friendDao->getFriendGroupList()[0].name == "stale";
       }},
  };
  // These parse as JSON, or nearly so, but lack what a page needs: a list of items, a total that
  // can be read, rows where the total promises some, or a key to store an item by.
  const std::vector<support::BadAnswer> more = {
      {"items null", R"({"total":1,"items":null})"},
      {"a total that is no number", R"({"total":"x","items":[]})"},
      {"a total past 64 bits", std::string(R"({"total":)") + support::kNumberPast64Bits + R"(,"items":[]})"},
      {"an empty page below its total", R"({"total":5,"items":[]})"},
      {"a keyless item", R"({"total":1,"items":[{}]})"},
      {"an item of no key", R"({"total":1,"items":[{"x":1}]})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    support::expectOnlyGoodAnswersPass(
        c.good, more,
        [&](const std::string& body) {
          IMSReloadGate::resetShared();  // each answer is tried as in a fresh process
          ASSERT_TRUE(friendDao->removeFriends() && friendDao->removeBlackList() &&
                      friendDao->removeFriendGroups());
          ASSERT_TRUE(friendDao->saveFriend(IMSFriend{"stale", "", 1, "", "", ""}, 0));
          ASSERT_TRUE(friendDao->saveBlackList({"stale"}, 0));
          ASSERT_TRUE(friendDao->saveFriendGroupList({IMSFriendGroup{1, "stale", "", "", 1}}, 0));
          EXPECT_TRUE(addressBook->saveUpdateTime(IMSAddressBookDB::kFriendGroups, 5));
          EXPECT_TRUE(addressBook->saveUpdateTime(IMSAddressBookDB::kFriendList, 9));
          EXPECT_TRUE(addressBook->saveUpdateTime(IMSAddressBookDB::kBlackList, 4));
          EXPECT_TRUE(addressBook->saveUpdateTime(c.kind, IMSAddressBookDB::kNoRevision));
          ASSERT_EQ(addressBook->getUpdateTime(c.kind), IMSAddressBookDB::kNoRevision);
          answer("GET", std::string(c.path) + "/?", body);
          server.clearRequests();
          std::lock_guard lock(mutex);
          notices.clear();
        },
        [&] {
          LogCapture log;
          start();
          // Asked again after its back-off (the answer was taken for none), or ended unfinished.
          return appliedOrAskedAgain(
              [&] {
                std::lock_guard lock(mutex);
                return notices.contains(c.notice);
              },
              [&] { return requestsStartingWith(c.path).size(); },
              [&] { return log.all().find("list did not reach its total") != std::string::npos; },
              c.storedKept, [&] { friends.reset(); });
        });
  }
}

TEST_F(IMSMyFriendsRequestSyncTest, AChangePageRepeatedForEveryRevisionEndsTheCall) {
  // Asked from 3, the page brings revision 4; asked from 4, it brings nothing newer. The call ends
  // there although e is still 0, and hands the change over once, not twice.
  answer("GET", "/f/sync/requests", R"({"e":0,"items":[)" + change(4, 71) + "]}");
  syncRequestsFrom(3);
  ASSERT_TRUE(waitForAnswer());
  ASSERT_TRUE(result);
  EXPECT_EQ(result->size(), 1u);
  EXPECT_EQ(requestsStartingWith("/f/sync/requests").size(), 2u);
  EXPECT_EQ(friends->syncRevision()["request_rev"].unsignedLongLongValue(), 4u);
}

// A reload whose rows the table refuses replaces nothing: the stored friends stay, the list in
// memory does not change, the list's notice is not posted and its revision not stored; like a
// reload short of its total it is asked again only later, and then, written, replaces the list.
TEST_F(IMSMyFriendsSyncTest, AReloadTheTableRefusesKeepsTheStoredListAndIsAskedAgainLater) {
  // Saved before the trigger exists, as the trigger would refuse this insert too.
  ASSERT_TRUE(friendDao->saveFriendList({IMSFriend{"stale", "", 1, "", "", ""}}, 0));
  // A second connection to the same file, used to put the trigger in and take it out while the
  // service has the database open. RAISE(ABORT) makes an insert into friendlist fail and leaves
  // the other tables alone, so groups and blacklist still arrive.
  auto file = sqlite::Database::open(manager->dataBasePath());
  ASSERT_TRUE(
      file &&
      file->executeStatements(
          "CREATE TRIGGER refuse BEFORE INSERT ON friendlist BEGIN SELECT RAISE(ABORT, 'full'); END"));
  LogCapture log;
  start();
  ASSERT_TRUE(announced({IMSMyFriends::kNoticeFriendGroups, IMSMyFriends::kNoticeBlackList}));
  ASSERT_TRUE(support::runMainUntil(support::Pump::None, [&] {
    return log.all().find("friends reload not written") != std::string::npos;
  }));
  EXPECT_FALSE(announcedNow(IMSMyFriends::kNoticeFriends));
  // The old row shows that clearing the table and filling it stand or fall together: a removal
  // that outlived the refused insert would leave the table empty.
  EXPECT_EQ(friendDao->getFriendList(), (std::vector<IMSFriend>{IMSFriend{"stale", "", 1, "", "", ""}}));
  EXPECT_FALSE(friends->isMyFriend("2003"));
  EXPECT_EQ(friends->friendCount(), 0u);
  EXPECT_EQ(addressBook->getUpdateTime(IMSAddressBookDB::kFriendList), IMSAddressBookDB::kNoRevision);

  ASSERT_TRUE(file->executeStatements("DROP TRIGGER refuse"));
  const std::size_t asked = requestsStartingWith("/f/friends").size();
  friends->applicationDidBecomeActive();
  // The table would accept the rows by now, but the hold is still on. Running until nothing is
  // left makes the unchanged count below mean that no request was made, not that one is late.
  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, support::nothingLeftToRun));
  EXPECT_EQ(requestsStartingWith("/f/friends").size(), asked);
  time.advance(IMSReloadGate::kHoldAfterUnfinished);
  friends->applicationDidBecomeActive();
  ASSERT_TRUE(announced({IMSMyFriends::kNoticeFriends}));
  EXPECT_EQ(friendDao->getFriendList().size(), 25u);
  EXPECT_TRUE(friends->isMyFriend("2003"));
  EXPECT_EQ(addressBook->getUpdateTime(IMSAddressBookDB::kFriendList), 9u);
}

// 60 friends reloaded in pages of 20, one page held at the server while the person deletes 2005
// and the server drops him (and, with `serverAdds`, adds 2060 at the same time). Whenever the
// delete lands, 2005 stays gone and nobody else is lost; his stored row goes at once, though the
// list is not in memory during the reload.
class IMSMyFriendsReloadRaceTest : public IMSMyFriendsSyncTest {
 protected:
  // `heldPage`: the page held (1 the first asked); `answeredBefore`: its answer is made before the
  // delete (else after).
  void deleteWhileAPageIsHeld(int heldPage, bool answeredBefore, bool serverAdds = false) {
    // The handlers share the list through shared pointers because the server keeps them after this
    // function has returned.
    auto list = std::make_shared<std::vector<int>>();
    for (int i = 0; i < 60; ++i)
      list->push_back(2000 + i);
    auto listMutex = std::make_shared<std::mutex>();
    const support::Gate held;
    const auto pagesAsked = std::make_shared<std::atomic<int>>(0);
    // 2005 is in the table but no revision is stored, so start() runs a full reload while there is
    // a row for the delete to remove.
    ASSERT_TRUE(friendDao->saveFriendList({IMSFriend{"2005", "", 1, "", "", ""}}, 0));
    server.get("/f/friends/?", [=](const auto& request, auto& response) {
      const std::size_t offset = std::stoul(request.param("$offset"));
      // The count runs on across reloads, so exactly one request is held; when the reload starts
      // over, its pages go straight through.
      const bool isHeld = ++*pagesAsked == heldPage;
      // Both waits lie outside the lock on the list. Waiting with it held would block the delete
      // handler, and the gate opens only after the delete has been answered.
      if (isHeld && !answeredBefore) held.wait();
      std::string items;
      std::size_t total = 0;
      {
        std::lock_guard lock(*listMutex);
        total = list->size();
        for (std::size_t i = offset; i < std::min(offset + 20, list->size()); ++i)
          items += (items.empty() ? "" : ",") + friendJSON((*list)[i], 1);
      }
      if (isHeld && answeredBefore) held.wait();
      response.contentType = "application/json";
      response.body = R"({"total":)" + std::to_string(total) + R"(,"items":[)" + items + "]}";
    });
    server.del("/f/friends/2005", [list, listMutex, serverAdds](const auto&, auto& response) {
      // Removal and addition share one lock, so with `serverAdds` no page can see the 59 in
      // between, and the total stays at 60.
      std::lock_guard lock(*listMutex);
      std::erase(*list, 2005);
      if (serverAdds) list->push_back(2060);
      response.contentType = "application/json";
      response.body = "{}";
    });
    start();
    // The delete must not go out before the held page has been asked for, or chance would decide
    // which of the two the server handles first.
    ASSERT_TRUE(support::runMainUntil(support::Pump::None, [&] { return pagesAsked->load() >= heldPage; }));
    EXPECT_FALSE(
        contacts_test::awaitError([&](auto ok, auto fail) { friends->removeFriend("2005", ok, fail); }));
    // Read while the gate is still closed, so the reload cannot have written yet: if the row is
    // gone, the delete removed it.
    const auto before = friendDao->getFriendList();
    EXPECT_TRUE(std::none_of(before.begin(), before.end(), [](const IMSFriend& f) {
      return f.uri == "2005";
    })) << "the stored row stayed while the list was not in memory";
    held.open();
    ASSERT_TRUE(announced({IMSMyFriends::kNoticeFriends}));

    const auto stored = friendDao->getFriendList();
    // With `serverAdds` the size is 60 whether or not the list is right, so 2005, 2020 and 2060
    // are also looked up one by one.
    EXPECT_EQ(stored.size(), serverAdds ? 60u : 59u);
    EXPECT_FALSE(
        std::any_of(stored.begin(), stored.end(), [](const IMSFriend& f) { return f.uri == "2005"; }));
    EXPECT_TRUE(
        std::any_of(stored.begin(), stored.end(), [](const IMSFriend& f) { return f.uri == "2020"; }));
    EXPECT_FALSE(friends->isMyFriend("2005"));
    EXPECT_TRUE(friends->isMyFriend("2020"));
    EXPECT_EQ(friends->isMyFriend("2060"), serverAdds);
    EXPECT_EQ(friends->friendCount(), serverAdds ? 60u : 59u);
  }
};

// The pages after the delete start one friend late: the changed total starts the reload over
// rather than ending it short by 2020.
TEST_F(IMSMyFriendsReloadRaceTest, ADeleteBetweenPagesStartsTheReloadOver) {
  // Page 1 reported a total of 60; page 2, made after the delete, reports 59.
  deleteWhileAPageIsHeld(2, false);
}

// A friend added as 2005 goes leaves the total as it was: the page after starts on another friend
// than the last one read, and the reload starts over rather than end without 2020.
TEST_F(IMSMyFriendsReloadRaceTest, ADeleteAndAnAdditionBetweenPagesStartTheReloadOver) {
  // Both pages report 60. But page 1 ended on 2019, and at offset 19 the server now has 2020; the
  // overlap of one row is what brings the shift to light.
  deleteWhileAPageIsHeld(2, false, true);
}

// The last page was made before the delete: the pages hold 2005 and add up to their total, and
// the reload leaves him out.
TEST_F(IMSMyFriendsReloadRaceTest, ADeleteWhileTheLastPageIsOnItsWayIsKept) {
  // 60 friends take four pages, from offsets 0, 19, 38 and 57, so page 4 is the last. 2005 came
  // with page 1, and page 4 still reports 60: nothing in the pages tells of the delete, so the
  // client has to remember it by itself.
  deleteWhileAPageIsHeld(4, true);
}
