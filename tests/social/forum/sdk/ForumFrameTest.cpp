// The frame of the forum client: base addresses per environment, the manager and its
// factory, the timing log, and which requests the signer signs.

#include <thread>

#include "net/ZXUHTTPRequestHandlePool.h"
#include "social/forum/sdk/ForumFixture.h"
#include "social/forum/sdk/ForumFollowService.h"
#include "social/forum/sdk/ForumPostService.h"
#include "social/forum/sdk/ForumServiceFactory.h"
#include "social/forum/sdk/ForumTimeCostRecord.h"
#include "support/LogCapture.h"
#include "support/ManualClockFixture.h"
#include "usercenter/sdk/SignedInSigner.h"
#include "usercenter/sdk/UCDelegateObject.h"
#include "usercenter/sdk/UCMacToken.h"

namespace {

using namespace std::chrono_literals;

// Checks the parts of the forum client that the whole process shares: which base address a request
// goes to, the one manager, which calls the timing log reports and when a request carries a
// signature. The selected environment, the manager, the time record and the signer's host sources
// outlive a single test, so they are reset before or after use. This fixture serves the tests that
// send requests, and resets the environment before the base class tears down. The tests of
// environment numbers, the manager, the factory and the record itself need no server.
class ForumFrameTest : public ForumTest {
 protected:
  void TearDown() override {
    ForumEnvironment::reset();
    ForumTest::TearDown();
  }
};

TEST(ForumEnvironmentTest, NumbersWithoutABaseOfTheirOwnSelectProductionAndEveryBaseEndsWithTheVersion) {
  ForumEnvironment::reset();
  // Read after the reset, so that a loopback address left by another test is not taken for the
  // production base.
  const std::string production = ForumEnvironment::currentBaseAddress();
  for (const int number : {0, 3, 4, 7, 16}) {
    ForumServiceManager::changeForumEnvironmentType(number);
    EXPECT_EQ(ForumEnvironment::currentBaseAddress(), production) << number;
  }
  std::vector<std::string> seen{production};
  for (const int own : {1, 2, 5, 6, 10}) {
    ForumServiceManager::changeForumEnvironmentType(own);
    const std::string address = ForumEnvironment::currentBaseAddress();
    EXPECT_TRUE(address.ends_with("v0.2/")) << address;
    // The list starts with the production base, so this catches a number that falls back to
    // production as well as two numbers that share an address.
    EXPECT_EQ(std::count(seen.begin(), seen.end(), address), 0) << own << " shares " << address;
    seen.push_back(address);
  }
  ForumServiceManager::changeForumEnvironmentType(10);
  EXPECT_NE(ForumEnvironment::currentBaseAddress().find("aws"), std::string::npos);
  EXPECT_TRUE(production.ends_with("v0.2/"));
  ForumEnvironment::reset();
}

TEST_F(ForumFrameTest, ARequestAfterASwitchGoesToTheNewBase) {
  LoopbackHttpServer other;
  other.respond("GET", ".*", 200, "{}");
  ForumEnvironment::setBaseAddressOfEnvironment(5, base(other));
  Outcome<ForumPostInfo> before;
  manager->postService()->getPostDetail("p1", before.success(), before.failure());
  // The switch comes while the first call may still be on its way, as nothing has waited for it
  // yet. Each call must keep the base that was selected when it was made, which is why each server
  // ends up with exactly one request.
  ForumServiceManager::changeForumEnvironmentType(5);
  Outcome<ForumPostInfo> after;
  manager->postService()->getPostDetail("p1", after.success(), after.failure());
  ASSERT_TRUE(before.wait());
  ASSERT_TRUE(after.wait());
  EXPECT_EQ(server.requestCount(), 1u);
  EXPECT_EQ(other.requestCount(), 1u);
}

TEST(ForumServiceManagerTest, TwoThreadsAtOnceGetOneManagerWithSixServices) {
  // Drops a manager made earlier, so that the two threads really compete to create it.
  ForumServiceManager::resetShared();
  std::shared_ptr<ForumServiceManager> a;
  std::shared_ptr<ForumServiceManager> b;
  std::thread first([&] { a = ForumServiceManager::currentManager(); });
  std::thread second([&] { b = ForumServiceManager::currentManager(); });
  // Each thread writes its own pointer. Joining both first makes those writes visible here and
  // keeps the reads below from racing with them.
  first.join();
  second.join();
  ASSERT_TRUE(a);
  EXPECT_EQ(a, b);
  EXPECT_TRUE(a->sectionService());
  EXPECT_TRUE(std::dynamic_pointer_cast<ForumPostService>(a->postService()));
  EXPECT_TRUE(a->followService());
  EXPECT_TRUE(a->threadService());
  EXPECT_TRUE(a->counterService());
  EXPECT_TRUE(a->userService());
}

TEST(ForumServiceFactoryTest, TypesOutsideOneToSixGiveNone) {
  EXPECT_FALSE(ForumServiceFactory::createServiceWithType(0));
  EXPECT_FALSE(ForumServiceFactory::createServiceWithType(7));
  EXPECT_TRUE(std::dynamic_pointer_cast<ForumFollowService>(ForumServiceFactory::createServiceWithType(3)));
  // A new object each time.
  EXPECT_NE(ForumServiceFactory::createServiceWithType(2), ForumServiceFactory::createServiceWithType(2));
}

class ForumTimeCostRecordTest : public ::testing::Test {
 protected:
  std::vector<std::string> lines() {
    std::vector<std::string> out;
    // rfind from position 0 matches only at the start of the message, so other log output cannot
    // disturb the exact comparisons in the tests.
    for (const auto& line : log.lines())
      if (line.message.rfind("@性能日志", 0) == 0) out.push_back(line.message);
    return out;
  }
  // Drops the shared record, so that a key left running in one test is not still running in the
  // next.
  void TearDown() override { ForumTimeCostRecord::resetShared(); }

  // Members are built in this order: the manual clock and the log capture are in place before the
  // record is fetched, and they are destroyed after it is released.
  ManualClockScope time;
  LogCapture log;
  std::shared_ptr<ForumTimeCostRecord> record = ForumTimeCostRecord::shareInstance();
};

TEST_F(ForumTimeCostRecordTest, LogsCallsOfTheThresholdOrLongerWithTheForumVersion) {
  record->beginRecordTimeKey("论坛SDK-a");
  // With a threshold of 1000, a call of exactly 1000 ms is logged and the next one, of 999 ms, is
  // not. The third takes 1500 ms but has an empty url, so its line leaves out the "url = " part.
  time.advance(1000ms);
  record->endRecordTimeKey("论坛SDK-a", "https://h/v0.2/posts/${id}", 1000);
  record->beginRecordTimeKey("论坛SDK-b");
  time.advance(999ms);
  record->endRecordTimeKey("论坛SDK-b", "u", 1000);
  record->beginRecordTimeKey("论坛UI-c");
  time.advance(1500ms);
  record->endRecordTimeKey("论坛UI-c", "", 1000);
  EXPECT_EQ(lines(),
            (std::vector<std::string>{
                "@性能日志：互动SDK版本：V0.3.2, 论坛SDK-a: url = https://h/v0.2/posts/${id}, 耗时: 1000ms",
                "@性能日志：互动SDK版本：V0.3.2, 论坛UI-c: 耗时: 1500ms"}));
  // The 999 ms call wrote no line, yet its key is gone too: ending a key removes it whether or not
  // it is logged.
  EXPECT_EQ(record->runningKeys(), 0u);
}

TEST_F(ForumTimeCostRecordTest, ASecondBeginRestartsABlankLabelIsIgnoredAndASecondEndIsSilent) {
  record->beginRecordTimeKey("k");
  time.advance(600ms);
  record->beginRecordTimeKey("k");
  time.advance(600ms);
  record->endRecordTimeKey("k", "u", 1000);  // 600 ms since the second begin
  // A threshold of 0 would let any duration through, so silence here shows that the key itself is
  // gone.
  record->endRecordTimeKey("k", "u", 0);     // already ended
  record->endRecordTimeKey("never", "u", 0);
  record->beginRecordTimeKey(" \t\n");
  EXPECT_EQ(record->runningKeys(), 0u);
  record->endRecordTimeKey(" \t\n", "u", 0);
  EXPECT_TRUE(lines().empty());
}

TEST_F(ForumFrameTest, ASlowCallIsLoggedWithItsLabelAndTheUnboundTemplate) {
  LogCapture log;
  // The server takes a second and a half of the manual clock to answer.
  server.get("/v0.2/posts/p1", [this](const LoopbackHttpRequest&, LoopbackHttpResponse& response) {
    // Moves the clock while the request is in flight, between the begin and the end of the timing,
    // so the call counts as 1500 ms without a real wait.
    time.advance(1500ms);
    response.body = R"({"id": "p1"})";
    response.contentType = "application/json";
  });
  Outcome<ForumPostInfo> slow;
  manager->postService()->getPostDetail("p1", slow.success(), slow.failure());
  ASSERT_TRUE(slow.wait());
  EXPECT_EQ(slow.successes.size(), 1u);
  // The request went to "posts/p1", but the logged url keeps "${id}" unfilled, so calls for
  // different posts share one text.
  EXPECT_NE(log.all().find("@性能日志：互动SDK版本：V0.3.2, 论坛SDK-获取帖子详情: url = " + base(server) +
                           "posts/${id}, 耗时: 1500ms"),
            std::string::npos)
      << log.all();

  // The plain followed timeline is not timed, however slow.
  server.get("/v0.2/timelines/rss", [this](const LoopbackHttpRequest&, LoopbackHttpResponse& response) {
    time.advance(1500ms);
    response.body = "[]";
    response.contentType = "application/json";
  });
  Outcome<std::vector<ForumPostInfo>> followed;
  manager->postService()->getMyRssPostList(0, false, 20, followed.success(), followed.failure());
  ASSERT_TRUE(followed.wait());
  EXPECT_EQ(followed.successes.size(), 1u);
  // The capture still holds the timing line of the first call, so a line counts against the
  // timeline only if it has both the marker and the timeline's path.
  for (const auto& line : log.lines())
    EXPECT_FALSE(line.message.starts_with("@性能日志") &&
                 line.message.find("timelines/rss") != std::string::npos)
        << line.message;
}

TEST_F(ForumFrameTest, RequestsAreSignedForTheForumBaseOnly) {
  uctest::signInTheSigner();
  // Number 0 selects production, whose base the fixture has pointed at the loopback server.
  ForumServiceManager::changeForumEnvironmentType(0);

  Outcome<ForumPostInfo> signed_;
  manager->postService()->getPostDetail("p1", signed_.success(), signed_.failure());
  ASSERT_TRUE(signed_.wait());
  EXPECT_NE(server.requests().back().header("Authorization").find("access"), std::string::npos)
      << server.requests().back().header("Authorization");

  // The same client pointed at another loopback host that is no forum base.
  LoopbackHttpServer other;
  other.respond("GET", ".*", 200, "{}");
  ForumEnvironment::setBaseAddressOfEnvironment(6, base(other));
  const std::string forumBase = base(server);
  // The source lists the first server's base alone, so the base of environment 6 is not among the
  // hosts to sign for. The lambda holds its own copy of the string because it is called later.
  UCDelegateObject::singleton()->addServiceHostSource(
      ForumServiceManager::kSigningHostSourceName,
      [forumBase] { return std::vector<std::string>{forumBase}; });
  ForumEnvironment::selectEnvironment(6);
  Outcome<ForumPostInfo> unsigned_;
  manager->postService()->getPostDetail("p1", unsigned_.success(), unsigned_.failure());
  ASSERT_TRUE(unsigned_.wait());
  ASSERT_EQ(other.requestCount(), 1u);
  EXPECT_FALSE(other.requests().back().hasHeader("Authorization"));

  // The handler pool and the delegate are shared by the process. Clearing them keeps the signing
  // set up here from reaching later tests.
  ZXUHTTPRequestHandlePool::sharedPool().removeAllHandlers();
  UCDelegateObject::resetForTesting();
}

}  // namespace
