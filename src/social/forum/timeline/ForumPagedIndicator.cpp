/*
 * Turns a paged scroll view's offset into the segment control's indicator position and selection,
 * and into a page index once scrolling ends.
 */
#include "social/forum/timeline/ForumPagedIndicator.h"

#include <cmath>

namespace forum_paged {

void followOffset(QYVSegmentedControl& control, const plat::ScrollView& scrollView) {
  const double contentWidth = scrollView.contentSize().width;
  const double controlWidth = control.frame().width();
  if (contentWidth > 0) {
    auto frame = control.scrollImageView()->frame();
    // With content 640 wide and a control of 320, offset 0 puts the indicator at 80 and offset 320
    // at 240.
    frame.origin.x = scrollView.contentOffset().x / contentWidth * controlWidth + controlWidth * 0.25;
    control.scrollImageView()->setFrame(frame);
  }
  // Offset changes without a drag move only the indicator and leave the selection alone.
  if (scrollView.isDragging() && scrollView.frame().width() > 0) {
    const float page = static_cast<float>(scrollView.contentOffset().x / scrollView.frame().width());
    control.setSelectIndex(static_cast<long long>(std::round(page)));
  }
}

std::optional<std::int64_t> settledIndex(const plat::ScrollView& scrollView) {
  const double width = scrollView.bounds().width();
  if (width <= 0) return std::nullopt;
  return static_cast<std::int64_t>(std::trunc(scrollView.contentOffset().x / width));
}

}  // namespace forum_paged
