/*
 * Fills a two-line row from an official account. The base layout places the avatar and a centred
 * title; this class then moves the title up and hangs the introduction under it, so both lines
 * share a left edge.
 */
#include "im/ui/search/CommonSelect/View/IMCommonSelectPublicAccountCell.h"

#include <algorithm>

#include "im/ui/common/CircleAvatarView.h"
#include "im/ui/shell/IMBundleManager.h"

void IMCommonSelectPublicAccountCell::initSubViews() {
  IMCommonSelectAvatarCell::initSubViews();
  contentLabel_ = std::make_shared<plat::Label>();
  contentLabel_->setFont(IMBundleManager::fontWithKey("character_5"));
  contentLabel_->setTextColor(IMBundleManager::colorWithKey("color_4"));
  contentView()->addSubview(contentLabel_);
}

void IMCommonSelectPublicAccountCell::setViewModel(
    std::shared_ptr<IMCommonSelectPublicAccountCellViewModel> viewModel) {
  viewModel_ = std::move(viewModel);
  bindRow(viewModel_);
  if (viewModel_) avatar()->setOfficialAccountAvatarWith(viewModel_->officialAccount, kAvatarPixels);
  // Both texts are emptied for a null model, so a reused cell does not show the former account's
  // words.
  titleLabel()->setText(viewModel_ ? viewModel_->officialAccount.name : "");
  contentLabel_->setText(viewModel_ ? viewModel_->officialAccount.content : "");
  setNeedsLayout();
}

void IMCommonSelectPublicAccountCell::layoutSubviews() {
  IMCommonSelectAvatarCell::layoutSubviews();
  const plat::Rect bounds = contentView()->bounds();
  plat::Rect title = titleLabel()->frame();
  // Only y changes; the x and the clipped width from the base stay. A title 16 points high ends at
  // 26.5, and the introduction then starts at 33.
  title.origin.y = kTitleTop;
  titleLabel()->setFrame(title);
  const plat::Size content = contentLabel_->sizeThatFits({});
  // Limited like the title, with the same right margin, but measured on its own text.
  const double width = std::max(0.0, std::min(content.width, bounds.width() - title.x() - kMargin));
  contentLabel_->setFrame({{title.x(), title.maxY() + kContentGap}, {width, content.height}});
}
