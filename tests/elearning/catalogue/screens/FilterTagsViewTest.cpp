/*
 * Checks the filter tag view: where its buttons land, what a tap reports and highlights, and which
 * condition the recorded choices give. Buttons are addressed by tag: the group number from 1
 * followed by the option number from 1, so 122 is option 22 of group 1, with 0 for the show-more
 * button and 100000 upwards for the sort buttons. The view keeps a record of chosen tags apart
 * from the highlights, and the condition is worked out from that record. The last test covers the
 * scrolling overlay, which wraps such a view and passes its calls on.
 */
#include <gtest/gtest.h>

#include "CatalogueScreenFixture.h"
#include "elearning/catalogue/filter/FilterTagsScrollView.h"
#include "elearning/catalogue/filter/FilterTagsView.h"
#include "platform/app/Device.h"
#include "platform/ui/Button.h"

namespace {

// Groups as the conditions model prepares them: the all option (the group's own id) first, then
// the options numbered from `firstId`.
EntityList<CatalogEntity> groupsOf(const std::vector<int>& optionCounts, int firstId = 1) {
  // A count includes the all option, and option ids run on from group to group. groupsOf({3, 2})
  // gives group 1000 with all, O1 and O2, and group 1001 with all and O3.
  EntityList<CatalogEntity> groups;
  int id = firstId;
  for (std::size_t g = 0; g < optionCounts.size(); ++g) {
    const int groupId = 1000 + static_cast<int>(g);
    plat::Value options = plat::Value::array();
    options.push_back(plat::Value::dictionary({{"id", plat::Value(groupId)}, {"title", plat::Value("all")}}));
    for (int o = 1; o < optionCounts[g]; ++o, ++id)
      options.push_back(plat::Value::dictionary(
          {{"id", plat::Value(id)}, {"title", plat::Value("O" + std::to_string(id))}}));
    groups.push_back(appfw::ActiveObject::fromDictionaryAs<CatalogEntity>(plat::Value::dictionary(
        {{"id", plat::Value(groupId)}, {"title", plat::Value("G")}, {"catalogs", options}})));
  }
  return groups;
}

class FilterTagsTest : public CatalogueScreenTest {
 protected:
  // The expected positions below are worked out for a width of 320, so it has to be set before a
  // view is made.
  FilterTagsTest() { useScreenWidth(320); }
  static void useScreenWidth(double width) {
    auto facts = plat::Device::current();
    facts.screenWidth = width;
    plat::Device::set(facts);
  }
  std::shared_ptr<FilterTagsView> make(FilterTagsView::Groups groups) {
    auto view = FilterTagsView::create(
        {}, std::move(groups), [this] { ++tagTaps; }, {}, [this] { ++moreTaps; },
        [this](long long order) { orders.push_back(order); });
    window->addSubview(view);
    return view;
  }
  static std::shared_ptr<plat::Button> button(const std::shared_ptr<FilterTagsView>& view, long tag) {
    // Returns null when no button has the tag, which the tests use to show that an option is not
    // laid out.
    for (const auto& subview : view->subviews())
      if (auto found = std::dynamic_pointer_cast<plat::Button>(subview); found && found->tag() == tag)
        return found;
    return nullptr;
  }
  static std::vector<long> selected(const std::shared_ptr<FilterTagsView>& view) {
    // Tags come in subview order, not in the order of the taps: options group by group, then the
    // sort button.
    std::vector<long> tags;
    for (const auto& subview : view->subviews())
      if (auto found = std::dynamic_pointer_cast<plat::Button>(subview); found && found->isSelected())
        tags.push_back(found->tag());
    return tags;
  }

  int tagTaps = 0;
  int moreTaps = 0;
  std::vector<long long> orders;
};

TEST_F(FilterTagsTest, LaysOutOptionsInThreeColumnsAndTheSortRowBelow) {
  struct Case {
    std::vector<int> options;
    bool showAll;
    std::vector<std::pair<long, plat::Point>> at;  // tag -> origin
    std::vector<long> absent;
    // The y at which the sort row's band starts; its buttons sit 10 below and the view ends 50
    // below.
    double bandTop;
  };
  // Columns start at x 20, 120 and 220, and rows are 33 apart: 28 for the button and 5 for the
  // gap. Seven options fill rows at 5, 38 and 71, so the band starts at 71 + 28 + 5 = 104. Without
  // showAll a group stops at 21 options, seven rows, and a 22nd brings the show-more button at
  // 236. Exactly 21 options need no such button, and there the band follows the last row directly,
  // at 203 + 28 = 231.
  const std::vector<Case> cases = {
      {{7}, false, {{11, {20, 5}}, {12, {120, 5}}, {13, {220, 5}}, {14, {20, 38}}, {17, {20, 71}}}, {0}, 104},
      {{22}, false, {{121, {220, 203}}, {0, {20, 236}}}, {122}, 276},
      {{22}, true, {{122, {20, 236}}}, {0}, 269},
      {{21}, false, {{121, {220, 203}}}, {0}, 231},
      {{3, 2}, false, {{13, {220, 5}}, {21, {20, 43}}, {22, {120, 43}}}, {0}, 76},
      {{}, false, {}, {0}, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.options));
    const auto view = make(groupsOf(c.options));
    // A new view starts collapsed, so the expanded layout is reached through a reload.
    if (c.showAll) view->reloadData(groupsOf(c.options), true, {});
    for (const auto& [tag, origin] : c.at) {
      const auto found = button(view, tag);
      ASSERT_TRUE(found) << tag;
      EXPECT_EQ(found->frame().origin, origin) << tag;
      if (tag != 0) {
        EXPECT_EQ(found->frame().size, (plat::Size{80, 28}));
      }
    }
    for (long tag : c.absent)
      EXPECT_FALSE(button(view, tag)) << tag;
    EXPECT_EQ(button(view, 100000)->frame().origin.y, c.bandTop + 10);
    EXPECT_EQ(view->frame(), (plat::Rect{{0, 0}, {320, c.bandTop + 50}}));
    view->removeFromSuperview();
  }
}

TEST_F(FilterTagsTest, SortButtonsAreAsWideAsTheirTitles) {
  const auto view = make(groupsOf({2}));
  // Titles read "<ls_by_default>" and so on: 15 and 14 half-width units at 14 points.
  const double first = std::min(15 * 7.0, 320.0 / 3 - 40) + 30;
  // The titles are wider than their cap: 15 * 7 = 105 against 320 / 3 - 40 = 66.67, so the first
  // button is 96.67 wide with its 30 of padding and the second starts at 136.67.
  EXPECT_NEAR(button(view, 100000)->frame().origin.x, 20, 1e-9);
  EXPECT_NEAR(button(view, 100000)->frame().origin.y, 48, 1e-9);
  EXPECT_NEAR(button(view, 100000)->frame().size.width, first, 1e-9);
  EXPECT_NEAR(button(view, 100001)->frame().origin.x, 20 + first + 20, 1e-9);
  EXPECT_NEAR(button(view, 100002)->frame().origin.x, button(view, 100001)->frame().maxX() + 20, 1e-9);
  // Absent groups leave just the 50 of the sort row, while an empty list, in the layout test
  // above, still takes a margin of 5 and ends at 55.
  const auto nil = make(std::nullopt);
  EXPECT_EQ(nil->frame().size.height, 50);
}

TEST_F(FilterTagsTest, AnOptionTapReportsThenSelectsWithinItsGroupOnly) {
  const auto listener = hearAnalytics();
  const auto view = make(groupsOf({3, 3}));
  view->setParentType(1);
  EXPECT_TRUE(ui.tap(button(view, 100001)));
  EXPECT_TRUE(ui.tap(button(view, 13)));
  // The view starts with 11, 21 and the first sort button chosen. The two taps replace the sort
  // and group 1's choice, and group 2 keeps its all option.
  EXPECT_EQ(selected(view), (std::vector<long>{13, 21, 100001}));
  // Tapping the chosen option again does not clear it, but the callback and the analytics event
  // fire once more.
  EXPECT_TRUE(ui.tap(button(view, 13)));
  EXPECT_EQ(selected(view), (std::vector<long>{13, 21, 100001}));
  EXPECT_EQ(tagTaps, 2);
  EXPECT_EQ(view->getFilterSelectedBtnTag(), (std::vector<std::string>{"13", "21", "100001"}));
  EXPECT_EQ(listener->events,
            (std::vector<std::string>{"ele_public_sort 公开课排序", "ele_public_fliter 公开课筛选",
                                      "ele_public_fliter 公开课筛选"}));
  view->setParentType(2);
  EXPECT_TRUE(ui.tap(button(view, 22)));
  // Parent type 3 sends no event, so the last one is still that of type 2 and the count stays at
  // four.
  view->setParentType(3);
  EXPECT_TRUE(ui.tap(button(view, 21)));
  EXPECT_EQ(listener->events.back(), "ele_train_fliter 培训筛选");
  EXPECT_EQ(listener->events.size(), 4u);
}

TEST_F(FilterTagsTest, ASortTapReportsItsValueAgainOnARepeat) {
  const auto view = make(groupsOf({2}));
  for (long tag : {100002, 100002, 100000, 100001})
    EXPECT_TRUE(ui.tap(button(view, tag)));
  // The value reported is the tag less 100000. A repeated tap is reported too, so the caller hears
  // 2 twice.
  EXPECT_EQ(orders, (std::vector<long long>{2, 2, 0, 1}));
  EXPECT_EQ(selected(view), (std::vector<long>{11, 100001}));
}

TEST_F(FilterTagsTest, ShowMoreLaysOutEverythingWithDefaultHighlightsAndKeepsTheRecord) {
  const auto view = make(groupsOf({22}));
  EXPECT_TRUE(ui.tap(button(view, 12)));
  EXPECT_TRUE(ui.tap(button(view, 0)));
  EXPECT_EQ(moreTaps, 1);
  EXPECT_EQ(tagTaps, 1);
  EXPECT_TRUE(view->isShowMore());
  EXPECT_TRUE(button(view, 122));
  // After expanding, the highlights and the record differ: the buttons show the defaults, while
  // the record still holds 12 and with it the condition.
  EXPECT_EQ(selected(view), (std::vector<long>{11, 100000}));
  EXPECT_EQ(view->getFilterSelectedBtnTag(), (std::vector<std::string>{"12", "100000"}));
}

TEST_F(FilterTagsTest, TheConditionHoldsTheChosenOptionsOfEachGroup) {
  const auto view = make(groupsOf({8, 3}));  // group 1 ids 1-7, group 2 ids 8-9
  // Tag 18 is the eighth option of group 1. The all option takes the first place, so this is id 7,
  // titled O7. Tag 21 is the all option of group 2 and adds nothing to the condition.
  view->updateFilterSelected({"18", "21", "100001"});
  EXPECT_EQ(view->getFilterCondition(), plat::Value::dictionary({{"7", plat::Value(7)}}));
  EXPECT_EQ(view->getFilterConditionTitle(), (std::vector<std::string>{"O7"}));
  view->updateFilterSelected({"11", "21"});
  EXPECT_EQ(view->getFilterCondition(), plat::Value::dictionary());
  EXPECT_TRUE(view->getFilterConditionTitle().empty());
  // Ignored: fewer than two tags, and tags no button has.
  view->reloadData(groupsOf({8, 3}), false, {"12"});
  // No button has tag 99, so group 1 stays at 11, while 23 is applied to group 2. The sort was not
  // named and keeps the 100001 set earlier.
  view->updateFilterSelected({"99", "23"});
  EXPECT_EQ(view->getFilterSelectedBtnTag(), (std::vector<std::string>{"11", "23", "100001"}));
}

TEST_F(FilterTagsTest, PreselectingPicksTheFirstGroupHoldingTheId) {
  auto groups = groupsOf({3, 3});
  // The second group offers id 1 as well.
  groups[1] = groupsOf({3})[0];
  const auto view = make(groups);
  view->updateFilterSelected({"12", "13", "100001"});
  // The string "1" matches the numeric id 1. The search stops at group 1, group 2 falls back to
  // its all option, and the second argument picks sort button 100002. A null id puts both groups
  // back to all.
  view->updateFilterSelecteWith(plat::Value("1"), 2);
  EXPECT_EQ(view->getFilterSelectedBtnTag(), (std::vector<std::string>{"12", "21", "100002"}));
  EXPECT_EQ(selected(view), (std::vector<long>{12, 21, 100002}));
  view->updateFilterSelecteWith(plat::Value(), 0);
  EXPECT_EQ(view->getFilterSelectedBtnTag(), (std::vector<std::string>{"11", "21", "100000"}));
}

TEST_F(FilterTagsTest, TenGroupsAndStaleRecordsDoNotBreakTheAddressing) {
  const auto view = make(groupsOf({2, 2, 2, 2, 2, 2, 2, 2, 2, 2}));
  view->reloadData(groupsOf({2, 2, 2, 2, 2, 2, 2, 2, 2, 2}), true, {});
  // The group takes a single digit of the tag, so nine groups can be addressed and the tenth gets
  // no buttons.
  EXPECT_TRUE(button(view, 91));
  EXPECT_FALSE(button(view, 101));
  EXPECT_EQ(view->getFilterSelectedBtnTag().size(), 10u);  // nine groups and the sort
  view->updateFilterSelected({"92", "100000"});
  // Each group adds one id after its all option, so tag 92 stands for id 9.
  EXPECT_EQ(view->getFilterCondition(), plat::Value::dictionary({{"9", plat::Value(9)}}));
  // The reload brings one short group: the records of the others point past it.
  view->reloadData(groupsOf({1}), false, {});
  EXPECT_EQ(view->getFilterCondition(), plat::Value::dictionary());
  EXPECT_TRUE(view->getFilterConditionTitle().empty());
}

TEST_F(FilterTagsTest, TheOverlayPassesItsKindAndShrinksToItsContent) {
  const auto listener = hearAnalytics();
  const auto overlay = FilterTagsScrollView::create({{0, 0}, {320, 400}}, groupsOf({3}), {}, {}, {}, {});
  overlay->setParentType(2);
  EXPECT_EQ(overlay->filterTagsView()->parentType(), 2);
  EXPECT_EQ(overlay->filterTagsView()->superview(), overlay->scrollView());
  // The overlay starts 400 high and shrinks on reload: one row ends its band at 5 + 28 + 5 = 38,
  // and the sort row adds 50.
  overlay->reloadData(groupsOf({3}), true, {});
  EXPECT_EQ(overlay->frame().size.height, 88);  // band at 38, sort row to 88
  EXPECT_EQ(overlay->scrollView()->contentSize().height, 88);
  window->addSubview(overlay);
  EXPECT_TRUE(ui.tap(overlay->filterTagsView()->viewWithTag(12)));
  EXPECT_EQ(listener->events, (std::vector<std::string>{"ele_train_fliter 培训筛选"}));
  EXPECT_EQ(overlay->getFilterCondition(), plat::Value::dictionary({{"1", plat::Value(1)}}));
}

}  // namespace
