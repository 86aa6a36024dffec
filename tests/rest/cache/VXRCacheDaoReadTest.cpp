// Cache access objects against a loopback server: the listener sequences, next pages, argument
// precedence, synchronous reads and the reads of the cache store alone.
#include <atomic>

#include "rest/cache/CacheDaoFixture.h"

namespace {

using plat::Value;
using namespace std::chrono_literals;
using Events = std::vector<std::string>;

class CacheDaoReadTest : public CacheDaoTest {
 protected:
  void SetUp() override {
    CacheDaoTest::SetUp();
    server.get("/items", [this](const LoopbackHttpRequest& req, LoopbackHttpResponse& res) {
      if (failing) {
        res.status = 500;
        return;
      }
      const long long start = std::stoll(req.param("start"));
      const long long count = std::stoll(req.param("count"));
      std::string items;
      for (long long id = start + 1; id <= std::min<long long>(start + count, total); ++id)
        items += (items.empty() ? "" : ",") + std::string(R"({"id": )") + std::to_string(id + offset) + "}";
      res.contentType = "application/json";
      res.body =
          R"({"items": [)" + items + R"(], "global": {"total": )" + std::to_string(total.load()) + "}}";
    });
    server.get("/item", [this](const LoopbackHttpRequest& req, LoopbackHttpResponse& res) {
      if (failing) {
        res.status = 500;
        return;
      }
      res.contentType = "application/json";
      if (req.param("id") != "none") res.body = R"({"id": ")" + req.param("id") + R"(", "name": "thing"})";
    });
  }
  std::shared_ptr<ItemDao> dao() { return std::make_shared<ItemDao>(server.baseUrl()); }
  std::string lastParam(const std::string& name) { return server.requests().back().param(name); }

  std::atomic<bool> failing = false;
  std::atomic<long long> total = 5;
  std::atomic<long long> offset = 0;  // added to every id: a changed server list
  ListenerLog log;
};

TEST_F(CacheDaoReadTest, ListListenerSequences) {
  const auto items = dao();
  const Value args = Value::dictionary({{"org", "o"}});
  items->retrieveListDataWithListener(log.list(), args, false);
  EXPECT_EQ(log.wait(), (Events{"server", "done"})) << "nothing cached";
  EXPECT_EQ(ids(log.lastRows[0]), "1,2");
  storedLayer(items->listDataLayer());

  offset = 10;
  items->retrieveListDataWithListener(log.list(), args, false);
  EXPECT_EQ(log.wait(), (Events{"cache", "done"})) << "valid cache, no server callback";
  EXPECT_EQ(ids(log.lastRows[0]), "1,2");
  EXPECT_EQ(ids(items->modelList()), "1,2");

  time.advance(601s);
  items->retrieveListDataWithListener(log.list(), args, false);
  EXPECT_EQ(log.wait(), (Events{"cache expired", "server", "done"}));
  EXPECT_EQ(ids(log.lastRows[1]), "11,12");

  const std::size_t before = server.requests().size();
  items->retrieveListDataWithListener(log.list(), args, true);
  EXPECT_EQ(log.wait(), (Events{"server", "done"})) << "forced: no cache callback";
  EXPECT_EQ(server.requests().size(), before + 1);

  failing = true;
  time.advance(601s);
  items->retrieveListDataWithListener(log.list(), args, false);
  EXPECT_EQ(log.wait(), (Events{"cache expired", "error", "done"}));

  // A listener without done still gets its other callbacks.
  failing = false;
  items->retrieveListDataWithListener(log.list(false), args, true);
  ASSERT_TRUE(support::runMainUntil([&] {
    std::lock_guard lock(log.mutex);
    return !log.events.empty();
  }));
  std::lock_guard lock(log.mutex);
  EXPECT_EQ(log.events, (Events{"server"}));
}

TEST_F(CacheDaoReadTest, NextPagesHandOverEveryRowLoadedSoFar) {
  const auto items = dao();
  items->retrieveListDataWithListener(log.list(), Value::dictionary(), false);
  EXPECT_EQ(log.wait(), (Events{"server", "done"}));
  items->nextPageWithListener(log.list());
  EXPECT_EQ(log.wait(), (Events{"server", "done"}));
  EXPECT_EQ(ids(log.lastRows[0]), "1,2,3,4");
  EXPECT_EQ(lastParam("start"), "2");
  items->nextPageWithListener(log.list());
  EXPECT_EQ(log.wait(), (Events{"server", "done"}));
  EXPECT_EQ(ids(log.lastRows[0]), "1,2,3,4,5");

  // A second reader finds every page in the cache, and each one still ends with done.
  const auto again = dao();
  storedLayer(items->listDataLayer());
  const std::size_t before = server.requests().size();
  again->retrieveListDataWithListener(log.list(), Value::dictionary(), false);
  EXPECT_EQ(log.wait(), (Events{"cache", "done"}));
  again->nextPageWithListener(log.list());
  EXPECT_EQ(log.wait(), (Events{"cache", "done"}));
  EXPECT_EQ(ids(log.lastRows[0]), "1,2,3,4");
  EXPECT_EQ(server.requests().size(), before);
}

TEST_F(CacheDaoReadTest, ArgumentPrecedence) {
  const auto items = dao();
  items->own = Value::dictionary({{"id", "2"}, {"org", "own"}});
  plat::Error error;
  const Value item = items->get(Value::dictionary({{"id", "1"}}), ModelClass::undeclared(), &error);
  EXPECT_EQ(lastParam("id"), "2") << "a detail read binds the subclass's arguments last";
  EXPECT_EQ(item["id"].stringValue(), "2");
  EXPECT_FALSE(error);

  items->list(Value::dictionary({{"id", "1"}}), ModelClass::undeclared(), &error);
  EXPECT_EQ(lastParam("id"), "1") << "a list read binds the call's arguments last";
  EXPECT_EQ(lastParam("org"), "own");

  // Common arguments come first in a list read and are dropped by a null value; a layer that
  // received a name keeps it.
  VXRCacheDao::addCommonBindParam("org", Value("common"));
  const auto other = dao();
  other->list(Value::dictionary({{"id", "3"}}), ModelClass::undeclared(), &error);
  EXPECT_EQ(lastParam("org"), "common");
  items->list(Value::dictionary({{"id", "5"}}), ModelClass::undeclared(), &error);
  EXPECT_EQ(lastParam("org"), "own");
  VXRCacheDao::addCommonBindParam("org", Value());
  EXPECT_FALSE(VXRCacheDao::commonBindParams().asDictionary()->count("org"));
  other->list(Value::dictionary({{"id", "4"}}), ModelClass::undeclared(), &error);
  EXPECT_EQ(lastParam("org"), "common");
}

TEST_F(CacheDaoReadTest, SynchronousReads) {
  const auto items = dao();
  static const AnswerDeclaration idClass(ModelClass("Id", [](const Value& row, plat::Error* error) -> Value {
    if (!row["id"].isNumber() && !row["id"].isString()) {
      plat::setError(error, plat::Error("model", 9));
      return {};
    }
    return Value(row["id"].integerValue() * 100);
  }));
  plat::Error error;
  EXPECT_EQ(items->list(Value::dictionary(), idClass, &error).toJSON(), "[100,200]");
  EXPECT_EQ(ids(items->list(Value::dictionary(), ModelClass::undeclared(), &error)), "1,2");

  static const AnswerDeclaration refusing(ModelClass("No", [](const Value&, plat::Error* e) {
    plat::setError(e, plat::Error("model", 7));
    return Value();
  }));
  plat::Error mapping;
  EXPECT_TRUE(items->list(Value::dictionary(), refusing, &mapping).isNull());
  EXPECT_EQ(mapping.code, 7);

  EXPECT_EQ(items->get(Value::dictionary({{"id", "5"}}), idClass, &error).integerValue(), 500);
  EXPECT_EQ(items->get(Value::dictionary({{"id", "6"}}), idClass, &error).integerValue(), 600)
      << "each read answers its own item";
  plat::Error none;
  const Value empty = items->get(Value::dictionary({{"id", "none"}}), ModelClass::undeclared(), &none);
  EXPECT_TRUE(empty.isNull()) << empty.toJSON();
  EXPECT_FALSE(none) << "an empty detail is no error";

  failing = true;
  plat::Error failure;
  EXPECT_TRUE(dao()->list(Value::dictionary({{"org", "new"}}), ModelClass::undeclared(), &failure).isNull());
  EXPECT_TRUE(failure);
  plat::Error detailFailure;
  EXPECT_TRUE(
      items->get(Value::dictionary({{"id", "16"}}), ModelClass::undeclared(), &detailFailure, true).isNull());
  EXPECT_TRUE(detailFailure);
}

TEST_F(CacheDaoReadTest, DetailListener) {
  const auto items = dao();
  items->getModelWithListener(log.detail(), Value::dictionary({{"id", "8"}}), false);
  EXPECT_EQ(log.wait(), (Events{"server", "done"}));
  EXPECT_EQ(log.lastRows[0]["id"].stringValue(), "8");
  storedLayer(items->detailDataLayer());
  items->getModelWithListener(log.detail(), Value::dictionary({{"id", "8"}}), false);
  EXPECT_EQ(log.wait(), (Events{"cache", "done"}));
  EXPECT_EQ(log.lastRows[0]["name"].stringValue(), "thing");
  items->getModelWithListener(log.detail(), Value::dictionary({{"id", "7"}}), false);
  EXPECT_EQ(log.wait(), (Events{"server", "done"}));
  EXPECT_EQ(log.lastRows[0]["id"].stringValue(), "7");
  failing = true;
  items->getModelWithListener(log.detail(), Value::dictionary({{"id", "9"}}), true);
  EXPECT_EQ(log.wait(), (Events{"error", "done"}));
}

TEST_F(CacheDaoReadTest, SearchesCountsAndDeletionsUseTheCacheAlone) {
  const auto items = dao();
  plat::Error error;
  items->own = Value::dictionary({{"__count", 5}});
  ASSERT_EQ(ids(items->list(Value::dictionary(), ModelClass::undeclared(), &error)), "1,2,3,4,5");
  storedLayer(items->listDataLayer());
  server.clearRequests();

  EXPECT_EQ(items->searchCountForListCache(VXRSqlCondition("id > ?", {Value(2)})), 3);
  EXPECT_EQ(items->searchCountForListCache(VXRSqlCondition("id > ?", {Value(99)})), 0);
  // A value that looks like SQL stays a value.
  EXPECT_EQ(items->searchCountForListCache(VXRSqlCondition("id = ?", {Value("1 or 1=1")})), 0);
  EXPECT_EQ(ids(items->searchListCache(VXRSqlCondition("id >= ?", {Value(2)}), 1, 2)), "4,5");
  EXPECT_EQ(items->searchListField("max(id)", VXRSqlCondition("id < ?", {Value(4)})), "3");

  items->setObjectId("3");
  EXPECT_EQ(items->getFromListCache()["id"].stringValue(), "3");
  items->setObjectId("42");
  EXPECT_TRUE(items->getFromListCache().isNull());

  items->deleteListCache();
  EXPECT_EQ(items->searchCountForListCache(""), 0);
  items->deleteDetailCache();
  items->deleteInformCache();
  VXRCacheDao::deleteCache();
  EXPECT_TRUE(server.requests().empty()) << "searches and deletions never ask the server";
}

TEST_F(CacheDaoReadTest, AnAccessObjectWithoutDefinitionsAnswersErrors) {
  class Empty : public VXRCacheDao {};
  const auto empty = std::make_shared<Empty>();
  plat::Error error;
  EXPECT_TRUE(empty->list(Value::dictionary(), ModelClass::undeclared(), &error).isNull());
  EXPECT_TRUE(error);
  empty->nextPageWithListener(log.list());
  EXPECT_EQ(log.wait(), (Events{"error", "done"}));
  EXPECT_EQ(empty->searchCountForListCache(""), 0);
}

}  // namespace
