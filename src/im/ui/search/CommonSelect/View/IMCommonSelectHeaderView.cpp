/*
 * Shows one title in a section header. The constructor creates the label, setTitle stores and
 * shows the text and requests a layout, and layoutSubviews sizes the label to it.
 */
#include "im/ui/search/CommonSelect/View/IMCommonSelectHeaderView.h"

#include <algorithm>

#include "im/ui/shell/IMBundleManager.h"

namespace {
constexpr double kLeft = 10;
}  // namespace

IMCommonSelectHeaderView::IMCommonSelectHeaderView(std::string reuseIdentifier)
    : plat::TableViewHeaderFooterView(std::move(reuseIdentifier)) {
  contentView()->setBackgroundColor(IMBundleManager::colorWithKey("color_10"));
  titieLabel_ = std::make_shared<plat::Label>();
  titieLabel_->setFont(IMBundleManager::fontWithKey("character_6"));
  titieLabel_->setTextColor(IMBundleManager::colorWithKey("color_4"));
  contentView()->addSubview(titieLabel_);
}

void IMCommonSelectHeaderView::setTitle(std::string title) {
  title_ = std::move(title);
  titieLabel_->setText(title_);
  // The label's frame depends on the text's measured size, so a new title needs a new layout.
  setNeedsLayout();
}

void IMCommonSelectHeaderView::layoutSubviews() {
  plat::TableViewHeaderFooterView::layoutSubviews();
  const plat::Rect bounds = contentView()->bounds();
  const plat::Size size = titieLabel_->sizeThatFits({});
  // A title wider than the space right of the 10-point inset is cut to that space; max stops the
  // width going below zero.
  titieLabel_->setFrame({{kLeft, (bounds.height() - size.height) / 2},
                         {std::max(0.0, std::min(size.width, bounds.width() - kLeft)), size.height}});
}
