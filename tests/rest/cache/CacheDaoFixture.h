#pragma once
// Cache access objects over a fresh cache database, a loopback server and the manual clock: an
// item list ("/items", paged by "start" and "count") and an item detail ("/item?id="), and a
// listener recorder with a bounded wait.

#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "datalayer/cacheproxy/CacheProxyFixture.h"
#include "datalayer/cacheproxy/VXRCacheProxyDataSource.h"
#include "datalayer/cacheproxy/VXRDataLayerBase.h"
#include "rest/cache/VXRCacheDao.h"
#include "support/RunMainUntil.h"

class ItemDao : public VXRCacheDao {
 public:
  explicit ItemDao(std::string base) : base_(std::move(base)) {}
  std::string className() const override { return "ItemDao"; }
  std::string resourceURI() const override { return base_ + "/items"; }
  plat::Value listDataSourceDefine() const override {
    return plat::Value::dictionary(
        {{"type", "cacheProxy"},
         {"apiId", plat::Value::dictionary({{"ns", "test"}, {"name", "items"}})},
         {"mode", "list"},
         {"expire", 600},
         {"pagesize", 2},
         {"response_field", plat::Value::dictionary({{"key_field", "id"}, {"sort_field", ""}})},
         {"api", base_ + "/items?start=${__start}&count=${__count}&id=${id}&org=${org}"}});
  }
  plat::Value detailDataSourceDefine() const override {
    return plat::Value::dictionary({{"type", "cacheProxy"},
                                    {"apiId", plat::Value::dictionary({{"ns", "test"}, {"name", "item"}})},
                                    {"mode", "detail"},
                                    {"expire", 600},
                                    {"api", base_ + "/item?id=${id}"}});
  }
  // The subclass's own arguments, bound in every read.
  void bindParam(const DataLayerPtr& layer) override { layer->bindArguments(own); }

  plat::Value own = plat::Value::dictionary();

 private:
  std::string base_;
};

// What a list or detail listener saw, in order.
struct ListenerLog {
  std::mutex mutex;
  std::condition_variable changed;
  std::vector<std::string> events;
  std::vector<plat::Value> rows;
  plat::Value global;
  bool finished = false;

  void add(std::string event, plat::Value value = {}) {
    std::lock_guard lock(mutex);
    events.push_back(std::move(event));
    rows.push_back(std::move(value));
  }
  VXRListDataRetrieveListenerPtr list(bool withDone = true) {
    auto l = std::make_shared<VXRListDataRetrieveListener>();
    l->onCacheDataRetrieve = [this](const plat::Value& r, const plat::Value& g, bool expired) {
      {
        std::lock_guard lock(mutex);
        global = g;
      }
      add(expired ? "cache expired" : "cache", r);
    };
    l->onServerDataRetrieve = [this](const plat::Value& r, const plat::Value&) { add("server", r); };
    l->onError = [this](const plat::Error&) { add("error"); };
    if (withDone) l->done = [this] { finish(); };
    return l;
  }
  VXRDataRetrieveListenerPtr detail() {
    auto l = std::make_shared<VXRDataRetrieveListener>();
    l->onCacheDataRetrieve = [this](const plat::Value& item, bool expired) {
      add(expired ? "cache expired" : "cache", item);
    };
    l->onServerDataRetrieve = [this](const plat::Value& item) { add("server", item); };
    l->onError = [this](const plat::Error&) { add("error"); };
    l->done = [this] { finish(); };
    return l;
  }
  void finish() {
    std::lock_guard lock(mutex);
    events.push_back("done");
    rows.emplace_back();
    finished = true;
    changed.notify_all();
  }
  // Waits (bounded) for done, then answers the events so far and starts a new record.
  std::vector<std::string> wait() {
    std::unique_lock lock(mutex);
    support::waitBounded(changed, lock, std::chrono::seconds(10), [&] { return finished; });
    finished = false;
    auto seen = std::move(events);
    events.clear();
    lastRows = std::move(rows);
    rows.clear();
    return seen;
  }
  std::vector<plat::Value> lastRows;
};

class CacheDaoTest : public CacheProxyTest {
 protected:
  void TearDown() override {
    VXRCacheDao::removeAllCommonBindParams();
    CacheProxyTest::TearDown();
  }
  // Waits until the storage of the layer's "base" answers queued so far has run.
  static void storedLayer(const std::shared_ptr<VXRDataLayerBase>& layer) {
    const auto source = std::dynamic_pointer_cast<VXRCacheProxyDataSource>(layer->dataSourceForName("base"));
    if (source) stored(source->cacheProxy());
  }
  static std::string ids(const plat::Value& rows) {
    std::string out;
    for (const auto& row : rows.arrayItems())
      out += (out.empty() ? "" : ",") + row["id"].stringValue();
    return out;
  }
};
