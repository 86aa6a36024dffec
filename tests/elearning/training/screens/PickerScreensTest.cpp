/*
 * Covers the two pickers of the enrolment form, one for train types and one for departments
 * reached through a category tree. The type picker loads on a pull, posts the chosen row at once
 * and closes a moment later. The department picker gets a tree loaded beforehand and pushes one
 * screen per level until a category without sub-categories opens the department list, which posts
 * the choice and returns to the form. Stubbed answers must be registered before a load, and the
 * navigation controller must be set before the helpers tap rows.
 */
#include <gtest/gtest.h>

#include "TrainScreenFixture.h"
#include "appframework/TipCenter.h"
#include "elearning/training/model/DepartmentClassModel.h"
#include "elearning/training/screens/DepartmentClassViewController.h"
#include "elearning/training/screens/DepartmentListViewController.h"
#include "elearning/training/screens/EnrollClassViewController.h"
#include "platform/ui/Label.h"
#include "platform/ui/LocalizedStrings.h"

namespace {

using namespace std::chrono_literals;

std::vector<std::string> labelTexts(const plat::TableViewCellPtr& cell) {
  std::vector<std::string> texts;
  // Collects the texts in subview order, so for a type row the title comes before the count; empty
  // labels are skipped.
  for (const auto& view : cell->contentView()->subviews())
    if (const auto label = std::dynamic_pointer_cast<plat::Label>(view); label && !label->text().empty())
      texts.push_back(label->text());
  return texts;
}

class EnrollClassTest : public TrainScreenTest {
 protected:
  static constexpr const char* kPath = "/main/v5/P1/target/gettraintypelist";
};

TEST_F(EnrollClassTest, PullsLoadTheTypesMostTrainsFirstAndOnlyTypesWithTrainsCanBeChosen) {
  // The counts 3, 0 and 7 disagree with the sort numbers 1, 2 and 3, which shows that the rows
  // follow the count: C, A, B.
  server.respond("POST", kPath, 200,
                 R"([{"train_type_id": 1, "title": "A", "sort_number": 1, "count": 3},
                     {"train_type_id": 2, "title": "B", "sort_number": 2, "count": 0},
                     {"train_type_id": 3, "title": "C", "sort_number": 3, "count": 7}])");
  auto picker = std::make_shared<EnrollClassViewController>();
  auto nav = ui.showInNavigation(std::make_shared<plat::ViewController>());
  nav->pushViewController(picker, false);
  ui.settle();
  ASSERT_TRUE(settleScreens());
  EXPECT_EQ(server.requestCount(), 0u) << "nothing is asked for until the list is pulled";

  // Starts the pull on the table itself, so the path from the table to its delegate is tested as
  // well. Other cases call the delegate method directly.
  picker->tableView()->beginReloadingDataHeader();
  ASSERT_TRUE(settleScreens());
  ASSERT_EQ(requestsTo(kPath).size(), 1u);
  ASSERT_EQ(picker->classArray().size(), 3u);
  const auto table = picker->tableView();
  EXPECT_EQ(labelTexts(table->cellForRow({0, 0})), (std::vector<std::string>{"C", "7"}));
  EXPECT_EQ(labelTexts(table->cellForRow({0, 1})), (std::vector<std::string>{"A", "3"}));
  const auto grey = table->cellForRow({0, 2});
  EXPECT_EQ(labelTexts(grey), (std::vector<std::string>{"B", "0"}));
  EXPECT_EQ(grey->backgroundColor(), plat::Color::rgb255(0xF1, 0xF1, 0xF1));

  const auto chosen = record(EnrollClassViewController::kChosenNotification);
  ASSERT_TRUE(ui.selectRow(table, 0, 2)) << ui.lastFailure();
  // The wait is twice the 100 ms in which a valid choice closes the picker, so a late notification
  // or a delayed close from the grey row would show up here.
  wait(200ms);
  EXPECT_TRUE(chosen->empty());
  EXPECT_EQ(nav->topViewController(), picker);

  ASSERT_TRUE(ui.selectRow(table, 0, 1)) << ui.lastFailure();
  ASSERT_EQ(chosen->size(), 1u);
  EXPECT_EQ((*chosen)[0]["Title"].stringValue(), "A");
  EXPECT_EQ((*chosen)[0]["TrainTypeId"].integerValue(), 1);
  EXPECT_EQ((*chosen)[0]["Count"].integerValue(), 3);
  // The notification is out while the picker is still on top; only after the delay does it leave.
  // The last check makes sure that closing does not post a second time.
  EXPECT_EQ(nav->topViewController(), picker);
  wait(100ms);
  EXPECT_NE(nav->topViewController(), picker);
  EXPECT_EQ(chosen->size(), 1u);
}

TEST_F(EnrollClassTest, AFailedPullKeepsTheRowsAndShowsTheNetworkTip) {
  server.respond("POST", kPath, 200, R"([{"train_type_id": 1, "title": "A", "count": 2}])");
  auto picker = ui.show(std::make_shared<EnrollClassViewController>());
  EXPECT_EQ(picker->navigationView()->m_titleLabel()->text(), "选择分类");
  // The footer pull loads the types just like the header pull does, even when the list is still
  // empty.
  picker->JWTableViewDelegate_beginLoadData_Footer();
  ASSERT_TRUE(settleScreens());
  ASSERT_EQ(picker->classArray().size(), 1u);

  server.respond("POST", kPath, 500, "{}");
  picker->JWTableViewDelegate_beginLoadData_Header();
  ASSERT_TRUE(settleScreens());
  EXPECT_EQ(picker->classArray().size(), 1u);
  ASSERT_TRUE(appfw::TipCenter::shared().currentTip());
  EXPECT_EQ(appfw::TipCenter::shared().currentTip()->text, "网络连接失败，请稍后重试");

  // An empty but successful answer is different from a failure: it clears the rows instead of
  // keeping them.
  server.respond("POST", kPath, 200, "[]");
  picker->JWTableViewDelegate_beginLoadData_Header();
  ASSERT_TRUE(settleScreens());
  EXPECT_EQ(picker->tableView()->numberOfRows(0), 0);
}

class DepartmentPickerTest : public TrainScreenTest {
 protected:
  // The level titles are the table's format filled with the level's name.
  DepartmentPickerTest() { addTexts(R"("ls_department_level" = "%@级分类";)"); }
  static constexpr const char* kPath = "/main/v5/P1/target/getdepartmenttypetree";
  // Two first-level categories: X with a sub-category X1 (itself holding X1a), Y without any.
  void serveTree() {
    server.respond("POST", kPath, 200, R"([
      {"id": 1, "title": "X", "children": [{"id": 11, "title": "X1",
                                             "children": [{"id": 111, "title": "X1a", "children": []}]}],
       "departments": [{"id": 57, "name": "Sales"}, {"id": 58, "name": "Support"}]},
      {"id": 2, "title": "Y", "children": [], "departments": [{"id": 70, "name": "Legal"}]},
      {"id": 3, "title": "Z", "children": []}])");
  }
  // Needs serveTree first, since the request goes out right away. The model is returned once it
  // has settled, so callers can read its arrays directly.
  std::shared_ptr<DepartmentClassModel> loadTree() {
    auto model = appfw::Model::create<DepartmentClassModel>();
    model->getDepartmentTypeTree();
    EXPECT_TRUE(settleScreens());
    return model;
  }
  template <class T>
  std::shared_ptr<T> top() const {
    // Null when the top screen is of another type, which is how the tests tell a further category
    // level from the department list.
    return std::dynamic_pointer_cast<T>(nav->topViewController());
  }
  void tap(long row) {
    auto level = top<DepartmentClassViewController>();
    // Row taps make sense only on a category level. On any other top screen the helper stops here,
    // but the calling test goes on.
    ASSERT_TRUE(level);
    ASSERT_TRUE(ui.selectRow(level->tableView(), 0, row)) << ui.lastFailure();
    ui.runAnimations();
  }

  // Each test builds its own stack, because the root decides where the department list returns to.
  std::shared_ptr<plat::NavigationController> nav;
};

TEST_F(DepartmentPickerTest, TheModelKeepsTheFirstLevelBelowTheTopCategories) {
  serveTree();
  const auto model = loadTree();
  ASSERT_EQ(model->dataArray().size(), 3u);
  EXPECT_EQ(model->dataArray()[0]->Title(), "X");
  ASSERT_EQ(model->childrenArray().size(), 1u);
  // Only direct children of the top categories are collected: X1 is there, while X1a one level
  // deeper is not.
  EXPECT_EQ(model->childrenArray()[0]->Title(), "X1");
  // The departments of all top categories are joined in tree order: Sales and Support from X, then
  // Legal from Y at index 2.
  ASSERT_EQ(model->departmentsArray().size(), 3u);
  EXPECT_EQ(model->departmentsArray()[2]->Name(), "Legal");

  server.respond("POST", kPath, 500, "{}");
  model->getDepartmentTypeTree();
  ASSERT_TRUE(settleScreens());
  EXPECT_EQ(model->dataArray().size(), 3u) << "a failure keeps the last tree";
}

TEST_F(DepartmentPickerTest, ThePathDownTheTreeEndsAtTheFirstLevelCategorysDepartments) {
  serveTree();
  const auto model = loadTree();
  nav = ui.showInNavigation(std::make_shared<EnrollInfoStandIn>());
  // The number given here is the form's field type; it is handed from level to level and comes
  // back as "16" in the final notification.
  nav->pushViewController(DepartmentClassViewController::firstLevel(*model, 16), false);
  ui.runAnimations();
  EXPECT_EQ(nav->topViewController()->title(), "一级分类");
  EXPECT_EQ(top<DepartmentClassViewController>()->tableView()->frame().size.height, 3 * 44);

  tap(0);  // X: has a sub-category
  ASSERT_TRUE(top<DepartmentClassViewController>());
  EXPECT_EQ(nav->topViewController()->title(), "二级分类");
  tap(0);  // X1: has X1a
  EXPECT_EQ(nav->topViewController()->title(), "三级分类");
  // The titles chosen so far are strung together without a separator: "X" and then "X1".
  EXPECT_EQ(top<DepartmentClassViewController>()->text, "XX1");
  tap(0);  // X1a: no sub-categories, so X's own departments
  auto list = top<DepartmentListViewController>();
  ASSERT_TRUE(list);
  EXPECT_EQ(list->title(), "四级分类");
  // The deeper nodes carry no departments, so the list must come from the category tapped on the
  // first level. X has two, which also gives the height of 2 * 44 = 88.
  ASSERT_EQ(list->departmentArray.size(), 2u);
  EXPECT_EQ(list->departmentArray[0]->Name(), "Sales");
  EXPECT_EQ(list->tableView()->frame().size.height, 88);

  const auto setInfo = record(DepartmentListViewController::kSetInfoNotification);
  ASSERT_TRUE(ui.selectRow(list->tableView(), 0, 0)) << ui.lastFailure();
  ASSERT_EQ(setInfo->size(), 1u);
  EXPECT_EQ((*setInfo)[0]["info"].stringValue(), "Sales");
  // In this notification "type" holds the department's id as text, not a level number as with the
  // area pickers.
  EXPECT_EQ((*setInfo)[0]["type"].stringValue(), "57");
  EXPECT_EQ((*setInfo)[0]["ProjectFiledType"].stringValue(), "16");
  wait(100ms);
  // The notification is checked before the wait and the stack after it: the form hears of the
  // choice first, then all levels and the list go together.
  EXPECT_EQ(nav->topViewController()->className(), "EnrollInfoViewController");
  EXPECT_EQ(nav->viewControllers().size(), 1u);
}

TEST_F(DepartmentPickerTest, ALeafOnTheFirstLevelOpensItsOwnDepartmentsAndTheLastTapCounts) {
  serveTree();
  const auto model = loadTree();
  nav = ui.showInNavigation(std::make_shared<plat::ViewController>());
  nav->pushViewController(DepartmentClassViewController::firstLevel(*model, 16), false);
  ui.runAnimations();
  tap(0);
  // Going back after tapping X leaves that earlier choice behind in the first level. The tap on Y
  // has to replace it, or the list would show Sales and Support.
  nav->popViewController(false);
  ui.runAnimations();
  tap(1);  // Y: a leaf, after X was tapped before
  auto list = top<DepartmentListViewController>();
  ASSERT_TRUE(list);
  // The list is numbered by its depth. Directly under the first level it is the second, while
  // after three category levels it was the fourth.
  EXPECT_EQ(list->title(), "二级分类");
  ASSERT_EQ(list->departmentArray.size(), 1u);
  EXPECT_EQ(list->departmentArray[0]->Name(), "Legal");

  nav->popViewController(false);
  ui.runAnimations();
  tap(2);  // Z: no "Departments" at all
  list = top<DepartmentListViewController>();
  ASSERT_TRUE(list);
  EXPECT_TRUE(list->departmentArray.empty());
  EXPECT_EQ(list->tableView()->frame().size.height, 0);

  // Without the form on the stack the list returns to the root.
  auto departments = std::make_shared<DepartmentListViewController>();
  departments->departmentArray = model->departmentsArray();
  nav->pushViewController(departments, false);
  ui.runAnimations();
  ASSERT_TRUE(ui.selectRow(departments->tableView(), 0, 0)) << ui.lastFailure();
  wait(100ms);
  // Four screens are on the stack by now: the root, the first level, the list for Z and this one.
  // Without a form to stop at, all but the root go.
  EXPECT_EQ(nav->viewControllers().size(), 1u);
}

TEST_F(DepartmentPickerTest, DeepTreesAndLongListsStayInBounds) {
  // The index counts from 0, so 19 is the twentieth and last level with a name in words. Beyond
  // that the number is written in digits: index 20 gives 21.
  EXPECT_EQ(DepartmentLevels::title(DepartmentLevels::names(), 19), "二十级分类");
  EXPECT_EQ(DepartmentLevels::title(DepartmentLevels::names(), 20), "21级分类");

  auto level = std::make_shared<DepartmentClassViewController>();
  level->classArray = DepartmentLevels::names();
  level->isFristClass = false;
  level->index = 5;  // outside the tree
  // There is a single entry, at index 0, while the level points to index 5. The tap must open an
  // empty list rather than read past the end.
  level->dataArray = plat::Value::array({plat::Value::dictionary({{"Departments", plat::Value::array()}})});
  // The leaf has a title and no children, so tapping it goes to the departments instead of another
  // level.
  auto leaf = std::make_shared<DepartmentClassChildren>();
  leaf->setValue("Title", "L");
  level->departmentArray = {leaf};
  nav = ui.showInNavigation(level);
  tap(0);
  auto list = top<DepartmentListViewController>();
  ASSERT_TRUE(list);
  EXPECT_TRUE(list->departmentArray.empty());

  auto many = std::make_shared<DepartmentListViewController>();
  many->classArray = DepartmentLevels::names();
  // Forty rows of 44 points would need 1760, so the table has to stop at the view's height less 64
  // and scroll.
  for (int i = 0; i < 40; ++i)
    many->departmentArray.push_back(
        DepartmentClassDepartments::from(plat::Value::dictionary({{"Id", i}, {"Name", "D"}})));
  nav->pushViewController(many, false);
  ui.runAnimations();
  EXPECT_EQ(many->tableView()->frame().size.height, many->view()->frame().size.height - 64);
}

}  // namespace
