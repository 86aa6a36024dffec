/*
 * Shows a picture with a bordered mask over it and two buttons, and reports the user's choice to a
 * delegate. viewDidLoad builds the subviews and viewWillLayoutSubviews places them from the
 * current bounds. The crop is computed from the stored pixels alone, so neither the layout nor the
 * mask's shape changes the result.
 */
#include "platform/ui/ImageCropViewController.h"

#include <algorithm>

#include "platform/ui/Layer.h"
#include "platform/ui/Shared.h"
#include "platform/ui/SystemStrings.h"

namespace plat {

ImageCropViewController::ImageCropViewController(Image image, CropMode mode)
    : originalImage_(std::move(image)), cropMode_(mode) {}

// Copies the square row by row, at 4 bytes a pixel. For a 5 by 3 image the side is 3, left is 1
// and top is 0; row 1 starts at byte (1 * 5 + 1) * 4 = 24 and 12 bytes are copied. When the spare
// pixels are odd in number, the division rounds down and the extra one is dropped from the right
// or the bottom.
Image ImageCropViewController::centredSquare(const Image& image) {
  if (image.isEmpty()) return {};
  const int side = std::min(image.pixelWidth(), image.pixelHeight());
  const int left = (image.pixelWidth() - side) / 2;
  const int top = (image.pixelHeight() - side) / 2;
  const Data& source = image.pixels();
  Data square(static_cast<std::size_t>(side) * static_cast<std::size_t>(side) * 4);
  const auto rowBytes = static_cast<std::size_t>(side) * 4;
  for (int y = 0; y < side; ++y) {
    const auto from = (static_cast<std::size_t>(top + y) * static_cast<std::size_t>(image.pixelWidth()) +
                       static_cast<std::size_t>(left)) *
                      4;
    std::copy_n(source.begin() + static_cast<std::ptrdiff_t>(from), rowBytes,
                square.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y) * rowBytes));
  }
  // The pixels are cut as stored, not turned, so the orientation has to go along for the square to
  // show the same way up as the source.
  return Image::fromPixels(side, side, std::move(square), image.scale(), image.orientation());
}

void ImageCropViewController::viewDidLoad() {
  ViewController::viewDidLoad();
  view()->setBackgroundColor(Color::blackColor());
  imageView_ = std::make_shared<ImageView>(originalImage_);
  imageView_->setContentMode(ContentMode::ScaleAspectFit);
  view()->addSubview(imageView_);
  maskView_ = std::make_shared<View>();
  maskView_->setUserInteractionEnabled(false);
  maskView_->layer().setBorderWidth(1);
  maskView_->layer().setBorderColor(Color::whiteColor());
  view()->addSubview(maskView_);

  // The page holds the buttons and the buttons hold these handlers, so a strong pointer here would
  // be a cycle that keeps the page alive.
  const std::weak_ptr<ImageCropViewController> weak = shared(this);
  const auto button = [&](const char* title, void (ImageCropViewController::*action)()) {
    auto made = std::make_shared<Button>();
    made->setTitle(SystemStrings::text(title));
    made->setTitleColor(Color::whiteColor());
    made->addTarget(
        [weak, action](Control&) {
          if (const auto page = weak.lock()) ((*page).*action)();
        },
        kTouchUpInside);
    view()->addSubview(made);
    return made;
  };
  cancelButton_ = button("Cancel", &ImageCropViewController::cancelCrop);
  chooseButton_ = button("Choose", &ImageCropViewController::cropImage);
}

void ImageCropViewController::viewWillLayoutSubviews() {
  ViewController::viewWillLayoutSubviews();
  // The subviews are made in viewDidLoad; a layout before that has nothing to place.
  if (!imageView_) return;
  const Rect bounds = view()->bounds();
  imageView_->setFrame(bounds);
  const double side = std::min(bounds.width(), bounds.height());
  // In bounds of 320 by 480 the side is 320 and the mask sits at (0, 80); half the side, 160, as
  // corner radius makes it a circle.
  maskView_->setFrame({(bounds.width() - side) / 2, (bounds.height() - side) / 2, side, side});
  maskView_->layer().setCornerRadius(cropMode_ == CropMode::Circle ? side / 2 : 0);
  const double y = bounds.height() - kMargin - kButtonHeight;
  cancelButton_->setFrame({kMargin, y, kButtonWidth, kButtonHeight});
  chooseButton_->setFrame({bounds.width() - kMargin - kButtonWidth, y, kButtonWidth, kButtonHeight});
}

void ImageCropViewController::cancelCrop() {
  if (const auto d = delegate()) d->imageCropViewControllerDidCancelCrop(*this);
}

// The delegate gets a reference to a local image, so it must copy what it wants to keep after the
// call.
void ImageCropViewController::cropImage() {
  const Image cropped = centredSquare(originalImage_);
  if (const auto d = delegate()) d->imageCropViewControllerDidCropImage(*this, cropped);
}

}  // namespace plat
