/*
 * Builds the parts of a screen's header lazily: an accessor makes its view on the first call, adds
 * it as a subview and hands back the cached one from then on. The setup methods go through these
 * accessors and then set images, insets or text, so they can be called again to change the look.
 * Taps on the left and right buttons go to the weakly held delegate, while the beside-right button
 * reports only to actions passed in. Frames are worked out once, when a part is made.
 */
#include "im/ui/shell/JWBaseNavigationHeader.h"

#include "im/ui/shell/IMBundleManager.h"
#include "platform/ui/Screen.h"
#include "uikit/QYVCommon.h"
#include "usercenter/sdk/UCUserInterface.h"

namespace {
constexpr double kButtonWidth = 55;
constexpr double kTitleWidth = 150;

// Insets run top, left, bottom, right. In a 55 × 44 button these are 11, 14, 12 and 20, which
// leaves a 21 × 21 image area starting at (14, 11).
void leftImageArea(plat::Button& b) {
  const auto s = b.frame().size;
  b.setImageEdgeInsets({11, 14, s.height - 32, s.width - 35});
}
// For 55 × 44 the insets are 13, 18, 9 and 15, so the image area is 22 × 22 and ends 15 short of
// the button's right edge.
void rightImageArea(plat::Button& b) {
  const auto s = b.frame().size;
  b.setImageEdgeInsets({13, s.width - 37, s.height - 35, 15});
}
// The same 22 × 22 area as the right button's, but with a right inset of 0, so the image touches
// the edge shared with the right button.
void besideRightImageArea(plat::Button& b) {
  const auto s = b.frame().size;
  b.setImageEdgeInsets({13, s.width - 22, s.height - 35, 0});
}
}  // namespace

JWBaseNavigationHeader::JWBaseNavigationHeader(plat::Rect frame,
                                               std::weak_ptr<JWCommonNavigationHeaderDelegate> delegate)
    : plat::View(frame), delegate_(std::move(delegate)) {}

std::shared_ptr<JWBaseNavigationHeader> JWBaseNavigationHeader::create(
    plat::Rect frame, std::weak_ptr<JWCommonNavigationHeaderDelegate> delegate) {
  auto header = std::make_shared<JWBaseNavigationHeader>(frame, std::move(delegate));
  // Done before any other part can be made, so the background lies beneath the buttons and the
  // title. The constructor alone does not add it.
  header->setupHeaderBackGroundWithDefaultImage();
  return header;
}

// The flexible width and height let the image follow later size changes of the header.
std::shared_ptr<plat::ImageView> JWBaseNavigationHeader::backgroundImageView() {
  if (!background_) {
    background_ = std::make_shared<plat::ImageView>(frame());
    background_->setAutoresizingMask(plat::kFlexibleWidth | plat::kFlexibleHeight);
    addSubview(background_);
  }
  return background_;
}

std::shared_ptr<plat::ImageView> JWBaseNavigationHeader::setupHeaderBackGroundWithImage(
    const plat::Image& image) {
  backgroundImageView()->setImage(image);
  return background_;
}

std::shared_ptr<plat::ImageView> JWBaseNavigationHeader::setupHeaderBackGroundWithDefaultImage() {
  return setupHeaderBackGroundWithImage(IMBundleManager::imageNamed("topnav_background.png"));
}

// Each button starts at x = 0 and is already a subview when returned; the right-hand accessors
// then move it. Its height runs from the content top to the bottom of the bar.
JWBaseNavigationHeader::ButtonPtr JWBaseNavigationHeader::makeButton() {
  auto button = std::make_shared<JWPanddingButton>(plat::Rect{
      {0, kUIScreen_TopBarContentY}, {kButtonWidth, kUIScreen_TopBarHeight - kUIScreen_TopBarContentY}});
  button->setBackgroundColor(plat::Color::clearColor());
  addSubview(button);
  return button;
}

JWBaseNavigationHeader::ButtonPtr JWBaseNavigationHeader::leftButton() {
  if (!left_) {
    left_ = makeButton();
    // The closure copies the weak delegate instead of capturing the header, so the button keeps
    // neither alive, and a tap after the delegate is gone does nothing.
    left_->addTarget(
        [delegate = delegate_](plat::Control& sender) {
          if (auto d = delegate.lock()) d->leftHeaderButtonClick(sender);
        },
        plat::kTouchUpInside);
  }
  return left_;
}

JWBaseNavigationHeader::ButtonPtr JWBaseNavigationHeader::rightButton() {
  if (!right_) {
    right_ = makeButton();
    auto f = right_->frame();
    // Measured from the main screen's width, not the header's: a screen 375 wide gives x = 375 -
    // 55 = 320.
    f.origin.x = plat::Screen::main().bounds().width() - f.width();
    right_->setFrame(f);
    right_->addTarget(
        [delegate = delegate_](plat::Control& sender) {
          if (auto d = delegate.lock()) d->rightHeaderButtonClick(sender);
        },
        plat::kTouchUpInside);
  }
  return right_;
}

JWBaseNavigationHeader::ButtonPtr JWBaseNavigationHeader::buttonBesideRight() {
  if (!besideRight_) {
    // Asking for the right button's position also creates that button if it does not exist yet.
    // With it at x = 320, this one goes to 320 - 55 = 265.
    const double rightEdge = rightButton()->frame().x();
    besideRight_ = makeButton();
    auto f = besideRight_->frame();
    f.origin.x = rightEdge - f.width();
    besideRight_->setFrame(f);
  }
  return besideRight_;
}

JWBaseNavigationHeader::ButtonPtr JWBaseNavigationHeader::setupLeftButtonWithDefaultImage() {
  return setupLeftButtonNormalStateImage(IMBundleManager::imageNamed("general_top_icon_back_normal.png"),
                                         IMBundleManager::imageNamed("general_top_icon_back_pressed.png"));
}

JWBaseNavigationHeader::ButtonPtr JWBaseNavigationHeader::setupLeftButtonNormalStateImage(
    const plat::Image& normal, const plat::Image& highlighted) {
  auto b = leftButton();
  b->setImage(normal, plat::kStateNormal);
  b->setImage(highlighted, plat::kStateHighlighted);
  // The insets depend on the button's size, so they are worked out after the accessor has given it
  // its frame.
  leftImageArea(*b);
  return b;
}

JWBaseNavigationHeader::ButtonPtr
JWBaseNavigationHeader::setupLeftButtonNormalStateImageHighlightedStateBackgroundImage(
    const plat::Image& normal, const plat::Image& highlightedBackground) {
  auto b = leftButton();
  b->setImage(normal, plat::kStateNormal);
  b->setBackgroundImage(highlightedBackground, plat::kStateHighlighted);
  leftImageArea(*b);
  return b;
}

JWBaseNavigationHeader::ButtonPtr JWBaseNavigationHeader::setupLeftButtonNormalStateBackgroundImage(
    const plat::Image&, const plat::Image&) {
  return leftButton();
}

JWBaseNavigationHeader::ButtonPtr JWBaseNavigationHeader::setupRightButtonNormalStateImage(
    const plat::Image& normal, const plat::Image& highlighted) {
  auto b = rightButton();
  b->setImage(normal, plat::kStateNormal);
  b->setImage(highlighted, plat::kStateHighlighted);
  rightImageArea(*b);
  return b;
}

JWBaseNavigationHeader::ButtonPtr
JWBaseNavigationHeader::setupRightButtonNormalStateImageHighlightedStateBackgroundImage(
    const plat::Image& normal, const plat::Image& highlightedBackground) {
  auto b = rightButton();
  b->setImage(normal, plat::kStateNormal);
  b->setBackgroundImage(highlightedBackground, plat::kStateHighlighted);
  rightImageArea(*b);
  return b;
}

JWBaseNavigationHeader::ButtonPtr
JWBaseNavigationHeader::setupRightButtonNormalStateImageHighlightedStateBackgroundImage(
    const plat::Image& normal, const plat::Image& highlightedBackground, plat::Control::Action action) {
  auto b = rightButton();
  b->setImage(normal, plat::kStateNormal);
  b->setBackgroundImage(highlightedBackground, plat::kStateHighlighted);
  // Fixed insets replace the usual right-button area here: 55 - 13 by 44 - 14 leaves 42 × 30 for
  // the image.
  b->setImageEdgeInsets({7, 6.5, 7, 6.5});
  b->backgroundImageInsets = {5, 5, 5, 5};
  // Nothing here removes an action added earlier, so pass one only once per button. An empty
  // action is skipped.
  if (action) b->addTarget(std::move(action), plat::kTouchUpInside);
  return b;
}

JWBaseNavigationHeader::ButtonPtr JWBaseNavigationHeader::setupButtonBesideRightButton(
    const plat::Image& normal, const plat::Image& highlighted, plat::Control::Action action) {
  auto b = buttonBesideRight();
  b->setImage(normal, plat::kStateNormal);
  b->setImage(highlighted, plat::kStateHighlighted);
  besideRightImageArea(*b);
  // No delegate is attached to this button, so without an action its taps go unreported.
  if (action) b->addTarget(std::move(action), plat::kTouchUpInside);
  return b;
}

JWBaseNavigationHeader::ButtonPtr
JWBaseNavigationHeader::setupButtonBesideRightButtonHighlightedStateBackgroundImage(
    const plat::Image& normal, const plat::Image& highlightedBackground, plat::Control::Action action) {
  auto b = buttonBesideRight();
  b->setImage(normal, plat::kStateNormal);
  b->setBackgroundImage(highlightedBackground, plat::kStateHighlighted);
  besideRightImageArea(*b);
  if (action) b->addTarget(std::move(action), plat::kTouchUpInside);
  return b;
}

std::shared_ptr<plat::Label> JWBaseNavigationHeader::titleLabel() {
  if (!titleLabel_) {
    // Centred on the header's width at the first call: 320 wide gives x = 160 - 75 = 85. No
    // resizing mask is set, so a later width change does not move it by itself.
    titleLabel_ = std::make_shared<plat::Label>(
        plat::Rect{{frame().width() / 2 - kTitleWidth / 2, kUIScreen_TopBarContentY}, {kTitleWidth, 44}});
    titleLabel_->setBackgroundColor(plat::Color::clearColor());
    titleLabel_->setTextColor(IMBundleManager::colorWithKey("color_1"));
    titleLabel_->setFont(plat::Font::systemFont(18));
    titleLabel_->setAdjustsFontSizeToFitWidth(true);
    // A long title may shrink from 18 points to 9 at the least.
    titleLabel_->setMinimumScaleFactor(0.5);
    titleLabel_->setTextAlignment(plat::TextAlignment::Center);
    addSubview(titleLabel_);
  }
  return titleLabel_;
}

std::shared_ptr<plat::Label> JWBaseNavigationHeader::setupTitle(const std::string& title) {
  // The accessor must run first, since the member returned below is null until the label has been
  // made.
  titleLabel()->setText(title);
  return titleLabel_;
}

std::shared_ptr<plat::Label> JWBaseNavigationHeader::setupTitleWithId(std::uint64_t uid) {
  UCUserInterface::setTextWithUid(titleLabel(), uid);
  return titleLabel_;
}
