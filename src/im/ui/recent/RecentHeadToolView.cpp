/*
 * Lays out an image above a one-line title and switches both between a normal and a pressed look
 * as touches come and go. initWithFrame does the layout once from the given frame, and
 * fitTitleWithin may later narrow the title. The look after a touch depends on the
 * always-highlight flag, which showPressed itself never changes.
 */
#include "im/ui/recent/RecentHeadToolView.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Font.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/Touch.h"

namespace {
constexpr double kTitleSize = 14;
}

double RecentHeadToolView::getSystemFontLineHeight(double size) {
  return std::ceil(plat::TextMetrics::lineHeight(plat::Font::systemFont(size)));
}

std::shared_ptr<RecentHeadToolView> RecentHeadToolView::initWithFrame(
    plat::Rect frame, plat::Image image, plat::Image highlightImage, const std::string& title,
    plat::Color titleColor, plat::Color titleHighlightColor, Block block) {
  auto view = std::make_shared<RecentHeadToolView>(frame);
  view->block_ = std::move(block);
  view->titleColor_ = titleColor;
  view->titleHighlightColor_ = titleHighlightColor;
  view->setClipsToBounds(false);
  view->setBackgroundColor(plat::Color::clearColor());
  const plat::Font font = plat::Font::systemFont(kTitleSize);
  const double lineHeight = getSystemFontLineHeight(kTitleSize);
  const double titleWidth = std::ceil(plat::TextMetrics::width(title, font));
  const double w = frame.size.width, h = frame.size.height;
  // The title frame is as wide as the text, not the view: in a 60-wide view a 28-wide title starts
  // at x 16, while an 80-wide one starts at -10 and sticks out equally on both sides, since
  // clipping is off.
  view->titleLable_ =
      std::make_shared<plat::Label>(plat::Rect{(w - titleWidth) / 2, h - lineHeight, titleWidth, lineHeight});
  view->titleLable_->setFont(font);
  view->titleLable_->setTextAlignment(plat::TextAlignment::Center);
  view->titleLable_->setBackgroundColor(plat::Color::clearColor());
  view->titleLable_->setTextColor(titleColor);
  view->titleLable_->setText(title);
  view->titleLable_->setUserInteractionEnabled(true);
  view->imageView_ = std::make_shared<plat::ImageView>(plat::Rect{0, 0, w, h - lineHeight});
  view->imageView_->setBackgroundColor(plat::Color::clearColor());
  view->imageView_->setImage(std::move(image));
  view->imageView_->setHighlightedImage(std::move(highlightImage));
  view->imageView_->setUserInteractionEnabled(true);
  view->addSubview(view->titleLable_);
  view->addSubview(view->imageView_);
  return view;
}

void RecentHeadToolView::fitTitleWithin(double width) {
  if (!titleLable_) return;
  // Measures the text afresh, so a later call with a larger width can widen the title again. With
  // bounds 60 wide, a text of 80 and a limit of 56, the label becomes 56 wide at x 2. A negative
  // limit counts as 0.
  const double titleWidth = std::min(
      std::ceil(plat::TextMetrics::width(titleLable_->text(), titleLable_->font())), std::max(0.0, width));
  auto frame = titleLable_->frame();
  frame.origin.x = (bounds().width() - titleWidth) / 2;
  frame.size.width = titleWidth;
  titleLable_->setFrame(frame);
}

void RecentHeadToolView::showPressed(bool pressed) {
  if (imageView_) imageView_->setHighlighted(pressed);
  if (titleLable_) titleLable_->setTextColor(pressed ? titleHighlightColor_ : titleColor_);
}

void RecentHeadToolView::setIsAlwaysHighlight(bool on) {
  isAlwaysHighlight_ = on;
  showPressed(on);
}

void RecentHeadToolView::touchesBegan(const plat::TouchSet& /*touches*/, const plat::Event& /*event*/) {
  showPressed(true);
}

void RecentHeadToolView::touchesEnded(const plat::TouchSet& touches, const plat::Event& /*event*/) {
  // Only the first touch of the set decides; an empty set or a null touch counts as outside.
  const bool inside =
      !touches.empty() && touches.front() && bounds().contains(touches.front()->locationInView(this));
  // The block runs before the look is restored, so a block that calls setIsAlwaysHighlight already
  // decides which look remains.
  if (inside && block_) block_();
  showPressed(isAlwaysHighlight_);
}

void RecentHeadToolView::touchesCancelled(const plat::TouchSet& touches, const plat::Event& event) {
  touchesEnded(touches, event);
}
