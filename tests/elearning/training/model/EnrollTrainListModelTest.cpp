/*
 * Drives EnrollTrainListModel against the loopback server and checks what it posts, how answers
 * build up its list and what a fresh model reads back from storage. A test scripts an answer,
 * starts a request, lets settleAll() finish it and then looks at the model or the recorded
 * requests. A scripted answer stays in force until another replaces it, so one answer() call can
 * feed several requests.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "elearning/training/model/EnrollTrainListModel.h"
#include "elearning/training/model/TrainingModelFixture.h"

namespace {

class EnrollTrainListModelTest : public TrainingModelTest {
 protected:
  // The total is given apart from the rows, so a test can announce 5 rows and send 3.
  void answer(const std::vector<int>& ids, int total) {
    std::string items;
    for (const int id : ids)
      items += std::string(items.empty() ? "" : ",") + R"({"train_id": )" + std::to_string(id) +
               R"(, "train_title": "T", "pass_hour": 2.5, "can_enroll_on_mobile": 1})";
    server.respond("POST", "/main/v5/P1/target/getpagetargetlistforuser", 200,
                   R"({"items": [)" + items + R"(], "total_count": )" + std::to_string(total) + "}");
  }
  static std::vector<long long> ids(const std::vector<std::shared_ptr<EnrollTrainList3>>& list) {
    std::vector<long long> out;
    for (const auto& train : list)
      out.push_back(train->TrainId().integerValue());
    return out;
  }
};

TEST_F(EnrollTrainListModelTest, ParametersWithoutValueAreLeftOutAndAKeywordGoesAlone) {
  answer({}, 0);
  auto model = make<EnrollTrainListModel>();
  // A null value is left out of the request, while 0 counts as a value: audit goes out as "0".
  model->getEnrollTrainList(1, 10, plat::Value(), 0);
  ASSERT_TRUE(settleAll());
  model->searchEnrollTrainList("安全");
  ASSERT_TRUE(settleAll());
  EXPECT_EQ(fields(server.requests().at(0)),
            (std::map<std::string, std::string>{
                {"app_id", "P1"}, {"audit", "0"}, {"pageIndex", "1"}, {"pageSize", "10"}}));
  EXPECT_EQ(fields(server.requests().at(1)),
            (std::map<std::string, std::string>{{"app_id", "P1"}, {"keyWord", "安全"}}));
}

TEST_F(EnrollTrainListModelTest, RowsAppendUntilTheTotalIsHeldAndAreStoredPerAccount) {
  auto model = make<EnrollTrainListModel>();
  answer({1, 2, 3}, 5);
  model->getEnrollTrainList(0, 3, plat::Value(), plat::Value());
  ASSERT_TRUE(settleAll());
  // The same page again is appended again while the list is shorter than the total.
  model->getEnrollTrainList(0, 3, plat::Value(), plat::Value());
  ASSERT_TRUE(settleAll());
  // 3 held rows are fewer than 5, so the second answer is added whole and the list ends at 6, past
  // the total.
  EXPECT_EQ(ids(model->contentArray()), (std::vector<long long>{1, 2, 3, 1, 2, 3}));
  EXPECT_EQ(model->contentArray()[0]->PassHour().doubleValue(), 2.5);
  EXPECT_EQ(model->contentArray()[0]->CanEnrollOnMobile(), plat::Value(1));

  // Once the total is held an answer is dropped, rows or not, and nothing is stored.
  answer({4}, 5);
  model->searchEnrollTrainList("x");
  ASSERT_TRUE(settleAll());
  EXPECT_EQ(model->contentArray().size(), 6u);
  model->clearCache();
  answer({4}, 5);
  model->searchEnrollTrainList("x");
  // Clearing does not cancel the pending request: row 4 still arrives, and with 0 rows held it is
  // accepted.
  model->clearCache();
  ASSERT_TRUE(settleAll());
  EXPECT_EQ(ids(model->contentArray()), (std::vector<long long>{4}));

  auto again = make<EnrollTrainListModel>();
  again->loadCache();
  EXPECT_EQ(ids(again->contentArray()), (std::vector<long long>{4}));
  EXPECT_EQ(again->getCacheKey(), "ann,EnrollTrainListModel");

  // A failure keeps the rows.
  server.respond("POST", "/main/v5/P1/target/getpagetargetlistforuser", 500, "{}");
  model->searchEnrollTrainList("x");
  ASSERT_TRUE(settleAll());
  // One row of 5 is held, so a successful answer would have been added here.
  EXPECT_EQ(ids(model->contentArray()), (std::vector<long long>{4}));

  setAccount("bob");
  auto bobs = make<EnrollTrainListModel>();
  bobs->loadCache();
  EXPECT_TRUE(bobs->contentArray().empty());
}

}  // namespace
