/*
 * Builds the dialog's subviews in show from the texts stored by initWithTitle, and places them in
 * layoutSubviews, which reads only the current bounds and can run again at any time. Each button
 * carries its index into pressed, where the delegate is told before the view leaves its superview.
 * The order of buttons_ is the order on screen from top to bottom.
 */
#include "elearning/video/View/VMPortraitAlertView.h"

#include <algorithm>

#include "elearning/shell/ui/ElearningResources.h"
#include "elearning/video/View/VMDialogSupport.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"

VMPortraitAlertView::VMPortraitAlertView(plat::Rect frame) : plat::View(frame) {}

std::shared_ptr<VMPortraitAlertView> VMPortraitAlertView::initWithTitle(
    std::string title, std::string titleImgName, std::string message,
    const std::shared_ptr<VMPortraitAlertViewDelegate>& delegate, std::string cancelButtonTitle,
    std::vector<std::string> otherBthTitles) {
  auto alert = std::make_shared<VMPortraitAlertView>();
  alert->title_ = std::move(title);
  alert->titleImgName_ = std::move(titleImgName);
  alert->message_ = std::move(message);
  alert->delegate_ = delegate;
  alert->cancelButtonTitle_ = std::move(cancelButtonTitle);
  alert->otherBthTitles_ = std::move(otherBthTitles);
  return alert;
}

// Call it once per dialog: each call appends another set of buttons to buttons_ and to the view.
// It needs the dialog to be owned by a shared_ptr, because of shared_from_this.
void VMPortraitAlertView::show() {
  setBackgroundColor(plat::Color::rgb255(0x11, 0x11, 0x11, 0.8));
  // Without a message neither the band nor the label exists, and the buttons get the full height.
  if (!message_.empty()) {
    band_ = std::make_shared<plat::ImageView>();
    std::static_pointer_cast<plat::ImageView>(band_)->setImage(
        VMDialogSupport::stretchedAtCentre(imageFrombundle("video_portrait_tip_bg")));
    addSubview(band_);
    messageLabel_ = std::make_shared<plat::Label>(plat::Rect{}, message_);
    messageLabel_->setTextColor(plat::Color::whiteColor());
    messageLabel_->setTextAlignment(plat::TextAlignment::Center);
    messageLabel_->setFont(plat::Font::systemFont(13));
    addSubview(messageLabel_);
  }
  // Titles after the second are left out, though otherBthTitles() still returns them.
  const std::size_t others = std::min<std::size_t>(otherBthTitles_.size(), 2);
  // The handlers live in buttons the dialog owns, so they hold it weakly to avoid a cycle.
  std::weak_ptr<VMPortraitAlertView> weakMe =
      std::static_pointer_cast<VMPortraitAlertView>(shared_from_this());
  const auto makeButton = [&](const std::string& title, long long index) {
    auto button = std::make_shared<plat::Button>();
    button->setTitle(title);
    button->titleLabel()->setFont(plat::Font::systemFont(17));
    button->setTag(static_cast<long>(index));
    button->addTarget(
        [weakMe, index](plat::Control&) {
          if (const auto me = weakMe.lock()) me->pressed(index);
        },
        plat::kTouchUpInside);
    addSubview(button);
    buttons_.push_back(button);
    return button;
  };
  for (std::size_t i = 0; i < others; ++i) {
    // Index 0 is reserved for the cancel button, so the others count from 1.
    auto button = makeButton(otherBthTitles_[i], static_cast<long long>(i + 1));
    button->setBackgroundImage(VMDialogSupport::stretchedAtCentre(imageFrombundle("btn_orange")));
    button->setBackgroundImage(VMDialogSupport::stretchedAtCentre(imageFrombundle("btn_orange_hover")),
                               plat::kStateHighlighted);
    button->setTitleColor(plat::Color::rgb255(0x11, 0x11, 0x11));
  }
  // Made last so that it ends up at the bottom of the stack.
  auto cancel = makeButton(cancelButtonTitle_, 0);
  cancel->setBackgroundColor(plat::Color::clearColor());
  cancel->setTitleColor(plat::Color::rgb255(0xFF, 0x8D, 0x14));
  cancel->setBackgroundImage(VMDialogSupport::stretchedAtCentre(imageFrombundle("btn_border_orgen_normal")));
  cancel->setBackgroundImage(VMDialogSupport::stretchedAtCentre(imageFrombundle("btn_border_orgen_click")),
                             plat::kStateHighlighted);
  layoutSubviews();
}

void VMPortraitAlertView::layoutSubviews() {
  const auto size = bounds().size;
  double top = 0;
  // band_ and messageLabel_ are created together, so this one test covers both.
  if (band_) {
    band_->setFrame({{0, 0}, {size.width, 60}});
    messageLabel_->setFrame({{0, 5}, {size.width, 40}});
    top = 40;
  }
  const double count = static_cast<double>(buttons_.size());
  const double block = count * kButtonHeight + std::max(count - 1, 0.0) * kButtonGap;
  // Three buttons take 3 * 36 + 2 * 16 = 140. Under a band in a height of 200, top is 40 and the
  // first button starts at 40 + (200 - 40 - 140) / 2 = 50, the next at 102 and 154. A stack taller
  // than the room spills over equally at both ends.
  double y = top + (size.height - top - block) / 2;
  const double x = (size.width - kButtonWidth) / 2;
  for (const auto& button : buttons_) {
    button->setFrame({{x, y}, {kButtonWidth, kButtonHeight}});
    y += kButtonHeight + kButtonGap;
  }
}

void VMPortraitAlertView::dismissAnimated(bool /*animated*/) {
  // The removal is immediate whatever the argument says.
  removeFromSuperview();
}

void VMPortraitAlertView::setAlertHidden(bool hidden) {
  setAlpha(hidden ? 0 : 1);
  plat::View::setHidden(hidden);
}

void VMPortraitAlertView::setHiddenWithAnimated(bool hidden, bool animated) {
  VMDialogSupport::setHiddenWithAnimated(std::static_pointer_cast<plat::View>(shared_from_this()), hidden,
                                         animated);
}

void VMPortraitAlertView::pressed(long long index) {
  // Holds the dialog until the end of the method, since the delegate or the removal may drop the
  // last other reference.
  const auto keep = shared_from_this();
  if (index == 0) setHiddenWithAnimated(true, true);
  if (const auto delegate = delegate_.lock()) delegate->VMPortraitAlertViewClickedButtonAtIndex(*this, index);
  removeFromSuperview();
}
