/*
 * Checks the filter factory that the train list receives at start-up, which builds either an
 * inline tag bar or a scrolling overlay from the same groups and actions. The test taps the bar,
 * reads the condition it yields, then copies its selection to the overlay and clears it there.
 */
#include <gtest/gtest.h>

#include "CatalogueScreenFixture.h"
#include "elearning/catalogue/filter/FilterTagsScrollView.h"
#include "elearning/catalogue/filter/FilterTagsView.h"
#include "elearning/training/certification/TrainFilterTags.h"

namespace {

using TrainFilterTagsMaker = CatalogueScreenTest;

TEST_F(TrainFilterTagsMaker, TheTrainListGetsTheTagBarAndTheOverlay) {
  const auto& make = TrainListParts::shared().makeFilter;
  ASSERT_TRUE(make) << "installed by the catalogue screens' start-up";
  const auto groups = EntityList<CatalogEntity>{entity<CatalogEntity>(
      R"({"id": 1, "title": "Kind", "catalogs": [{"id": 1, "title": "all"}, {"id": 7, "title": "Seven"}]})")};
  // The actions capture these two by reference, so they are declared before the views and outlive
  // them.
  int taps = 0;
  std::vector<long long> orders;
  TrainFilterTags::Actions actions;
  actions.tagClick = [&] { ++taps; };
  actions.orderClick = [&](long long order) { orders.push_back(order); };
  // The first argument picks the kind: false gives the bar, true the overlay placed at the given
  // frame.
  const auto bar = make(false, {}, groups, actions);
  const auto panel = make(true, {{0, 44}, {375, 400}}, groups, actions);
  ASSERT_TRUE(bar && panel);
  const auto tags = std::dynamic_pointer_cast<FilterTagsView>(bar->view());
  const auto overlay = std::dynamic_pointer_cast<FilterTagsScrollView>(panel->view());
  ASSERT_TRUE(tags && overlay);
  bar->setParentType(2);
  panel->setParentType(2);
  EXPECT_EQ(overlay->filterTagsView()->parentType(), 2);
  EXPECT_EQ(overlay->frame().origin.y, 44);

  window->addSubview(tags);
  ASSERT_TRUE(ui.tap(tags->viewWithTag(12)));
  ASSERT_TRUE(ui.tap(tags->viewWithTag(100001)));
  // One tap on an option and one on an order: the counts show that neither also fires the other's
  // action. The order is the tag less 100000, so 100001 reports 1.
  EXPECT_EQ(taps, 1);
  EXPECT_EQ(orders, (std::vector<long long>{1}));
  // Tag 12 is the second option of the first group, and the condition maps its id as text to the
  // id as a number.
  EXPECT_EQ(bar->getFilterCondition(), plat::Value::dictionary({{"7", plat::Value(7)}}));
  EXPECT_EQ(bar->getFilterConditionTitle(), (std::vector<std::string>{"Seven"}));
  panel->updateFilterSelected(bar->getFilterSelectedBtnTag());
  EXPECT_EQ(panel->getFilterSelectedBtnTag(), (std::vector<std::string>{"12", "100001"}));
  // A null condition with order 0 clears the overlay, leaving an empty dictionary and not a null
  // value.
  panel->updateFilterSelecteWith(plat::Value(), 0);
  EXPECT_EQ(panel->getFilterCondition(), plat::Value::dictionary());
}

}  // namespace
