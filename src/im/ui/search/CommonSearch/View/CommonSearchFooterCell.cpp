#include "im/ui/search/CommonSearch/View/CommonSearchFooterCell.h"

#include <algorithm>

#include "im/ui/shell/IMBundleManager.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextMetrics.h"
#include "uikit/QYVHexColors.h"

namespace {
constexpr double kLabelHeight = 30;
constexpr double kIndicatorSide = 20;
constexpr double kGap = 5;
}  // namespace

void CommonSearchFooterCell::initSubViews() {
  JWBaseTableViewCell::initSubViews();
  setSelectionStyle(SelectionStyle::None);
  loadingView_ = std::make_shared<plat::ActivityIndicatorView>(plat::ActivityIndicatorView::Style::Gray);
  loadingView_->setHidesWhenStopped(false);
  loadingView_->startAnimating();
  contentView()->addSubview(loadingView_);
  loadingLabel_ = std::make_shared<plat::Label>();
  loadingLabel_->setFont(plat::Font::systemFont(14));
  loadingLabel_->setTextAlignment(plat::TextAlignment::Center);
  loadingLabel_->setText(IMBundleManager::localizedText("CommonSearchComponent_Loading"));
  contentView()->addSubview(loadingLabel_);
  hintLabel_ = std::make_shared<plat::Label>();
  hintLabel_->setFont(plat::Font::systemFont(14));
  hintLabel_->setTextAlignment(plat::TextAlignment::Center);
  hintLabel_->setTextColor(qyv_colorWithHexString("333333").value_or(plat::Color::blackColor()));
  hintLabel_->setText(IMBundleManager::localizedText("IMCommonSearch_Aggregate_No_More_Title"));
  contentView()->addSubview(hintLabel_);
}

void CommonSearchFooterCell::setLoadingState(bool loading, bool hasData) {
  if (loading) {
    loadingView_->startAnimating();
    loadingView_->setHidden(false);
    loadingLabel_->setHidden(false);
    hintLabel_->setHidden(true);
    contentView()->setBackgroundColor(IMBundleManager::colorWithKey("color_7"));
  } else {
    loadingLabel_->setHidden(true);
    loadingView_->stopAnimating();
    loadingView_->setHidden(true);
    hintLabel_->setHidden(!hasData);
    contentView()->setBackgroundColor(qyv_colorWithHexString("f5f5f5").value_or(plat::Color::whiteColor()));
  }
}

void CommonSearchFooterCell::layoutSubviews() {
  JWBaseTableViewCell::layoutSubviews();
  const plat::Rect bounds = contentView()->bounds();
  const double midY = bounds.height() / 2;
  // The spinner, a gap and the text stand centred as one group on the screen.
  const double textWidth =
      std::min(plat::TextMetrics::width(loadingLabel_->text(), loadingLabel_->font()), bounds.width());
  const double margin = (plat::Screen::main().bounds().width() - textWidth - kIndicatorSide - kGap) / 2;
  const double labelX = bounds.width() - margin - textWidth;
  loadingLabel_->setFrame({{labelX, midY - kLabelHeight / 2}, {textWidth, kLabelHeight}});
  loadingView_->setFrame(
      {{labelX - kGap - kIndicatorSide, midY - kIndicatorSide / 2}, {kIndicatorSide, kIndicatorSide}});
  hintLabel_->setFrame(bounds);
}
