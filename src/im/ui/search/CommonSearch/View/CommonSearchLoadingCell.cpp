#include "im/ui/search/CommonSearch/View/CommonSearchLoadingCell.h"

#include <algorithm>

#include "im/ui/shell/IMBundleManager.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextMetrics.h"

namespace {
constexpr double kLabelHeight = 30;
constexpr double kIndicatorSide = 20;
constexpr double kGap = 5;
}  // namespace

void CommonSearchLoadingCell::initSubViews() {
  JWBaseTableViewCell::initSubViews();
  setSelectionStyle(SelectionStyle::None);
  loadingView_ = std::make_shared<plat::ActivityIndicatorView>(plat::ActivityIndicatorView::Style::Gray);
  loadingView_->setHidesWhenStopped(false);
  loadingView_->startAnimating();
  loadingView_->setHidden(false);
  contentView()->addSubview(loadingView_);
  loadingLabel_ = std::make_shared<plat::Label>();
  loadingLabel_->setFont(plat::Font::systemFont(14));
  loadingLabel_->setTextAlignment(plat::TextAlignment::Center);
  loadingLabel_->setText(IMBundleManager::localizedText("CommonSearchComponent_Loading"));
  contentView()->addSubview(loadingLabel_);
}

void CommonSearchLoadingCell::setLoadingState(bool loading) {
  if (loading) {
    loadingView_->startAnimating();
    loadingView_->setHidden(false);
    loadingLabel_->setHidden(false);
    contentView()->setBackgroundColor(IMBundleManager::colorWithKey("color_7"));
  } else {
    loadingLabel_->setHidden(true);
    loadingView_->stopAnimating();
    loadingView_->setHidden(true);
    contentView()->setBackgroundColor(IMBundleManager::colorWithKey("color_10"));
  }
}

void CommonSearchLoadingCell::layoutSubviews() {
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
}
