// The entry strip and the hot list page: segments, lazily created lists, the indicator and the
// paging container.
#include <gtest/gtest.h>

#include "MicroblogSquareFixture.h"
#include "social/microblog/common/MicroBlogComponentSettings.h"
#include "social/microblog/square/MicroblogFourInOneView.h"
#include "social/microblog/square/MicroblogHotListViewController.h"

namespace {

using namespace std::chrono_literals;

MicroblogSquareCategoryItemInfo entry(const std::string& id) {
  MicroblogSquareCategoryItemInfo info;
  info.uuid = id;
  info.squareItemName = "e" + id;
  info.squareAdressString = "https://web.test/" + id;
  return info;
}

// Keeps the uuid of each tapped entry in order, so comparing the whole vector also catches a
// second, unwanted callback.
struct RecordingStripDelegate : MicroblogFourInOneViewDelegate {
  void onClickItemViewToJump(const MicroblogSquareCategoryItemInfo& info) override {
    taps.push_back(info.uuid);
  }
  std::vector<std::string> taps;
};

class MicroblogHotListPageTest : public MicroblogSquareTest {
 protected:
  // The type goes in before the page is shown, because it decides the selected segment and so
  // which list is created first. settle() lets the opening finish before a test reads frames or
  // lists.
  std::shared_ptr<MicroblogHotListViewController> openHotList(std::int64_t hotType) {
    auto page = std::make_shared<MicroblogHotListViewController>();
    page->initWithHotType(hotType);
    ui.showInNavigation(page);
    ui.settle();
    return page;
  }
};

TEST_F(MicroblogHotListPageTest, FiveEntriesScrollToFiveThirdsOfTheScreen) {
  auto strip = std::make_shared<MicroblogFourInOneView>(plat::Rect{0, 0, 375, 100});
  const auto delegate = std::make_shared<RecordingStripDelegate>();
  strip->setItemDelegate(delegate);
  window->addSubview(strip);
  // Three entries fit the 375 wide strip, 125 each, so five need 5 * 125 = 625. With the second
  // argument true, the band is 90 high, 10 less than the strip.
  strip->redrawViewWithArray({entry("1"), entry("2"), entry("3"), entry("4"), entry("5")}, true);
  ASSERT_EQ(strip->itemViewArray().size(), 5u);
  EXPECT_EQ(strip->contentSize(), (plat::Size{625, 100}));
  EXPECT_EQ(strip->bgView()->frame(), (plat::Rect{0, 0, 625, 90}));
  EXPECT_EQ(strip->itemViewArray()[4]->frame(), (plat::Rect{500, 0, 125, 90}));

  // Index 1 holds entry "2", so the recorded uuid shows that the tap reached the right item and
  // not a neighbour.
  ASSERT_TRUE(ui.tap(strip->itemViewArray()[1]));
  EXPECT_EQ(delegate->taps, (std::vector<std::string>{"2"}));

  // A news mark for an id no view holds changes nothing; the matching view redraws its tip.
  auto news = entry("9");
  news.hasTip = 1;
  strip->refreshViewWithItemInfo(news);
  for (const auto& view : strip->itemViewArray())
    EXPECT_TRUE(view->tipImageView()->image().name().empty());
  // The same item under a uuid that is shown: entry "3" sits at index 2, and a non-empty image
  // name is how the test sees the tip.
  news.uuid = "3";
  strip->refreshViewWithItemInfo(news);
  EXPECT_FALSE(strip->itemViewArray()[2]->tipImageView()->image().name().empty());

  // Two entries without ads: the band fills the strip's width and height.
  strip->redrawViewWithArray({entry("1"), entry("2")}, false);
  // Two entries at 125 would cover only 250, yet the band keeps the full 375.
  EXPECT_EQ(strip->bgView()->frame(), (plat::Rect{0, 0, 375, 100}));
  // A redraw replaces the earlier five item views; leftovers would make this count seven.
  EXPECT_EQ(strip->bgView()->subviews().size(), 2u);
}

TEST_F(MicroblogHotListPageTest, TheOpeningTypeSelectsItsSegmentAndOnlyTheShownListIsCreated) {
  struct Case {
    std::int64_t hotType;
    long long segment;
  };
  // Types 1 and 5 have segments of their own under the default settings. Type 3 has none, so it
  // falls back to the first segment, like type 0.
  for (const Case c : {Case{1, 1}, Case{5, 2}, Case{3, 0}, Case{0, 0}}) {
    auto page = std::make_shared<MicroblogHotListViewController>();
    page->initWithHotType(c.hotType);
    EXPECT_EQ(page->currentSelectIndex(), c.segment) << c.hotType;
  }

  const auto page = openHotList(5);
  // Expected titles come from titleWithTabIndex, so the check covers which types are shown and
  // their order, not the wording.
  EXPECT_EQ(page->titleArray(),
            (std::vector<std::string>{MicroblogHotListViewController::titleWithTabIndex(0),
                                      MicroblogHotListViewController::titleWithTabIndex(1),
                                      MicroblogHotListViewController::titleWithTabIndex(5)}));
  EXPECT_EQ(MicroblogHotListViewController::titleWithTabIndex(4), "");
  EXPECT_EQ(page->segmentControl()->selectIndex(), 2);
  EXPECT_FALSE(page->listAt(0));
  EXPECT_FALSE(page->listAt(1));
  ASSERT_TRUE(page->listAt(2));
  EXPECT_EQ(page->listAt(2)->type(), 5);
  // Each segment owns one page width in the container, so the list of segment 2 starts two widths
  // in, even though the lists before it do not exist.
  EXPECT_EQ(page->listAt(2)->view()->frame().origin.x, 2 * page->scrollView()->frame().size.width);
}

TEST_F(MicroblogHotListPageTest, ATapOnTheSelectedSegmentRefreshesAndAFlingEndsOnTheTruncatedPage) {
  const auto page = openHotList(0);
  ASSERT_TRUE(page->listAt(0));
  const double width = page->scrollView()->frame().size.width;

  // A tap on the selected segment refreshes its list again.
  const auto first = page->listAt(0);
  // Animations left from the opening run out first, so they cannot move the offset set on the next
  // line.
  ui.runAnimations();
  first->tableView()->setContentOffset({0, 300});
  page->segmentedControlDidClickCurrentIndex(*page->segmentControl(), 0);
  ui.runAnimations();
  // At most zero, not exactly zero, because a refreshing table may rest above its top with a
  // negative offset.
  EXPECT_LE(first->tableView()->contentOffset().y, 0);
  page->segmentedControlDidClickCurrentIndex(*page->segmentControl(), 1);  // no list yet: nothing
  EXPECT_FALSE(page->listAt(1));

  // The indicator follows the offset.
  page->scrollView()->setContentOffset({width * 1.5, 0});
  // The indicator starts at offset / content width * control width, plus a fixed seventh of the
  // control. At 1.5 of 3 pages with a control 375 wide, that is 187.5 + 53.57, about 241.07.
  const double control = page->segmentControl()->frame().size.width;
  EXPECT_DOUBLE_EQ(page->segmentControl()->scrollImageView()->frame().origin.x,
                   width * 1.5 / (3 * width) * control + control / 7);

  // The fling ends at 1.9 pages: the second list shows.
  page->scrollView()->setContentOffset({width * 1.9, 0});
  // The offset is set in code, so no real fling ends and the callback is called by hand. 1.9 pages
  // is truncated to 1; rounding would select segment 2.
  page->scrollViewDidEndDecelerating(*page->scrollView());
  EXPECT_EQ(page->currentSelectIndex(), 1);
  ASSERT_TRUE(page->listAt(1));
  EXPECT_EQ(page->listAt(1)->type(), 1);
}

TEST_F(MicroblogHotListPageTest, ASegmentWithoutATitleStillLoadsItsType) {
  // This is a copy, so the new second tab takes effect only through set(), which must come before
  // the page is opened.
  auto settings = MicroBlogComponentSettings::current();
  settings.PROPERTY_WEIBOHOT_SECOND_TAB = 4;
  MicroBlogComponentSettings::set(settings);
  const auto page = openHotList(4);
  // The empty title keeps its place in the array. Segment numbers therefore still match list
  // numbers, and type 4 opens at index 1.
  EXPECT_EQ(page->titleArray()[1], "");
  EXPECT_EQ(page->currentSelectIndex(), 1);
  ASSERT_TRUE(page->listAt(1));
  EXPECT_EQ(page->listAt(1)->type(), 4);
  // The settings outlast this page, so they are put back for the tests that follow.
  MicroBlogComponentSettings::reset();
}

}  // namespace
