/*
 * Runs an endless banner strip on a plain paging scroll view. The slots and the indicator are
 * built once, and from then on scrollViewDidScroll is the centre: it derives the page from the
 * offset, jumps from a copied slot to the real one, and restarts the countdown. The timer merely
 * starts an animated scroll, so automatic and manual moves take the same path through that
 * callback. The timer is replaced rather than reused, and leftWindow_ blocks a new one while the
 * strip is out of its window.
 */
#include "elearning/catalogue/banner/TopScrollView.h"

#include <chrono>
#include <cmath>

#include "elearning/shell/ui/ElearningResources.h"
#include "elearning/shell/ui/SkinManage.h"
#include "elearning/shell/ui/WebCacheImageView.h"
#include "platform/ui/ImageView.h"

namespace {

constexpr long long kThumbnailOption = 3;
// Asked for when an entry has no picture: it loads nothing, so the placeholder stays.
constexpr const char* kNoPictureAddress = "1";

std::string pictureAddress(const plat::Value& entry) {
  const auto& url = entry["logo_url"];
  const std::string text = url.isNull() ? "" : url.stringValue();
  return text.empty() ? kNoPictureAddress : text;
}

}  // namespace

std::shared_ptr<TopScrollView> TopScrollView::create(plat::Rect frame, std::vector<plat::Value> showArr,
                                                     std::string tempUrl) {
  auto view = std::make_shared<TopScrollView>(frame, std::move(showArr), std::move(tempUrl));
  // The object must already be held by a shared pointer here, because loadUI hands out
  // shared_from_this as the scroll view's delegate and startTimer takes a weak pointer from it.
  view->loadUI();
  return view;
}

TopScrollView::TopScrollView(plat::Rect frame, std::vector<plat::Value> showArr, std::string tempUrl)
    : plat::View(frame), showArr_(std::move(showArr)), tempUrl_(std::move(tempUrl)) {
  setUserInteractionEnabled(true);
}

TopScrollView::~TopScrollView() {
  if (reloadTimer_) reloadTimer_->invalidate();
}

void TopScrollView::loadUI() {
  const long n = count();
  const double w = bounds().size.width;
  const double h = bounds().size.height;

  myScroll_ = std::make_shared<plat::ScrollView>(plat::Rect{{0, 0}, {w, h}});
  myScroll_->setContentSize({(n + 2) * myScroll_->frame().size.width, myScroll_->frame().size.height});
  myScroll_->setPagingEnabled(true);
  myScroll_->setShowsHorizontalScrollIndicator(false);
  myScroll_->setScrollIndicatorInsets({});
  myScroll_->setDelegate(std::static_pointer_cast<TopScrollView>(shared_from_this()));

  const plat::Image placeholder = imageFrombundle(tempUrl_);
  // Owners make no banner without entries; should one come anyway, it shows no slots.
  for (long slot = 0; n > 0 && slot <= n + 1; ++slot) {
    // For three entries, slots 0 to 4 show entries 2, 0, 1, 2, 0.
    const long entry = slot == 0 ? n - 1 : (slot == n + 1 ? 0 : slot - 1);
    const plat::Rect frame{{slot * w, 0}, {w, h}};
    auto image = std::make_shared<plat::ImageView>(frame);
    image->setContentMode(plat::ContentMode::ScaleToFill);
    myScroll_->addSubview(image);
    GET(image, pictureAddress(showArr_[static_cast<std::size_t>(entry)]), placeholder, kThumbnailOption);

    auto button = std::make_shared<plat::Button>(frame);
    button->setBackgroundColor(plat::Color::clearColor());
    // The tag is the entry's index, not the slot's, so both copies report the entry they show.
    button->setTag(entry);
    button->addTarget([this](plat::Control& sender) { btnPress(sender); }, plat::kTouchUpInside);
    myScroll_->addSubview(button);
  }
  addSubview(myScroll_);
  // Starts on slot 1, the first entry, since slot 0 holds the copy of the last one.
  myScroll_->setContentOffset({w, 0}, false);

  const auto& scheme = SkinManage::shareInstance()->colorScheme();
  pageControl_ = std::make_shared<plat::PageControl>(plat::Rect{{w / 2 - 10, h - 20}, {20, 20}});
  pageControl_->setBackgroundColor(plat::Color::clearColor());
  pageControl_->setNumberOfPages(n);
  pageControl_->setCurrentPage(0);
  pageControl_->setUserInteractionEnabled(true);
  pageControl_->setPageIndicatorTintColor(scheme.topPageIndicatorTintColor);
  pageControl_->setCurrentPageIndicatorTintColor(scheme.topPageCurrentPageIndicatorTintColor);
  pageControl_->addTarget([this](plat::Control&) { changePage(); }, plat::kValueChanged);
  addSubview(pageControl_);

  // A single entry has nothing to page to: the content shrinks to one page, the indicator is
  // hidden and no timer runs.
  if (n < 2) {
    stopTimer();
    myScroll_->setContentSize(myScroll_->frame().size);
    pageControl_->setHidden(true);
  } else {
    startTimer();
  }
}

void TopScrollView::reloadTimerEvent() {
  // Page p stands on slot p + 1, so p + 2 is the next slot. On the last of three pages this is
  // slot 4, the copy of the first entry, from which scrollViewDidScroll jumps back to slot 1.
  myScroll_->setContentOffset({(pageControl_->currentPage() + 2) * pageWidth(), 0}, true);
}

void TopScrollView::changePage() {
  myScroll_->setContentOffset({(pageControl_->currentPage() + 1) * pageWidth(), 0}, false);
}

void TopScrollView::btnPress(plat::Control& button) {
  const long index = button.tag();
  auto delegate = delegate_.lock();
  if (!delegate) return;
  // The index is checked against the list before it is used; outside it the delegate receives a
  // null value.
  delegate->pushCourseMainWith(index >= 0 && index < count() ? showArr_[static_cast<std::size_t>(index)]
                                                             : plat::Value());
}

void TopScrollView::scrollViewDidScroll(plat::ScrollView& scrollView) {
  const long n = count();
  const double w = pageWidth();
  // Without a width there are no slots to compute, and the division below would be by zero.
  if (w <= 0) return;
  const double x = scrollView.contentOffset().x;
  const auto slot = static_cast<long>(std::trunc(x / w));

  // The first offset is set while the strip is being built, before the indicator exists.
  if (pageControl_ && slot >= 1 && slot <= n + 1) pageControl_->setCurrentPage(std::min(slot - 1, n - 1));
  // With three entries and a width of 320, an offset of 1280 is slot 4 and jumps to 320. Both
  // slots show the same picture and the jump is not animated, so it cannot be seen.
  if (slot == n + 1) {
    scrollView.setContentOffset({w, 0}, false);
  } else if (slot == 0 && x < 5) {
    // Slot 0 covers the whole way from the first entry to its left neighbour, so the jump waits
    // until less than 5 points remain and the copy fills the strip. Jumping at once would cut the
    // drag short.
    scrollView.setContentOffset({n * w, 0}, false);
  }
  // Every scroll step starts the countdown again, so the strip does not move on by itself while it
  // is being dragged.
  stopTimer();
  if (n > 1) startTimer();
}

void TopScrollView::didMoveToWindow() {
  if (!window()) {
    leftWindow_ = true;
    stopTimer();
    return;
  }
  leftWindow_ = false;
  // A timer already started by loadUI is kept, so entering the window does not restart its
  // countdown.
  if (count() > 1 && !reloadTimer_) startTimer();
}

void TopScrollView::stopTimer() {
  if (reloadTimer_) reloadTimer_->invalidate();
  reloadTimer_.reset();
}

void TopScrollView::startTimer() {
  // Cancelling the old timer first means that at most one runs for the strip.
  stopTimer();
  if (leftWindow_) return;
  std::weak_ptr<TopScrollView> weak = std::static_pointer_cast<TopScrollView>(shared_from_this());
  reloadTimer_ = plat::Timer::scheduledTimer(
      std::chrono::duration_cast<plat::Duration>(std::chrono::duration<double>(kAdvanceSeconds)), true,
      [weak](plat::Timer& timer) {
        if (auto self = weak.lock()) {
          self->reloadTimerEvent();
        } else {
          // The repeating timer ends itself if it fires after the strip is gone.
          timer.invalidate();
        }
      });
}
