/*
 * Exercises a group object that keeps the server, its own state and two database tables in step.
 * One part covers changes to members, which touch the rows only once the server accepts. Another
 * covers loading: an empty table leads to a full paged load, while existing rows are brought
 * forward by asking for changes after their highest revision. Much of it feeds repeated,
 * unfinished or malformed answers, and expects the old rows to stay and the number of requests to
 * stay small. The remaining cases cover invitations and join requests, with the refusals made
 * before sending.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ContactsServiceTest.h"
#include "ContactsTestSupport.h"
#include "im/sdk/contacts/HTTPOperationHelper.h"
#include "im/sdk/contacts/IMSContactsHosts.h"
#include "im/sdk/contacts/IMSGroupObject.h"
#include "im/sdk/contacts/IMSPageLoop.h"
#include "im/sdk/db/addressbook/IMGroupInfoDao.h"
#include "im/sdk/db/addressbook/IMGroupMemberDao.h"
#include "platform/dispatch/RunLoop.h"
#include "support/BadAnswers.h"
#include "support/RunMainUntil.h"
#include "support/StopOnExit.h"

namespace {

constexpr std::uint64_t kGid = 9999999999;
// Matches the uri "1001" of the row seeded with role 3, so the group object acts for the group's
// owner.
constexpr std::uint64_t kUid = 1001;

using contacts_test::codeOf;

// The default time of 5 is what later cases expect as the stored revision, in the first change
// request for example.
IMSGroupMember member(const std::string& uri, std::int32_t role, std::uint32_t updateTime = 5) {
  IMSGroupMember m;
  m.uri = uri;
  m.role = role;
  m.updateTime = updateTime;
  m.groupId = kGid;
  return m;
}

// Each uri is the member's index, so the first uri of a page shows directly where the page began.
std::vector<IMSGroupMember> members(std::size_t count) {
  std::vector<IMSGroupMember> list;
  for (std::size_t i = 0; i < count; ++i)
    list.push_back(member(std::to_string(i), 1));
  return list;
}

// Start plus size can overflow 32 bits: 3 + 0xFFFFFFFF wraps to 2, which would end the page before
// it starts. The expected result is the 42 members from index 3 to the end of 45. A start at or
// past the end gives an empty page, even where the sum wraps to a small number as 0xFFFFFFF0 +
// 0x20 does.
TEST(IMSGroupMemberSlicing, PagesNeverWrapRound) {
  const auto all = members(45);
  const struct {
    std::uint32_t start, size;
    std::size_t count;
    std::string first;
  } cases[] = {
      {0, 20, 20, "0"},         {40, 20, 5, "40"},          {45, 20, 0, ""},           {50, 20, 0, ""},
      {3, 0xFFFFFFFF, 42, "3"}, {10, 0xFFFFFFF8, 35, "10"}, {0xFFFFFFF0, 0x20, 0, ""}, {0, 0, 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.start) + "+" + std::to_string(c.size));
    const auto page = IMSGroupObject::getSubMembersFromAllMembers(all, c.start, c.size);
    ASSERT_EQ(page.size(), c.count);
    if (c.count) {
      EXPECT_EQ(page.front().uri, c.first);
    }
  }
  EXPECT_TRUE(IMSGroupObject::getSubMembersFromAllMembers({}, 0, 10).empty());
  EXPECT_EQ(IMSGroupObject::getUrisFromUids({1001, 18446744073709551615ull}),
            (std::vector<std::string>{"1001", "18446744073709551615"}));
}

// Seeds one group with an owner (1001, role 3), an ordinary member (2002, role 1) and an
// administrator (3003, role 2). Requests that change something are accepted by default; a case
// that reads must add its own GET answer.
class IMSGroupObjectMembersTest : public contacts_test::ContactsServiceTest {
 protected:
  void SetUp() override {
    ContactsServiceTest::SetUp();
    setMyGroupsSDK_API_HOST(server.baseUrl() + "/v0.2");
    ASSERT_TRUE(openDatabase());
    groupDB = dao<IMGroupInfoDao>();
    memberDB = dao<IMGroupMemberDao>();
    IMSGroup row;
    row.groupId = kGid;
    row.name = "Team";
    row.role = 3;
    ASSERT_TRUE(groupDB->saveGroup(row));
    ASSERT_TRUE(memberDB->saveGroupMembers({member("1001", 3), member("2002", 1), member("3003", 2)}, kGid));
    group = IMSGroupObject::create(row, kUid, groupDB, memberDB);
    for (const char* method : {"POST", "PUT", "PATCH", "DELETE"})
      server.respond(method, "/v0.2/.*", 200, "{}");
  }
  void TearDown() override {
    // Pending blocks run while the group still exists, and the group is let go before the base
    // fixture is taken down.
    plat::RunLoop::runUntilIdle();
    group.reset();
    ContactsServiceTest::TearDown();
  }
  // Replaces the shared helper of the same name here, because these operations report success with
  // the group's id. After a failure the id stays 0.
  template <class Start>
  std::pair<std::uint64_t, plat::Error> await(Start start) {
    std::uint64_t gid = 0;
    plat::Error error;
    bool done = false;
    start([&](std::uint64_t g) { gid = g, done = true; },
          [&](const plat::Error& e) { error = e, done = true; });
    EXPECT_TRUE(support::runMainUntil([&] { return done; }));
    return {gid, error};
  }
  // Only for members known to have a row, since the result is used without a check.
  std::int32_t roleOf(const std::string& uri) { return memberDB->getGroupMemberByGroupId(kGid, uri)->role; }

  std::shared_ptr<IMGroupInfoDao> groupDB;
  std::shared_ptr<IMGroupMemberDao> memberDB;
  std::shared_ptr<IMSGroupObject> group;
};

// One existing administrator in the list refuses the whole call before anything is sent: 3003
// already has role 2, so 2002 isn't added either until it is asked for alone.
TEST_F(IMSGroupObjectMembersTest, AdministratorsAreAddedAndRemoved) {
  auto [gid, error] = await([&](auto success, auto failure) {
    group->addAdmins({"2002", "3003"}, success, failure);
  });
  EXPECT_EQ(codeOf(error), IMSGroupObject::kAdminDuplicate);
  EXPECT_TRUE(server.requests().empty());

  std::tie(gid, error) =
      await([&](auto success, auto failure) { group->addAdmins({"2002"}, success, failure); });
  ASSERT_FALSE(error) << error;
  EXPECT_EQ(gid, kGid);
  EXPECT_EQ(server.requests().back().path, "/v0.2/groups/9999999999/admins");
  EXPECT_EQ(plat::Value::fromJSON(server.requests().back().body),
            plat::Value::fromJSON(R"({"uris":["2002"]})"));
  EXPECT_EQ(roleOf("2002"), 2);

  std::tie(gid, error) =
      await([&](auto success, auto failure) { group->removeAdmin("3003", success, failure); });
  ASSERT_FALSE(error) << error;
  EXPECT_EQ(server.requests().back().method, "DELETE");
  EXPECT_EQ(server.requests().back().path, "/v0.2/groups/9999999999/admins/3003");
  // Losing the post makes the user an ordinary member with role 1; the row itself stays.
  EXPECT_EQ(roleOf("3003"), 1);
}

TEST_F(IMSGroupObjectMembersTest, TransferMakesTheUserAnOrdinaryMemberEverywhere) {
  // A stored session is put in place first, so that finding none at the end shows that the
  // transfer dropped it.
  ASSERT_TRUE(groupDB->saveGroupSession(R"({"session":"s"})", 4102444800, kGid));
  const auto [gid, error] =
      await([&](auto success, auto failure) { group->transferGroupOwner("2002", success, failure); });
  ASSERT_FALSE(error) << error;
  EXPECT_EQ(server.requests().back().method, "PUT");
  EXPECT_EQ(server.requests().back().path, "/v0.2/groups/9999999999/owner");
  EXPECT_EQ(plat::Value::fromJSON(server.requests().back().body), plat::Value::fromJSON(R"({"uri":"2002"})"));
  // The signed-in user's role is held in three places: the group object, the group's row and the
  // user's member row. All three must fall to 1 while the new owner's row rises to 3, or the
  // screens reading them would disagree.
  EXPECT_EQ(group->role(), 1);
  EXPECT_EQ(groupDB->getGroupByGroupId(kGid)->role, 1);
  EXPECT_EQ(roleOf("2002"), 3);
  EXPECT_EQ(roleOf("1001"), 1);
  EXPECT_FALSE(group->getSessionFromCacheAndDB());
}

TEST_F(IMSGroupObjectMembersTest, RemovalDeletesTheRowAndFailuresChangeNothing) {
  auto [gid, error] =
      await([&](auto success, auto failure) { group->removeMember("2002", success, failure); });
  ASSERT_FALSE(error) << error;
  EXPECT_EQ(server.requests().back().path, "/v0.2/groups/9999999999/members/2002");
  EXPECT_FALSE(memberDB->getGroupMemberByGroupId(kGid, "2002"));

  // Replaces the accepting answer for DELETE only. The row of 3003 must then keep role 2, as the
  // server refused.
  server.respond("DELETE", "/v0.2/.*", 403, R"({"code":"IMG/NO_PERMISSION","message":"no"})");
  std::tie(gid, error) =
      await([&](auto success, auto failure) { group->removeAdmin("3003", success, failure); });
  EXPECT_EQ(codeOf(error), "IMG/NO_PERMISSION");
  EXPECT_EQ(roleOf("3003"), 2);

  // Once the user is not in the group, the call is refused with a code that no stub in this case
  // sends, so it must come from the client.
  group->setIsMyGroup(false);
  std::tie(gid, error) =
      await([&](auto success, auto failure) { group->approveMember("4004", true, success, failure); });
  EXPECT_EQ(codeOf(error), "IMG/NOT_MEMBER_DENIED");
}

// The rows carry time 5. A group member time of 5 means they are current, while 6 means the server
// has seen a later change.
TEST_F(IMSGroupObjectMembersTest, RowsOlderThanTheGroupMemberTimeAreDropped) {
  GroupDetail detail;
  detail.gid = kGid;
  detail.memberUpdateTime = 5;
  detail.setCreateTime(1700000000);
  ASSERT_TRUE(groupDB->saveGroupDetail(detail));
  EXPECT_FALSE(group->isDBGroupMemberOverdue());
  detail.memberUpdateTime = 6;
  ASSERT_TRUE(groupDB->saveGroupDetail(detail));
  // The question has a side effect: when the answer is yes the group's member rows are deleted,
  // which makes the next read a full load.
  EXPECT_TRUE(group->isDBGroupMemberOverdue());
  EXPECT_TRUE(memberDB->getGroupMembers(kGid).empty());
}

}  // namespace

namespace {

// Covers `from` up to but not including `to`, so (50, 60) gives ten members, 10050 to 10059. Equal
// bounds give an empty list.
std::string memberItems(int from, int to) {
  std::string items;
  for (int i = from; i < to; ++i) {
    if (!items.empty()) items += ",";
    items += R"({"uri":")" + std::to_string(10000 + i) + R"(","grade":1,"updatetime":7})";
  }
  return "[" + items + "]";
}

TEST_F(IMSGroupObjectMembersTest, AFirstPageLoadsEveryMemberAndLaterPagesAskOnlyForChanges) {
  // With no rows there is no revision to continue from, which is what makes the first page load
  // everybody.
  ASSERT_TRUE(memberDB->removeGroupMembers(kGid));
  server.route("GET", "/v0.2/groups/(\\d+)/members", [](const auto& request, auto& response) {
    // Honours the offset in pages of 50, so the 60 members take two requests: 0 to 49, then 50 to
    // 59.
    const int offset = std::stoi(request.params.find("$offset")->second);
    response.contentType = "application/json";
    response.body = R"({"total":60,"items":)" + memberItems(offset, std::min(offset + 50, 60)) + "}";
  });
  // The members carry time 7, so a stored revision of 40 can only come from this answer.
  server.respond("GET", "/v0.2/sync/groups/(\\d+)", 200, R"({"member_rev":40})");

  std::vector<IMSGroupMember> page;
  bool more = false;
  bool done = false;
  plat::Error error;
  // Only `done` is reset between calls. `error` keeps an earlier failure, so each call is followed
  // by its own check.
  const auto fetch = [&](std::uint32_t start, std::uint32_t size) {
    done = false;
    group->getMembersByPage(
        start, size, [&](const std::vector<IMSGroupMember>& p, bool m) { page = p, more = m, done = true; },
        [&](const plat::Error& e) { error = e, done = true; });
    EXPECT_TRUE(support::runMainUntil([&] { return done; }));
  };
  fetch(0, 20);
  ASSERT_FALSE(error) << error;
  EXPECT_EQ(page.size(), 20u);
  EXPECT_TRUE(more);
  // Waited for separately, because the page may be handed over before the revision has been
  // stored.
  EXPECT_TRUE(support::runMainUntil([&] { return memberDB->getGroupMemberMaxUpdateTime(kGid) == 40; }));
  EXPECT_EQ(memberDB->getGroupMembers(kGid).size(), 60u);

  // The next page brings the rows forward from the local revision.
  server.route("GET", "/v0.2/sync/groups/(\\d+)/members", [](const auto& request, auto& response) {
    response.contentType = "application/json";
    response.body = request.params.find("rev")->second == "40"
                        ? R"({"e":0,"items":[{"info":{"uri":"10001"},"rev":41,"action":3},
                                             {"info":{"uri":"10002"},"rev":42,"action":4}]})"
                        : R"({"e":0,"items":[]})";  // never ends: must not loop
  });
  fetch(50, 0xFFFFFFFF);
  ASSERT_FALSE(error) << error;
  // Of the 60 rows, 10001 is removed (action 3) and 10002 stays, leaving 59. From index 50 that is
  // 9, and the huge size must not wrap.
  EXPECT_EQ(page.size(), 9u);
  EXPECT_FALSE(more);
  EXPECT_FALSE(memberDB->getGroupMemberByGroupId(kGid, "10001"));
  EXPECT_EQ(memberDB->getGroupMemberMaxUpdateTime(kGid), 42u);  // a removal moves the revision on
  EXPECT_EQ(group->revision(), 42u);

  // A member removed and back since: the last change holds.
  server.route("GET", "/v0.2/sync/groups/(\\d+)/members", [](const auto& request, auto& response) {
    response.contentType = "application/json";
    response.body = request.params.find("rev")->second == "42"
                        ? R"({"e":1,"items":[{"info":{"uri":"10003"},"rev":43,"action":3},
                                             {"info":{"uri":"10003"},"rev":44,"action":1}]})"
                        : R"({"e":1,"items":[]})";
  });
  fetch(50, 0xFFFFFFFF);
  ASSERT_FALSE(error) << error;
  // Both changes concern 10003, removed at 43 and back at 44. Applying them in any other order, or
  // all removals last, would lose the member.
  EXPECT_TRUE(memberDB->getGroupMemberByGroupId(kGid, "10003"));
  EXPECT_EQ(group->revision(), 44u);
}

// Sends many malformed change pages in turn. None may alter the three rows or their revision of 5,
// because a revision moved by a page that wasn't applied would skip its changes for good.
TEST_F(IMSGroupObjectMembersTest, AChangeAnswerOutOfShapeFailsAndTheNextSyncAsksFromTheStoredRevision) {
  const std::string good = R"({"e":1,"items":[{"info":{"uri":"4004"},"rev":7,"action":1}]})";
  auto answers = support::answersUnlike(good);
  const auto noList = support::answersThatAreNoList();
  // Leaves out as many leading entries as answersOfNoShape has, so this relies on the list
  // beginning with those.
  answers.insert(answers.end(), noList.begin() + static_cast<long>(support::answersOfNoShape().size()),
                 noList.end());
  answers.push_back(
      {"a negative revision", R"({"e":1,"items":[{"info":{"uri":"4004"},"rev":-1,"action":1}]})"});
  // 4294967296 is 2^32. Cut to 32 bits it would become 0 and pass for a valid revision.
  answers.push_back({"a revision past 32 bits",
                     R"({"e":1,"items":[{"info":{"uri":"4004"},"rev":4294967296,"action":1}]})"});
  answers.push_back(
      {"a revision past 64 bits", std::string(R"({"e":1,"items":[{"info":{"uri":"4004"},"rev":)") +
                                      support::kNumberPast64Bits + R"(,"action":1}]})"});
  std::string body;
  std::vector<std::string> askedFrom;
  // The body is read when a request arrives, so changing the variable changes the next answer
  // without a new route.
  server.route("GET", "/v0.2/sync/groups/(\\d+)/members", [&](const auto& request, auto& response) {
    askedFrom.push_back(request.params.find("rev")->second);
    response.contentType = "application/json";
    response.body = body;
  });
  // Comes after the variables the handler refers to, so the server is stopped before they are
  // destroyed.
  const support::StopOnExit stopFirst(server);
  const auto fetch = [&] {
    bool done = false;
    plat::Error error;
    std::vector<IMSGroupMember> page;
    group->getMembersByPage(
        0, 20, [&](const std::vector<IMSGroupMember>& p, bool) { page = p, done = true; },
        [&](const plat::Error& e) { error = e, done = true; });
    EXPECT_TRUE(support::runMainUntil([&] { return done; }));
    return std::pair{page, error};
  };
  for (const auto& bad : answers) {
    SCOPED_TRACE(bad.name);
    body = bad.body;
    const auto [page, error] = fetch();
    EXPECT_TRUE(error);
    EXPECT_EQ(memberDB->getGroupMembers(kGid).size(), 3u);
    EXPECT_EQ(memberDB->getGroupMemberMaxUpdateTime(kGid), 5u);
  }
  // Every later sync still asks from the rows' revision, and the member added at 7 arrives.
  body = good;
  // Forgets what the malformed rounds asked for, leaving just the final sync to compare.
  askedFrom.clear();
  const auto [page, error] = fetch();
  ASSERT_FALSE(error) << error;
  // One request, from 5: none of the failed rounds left a later revision behind in the group
  // object.
  EXPECT_EQ(askedFrom, std::vector<std::string>{"5"});
  EXPECT_TRUE(memberDB->getGroupMemberByGroupId(kGid, "4004"));
  EXPECT_EQ(memberDB->getGroupMemberMaxUpdateTime(kGid), 7u);
  EXPECT_EQ(page.size(), 4u);
}

// The member changes go through the one page loop: a change page repeated with "e" 0 ends the
// sync on its second asking, and what it brought is applied.
TEST_F(IMSGroupObjectMembersTest, AChangePageRepeatedForEveryRevisionEndsTheSync) {
  std::atomic<int> calls = 0;
  server.route("GET", "/v0.2/sync/groups/(\\d+)/members", [&](const auto&, auto& response) {
    ++calls;
    response.contentType = "application/json";
    // The same page answers any revision. Asked from 5 it brings the rows to 7; asked from 7 it
    // brings nothing later, and the sync has to notice that itself because "e" is still 0.
    response.body = R"({"e":0,"items":[{"info":{"uri":"4004"},"rev":7,"action":1}]})";
  });
  const support::StopOnExit stopFirst(server);
  bool done = false;
  plat::Error error;
  group->getMembersByPage(
      0, 20, [&](const std::vector<IMSGroupMember>&, bool) { done = true; },
      [&](const plat::Error& e) { error = e, done = true; });
  ASSERT_TRUE(support::runMainUntil([&] { return done; }));
  ASSERT_FALSE(error) << error;
  EXPECT_EQ(calls.load(), 2);
  EXPECT_TRUE(memberDB->getGroupMemberByGroupId(kGid, "4004"));
  EXPECT_EQ(memberDB->getGroupMemberMaxUpdateTime(kGid), 7u);
}

// Tries totals of three kinds: ones that aren't usable counts, ones far above what the pages
// deliver, and one that the first page meets exactly. Only the last may replace the three seeded
// rows.
TEST_F(IMSGroupObjectMembersTest, AFullLoadReplacesTheRowsOnlyOnceItHoldsItsTotal) {
  // The server answers every offset with the same page of 50 members.
  std::string total;
  std::atomic<int> calls = 0;
  server.route("GET", "/v0.2/groups/(\\d+)/members", [&](const auto&, auto& response) {
    ++calls;
    response.contentType = "application/json";
    response.body = R"({"total":)" + total + R"(,"items":)" + memberItems(0, 50) + "}";
  });
  const support::StopOnExit stopFirst(server);
  const auto load = [&] {
    // Counts start again for each load, so the expected number of requests is per load.
    calls = 0;
    // Each load starts as a reload of its own: no hold of the one before it (the gate's own test
    // holds them).
    IMSReloadGate::resetShared();
    bool done = false;
    plat::Error error;
    std::size_t loaded = 0;
    group->getMembersAll([&](const auto& all) { loaded = all.size(), done = true; },
                         [&](const plat::Error& e) { error = e, done = true; });
    EXPECT_TRUE(support::runMainUntil([&] { return done; }));
    return std::pair{loaded, error};
  };
  for (const std::string& bad :
       std::vector<std::string>{"1.5e308", "-1", "-9e18", "-9000000000000000000", "1e19",
                                support::kNumberPast64Bits, "\"60\"", "null"}) {
    SCOPED_TRACE(bad);
    total = bad;
    const auto [loaded, error] = load();
    EXPECT_TRUE(error);
    // An unusable total ends the load at the first answer, with no second page asked for.
    EXPECT_EQ(calls.load(), 1);
    EXPECT_EQ(memberDB->getGroupMembers(kGid).size(), 3u);
  }
  // A total the pages never reach: the second page adds nobody new and ends the load unfinished,
  // the rows kept.
  for (const char* huge : {"18446744073709551615", "9223372036854775807", "1000"}) {
    SCOPED_TRACE(huge);
    total = huge;
    const auto [loaded, error] = load();
    EXPECT_TRUE(error);
    EXPECT_EQ(calls.load(), 2);
    EXPECT_EQ(memberDB->getGroupMembers(kGid).size(), 3u);
  }
  // The first page's 50 members reach this total, so a single request completes the load and its
  // members take the place of the seeded three.
  total = "50";
  const auto [loaded, error] = load();
  ASSERT_FALSE(error) << error;
  EXPECT_EQ(loaded, 50u);
  EXPECT_EQ(calls.load(), 1);
  EXPECT_EQ(memberDB->getGroupMembers(kGid).size(), 50u);
}

// A group's members are reloaded through the one gate: a load that ended short of its total
// holds the next off (it fails at once, asking nothing) rather than asking the server again.
TEST_F(IMSGroupObjectMembersTest, AMemberListThatNeverEndsIsNotAskedAgainAtOnce) {
  std::atomic<int> calls = 0;
  server.route("GET", "/v0.2/groups/(\\d+)/members", [&](const auto&, auto& response) {
    ++calls;
    response.contentType = "application/json";
    response.body = R"({"total":100000,"items":)" + memberItems(0, 50) + "}";
  });
  const support::StopOnExit stopFirst(server);
  // Unlike the loads in the case above, this one leaves the gate alone between calls, since the
  // hold left by the first load is what is being tested.
  const auto load = [&] {
    bool done = false;
    plat::Error error;
    group->getMembersAll([&](const auto&) { done = true; },
                         [&](const plat::Error& e) { error = e, done = true; });
    EXPECT_TRUE(support::runMainUntil([&] { return done; }));
    return error;
  };
  EXPECT_TRUE(load());
  // The first page brings 50 members and the second the same 50 again, so the load gives up after
  // two requests, far from 100000.
  ASSERT_EQ(calls.load(), 2);
  EXPECT_TRUE(load());
  EXPECT_EQ(calls.load(), 2);
  EXPECT_EQ(memberDB->getGroupMembers(kGid).size(), 3u);
}

TEST_F(IMSGroupObjectMembersTest, AFailedFullLoadKeepsTheRowsItWouldHaveReplaced) {
  int calls = 0;
  server.route("GET", "/v0.2/groups/(\\d+)/members", [&calls](const auto&, auto& response) {
    // The first page arrives and the second fails. The 50 members already received must be
    // dropped, as storing them would turn an incomplete list into the group's members.
    if (++calls == 2) {
      response.status = 500;
      return;
    }
    response.contentType = "application/json";
    response.body = R"({"total":60,"items":)" + memberItems(0, 50) + "}";
  });
  const support::StopOnExit stopFirst(server);
  bool done = false;
  plat::Error error;
  group->getMembersAll([&](const auto&) { done = true; },
                       [&](const plat::Error& e) { error = e, done = true; });
  ASSERT_TRUE(support::runMainUntil([&] { return done; }));
  EXPECT_TRUE(error);
  EXPECT_EQ(memberDB->getGroupMembers(kGid).size(), 3u);
}

}  // namespace

namespace {

// The position of a bad entry decides the code: text in first place is an invalid type, while text
// after a valid number is reported as an address book exception. An object in place of the list,
// an empty or null list, and somebody who already has a row (2002) each have their own check.
TEST_F(IMSGroupObjectMembersTest, InvitationsAreCheckedBeforeAnythingIsSent) {
  const struct {
    const char* uids;
    const char* code;
  } cases[] = {
      {R"({"uid":1})", HTTPOperationHelper::kInvalidArgument},
      {"[]", IMSGroupObject::kMemberInviteNull},
      {"null", IMSGroupObject::kMemberInviteNull},
      {R"(["5005"])", IMSGroupObject::kMemberTypeInvalid},
      {"[5005, 2002]", IMSGroupObject::kMemberDuplicate},
      {R"([5005, "6006"])", HTTPOperationHelper::kAddressBookException},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.uids);
    plat::Error error;
    // Nothing waits here, so the failure block has to run before the call returns; otherwise the
    // code below would still be empty.
    group->inviteMembers(plat::Value::fromJSON(c.uids), nullptr, [&](const plat::Error& e) { error = e; });
    EXPECT_EQ(codeOf(error), c.code);
  }
  EXPECT_TRUE(server.requests().empty());

  server.respond("POST", "/v0.2/groups/(\\d+)/invitees", 200, R"({"accepted":["5005"]})");
  plat::Value answer;
  bool done = false;
  group->inviteMembers(
      plat::Value::fromJSON("[5005, 18446744073709551615]"),
      [&](const plat::Value& a) { answer = a, done = true; }, [&](const plat::Error&) { done = true; });
  ASSERT_TRUE(support::runMainUntil([&] { return done; }));
  EXPECT_EQ(std::as_const(answer)["accepted"][0], plat::Value("5005"));
  // The ids go in as numbers and are sent as text, and the largest unsigned 64-bit value must keep
  // all its digits.
  EXPECT_EQ(plat::Value::fromJSON(server.requests().back().body),
            plat::Value::fromJSON(R"({"uris":["5005","18446744073709551615"]})"));
}

TEST_F(IMSGroupObjectMembersTest, JoinRequestPagesAndSingleMembers) {
  server.respond("GET", "/v0.2/groups/(\\d+)/requests", 200,
                 R"({"total":25,"items":[{"uri":"7007","status":0,"note":"hi"}]})");
  std::vector<IMSGroupJoinRequest> requests;
  // Starts as true, so the false expected below can only have been set by the success block.
  bool more = true;
  bool done = false;
  group->getGroupJoinRequestListByPage(
      20, 10, [&](const auto& r, bool m) { requests = r, more = m, done = true; },
      [&](const plat::Error&) { done = true; });
  ASSERT_TRUE(support::runMainUntil([&] { return done; }));
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].note, "hi");
  // A page of 10 from 20 reaches 30, past the total of 25, so nothing follows it, although the
  // answer held just one item.
  EXPECT_FALSE(more);

  server.respond("GET", "/v0.2/groups/(\\d+)/members/(\\w+)", 200,
                 R"({"uri":"2002","grade":2,"note":"nick"})");
  IMSGroupMember found;
  done = false;
  group->getGroupMember(
      "2002", [&](const IMSGroupMember& m) { found = m, done = true; },
      [&](const plat::Error&) { done = true; });
  ASSERT_TRUE(support::runMainUntil([&] { return done; }));
  EXPECT_EQ(found.nickName, "nick");
  // The answer has no group id, so the group object fills in its own before handing the member
  // over.
  EXPECT_EQ(found.groupId, kGid);

  group->setIsMyGroup(false);
  plat::Error error;
  // For a user outside the group the refusal comes before the call returns. It is marked by its
  // own domain, code 400 and a description, unlike the refusals above, which are read from a code
  // in the error's body.
  group->getGroupJoinRequestListByPage(0, 10, nullptr, [&](const plat::Error& e) { error = e; });
  EXPECT_EQ(error.domain, IMSGroupObject::kJoinRequestErrorDomain);
  EXPECT_EQ(error.code, 400);
  EXPECT_EQ(error.localizedDescription(), IMSGroupObject::kJoinRequestDenied);
}

}  // namespace
