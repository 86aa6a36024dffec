/*
 * Checks fetching and changing one group member, and changing a notice, against a loopback server
 * and a real member table. A change is validated first, then sent, and only an accepted one
 * reaches the object and its row, so the cases look at three places: the request that went out,
 * the answer handed back and what is stored. The member starts out only in memory, with no row
 * behind it. A row found later was therefore written by the operation.
 */
#include <gtest/gtest.h>

#include <memory>

#include "ContactsServiceTest.h"
#include "ContactsTestSupport.h"
#include "im/sdk/contacts/HTTPOperationHelper.h"
#include "im/sdk/contacts/IMSContactsHosts.h"
#include "im/sdk/contacts/IMSGroupMember+Operations.h"
#include "im/sdk/db/addressbook/IMGroupMemberDao.h"
#include "platform/dispatch/RunLoop.h"
#include "support/RunMainUntil.h"

namespace {

using contacts_test::await;
using contacts_test::codeOf;

// Above 4294967295, so an id cut to 32 bits would show up in the request path and in the row
// lookup.
constexpr std::uint64_t kGid = 9999999999;

class IMSGroupMemberOperationsTest : public contacts_test::ContactsServiceTest {
 protected:
  // The host must point at the loopback server before an operation builds its URL. A failed
  // assertion in here makes GoogleTest skip the case's body, so the cases can use memberDB without
  // checking it.
  void SetUp() override {
    ContactsServiceTest::SetUp();
    setMyGroupsSDK_API_HOST(server.baseUrl() + "/v0.1");
    ASSERT_TRUE(openDatabase());
    memberDB = dao<IMGroupMemberDao>();
    member = std::make_shared<IMSGroupMember>();
    member->groupId = kGid;
    member->uri = "2002";
    member->nickName = "old nick";
    member->role = 2;
    member->updateTime = 6;
    server.route("GET", "/v0.1/groups/(\\d+)/members/(\\w+)", [](const auto& request, auto& response) {
      response.contentType = "application/json";
      // The uri from the path is echoed back, so the answer describes whichever member was asked
      // for.
      response.body = R"({"uid":")" + request.matches[2] +
                      R"(","grade":2,"nick":"server nick","sex":1,"updatetime":77,"phone":"13800000000",
                          "email":"a@b.cn","notes":"n","allowadmin":true})";
    });
    // Accepts every change to a member or a notice with an empty object, so any detail in a later
    // answer must have come from the client's own data.
    server.route("PATCH", "/v0.1/groups/(\\d+)/(members|notices)/(\\w+)", [](const auto&, auto& response) {
      response.contentType = "application/json";
      response.body = "{}";
    });
  }
  void TearDown() override {
    // Work left on the main loop runs before the base fixture takes down what it may use.
    plat::RunLoop::runUntilIdle();
    ContactsServiceTest::TearDown();
  }

  std::shared_ptr<IMGroupMemberDao> memberDB;
  std::shared_ptr<IMSGroupMember> member;
};

}  // namespace

TEST_F(IMSGroupMemberOperationsTest, MemberInformationIsFetchedAndStoredForTheGroup) {
  const auto [answer, error] = await([&](auto success, auto failure) {
    IMSGroupMemberOperations::getMemberExtInfo(*member, memberDB, success, failure);
  });
  ASSERT_FALSE(error) << error;
  EXPECT_EQ(answer["nick"], plat::Value("server nick"));
  ASSERT_EQ(server.requests().size(), 1u);
  EXPECT_EQ(server.requests()[0].path, "/v0.1/groups/9999999999/members/2002");
  // The lookup needs both group and uri. The answer names no group, so the group id in the row
  // must come from the member that was passed in.
  const auto stored = memberDB->getGroupMemberByGroupId(kGid, "2002");
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->nickName, "server nick");
  EXPECT_EQ(stored->addType, 1);  // the allow-admin flag of a detail row
}

// Covers the checks made before sending. A nickname that is empty or null has its own code, while
// a phone holding words and an email without a dot after the @ share the general one.
TEST_F(IMSGroupMemberOperationsTest, InvalidChangesFailBeforeAnyRequest) {
  const struct {
    const char* changes;
    const char* code;
  } cases[] = {
      {R"({"note":""})", HTTPOperationHelper::kGroupMemberNameNull},
      {R"({"note":null})", HTTPOperationHelper::kGroupMemberNameNull},
      {R"({"phone":"13800000000 or 13900000000"})", HTTPOperationHelper::kInvalidArgument},
      {R"({"phone":"call me"})", HTTPOperationHelper::kInvalidArgument},
      {R"({"email":"a.b@cn"})", HTTPOperationHelper::kInvalidArgument},
      {R"({"email":"ab@cn"})", HTTPOperationHelper::kInvalidArgument},
      {R"({"email":"bad","note":""})", HTTPOperationHelper::kInvalidArgument},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.changes);
    const auto [answer, error] = await([&](auto success, auto failure) {
      IMSGroupMemberOperations::modifyGroupMember(member, memberDB, plat::Value::fromJSON(c.changes), success,
                                                  failure);
    });
    EXPECT_EQ(error.domain, HTTPOperationHelper::kErrorDomain);
    EXPECT_EQ(codeOf(error), c.code);
  }
  // Looked at after all the rounds: one request from any of them would fail it.
  EXPECT_TRUE(server.requests().empty());
  // The accepting side: a phone may hold a plus sign, spaces and dashes, and a key that isn't
  // known, such as "other", is no reason to refuse.
  EXPECT_FALSE(IMSGroupMemberOperations::invalidChange(
      plat::Value::fromJSON(R"({"email":"ab@cd.cn","phone":"+86 138-0000-0000","note":"n","other":1})")));
}

TEST_F(IMSGroupMemberOperationsTest, AChangeIsSentAndTheMemberStoredWithItsNewNickname) {
  auto [answer, error] = await([&](auto success, auto failure) {
    IMSGroupMemberOperations::modifyGroupMember(
        member, memberDB, plat::Value::fromJSON(R"({"note":"new nick"})"), success, failure);
  });
  ASSERT_FALSE(error) << error;
  // The server sent `{}`, so this answer is put together from the member with its new nickname:
  // uri 2002 and grade 2 come from the object the fixture made.
  EXPECT_EQ(answer, plat::Value::fromJSON(R"({"uri":"2002","nick":"new nick","grade":2})"));
  ASSERT_EQ(server.requests().size(), 1u);
  EXPECT_EQ(server.requests()[0].method, "PATCH");
  // Only the changed key is sent, not the whole member.
  EXPECT_EQ(plat::Value::fromJSON(server.requests()[0].body),
            plat::Value::fromJSON(R"({"note":"new nick"})"));
  EXPECT_EQ(memberDB->getGroupMemberByGroupId(kGid, "2002")->nickName, "new nick");

  // Changing only the email keeps the nickname.
  std::tie(answer, error) = await([&](auto success, auto failure) {
    IMSGroupMemberOperations::modifyGroupMember(
        member, memberDB, plat::Value::fromJSON(R"({"email":"x@y.cn"})"), success, failure);
  });
  ASSERT_FALSE(error) << error;
  // A change without a note must leave the stored nickname alone rather than reset it to empty or
  // to "old nick".
  EXPECT_EQ(memberDB->getGroupMemberByGroupId(kGid, "2002")->nickName, "new nick");
}

TEST_F(IMSGroupMemberOperationsTest, ServerRefusalsReachTheCallerUnchanged) {
  // Takes the place of the fixture's accepting route for members in this case.
  server.route("PATCH", "/v0.1/groups/(\\d+)/members/(\\w+)", [](const auto&, auto& response) {
    response.status = 403;
    response.contentType = "application/json";
    response.body = R"({"code":"IMG/NO_PERMISSION","message":"no"})";
  });
  const auto [answer, error] = await([&](auto success, auto failure) {
    IMSGroupMemberOperations::modifyGroupMember(member, memberDB, plat::Value::fromJSON(R"({"note":"n"})"),
                                                success, failure);
  });
  EXPECT_EQ(codeOf(error), "IMG/NO_PERMISSION");
  // The nickname is not set ahead of the answer, so a refusal leaves nothing to undo, and no row
  // is made either.
  EXPECT_EQ(member->nickName, "old nick");
  EXPECT_FALSE(memberDB->getGroupMemberByGroupId(kGid, "2002"));
}

TEST_F(IMSGroupMemberOperationsTest, ANoticeTakesItsNewContentOnceTheServerAccepts) {
  auto notice = std::make_shared<IMSGroupNotice>();
  notice->groupId = kGid;
  notice->noticeId = 4;
  notice->content = "old";
  const auto [answer, error] = await([&](auto success, auto failure) {
    // This operation's success block carries nothing, while `await` hands over one that takes a
    // value, so a small block passes an empty value on.
    IMSGroupNoticeOperations::modifyGroupNotice(
        notice, "new", [success] { success(plat::Value()); }, failure);
  });
  ASSERT_FALSE(error) << error;
  // The caller's own notice object is updated, so whoever else holds it sees the new text as well.
  EXPECT_EQ(notice->content, "new");
  ASSERT_EQ(server.requests().size(), 1u);
  EXPECT_EQ(server.requests()[0].path, "/v0.1/groups/9999999999/notices/4");
  EXPECT_EQ(plat::Value::fromJSON(server.requests()[0].body), plat::Value::fromJSON(R"({"content":"new"})"));
}
