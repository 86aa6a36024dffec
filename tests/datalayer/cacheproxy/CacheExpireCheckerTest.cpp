// The expiry task walking a proxy's list against a loopback server, its register, and the
// change-notice checker with its worker and notice tick.
#include <atomic>
#include <condition_variable>
#include <mutex>

#include "datalayer/cacheproxy/CacheProxyFixture.h"
#include "datalayer/cacheproxy/JWCacheExpireChecker.h"
#include "datalayer/cacheproxy/VXRCacheExpireCheckerTask.h"
#include "datalayer/cacheproxy/VXRCacheProxyInformChecker.h"
#include "datalayer/http/VXRWorkerThread.h"
#include "foundation/categories/ZXUStringEncrypt.h"
#include "platform/notify/NotificationCenter.h"
#include "support/RunMainUntil.h"

namespace {

using plat::Value;
using namespace std::chrono_literals;
using Task = VXRCacheExpireCheckerTask;

// What a task reported: the row count of each page and the completions, with a bounded wait.
struct Runs {
  std::mutex mutex;
  std::condition_variable changed;
  std::vector<int> pages;
  int completions = 0;

  std::shared_ptr<Task> task(std::shared_ptr<VXRCacheProxy> proxy) {
    return Task::initWithCacheProxy(
        std::move(proxy),
        [this](const VXRCacheProxyResult::Ptr& r) {
          const std::lock_guard lock(mutex);
          pages.push_back(r->count());
        },
        [this] {
          const std::lock_guard lock(mutex);
          ++completions;
          changed.notify_all();
        });
  }
  bool waitCompleted(int n) {
    std::unique_lock lock(mutex);
    return support::waitBounded(changed, lock, 10s, [&] { return completions >= n; });
  }
};

class CacheExpireCheckerTest : public CacheProxyTest {
 protected:
  void SetUp() override {
    CacheProxyTest::SetUp();
    // 45 rows served by offset and limit; the page at `failAt` answers 500.
    for (const char* method : {"GET", "POST"}) {
      server.route(method, "/items", [this](const LoopbackHttpRequest& req, LoopbackHttpResponse& res) {
        const int offset = std::stoi(req.param("offset"));
        const int limit = std::stoi(req.param("limit"));
        if (offset == failAt.load()) {
          res.status = 500;
          return;
        }
        Value items = Value::array({});
        for (int id = offset + 1; id <= std::min(45, offset + limit); ++id)
          items.push_back(Value::dictionary({{"id", id}}));
        res.contentType = "application/json";
        res.body = Value::dictionary({{"items", items}}).toJSON();
      });
    }
  }
  void TearDown() override {
    JWCacheExpireChecker::resetSharedInstance();
    for (const auto& proxy : made)
      stored(proxy);
    CacheProxyTest::TearDown();
  }
  std::shared_ptr<VXRCacheProxy> pagedProxy(std::int32_t pageSize, const VXRApi& api = {"test", "items"}) {
    auto proxy = track(listProxy("/items?limit=${__count}&offset=${__start}", api));
    proxy->setPageSize(pageSize);
    return proxy;
  }
  // Kept so that the test ends only after their answers are stored.
  std::shared_ptr<VXRCacheProxy> track(std::shared_ptr<VXRCacheProxy> proxy) {
    made.push_back(proxy);
    return proxy;
  }

  std::vector<std::shared_ptr<VXRCacheProxy>> made;

  std::atomic<int> failAt{-1};
};

TEST_F(CacheExpireCheckerTest, AForcedRunWalksEveryPageAndCompletesOnce) {
  Runs runs;
  auto task = runs.task(pagedProxy(20));
  EXPECT_TRUE(task->trigger(Value(), true));
  EXPECT_EQ(runs.pages, (std::vector<int>{20, 20, 5}));
  EXPECT_EQ(runs.completions, 1);
  ASSERT_EQ(server.requestCount(), 3u);
  EXPECT_EQ(server.requests()[2].param("offset"), "40");

  // Run again without force: the valid cached pages answer, from the first one on.
  stored(task->cacheProxy());
  EXPECT_TRUE(task->trigger());
  EXPECT_EQ(runs.pages, (std::vector<int>{20, 20, 5, 20, 20, 5}));
  EXPECT_EQ(runs.completions, 2);
  EXPECT_EQ(server.requestCount(), 3u);

  // Forced again, with POST fields that reach the request.
  EXPECT_TRUE(task->trigger(Value::dictionary({{"scope", "all"}}), true));
  ASSERT_EQ(server.requestCount(), 6u);
  EXPECT_EQ(server.requests()[3].method, "POST");
  EXPECT_EQ(Value::fromJSON(server.requests()[3].body)["scope"].stringValue(), "all");
}

TEST_F(CacheExpireCheckerTest, ARunStopsAtAFailingPage) {
  failAt = 20;
  Runs runs;
  EXPECT_FALSE(runs.task(pagedProxy(20))->trigger(Value(), true));
  EXPECT_EQ(runs.pages, (std::vector<int>{20}));
  EXPECT_EQ(runs.completions, 0);

  failAt = 0;
  Runs none;
  EXPECT_FALSE(none.task(pagedProxy(20, {"test", "other"}))->trigger(Value(), true));
  EXPECT_TRUE(none.pages.empty());
  EXPECT_EQ(none.completions, 0);

  EXPECT_FALSE(Task(nullptr).trigger()) << "no proxy, nothing to run";
}

TEST_F(CacheExpireCheckerTest, OnePageRunsForADetailOrAnUnpagedList) {
  server.respond("GET", "/item", 200, R"({"id": 7})");
  Runs detail;
  EXPECT_TRUE(detail.task(track(detailProxy("/item")))->trigger(Value(), true));
  EXPECT_EQ(detail.pages.size(), 1u);
  EXPECT_EQ(detail.completions, 1);
  EXPECT_EQ(server.requestCount(), 1u);

  // Page size 0 asks for the whole list at once; the answer ends the run whatever its size.
  server.respond("GET", "/all", 200, R"({"items": [{"id": 1}, {"id": 2}]})");
  auto all = track(listProxy("/all", {"test", "all"}));
  all->setPageSize(0);
  Runs unpaged;
  EXPECT_TRUE(unpaged.task(all)->trigger(Value(), true));
  EXPECT_EQ(unpaged.pages, (std::vector<int>{2}));
  EXPECT_EQ(server.requestCount(), 2u);
}

TEST_F(CacheExpireCheckerTest, TheRegisterKeepsOneTaskPerApiAndStartsThoseThatAsk) {
  auto checker = JWCacheExpireChecker::sharedInstance();
  EXPECT_EQ(checker, JWCacheExpireChecker::sharedInstance());

  Runs first;
  Runs second;
  auto a = first.task(pagedProxy(20));
  auto b = second.task(pagedProxy(20));
  checker->registerTask(a);
  checker->registerTask(b, false);
  EXPECT_EQ(checker->taskCount(), 1u);
  EXPECT_EQ(checker->taskForApi({"test", "items"}), b);
  EXPECT_EQ(server.requestCount(), 0u) << "neither asked to run at start";

  // Asynchronously on a global queue.
  Runs async;
  auto c = async.task(pagedProxy(20, {"test", "async"}));
  c->setTriggerAtStart(true);
  checker->registerTask(c);
  ASSERT_TRUE(async.waitCompleted(1));
  EXPECT_EQ(async.pages, (std::vector<int>{20, 20, 5}));

  // In the checker's group on its own queue.
  Runs grouped;
  auto d = grouped.task(pagedProxy(20, {"test", "grouped"}));
  d->setTriggerAtStart(true);
  checker->registerTask(d, false);
  ASSERT_TRUE(checker->dispatchGroup().wait(10s));
  EXPECT_EQ(grouped.completions, 1);
  EXPECT_EQ(checker->taskCount(), 3u);
  EXPECT_EQ(checker->taskForApi({"test", "nothing"}), nullptr);

  // The cache-expiry notice is heard and changes nothing.
  plat::NotificationCenter::defaultCenter()->post(JWCacheExpireChecker::kCacheExpireNotification);
  EXPECT_EQ(checker->taskCount(), 3u);
}

class InformCheckerTest : public CacheProxyTest {
 protected:
  void SetUp() override {
    CacheProxyTest::SetUp();
    setReachable(true);
  }
  void TearDown() override {
    VXRWorkerThread::resetSharedInstance();
    VXRCacheProxyInformChecker::resetDaemonInstance();
    plat::RunLoop::runUntilIdle();
    CacheProxyTest::TearDown();
  }
};

TEST_F(InformCheckerTest, TheNoticeTickIsOneDetailEntryPerAddressSharedWithTheProxy) {
  const std::string url = server.baseUrl() + "/items";
  const auto db = VXRCacheProxyDb::currentCacheDb();
  VXRCacheProxyInformChecker checker(db, VXRHttpWrapper::wrapperWithUrl(url));
  EXPECT_EQ(checker.informRequestKey(), zxu_md5String16("serverInformTick:" + url));
  EXPECT_EQ(checker.informRequestKey().size(), 16u);
  EXPECT_EQ(checker.serverInformTick(), 0u);

  checker.saveServerInformTick(4'000'000'000u);
  EXPECT_EQ(checker.serverInformTick(), 4'000'000'000u);
  EXPECT_EQ(db->detailCacheField("api_ns", checker.informRequestKey()), "cache");
  EXPECT_EQ(db->detailCacheField("api_name", checker.informRequestKey()), "inform");
  EXPECT_EQ(db->detailCacheField("data", checker.informRequestKey()), "");

  // A proxy over the same address reads and writes the same entry; another address has its own.
  auto proxy = listProxy("/items");
  EXPECT_EQ(proxy->informRequestKey(), checker.informRequestKey());
  EXPECT_EQ(proxy->serverInformTick(), 4'000'000'000u);
  proxy->saveServerInformTick(7);
  EXPECT_EQ(checker.serverInformTick(), 7u);
  EXPECT_EQ(listProxy("/other")->serverInformTick(), 0u);

  VXRCacheProxyInformChecker anonymous;
  EXPECT_EQ(anonymous.informRequestKey(), zxu_md5String16("serverInformTick:(null)"));
  EXPECT_EQ(anonymous.serverInformTick(), 0u);
}

TEST_F(InformCheckerTest, TheDaemonClearsOldPagesAndStartsItsWorkerOnce) {
  const auto db = VXRCacheProxyDb::currentCacheDb();
  const VXRApi api("test", "items");
  const auto page = [](const char* seq) {
    return Value::dictionary({{"page", 0}, {"last_seq", seq}, {"expire", 600}, {"tick", 0}});
  };
  db->updateListCache("old", api, Value::array({Value::dictionary({{"id", 1}})}), Value(), page(""));
  time.advance(std::chrono::seconds(VXRCacheProxyDb::kTempCacheLifetime + 601));

  VXRCacheProxyInformChecker::daemonInstance();
  EXPECT_FALSE(db->existListRequest("old"));
  const auto worker = VXRWorkerThread::workerWithName(std::string(VXRCacheProxyInformChecker::kWorkerName));
  EXPECT_TRUE(worker->isExecuting());
  EXPECT_EQ(worker->timeInterval(), 1440);
  EXPECT_TRUE(worker->needNetWork());

  // Once per process: a second start clears nothing.
  db->updateListCache("later", api, Value::array({Value::dictionary({{"id", 2}})}), Value(), page(""));
  time.advance(std::chrono::seconds(VXRCacheProxyDb::kTempCacheLifetime + 601));
  VXRCacheProxyInformChecker::daemonInstance();
  EXPECT_TRUE(db->existListRequest("later"));

  // Notices go to the worker as jobs; it has no action of its own, so one is put in to watch.
  struct Seen : VXRIActionInterface {
    using VXRIActionInterface::doAction;
    Value doAction(const Value& job) override {
      const std::lock_guard lock(mutex);
      if (!job.isNull()) jobs.push_back(job);
      changed.notify_all();
      return Value();
    }
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<Value> jobs;
  };
  auto seen = std::make_shared<Seen>();
  ASSERT_TRUE(worker->waitUntilIdle(5s));
  worker->setJobEntryAction(seen);
  VXRCacheProxyInformChecker::notifyExpireInform(Value("forum"));
  std::unique_lock lock(seen->mutex);
  ASSERT_TRUE(support::waitBounded(seen->changed, lock, 10s, [&] { return !seen->jobs.empty(); }));
  EXPECT_EQ(seen->jobs.front().stringValue(), "forum");
}

}  // namespace
