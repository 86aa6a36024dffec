/*
 * Exercises the user's operations on friends, friend groups, requests and the blacklist, together
 * with the time conversion beside them. The facade loads its lists from database tables filled by
 * the fixture, sends changes to a local server, and updates lists, tables and counts once the
 * server agrees. Tests therefore look at the facade, the tables and the recorded requests or
 * notices. Page callbacks run before the call returns, whereas server operations are waited for
 * with awaitError.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ContactsServiceTest.h"
#include "ContactsTestSupport.h"
#include "im/sdk/contacts/IMSContactsHosts.h"
#include "im/sdk/contacts/IMSMyFriends.h"
#include "im/sdk/db/addressbook/IMFriendDao.h"
#include "im/sdk/db/addressbook/IMSAddressBookDB.h"
#include "platform/base/Value.h"
#include "platform/dispatch/RunLoop.h"

namespace {

using contacts_test::awaitError;
using contacts_test::codeOf;

// A facade without a sync pass, its lists loaded from tables filled by the test.
class IMSMyFriendsOperationsTest : public contacts_test::ContactsServiceTest {
 protected:
  void SetUp() override {
    ContactsServiceTest::SetUp();
    setMYFriendsSDK_API_HOST(server.baseUrl() + "/f");
    ASSERT_TRUE(openDatabase());
    friendDao = dao<IMFriendDao>();
    std::vector<IMSFriend> list;
    // Creates friends 2000 to 2024, all in group 1. The page sizes and the counts of 25 and 24 in
    // the tests rest on this.
    for (int i = 0; i < 25; ++i)
      list.push_back(IMSFriend{std::to_string(2000 + i), "", 1, "", "", ""});
    ASSERT_TRUE(friendDao->saveFriendList(list, 0));
    ASSERT_TRUE(friendDao->saveFriendGroupList(
        {IMSFriendGroup{1, "A", "", "", 25}, IMSFriendGroup{2, "B", "", "", 0}}, 0));
    ASSERT_TRUE(friendDao->saveBlackList({"3001"}, 0));
    // Each notice with whether its person was still a friend when the pages heard of it.
    const auto record = [this](int type, const plat::Value& body) {
      // Asks the facade at the moment of the notice, which shows whether the lists were changed
      // before or after announcing. The null check covers a notice arriving before the pointer is
      // assigned.
      const std::string uri = body["uri"].stringValue();
      notices.push_back({type, uri, friends && friends->isMyFriend(uri)});
    };
    friends =
        std::make_shared<IMSMyFriends>(IMSMyFriends::Sources{1001, friendDao, nullptr, record, nullptr});
    // Loads the groups and the blacklist. The whole friend list is not requested here, so tests
    // that depend on it ask for it first with kAll.
    friends->getFriendGroupList(nullptr, nullptr);
    friends->getBlackListByPage(0, 10, nullptr, nullptr);
  }
  void TearDown() override {
    // Runs what is still queued while the fixture's members exist, because the recorder writes
    // into them.
    plat::RunLoop::runUntilIdle();
    ContactsServiceTest::TearDown();
  }

  // The defaulted comparison lets a test compare the whole sequence, so order, duplicates and
  // extra notices all count.
  struct Notice {
    int type;
    std::string uri;
    bool stillAFriend;
    bool operator==(const Notice&) const = default;
  };

  std::shared_ptr<IMFriendDao> friendDao;
  std::shared_ptr<IMSMyFriends> friends;
  std::vector<Notice> notices;
};

}  // namespace

// With 25 friends in group 1, start 20 and size 10 leave 5 and no further page, while start 0
// gives 10 with more to come. A size of kAll runs to the end, 25 - 3 = 22. For the group kAll the
// bounds are ignored: start 7 and size 1 still give all 25. A start past the end, such as 30,
// gives an empty page.
TEST_F(IMSMyFriendsOperationsTest, FriendPagesFollowTheGroupAndTheBounds) {
  struct Case {
    std::uint32_t group, start, size;
    std::size_t count;
    bool more;
  } const cases[] = {
      {1, 20, 10, 5, false},
      {1, 0, 10, 10, true},
      {1, 3, IMSMyFriends::kAll, 22, false},
      {IMSMyFriends::kAll, 7, 1, 25, false},
      {2, 0, 10, 0, false},
      {1, 30, 10, 0, false},
  };
  for (const auto& c : cases) {
    // No case expects 99, so a callback that is not called before the function returns fails the
    // check.
    std::size_t count = 99;
    bool more = true;
    friends->getFriendListByPage(
        c.group, c.start, c.size, [&](const auto& page, bool m) { count = page.size(), more = m; }, nullptr);
    EXPECT_EQ(count, c.count) << c.group << " " << c.start << " " << c.size;
    EXPECT_EQ(more, c.more) << c.group << " " << c.start << " " << c.size;
  }
}

TEST_F(IMSMyFriendsOperationsTest, RequestPagesAreEmptyUntilRequestsWereLoaded) {
  bool called = false;
  friends->getFriendRequestListByPage(
      0, 10,
      [&](const auto& page, bool more) {
        called = true;
        EXPECT_TRUE(page.empty());
        EXPECT_FALSE(more);
      },
      nullptr);
  EXPECT_TRUE(called);
  // Before the requests were loaded, a new one is not kept in memory either, so the lookup finds
  // nothing.
  friends->addMyNewFriendRequest(IMSFriendRequest{0, "4001", "hi"});
  EXPECT_FALSE(friends->getFriendRequestByUri("4001"));
}

TEST_F(IMSMyFriendsOperationsTest, RequestsRefusedBeforeSendingSendNothing) {
  // 1001 is the user's own id in this fixture.
  EXPECT_EQ(codeOf(awaitError([&](auto ok, auto fail) {
              friends->addFriend(IMSFriendRequest{0, "1001", ""}, ok, fail);
            })),
            "IMSDK/FRIEND_ADD_SELF");
  // Reduces one attempt to its error code, with an empty text meaning success. The inner lambda
  // drops the created group, since ok takes no arguments.
  const auto create = [&](const std::string& name) {
    return codeOf(awaitError([&](auto ok, auto fail) {
      friends->createFriendGroup(
          name, [ok](const auto&) { ok(); }, fail);
    }));
  };
  EXPECT_EQ(create(""), "IMSDK/TAG_NAME_NULL");
  // 31 characters are refused here and 30 are accepted below, which puts the limit at exactly 30.
  EXPECT_EQ(create(std::string(31, 'x')), "IMSDK/TAG_NAME_LENGTH_LIMIT");
  // Group A comes from the fixture's table, so the duplicate is found without asking the server.
  EXPECT_EQ(create("A"), "IMF/TAG_EXISTED");
  EXPECT_TRUE(server.requests().empty());
  answer("POST", "/f/tags/?", R"({"tag_id":7,"title":"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"})");
  EXPECT_EQ(create(std::string(30, 'x')), "");
  // The count is kept apart from the list: groups A and B are in the list but not in this number,
  // so it goes from 0 to 1.
  EXPECT_EQ(friends->friendGroupCount(), 1u);  // the loaded count moved by one
  EXPECT_TRUE(friends->getFriendGroupByFrdGrpId(7));
}

TEST_F(IMSMyFriendsOperationsTest, AFriendRequestSendsTheGroupUriAndNote) {
  answer("POST", "/f/requests/?", R"({"uri":"4001","tag_id":2,"message":""})");
  ASSERT_FALSE(awaitError([&](auto ok, auto fail) {
    friends->addFriend(IMSFriendRequest{2, "4001", ""}, ok, fail);
  }));
  ASSERT_EQ(server.requests().size(), 1u);
  EXPECT_EQ(server.requests()[0].param("policy"), "friend_without_approval");
  // Compares parsed values, so the key order of the body is free. The empty note is still sent as
  // a field.
  EXPECT_EQ(plat::Value::fromJSON(server.requests()[0].body),
            plat::Value::fromJSON(R"({"tag_id":2,"uri":"4001","message":""})"));
  // Sending a request does not make a friend; the other person has yet to accept.
  EXPECT_FALSE(friends->isMyFriend("4001"));
}

TEST_F(IMSMyFriendsOperationsTest, AcceptingARequestAddsTheFriendToItsGroup) {
  answer("PATCH", "/f/requests/4001", R"({"uri":"4001","tag_id":2,"conv_id":"c4001"})");
  ASSERT_FALSE(
      awaitError([&](auto ok, auto fail) { friends->approveFriendRequest("4001", true, 2, ok, fail); }));
  // Accepting is sent as 0, although the call above passes true.
  EXPECT_EQ(server.requests()[0].param("approval"), "0");
  EXPECT_TRUE(friends->isMyFriend("4001"));
  // Group 2 started with no friends, so both its count in memory and its rows in the table go from
  // 0 to 1.
  EXPECT_EQ(friends->getFriendGroupByFrdGrpId(2)->friendAmount, 1u);
  EXPECT_EQ(friendDao->getFriendListByGroupId(2).size(), 1u);
}

TEST_F(IMSMyFriendsOperationsTest, BlacklistingAFriendRemovesTheFriendOnce) {
  friends->getFriendListByPage(IMSMyFriends::kAll, 0, 0, nullptr, nullptr);
  answer("POST", "/f/blacklist/?", "{}");
  // The second round repeats a change already made. It must still succeed, without lowering the
  // group count again or adding a second blacklist entry: 25 - 1 = 24 friends, and 3001 and 2003
  // on the list.
  for (int i = 0; i < 2; ++i)
    ASSERT_FALSE(awaitError([&](auto ok, auto fail) { friends->addBlackList("2003", ok, fail); }));
  EXPECT_FALSE(friends->isMyFriend("2003"));
  EXPECT_EQ(friendDao->getFriendList().size(), 24u);
  EXPECT_EQ(friends->getFriendGroupByFrdGrpId(1)->friendAmount, 24u);
  EXPECT_EQ(friends->blackList(), (std::vector<std::string>{"3001", "2003"}));
  EXPECT_EQ(friendDao->getBlackList().size(), 2u);
}

TEST_F(IMSMyFriendsOperationsTest, AServerRefusalLeavesTheListsAlone) {
  friends->getFriendListByPage(IMSMyFriends::kAll, 0, 0, nullptr, nullptr);
  answer("DELETE", "/f/friends/2001", R"({"code":"IMF/NOT_FRIEND"})", 403);
  // The server's own code reaches the caller unchanged.
  EXPECT_EQ(codeOf(awaitError([&](auto ok, auto fail) { friends->removeFriend("2001", ok, fail); })),
            "IMF/NOT_FRIEND");
  EXPECT_TRUE(friends->isMyFriend("2001"));
  // Replaces the refusal on the same route, so the identical call now succeeds and shows that the
  // earlier failure left nothing blocking it.
  answer("DELETE", "/f/friends/2001", "{}");
  EXPECT_FALSE(awaitError([&](auto ok, auto fail) { friends->removeFriend("2001", ok, fail); }));
  EXPECT_FALSE(friends->isMyFriend("2001"));
  EXPECT_EQ(friendDao->getFriendList().size(), 24u);
}

// The pages showing the friends reload on the service's notices, which tell the other side only:
// what the user changed here is announced by the facade itself, about that person, once it is in
// the lists, and a refused change announces nothing.
TEST_F(IMSMyFriendsOperationsTest, WhatTheUserChangesIsAnnouncedAboutThePersonOnceItIsInTheLists) {
  friends->getFriendListByPage(IMSMyFriends::kAll, 0, 0, nullptr, nullptr);
  // Drops whatever loading the lists may have announced, so only the user's changes remain.
  notices.clear();
  answer("DELETE", "/f/friends/2001", R"({"code":"IMF/NOT_FRIEND"})", 403);
  ASSERT_TRUE(awaitError([&](auto ok, auto fail) { friends->removeFriend("2001", ok, fail); }));
  EXPECT_TRUE(notices.empty());
  answer("DELETE", "/f/friends/2001", "{}");
  ASSERT_FALSE(awaitError([&](auto ok, auto fail) { friends->removeFriend("2001", ok, fail); }));
  answer("POST", "/f/blacklist/?", "{}");
  ASSERT_FALSE(awaitError([&](auto ok, auto fail) { friends->addBlackList("2003", ok, fail); }));
  answer("DELETE", "/f/blacklist/3001", "{}");
  ASSERT_FALSE(awaitError([&](auto ok, auto fail) { friends->removeBlackList("3001", ok, fail); }));
  answer("PATCH", "/f/requests/4001", R"({"uri":"4001","tag_id":2,"conv_id":"c4001"})");
  ASSERT_FALSE(
      awaitError([&](auto ok, auto fail) { friends->approveFriendRequest("4001", true, 2, ok, fail); }));
  answer("PATCH", "/f/requests/4002", "{}");
  ASSERT_FALSE(
      awaitError([&](auto ok, auto fail) { friends->approveFriendRequest("4002", false, 2, ok, fail); }));
  // Removing 2001 gives one notice, 5. Blacklisting 2003 gives two, 5 for the lost friend and then
  // 12 for the blacklist. Taking 3001 off gives 13, and accepting 4001 gives 39. The flags show
  // the lists had already changed: the removed friends are gone and 4001 is present. Declining
  // 4002 adds nothing.
  EXPECT_EQ(notices, (std::vector<Notice>{{5, "2001", false},
                                          {5, "2003", false},
                                          {12, "2003", false},
                                          {13, "3001", false},
                                          {39, "4001", true}}));
}

TEST_F(IMSMyFriendsOperationsTest, ThePolicyReadNeedsASignedInUser) {
  bool failed = false;
  friends->getOrgPolicy(
      nullptr, [&](const plat::Error& error) { failed = codeOf(error) == "IMSDK/ADDRESSBOOK_EXCEPTION"; });
  // This failure arrives through the main loop, so the loop has to run until the flag is set.
  EXPECT_TRUE(support::runMainUntil([&] { return failed; }));
}

TEST_F(IMSMyFriendsOperationsTest, BlacklistCountsFollowTheEntriesActuallyRemoved) {
  friends->addBlackListByUri("3002");
  EXPECT_EQ(friends->blackCount(), 1u);  // never loaded by a full reload: 0, then 1
  // Not on the list, so the count must stay at 1.
  friends->removeblackListByUri("9999");
  EXPECT_EQ(friends->blackCount(), 1u);
  friends->removeblackListByUri("3002");
  // 3001 came from the table and was not part of the count, which is already 0 at this point.
  // Removing it, even twice, must leave 0 instead of wrapping the unsigned number.
  friends->removeblackListByUri("3001");
  friends->removeblackListByUri("3001");
  EXPECT_EQ(friends->blackCount(), 0u);
  EXPECT_TRUE(friendDao->getBlackList().empty());
}

// In 32 bits, 10 + 4294967290 wraps to 4, an end that lies before the start. The page must instead
// hold the remaining 25 - 10 = 15 friends.
TEST_F(IMSMyFriendsOperationsTest, AHugePageSizeDoesNotWrapPastTheEnd) {
  std::size_t count = 0;
  bool more = true;
  friends->getFriendListByPage(
      1, 10, 4294967290U, [&](const auto& page, bool m) { count = page.size(), more = m; }, nullptr);
  EXPECT_EQ(count, 15u);
  EXPECT_FALSE(more);
}

TEST_F(IMSMyFriendsOperationsTest, PageCallbacksMayChangeTheListsTheyWereGiven) {
  // A screen answering a page often changes the book at once: nothing may still hold the lists.
  std::size_t everyone = 0;
  friends->getFriendListByPage(
      IMSMyFriends::kAll, 0, 0,
      [&](const auto& page, bool) {
        // The size is taken before the removal, so it still counts all 25. The page has to stay
        // readable while the facade drops that same friend from its own list.
        everyone = page.size();
        friends->removeFriendByUri(page.front().uri);
      },
      nullptr);
  std::size_t inGroup = 0;
  friends->getFriendListByPage(
      1, 0, IMSMyFriends::kAll,
      [&](const auto& page, bool) {
        inGroup = page.size();
        // This friend is already in the list. Adding it again must succeed without a duplicate,
        // which is why the final size is 24 and not 25.
        EXPECT_TRUE(friends->friendListAddObject(page.front()));
      },
      nullptr);
  std::size_t groups = 0;
  // Calls back into the facade from inside its own callback, which would hang if a non-recursive
  // lock were still held there.
  friends->getFriendGroupList([&](const auto& list) { groups = list.size() + friends->friendGroupCount(); },
                              nullptr);
  EXPECT_EQ(everyone, 25u);
  EXPECT_EQ(inGroup, 24u);
  EXPECT_GT(groups, 0u);
  EXPECT_EQ(friends->friendList()->size(), 24u);
}

// The first two texts name the same instant: 03:04 at +08:00 is 19:04 UTC on the previous day. A
// text without the T and a zone gives no value, rather than a guess at local time.
TEST(IMSMyFriendsTimes, ISO8601TextsBecomeSecondsSince1970) {
  const struct {
    const char* text;
    std::optional<double> seconds;
  } cases[] = {
      {"2024-01-02T03:04:05.678+08:00", 1704135845.678},
      {"2024-01-01T19:04:05.678Z", 1704135845.678},
      {"2024-01-02 03:04:05", std::nullopt},
      {"yesterday", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto seconds = IMSMyFriends::timeIntervalFromISO8601DateFormatterString(c.text);
    ASSERT_EQ(seconds.has_value(), c.seconds.has_value());
    if (seconds) {
      // A double cannot hold these fractions exactly, so the comparison allows a millisecond.
      EXPECT_NEAR(*seconds, *c.seconds, 1e-3);
    }
  }
  // 1 minute 40.5 seconds after the epoch becomes 100.5. A text that cannot be read becomes 0 and
  // keeps its key, and a value that is already a number passes through, so all three entries
  // remain.
  const plat::Value converted = IMSMyFriends::stringTimeToTimeInterval(
      plat::Value::dictionary({{"create", "1970-01-01T00:01:40.500Z"}, {"broken", "soon"}, {"already", 42}}));
  EXPECT_DOUBLE_EQ(converted["create"].doubleValue(), 100.5);
  EXPECT_DOUBLE_EQ(converted["broken"].doubleValue(), 0);
  EXPECT_EQ(converted["already"].integerValue(), 42);
  EXPECT_EQ(converted.dictionaryItems().size(), 3u);
}
