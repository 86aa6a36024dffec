// The tab editor as a person uses it: open it from a tab, read the two sections, tap tiles to
// remove and add pages, drag a tab, and leave through the back button or another way.
#include <gtest/gtest.h>

#include "components/main/KQPConfigTabBarItemViewController.h"
#include "components/main/KQPTabConfigDb.h"
#include "components/main/ShellFixture.h"
#include "container/KQPPageUri.h"
#include "platform/ui/BarButtonItem.h"
#include "foundation/orm/sqlite/DatabaseQueue.h"
#include "support/RefusedWrite.h"
#include "support/RunMainUntil.h"
#include "uikit/QYVPersonChange.h"

namespace {

using Strings = std::vector<std::string>;

// An entry without a page name becomes an empty string, so the result keeps the length and order
// of the items and a bad entry shows up in a comparison.
Strings pages(const KQPTabBarService::Items& items) {
  Strings out;
  for (const auto& i : items)
    out.push_back(i.currentURL()->getPageName().value_or(""));
  return out;
}

// Every test starts from the tabs a, s, b with c on offer, where s is sticky. Tiles are looked up
// again by title for each action, because an edit can move or replace the cells.
class TabEditor : public ShellTest {
 protected:
  TabEditor() {
    // The tab file must be written before start() and showShell(), which build the shell from it.
    writeTabs("{\"items\": [" + tab("a") + "," + tab("s", R"("_stick": "true")") + "," + tab("b") +
              "], \"options\": [" + tab("c") + "]}");
    start(R"([{"name": "is_open_self_tab", "value": true}])");
    shell = showShell(true);
  }

  // Pushes the editor on the selected tab, as the main component opens it, and waits for its lists.
  std::shared_ptr<KQPConfigTabBarItemViewController> open(const std::string& source) {
    auto editor = std::make_shared<KQPConfigTabBarItemViewController>();
    // The source address is set before the push. After a saved edit it decides which tab is
    // selected.
    editor->setSoucrUri(source);
    nav()->pushViewController(editor, false);
    settle();
    // The lists arrive some time after the push. With Pump::None the condition drives the run loop
    // itself, and it holds once the selected section has an entry.
    EXPECT_TRUE(support::runMainUntil(support::Pump::None, [&] {
      plat::RunLoop::runUntilIdle();
      return !editor->selectedArray().empty();
    }));
    // Lays the cells out for the lists that just arrived, so the first tap finds tiles to hit.
    window->layoutPass();
    return editor;
  }
  // Looks at the selected tab on each call, because a rebuild of the tabs can replace the
  // navigation controller. It is null when no navigation controller is selected.
  std::shared_ptr<plat::NavigationController> nav() const {
    return std::dynamic_pointer_cast<plat::NavigationController>(shell->selectedViewController());
  }
  // The tiles of a section as they show: title, with "*" for the mark of a new entry.
  static Strings tiles(KQPConfigTabBarItemViewController& editor, long section) {
    // Cells are read from the screen and not from the editor's arrays, so pending layout has to
    // run first.
    editor.view()->window()->layoutPass();
    // The row is kept beside the text so the tiles can be put in order afterwards.
    std::vector<std::pair<long, std::string>> found;
    for (const auto& cell : editor.collectionView()->visibleCells()) {
      auto tile = std::dynamic_pointer_cast<KQPItemCollectionViewCell>(cell);
      const auto path = editor.collectionView()->indexPathForCell(*cell);
      if (!tile || !path || path->section != section) continue;
      found.emplace_back(path->row,
                         tile->componentNameLabel()->text() + (tile->showNewImage()->isHidden() ? "" : "*"));
    }
    // The order of visibleCells is not relied on. Sorting by row gives the order a person sees,
    // for example {2, "b"}, {0, "a"}, {1, "s"} becomes a, s, b.
    std::sort(found.begin(), found.end());
    Strings out;
    for (const auto& [row, text] : found)
      out.push_back(text);
    return out;
  }
  // The title is matched without the "*" mark, so "c" finds a tile that tiles() lists as "c*". A
  // missing tile records a failure and gives null without ending the test by itself.
  static std::shared_ptr<KQPItemCollectionViewCell> tile(KQPConfigTabBarItemViewController& editor,
                                                         long section, const std::string& title) {
    editor.view()->window()->layoutPass();
    for (const auto& cell : editor.collectionView()->visibleCells()) {
      auto t = std::dynamic_pointer_cast<KQPItemCollectionViewCell>(cell);
      const auto path = editor.collectionView()->indexPathForCell(*cell);
      if (t && path && path->section == section && t->componentNameLabel()->text() == title) return t;
    }
    ADD_FAILURE() << "no tile " << title;
    return nullptr;
  }
  // A long press on one tile, dragged onto another, then lifted.
  void drag(const plat::ViewPtr& from, const plat::ViewPtr& to) {
    window->layoutPass();
    // Both centres are converted to window coordinates, which is what the touches sent to the
    // window use.
    const auto a = from->convertPointTo(from->bounds().center(), nullptr);
    const auto b = to->convertPointTo(to->bounds().center(), nullptr);
    auto finger = std::make_shared<plat::Touch>(900, a, plat::Clock::current().monotonic());
    window->sendTouches(plat::TouchPhase::Began, {finger});
    // The finger rests for 600 ms so that the press counts as long before the first move; moving
    // at once would not pick the tile up.
    plat::RunLoop::runFor(std::chrono::milliseconds(600));
    // Ten equal steps stand in for a real drag. From x = 0 to x = 100 they visit 10, 20 and so on,
    // and the tenth lands exactly on the target.
    for (int i = 1; i <= 10; ++i) {
      finger->moveTo({a.x + (b.x - a.x) * i / 10, a.y + (b.y - a.y) * i / 10},
                     plat::Clock::current().monotonic(), plat::TouchPhase::Moved);
      window->sendTouches(plat::TouchPhase::Moved, {finger});
    }
    finger->moveTo(b, plat::Clock::current().monotonic(), plat::TouchPhase::Ended);
    window->sendTouches(plat::TouchPhase::Ended, {finger});
    settle();
  }

  std::shared_ptr<KQPMainContainerViewController> shell;
};

TEST_F(TabEditor, EditingAndLeavingThroughTheBackButtonRebuildsTheTabs) {
  // c is not a tab yet when it is named as the source. It becomes one during the edit, and the
  // selection after leaving depends on that.
  auto editor = open("cmp://t.pages/c");
  EXPECT_EQ(tiles(*editor, 0), (Strings{"a", "s", "b"}));
  EXPECT_EQ(tiles(*editor, 1), (Strings{"c*"})) << "a page new since the editor was last opened is marked";
  EXPECT_EQ(editor->collectionView()->layout()->headerReferenceSize.height, 30);

  // The tap itself is asserted, so the unchanged list below means that the editor refused the
  // removal and not that the tap missed.
  ASSERT_TRUE(ui.tap(tile(*editor, 0, "s"))) << ui.lastFailure();
  EXPECT_EQ(tiles(*editor, 0), (Strings{"a", "s", "b"})) << "a sticky tab cannot be removed";
  // Tabs are now s, b and the offer is a, c.
  ASSERT_TRUE(ui.tap(tile(*editor, 0, "a")));
  EXPECT_EQ(tiles(*editor, 1), (Strings{"a", "c*"})) << "a removed tab becomes the first offered page";
  ASSERT_TRUE(ui.tap(tile(*editor, 1, "c")));
  EXPECT_EQ(tiles(*editor, 0), (Strings{"s", "b", "c"})) << "an added page becomes the last tab";
  // Moving s onto the last place shifts the others forward: s, b, c becomes b, c, s.
  drag(tile(*editor, 0, "s"), tile(*editor, 0, "c"));
  EXPECT_EQ(tiles(*editor, 0), (Strings{"b", "c", "s"})) << "a sticky tab can still be dragged";
  drag(tile(*editor, 0, "b"), tile(*editor, 1, "a"));
  EXPECT_EQ(tiles(*editor, 0), (Strings{"b", "c", "s"})) << "a tab is not dropped among the offered pages";

  // Forgets what opening the shell and editor recorded, so the count below covers leaving alone.
  recorder()->events.clear();
  ASSERT_TRUE(ui.tap(editor->navigationItem().leftBarButtonItem())) << ui.lastFailure();
  // Saving and rebuilding do not finish within the tap, so the test polls the shell's titles until
  // the new order shows.
  ASSERT_TRUE(support::runMainUntil(support::Pump::None, [&] {
    settle();
    return tabTitles(*shell) == Strings{"b", "c", "s"};
  })) << ::testing::PrintToString(tabTitles(*shell));
  // The tabs are b, c, s, so the source page c sits at index 1.
  EXPECT_EQ(shell->selectedIndex(), 1u) << "the source tab is selected";
  ASSERT_EQ(recorder()->count("newItems"), 1);
  for (const auto& e : recorder()->events)
    if (e.name == "newItems") {
      EXPECT_EQ(e.param, plat::Value::dictionary({{"newItemLatestNumber", 0}}));
    }
  // Reads the store through a new object, which checks what was saved and not what the editor
  // holds in memory.
  KQPTabConfigDb db;
  EXPECT_EQ(pages(db.getSelectedItem().value_or(KQPTabBarService::Items{})), (Strings{"b", "c", "s"}));
  EXPECT_EQ(pages(db.getOptionalItem().value_or(KQPTabBarService::Items{})), (Strings{"a"}));
  EXPECT_EQ(KQPTabBarService().getNewItemNumber(), 0);
}

// The store refuses the edit's second row (a trigger raises on the offered entries): the editor
// stays and shows the stored tabs, the tab bar keeps them, neither row changes (the tabs are not
// written without their offer), and the editor says so.
TEST_F(TabEditor, AnEditTheStoreRefusesLeavesTheStoredTabsAndSaysSo) {
  // The editor is opened before the trigger exists, so loading its lists is not affected by the
  // refusal.
  auto editor = open("cmp://t.pages/c");
  KQPTabConfigDb db;
  const auto storedTabs = db.getSelectedItem();  // none yet: the shipped tabs show
  const auto storedOffer = pages(db.getOptionalItem().value_or(KQPTabBarService::Items{}));
  // The trigger lets the row of selected tabs through and stops the offered one. ABORT undoes just
  // the failing statement, so the earlier row disappears only if the save rolls both back
  // together.
  ASSERT_TRUE(db.store()->inDatabase([](sqlite::Database& d) {
    return d.executeStatements(
        "CREATE TRIGGER refuse BEFORE INSERT ON kqp_tab_configure_table WHEN NEW.id = 'KQPOptionalItem' "
        "BEGIN SELECT RAISE(ABORT, 'full'); END");
  }));
  ASSERT_TRUE(ui.tap(tile(*editor, 0, "a"))) << ui.lastFailure();
  ASSERT_TRUE(ui.tap(tile(*editor, 1, "c")));
  // The edit is visible before leaving, which proves that the later return to a, s, b is a real
  // reversal.
  EXPECT_EQ(tiles(*editor, 0), (Strings{"s", "b", "c"}));

  ASSERT_TRUE(ui.tap(editor->navigationItem().leftBarButtonItem())) << ui.lastFailure();
  // The refusal is reported after the tap has returned, so the test waits for any message and then
  // compares its text.
  ASSERT_TRUE(support::runMainUntil(support::Pump::None, [&] {
    settle();
    return !support::hudTexts(editor->view()).empty();
  }));
  EXPECT_EQ(support::hudTexts(editor->view()), (Strings{QYVPersonChange::notSavedText()}));
  // The editor must not be popped on failure, or the person would lose the place where the message
  // appears.
  EXPECT_EQ(nav()->topViewController(), editor);
  EXPECT_EQ(tiles(*editor, 0), (Strings{"a", "s", "b"}));
  EXPECT_EQ(tabTitles(*shell), (Strings{"a", "s", "b"}));
  // Compares presence alone: no selected row existed before the edit, and a leftover one would
  // mean that half of it was saved.
  EXPECT_EQ(db.getSelectedItem().has_value(), storedTabs.has_value());
  EXPECT_EQ(pages(db.getOptionalItem().value_or(KQPTabBarService::Items{})), storedOffer);
}

TEST_F(TabEditor, LeavingAnotherWaySavesNothingAndMarksShowOnce) {
  auto editor = open("cmp://t.pages/b");
  // Leaves an unsaved removal pending, so there is something that could wrongly be written.
  ASSERT_TRUE(ui.tap(tile(*editor, 0, "a")));
  // Pops the controller directly and so bypasses the back button, whose tap is what saves.
  nav()->popViewController(false);
  settle();
  EXPECT_FALSE(KQPTabConfigDb().getSelectedItem()) << "nothing saved";
  EXPECT_EQ(tabTitles(*shell), (Strings{"a", "s", "b"}));
  // The recorder is not cleared in this test, so the zero covers opening, editing and leaving.
  EXPECT_EQ(recorder()->count("newItems"), 0);

  auto again = open("cmp://t.pages/b");
  // The second editor reads its lists anew; the abandoned removal of a must not reach it.
  EXPECT_EQ(tiles(*again, 0), (Strings{"a", "s", "b"}));
  EXPECT_EQ(tiles(*again, 1), (Strings{"c"})) << "seen once: no mark the second time";
}

}  // namespace
