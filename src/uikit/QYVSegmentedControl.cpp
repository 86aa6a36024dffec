/*
 * Lays out equal tab buttons and restyles them by hand as the selection moves. A touch reaches
 * touchDown, which selects through setSelectIndex and then tells the delegate. The style setters
 * depend on selectIndex_: those for the normal look skip the selected button, those for the
 * selected look touch that button alone, and restyle applies the stored values when a tab changes
 * sides. Titles and icons are matched to tabs by position, and lists shorter or longer than the
 * row are accepted.
 */
#include "uikit/QYVSegmentedControl.h"

#include <algorithm>

#include "foundation/categories/ZXUImageHelper.h"

QYVSegmentedControl::QYVSegmentedControl(plat::Rect frame, long long segmentsCount) : plat::View(frame) {
  const double w = frame.width();
  const double h = frame.height();
  const long long n = std::max(0LL, segmentsCount);
  backgroundImageView_ = std::make_shared<plat::ImageView>(plat::Rect{{0, 0}, {w, h}});
  backgroundImageView_->setUserInteractionEnabled(true);
  addSubview(backgroundImageView_);
  for (long long i = 0; i < n; ++i) {
    // A width of 320 with 4 tabs gives buttons 80 wide at x 0, 80, 160 and 240.
    auto button =
        std::make_shared<plat::Button>(plat::Rect{{i * w / n, 0}, {w / n, h}}, plat::Button::Type::Custom);
    button->addTarget([this](plat::Control& sender) { touchDown(sender); }, plat::kTouchDown);
    button->setAdjustsImageWhenHighlighted(false);
    addSubview(button);
    segmentArray_.push_back(button);
  }
  // The buttons must exist by now, because these setters write straight to them. selectIndex_
  // starts at 0, so the first tab takes the selected colour and font here.
  setSelectTitleColor(selectedTitleColour());
  setNormalTitleColor(normalTitleColour());
  setNormalTextFont(plat::Font::systemFont(17));
  setSelectTextFont(plat::Font::systemFont(17));
  setSelectIndex(0);
  setImageAndTextSpacing(10);
  setImageSize({20, 20});
  backgroundImageView_->setImage(plat::Image::named(kBackgroundImageName));
  const plat::Image tip = plat::Image::named(kIndicatorImageName);
  scrollImageView_ = std::make_shared<plat::ImageView>(plat::Rect{{0, 0}, {tip.width(), tip.height()}});
  scrollImageView_->setImage(tip);
  // Without segments the indicator sits at the left edge rather than at a division by zero.
  const double segmentWidth = n > 0 ? w / n : 0;
  // Centred under the first tab and flush with the bottom edge: for width 320 and 4 tabs the
  // centre is at x 40.
  scrollImageView_->setCenter({segmentWidth * 0.5, h - tip.height() * 0.5});
  addSubview(scrollImageView_);
}

// Null when the index has no button, as in a control without tabs; callers use that to skip the
// selected styling.
std::shared_ptr<plat::Button> QYVSegmentedControl::selectedButton() const {
  if (selectIndex_ < 0 || static_cast<std::size_t>(selectIndex_) >= segmentArray_.size()) return nullptr;
  return segmentArray_[static_cast<std::size_t>(selectIndex_)];
}

void QYVSegmentedControl::touchDown(plat::Control& sender) {
  const auto it = std::find_if(segmentArray_.begin(), segmentArray_.end(),
                               [&sender](const auto& b) { return b.get() == &sender; });
  if (it == segmentArray_.end()) return;
  const auto index = static_cast<long long>(it - segmentArray_.begin());
  // Holds a shared control alive until the delegate call returns, in case the delegate lets go of
  // it.
  auto keep = weak_from_this().lock();
  if (index == selectIndex_) {
    if (auto d = delegate()) d->segmentedControlDidClickCurrentIndex(*this, index);
    return;
  }
  setSelectIndex(index);
  if (auto d = delegate()) d->segmentedControlDidChangeToIndex(*this, index);
}

// The index must be within segmentArray_; it is not checked here. Where the icon list is too short
// the button keeps the icon it has, while colour and font still change.
void QYVSegmentedControl::restyle(std::size_t index, bool selected) {
  const auto& button = segmentArray_[index];
  const auto& images = selected ? selectImageArray_ : normalImageArray_;
  if (index < images.size()) button->setImage(images[index]);
  button->setTitleColor(selected ? selectTitleColor_ : normalTitleColor_);
  button->titleLabel()->setFont(selected ? selectTextFont_ : normalTextFont_);
}

void QYVSegmentedControl::setSelectIndex(long long index) {
  // The cast turns a negative index into a huge one, so a single comparison rejects both ends of
  // the range.
  if (index == selectIndex_ || static_cast<unsigned long long>(index) >= segmentArray_.size()) return;
  // The old tab is restyled while selectIndex_ still points at it; storing the new index first
  // would lose track of it.
  if (selectedButton()) restyle(static_cast<std::size_t>(selectIndex_), false);
  restyle(static_cast<std::size_t>(index), true);
  selectIndex_ = index;
}

void QYVSegmentedControl::setTitleArray(std::vector<std::string> titles) {
  titleArray_ = std::move(titles);
  // Surplus titles stay in titleArray_ without being shown, and buttons beyond a short list keep
  // their current title.
  for (std::size_t i = 0; i < std::min(titleArray_.size(), segmentArray_.size()); ++i)
    segmentArray_[i]->setTitle(titleArray_[i]);
}

void QYVSegmentedControl::setNormalTitleColor(plat::Color color) {
  normalTitleColor_ = std::move(color);
  const auto selected = selectedButton();
  for (const auto& button : segmentArray_) {
    if (button != selected) button->setTitleColor(normalTitleColor_);
  }
}

void QYVSegmentedControl::setSelectTitleColor(plat::Color color) {
  selectTitleColor_ = std::move(color);
  if (auto button = selectedButton()) button->setTitleColor(selectTitleColor_);
}

void QYVSegmentedControl::setNormalTextFont(plat::Font font) {
  normalTextFont_ = std::move(font);
  const auto selected = selectedButton();
  for (const auto& button : segmentArray_) {
    if (button != selected) button->titleLabel()->setFont(normalTextFont_);
  }
}

void QYVSegmentedControl::setSelectTextFont(plat::Font font) {
  selectTextFont_ = std::move(font);
  if (auto button = selectedButton()) button->titleLabel()->setFont(selectTextFont_);
}

void QYVSegmentedControl::setInsets(std::size_t index) {
  // The spacing parts an icon from its title: a tab without an icon keeps its title centred,
  // where an indicator's own label lies over it.
  const bool icon = index < normalImageArray_.size() || index < selectImageArray_.size();
  const double spacing = icon ? imageAndTextSpacing_ : 0;
  segmentArray_[index]->setImageEdgeInsets({0, 0, 0, spacing});
  segmentArray_[index]->setTitleEdgeInsets({0, spacing, 0, 0});
}

void QYVSegmentedControl::setNormalImageArray(const std::vector<plat::Image>& images) {
  normalImageArray_ = zxu_reSizeImage(images);
  const auto selected = selectedButton();
  for (std::size_t i = 0; i < segmentArray_.size(); ++i) {
    // The selected button keeps its selected icon; restyle gives it the normal one when another
    // tab is chosen.
    if (segmentArray_[i] == selected) continue;
    if (i < normalImageArray_.size()) segmentArray_[i]->setImage(normalImageArray_[i]);
    setInsets(i);
  }
}

void QYVSegmentedControl::setSelectImageArray(const std::vector<plat::Image>& images) {
  // The other buttons need no update now, since restyle reads this list when one of them is
  // selected.
  selectImageArray_ = zxu_reSizeImage(images);
  if (auto button = selectedButton()) {
    const auto index = static_cast<std::size_t>(selectIndex_);
    if (index < selectImageArray_.size()) button->setImage(selectImageArray_[index]);
    setInsets(index);
  }
}

void QYVSegmentedControl::setImageAndTextSpacing(double spacing) {
  if (spacing == imageAndTextSpacing_) return;
  imageAndTextSpacing_ = spacing;
  // Without icons the insets stay as they are; the stored spacing is applied by setInsets once an
  // icon list arrives.
  if (normalImageArray_.empty() && selectImageArray_.empty()) return;
  for (std::size_t i = 0; i < segmentArray_.size(); ++i)
    setInsets(i);
}

void QYVSegmentedControl::setImageSize(plat::Size size) {
  if (size == imageSize_) return;
  imageSize_ = size;
  // The kept lists are already redrawn copies: each change redraws those.
  const auto normal = normalImageArray_;
  const auto select = selectImageArray_;
  // Set the size before the icons where possible: going from 40 to 20 and back to 40 enlarges the
  // copies drawn at 20.
  setNormalImageArray(normal);
  setSelectImageArray(select);
}

std::vector<plat::Image> QYVSegmentedControl::zxu_reSizeImage(const std::vector<plat::Image>& images) const {
  std::vector<plat::Image> redrawn;
  redrawn.reserve(images.size());
  for (const auto& image : images)
    redrawn.push_back(::zxu_reSizeImage(image, imageSize_));
  return redrawn;
}
