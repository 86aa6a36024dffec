/*
 * Checks the train list model from its query string to its cache. One test runs a table of orders,
 * filters and offsets through a single model and compares the exact target each time. Another
 * follows a list through a second page, a search, a failure and a change of account, reading the
 * cache back through fresh models. The last shows that a newer request replaces an older one only
 * within the same model.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "appframework/ObjectStore.h"
#include "appframework/TextDigest.h"
#include "elearning/training/model/TrainAuthListModel.h"
#include "elearning/training/model/TrainingModelFixture.h"

namespace {

using appfw::MessageState;

class TrainAuthListModelTest : public TrainingModelTest {
 protected:
  // The count is independent of the number of ids, so a page of two rows can belong to a list of
  // four.
  static std::string page(const std::vector<int>& ids, int count) {
    std::string items;
    for (const int id : ids)
      items += std::string(items.empty() ? "" : ",") + R"({"id": )" + std::to_string(id) +
               R"(, "title": "T)" + std::to_string(id) +
               R"(", "description": "d", "is_top": 0, "resources": [{"a": 1}]})";
    return R"({"items": [)" + items + R"(], "count": )" + std::to_string(count) + "}";
  }
  // A list that was never set and an empty list both give an empty result here, so tests that care
  // about the difference check the optional itself.
  static std::vector<long long> ids(
      const std::optional<std::vector<std::shared_ptr<TrainAuthEntity>>>& list) {
    std::vector<long long> out;
    if (list)
      for (const auto& train : *list)
        out.push_back(train->id().integerValue());
    return out;
  }
};

TEST_F(TrainAuthListModelTest, TheRequestCarriesOrderFilterAndPage) {
  server.respond("GET", "/job/v1/P1/trains/search", 200, page({}, 0));
  struct Case {
    const char* what;
    long long offset;
    long long orderby;
    std::optional<plat::Value> filter;
    const char* target;
  };
  // The order codes map to names: 0 is sort, 1 is last, 2 is pop, and 3 leaves the parameter out.
  // In a filter, the values under "1" and "2" each become a cids parameter, so {"1": "5", "2": 9}
  // gives cids=5&cids=9, while "title" keeps its own name.
  const std::vector<Case> cases = {
      {"default order, no filter", 0, 0, std::nullopt,
       "/job/v1/P1/trains/search?$limit=20&$offset=0&$orderby=sort&app_id=P1"},
      {"sort code 3 sends no order", 0, 3, std::nullopt,
       "/job/v1/P1/trains/search?$limit=20&$offset=0&app_id=P1"},
      {"two categories, the second page by popularity", 20, 2,
       plat::Value::dictionary({{"1", "5"}, {"2", 9}}),
       "/job/v1/P1/trains/search?cids=5&cids=9&$limit=20&$offset=20&$orderby=pop&app_id=P1"},
      {"a search text only", 0, 1, plat::Value::dictionary({{"title", "安全 a&b"}}),
       "/job/v1/P1/trains/"
       "search?$limit=20&$offset=0&$orderby=last&app_id=P1&title=%E5%AE%89%E5%85%A8%20a%26b"},
      {"a category id stays one query value", 0, 0, plat::Value::dictionary({{"1", "5&x=1/.."}}),
       "/job/v1/P1/trains/search?cids=5%26x%3D1%2F..&$limit=20&$offset=0&$orderby=sort&app_id=P1"},
  };
  auto model = make<TrainAuthListModel>();
  for (const auto& c : cases) {
    // Forgets the previous case's request, so that the count of 1 and at(0) refer to this case.
    server.clearRequests();
    model->getDataWithOffset(c.offset, c.orderby, c.filter);
    ASSERT_TRUE(settleAll()) << c.what;
    ASSERT_EQ(server.requestCount(), 1u) << c.what;
    EXPECT_EQ(server.requests().at(0).target, c.target) << c.what;
    // The model keeps the filter it was called with, and none at all when the call had none.
    EXPECT_EQ(model->extraDic().has_value(), c.filter.has_value()) << c.what;
  }
}

TEST_F(TrainAuthListModelTest, PagesReplaceOrAppendAndTheLastSuccessfulListIsCachedPerAccount) {
  auto model = make<TrainAuthListModel>();
  model->loadCache();
  // With nothing stored the list stays unset, which a caller can tell from a list that is empty.
  EXPECT_FALSE(model->trainList());
  // The account and the project are both part of the key, so a change of either one leads to
  // another cache entry.
  EXPECT_EQ(model->getCacheKey(), appfw::md5Upper("TrainAuthListModel&ann&P1"));

  server.respond("GET", "/job/v1/P1/trains/search", 200, page({1, 2}, 4));
  model->getDataWithOffset(0, 0, std::nullopt);
  ASSERT_TRUE(settleAll());
  server.respond("GET", "/job/v1/P1/trains/search", 200, page({3, 4}, 4));
  // An offset other than 0 appends: rows 3 and 4 join the two already held. Offset 0 starts over,
  // as the search below does when its single row replaces all four.
  model->getDataWithOffset(2, 0, std::nullopt);
  ASSERT_TRUE(settleAll());
  EXPECT_EQ(ids(model->trainList()), (std::vector<long long>{1, 2, 3, 4}));
  EXPECT_EQ(model->count(), "4");
  // The answer's "description" is read through zuqdescription().
  EXPECT_EQ(model->trainList()->front()->zuqdescription(), "d");
  EXPECT_EQ(model->trainList()->front()->resources().toJSON(), R"([{"a":1}])");

  // A searched answer replaces the cache too.
  server.respond("GET", "/job/v1/P1/trains/search", 200, page({7}, 1));
  model->getDataWithOffset(0, 0, plat::Value::dictionary({{"title", "x"}}));
  ASSERT_TRUE(settleAll());
  auto again = make<TrainAuthListModel>();
  again->loadCache();
  EXPECT_EQ(ids(again->trainList()), (std::vector<long long>{7}));
  EXPECT_EQ(again->trainList()->front()->title(), "T7");

  // A failure leaves the list, the count and the cache.
  server.respond("GET", "/job/v1/P1/trains/search", 500, "{}");
  model->getDataWithOffset(0, 0, std::nullopt);
  ASSERT_TRUE(settleAll());
  // The failure is reported to the screen even though the old rows stay in place.
  EXPECT_EQ(screen->states.back(), MessageState::Failed);
  EXPECT_EQ(ids(model->trainList()), (std::vector<long long>{7}));
  EXPECT_EQ(model->count(), "1");
  again->loadCache();
  EXPECT_EQ(ids(again->trainList()), (std::vector<long long>{7}));

  setAccount("bob");
  auto bobs = make<TrainAuthListModel>();
  bobs->loadCache();
  EXPECT_FALSE(bobs->trainList());
}

TEST_F(TrainAuthListModelTest, TwoTrainListsDoNotCancelEachOther) {
  server.respond("GET", "/job/v1/P1/trains/search", 200, page({1}, 1));
  auto first = make<TrainAuthListModel>();
  auto second = make<TrainAuthListModel>();
  first->getDataWithOffset(0, 0, std::nullopt);
  // Both requests are pending together, and each model must end up with its own answer.
  second->getDataWithOffset(0, 1, std::nullopt);
  ASSERT_TRUE(settleAll());
  EXPECT_EQ(ids(first->trainList()), (std::vector<long long>{1}));
  EXPECT_EQ(ids(second->trainList()), (std::vector<long long>{1}));

  // One model's newer request still replaces its own older one.
  server.clearRequests();
  first->getDataWithOffset(0, 0, std::nullopt);
  first->getDataWithOffset(0, 2, std::nullopt);
  ASSERT_TRUE(settleAll());
  ASSERT_EQ(server.requestCount(), 1u);
  // Code 2 was the later call, so finding pop proves that the newer request is the one that was
  // sent.
  EXPECT_NE(server.requests().at(0).target.find("$orderby=pop"), std::string::npos);
}

}  // namespace
