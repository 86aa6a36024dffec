// List results, the data-source base and the in-memory data sources.
#include <gtest/gtest.h>

#include "datalayer/VXRCombineDataSource.h"
#include "datalayer/VXRListMapDataSource.h"
#include "datalayer/VXRListMapResult.h"
#include "datalayer/VXRListMapResultFactoryDefault.h"
#include "foundation/ZXULog.h"
#include "foundation/orm/sqlite/Rows.h"
#include "support/LogCapture.h"

namespace {

using plat::Value;

Value row(std::initializer_list<std::pair<const std::string, Value>> fields) {
  return Value::dictionary(fields);
}

Value::Array idRows(int from, int to) {
  Value::Array rows;
  for (int id = from; id < to; ++id)
    rows.push_back(row({{"id", id}}));
  return rows;
}

std::vector<long long> ids(const VXRListMapResult& result) {
  std::vector<long long> out;
  for (const auto& item : result.allItems())
    out.push_back(item["id"].integerValue());
  return out;
}

TEST(VXRListMapResult, CursorMovesOverTheRowsAndStaysWithinThem) {
  VXRListMapResult result(idRows(0, 2));
  EXPECT_EQ(result.pointer(), -1);
  EXPECT_TRUE(result.resultDictionary().isNull());
  EXPECT_TRUE(result.next());
  EXPECT_TRUE(result.next());
  EXPECT_EQ(result.resultDictionary()["id"], Value(1));
  EXPECT_FALSE(result.next());
  EXPECT_FALSE(result.next());

  const struct {
    std::int64_t to;
    std::int64_t expected;
  } moves[] = {{5, 1}, {-3, 0}, {1, 1}, {0, 0}};
  for (const auto& move : moves) {
    result.moveTo(move.to);
    EXPECT_EQ(result.pointer(), move.expected) << "moveTo " << move.to;
  }

  EXPECT_TRUE(result.itemAtIndex(-1).isNull());
  EXPECT_EQ(result.itemAtIndex(1)["id"], Value(1));
  EXPECT_TRUE(result.itemAtIndex(2).isNull());

  VXRListMapResult fresh(idRows(0, 1));
  fresh.fixPointer();
  EXPECT_EQ(fresh.resultDictionary()["id"], Value(0));
}

TEST(VXRListMapResult, FieldsAreReadThroughAliasesAndConvertedToText) {
  VXRListMapResult result(Value::Array{row({{"name", "Ann"},
                                            {"count", 12},
                                            {"ratio", 0.5},
                                            {"flag", true},
                                            {"blank", " \n\t"},
                                            {"none", nullptr},
                                            {"tags", Value::array({"a"})},
                                            {"info", row({{"k", 1}})},
                                            {"big", Value(9007199254740993LL)}})});
  result.setAlias(row({{"title", "name"}}));
  EXPECT_EQ(result.stringForField("count"), "") << "not on a row yet";
  EXPECT_EQ(result.intForField("count"), 0);
  ASSERT_TRUE(result.next());

  const struct {
    const char* field;
    std::string expected;
  } cases[] = {
      {"title", "Ann"},
      {"name", "Ann"},
      {"count", "12"},
      {"ratio", "0.5"},
      {"flag", "1"},
      {"blank", ""},
      {"none", ""},
      {"missing", ""},
      {"tags", Value::array({"a"}).toJSON(true)},
      {"info", row({{"k", 1}}).toJSON(true)},
      {"big", "9007199254740993"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(result.stringForField(c.field), c.expected) << c.field;
  EXPECT_EQ(result.intForField("count"), 12);
  EXPECT_EQ(result.intForField("big"), 9007199254740993LL);
  EXPECT_EQ(result.getFieldAlias("title"), "name");
  EXPECT_EQ(result.getFieldAlias("count"), "count");
  EXPECT_EQ(result.nameForField("name"), "");
  EXPECT_TRUE(result.actionForField("name").isNull());
}

TEST(VXRListMapResult, CanLoadMoreFollowsDataSourcePageSizeAndPaging) {
  const struct {
    bool hasNextDataSource;
    std::int32_t pageSize;
    std::int32_t page;
    bool moreInSource;
    bool expected;
  } cases[] = {
      {true, 0, 3, false, true},     // a further data source always can
      {false, 0, -1, true, false},   // page size 0 never can
      {false, 20, -1, false, true},  // nothing loaded yet
      {false, 20, 2, true, true},    // the source has more
      {false, 20, 2, false, false},
  };
  for (const auto& c : cases) {
    VXRListMapResult result;
    result.setHasNextDataSource(c.hasNextDataSource);
    result.setPageSize(c.pageSize);
    result.setPage(c.page);
    result.setCanLoadMoreInCurrentSource(c.moreInSource);
    EXPECT_EQ(result.canLoadMore(), c.expected)
        << c.hasNextDataSource << "/" << c.pageSize << "/" << c.page << "/" << c.moreInSource;
  }
}

TEST(VXRListMapResult, AddingAPageAppendsItsRowsAndRecomputesWhetherTheSourceHasMore) {
  VXRListMapResult first(idRows(0, 10));
  first.setPageSize(10);
  first.setTotal(25);
  first.setAlias(row({{"a", "b"}}));
  auto all = VXRListMapResult::initWithDataResult(first);
  EXPECT_EQ(ids(*all).size(), 10u);
  EXPECT_TRUE(all->canLoadMoreInCurrentSource());  // (0 + 1) * 10 < 25
  EXPECT_EQ(all->alias(), first.alias());
  EXPECT_EQ(all->pointer(), -1);

  VXRListMapResult third(idRows(20, 25));
  third.setPage(2);
  all->addResult(third);
  EXPECT_EQ(all->count(), 15);
  EXPECT_EQ(all->page(), 2);
  EXPECT_FALSE(all->canLoadMoreInCurrentSource());  // (2 + 1) * 10 >= 25

  all->addResult(*all);
  EXPECT_EQ(all->count(), 30);
}

TEST(VXRListMapResult, RowsOfAQueryBecomeDictionaries) {
  sqlite::Rows rows({"id", "name"});
  rows.append({Value(1), Value("a")});
  rows.append({Value(2), Value()});
  const auto result = VXRListMapResultFactoryDefault().makeListResultWithDbResultSet(rows);
  ASSERT_EQ(result->count(), 2);
  EXPECT_EQ(result->itemAtIndex(0), row({{"id", 1}, {"name", "a"}}));
  EXPECT_EQ(result->itemAtIndex(1), row({{"id", 2}, {"name", nullptr}}));
  EXPECT_EQ(VXRListMapResultFactoryDefault().makeListResultWithMap(row({{"id", 1}})), nullptr);
}

TEST(VXRListMapResult, TheCurrentRowBecomesAOneRowDataSource) {
  VXRListMapResult result(idRows(0, 3));
  result.setJsConvertorFile("convert.js");
  const auto source = result.dataSourceAtIndex(2);
  ASSERT_NE(source, nullptr);
  EXPECT_EQ(source->jsConvertorFile(), "convert.js");
  ASSERT_NE(source->result(), nullptr);
  EXPECT_EQ(ids(*source->result()), (std::vector<long long>{2}));

  LogCapture log;
  VXRListMapResult empty;
  EXPECT_EQ(empty.makeDataSourceWithCurrentRecord(), nullptr);
  const auto lines = log.lines();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back().flag, ZXULogFlagError);
  EXPECT_EQ(lines.back().message, "No valid record to make datasource");
}

TEST(VXRDataSourceBase, StartsBeforeItsFirstPageAndBindsPlaceholders) {
  VXRDataSourceBase source;
  EXPECT_EQ(source.page(), -1);
  EXPECT_EQ(source.pageSize(), 100);
  EXPECT_EQ(source.result(), nullptr);
  EXPECT_TRUE(source.allModels().isNull());

  source.bindArguments(row({{"uid", 7}, {"gone", nullptr}}));
  source.bindArgument("uid", "8");
  EXPECT_EQ(source.bindParam(), row({{"${uid}", "8"}}));
  source.setPage(3);
  source.reset();
  EXPECT_EQ(source.page(), -1);
  EXPECT_EQ(source.bindParam(), row({{"${uid}", "8"}}));
}

struct Named : plat::Object {
  std::string name;
  static std::shared_ptr<Named> fromJSONDictionary(const Value& json, plat::Error* error) {
    if (!json["name"].isString()) {
      plat::setError(error, plat::Error("test", 1));
      return nullptr;
    }
    auto model = std::make_shared<Named>();
    model->name = *json["name"].asString();
    return model;
  }
};

TEST(VXRListMapDataSource, EveryPageIsTheWholeListAndAccumulatesAgain) {
  auto source = std::make_shared<VXRListMapDataSource>(
      Value::Array{row({{"name", "a"}}), row({{"name", "b"}}), row({{"name", "c"}})});
  source->setAlias(row({{"title", "name"}}));
  int completions = 0;
  source->nextPageWithCompletion([&](const auto& ds) {
    EXPECT_EQ(ds.get(), source.get());
    ++completions;
  });
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(source->page(), -1) << "the list's own counter does not move";
  auto all = source->result();
  ASSERT_NE(all, nullptr);
  EXPECT_EQ(all->page(), 0);
  EXPECT_EQ(all->pageSize(), 4);
  EXPECT_EQ(all->total(), 3);
  EXPECT_FALSE(all->canLoadMore());
  EXPECT_EQ(all->alias(), row({{"title", "name"}}));

  source->nextPageWithCompletion(nullptr);
  EXPECT_EQ(source->result()->count(), 6);

  const auto models = source->allModelsOfClass(ModelClass::of<Named>("Named").modelClass());
  ASSERT_EQ(models.size(), 6u);
  EXPECT_EQ(models[1].as<Named>()->name, "b");
  EXPECT_EQ(source->allModels().size(), 6u) << "rows without a model class";

  VXRListMapDataSource unnamed(Value::Array{row({{"id", 1}})});
  unnamed.nextPage();
  EXPECT_TRUE(unnamed.allModelsOfClass(ModelClass::of<Named>("Named").modelClass()).isNull());
}

// A source that serves `rows` in pages of its page size, like a server-backed data source. One
// that is told to lie claims more pages while answering none.
class PagedSource : public VXRDataSourceBase {
 public:
  explicit PagedSource(Value::Array rows, bool claimsMore = false)
      : rows_(std::move(rows)), claimsMore_(claimsMore) {}
  void nextPageWithCompletion(Completion completion) override {
    setPage(page() + 1);
    const auto size = static_cast<std::size_t>(pageSize());
    const std::size_t from = std::min(rows_.size(), static_cast<std::size_t>(page()) * size);
    const std::size_t to = std::min(rows_.size(), from + size);
    auto result = std::make_shared<VXRListMapResult>(Value::Array(rows_.begin() + from, rows_.begin() + to));
    result->setPage(page());
    result->setPageSize(pageSize());
    result->setTotal(static_cast<std::int32_t>(rows_.size()));
    result->setCanLoadMoreInCurrentSource(claimsMore_ || to < rows_.size());
    setLatestPage(result);
    addToAllResult(result);
    ++loads;
    if (completion) completion(self());
  }
  int loads = 0;

 private:
  Value::Array rows_;
  bool claimsMore_;
};

TEST(VXRCombineDataSource, FillsPagesFromOneChildAfterAnother) {
  auto first = std::make_shared<PagedSource>(idRows(0, 3));
  auto second = std::make_shared<PagedSource>(idRows(10, 12));
  auto combined = std::make_shared<VXRCombineDataSource>(VXRCombineDataSource::DataSources{first, second});
  combined->setPageSize(2);
  EXPECT_EQ(first->pageSize(), 2);
  combined->bindArgument("uid", 5);
  EXPECT_EQ(second->bindParam(), row({{"${uid}", 5}}));
  EXPECT_TRUE(combined->bindParam().isNull());

  const struct {
    std::vector<long long> ids;
    bool followed;  // a further child follows
  } pages[] = {{{0, 1}, true}, {{2, 10, 11}, false}, {{}, false}, {{}, false}};
  for (const auto& expected : pages) {
    combined->nextPageWithCompletion(nullptr);
    const auto& page = combined->latestPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(ids(*page), expected.ids);
    EXPECT_EQ(page->hasNextDataSource(), expected.followed);
    EXPECT_EQ(page->total(), -1);
  }
  EXPECT_EQ(ids(*combined->result()), (std::vector<long long>{0, 1, 2, 10, 11}));

  combined->reset();
  EXPECT_EQ(combined->pointer(), 0);
  EXPECT_EQ(first->page(), -1);
}

TEST(VXRCombineDataSource, AChildThatAddsNoRowsEndsThePage) {
  auto liar = std::make_shared<PagedSource>(Value::Array{}, true);
  auto combined = std::make_shared<VXRCombineDataSource>(VXRCombineDataSource::DataSources{liar});
  combined->setPageSize(5);
  combined->nextPageWithCompletion(nullptr);
  EXPECT_EQ(combined->latestPage()->count(), 0);
  EXPECT_EQ(liar->loads, 1);
}

TEST(VXRCombineDataSource, ListChildrenAreTakenOnceEach) {
  auto a = std::make_shared<VXRListMapDataSource>(idRows(0, 2));
  auto b = std::make_shared<VXRListMapDataSource>(idRows(5, 6));
  auto combined = std::make_shared<VXRCombineDataSource>(VXRCombineDataSource::DataSources{a, b});
  combined->setPageSize(10);
  combined->nextPageWithCompletion(nullptr);
  EXPECT_EQ(ids(*combined->latestPage()), (std::vector<long long>{0, 1, 5}));
  combined->nextPageWithCompletion(nullptr);
  EXPECT_EQ(combined->latestPage()->count(), 0);
}

}  // namespace
