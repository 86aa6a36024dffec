/*
 * Lays out a section's header or footer by stretching the content view over the bounds and
 * insetting the label within it, and prints index paths as "[section, row]".
 */
#include "platform/ui/TableViewHeaderFooterView.h"

#include <algorithm>
#include <ostream>

#include "platform/ui/IndexPath.h"

namespace plat {

std::ostream& operator<<(std::ostream& os, const IndexPath& p) {
  return os << "[" << p.section << ", " << p.row << "]";
}

TableViewHeaderFooterView::TableViewHeaderFooterView(std::string reuseIdentifier)
    : View(Rect{{0, 0}, {320, 22}}),
      reuseIdentifier_(std::move(reuseIdentifier)),
      contentView_(std::make_shared<View>(Rect{{0, 0}, {320, 22}})),
      textLabel_(std::make_shared<Label>()) {
  contentView_->setAutoresizingMask(kFlexibleSize);
  addSubview(contentView_);
  textLabel_->setFont(Font::systemFont(kTitleFontSize));
  contentView_->addSubview(textLabel_);
}

void TableViewHeaderFooterView::layoutSubviews() {
  // Set first, because the label is measured from the content view's bounds. A width of 320 leaves
  // 290 for the label, and widths under 30 give zero.
  contentView_->setFrame(bounds());
  const Rect b = contentView_->bounds();
  textLabel_->setFrame({{kTitleInset, 0}, {std::max(0.0, b.width() - 2 * kTitleInset), b.height()}});
}

}  // namespace plat
