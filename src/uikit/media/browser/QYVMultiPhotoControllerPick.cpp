// The photo browser's pick mode: selecting the picture in view into the picker's own list, the
// selection limit, and sending.
#include "platform/ui/Font.h"
#include "uikit/QYVHexColors.h"
#include "uikit/media/browser/QYVMultiPhotoController.h"
#include "uikit/media/browser/QYVMultiPhotoLogic.h"
#include "uikit/media/picker/QYVAssetAdditions.h"

namespace {

constexpr double kBarHeight = 44;
constexpr const char* kUnselectedImage = "QYVPictureUnselected.png";
constexpr const char* kSelectedImage = "QYVPictureSelected.png";

// The texts' "%@" filled with the value.
std::string fill(std::string format, const std::string& value) {
  // Only the first placeholder is filled, and a text without one comes back unchanged.
  const auto at = format.find("%@");
  if (at != std::string::npos) format.replace(at, 2, value);
  return format;
}

}  // namespace

// Counts marks and not entries, because deselected assets can still be in the list. Null entries
// are skipped, and a missing list counts as 0.
unsigned QYVMultiPhotoController::markedCount() const {
  unsigned count = 0;
  if (selectedAssets)
    for (const auto& asset : *selectedAssets)
      if (asset && qyv_selected(*asset)) ++count;
  return count;
}

void QYVMultiPhotoController::addBottomView() {
  const auto bounds = view()->bounds();
  pickBottomView_ = std::make_shared<plat::View>(
      plat::Rect{{0, bounds.height() - kBarHeight}, {bounds.width(), kBarHeight}});
  pickBottomView_->setAutoresizingMask(plat::kFlexibleWidth | plat::kFlexibleTopMargin);
  pickBottomView_->setBackgroundColor(plat::Color::white(0.2, 0.5));
  view()->addSubview(pickBottomView_);

  const double width = bounds.width();
  // The label shows the text and the button takes the taps. Both span the same 80 points, from
  // width - 90 to width - 10, and the button is added last so that it lies on top.
  rightSendLabel_ = std::make_shared<plat::Label>(plat::Rect{{width - 80 - 10, 2}, {80, 40}});
  rightSendLabel_->setFont(plat::Font::systemFont(17));
  // The text grows with the count in brackets, so the font may shrink to 60 percent, from 17 to
  // 10.2 points, to fit the fixed width.
  rightSendLabel_->setAdjustsFontSizeToFitWidth(true);
  rightSendLabel_->setMinimumScaleFactor(0.6);
  rightSendLabel_->setTextAlignment(plat::TextAlignment::Right);
  rightSendBtn_ = std::make_shared<plat::Button>(plat::Rect{{width - 90, 0}, {80, kBarHeight}});
  std::weak_ptr<QYVMultiPhotoController> weak = self();
  rightSendBtn_->addTarget(
      [weak](plat::Control&) {
        if (auto browser = weak.lock()) browser->toSend();
      },
      plat::kTouchUpInside);
  // Has to come after the label is created, since updateRightBtnState returns early without one
  // and the label would stay empty.
  updateRightBtnState();
  pickBottomView_->addSubview(rightSendLabel_);
  pickBottomView_->addSubview(rightSendBtn_);

  auto holder = std::make_shared<plat::View>(plat::Rect{{10, 7}, {30, 30}});
  rightBtn_ = std::make_shared<plat::Button>(holder->bounds());
  rightBtn_->setImage(QYVMultiPhotoLogic::imageNamed(kUnselectedImage), plat::kStateNormal);
  rightBtn_->setImage(QYVMultiPhotoLogic::imageNamed(kSelectedImage), plat::kStateSelected);
  rightBtn_->addTarget(
      [weak](plat::Control&) {
        if (auto browser = weak.lock()) browser->changeRightBarButtonItemState();
      },
      plat::kTouchUpInside);
  holder->addSubview(rightBtn_);
  pickBottomView_->addSubview(holder);
  // Sets the tick for the picture already in view, which is possible only now that rightBtn_
  // exists.
  toUpdateRightBtnStateWithIndex(currentIndex_);
}

// Shows selectedAlasetCount_ as it stands and does not recount, so callers refresh that field
// first. A count of 3 adds "(3)" to the text; a count of 0 shows the plain text in the greyer
// colour.
void QYVMultiPhotoController::updateRightBtnState() {
  if (!rightSendLabel_) return;
  const auto send = QYVMultiPhotoLogic::localizedString("QYVMultiPhotoController_Send_Complete");
  if (selectedAlasetCount_ > 0) {
    rightSendLabel_->setTextColor(qyv_colorWithHexString("ffffff").value_or(plat::Color::whiteColor()));
    rightSendLabel_->setText(send + "(" + std::to_string(selectedAlasetCount_) + ")");
  } else {
    rightSendLabel_->setTextColor(qyv_colorWithHexString("cccccc").value_or(plat::Color::white(0.8)));
    rightSendLabel_->setText(send);
  }
}

void QYVMultiPhotoController::setRightBarButtonItemSelected(bool selected) {
  if (rightBtn_) rightBtn_->setSelected(selected);
}

// Returns the position plus one, so the third entry gives 3 and 0 means not found. Entries are
// compared by address and not by pointer, so another object for the same picture matches too, but
// only if it is marked as selected.
long QYVMultiPhotoController::indexOfAssetInSelectedAssets(const std::shared_ptr<plat::Asset>& asset) const {
  if (!asset || !selectedAssets) return 0;
  const auto& url = asset->defaultRepresentation().url();
  for (std::size_t i = 0; i < selectedAssets->size(); ++i) {
    const auto& entry = (*selectedAssets)[i];
    if (entry && entry->defaultRepresentation().url() == url && qyv_selected(*entry))
      return static_cast<long>(i) + 1;
  }
  return 0;
}

// Called with the index of a page to bring the tick in line with the list. Outside pick mode, or
// for an index without an asset, the button keeps its state.
void QYVMultiPhotoController::toUpdateRightBtnStateWithIndex(long index) {
  if (!isPickMode() || index < 0 || static_cast<std::size_t>(index) >= assets.size()) return;
  setRightBarButtonItemSelected(indexOfAssetInSelectedAssets(assets[static_cast<std::size_t>(index)]) > 0);
}

void QYVMultiPhotoController::changeRightBarButtonItemState() {
  if (!rightBtn_ || currentIndex_ < 0 || static_cast<std::size_t>(currentIndex_) >= assets.size()) return;
  if (!selectedAssets) selectedAssets = std::make_shared<AssetList>();
  // The limit counts the marked entries only: deselected ones wait in the list until sending.
  selectedAlasetCount_ = markedCount();
  // The limit applies only to selecting. With a maximum of 9 and 9 marked, a tenth is refused with
  // a message, while a tap on a selected picture still deselects it.
  if (!rightBtn_->isSelected() && selectedAlasetCount_ >= maximumSelection) {
    const char* key = maximumSelection == 1 ? "QYVMultiImagePickerController_MaxOneSelectNumTip"
                                            : "QYVMultiImagePickerController_MaxSelectNumTip";
    showHUD(true, fill(QYVMultiPhotoLogic::localizedString(key), std::to_string(maximumSelection)));
    return;
  }
  // The button is flipped first, and the branch below reads its new state: selected now means the
  // asset is to be added.
  rightBtn_->setSelected(!rightBtn_->isSelected());
  const auto& asset = assets[static_cast<std::size_t>(currentIndex_)];
  if (rightBtn_->isSelected()) {
    // The mark is set before the search because the search sees only marked entries. An asset
    // deselected earlier and still in the list is found this way and is not added twice.
    setQyv_selected(*asset, true);
    if (indexOfAssetInSelectedAssets(asset) == 0) selectedAssets->push_back(asset);
  } else {
    setQyv_selected(*asset, false);
    // The list may hold a different object for the same picture. Its mark must be cleared as well,
    // or the picture would still count as selected.
    if (const long other = indexOfAssetInSelectedAssets(asset); other > 0)
      setQyv_selected(*(*selectedAssets)[static_cast<std::size_t>(other - 1)], false);
  }
  selectedAlasetCount_ = markedCount();
  updateRightBtnState();
}

void QYVMultiPhotoController::clearSelectedAlaset() {
  if (!selectedAssets || selectedAssets->empty()) return;
  // The assets to remove are gathered first, because taking them out while looping over
  // selectedAssets would invalidate the loop's iterators.
  AssetList unmarked;
  for (const auto& asset : *selectedAssets)
    if (asset && !qyv_selected(*asset)) unmarked.push_back(asset);
  for (const auto& asset : unmarked)
    qyv_removeAsset(*selectedAssets, asset);
}

// Deselected entries are dropped before the count is taken, so the list holds just the current
// choice when the delegate is told. The call itself passes nullptr, so the choice is to be found
// in selectedAssets. With nothing selected the delegate is not called and a tip is shown.
void QYVMultiPhotoController::toSend() {
  clearSelectedAlaset();
  selectedAlasetCount_ = markedCount();
  updateRightBtnState();
  if (selectedAlasetCount_ > 0) {
    if (auto d = pickDelegate.lock()) d->dealCompleteWithAlaset(nullptr);
    return;
  }
  showHUD(true, QYVMultiPhotoLogic::localizedString("QYVMultiPhotoController_NoSelectPhotoTip"));
}
