/*
 * Makes a section footer transparent by clearing its content view and placing a clear view of its
 * own beneath the other subviews.
 */
#include "im/ui/search/CommonSearch/View/CommonSearchSectionFooterView.h"

CommonSearchSectionFooterView::CommonSearchSectionFooterView(std::string reuseIdentifier)
    : plat::TableViewHeaderFooterView(std::move(reuseIdentifier)) {
  contentView()->setBackgroundColor(plat::Color::clearColor());
  backgroundView_ = std::make_shared<plat::View>();
  backgroundView_->setBackgroundColor(plat::Color::clearColor());
  insertSubview(backgroundView_, 0);
}
