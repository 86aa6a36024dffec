/*
 * Tests a row of tabs and the paged screen built on it. Taps on the row go through its delegate,
 * which a recorder notes in order, while a selection made in code restyles the tabs without
 * telling the delegate. The paged screen joins the row to a scroll view: a tap scrolls to a page
 * and a drag selects a tab. A page's view is loaded when the page is first shown, so the tests
 * count loads as well as positions. Scroll offsets are read after the animations have run, since
 * the selection changes before the scrolling ends.
 */
#include <gtest/gtest.h>

#include "support/ui/UIDriver.h"
#include "uikit/QYVSegmentedControl.h"
#include "uikit/QYVSegmentedViewController.h"

namespace {

// Keeps both kinds of call in one list, so a test can check their order as well as their number.
// The colour is read inside the change call, because reading it afterwards could not show whether
// the restyling came first.
class TabRecorder : public QYVSegmentedControlDelegate {
 public:
  void segmentedControlDidChangeToIndex(QYVSegmentedControl& control, long long index) override {
    calls.push_back("change " + std::to_string(index));
    // The control has restyled before it tells.
    colourAtChange =
        control.segmentArray()[static_cast<std::size_t>(index)]->titleColorForState(plat::kStateNormal);
  }
  void segmentedControlDidClickCurrentIndex(QYVSegmentedControl&, long long index) override {
    calls.push_back("click " + std::to_string(index));
  }
  std::vector<std::string> calls;
  plat::Color colourAtChange;
};

// The fixture sets no title colours, so these two are what the control must start with.
const plat::Color kSelected = plat::Color::rgb255(200, 119, 0);
const plat::Color kNormal = plat::Color::rgb255(141, 139, 144);

class Segmented : public ScreenTest {
 protected:
  // The recorder is built by its member initialiser and is therefore ready when it is handed over
  // here.
  Segmented() {
    control = std::make_shared<QYVSegmentedControl>(plat::Rect{{0, 100}, {320, 44}}, 4);
    control->setTitleArray({"全部", "精华", "热门"});  // one title short: the last tab keeps none
    control->setDelegate(recorder);
    window->addSubview(control);
  }
  // Reads the normal-state colour even for the selected tab: the control marks a selection by
  // changing that colour, not by using another button state.
  plat::Color colour(std::size_t i) {
    return control->segmentArray()[i]->titleColorForState(plat::kStateNormal);
  }

  QYVSegmentedControlPtr control;
  std::shared_ptr<TabRecorder> recorder = std::make_shared<TabRecorder>();
};

// Four tabs in 320 points are 80 wide each, at 0, 80, 160 and 240. The indicator is centred under
// the first at 80 / 2 = 40, with its lower edge on the bar's lower edge at 44.
TEST_F(Segmented, FourTabsShareTheWidthWithTheIndicatorUnderTheFirst) {
  const auto& buttons = control->segmentArray();
  ASSERT_EQ(buttons.size(), 4u);
  for (std::size_t i = 0; i < 4; ++i)
    EXPECT_EQ(buttons[i]->frame(), (plat::Rect{{80.0 * static_cast<double>(i), 0}, {80, 44}}));
  EXPECT_EQ(buttons[1]->titleForState(plat::kStateNormal), "精华");
  EXPECT_EQ(buttons[3]->titleForState(plat::kStateNormal), "");
  const auto indicator = control->scrollImageView();
  EXPECT_EQ(indicator->center().x, 40);
  EXPECT_EQ(indicator->frame().maxY(), 44);
  EXPECT_GT(indicator->frame().width(), 0);  // the shipped image
  // Subviews are listed from back to front, so the background lies behind the buttons and the
  // indicator in front of them.
  EXPECT_EQ(control->subviews().front(), control->backgroundImageView());
  EXPECT_EQ(control->subviews().back(), indicator);
  EXPECT_EQ(colour(0), kSelected);
  EXPECT_EQ(colour(1), kNormal);
}

// Tab 0 is selected from the start, so touching it is reported as a click and not as a change.
// Touching tab 2 gives a single change call, without a click before it.
TEST_F(Segmented, TouchingTheSelectedTabOnlyClicksAndAnotherChangesAfterTheRestyle) {
  ASSERT_TRUE(ui.tap(control->segmentArray()[0])) << ui.lastFailure();
  ASSERT_TRUE(ui.tap(control->segmentArray()[2])) << ui.lastFailure();
  EXPECT_EQ(recorder->calls, (std::vector<std::string>{"click 0", "change 2"}));
  EXPECT_EQ(recorder->colourAtChange, kSelected);
  EXPECT_EQ(control->selectIndex(), 2);
  EXPECT_EQ(colour(0), kNormal);
}

TEST_F(Segmented, SelectingIgnoresTheCurrentAndMissingTabsAndTellsNoOne) {
  // Index 0 is the current tab, 4 is one past the last and -1 is below the first; all three must
  // leave the selection as it is.
  for (long long index : {0LL, 4LL, -1LL}) {
    control->setSelectIndex(index);
    EXPECT_EQ(control->selectIndex(), 0) << index;
  }
  control->setSelectIndex(3);
  EXPECT_EQ(control->selectIndex(), 3);
  EXPECT_EQ(colour(3), kSelected);
  EXPECT_TRUE(recorder->calls.empty());
  // Under tab 3 the centre would be 3 * 80 + 40 = 280, but selecting in code leaves the indicator
  // under the first tab.
  EXPECT_EQ(control->scrollImageView()->center().x, 40);  // the owner moves the indicator

  // The new colour reaches the unselected tabs at once and must not overwrite the selected one.
  control->setNormalTitleColor(plat::Color::blackColor());
  EXPECT_EQ(colour(3), kSelected);
  EXPECT_EQ(colour(0), plat::Color::blackColor());
}

// Icons of 64 pixels come out 20 wide until another size is set. A tab with an icon gets 10 points
// of inset on the image's right and the title's left, which parts the two.
TEST_F(Segmented, IconsAreRedrawnAtTheImageSize) {
  const plat::Image big = plat::Image::fromPixels(64, 64, plat::Data(64 * 64 * 4, 255));
  control->setNormalImageArray({big, big, big, big});
  control->setSelectImageArray({big});
  EXPECT_EQ(control->segmentArray()[1]->imageForState(plat::kStateNormal).width(), 20);
  EXPECT_EQ(control->segmentArray()[1]->imageEdgeInsets().right, 10);
  EXPECT_EQ(control->segmentArray()[1]->titleEdgeInsets().left, 10);
  // A new size also applies to icons handed over earlier, so the lists need not be set again.
  control->setImageSize({30, 30});
  EXPECT_EQ(control->normalImageArray()[0].width(), 30);
  // Tabs beyond both lists have no icon to part their titles from.
  control->setNormalImageArray({big});
  // With the selected list empty, tab 0 falls back to its normal icon although it is selected. Tab
  // 1 is in neither list now, and its insets must return to 0 instead of keeping the earlier 10.
  control->setSelectImageArray({});
  EXPECT_EQ(control->segmentArray()[0]->titleEdgeInsets().left, 10);
  EXPECT_EQ(control->segmentArray()[1]->titleEdgeInsets().left, 0);
  EXPECT_EQ(control->segmentArray()[1]->imageEdgeInsets().right, 0);
  EXPECT_EQ(control->segmentArray()[0]->imageForState(plat::kStateNormal).width(), 30);  // selected
}

// Counts how often its view is loaded, which tells a page that was kept from one that was made
// again.
class Page : public plat::ViewController {
 public:
  void viewDidLoad() override { ++loads; }
  int loads = 0;
};

class SegmentedPages : public ScreenTest {
 protected:
  SegmentedPages() {
    for (int i = 0; i < 3; ++i)
      pages.push_back(std::make_shared<Page>());
    // The row gets its tabs from the list of pages, so the titles are set after it.
    screen->setViewControllers({pages.begin(), pages.end()});
    screen->segmentedControl()->setTitleArray({"a", "b", "c"});
    ui.show(screen);
  }
  std::shared_ptr<QYVSegmentedViewController> screen = std::make_shared<QYVSegmentedViewController>();
  std::vector<std::shared_ptr<Page>> pages;
};

// Each page is 375 wide, so three make 1125 of content, below a bar of 44. Going from page 0
// straight to page 2 must not load page 1 on the way.
TEST_F(SegmentedPages, PagesAreMadeWhenFirstShown) {
  EXPECT_EQ(pages[0]->loads, 1);
  EXPECT_FALSE(pages[1]->isViewLoaded());
  EXPECT_FALSE(pages[2]->isViewLoaded());
  const auto scroll = screen->contentScrollView();
  EXPECT_EQ(scroll->frame().origin.y, 44);
  EXPECT_EQ(scroll->contentSize().width, 3 * 375);
  EXPECT_TRUE(scroll->isPagingEnabled());

  ASSERT_TRUE(ui.tap(screen->segmentedControl()->segmentArray()[2])) << ui.lastFailure();
  EXPECT_EQ(pages[2]->loads, 1);
  EXPECT_EQ(pages[2]->parentViewController(), screen.get());
  EXPECT_FALSE(pages[1]->isViewLoaded());
  EXPECT_EQ(screen->selectedIndex(), 2u);
  ui.runAnimations();
  EXPECT_EQ(scroll->contentOffset().x, 2 * 375);
  const auto indicator = screen->segmentedControl()->scrollImageView();
  // A tab is 375 / 3 = 125 wide; the third starts at 250 and its middle is 62.5 further on, at
  // 312.5.
  EXPECT_DOUBLE_EQ(indicator->center().x, 375.0 * 2 / 3 + 375.0 / 6);
  EXPECT_EQ(pages[2]->view()->frame().origin.x, 2 * 375);

  // Shown again: kept, not made twice.
  screen->showContentViewAtIndex(0);
  screen->showContentViewAtIndex(2);
  EXPECT_EQ(pages[2]->loads, 1);
  screen->showContentViewAtIndex(7);  // no such page
  EXPECT_EQ(screen->selectedIndex(), 2u);
}

// Half a page is 187.5, so a drag of 200 crosses it. The tab switches during the drag, before the
// animation settles the page at 375.
TEST_F(SegmentedPages, DraggingPastHalfAPageSwitchesTheTabAndShowsThePage) {
  const auto scroll = screen->contentScrollView();
  ASSERT_TRUE(ui.pan(scroll, {-200, 0}, 10)) << ui.lastFailure();
  EXPECT_EQ(screen->segmentedControl()->selectIndex(), 1);
  ui.runAnimations();
  EXPECT_EQ(scroll->contentOffset().x, 375);
  EXPECT_EQ(screen->selectedIndex(), 1u);
  EXPECT_EQ(pages[1]->loads, 1);
}

// Page 1 is reused at index 0 of the new list, and page 0 must lose its parent. The scroll view is
// asked for again after the change, so the last check looks at the one now in use.
TEST_F(SegmentedPages, ANewListRebuildsTheScreen) {
  std::vector<plat::ViewControllerPtr> two{pages[1], std::make_shared<Page>()};
  screen->setViewControllers(two);
  EXPECT_EQ(screen->segmentedControl()->segmentArray().size(), 2u);
  EXPECT_FALSE(pages[0]->parentViewController());  // dropped from the screen
  screen->setSelectedIndex(0);
  screen->showContentViewAtIndex(0);
  EXPECT_EQ(pages[1]->view()->superview(), screen->contentScrollView());
}

}  // namespace
