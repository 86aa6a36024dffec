/*
 * Builds a forum page's header bar from parts that are made when first asked for and then kept in
 * members, so later calls restyle the same view instead of adding another. create() lays down the
 * background and then the separator line; buttons and title are added later and so lie above both.
 * A typical setup call fetches its part through the accessor, puts images or text on it and
 * returns it. Taps on the left and right buttons go to the weakly held delegate, while the button
 * beside the right one runs an action given by its caller.
 */
#include "social/forum/common/ForumBaseNavigationHeader.h"

#include "foundation/categories/ZXUImageColor.h"
#include "platform/ui/Screen.h"
#include "social/forum/common/ForumComponentHelper.h"

namespace {

// Insets run top, left, bottom, right, and the far sides are worked out from the button's size so
// that the image area stays the same size whatever the button measures. For 55 × 44 they are 11,
// 14, 12 and 20, which leaves 55 - 14 - 20 = 21 by 44 - 11 - 12 = 21.
void leftImageArea(plat::Button& b) {
  const auto s = b.frame().size;
  b.setImageEdgeInsets({11, 14, s.height - 32, s.width - 35});
}
// Here the right margin is fixed and the left one derived: 55 - 37 = 18 on the left and 44 - 35 =
// 9 below, leaving a 22 × 22 area.
void rightImageArea(plat::Button& b) {
  const auto s = b.frame().size;
  b.setImageEdgeInsets({13, s.width - 37, s.height - 35, 15});
}
// The image touches the button's right edge: the left inset is 55 - 22 = 33 and the right one 0.
// As the right button starts where this one ends and insets its own image by 18, the two icons
// stand 18 points apart.
void besideRightImageArea(plat::Button& b) {
  const auto s = b.frame().size;
  b.setImageEdgeInsets({13, s.width - 22, s.height - 35, 0});
}

}  // namespace

// Sets only the frame and the delegate. A header constructed directly has no background or line
// until the accessors are called; create() adds both.
ForumBaseNavigationHeader::ForumBaseNavigationHeader(
    plat::Rect frame, std::weak_ptr<ForumCommonNavigationHeaderDelegate> delegate)
    : plat::View(frame), delegate_(std::move(delegate)) {}

std::shared_ptr<ForumBaseNavigationHeader> ForumBaseNavigationHeader::create(
    plat::Rect frame, std::weak_ptr<ForumCommonNavigationHeaderDelegate> delegate) {
  auto header = std::make_shared<ForumBaseNavigationHeader>(frame, std::move(delegate));
  header->setBackgroundColor(ForumComponentHelper::colorWithKey("color_10"));
  // The background has to be the first subview. Made after the buttons, it would be added above
  // them and cover them.
  header->setupHeaderBackGroundWithImage(zxu_stretchableImageWithCapInsets(
      ForumComponentHelper::imageNamed("navigationbar_background_image"), {50, 10, 0, 0}));
  // Called for its side effect: the first call makes the line and adds it above the background.
  header->lineImageView();
  return header;
}

std::shared_ptr<plat::ImageView> ForumBaseNavigationHeader::backgroundImageView() {
  if (!background_) {
    background_ = std::make_shared<plat::ImageView>(plat::Rect{{0, 0}, frame().size});
    background_->setAutoresizingMask(plat::kFlexibleWidth | plat::kFlexibleHeight);
    addSubview(background_);
  }
  return background_;
}

std::shared_ptr<plat::ImageView> ForumBaseNavigationHeader::lineImageView() {
  if (!line_) {
    const auto size = frame().size;
    // The line takes the last point of the height: in a 64-point header it sits at y = 63.
    line_ = std::make_shared<plat::ImageView>(plat::Rect{0, size.height - 1, size.width, 1});
    line_->setBackgroundColor(ForumComponentHelper::colorWithKey("color_5"));
    line_->setAutoresizingMask(plat::kFlexibleWidth);
    addSubview(line_);
  }
  return line_;
}

std::shared_ptr<plat::ImageView> ForumBaseNavigationHeader::setupHeaderBackGroundWithImage(
    const plat::Image& image) {
  backgroundImageView()->setImage(image);
  // The member is certain to be set here, because the accessor call above makes it when it is
  // missing.
  return background_;
}

// Makes and adds a new button on each call, so the accessors call it only while their member is
// empty. The button has no target yet; whoever asks for it attaches one.
ForumBaseNavigationHeader::ButtonPtr ForumBaseNavigationHeader::makeButton(double x) {
  auto button = std::make_shared<plat::Button>(plat::Rect{x, kButtonTop, kButtonWidth, kButtonHeight});
  button->setBackgroundColor(plat::Color::clearColor());
  addSubview(button);
  return button;
}

ForumBaseNavigationHeader::ButtonPtr ForumBaseNavigationHeader::leftButton() {
  if (!left_) {
    left_ = makeButton(0);
    // The handler is attached once, when the button is made, so repeated setup calls do not stack
    // up reports of the same tap. It captures a copy of the weak delegate and not the header,
    // which avoids an ownership cycle through the button; once the delegate is gone, a tap does
    // nothing.
    left_->addTarget(
        [delegate = delegate_](plat::Control& sender) {
          if (auto d = delegate.lock()) d->leftHeaderButtonClick(sender);
        },
        plat::kTouchUpInside);
  }
  return left_;
}

ForumBaseNavigationHeader::ButtonPtr ForumBaseNavigationHeader::rightButton() {
  if (!right_) {
    // The position comes from the main screen's width, not from the header's frame, so the header
    // is expected to start at the screen's left edge and span it. On a 375-point screen x is 375 -
    // 55 = 320.
    right_ = makeButton(plat::Screen::main().bounds().width() - kButtonWidth);
    right_->addTarget(
        [delegate = delegate_](plat::Control& sender) {
          if (auto d = delegate.lock()) d->rightHeaderButtonClick(sender);
        },
        plat::kTouchUpInside);
  }
  return right_;
}

ForumBaseNavigationHeader::ButtonPtr ForumBaseNavigationHeader::buttonBesideRight() {
  // Asking for this button also makes the right button, since its x is measured from there: 320 -
  // 55 = 265 on a 375-point screen. No delegate call is attached here; a tap is handled only
  // through an action passed to the setup methods.
  if (!besideRight_) besideRight_ = makeButton(rightButton()->frame().x() - kButtonWidth);
  return besideRight_;
}

ForumBaseNavigationHeader::ButtonPtr ForumBaseNavigationHeader::setupLeftButtonWithDefaultImage() {
  return setupLeftButtonNormalStateImage(ForumComponentHelper::imageNamed("general_top_icon_back_normal"),
                                         ForumComponentHelper::imageNamed("general_top_icon_back_press"));
}

ForumBaseNavigationHeader::ButtonPtr ForumBaseNavigationHeader::setupLeftButtonNormalStateImage(
    const plat::Image& normal, const plat::Image& highlighted) {
  auto b = leftButton();
  b->setImage(normal, plat::kStateNormal);
  b->setImage(highlighted, plat::kStateHighlighted);
  // Runs after the button exists with its final size, from which the insets are computed.
  leftImageArea(*b);
  return b;
}

ForumBaseNavigationHeader::ButtonPtr
ForumBaseNavigationHeader::setupLeftButtonNormalStateImageHighlightedStateBackgroundImage(
    const plat::Image& normal, const plat::Image& highlightedBackground) {
  auto b = leftButton();
  b->setImage(normal, plat::kStateNormal);
  // Only the background changes while pressed; no highlighted image is set, unlike in the
  // two-image variant.
  b->setBackgroundImage(highlightedBackground, plat::kStateHighlighted);
  leftImageArea(*b);
  return b;
}

ForumBaseNavigationHeader::ButtonPtr ForumBaseNavigationHeader::setupRightButtonNormalStateImage(
    const plat::Image& normal, const plat::Image& highlighted) {
  auto b = rightButton();
  b->setImage(normal, plat::kStateNormal);
  b->setImage(highlighted, plat::kStateHighlighted);
  rightImageArea(*b);
  return b;
}

ForumBaseNavigationHeader::ButtonPtr
ForumBaseNavigationHeader::setupRightButtonNormalStateImageHighlightedStateBackgroundImage(
    const plat::Image& normal, const plat::Image& highlightedBackground) {
  auto b = rightButton();
  b->setImage(normal, plat::kStateNormal);
  b->setBackgroundImage(highlightedBackground, plat::kStateHighlighted);
  rightImageArea(*b);
  return b;
}

ForumBaseNavigationHeader::ButtonPtr ForumBaseNavigationHeader::setupButtonBesideRightButton(
    const plat::Image& normal, const plat::Image& highlighted, plat::Control::Action action) {
  auto b = buttonBesideRight();
  b->setImage(normal, plat::kStateNormal);
  b->setImage(highlighted, plat::kStateHighlighted);
  besideRightImageArea(*b);
  // An empty action is skipped, so a caller can change the images alone and leave the button's
  // targets as they are.
  if (action) b->addTarget(std::move(action), plat::kTouchUpInside);
  return b;
}

ForumBaseNavigationHeader::ButtonPtr
ForumBaseNavigationHeader::setupButtonBesideRightButtonHighlightedStateBackgroundImage(
    const plat::Image& normal, const plat::Image& highlightedBackground, plat::Control::Action action) {
  auto b = buttonBesideRight();
  b->setImage(normal, plat::kStateNormal);
  b->setBackgroundImage(highlightedBackground, plat::kStateHighlighted);
  besideRightImageArea(*b);
  if (action) b->addTarget(std::move(action), plat::kTouchUpInside);
  return b;
}

void ForumBaseNavigationHeader::setupLeftButtonWithImage(const plat::Image&, const plat::Image&) {}
void ForumBaseNavigationHeader::setupRightButtonWithImage(const plat::Image&, const plat::Image&) {}
ForumBaseNavigationHeader::ButtonPtr ForumBaseNavigationHeader::setupLeftButtonNormalStateBackgroundImage(
    const plat::Image&, const plat::Image&) {
  // Both images are ignored, yet the call still makes and adds the left button if there was none.
  return leftButton();
}

std::shared_ptr<plat::Label> ForumBaseNavigationHeader::titleLabel() {
  if (!titleLabel_) {
    // Centred on the header's own width: at 375 points the label runs from 187.5 - 75 = 112.5 to
    // 262.5, just short of the beside-right button at 265.
    titleLabel_ = std::make_shared<plat::Label>(
        plat::Rect{frame().width() / 2 - kTitleWidth / 2, kButtonTop, kTitleWidth, kButtonHeight});
    titleLabel_->setBackgroundColor(plat::Color::clearColor());
    // The skin may have no colour under this key; the label then keeps its default text colour.
    if (auto color = ForumComponentHelper::colorWithKey("forum_base_navigation_titletext_color"))
      titleLabel_->setTextColor(*color);
    titleLabel_->setFont(plat::Font::boldSystemFont(kTitleFontSize));
    titleLabel_->setTextAlignment(plat::TextAlignment::Center);
    // Shrinks to fit, down to 14 points.
    titleLabel_->setAdjustsFontSizeToFitWidth(true);
    // The factor is a ratio to the font size, not a size in points: 14 / 18 is about 0.78.
    titleLabel_->setMinimumScaleFactor(14.0 / kTitleFontSize);
    addSubview(titleLabel_);
  }
  return titleLabel_;
}

std::shared_ptr<plat::Label> ForumBaseNavigationHeader::setupTitle(const std::string& title) {
  titleLabel()->setText(title);
  return titleLabel_;
}
