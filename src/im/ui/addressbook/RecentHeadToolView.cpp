/*
 * Builds a tappable view from an image and a title and runs a block when a touch ends inside it.
 * create lays everything out once from the frame's width and keeps both looks; the touch handlers
 * switch between them through showHighlighted. The views exist only after create, so an object
 * made with the constructor alone must not receive touches.
 */
#include "im/ui/addressbook/RecentHeadToolView.h"

#include "platform/ui/Font.h"
#include "platform/ui/Touch.h"

std::shared_ptr<RecentHeadToolView> RecentHeadToolView::create(
    plat::Rect frame, plat::Image image, plat::Image highlightImage, const std::string& title,
    plat::Color titleColor, plat::Color titleHighlightColor, std::function<void()> block) {
  auto view = std::make_shared<RecentHeadToolView>(frame);
  view->image_ = std::move(image);
  view->highlightImage_ = std::move(highlightImage);
  view->titleColor_ = titleColor;
  view->titleHighlightColor_ = titleHighlightColor;
  view->block_ = std::move(block);
  const double width = frame.width();
  view->imageView_ = std::make_shared<plat::ImageView>(plat::Rect{{0, 0}, {width, width}});
  view->imageView_->setImage(view->image_);
  view->addSubview(view->imageView_);
  view->titleLabel_ = std::make_shared<plat::Label>();
  view->titleLabel_->setFont(plat::Font::systemFont(14));
  view->titleLabel_->setTextAlignment(plat::TextAlignment::Center);
  view->titleLabel_->setText(title);
  view->titleLabel_->setTextColor(titleColor);
  // The very wide limit lets the title be measured on one line without wrapping.
  const double lineHeight = getSystemFontLineHeight(14);
  const double textWidth = view->titleLabel_->sizeThatFits({1e6, lineHeight}).width;
  // Centres the title right under the square image. With a width of 60 and a text of 28, x is 16
  // and y is 60; a text of 80 gives x -10 and sticks out equally on both sides.
  view->titleLabel_->setFrame({{(width - textWidth) / 2, width}, {textWidth, lineHeight}});
  view->addSubview(view->titleLabel_);
  return view;
}

double RecentHeadToolView::getSystemFontLineHeight(double pointSize) {
  return plat::Font::systemFont(pointSize).lineHeight();
}

void RecentHeadToolView::showHighlighted(bool highlighted) {
  imageView_->setImage(highlighted ? highlightImage_ : image_);
  titleLabel_->setTextColor(highlighted ? titleHighlightColor_ : titleColor_);
}

void RecentHeadToolView::touchesBegan(const plat::TouchSet&, const plat::Event&) {
  showHighlighted(true);
}

void RecentHeadToolView::touchesEnded(const plat::TouchSet& touches, const plat::Event&) {
  // The normal look comes back first, whether or not the touch ended inside.
  showHighlighted(false);
  if (touches.empty() || !bounds().contains(touches.front()->locationInView(this))) return;
  // Runs last, so nothing here uses the view after the block, which may remove it.
  if (block_) block_();
}

void RecentHeadToolView::touchesCancelled(const plat::TouchSet&, const plat::Event&) {
  showHighlighted(false);
}
