// Following sections, role changes and the member list, over the loopback forum base.

#include "social/forum/sdk/ForumFixture.h"
#include "social/forum/sdk/ForumFollowService.h"

namespace {

using Members = std::vector<ForumSectionUserInfo>;

// Drives the shared manager's follow service against the loopback server and checks both ends of a
// call: the request that went out, through lastLine and lastBody, and what came back into an
// Outcome. Where the content of an answer matters it is installed before the call, because the
// fixture otherwise answers "{}". The wait has to come before the checks, since the blocks run
// only once the main queue is pumped. lastLine and lastBody see just the newest request, so they
// are read before the next call is made.
class ForumFollowServiceTest : public ForumTest {
 protected:
  ForumFollowProtocol& follow() { return *manager->followService(); }
};

TEST_F(ForumFollowServiceTest, FollowingASectionThatNeedsApprovalAnswersRoleFour) {
  server.respond("POST", "/v0.2/subscribers", 200, R"({"forum_id": "s1", "uid": 7, "role": 4})");
  Outcome<ForumSectionUserInfo> joined;
  follow().followSection("s1", joined.success(), joined.failure());
  ASSERT_TRUE(joined.wait());
  EXPECT_EQ(lastLine(), "POST subscribers");
  EXPECT_EQ(lastBody(), plat::Value::fromJSON(R"({"forum_id": "s1"})"));
  ASSERT_EQ(joined.successes.size(), 1u);
  // The record's role is an unsigned number, so the enum constant is cast to the same type before
  // the two are compared.
  EXPECT_EQ(joined.successes[0].role, static_cast<std::uint32_t>(ForumSectionRoleWaiting));
}

TEST_F(ForumFollowServiceTest, ARoleChangeSendsTheWholeMemberAndUnfollowingDeletesTheUsersSubscription) {
  Outcome<ForumSectionUserInfo> changed;
  follow().editSectionMemberRole("s1", 1001, 0, changed.success(), changed.failure());
  ASSERT_TRUE(changed.wait());
  EXPECT_EQ(lastLine(), "POST subscribers/role");
  // Members the caller did not pass are sent too: join_time and addition as null, grade and status
  // as 0. A body with just the three given keys would not match.
  EXPECT_EQ(lastBody(), plat::Value::fromJSON(R"({"forum_id": "s1", "uid": 1001, "role": 0, "join_time": null,
      "grade": 0, "status": 0, "addition": null})"));

  server.respond("DELETE", "/v0.2/subscribers/s1", 200, R"({"ok": true})");
  Outcome<plat::Value> left;
  follow().unFollowSection("s1", left.success(), left.failure());
  ASSERT_TRUE(left.wait());
  EXPECT_EQ(lastLine(), "DELETE subscribers/s1");
  EXPECT_EQ(left.successes.at(0), plat::Value::fromJSON(R"({"ok": true})"));
}

TEST_F(ForumFollowServiceTest, TheMemberListSendsPageAndSizeAsGivenAndReadsOnlyAPage) {
  server.respond("GET", "/v0.2/subscribers/s1", 200,
                 R"({"total": 30, "count": 2, "items": [{"uid": 1, "role": 1}, {"uid": 2, "role": 7}]})");
  Outcome<Members> members;
  follow().getSectionMemberList("s1", true, 0, 0, members.success(), members.failure());
  ASSERT_TRUE(members.wait());
  // "%24" is the percent-encoded "$" of "$count". Page 0 and size 0 go out as they are, with no
  // default put in their place.
  EXPECT_EQ(lastLine(), "GET subscribers/s1?%24count=true&page=0&size=0");
  ASSERT_EQ(members.successes.at(0).size(), 2u);
  // A member keeps the role number as the server sent it.
  EXPECT_EQ(members.successes[0][1].role, 7u);

  // A bare array, a plain string, and a page whose item has text for its uid: each must end in one
  // failure and no success. A new Outcome per answer keeps the counts apart.
  for (const char* answer : {R"([{"uid": 1}])", R"("members")", R"({"items": [{"uid": "x"}]})"}) {
    server.respond("GET", "/v0.2/subscribers/s1", 200, answer);
    Outcome<Members> odd;
    follow().getSectionMemberList("s1", false, 1, 20, odd.success(), odd.failure());
    ASSERT_TRUE(odd.wait()) << answer;
    EXPECT_TRUE(odd.successes.empty()) << answer;
    EXPECT_EQ(odd.failures.size(), 1u) << answer;
  }
}

TEST_F(ForumFollowServiceTest, ErrorsPassUnchangedAndAnEmptySectionIdSendsNothing) {
  answerEverything(404, R"({"code": "FORUM/FORUM_NOT_FOUND", "message": "gone"})");
  Outcome<ForumSectionUserInfo> joined;
  follow().followSection("s9", joined.success(), joined.failure());
  ASSERT_TRUE(joined.wait());
  ASSERT_EQ(joined.failures.size(), 1u);
  // Forgets the followSection request above, so that the count of 0 at the end speaks for the
  // refused calls alone.
  server.clearRequests();

  Outcome<ForumSectionUserInfo> refused;
  follow().followSection("", refused.success(), refused.failure());
  follow().editSectionMemberRole("", 1, 2, refused.success(), refused.failure());
  Outcome<plat::Value> left;
  // ".." is not empty but is refused as well: as a path segment it would mean the parent of
  // "subscribers/" rather than a section.
  follow().unFollowSection("..", left.success(), left.failure());
  Outcome<Members> members;
  follow().getSectionMemberList("", false, 0, 20, members.success(), members.failure());
  // Two calls report into this one Outcome, so the wait is for two blocks. A refusal still answers
  // through the failure block, although no request is made.
  ASSERT_TRUE(refused.wait(2));
  ASSERT_TRUE(left.wait());
  ASSERT_TRUE(members.wait());
  EXPECT_EQ(refused.failures.size(), 2u);
  EXPECT_EQ(left.failures.at(0).code, ForumBaseService::kErrorInvalidArgument);
  EXPECT_EQ(members.failures.size(), 1u);
  EXPECT_EQ(server.requestCount(), 0u);
}

}  // namespace
