/*
 * Builds the picker's grid cells and turns taps on them into calls to their owner. A tap on the
 * mark goes from the gesture recogniser through updateChooseState to the delegate; the cell does
 * not flip its own state, but waits for the owner to call setChoosed, which also redraws the mark.
 * The camera cell passes its button's tap to a stored action in the same way.
 */
#include "uikit/media/picker/QYVImagePickerCell.h"

#include "platform/ui/GestureRecognizer.h"
#include "uikit/media/picker/QYVAssetAdditions.h"
#include "uikit/media/picker/QYVImagePickerLogic.h"

namespace {
const plat::Color kOrange = plat::Color::rgba(0.98, 0.569, 0.047, 1);
}

QYVImagePickerCellCircleButton::QYVImagePickerCellCircleButton(plat::Rect frame) : plat::View(frame) {
  setOpaque(true);
  // In a 32-point frame the mark starts at x = 7 and ends 2 points short of the right edge, so the
  // area that takes the tap is larger than the picture.
  choiceMask_ = std::make_shared<plat::ImageView>(plat::Rect{{frame.width() - 25, 0}, {23, 23}});
  addSubview(choiceMask_);
  setChoosed(false);
}

void QYVImagePickerCellCircleButton::setChoosed(bool choosed) {
  choosed_ = choosed;
  choiceMask_->setImage(QYVImagePickerLogic::imageNamed(choosed ? kSelectedImage : kUnselectedImage));
}

std::shared_ptr<plat::Label> QYVImagePickerCellCircleButton::indexLabel() {
  if (indexLabel_) return indexLabel_;
  indexLabel_ = std::make_shared<plat::Label>();
  indexLabel_->setTextColor(kOrange);
  indexLabel_->setText(std::to_string(index_));
  indexLabel_->sizeToFit();
  indexLabel_->setCenter(choiceMask_->center());
  addSubview(indexLabel_);
  return indexLabel_;
}

QYVImagePickerCell::QYVImagePickerCell(plat::Rect frame) : plat::CollectionViewCell(frame) {
  imageView_ = std::make_shared<plat::ImageView>(contentView()->bounds());
  imageView_->setAutoresizingMask(plat::kFlexibleSize);
  contentView()->addSubview(imageView_);
  circleButton_ = std::make_shared<QYVImagePickerCellCircleButton>(
      plat::Rect{{contentView()->bounds().width() - 34, 2}, {32, 32}});
  auto tap =
      std::make_shared<plat::TapGestureRecognizer>([this](plat::GestureRecognizer&) { updateChooseState(); });
  circleButton_->addGestureRecognizer(tap);
  contentView()->addSubview(circleButton_);
}

void QYVImagePickerCell::layoutSubviews() {
  plat::CollectionViewCell::layoutSubviews();
  const auto bounds = contentView()->bounds();
  imageView_->setFrame(bounds);
  // Same placement as in the constructor, redone for the current width: at 100 points the button
  // spans 66 to 98.
  circleButton_->setFrame({{bounds.width() - 34, 2}, {32, 32}});
}

void QYVImagePickerCell::setChoosed(bool choosed) {
  choosed_ = choosed;
  circleButton_->setChoosed(choosed);
}

void QYVImagePickerCell::setImage(const plat::Image& image) {
  if (image.samePixels(image_) && image.name() == image_.name() && image.isEmpty() == image_.isEmpty())
    return;
  image_ = image;
  imageView_->setImage(image);
}

void QYVImagePickerCell::setAsset(const std::shared_ptr<plat::Asset>& asset) {
  // Compared by pointer, so a reused cell given the same asset keeps its picture.
  if (asset == asset_) return;
  asset_ = asset;
  if (!asset) {
    imageView_->setImage(plat::Image());
    return;
  }
  auto thumbnail = qyv_adaptiveThumbnail(*asset);
  // The two helpers differ only in a capital N: the first reads the attached thumbnail, the second
  // makes one.
  imageView_->setImage(thumbnail.isEmpty() ? qyv_adaptiveThumbNail(*asset) : thumbnail);
}

void QYVImagePickerCell::updateChooseState() {
  if (auto d = delegate_.lock()) d->updateStateForCell(*this);
}

QYVImagePickerCameraCell::QYVImagePickerCameraCell(plat::Rect frame) : plat::CollectionViewCell(frame) {
  button_ = std::make_shared<plat::Button>(plat::Rect{{0, 0}, frame.size});
  button_->setImage(QYVImagePickerLogic::imageNamed(kCameraImage), plat::kStateNormal);
  button_->setBackgroundColor(kOrange);
  button_->setAutoresizingMask(plat::kFlexibleSize);
  button_->addTarget([this](plat::Control&) { cameraButtonDidFired(); }, plat::kTouchUpInside);
  contentView()->addSubview(button_);
}

void QYVImagePickerCameraCell::layoutSubviews() {
  plat::CollectionViewCell::layoutSubviews();
  button_->setFrame({{0, 0}, bounds().size});
}

void QYVImagePickerCameraCell::cameraButtonDidFired() {
  // Calling an empty std::function would throw, so a tap before an action is set does nothing.
  if (openCameraAction_) openCameraAction_();
}
