/*
 * Checks the page slider with its number bubble by driving the slider's events directly and
 * reading back frames, texts and requested pages. A fake document supplies the page count and
 * starting page, and a recorder stands in for the viewer that receives page requests. Moving the
 * slider changes only the bubble; releasing it sends the page shown there to the recorder. The
 * fade is stepped on the test's clock, so its two seconds are measured to the millisecond.
 */
#include "elearning/downloads/Document/View/JWReaderPageBar.h"

#include <gtest/gtest.h>

#include <chrono>

#include "elearning/shell/ui/ElearningUiFixture.h"
#include "support/ui/UIDriver.h"

namespace {

using std::chrono::milliseconds;

// Returns fixed numbers without checking them, so a test can also pose as a document with 0 pages.
class FakeDocument : public JWReaderPageBarDocument {
 public:
  FakeDocument(int count, int number) : count_(count), number_(number) {}
  plat::Value pageCount() const override { return plat::Value(count_); }
  plat::Value pageNumber() const override { return plat::Value(number_); }

 private:
  int count_;
  int number_;
};

class PageRequests : public JWReadPageBarDelegate {
 public:
  void pageBarGotoPage(std::int64_t page) override { pages.push_back(page); }
  std::vector<std::int64_t> pages;
};

class JWReaderPageBarTest : public ScreenTest {
 protected:
  // The image is written before a bar is built, and its 30 by 24 size is the bubble size the
  // layout test expects.
  JWReaderPageBarTest() { resources.writeImage("ReaderRes.bundle/float.png", 30, 24); }

  std::shared_ptr<JWReaderPageBar> makeBar(int count, int number) {
    auto bar = JWReaderPageBar::create({{0, 400}, {320, 40}}, std::make_shared<FakeDocument>(count, number));
    bar->setDelegate(requests);
    window->addSubview(bar);
    ui.settle();
    return bar;
  }
  // Setting the value does not notify the bar, so the value-changed event is sent as a drag would
  // send it.
  static void move(JWReaderPageBar& bar, double value) {
    bar.pageSlider()->setValue(value);
    bar.pageSlider()->sendActionsForControlEvents(plat::kValueChanged);
  }

  TempSandbox sandbox;
  TestResources resources{sandbox};
  std::shared_ptr<PageRequests> requests = std::make_shared<PageRequests>();
};

TEST_F(JWReaderPageBarTest, BuildsASliderOverThePagesWithAHiddenBubble) {
  auto bar = makeBar(12, 3);
  auto slider = bar->pageSlider();
  EXPECT_EQ(slider->frame(), (plat::Rect{{10, 0}, {300, 40}}));
  EXPECT_EQ(slider->minimumValue(), 1);
  EXPECT_EQ(slider->maximumValue(), 12);
  EXPECT_EQ(slider->value(), 3);
  EXPECT_EQ(bar->popView()->superview(), slider);
  EXPECT_TRUE(bar->popView()->isHidden());  // until the viewer shows it
  // The slider is 300 wide, 10 in from each side of the bar. Page 3 of 12 puts the bubble at 285 *
  // 3 / 13 - 3, about 62.8, where the divisor is the page count plus one.
  EXPECT_EQ(bar->popView()->frame(), (plat::Rect{{(300 - 15) * 3.0 / 13 - 3, -16}, {30, 24}}));
  EXPECT_EQ(bar->popLabel()->frame(), (plat::Rect{{2.5, 2}, {25, 12}}));
  EXPECT_EQ(bar->popLabel()->text(), "3");

  bar->setPageValue(7);
  EXPECT_EQ(slider->value(), 7);
  EXPECT_EQ(bar->popLabel()->text(), "3");  // setting the value alone refreshes nothing
  bar->hidePageBar();
  EXPECT_TRUE(bar->isHidden());
  bar->showPopView();
  EXPECT_FALSE(bar->popView()->isHidden());
}

TEST_F(JWReaderPageBarTest, BubbleShowsThePageRoundedUpAndReleaseRequestsIt) {
  auto bar = makeBar(120, 1);
  move(*bar, 3.2);
  EXPECT_EQ(bar->popLabel()->text(), "4");
  EXPECT_EQ(bar->popLabel()->font().pointSize(), 10);
  bar->pageSlider()->sendActionsForControlEvents(plat::kTouchUpInside);
  // The release requests page 4, the rounded-up number in the bubble, not 3.
  EXPECT_EQ(requests->pages, (std::vector<std::int64_t>{4}));

  move(*bar, 99.5);
  EXPECT_EQ(bar->popLabel()->text(), "100");
  // Three digits drop the font from 10 to 8, so the number fits the 25-wide label.
  EXPECT_EQ(bar->popLabel()->font().pointSize(), 8);
}

TEST_F(JWReaderPageBarTest, BubbleFadesTwoSecondsAfterTheLastMove) {
  auto bar = makeBar(12, 1);
  bar->showPopView();
  move(*bar, 2);
  EXPECT_EQ(bar->popView()->alpha(), 1);
  time.advance(milliseconds(1500));
  move(*bar, 3);  // restarts the fade timer
  // By now 3499 ms have passed since the first move but only 1999 since the second. The bubble
  // would already be gone if the second move had not restarted the wait.
  time.advance(milliseconds(1999));
  EXPECT_EQ(bar->popView()->alpha(), 1);
  time.advance(milliseconds(1));
  EXPECT_EQ(bar->popView()->alpha(), 0);
  EXPECT_EQ(bar->popLabel()->alpha(), 0);
}

TEST_F(JWReaderPageBarTest, NoPagesOrNoDocumentStillPlaceTheBubble) {
  auto empty = makeBar(0, 0);
  move(*empty, 0.5);
  // With 0 pages the divisor is 0 + 1, so the position stays finite. The value is read back from
  // the slider, which may have limited the 0.5 it was given.
  EXPECT_DOUBLE_EQ(empty->popView()->frame().x(), (300 - 15) * empty->pageSlider()->value() / 1 - 3);
  auto none = JWReaderPageBar::create({{0, 0}, {320, 40}});
  // Without a document the bar can still be built, and its label reads 0.
  EXPECT_EQ(none->popLabel()->text(), "0");
}

}  // namespace
