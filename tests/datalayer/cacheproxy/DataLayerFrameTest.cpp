// The data-layer frame: definitions to data sources, one binding for all data sources, and the
// three ways of retrieving (listener, ready block, synchronous).
#include <condition_variable>
#include <mutex>

#include "datalayer/VXRListMapDataSource.h"
#include "datalayer/VXRListMapResult.h"
#include "datalayer/cacheproxy/CacheProxyFixture.h"
#include "datalayer/cacheproxy/VXRCacheProxyDataSource.h"
#include "datalayer/cacheproxy/VXRCacheProxySearchDataSource.h"
#include "datalayer/cacheproxy/VXRDataLayerBase.h"
#include "datalayer/cacheproxy/VXRDataSourceFactory.h"
#include "datalayer/cacheproxy/VXRDbDataSource.h"
#include "support/LogCapture.h"
#include "support/RunMainUntil.h"

namespace {

using plat::Value;
using namespace std::chrono_literals;
using Factory = VXRDataSourceFactory;

Value dict(std::initializer_list<std::pair<const std::string, Value>> entries) {
  return Value::dictionary(entries);
}

Value rows(std::initializer_list<long long> ids) {
  Value::Array out;
  for (const long long id : ids)
    out.push_back(dict({{"id", id}}));
  return Value(std::move(out));
}

std::shared_ptr<VXRCacheProxy> proxyOf(const std::shared_ptr<VXRDataSourceBase>& source) {
  const auto proxySource = std::dynamic_pointer_cast<VXRCacheProxyDataSource>(source);
  return proxySource ? proxySource->cacheProxy() : nullptr;
}

class ScriptProxy : public VXRCacheProxy {
 public:
  std::string className() const override { return "ScriptProxy"; }
};

// A data source whose page arrives later, on another thread, when the test lets it.
class LateDataSource : public VXRDataSourceBase {
 public:
  void nextPageWithCompletion(Completion completion) override {
    std::lock_guard lock(mutex_);
    pending_ = std::move(completion);
  }
  void complete() {
    Completion completion;
    {
      std::lock_guard lock(mutex_);
      completion = pending_;
    }
    auto me = self();
    std::thread([completion, me] { completion(me); }).join();
  }

 private:
  std::mutex mutex_;
  Completion pending_;
};

class DataLayerFrameTest : public CacheProxyTest {
 protected:
  Value proxyDefine(const std::string& path, Value extra = Value::dictionary()) {
    Value define = dict({{"type", "cacheProxy"},
                         {"apiId", dict({{"ns", "test"}, {"name", "items"}})},
                         {"api", server.baseUrl() + path}});
    for (const auto& [key, value] : extra.dictionaryItems())
      define.set(key, value);
    return define;
  }
};

TEST_F(DataLayerFrameTest, CacheProxyDefinitionDefaults) {
  const auto source = Factory::buildDataSource(proxyDefine("/list"));
  const auto proxy = proxyOf(source);
  ASSERT_TRUE(proxy);
  EXPECT_EQ(proxy->className(), "VXRCacheProxyImpl");
  EXPECT_EQ(proxy->api(), VXRApi("test", "items"));
  EXPECT_EQ(proxy->expire(), 0u);
  EXPECT_EQ(proxy->cacheMode(), VXRCacheProxy::kListMode);
  EXPECT_EQ(proxy->lastPageCondition(), 1);
  EXPECT_FALSE(proxy->incrementMode());
  EXPECT_EQ(source->pageSize(), VXRDataSourceBase::kDefaultPageSize);
}

TEST_F(DataLayerFrameTest, CacheProxyDefinitionKeys) {
  const Value paging = dict({{"last_seq", "seq"}, {"page", "pg"}, {"page_size", 25}});
  {
    SCOPED_TRACE("request_field without increment is ignored");
    const auto proxy =
        proxyOf(Factory::buildDataSource(proxyDefine("/a", dict({{"request_field", paging}}))));
    ASSERT_TRUE(proxy);
    EXPECT_EQ(proxy->apiParamNameForPage(), "");
    EXPECT_EQ(proxy->apiParamNameForPageSize(), "");
    EXPECT_EQ(proxy->apiParamNameForLastSeq(), "");
  }
  {
    SCOPED_TRACE("increment with request_field, response_field and the rest");
    const auto source = Factory::buildDataSource(
        proxyDefine("/b", dict({{"increment", 1},
                                {"request_field", paging},
                                {"response_field", dict({{"key_field", "uid"}, {"sort_field", ""}})},
                                {"mode", "detail"},
                                {"expire", 86400},
                                {"lastPageCondition", 0},
                                {"pagesize", "20"}})));
    const auto proxy = proxyOf(source);
    ASSERT_TRUE(proxy);
    EXPECT_TRUE(proxy->incrementMode());
    EXPECT_EQ(proxy->apiParamNameForPage(), "pg");
    EXPECT_EQ(proxy->apiParamNameForPageSize(), "25");
    EXPECT_EQ(proxy->apiParamNameForLastSeq(), "seq");
    EXPECT_EQ(proxy->keyField(), "uid");
    EXPECT_EQ(proxy->sortField(), "");  // an empty name leaves the proxy default
    EXPECT_EQ(proxy->cacheMode(), VXRCacheProxy::kDetailMode);
    EXPECT_EQ(proxy->expire(), 86400u);
    EXPECT_EQ(proxy->lastPageCondition(), 0);
    EXPECT_EQ(source->pageSize(), 20);
  }
  {
    SCOPED_TRACE("an empty classId falls back to js_parser");
    VXRCacheProxyFactory::setJsImplementClass([] { return std::make_shared<ScriptProxy>(); });
    const auto proxy = proxyOf(
        Factory::buildDataSource(proxyDefine("/c", dict({{"classId", ""}, {"js_parser", "areas.js"}}))));
    ASSERT_TRUE(proxy);
    EXPECT_EQ(proxy->className(), "ScriptProxy");
  }
  {
    SCOPED_TRACE("a top-level page_size is not read");
    EXPECT_EQ(Factory::buildDataSource(proxyDefine("/d", dict({{"page_size", 20}})))->pageSize(),
              VXRDataSourceBase::kDefaultPageSize);
    for (const Value& bad : {Value(0), Value(-5), Value("many")})
      EXPECT_EQ(Factory::buildDataSource(proxyDefine("/e", dict({{"pagesize", bad}})))->pageSize(),
                VXRDataSourceBase::kDefaultPageSize);
  }
}

TEST_F(DataLayerFrameTest, CommonKeysAndKinds) {
  Factory::registerModelClass(std::make_shared<const ModelClass>(
      "Row", [](const Value& row, plat::Error*) { return Value(row["id"].integerValue() * 10); }));
  const auto list = Factory::buildDataSource(dict({{"type", "listMap"},
                                                   {"data", rows({1, 2})},
                                                   {"alias", dict({{"name", "title"}})},
                                                   {"action_field", dict({{"tap", "open"}})},
                                                   {"js_convertor", "convert.js"},
                                                   {"model_class", "Row"}}));
  ASSERT_TRUE(std::dynamic_pointer_cast<VXRListMapDataSource>(list));
  EXPECT_EQ(list->alias()["name"].stringValue(), "title");
  EXPECT_EQ(list->actionField()["tap"].stringValue(), "open");
  EXPECT_EQ(list->jsConvertorFile(), "convert.js");
  list->nextPageWithCompletion(nullptr);
  EXPECT_EQ(list->allModels().toJSON(), "[10,20]");

  EXPECT_FALSE(
      Factory::buildDataSource(dict({{"type", "listMap"}, {"model_class", "Nothing"}}))->modelClass());

  const auto db = std::dynamic_pointer_cast<VXRDbDataSource>(
      Factory::buildDataSource(dict({{"type", "db"}, {"sql", "SELECT 1 AS one"}, {"dbName", "other.db"}})));
  ASSERT_TRUE(db);
  EXPECT_EQ(db->sql(), "SELECT 1 AS one");
  EXPECT_TRUE(db->db());

  const auto search = std::dynamic_pointer_cast<VXRCacheProxySearchDataSource>(Factory::buildDataSource(dict(
      {{"type", "cacheSearch"}, {"apiId", dict({{"ns", "n"}, {"name", "a"}})}, {"member_private", true}})));
  ASSERT_TRUE(search);
  EXPECT_EQ(search->api(), VXRApi("n", "a"));
  EXPECT_EQ(search->wc(), "");
  EXPECT_TRUE(search->memberRestrict());

  for (const char* type : {"pendingRequest", "httpWrapper", "cacheRow", "custom", "DB"}) {
    SCOPED_TRACE(type);
    EXPECT_FALSE(Factory::buildDataSource(dict({{"type", type}})));
  }
  EXPECT_FALSE(Factory::buildDataSource(dict({})));
  EXPECT_FALSE(Factory::buildDataSource(Value("db")));
  Factory::resetModelClasses();
}

TEST_F(DataLayerFrameTest, AddingDataSources) {
  LogCapture log;
  const auto layer = VXRDataLayerBase::create();
  layer->addDataSource("base", dict({{"type", "listMap"}, {"data", rows({1})}}));
  layer->addDataSource("base", dict({{"type", "pendingRequest"}}));  // refused: the first stays
  layer->addDataSource("", dict({{"type", "listMap"}}));
  layer->addDataSourceList(
      dict({{"one", dict({{"type", "listMap"}})}, {"two", dict({{"type", "custom"}, {"name", "broken"}})}}));
  layer->addDataSourceList(Value("not a dictionary"));

  EXPECT_EQ(layer->dataSourceList().size(), 2u);
  EXPECT_TRUE(std::dynamic_pointer_cast<VXRListMapDataSource>(layer->dataSourceForName("base")));
  EXPECT_TRUE(layer->dataSourceForName("one"));
  EXPECT_FALSE(layer->dataSourceForName("two"));
  EXPECT_FALSE(layer->dataSourceForName(""));
  const std::string text = log.all();
  EXPECT_NE(text.find("invalid datasource define\n"), std::string::npos);
  EXPECT_NE(text.find("invalid datasource define for name 'broken'"), std::string::npos);

  // Page scripts reach the same two operations by selector.
  const auto other = std::make_shared<VXRListMapDataSource>();
  layer->performSelector("addDataSource", {}, Value(Value::Array{Value(other), Value("extra")}));
  EXPECT_EQ(layer->dataSourceForName("extra"), other);
  EXPECT_EQ(layer->performSelector("dataSourceForName:", {}, Value("extra")).as<VXRDataSourceBase>(), other);
  EXPECT_TRUE(layer->performSelector("dataSourceForName:", {}, Value("none")).isNull());
}

TEST_F(DataLayerFrameTest, ReadyBlockRunsOnceOnTheMainQueue) {
  const auto layer = VXRDataLayerBase::create();
  layer->addDataSource("a", dict({{"type", "listMap"}, {"data", rows({1})}}));
  layer->addDataSource("b", dict({{"type", "listMap"}, {"data", rows({2, 3})}}));
  int calls = 0;
  layer->retrieveDataAsyncWithReadyBlock([&] { ++calls; });
  EXPECT_EQ(calls, 0);  // never on the calling stack
  plat::RunLoop::runUntilIdle();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(layer->dataSourceForName("b")->result()->count(), 2);

  // Two data sources that complete later on other threads: once, after the last.
  const auto late = VXRDataLayerBase::create();
  const auto first = std::make_shared<LateDataSource>();
  const auto second = std::make_shared<LateDataSource>();
  late->setDataSource(first, "first");
  late->setDataSource(second, "second");
  int lateCalls = 0;
  late->retrieveDataAsyncWithReadyBlock([&] { ++lateCalls; });
  first->complete();
  plat::RunLoop::runUntilIdle();
  EXPECT_EQ(lateCalls, 0);
  second->complete();
  first->complete();  // a second completion of a source no longer pending changes nothing
  plat::RunLoop::runUntilIdle();
  EXPECT_EQ(lateCalls, 1);
}

TEST_F(DataLayerFrameTest, ReadyBlockCancelAndBase) {
  const auto layer = VXRDataLayerBase::create();
  layer->addDataSource("a", dict({{"type", "listMap"}, {"data", rows({1})}}));
  int calls = 0;
  layer->retrieveDataAsyncFromBaseWithReadyBlock([&] { ++calls; });  // there is no "base"
  plat::RunLoop::runUntilIdle();
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(layer->dataReadyBlock());

  layer->retrieveDataAsyncWithReadyBlock([&] { ++calls; });
  layer->cancel();  // the layer's own cancel does not suppress the block
  plat::RunLoop::runUntilIdle();
  EXPECT_EQ(calls, 1);

  layer->retrieveDataAsyncWithReadyBlock([&] { ++calls; });
  layer->setIsCancel(true);
  plat::RunLoop::runUntilIdle();
  EXPECT_EQ(calls, 1);

  // The block does not keep a layer alive, and a layer gone before its block runs is silent.
  auto gone = VXRDataLayerBase::create();
  gone->addDataSource("base", dict({{"type", "listMap"}, {"data", rows({1})}}));
  gone->retrieveDataAsyncFromBaseWithReadyBlock([&] { ++calls; });
  gone.reset();
  plat::RunLoop::runUntilIdle();
  EXPECT_EQ(calls, 1);
}

TEST_F(DataLayerFrameTest, SynchronousRetrievalAndFields) {
  const auto layer = VXRDataLayerBase::create();
  layer->setDataSource(std::make_shared<VXRDataSourceBase>(), "plain");
  plat::Error error;
  EXPECT_TRUE(layer->retrieveDataIsForceRequest(false, &error).empty());

  server.get("/rows", [](const LoopbackHttpRequest& req, LoopbackHttpResponse& res) {
    res.contentType = "application/json";
    res.body = R"({"items": [{"id": 1, "path": ")" + req.param("path") + R"("}]})";
  });
  layer->addDataSource("base", proxyDefine("/rows?path=${path}"));
  layer->bindArguments(dict({{"path", "a|b|"}}));
  const auto results = layer->retrieveDataIsForceRequest(false, &error);
  ASSERT_EQ(results.size(), 1u);
  ASSERT_TRUE(results.count("base"));
  EXPECT_FALSE(error);
  EXPECT_EQ(layer->valueForField("path", "base"), "a|b|");
  EXPECT_EQ(layer->pathForField("path", "base").toJSON(), R"(["a","b",""])");
  EXPECT_TRUE(layer->pathForField("missing", "base").isNull());
  EXPECT_EQ(layer->valueForField("path", "nowhere"), "");

  // A failing source reports through the shared error slot; the others still answer.
  layer->addDataSource("broken", proxyDefine("/missing"));
  layer->reset();
  plat::Error failure;
  const auto partial = layer->retrieveDataIsForceRequest(true, &failure);
  EXPECT_TRUE(partial.count("base"));
  EXPECT_FALSE(partial.count("broken"));
  EXPECT_TRUE(failure);
}

TEST_F(DataLayerFrameTest, ListenerRetrievalCopiesTheCallbacks) {
  server.get("/rows", [](const auto&, auto& res) {
    res.contentType = "application/json";
    res.body = R"({"items": [{"id": 5}]})";
  });
  const auto layer = VXRDataLayerBase::create();
  layer->addDataSource("base", proxyDefine("/rows", dict({{"expire", 600}})));

  std::mutex mutex;
  std::condition_variable changed;
  std::vector<std::string> events;
  auto listener = std::make_shared<VXRDataLayerListener>();
  listener->onCacheDataRetrieve = [&](const auto&, const auto&, bool expired, const Value&) {
    std::lock_guard lock(mutex);
    events.push_back(expired ? "cache expired" : "cache");
  };
  listener->onServerDataRetrieve = [&](const auto&, const auto& result, const plat::Error& error) {
    std::lock_guard lock(mutex);
    events.push_back(!error && result ? "server " + std::to_string(result->count()) : "server error");
  };
  listener->done = [&](const auto&) {
    std::lock_guard lock(mutex);
    events.push_back("done");
    changed.notify_all();
  };
  listener->allDone = [&] { events.push_back("allDone"); };
  const auto waitFor = [&](std::size_t count) {
    std::unique_lock lock(mutex);
    return support::waitBounded(changed, lock, 10s, [&] { return events.size() >= count; });
  };

  layer->retrieveDataWithListener(listener, false);
  ASSERT_TRUE(waitFor(2));
  stored(proxyOf(layer->dataSourceForName("base")));
  layer->reset();
  layer->retrieveDataWithListener(listener, false);
  ASSERT_TRUE(waitFor(4));
  std::lock_guard lock(mutex);
  EXPECT_EQ(events, (std::vector<std::string>{"server 1", "done", "cache", "done"}));
}

TEST_F(DataLayerFrameTest, OneRowOfAResultAsALayer) {
  const auto list = Factory::buildDataSource(dict({{"type", "listMap"}, {"data", rows({4, 5})}}));
  list->nextPageWithCompletion(nullptr);
  const auto row = VXRDataLayerBase::dataLayerAtIndex(*list->result(), 1);
  ASSERT_TRUE(row);
  EXPECT_EQ(row->valueForField("id", "base"), "5");
  const auto named = VXRDataLayerBase::dataLayerAtIndex(*list->result(), 0, "item");
  ASSERT_TRUE(named);
  EXPECT_EQ(named->valueForField("id", "item"), "4");
  EXPECT_FALSE(VXRDataLayerBase::dataLayerAtIndex(*list->result(), 2));
}

TEST_F(DataLayerFrameTest, TickOfTheFirstCacheProxy) {
  server.get("/inc", [](const auto&, auto& res) {
    res.contentType = "application/json";
    res.body = R"({"items": [{"id": 1}], "update_time": 42})";
  });
  const auto layer = VXRDataLayerBase::create();
  layer->addDataSource("base", proxyDefine("/inc?org=${org}", dict({{"increment", 1}, {"expire", 600}})));
  EXPECT_EQ(layer->tickWithParam(dict({{"org", "7"}})), std::nullopt);
  plat::Error error;
  layer->retrieveDataIsForceRequest(true, &error);
  EXPECT_EQ(layer->tickWithParam(dict({{"org", "7"}})), std::optional<std::string>("42"));
  EXPECT_EQ(layer->tickWithParam(dict({{"org", "8"}})), std::nullopt);  // another request key

  const auto plain = VXRDataLayerBase::create();
  plain->addDataSource("base", dict({{"type", "listMap"}}));
  EXPECT_EQ(plain->tickWithParam(dict({})), std::nullopt);
}

}  // namespace
