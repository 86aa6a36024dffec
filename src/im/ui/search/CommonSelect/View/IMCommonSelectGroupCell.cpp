/*
 * Adds an organisation icon to the shared row and makes room for it. The model's isDept drives
 * both the icon's visibility, set on binding, and the title's left edge, read by the base layout
 * through titleX, so binding ends by asking for a new layout.
 */
#include "im/ui/search/CommonSelect/View/IMCommonSelectGroupCell.h"

#include "im/sdk/contacts/IMSGroupObject.h"
#include "im/ui/common/CircleAvatarView.h"
#include "im/ui/shell/IMBundleManager.h"

void IMCommonSelectGroupCell::initSubViews() {
  IMCommonSelectAvatarCell::initSubViews();
  deptGroupIcon_ = std::make_shared<plat::ImageView>();
  deptGroupIcon_->setImage(IMBundleManager::imageNamed(kDeptIconName));
  // Stays hidden until a department group is bound.
  deptGroupIcon_->setHidden(true);
  contentView()->addSubview(deptGroupIcon_);
}

void IMCommonSelectGroupCell::setViewModel(std::shared_ptr<IMCommonSelectGroupCellViewModel> viewModel) {
  viewModel_ = std::move(viewModel);
  bindRow(viewModel_);
  if (viewModel_) {
    avatar()->setGrpAvatarWith(IMSGroupObject::init(viewModel_->groupInfo));
    titleLabel()->setText(viewModel_->groupInfo.name);
  } else {
    titleLabel()->setText("");
  }
  deptGroupIcon_->setHidden(!viewModel_ || !viewModel_->isDept);
  setNeedsLayout();
}

// A department title starts at 10 + 40 + 33 = 83, any other at 60. The icon spans 60 to 77, which
// leaves 6 points before the name.
double IMCommonSelectGroupCell::titleX() const {
  const double afterAvatar = kMargin + kAvatarSide;
  return afterAvatar + (viewModel_ && viewModel_->isDept ? kDeptTitleOffset : kMargin);
}

void IMCommonSelectGroupCell::layoutSubviews() {
  IMCommonSelectAvatarCell::layoutSubviews();
  // The base layout has to run first, as the icon is placed from the avatar's new frame.
  const plat::Rect avatarFrame = avatar()->frame();
  deptGroupIcon_->setFrame({{avatarFrame.maxX() + kMargin, avatarFrame.midY() - kDeptIconSide / 2},
                            {kDeptIconSide, kDeptIconSide}});
}
