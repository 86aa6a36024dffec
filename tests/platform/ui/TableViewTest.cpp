#include <gtest/gtest.h>

#include <map>

#include "platform/ui/Button.h"
#include "platform/ui/ColorContrast.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/Shared.h"
#include "platform/ui/TableView.h"
#include "support/ui/UIDriver.h"

using namespace plat;

namespace {

// Rows of given heights per section; even rows use the "even" cells, odd rows the "odd" ones.
class Rows : public TableViewDataSource, public TableViewDelegate {
 public:
  explicit Rows(std::vector<std::vector<double>> heights) : heights(std::move(heights)) {}
  long numberOfSections(TableView&) override { return static_cast<long>(heights.size()); }
  long numberOfRows(TableView&, long s) override {
    return static_cast<long>(heights[static_cast<std::size_t>(s)].size());
  }
  TableViewCellPtr cellForRow(TableView& table, IndexPath p) override {
    const std::string id = p.row % 2 ? "odd" : "even";
    auto cell = table.dequeueReusableCell(id);
    if (!cell) {
      cell = std::make_shared<TableViewCell>(TableViewCell::Style::Default, id);
      ++made[id];
    }
    cell->textLabel()->setText(std::to_string(p.section) + "." + std::to_string(p.row));
    return cell;
  }
  std::optional<double> heightForRow(TableView&, IndexPath p) override {
    return heights[static_cast<std::size_t>(p.section)][static_cast<std::size_t>(p.row)];
  }
  std::optional<std::string> titleForHeader(TableView&, long s) override {
    if (s == 1) return "Second";
    return std::nullopt;
  }
  void commitEditingStyle(TableView& table, TableViewCell::EditingStyle, IndexPath p) override {
    auto& rows = heights[static_cast<std::size_t>(p.section)];
    rows.erase(rows.begin() + p.row);
    table.deleteRows({p});
  }
  void didSelectRow(TableView&, IndexPath p) override { selected.push_back(p); }
  std::optional<IndexPath> willSelectRow(TableView&, IndexPath p) override {
    if (p.row == 0 && p.section == 1) return std::nullopt;
    return p;
  }

  std::vector<std::vector<double>> heights;
  std::map<std::string, int> made;
  std::vector<IndexPath> selected;
};

std::vector<std::string> texts(TableView& table) {
  std::vector<std::string> out;
  for (const auto& cell : table.visibleCells())
    out.push_back(cell->textLabel()->text());
  return out;
}

// A grouped table gives a titled section a taller header than an untitled one's gap, so the
// title does not stand against what lies above; a height the table is given holds for both.
TEST(TableView, AGroupedSectionsTitleHasRoomAboveIt) {
  auto table = std::make_shared<TableView>(Rect{{0, 0}, {320, 400}}, TableView::Style::Grouped);
  auto rows = std::make_shared<Rows>(std::vector<std::vector<double>>{{30}, {50}});
  table->setDataSource(rows);
  table->setDelegate(rows);
  table->layoutIfNeeded();
  EXPECT_EQ(table->rectForHeader(0).height(), TableView::kGroupedSectionHeight);
  EXPECT_EQ(table->rectForHeader(1).height(), TableView::kGroupedTitledSectionHeight);
  table->setSectionHeaderHeight(24);
  table->layoutIfNeeded();
  EXPECT_EQ(table->rectForHeader(0).height(), 24);
  EXPECT_EQ(table->rectForHeader(1).height(), 24);
}

TEST(TableView, ContentSizeAndVisibleRowsFollowTheHeightsAndTheOffset) {
  auto table = std::make_shared<TableView>(Rect{{0, 0}, {320, 100}});
  auto rows = std::make_shared<Rows>(std::vector<std::vector<double>>{{30, 30, 30}, {50, 50, 50, 50}});
  table->setDataSource(rows);
  table->setDelegate(rows);
  table->layoutIfNeeded();
  // Section 0: no title, so no header in a plain table; section 1: a 22-point header.
  EXPECT_EQ(table->contentSize(), (Size{320, 90 + 22 + 200}));
  EXPECT_EQ(table->rectForRow({1, 2}), (Rect{{0, 90 + 22 + 100}, {320, 50}}));
  EXPECT_EQ(texts(*table), (std::vector<std::string>{"0.0", "0.1", "0.2"}));  // the header ends at 112
  table->setContentOffset({0, 13});
  EXPECT_EQ(texts(*table), (std::vector<std::string>{"0.0", "0.1", "0.2", "1.0"}));
  ASSERT_NE(table->headerView(1), nullptr);  // 90..112 is in view
  EXPECT_EQ(table->headerView(1)->displayText(), "Second");

  table->setContentOffset({0, 150});  // shows 150..250: rows 1.0 (112..162), 1.1, 1.2 (212..262)
  EXPECT_EQ(texts(*table), (std::vector<std::string>{"1.0", "1.1", "1.2"}));
  EXPECT_EQ(table->cellForRow({0, 0}), nullptr);
}

// Scrolling to a row places it in the part the insets leave uncovered: a row scrolled to the
// bottom ends just above what covers the table's lower edge (a keyboard, an input bar).
TEST(TableView, ScrollingToARowPlacesItInThePartTheInsetsLeaveUncovered) {
  auto table = std::make_shared<TableView>(Rect{{0, 0}, {320, 300}});
  auto rows = std::make_shared<Rows>(std::vector<std::vector<double>>{std::vector<double>(20, 50)});
  table->setDataSource(rows);
  table->setDelegate(rows);
  table->setContentInset({64, 0, 100, 0});  // top, left, bottom, right
  table->layoutIfNeeded();
  struct Case {
    long row;
    TableView::ScrollPosition position;
    double start;
    double offset;
  };
  // Visible part: offset + 64 .. offset + 200 (136 points).
  const Case cases[] = {
      {19, TableView::ScrollPosition::Bottom, 0, 1000 - 200},     // row 950..1000 ends at the keyboard
      {10, TableView::ScrollPosition::Top, 0, 500 - 64},          // row 500..550 starts under the bar
      {10, TableView::ScrollPosition::Middle, 0, 525 - 68 - 64},  // its middle in the middle
      {10, TableView::ScrollPosition::None, 0, 550 - 200},        // below: brought up to the bottom
      {10, TableView::ScrollPosition::None, 800, 500 - 64},       // above: brought down to the top
      {10, TableView::ScrollPosition::None, 400, 400},            // in view: stays
      {0, TableView::ScrollPosition::Top, 400, -64},              // the first row, under the bar
  };
  for (const auto& c : cases) {
    table->setContentOffset({0, c.start});
    table->scrollToRow(IndexPath::forRow(c.row, 0), c.position, false);
    EXPECT_EQ(table->contentOffset().y, c.offset) << "row " << c.row << " from " << c.start;
  }
}

TEST(TableView, ReusedCellsComeFromTheQueueOfTheirIdentifier) {
  auto table = std::make_shared<TableView>(Rect{{0, 0}, {320, 100}});
  auto rows = std::make_shared<Rows>(std::vector<std::vector<double>>{std::vector<double>(40, 50)});
  table->setDataSource(rows);
  table->setDelegate(rows);
  table->layoutIfNeeded();
  EXPECT_EQ(rows->made, (std::map<std::string, int>{{"even", 1}, {"odd", 1}}));
  auto first = table->cellForRow({0, 0});
  for (double y = 0; y <= 1900; y += 25)
    table->setContentOffset({0, y});
  // Never more than three rows in view: at most two cells of each kind were ever made.
  EXPECT_LE(rows->made["even"], 2);
  EXPECT_LE(rows->made["odd"], 2);
  for (const auto& cell : table->visibleCells()) {
    const auto path = table->indexPathForCell(*cell);
    ASSERT_TRUE(path.has_value());
    EXPECT_EQ(cell->reuseIdentifier(), path->row % 2 ? "odd" : "even");
  }
  table->setContentOffset({0, 0});
  EXPECT_EQ(table->cellForRow({0, 0})->reuseIdentifier(), "even");
}

TEST(TableView, DeletesThroughSwipeActionsAndChecksUpdateCounts) {
  auto table = std::make_shared<TableView>(Rect{{0, 0}, {320, 400}});
  auto rows = std::make_shared<Rows>(std::vector<std::vector<double>>{{44, 44, 44}});
  table->setDataSource(rows);
  table->setDelegate(rows);
  table->layoutIfNeeded();
  auto keep = table->cellForRow({0, 2});
  const auto actions = table->swipeActions({0, 1});
  ASSERT_EQ(actions.size(), 1u);
  EXPECT_EQ(actions[0].title, "Delete");
  table->performSwipeAction({0, 1}, 0);
  EXPECT_EQ(table->numberOfRows(0), 2);
  EXPECT_EQ(table->cellForRow({0, 1}), keep);  // the row below moved up with its cell
  EXPECT_EQ(texts(*table), (std::vector<std::string>{"0.0", "0.2"}));

  // Counts that do not match the updates: everything is read again instead of a crash.
  rows->heights[0].push_back(44);
  table->deleteRows({{0, 0}});
  EXPECT_EQ(table->numberOfRows(0), 3);
}

// Rows whose delegate offers a delete action of its own.
class SwipeRows : public Rows {
 public:
  using Rows::Rows;
  std::vector<TableViewRowAction> editActionsForRow(TableView&, IndexPath) override {
    TableViewRowAction remove;
    remove.style = TableViewRowAction::Style::Destructive;
    remove.title = "Remove";
    remove.handler = [this](const TableViewRowAction&, IndexPath p) {
      if (auto table = shown.lock()) commitEditingStyle(*table, TableViewCell::EditingStyle::Delete, p);
    };
    return {remove};
  }
  std::weak_ptr<TableView> shown;
};

// A finger drawn leftwards over a row shows the actions its delegate offers; only pressing one
// of them acts.
class TableSwipe : public ScreenTest {};

TEST_F(TableSwipe, ALeftSwipeOnARowShowsItsActionsAndOnlyTheirPressActs) {
  auto table = std::make_shared<TableView>(Rect{{0, 0}, {320, 400}});
  auto plain = std::make_shared<Rows>(std::vector<std::vector<double>>{{44, 44, 44}});
  table->setDataSource(plain);
  table->setDelegate(plain);
  window->addSubview(table);
  ui.settle();
  // A delegate that offers no actions: a swipe shows no implied delete.
  ASSERT_TRUE(ui.swipe(table->cellForRow({0, 1}), kSwipeLeft)) << ui.lastFailure();
  EXPECT_FALSE(table->swipeActionsView());

  auto rows = std::make_shared<SwipeRows>(std::vector<std::vector<double>>{{44, 44, 44}});
  rows->shown = table;
  table->setDataSource(rows);
  table->setDelegate(rows);
  table->reloadData();
  ui.settle();

  // Too short, or up and down: nothing shows.
  ASSERT_TRUE(ui.pan(table->cellForRow({0, 1}), {-20, 0}, 4)) << ui.lastFailure();
  EXPECT_FALSE(table->swipeActionsView());
  ASSERT_TRUE(ui.pan(table->cellForRow({0, 1}), {-5, 80}, 4)) << ui.lastFailure();
  EXPECT_FALSE(table->swipeActionsView());

  ASSERT_TRUE(ui.swipe(table->cellForRow({0, 1}), kSwipeLeft)) << ui.lastFailure();
  ASSERT_TRUE(table->swipeActionsView());
  EXPECT_EQ(table->swipedRow(), (IndexPath{0, 1}));
  const Rect strip = table->swipeActionsView()->frame();
  EXPECT_EQ(strip.maxX(), 320);
  EXPECT_EQ(strip.y(), table->rectForRow({0, 1}).y());
  EXPECT_GE(strip.width(), TableView::kSwipeActionMinWidth);
  EXPECT_TRUE(rows->selected.empty());
  // The row's content slides aside: none of it lies under the buttons.
  const auto content = table->cellForRow({0, 1})->contentView();
  EXPECT_LE(content->frame().maxX(), strip.x());

  // A tap elsewhere puts them away and selects nothing; a right swipe does too.
  ASSERT_TRUE(ui.tap(table->cellForRow({0, 2}))) << ui.lastFailure();
  EXPECT_FALSE(table->swipeActionsView());
  EXPECT_TRUE(rows->selected.empty());
  EXPECT_EQ(table->cellForRow({0, 1})->contentView()->frame().x(), 0);  // back in its place
  ASSERT_TRUE(ui.swipe(table->cellForRow({0, 1}), kSwipeLeft)) << ui.lastFailure();
  ASSERT_TRUE(ui.swipe(table->cellForRow({0, 1}), kSwipeRight)) << ui.lastFailure();
  EXPECT_FALSE(table->swipeActionsView());
  EXPECT_EQ(table->numberOfRows(0), 3);

  ASSERT_TRUE(ui.swipe(table->cellForRow({0, 1}), kSwipeLeft)) << ui.lastFailure();
  ASSERT_TRUE(ui.tap(table->swipeActionsView()->subviews().front())) << ui.lastFailure();
  EXPECT_FALSE(table->swipeActionsView());
  EXPECT_EQ(texts(*table), (std::vector<std::string>{"0.0", "0.2"}));
}

// Rows with a section index: the search entry first, then one letter per section.
class IndexedRows : public Rows {
 public:
  using Rows::Rows;
  std::vector<std::string> sectionIndexTitles(TableView&) override {
    return {TableView::kIndexSearch, "A", "B"};
  }
  long sectionForSectionIndexTitle(TableView&, const std::string& title, long index) override {
    return title == TableView::kIndexSearch ? -1 : index - 1;
  }
};

TEST(TableView, TouchingTheSectionIndexScrollsToTheSectionTheDataSourceNames) {
  auto table = std::make_shared<TableView>(Rect{{0, 0}, {320, 100}});
  auto rows = std::make_shared<IndexedRows>(std::vector<std::vector<double>>{{50, 50, 50}, {50, 50, 50}});
  table->setDataSource(rows);
  table->setDelegate(rows);
  table->layoutIfNeeded();
  EXPECT_EQ(table->touchSectionIndex(2), 1);
  EXPECT_EQ(table->contentOffset().y, table->rectForSection(1).y());
  EXPECT_EQ(table->touchSectionIndex(0), -1);
  EXPECT_EQ(table->contentOffset().y, table->rectForSection(1).y()) << "no section, no scroll";
  EXPECT_EQ(table->touchSectionIndex(1), 0);
  EXPECT_EQ(table->contentOffset().y, 0);
  EXPECT_EQ(table->touchSectionIndex(3), -1);
}

TEST(TableView, RowUpdatesRememberTheAnimationAskedFor) {
  auto table = std::make_shared<TableView>(Rect{{0, 0}, {320, 400}});
  auto rows = std::make_shared<Rows>(std::vector<std::vector<double>>{{44, 44, 44}});
  table->setDataSource(rows);
  table->setDelegate(rows);
  table->layoutIfNeeded();
  EXPECT_EQ(table->lastRowAnimation(), TableView::RowAnimation::Automatic);
  rows->heights[0].pop_back();
  table->deleteRows({{0, 2}}, TableView::RowAnimation::Right);
  EXPECT_EQ(table->lastRowAnimation(), TableView::RowAnimation::Right);
  table->reloadRows({{0, 0}}, TableView::RowAnimation::None);
  EXPECT_EQ(table->lastRowAnimation(), TableView::RowAnimation::None);
  rows->heights[0].push_back(44);
  table->insertRows({{0, 2}}, TableView::RowAnimation::Bottom);
  EXPECT_EQ(table->lastRowAnimation(), TableView::RowAnimation::Bottom);
}

class TableScreenTest : public ScreenTest {};

TEST_F(TableScreenTest, TapsSelectRowsThroughTheDelegate) {
  auto table = std::make_shared<TableView>(Rect{{0, 0}, {375, 667}});
  auto rows = std::make_shared<Rows>(std::vector<std::vector<double>>{{44, 44}, {44, 44}});
  table->setDataSource(rows);
  table->setDelegate(rows);
  window->addSubview(table);
  ASSERT_TRUE(ui.selectRow(table, 0, 1)) << ui.lastFailure();
  ASSERT_TRUE(ui.selectRow(table, 1, 0));  // refused by willSelectRow
  ASSERT_TRUE(ui.selectRow(table, 1, 1));
  EXPECT_EQ(rows->selected, (std::vector<IndexPath>{{0, 1}, {1, 1}}));
  EXPECT_EQ(table->indexPathForSelectedRow(), (IndexPath{1, 1}));
  EXPECT_TRUE(table->cellForRow({1, 1})->isSelected());
  EXPECT_FALSE(table->cellForRow({0, 1})->isSelected());
  EXPECT_FALSE(ui.selectRow(table, 3, 0));
}

}  // namespace

namespace {

class Footed : public Rows {
 public:
  using Rows::Rows;
  std::optional<std::string> titleForFooter(TableView&, long s) override {
    if (s == 0) return std::string("Short");
    return std::string(
        "To switch the new-message notices on or off, change them in the notification settings of "
        "the system, where every app keeps its own.");
  }
};

}  // namespace

// A footer's title is never cut: a long one wraps, and its footer grows to hold every line, while
// a one-line title keeps the usual height.
TEST(TableView, AFooterTitleWrapsAndItsFooterGrowsToHoldIt) {
  for (const auto style : {TableView::Style::Plain, TableView::Style::Grouped}) {
    auto table = std::make_shared<TableView>(Rect{{0, 0}, {320, 600}}, style);
    auto rows = std::make_shared<Footed>(std::vector<std::vector<double>>{{44}, {44}});
    table->setDataSource(rows);
    table->setDelegate(rows);
    table->layoutIfNeeded();
    EXPECT_EQ(table->rectForFooter(0).height(), table->sectionFooterHeight());
    Label oneLine;
    oneLine.setFont(Font::systemFont(TableViewHeaderFooterView::kTitleFontSize));
    oneLine.setText("x");
    EXPECT_GT(table->rectForFooter(1).height(), 2 * oneLine.sizeThatFits({1e9, 1e9}).height);
  }
}

// An action's title reads on the ground the app gave it: white on a strong colour, dark ink on a
// pale grey (an app's "pin" on #DDDDDD), each at least 3:1.
TEST_F(TableSwipe, AnActionsTitleReadsOnItsGround) {
  class Grounds : public Rows {
   public:
    using Rows::Rows;
    std::vector<TableViewRowAction> editActionsForRow(TableView&, IndexPath) override {
      std::vector<TableViewRowAction> actions;
      for (const auto& ground : {Color::rgb255(0xDD, 0xDD, 0xDD), Color::rgb255(0x1E, 0x8C, 0xF0)}) {
        TableViewRowAction action;
        action.title = "Act";
        action.backgroundColor = ground;
        actions.push_back(action);
      }
      TableViewRowAction plain;
      plain.style = TableViewRowAction::Style::Normal;
      plain.title = "Plain";
      actions.push_back(plain);
      return actions;
    }
  };
  auto table = std::make_shared<TableView>(Rect{{0, 0}, {320, 400}});
  auto rows = std::make_shared<Grounds>(std::vector<std::vector<double>>{{44}});
  table->setDataSource(rows);
  table->setDelegate(rows);
  window->addSubview(table);
  ui.settle();
  ASSERT_TRUE(ui.swipe(table->cellForRow({0, 0}), kSwipeLeft)) << ui.lastFailure();
  ASSERT_TRUE(table->swipeActionsView());
  const auto buttons = table->swipeActionsView()->subviews();
  ASSERT_EQ(buttons.size(), 3u);
  for (const auto& view : buttons) {
    const auto button = std::dynamic_pointer_cast<Button>(view);
    ASSERT_TRUE(button && button->backgroundColor());
    EXPECT_GE(contrastRatio(button->currentTitleColor(), *button->backgroundColor()), 3)
        << button->titleForState(kStateNormal) << " on " << *button->backgroundColor();
  }
  EXPECT_EQ(std::dynamic_pointer_cast<Button>(buttons[1])->currentTitleColor(), Color::white(1));
}
