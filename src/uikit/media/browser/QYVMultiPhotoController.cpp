/*
 * Runs a swiped sequence of picture pages whose position lives in two numbers: photoIndex_ is
 * where the browser should stand, currentIndex_ the page in view, and scrolling keeps them equal.
 * Loading the view sets up the paging view and the observers, then reloadData clamps the position,
 * tiles the pages and releases distant pictures. Each scroll step tiles again and, when the middle
 * crosses into another page, renews the title and the loaded neighbours. Pages ask for images
 * through imageForPhoto, which starts loads; their end comes back as a notification that fills the
 * page and only then loads its neighbours.
 */
#include "uikit/media/browser/QYVMultiPhotoController.h"

#include <algorithm>
#include <cmath>

#include "platform/app/Application.h"
#include "platform/image/ImageObject.h"
#include "platform/net/URLObject.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/webimage/WebImageManager.h"
#include "uikit/QYVNavigationExtensions.h"
#include "uikit/media/browser/QYVMultiPhotoLogic.h"
#include "uikit/media/picker/QYVAssetAdditions.h"

using Method = QYVMultiPhotoControllerActionDelegate::Method;

QYVMultiPhotoController::QYVMultiPhotoController() {
  setHidesBottomBarWhenPushed(true);
}

// The observer is removed by raw pointer because self() cannot be used here: shared_from_this()
// throws once the last owner is gone.
QYVMultiPhotoController::~QYVMultiPhotoController() {
  plat::NotificationCenter::defaultCenter()->removeObserver(this);
}

// The object must already be owned by a shared_ptr, so this cannot be called from the constructor
// either; the factories use make_shared for that reason.
std::shared_ptr<QYVMultiPhotoController> QYVMultiPhotoController::self() {
  return std::static_pointer_cast<QYVMultiPhotoController>(shared_from_this());
}

std::shared_ptr<QYVMultiPhotoController> QYVMultiPhotoController::initWithImage(
    const std::vector<plat::Value>& images, const std::vector<plat::Value>& thumbImages) {
  auto browser = std::make_shared<QYVMultiPhotoController>();
  browser->build(images, thumbImages);
  return browser;
}

std::shared_ptr<QYVMultiPhotoController> QYVMultiPhotoController::initWithImageRefreshCached(
    const std::vector<plat::Value>& images, const std::vector<plat::Value>& thumbImages) {
  auto browser = initWithImage(images, thumbImages);
  // Setting the flag after building is early enough: build() only wraps the elements, and the
  // loads that read the flag start later, from the pages and the notifications.
  browser->isRefreshCached_ = true;
  return browser;
}

// Turns both lists into photo items. An element that yields no item takes no page, so an image, a
// number and an image make two pages. Only an asset among `images` switches on pick mode; assets
// among the thumbnails do not.
void QYVMultiPhotoController::build(const std::vector<plat::Value>& images,
                                    const std::vector<plat::Value>& thumbImages) {
  for (const auto& element : images) {
    // Assets are tested first because photoFromValue gives null for them, which would drop the
    // page.
    if (auto asset = element.as<plat::Asset>()) {
      photoArray_.push_back(QYVMultiPhoto::photoWithURL(asset->defaultRepresentation().url()));
      curImageClass_ = asset->className();
    } else if (auto photo = QYVMultiPhoto::photoFromValue(element)) {
      photoArray_.push_back(photo);
    }
  }
  for (const auto& element : thumbImages) {
    if (auto asset = element.as<plat::Asset>())
      thumbPhotoArray_.push_back(QYVMultiPhoto::photoWithImage(qyv_adaptiveThumbnail(*asset)));
    else if (auto photo = QYVMultiPhoto::photoFromValue(element))
      thumbPhotoArray_.push_back(photo);
  }
  if (curImageClass_) {
    photos_ = images;
    maximumSelection = kDefaultMaximumSelection;
    showViewAllPictureButtonFlag_ = false;
  }
}

// --- life cycle ---

void QYVMultiPhotoController::viewDidLoad() {
  auto v = view();
  v->setBackgroundColor(plat::Color::rgba(0.5, 0.5, 0.5));
  v->setClipsToBounds(true);
  recordParentBars();

  pagingScrollView_ = std::make_shared<plat::ScrollView>(frameForPagingScrollView());
  pagingScrollView_->setAutoresizingMask(plat::kFlexibleWidth | plat::kFlexibleTopMargin);
  pagingScrollView_->setPagingEnabled(true);
  pagingScrollView_->setDelegate(
      std::weak_ptr<plat::ScrollViewDelegate>(std::static_pointer_cast<plat::ScrollViewDelegate>(self())));
  pagingScrollView_->setShowsHorizontalScrollIndicator(false);
  pagingScrollView_->setShowsVerticalScrollIndicator(false);
  pagingScrollView_->setBackgroundColor(plat::Color::blackColor());
  // The size is computed from the paging view's own bounds, so it can be set only once
  // pagingScrollView_ exists.
  pagingScrollView_->setContentSize(contentSizeForPagingScrollView());
  v->addSubview(pagingScrollView_);
  addBottomToolbar();

  std::weak_ptr<QYVMultiPhotoController> weak = self();
  navigationItem().setLeftBarButtonItem(
      std::make_shared<plat::BarButtonItem>(QYVMultiPhotoLogic::imageNamed(kBackImage),
                                            plat::BarButtonItem::Style::Plain,
                                            [weak](plat::BarButtonItem&) {
                                              if (auto browser = weak.lock())
                                                browser->leftHeaderButtonClick();
                                            }),
      false);
  // The overlay goes in after the paging view and the toolbar, so it lies above them.
  if (customView_) v->addSubview(customView_);
  // This resets the indexes and page lists, so it has to come before reloadData, which fills them
  // from photoIndex_.
  initialisation();
  addShowAllPhotoBtn();

  // The bars hide by themselves a moment after opening, unless the person has tapped or swiped
  // by then: that turn would undo their tap, or take the bars away under their swipe.
  if (bottomToolbar_)
    autoHide_.perform(kAutoHideDelay, [weak] {
      if (auto browser = weak.lock()) browser->changeBottomToolbarHidden(true);
    });
  // In pick mode the navigation bar gets no hiding timer; otherwise it gets one unless the bar is
  // hidden from the start.
  if (isPickMode())
    addBottomView();
  else if (!isNavigationBarHidden_)
    autoHide_.perform(kAutoHideDelay, [weak] {
      if (auto browser = weak.lock()) browser->changeNavigationBarHidden(true);
    });
  reloadData();
  updateTitle();
}

// Leaves photoIndex_ alone, so a start page the opener set before the view loaded survives until
// reloadData clamps it.
void QYVMultiPhotoController::initialisation() {
  setHidesBottomBarWhenPushed(true);
  currentIndex_ = 0;
  previousePageIndex_ = -1;
  visiblePages_.clear();
  recyclePages_.clear();
  visiblePhotos_.clear();
  std::weak_ptr<QYVMultiPhotoController> weak = self();
  auto center = plat::NotificationCenter::defaultCenter();
  // Removing first keeps a second call from registering the handlers twice, which would handle
  // each notification twice.
  center->removeObserver(this);
  center->addObserver(self(), QYVMultiPhoto_LOADING_DID_END_NOTIFICATION,
                      [weak](const plat::Notification& n) {
                        if (auto browser = weak.lock()) browser->handleLoadingDidEnd(n);
                      });
  center->addObserver(self(), QYVMultiPhoto_FAIl_NOTIFICATION, [weak](const plat::Notification& n) {
    if (auto browser = weak.lock()) browser->handleLoadingFailed(n);
  });
}

std::shared_ptr<plat::NavigationController> QYVMultiPhotoController::navigation() const {
  if (auto nav = navigationController()) return nav;
  return navigation_.lock();
}

// Runs on the first appearance and again on return from the grid. The grid's choice only writes
// photoIndex_, so it is the scroll at the end that brings the chosen page into view.
void QYVMultiPhotoController::viewWillAppear(bool) {
  if (auto nav = navigationController()) navigation_ = nav;
  setNavigationBarHidden(isNavigationBarHidden_, false);
  if (isPickMode()) {
    selectedAlasetCount_ = markedCount();
    updateRightBtnState();
  }
  scrollToPhotoIndex();
}

// The delayed calls are cancelled before the bars are restored; a hiding timer that fired later
// would change the opener's bars.
void QYVMultiPhotoController::viewWillDisappear(bool) {
  cancelPreviousPerformRequests();
  autoHide_.cancelAll();
  auto& app = plat::Application::shared();
  app.setStatusBarStyle(parentStatusBarStyle_);
  app.setStatusBarHidden(parentStatusBarHidden_);
  // navigation() falls back on the controller remembered in viewWillAppear, since a popped browser
  // may no longer have one of its own.
  if (auto nav = navigation()) nav->setNavigationBarHidden(parentNavigationBarHidden_, false);
}

// The order matters: the content size and page frames are derived from the paging view's bounds,
// so its frame is set first. The offset comes last, because the same photoIndex_ lies at another x
// once the width changes.
void QYVMultiPhotoController::viewDidLayoutSubviews() {
  if (!pagingScrollView_) return;
  pagingScrollView_->setFrame(frameForPagingScrollView());
  // The pages take the view's new width, and so does the content: else the last pages could not
  // be reached.
  pagingScrollView_->setContentSize(contentSizeForPagingScrollView());
  for (const auto& page : visiblePages_)
    page->setFrame(frameForPageAtIndex(page->index()));
  scrollToPhotoIndex();
}

// Empties the shared memory cache only; images the photo items hold themselves stay until they are
// unloaded.
void QYVMultiPhotoController::didReceiveMemoryWarning() {
  plat::WebImageManager::sharedManager()->clearMemory();
}

unsigned QYVMultiPhotoController::supportedInterfaceOrientations() const {
  return plat::kOrientationPortrait;
}

plat::InterfaceOrientation QYVMultiPhotoController::preferredInterfaceOrientationForPresentation() const {
  return plat::InterfaceOrientation::Portrait;
}

// --- geometry ---

plat::Rect QYVMultiPhotoController::frameForPagingScrollView() const {
  return isViewLoaded() ? const_cast<QYVMultiPhotoController*>(this)->view()->bounds().integral()
                        : plat::Rect{};
}

// Pages lie side by side without a gap: at a width of 320, page 2 starts at x = 640.
plat::Rect QYVMultiPhotoController::frameForPageAtIndex(long index) const {
  const auto b = pagingScrollView_ ? pagingScrollView_->bounds() : plat::Rect{};
  return plat::Rect{{static_cast<double>(index) * b.width(), b.y()}, b.size}.integral();
}

plat::Size QYVMultiPhotoController::contentSizeForPagingScrollView() const {
  const auto b = pagingScrollView_ ? pagingScrollView_->bounds() : plat::Rect{};
  return {b.width() * static_cast<double>(numberOfPhotos()), b.height()};
}

// --- pictures ---

QYVMultiPhotoPtr QYVMultiPhotoController::photoAtIndex(long index) {
  if (index < 0) return nullptr;
  const auto i = static_cast<std::size_t>(index);
  if (visiblePhotos_.empty()) return i < photoArray_.size() ? photoArray_[i] : nullptr;
  if (i >= visiblePhotos_.size()) return nullptr;
  if (!visiblePhotos_[i] && i < photoArray_.size()) visiblePhotos_[i] = photoArray_[i];
  return visiblePhotos_[i];
}

// The thumbnail list may be shorter than the picture list or empty; pages beyond its end get null.
QYVMultiPhotoPtr QYVMultiPhotoController::thumbPhotoAtIndex(long index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= thumbPhotoArray_.size()) return nullptr;
  return thumbPhotoArray_[static_cast<std::size_t>(index)];
}

// Compares by identity, not by address or content, and matches a page by its full picture or its
// thumbnail, since either may be the item whose load ended.
QYVMultiPhotoZoomViewPtr QYVMultiPhotoController::pageDisplayingPhoto(const QYVMultiPhotoPtr& photo) const {
  if (!photo) return nullptr;
  for (const auto& page : visiblePages_)
    if (page->photo() == photo || page->thumbPhoto() == photo) return page;
  return nullptr;
}

void QYVMultiPhotoController::releaseAllUnderlyingPhotos(bool keepCurrent) {
  // Looping over a copy keeps the items alive and the loop valid even if the list changes while
  // images are unloaded.
  const auto snapshot = photoArray_;
  for (std::size_t i = 0; i < snapshot.size(); ++i) {
    if (!snapshot[i]) continue;
    if (keepCurrent && static_cast<long>(i) == currentIndex_) continue;
    snapshot[i]->unloadUnderlyingImage();
  }
}

// Rebuilds the pages from photoArray_. A requested index is clamped to the list: 7 with 5 pictures
// becomes 4, and an empty list gives 0. Pages are tiled before didStartViewingPageAtIndex, because
// loading neighbours needs the current page to be among visiblePages_.
void QYVMultiPhotoController::reloadData() {
  const long n = numberOfPhotos();
  releaseAllUnderlyingPhotos(true);
  visiblePhotos_.clear();
  // After the clear, resizing leaves one null slot per picture, which photoAtIndex fills as pages
  // ask.
  visiblePhotos_.resize(static_cast<std::size_t>(n));
  currentIndex_ = n > 0 ? std::clamp(photoIndex_, 0L, n - 1) : 0;
  photoIndex_ = currentIndex_;
  if (isViewLoaded() && pagingScrollView_) {
    const auto subviews = pagingScrollView_->subviews();
    for (auto it = subviews.rbegin(); it != subviews.rend(); ++it)
      (*it)->removeFromSuperview();
    visiblePages_.clear();
    recyclePages_.clear();
    pagingScrollView_->setContentSize(contentSizeForPagingScrollView());
    view()->setNeedsLayout();
  }
  tilePages(currentIndex_, currentIndex_);
  didStartViewingPageAtIndex(currentIndex_);
}

// The title counts from 1 while the delegate gets the index from 0: page 2 of 5 reads 3/5 and
// reports 2. It is also called when the view loads, so the delegate hears of the first page too.
void QYVMultiPhotoController::updateTitle() {
  const long n = numberOfPhotos();
  // An empty list reads 0/0, not 1/0.
  setTitle(std::to_string(n > 0 ? currentIndex_ + 1 : 0) + "/" + std::to_string(n));
  if (auto d = actionDelegate(); d && d->answers(Method::PageChange))
    d->pageChangeForQYVMultiPhotoController(currentIndex_);
}

// --- tiling ---

void QYVMultiPhotoController::tilePages() {
  if (!pagingScrollView_) return;
  const auto b = pagingScrollView_->bounds();
  const double w = b.width();
  // Without a width there are no page positions, and the divisions below would be by zero.
  if (w <= 0) return;
  const long n = numberOfPhotos();
  long first = static_cast<long>(std::floor(static_cast<float>(b.minX() / w)));
  // The 1 taken off keeps a page that merely touches the right edge out. At width 320 and offset
  // 320 the right edge is 640: 639 / 320 gives page 1, while 640 / 320 would also tile page 2. At
  // offset 100 the range is 0 to 1.
  long last = static_cast<long>(std::floor(static_cast<float>((b.maxX() - 1) / w)));
  if (first < 0) first = 0;
  if (first > n - 1) first = n - 1;
  if (last < 0) last = 0;
  if (last > n - 1) last = n - 1;
  tilePages(first, last);
}

// Takes away pages outside first..last, then adds the missing ones; pages already in the range are
// left untouched. With an empty list it only removes.
void QYVMultiPhotoController::tilePages(long first, long last) {
  // Pages to remove are gathered first, as erasing from visiblePages_ inside the loop over it
  // would invalidate the iteration.
  std::vector<QYVMultiPhotoZoomViewPtr> recycled;
  for (const auto& page : visiblePages_) {
    if (page->index() < first || page->index() > last) {
      recycled.push_back(page);
      page->prepareForReuse();
      page->removeFromSuperview();
    }
  }
  for (const auto& page : recycled) {
    std::erase(visiblePages_, page);
    // A page must not enter the pool twice, or it could be handed out for two indexes at once.
    if (std::find(recyclePages_.begin(), recyclePages_.end(), page) == recyclePages_.end())
      recyclePages_.push_back(page);
  }
  // The oldest pages are dropped first, while dequeueRecycledPage takes the newest.
  while (recyclePages_.size() > 2)
    recyclePages_.erase(recyclePages_.begin());
  if (last < first || numberOfPhotos() == 0 || !pagingScrollView_) return;
  for (long index = first; index <= last; ++index) {
    if (isDisplayingPageForIndex(index)) continue;
    auto page = dequeueRecycledPage();
    if (!page) page = QYVMultiPhotoZoomView::initWithZoomViewDelegate(self());
    // The page is listed before it is configured, so lookups in visiblePages_ already find it if
    // setting its picture leads back into the browser.
    visiblePages_.push_back(page);
    configurePage(page, index);
    pagingScrollView_->addSubview(page);
  }
}

bool QYVMultiPhotoController::isDisplayingPageForIndex(long index) const {
  return std::any_of(visiblePages_.begin(), visiblePages_.end(),
                     [index](const auto& page) { return page->index() == index; });
}

QYVMultiPhotoZoomViewPtr QYVMultiPhotoController::dequeueRecycledPage() {
  if (recyclePages_.empty()) return nullptr;
  auto page = recyclePages_.back();
  recyclePages_.pop_back();
  return page;
}

void QYVMultiPhotoController::configurePage(const QYVMultiPhotoZoomViewPtr& page, long index) {
  page->setFrame(frameForPageAtIndex(index));
  page->setIndex(index);
  page->setPhoto(photoAtIndex(index));
  page->setThumbPhoto(thumbPhotoAtIndex(index));
}

// Keeps the pictures of this page and its direct neighbours and unloads the other held ones: at
// index 5 of 10, slots 0 to 3 and 7 to 9 are released, and 4 to 6 stay.
void QYVMultiPhotoController::didStartViewingPageAtIndex(long index) {
  const long size = static_cast<long>(visiblePhotos_.size());
  const long n = numberOfPhotos();
  auto release = [this](long j) {
    auto& slot = visiblePhotos_[static_cast<std::size_t>(j)];
    if (!slot) return;
    slot->unloadUnderlyingImage();
    slot = nullptr;
  };
  for (long j = 0; j <= index - 2 && j < size; ++j)
    release(j);
  if (index < n - 1)
    for (long j = index + 2; j < size; ++j)
      release(j);
  // If the picture is already in, no load end will come for it, so its neighbours are started
  // here; otherwise handleLoadingDidEnd does it.
  if (auto photo = photoAtIndex(index); photo && !photo->underlyingImage().isEmpty())
    loadAdjacentPhotosIfNecessary(photo);
  previousePageIndex_ = index;
  toUpdateRightBtnStateWithIndex(index);
}

// Does nothing unless the photo's page is the current one. Without that check, each neighbour that
// finished would load its own neighbour, and so on through the list.
void QYVMultiPhotoController::loadAdjacentPhotosIfNecessary(const QYVMultiPhotoPtr& photo) {
  auto page = pageDisplayingPhoto(photo);
  if (!page || page->index() != currentIndex_) return;
  const long index = page->index();
  for (long neighbour : {index - 1, index + 1}) {
    if (neighbour < 0 || neighbour >= numberOfPhotos()) continue;
    auto item = photoAtIndex(neighbour);
    if (item && item->underlyingImage().isEmpty()) item->loadUnderlyingImageAndNotify(isRefreshCached_);
  }
}

// --- loading notifications ---

void QYVMultiPhotoController::handleLoadingDidEnd(const plat::Notification& notification) {
  auto photo = notification.object.as<QYVMultiPhoto>();
  auto page = pageDisplayingPhoto(photo);
  // A notification without a photo item finds no page, so this test also guards the use of `photo`
  // after it. Items no page shows end here too.
  if (!page || photo->underlyingImage().isEmpty()) return;
  auto full = page->photo();
  auto thumb = page->thumbPhoto();
  // The full picture wins: a thumbnail that arrives after it does not replace it.
  if (full && !full->underlyingImage().isEmpty()) {
    page->displayImage();
    loadAdjacentPhotosIfNecessary(photo);
  } else if (thumb && !thumb->underlyingImage().isEmpty()) {
    page->displayThumbImage();
  }
}

void QYVMultiPhotoController::handleLoadingFailed(const plat::Notification& notification) {
  // Only an item that has something to load is asked again; one without any source would fail
  // at once, over and over.
  auto photo = notification.object.as<QYVMultiPhoto>();
  if (photo && photo->hasSource()) photo->loadUnderlyingImageAndNotify(isRefreshCached_);
}

// --- the pages' delegate ---

plat::Image QYVMultiPhotoController::imageForPhoto(const QYVMultiPhotoPtr& photo) {
  if (!photo) return {};
  auto image = photo->underlyingImage();
  if (!image.isEmpty()) return image;
  photo->loadUnderlyingImageAndNotify(isRefreshCached_);
  return {};
}

void QYVMultiPhotoController::singleClickForQYVMultiPhotoZoomView() {
  autoHide_.cancelAll();
  if (auto d = actionDelegate(); d && d->answers(Method::SingleClick))
    d->singleClickForQYVMultiPhotoController(currentIndex_);
}

void QYVMultiPhotoController::longPressForQYVMultiPhotoZoomView() {
  if (auto d = actionDelegate(); d && d->answers(Method::LongPress))
    d->longPressForQYVMultiPhotoController(currentIndex_);
}

void QYVMultiPhotoController::setPagingScrollEnabled(bool enabled) {
  if (pagingScrollView_) pagingScrollView_->setScrollEnabled(enabled);
}

// --- the paging view's delegate ---

void QYVMultiPhotoController::scrollViewDidScroll(plat::ScrollView& scrollView) {
  if (&scrollView != pagingScrollView_.get()) return;
  std::weak_ptr<QYVMultiPhotoController> weak = self();
  // Tiling waits for a later turn of the main queue and then reads the bounds afresh, so it
  // follows the position at that time; the weak pointer lets the browser go away in between.
  plat::dispatchMainAsync([weak] {
    if (auto browser = weak.lock()) browser->tilePages();
  });
  const auto b = scrollView.bounds();
  const long n = numberOfPhotos();
  if (b.width() <= 0) return;
  // The page under the middle of the view counts as current: at width 320, offset 150 puts the
  // middle at 310, still page 0, and offset 170 puts it at 330, page 1.
  long index = static_cast<long>(std::floor(static_cast<float>(b.midX() / b.width())));
  if (index < 0) index = 0;
  if (index > n - 1) index = std::max(0L, n - 1);
  const long previous = currentIndex_;
  currentIndex_ = index;
  // Keeping photoIndex_ in step makes a later layout or reappearance return to this page instead
  // of the one first asked for.
  photoIndex_ = currentIndex_;
  // Scrolling reports many steps within one page; only a change of page may renew the title, tell
  // the delegate and release pictures.
  if (currentIndex_ != previous) {
    updateTitle();
    didStartViewingPageAtIndex(index);
  }
}

void QYVMultiPhotoController::scrollViewWillBeginDragging(plat::ScrollView& scrollView) {
  if (&scrollView != pagingScrollView_.get()) return;
  autoHide_.cancelAll();
  pagingScrollView_->setPagingEnabled(true);
  // While the sequence is swiped the pages' own scrolling is off, so a zoomed page does not
  // compete for the gesture; scrollViewDidEndDecelerating turns it on again.
  for (const auto& page : visiblePages_)
    page->setScrollEnabled(false);
  pagingScrollView_->setScrollEnabled(true);
}

void QYVMultiPhotoController::scrollViewDidEndDecelerating(plat::ScrollView& scrollView) {
  if (&scrollView != pagingScrollView_.get()) return;
  for (const auto& page : visiblePages_) {
    // When the swipe comes to rest on a zoomed page, the paging view is aligned with that page's
    // left edge, for example x = 640 for index 2 at width 320.
    if (page->index() == currentIndex_ && page->ScaleFactor() != 1) {
      pagingScrollView_->setContentOffset(pagingScrollView_->contentOffset(), false);
      pagingScrollView_->scrollRectToVisible(
          {{pagingScrollView_->bounds().width() * static_cast<double>(currentIndex_), 0},
           pagingScrollView_->bounds().size},
          true);
    }
  }
  for (const auto& page : visiblePages_)
    page->setScrollEnabled(true);
}

// Tells the person that a swipe went past an end. With 3 pages of 320 the offsets run from 0 to
// 640, so anything below or above shows the hint; a single picture shows none.
void QYVMultiPhotoController::scrollViewWillBeginDecelerating(plat::ScrollView& scrollView) {
  const long n = numberOfPhotos();
  if (&scrollView != pagingScrollView_.get() || n < 2) return;
  const double x = scrollView.contentOffset().x;
  if (x < 0)
    QYVMultiPhotoLogic::showHUD(true,
                                QYVMultiPhotoLogic::localizedString("QYVMultiPhotoController_FirstPicture"));
  else if (x > static_cast<double>(n - 1) * scrollView.bounds().width())
    QYVMultiPhotoLogic::showHUD(true,
                                QYVMultiPhotoLogic::localizedString("QYVMultiPhotoController_LastPicture"));
}

// --- bars and the grid ---

void QYVMultiPhotoController::scrollToPhotoIndex() {
  if (photoIndex_ < 0 || !pagingScrollView_) return;
  pagingScrollView_->setContentOffset(
      {pagingScrollView_->bounds().width() * static_cast<double>(photoIndex_), 0});
  // popViewFrameArray_ is set only when the browser has frames for the pictures to grow out of.
  if (popViewFrameArray_) showPhotoPopAnimation();
}

void QYVMultiPhotoController::leftHeaderButtonClick() {
  // A delegate that answers Close takes over entirely and must remove the browser itself. As
  // answers() is true by default, one that wants the ordinary pop has to return false for Close.
  if (auto d = actionDelegate(); d && d->answers(Method::Close)) {
    d->closeQYVMultiPhotoController(*this);
    return;
  }
  if (auto nav = navigationController()) nav->popViewController(true);
}

void QYVMultiPhotoController::showAllPhotoViewController() {
  auto grid = QYVMultiViewAllPhotoController::init();
  std::vector<plat::Value> thumbs;
  // The grid shows thumbnails if there are any, otherwise the pictures, and shares the browser's
  // own items.
  for (const auto& photo : thumbPhotoArray_.empty() ? photoArray_ : thumbPhotoArray_)
    thumbs.emplace_back(photo);
  grid->setThumbPhotoArray(std::move(thumbs));
  grid->setCurIndex(currentIndex_);
  grid->setDelegate(std::weak_ptr<QYVMultiViewAllPhotoControllerDelegate>(
      std::static_pointer_cast<QYVMultiViewAllPhotoControllerDelegate>(self())));
  if (!topTitle_.empty()) grid->setTopTitle(topTitle_);
  grid->setTitle(QYVMultiPhotoLogic::localizedString("QYVMultiViewAllPhotoController_Title"));
  if (navigationController()) {
    qyv_pushViewController(*this, grid, true, nullptr);
    return;
  }
  // Without a navigation controller the grid is presented inside one of its own and is told so
  // beforehand.
  grid->setIsPresented(true);
  presentViewController(std::make_shared<plat::NavigationController>(grid), true);
}

// Concerns the presented grid only; one that was pushed is not popped here.
void QYVMultiPhotoController::closeViewAllPhotoViewController() {
  if (presentedViewController()) dismissViewController(true);
}
