/*
 * Lays out one picture tile and passes taps on its delete button to the delegate. The 12-point
 * margin at the top and right of the picture is half the button's side, so the button is centred
 * on the picture's corner. The tile sends only itself, and the delegate works out which picture it
 * stands for.
 */
#include "social/forum/common/ForumPanelPictureCell.h"

#include "social/forum/common/ForumComponentHelper.h"

ForumPanelPictureCell::ForumPanelPictureCell(plat::Rect frame)
    : plat::CollectionViewCell(frame),
      backImageView_(std::make_shared<plat::ImageView>()),
      deleteButton_(std::make_shared<plat::Button>(plat::Rect{}, plat::Button::Type::Custom)) {
  backImageView_->setClipsToBounds(true);
  deleteButton_->setBackgroundColor(plat::Color::clearColor());
  deleteButton_->setImage(ForumComponentHelper::imageNamed(kDeleteImage));
  deleteButton_->addTarget(
      [this](plat::Control&) {
        // The strip may drop this tile while it hears of it: hold it for the call.
        auto self = std::static_pointer_cast<ForumPanelPictureCell>(shared_from_this());
        // The delegate is held weakly, so a tap after it has gone does nothing.
        if (auto delegate = picCellDelegate_.lock()) delegate->deleteSelectPicInCell(*self);
      },
      plat::kTouchUpInside);
  contentView()->addSubview(backImageView_);
  contentView()->addSubview(deleteButton_);
  layoutSubviews();
}

void ForumPanelPictureCell::layoutSubviews() {
  plat::CollectionViewCell::layoutSubviews();
  const auto size = bounds().size;
  backImageView_->setFrame({0, kInset, size.width - kInset, size.height - kInset});
  deleteButton_->setFrame({size.width - kDeleteSide, 0, kDeleteSide, kDeleteSide});
}
