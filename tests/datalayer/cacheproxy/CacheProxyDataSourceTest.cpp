// The cache-proxy data sources against a loopback server: the synchronous and listener
// retrieval matrix, paging hand-over, cached searches and the increment list.
#include <atomic>
#include <condition_variable>
#include <mutex>

#include "datalayer/VXRListMapResult.h"
#include "datalayer/cacheproxy/CacheProxyFixture.h"
#include "datalayer/cacheproxy/VXRCacheProxyDataSource.h"
#include "datalayer/cacheproxy/VXRCacheProxyIncrementDataSource.h"
#include "datalayer/cacheproxy/VXRCacheProxySearchDataSource.h"
#include "platform/dispatch/RunLoop.h"
#include "support/BadAnswers.h"
#include "support/RunMainUntil.h"
#include "support/StopOnExit.h"

namespace {

using plat::Value;
using namespace std::chrono_literals;
using R = VXRCacheProxyResult;
using DS = VXRCacheProxyDataSource;

// Each test scripts what a loopback path answers, seeds the cache through one data source, then
// changes the clock, the reachability or the answer and reads again, often through a second source
// on the same path. That second source shares only the cache store with the first, so what it
// finds there was really stored. Storage runs on the proxy's own queue, so stored() must come
// between a retrieval and a later read that expects the page in the cache. Rows are compared by
// their ids; a null result and an empty page both give {}, so tests that need the difference check
// the pointer too.
std::vector<long long> ids(const std::shared_ptr<VXRListMapResult>& result) {
  std::vector<long long> out;
  if (!result) return out;
  for (const auto& row : result->allItems())
    out.push_back(row["id"].integerValue());
  return out;
}

// What a listener saw, in order, with a bounded wait for "done".
struct Recorder {
  std::mutex mutex;
  std::condition_variable changed;
  std::vector<std::string> events;
  std::vector<std::shared_ptr<VXRListMapResult>> results;
  // Overwritten by each server callback, also with an empty error, so it describes the latest
  // server answer only.
  plat::Error lastError;
  bool finished = false;

  std::shared_ptr<VXRDataSourceListener> listener() {
    auto l = std::make_shared<VXRDataSourceListener>();
    l->onCacheDataRetrieve = [this](const auto&, const auto& result, bool expired, const Value&) {
      std::lock_guard lock(mutex);
      events.push_back(expired ? "cache expired" : "cache");
      results.push_back(result);
    };
    l->onServerDataRetrieve = [this](const auto&, const auto& result, const plat::Error& error) {
      std::lock_guard lock(mutex);
      // The error is tested first, so "server none" means neither an error nor a page, which is
      // what a source without a proxy reports.
      events.push_back(error ? "server error" : (result ? "server" : "server none"));
      results.push_back(result);
      lastError = error;
    };
    l->done = [this](const auto&) {
      std::lock_guard lock(mutex);
      events.push_back("done");
      finished = true;
      changed.notify_all();
    };
    return l;
  }
  // The flag stays set until it is read here, so a "done" that arrives before the call still
  // counts. Tests then read and clear the vectors without the mutex, which relies on "done" being
  // the last callback of a retrieval.
  bool waitDone() {
    std::unique_lock lock(mutex);
    const bool ok = support::waitBounded(changed, lock, 10s, [&] { return finished; });
    // Rearmed so that the same recorder can follow the next retrieval; the events stay until the
    // test clears them.
    finished = false;
    return ok;
  }
};

class CacheProxyDataSourceTest : public CacheProxyTest {
 protected:
  enum Answer { kFirst, kSecond, kGarbage, kNotModified, kFailure };
  // A list at `path` answering by the mode: rows [1] first, then [7, 8], unreadable text, 304, 500.
  std::shared_ptr<std::atomic<int>> serve(const std::string& path) {
    // Shared between the test and the handler, so a test can switch the answer between two
    // requests without registering the path again.
    auto mode = std::make_shared<std::atomic<int>>(kFirst);
    server.get(path, [mode](const auto&, auto& res) {
      res.contentType = "application/json";
      switch (mode->load()) {
        case kFirst:
          res.body = R"({"items": [{"id": 1}]})";
          break;
        case kSecond:
          res.body = R"({"items": [{"id": 7}, {"id": 8}]})";
          break;
        case kGarbage:
          res.body = "not json";
          break;
        case kNotModified:
          // Sent without a body, so rows in the result can only come from the page stored earlier.
          res.status = 304;
          break;
        default:
          res.status = 500;
          res.body = "oops";
      }
    });
    return mode;
  }
  std::shared_ptr<DS> dataSource(const std::string& path) { return DS::initWithCacheProxy(listProxy(path)); }
};

// Seeding stores row 1 and later good answers hold rows 7 and 8, so the ids alone tell whether a
// result came from the cache or the server. Two rows of the table differ only in the kind of
// failure: without force, an expired page stands in for an unreadable answer, but a 500 gives an
// error and no page.
TEST_F(CacheProxyDataSourceTest, SynchronousRetrievalMatrix) {
  enum Cache { kNone, kValid, kExpired };
  const struct {
    const char* name;
    Cache cache;
    bool reachable;
    int answer;
    bool force;
    // An empty list stands for a null result, not for an empty page.
    std::vector<long long> expected;
    bool error;
    std::size_t requests;  // after seeding
  } cases[] = {
      {"fresh from the server", kNone, true, kSecond, false, {7, 8}, false, 1},
      {"valid cache, no request", kValid, true, kSecond, false, {1}, false, 0},
      {"forced past a valid cache", kValid, true, kSecond, true, {7, 8}, false, 1},
      {"expired cache off-line", kExpired, false, kSecond, false, {1}, false, 0},
      {"nothing cached off-line", kNone, false, kSecond, false, {}, false, 0},
      {"expired cache refreshed", kExpired, true, kSecond, false, {7, 8}, false, 1},
      {"expired cache when the request fails", kExpired, true, kGarbage, false, {1}, false, 1},
      {"nothing cached when the request fails", kNone, true, kGarbage, false, {}, true, 1},
      {"forced, failing, valid cache", kValid, true, kGarbage, true, {1}, false, 1},
      {"forced, failing, expired cache", kExpired, true, kGarbage, true, {}, true, 1},
      {"not modified answers the cached page", kExpired, true, kNotModified, false, {1}, false, 1},
      {"server error", kExpired, true, kFailure, false, {}, true, 1},
  };
  int index = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A path per case gives each its own cache entry; on a shared path the page seeded by one case
    // would answer the next.
    const std::string path = "/m" + std::to_string(index++);
    auto mode = serve(path);
    if (c.cache != kNone) {
      auto seeder = dataSource(path);
      ASSERT_EQ(ids(seeder->retrieveData(true)), (std::vector<long long>{1}));
      stored(seeder->cacheProxy());
    }
    // One second past the default lifetime of 600 s. The clock is not turned back afterwards,
    // which does no harm because each later case seeds its own page at the new time.
    if (c.cache == kExpired) time.advance(601s);
    *mode = c.answer;
    // Changed only after seeding, which needs the server.
    setReachable(c.reachable);
    // Drops the seeding request, so the count checked below belongs to the retrieval under test.
    server.clearRequests();

    auto ds = dataSource(path);
    plat::Error error;
    auto result = ds->retrieveData(c.force, &error);
    stored(ds->cacheProxy());
    EXPECT_EQ(ids(result), c.expected);
    EXPECT_EQ(result == nullptr, c.expected.empty());
    EXPECT_EQ(static_cast<bool>(error), c.error);
    EXPECT_EQ(server.requestCount(), c.requests);
    // Reachability is shared by the whole process, and the next case may seed through a request.
    setReachable(true);
  }
}

TEST_F(CacheProxyDataSourceTest, AnAnswerHoldingNoListIsNoPage) {
  // A list of scalars is a page of empty rows, as a list of records of other members would be.
  std::vector<support::BadAnswer> cases;
  // Bodies that are arrays and reach the mapping are left out, because a bare array is accepted as
  // the list itself.
  for (const auto& c : support::answersOfNoShape())
    if (!(c.reachesTheMapping && c.body.starts_with("["))) cases.push_back(c);
  for (const char* body :
       {"{}", R"({"items": null})", R"({"items": {}})", R"({"items": {"a": 1}, "data": 7})"})
    cases.push_back({body, body});
  int index = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = "/bad" + std::to_string(index++);
    // The body is copied into the handler, since the route stays registered in the server after
    // the local vector of cases is gone.
    server.get(path, [body = c.body](const auto&, auto& res) {
      res.contentType = "application/json";
      res.body = body;
    });
    auto ds = dataSource(path);
    plat::Error error;
    EXPECT_EQ(ds->retrieveData(true, &error), nullptr);
    EXPECT_TRUE(error);
    stored(ds->cacheProxy());
  }
}

TEST_F(CacheProxyDataSourceTest, PagingIsHandedToTheProxyAndBoundPagesAreRead) {
  server.get("/paged", [](const auto& req, auto& res) {
    res.contentType = "application/json";
    // The first row's id repeats the page number that was sent, so the ids show which page the
    // proxy asked for; 100 is just a second row.
    res.body = R"({"items": [{"id": )" + req.param("page") + "}, {\"id\": 100}]}";
  });
  auto ds = dataSource("/paged?page=${__page}");
  // A size given as text works like a number: with size 2, the two rows answered fill the page,
  // which is why more can be loaded.
  ds->bindArgument("__count", Value("2"));
  ds->bindArgument("__page", Value(3));
  // A value that is neither text nor number leaves page 3 in place, so the request below still
  // sends page=3.
  ds->bindArgument("__page", Value::array({}));  // ignored
  auto page = ds->retrieveData(false);
  EXPECT_EQ(ds->page(), 3);
  EXPECT_EQ(ids(page), (std::vector<long long>{3, 100}));
  ASSERT_TRUE(ds->latestPage());
  EXPECT_TRUE(ds->latestPage()->canLoadMoreInCurrentSource()) << "exactly a page size of rows";
  stored(ds->cacheProxy());

  auto fresh = dataSource("/paged?page=${__page}");
  // With size 3 the same two rows are a short page, so the source expects nothing further.
  fresh->bindArgument("__count", Value(3));
  EXPECT_EQ(ids(fresh->retrieveData(true)), (std::vector<long long>{0, 100})) << "page 0 after construction";
  EXPECT_FALSE(fresh->latestPage()->canLoadMoreInCurrentSource()) << "one row short of the page size";
}

TEST_F(CacheProxyDataSourceTest, ListenerRetrievalsReportCacheServerAndDone) {
  auto mode = serve("/l");
  auto ds = dataSource("/l");
  Recorder rec;
  ds->retrieveDataWithListener(rec.listener(), false);
  ASSERT_TRUE(rec.waitDone());
  // Without this wait the second retrieval could run before the page is stored and would then go
  // to the server again.
  stored(ds->cacheProxy());
  EXPECT_EQ(rec.events, (std::vector<std::string>{"server", "done"}));

  // A valid cached first page: no request.
  ds->reset();
  rec.events.clear();
  rec.results.clear();
  ds->retrieveDataWithListener(rec.listener(), false);
  ASSERT_TRUE(rec.waitDone());
  EXPECT_EQ(rec.events, (std::vector<std::string>{"cache", "done"}));
  EXPECT_EQ(ids(rec.results[0]), (std::vector<long long>{1}));
  EXPECT_EQ(server.requestCount(), 1u);

  // Expired: the old page, then the fresh one after a reset.
  time.advance(601s);
  *mode = kSecond;
  // Puts the source back before its first page, so the next retrieval meets the expired first page
  // rather than a later one.
  ds->reset();
  rec.events.clear();
  rec.results.clear();
  ds->retrieveDataWithListener(rec.listener(), false);
  ASSERT_TRUE(rec.waitDone());
  stored(ds->cacheProxy());
  EXPECT_EQ(rec.events, (std::vector<std::string>{"cache expired", "server", "done"}));
  // Index 1 is the server's page; index 0 holds the expired page that was delivered before it.
  EXPECT_EQ(ids(rec.results[1]), (std::vector<long long>{7, 8}));
  EXPECT_EQ(ds->page(), -1) << "a fresh first page resets the data source";

  // A failing forced request reports its error.
  *mode = kFailure;
  rec.events.clear();
  // A valid page with rows 7 and 8 is stored at this point, yet forcing leaves the cache out, so
  // no "cache" event comes before the error.
  ds->retrieveDataWithListener(rec.listener(), true);
  ASSERT_TRUE(rec.waitDone());
  EXPECT_EQ(rec.events, (std::vector<std::string>{"server error", "done"}));
  EXPECT_TRUE(rec.lastError);

  // No proxy: nothing, no error, done.
  auto empty = DS::initWithCacheProxy(nullptr);
  rec.events.clear();
  empty->retrieveDataWithListener(rec.listener(), false);
  ASSERT_TRUE(rec.waitDone());
  EXPECT_EQ(rec.events, (std::vector<std::string>{"server none", "done"}));
  plat::Error error;
  EXPECT_EQ(empty->retrieveData(false, &error), nullptr);
  EXPECT_FALSE(error);
}

TEST_F(CacheProxyDataSourceTest, NextPageThroughAListenerComesFromTheCacheWhenStored) {
  server.get("/n", [](const auto& req, auto& res) {
    res.contentType = "application/json";
    res.body = R"({"items": [{"id": )" + req.param("page") + "}]}";
  });
  auto ds = dataSource("/n?page=${__page}");
  Recorder rec;
  // The source starts at page 0, so the next page is 1 although page 0 was never fetched; the
  // echoed id confirms it.
  ds->nextPageWithListener(rec.listener());  // proxy page 1, from the server
  ASSERT_TRUE(rec.waitDone());
  stored(ds->cacheProxy());
  EXPECT_EQ(rec.events, (std::vector<std::string>{"server", "done"}));
  EXPECT_EQ(ids(rec.results[0]), (std::vector<long long>{1}));

  auto again = dataSource("/n?page=${__page}");
  rec.events.clear();
  again->nextPageWithListener(rec.listener());
  ASSERT_TRUE(rec.waitDone());
  EXPECT_EQ(rec.events, (std::vector<std::string>{"cache", "done"}));
  // The count is still that of the first source, so the second one took page 1 from the store
  // alone.
  EXPECT_EQ(server.requestCount(), 1u);
}

TEST_F(CacheProxyDataSourceTest, AnExpiredPageServedWithCompletionWaitsForItsRefresh) {
  auto mode = serve("/r");
  auto seeder = dataSource("/r");
  seeder->retrieveData(true);
  stored(seeder->cacheProxy());
  time.advance(601s);
  *mode = kSecond;

  auto ds = dataSource("/r");
  int calls = 0;
  // In this form the first call delivers the first page. It is in the cache, so the completion
  // runs before the call returns and the count can be checked at once.
  ds->nextPageWithCompletion([&](const auto&) { ++calls; });
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(ds->cacheExpire());
  EXPECT_EQ(ids(ds->latestPage()), (std::vector<long long>{1}));
  // The refresh waits for the caller; the completion has answered its call once.
  ASSERT_TRUE(support::runMainUntil([&] { return ds->hasRefreshResult(); }));
  // Gives a wrongly repeated completion the chance to arrive before the count is checked again.
  plat::RunLoop::runUntilIdle();
  EXPECT_EQ(calls, 1);
  // Until this call the refreshed page is only held ready; taking it replaces the latest page and
  // clears the pending result.
  ds->useRefreshResult();
  EXPECT_FALSE(ds->hasRefreshResult());
  EXPECT_EQ(ids(ds->latestPage()), (std::vector<long long>{7, 8}));
  stored(ds->cacheProxy());
}

TEST_F(CacheProxyDataSourceTest, SearchesReadCachedRowsPageByPageWithBoundValues) {
  const VXRApi api("test", "search");
  Value::Array rows;
  // Ids run from 0 to 4, and only row 4 has the name with a quote and a semicolon in it.
  for (int i = 0; i < 5; ++i)
    rows.push_back(Value::dictionary({{"id", i}, {"name", i == 4 ? "it's; drop" : "n"}}));
  VXRCacheProxyDb::currentCacheDb()->updateListCache("key", api, Value(rows), Value(),
                                                     Value::dictionary({{"page", 0}, {"key_field", "id"}}));
  auto search = std::make_shared<VXRCacheProxySearchDataSource>(api, "id >= ${min}", false);
  // With min 1 the matching ids are 1 to 4, so pages of two give [1, 2] and then [3, 4].
  search->setPageSize(2);
  search->bindArgument("min", Value(1));
  Recorder rec;
  search->retrieveDataWithListener(rec.listener(), false);
  EXPECT_EQ(ids(search->latestPage()), (std::vector<long long>{1, 2}));
  EXPECT_TRUE(search->hasNextPage());
  // Repeating the same call without a reset moves on to the next page. Neither call is waited for,
  // since the listener has been served by the time it returns.
  search->retrieveDataWithListener(rec.listener(), false);
  EXPECT_EQ(ids(search->latestPage()), (std::vector<long long>{3, 4}));
  EXPECT_FALSE(search->latestPage()->canLoadMoreInCurrentSource()) << "searches carry no total";
  EXPECT_EQ(rec.events, (std::vector<std::string>{"cache", "done", "cache", "done"}));
  EXPECT_EQ(server.requestCount(), 0u);

  auto byName = std::make_shared<VXRCacheProxySearchDataSource>(api, "name = ${name}", false);
  byName->bindArgument("name", Value("it's; drop"));
  byName->nextPageWithCompletion(nullptr);
  EXPECT_EQ(ids(byName->latestPage()), (std::vector<long long>{4})) << "quotes stay a bound value";
}

TEST_F(CacheProxyDataSourceTest, TheIncrementListSynchronisesOnceAndDeliversItsOutcome) {
  // One page of changes, then nothing more.
  std::atomic<int> served{0};
  server.get("/inc", [&](const auto&, auto& res) {
    res.contentType = "application/json";
    res.body = served++ == 0 ? R"({"items": [{"id": 1}, {"id": 2}, {"id": 3}]})" : R"({"items": []})";
  });
  // Declared after the counter and so destroyed before it: the handler holds the counter by
  // reference, while the server is a fixture member and outlives the test body.
  const support::StopOnExit stopFirst(server);
  const VXRApi api("test", "inc");
  auto proxy = listProxy("/inc", api);
  proxy->setKeyField("id");
  proxy->setIncrementMode(true);
  // The source gets the same api as the proxy, because its pages are searched in the rows stored
  // under that api.
  auto inc = std::make_shared<VXRCacheProxyIncrementDataSource>(DS::initWithCacheProxy(proxy), api);
  // Three synchronised rows read in pages of two come back as [1, 2] and [3].
  inc->setPageSize(2);
  int calls = 0;
  inc->nextPageWithCompletion([&](const auto& source) {
    ++calls;
    EXPECT_EQ(source.get(), inc.get());
  });
  EXPECT_EQ(calls, 1);
  ASSERT_TRUE(inc->incrementOutcome());
  EXPECT_EQ(inc->incrementOutcome()->requestStat(), R::kStatIncrementDone);
  EXPECT_EQ(ids(inc->searchDs()->latestPage()), (std::vector<long long>{1, 2}));
  // Taken after the synchronisation, so the check below proves that the second page added no
  // request, however many the run itself needed.
  const auto requests = server.requestCount();
  inc->nextPageWithCompletion(nullptr);
  EXPECT_EQ(ids(inc->searchDs()->latestPage()), (std::vector<long long>{3}));
  EXPECT_EQ(server.requestCount(), requests) << "later pages only read the cache";
  EXPECT_EQ(ids(inc->allResult()), (std::vector<long long>{1, 2, 3}));

  auto failing = std::make_shared<VXRCacheProxyIncrementDataSource>(
      DS::initWithCacheProxy(VXRCacheProxyFactory::listCacheProxyWithHttpWrapper(
          VXRHttpWrapper::wrapperWithUrl(closedAddress()), VXRApi("test", "other"))),
      VXRApi("test", "other"));
  // Nothing listens on the address, so the run gets no answer at all; the outcome is still set,
  // with the code for a request that was not completed.
  failing->cacheProxyDs()->cacheProxy()->setIncrementMode(true);
  failing->nextPageWithCompletion(nullptr);
  ASSERT_TRUE(failing->incrementOutcome());
  EXPECT_EQ(failing->incrementOutcome()->requestStat(), R::kStatNotCompleted);
}

}  // namespace
