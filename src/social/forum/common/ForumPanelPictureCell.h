#pragma once
// One tile of the picture strip: the picture (at (0, 12, w − 12, h − 12), clipped) with a delete
// button of 24 × 24 on its top-right corner that asks the strip to remove the tile's picture.

#include <memory>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/ImageView.h"

class ForumPanelPictureCell;

class ForumPanelPictureCellDelegate {
 public:
  virtual ~ForumPanelPictureCellDelegate() = default;
  virtual void deleteSelectPicInCell(ForumPanelPictureCell& cell) = 0;
};

class ForumPanelPictureCell : public plat::CollectionViewCell {
 public:
  static constexpr double kDeleteSide = 24;
  static constexpr double kInset = 12;
  static constexpr const char* kDeleteImage = "post_image_delete.png";

  // initWithFrame:
  explicit ForumPanelPictureCell(plat::Rect frame);
  std::string className() const override { return "ForumPanelPictureCell"; }

  const std::shared_ptr<plat::ImageView>& backImageView() const { return backImageView_; }
  const std::shared_ptr<plat::Button>& deleteButton() const { return deleteButton_; }
  void setPicCellDelegate(std::weak_ptr<ForumPanelPictureCellDelegate> delegate) {
    picCellDelegate_ = std::move(delegate);
  }

  void layoutSubviews() override;

 private:
  std::shared_ptr<plat::ImageView> backImageView_;
  std::shared_ptr<plat::Button> deleteButton_;
  std::weak_ptr<ForumPanelPictureCellDelegate> picCellDelegate_;
};
