/*
 * Shows a list of ads as an endless, self-advancing carousel in a table cell. Three item views lie
 * side by side in a paging scroll view, and the middle one holds the current ad. When a scroll
 * reaches either end, the views swap roles, the freed one is loaded with the new neighbour and the
 * offset jumps back to the middle. reloadData fills the cell and stops the timer, which
 * startTimerScroll, reached by a notification, sets going again. Clicks are passed on to a weakly
 * held delegate.
 */
#include "social/microblog/square/MicroBlogAdCell.h"

#include <cmath>

#include "platform/dispatch/DispatchQueue.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/Screen.h"
#include "social/microblog/common/MicroBlogComponentHelper.h"

// Construction takes two steps because the subviews and observers need shared_from_this, which
// works only once a shared_ptr owns the cell. A cell made by the constructor alone has no subviews
// for reloadData to fill.
std::shared_ptr<MicroBlogAdCell> MicroBlogAdCell::initWithStyle(Style style, std::string reuseIdentifier) {
  auto cell = std::make_shared<MicroBlogAdCell>(style, std::move(reuseIdentifier));
  cell->initSubViews();
  cell->addAllObserver();
  return cell;
}

MicroBlogAdCell::MicroBlogAdCell(Style style, std::string reuseIdentifier)
    : plat::TableViewCell(style, std::move(reuseIdentifier)) {}

MicroBlogAdCell::~MicroBlogAdCell() {
  if (timer_) timer_->invalidate();
  // The raw pointer is used since shared_from_this can no longer give an owner during destruction.
  plat::NotificationCenter::defaultCenter()->removeObserver(this);
}

std::weak_ptr<MicroBlogAdCell> MicroBlogAdCell::weakSelf() {
  return std::static_pointer_cast<MicroBlogAdCell>(plat::Object::shared_from_this());
}

// Without both image sides the height falls back to a 640 by 180 shape: a 375 wide screen gives
// 105.47, floored to 105. With an image of 750 by 300 it is 150.
double MicroBlogAdCell::getCellHeight(double imageWidth, double imageHeight) {
  const double width = plat::Screen::main().bounds().size.width;
  double height = width * 180 / 640;
  if (imageWidth > 0 && imageHeight > 0) height = width * imageHeight / imageWidth;
  return std::floor(height);
}

void MicroBlogAdCell::initSubViews() {
  const double width = plat::Screen::main().bounds().size.width;
  scrollView_ = std::make_shared<plat::ScrollView>(plat::Rect{0, 0, width, getCellHeight(0, 0)});
  scrollView_->setDelegate(std::static_pointer_cast<MicroBlogAdCell>(plat::Object::shared_from_this()));
  scrollView_->setPagingEnabled(true);
  scrollView_->setShowsHorizontalScrollIndicator(false);
  contentView()->addSubview(scrollView_);

  const auto self = std::static_pointer_cast<MicroBlogAdCell>(plat::Object::shared_from_this());
  // The three views start on the same frame; resetFrame spreads them out on the first reload.
  for (auto* slot : {&prevView_, &centerView_, &nextView_}) {
    *slot = std::make_shared<MicroBlogAdItemView>(scrollView_->bounds());
    (*slot)->setDelegate(self);
    scrollView_->addSubview(*slot);
  }

  pageControl_ = std::make_shared<plat::PageControl>();
  pageControl_->setHidesForSinglePage(true);
  pageControl_->setUserInteractionEnabled(false);
  pageControl_->setBackgroundColor(plat::Color::clearColor());
  pageControl_->setCurrentPageIndicatorTintColor(MicroBlogComponentHelper::colorWithKey(kSelectedDotColour));
  pageControl_->setPageIndicatorTintColor(MicroBlogComponentHelper::colorWithKey(kNormalDotColour));
  pageControl_->setDefersCurrentPageDisplay(true);
  pageControl_->setPageSpacing(kDotSpacing);
  pageControl_->setNumberOfPages(1);
  pageControlWidth_ = pageControl_->sizeForNumberOfPages(1).width;
  contentView()->addSubview(pageControl_);

  deleteButton_ = std::make_shared<plat::Button>(plat::Rect{0, 0, kCloseSide, kCloseSide});
  deleteButton_->setImage(MicroBlogComponentHelper::imageNamed(kCloseImage));
  deleteButton_->addTarget(self, &MicroBlogAdCell::deleteBtnClick, plat::kTouchUpInside);
  deleteButton_->setImageEdgeInsets({7, 14, 14, 7});
  deleteButton_->setHidden(true);
  contentView()->addSubview(deleteButton_);
  setNeedsLayout();
}

void MicroBlogAdCell::layoutSubviews() {
  plat::TableViewCell::layoutSubviews();
  const plat::Rect content = contentView()->bounds();
  const double dotsHeight = pageControl_->sizeForNumberOfPages(1).height;
  pageControl_->setFrame({(content.size.width - pageControlWidth_) / 2, content.size.height - 4 - dotsHeight,
                          pageControlWidth_, dotsHeight});
  deleteButton_->setFrame({content.size.width - kCloseSide, 0, kCloseSide, kCloseSide});
}

void MicroBlogAdCell::addAllObserver() {
  const auto center = plat::NotificationCenter::defaultCenter();
  const auto self = std::static_pointer_cast<MicroBlogAdCell>(plat::Object::shared_from_this());
  center->addObserver(self, kStartNotification, [weak = weakSelf()](const plat::Notification&) {
    if (const auto cell = weak.lock()) cell->handleNotify_StartTimerScrollNotify();
  });
  center->addObserver(self, kStopNotification, [weak = weakSelf()](const plat::Notification&) {
    if (const auto cell = weak.lock()) cell->handleNotify_StopTimerScrollNotify();
  });
}

void MicroBlogAdCell::handleNotify_StartTimerScrollNotify() {
  // The start runs on the main queue, where the timer and the views are used, whichever thread
  // posted the notification.
  plat::DispatchQueue::main()->async([weak = weakSelf()] {
    if (const auto cell = weak.lock()) cell->startTimerScroll();
  });
}

void MicroBlogAdCell::handleNotify_StopTimerScrollNotify() {
  plat::DispatchQueue::main()->async([weak = weakSelf()] {
    if (const auto cell = weak.lock()) cell->stopTimerScroll();
  });
}

void MicroBlogAdCell::reloadData(const std::optional<MicroblogADList>& list) {
  // A missing list or one without items leaves the cell as it was, with its old ads and a running
  // timer still going.
  if (!list || !list->hasItems()) return;
  stopTimerScroll();
  plat::Rect frame = scrollView_->frame();
  frame.size.height = getCellHeight(static_cast<double>(list->width), static_cast<double>(list->height));
  scrollView_->setFrame(frame);
  adList_ = list;
  // A time under 1 keeps the interval already set; startTimerScroll puts in the default if there
  // is none yet.
  if (list->playSpecTime >= 1) scrollTimerTi_ = static_cast<double>(list->playSpecTime);
  deleteButton_->setHidden(list->closeFlag == 0);
  dataArray_ = *list->items;
  currentIndex_ = 0;
  const long count = static_cast<long>(dataArray_.size());
  pageControl_->setNumberOfPages(count);
  pageControlWidth_ = pageControl_->sizeForNumberOfPages(count).width;
  setNeedsLayout();
  // Only the new size is taken over here; the origins are set by resetFrame at the end.
  for (const auto& view : {prevView_, centerView_, nextView_}) {
    plat::Rect bounds = scrollView_->bounds();
    bounds.origin = view->frame().origin;
    view->setFrame(bounds);
  }
  reloadAdItemView(currentIndex_, centerView_);
  const plat::Size size = scrollView_->frame().size;
  if (count < 2) {
    scrollView_->setContentSize(size);
  } else {
    scrollView_->setContentSize({3 * size.width, size.height});
    // With two ads both neighbours show the other one.
    reloadAdItemView(getPreIndex(), prevView_);
    reloadAdItemView(getNextIndex(), nextView_);
  }
  resetFrame();
}

long MicroBlogAdCell::getNextIndex() const {
  const long next = currentIndex_ + 1;
  return next >= static_cast<long>(dataArray_.size()) ? 0 : next;
}

long MicroBlogAdCell::getPreIndex() const {
  // On an empty list this gives -1, which reloadAdItemView ignores.
  return currentIndex_ > 0 ? currentIndex_ - 1 : static_cast<long>(dataArray_.size()) - 1;
}

void MicroBlogAdCell::reloadAdItemView(long index, const std::shared_ptr<MicroBlogAdItemView>& view) {
  if (index >= 0 && index < static_cast<long>(dataArray_.size())) view->reloadData(dataArray_[index]);
}

void MicroBlogAdCell::resetFrame() {
  const plat::Rect bounds = scrollView_->bounds();
  const double w = scrollView_->frame().size.width;
  const auto place = [&](const std::shared_ptr<MicroBlogAdItemView>& view, double x) {
    view->setFrame({x, bounds.origin.y, bounds.size.width, bounds.size.height});
  };
  if (dataArray_.size() < 2) {
    place(prevView_, -w);
    place(centerView_, 0);
    place(nextView_, w);
    scrollView_->setContentOffset({0, 0});
  } else {
    // At rest the offset is one width, so there is a page to scroll to on either side: with a
    // width of 320 the views sit at 0, 320 and 640.
    place(prevView_, 0);
    place(centerView_, w);
    place(nextView_, 2 * w);
    scrollView_->setContentOffset({w, 0});
    pageControl_->setCurrentPage(currentIndex_);
  }
}

void MicroBlogAdCell::scrollViewDidScroll(plat::ScrollView&) {
  // The check runs after the scroll callback has returned. Several may queue up; once one has
  // moved the views, the offset is back in the middle and the later ones find nothing to do.
  plat::DispatchQueue::main()->async([weak = weakSelf()] {
    if (const auto cell = weak.lock()) cell->checkEndlessPaging();
  });
}

void MicroBlogAdCell::checkEndlessPaging() {
  if (dataArray_.size() < 2) return;
  const double x = scrollView_->contentOffset().x;
  const double w = scrollView_->frame().size.width;
  if (x <= 0)
    moveToDirection(false);
  else if (x >= 2 * w)
    moveToDirection(true);
}

// Take three ads at index 0, so that the previous view shows 2 and the next shows 1: a forward
// move makes 0 the previous and 1 the current, and only the freed view is loaded, with 2.
// currentIndex_ has to change before that load, since the neighbour's index is worked out from it.
void MicroBlogAdCell::moveToDirection(bool forward) {
  if (forward) {
    const auto oldPrev = prevView_;
    prevView_ = centerView_;
    centerView_ = nextView_;
    nextView_ = oldPrev;
    currentIndex_ = getNextIndex();
    reloadAdItemView(getNextIndex(), nextView_);
  } else {
    const auto oldNext = nextView_;
    nextView_ = centerView_;
    centerView_ = prevView_;
    prevView_ = oldNext;
    currentIndex_ = getPreIndex();
    reloadAdItemView(getPreIndex(), prevView_);
  }
  resetFrame();
}

void MicroBlogAdCell::startTimerScroll() {
  if (scrollTimerTi_ <= 0) scrollTimerTi_ = kDefaultInterval;
  // A second start while the timer runs is ignored, so there is one timer at most.
  if (dataArray_.size() < 2 || isTimerRunning()) return;
  const auto interval =
      std::chrono::duration_cast<plat::Duration>(std::chrono::duration<double>(scrollTimerTi_));
  timer_ = plat::Timer::scheduledTimer(interval, true, [weak = weakSelf()](plat::Timer& timer) {
    const auto cell = weak.lock();
    if (!cell) {
      timer.invalidate();
      return;
    }
    cell->timerScroll();
  });
}

void MicroBlogAdCell::stopTimerScroll() {
  if (timer_ && timer_->isValid()) timer_->invalidate();
  timer_.reset();
}

std::optional<plat::Duration> MicroBlogAdCell::timerInterval() const {
  if (!isTimerRunning()) return std::nullopt;
  return timer_->timeInterval();
}

void MicroBlogAdCell::timerScroll() {
  if (dataArray_.size() < 2) return;
  // A tick during a touch or glide is skipped, not queued; the next one tries again.
  if (scrollView_->isTracking() || scrollView_->isDragging() || scrollView_->isDecelerating()) return;
  // Scrolling to the next view brings the offset to two widths, which checkEndlessPaging takes as
  // a step forward.
  scrollView_->scrollRectToVisible(nextView_->frame(), true);
}

void MicroBlogAdCell::deleteBtnClick() {
  // The cell removes nothing itself; without a living delegate the click is dropped.
  if (const auto delegate = delegate_.lock()) delegate->deleteBtnClick();
}

void MicroBlogAdCell::clickForAdItemView(const MicroblogADItemInfo& info) {
  if (const auto delegate = delegate_.lock()) delegate->clickForAdItemView(info);
}
