/*
 * Keeps two page numbers, the current one and the one the dots show. The setters move both
 * together; a tap under deferred display moves just the current one.
 */
#include "platform/ui/PageControl.h"

#include <algorithm>

namespace plat {

void PageControl::setNumberOfPages(long n) {
  pages_ = std::max(0L, n);
  // The inner max keeps the upper bound at 0 when there are no pages; std::clamp needs low <=
  // high.
  current_ = std::clamp(current_, 0L, std::max(0L, pages_ - 1));
  displayed_ = current_;
  updateHidden();
}

void PageControl::setCurrentPage(long page) {
  current_ = std::clamp(page, 0L, std::max(0L, pages_ - 1));
  displayed_ = current_;
}

void PageControl::setHidesForSinglePage(bool on) {
  hidesForSinglePage_ = on;
  updateHidden();
}

void PageControl::updateHidden() {
  if (hidesForSinglePage_) setHidden(pages_ <= 1);
}

Size PageControl::sizeForNumberOfPages(long pages) const {
  if (pages <= 0) return {0, 37};
  // Three pages at spacing 9: 3 * 7 + 2 * 9 = 39 points wide.
  return {7.0 * static_cast<double>(pages) + spacing_ * static_cast<double>(pages - 1), 37};
}

void PageControl::endTracking(const Touch& touch, bool inside) {
  if (!inside || pages_ <= 1) return;
  const long before = current_;
  const long shown = displayed_;
  setCurrentPage(current_ + (touch.locationInView(this).x >= bounds().midX() ? 1 : -1));
  // setCurrentPage() moved the dots too, so the old dot is put back.
  if (defers_) displayed_ = shown;
  if (current_ != before) sendActionsForControlEvents(kValueChanged);
}

std::string PageControl::displayText() const {
  return "page " + std::to_string(displayed_ + 1) + "/" + std::to_string(pages_);
}

}  // namespace plat
