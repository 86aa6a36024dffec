/*
 * Shows a person whose name arrives through a callback and whose check box mirrors the model's
 * status. A tap on the box only calls the owner's handler; the picture changes when the model's
 * selectedStatus does, through the observation made in setViewModel. Cells are reused, so each
 * binding resets the name and drops the former row's observations.
 */
#include "im/ui/search/CommonSelect/View/IMCommonSelectUserCell.h"

#include "im/ui/common/CircleAvatarView.h"
#include "im/ui/component/IMSComponentSDK.h"
#include "im/ui/search/CallbackCopy.h"
#include "im/ui/shell/IMBundleManager.h"

void IMCommonSelectUserCell::initSubViews() {
  IMCommonSelectAvatarCell::initSubViews();
  const std::weak_ptr<IMCommonSelectUserCell> weak =
      std::static_pointer_cast<IMCommonSelectUserCell>(shared_from_this());
  rightCheckBoxButton_ = plat::Button::withType(plat::Button::Type::Custom);
  rightCheckBoxButton_->setHidden(true);
  // Gives the button its images before a model is bound.
  showStatus(IMCommonSelectUserCellViewModel::kNotSelected);
  // Captured weakly, since the cell owns the button and the button holds this closure.
  rightCheckBoxButton_->addTarget(
      [weak](plat::Control&) {
        const auto self = weak.lock();
        if (self) callCopy(self->onRightCheckBoxButtonClick_, *self);
      },
      plat::kTouchUpInside);
  contentView()->addSubview(rightCheckBoxButton_);
}

void IMCommonSelectUserCell::setViewModel(std::shared_ptr<IMCommonSelectUserCellViewModel> viewModel) {
  viewModel_ = std::move(viewModel);
  // Must precede the observe call below: bindRow clears every observation of the cell, the status
  // one included.
  bindRow(viewModel_);
  // Cleared before the name is asked for, so the former person's name is not shown while waiting
  // and an answer given at once is not erased.
  titleLabel()->setText("");
  rightCheckBoxButton_->setHidden(!viewModel_ || !viewModel_->isMultiSelect);
  if (!viewModel_) return;
  avatar()->setImageWithUid(viewModel_->uid);
  const std::weak_ptr<IMCommonSelectUserCell> weak =
      std::static_pointer_cast<IMCommonSelectUserCell>(shared_from_this());
  // Identifies the row that asked. If the cell goes from user A to user B before A's name comes,
  // the models differ and the name is ignored; the null test matters because an expired model
  // would otherwise equal an unbound cell's null.
  const std::weak_ptr<IMCommonSelectUserCellViewModel> shown = viewModel_;
  IMSComponentSDK::shared()->userDisplayName(viewModel_->uid, [weak, shown](const std::string& name) {
    const auto self = weak.lock();
    // A name that comes after the cell moved on to another row is dropped.
    if (self && self->viewModel_ && self->viewModel_ == shown.lock()) {
      self->titleLabel()->setText(name);
      self->setNeedsLayout();
    }
  });
  // The observation reports later changes only, so the current status is drawn here.
  showStatus(viewModel_->selectedStatus());
  observations().observe(viewModel_, IMCommonSelectUserCellViewModel::kSelectedStatusKey, plat::kObserveNew,
                         [weak](const plat::KeyValueChange& change) {
                           if (const auto self = weak.lock())
                             self->showStatus(change.newValue.longLongValue());
                         });
  setNeedsLayout();
}

// Used for the first drawing and for each observed change.
void IMCommonSelectUserCell::showStatus(long status) {
  switch (status) {
    case IMCommonSelectUserCellViewModel::kSelectedFixed:
      rightCheckBoxButton_->setImage(IMBundleManager::imageNamed("checkbox_on_gray.png"), plat::kStateNormal);
      rightCheckBoxButton_->setImage(IMBundleManager::imageNamed("checkbox_on_gray.png"),
                                     plat::kStateHighlighted);
      break;
    case IMCommonSelectUserCellViewModel::kSelected:
      rightCheckBoxButton_->setImage(IMBundleManager::imageNamed("chat_chatlist_addfriend_icon_chose.png"),
                                     plat::kStateNormal);
      break;
    case IMCommonSelectUserCellViewModel::kNotSelected:
      rightCheckBoxButton_->setImage(IMBundleManager::imageNamed("checkbox_off.png"), plat::kStateNormal);
      rightCheckBoxButton_->setImage(IMBundleManager::imageNamed("checkbox_off_selected.png"),
                                     plat::kStateHighlighted);
      break;
    // An unknown status leaves the images as they are.
    default:
      break;
  }
}

void IMCommonSelectUserCell::layoutSubviews() {
  IMCommonSelectAvatarCell::layoutSubviews();
  const plat::Rect bounds = contentView()->bounds();
  // Set in from the right edge by the margin: at 320 by 56 the box starts at x = 320 - 10 - 23 =
  // 287 and y = 16.5.
  rightCheckBoxButton_->setFrame(
      {{bounds.width() - kMargin - kCheckBoxSide, (bounds.height() - kCheckBoxSide) / 2},
       {kCheckBoxSide, kCheckBoxSide}});
}
