/*
 * Hosts the shared loading group in a row of its own, passing its two views to
 * CommonSearchLoadingIndicator for creation, switching and layout; initSubViews must run before
 * the other two methods.
 */
#include "im/ui/search/CommonSearch/View/CommonSearchLoadingCell.h"

#include "im/ui/search/CommonSearch/View/CommonSearchLoadingIndicator.h"
#include "im/ui/shell/IMBundleManager.h"

void CommonSearchLoadingCell::initSubViews() {
  JWBaseTableViewCell::initSubViews();
  setSelectionStyle(SelectionStyle::None);
  CommonSearchLoadingIndicator::addTo(*contentView(), loadingView_, loadingLabel_);
}

void CommonSearchLoadingCell::setLoadingState(bool loading) {
  CommonSearchLoadingIndicator::setLoading(*loadingView_, *loadingLabel_, loading);
  // The background changes with the state, as the row stays in place when its views are hidden.
  contentView()->setBackgroundColor(IMBundleManager::colorWithKey(loading ? "color_7" : "color_10"));
}

void CommonSearchLoadingCell::layoutSubviews() {
  JWBaseTableViewCell::layoutSubviews();
  CommonSearchLoadingIndicator::layout(*contentView(), *loadingView_, *loadingLabel_);
}
