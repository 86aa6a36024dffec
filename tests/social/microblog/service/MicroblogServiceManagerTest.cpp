/*
 * Checks how the microblog services choose their host, scope their URLs, time slow calls and sign
 * requests. The first tests work on static settings, plain strings and a manual clock with no
 * network, while the later ones send getMicroBlogDetail to loopback servers through the fixture's
 * await. The hosts, the chosen environment, the time record and the signer are shared by the whole
 * process, so a test that changes one also changes what later code in the same run reads. Because
 * the clock moves only by hand, the milliseconds in the expected log lines are exact.
 */
#include <gtest/gtest.h>

#include <string>

#include "MicroblogServiceTestSupport.h"
#include "social/microblog/service/MBTimeCostRecord.h"
#include "social/microblog/service/MicroblogConventionService.h"
#include "social/microblog/service/MicroblogFriendshipService.h"
#include "social/microblog/service/MicroblogServiceFactory.h"
#include "social/microblog/service/MicroblogServiceManager.h"
#include "social/microblog/service/MicroblogTimeLineService.h"
#include "social/microblog/service/MicroblogUserService.h"
#include "social/microblog/service/MicroblogVoteService.h"
#include "support/Gate.h"
#include "support/LogCapture.h"
#include "support/ManualClockFixture.h"
#include "usercenter/sdk/SignedInSigner.h"

namespace {

using plat::Value;

// The unset state has to be read before the loop, since each pass leaves its number chosen for
// whatever reads the base URL next.
TEST(MicroblogServiceManager, EachEnvironmentNumberChoosesItsHost) {
  MicroblogServiceHosts hosts;
  hosts.development = "https://dev.example/";
  hosts.debug = "https://debug.example/";
  hosts.beta = "https://beta.example/";
  hosts.qa = "https://qa.example/";
  hosts.overseas = "https://aws.example/";
  hosts.customer = "https://own.example";  // a "/" is added
  hosts.production = "https://prod.example/";
  MicroblogServiceManager::setServiceHosts(hosts);

  EXPECT_EQ(MicroblogServiceManager::microblogBaseURL(), "https://prod.example/v0.1/");  // none chosen yet
  const std::vector<std::pair<int, std::string>> table = {
      {1, "https://dev.example/"},  {2, "https://debug.example/"}, {5, "https://beta.example/"},
      {6, "https://qa.example/"},   {10, "https://aws.example/"},  {16, "https://own.example/"},
      {0, "https://prod.example/"}, {7, "https://prod.example/"},  {8, "https://prod.example/"},
      {9, "https://prod.example/"}, {-3, "https://prod.example/"},
  };
  for (const auto& [environment, host] : table) {
    MicroblogServiceManager::changeMicroBlogEnvirenmentWithType(environment);
    EXPECT_EQ(MicroblogServiceManager::microblogBaseURL(), host + "v0.1/") << environment;
  }
}

// The getters are checked by dynamic casts, which give null when the object behind the pointer is
// of another class, so a service wired to the wrong getter fails here.
TEST(MicroblogServiceManager, TheManagerHoldsOneServiceOfEachKind) {
  const auto manager = MicroblogServiceManager::currentManager();
  EXPECT_EQ(MicroblogServiceManager::currentManager(), manager);
  EXPECT_TRUE(std::dynamic_pointer_cast<MicroblogConventionService>(manager->microblogService()));
  EXPECT_TRUE(std::dynamic_pointer_cast<MicroblogTimeLineService>(manager->timeLineService()));
  EXPECT_TRUE(std::dynamic_pointer_cast<MicroblogUserService>(manager->userService()));
  EXPECT_TRUE(std::dynamic_pointer_cast<MicroblogFriendshipService>(manager->friendshipService()));
  EXPECT_TRUE(std::dynamic_pointer_cast<MicroblogVoteService>(manager->voteService()));

  // An unknown type gives null, not some default service, so callers have to check. 6 is one past
  // the vote service's 5.
  for (std::int64_t type : {0, 6, -1})
    EXPECT_EQ(MicroblogServiceFactory::createServiceWithType(type), nullptr) << type;
  EXPECT_TRUE(
      std::dynamic_pointer_cast<MicroblogVoteService>(MicroblogServiceFactory::createServiceWithType(5)));
}

// One row: the two ids, the URL before and after, and whether the ids must also have been added to
// the parameters.
struct ScopeCase {
  std::uint64_t orgId;
  std::uint64_t vOrgId;
  const char* url;
  const char* expectedUrl;
  bool bound;
};

// The URL receives placeholders and the parameters receive the numbers. The joining character
// depends on the URL: "b/microblogs" has no query yet and gets "?", while the reposts URL already
// has one and gets "&".
TEST(MicroblogBaseService, TheScopeJoinsOnlyWhenBothIdsAreGiven) {
  const std::vector<ScopeCase> cases = {
      {5, 0, "b/microblogs", "b/microblogs", false},
      {0, 7, "b/microblogs", "b/microblogs", false},
      {5, 7, "b/microblogs", "b/microblogs?vorgId=${vorgId}&orgId=${orgId}", true},
      {5, 7, "b/timelines/reposts/${id}?$count=${count}&max_mid=${max_mid}&$limit=${limit}",
       "b/timelines/reposts/"
       "${id}?$count=${count}&max_mid=${max_mid}&$limit=${limit}&vorgId=${vorgId}&orgId=${orgId}",
       true},
  };
  const MicroblogVoteService service;
  for (const auto& c : cases) {
    std::string url = c.url;
    Value param = Value::dictionary({{"id", "x"}});
    // Both url and param are changed in place, which is why each case starts from fresh copies.
    service.addVORGURLStringWithURL(url, param, c.orgId, c.vOrgId);
    EXPECT_EQ(url, c.expectedUrl);
    if (c.bound) {
      EXPECT_EQ(param, Value::dictionary({{"id", "x"}, {"orgId", c.orgId}, {"vorgId", c.vOrgId}}));
    } else {
      // With one id missing, the parameters stay as they were, just like the URL; a placeholder
      // without its value, or the reverse, would leave the two out of step.
      EXPECT_EQ(param, Value::dictionary({{"id", "x"}}));
    }
  }
}

class MBTimeCostRecordTest : public ::testing::Test {
 protected:
  // The body runs after the member initialisers, so the recorder is already set. The version is
  // part of each expected line, as "V0.4.5".
  MBTimeCostRecordTest() { recorder->setComponentVersion("0.4.5"); }

  // Keeps only the performance lines, told by their prefix, so anything else logged during a test
  // does not upset the comparisons.
  std::vector<std::string> lines() {
    std::vector<std::string> out;
    for (const auto& line : log.lines())
      if (line.message.starts_with("@性能日志")) out.push_back(line.message);
    return out;
  }

  ManualClockScope time;
  LogCapture log;
  std::shared_ptr<MBTimeCostRecord> recorder = MBTimeCostRecord::shareInstance();
};

// The limit is inclusive: 1000 ms elapsed against a limit of 1000 is logged. The second end uses a
// limit of 0, which would log any start still stored, so a single line proves the first end
// removed it.
TEST_F(MBTimeCostRecordTest, ACallAtTheThresholdIsLoggedOnceAndForgotten) {
  const std::string key = "微博-获取微博详情接口";
  recorder->beginRecordTimeKey(key);
  time.advance(std::chrono::milliseconds(1000));
  recorder->endRecordTimeKey(key, std::string("https://h/v0.1/microblogs/${microblog_id}"), 1000);
  recorder->endRecordTimeKey(key, std::string("again"), 0);  // the key is gone
  EXPECT_EQ(lines(), std::vector<std::string>{"@性能日志：组件版本：V0.4.5, 微博-获取微博详情接口: url = "
                                              "https://h/v0.1/microblogs/${microblog_id}, 耗时: 1000ms"});
}

// 999 ms stays under the limit, yet the end still drops the key. Had the start survived, the
// second end would measure 5999 ms and log it.
TEST_F(MBTimeCostRecordTest, AFasterCallIsNotLoggedButForgotten) {
  recorder->beginRecordTimeKey("k");
  time.advance(std::chrono::milliseconds(999));
  recorder->endRecordTimeKey("k", std::nullopt, 1000);
  time.advance(std::chrono::seconds(5));
  recorder->endRecordTimeKey("k", std::nullopt, 1000);
  EXPECT_TRUE(lines().empty());

  // Without a URL the "url = " part is left out of the line and the duration follows the key
  // directly.
  recorder->beginRecordTimeKey("screen");
  time.advance(std::chrono::milliseconds(2500));
  recorder->endRecordTimeKey("screen", std::nullopt, 2000);
  EXPECT_EQ(lines(), std::vector<std::string>{"@性能日志：组件版本：V0.4.5, screen: 耗时: 2500ms"});
}

// The ends here use a limit of 0, so any start that had been stored would be logged after two
// seconds; silence shows that nothing was.
TEST_F(MBTimeCostRecordTest, BlankKeysEndsWithoutBeginsAndTheForbiddenStateDoNothing) {
  recorder->beginRecordTimeKey("  ");
  recorder->beginRecordTimeKey("");
  time.advance(std::chrono::seconds(2));
  recorder->endRecordTimeKey("  ", std::nullopt, 0);
  recorder->endRecordTimeKey("", std::nullopt, 0);
  recorder->endRecordTimeKey("never begun", std::nullopt, 0);

  recorder->beginRecordTimeKey("before");
  // Despite its name this call sets the state, and isForbiddenLog reads it. It is set back to
  // false below because the recorder is one shared instance.
  recorder->isForbiddenSlowLog(true);
  EXPECT_TRUE(recorder->isForbiddenLog());
  recorder->beginRecordTimeKey("during");
  time.advance(std::chrono::seconds(2));
  recorder->endRecordTimeKey("before", std::nullopt, 0);
  recorder->isForbiddenSlowLog(false);
  recorder->endRecordTimeKey("during", std::nullopt, 0);  // nothing was stored while forbidden
  EXPECT_TRUE(lines().empty());
  recorder->endRecordTimeKey("before", std::nullopt, 0);  // its start outlived the forbidden end
  EXPECT_EQ(lines().size(), 1u);
}

class MicroblogRequestFrameTest : public MicroblogServiceTest {};

TEST_F(MicroblogRequestFrameTest, ASlowRequestLogsItsTemplateAndNotItsValues) {
  ManualClockScope time;
  LogCapture log;
  MBTimeCostRecord::shareInstance()->setComponentVersion("0.4.5");
  // The answer is held until the clock has moved, however fast the loopback would answer.
  const support::Gate answered;
  // The gate is captured by copy but opened through the original, so the copies have to share one
  // state for the handler to be released.
  server.get("/v0.1/microblogs/.*", [answered](const LoopbackHttpRequest&, LoopbackHttpResponse& response) {
    answered.wait();
    response.body = R"({"id": "secret-id"})";
    response.contentType = "application/json";
  });
  const auto service = MicroblogServiceManager::currentManager()->microblogService();
  // The order inside the call matters: the request starts the timing, the clock moves, and only
  // then may the answer come. Opening the gate first could end the timing at 0 ms and log nothing.
  const auto outcome = await<MicroblogInfo>([&](auto success, auto failure) {
    service->getMicroBlogDetail("secret-id", 3, 4, success, failure);
    time.advance(std::chrono::milliseconds(1000));
    answered.open();
  });
  ASSERT_TRUE(outcome.result);
  const std::string all = log.all();
  EXPECT_NE(all.find("微博-获取微博详情接口: url = " + server.baseUrl() +
                     "/v0.1/microblogs/${microblog_id}?vorgId=${vorgId}&orgId=${orgId}, 耗时: 1000ms"),
            std::string::npos)
      << all;
  // The id is in both the request path and the answer body, so this covers every captured message,
  // not just the performance line.
  EXPECT_EQ(all.find("secret-id"), std::string::npos) << all;
}

// The host is settled when a request is made. The first goes to production, which is the fixture's
// server, and the switch right after it must not redirect it.
TEST_F(MicroblogRequestFrameTest, AnEnvironmentSwitchReachesTheNextRequestOnly) {
  LoopbackHttpServer other;
  // Starts from the current settings and replaces only the customer host, so the other
  // environments keep pointing at the fixture's server.
  MicroblogServiceHosts hosts = MicroblogServiceManager::serviceHosts();
  hosts.customer = other.baseUrl() + "/";
  MicroblogServiceManager::setServiceHosts(hosts);
  server.respond("GET", "/v0.1/microblogs/a", 200, R"({"id": "a"})");
  other.respond("GET", "/v0.1/microblogs/b", 200, R"({"id": "b"})");
  const auto service = MicroblogServiceManager::currentManager()->microblogService();

  MicroblogServiceManager::changeMicroBlogEnvirenmentWithType(8);
  const auto first = await<MicroblogInfo>([&](auto success, auto failure) {
    service->getMicroBlogDetail("a", success, failure);
    MicroblogServiceManager::changeMicroBlogEnvirenmentWithType(16);  // the first is under way
  });
  const auto second = await<MicroblogInfo>(
      [&](auto success, auto failure) { service->getMicroBlogDetail("b", success, failure); });
  ASSERT_TRUE(first.result && second.result);
  EXPECT_EQ(first.result->microBlogID, "a");
  EXPECT_EQ(second.result->microBlogID, "b");
  // One request on each server also rules out a request sent to both.
  EXPECT_EQ(server.requestCount(), 1u);
  EXPECT_EQ(other.requestCount(), 1u);
}

// The microblog signs its own requests, wherever its host is: the signer knows no other host here.
TEST_F(MicroblogRequestFrameTest, RequestsAreSignedForTheMicroblogHostOnly) {
  uctest::signInTheSigner();
  LoopbackHttpServer moved;
  MicroblogServiceHosts hosts = MicroblogServiceManager::serviceHosts();
  hosts.customer = moved.baseUrl() + "/";
  MicroblogServiceManager::setServiceHosts(hosts);
  // 16 selects the customer host, which now is the moved server; the signer has to follow that
  // choice without being told of the host separately.
  MicroblogServiceManager::changeMicroBlogEnvirenmentWithType(16);
  moved.respond("GET", "/v0.1/microblogs/a", 200, R"({"id": "a"})");
  const auto service = MicroblogServiceManager::currentManager()->microblogService();
  ASSERT_TRUE(await<MicroblogInfo>([&](auto success, auto failure) {
                service->getMicroBlogDetail("a", success, failure);
              }).result);
  ASSERT_EQ(moved.requestCount(), 1u);
  EXPECT_NE(moved.requests().back().header("Authorization").find("access"), std::string::npos);

  // Back on the first host: the moved one is no longer the microblog's and is not signed for.
  MicroblogServiceManager::changeMicroBlogEnvirenmentWithType(8);
  server.respond("GET", "/v0.1/microblogs/b", 200, R"({"id": "b"})");
  ASSERT_TRUE(await<MicroblogInfo>([&](auto success, auto failure) {
                service->getMicroBlogDetail("b", success, failure);
              }).result);
  EXPECT_NE(server.requests().back().header("Authorization").find("access"), std::string::npos);
  EXPECT_FALSE(UCDelegateObject::singleton()->isServiceHost(moved.baseUrl() + "/v0.1/microblogs/a"));

  // Both are shared by the process; left in place, the signed-in state would reach the tests that
  // run afterwards.
  ZXUHTTPRequestHandlePool::sharedPool().removeAllHandlers();
  UCDelegateObject::resetForTesting();
}

}  // namespace
