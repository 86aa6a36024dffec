/*
 * Drives QYVMultiPhotoController on a screen and checks which pages exist, which pictures are
 * loaded and what the title says. The open helper sets up a browser, shows it in a navigation
 * controller and settles; tests then move the paging view by offset or by swipes and settle again
 * before looking. Pictures from files load asynchronously, so without that wait the pages would be
 * seen half done. Opener keeps the page indices reported to the delegate.
 */
#include <gtest/gtest.h>

#include <random>
#include <set>

#include "platform/dispatch/DispatchQueue.h"
#include "platform/image/ImageObject.h"
#include "platform/net/URLObject.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/NavigationController.h"
#include "platform/webimage/FileURL.h"
#include "support/RunMainUntil.h"
#include "support/TempSandbox.h"
#include "support/ui/UIDriver.h"
#include "uikit/media/MediaFixtures.h"
#include "uikit/media/browser/QYVMultiPhotoController.h"
#include "uikit/media/picker/QYVAssetAdditions.h"

namespace {

// The first entry is the page the browser opened on and later ones are page changes, so the
// scrolling test skips the first.
class Opener : public QYVMultiPhotoControllerActionDelegate {
 public:
  void pageChangeForQYVMultiPhotoController(long index) override { pages.push_back(index); }
  std::vector<long> pages;
};

class PhotoBrowserTest : public ScreenTest {
 protected:
  // Picture files 0..n-1, as file addresses; picture i is 10 + i pixels wide.
  std::vector<plat::Value> filePictures(int n) {
    std::vector<plat::Value> list;
    for (int i = 0; i < n; ++i)
      list.push_back(plat::URLObject::value(plat::fileURLWithPath(media_test::writeFile(
          sandbox.path("Documents/p" + std::to_string(i) + ".png"), media_test::pngBytes(10 + i, 10)))));
    return list;
  }
  void settle() {
    // Laying out can start loads and a finished load can cause more layout, so both are repeated
    // until a pass ends with nothing left to run.
    EXPECT_TRUE(support::runMainUntil(support::Pump::Settle, [&] {
      ui.settle();
      return support::nothingLeftToRun();
    }));
  }
  std::shared_ptr<QYVMultiPhotoController> open(const std::vector<plat::Value>& pictures, long index = 0,
                                                const std::vector<plat::Value>& thumbs = {}) {
    auto browser = QYVMultiPhotoController::initWithImage(pictures, thumbs);
    // Index and delegate are set before the view is shown, which is why the opening page is among
    // the reported ones.
    browser->setPhotoIndex(index);
    browser->setActionDelegate(opener);
    nav = ui.showInNavigation(browser);
    ui.runAnimations();
    settle();
    return browser;
  }
  static bool loaded(const QYVMultiPhotoPtr& photo) { return !photo->underlyingImage().isEmpty(); }

  TempSandbox sandbox;
  std::shared_ptr<Opener> opener = std::make_shared<Opener>();
  std::shared_ptr<plat::NavigationController> nav;
};

TEST_F(PhotoBrowserTest, OpensAtTheClampedIndexWithItsTitle) {
  // Three pictures have indices 0 to 2, so 5 is cut to 2. The title counts from 1 and reads 3/3;
  // picture 2 is 10 + 2 = 12 pixels wide.
  auto browser = open(filePictures(3), 5);
  EXPECT_EQ(browser->currentIndex(), 2);
  EXPECT_EQ(browser->photoIndex(), 2);
  EXPECT_EQ(browser->title(), "3/3");
  EXPECT_EQ(opener->pages.front(), 2);
  ASSERT_EQ(browser->visiblePages().size(), 1u);
  EXPECT_EQ(browser->visiblePages()[0]->index(), 2);
  EXPECT_EQ(browser->visiblePages()[0]->imageView()->image().pixelWidth(), 12);

  // An empty list must not lead to an index of -1: the index stays 0 while the title reads 0/0.
  auto empty = open({});
  EXPECT_EQ(empty->title(), "0/0");
  EXPECT_TRUE(empty->visiblePages().empty());
  EXPECT_EQ(empty->currentIndex(), 0);
}

TEST_F(PhotoBrowserTest, ConvertsListElementsAndLibraryAssetsSwitchOnPickMode) {
  media_test::addToAlbum("Camera Roll", "a.png");
  auto asset = std::make_shared<plat::Asset>(plat::AssetType::Photo,
                                             plat::AssetsLibrary::assetURLFor("Camera Roll", "a.png"),
                                             plat::AssetsLibrary::rootPath() + "/Camera Roll/a.png");
  auto item = QYVMultiPhoto::photoWithImage(media_test::solidImage(5, 5));
  const std::vector<plat::Value> pictures{plat::ImageObject::value(media_test::solidImage(3, 3)),
                                          plat::URLObject::value("https://127.0.0.1:1/x.png"),
                                          plat::Value(asset),
                                          plat::Value(item),
                                          plat::Value("/plain/path.png"),
                                          plat::Value(7)};
  auto browser = QYVMultiPhotoController::initWithImage(pictures, {plat::Value(asset)});
  // The plain string and the number 7 are left out, so four of the six elements become items. The
  // list in photos still holds all six, so the two sizes differ.
  ASSERT_EQ(browser->photoArray().size(), 4u);
  EXPECT_FALSE(browser->photoArray()[0]->image().isEmpty());
  EXPECT_EQ(browser->photoArray()[1]->photoURL(), "https://127.0.0.1:1/x.png");
  EXPECT_EQ(browser->photoArray()[2]->photoURL(), asset->defaultRepresentation().url());
  EXPECT_EQ(browser->photoArray()[3], item);
  EXPECT_TRUE(browser->isPickMode());
  EXPECT_EQ(browser->curImageClass(), "ALAsset");
  EXPECT_EQ(browser->photos().size(), pictures.size());
  EXPECT_EQ(browser->maximumSelection, 9u);
  EXPECT_FALSE(browser->showViewAllPictureButtonFlag());
  // An asset without an attached thumbnail gives an item that has nothing to load.
  ASSERT_EQ(browser->thumbPhotoArray().size(), 1u);
  EXPECT_FALSE(browser->thumbPhotoArray()[0]->hasSource());
  EXPECT_FALSE(QYVMultiPhotoController::initWithImage({plat::Value(item)}, {})->isPickMode());

  // With an attached thumbnail the thumbnail item holds it.
  setQyv_adaptiveThumbnail(*asset, media_test::solidImage(4, 4));
  // The same asset object now carries a thumbnail, so the check without one had to come first.
  auto withThumb = QYVMultiPhotoController::initWithImage({plat::Value(asset)}, {plat::Value(asset)});
  EXPECT_EQ(withThumb->thumbPhotoArray()[0]->image().pixelWidth(), 4);

  // Pages past a shorter thumbnail list have no thumbnail, and a page whose thumbnail cannot
  // load still opens.
  auto shown = open({plat::Value(item), plat::ImageObject::value(media_test::solidImage(3, 3))}, 1,
                    {plat::Value(QYVMultiPhoto::photoWithImage(plat::Image()))});
  EXPECT_EQ(shown->thumbPhotoAtIndex(1), nullptr);
  EXPECT_EQ(shown->title(), "2/2");
}

TEST_F(PhotoBrowserTest, NeighboursLoadOnlyOnceTheCurrentPictureIsIn) {
  // Built by hand instead of with open, since the observer below has to be in place before the
  // view loads and the browser starts to observe.
  auto browser = QYVMultiPhotoController::initWithImage(filePictures(5), {});
  browser->setPhotoIndex(2);
  const auto& photos = browser->photoArray();
  // Seen before the browser hears of the end (it observes from when its view loads).
  std::vector<bool> neighboursLoadingAtEnd;
  auto token = plat::NotificationCenter::defaultCenter()->addObserver(
      QYVMultiPhoto_LOADING_DID_END_NOTIFICATION, [&](const plat::Notification& n) {
        // Ends of other pictures are passed over. If the end of picture 2 never came, the vector
        // would stay empty and the comparison below would fail too.
        if (n.object.as<QYVMultiPhoto>() == photos[2])
          neighboursLoadingAtEnd = {photos[1]->isLoading() || loaded(photos[1]),
                                    photos[3]->isLoading() || loaded(photos[3])};
      });
  nav = ui.showInNavigation(browser);
  settle();
  plat::NotificationCenter::defaultCenter()->removeObserver(token);
  EXPECT_EQ(neighboursLoadingAtEnd, (std::vector<bool>{false, false}));
  // Picture 2 and its neighbours 1 and 3 are loaded; 0 and 4 are more than one page away and stay
  // empty.
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(loaded(photos[static_cast<std::size_t>(i)]), i >= 1 && i <= 3) << i;
}

// Once the view took a new size after it was shown, the pages and their content follow its width,
// so that the far end of the content shows the last picture.
TEST_F(PhotoBrowserTest, TheLastPictureCanBeReachedAfterTheViewChangedSize) {
  auto browser = open(filePictures(5));
  // The browser has already been shown and settled at the old size, so this exercises a resize
  // rather than the first layout.
  window->setFrame({{0, 0}, {414, window->bounds().height()}});
  settle();
  const auto paging = browser->pagingScrollView();
  const double w = paging->bounds().width();
  ASSERT_EQ(w, 414);
  EXPECT_EQ(paging->contentSize().width, 5 * w);
  // Five pages of 414 make 2070; less one page that is 1656, the offset of the fifth page.
  paging->setContentOffset({paging->contentSize().width - w, 0});
  settle();
  EXPECT_EQ(browser->title(), "5/5");
  for (const auto& page : browser->visiblePages())
    EXPECT_EQ(page->frame().width(), w) << page->index();
}

// A person swipes across the pictures, each small enough to fit its page, through to the last.
TEST_F(PhotoBrowserTest, SwipesPageThroughEveryPictureToTheLast) {
  auto browser = open(filePictures(5));
  const double w = browser->pagingScrollView()->bounds().width();
  for (int shown = 2; shown <= 5; ++shown) {
    QYVMultiPhotoZoomViewPtr page;
    for (const auto& visible : browser->visiblePages())
      if (visible->index() == browser->currentIndex()) page = visible;
    ASSERT_TRUE(page) << shown;
    // A drag of 0.6 of the width goes past the middle of the page, so the view comes to rest on
    // the next picture.
    ASSERT_TRUE(ui.pan(page, {-0.6 * w, 0})) << ui.lastFailure();
    ASSERT_TRUE(ui.settleAnimated());
    settle();
    EXPECT_EQ(browser->title(), std::to_string(shown) + "/5");
  }
}

TEST_F(PhotoBrowserTest, PagingKeepsItsInvariantsUnderAnyScrolling) {
  const int n = 10;
  auto browser = open(filePictures(n));
  auto paging = browser->pagingScrollView();
  const double w = paging->bounds().width();
  ASSERT_GT(w, 0);
  // A fixed seed repeats the same offsets on each run, so a failing step can be found again.
  std::mt19937 random(45);
  // With ten pages the offsets run from -0.3 to 9.3 widths, a little past either end; the last
  // page itself lies at 9 widths.
  std::uniform_real_distribution<double> offset(-0.3 * w, (n - 0.7) * w);
  std::vector<double> offsets{4 * w, 5 * w, 4.5 * w};  // a swipe ending between pages 4 and 5
  // Every third offset is rounded to a whole page; the rest may stop between pages.
  for (int i = 0; i < 60; ++i)
    offsets.push_back(i % 3 == 0 ? std::round(offset(random) / w) * w : offset(random));

  for (std::size_t step = 0; step < offsets.size(); ++step) {
    paging->setContentOffset({offsets[step], 0});
    settle();
    const long current = browser->currentIndex();
    // The page at the centre of the view counts: 4.5 widths plus a half makes 5, so page 5; -0.3
    // plus a half is 0.2, so page 0.
    const long expected =
        std::clamp<long>(static_cast<long>(std::floor((offsets[step] + w / 2) / w)), 0, n - 1);
    ASSERT_EQ(current, expected) << "step " << step;
    EXPECT_EQ(browser->title(), std::to_string(current + 1) + "/" + std::to_string(n));
    std::set<long> indices;
    for (const auto& page : browser->visiblePages()) {
      // No two visible pages may stand for one index, and no page may wait for reuse while it is
      // still on show.
      EXPECT_TRUE(indices.insert(page->index()).second) << "two pages for " << page->index();
      EXPECT_EQ(std::count(browser->recyclePages().begin(), browser->recyclePages().end(), page), 0);
    }
    EXPECT_LE(browser->recyclePages().size(), 2u);
    EXPECT_LE(browser->visiblePages().size(), 2u);
    EXPECT_TRUE(indices.count(current));
    for (long j = 0; j < n; ++j) {
      // This covers pictures loaded in earlier steps as well, so a picture has to be unloaded once
      // it is more than one page away.
      if (std::abs(j - current) > 1) {
        EXPECT_FALSE(loaded(browser->photoArray()[static_cast<std::size_t>(j)])) << j;
      }
    }
    EXPECT_TRUE(loaded(browser->photoArray()[static_cast<std::size_t>(current)]));
  }
  // 4.5 widths shows the centre of page 5.
  EXPECT_EQ(std::vector<long>(opener->pages.begin() + 1, opener->pages.begin() + 3),
            (std::vector<long>{4, 5}));
}

}  // namespace
