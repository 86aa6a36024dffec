/*
 * Drives group objects, avatars, notices, share sessions and phone-call authority against loopback
 * HTTP servers and a local database. The group fixture stores one row, builds a group object from
 * it and answers PATCH requests by echoing them; derived fixtures add a hand-moved clock or a fake
 * content service. Tests start an operation with callbacks, wait for one of them, then compare
 * three things: what the callback got, what the server logged and what the stores now hold. Checks
 * for an empty request log matter as much as those on error codes, since they show that a refusal
 * came before any traffic. Hosts and shared managers are process-wide, so setup and teardown order
 * counts.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "ContactsServiceTest.h"
#include "ContactsTestSupport.h"
#include "container/KQPComponentBase.h"
#include "contentservice/CSContentServiceManager.h"
#include "contentservice/CSEnvironment.h"
#include "contentservice/CSException.h"
#include "im/sdk/contacts/HTTPOperationHelper.h"
#include "im/sdk/contacts/IMCTGroupP2PDao.h"
#include "im/sdk/contacts/IMSContactsHosts.h"
#include "im/sdk/contacts/IMSConversationsNodisturbListDao.h"
#include "im/sdk/contacts/IMSGroupObject.h"
#include "im/sdk/contacts/IMSMyAuthorities.h"
#include "im/sdk/contacts/IMSMyAuthoritiesDao.h"
#include "im/sdk/contacts/IMSTagsDao.h"
#include "im/sdk/core/connection/IMEnvironment.h"
#include "im/sdk/db/addressbook/IMGroupInfoDao.h"
#include "im/sdk/db/addressbook/IMGroupMemberDao.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/dispatch/RunLoop.h"
#include "platform/files/AtomicFile.h"
#include "platform/image/Image.h"
#include "support/FakeContentService.h"
#include "support/ManualClockFixture.h"
#include "support/RunMainUntil.h"

using namespace std::chrono_literals;

namespace {

using contacts_test::await;
using contacts_test::codeOf;

// An id cut to 32 bits would become 1410065407 (9999999999 minus twice 2^32), so the path and
// store checks below would catch it.
constexpr std::uint64_t kGid = 9999999999;  // above 2^32
constexpr std::uint64_t kUid = 1001;

// Runs a synchronous call off the main thread, as callers must.
template <class Call>
auto offMain(Call call) {
  // The return type must be default-constructible and assignable, which rules out void calls. The
  // worker writes the result and join() orders that write before the read here. The calling thread
  // is blocked meanwhile, so the call must not depend on the main loop running.
  decltype(call()) result{};
  std::thread worker([&] { result = call(); });
  worker.join();
  return result;
}

// Base for the group tests: user 1001 in group "Team" with role 2 and message setting 12. Tests
// check against these starting values, so changing them here changes what many expectations mean.
class IMSGroupObjectTest : public contacts_test::ContactsServiceTest {
 protected:
  void SetUp() override {
    ContactsServiceTest::SetUp();
    // The "/v0.2" added here is the prefix seen in the routes and logged paths of the group tests.
    setMyGroupsSDK_API_HOST(server.baseUrl() + "/v0.2");
    ASSERT_TRUE(openDatabase());
    groupDB = dao<IMGroupInfoDao>();
    memberDB = dao<IMGroupMemberDao>();

    row.groupId = kGid;
    row.name = "Team";
    row.role = 2;
    row.messageConfig = 12;
    // The row has to be in the database as well as in the object, because some operations read the
    // row again before they decide.
    ASSERT_TRUE(groupDB->saveGroup(row));
    group = IMSGroupObject::create(row, kUid, groupDB, memberDB);

    // Echoes the body, so setting 13 is answered with {"cfg_mobile":13}, and an empty body with an
    // empty object. Tests that need another answer register a narrower route later and rely on it
    // being used instead.
    server.route("PATCH", "/v0.2/.*", [](const auto& request, auto& response) {
      response.contentType = "application/json";
      response.body = request.body.empty() ? "{}" : request.body;
    });
  }
  // Work still queued on the main loop runs first, while the group, the stores and the server
  // exist. The group is then released before the base fixture takes down what it was built on.
  void TearDown() override {
    plat::RunLoop::runUntilIdle();
    group.reset();
    ContactsServiceTest::TearDown();
  }

  // Stores the detail that changes are compared with. The creation time must not be 0, since such
  // a detail counts as stale and is not returned by the store. A failed assertion here leaves only
  // this helper, not the calling test.
  void storeDetail() {
    GroupDetail detail;
    detail.gid = kGid;
    detail.name = "Team";
    detail.introduction = "intro";
    detail.joinPerm = 1;
    detail.invitePolicy = 0;
    detail.notice = "old notice";
    detail.setCreateTime(1700000000);
    ASSERT_TRUE(groupDB->saveGroupDetail(detail));
  }

  std::shared_ptr<IMGroupInfoDao> groupDB;
  std::shared_ptr<IMGroupMemberDao> memberDB;
  // Kept after setup so that a test can copy it and alter single fields.
  IMSGroup row;
  std::shared_ptr<IMSGroupObject> group;
};

// A setting is checked locally, then sent, and reaches the row after the service has answered. The
// values 9 and 14 are refused, while 10 and 13 get through to the service in these tests.
TEST_F(IMSGroupObjectTest, MessageConfigurationIsCheckedSentAndStored) {
  for (const std::int64_t bad : {9, 14, 0}) {
    const auto [answer, error] =
        await([&](auto, auto failure) { group->setGroupMessageConfig(bad, nullptr, failure); });
    EXPECT_EQ(codeOf(error), HTTPOperationHelper::kInvalidArgument) << bad;
  }
  EXPECT_TRUE(server.requests().empty());

  std::int64_t stored = 0;
  // The waiting helper expects a success callback that takes a value, so the typed callback is
  // wrapped: it records the setting first and only then ends the wait with an empty value.
  const auto [answer, error] = await([&](auto success, auto failure) {
    group->setGroupMessageConfig(
        13, [&, success](std::int64_t config) { stored = config, success(plat::Value()); }, failure);
  });
  ASSERT_FALSE(error) << error;
  EXPECT_EQ(stored, 13);
  ASSERT_EQ(server.requests().size(), 1u);
  EXPECT_EQ(server.requests()[0].path, "/v0.2/entities/1001/groups/9999999999");
  // Both sides are parsed before comparing, so spacing and key order do not matter.
  EXPECT_EQ(plat::Value::fromJSON(server.requests()[0].body), plat::Value::fromJSON(R"({"cfg_mobile":13})"));
  EXPECT_EQ(groupDB->getGroupByGroupId(kGid)->messageConfig, 13);

  // The plain setter reports no error for a value outside the range: 0 turns into 11.
  group->setMessageConfig(0);
  EXPECT_EQ(group->messageConfig(), 11);
}

// The arguments are acceptable in themselves, so membership is what gets each of these four
// operations refused.
TEST_F(IMSGroupObjectTest, MemberOnlyOperationsRefuseNonMembersWithoutSending) {
  group->setIsMyGroup(false);
  const std::function<void(IMSGroupObject::Failure)> operations[] = {
      [&](auto failure) { group->setGroupMessageConfig(11, nullptr, failure); },
      [&](auto failure) {
        group->modifyGroupDetail(plat::Value::fromJSON(R"({"gname":"x"})"), nullptr, failure);
      },
      [&](auto failure) { group->postNotice("hello", nullptr, failure); },
      [&](auto failure) { group->getNoticeByPage(0, 10, nullptr, failure); },
  };
  // There is deliberately no waiting here. If a refusal were delivered later through a queue, the
  // error would still be empty when it is checked and the test would fail.
  for (const auto& operation : operations) {
    plat::Error error;
    operation([&](const plat::Error& e) { error = e; });  // at once, on this thread
    EXPECT_EQ(error.domain, HTTPOperationHelper::kErrorDomain);
    EXPECT_EQ(codeOf(error), IMSGroupObject::kNotMemberDenied);
  }
  EXPECT_TRUE(server.requests().empty());
}

// Changes are compared with the stored detail, and a request goes out only if something would
// really differ.
TEST_F(IMSGroupObjectTest, DetailChangesAreValidatedAgainstTheStoredDetail) {
  storeDetail();
  // In UTF-8 this is 192 bytes but 64 characters. That it is accepted, and 65 characters are not,
  // shows that the limit counts characters.
  const std::string chinese64 = [] {
    std::string s;
    for (int i = 0; i < 64; ++i)
      s += "群";
    return s;
  }();
  // The name is trimmed before it is measured: two spaces, 64 characters and a newline make 67,
  // yet they pass. A notice by itself counts as no change even though its text differs from the
  // stored one. One differing field is enough, as with the unchanged name beside a new
  // introduction.
  const struct {
    std::string changes;
    const char* code;  // nullptr: sent
  } cases[] = {
      {R"({"gname":"   "})", IMSGroupObject::kGroupNameNull},
      {R"({"gname":""})", IMSGroupObject::kGroupNameNull},
      {R"({"gname":null})", IMSGroupObject::kGroupNameNull},
      {R"({"gname":")" + chinese64 + R"(群"})", IMSGroupObject::kGroupNameLengthLimit},
      {R"({"gname":"Team"})", IMSGroupObject::kGroupInfoSame},
      {R"({"notice":"only notice"})", IMSGroupObject::kGroupInfoSame},
      {R"({"joinperm":1})", IMSGroupObject::kGroupInfoSame},
      {R"({"introduction":"intro","invite_policy":0})", IMSGroupObject::kGroupInfoSame},
      {R"({"gname":")" + chinese64 + R"("})", nullptr},
      {R"({"gname":"  )" + chinese64 + R"(\n"})", nullptr},
      {R"({"gname":"Team","introduction":"new"})", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.changes);
    // An accepted case can alter the stored detail through the echoed answer, so it is put back to
    // keep the cases independent of their order.
    storeDetail();
    // The server's log grows over the whole loop, so each case is measured against the count at
    // its start.
    const auto before = server.requests().size();
    const auto [answer, error] = await([&](auto success, auto failure) {
      group->modifyGroupDetail(plat::Value::fromJSON(c.changes), success, failure);
    });
    if (c.code) {
      EXPECT_EQ(codeOf(error), c.code);
      EXPECT_EQ(server.requests().size(), before);
    } else {
      ASSERT_FALSE(error) << error;
      ASSERT_EQ(server.requests().size(), before + 1);
      // Sent as given, white space included.
      EXPECT_EQ(plat::Value::fromJSON(server.requests().back().body), plat::Value::fromJSON(c.changes));
    }
  }
}

// The caller's "joinperm" travels as "request_policy". The service's answer holds neither "cfg"
// nor "role"; both are filled in from the group row, 12 and 2, for the callback and for the stored
// detail alike.
TEST_F(IMSGroupObjectTest, ADetailChangeRenamesTheJoinPolicyAndStoresTheAnswerWithTheUserSettings) {
  storeDetail();
  // The answer needs its creation time: without one the detail would be stored as stale and could
  // not be read back below.
  server.route("PATCH", "/v0.2/groups/(\\d+)", [](const auto&, auto& response) {
    response.contentType = "application/json";
    response.body =
        R"({"gid":9999999999,"gname":"Team","request_policy":2,"create_time":"2026-01-01T10:00:00.000+08:00"})";
  });
  const auto [answer, error] = await([&](auto success, auto failure) {
    group->modifyGroupDetail(plat::Value::fromJSON(R"({"joinperm":2})"), success, failure);
  });
  ASSERT_FALSE(error) << error;
  ASSERT_EQ(server.requests().size(), 1u);
  EXPECT_EQ(server.requests()[0].path, "/v0.2/groups/9999999999");
  EXPECT_EQ(plat::Value::fromJSON(server.requests()[0].body),
            plat::Value::fromJSON(R"({"request_policy":2})"));
  EXPECT_EQ(answer["cfg"].intValue(), 12);
  EXPECT_EQ(answer["role"].intValue(), 2);
  const auto stored = groupDB->getGroupDetailByGroupId(kGid);
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->joinPerm, 2);
  EXPECT_EQ(stored->cfg, 12);
  EXPECT_EQ(stored->grade, 2);
}

TEST_F(IMSGroupObjectTest, DetailChangesNeedAnAdministratorUnlessTheGroupHasATag) {
  // Only the database row is lowered. The object still holds role 2, so the refusal proves that
  // the row is consulted.
  ASSERT_TRUE(groupDB->updateGroupRoleLevel(kGid, 1));
  // These names are not const because std::tie assigns the second result to them further down.
  auto [answer, error] = await([&](auto success, auto failure) {
    group->modifyGroupDetail(plat::Value::fromJSON(R"({"gname":""})"), success, failure);
  });
  EXPECT_EQ(codeOf(error), IMSGroupObject::kNotAdminDenied);
  EXPECT_EQ(group->role(), 1);  // copied from the row first

  // With a tag, and without a stored detail, even an empty name goes to the service unchecked.
  IMSGroup tagged = row;
  // The role stays at 1, which was refused above, so the tag alone makes the difference.
  tagged.role = 1;
  tagged.tag = 5;
  ASSERT_TRUE(groupDB->saveGroup(tagged));
  auto taggedGroup = IMSGroupObject::create(tagged, kUid, groupDB, memberDB);
  std::tie(answer, error) = await([&](auto success, auto failure) {
    taggedGroup->modifyGroupDetail(plat::Value::fromJSON(R"({"gname":""})"), success, failure);
  });
  ASSERT_FALSE(error) << error;
  // The single request belongs to the tagged group; the refused attempt sent nothing.
  EXPECT_EQ(server.requests().size(), 1u);
}

// Posting must also update the notice held in the stored detail, which is why a detail is stored
// first.
TEST_F(IMSGroupObjectTest, NoticesArePostedPagedAndDeleted) {
  storeDetail();
  server.route("POST", "/v0.2/groups/(\\d+)/notices", [](const auto&, auto& response) {
    response.contentType = "application/json";
    response.body = R"({"id":7,"content":"hello","poster_uri":"1001","add_time":"2026-01-01T00:00:00Z"})";
  });
  server.route("GET", "/v0.2/groups/(\\d+)/notices", [](const auto&, auto& response) {
    response.contentType = "application/json";
    response.body = R"({"total":30,"items":[{"id":1,"content":"a"},{"id":2,"content":"b"}]})";
  });
  server.route("DELETE", "/v0.2/groups/(\\d+)/notices/(\\d+)", [](const auto&, auto& response) {
    response.contentType = "application/json";
    response.body = "{}";
  });

  // The service's answer has no group id, so the one checked below has to be supplied by the group
  // object.
  IMSGroupNotice posted;
  auto [answer, error] = await([&](auto success, auto failure) {
    group->postNotice(
        "hello", [&, success](const IMSGroupNotice& n) { posted = n, success(plat::Value()); }, failure);
  });
  ASSERT_FALSE(error) << error;
  EXPECT_EQ(posted.noticeId, 7u);
  EXPECT_EQ(posted.groupId, kGid);
  EXPECT_EQ(groupDB->getGroupDetailByGroupId(kGid)->notice, "hello");

  // More pages exist while offset plus size is below the total of 30: 20 + 10 reaches it, 10 + 10
  // does not. The last row guards against 32-bit wrap-around, where 0xFFFFFFF0 + 0x20 would come
  // to 16 and wrongly promise another page.
  const struct {
    std::uint32_t offset, size;
    bool more;
  } pages[] = {{20, 10, false}, {10, 10, true}, {0xFFFFFFF0u, 0x20, false}};
  for (const auto& p : pages) {
    std::vector<IMSGroupNotice> notices;
    // Starts as the opposite of the expected value, so a callback that never sets it cannot pass.
    bool more = !p.more;
    std::tie(answer, error) = await([&](auto success, auto failure) {
      group->getNoticeByPage(
          p.offset, p.size,
          [&, success](const std::vector<IMSGroupNotice>& n, bool m) {
            notices = n, more = m, success(plat::Value());
          },
          failure);
    });
    ASSERT_FALSE(error) << error;
    EXPECT_EQ(more, p.more) << p.offset;
    ASSERT_EQ(notices.size(), 2u);
    EXPECT_EQ(notices[1].groupId, kGid);
  }
  // The offset must be written as an unsigned number; read as a signed 32-bit value it would go
  // out as -16.
  EXPECT_EQ(server.requests().back().params.find("$offset")->second, "4294967280");

  // Deleting needs no membership.
  group->setIsMyGroup(false);
  std::tie(answer, error) = await([&](auto success, auto failure) {
    group->deleteGroupNotice(
        7, [success] { success(plat::Value()); }, failure);
  });
  ASSERT_FALSE(error) << error;
  EXPECT_EQ(server.requests().back().method, "DELETE");
  EXPECT_EQ(server.requests().back().path, "/v0.2/groups/9999999999/notices/7");
  // Deleting on the service leaves the stored text alone, even though notice 7 is the one that put
  // "hello" there.
  EXPECT_EQ(groupDB->getGroupDetailByGroupId(kGid)->notice, "hello");
}

// The value 10 passes the local check, so the refusal comes from the service. Its code reaches the
// caller as it is, and both object and row keep 12, which requires the update to wait for a
// successful answer.
TEST_F(IMSGroupObjectTest, ServiceErrorsPassUnchangedAndLeaveTheStoresAlone) {
  server.respond("PATCH", "/v0.2/.*", 403, R"({"code":"IMG/NO_PERMISSION","message":"no"})");
  const auto [answer, error] =
      await([&](auto, auto failure) { group->setGroupMessageConfig(10, nullptr, failure); });
  EXPECT_EQ(codeOf(error), "IMG/NO_PERMISSION");
  EXPECT_EQ(group->messageConfig(), 12);
  EXPECT_EQ(groupDB->getGroupByGroupId(kGid)->messageConfig, 12);
}

TEST_F(IMSGroupObjectTest, ExtendedDetailComesFromTheStoreWithTheUserSettings) {
  storeDetail();
  auto [answer, error] = await([&](auto success, auto failure) { group->getGroupExtInfo(success, failure); });
  ASSERT_FALSE(error) << error;
  EXPECT_TRUE(server.requests().empty());
  EXPECT_EQ(answer["gid"].unsignedLongLongValue(), kGid);
  EXPECT_EQ(answer["gname"], plat::Value("Team"));
  EXPECT_EQ(answer["cfg"].intValue(), 12);
  EXPECT_EQ(answer["role"].intValue(), 2);
  // The 15 entries of the detail dictionary plus "cfg" and "role".
  EXPECT_EQ(answer.size(), 17u);
}

// A name that matches no entry is left out of the answer rather than reported or returned as null.
TEST_F(IMSGroupObjectTest, ExtendedDetailByKeysAnswersOnlyTheNamedEntries) {
  storeDetail();
  auto [answer, error] = await([&](auto success, auto failure) {
    group->getGroupExtInfoByKeys(plat::Value::array({"gname", "cfg", "unknown"}), success, failure);
  });
  ASSERT_FALSE(error) << error;
  EXPECT_EQ(answer, plat::Value::fromJSON(R"({"gname":"Team","cfg":12})"));

  // Null, an empty list and a list with one element that is not a string are refused as a whole.
  // The valid "gname" in the last one does not yield a partial answer.
  for (const auto& keys : {plat::Value(), plat::Value::array(), plat::Value::array({"gname", 3})}) {
    std::tie(answer, error) =
        await([&](auto success, auto failure) { group->getGroupExtInfoByKeys(keys, success, failure); });
    EXPECT_EQ(codeOf(error), HTTPOperationHelper::kInvalidArgument);
  }
  EXPECT_TRUE(server.requests().empty());
}

TEST_F(IMSGroupObjectTest, ExtendedDetailOfAGroupMissingLocallyIsTheRawAnswer) {
  server.route("GET", "/v0.2/groups/(\\d+)", [](const auto&, auto& response) {
    response.contentType = "application/json";
    response.body = R"({"gid":8,"gname":"Other"})";
  });
  // This group is never saved, so there is no row to supply user settings, and the service's
  // answer is passed on without "cfg" or "role".
  IMSGroup missing;
  missing.groupId = 8;
  auto other = IMSGroupObject::create(missing, kUid, groupDB, memberDB);
  const auto [answer, error] =
      await([&](auto success, auto failure) { other->getGroupExtInfo(success, failure); });
  ASSERT_FALSE(error) << error;
  EXPECT_EQ(answer, plat::Value::fromJSON(R"({"gid":8,"gname":"Other"})"));
  EXPECT_FALSE(other->isMyGroup());
}

// Covers three outcomes: no stored detail, which returns false without a request; a failed fetch,
// which makes the old detail unreadable; and a successful fetch, which replaces it.
TEST_F(IMSGroupObjectTest, RefreshingTheStoredDetailMarksItStaleWhenTheFetchFails) {
  EXPECT_FALSE(offMain([&] { return group->saveGroupToDBAfterQuery(); }));
  EXPECT_TRUE(server.requests().empty());

  storeDetail();
  server.respond("GET", "/v0.2/groups/(\\d+)", 500, "{}");
  EXPECT_FALSE(offMain([&] { return group->saveGroupToDBAfterQuery(); }));
  EXPECT_FALSE(groupDB->getGroupDetailByGroupId(kGid));  // creation time 0: stale

  server.route("GET", "/v0.2/groups/(\\d+)", [](const auto&, auto& response) {
    response.contentType = "application/json";
    response.body = R"({"gid":9999999999,"gname":"Fresh","create_time":"2026-01-01T10:00:00.000+08:00"})";
  });
  // The failed fetch left nothing that can be read, and a refresh without a stored detail does not
  // even ask the service, so the detail has to be stored again.
  storeDetail();
  EXPECT_TRUE(offMain([&] { return group->saveGroupToDBAfterQuery(); }));
  const auto fresh = groupDB->getGroupDetailByGroupId(kGid);
  ASSERT_TRUE(fresh);
  EXPECT_EQ(fresh->name, "Fresh");
}

// Puts time under the test's control, so expiry can be checked to the second without waiting.
class IMSGroupShareSessionTest : public IMSGroupObjectTest {
 protected:
  ManualClockScope time;
};

TEST_F(IMSGroupShareSessionTest, TheSessionIsCachedUntilItsExpirySecond) {
  server.route("POST", "/v0.2/groups/(\\d+)/content/session", [](const auto&, auto& response) {
    response.contentType = "application/json";
    response.body = R"({"session":"secret","path":"/bucket/9999999999","expires":60})";
  });
  auto [answer, error] =
      await([&](auto success, auto failure) { group->getGroupShareContentSession(success, failure); });
  ASSERT_FALSE(error) << error;
  EXPECT_EQ(answer["session"], plat::Value("secret"));
  ASSERT_EQ(server.requests().size(), 1u);
  EXPECT_EQ(server.requests()[0].path, "/v0.2/groups/9999999999/content/session");
  EXPECT_GT(group->sessionExpiredTime(), 0u);

  // With a lifetime of 60 seconds, the session is still served from the cache after 59, and the
  // request count stays at 1.
  time.advance(59s);
  std::tie(answer, error) =
      await([&](auto success, auto failure) { group->getGroupShareContentSession(success, failure); });
  EXPECT_EQ(answer["path"], plat::Value("/bucket/9999999999"));
  EXPECT_EQ(server.requests().size(), 1u);

  // At exactly 60 seconds the session no longer counts as valid. The cache lookup fails without a
  // request, and asking for the permission then fetches a new session, which is the second
  // request.
  time.advance(1s);
  EXPECT_FALSE(group->getSessionFromCacheAndDB());
  EXPECT_TRUE(offMain([&] { return group->getGroupSharePermission(); }));
  EXPECT_EQ(server.requests().size(), 2u);

  // Removal has to clear the session, its expiry and the stored copy, or the lookup that follows
  // would find the session again.
  group->removeGroupShareSession();
  EXPECT_FALSE(group->getSessionFromCacheAndDB());
  EXPECT_TRUE(group->session().isNull());
  EXPECT_EQ(group->sessionExpiredTime(), 0u);
}

// A session saved without an expiry is not usable later, so asking for the permission depends on
// the service. When that fails the answer is false, with no fallback to the saved session.
TEST_F(IMSGroupShareSessionTest, ASessionWithoutExpiryIsNeverServedFromTheStore) {
  group->saveGroupSession(plat::Value::fromJSON(R"({"session":"s"})"));
  EXPECT_FALSE(group->getSessionFromCacheAndDB());

  server.respond("POST", "/v0.2/groups/(\\d+)/content/session", 500, "{}");
  plat::Error error;
  EXPECT_FALSE(offMain([&] { return group->refreshGroupSharePermission(&error); }));
  EXPECT_TRUE(error);
  EXPECT_FALSE(offMain([&] { return group->getGroupSharePermission(); }));
}

// The avatar against a loopback content service; the group service hands out the share session.
class IMSGroupAvatarTest : public IMSGroupObjectTest {
 protected:
  // The base setup comes first because it creates the group and the server used here. The content
  // service's static settings are then cleared before they are filled, so that nothing from an
  // earlier test remains.
  void SetUp() override {
    IMSGroupObjectTest::SetUp();
    resetContentService();
    CSServerURLs urls;
    const std::string base = cs.baseUrl() + "/";
    urls.CSServerReleaseURLKey = urls.CSServerDownReleaseURLKey = base;
    CSEnvironment::setConfiguredURLs(urls);
    CSEnvironment::setServiceEnvironment(2);
    setIMGroupContentServiceName("grp");
    // Must match the session handed out by the route below, since the fake content service is told
    // to require this one. The path in that answer is the start of the upload path checked later.
    cs.requireSession("s-1");
    server.route("POST", "/v0.2/groups/(\\d+)/content/session", [](const auto&, auto& response) {
      response.contentType = "application/json";
      response.body = R"({"session":"s-1","path":"/grp/9999999999","expires":3600})";
    });
    folder = sandbox.path("Documents/avatars");
    group->setGroupAvatarDirectory(folder);
  }
  // The base teardown goes first because it runs the remaining main-loop work, which may still
  // need the content service settings.
  void TearDown() override {
    IMSGroupObjectTest::TearDown();
    resetContentService();
  }
  static void resetContentService() {
    CSException::resetForTesting();
    CSEnvironment::resetForTesting();
    CSContentServiceManager::resetForTesting();
  }

  // Runs an avatar operation and waits for either callback on the main queue.
  template <class Start>
  std::pair<plat::Image, plat::Error> awaitImage(Start start) {
    // The callbacks arrive on the main queue, so this thread has to keep running the loop instead
    // of blocking. Each callback stores its result before it sets the flag, and the one that was
    // not called leaves its half of the pair empty.
    plat::Image image;
    plat::Error error;
    bool done = false;
    // Every avatar callback arrives on the main queue.
    start(
        [&](const plat::Image& i) {
          EXPECT_TRUE(plat::isMainThread());
          image = i, done = true;
        },
        [&](const plat::Error& e) {
          EXPECT_TRUE(plat::isMainThread());
          error = e, done = true;
        });
    EXPECT_TRUE(support::runMainUntil([&] { return done; }));
    return {image, error};
  }
  // A 64 by 48 picture with four bytes per pixel, 12288 bytes, all of the same value.
  static plat::Image picture(std::uint8_t shade) {
    return plat::Image::fromPixels(64, 48, plat::Data(64 * 48 * 4, shade));
  }
  std::string thumbnail() const { return folder + "/thumbnail9999999999.jpg"; }
  // A missing file reads as empty, so comparing with expected text also fails when the file is
  // absent.
  static std::string read(const std::string& path) { return plat::AtomicFile::read(path).value_or(""); }

  FakeContentService cs;
  std::string folder;
};

TEST_F(IMSGroupAvatarTest, AnUploadReplacesTheLocalCopiesOnlyOnceTheServiceHasThePicture) {
  // Text instead of an image makes it easy to tell whether the file was touched.
  ASSERT_TRUE(plat::AtomicFile::write(thumbnail(), "old picture"));
  cs.failUploads(500, FakeContentService::errorBody("CS/OUT_OF_SERVICE"));
  auto [image, error] =
      awaitImage([&](auto success, auto failure) { group->setGroupAvatar(picture(90), success, failure); });
  EXPECT_EQ(codeOf(error), IMSGroupObject::kUploadFailure);
  EXPECT_EQ(read(thumbnail()), "old picture");
  EXPECT_FALSE(std::filesystem::exists(folder + "/9999999999.jpg"));

  // Zero turns the upload failure off again, so the same call can now succeed.
  cs.failUploads(0);
  std::tie(image, error) =
      awaitImage([&](auto success, auto failure) { group->setGroupAvatar(picture(90), success, failure); });
  ASSERT_FALSE(error) << error;
  EXPECT_EQ(image.pixelWidth(), 64);
  const auto files = cs.files();
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(files[0].path, "/grp/9999999999/avatar/9999999999.jpg");
  EXPECT_EQ(files[0].scope, 1u);
  // A JPEG begins with the byte 0xFF, so this shows that pixels were encoded before sending. The
  // cast is needed because plain char may be signed.
  EXPECT_EQ(static_cast<unsigned char>(files[0].data.at(0)), 0xFF);
  EXPECT_EQ(read(folder + "/9999999999.jpg"), files[0].data);
  // The earlier text could not be decoded as an image, so a picture here means the thumbnail was
  // replaced too.
  EXPECT_FALSE(plat::Image::fromFile(thumbnail()).isEmpty());
}

// An empty picture, a failed session and a missing role each stop the upload before the content
// service is contacted.
TEST_F(IMSGroupAvatarTest, RefusedUploadsSendNothingAndKeepTheShownAvatar) {
  ASSERT_TRUE(plat::AtomicFile::write(thumbnail(), "old picture"));
  auto [image, error] =
      awaitImage([&](auto success, auto failure) { group->setGroupAvatar(plat::Image(), success, failure); });
  EXPECT_EQ(codeOf(error), HTTPOperationHelper::kInvalidArgument);

  server.respond("POST", "/v0.2/groups/(\\d+)/content/session", 500, "{}");
  std::tie(image, error) =
      awaitImage([&](auto success, auto failure) { group->setGroupAvatar(picture(1), success, failure); });
  EXPECT_EQ(codeOf(error), IMSGroupObject::kSessionCreateFailure);

  // Only the object's role changes; the row still says 2, so this check relies on the object,
  // unlike the one for detail changes. The session route is still failing, so the role must be
  // checked before a session is requested.
  group->setRole(1);
  std::tie(image, error) =
      awaitImage([&](auto success, auto failure) { group->setGroupAvatar(picture(1), success, failure); });
  EXPECT_EQ(codeOf(error), IMSGroupObject::kNotAdminDenied);

  EXPECT_TRUE(cs.requests("POST", "/v0.1/upload").empty());
  EXPECT_EQ(read(thumbnail()), "old picture");
}

TEST_F(IMSGroupAvatarTest, TheAvatarIsReadLocallyElseDownloadedOnce) {
  // Nothing on the service yet: the failed download leaves no file behind.
  auto [image, error] =
      awaitImage([&](auto success, auto failure) { group->getGroupAvatar(success, failure); });
  EXPECT_EQ(codeOf(error), IMSGroupObject::kAvatarFailure);
  EXPECT_TRUE(!std::filesystem::exists(folder) || std::filesystem::is_empty(folder));

  // Forgets the failed attempt, so the download count below starts from zero.
  cs.server().clearRequests();
  const plat::Data jpeg = picture(30).encodeJPEG(0.9);
  cs.addResource("grp/9999999999/avatar/9999999999.jpg", std::string(jpeg.begin(), jpeg.end()));
  std::tie(image, error) =
      awaitImage([&](auto success, auto failure) { group->getGroupAvatar(success, failure); });
  ASSERT_FALSE(error) << error;
  EXPECT_EQ(image.pixelHeight(), 48);
  const auto downloads = cs.requests("GET", "/v0.1/static/grp/9999999999/avatar/9999999999.jpg");
  ASSERT_EQ(downloads.size(), 1u);
  EXPECT_EQ(downloads[0].param("size"), "80");
  // The downloaded bytes are kept as they came, not encoded again, and serve the next read without
  // another request.
  EXPECT_EQ(read(thumbnail()), std::string(jpeg.begin(), jpeg.end()));

  std::tie(image, error) =
      awaitImage([&](auto success, auto failure) { group->getGroupAvatar(success, failure); });
  ASSERT_FALSE(error) << error;
  EXPECT_EQ(cs.requests("GET", "/v0.1/static/grp/9999999999/avatar/9999999999.jpg").size(), 1u);
}

TEST_F(IMSGroupAvatarTest, TheAvatarAddressIsTheRealUrlAtSize120) {
  // The path is a query value, so its slashes appear as %2F. The size here is 120, whereas
  // downloads ask for 80.
  const std::string expected =
      cs.baseUrl() + "/v0.1/realUrl?path=%2Fgrp%2F9999999999%2Favatar%2F9999999999.jpg&size=120";
  EXPECT_EQ(IMSGroupObject::getGrpAvatarUrlWithGid(kGid), expected);
  EXPECT_EQ(group->groupAvatarUrl(), expected);
  CSEnvironment::resetForTesting();
  EXPECT_EQ(group->groupAvatarUrl(), expected);  // computed once
}

// The type is judged from the leading bytes: the JPEG marker gives "jpg", while a PNG signature
// and empty data both give an empty string.
TEST(IMSGroupObjectValues, ImageTypeAndDetailDictionary) {
  EXPECT_EQ(IMSGroupObject::imageType("\xFF\xD8"), "jpg");
  EXPECT_EQ(IMSGroupObject::imageType("\x89PNG"), "");
  EXPECT_EQ(IMSGroupObject::imageType(""), "");

  GroupDetail detail;
  detail.gid = kGid;
  detail.categoryId = 3;
  detail.joinPerm = 2;
  const auto dictionary = IMSGroupObject::groupDetailToDictionary(detail);
  // Fields that were never set still get an entry, so the size does not depend on the content. A
  // creation time of 0 becomes an empty string rather than a date in 1970.
  EXPECT_EQ(dictionary.size(), 15u);
  EXPECT_EQ(dictionary["gid"].unsignedLongLongValue(), kGid);
  EXPECT_EQ(dictionary["tag"].intValue(), 3);
  EXPECT_EQ(dictionary["request_policy"].intValue(), 2);
  EXPECT_EQ(dictionary["create_time"], plat::Value(""));
  EXPECT_EQ(dictionary["status"].intValue(), 0);
}

// Stands apart from the group fixture and opens no database. The hosts it sets are process-wide,
// so teardown drains the loop, drops the HTTP handlers and then resets them. The server is a
// member and therefore outlives teardown.
class IMSMyAuthoritiesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    VXRRestDao::resetSharedManager();
    IMEnvironment::setServiceHost(IMEnvironment::Service::Tool, KQPComponentBase::getEnvironmnent(),
                                  server.baseUrl());
    setIMCoreToolSDK_API_HOST(server.baseUrl() + "/v0.2/api");
    setMYFriendsSDK_API_HOST(server.baseUrl() + "/v0.1");
  }
  void TearDown() override {
    plat::RunLoop::runUntilIdle();
    ZXUHTTPRequestHandlePool::sharedPool().removeAllHandlers();
    plat::URLProtocol::unregisterAll();
    VXRRestDao::resetSharedManager();
    IMEnvironment::resetSettings();
    resetContactsHostsForTesting();
    IMSMyAuthorities::resetForTesting();
  }
  LoopbackHttpServer server;
};

// The number 1 and the string "1" both grant the authority. Other values, a missing key and an
// error status do not, even if the error's body says "1".
TEST_F(IMSMyAuthoritiesTest, OnlyAGrantedPhoneCallAuthorityCounts) {
  const struct {
    int status;
    const char* body;
    bool granted;
  } cases[] = {
      {200, R"({"PHONE_CALL":"1"})", true},  {200, R"({"PHONE_CALL":1})", true},
      {200, R"({"PHONE_CALL":"0"})", false}, {200, R"({"PHONE_CALL":"yes"})", false},
      {200, R"({"OTHER":"1"})", false},      {500, R"({"PHONE_CALL":"1"})", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    server.respond("GET", "/v0.1/api/authorities", c.status, c.body);
    EXPECT_EQ(offMain([] { return IMSMyAuthorities::sharedInstance().hasPhoneCallAuthority(); }), c.granted);
  }
  // Six cases make six requests, so a change on the service takes effect at the next question.
  EXPECT_EQ(server.requests().size(), 6u);  // nothing is cached
}

// Compares the raw request target, so the order and encoding of the parameters count. For the last
// resource "limit" and "offset" are sent as "$limit" and "$offset", with the dollar sign written
// as %24, while "update_time" keeps its name.
TEST_F(IMSMyAuthoritiesTest, ToolResourcesBindTheirArguments) {
  server.respond("GET", "/.*", 200, R"({"items":[]})");
  const struct {
    std::function<plat::Value(plat::Error*)> call;
    const char* target;
  } cases[] = {
      {[](plat::Error* e) { return IMSTagsDao().get(plat::Value::dictionary(), ims_answer::items(), e); },
       "/v0.1/tags"},
      {[](plat::Error* e) {
         return IMCTGroupP2PDao().get(plat::Value::dictionary({{"gid", "9999999999"}}), ims_answer::items(),
                                      e);
       },
       "/v0.2/api/group_p2p?gid=9999999999"},
      {[](plat::Error* e) {
         return IMSConversationsNodisturbListDao().get(
             plat::Value::dictionary({{"update_time", "5"}, {"offset", "0"}, {"limit", "100"}}),
             ims_answer::items(), e);
       },
       "/v0.2/api/conversations/policies/nodisturb?%24limit=100&%24offset=0&update_time=5"},
  };
  for (const auto& c : cases) {
    plat::Error error;
    offMain([&] { return c.call(&error); });
    EXPECT_FALSE(error) << c.target << error;
    EXPECT_EQ(server.requests().back().target, c.target);
  }
}

}  // namespace
