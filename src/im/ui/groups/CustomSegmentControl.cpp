/*
 * Lays out a row of equal buttons of which one is selected, and reports touches to a delegate.
 * Selection is held in selectIndex_ alone: the buttons stay in their normal state and are restyled
 * when the index moves. The setters store a value for later and apply it at once to the buttons it
 * concerns, either the selected one or the others. initWithFrame creates the control and then
 * builds its buttons, which the setters need in order to show anything.
 */
#include "im/ui/groups/CustomSegmentControl.h"

#include "foundation/categories/ZXUImageHelper.h"
#include "im/ui/shell/IMBundleManager.h"

namespace {

std::vector<plat::Image> resized(const std::vector<plat::Image>& images, plat::Size size) {
  std::vector<plat::Image> out;
  out.reserve(images.size());
  for (const auto& image : images)
    out.push_back(zxu_reSizeImage(image, size));
  return out;
}

}  // namespace

std::shared_ptr<CustomSegmentControl> CustomSegmentControl::initWithFrame(plat::Rect frame,
                                                                          long segmentsCount) {
  auto control = std::make_shared<CustomSegmentControl>(frame);
  // build() calls shared_from_this, so it cannot run in the constructor and has to wait until
  // make_shared has returned.
  control->build(segmentsCount);
  return control;
}

void CustomSegmentControl::build(long count) {
  const plat::Rect b = bounds();
  backgroundImageView_ = std::make_shared<plat::ImageView>(b);
  backgroundImageView_->setUserInteractionEnabled(true);
  addSubview(backgroundImageView_);
  const std::weak_ptr<CustomSegmentControl> weak =
      std::static_pointer_cast<CustomSegmentControl>(shared_from_this());
  for (long i = 0; i < count; ++i) {
    // A width of 300 with 3 segments gives buttons 100 wide at x 0, 100 and 200. With a count of 0
    // the loop does not run, so there is no division by zero.
    const double w = b.size.width / static_cast<double>(count);
    auto button =
        std::make_shared<plat::Button>(plat::Rect{{w * static_cast<double>(i), 0}, {w, b.size.height}});
    // The control owns its buttons and they own this handler, hence the weak capture.
    button->addTarget(
        [weak](plat::Control& sender) {
          if (auto self = weak.lock()) self->touchDown(sender);
        },
        plat::kTouchDown);
    button->setAdjustsImageWhenHighlighted(false);
    addSubview(button);
    segmentArray_.push_back(button);
  }
  // Colours and fonts come before setSelectIndex, which styles the newly selected button from the
  // stored values.
  setSelectTitleColor(IMBundleManager::colorWithKey("color_7"));
  setNormalTitleColor(IMBundleManager::colorWithKey("color_1"));
  setNormalTextFont(IMBundleManager::fontWithKey("character_4"));
  setSelectTextFont(IMBundleManager::fontWithKey("character_4"));
  setSelectIndex(0);
  setImageAndTextSpacing(10);
  setImageSize({20, 20});
  // Added last, the line lies above the buttons. For a height of 48 it covers the bottom unit,
  // from y 47.
  auto line = std::make_shared<plat::View>(plat::Rect{{0, b.size.height - 1}, {b.size.width, 1}});
  line->setBackgroundColor(IMBundleManager::colorWithKey("color_5"));
  addSubview(line);
}

void CustomSegmentControl::setTitleArray(std::vector<std::string> titles) {
  titleArray_ = std::move(titles);
  // Surplus titles are stored but have no button; with too few, the remaining buttons keep what
  // they show.
  for (std::size_t i = 0; i < segmentArray_.size() && i < titleArray_.size(); ++i)
    segmentArray_[i]->setTitle(titleArray_[i], plat::kStateNormal);
}

void CustomSegmentControl::setNormalTitleColor(plat::Color color) {
  normalTitleColor_ = color;
  // The selected button is left alone; it takes this colour from normalTitleColor_ when the
  // selection moves away.
  for (std::size_t i = 0; i < segmentArray_.size(); ++i)
    if (static_cast<long>(i) != selectIndex_) segmentArray_[i]->setTitleColor(color, plat::kStateNormal);
}

void CustomSegmentControl::setSelectTitleColor(plat::Color color) {
  selectTitleColor_ = color;
  if (selectIndex_ >= 0 && selectIndex_ < static_cast<long>(segmentArray_.size()))
    segmentArray_[static_cast<std::size_t>(selectIndex_)]->setTitleColor(color, plat::kStateNormal);
}

void CustomSegmentControl::setNormalTextFont(plat::Font font) {
  normalTextFont_ = font;
  for (std::size_t i = 0; i < segmentArray_.size(); ++i)
    if (static_cast<long>(i) != selectIndex_) segmentArray_[i]->titleLabel()->setFont(font);
}

void CustomSegmentControl::setSelectTextFont(plat::Font font) {
  selectTextFont_ = font;
  if (selectIndex_ >= 0 && selectIndex_ < static_cast<long>(segmentArray_.size()))
    segmentArray_[static_cast<std::size_t>(selectIndex_)]->titleLabel()->setFont(font);
}

void CustomSegmentControl::applyInsets() {
  for (const auto& button : segmentArray_) {
    button->setImageEdgeInsets({0, 0, 0, imageAndTextSpacing_});
    button->setTitleEdgeInsets({0, imageAndTextSpacing_, 0, 0});
  }
}

// The array is kept at the current image size, which lets setSelectIndex use its images directly.
// The selected button is skipped, since it shows its image from the other array.
void CustomSegmentControl::setNormalImageArray(const std::vector<plat::Image>& images) {
  normalImageArray_ = resized(images, imageSize_);
  for (std::size_t i = 0; i < segmentArray_.size() && i < normalImageArray_.size(); ++i) {
    if (static_cast<long>(i) == selectIndex_) continue;
    segmentArray_[i]->setImage(zxu_reSizeImage(normalImageArray_[i], imageSize_), plat::kStateNormal);
  }
  applyInsets();
}

void CustomSegmentControl::setSelectImageArray(const std::vector<plat::Image>& images) {
  selectImageArray_ = resized(images, imageSize_);
  // A negative index turns into a huge value in this cast, so the sign of selectIndex_ is tested
  // first below.
  const auto i = static_cast<std::size_t>(selectIndex_);
  if (selectIndex_ >= 0 && i < segmentArray_.size() && i < selectImageArray_.size())
    segmentArray_[i]->setImage(zxu_reSizeImage(selectImageArray_[i], imageSize_), plat::kStateNormal);
  applyInsets();
}

void CustomSegmentControl::setImageAndTextSpacing(double spacing) {
  if (spacing == imageAndTextSpacing_) return;
  imageAndTextSpacing_ = spacing;
  // Without images the spacing is only stored; both image setters apply it later.
  if (!normalImageArray_.empty() || !selectImageArray_.empty()) applyInsets();
}

// Images already set are rescaled from their stored, already resized copies, so set the size
// before the images to scale straight from the originals.
void CustomSegmentControl::setImageSize(plat::Size size) {
  if (size.width == imageSize_.width && size.height == imageSize_.height) return;
  imageSize_ = size;
  if (!normalImageArray_.empty()) setNormalImageArray(std::vector<plat::Image>(normalImageArray_));
  if (!selectImageArray_.empty()) setSelectImageArray(std::vector<plat::Image>(selectImageArray_));
}

void CustomSegmentControl::setSelectIndex(long index) {
  const long count = static_cast<long>(segmentArray_.size());
  // The same index and any outside the row are ignored, so with no segments nothing is ever
  // selected. The delegate is not told from here; touchDown does that.
  if (index == selectIndex_ || index < 0 || index >= count) return;
  if (selectIndex_ >= 0 && selectIndex_ < count) {
    auto& previous = segmentArray_[static_cast<std::size_t>(selectIndex_)];
    // Moving from 0 to 2 first gives button 0 its normal look, then button 2 the selected one.
    // Where an array has no image for a position, that button keeps the image it has.
    if (static_cast<std::size_t>(selectIndex_) < normalImageArray_.size())
      previous->setImage(normalImageArray_[static_cast<std::size_t>(selectIndex_)], plat::kStateNormal);
    previous->setTitleColor(normalTitleColor_, plat::kStateNormal);
    previous->titleLabel()->setFont(normalTextFont_);
  }
  auto& next = segmentArray_[static_cast<std::size_t>(index)];
  if (static_cast<std::size_t>(index) < selectImageArray_.size())
    next->setImage(selectImageArray_[static_cast<std::size_t>(index)], plat::kStateNormal);
  next->setTitleColor(selectTitleColor_, plat::kStateNormal);
  next->titleLabel()->setFont(selectTextFont_);
  selectIndex_ = index;
}

void CustomSegmentControl::touchDown(plat::Control& button) {
  long index = -1;
  for (std::size_t i = 0; i < segmentArray_.size(); ++i)
    if (segmentArray_[i].get() == &button) index = static_cast<long>(i);
  if (index < 0) return;
  const auto delegate = delegate_.lock();
  // Touching the selected segment counts as a double click however long ago it was selected.
  if (index == selectIndex_) {
    if (delegate) delegate->doubleClickIndex(index);
    return;
  }
  // The selection moves before the delegate is called, so the delegate already finds the new index
  // in place.
  setSelectIndex(index);
  if (delegate) delegate->changeToIndex(index);
}
