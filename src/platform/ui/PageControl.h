#pragma once
// Page dots. A tap on the right half of the bounds moves to the next page, on the left half to
// the previous one, and sends ValueChanged when the page changed. Hidden for a single page when
// asked to be. With deferred display a tap changes currentPage at once but the dots keep showing
// the old page until updateCurrentPageDisplay().

#include "platform/ui/Control.h"

namespace plat {

class PageControl : public Control {
 public:
  explicit PageControl(Rect frame = {}) : Control(frame) {}
  std::string className() const override { return "PageControl"; }

  long numberOfPages() const { return pages_; }
  void setNumberOfPages(long n);
  long currentPage() const { return current_; }
  void setCurrentPage(long page);
  bool hidesForSinglePage() const { return hidesForSinglePage_; }
  void setHidesForSinglePage(bool on);
  const std::optional<Color>& pageIndicatorTintColor() const { return tint_; }
  void setPageIndicatorTintColor(std::optional<Color> c) { tint_ = std::move(c); }
  const std::optional<Color>& currentPageIndicatorTintColor() const { return currentTint_; }
  void setCurrentPageIndicatorTintColor(std::optional<Color> c) { currentTint_ = std::move(c); }

  // Points between two dots, 9 unless set.
  double pageSpacing() const { return spacing_; }
  void setPageSpacing(double spacing) { spacing_ = spacing < 0 ? 0 : spacing; }
  bool defersCurrentPageDisplay() const { return defers_; }
  void setDefersCurrentPageDisplay(bool on) { defers_ = on; }
  // The page the dots show.
  long displayedPage() const { return displayed_; }
  void updateCurrentPageDisplay() { displayed_ = current_; }

  // 7 points a dot and pageSpacing() between.
  Size sizeForNumberOfPages(long pages) const;
  Size sizeThatFits(Size) const override { return sizeForNumberOfPages(pages_); }
  std::string displayText() const override;

 protected:
  void endTracking(const Touch& touch, bool inside) override;

 private:
  void updateHidden();
  long pages_ = 0;
  long current_ = 0;
  long displayed_ = 0;
  double spacing_ = 9;
  bool defers_ = false;
  bool hidesForSinglePage_ = false;
  std::optional<Color> tint_;
  std::optional<Color> currentTint_;
};

}  // namespace plat
