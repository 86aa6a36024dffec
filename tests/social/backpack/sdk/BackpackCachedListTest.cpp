#include <atomic>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "datalayer/cacheproxy/VXRDataLayerBase.h"
#include "social/backpack/sdk/BackpackDaos.h"
#include "social/backpack/sdk/BackpackFixture.h"
#include "social/backpack/sdk/BackpackJSON.h"
#include "social/backpack/sdk/BackpackServices.h"
#include "support/BadAnswers.h"
#include "support/StopOnExit.h"

namespace {

using plat::Value;

constexpr const char* kTypesPath = "/v0.3/c/itemtypes";

class BackpackCachedListTest : public BackpackTest {
 protected:
  void SetUp() override {
    BackpackTest::SetUp();
    serveTypes(0);
  }
  // A service holding `count` item types (ids 1..count), paged by "$offset" and "$limit".
  void serveTypes(int count, const std::string& title = "type") {
    server.get(
        kTypesPath, [this, count, title](const LoopbackHttpRequest& request, LoopbackHttpResponse& response) {
          const int offset = std::stoi("0" + request.param("$offset"));
          const int limit = std::stoi("0" + request.param("$limit"));
          {
            std::lock_guard lock(mutex);
            offsets.push_back(offset);
          }
          Value items = Value::array();
          for (int id = offset + 1; id <= count && id <= offset + limit; ++id)
            items.push_back(Value::dictionary({{"item_type_id", id}, {"title", title + std::to_string(id)}}));
          response.body = Value::dictionary({{"items", items}}).toJSON();
          response.contentType = "application/json";
        });
  }
  std::vector<int> askedOffsets() {
    std::lock_guard lock(mutex);
    return std::exchange(offsets, {});
  }

  std::mutex mutex;
  std::vector<int> offsets;
};

TEST_F(BackpackCachedListTest, FullLoadsPageByAHundredUntilAShortOrEmptyPage) {
  struct Case {
    int types;
    std::vector<int> offsets;
  } const cases[] = {{100, {0, 100}}, {250, {0, 100, 200}}, {0, {0}}};
  for (const auto& c : cases) {
    const auto service = offMain([] { return std::make_shared<BPItemTypeService>(); });
    serveTypes(c.types);
    askedOffsets();
    plat::Error error;
    const auto types = offMain([&] { return service->getItemTypeListWithForcedRequest(true, &error); });
    EXPECT_FALSE(error) << error;
    EXPECT_EQ(types.size(), static_cast<std::size_t>(c.types));
    EXPECT_EQ(askedOffsets(), c.offsets) << c.types << " types";
  }
}

TEST_F(BackpackCachedListTest, TypesAndSystemsRefuseAnAnswerOfAnotherShape) {
  const auto types = offMain([] { return std::make_shared<BPItemTypeService>(); });
  const auto systems = offMain([] { return std::make_shared<BPBusinessSystemService>(); });
  const struct {
    const char* name;
    const char* path;
    std::string good;
    std::function<bool(plat::Error*)> call;
  } clients[] = {
      {"item types", kTypesPath, R"({"items": [{"item_type_id": 1, "title": "cup"}]})",
       [&](plat::Error* e) { return !types->getItemTypeListWithForcedRequest(true, e).empty(); }},
      {"business systems", "/v0.3/m/sysbusinesses",
       R"({"items": [{"sys_business_id": 1, "business_name": "mall"}]})",
       [&](plat::Error* e) { return !systems->getBusinessSystemListWithForcedRequest(true, e).empty(); }},
  };
  for (const auto& client : clients) {
    SCOPED_TRACE(client.name);
    auto answers = support::answersUnlike(client.good);
    // A bare list is a page too, and an empty one the end of the list.
    std::erase_if(answers, [](const support::BadAnswer& bad) { return bad.body == "[]"; });
    for (const auto& bad : answers) {
      SCOPED_TRACE(bad.name);
      server.respond("GET", client.path, 200, bad.body);
      plat::Error error;
      const bool took = offMain([&] { return client.call(&error); });
      EXPECT_TRUE(!took && error) << bad.body;
    }
    server.respond("GET", client.path, 200, client.good);
    plat::Error error;
    EXPECT_TRUE(offMain([&] { return client.call(&error); })) << error;
  }
}

TEST_F(BackpackCachedListTest, CachedPagesAreKeptPerOffset) {
  serveTypes(250);
  const auto service = offMain([] { return std::make_shared<BPItemTypeService>(); });
  EXPECT_EQ(askedOffsets(), (std::vector<int>{0, 100, 200}));
  // Each page is stored off the thread that took its answer: the read from the cache waits for that.
  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [] { return support::nothingLeftToRun(); }));
  const auto again = offMain([&] { return service->getItemTypeListWithForcedRequest(false, nullptr); });
  EXPECT_EQ(again.size(), 250u);
  EXPECT_TRUE(askedOffsets().empty());
  EXPECT_NE(offMain([&] { return service->getItemTypeWithTypeId(250); }), nullptr);
}

TEST_F(BackpackCachedListTest, LookupsAskNothingForZeroAndReloadForcedForEveryUnknownId) {
  serveTypes(3);
  const auto service = offMain([] { return std::make_shared<BPItemTypeService>(); });
  EXPECT_EQ(askedOffsets(), std::vector<int>{0});

  EXPECT_EQ(offMain([&] { return service->getItemTypeWithTypeId(0); }), nullptr);
  const auto known = offMain([&] { return service->getItemTypeWithTypeId(2); });
  ASSERT_NE(known, nullptr);
  EXPECT_EQ(known->title, "type2");
  EXPECT_TRUE(askedOffsets().empty());

  // The cache is valid, so only a forced load reaches the server.
  EXPECT_EQ(offMain([&] { return service->getItemTypeWithTypeId(99); }), nullptr);
  EXPECT_EQ(askedOffsets(), std::vector<int>{0});
  EXPECT_EQ(offMain([&] { return service->getItemTypeWithTypeId(99); }), nullptr);
  EXPECT_EQ(askedOffsets(), std::vector<int>{0});
}

TEST_F(BackpackCachedListTest, CachedRowsAnswerFirstAlsoWhenExpiredAndTheRefreshReachesALaterCall) {
  serveTypes(2, "old");
  const auto service = offMain([] { return std::make_shared<BPItemTypeService>(); });
  storedLayer(std::make_shared<BPItemTypeDao>()->listDataLayer());
  serveTypes(2, "new");
  time.advance(std::chrono::seconds(BPCachedListDao::kExpireSeconds + 1));

  auto first = offMain([&] { return service->getItemTypeListWithGroupId(0, 0, 100, false, nullptr); });
  ASSERT_EQ(first.size(), 2u);
  EXPECT_EQ(first[0].title, "old1");
  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [&] { return requestsTo(kTypesPath) >= 2; }));
  std::vector<BPItemType> later;
  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [&] {
    later = offMain([&] { return service->getItemTypeListWithGroupId(0, 0, 100, false, nullptr); });
    return !later.empty() && later[0].title == "new1";
  }));
}

TEST_F(BackpackCachedListTest, AfterCleanCacheTheNextTypeServiceLoadsFromTheServer) {
  serveTypes(2);
  offMain([&] { return manager->itemTypeService(); });
  EXPECT_EQ(askedOffsets(), std::vector<int>{0});
  offMain([&] { return manager->itemTypeService(); });
  EXPECT_TRUE(askedOffsets().empty());

  manager->cleanCache();
  const auto fresh = offMain([&] { return manager->itemTypeService(); });
  EXPECT_EQ(askedOffsets(), std::vector<int>{0});  // forced past the still valid cache
  EXPECT_NE(offMain([&] { return fresh->getItemTypeWithTypeId(1); }), nullptr);
}

TEST_F(BackpackCachedListTest, TheDefinitionsNameTheCurrentBaseAndBindTheOrganisation) {
  BackpackManager::setOrgId(12345678901234ull);
  const std::string base = BackpackEnvironment::currentBaseAddress();
  struct Case {
    Value define;
    const char* name;
    const char* key;
    std::string url;
  } const cases[] = {
      {BPItemTypeDao().listDataSourceDefine(), "BPItemType", "item_type_id",
       base + "/c/itemtypes?item_group_id=${item_group_id}&updatetime=${updatetime}&orgId=${orgId}"
              "&$offset=${offset}&$limit=${limit}"},
      {BPBusinessSystemDao().listDataSourceDefine(), "BPBusinessSystem", "sys_business_id",
       base + "/m/sysbusinesses?&orgId=${orgId}&$offset=${offset}&$limit=${limit}"}};
  for (const auto& c : cases) {
    EXPECT_EQ(c.define["type"], Value("cacheProxy"));
    EXPECT_EQ(c.define["apiId"], Value::dictionary({{"ns", "BackpackSDK"}, {"name", c.name}}));
    EXPECT_EQ(c.define["mode"], Value("list"));
    EXPECT_EQ(c.define["increment"], Value(0));
    EXPECT_EQ(c.define["expire"], Value(7200));
    EXPECT_EQ(c.define["pagesize"], Value(15));
    EXPECT_EQ(c.define["response_field"], Value::dictionary({{"key_field", c.key}, {"sort_field", c.key}}));
    EXPECT_EQ(c.define["api"]["url"], Value(c.url));
  }

  // The organisation and the page reach the request.
  server.respond("GET", "/v0.3/m/sysbusinesses", 200,
                 R"({"items": [{"sys_business_id": 4, "business_name": "Shop"}]})");
  const auto system = offMain([] { return BPBusinessSystemService().getBusinessSystemWithId(4); });
  ASSERT_NE(system, nullptr);
  EXPECT_EQ(system->name, "Shop");
  EXPECT_EQ(server.requests().back().param("orgId"), "12345678901234");
  EXPECT_EQ(server.requests().back().param("$offset"), "0");
  EXPECT_EQ(server.requests().back().param("$limit"), "100");
}

TEST_F(BackpackCachedListTest, AServerThatRepeatsOnePageDoesNotKeepTheLoadGoing) {
  const auto service = offMain([] { return std::make_shared<BPItemTypeService>(); });
  server.get(kTypesPath, [this](const LoopbackHttpRequest&, LoopbackHttpResponse& response) {
    {
      std::lock_guard lock(mutex);
      offsets.push_back(0);
    }
    Value items = Value::array();
    for (int id = 1; id <= 100; ++id)
      items.push_back(Value::dictionary({{"item_type_id", id}}));
    response.body = Value::dictionary({{"items", items}}).toJSON();
    response.contentType = "application/json";
  });
  askedOffsets();
  const auto types = offMain([&] { return service->getItemTypeListWithForcedRequest(true, nullptr); });
  EXPECT_EQ(types.size(), 100u);
  EXPECT_EQ(askedOffsets().size(), 2u);
}

TEST_F(BackpackCachedListTest, AFirstTypeLoadThatWaitsHoldsUpNoOtherService) {
  std::atomic<bool> release{false};
  server.get(kTypesPath, [&](const LoopbackHttpRequest&, LoopbackHttpResponse& response) {
    support::runMainUntil(support::Pump::None, [&] { return release.load(); });
    response.body = R"({"items": [{"item_type_id": 8}]})";
    response.contentType = "application/json";
  });
  const support::StopOnExit stopFirst(server);
  std::atomic<bool> typesDone{false};
  std::thread typeReader([&] {
    manager->itemTypeService();
    typesDone = true;
  });
  const bool asked = support::runMainUntil(support::Pump::None, [&] { return requestsTo(kTypesPath) == 1; });
  server.respond("GET", "/v0.3/c/items/1/count", 200, R"({"count": 3})");
  const auto count = asked ? offMain([&] { return manager->itemService()->getMyItemCountWithTypeId(1); }) : 0;
  const bool waited = !typesDone.load();
  release = true;
  typeReader.join();
  EXPECT_TRUE(asked);
  EXPECT_EQ(count, 3u);
  EXPECT_TRUE(waited);
  EXPECT_NE(offMain([&] { return manager->itemTypeService()->getItemTypeWithTypeId(8); }), nullptr);
}

// A list whose data layer never calls back.
class SilentDao : public BPItemTypeDao {
 public:
  void retrieveListDataWithListener(VXRListDataRetrieveListenerPtr listener, const Value&, bool) override {
    kept = std::move(listener);
  }
  VXRListDataRetrieveListenerPtr kept;
};
class SilentTypeService : public BPItemTypeService {
 public:
  SilentTypeService() : BPItemTypeService(WithoutLoad{}) {}
  std::shared_ptr<BPCachedListDao> listDao() const override { return std::make_shared<SilentDao>(); }
};

// A list whose data layer says only that it is done.
class DoneOnlyDao : public BPItemTypeDao {
 public:
  void retrieveListDataWithListener(VXRListDataRetrieveListenerPtr listener, const Value&, bool) override {
    listener->done();
    listener->onServerDataRetrieve(Value::array({Value::dictionary({{"item_type_id", 1}})}),
                                   Value::dictionary());
  }
};
class DoneOnlyTypeService : public BPItemTypeService {
 public:
  DoneOnlyTypeService() : BPItemTypeService(WithoutLoad{}) {}
  std::shared_ptr<BPCachedListDao> listDao() const override { return std::make_shared<DoneOnlyDao>(); }
};

TEST_F(BackpackCachedListTest, TheFirstCallbackDecidesThePage) {
  plat::Error error;
  const auto rows =
      offMain([&] { return DoneOnlyTypeService().getItemTypeListWithGroupId(0, 0, 100, false, &error); });
  EXPECT_TRUE(rows.empty());
  EXPECT_FALSE(error);
}

// A list whose cache holds no rows, then whose server fails or which is done.
class EmptyCacheDao : public BPItemTypeDao {
 public:
  explicit EmptyCacheDao(bool serverFails) : serverFails_(serverFails) {}
  void retrieveListDataWithListener(VXRListDataRetrieveListenerPtr listener, const Value&, bool) override {
    listener->onCacheDataRetrieve(Value::array(), Value::dictionary(), true);
    if (serverFails_) listener->onError(plat::Error("NSURLErrorDomain", -1009, Value()));
    listener->done();
  }

 private:
  bool serverFails_;
};
class EmptyCacheTypeService : public BPItemTypeService {
 public:
  explicit EmptyCacheTypeService(bool serverFails)
      : BPItemTypeService(WithoutLoad{}), serverFails_(serverFails) {}
  std::shared_ptr<BPCachedListDao> listDao() const override {
    return std::make_shared<EmptyCacheDao>(serverFails_);
  }

 private:
  bool serverFails_;
};

TEST_F(BackpackCachedListTest, AnEmptyCacheLeavesTheAnswerToTheServer) {
  for (const bool serverFails : {true, false}) {
    SCOPED_TRACE(serverFails);
    plat::Error error;
    const auto rows = offMain([&] {
      return EmptyCacheTypeService(serverFails).getItemTypeListWithGroupId(0, 0, 100, false, &error);
    });
    EXPECT_TRUE(rows.empty());
    EXPECT_EQ(static_cast<bool>(error), serverFails) << "a failed read is not an empty list";
  }
}

TEST_F(BackpackCachedListTest, APageThatNeverAnswersFailsAfterTheBound) {
  SilentTypeService service;
  plat::Error error;
  std::atomic<bool> done{false};
  const std::size_t timersBefore = time.clock().pendingTimers();
  std::thread reader([&] {
    (void)service.getItemTypeListWithGroupId(4, 0, 100, true, &error);
    done = true;
  });
  // The reader is waiting once its bound is set on the clock; until that falls due it goes on.
  ASSERT_TRUE(support::runMainUntil(support::Pump::None,
                                    [&] { return time.clock().pendingTimers() > timersBefore; }));
  EXPECT_FALSE(done.load());
  time.advance(bp_cached::kPageWaitBound);
  EXPECT_TRUE(support::runMainUntil(support::Pump::None, [&] { return done.load(); }));
  reader.join();
  EXPECT_EQ(error.domain, bp_json::kErrorDomain) << error;
  EXPECT_EQ(error.code, bp_json::kErrorTimedOut);
}

TEST_F(BackpackCachedListTest, ConcurrentReadsAndEnvironmentChangesAreSafe) {
  serveTypes(5);
  BackpackEnvironment::setHostOfEnvironment(0, server.baseUrl());
  server.respond("GET", "/v0.3/c/items/.*", 200, R"({"count": 1})");
  std::atomic<int> finished{0};
  std::vector<std::thread> readers;
  for (int i = 0; i < 4; ++i) {
    readers.emplace_back([&, i] {
      for (int n = 0; n < 5; ++n) {
        if (i % 2 == 0)
          manager->itemTypeService()->getItemTypeWithTypeId(static_cast<std::uint64_t>(n % 5 + 1));
        else
          manager->itemService()->getMyItemCountWithTypeId(1);
      }
      ++finished;
    });
  }
  for (int n = 0; n < 200; ++n) {
    BackpackManager::setEnvironment(n % 2 == 0 ? 0 : BackpackEnvironment::kProduction);
    BackpackManager::setOrgId(static_cast<std::uint64_t>(n));
  }
  const bool inTime = support::runMainUntil(support::Pump::MainQueue, [&] { return finished.load() == 4; });
  for (auto& reader : readers)
    reader.join();
  EXPECT_TRUE(inTime);
  EXPECT_NE(manager->itemTypeService()->getItemTypeWithTypeId(3), nullptr);
}

}  // namespace
