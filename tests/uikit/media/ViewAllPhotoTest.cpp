/*
 * Checks the grid of thumbnails and its round trip with the full-screen picture browser. A grid is
 * either opened from a browser, where picking a cell returns to that browser at the picked index,
 * or shown directly, where picking creates a browser that later picks reuse. The fixture fixes the
 * screen size so that cell frames can be stated exactly, and test pictures differ in width so that
 * a cell's picture reveals which element it shows. Animations must run out before controllers or
 * offsets are read.
 */
#include <gtest/gtest.h>

#include <future>
#include "platform/app/Device.h"
#include "platform/image/ImageObject.h"
#include "platform/net/URLObject.h"
#include "platform/ui/NavigationController.h"
#include "platform/webimage/FileURL.h"

#include "support/Gate.h"
#include "support/LoopbackHttpServer.h"
#include "support/RunMainUntil.h"
#include "support/TempSandbox.h"
#include "support/ui/UIDriver.h"
#include "uikit/media/MediaFixtures.h"
#include "uikit/media/browser/QYVMultiPhotoController.h"
#include "uikit/media/browser/QYVMultiViewAllPhotoController.h"

namespace {

// Overrides nothing: the tests need an object to pass as the delegate and, in one case, to compare
// by identity.
class Opener : public QYVMultiPhotoControllerActionDelegate {};

// Picture i is 20 + i pixels wide, so the element behind a cell can be read from its image, for
// example 23 for element 3.
std::vector<plat::Value> images(int n) {
  std::vector<plat::Value> list;
  for (int i = 0; i < n; ++i)
    list.push_back(plat::Value(QYVMultiPhoto::photoWithImage(media_test::solidImage(20 + i, 20))));
  return list;
}

class ViewAllPhotoTest : public ScreenTest {
 protected:
  // The expected frames depend on this width: three cells of 104 and two gaps of 4 make 320.
  // Device facts and window are changed together, before a test creates a controller, so both
  // sources of the screen size agree.
  ViewAllPhotoTest() {
    auto facts = plat::Device::current();
    facts.screenWidth = 320;
    facts.screenHeight = 568;
    plat::Device::set(facts);
    window->setFrame({{0, 0}, {320, 568}});
  }
  // Gives null when the collection has no cell for the item at the moment, so tests assert the
  // result or ask for cells known to be on screen.
  std::shared_ptr<QYVMultiViewAllPhotoCell> cell(const std::shared_ptr<QYVMultiViewAllPhotoController>& grid,
                                                 long i) {
    return std::dynamic_pointer_cast<QYVMultiViewAllPhotoCell>(
        grid->collectionView()->cellForItem(plat::IndexPath::forItem(i, 0)));
  }
  // Follows whichever way the browser opened the grid: on the navigation stack if the test has set
  // nav, otherwise as a presented controller. A test with a navigation controller must therefore
  // assign nav before calling this. The result is null if something other than a grid ended up on
  // top.
  std::shared_ptr<QYVMultiViewAllPhotoController> openGridFrom(
      const std::shared_ptr<QYVMultiPhotoController>& browser) {
    browser->showAllPhotoViewController();
    ui.runAnimations();
    ui.settle();
    auto top = nav ? nav->topViewController() : browser->presentedViewController();
    // A presented grid may come wrapped in a navigation controller of its own, so the wrapper is
    // opened to reach it.
    if (auto presented = std::dynamic_pointer_cast<plat::NavigationController>(top))
      top = presented->topViewController();
    return std::dynamic_pointer_cast<QYVMultiViewAllPhotoController>(top);
  }

  TempSandbox sandbox;
  std::shared_ptr<plat::NavigationController> nav;
};

TEST_F(ViewAllPhotoTest, ShowsThreeSquareCellsARowWithFourPointGaps) {
  auto grid = QYVMultiViewAllPhotoController::init();
  grid->setThumbPhotoArray(images(7));
  nav = ui.showInNavigation(grid);
  ui.runAnimations();
  // Item 3 starts the second row: x returns to 0 and y is 104 + 4 = 108.
  const plat::Rect expected[] = {
      {{0, 0}, {104, 104}}, {{108, 0}, {104, 104}}, {{216, 0}, {104, 104}}, {{0, 108}, {104, 104}}};
  for (long i = 0; i < 4; ++i) {
    auto c = cell(grid, i);
    ASSERT_TRUE(c) << i;
    EXPECT_EQ(c->frame(), expected[i]) << i;
    EXPECT_EQ(c->image().pixelWidth(), 20 + i);
  }
}

// The first row stands below the navigation bar, where a tap reaches it.
TEST_F(ViewAllPhotoTest, TheFirstRowIsBelowTheBar) {
  auto grid = QYVMultiViewAllPhotoController::init();
  grid->setThumbPhotoArray(images(4));
  nav = ui.showInNavigation(grid);
  ui.runAnimations();
  ui.settle();
  const auto bar = nav->navigationBar();
  const auto first = cell(grid, 0);
  ASSERT_TRUE(first);
  std::string why;
  EXPECT_TRUE(ui.canTap(first, &why)) << why;
  // Both rectangles are converted to the same null target, because frames taken from different
  // parents cannot be compared directly.
  EXPECT_GE(first->convertRectTo(first->bounds(), nullptr).minY(),
            bar->convertRectTo(bar->bounds(), nullptr).maxY());
}

TEST_F(ViewAllPhotoTest, OpenedFromTheBrowserItScrollsToTheCurrentPictureAndPickingReturnsThere) {
  auto opener = std::make_shared<Opener>();
  auto browser = QYVMultiPhotoController::initWithImage(images(40), {});
  browser->setPhotoIndex(13);
  browser->setActionDelegate(opener);
  nav = ui.showInNavigation(browser);
  ui.runAnimations();

  auto grid = openGridFrom(browser);
  ASSERT_TRUE(grid);
  EXPECT_EQ(grid->curIndex(), 13);
  EXPECT_EQ(grid->title(), "全部图片");
  // The grid was pushed onto the browser's own stack: browser and grid make two.
  EXPECT_EQ(nav->viewControllers().size(), 2u);
  auto current = cell(grid, 13);
  ASSERT_TRUE(current);
  const auto collection = grid->collectionView();
  // A cell's frame is in content coordinates, so the scroll offset is taken off to get its place
  // in the visible area. Item 13 lies in row 13 / 3 = 4, whose top is 4 * 108 = 432 and whose
  // middle is 484. With 40 items there are 14 rows, so this one has enough content around it to be
  // centred.
  const double centreOnScreen = current->frame().midY() - collection->contentOffset().y;
  EXPECT_NEAR(centreOnScreen, collection->bounds().height() / 2, 1);
  EXPECT_DOUBLE_EQ(current->imageView()->alpha(), 1);  // after the blink

  // Out of range: nothing moves.
  const auto before = collection->contentOffset();
  // The 40 pictures have the indices 0 to 39, so 40 and -1 are the nearest invalid values on
  // either side.
  grid->setCurIndex(40);
  grid->setCurIndex(-1);
  EXPECT_EQ(collection->contentOffset(), before);

  // Item 12 shares row 4 with item 13, so it is on screen and can be tapped without scrolling.
  ASSERT_TRUE(ui.tap(cell(grid, 12))) << ui.lastFailure();
  ui.runAnimations();
  EXPECT_EQ(nav->topViewController(), browser);
  EXPECT_EQ(browser->photoIndex(), 12);
  ui.settle();
  EXPECT_EQ(browser->currentIndex(), 12);
  // The title counts from one, the index from zero.
  EXPECT_EQ(browser->title(), "13/40");
}

// Here nav stays null, so the helper looks for the grid through the browser's presented
// controller.
TEST_F(ViewAllPhotoTest, APresentedBrowsersGridIsDismissedWhenPicking) {
  auto browser = QYVMultiPhotoController::initWithImage(images(4), {});
  ui.show(browser);
  ui.runAnimations();
  auto grid = openGridFrom(browser);
  ASSERT_TRUE(grid);
  EXPECT_TRUE(grid->isPresented());
  ASSERT_TRUE(ui.tap(cell(grid, 3))) << ui.lastFailure();
  ui.runAnimations();
  EXPECT_EQ(browser->presentedViewController(), nullptr);
  EXPECT_EQ(browser->photoIndex(), 3);
}

TEST_F(ViewAllPhotoTest, OpenedDirectlyItDropsUnknownElementsAndReusesOneBrowser) {
  auto opener = std::make_shared<Opener>();
  // Eight thumbnails go in and the plain string is not a picture, so seven remain and match the
  // seven full pictures by position. A URL counts as a picture even though nothing can be loaded
  // from this one.
  std::vector<plat::Value> thumbs{plat::ImageObject::value(media_test::solidImage(30, 30)),
                                  plat::Value("not a picture"),
                                  plat::URLObject::value("https://127.0.0.1:1/t.png"),
                                  plat::Value(QYVMultiPhoto::photoWithImage(media_test::solidImage(31, 31)))};
  const auto more = images(4);
  thumbs.insert(thumbs.end(), more.begin(), more.end());
  auto grid = QYVMultiViewAllPhotoController::initWithThumbImage(thumbs, images(7), opener);
  ASSERT_TRUE(grid->thumbPhotoArray());
  EXPECT_EQ(grid->thumbPhotoArray()->size(), 7u);
  EXPECT_EQ(grid->photoArray().size(), 7u);
  nav = ui.showInNavigation(grid);
  ui.runAnimations();
  EXPECT_EQ(cell(grid, 2)->image().pixelWidth(), 31);  // the element after the dropped one moved up

  ASSERT_TRUE(ui.tap(cell(grid, 4))) << ui.lastFailure();
  ui.runAnimations();
  auto browser = grid->multiPhotoController();
  ASSERT_TRUE(browser);
  EXPECT_EQ(nav->topViewController(), browser);
  EXPECT_EQ(browser->photoIndex(), 4);
  EXPECT_EQ(browser->actionDelegate(), opener);
  EXPECT_TRUE(browser->isNavigationBarHidden());

  // Back on the grid, a second pick must find the browser kept from the first and move it to the
  // new index.
  nav->popViewController(false);
  ui.runAnimations();
  ASSERT_TRUE(ui.tap(cell(grid, 5))) << ui.lastFailure();
  ui.runAnimations();
  EXPECT_EQ(grid->multiPhotoController(), browser);
  EXPECT_EQ(browser->photoIndex(), 5);
}

TEST_F(ViewAllPhotoTest, CellsShowThePlaceholderUntilTheirPictureLoads) {
  // The server answers once the test lets it.
  const support::Gate released;
  LoopbackHttpServer server;
  // The handler waits on the gate, which holds back the answers while the main thread looks at the
  // placeholder. The number in the path sets the width: /t2.png gives 40 + 2 = 42 pixels.
  server.get("/t(\\d+)\\.png",
             [released](const LoopbackHttpRequest& request, LoopbackHttpResponse& response) {
               released.wait();
               response.contentType = "image/png";
               response.body = media_test::pngBytes(40 + std::stoi(request.matches[1]), 40);
             });
  std::vector<plat::Value> thumbs;
  for (int i = 0; i < 3; ++i)
    thumbs.push_back(
        plat::Value(QYVMultiPhoto::photoWithURL(server.baseUrl() + "/t" + std::to_string(i) + ".png")));
  auto grid = QYVMultiViewAllPhotoController::init();
  grid->setThumbPhotoArray(thumbs);
  nav = ui.showInNavigation(grid);
  ui.runAnimations();
  EXPECT_EQ(cell(grid, 0)->image().name(), "QYVMultiPhotoControllerBundle.bundle/multi_nopic_image.png");
  released.open();
  // The main loop has to keep running for finished loads to reach the cells. Waiting for three
  // different widths also shows that each cell got its own picture and not a neighbour's.
  ASSERT_TRUE(support::runMainUntil([&] {
    return cell(grid, 0)->image().pixelWidth() == 40 && cell(grid, 1)->image().pixelWidth() == 41 &&
           cell(grid, 2)->image().pixelWidth() == 42;
  }));
}

}  // namespace
