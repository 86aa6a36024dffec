/*
 * Stacks a cell's background, selected background and content view and sizes all three to the
 * cell's bounds. Replacing a background detaches the old view and requests layout; the selected
 * flag shows or hides the selected background.
 */
#include "platform/ui/CollectionViewCell.h"

namespace plat {

CollectionViewCell::CollectionViewCell(Rect frame)
    : CollectionReusableView(frame), contentView_(std::make_shared<View>(Rect{{0, 0}, frame.size})) {
  contentView_->setAutoresizingMask(kFlexibleSize);
  addSubview(contentView_);
}

void CollectionViewCell::setBackgroundView(ViewPtr view) {
  if (backgroundView_) backgroundView_->removeFromSuperview();
  backgroundView_ = std::move(view);
  if (backgroundView_) insertSubview(backgroundView_, 0);
  setNeedsLayout();
}

void CollectionViewCell::setSelectedBackgroundView(ViewPtr view) {
  if (selectedBackgroundView_) selectedBackgroundView_->removeFromSuperview();
  selectedBackgroundView_ = std::move(view);
  if (selectedBackgroundView_) {
    // Index 1 keeps it above the plain background. One set later goes in at 0 and pushes this up,
    // so either order of calls gives the same stack.
    insertSubview(selectedBackgroundView_, backgroundView_ ? 1 : 0);
    selectedBackgroundView_->setHidden(!selected_);
  }
  setNeedsLayout();
}

void CollectionViewCell::setSelected(bool selected) {
  selected_ = selected;
  if (selectedBackgroundView_) selectedBackgroundView_->setHidden(!selected);
}

void CollectionViewCell::layoutSubviews() {
  contentView_->setFrame(bounds());
  if (backgroundView_) backgroundView_->setFrame(bounds());
  if (selectedBackgroundView_) selectedBackgroundView_->setFrame(bounds());
}

}  // namespace plat
