/*
 * Runs the model behind the train list's search conditions against a loopback server and checks
 * the groups it builds. A test scripts the answer for kPath, calls firstPage and lets settle()
 * finish the request before it reads searchItems, which holds no value until a load has succeeded.
 * The later tests cover loads that overlap and the hooks through which the train list obtains this
 * model.
 */
#include <gtest/gtest.h>

#include "elearning/catalogue/model/CatalogueModel.h"
#include "elearning/catalogue/model/SearchConditionModel.h"
#include "elearning/training/certification/TrainFilterTags.h"
#include "elearning/training/detail/TrainDetailStartup.h"
#include "elearning/training/detail/TrainSearchConditionModel.h"
#include "elearning/training/screens/TrainScreenFixture.h"

namespace {

constexpr const char* kPath = "/job/v1/P1/trains/searchcondition";

class TrainSearchConditionTest : public TrainScreenTest {
 protected:
  // Member initializers run before a constructor's body, so model already exists when the two
  // start-ups run; they still come before the first load of a test.
  TrainSearchConditionTest() {
    CatalogueModel::start();
    trainingDetailStartup();
  }
  std::shared_ptr<TrainSearchConditionModel> model = appfw::Model::create<TrainSearchConditionModel>();
};

TEST_F(TrainSearchConditionTest, GroupsGetTheirAllOptionFirst) {
  server.respond("GET", kPath, 200, R"({"items": [
      {"id": 7, "code": "c7", "title": "Kind", "catalogs": [{"id": 71, "code": "a", "title": "A"}]},
      {"id": 8, "code": "c8", "title": "Level"}]})");
  model->firstPage();
  ASSERT_TRUE(settle());
  ASSERT_EQ(requestsTo(kPath).size(), 1u);
  ASSERT_TRUE(model->searchItems());
  const auto& groups = *model->searchItems();
  ASSERT_EQ(groups.size(), 2u);
  const auto first = groups[0]->catalogs().value();
  ASSERT_EQ(first.size(), 2u);
  // The added option borrows the id and code of its group, 7 and c7, and puts 全部 before the
  // group's title, so Kind becomes 全部Kind. The answered option moves to index 1.
  EXPECT_EQ(first[0]->id().integerValue(), 7);
  EXPECT_EQ(first[0]->code(), "c7");
  EXPECT_EQ(first[0]->title(), "全部Kind");
  EXPECT_EQ(first[1]->title(), "A");
  const auto second = groups[1]->catalogs().value();
  ASSERT_EQ(second.size(), 1u) << "a group without options keeps its all option alone";
  EXPECT_EQ(second[0]->title(), "全部Level");
}

TEST_F(TrainSearchConditionTest, EmptyItemsGiveNoGroupsAndFailuresKeepTheLast) {
  server.respond("GET", kPath, 200, R"({"items": []})");
  // No list at all before the first load is a different state from the empty list that an answer
  // without items leaves.
  EXPECT_FALSE(model->searchItems());
  model->firstPage();
  ASSERT_TRUE(settle());
  ASSERT_TRUE(model->searchItems());
  EXPECT_TRUE(model->searchItems()->empty());

  // The HTTP status is still 200 here; the failure shows only in the body, which has a Code and a
  // Message but no items.
  server.respond("GET", kPath, 200, R"({"Code": 5, "Message": "no"})");
  model->firstPage();
  ASSERT_TRUE(settle());
  ASSERT_TRUE(model->searchItems()) << "a failure keeps what was there";
  EXPECT_TRUE(model->searchItems()->empty());
}

TEST_F(TrainSearchConditionTest, OpenCourseConditionsDoNotCancelTrainConditions) {
  server.respond("GET", kPath, 200, R"({"items": [{"id": 1, "title": "T"}]})");
  server.respond("GET", "/job/v1/P1/single_courses/searchcondition", 200,
                 R"({"items": [{"id": 2, "title": "O"}]})");
  auto open = appfw::Model::create<SearchConditionModel>();
  model->firstPage();
  open->firstPage();
  auto other = appfw::Model::create<TrainSearchConditionModel>();
  ASSERT_TRUE(settle());
  ASSERT_TRUE(model->searchItems());
  ASSERT_TRUE(open->items());
  EXPECT_EQ(model->searchItems()->size(), 1u);
  EXPECT_EQ(open->items()->size(), 1u);

  // A second train load cancels the first, whichever instance made it.
  model->firstPage();
  other->firstPage();
  ASSERT_TRUE(settle());
  // The count covers the whole test: one request from the first part and one from here, so only
  // one of the two loads just started reached the server.
  EXPECT_EQ(requestsTo(kPath).size(), 2u);
  EXPECT_TRUE(other->searchItems());
}

TEST_F(TrainSearchConditionTest, TheTrainListGetsTheConditionModelFromTheStartUp) {
  server.respond("GET", kPath, 200, R"({"items": [{"id": 3, "title": "Kind"}]})");
  const auto& parts = TrainListParts::shared();
  ASSERT_TRUE(parts.makeConditions);
  ASSERT_TRUE(parts.conditionGroups);
  auto observer = std::make_shared<appfw::MessageResponder>();
  const auto made = parts.makeConditions(observer);
  ASSERT_TRUE(std::dynamic_pointer_cast<TrainSearchConditionModel>(made));
  // Before a load the hook turns the missing list into an empty one, so a caller needs no check of
  // its own.
  EXPECT_TRUE(parts.conditionGroups(*made).empty());
  made->firstPage();
  ASSERT_TRUE(settle());
  const auto groups = parts.conditionGroups(*made);
  ASSERT_EQ(groups.size(), 1u);
  // The answer gave this group no catalogs, so the single entry is the added all option.
  EXPECT_EQ(groups[0]->catalogs()->size(), 1u);
}

}  // namespace
