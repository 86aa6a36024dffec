/*
 * Shows a fixed hint, an organisation name that follows the bound model, and an arrow, above a
 * coloured strip at the bottom. Binding and observed changes both go through showName, which
 * rewrites the name and requests a layout, since the label's width depends on its text.
 */
#include "im/ui/search/CommonSearch/View/CommonSearchOrgSwitchCell.h"

#include <algorithm>

#include "im/ui/shell/IMBundleManager.h"
#include "uikit/QYVHexColors.h"

namespace {
constexpr double kMargin = 10;
constexpr double kHintTop = 15;
// Must stay above the 18 points that the arrow and its margin take; 40 leaves 22 points between
// name and arrow.
constexpr double kNameRightRoom = 40;
constexpr double kArrowWidth = 8;
constexpr double kArrowHeight = 14;
constexpr double kFooterHeight = 6;
}  // namespace

void CommonSearchOrgSwitchCell::initSubViews() {
  JWBaseTableViewCell::initSubViews();
  hintLabel_ = std::make_shared<plat::Label>();
  hintLabel_->setTextColor(IMBundleManager::colorWithKey("color_4"));
  hintLabel_->setFont(IMBundleManager::fontWithKey("character_4"));
  hintLabel_->setTextAlignment(plat::TextAlignment::Left);
  hintLabel_->setText(IMBundleManager::localizedText("IMCommonSearch_Current_Organization_Title"));
  contentView()->addSubview(hintLabel_);
  orgLabel_ = std::make_shared<plat::Label>();
  orgLabel_->setTextColor(qyv_colorWithHexString("008fff").value_or(plat::Color::blackColor()));
  orgLabel_->setFont(plat::Font::systemFont(16));
  orgLabel_->setTextAlignment(plat::TextAlignment::Left);
  contentView()->addSubview(orgLabel_);
  rightIcon_ = std::make_shared<plat::ImageView>();
  rightIcon_->setImage(IMBundleManager::imageNamed("general_arrow_right_icon_normal.png"));
  contentView()->addSubview(rightIcon_);
  footerView_ = std::make_shared<plat::View>();
  footerView_->setBackgroundColor(IMBundleManager::colorWithKey("color_10"));
  contentView()->addSubview(footerView_);
  // With no model bound this merely clears the observations; setViewModel registers the real one.
  observeViewModel();
}

void CommonSearchOrgSwitchCell::observeViewModel() {
  observations_.unobserveAll();
  if (!viewModel_) return;
  const std::weak_ptr<CommonSearchOrgSwitchCell> weak =
      std::static_pointer_cast<CommonSearchOrgSwitchCell>(shared_from_this());
  observations_.observe(viewModel_, CommonSearchOrgSwitchCellViewMdoel::kOrgNameKey, plat::kObserveNew,
                        [weak](const plat::KeyValueChange&) {
                          if (const auto self = weak.lock()) self->showName();
                        });
}

void CommonSearchOrgSwitchCell::setViewModel(std::shared_ptr<CommonSearchOrgSwitchCellViewMdoel> viewModel) {
  // Stored first, because both calls below read viewModel_.
  viewModel_ = std::move(viewModel);
  observeViewModel();
  showName();
}

void CommonSearchOrgSwitchCell::showName() {
  // A null model and a model without a name both give an empty label.
  orgLabel_->setText(viewModel_ ? viewModel_->orgName().value_or("") : "");
  setNeedsLayout();
}

void CommonSearchOrgSwitchCell::layoutSubviews() {
  JWBaseTableViewCell::layoutSubviews();
  const plat::Rect bounds = contentView()->bounds();
  const plat::Size hint = hintLabel_->sizeThatFits({});
  hintLabel_->setFrame({{kMargin, kHintTop}, hint});
  // Name and arrow are centred on the hint's middle rather than the row's, which keeps them in
  // line with it above the strip. A 20-point hint gives 25, so the arrow's top is at 18.
  const double hintMidY = kHintTop + hint.height / 2;
  const plat::Size name = orgLabel_->sizeThatFits({});
  const double nameX = hintLabel_->frame().maxX() + kMargin;
  // In a 375-point row with a 70-point hint, nameX is 90 and the limit 375 - 40 - 90 = 245, so a
  // 300-point name is cut to 245. A long hint could turn the limit negative, hence the clamp to 0.
  const double nameWidth = std::max(0.0, std::min(name.width, bounds.width() - kNameRightRoom - nameX));
  orgLabel_->setFrame({{nameX, hintMidY - name.height / 2}, {nameWidth, name.height}});
  rightIcon_->setFrame(
      {{bounds.width() - kMargin - kArrowWidth, hintMidY - kArrowHeight / 2}, {kArrowWidth, kArrowHeight}});
  footerView_->setFrame({{0, bounds.height() - kFooterHeight}, {bounds.width(), kFooterHeight}});
}
