// The version history page over the bundle's "ci/version_hist.json".
#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/Screen.h"
#include "social/appsetting/AppSettingFixture.h"
#include "social/appsetting/AppVersionHistoryViewController.h"

namespace {

// Puts a version file among the bundle's resources, shows the page over it and reads the result
// from the table. Both helpers let the page do the parsing and measuring, so the tests see the
// rows as laid out.
class VersionHistory : public AppSettingTest {
 protected:
  std::shared_ptr<AppVersionHistoryViewController> show(const std::string& json) {
    // An empty argument leaves the file as it is, which lets a test prepare or remove it
    // beforehand.
    if (!json.empty()) f.write("ci/version_hist.json", json);
    auto page = std::make_shared<AppVersionHistoryViewController>();
    navigation = ui.showInNavigation(page);
    ui.settle();
    return page;
  }
  static std::string rowText(AppVersionHistoryViewController& page, long section, long row) {
    auto table = page.tableView();
    // The row is scrolled into view first, so that there is a cell to ask for.
    table->scrollToRow({section, row}, plat::TableView::ScrollPosition::None, false);
    return table->cellForRow({section, row})->textLabel()->text();
  }
};

TEST_F(VersionHistory, NotesAreLinesOrElseItemTitlesAndRowsFollowTheirMeasure) {
  // Six entries make three sections. 1.9.0 has neither a description nor items, the bare string is
  // not an object, and the entry with the number 3 has no notes either.
  const auto page = show(R"([
    {"version": "2.1.0", "date": "2026-12-01", "description": "Faster sign-in\n\nNew settings page\nBugs fixed"},
    {"version": "2.0.0", "date": "2026-10-01", "description": "",
     "items": [{"title": "Tabs can be edited", "detail": "x"}, {"title": "Smaller downloads"}]},
    {"version": "1.9.0", "date": "2026-08-01"},
    "not a release",
    {"version": 3},
    {"version": "1.8.0", "date": "2026-06-01", "description": "One note"}
  ])");
  auto table = page->tableView();
  ASSERT_EQ(table->numberOfSections(), 3);
  // The description splits into four pieces at the line breaks, and the empty one between the
  // first two is dropped.
  EXPECT_EQ(table->numberOfRows(0), 3);
  EXPECT_EQ(rowText(*page, 0, 0), "Faster sign-in");
  EXPECT_EQ(rowText(*page, 0, 1), "New settings page");
  EXPECT_EQ(rowText(*page, 0, 2), "Bugs fixed");
  EXPECT_EQ(rowText(*page, 1, 0), "Tabs can be edited");
  EXPECT_EQ(rowText(*page, 1, 1), "Smaller downloads");
  EXPECT_EQ(rowText(*page, 2, 0), "One note");

  // One line of the 17-point font is 20.4 high: 10 more above the first row, 10 below the last.
  EXPECT_EQ(table->rectForRow({0, 0}).height(), 34);
  // The heights are rounded down, and they fit a gap of 4 under a row that another one follows:
  // 20.4 + 4 gives 24, 10 + 20.4 + 4 gives 34 for the first, 20.4 + 10 gives 30 for the last, and
  // 20.4 + 20 gives 40 for a row on its own.
  EXPECT_EQ(table->rectForRow({0, 1}).height(), 24);
  EXPECT_EQ(table->rectForRow({0, 2}).height(), 30);
  EXPECT_EQ(table->rectForRow({2, 0}).height(), 40);
  // The measured title height stays unrounded at 17 * 1.2; only the row height is cut to a whole
  // number.
  EXPECT_EQ(page->arrVersion()[0].items[0].sizeTitle.height, plat::Font::systemFont(17).pointSize() * 1.2);

  const auto header = std::dynamic_pointer_cast<plat::Label>(table->headerView(0));
  ASSERT_TRUE(header) << ui.describe();
  EXPECT_EQ(header->text(), "2.1.0   2026-12-01");
  EXPECT_EQ(header->frame().height(), 40);
  EXPECT_EQ(page->title(), "VersionHistory");
  EXPECT_FALSE(page->shouldAutorotate());

  // A long note wraps and its row grows with it.
  const std::string longNote(200, 'w');
  const auto wrapped = show(R"([{"version": "1", "date": "d", "description": ")" + longNote + R"("}])");
  const double width = plat::Screen::main().bounds().width() - 30;
  // A character counts as half the point size, 8.5, so the note is 1700 long. On a screen 375 wide
  // that is 1700 / 345, rounded up to 5 lines: 102 high, and a row of 122. A sixth line would make
  // 122.4, which the limit of 120 cuts, for a row of 140.
  const double lines = std::ceil(longNote.size() * 17 * 0.5 / width);
  EXPECT_EQ(wrapped->tableView()->rectForRow({0, 0}).height(),
            std::floor(std::min(lines * 20.4, 120.0) + 20));
}

TEST_F(VersionHistory, AMissingOrDamagedFileGivesAnEmptyPage) {
  for (const char* text : {"", "   ", "{not json", R"({"version": "1"})"}) {
    // The file of the previous round has to go, since the empty case writes none and would
    // otherwise read the old one.
    std::filesystem::remove(f.resources() + "/ci/version_hist.json");
    if (*text) f.write("ci/version_hist.json", text);
    EXPECT_TRUE(AppVersionHistoryViewController::getVersionArrayJSON().empty()) << text;
    const auto page = show("");
    EXPECT_EQ(page->tableView()->numberOfSections(), 0) << text;
  }
}

TEST_F(VersionHistory, LeavingThePageReleasesTheTable) {
  const auto root = std::make_shared<plat::ViewController>();
  // A pop needs a controller underneath to return to, so the page is pushed on a root and not
  // shown as the first one.
  navigation = ui.showInNavigation(root);
  f.write("ci/version_hist.json", R"([{"version": "1", "date": "d", "description": "n"}])");
  // The test keeps its own reference, so the page outlives the pop and can still be asked for its
  // table.
  auto page = std::make_shared<AppVersionHistoryViewController>();
  navigation->pushViewController(page, false);
  ui.runAnimations();
  ASSERT_TRUE(page->tableView());
  navigation->popViewController(false);
  ui.runAnimations();
  EXPECT_FALSE(page->tableView());
}

}  // namespace
