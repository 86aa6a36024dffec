// The start-up benchmark pages over performance log files written by the test, read as a person
// reads them: the stage rows, the component rows with their totals and the component page.
#include <gtest/gtest.h>

#include <fstream>

#include "components/main/component/KQPBenchmarkTableViewController.h"
#include "support/ManualClockFixture.h"
#include "support/TempSandbox.h"
#include "support/ui/UIDriver.h"

namespace {

// Members are built in declaration order and destroyed in reverse, so the sandbox exists before a
// log file is written and `window` exists before `ui`, which is built from it.
class BenchmarkPages : public ::testing::Test {
 protected:
  // The detail page of a file with these lines, shown in a navigation controller.
  std::shared_ptr<KQPBenchmarkDetailTableViewController> openDetail(const std::string& text) {
    // Each call in a test writes the same path. Truncation makes the second text replace the first
    // instead of being appended to it.
    const std::string path = sandbox.path("perf 2026-12-27 launch.log");
    // The temporary stream closes at the end of this statement, so the text is flushed to disk
    // before the page opens the file. Binary mode keeps the bytes exactly as the test gives them.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    auto page = std::make_shared<KQPBenchmarkDetailTableViewController>();
    // The path is set before the page is shown, so it is already there when the table first loads.
    page->setLogFilePath(path);
    navigation = ui.showInNavigation(page);
    ui.settle();
    return page;
  }
  std::shared_ptr<KQPBenchmarkDetailTableViewCell> cell(const KQPBenchmarkDetailTableViewController& page,
                                                        long section, long row) {
    // The result is null when the row has no cell or a cell of another type, so callers check it
    // before they use its labels.
    return std::dynamic_pointer_cast<KQPBenchmarkDetailTableViewCell>(
        page.tableView()->cellForRow({section, row}));
  }
  static bool red(const plat::Label& label) { return label.textColor() == plat::Color::rgba(1, 0, 0); }

  TempSandbox sandbox;
  ManualClockScope time;
  std::shared_ptr<plat::Window> window = std::make_shared<plat::Window>();
  UIDriver ui{window};
  std::shared_ptr<plat::NavigationController> navigation;
};

TEST_F(BenchmarkPages, StagesShowLastLineFirstWithTheirDepthLabelAndCost) {
  // Six lines go in, two of them blank, and four rows come out in reverse: `/wendel/self` is row 0
  // and `/` is row 3.
  const auto page = openDetail("/|1234.5\n/launch|200.1\n\n   \n/unknown/tag|7\n/wendel/self\n");
  const auto table = page->tableView();
  ASSERT_EQ(table->numberOfSections(), 1);
  ASSERT_EQ(table->numberOfRows(0), 4);  // blank lines are skipped
  struct Row {
    std::string label, cost;
  };
  // Depth is the number of path parts. Each level puts one ">" before a known label and one space
  // before the cost: `/` gets none, `/launch` gets ">" and " 200.1ms", `/wendel/self` gets ">>"
  // and two spaces with no number after them.
  const std::vector<Row> expected = {
      {">>Wendel初始化时间", "  "},  // no "|": no cost
      {"", "  7ms"},                 // no label for the tag
      {">启动画面时间", " 200.1ms"},
      {"总时间", "1234.5ms"},
  };
  for (long row = 0; row < 4; ++row) {
    const auto c = cell(*page, 0, row);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->componentLabel()->text(), expected[row].label) << row;
    EXPECT_EQ(c->costLabel()->text(), expected[row].cost) << row;
    // Stage costs are red whatever their size, even 7ms or no cost. The limit of 15 in the
    // component test does not apply here.
    EXPECT_TRUE(red(*c->costLabel())) << row;
    EXPECT_EQ(c->accessoryType(), plat::TableViewCell::AccessoryType::None);
  }
  EXPECT_EQ(page->titleForHeader(*table, 0), "总耗时");
  EXPECT_EQ(page->title(), "启动耗时详情");
}

TEST_F(BenchmarkPages, ComponentCostsAddUpAndOpenTheirOwnPage) {
  const auto page = openDetail(
      "/|100\n【zad.av.uvariz.ed】onInit|12.5\n【rar.od.irodov.me】onInit|15\n【zad.av.uvariz.ed】afterInit|"
      "3.0\n");
  const auto table = page->tableView();
  ASSERT_EQ(table->numberOfSections(), 2);
  EXPECT_EQ(page->titleForHeader(*table, 1), "组件耗时");
  ASSERT_EQ(table->numberOfRows(1), 2);
  // Components stand in the order of their first line in the file. The two lines of this one are
  // merged although another component's line lies between them.
  const auto im = cell(*page, 1, 0);
  EXPECT_EQ(im->componentLabel()->text(), "zad.av.uvariz.ed");
  // 12.5 + 3.0 = 15.5, shown with two decimals. Neither line is above 15 alone, so the red colour
  // comes from the total.
  EXPECT_EQ(im->costLabel()->text(), "15.50ms");
  EXPECT_TRUE(red(*im->costLabel()));
  EXPECT_EQ(im->accessoryType(), plat::TableViewCell::AccessoryType::DisclosureIndicator);
  const auto me = cell(*page, 1, 1);
  EXPECT_EQ(me->costLabel()->text(), "15.00ms");
  EXPECT_FALSE(red(*me->costLabel()));  // exactly 15 is not above it
  // Rows fit their two labels.
  EXPECT_GT(table->rectForRow({1, 0}).height(), 3 * KQPBenchmarkDetailTableViewCell::kMargin);

  // A stage row opens nothing; a component row its page.
  ASSERT_TRUE(ui.selectRow(table, 0, 0)) << ui.lastFailure();
  // Animations are run to their end first, so a push would already show in `topViewController`.
  ui.runAnimations();
  EXPECT_EQ(navigation->topViewController(), page);
  ASSERT_TRUE(ui.selectRow(table, 1, 0)) << ui.lastFailure();
  ui.runAnimations();
  const auto costs = std::dynamic_pointer_cast<KQPBenchmarkComponentDetailTableViewController>(
      navigation->topViewController());
  ASSERT_TRUE(costs) << ui.describe();
  EXPECT_EQ(costs->title(), "zad.av.uvariz.ed");
  EXPECT_TRUE(costs->hidesBottomBarWhenPushed());
  ASSERT_EQ(costs->tableView()->numberOfRows(0), 2);
  // The component page shows each cost as the file wrote it, in file order: "3.0ms" here, where
  // the total row would print two decimals.
  EXPECT_EQ(costs->tableView()->cellForRow({0, 0})->textLabel()->text(), "onInit：12.5ms");
  EXPECT_EQ(costs->tableView()->cellForRow({0, 1})->textLabel()->text(), "afterInit：3.0ms");
}

TEST_F(BenchmarkPages, OnlyComponentLinesShowAnEmptyStageSectionAndUnreadableFilesNone) {
  // The one section is the stage section with no rows. The component line adds no second section
  // here.
  auto page = openDetail("【a.b】onInit|1\n");
  EXPECT_EQ(page->tableView()->numberOfSections(), 1);
  EXPECT_EQ(page->titleForHeader(*page->tableView(), 0), "总耗时");
  EXPECT_EQ(page->tableView()->numberOfRows(0), 0);

  // The length is "/|1\n" (4 bytes) plus two bytes that cannot occur in UTF-8. They make the whole
  // file unreadable, so the valid first line gives no row either.
  page = openDetail(std::string("/|1\n\xff\xfe", 6));
  EXPECT_EQ(page->tableView()->numberOfSections(), 0);
  EXPECT_TRUE(page->dataSource().empty());
}

TEST_F(BenchmarkPages, AComponentItemAddsOnlyCostsAfterABar) {
  KQPBenchmarkComponentItem item("x");
  // A missing string is ignored, while a string without a bar is still listed and adds nothing to
  // the cost. That leaves two entries and a total of 2.25.
  item.addCostString(std::nullopt);
  item.addCostString("onInit");
  item.addCostString("afterInit|2.25");
  EXPECT_EQ(item.costs, (std::vector<std::string>{"onInit", "afterInit|2.25"}));
  EXPECT_DOUBLE_EQ(item.cost, 2.25);
}

TEST_F(BenchmarkPages, FilesAreListedWithoutTheirFolderAndFirstWord) {
  // The name is split at spaces, its first word is dropped and the rest is joined with single
  // spaces, so the double space collapses. A name of one word is kept whole, and a path without a
  // folder works the same way.
  for (const auto& [path, name] : std::vector<std::pair<std::string, std::string>>{
           {"/logs/perf 2026-12-27  08-00.log", "2026-12-27 08-00.log"},
           {"/logs/single.log", "single.log"},
           {"two words", "words"}})
    EXPECT_EQ(KQPBenchmarkTableViewController::displayNameOfPath(path), name) << path;
}

}  // namespace
