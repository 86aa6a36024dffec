// An increment run always ends: a server that ignores the paging parameters, or one that never
// stops answering rows, cannot keep the synchronisation asking for pages.
#include <atomic>

#include "datalayer/cacheproxy/CacheProxyFixture.h"
#include "support/StopOnExit.h"

namespace {

using R = VXRCacheProxyResult;

class IncrementBoundTest : public CacheProxyTest {
 protected:
  std::shared_ptr<VXRCacheProxy> incrementProxy(const std::string& path) {
    auto proxy = listProxy(path + "?ts=${__timestamp}", api);
    proxy->setApiParamNameForPage("page");
    proxy->setKeyField("id");
    proxy->setLastPageCondition(1);
    proxy->setIncrementMode(true);
    return proxy;
  }
  const VXRApi api{"test", "bounded"};
};

TEST_F(IncrementBoundTest, APageThatRepeatsTheOneBeforeEndsTheRun) {
  std::atomic<int> asked = 0;
  // Every page gets the same rows, whatever "page" says.
  server.get("/same", [&](const auto&, auto& res) {
    ++asked;
    res.contentType = "application/json";
    res.body = R"({"items": [{"id": 1}, {"id": 2}], "update_time": 50})";
  });
  const support::StopOnExit stopFirst(server);
  auto proxy = incrementProxy("/same");
  proxy->setPageSize(2);  // full pages: more follow by the end-of-list rule
  EXPECT_EQ(proxy->sendIncrementRequest()->requestStat(), R::kStatIncrementDone);
  EXPECT_EQ(asked.load(), 2);
  EXPECT_EQ(proxy->cachedTick(), "50") << "the list is complete";
  EXPECT_FALSE(proxy->isExpire());

  // A later forced run starts from that tick and ends the same way.
  asked = 0;
  proxy->setPage(0);
  proxy->setForceRequest(true);
  EXPECT_EQ(proxy->sendIncrementRequest()->requestStat(), R::kStatIncrementDone);
  EXPECT_EQ(asked.load(), 2);
}

TEST_F(IncrementBoundTest, ARunAsksForAtMostThePageLimit) {
  std::atomic<int> asked = 0;
  server.get("/endless", [&](const LoopbackHttpRequest& req, LoopbackHttpResponse& res) {
    ++asked;
    res.contentType = "application/json";
    res.body = R"({"items": [{"id": )" + std::to_string(std::stoll(req.param("page")) + 1) +
               R"(}], "update_time": 70})";
  });
  const support::StopOnExit stopFirst(server);
  // A tick stored before (by an earlier synchronisation): any non-empty page means more follow.
  {
    auto earlier = incrementProxy("/endless");
    earlier->generateUniqueKey();
    earlier->cacheDb()->updateListCache(
        earlier->uniqueKey(), api, plat::Value::array(), plat::Value::dictionary(),
        plat::Value::dictionary(
            {{"page", 0}, {"expire", 0}, {"tick", 10}, {"increment_mode", true}, {"key_field", "id"}}));
    earlier->cacheDb()->updateTick(10, earlier->uniqueKey());
  }
  auto proxy = incrementProxy("/endless");
  ASSERT_EQ(proxy->cachedTick(), "10");
  EXPECT_EQ(proxy->maxIncrementPages(), VXRCacheProxy::kMaxIncrementPages);
  proxy->setMaxIncrementPages(5);
  proxy->setForceRequest(true);
  EXPECT_EQ(proxy->sendIncrementRequest()->requestStat(), R::kStatIncrementDone);
  EXPECT_EQ(asked.load(), 5);
  EXPECT_TRUE(proxy->isExpire()) << "an unfinished run leaves the list expired";
  EXPECT_EQ(proxy->cachedTick(), "10") << "and its tick where the run started";
}

}  // namespace
