#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "TrainScreenFixture.h"
#include "elearning/shell/ui/ElearningResources.h"
#include "elearning/training/model/AreaInfoArrayListModel.h"
#include "elearning/training/screens/CityInfoViewController.h"
#include "elearning/training/screens/CommonFieldViewController.h"
#include "elearning/training/screens/DistInfoViewController.h"
#include "elearning/training/screens/ProvInfoViewController.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace {

using namespace std::chrono_literals;

// Beijing's first city is the direct "市辖区"; Guangdong's districts start with each city's own
// entry; Taiwan has no city.
constexpr const char* kAreas = R"({
    "prov": [{"id": 110000, "text": "北京市"}, {"id": 440000, "text": "广东省"}, {"id": 710000, "text": "台湾省"}],
    "city": [{"id": 110100, "text": "市辖区"}, {"id": 110200, "text": "县"},
             {"id": 440100, "text": "广州市"}, {"id": 440300, "text": "深圳市"}],
    "dist": [{"id": 110101, "text": "东城区"}, {"id": 110102, "text": "西城区"}, {"id": 110228, "text": "密云县"},
             {"id": 440100, "text": "广州市"}, {"id": 440103, "text": "荔湾区"}, {"id": 440104, "text": "越秀区"},
             {"id": 440300, "text": "深圳市"}, {"id": 440303, "text": "罗湖区"}]})";

std::string rowText(const plat::TableViewCellPtr& cell) {
  // Takes the first label that has text, so a row's empty labels do not hide its caption. A row
  // without any text gives an empty string.
  for (const auto& view : cell->contentView()->subviews())
    if (const auto label = std::dynamic_pointer_cast<plat::Label>(view); label && !label->text().empty())
      return label->text();
  return {};
}

// The names of the images at the row's right end.
std::vector<std::string> rowMarks(const plat::TableViewCellPtr& cell) {
  std::vector<std::string> marks;
  // Looks only at the cell's direct subviews, where the marks sit, and not inside the content view
  // that rowText searches.
  for (const auto& view : cell->subviews())
    if (const auto image = std::dynamic_pointer_cast<plat::ImageView>(view))
      marks.push_back(image->image().name());
  return marks;
}

// Works for any model entry with a Text() method, so the same helper reads city and district
// lists.
template <class T>
std::vector<std::string> texts(const std::vector<std::shared_ptr<T>>& list) {
  std::vector<std::string> out;
  for (const auto& entry : list)
    out.push_back(entry->Text());
  return out;
}

class AreaPickersTest : public TrainScreenTest {
 protected:
  AreaPickersTest() {
    // The answer has to be registered before the model asks for it. EXPECT is used below because
    // the ASSERT macros return from the function, which a constructor does not allow.
    server.respond("POST", "/main/v5/area/getareainfoarray", 200, kAreas);
    areas = appfw::Model::create<AreaInfoArrayListModel>();
    areas->getAreaInfoArrayList();
    EXPECT_TRUE(settleScreens());
    nav = ui.showInNavigation(std::make_shared<EnrollInfoStandIn>());
  }

  std::shared_ptr<ProvInfoViewController> openProvinces(long long fieldType) {
    auto provinces = std::make_shared<ProvInfoViewController>();
    // The model and field type must be set before the push, since the screen builds its rows from
    // them.
    provinces->areaInfoModel = areas;
    provinces->ProjectFiledType = fieldType;
    nav->pushViewController(provinces, false);
    ui.runAnimations();
    return provinces;
  }
  template <class T>
  std::shared_ptr<T> top() const {
    return std::dynamic_pointer_cast<T>(nav->topViewController());
  }
  void choose(const std::shared_ptr<plat::TableView>& table, long row) {
    // A failed ASSERT leaves only this helper, not the calling test, so callers still check the
    // screen they expect to reach.
    ASSERT_TRUE(ui.selectRow(table, 0, row)) << ui.lastFailure();
    ui.runAnimations();
  }
  std::vector<std::string> shownRows(const std::shared_ptr<plat::TableView>& table) {
    std::vector<std::string> out;
    for (long row = 0; row < table->numberOfRows(0); ++row)
      out.push_back(rowText(table->cellForRow({0, row})));
    return out;
  }

  std::shared_ptr<AreaInfoArrayListModel> areas;
  std::shared_ptr<plat::NavigationController> nav;
  // Recording starts with the fixture, before any picker opens, so a notification posted too early
  // is caught as well.
  std::shared_ptr<std::vector<plat::Value>> setInfo = record(pickerrows::kSetInfoNotification);
};

TEST_F(AreaPickersTest, AThreeLevelChoiceReturnsProvinceCityAndDistrictAndPopsThePickersTogether) {
  const auto provinces = openProvinces(4);
  EXPECT_EQ(provinces->title(), "地区");
  EXPECT_EQ(provinces->tableView()->frame().size.height, 3 * 44);
  EXPECT_EQ(shownRows(provinces->tableView()), (std::vector<std::string>{"北京市", "广东省", "台湾省"}));
  const std::vector<std::vector<std::string>> marks = {rowMarks(provinces->tableView()->cellForRow({0, 0})),
                                                       rowMarks(provinces->tableView()->cellForRow({0, 2}))};
  // Row 0 has cities and shows the arrow image. Row 2, Taiwan, has no next level and therefore no
  // mark.
  EXPECT_EQ(marks, (std::vector<std::vector<std::string>>{{pickerrows::kIndicatorImage}, {}}));

  choose(provinces->tableView(), 1);
  auto cities = top<CityInfoViewController>();
  ASSERT_TRUE(cities);
  EXPECT_EQ(cities->title(), "广东省");
  EXPECT_EQ(shownRows(cities->tableView()), (std::vector<std::string>{"广州市", "深圳市"}));

  // The city's own entry is left out; a later city replaces the earlier one's districts.
  choose(cities->tableView(), 1);
  ASSERT_TRUE(top<DistInfoViewController>());
  EXPECT_EQ(texts(top<DistInfoViewController>()->distArray), (std::vector<std::string>{"罗湖区"}));
  nav->popViewController(false);
  ui.runAnimations();
  choose(cities->tableView(), 0);
  const auto districts = top<DistInfoViewController>();
  ASSERT_TRUE(districts);
  EXPECT_EQ(districts->title(), "广州市");
  // The type counts the levels that were named: 3 with province, city and district, 2 when the
  // city step is skipped, 1 for a province alone.
  EXPECT_EQ(districts->type, 3);
  EXPECT_EQ(texts(cities->distArray), (std::vector<std::string>{"荔湾区", "越秀区"}));
  EXPECT_EQ(shownRows(districts->tableView()), (std::vector<std::string>{"荔湾区", "越秀区"}));

  choose(districts->tableView(), 1);
  EXPECT_EQ(rowMarks(districts->tableView()->cellForRow({0, 1})),
            (std::vector<std::string>{pickerrows::kTickImage}));
  EXPECT_TRUE(setInfo->empty()) << "the choice goes back only after the tick was shown";
  // The stack still holds the form and all three pickers. After the delay they must go in one
  // step, leaving just the form.
  EXPECT_EQ(nav->viewControllers().size(), 4u);
  wait(100ms);
  ASSERT_EQ(setInfo->size(), 1u);
  // Field type and level type travel as strings, and the names are joined with "-" from the
  // largest area down.
  EXPECT_EQ((*setInfo)[0].toJSON(), R"({"ProjectFiledType":"4","info":"广东省-广州市-越秀区","type":"3"})");
  EXPECT_EQ(nav->viewControllers().size(), 1u);
  EXPECT_EQ(nav->topViewController()->className(), "EnrollInfoViewController");
}

TEST_F(AreaPickersTest, ADirectCityGoesStraightToTheDistrictsOfTheFirstTwoCities) {
  const auto provinces = openProvinces(9);
  choose(provinces->tableView(), 0);
  // The first city, 110100, is a direct one, so the city screen is skipped. The list joins the
  // districts of 110100 (two) and 110200 (one), which makes 密云县 row 2.
  const auto districts = top<DistInfoViewController>();
  ASSERT_TRUE(districts);
  EXPECT_EQ(districts->type, 2);
  EXPECT_EQ(districts->title(), "北京市");
  EXPECT_EQ(shownRows(districts->tableView()), (std::vector<std::string>{"东城区", "西城区", "密云县"}));

  choose(districts->tableView(), 2);
  choose(districts->tableView(), 0);  // a second tap while the first is on its way
  wait(100ms);
  // The first tap wins: one notification, carrying row 2. Handling the second tap too would post
  // twice and pop screens that are already leaving.
  ASSERT_EQ(setInfo->size(), 1u);
  EXPECT_EQ((*setInfo)[0].toJSON(), R"({"ProjectFiledType":"9","info":"北京市-密云县","type":"2"})");
  EXPECT_EQ(nav->viewControllers().size(), 1u);
}

TEST_F(AreaPickersTest, AProvinceWithoutCitiesIsTheChoiceAndOnlyItsScreenLeaves) {
  const auto provinces = openProvinces(5);
  // The back button leaves one level and hands nothing back.
  choose(provinces->tableView(), 1);
  const auto cities = top<CityInfoViewController>();
  ASSERT_TRUE(cities);
  ASSERT_TRUE(ui.tap(cities->navigationItem().leftBarButtonItem())) << ui.lastFailure();
  ui.runAnimations();
  EXPECT_EQ(nav->topViewController(), provinces);
  EXPECT_TRUE(setInfo->empty());

  choose(provinces->tableView(), 2);
  EXPECT_EQ(rowMarks(provinces->tableView()->cellForRow({0, 2})),
            (std::vector<std::string>{pickerrows::kTickImage}));
  // No wait is needed here: a province chosen as the final answer has been posted and its screen
  // closed by the time the animations are done, unlike the district step with its delay.
  ASSERT_EQ(setInfo->size(), 1u);
  EXPECT_EQ((*setInfo)[0].toJSON(), R"({"ProjectFiledType":"5","info":"台湾省","type":"1"})");
  EXPECT_EQ(nav->viewControllers().size(), 1u);
}

TEST_F(AreaPickersTest, TheDistrictStepReturnsToTheNearestFormOrTheRootAndIgnoresUnknownTypes) {
  // "below" is the stack under the picker, "left" the number of screens expected after the choice,
  // and "posted" the number of notifications.
  struct Case {
    std::vector<plat::ViewControllerPtr> below;
    long long type;
    std::size_t left;
    std::size_t posted;
  };
  const auto outerForm = std::make_shared<EnrollInfoStandIn>();
  const std::vector<Case> cases = {
      // No form on the stack: back to the root.
      {{std::make_shared<plat::ViewController>()}, 3, 1, 1},
      // Two forms: the nearer one, however few pickers stand above it.
      {{outerForm, std::make_shared<plat::ViewController>(), std::make_shared<EnrollInfoStandIn>()}, 2, 3, 1},
      {{outerForm}, 0, 2, 0},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    // The recorder is shared by the whole loop, so it has to be emptied or the counts of earlier
    // rounds would add up.
    setInfo->clear();
    nav->setViewControllers(cases[i].below, false);
    auto districts = std::make_shared<DistInfoViewController>();
    districts->type = cases[i].type;
    districts->provName = "P";
    districts->cityName = "C";
    districts->distArray = areas->distArray();
    nav->pushViewController(districts, false);
    ui.runAnimations();
    choose(districts->tableView(), 0);
    wait(100ms);
    // Case 0 has no form and falls back to its single root. Case 1 keeps all three lower screens,
    // as the topmost of them is the nearer form. In case 2 type 0 does nothing, so root and picker
    // both remain.
    EXPECT_EQ(nav->viewControllers().size(), cases[i].left) << i;
    EXPECT_EQ(setInfo->size(), cases[i].posted) << i;
  }
}

TEST_F(AreaPickersTest, TheTableGrowsWithItsRowsUpToTheViewBelowTheBar) {
  for (const std::size_t rows : {0u, 5u, 40u}) {
    auto options = std::make_shared<CommonFieldViewController>();
    options->dataArray.assign(rows, "x");
    nav->pushViewController(options, false);
    ui.runAnimations();
    // Rows are 44 points high: none gives 0, 5 give 220, and 40 would want 1760 and are held to
    // the view's height less 64 for the bar.
    const double expected =
        std::min(44.0 * static_cast<double>(rows), options->view()->frame().size.height - 64);
    EXPECT_EQ(options->tableView()->frame().size.height, expected) << rows;
  }
}

TEST_F(AreaPickersTest, AnOptionIsHandedBackAfterItsTickWasShownAndThePickerClosesOneLevel) {
  // A plain screen between form and picker shows how far the picker goes back: two screens must
  // remain, so it closes one level and does not search for the form.
  nav->pushViewController(std::make_shared<plat::ViewController>(), false);
  auto gender = std::make_shared<CommonFieldViewController>();
  gender->navTitle = "性别";
  gender->dataArray = {"男", "女"};
  gender->ProjectFiledType = 13;
  nav->pushViewController(gender, false);
  ui.runAnimations();
  EXPECT_EQ(gender->title(), "性别");
  EXPECT_TRUE(rowMarks(gender->tableView()->cellForRow({0, 0})).empty());

  choose(gender->tableView(), 1);
  EXPECT_EQ(rowMarks(gender->tableView()->cellForRow({0, 1})),
            (std::vector<std::string>{pickerrows::kTickImage}));
  EXPECT_TRUE(setInfo->empty());
  wait(100ms);
  ASSERT_EQ(setInfo->size(), 1u);
  // An option has no area level, so its type is "0" and the info is the row's bare text.
  EXPECT_EQ((*setInfo)[0].toJSON(), R"({"ProjectFiledType":"13","info":"女","type":"0"})");
  EXPECT_EQ(nav->viewControllers().size(), 2u);
}

}  // namespace
