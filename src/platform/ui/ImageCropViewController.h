#pragma once
// The image cropper: a page that shows a picture under a square or round mask with a cancel
// and a choose button along the bottom. Headless, the picture rests where it starts: the mask
// covers the centred square of the picture, and choosing hands the delegate exactly those pixels
// (the round mask crops the same square; its corners are for the eye). Its opener pushes it and
// pops it again from the delegate's callbacks; the cropper never leaves by itself.

#include <memory>

#include "platform/image/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ViewController.h"

namespace plat {

class ImageCropViewController;

class ImageCropViewControllerDelegate {
 public:
  virtual ~ImageCropViewControllerDelegate() = default;
  virtual void imageCropViewControllerDidCancelCrop(ImageCropViewController& /*controller*/) {}
  virtual void imageCropViewControllerDidCropImage(ImageCropViewController& /*controller*/,
                                                   const Image& /*croppedImage*/) {}
};

class ImageCropViewController : public ViewController {
 public:
  enum class CropMode { Square, Circle };
  static constexpr double kButtonHeight = 44;
  static constexpr double kButtonWidth = 80;
  static constexpr double kMargin = 15;

  explicit ImageCropViewController(Image image, CropMode mode = CropMode::Square);
  std::string className() const override { return "ImageCropViewController"; }

  const Image& originalImage() const { return originalImage_; }
  CropMode cropMode() const { return cropMode_; }
  void setDelegate(std::weak_ptr<ImageCropViewControllerDelegate> d) { delegate_ = std::move(d); }
  std::shared_ptr<ImageCropViewControllerDelegate> delegate() const { return delegate_.lock(); }

  const std::shared_ptr<ImageView>& imageView() const { return imageView_; }
  const std::shared_ptr<Button>& cancelButton() const { return cancelButton_; }
  const std::shared_ptr<Button>& chooseButton() const { return chooseButton_; }

  // What the two buttons do.
  void cancelCrop();
  void cropImage();
  // The centred square of the image's stored pixels (the shorter side), with its scale; empty
  // for an empty image.
  static Image centredSquare(const Image& image);

  void viewDidLoad() override;
  void viewWillLayoutSubviews() override;

 private:
  Image originalImage_;
  CropMode cropMode_;
  std::weak_ptr<ImageCropViewControllerDelegate> delegate_;
  std::shared_ptr<ImageView> imageView_;
  std::shared_ptr<View> maskView_;
  std::shared_ptr<Button> cancelButton_;
  std::shared_ptr<Button> chooseButton_;
};

}  // namespace plat
