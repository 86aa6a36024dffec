/*
 * Shows one of three looks in the last row: the loading group, the hint, or an empty band.
 * initSubViews creates the views that setLoadingState and layoutSubviews dereference, so it must
 * come first; spinner and loading text are delegated to CommonSearchLoadingIndicator.
 */
#include "im/ui/search/CommonSearch/View/CommonSearchFooterCell.h"

#include "im/ui/search/CommonSearch/View/CommonSearchLoadingIndicator.h"
#include "im/ui/shell/IMBundleManager.h"
#include "uikit/QYVHexColors.h"

void CommonSearchFooterCell::initSubViews() {
  JWBaseTableViewCell::initSubViews();
  setSelectionStyle(SelectionStyle::None);
  // Fills both member pointers through reference parameters.
  CommonSearchLoadingIndicator::addTo(*contentView(), loadingView_, loadingLabel_);
  hintLabel_ = std::make_shared<plat::Label>();
  hintLabel_->setFont(plat::Font::systemFont(14));
  hintLabel_->setTextAlignment(plat::TextAlignment::Center);
  hintLabel_->setTextColor(qyv_colorWithHexString("333333").value_or(plat::Color::blackColor()));
  hintLabel_->setText(IMBundleManager::localizedText("IMCommonSearch_Aggregate_No_More_Title"));
  contentView()->addSubview(hintLabel_);
}

// hasData counts only once loading is over: with it the hint appears, without it the row stays
// blank.
void CommonSearchFooterCell::setLoadingState(bool loading, bool hasData) {
  CommonSearchLoadingIndicator::setLoading(*loadingView_, *loadingLabel_, loading);
  if (loading) {
    hintLabel_->setHidden(true);
    contentView()->setBackgroundColor(IMBundleManager::colorWithKey("color_7"));
  } else {
    hintLabel_->setHidden(!hasData);
    contentView()->setBackgroundColor(qyv_colorWithHexString("f5f5f5").value_or(plat::Color::whiteColor()));
  }
}

void CommonSearchFooterCell::layoutSubviews() {
  JWBaseTableViewCell::layoutSubviews();
  CommonSearchLoadingIndicator::layout(*contentView(), *loadingView_, *loadingLabel_);
  hintLabel_->setFrame(contentView()->bounds());
}
