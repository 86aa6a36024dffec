/*
 * Measures, builds, fills and lays out one row of the detail page. The same set of subviews serves
 * every kind of row, and the view model decides which of them show. The subviews have to exist
 * before a view model is set, and a turn of the switch goes back out through the block in that
 * model.
 */
#include "im/ui/publicaccount/PublicAccountDetailCell.h"

#include <cmath>

#include "im/ui/shell/IMBundleManager.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextMetrics.h"

// The text is measured at the width layoutSubviews gives it in a row as wide as the screen, 10
// free on each side. A text 50.1 high is rounded up to 51 and gives a row of 77. An empty
// description gets the plain 44.
double PublicAccountDetailCell::cellHeightForViewModel(const PublicAccountDetailCellViewModel& viewModel) {
  if (viewModel.descLabelText.empty()) return 44;
  const double width = plat::Screen::main().bounds().width() - 20;
  const plat::Size size =
      plat::TextMetrics::boundingSize(viewModel.descLabelText, plat::Font::systemFont(14), width);
  return std::ceil(size.height) + 26;
}

// setViewModel and layoutSubviews use these views without a check, so this has to run before
// either.
void PublicAccountDetailCell::initSubViews() {
  contentView()->setBackgroundColor(IMBundleManager::colorWithKey("color_7"));
  setSelectionStyle(SelectionStyle::None);
  leftLabel_ = std::make_shared<plat::Label>();
  leftLabel_->setTextColor(IMBundleManager::colorWithKey("color_1"));
  leftLabel_->setFont(IMBundleManager::fontWithKey("character_4"));
  contentView()->addSubview(leftLabel_);
  descLabel_ = std::make_shared<plat::Label>();
  descLabel_->setTextColor(IMBundleManager::colorWithKey("color_2"));
  descLabel_->setFont(IMBundleManager::fontWithKey("character_5"));
  // Zero means no limit on the number of lines.
  descLabel_->setNumberOfLines(0);
  contentView()->addSubview(descLabel_);
  switchButton_ = std::make_shared<plat::Switch>(plat::Rect{{0, 0}, {51, 31}});
  switchButton_->setOnTintColor(IMBundleManager::colorWithKey("color_14"));
  // The switch belongs to the cell and keeps the closure, so a strong pointer would keep the cell
  // alive forever.
  std::weak_ptr<PublicAccountDetailCell> weak =
      std::static_pointer_cast<PublicAccountDetailCell>(shared_from_this());
  switchButton_->addTarget(
      [weak](plat::Control&) {
        if (const auto self = weak.lock()) self->switchButtonChange();
      },
      plat::kValueChanged);
  contentView()->addSubview(switchButton_);
  rightArrowImageView_ = std::make_shared<plat::ImageView>(plat::Rect{{0, 0}, {8, 14}});
  rightArrowImageView_->setImage(IMBundleManager::imageNamed("general_arrow_right_icon_normal.png"));
  contentView()->addSubview(rightArrowImageView_);
  lineView_ = std::make_shared<plat::View>();
  lineView_->setBackgroundColor(IMBundleManager::colorWithKey("color_8"));
  contentView()->addSubview(lineView_);
}

void PublicAccountDetailCell::setViewModel(PublicAccountDetailCellViewModel viewModel) {
  // Stored first because layoutSubviews and switchButtonChange read it later. Every flag and text
  // is then applied, shown or not, so a reused row keeps nothing of its last model.
  viewModel_ = std::move(viewModel);
  switchButton_->setHidden(!viewModel_.isShowSwitch);
  rightArrowImageView_->setHidden(!viewModel_.isShowRightArrow);
  lineView_->setHidden(!viewModel_.isShowLineView);
  leftLabel_->setHidden(!viewModel_.isShowLeftLabel);
  descLabel_->setHidden(!viewModel_.isShowDescLabel);
  switchButton_->setOn(viewModel_.isSwichtOn);
  descLabel_->setText(viewModel_.descLabelText);
  leftLabel_->setText(viewModel_.leftLabelText);
  setNeedsLayout();
}

void PublicAccountDetailCell::switchButtonChange() {
  // Rows without a switch carry an empty block, and calling an empty std::function would throw.
  if (viewModel_.switchChangeBlock) viewModel_.switchChangeBlock(switchButton_->isOn());
}

void PublicAccountDetailCell::layoutSubviews() {
  JWBaseTableViewCell::layoutSubviews();
  const plat::Rect b = contentView()->bounds();
  switchButton_->setFrame({{b.width() - 10 - 51, (b.height() - 31) / 2}, {51, 31}});
  rightArrowImageView_->setFrame({{b.width() - 10 - 8, (b.height() - 14) / 2}, {8, 14}});
  // The left text may run up to the switch, the arrow or the edge, whichever shows.
  const double right = viewModel_.isShowSwitch ? 71 : viewModel_.isShowRightArrow ? 28 : 10;
  const double leftHeight = leftLabel_->font().lineHeight();
  // The switch takes 10 + 51 + 10 = 71 from the right and the arrow 10 + 8 + 10 = 28. In a row 320
  // wide the text thus gets 239 beside a switch, 282 beside an arrow and 300 alone.
  leftLabel_->setFrame(
      {{10, (b.height() - leftHeight) / 2}, {std::max(0.0, b.width() - 10 - right), leftHeight}});
  // The 13 above and 13 below are the 26 that cellHeightForViewModel adds to the text's height;
  // change them together.
  descLabel_->setFrame({{10, 13}, {std::max(0.0, b.width() - 20), std::max(0.0, b.height() - 26)}});
  // One pixel of the screen: 0.5 at a scale of 2.
  const double hairline = 1 / plat::Screen::main().scale();
  lineView_->setFrame({{0, bounds().height() - hairline}, {bounds().width(), hairline}});
}
