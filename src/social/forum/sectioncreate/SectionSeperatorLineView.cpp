/*
 * Builds a title view with a line image on each side of a centred label. The factory creates the
 * three subviews, and the layout pass places them again from the current bounds and the measured
 * title, so a new title or size moves both halves of the line.
 */
#include "social/forum/sectioncreate/SectionSeperatorLineView.h"

#include <algorithm>

#include "platform/ui/Font.h"
#include "platform/ui/TextMetrics.h"
#include "social/forum/common/ForumComponentHelper.h"

std::shared_ptr<SectionSeperatorLineView> SectionSeperatorLineView::create(plat::Rect frame,
                                                                           const std::string& title) {
  auto view = std::make_shared<SectionSeperatorLineView>(frame);
  view->setBackgroundColor(plat::Color::clearColor());
  view->lineView_ = std::make_shared<plat::ImageView>(plat::Rect{0, frame.height() / 2, frame.width(), 1});
  view->lineView_->setImage(ForumComponentHelper::imageNamed(kLineImage));
  view->addSubview(view->lineView_);
  view->lineAfterTitle_ = std::make_shared<plat::ImageView>();
  view->lineAfterTitle_->setImage(ForumComponentHelper::imageNamed(kLineImage));
  view->addSubview(view->lineAfterTitle_);
  view->titleLabel_ = std::make_shared<plat::Label>(plat::Rect{0, 10, frame.width(), 14});
  view->titleLabel_->setFont(plat::Font::systemFont(12));
  if (const auto color = ForumComponentHelper::colorWithKey(kTitleColorKey))
    view->titleLabel_->setTextColor(*color);
  view->titleLabel_->setTextAlignment(plat::TextAlignment::Center);
  view->titleLabel_->setText(title);
  view->addSubview(view->titleLabel_);
  // Gives both line images their real frames; until here the right one has none. The pass
  // dereferences all three subviews, so it must follow their creation.
  view->layoutSubviews();
  return view;
}

void SectionSeperatorLineView::setTitleLabelText(const std::string& title) {
  titleLabel_->setText(title);
  setNeedsLayout();
}

void SectionSeperatorLineView::layoutSubviews() {
  plat::View::layoutSubviews();
  const plat::Rect b = bounds();
  titleLabel_->setFrame({0, 10, b.width(), 14});
  // The line stops short of the title on both sides, so it never runs through the text.
  const std::string& title = titleLabel_->text();
  const double text =
      title.empty() ? 0 : plat::TextMetrics::width(title, titleLabel_->font()) + 2 * kTitleGap;
  // At width 320 with a 40-point title, text is 56 and each side 132, leaving 132 to 188 clear. An
  // empty title gives two halves of 160 that meet; a title wider than the view gives 0, not a
  // negative width.
  const double side = std::max(0.0, (b.width() - text) / 2);
  lineView_->setFrame({0, b.height() / 2, side, 1});
  lineAfterTitle_->setFrame({b.width() - side, b.height() / 2, side, 1});
}
