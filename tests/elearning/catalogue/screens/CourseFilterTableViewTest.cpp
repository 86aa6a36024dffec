/*
 * Drives the course filter list in a window against a canned reply with two groups, Kind and
 * Level, and checks how taps on its tag buttons change the filter condition. A test calls open(),
 * which puts the list on a host double and waits for the load, and then finds buttons by group and
 * option number. Taps must come after that wait, because the groups come from the reply. The list
 * remembers choices separately for normal and search mode, and the host's flag tells it which
 * memory to use.
 */
#include <gtest/gtest.h>

#include "CatalogueScreenFixture.h"
#include "elearning/catalogue/screens/CourseFilterInfoTableViewCell.h"
#include "elearning/catalogue/screens/CourseFilterTableView.h"
#include "elearning/shell/share/JWHudUtility.h"
#include "platform/ui/Layer.h"
#include "platform/ui/ProgressHUD.h"

namespace {

constexpr const char* kConditions = "/job/v1/P1/single_courses/searchcondition";

// A host list whose search display the test switches.
class HostDouble : public plat::ViewController {
 public:
  std::string className() const override { return "TrainListViewController"; }
  static const plat::KeyTable& classKeys() {
    // The getter reads searching afresh at each lookup, so a test can flip the field while the
    // list is already open.
    static const plat::KeyTable table =
        plat::KeyTable(&plat::KeyValueObject::classKeys())
            .add<HostDouble>("isShowSearchDisplayController",
                             [](const HostDouble& h) { return plat::Value(h.searching); });
    return table;
  }
  const plat::KeyTable* keyTable() const override { return &classKeys(); }
  bool searching = false;
};

class CourseFilterTest : public CatalogueScreenTest {
 protected:
  // The reply is set before open(), and a test can replace it first, as the 500 case does. The
  // list puts an all option ahead of the catalogs, so group 0 has tags 0 (all), 1 (Seven) and 2
  // (Eight), and group 1 has 0 (all) and 1 (Nine).
  CourseFilterTest() {
    server.respond("GET", kConditions, 200, R"({"items": [
        {"id": 1, "code": "kind", "title": "Kind", "catalogs": [{"id": 7, "title": "Seven"}, {"id": 8, "title": "Eight"}]},
        {"id": 2, "code": "level", "title": "Level", "catalogs": [{"id": 9, "title": "Nine"}]}]})");
  }
  void open(const std::string& chooseCode = "") {
    host = std::make_shared<HostDouble>();
    window->setRootViewController(host);
    list = CourseFilterTableView::create({{0, 0}, {375, 600}}, 0);
    // The preset must be in place before settleAll() lets the load finish, or the tags would be
    // chosen without it.
    list->chooseCode = chooseCode;
    host->view()->addSubview(list);
    settleAll();
  }
  std::shared_ptr<plat::Button> tag(long group, long option) const {
    // Groups are keyed by their section number as a string, and at() throws for a group that has
    // no view. Subviews that are not buttons are passed over, so one with the same tag number
    // cannot be taken for an option.
    for (const auto& subview : list->filterViewDic().at(std::to_string(group))->subviews())
      if (auto button = std::dynamic_pointer_cast<plat::Button>(subview); button && button->tag() == option)
        return button;
    return nullptr;
  }
  bool selected(long group, long option) const {
    const auto found = tag(group, option);
    // A button that is not there counts as not selected.
    return found && found->isSelected();
  }

  std::shared_ptr<HostDouble> host;
  std::shared_ptr<CourseFilterTableView> list;
};

TEST_F(CourseFilterTest, APresetDecidesTheFilterUntilATap) {
  const auto listener = hearAnalytics();
  open("9");
  // Two groups and the reset section make three; an open group has a header row and a tag row.
  ASSERT_EQ(list->numberOfSections(*list), 3);
  EXPECT_EQ(list->numberOfRows(*list, 0), 2);
  EXPECT_EQ(list->numberOfRows(*list, 2), 1) << "the reset row";
  EXPECT_TRUE(selected(1, 1)) << "all option first, then Nine";
  EXPECT_EQ(list->getFilterCondition(), plat::Value::dictionary({{"cids", plat::Value("9")}}));

  ASSERT_TRUE(ui.tap(tag(0, 1)));
  EXPECT_TRUE(list->chooseCode.empty());
  // The preset's bare cids gives way to one entry per group code. Nine was highlighted by the
  // preset and stays chosen, so level is 9 beside the tapped kind 7.
  EXPECT_EQ(list->getFilterCondition(),
            plat::Value::dictionary({{"kind", plat::Value(7)}, {"level", plat::Value(9)}}));
  EXPECT_EQ(listener->events, (std::vector<std::string>{"EL_pulic_catalog Seven"}));
  // The all option stands for its group.
  ASSERT_TRUE(ui.tap(tag(0, 0)));
  // Choosing all sends the group's own id, here 1 for Kind, whereas a cleared group sends nothing.
  EXPECT_EQ(list->getFilterCondition()["kind"], plat::Value(1));
}

TEST_F(CourseFilterTest, TappingTheChosenOptionClearsTheGroupForGood) {
  const auto listener = hearAnalytics();
  open();
  ASSERT_TRUE(ui.tap(tag(0, 2)));
  ASSERT_TRUE(ui.tap(tag(0, 2)));
  EXPECT_EQ(list->filterViewDic().at("0")->filterIndex(), -1);
  EXPECT_EQ(listener->events.back(), "EL_pulic_catalog 所有分类");
  EXPECT_EQ(list->getFilterCondition(), plat::Value::dictionary());
  // Rebuilding the tags must not bring back a default: after the second tap not even the all
  // option is highlighted.
  list->updateFlterData();
  settleAll();
  for (long option : {0, 1, 2})
    EXPECT_FALSE(selected(0, option)) << option;
}

TEST_F(CourseFilterTest, ClosingAGroupDropsItsTagRowAndDrawsTheHeaderLine) {
  open();
  ASSERT_TRUE(ui.tap(tag(0, 1)));
  const auto view = list->filterViewDic().at("0");
  // The qualified call asks the table for the cell it is showing, not the list's own data source
  // method of that name, so the taps and layers below belong to the cell on screen.
  const auto header =
      std::dynamic_pointer_cast<CourseFilterInfoTableViewCell>(list->plat::TableView::cellForRow({0, 0}));
  ASSERT_TRUE(header);
  EXPECT_EQ(header->title()->text(), "Kind:");
  const auto lines = [&] {
    std::size_t count = 0;
    for (const auto& layer : header->contentView()->layer().sublayers())
      count += layer->name() == CourseFilterTableView::kLineName ? 1 : 0;
    return count;
  };
  ASSERT_TRUE(ui.tap(header->openBtn()));
  EXPECT_EQ(list->numberOfRows(*list, 0), 1);
  EXPECT_EQ(list->filterViewIsShowDic().at("0"), "Close");
  EXPECT_EQ(lines(), 1u);
  ASSERT_TRUE(ui.tap(header->openBtn()));
  EXPECT_EQ(list->numberOfRows(*list, 0), 2);
  EXPECT_EQ(lines(), 0u);
  // Closing hides the row but keeps the same tag view, which is why Seven is still selected on
  // reopening.
  EXPECT_EQ(list->filterViewDic().at("0"), view);
  EXPECT_TRUE(selected(0, 1));
}

TEST_F(CourseFilterTest, AResetInSearchModeKeepsTheNormalChoices) {
  open();
  ASSERT_TRUE(ui.tap(tag(0, 1)));
  host->searching = true;
  list->updateFlterData();
  settleAll();
  EXPECT_FALSE(selected(0, 1)) << "search mode has its own memory";
  ASSERT_TRUE(ui.tap(tag(1, 1)));
  // A reset empties the memory of the current mode alone: Seven, chosen in normal mode, survives
  // this one and goes with the second reset, after the flag is turned back.
  list->resetFilterCondition();
  EXPECT_EQ(list->lastedFilterDic()->at("0"), "Seven");
  EXPECT_TRUE(list->lastedSearchFilterDic()->empty());
  host->searching = false;
  list->resetFilterCondition();
  EXPECT_TRUE(list->lastedFilterDic()->empty());
}

TEST_F(CourseFilterTest, NoGroupsNoSectionsAndTheLoadingTipGoes) {
  server.respond("GET", kConditions, 500, "{}");
  open();
  EXPECT_EQ(list->numberOfSections(*list), 0);
  const auto hud = JWHudUtility::sharedInstance()->hud();
  // The tip counts as gone if it was never made, is hidden, or has left its superview.
  EXPECT_TRUE(!hud || hud->isHidden() || !hud->superview());
}

}  // namespace
