/*
 * Edits the options of a vote in place. The outer view makes one row per option and hands each row
 * the same list with its own index, so typed text and picked photos are written straight into the
 * shared options. Setting the list or the picture visibility throws the rows away and builds them
 * again; typed text survives this because each edit is stored as it happens. The delete button
 * changes nothing here and only passes its option to the owner's block.
 */
#include "social/microblog/vote/MicroBlogStartVoteOptionView.h"

#include <algorithm>

#include "foundation/categories/ZXUImageScenes.h"
#include "platform/base/TextFormat.h"
#include "platform/photos/AssetsLibrary.h"
#include "social/microblog/common/MicroBlogComponentHelper.h"
#include "social/microblog/vote/MicroBlogStartVoteRowStyle.h"

MicroBlogStartVoteInputContentCell::MicroBlogStartVoteInputContentCell(plat::Rect frame) : plat::View(frame) {
  imageButton_ = std::make_shared<plat::Button>();
  imageButton_->setImage(MicroBlogComponentHelper::imageNamed("social_publish_button_add_normal"));
  imageButton_->setImage(MicroBlogComponentHelper::imageNamed("social_publish_button_add_pressed"),
                         plat::kStateHighlighted);
  imageButton_->addTarget([this](plat::Control&) { imageButtonClick(); }, plat::kTouchUpInside);
  addSubview(imageButton_);
  textFeild_ = std::make_shared<plat::TextField>();
  if (auto c = MicroBlogComponentHelper::colorWithKey("color_1")) textFeild_->setTextColor(*c);
  if (auto f = MicroBlogComponentHelper::fontWithKey("character_13")) textFeild_->setFont(*f);
  textFeild_->setReturnKeyType(plat::ReturnKeyType::Done);
  textFeild_->addTarget([this](plat::Control&) { textFieldDidChange(); }, plat::kEditingChanged);
  textFeild_->addTarget([this](plat::Control&) { textFeild_->resignFirstResponder(); },
                        plat::kEditingDidEndOnExit);
  addSubview(textFeild_);
  deteleButton_ = std::make_shared<plat::Button>();
  deteleButton_->setImage(MicroBlogComponentHelper::imageNamed("social_publish_icon_delete"));
  deteleButton_->addTarget([this](plat::Control&) { deteleButtonClick(); }, plat::kTouchUpInside);
  addSubview(deteleButton_);
  separator_ = std::make_shared<plat::View>();
  separator_->setBackgroundColor(MicroBlogComponentHelper::colorWithKey("color_8"));
  addSubview(separator_);
}

void MicroBlogStartVoteInputContentCell::setPlaceholder(std::string placeholder) {
  placeholder_ = std::move(placeholder);
  textFeild_->setPlaceholder(placeholder_);
  textFeild_->setPlaceholderColor(MicroBlogComponentHelper::colorWithKey("color_4"));
}

// Looked up anew at each use, since a pointer into the list can go stale once the list grows or
// shrinks. Null with no list, or when the list has become too short for this row's index; callers
// then skip their write.
MicroblogVoteItem* MicroBlogStartVoteInputContentCell::item() const {
  return list_ && index_ < list_->size() ? &(*list_)[index_] : nullptr;
}

void MicroBlogStartVoteInputContentCell::setItem(MicroblogVoteItemList list, std::size_t index) {
  list_ = std::move(list);
  index_ = index;
  const auto* option = item();
  textFeild_->setText(option ? option->item_text.value_or("") : "");
  showPicture();
}

void MicroBlogStartVoteInputContentCell::showPicture() {
  const auto* option = item();
  if (option && option->image) imageButton_->setImage(*option->image);
}

void MicroBlogStartVoteInputContentCell::setDeleteButtonHidden(bool hidden) {
  deleteButtonHidden_ = hidden;
  deteleButton_->setHidden(hidden);
}

void MicroBlogStartVoteInputContentCell::setHideImageView(bool hidden) {
  hideImageView_ = hidden;
  imageButton_->setHidden(hidden);
  setNeedsLayout();
}

// Overlong input is cut before it is stored, so the option gets what the field shows. The field is
// rewritten only when something was cut, which leaves ordinary typing undisturbed.
void MicroBlogStartVoteInputContentCell::textFieldDidChange() {
  const auto text = textFeild_->text();
  const auto cut = MicroBlogVoteCutText(text, kTextLimit);
  if (cut != text) textFeild_->setText(cut);
  if (auto* option = item()) option->item_text = textFeild_->text();
}

void MicroBlogStartVoteInputContentCell::deteleButtonClick() {
  if (const auto* option = item(); option && deleteVoteItemBlock) deleteVoteItemBlock(*option);
}

void MicroBlogStartVoteInputContentCell::imageButtonClick() {
  // The picker gets this row as its delegate, so the row must be owned by a shared_ptr before the
  // button can be used.
  auto self = std::dynamic_pointer_cast<MicroBlogStartVoteInputContentCell>(shared_from_this());
  auto picker = QYVImagePickerController::initWithDelegate(self);
  picker->setMaximumSelection(1);
  if (!getNavigationControllerBlock) return;
  if (auto nav = getNavigationControllerBlock()) nav->pushViewController(picker, true);
}

void MicroBlogStartVoteInputContentCell::imagePickerControllerDidCancelPick(
    QYVImagePickerController& picker) {
  if (auto nav = picker.navigationController()) nav->popViewController(true);
}

void MicroBlogStartVoteInputContentCell::failedSelectAssetWithError(QYVImagePickerController* picker,
                                                                    const plat::Error&) {
  if (picker)
    if (auto nav = picker->navigationController()) nav->popViewController(true);
}

// Closes the picker first, whatever the photos turn out to be. Missing assets and pictures that
// come out empty after scaling are dropped; if none is left, the option keeps the picture it had.
void MicroBlogStartVoteInputContentCell::didSelectAssets(QYVImagePickerController* picker,
                                                         QYVAssetList& assets, bool) {
  if (picker)
    if (auto nav = picker->navigationController()) nav->popViewController(true);
  std::vector<plat::Image> kept;
  for (const auto& asset : assets) {
    if (!asset) continue;
    const auto& representation = asset->defaultRepresentation();
    // From kLargePhotoBytes up, the screen-sized rendering is taken in place of the full
    // resolution one, which is much larger in memory.
    plat::Image image = representation.size() >= kLargePhotoBytes
                            ? representation.fullScreenImage()
                            : representation.fullResolutionImage().withScale(representation.scale());
    auto scaled = zxu_scaleImageForScenes(image, kPhotoScene);
    if (!scaled.isEmpty()) kept.push_back(std::move(scaled));
  }
  if (kept.empty()) return;
  // The option may have gone from the list while the picker was open; the photo is then discarded.
  if (auto* option = item()) {
    option->image = std::make_shared<const plat::Image>(kept.front());
    showPicture();
  }
}

void MicroBlogStartVoteInputContentCell::layoutSubviews() {
  const auto b = bounds().size;
  imageButton_->setFrame({{17, (b.height - 63) / 2}, {63, 63}});
  deteleButton_->setFrame({{b.width - 10 - 30, (b.height - 30) / 2}, {30, 30}});
  const double left = textFeildLeftConstraint();
  // At width 320 the delete button starts at 280. With a left edge of 90 the field is 320 - 40 -
  // 10 - 90 = 180 wide and ends at 270, 10 short of the button.
  textFeild_->setFrame({{left, (b.height - 50) / 2}, {std::max(0.0, b.width - 40 - 10 - left), 50}});
  separator_->setFrame({{15, b.height - 0.5}, {std::max(0.0, b.width - 15), 0.5}});
}

// Each row copies the blocks and the picture setting held at this moment, so set the blocks before
// the list, or call updateView() afterwards.
void MicroBlogStartVoteOptionView::setVoteItemArray(MicroblogVoteItemList list) {
  voteItemArray_ = std::move(list);
  for (const auto& row : rows_)
    row->removeFromSuperview();
  rows_.clear();
  while (!subviews().empty()) {
    // A reference of its own keeps the view alive while it is taken out of the very list back()
    // looks into.
    const plat::ViewPtr last = subviews().back();
    last->removeFromSuperview();
  }
  const std::size_t count = voteItemArray_ ? voteItemArray_->size() : 0;
  const std::string format = MicroBlogComponentHelper::localizedString(kPlaceholderKey);
  for (std::size_t i = 0; i < count; ++i) {
    auto row = std::make_shared<MicroBlogStartVoteInputContentCell>();
    row->setItem(voteItemArray_, i);
    row->setPlaceholder(plat::formatText(format, {std::to_string(i + 1)}));
    // Two options show no delete button and three show one on every row, so deleting by button
    // stops at two.
    row->setDeleteButtonHidden(count < 3);
    row->deleteVoteItemBlock = deleteVoteItemBlock;
    row->getNavigationControllerBlock = getNavigationControllerBlock;
    row->setHideImageView(hideImageView_);
    addSubview(row);
    rows_.push_back(row);
  }
  setNeedsLayout();
}

void MicroBlogStartVoteOptionView::setHideImageView(bool hidden) {
  hideImageView_ = hidden;
  updateView();
}

void MicroBlogStartVoteOptionView::updateView() {
  setVoteItemArray(voteItemArray_);
}

void MicroBlogStartVoteOptionView::layoutSubviews() {
  const double w = bounds().size.width;
  for (std::size_t i = 0; i < rows_.size(); ++i)
    rows_[i]->setFrame({{0, MicroBlogStartVoteInputContentCell::kRowHeight * static_cast<double>(i)},
                        {w, MicroBlogStartVoteInputContentCell::kRowHeight}});
}
