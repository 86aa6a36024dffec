/*
 * Pages through any number of images with at most 11 views, by sliding a window over the address
 * list and binding the same views to new pages. currentIndex_ is the window's first page index and
 * currentPage_ the 1-based slot in view; together they give the page. User scrolling and
 * showDocumentPage both end in handleScroll, which either lets changeImage move the window or
 * reports the new slot. While the window or position is being changed in code, moving_ keeps
 * scroll callbacks from acting on a half-made state.
 */
#include "elearning/downloads/Document/View/RZImageViewController.h"

#include <algorithm>
#include <cmath>

#include "elearning/shell/ui/ElearningResources.h"
#include "platform/base/Text.h"
#include "platform/webimageview/ImageViewLoading.h"

namespace {

// Sets a flag for a scope and puts the old value back.
class FlagScope {
 public:
  explicit FlagScope(bool& flag) : flag_(flag), old_(flag) { flag_ = true; }
  // Restoring the old value instead of false keeps an inner scope from clearing the flag of an
  // outer one.
  ~FlagScope() { flag_ = old_; }
  FlagScope(const FlagScope&) = delete;
  FlagScope& operator=(const FlagScope&) = delete;

 private:
  bool& flag_;
  bool old_;
};

}  // namespace

void RZImageViewController::handleBoardSignal(appfw::BoardSignal signal) {
  appfw::Board::handleBoardSignal(signal);
  if (signal != appfw::BoardSignal::CREATE_VIEWS) return;
  currentPage_ = 1;
  currentIndex_ = 0;
  auto self = std::static_pointer_cast<RZImageViewController>(shared_from_this());
  auto tap = std::make_shared<plat::TapGestureRecognizer>();
  tap->setNumberOfTapsRequired(1);
  tap->setNumberOfTouchesRequired(1);
  tap->addTarget(self, &RZImageViewController::handleSingleTap);
  tap->setDelegate(std::static_pointer_cast<plat::GestureRecognizerDelegate>(self));
  view()->addGestureRecognizer(tap);
}

plat::Image RZImageViewController::getWaterImage() {
  // A transparent picture of the view's size that carries the loading text; the text itself is
  // drawn by whoever paints the placeholder (white, system 13, centred in (0, h/2, w, 20)).
  const plat::Size size = view()->bounds().size;
  // At least one pixel each way, so a view without a size still yields a valid picture.
  const int w = std::max(1, static_cast<int>(std::ceil(size.width)));
  const int h = std::max(1, static_cast<int>(std::ceil(size.height)));
  return plat::Image::fromPixels(w, h, plat::Data(static_cast<std::size_t>(w) * h * 4, 0))
      .withName(localStringByKey("ls_loading"));
}

// Answers null outside the window, which lets callers ask for a neighbour of the first or last
// slot without checking.
std::shared_ptr<ZUQImageShowView> RZImageViewController::slot(std::int64_t i) const {
  if (i < 0 || i >= static_cast<std::int64_t>(imageviewArr_.size())) return nullptr;
  return imageviewArr_[static_cast<std::size_t>(i)];
}

void RZImageViewController::loadSlot(std::int64_t i, const plat::Image& placeholder) const {
  auto page = slot(i);
  const std::int64_t index = currentIndex_ + i;
  if (!page || index < 0 || index >= static_cast<std::int64_t>(imgArray_.size())) return;
  plat::setImageWithURL(page->mainImageView(),
                        plat::text::lowercase(imgArray_[static_cast<std::size_t>(index)]), placeholder);
}

// Reads currentIndex_, so the window start must be set before this runs. One placeholder serves
// the whole pass.
void RZImageViewController::rebindSlots() {
  const plat::Image placeholder = getWaterImage();
  for (std::int64_t i = 0; i < imageCount_; ++i)
    loadSlot(i, placeholder);
}

void RZImageViewController::updateScrollViewContentViews() {
  auto root = view();
  // Walks a copy, because removing a view changes the list being walked.
  for (const auto& sub : std::vector<plat::ViewPtr>(root->subviews()))
    sub->removeFromSuperview();
  imageviewArr_.clear();

  const double h = root->bounds().height();
  const double w = root->bounds().width();
  const auto n = static_cast<std::int64_t>(imgArray_.size());
  // 8 pages give 8 slots, 11 and 12 pages both give 11.
  imageCount_ = n < 12 ? n : kMaximumSlots;

  mainScrollView_ = std::make_shared<plat::ScrollView>(plat::Rect{{0, 0}, {w, h}});
  mainScrollView_->setContentSize({static_cast<double>(imageCount_) * w, 0});
  mainScrollView_->setPagingEnabled(true);
  mainScrollView_->setShowsHorizontalScrollIndicator(false);
  mainScrollView_->setShowsVerticalScrollIndicator(false);
  mainScrollView_->setBounces(false);
  mainScrollView_->setScrollEnabled(true);
  root->addSubview(mainScrollView_);
  mainScrollView_->setDelegate(std::static_pointer_cast<RZImageViewController>(shared_from_this()));

  const plat::Image placeholder = getWaterImage();
  for (std::int64_t i = 0; i < imageCount_; ++i) {
    auto page = std::make_shared<ZUQImageShowView>(plat::Rect{{w * static_cast<double>(i), 0}, {w, h}});
    page->initUIWithUrl("");
    imageviewArr_.push_back(page);
    loadSlot(i, placeholder);
    page->mainImageView()->setContentMode(plat::ContentMode::ScaleAspectFit);
    page->mainImageView()->setBackgroundColor(plat::Color::blackColor());
    mainScrollView_->addSubview(page);
  }
  // Restores the slot, not a page number: slot 5 at width 320 gives offset 1280.
  setScrollPosition(w * static_cast<double>(currentPage_ - 1));
}

void RZImageViewController::setScrollPosition(double x, bool animated) {
  if (mainScrollView_) mainScrollView_->setContentOffset({x, 0}, animated);
}

std::int64_t RZImageViewController::slotUnderScrollPosition() const {
  if (!mainScrollView_) return 0;
  const double w = mainScrollView_->bounds().width();
  if (w <= 0) return 0;
  const double x = mainScrollView_->contentOffset().x;
  // At width 320, offset 479 is still slot 1 and offset 480 is slot 2.
  return static_cast<std::int64_t>(std::floor((x - w / 2) / w)) + 1;
}

void RZImageViewController::showDocumentPage(std::int64_t page, bool /*animated*/) {
  const auto n = static_cast<std::int64_t>(imgArray_.size());
  if (n == 0 || !mainScrollView_) return;
  const std::int64_t a = std::clamp<std::int64_t>(page, 1, n);
  const double w = mainScrollView_->bounds().width();
  // With 30 pages, page 12 starts the window at 7 and sits in slot 4. Page 25 lies in the last 11,
  // so the window starts at 19 and the page takes slot 5. Page 3 would start at -2, so the window
  // starts at 0 and the page takes slot 2.
  std::int64_t start = a - kWindowStep;
  std::int64_t slotInView = 0;
  if (n <= 10) {
    start = 0;
    slotInView = a - 1;
  } else if (a > n - kMaximumSlots) {
    start = n - kMaximumSlots;
    slotInView = a - 1 - start;
  } else if (start >= 0) {
    slotInView = 4;
  } else {
    start = 0;
    slotInView = a - 1;
  }
  {
    FlagScope jumping(moving_);
    currentIndex_ = start;
    setScrollPosition(static_cast<double>(slotInView) * w);
    rebindSlots();
  }
  // As if the platform had reported the new position (also when it did not change): a jump to
  // the window's first or last slot moves the window, so reading on stays possible both ways.
  handleScroll();
}

void RZImageViewController::scrollViewDidScroll(plat::ScrollView& /*scrollView*/) {
  if (moving_) return;
  handleScroll();
}

void RZImageViewController::handleScroll() {
  const std::int64_t k = slotUnderScrollPosition();
  const std::int64_t s0 = currentIndex_;
  // The window is tried first at either edge; when it cannot move, as at the ends of the document,
  // the slot is handled like an inner one.
  if ((k == 0 || k == kMaximumSlots - 1) && changeImage(k)) {
    settleAfterMove();
    return;
  }
  if (currentPage_ == k + 1) return;
  // Resets the view on the side the reader came from. Going from slot 6 to 5, currentPage_ is 7
  // and k + 1 is 6, so slot 6 is reset.
  if (auto left = currentPage_ > k + 1 ? slot(k + 1) : slot(k - 1)) left->reflashView();
  currentPage_ = k + 1;
  if (auto d = delegate()) d->readerViewCtrlChangePage(*this, s0 + k + 1);
}

// With exactly 11 pages the only window start is 0, so both edge cases answer false.
bool RZImageViewController::changeImage(std::int64_t k) {
  const auto n = static_cast<std::int64_t>(imgArray_.size());
  if (n < kMaximumSlots || !mainScrollView_) return false;
  const std::int64_t last = n - kMaximumSlots;  // the window start that ends at the last page
  const double w = mainScrollView_->bounds().width();
  // A reference, so each change of s moves currentIndex_ itself and the following rebindSlots sees
  // it.
  std::int64_t& s = currentIndex_;
  FlagScope moving(moving_);
  if (k == kMaximumSlots - 1) {
    if (s >= last) return false;
    if (s + kWindowStep <= last) {
      // Old slot 9 becomes slot 4: moving the start from 0 to 5 keeps page index 9 in view.
      s += kWindowStep;
      rebindSlots();
      setScrollPosition(4 * w);
    } else {
      // The end of the list: the window ends at the last page and the page being left (slot 9
      // of the old window) stays in view, as in the regular forward move.
      const std::int64_t leaving = s + 9;
      // With 30 pages and a start of 16, the page left has index 25; the start becomes 19 and that
      // page sits in slot 6.
      s = last;
      setScrollPosition(static_cast<double>(leaving - s) * w);
      rebindSlots();
    }
    return true;
  }
  if (k == 0) {
    if (s < 1) return false;
    if (s <= 4) {
      // The offset uses the old start, so it is set before s becomes 0. From start 3, the page in
      // old slot 0 moves to slot 3.
      setScrollPosition(static_cast<double>(s) * w);
      s = 0;
      rebindSlots();
    } else {
      // Old slot 0 becomes slot 5: from start 10 to 5, page index 10 stays in view.
      s -= kWindowStep;
      rebindSlots();
      setScrollPosition(5 * w);
    }
    return true;
  }
  return false;
}

void RZImageViewController::settleAfterMove() {
  // The views now show other pages: none keeps the zoom of the page it showed.
  for (const auto& page : imageviewArr_)
    page->reflashView();
  // Read again, because the move changed the scroll position and the slot passed to changeImage no
  // longer applies.
  const std::int64_t k = slotUnderScrollPosition();
  currentPage_ = k + 1;
  if (auto d = delegate()) d->readerViewCtrlChangePage(*this, currentIndex_ + k + 1);
}

void RZImageViewController::handleSingleTap(plat::GestureRecognizer& tap) {
  if (tap.state() != plat::GestureRecognizer::Recognized || !mainScrollView_) return;
  const double x = tap.locationInView(view().get()).x;
  const double W = view()->bounds().width();
  const double w = mainScrollView_->bounds().width();
  const std::int64_t k = slotUnderScrollPosition();
  // At width 320 the left zone ends at 96 and the right one begins at 224. A tap in a side zone
  // with no slot beyond it does nothing and is not passed to the delegate.
  if (x < 0.3 * W) {
    // Only scrolls; the page change is reported from the scroll callbacks.
    if (k != 0) setScrollPosition(static_cast<double>(k - 1) * w, true);
  } else if (x > 0.7 * W) {
    if (k != imageCount_ - 1) setScrollPosition(static_cast<double>(k + 1) * w, true);
  } else if (auto d = delegate()) {
    d->readerViewCtrlSingleTap(*this, tap);
  }
}
