/*
 * Lays out the recommended items side by side in a scroll view and steers where a drag comes to
 * rest. Construction has two stages: the constructor stores the entries and the click block, then
 * build creates the subviews, which needs a shared owner already in place. Each item carries its
 * index as its tag, and a tap travels from the item's recognizer through itemTapped to the click
 * block. Layout and snapping both use step, so the two stay aligned.
 */
#include "elearning/catalogue/banner/HorizontalScrollView.h"

#include <algorithm>
#include <cmath>

#include "elearning/catalogue/banner/HorizontalItem.h"

double HorizontalScrollView::step() {
  return HorizontalItem::itemWidth() + 10;
}

// With a step of 150 and no velocity, a target of 74 gives boundary 0 and a target of 75 gives
// boundary 1, offset 150. With positive velocity a target of 310 lies past boundary 2 and goes on
// to 3, offset 450. The upper limit is raised to at least 0 because a row narrower than its view
// has a negative maxOffset, and clamp needs its bounds in order.
double HorizontalScrollView::snappedOffset(double velocity, double target, double maxOffset) {
  const double p = step();
  double k = 0;
  if (velocity == 0) {
    k = std::floor((target - p / 2) / p) + 1;
  } else if (velocity > 0) {
    k = std::trunc(target / p) + 1;
  } else {
    k = std::max(0.0, std::trunc(target / p) - 1);
  }
  // Past the last boundary the row would rest beyond its end, which the scroll view itself
  // never shows.
  return std::clamp(p * k, 0.0, std::max(0.0, maxOffset));
}

std::shared_ptr<HorizontalScrollView> HorizontalScrollView::create(plat::Rect frame, Items items,
                                                                   ItemClick click) {
  auto view = std::make_shared<HorizontalScrollView>(frame, std::move(items), std::move(click));
  // Must follow make_shared: build calls shared_from_this, which has no owner to return inside the
  // constructor.
  view->build();
  return view;
}

HorizontalScrollView::HorizontalScrollView(plat::Rect frame, Items items, ItemClick click)
    : plat::View(frame), itemClick_(std::move(click)), horizontalArr_(std::move(items)) {}

void HorizontalScrollView::build() {
  const double w = bounds().size.width;
  const double h = bounds().size.height;
  const double p = step();
  scrollView_ = std::make_shared<plat::ScrollView>(plat::Rect{{0, 0}, {w, h}});
  scrollView_->setDelegate(std::static_pointer_cast<HorizontalScrollView>(shared_from_this()));
  scrollView_->setShowsHorizontalScrollIndicator(false);
  scrollView_->setShowsVerticalScrollIndicator(false);
  addSubview(scrollView_);

  // The recognizers belong to items inside this view, so a strong pointer in their handlers would
  // form a cycle and keep the row alive.
  std::weak_ptr<HorizontalScrollView> weak =
      std::static_pointer_cast<HorizontalScrollView>(shared_from_this());
  for (std::size_t i = 0; i < horizontalArr_.size(); ++i) {
    // A null entry still gets an item, with empty texts and null numbers, so that tags and
    // positions keep matching the entries' indexes.
    const auto& entry = horizontalArr_[i];
    const auto data = entry ? entry->data() : nullptr;
    auto item = std::make_shared<HorizontalItem>(
        plat::Rect{{p * static_cast<double>(i) + 10, 10}, {HorizontalItem::itemWidth(), h - 10}},
        entry ? entry->logo_url() : "", entry ? entry->title() : "",
        data ? data->total_hour() : plat::Value(), data ? data->user_count() : plat::Value());
    item->setTag(static_cast<long>(i));
    item->addGestureRecognizer(
        std::make_shared<plat::TapGestureRecognizer>([weak](plat::GestureRecognizer& tap) {
          if (auto self = weak.lock()) self->itemTapped(tap);
        }));
    scrollView_->addSubview(item);
  }
  // Three items at a step of 150 start at 10, 160 and 310 and end at 450; the width of 460 leaves
  // the same margin of 10 at the end.
  scrollView_->setContentSize({p * static_cast<double>(horizontalArr_.size()) + 10, h - 10});
}

void HorizontalScrollView::itemTapped(plat::GestureRecognizer& recognizer) {
  const auto view = recognizer.view();
  if (!itemClick_ || !view) return;
  itemClick_(view->tag(), horizontalArr_);
}

void HorizontalScrollView::scrollViewWillEndDragging(plat::ScrollView& scrollView, plat::Point velocity,
                                                     plat::Point* targetOffset) {
  if (!targetOffset) return;
  const double maxOffset = scrollView.contentSize().width - scrollView.bounds().size.width;
  // The offset is passed in and out: writing it here redirects the running drag to the boundary.
  targetOffset->x = snappedOffset(velocity.x, targetOffset->x, maxOffset);
}
