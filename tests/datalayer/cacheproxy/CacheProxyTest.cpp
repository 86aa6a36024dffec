// The cache proxy against a loopback server: request keys, cache decisions, the status table,
// storage of answers and increment runs.
#include <atomic>
#include <map>
#include <mutex>

#include "datalayer/cacheproxy/CacheProxyFixture.h"
#include "support/LogCapture.h"
#include "support/StopOnExit.h"

namespace {

using plat::Value;
using namespace std::chrono_literals;
using R = VXRCacheProxyResult;

// Runs single proxies, without a data source above them, against scripted answers. A request sets
// the unique key, and queryServer answers from the server while its rows are stored later on the
// proxy's queue, so tests call stored() before they look into the cache.
// sendRequestWithRefreshCallBack decides between the two: a valid page is returned alone, an
// expired one is returned at once and refreshed in the background if the network allows. Increment
// runs instead ask for page after page and remember a tick, from which the next run asks only for
// changes. The clock moves only when a test advances it, so expiry can be checked to the second.
std::vector<long long> ids(const R& result) {
  std::vector<long long> out;
  for (const auto& row : result.listData())
    out.push_back(row["id"].integerValue());
  return out;
}

TEST_F(CacheProxyTest, AllPagesOfAListShareOneKeyThatThePageSizeChanges) {
  auto proxy = listProxy("/items?limit=${__count}&offset=${__start}&ts=${__timestamp}");
  proxy->setApiParamNameForPage("p");
  proxy->setApiParamNameForStart("s");
  proxy->setApiParamNameForLastSeq("c");
  proxy->setApiParamNameForPageSize("n");
  // Sets everything that could enter the key on one proxy and generates the key anew, so two calls
  // differ only in their arguments.
  const auto keyFor = [&](std::int32_t page, std::int32_t size, std::string cursor) {
    proxy->setPage(page);
    proxy->setPageSize(size);
    proxy->setLastSeq(cursor);
    proxy->generateUniqueKey();
    return proxy->uniqueKey();
  };
  const std::string key = keyFor(0, 20, "");
  EXPECT_EQ(key.size(), 32u);
  // Another page and another cursor give the same key, which is what lets the store treat all
  // pages as one list; page and cursor are told apart beside the key.
  EXPECT_EQ(keyFor(3, 20, "x"), key);
  EXPECT_NE(keyFor(0, 10, ""), key);
  auto increment = listProxy("/items");
  increment->setApiParamNameForPageSize("n");
  increment->setIncrementMode(true);
  increment->setPageSize(10);
  increment->generateUniqueKey();
  const std::string incrementKey = increment->uniqueKey();
  increment->setPageSize(20);
  increment->generateUniqueKey();
  EXPECT_EQ(increment->uniqueKey(), incrementKey) << "increment lists leave the page-size field out";

  server.respond("GET", "/items", 200, R"({"items": []})");
  // The offset is page times size, here 3 * 10 = 30, and it is sent both through the placeholder
  // and under the name set for the start. The timestamp is 0 because no tick is stored.
  keyFor(3, 10, "x");
  proxy->queryServer();
  ASSERT_EQ(server.requestCount(), 1u);
  const auto request = server.requests().front();
  const std::map<std::string, std::string> expected = {
      {"limit", "10"}, {"offset", "30"}, {"ts", "0"}, {"p", "3"}, {"s", "30"}, {"c", "x"}, {"n", "10"}};
  for (const auto& [name, value] : expected)
    EXPECT_EQ(request.param(name), value) << name;

  // Detail keys cover the whole request except "_lastTick" and what a subclass leaves out.
  class NonceProxy : public VXRCacheProxyImpl {
    // What a subclass names here is left out of the key in addition to the built-in exception.
    std::vector<std::string> getIdentifierExceptKeys() override { return {"nonce"}; }
  };
  VXRCacheProxyFactory::registerCacheProxyClass<NonceProxy>("nonce");
  auto detail = VXRCacheProxyFactory::detailCacheProxyWithHttpWrapper(
      VXRHttpWrapper::wrapperWithUrl(server.baseUrl() + "/item"), VXRApi("test", "item"), "nonce");
  const auto detailKey = [&](const char* id, const char* nonce, const char* tick) {
    detail->httpClient()->addGet(id, "id");
    detail->httpClient()->addGet(nonce, "nonce");
    detail->httpClient()->addGet(tick, "_lastTick");
    detail->generateUniqueKey();
    return detail->uniqueKey();
  };
  // Nonce and tick both change between the two calls and the key stays; below, a changed id alone
  // gives another key.
  EXPECT_EQ(detailKey("1", "a", "5"), detailKey("1", "b", "6"));
  EXPECT_NE(detailKey("1", "a", "5"), detailKey("2", "a", "5"));
}

// The cases run in order on one proxy, so each expectation carries over what the earlier ones set:
// the dictionary leaves page 7 from the case before, and the array leaves size 25. The size of 100
// is the default.
TEST_F(CacheProxyTest, PageAndPageSizeBindingsTakeOnlyTextOrNumbers) {
  auto proxy = listProxy("/items");
  const struct {
    const char* name;
    Value value;
    std::int32_t page;
    std::int32_t pageSize;
  } cases[] = {{"__page", "4", 4, 100},
               {"__page", 7, 7, 100},
               {"__page", Value::dictionary({{"a", 1}}), 7, 100},
               {"__count", 25, 7, 25},
               {"__count", Value::array({1}), 7, 25}};
  for (const auto& c : cases) {
    proxy->bindArgument(c.name, c.value);
    EXPECT_EQ(proxy->page(), c.page) << c.name << " " << c.value;
    EXPECT_EQ(proxy->pageSize(), c.pageSize) << c.name << " " << c.value;
  }
}

TEST_F(CacheProxyTest, AValidPageIsAnsweredWithoutARequestEvenOffLine) {
  server.respond("GET", "/items", 200, R"({"items": [{"id": 1}, {"id": 2}], "global": {"total": 2}})");
  auto proxy = listProxy("/items");
  auto fresh = proxy->sendRequestWithRefreshCallBack(nullptr);
  EXPECT_EQ(fresh->requestStat(), R::kStatServer);
  stored(proxy);
  // Stores a second page, so that the check after the lifetime has passed can compare a later page
  // with the first.
  proxy->setPage(1);
  proxy->sendRequestWithRefreshCallBack(nullptr);
  stored(proxy);
  ASSERT_EQ(server.requestCount(), 2u);

  // With the network gone, only the store can answer page 0, and the request count must stay at 2.
  setReachable(false);
  proxy->setPage(0);
  auto cached = proxy->sendRequestWithRefreshCallBack(nullptr);
  EXPECT_EQ(cached->requestStat(), R::kStatCacheValid);
  EXPECT_EQ(ids(*cached), (std::vector<long long>{1, 2}));
  EXPECT_EQ(cached->getGlobalVar()["total"], Value(2)) << "the server's global part comes back with the page";
  EXPECT_EQ(server.requestCount(), 2u);

  time.advance(601s);
  // Both pages are 601 s old now, but only the first one is judged by its age.
  proxy->setPage(1);
  EXPECT_EQ(proxy->queryCache()->requestStat(), R::kStatCacheValid) << "later pages are always valid";
  proxy->setPage(0);
  EXPECT_EQ(proxy->queryCache()->requestStat(), R::kStatCacheExpired);
}

TEST_F(CacheProxyTest, AnExpiredPageOffLineIsAnsweredAsExpiredWithoutARefresh) {
  server.respond("GET", "/items", 200, R"({"items": [{"id": 1}]})");
  auto proxy = listProxy("/items");
  proxy->queryServer();
  stored(proxy);
  // Exactly the default lifetime, not a second more: a page already counts as expired when its age
  // reaches 600 s.
  time.advance(600s);
  setReachable(false);
  // The message looked for below is a verbose one, so the level is raised before the request is
  // sent; TearDown puts it back.
  logEverything();
  LogCapture log;

  int refreshes = 0;
  auto result = proxy->sendRequestWithRefreshCallBack([&](const auto&) { ++refreshes; });
  EXPECT_EQ(result->requestStat(), R::kStatCacheExpired);
  EXPECT_EQ(ids(*result), (std::vector<long long>{1}));
  // Runs whatever is queued for the main thread, so a refresh that was started by mistake would
  // show up in the count.
  plat::RunLoop::runUntilIdle();
  EXPECT_EQ(refreshes, 0);
  EXPECT_EQ(server.requestCount(), 1u);
  bool logged = false;
  for (const auto& line : log.lines())
    logged |= line.flag == ZXULogFlagVerbose && line.message == "network not available , skip refresh .";
  EXPECT_TRUE(logged);
}

TEST_F(CacheProxyTest, AnExpiredPageComesBackAtOnceAndTheServersAnswerAfterIt) {
  std::atomic<int> version{1};
  server.get("/items", [&](const auto&, auto& res) {
    res.contentType = "application/json";
    res.body = version == 1 ? R"({"items": [{"id": 1}]})" : R"({"items": [{"id": 7}, {"id": 8}]})";
  });
  // The handler reads the local version by reference, and the server, a fixture member, lives
  // longer than it; being declared later, this guard is destroyed first.
  const support::StopOnExit stopFirst(server);
  auto proxy = listProxy("/items");
  proxy->queryServer();
  stored(proxy);
  time.advance(601s);
  version = 2;

  std::vector<R::Ptr> refreshed;
  auto result = proxy->sendRequestWithRefreshCallBack([&](const auto& r) {
    EXPECT_TRUE(plat::isMainThread());
    refreshed.push_back(r);
  });
  EXPECT_EQ(result->requestStat(), R::kStatCacheExpired);
  EXPECT_EQ(ids(*result), (std::vector<long long>{1}));
  ASSERT_TRUE(support::runMainUntil([&] { return !refreshed.empty(); }));
  // The wait above ends with the first callback; draining the queue once more would reveal a
  // second one.
  plat::RunLoop::runUntilIdle();
  ASSERT_EQ(refreshed.size(), 1u);
  EXPECT_EQ(refreshed[0]->requestStat(), R::kStatServer);
  EXPECT_EQ(ids(*refreshed[0]), (std::vector<long long>{7, 8}));
  // The refreshed page reaches the callback independently of its storage, so the cache is read
  // only after the queue has drained.
  stored(proxy);
  auto cached = proxy->queryCache();
  EXPECT_EQ(cached->requestStat(), R::kStatCacheValid);
  EXPECT_EQ(ids(*cached), (std::vector<long long>{7, 8}));

  // A refresh whose answer cannot be read is silent.
  time.advance(601s);
  server.respond("GET", "/items", 200, "not json");
  refreshed.clear();
  result = proxy->sendRequestWithRefreshCallBack([&](const auto& r) { refreshed.push_back(r); });
  EXPECT_EQ(result->requestStat(), R::kStatCacheExpired);
  // The third request is the failing refresh, after the one that seeded the cache and the first
  // refresh.
  ASSERT_TRUE(server.waitForRequests(3));
  // An empty list proves silence only once the request has ended; checked earlier, it would be
  // empty just because the answer had not arrived yet.
  ASSERT_TRUE(support::runMainUntil([&] { return !proxy->httpClient()->isExecuting(); }));
  plat::RunLoop::runUntilIdle();
  EXPECT_TRUE(refreshed.empty());
}

// The error flag is separate from the code: 401, 403 and 409 are told by their code alone and
// carry no error, while 406, 500, 404 and a 200 without a list carry one. A 204 is a valid answer
// with no rows.
TEST_F(CacheProxyTest, ServerStatusesBecomeOutcomeCodes) {
  const struct {
    int status;
    const char* body;
    std::int32_t stat;
    const char* message;
    bool error;
    const char* asyncMessage;  // an asynchronous send keeps no body of a refused answer
  } cases[] = {
      {200, R"({"items": [{"id": 1}]})", R::kStatServer, "", false, ""},
      {204, "", R::kStatServer, "", false, ""},
      // A 200 without a list in it is no empty list.
      {200, "", R::kStatOther, "", true, ""},
      {200, "5", R::kStatOther, "", true, ""},
      {401, R"({"code": "x"})", R::kStatUnauthorized, "", false, ""},
      {403, "", R::kStatForbidden, "", false, ""},
      {406, R"({"Msg": "refused"})", R::kStatNotAcceptable, "refused", true, "unacceptable"},
      {406, "", R::kStatNotAcceptable, "unacceptable", true, "unacceptable"},
      {409, "", R::kStatConflict, "", false, ""},
      {500, "oops", R::kStatOther, "", true, ""},
      {404, R"({"code": "gone"})", R::kStatOther, "", true, ""},
  };
  // The distance of the case from the start of the table serves as its index, which keeps apart
  // the cases that share a status, such as the three with 200.
  for (const auto& c : cases) {
    // A path of its own per case: an answer kept from another case would answer it.
    const std::string path = "/status/" + std::to_string(c.status) + "/" + std::to_string(&c - cases);
    server.respond("GET", path, c.status, c.body);
    auto result = listProxy(path)->queryServer();
    EXPECT_EQ(result->requestStat(), c.stat) << c.status;
    EXPECT_EQ(result->message(), c.message) << c.status;
    EXPECT_EQ(static_cast<bool>(result->error()), c.error) << c.status;

    // The asynchronous form reads the same answer the same way.
    server.respond("GET", path + "/async", c.status, c.body);
    R::Ptr answered;
    // The proxy is a temporary that goes out of scope while its request may still be running, so
    // the answer must not depend on the caller keeping it.
    listProxy(path + "/async")->sendRequestWithCompletion([&](const R::Ptr& r) { answered = r; });
    ASSERT_TRUE(support::runMainUntil([&] { return answered != nullptr; })) << c.status;
    EXPECT_EQ(answered->requestStat(), c.stat) << "async " << c.status;
    EXPECT_EQ(answered->message(), c.asyncMessage) << "async " << c.status;
  }

  auto nowhere = VXRCacheProxyFactory::listCacheProxyWithHttpWrapper(
      VXRHttpWrapper::wrapperWithUrl(closedAddress()), VXRApi("test", "items"));
  auto failed = nowhere->queryServer();
  // No HTTP status exists here, so the outcome differs from the one for 500, and the message comes
  // with the failure rather than from a body.
  EXPECT_EQ(failed->requestStat(), R::kStatNotCompleted);
  EXPECT_TRUE(failed->error());
  EXPECT_FALSE(failed->message().empty());
  EXPECT_FALSE(failed->success());
}

TEST_F(CacheProxyTest, NotModifiedRenewsTheExpiryOfListsAndDetails) {
  std::atomic<int> status{200};
  const auto answer = [&](const char* body) {
    // The body pointer is a parameter of the outer lambda and is gone when that returns, so it is
    // copied; the status is a local of the test and is shared by reference, which lets one
    // assignment switch all routes.
    return [&, body](const auto&, auto& res) {
      res.status = status;
      res.contentType = "application/json";
      if (status == 200) res.body = body;
    };
  };
  server.get("/items", answer(R"({"items": [{"id": 1}]})"));
  server.get("/item", answer(R"({"id": 9, "name": "n"})"));
  auto list = listProxy("/items");
  auto detail = detailProxy("/item");
  for (auto& proxy : {list, detail}) {
    proxy->setExpire(60);
    EXPECT_EQ(proxy->queryServer()->requestStat(), R::kStatServer);
    stored(proxy);
  }
  // One second past the 60 s set above, which replace the default lifetime.
  time.advance(61s);
  status = 304;
  for (auto& proxy : {list, detail}) {
    proxy->generateUniqueKey();
    ASSERT_TRUE(proxy->isExpire());
    auto result = proxy->queryServer();
    EXPECT_EQ(result->requestStat(), R::kStatNotModified);
    // The answer brings no rows of its own; a caller that wants them reads the cache, whose page
    // is valid again.
    EXPECT_EQ(result->count(), 0);
    // Checked without stored() in between: the renewed expiry can already be seen when queryServer
    // returns.
    EXPECT_FALSE(proxy->isExpire());
  }
  EXPECT_EQ(detail->queryCache()->stringForField("name"), "n");

  // A "not modified" for an answer never stored confirms nothing: it fails and keeps nothing.
  server.get("/never", answer(""));
  // The status is still 304, so these proxies get "not modified" on their very first request, with
  // nothing in the store that it could renew.
  for (auto& proxy : {listProxy("/never"), detailProxy("/never")}) {
    auto result = proxy->queryServer();
    EXPECT_EQ(result->requestStat(), R::kStatOther);
    EXPECT_TRUE(result->error());
    EXPECT_FALSE(proxy->queryCache());
  }
}

TEST_F(CacheProxyTest, ABackgroundRefreshAnsweredNotModifiedRenewsTheExpiredPage) {
  std::atomic<int> status{200};
  server.get("/items", [&](const auto&, auto& res) {
    res.status = status;
    res.contentType = "application/json";
    if (status == 200) res.body = R"({"items": [{"id": 1}]})";
  });
  const support::StopOnExit stopFirst(server);
  auto proxy = listProxy("/items");
  proxy->queryServer();
  stored(proxy);
  time.advance(601s);
  status = 304;
  std::vector<R::Ptr> refreshed;
  EXPECT_EQ(
      proxy->sendRequestWithRefreshCallBack([&](const auto& r) { refreshed.push_back(r); })->requestStat(),
      R::kStatCacheExpired);
  ASSERT_TRUE(support::runMainUntil([&] { return !refreshed.empty(); }));
  EXPECT_EQ(refreshed[0]->requestStat(), R::kStatNotModified);
  // The cache is read right after the callback, so the renewal must be in place before the
  // callback runs, and the rows must be the old ones.
  auto cached = proxy->queryCache();
  EXPECT_EQ(cached->requestStat(), R::kStatCacheValid);
  EXPECT_EQ(ids(*cached), (std::vector<long long>{1}));
}

TEST_F(CacheProxyTest, FreshListAnswersAreReadAndStoredInOrder) {
  // The two pages come in different forms, an object with "items" and a bare array, and both must
  // be read as lists.
  server.get("/items", [](const auto& req, auto& res) {
    res.contentType = "application/json";
    res.body = req.param("page") == "0"
                   ? R"({"items": [{"id": 1, "a.b": 1}, 5, {"id": 42}], "update_time": 3})"
                   : R"([{"id": 50, "y": 2}])";
  });
  auto proxy = listProxy("/items");
  proxy->setApiParamNameForPage("page");
  proxy->setSortField("id");
  auto first = proxy->queryServer();
  ASSERT_EQ(first->count(), 3);
  // A dot in a field name is replaced by two underscores. The scalar 5 in the next row becomes an
  // empty row instead of being dropped, so the count stays 3.
  EXPECT_EQ(first->listData()[0], Value::dictionary({{"id", 1}, {"a__b", 1}}));
  EXPECT_EQ(first->listData()[1], Value::dictionary());
  // The sort field makes the "id" of the last row the cursor for the next page.
  EXPECT_EQ(first->lastSeq(), "42");

  proxy->setPage(1);
  proxy->setLastSeq("42");
  proxy->setSortField("");
  auto second = proxy->queryServer();
  EXPECT_EQ(second->listData()[0], Value::dictionary({{"id", 50}, {"y", 2}}));
  EXPECT_EQ(second->lastSeq(), "42") << "without a sort field the cursor passed in";

  // Page 1 was queued after page 0 and survives it; a new page 0 then drops it.
  stored(proxy);
  // A stored page is found by key, cursor and page number together, so page 1 is looked up under
  // the cursor "42" it was requested with.
  EXPECT_TRUE(proxy->cacheDb()->existListRequest(proxy->uniqueKey(), "42", 1));
  proxy->setPage(0);
  proxy->setLastSeq("");
  proxy->queryServer();
  stored(proxy);
  EXPECT_TRUE(proxy->cacheDb()->existListRequest(proxy->uniqueKey(), "", 0));
  // The key is the same for both pages, so this shows that storing a first page clears the later
  // ones, which belonged to the older state of the list.
  EXPECT_FALSE(proxy->cacheDb()->existListRequest(proxy->uniqueKey(), "42", 1));
}

TEST_F(CacheProxyTest, TheLifetimeIsCappedBeforeAnythingIsStored) {
  server.respond("GET", "/items", 200, R"({"items": [{"id": 1}]})");
  auto proxy = listProxy("/items");
  // One above the largest lifetime kept: 100000000 becomes 99999999, and the stored expiry is
  // worked out from the reduced value.
  proxy->setExpire(100000000);
  proxy->queryServer();
  EXPECT_EQ(proxy->expire(), 99999999u);
  stored(proxy);
  const auto expire = proxy->cacheDb()->listCacheField("expire", proxy->uniqueKey(), "", 0);
  ASSERT_TRUE(expire);
  // The two times can be compared exactly because the manual clock has not moved since the page
  // was stored.
  EXPECT_EQ(std::stoll(*expire), VXRCacheProxyDb::expireTime(99999999));
}

TEST_F(CacheProxyTest, DetailsAreStoredAndReadBack) {
  // The id is 2^53 + 1, which a double cannot hold; had it passed through one, it would come back
  // as 9007199254740992.
  server.respond("GET", "/item", 200, R"({"id": 9007199254740993, "name": "n"})");
  auto proxy = detailProxy("/item");
  // Names the member whose value the detail is stored under, which is how detailRow finds it by id
  // below.
  proxy->setKeyField("id");
  EXPECT_EQ(proxy->queryCache(), nullptr);
  auto fresh = proxy->queryServer();
  EXPECT_EQ(fresh->requestStat(), R::kStatServer);
  EXPECT_EQ(fresh->stringForField("name"), "n");
  stored(proxy);
  auto cached = proxy->queryCache();
  ASSERT_NE(cached, nullptr);
  EXPECT_EQ(cached->requestStat(), R::kStatCacheValid);
  EXPECT_EQ(cached->intForField("id"), 9007199254740993LL);
  // The stored text is the server's body unchanged, not a version written anew from the parsed
  // record.
  EXPECT_EQ(R::detailRow(9007199254740993LL, proxy->api())->rawData(),
            R"({"id": 9007199254740993, "name": "n"})");
  time.advance(600s);
  EXPECT_EQ(proxy->queryCache()->requestStat(), R::kStatCacheExpired);
}

TEST_F(CacheProxyTest, CallbackFormsAnswerFromTheCacheOrTheServer) {
  server.respond("GET", "/items", 200, R"({"items": [{"id": 1}]})");
  auto proxy = listProxy("/items");
  std::vector<R::Ptr> successes;
  std::vector<R::Ptr> failures;
  const auto onSuccess = [&](const R::Ptr& r) { successes.push_back(r); };
  const auto onFailure = [&](const R::Ptr& r) { failures.push_back(r); };
  proxy->sendRequestWithSuccess(onSuccess, onFailure);
  ASSERT_TRUE(support::runMainUntil([&] { return !successes.empty(); }));
  EXPECT_EQ(successes[0]->requestStat(), R::kStatServer);
  stored(proxy);

  std::vector<R::Ptr> all;
  proxy->sendRequestWithCompletion([&](const R::Ptr& r) { all.push_back(r); });
  // Checked before the main loop runs, so the completion must have been called inside the send;
  // draining the loop afterwards shows that no second answer follows.
  ASSERT_EQ(all.size(), 1u) << "a valid page at once";
  EXPECT_EQ(all[0]->requestStat(), R::kStatCacheValid);
  plat::RunLoop::runUntilIdle();
  EXPECT_EQ(all.size(), 1u);
  EXPECT_EQ(server.requestCount(), 1u);

  auto nowhere = VXRCacheProxyFactory::listCacheProxyWithHttpWrapper(
      VXRHttpWrapper::wrapperWithUrl(closedAddress()), VXRApi("test", "elsewhere"));
  nowhere->sendRequestWithSuccess(onSuccess, onFailure);
  ASSERT_TRUE(support::runMainUntil([&] { return !failures.empty(); }));
  EXPECT_EQ(failures[0]->requestStat(), R::kStatNotCompleted);
  // Both callbacks are shared with the first request, so an unchanged count shows that the failure
  // went to the failure callback only.
  EXPECT_EQ(successes.size(), 1u);
}

// An increment server: rows changed since "ts", page by page ("page"); `pages` answers by page
// index, a page missing from it fails with 500.
struct IncrementServer {
  std::mutex mutex;
  std::map<std::string, std::string> pages;
  std::vector<std::string> asked;  // "ts/page" of each request

  void install(LoopbackHttpServer& server) {
    server.get("/changes", [this](const LoopbackHttpRequest& req, LoopbackHttpResponse& res) {
      const std::lock_guard lock(mutex);
      // Logged before the page is looked up, so requests that end in a 500 are counted as well.
      asked.push_back(req.param("ts") + "/" + req.param("page"));
      const auto it = pages.find(req.param("page"));
      res.contentType = "application/json";
      if (it == pages.end()) {
        res.status = 500;
        return;
      }
      res.body = it->second;
    });
  }
  void set(std::map<std::string, std::string> answers) {
    const std::lock_guard lock(mutex);
    pages = std::move(answers);
    // The log starts anew with each script and so shows only the requests made since then.
    asked.clear();
  }
};

class CacheProxyIncrementTest : public CacheProxyTest {
 protected:
  void SetUp() override {
    CacheProxyTest::SetUp();
    changes.install(server);
  }
  // Every call makes a new proxy for the same request, so a tick or rows seen through a second one
  // come from the store and not from memory.
  std::shared_ptr<VXRCacheProxy> incrementProxy() {
    auto proxy = listProxy("/changes?ts=${__timestamp}", api);
    proxy->setApiParamNameForPage("page");
    proxy->setKeyField("id");
    proxy->setIncrementMode(true);
    return proxy;
  }
  std::vector<long long> storedIds(const std::shared_ptr<VXRCacheProxy>& proxy) {
    std::vector<long long> out;
    // The rows of a whole run are found under the empty cursor and page 0, whichever page brought
    // them. They are sorted so that checks do not depend on the stored order.
    for (const auto& row : proxy->cacheDb()->arrayOfListRequest(proxy->uniqueKey(), "", 0, api))
      out.push_back(row["id"].integerValue());
    std::sort(out.begin(), out.end());
    return out;
  }
  IncrementServer changes;
  const VXRApi api{"test", "changes"};
};

TEST_F(CacheProxyIncrementTest, AFirstSynchronisationWritesItsTickOnlyAfterItsLastPage) {
  // Only page 0 is scripted, so the run stores two rows and then fails with 500 on page 1.
  changes.set({{"0", R"({"items": [{"id": 1}, {"id": 2}], "update_time": 100})"}});
  auto proxy = incrementProxy();
  auto interrupted = proxy->sendIncrementRequest();
  EXPECT_EQ(interrupted->requestStat(), R::kStatOther) << "page 1 failed";
  EXPECT_TRUE(proxy->incrementInit());
  EXPECT_EQ(storedIds(proxy), (std::vector<long long>{1, 2})) << "pages before the failure stay";
  // A tick of 100 written now would make the next run ask only for later changes, and the rows of
  // page 1 would never arrive.
  EXPECT_EQ(proxy->cachedTick(), "0");
  EXPECT_TRUE(proxy->isExpire());

  changes.set({{"0", R"({"items": [{"id": 1}, {"id": 2}], "update_time": 100})"},
               {"1", R"({"items": [{"id": 3}], "update_time": 100})"},
               {"2", R"({"items": [], "update_time": 100})"}});
  // The interrupted run has moved the proxy past page 0; a complete synchronisation has to begin
  // there again.
  proxy->setPage(0);
  auto done = proxy->sendIncrementRequest();
  EXPECT_EQ(done->requestStat(), R::kStatIncrementDone);
  EXPECT_EQ(done->message(), "");
  EXPECT_EQ(changes.asked, (std::vector<std::string>{"0/0", "0/1", "0/2"})) << "no tick until the run ends";
  EXPECT_EQ(storedIds(proxy), (std::vector<long long>{1, 2, 3}));
  EXPECT_EQ(proxy->cachedTick(), "100");
  EXPECT_FALSE(proxy->isExpire());

  // Not expired and not forced: nothing is asked.
  changes.set({});
  // No page is scripted now, so any request would fail with 500; the good outcome already shows
  // that none was made.
  EXPECT_EQ(proxy->sendIncrementRequest()->requestStat(), R::kStatIncrementDone);
  EXPECT_TRUE(changes.asked.empty());
}

TEST_F(CacheProxyIncrementTest, LaterRunsAskFromTheStoredTickAndApplyDeletionsFirst) {
  changes.set({{"0", R"({"items": [{"id": 1}, {"id": 2}, {"id": 3}], "update_time": 100})"},
               {"1", R"({"items": [], "update_time": 100})"}});
  incrementProxy()->sendIncrementRequest();

  changes.set(
      {{"0", R"({"items": [{"id": 1, "v": "back"}, {"id": 4}], "delete_items": "1,2", "update_time": 200})"},
       {"1", R"({"items": [], "update_time": 200})"}});
  // A new proxy knows nothing of the first run, so the "100" it asks with was read from the store.
  auto proxy = incrementProxy();
  // The list was synchronised a moment ago and has not expired, so without force the run would end
  // without a request.
  proxy->setForceRequest(true);
  EXPECT_EQ(proxy->sendIncrementRequest()->requestStat(), R::kStatIncrementDone);
  EXPECT_EQ(changes.asked.front(), "100/0");
  // From 1, 2, 3 the deletions leave 3, and storing the changes then adds 1 and 4. In the opposite
  // order the returned row 1 would be lost, leaving 3 and 4.
  EXPECT_EQ(storedIds(proxy), (std::vector<long long>{1, 3, 4})) << "2 deleted; 1 deleted, then stored again";
  EXPECT_EQ(proxy->cachedTick(), "200");
}

TEST_F(CacheProxyIncrementTest, TheTickAwareRuleEndsOnShortPagesOnlyBeforeTheFirstTick) {
  auto proxy = incrementProxy();
  proxy->setPageSize(2);
  proxy->generateUniqueKey();
  // The page size is 2, so one row is a short page. Condition 0 ends on an empty page only.
  // Condition 1 also ends on a short page as long as no tick, or the tick 0, is stored; with tick
  // 7, one row means that more may follow.
  const struct {
    std::int64_t condition;
    const char* storedTick;  // nullptr: none stored
    std::int64_t rows;
    bool more;
  } cases[] = {{0, nullptr, 1, true}, {0, nullptr, 0, false}, {1, nullptr, 1, false}, {1, nullptr, 2, true},
               {1, "0", 1, false},    {1, "7", 1, true},      {1, "7", 0, false}};
  for (const auto& c : cases) {
    // The proxy and its key are the same for all cases, so a tick left by one would decide the
    // next.
    proxy->cacheDb()->deleteListCacheWithRequest(proxy->uniqueKey());
    if (c.storedTick) {
      // An empty first page creates the entry that the tick is then written to.
      proxy->cacheDb()->updateListCache(proxy->uniqueKey(), api, Value::array(), Value(),
                                        Value::dictionary({{"page", 0}}));
      proxy->cacheDb()->updateTick(std::stoll(c.storedTick), proxy->uniqueKey());
    }
    proxy->setLastPageCondition(c.condition);
    EXPECT_EQ(proxy->hasNextPage(c.rows), c.more)
        << c.condition << "/" << (c.storedTick ? c.storedTick : "-") << "/" << c.rows;
  }

  // A first run: the short page writes the tick, after which only the empty page ends the run.
  proxy->cacheDb()->deleteListCacheWithRequest(proxy->uniqueKey());
  proxy->setLastPageCondition(1);
  changes.set({{"0", R"({"items": [{"id": 1}, {"id": 2}], "update_time": 100})"},
               {"1", R"({"items": [{"id": 3}], "update_time": 100})"},
               {"2", R"({"items": [], "update_time": 100})"}});
  EXPECT_EQ(proxy->sendIncrementRequest()->requestStat(), R::kStatIncrementDone);
  // Page 0 is full with two rows, page 1 is short and completes the first synchronisation, and
  // page 2 is still asked because the tick is 100 by then.
  EXPECT_EQ(changes.asked.size(), 3u);
  EXPECT_EQ(proxy->cachedTick(), "100");
  EXPECT_FALSE(proxy->isExpire());
}

TEST_F(CacheProxyTest, TheFactoryMakesOnlyRegisteredClasses) {
  class Custom : public VXRCacheProxyImpl {
   public:
    std::string className() const override { return "Custom"; }
  };
  // Derives from the base class and overrides setParam to record what the factory passes in, which
  // is checked below.
  class Script : public VXRCacheProxy {
   public:
    std::string className() const override { return "Script"; }
    void setParam(const Value& value, const std::string& key) override { params[key] = value.stringValue(); }
    std::map<std::string, std::string> params;
  };
  const auto wrapper = VXRHttpWrapper::wrapperWithUrl(server.baseUrl() + "/items");
  const VXRApi api("test", "items");
  const auto make = [&](const std::string& id) {
    return VXRCacheProxyFactory::cacheProxyWithHttpWrapper(wrapper, api, id);
  };

  EXPECT_EQ(make("")->className(), "VXRCacheProxyImpl");
  // An id of this form asks for a script class, and with none set the result is null rather than
  // the default proxy.
  EXPECT_EQ(make("parser.js"), nullptr) << "no script class installed";
  VXRCacheProxyFactory::registerCacheProxyClass<Custom>("custom");
  VXRCacheProxyFactory::registerCacheProxyClass<Custom>("JWFoo");
  VXRCacheProxyFactory::setJsImplementClass([] { return std::make_shared<Script>(); });
  EXPECT_EQ(make("custom")->className(), "Custom");
  // An unregistered id yields a plain base proxy, not null and not the default implementation,
  // even though a class is registered as "JWFoo".
  EXPECT_EQ(make("a.b.Foo")->className(), "VXRCacheProxy") << "no class is made from a name in data";
  const auto script = make("parser.js");
  ASSERT_NE(script, nullptr);
  // The id itself is handed to the script proxy as its "js_parser" parameter.
  EXPECT_EQ(std::static_pointer_cast<Script>(script)->params["js_parser"], "parser.js");
  EXPECT_EQ(script->httpClient(), wrapper);
  // The lookup knows no class for the empty id; the default seen above is chosen by the method
  // that makes the proxy.
  EXPECT_EQ(VXRCacheProxyFactory::cacheProxyClassForId(""), nullptr);

  const auto detail = VXRCacheProxyFactory::detailCacheProxyWithHttpWrapper(wrapper, api);
  EXPECT_EQ(detail->cacheMode(), VXRCacheProxy::kDetailMode);
  EXPECT_EQ(detail->pageSize(), 100);
  EXPECT_EQ(detail->expire(), 600u);
  // The mode comes from the factory method that was called, also when the class is a registered
  // one.
  EXPECT_EQ(VXRCacheProxyFactory::listCacheProxyWithHttpWrapper(wrapper, api, "custom")->cacheMode(),
            VXRCacheProxy::kListMode);
}

}  // namespace
