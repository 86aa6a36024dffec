/*
 * Checks the page viewer, which holds at most 11 page views and moves that window over longer
 * documents. The tests set scroll offsets directly, then compare the window start, the slot in
 * view, the address loaded in a slot and the pages reported to a recording delegate. Window starts
 * and slots count from 0, so slot s shows page start + s + 1. The last tests cover tap zones, zoom
 * and the single page view with its cache paths.
 */
#include "elearning/downloads/Document/View/RZImageViewController.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "elearning/shell/ui/ElearningUiFixture.h"
#include "platform/base/Text.h"
#include "platform/files/Sandbox.h"
#include "platform/webimageview/ImageViewLoading.h"
#include "support/ui/UIDriver.h"

namespace {

constexpr double kW = 320;
constexpr double kH = 480;

// Keeps pages in the order they were reported, duplicates included, because a window move can
// report the page in view a second time.
class PageRecorder : public ImageViewControllerDelegate {
 public:
  void readerViewCtrlChangePage(RZImageViewController&, std::int64_t page) override { pages.push_back(page); }
  void readerViewCtrlSingleTap(RZImageViewController&, plat::GestureRecognizer&) override { ++taps; }
  std::vector<std::int64_t> pages;
  int taps = 0;
};

class RZImageViewControllerTest : public ScreenTest {
 protected:
  std::shared_ptr<RZImageViewController> makeViewer(int pages) {
    auto viewer = std::make_shared<RZImageViewController>();
    // The frame is set before the content is built, since the slots are expected to take this
    // width and height.
    viewer->view()->setFrame({{0, 0}, {kW, kH}});
    std::vector<std::string> addresses;
    // Mixed case on purpose; nothing answers these addresses, so the placeholders stay.
    for (int i = 1; i <= pages; ++i)
      addresses.push_back("file://" + sandbox.path("Doc") + "/Page" + std::to_string(i) + ".PNG");
    viewer->setImgArray(addresses);
    viewer->setDelegate(recorder);
    // Builds the page views from the addresses. It reports no page, so a recorder is still empty
    // when the first scroll comes.
    viewer->updateScrollViewContentViews();
    return viewer;
  }

  // The platform reporting that the reader scrolled to the slot.
  static void scrollTo(RZImageViewController& viewer, int slot) {
    // The viewer reacts as soon as the offset changes, so the tests read the result without
    // settling. A window move may replace this offset within the same call.
    viewer.mainScrollView()->setContentOffset({slot * kW, 0});
  }
  static long slotInView(RZImageViewController& viewer) {
    return static_cast<long>(viewer.mainScrollView()->contentOffset().x / kW);
  }
  std::string pageAddress(int page) const {
    // Expects the whole path in lower case, although makeViewer passes in mixed case.
    return "file://" + plat::text::lowercase(sandbox.path("Doc")) + "/page" + std::to_string(page) + ".png";
  }
  std::string slotAddress(RZImageViewController& viewer, int slot) const {
    return plat::imageURL(*viewer.imageviewArr()[static_cast<std::size_t>(slot)]->mainImageView());
  }

  TempSandbox sandbox;
  TestResources resources{sandbox};
  std::shared_ptr<PageRecorder> recorder = std::make_shared<PageRecorder>();
};

TEST_F(RZImageViewControllerTest, ShortDocumentsNeverMoveTheWindow) {
  auto ten = makeViewer(10);
  EXPECT_EQ(ten->imageCount(), 10);
  // A content height of 0 leaves sideways scrolling only.
  EXPECT_EQ(ten->mainScrollView()->contentSize(), (plat::Size{10 * kW, 0}));
  EXPECT_TRUE(ten->mainScrollView()->isPagingEnabled());
  EXPECT_FALSE(ten->mainScrollView()->bounces());
  EXPECT_EQ(ten->imageviewArr()[9]->frame(), (plat::Rect{{9 * kW, 0}, {kW, kH}}));
  EXPECT_EQ(slotAddress(*ten, 9), pageAddress(10));  // loaded lower-cased
  const auto& image = ten->imageviewArr()[0]->mainImageView();
  EXPECT_EQ(image->contentMode(), plat::ContentMode::ScaleAspectFit);
  EXPECT_EQ(image->image().name(), "加载中...");  // the placeholder until the page comes
  EXPECT_EQ(image->image().width(), kW);
  for (int slot = 1; slot <= 9; ++slot)
    scrollTo(*ten, slot);
  EXPECT_EQ(recorder->pages, (std::vector<std::int64_t>{2, 3, 4, 5, 6, 7, 8, 9, 10}));
  EXPECT_EQ(ten->currentIndex(), 0);

  recorder->pages.clear();
  auto eleven = makeViewer(11);
  // 11 is the largest count that fits the window at once. Even reaching slot 10, where longer
  // documents move on, leaves the start at 0.
  EXPECT_EQ(eleven->imageCount(), 11);
  scrollTo(*eleven, 10);
  EXPECT_EQ(eleven->currentIndex(), 0);
  EXPECT_EQ(recorder->pages, (std::vector<std::int64_t>{11}));
}

TEST_F(RZImageViewControllerTest, ReadingForwardMovesTheWindowAndReportsOnlyThePageInView) {
  auto viewer = makeViewer(30);
  EXPECT_EQ(viewer->imageCount(), 11);
  for (int slot = 1; slot <= 10; ++slot)
    scrollTo(*viewer, slot);
  // Reaching slot 10 moves the window by 5; slot 4 now shows page 10, which stays in view.
  EXPECT_EQ(viewer->currentIndex(), 5);
  // Start 5 plus slot 4 plus 1 gives page 10, the page that was in slot 9 before the move.
  EXPECT_EQ(slotInView(*viewer), 4);
  EXPECT_EQ(viewer->currentPage(), 5);
  EXPECT_EQ(slotAddress(*viewer, 4), pageAddress(10));
  // Slots 1 to 9 report pages 2 to 10. Entering slot 10 moves the window and brings page 10 back
  // into view, so 10 is reported again and 11 is not.
  EXPECT_EQ(recorder->pages, (std::vector<std::int64_t>{2, 3, 4, 5, 6, 7, 8, 9, 10, 10}));
  scrollTo(*viewer, 5);
  EXPECT_EQ(recorder->pages.back(), 11);

  // On to the end: from window start 15 the last move can only go to 19 (the last page in its
  // slot 10), with the page being left (25) kept in view.
  for (int round = 0; round < 2; ++round)
    for (int slot = 5; slot <= 10; ++slot)
      scrollTo(*viewer, slot);
  // Each round moves the start by 5, from 5 to 10 and then to 15, and leaves slot 4 in view, which
  // is why the scrolling resumes at slot 5.
  EXPECT_EQ(viewer->currentIndex(), 15);
  for (int slot = 5; slot <= 10; ++slot)
    scrollTo(*viewer, slot);
  // A full move would reach 20, but 30 pages less 11 slots allows only 19. The shift is 4, so page
  // 25 goes from slot 9 to slot 5.
  EXPECT_EQ(viewer->currentIndex(), 19);
  EXPECT_EQ(slotInView(*viewer), 5);
  EXPECT_EQ(recorder->pages.back(), 25);
  // In the last window slot 10 is an ordinary slot: it shows page 30 and moves nothing.
  scrollTo(*viewer, 10);
  EXPECT_EQ(viewer->currentIndex(), 19);
  EXPECT_EQ(recorder->pages.back(), 30);
  EXPECT_EQ(slotAddress(*viewer, 10), pageAddress(30));
}

TEST_F(RZImageViewControllerTest, ReadingBackwardKeepsThePageBeingEnteredInView) {
  auto viewer = makeViewer(30);
  viewer->showDocumentPage(17, true);
  // Page 17 sits in slot 4 of this window, so scrolling back starts at slot 3.
  ASSERT_EQ(viewer->currentIndex(), 12);
  for (int slot = 3; slot >= 0; --slot)
    scrollTo(*viewer, slot);
  EXPECT_EQ(viewer->currentIndex(), 7);
  // Slot 0 of window 12 is page 13. The window goes back by 5 and the same page lands in slot 5: 7
  // + 5 + 1 = 13. Reading forward keeps the page being left; here it is the page being entered.
  EXPECT_EQ(slotInView(*viewer), 5);
  EXPECT_EQ(recorder->pages.back(), 13);
  EXPECT_EQ(slotAddress(*viewer, 5), pageAddress(13));

  viewer->showDocumentPage(8, false);
  ASSERT_EQ(viewer->currentIndex(), 3);
  recorder->pages.clear();
  for (int slot = 3; slot >= 0; --slot)
    scrollTo(*viewer, slot);
  // Only 3 pages lie before this window, so it moves back by 3 instead of 5, and page 4 goes from
  // slot 0 to slot 3.
  EXPECT_EQ(viewer->currentIndex(), 0);
  EXPECT_EQ(slotInView(*viewer), 3);
  EXPECT_EQ(recorder->pages, (std::vector<std::int64_t>{7, 6, 5, 4}));
}

TEST_F(RZImageViewControllerTest, ShowingAPagePlacesTheWindowAroundIt) {
  auto viewer = makeViewer(30);
  // The start is the expected window start and slot the place of the page inside it. Page 12 takes
  // slot 4 of window 7, page 3 is held at start 0, and page 28 at start 19, the furthest possible.
  struct Case {
    int page;
    std::int64_t start;
    long slot;
  };
  // Page 20 lands in slot 0 of window 19; with pages before it the window moves back at once
  // (start 14, slot 5), so the reader can still page backward from there.
  for (const Case& c : {Case{12, 7, 4}, Case{28, 19, 8}, Case{3, 0, 2}, Case{20, 14, 5}, Case{99, 19, 10}}) {
    viewer->showDocumentPage(c.page, true);
    EXPECT_EQ(viewer->currentIndex(), c.start) << c.page;
    EXPECT_EQ(slotInView(*viewer), c.slot) << c.page;
    // Asking for page 99 of 30 shows the last page, in slot 10 of window 19.
    const int shown = std::min(c.page, 30);
    EXPECT_EQ(slotAddress(*viewer, static_cast<int>(c.slot)), pageAddress(shown)) << c.page;
    EXPECT_EQ(viewer->currentPage(), c.slot + 1) << c.page;
  }
  auto shortDoc = makeViewer(6);
  // A short document keeps its start at 0, so page 6 is simply slot 5.
  shortDoc->showDocumentPage(6, false);
  EXPECT_EQ(slotInView(*shortDoc), 5);
}

TEST_F(RZImageViewControllerTest, TapZonesTurnPagesAndTheMiddleGoesToTheOwner) {
  auto viewer = makeViewer(3);
  // The presses go through the UI driver, so the view has to be in the window and laid out first.
  window->addSubview(viewer->view());
  ui.settle();
  auto root = viewer->view();

  // The view is 320 wide: x 30 lies in the zone that turns back, 300 in the one that turns
  // forward, and 160 in the middle. Animations run after each lift, so a turn is finished before
  // the next press.
  ASSERT_TRUE(ui.press(root, plat::Point{30, 240})) << ui.lastFailure();
  ui.lift();
  ui.runAnimations();
  EXPECT_TRUE(recorder->pages.empty());  // no page before the first

  ASSERT_TRUE(ui.press(root, plat::Point{300, 240}));
  ui.lift();
  ui.runAnimations();
  EXPECT_EQ(recorder->pages, (std::vector<std::int64_t>{2}));
  ASSERT_TRUE(ui.press(root, plat::Point{300, 240}));
  ui.lift();
  ui.runAnimations();
  ASSERT_TRUE(ui.press(root, plat::Point{300, 240}));  // the last slot: nothing further
  ui.lift();
  ui.runAnimations();
  EXPECT_EQ(recorder->pages, (std::vector<std::int64_t>{2, 3}));

  ASSERT_TRUE(ui.press(root, plat::Point{160, 240}));
  ui.lift();
  ui.runAnimations();
  // Counts only the middle tap; the four taps in the side zones did not reach the owner.
  EXPECT_EQ(recorder->taps, 1);
}

TEST_F(RZImageViewControllerTest, LeavingAZoomedPageUnzoomsIt) {
  auto viewer = makeViewer(30);
  auto first = viewer->imageviewArr()[0];
  first->imageScrollView()->setZoomScale(2);
  ASSERT_EQ(first->imageScrollView()->zoomScale(), 2);
  scrollTo(*viewer, 1);
  EXPECT_EQ(first->imageScrollView()->zoomScale(), 1);

  // A window move puts other pages under every view: none keeps its zoom.
  for (int slot = 2; slot <= 9; ++slot)
    scrollTo(*viewer, slot);
  auto ninth = viewer->imageviewArr()[9];
  // Slot 9 is zoomed just before slot 10 triggers the window move, so the reset is seen on a view
  // that is given another page.
  ninth->imageScrollView()->setZoomScale(2);
  scrollTo(*viewer, 10);
  EXPECT_EQ(ninth->imageScrollView()->zoomScale(), 1);
}

TEST_F(RZImageViewControllerTest, PageViewsZoomToTwiceAndTurnAQuarterAtATime) {
  auto page = std::make_shared<ZUQImageShowView>(plat::Rect{{0, 0}, {200, 300}});
  // Building a page view is enough to create the cache directory; no image has been asked for yet.
  EXPECT_TRUE(std::filesystem::is_directory(plat::Sandbox::caches() + "/ZUQImageCache"));
  EXPECT_EQ(page->fileUtil(), ZUQImageFileUtil::shareInstance());
  page->initUIWithUrl("");
  EXPECT_EQ(page->backgroundColor(), plat::Color::blackColor());
  EXPECT_EQ(page->imageScrollView()->maximumZoomScale(), 2);
  EXPECT_EQ(page->mainImageView()->frame(), (plat::Rect{{0, 0}, {200, 300}}));

  // Asks for more than the maximum; the scale stops at 2, which also leaves a zoom for the
  // rotation to undo.
  page->imageScrollView()->setZoomScale(5);
  EXPECT_EQ(page->imageScrollView()->zoomScale(), 2);
  page->rotateImage();
  EXPECT_EQ(page->rotateRange(), 90);
  EXPECT_EQ(page->imageScrollView()->zoomScale(), 1);
  ui.runAnimations();
  // The view computes its angle with 3.14, and the comparison needs the same figure, as a more
  // exact pi would give a different transform.
  EXPECT_EQ(page->imageScrollView()->transform(), plat::AffineTransform::rotation(90.0 / 180 * 3.14));
  for (int i = 0; i < 3; ++i)
    page->rotateImage();
  // The first turn and these three make 360 degrees, which is kept as 0.
  EXPECT_EQ(page->rotateRange(), 0);

  page->rotateImage();
  // Clears both the angle and the transform at once, with no animation to run before the check.
  page->reflashView();
  EXPECT_EQ(page->rotateRange(), 0);
  EXPECT_EQ(page->imageScrollView()->transform(), plat::AffineTransform::identity());

  const auto util = ZUQImageFileUtil::shareInstance();
  EXPECT_EQ(util->pathInDocumentDirectory("a"), plat::Sandbox::caches() + "/a");
  const std::string url = "http://127.0.0.1/p.png";
  // The hash is computed here rather than written out, because std::hash may give different values
  // on different standard libraries.
  EXPECT_EQ(util->pathForUrl(url),
            plat::Sandbox::caches() + "/ZUQJW-" + std::to_string(std::hash<std::string>{}(url)));
  EXPECT_FALSE(util->hasCachedImage(url));
}

}  // namespace
