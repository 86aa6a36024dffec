// The upload session and the unread counter, over the loopback forum base.

#include "social/forum/sdk/ForumCounterService.h"
#include "social/forum/sdk/ForumFixture.h"
#include "social/forum/sdk/ForumUserService.h"
#include "support/LogCapture.h"

namespace {

using namespace std::chrono_literals;
using Session = std::shared_ptr<const ForumImageSession>;

// Each test starts signed in as user 7 with one good session answer waiting on the loopback
// server. Tests tell a held session from a fetched one by changing the server's answer between
// calls and by counting the requests for the session path.
class ForumUserServiceTest : public ForumTest {
 protected:
  void SetUp() override {
    ForumTest::SetUp();
    signIn(7);
    answerSession("secret-1");
  }
  // The uid in the answer has to follow the signed-in user, so a test that signs in someone else
  // passes the new id. The path stays "/forum/7" for every uid, which leaves the session string to
  // tell one answer from another.
  void answerSession(const std::string& session, std::uint64_t uid = 7) {
    server.respond("GET", "/v0.2/images/sessions", 200,
                   plat::Value::dictionary({{"uid", plat::Value(static_cast<unsigned long long>(uid))},
                                            {"session", session},
                                            {"path", "/forum/7"}})
                       .toJSON());
  }
  ForumUserProtocol& users() { return *manager->userService(); }
  // The count runs over the whole test and is not reset between calls, so the expected numbers add
  // up: 1 after the first fetch, 2 after the renewal.
  std::size_t sessionRequests() const {
    std::size_t count = 0;
    for (const auto& request : server.requests())
      count += request.path == "/v0.2/images/sessions" ? 1 : 0;
    return count;
  }
};

TEST_F(ForumUserServiceTest, TheHeldSessionIsAnsweredAtOnceAndOnlyReGetAsksAgain) {
  Outcome<Session> first;
  users().getImageSession(first.success(), first.failure());
  ASSERT_TRUE(first.wait());
  ASSERT_EQ(first.successes.size(), 1u);
  EXPECT_EQ(first.successes[0]->session, "secret-1");
  EXPECT_EQ(first.successes[0]->path, "/forum/7");

  // Answered on the caller's thread, before the call returns: the same object, no request.
  Outcome<Session> second;
  users().getImageSession(second.success(), second.failure());
  // There is deliberately no wait() here: the success must already be recorded when
  // getImageSession returns.
  ASSERT_EQ(second.successes.size(), 1u);
  // Two shared pointers are compared, so an equal copy of the session would not pass.
  EXPECT_EQ(second.successes[0], first.successes[0]);
  EXPECT_EQ(sessionRequests(), 1u);

  // The server's answer changes before the renewal, so "secret-2" can come from a new request but
  // not from the held session.
  answerSession("secret-2");
  Outcome<Session> renewed;
  users().reGetSession(renewed.success(), renewed.failure());
  ASSERT_TRUE(renewed.wait());
  EXPECT_EQ(renewed.successes.at(0)->session, "secret-2");
  EXPECT_EQ(sessionRequests(), 2u);

  // The synchronous fetch leaves the held session alone.
  answerSession("secret-3");
  // The null argument means the caller does without error details; the returned pointer alone
  // tells whether the fetch worked.
  const auto fetched = offMain([&] { return users().getForumImageSessionSyncError(nullptr); });
  ASSERT_TRUE(fetched);
  EXPECT_EQ(fetched->session, "secret-3");
  Outcome<Session> held;
  users().getImageSession(held.success(), held.failure());
  ASSERT_EQ(held.successes.size(), 1u);
  EXPECT_EQ(held.successes[0]->session, "secret-2");
  // The three requests are the first fetch, the renewal and the synchronous fetch. The two calls
  // answered from the held session add none.
  EXPECT_EQ(sessionRequests(), 3u);
}

TEST_F(ForumUserServiceTest, ASessionHeldForAnotherUserIsNotAnswered) {
  Outcome<Session> mine;
  users().getImageSession(mine.success(), mine.failure());
  ASSERT_TRUE(mine.wait());

  // Nothing drops the first session explicitly; signing in as another user must be enough to make
  // the next call fetch. One request for user 7 and one for user 8 give the count of 2.
  signIn(8);
  answerSession("secret-8", 8);
  Outcome<Session> theirs;
  users().getImageSession(theirs.success(), theirs.failure());
  ASSERT_TRUE(theirs.wait());
  EXPECT_EQ(theirs.successes.at(0)->session, "secret-8");
  EXPECT_EQ(sessionRequests(), 2u);
}

TEST_F(ForumUserServiceTest, AFailedFetchKeepsTheHeldSessionAndLogsTheSyncFailureWithoutTheSession) {
  LogCapture log;
  Outcome<Session> first;
  users().getImageSession(first.success(), first.failure());
  ASSERT_TRUE(first.wait());

  // From here every fetch fails, so a session that still arrives below must be the held one.
  server.respond("GET", "/v0.2/images/sessions", 500,
                 R"({"code": "FORUM/OUT_OF_SERVICE", "message": "down"})");
  Outcome<Session> renewed;
  users().reGetSession(renewed.success(), renewed.failure());
  ASSERT_TRUE(renewed.wait());
  EXPECT_EQ(renewed.failures.size(), 1u);
  Outcome<Session> held;
  users().getImageSession(held.success(), held.failure());
  // The failed renewal must leave the very same object in place, not merely one with equal
  // contents.
  EXPECT_EQ(held.successes.at(0), first.successes.at(0));

  plat::Error error;
  EXPECT_FALSE(offMain([&] { return users().getForumImageSessionSyncError(&error); }));
  ASSERT_TRUE(error);
  // The expected line is built from the error handed back to the caller, so the log and the caller
  // must report the same failure.
  EXPECT_NE(
      log.all().find("论坛SDK-获取用户内容服务的授权信息失败，错误信息 = " + error.localizedDescription()),
      std::string::npos)
      << log.all();
  // The capture began before the first successful fetch, so this covers that fetch's logging as
  // well as the failures.
  EXPECT_EQ(log.all().find("secret-1"), std::string::npos);
}

TEST_F(ForumUserServiceTest, ASlowSessionRequestLogsTheResourceNeverTheSession) {
  LogCapture log;
  // The handler moves the test clock while the request is under way. The measured time is
  // therefore exactly 1000ms, without a real delay.
  server.get("/v0.2/images/sessions", [this](const LoopbackHttpRequest&, LoopbackHttpResponse& response) {
    time.advance(1000ms);
    response.body = R"({"uid": 7, "session": "secret-slow", "path": "/p"})";
    response.contentType = "application/json";
  });
  Outcome<Session> slow;
  users().getImageSession(slow.success(), slow.failure());
  ASSERT_TRUE(slow.wait());
  EXPECT_NE(log.all().find("论坛SDK-获取用户的内容服务的上传授权: url = " + base(server) +
                           "images/sessions, 耗时: 1000ms"),
            std::string::npos)
      << log.all();
  EXPECT_EQ(log.all().find("secret-slow"), std::string::npos);
}

// The uid is required and the count is optional: {"thread_num": 3} is a failure, while {"uid": 5}
// is a counter with threadNum 0.
TEST_F(ForumUserServiceTest, TheUnreadCounterMapsItsTwoNumbers) {
  server.respond("GET", "/v0.2/counters/unread", 200, R"({"uid": 5, "thread_num": 3})");
  Outcome<ForumUnreadCounter> counter;
  manager->counterService()->getUnreadCounter(counter.success(), counter.failure());
  ASSERT_TRUE(counter.wait());
  EXPECT_EQ(lastLine(), "GET counters/unread");
  ASSERT_EQ(counter.successes.size(), 1u);
  EXPECT_EQ(counter.successes[0].uid, 5u);
  EXPECT_EQ(counter.successes[0].threadNum, 3u);

  // The counter is the user's: an answer without her is no counter; one without a count is 0.
  server.respond("GET", "/v0.2/counters/unread", 200, R"({"thread_num": 3})");
  Outcome<ForumUnreadCounter> none;
  manager->counterService()->getUnreadCounter(none.success(), none.failure());
  ASSERT_TRUE(none.wait());
  EXPECT_TRUE(none.successes.empty());
  EXPECT_EQ(none.failures.size(), 1u);
  server.respond("GET", "/v0.2/counters/unread", 200, R"({"uid": 5})");
  Outcome<ForumUnreadCounter> zero;
  manager->counterService()->getUnreadCounter(zero.success(), zero.failure());
  ASSERT_TRUE(zero.wait());
  ASSERT_EQ(zero.successes.size(), 1u);
  EXPECT_EQ(zero.successes[0].threadNum, 0u);
}

}  // namespace
