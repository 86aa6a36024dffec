#include "social/forum/sectioncreate/SectionSeperatorLineView.h"

#include "platform/ui/Font.h"
#include "social/forum/common/ForumComponentHelper.h"

std::shared_ptr<SectionSeperatorLineView> SectionSeperatorLineView::create(plat::Rect frame,
                                                                           const std::string& title) {
  auto view = std::make_shared<SectionSeperatorLineView>(frame);
  view->setBackgroundColor(plat::Color::clearColor());
  view->lineView_ = std::make_shared<plat::ImageView>(plat::Rect{0, frame.height() / 2, frame.width(), 1});
  view->lineView_->setImage(ForumComponentHelper::imageNamed(kLineImage));
  view->addSubview(view->lineView_);
  view->titleLabel_ = std::make_shared<plat::Label>(plat::Rect{0, 10, frame.width(), 14});
  view->titleLabel_->setFont(plat::Font::systemFont(12));
  if (const auto color = ForumComponentHelper::colorWithKey(kTitleColorKey))
    view->titleLabel_->setTextColor(*color);
  view->titleLabel_->setTextAlignment(plat::TextAlignment::Center);
  view->titleLabel_->setText(title);
  view->addSubview(view->titleLabel_);
  return view;
}

void SectionSeperatorLineView::setTitleLabelText(const std::string& title) {
  titleLabel_->setText(title);
}

void SectionSeperatorLineView::layoutSubviews() {
  plat::View::layoutSubviews();
  const plat::Rect b = bounds();
  lineView_->setFrame({0, b.height() / 2, b.width(), 1});
  titleLabel_->setFrame({0, 10, b.width(), 14});
}
