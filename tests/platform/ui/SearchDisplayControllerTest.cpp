// The search bar and its display controller as a person drives them: tap the bar, type, press
// search, cancel; and the order in which the delegate hears it.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/ui/Keyboard.h"
#include "platform/ui/SearchDisplayController.h"
#include "support/ui/UIDriver.h"

using namespace plat;

namespace {

// Takes the calls of both delegates into one list, so that the tests can check the order between
// the search bar's calls and the display controller's.
class Recorder : public SearchDisplayDelegate, public SearchBarDelegate {
 public:
  void searchDisplayControllerWillBeginSearch(SearchDisplayController&) override {
    calls.push_back("willBegin");
  }
  void searchDisplayControllerDidBeginSearch(SearchDisplayController&) override {
    calls.push_back("didBegin");
  }
  void searchDisplayControllerWillEndSearch(SearchDisplayController&) override { calls.push_back("willEnd"); }
  void searchDisplayControllerDidEndSearch(SearchDisplayController&) override { calls.push_back("didEnd"); }
  bool shouldReloadTableForSearchString(SearchDisplayController&, const std::string& text) override {
    // The question is logged whatever the answer, so a refused reload still shows up in calls.
    calls.push_back("reload? " + text);
    return reload;
  }
  void didShowSearchResultsTableView(SearchDisplayController&, TableView&) override {
    calls.push_back("show");
  }
  void didHideSearchResultsTableView(SearchDisplayController&, TableView&) override {
    calls.push_back("hide");
  }
  void searchBarSearchButtonClicked(SearchBar& bar) override { calls.push_back("search " + bar.text()); }
  void searchBarCancelButtonClicked(SearchBar&) override { calls.push_back("cancel"); }
  std::vector<std::string> calls;
  // The answer given to shouldReloadTableForSearchString; a test may change it between two typed
  // letters.
  bool reload = true;
};

// Puts a search bar at the top of a shown screen and joins a display controller to it, with one
// recorder listening to both.
class SearchDisplayControllerTest : public ScreenTest {
 protected:
  void SetUp() override {
    host = std::make_shared<ViewController>();
    // The screen is shown first because the bar takes its width from the host view's bounds.
    ui.show(host);
    bar = std::make_shared<SearchBar>(Rect{{0, 20}, {host->view()->bounds().width(), 44}});
    host->view()->addSubview(bar);
    display = SearchDisplayController::create(bar, host);
    display->setDelegate(recorder);
    // The bar's own delegate is set apart from the display controller's; without this the "search"
    // and "cancel" entries would be missing from the log.
    bar->setDelegate(recorder);
    ui.settle();
  }
  std::shared_ptr<ViewController> host;
  SearchBarPtr bar;
  SearchDisplayControllerPtr display;
  std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
};

TEST_F(SearchDisplayControllerTest, ASearchRunsFromTheTapToTheCancelButton) {
  EXPECT_FALSE(bar->showsCancelButton());
  ASSERT_TRUE(ui.tap(bar->searchField())) << ui.lastFailure();
  EXPECT_TRUE(display->isActive());
  EXPECT_TRUE(bar->showsCancelButton());
  // The cover is there only while the search is active: it appears with the tap and is null again
  // after the cancel.
  ASSERT_TRUE(display->dimmingView());
  // The bar lies at y 20 and is 44 high, so the cover starts at 64 and leaves the bar free to be
  // tapped.
  EXPECT_EQ(display->dimmingView()->frame().y(), bar->frame().maxY());
  // The letters arrive one by one, so the delegate is asked for "a" and then for "ab", while the
  // results are shown once, after the first answer.
  ASSERT_TRUE(ui.type(bar->searchField(), "ab"));
  EXPECT_TRUE(display->isShowingResults());
  EXPECT_EQ(display->searchResultsTableView()->frame(), display->dimmingView()->frame());
  // Return is only reported, as "search ab"; the search stays active until the cancel button is
  // tapped.
  ASSERT_TRUE(ui.pressReturn(bar->searchField()));
  ASSERT_TRUE(ui.tap(bar->cancelButton())) << ui.lastFailure();
  EXPECT_FALSE(display->isActive());
  // Cancelling empties the text without asking about a reload: the log has no "reload?" entry
  // after "cancel".
  EXPECT_EQ(bar->text(), "");
  EXPECT_FALSE(bar->showsCancelButton());
  EXPECT_FALSE(bar->searchField()->isFirstResponder());
  EXPECT_FALSE(display->dimmingView());
  // The results are hidden between willEnd and didEnd, so a delegate hearing didEnd can count on
  // the table being gone.
  EXPECT_EQ(recorder->calls,
            (std::vector<std::string>{"willBegin", "didBegin", "reload? a", "show", "reload? ab", "search ab",
                                      "cancel", "willEnd", "hide", "didEnd"}));
}

TEST_F(SearchDisplayControllerTest, EmptyingTheTextHidesTheResultsAndATapOnTheCoverEnds) {
  // The field is not tapped first: typing into it is enough to begin the search.
  ASSERT_TRUE(ui.type(bar->searchField(), "a"));
  // One letter was typed, so one deletion empties the field. That hides the results but does not
  // end the search.
  bar->searchField()->deleteBackward();
  EXPECT_FALSE(display->isShowingResults());
  EXPECT_TRUE(display->isActive());
  // Setting the text in code tells no one.
  recorder->calls.clear();
  bar->setText("quiet");
  EXPECT_TRUE(recorder->calls.empty());
  ASSERT_TRUE(ui.tap(display->dimmingView())) << ui.lastFailure();
  EXPECT_FALSE(display->isActive());
  // There is no "hide" between the two, since the results were already hidden when the cover was
  // tapped.
  EXPECT_EQ(recorder->calls, (std::vector<std::string>{"willEnd", "didEnd"}));
}

TEST_F(SearchDisplayControllerTest, AnsweringNoLeavesTheTableUnloaded) {
  struct Rows : TableViewDataSource {
    // The comma counts the call and then returns 0, so the table has no rows and no cell is needed
    // from cellForRow.
    long numberOfRows(TableView&, long) override { return ++asked, 0; }
    TableViewCellPtr cellForRow(TableView&, IndexPath) override { return nullptr; }
    int asked = 0;
  };
  auto rows = std::make_shared<Rows>();
  display->searchResultsTableView()->setDataSource(rows);
  recorder->reload = false;
  ASSERT_TRUE(ui.type(bar->searchField(), "a"));
  // Showing the table for the first letter may read the rows whatever the delegate answers, so the
  // count is taken only now and compared across the second letter.
  const int asked = rows->asked;
  ASSERT_TRUE(ui.type(bar->searchField(), "b"));
  EXPECT_EQ(rows->asked, asked);
  recorder->reload = true;
  ASSERT_TRUE(ui.type(bar->searchField(), "c"));
  EXPECT_GT(rows->asked, asked);
}

TEST_F(SearchDisplayControllerTest, TheResultTableShowsItsNoResultsLabelOnlyWithoutRows) {
  // The controller hands out the table as a plain TableView; the label belongs to the derived
  // type, hence the cast and the check before use.
  const auto table = std::dynamic_pointer_cast<SearchResultsTableView>(display->searchResultsTableView());
  ASSERT_TRUE(table);
  const auto& subviews = table->subviews();
  // The label is among the subviews before any search begins, so the later check is about whether
  // it is hidden, not whether it exists.
  ASSERT_NE(std::find(subviews.begin(), subviews.end(), table->noResultsLabel()), subviews.end());
  ASSERT_TRUE(ui.tap(bar));
  ASSERT_TRUE(ui.type(bar->searchField(), "x"));
  ui.settle();
  EXPECT_FALSE(table->noResultsLabel()->isHidden()) << "no data source: no rows";
  // This test sets no language and so relies on the device it is given being a Chinese one.
  EXPECT_EQ(table->noResultsLabel()->text(), "无结果");
}

TEST_F(SearchDisplayControllerTest, AFingerOnTheResultsPutsTheKeyboardAwayAndTheSearchGoesOn) {
  struct Rows : TableViewDataSource {
    long numberOfRows(TableView&, long) override { return 30; }
    TableViewCellPtr cellForRow(TableView&, IndexPath path) override {
      auto cell = std::make_shared<TableViewCell>(TableViewCell::Style::Default, "row");
      cell->textLabel()->setText("row " + std::to_string(path.row));
      return cell;
    }
  };
  auto rows = std::make_shared<Rows>();
  const auto table = display->searchResultsTableView();
  table->setDataSource(rows);
  ASSERT_TRUE(ui.type(bar->searchField(), "a"));
  ui.settle();
  // Without a visible keyboard at this point, finding it gone after the tap would prove nothing.
  ASSERT_TRUE(Keyboard::shared().isVisible());

  // A tap on the list.
  ASSERT_TRUE(ui.tap(table)) << ui.lastFailure();
  EXPECT_FALSE(Keyboard::shared().isVisible());
  EXPECT_FALSE(bar->searchField()->isFirstResponder());
  // Only the keyboard and the field's focus go; the search, its results and the typed text stay.
  EXPECT_TRUE(display->isActive());
  EXPECT_TRUE(display->isShowingResults());
  EXPECT_EQ(bar->text(), "a");

  // A drag of the list, after the bar took the keyboard again.
  ASSERT_TRUE(ui.tap(bar->searchField())) << ui.lastFailure();
  ASSERT_TRUE(Keyboard::shared().isVisible());
  // A finger moving up by 120 points, starting on the results, must put the keyboard away just as
  // a tap does.
  ASSERT_TRUE(ui.pan(table, {0, -120})) << ui.lastFailure();
  EXPECT_FALSE(Keyboard::shared().isVisible());
  EXPECT_TRUE(display->isShowingResults());
}

TEST_F(SearchDisplayControllerTest, TheCoverAndTheResultsFollowTheContentsViewsSize) {
  ASSERT_TRUE(ui.type(bar->searchField(), "a"));
  const auto cover = display->dimmingView();
  ASSERT_TRUE(cover);
  Rect page = host->view()->frame();
  page.size.height -= 216;
  // No layout or settle follows, so the cover and the results have to take the new size within
  // this call.
  host->view()->setFrame(page);
  // A bottom edge equal to the page's height means the cover reaches exactly to the lower end of
  // the host view.
  EXPECT_EQ(cover->frame().maxY(), page.height());
  EXPECT_EQ(display->searchResultsTableView()->frame().maxY(), page.height());
}

TEST(TableViewBackground, StaysBehindTheRowsOverTheVisibleArea) {
  auto table = std::make_shared<TableView>(Rect{{0, 0}, {320, 200}});
  auto background = std::make_shared<View>();
  table->setBackgroundView(background);
  // First among the subviews means drawn first, so the rows added later lie over it.
  EXPECT_EQ(table->subviews().front(), background);
  table->setContentSize({320, 1000});
  table->setContentOffset({0, 300});
  table->layoutIfNeeded();
  // Scrolled by 300, the 200-point-high table shows 300 to 500 of its content. The background has
  // to move there to stay in view.
  EXPECT_EQ(background->frame(), (Rect{{0, 300}, {320, 200}}));
  table->setBackgroundView(nullptr);
  EXPECT_EQ(background->superview(), nullptr);
}

}  // namespace
