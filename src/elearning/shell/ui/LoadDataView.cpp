/*
 * Lays out a spinner and a caption in a centred block and ties the animation to the view's
 * visibility. The constructor does not start the spinner; setHidden(false) does.
 */
#include "elearning/shell/ui/LoadDataView.h"

#include "elearning/shell/ui/ElearningResources.h"
#include "platform/ui/Font.h"

LoadDataView::LoadDataView(plat::Rect frame) : plat::View(frame) {
  const plat::Size size = bounds().size;
  setBackgroundColor(plat::Color::white(242 / 255.0));
  centerView_ = std::make_shared<plat::View>(plat::Rect{{0, 0}, {size.width, 100}});
  centerView_->setCenter({size.width / 2, size.height / 2 - 30});
  centerView_->setBackgroundColor(plat::Color::clearColor());
  addSubview(centerView_);

  indicator_ = std::make_shared<CMActivityIndicatorView>(imageFrombundle("common-loadingBlue"));
  const double indicatorWidth = indicator_->bounds().size.width;
  // The 100-point block has its middle at y = 50. In a 320-point-wide view with a 20-point
  // spinner, the spinner is centred at x = 130 and the caption at x = 180.
  indicator_->setCenter({size.width / 2 - indicatorWidth - 10, 50});
  centerView_->addSubview(indicator_);

  label_ =
      std::make_shared<plat::Label>(plat::Rect{{0, 0}, {size.width, 16}}, localStringByKey("ls_loading"));
  label_->setCenter({size.width / 2 + indicatorWidth, 50});
  label_->setTextColor(plat::Color::white(165 / 255.0));
  label_->setTextAlignment(plat::TextAlignment::Center);
  label_->setFont(plat::Font::systemFont(16));
  label_->setBackgroundColor(plat::Color::clearColor());
  centerView_->addSubview(label_);
}

void LoadDataView::setHidden(bool hidden) {
  if (hidden) {
    indicator_->stopAnimating();
  } else {
    indicator_->startAnimating();
    // Views added to the parent later would otherwise cover this one. Before it has a parent, only
    // the spinner starts.
    if (auto parent = superview())
      parent->bringSubviewToFront(std::static_pointer_cast<plat::View>(shared_from_this()));
  }
  plat::View::setHidden(hidden);
}

void LoadDataView::boundsSizeDidChange(plat::Size oldSize) {
  plat::View::boundsSizeDidChange(oldSize);
  // Moving the block is enough to carry the spinner and caption along, since both are placed
  // inside it.
  if (centerView_) centerView_->setCenter({bounds().size.width / 2, bounds().size.height / 2});
}
