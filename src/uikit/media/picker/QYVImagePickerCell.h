#pragma once
// The photo picker's grid cells: a photo with its selection mark, and the camera cell.
#include <functional>
#include <memory>

#include "platform/photos/AssetsLibrary.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

class QYVImagePickerCell;

class QYVImagePickerCellDelegate {
 public:
  virtual ~QYVImagePickerCellDelegate() = default;
  // The mark was tapped.
  virtual void updateStateForCell(QYVImagePickerCell& /*cell*/) {}
};

// The selection mark in a cell's corner (a plain view, tapped through its cell).
class QYVImagePickerCellCircleButton : public plat::View {
 public:
  static constexpr const char* kSelectedImage = "QYV_PictureSelected.png";
  static constexpr const char* kUnselectedImage = "QYV_PictureUnselected.png";
  explicit QYVImagePickerCellCircleButton(plat::Rect frame = {});
  std::string className() const override { return "QYVImagePickerCellCircleButton"; }
  bool choosed() const { return choosed_; }
  void setChoosed(bool choosed);
  unsigned index() const { return index_; }
  void setIndex(unsigned index) { index_ = index; }
  // Made on first request with the index of that moment, and kept.
  std::shared_ptr<plat::Label> indexLabel();
  const std::shared_ptr<plat::ImageView>& choiceMask() const { return choiceMask_; }

 private:
  bool choosed_ = false;
  unsigned index_ = 0;
  std::shared_ptr<plat::Label> indexLabel_;
  std::shared_ptr<plat::ImageView> choiceMask_;
};

class QYVImagePickerCell : public plat::CollectionViewCell {
 public:
  explicit QYVImagePickerCell(plat::Rect frame = {});
  std::string className() const override { return "QYVImagePickerCell"; }

  bool choosed() const { return choosed_; }
  void setChoosed(bool choosed);
  unsigned index() const { return index_; }
  void setIndex(unsigned index) { index_ = index; }
  const plat::Image& image() const { return image_; }
  void setImage(const plat::Image& image);
  const std::shared_ptr<plat::Asset>& asset() const { return asset_; }
  // Shows the asset's attached thumbnail, or one made from its bitmap (not attached).
  void setAsset(const std::shared_ptr<plat::Asset>& asset);
  void setDelegate(std::weak_ptr<QYVImagePickerCellDelegate> delegate) { delegate_ = std::move(delegate); }
  void updateChooseState();
  // The cell gets its frame after it is made: the thumbnail fills it, the mark sits top right.
  void layoutSubviews() override;

  const std::shared_ptr<plat::ImageView>& imageView() const { return imageView_; }
  const std::shared_ptr<QYVImagePickerCellCircleButton>& circleButton() const { return circleButton_; }

 private:
  bool choosed_ = false;
  std::shared_ptr<plat::Asset> asset_;
  plat::Image image_;
  unsigned index_ = 0;
  std::weak_ptr<QYVImagePickerCellDelegate> delegate_;
  std::shared_ptr<plat::ImageView> imageView_;
  std::shared_ptr<QYVImagePickerCellCircleButton> circleButton_;
};

class QYVImagePickerCameraCell : public plat::CollectionViewCell {
 public:
  static constexpr const char* kCameraImage = "QYV_camera_normal.png";
  explicit QYVImagePickerCameraCell(plat::Rect frame = {});
  std::string className() const override { return "QYVImagePickerCameraCell"; }
  void setOpenCameraAction(std::function<void()> action) { openCameraAction_ = std::move(action); }
  void cameraButtonDidFired();
  void layoutSubviews() override;
  const std::shared_ptr<plat::Button>& button() const { return button_; }

 private:
  std::function<void()> openCameraAction_;
  std::shared_ptr<plat::Button> button_;
};
