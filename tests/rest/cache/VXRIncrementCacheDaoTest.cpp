// Increment cache access objects: synchronisation and its tick, the first-finished rule, and
// reads that come from the cache alone.
#include <atomic>
#include <optional>

#include "datalayer/cacheproxy/VXRCacheProxySearchDataSource.h"
#include "rest/cache/CacheDaoFixture.h"
#include "rest/cache/VXRIncrementCacheDao.h"
#include "support/LogCapture.h"

namespace {

using plat::Value;
using Events = std::vector<std::string>;

// A list source in increment mode whose rows are keyed by id. Its address takes the organisation
// from ${org_id} and fills ts from ${__timestamp}, which the test server treats as the tick to
// start after.
class NodeListDao : public VXRIncrementCacheDao {
 public:
  explicit NodeListDao(std::string base, std::optional<int> pageSize = std::nullopt)
      : base_(std::move(base)), pageSize_(pageSize) {}
  Value listDataSourceDefine() const override {
    Value define =
        Value::dictionary({{"type", "cacheProxy"},
                           {"apiId", Value::dictionary({{"ns", "test"}, {"name", "nodes"}})},
                           {"mode", "list"},
                           {"increment", 1},
                           {"expire", 600},
                           {"request_field", Value::dictionary({{"page", "page"}})},
                           {"response_field", Value::dictionary({{"key_field", "id"}, {"sort_field", ""}})},
                           {"api", base_ + "/nodes?org=${org_id}&ts=${__timestamp}"}});
    // A page size goes in twice: as pagesize in the definition and as a limit in the address,
    // filled from ${__count}. The second set replaces the api given above.
    if (pageSize_) {
      define.set("pagesize", *pageSize_);
      define.set("api", base_ + "/nodes?org=${org_id}&ts=${__timestamp}&limit=${__count}");
    }
    return define;
  }
  // Every object binds the same realm, so tests that need separate synchronisation states vary
  // org_id instead.
  void bindParam(const DataLayerPtr& layer) override {
    layer->bindArguments(Value::dictionary({{"realm", "r"}}));
  }

 private:
  std::string base_;
  std::optional<int> pageSize_;
};

class IncrementCacheDaoTest : public CacheDaoTest {
 protected:
  void SetUp() override {
    CacheDaoTest::SetUp();
    // Plays a server that sends only what changed after ts. With nodes 1 and 2 at tick 100, ts=0
    // returns both and update_time 100, while ts=100 returns an empty list and the same
    // update_time. After change(3, 200), ts=100 returns node 3 alone and update_time 200.
    server.get("/nodes", [this](const LoopbackHttpRequest& req, LoopbackHttpResponse& res) {
      std::lock_guard lock(mutex);
      // Counted before the failure branch, so refused requests count too.
      ++asked;
      if (failing) {
        res.status = 500;
        return;
      }
      const long long since = std::stoll(req.param("ts"));
      std::string items;
      // Only page 0 holds rows; a later page comes back empty.
      if (req.param("page") == "0") {
        for (const auto& [id, changed] : nodes)
          if (changed > since)
            items += std::string(items.empty() ? "" : ",") + R"({"id": )" + std::to_string(id) + "}";
      }
      res.contentType = "application/json";
      // A tick of zero is left out of the answer altogether, not sent as 0.
      res.body = R"({"items": [)" + items + "]" +
                 (tick > 0 ? R"(, "update_time": )" + std::to_string(tick) : std::string()) + "}";
    });
  }
  // Node `id` changed at the server's tick `at`, which becomes the server's tick.
  void change(long long id, long long at) {
    std::lock_guard lock(mutex);
    nodes[id] = at;
    tick = at;
  }
  // A new object on every call, so what it knows of earlier exchanges has to come from storage.
  std::shared_ptr<NodeListDao> dao() { return std::make_shared<NodeListDao>(server.baseUrl()); }
  static Value org(long long id) { return Value::dictionary({{"org_id", id}}); }

  std::mutex mutex;
  std::map<long long, long long> nodes;
  long long tick = 0;
  bool failing = false;
  std::atomic<int> asked = 0;
  ListenerLog log;
};

// The steps build on each other: a first exchange, one without news, one with a new node, then a
// failed one. isTickChanged speaks of the latest exchange, and oldTick of the tick held before it.
TEST_F(IncrementCacheDaoTest, SynchronisationMovesTheTick) {
  const auto nodes = dao();
  EXPECT_TRUE(nodes->isTickChanged()) << "before any synchronisation";
  EXPECT_FALSE(nodes->isFirstIncrementFinished(org(1)));

  change(1, 100);
  change(2, 100);
  plat::Error error;
  EXPECT_TRUE(nodes->triggerSynchronize(org(1), &error));
  EXPECT_FALSE(error);
  EXPECT_TRUE(nodes->isTickChanged());
  EXPECT_EQ(nodes->oldTick(), std::nullopt);
  EXPECT_TRUE(nodes->isFirstIncrementFinished(org(1)));
  EXPECT_FALSE(nodes->isFirstIncrementFinished(org(2))) << "another organisation";
  EXPECT_EQ(nodes->searchCountForListCache(""), 2);

  EXPECT_TRUE(nodes->triggerSynchronize(org(1)));
  EXPECT_FALSE(nodes->isTickChanged()) << "no changes on the server";
  EXPECT_EQ(nodes->oldTick(), std::optional<std::string>("100"));

  change(3, 200);
  EXPECT_TRUE(nodes->triggerSynchronize(org(1)));
  EXPECT_TRUE(nodes->isTickChanged());
  // Node 3 joins the two rows already stored; the exchange does not replace them.
  EXPECT_EQ(nodes->searchCountForListCache(""), 3);

  // A failed exchange is reported, moves nothing and keeps the cached rows.
  failing = true;
  LogCapture logged;
  EXPECT_FALSE(nodes->triggerSynchronize(org(1), &error));
  EXPECT_TRUE(error);
  EXPECT_FALSE(nodes->isTickChanged());
  EXPECT_EQ(nodes->searchCountForListCache(""), 3);
  EXPECT_TRUE(nodes->isFirstIncrementFinished(org(1)));

  // So does a failed first synchronisation.
  const auto fresh = dao();
  EXPECT_FALSE(fresh->triggerSynchronize(org(5)));
  // A failed attempt turns this false, whereas the untried object at the top of the test answers
  // true.
  EXPECT_FALSE(fresh->isTickChanged());
  EXPECT_FALSE(fresh->isFirstIncrementFinished(org(5)));
}

TEST_F(IncrementCacheDaoTest, AFreshObjectFindsTheTickWhateverThePageSize) {
  change(1, 100);
  for (const int pageSize : {20, 100, 250}) {
    SCOPED_TRACE(pageSize);
    // Organisations 30, 110 and 260: one for each size, so no pass can find the tick an earlier
    // pass stored.
    const long long organisation = 10 + pageSize;
    ASSERT_TRUE(
        std::make_shared<NodeListDao>(server.baseUrl(), pageSize)->triggerSynchronize(org(organisation)));
    // This object has not synchronised itself, so it must recognise the exchange made by the one
    // above.
    const auto fresh = std::make_shared<NodeListDao>(server.baseUrl(), pageSize);
    EXPECT_TRUE(fresh->isFirstIncrementFinished(org(organisation)));
  }
}

TEST_F(IncrementCacheDaoTest, ATickOfZeroIsNoFinishedSynchronisation) {
  change(1, 0);  // the server sends no tick
  const auto nodes = dao();
  // The exchange itself succeeds, yet without update_time the organisation still counts as not
  // synchronised.
  EXPECT_TRUE(nodes->triggerSynchronize(org(1)));
  EXPECT_FALSE(nodes->isFirstIncrementFinished(org(1)));
}

TEST_F(IncrementCacheDaoTest, ReadsComeFromTheCacheAlone) {
  for (long long id = 1; id <= 5; ++id)
    change(id, 100);
  const auto nodes = dao();
  ASSERT_TRUE(nodes->triggerSynchronize(org(1)));
  // Taken after the synchronisation, so a request made by the reads below would show as a
  // difference.
  const int before = asked;
  // Five rows in pages of two: the first read gives 2, the next page brings the list to 4, and a
  // new read falls back to 2.
  nodes->getSearchDataSource()->setPageSize(2);

  nodes->retrieveListDataWithListener(log.list(), Value::dictionary(), true);
  {
    // Looked at before log.wait(), so the events must already be there when the call returns; a
    // delivery postponed to a later turn would fail here.
    std::lock_guard lock(log.mutex);
    EXPECT_EQ(log.events, (Events{"cache", "done"})) << "called before it returns";
  }
  EXPECT_EQ(log.wait(), (Events{"cache", "done"}));
  EXPECT_EQ(log.lastRows[0].size(), 2u);
  EXPECT_TRUE(log.global.isNull() || log.global.empty());

  nodes->nextPageWithListener(log.list());
  EXPECT_EQ(log.wait(), (Events{"cache", "done"}));
  EXPECT_EQ(log.lastRows[0].size(), 4u) << "both pages together";

  nodes->retrieveListDataWithListener(log.list(), Value::dictionary(), false);
  EXPECT_EQ(log.wait(), (Events{"cache", "done"}));
  EXPECT_EQ(log.lastRows[0].size(), 2u) << "a new read starts from the first page";
  EXPECT_EQ(asked.load(), before) << "never the server";

  LogCapture logged;
  plat::Error error;
  // The direct list calls do not read the cache: both return null and log a message.
  EXPECT_TRUE(nodes->list(Value::dictionary({{"org_id", 1}}), ModelClass::undeclared(), &error).isNull());
  EXPECT_TRUE(nodes->listWithParam(Value::dictionary(), true).isNull());
  EXPECT_NE(logged.all().find("无需实现"), std::string::npos);

  // The object id picks the cached row by its key field, for the direct get as well as for the
  // listener read.
  nodes->setObjectId("4");
  EXPECT_EQ(nodes->get()["id"].stringValue(), "4");
  nodes->getModelWithListener(log.detail(), Value::dictionary(), false);
  EXPECT_EQ(log.wait(), (Events{"cache", "done"}));
  EXPECT_EQ(log.lastRows[0]["id"].stringValue(), "4");
}

}  // namespace
