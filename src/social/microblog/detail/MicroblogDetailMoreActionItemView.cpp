/*
 * Shows an icon button with a caption, both looked up by kind in a fixed table, and hands taps to
 * a callback. The owner calls drawActionItemViewWithType to choose the kind and sets
 * clickActionIcon; a tap passes the stored kind back through it.
 */
#include "social/microblog/detail/MicroblogDetailMoreActionItemView.h"

#include "social/microblog/detail/MicroblogDetailSkin.h"

namespace {

struct Kind {
  const char* normal;
  const char* pressed;
  const char* title;
};

// The position in this table is the kind, so reordering or inserting rows changes what each number
// shows while callers still use the old numbers.
constexpr Kind kKinds[] = {
    {"general_weibo_button_collect_normal", "general_weibo_button_collect_pressed",
     "MicroblogDetailMoreActionItemView_Collect"},
    {"general_weibo_button_delete_normal", "general_weibo_button_delete_pressed",
     "MicroBlogDetailViewController.showCommentMenu3"},
    {"general_weibo_button_report_normal", "general_weibo_button_report_pressed",
     "MicroBlogEditDecorator.reportTitle"},
    {"general_weibo_button_focus_normal", "general_weibo_button_focus_pressed",
     "MicroblogPersonHomeViewController.relationStr2"},
    {"general_web_icon_share_normal", "general_web_icon_share_pressed",
     "MicroBlogDetailViewController.showForwardMenu2"},
};

}  // namespace

MicroblogDetailMoreActionItemView::MicroblogDetailMoreActionItemView(plat::Rect frame) : plat::View(frame) {
  initSubViews();
}

void MicroblogDetailMoreActionItemView::initSubViews() {
  setBackgroundColor(plat::Color::clearColor());
  iconButton_ = std::make_shared<plat::Button>();
  iconButton_->setBackgroundColor(plat::Color::clearColor());
  iconButton_->setUserInteractionEnabled(true);
  // Goes through the method, so the callback is looked up at the time of the tap and may be set or
  // replaced after construction.
  iconButton_->addTarget([this](plat::Control&) { onClickIconImageView(); }, plat::kTouchUpInside);
  addSubview(iconButton_);
  titleLabel_ = std::make_shared<plat::Label>();
  titleLabel_->setBackgroundColor(plat::Color::clearColor());
  titleLabel_->setFont(mb_detail::font("character_6", 12));
  titleLabel_->setTextColor(mb_detail::color("color_2", plat::Color::darkGrayColor()));
  titleLabel_->setTextAlignment(plat::TextAlignment::Center);
  addSubview(titleLabel_);
  setNeedsLayout();
}

// The icon is fixed to the top and the title to the bottom. In a 50 by 80 item the icon covers 0
// to 52 and the title 60 to 80, which leaves 8 points between them.
void MicroblogDetailMoreActionItemView::layoutSubviews() {
  const auto size = bounds().size;
  iconButton_->setFrame({0, 0, size.width, kIconHeight});
  titleLabel_->setFrame({0, size.height - kTitleHeight, size.width, kTitleHeight});
}

void MicroblogDetailMoreActionItemView::drawActionItemViewWithType(std::uint64_t kind) {
  // Stored before the range check, so actionType and a tap report even a kind outside the table.
  actionType_ = kind;
  // The table has five rows, so 5 and above return here, with the icon and title left as they
  // were.
  if (kind >= std::size(kKinds)) return;
  const auto& entry = kKinds[kind];
  iconButton_->setBackgroundImage(mb_detail::image(entry.normal), plat::kStateNormal);
  iconButton_->setBackgroundImage(mb_detail::image(entry.pressed), plat::kStateHighlighted);
  titleLabel_->setText(mb_detail::text(entry.title));
}

void MicroblogDetailMoreActionItemView::onClickIconImageView() {
  // The check matters because calling an empty std::function throws.
  if (clickActionIcon) clickActionIcon(actionType_);
}
