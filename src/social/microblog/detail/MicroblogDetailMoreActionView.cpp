/*
 * Presents a bottom sheet over a dimmed backdrop with one action for a post: delete for the user's
 * own, report otherwise. drawActionViewWithUIMicroblog prepares the item and
 * showInApplicationWindow puts the sheet in a window. A tap goes from the item through
 * onActionButtonWithType, by way of a confirmation for delete, to clickItemWithType, which closes
 * the sheet and calls clickActionItem. Both the drawing and the showing use shared_from_this, so
 * the sheet must be owned by a shared_ptr.
 */
#include "social/microblog/detail/MicroblogDetailMoreActionView.h"

#include "platform/ui/Overlays.h"
#include "platform/ui/Window.h"
#include "social/microblog/common/MicroBlogComponentHelper.h"
#include "social/microblog/common/UIMicroblogInfo.h"
#include "social/microblog/detail/MicroblogDetailSkin.h"

namespace {

constexpr double kNormalLevel = 0;
constexpr double kItemWidth = 50;
constexpr double kItemHeight = 80;

}  // namespace

MicroblogDetailMoreActionView::MicroblogDetailMoreActionView(plat::Rect frame) : plat::View(frame) {
  initSubViews();
}

void MicroblogDetailMoreActionView::initSubViews() {
  setBackgroundColor(plat::Color::clearColor());
  setUserInteractionEnabled(true);
  alphaImageView_ = std::make_shared<plat::ImageView>();
  alphaImageView_->setBackgroundColor(plat::Color::blackColor());
  alphaImageView_->setAlpha(0.5);
  addSubview(alphaImageView_);
  actionView_ = std::make_shared<plat::ImageView>();
  actionView_->setBackgroundColor(mb_detail::color("color_11", plat::Color::whiteColor()));
  actionView_->setUserInteractionEnabled(true);
  addSubview(actionView_);
  const auto hairline = [this] {
    auto line = std::make_shared<plat::ImageView>();
    line->setBackgroundColor(mb_detail::color("color_8", plat::Color::lightGrayColor()));
    actionView_->addSubview(line);
    return line;
  };
  topLineImageView_ = hairline();
  bottomLineImageView_ = hairline();
  cancelButton_ = std::make_shared<plat::Button>();
  cancelButton_->setBackgroundColor(mb_detail::color("color_7", plat::Color::whiteColor()));
  cancelButton_->titleLabel()->setFont(mb_detail::font("character_4", 15));
  cancelButton_->setTitleColor(mb_detail::color("color_1", plat::Color::blackColor()));
  cancelButton_->setTitle(mb_detail::text(kCancelKey));
  cancelButton_->addTarget([this](plat::Control&) { onClickCancleButton(); }, plat::kTouchUpInside);
  addSubview(cancelButton_);
  setNeedsLayout();
}

// Stacks from the bottom up: cancel button, panel, then the backdrop over what remains. The
// backdrop ends at the panel's top, and its height is held at 0 when the view is too short.
void MicroblogDetailMoreActionView::layoutSubviews() {
  const auto size = bounds().size;
  cancelButton_->setFrame({0, size.height - kCancelHeight, size.width, kCancelHeight});
  const double panelTop = size.height - kCancelHeight - kPanelHeight;
  actionView_->setFrame({0, panelTop, size.width, kPanelHeight});
  topLineImageView_->setFrame({0, 0, size.width, 0.5});
  bottomLineImageView_->setFrame({0, kPanelHeight - 0.5, size.width, 0.5});
  alphaImageView_->setFrame({0, 0, size.width, std::max(0.0, panelTop)});
}

void MicroblogDetailMoreActionView::drawActionViewWithUIMicroblog(
    const std::shared_ptr<UIMicroblogInfo>& post) {
  // Drops the item of an earlier draw, so that repeated calls do not pile items on top of each
  // other.
  if (itemView_) itemView_->removeFromSuperview();
  itemView_ = std::make_shared<MicroblogDetailMoreActionItemView>(
      plat::Rect{20, (kPanelHeight - kItemHeight) / 2, kItemWidth, kItemHeight});
  // A null post counts as someone else's and gets kind 2, report.
  const bool own = post && post->microblog.userID == MicroBlogComponentHelper::currentUid();
  itemView_->drawActionItemViewWithType(own ? 1 : 2);
  // The sheet owns the item and the item owns this callback, so a strong capture would keep all of
  // them alive in a cycle.
  std::weak_ptr<MicroblogDetailMoreActionView> weak =
      std::static_pointer_cast<MicroblogDetailMoreActionView>(shared_from_this());
  itemView_->clickActionIcon = [weak](std::uint64_t kind) {
    if (const auto sheet = weak.lock()) sheet->onActionButtonWithType(kind);
  };
  actionView_->addSubview(itemView_);
}

void MicroblogDetailMoreActionView::showInApplicationWindow() {
  std::shared_ptr<plat::Window> target = plat::Window::keyWindow();
  // The key window is used only at the normal level; if it is a raised one, the first window at
  // level 0 takes its place. With no such window the sheet is not shown.
  if (!target || target->windowLevel() != kNormalLevel) {
    target = nullptr;
    for (const auto& window : plat::Window::windows())
      if (window->windowLevel() == kNormalLevel) {
        target = window;
        break;
      }
  }
  if (!target) return;
  // The frame is set before presenting, and the layout is forced afterwards so the subviews have
  // their places at once.
  setFrame(target->bounds());
  plat::Overlays::present(*target, std::static_pointer_cast<plat::View>(shared_from_this()));
  layoutIfNeeded();
}

void MicroblogDetailMoreActionView::onActionButtonWithType(std::uint64_t kind) {
  // Kept because the alert's answer arrives later with only a button index; clickedButtonAtIndex
  // reads the kind from here.
  actionType_ = kind;
  // Kind 1 asks first; 0, 2, 3 and 4 run directly, and larger kinds start nothing.
  if (kind == 1)
    sureDeleteWithType(kind);
  else if (kind <= 4)
    clickItemWithType(kind);
}

// The sheet stays open behind the alert, since closing is left to clickItemWithType.
void MicroblogDetailMoreActionView::sureDeleteWithType(std::uint64_t) {
  auto alert = std::make_shared<plat::AlertView>(
      mb_detail::text(kAlertTitleKey), mb_detail::text(kAlertMessageKey), mb_detail::text(kCancelKey),
      std::vector<std::string>{mb_detail::text(kConfirmKey)});
  alert->setDelegate(std::static_pointer_cast<MicroblogDetailMoreActionView>(shared_from_this()));
  alert->show();
}

void MicroblogDetailMoreActionView::clickedButtonAtIndex(plat::AlertView&, long index) {
  // Index 1 is the confirm button, the one after cancel. Any other answer leaves the sheet open
  // and calls nothing.
  if (index == 1) clickItemWithType(actionType_);
}

void MicroblogDetailMoreActionView::clickItemWithType(std::uint64_t kind) {
  // Held while the callback runs: closing drops the window's reference.
  const auto self = shared_from_this();
  // The sheet leaves the window before the callback runs, so whatever the callback shows does not
  // appear beneath it.
  close();
  if (clickActionItem) clickActionItem(kind);
}

// Dismisses the sheet without choosing an action, so clickActionItem is not called.
void MicroblogDetailMoreActionView::touchesBegan(const plat::TouchSet&, const plat::Event&) {
  close();
}

void MicroblogDetailMoreActionView::close() {
  // The check makes a second close do nothing.
  if (superview()) removeFromSuperview();
}
