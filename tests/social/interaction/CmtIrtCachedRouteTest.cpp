// The cached heat route and the cached counter pages over the cache database.

#include "social/interaction/CmtIrtFilterService.h"
#include "social/interaction/CmtIrtObjectCountDao.h"
#include "social/interaction/InteractionFixture.h"

namespace {

constexpr const char* kPage =
    R"({"count": 2, "finished": true, "items": [{"score": 9.5, "value": "p1"}, {"score": null, "value": "p2"}]})";

class CmtIrtCachedRouteTest : public InteractionTest {
 protected:
  void SetUp() override {
    InteractionTest::SetUp();
    server.respond("GET", "/v0.1/filters/FORUM/OBJECT", 200, kPage);
  }
  std::shared_ptr<CmtIrtFilterService> filter() {
    return std::dynamic_pointer_cast<CmtIrtFilterService>(manager->filterService());
  }
  // The cached route's first page, as the hot-post page asks for it.
  void askHeat(Outcome<CmtIrtHotList>& outcome, bool force, std::uint64_t orgId = 0,
               std::uint64_t vOrgId = 0) {
    manager->filterService()->getHotObjectList("FORUM", "OBJECT", 0, 0, 20, orgId, vOrgId, outcome.success(),
                                               outcome.failure(), force);
  }
  // Waits until the latest command's stored answers have been written.
  void stored() { storedLayer(filter()->filterDao()->hDaoCmd()->dao()->detailDataLayer()); }
};

TEST_F(CmtIrtCachedRouteTest, AForcedRequestAnswersOnceWithTheServersPageAndStoresIt) {
  Outcome<CmtIrtHotList> first;
  askHeat(first, true);
  ASSERT_TRUE(first.wait());
  stored();
  plat::RunLoop::runUntilIdle();
  ASSERT_EQ(first.successes.size(), 1u);
  EXPECT_TRUE(first.failures.empty());
  EXPECT_EQ(first.successes[0].hotList.size(), 2u);
  EXPECT_EQ(first.successes[0].hotList[1].score, 0.0);
  EXPECT_TRUE(first.successes[0].isFinished);
  // The data layer binds the cached address in its own way: the template's order, "$" as it is.
  EXPECT_EQ(lastTarget(), "filters/FORUM/OBJECT?min_score=0&page=0&size=20&$count=true");

  // Without force the stored page answers and the server is not asked.
  Outcome<CmtIrtHotList> second;
  askHeat(second, false);
  ASSERT_TRUE(second.wait());
  plat::RunLoop::runUntilIdle();
  ASSERT_EQ(second.successes.size(), 1u);
  EXPECT_EQ(second.successes[0], first.successes[0]);
  EXPECT_EQ(server.requestCount(), 1u);
}

TEST_F(CmtIrtCachedRouteTest, BothOrganisationIdsGoStraightToTheServerAndStoreNothing) {
  Outcome<CmtIrtHotList> organised;
  askHeat(organised, false, 7, 9);
  ASSERT_TRUE(organised.wait());
  EXPECT_EQ(organised.successes.size(), 1u);
  EXPECT_EQ(lastTarget(), "filters/FORUM/OBJECT?%24count=true&min_score=0&orgId=7&page=0&size=20&vorgId=9");
  EXPECT_FALSE(filter()->filterDao()->hDaoCmd());

  // Nothing was stored, so the cached route asks the server.
  Outcome<CmtIrtHotList> cached;
  askHeat(cached, false);
  ASSERT_TRUE(cached.wait());
  EXPECT_EQ(cached.successes.size(), 1u);
  EXPECT_EQ(server.requestCount(), 2u);
}

TEST_F(CmtIrtCachedRouteTest, AReplacedCommandStillAnswersItsCaller) {
  Outcome<CmtIrtHotList> first;
  Outcome<CmtIrtHotList> second;
  askHeat(first, true);
  const auto firstCommand = filter()->filterDao()->hDaoCmd();
  askHeat(second, true);
  EXPECT_NE(filter()->filterDao()->hDaoCmd(), firstCommand);
  ASSERT_TRUE(first.wait());
  ASSERT_TRUE(second.wait());
  stored();
  plat::RunLoop::runUntilIdle();
  EXPECT_EQ(first.successes.size(), 1u);
  EXPECT_EQ(second.successes.size(), 1u);
}

TEST_F(CmtIrtCachedRouteTest, ACachedCallAfterASwitchGoesToTheNewBase) {
  LoopbackHttpServer other;
  other.respond("GET", "/v0.1/filters/FORUM/OBJECT", 200, kPage);
  CmtIrtEnvironment::setBaseAddressOfEnvironment(5, base(other));
  Outcome<CmtIrtHotList> before;
  askHeat(before, true);
  ASSERT_TRUE(before.wait());
  CmtIrtServiceManager::changeCmtIrtEnvironmentType(5);
  Outcome<CmtIrtHotList> after;
  askHeat(after, true);
  ASSERT_TRUE(after.wait());
  stored();
  EXPECT_EQ(server.requestCount(), 1u);
  EXPECT_EQ(other.requestCount(), 1u);
  EXPECT_EQ(after.successes.size(), 1u);
}

TEST_F(CmtIrtCachedRouteTest, AServerErrorReachesTheFailureBlock) {
  server.respond("GET", "/v0.1/filters/FORUM/OBJECT", 500, R"({"code": "CMTIRT/BROKEN"})");
  Outcome<CmtIrtHotList> outcome;
  askHeat(outcome, true);
  ASSERT_TRUE(outcome.wait());
  plat::RunLoop::runUntilIdle();
  EXPECT_TRUE(outcome.successes.empty());
  EXPECT_EQ(outcome.failures.size(), 1u);
}

TEST_F(CmtIrtCachedRouteTest, TheHeatCommandAlsoServesAListListener) {
  HotDaoCmd command;
  ListenerLog log;
  command.retrieveDataWithListener(log.list(),
                                   plat::Value::dictionary({{"biz_type", "FORUM"},
                                                            {"object_type", "OBJECT"},
                                                            {"min_score", 0},
                                                            {"page", 0},
                                                            {"size", 20},
                                                            {"$count", "true"}}),
                                   true);
  EXPECT_EQ(log.wait(), (std::vector<std::string>{"server", "done"}));
  ASSERT_EQ(log.lastRows.at(0).arrayItems().size(), 1u);
  EXPECT_EQ(log.lastRows.at(0).arrayItems().at(0)["count"], plat::Value(2));
}

TEST_F(CmtIrtCachedRouteTest, CounterPagesComeFromTheCurrentBase) {
  server.respond("GET", "/v0.1/counters/object/FORUM/OBJECT", 200,
                 R"({"count": 2, "items": [{"id": "p1", "praise": 1}, {"id": "p2", "praise": 2}]})");
  CmtIrtObjectCountCommand command;
  ListenerLog log;
  command.retrieveDataWithListener(
      log.list(),
      plat::Value::dictionary({{"biz_type", "FORUM"}, {"object_type", "OBJECT"}, {"$select", "praise"}}),
      true);
  EXPECT_EQ(log.wait(), (std::vector<std::string>{"server", "done"}));
  EXPECT_EQ(ids(log.lastRows.at(0)), "p1,p2");
  EXPECT_EQ(server.requests().back().path, "/v0.1/counters/object/FORUM/OBJECT");
  EXPECT_EQ(server.requests().back().param("$select"), "praise");
}

}  // namespace
