#pragma once
// The forum pages' own 64-point header in place of the system navigation bar: a background image
// over the skin colour "color_10", a one-point separator line at the bottom, left, right and
// beside-right buttons of 55 × 44 below the status bar, and a bold 18-point title of 150 × 44 in
// the middle. Each part is made on first use; the left and right buttons report taps to the
// header's delegate (held weakly). Every setup operation answers what it set up.

#include <memory>
#include <string>

#include "platform/image/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class ForumCommonNavigationHeaderDelegate {
 public:
  virtual ~ForumCommonNavigationHeaderDelegate() = default;
  virtual void leftHeaderButtonClick(plat::Control& /*sender*/) {}
  virtual void rightHeaderButtonClick(plat::Control& /*sender*/) {}
};

class ForumBaseNavigationHeader : public plat::View {
 public:
  using ButtonPtr = std::shared_ptr<plat::Button>;
  static constexpr double kButtonWidth = 55;
  static constexpr double kButtonHeight = 44;
  static constexpr double kButtonTop = 20;
  static constexpr double kTitleWidth = 150;
  static constexpr double kTitleFontSize = 18;

  // initWithFrame:delegate:, with the default background and separator line.
  static std::shared_ptr<ForumBaseNavigationHeader> create(
      plat::Rect frame, std::weak_ptr<ForumCommonNavigationHeaderDelegate> delegate);
  ForumBaseNavigationHeader(plat::Rect frame, std::weak_ptr<ForumCommonNavigationHeaderDelegate> delegate);
  std::string className() const override { return "ForumBaseNavigationHeader"; }

  std::shared_ptr<ForumCommonNavigationHeaderDelegate> headerDelegate() const { return delegate_.lock(); }

  std::shared_ptr<plat::ImageView> setupHeaderBackGroundWithImage(const plat::Image& image);

  ButtonPtr leftButton();
  ButtonPtr rightButton();
  ButtonPtr buttonBesideRight();

  // The skin's back arrow ("general_top_icon_back_normal", "general_top_icon_back_press").
  ButtonPtr setupLeftButtonWithDefaultImage();
  // The image sits at (14, 11) in the button, 21 × 21.
  ButtonPtr setupLeftButtonNormalStateImage(const plat::Image& normal, const plat::Image& highlighted);
  ButtonPtr setupLeftButtonNormalStateImageHighlightedStateBackgroundImage(
      const plat::Image& normal, const plat::Image& highlightedBackground);
  // The image is 22 × 22, 15 points from the button's right edge.
  ButtonPtr setupRightButtonNormalStateImage(const plat::Image& normal, const plat::Image& highlighted);
  ButtonPtr setupRightButtonNormalStateImageHighlightedStateBackgroundImage(
      const plat::Image& normal, const plat::Image& highlightedBackground);
  // `action` runs on touch-up-inside.
  ButtonPtr setupButtonBesideRightButton(const plat::Image& normal, const plat::Image& highlighted,
                                         plat::Control::Action action);
  ButtonPtr setupButtonBesideRightButtonHighlightedStateBackgroundImage(
      const plat::Image& normal, const plat::Image& highlightedBackground, plat::Control::Action action);
  // Kept for callers; they set nothing up (the last answers the left button).
  void setupLeftButtonWithImage(const plat::Image& image, const plat::Image& backgroundImage);
  void setupRightButtonWithImage(const plat::Image& image, const plat::Image& backgroundImage);
  ButtonPtr setupLeftButtonNormalStateBackgroundImage(const plat::Image& normal,
                                                      const plat::Image& highlighted);

  std::shared_ptr<plat::Label> setupTitle(const std::string& title);
  // The title label once setupTitle made it; nothing before.
  std::shared_ptr<plat::Label> centerTitleLabel() const { return titleLabel_; }
  std::shared_ptr<plat::Label> titleLabel();
  std::shared_ptr<plat::ImageView> backgroundImageView();
  std::shared_ptr<plat::ImageView> lineImageView();

 private:
  ButtonPtr makeButton(double x);
  std::weak_ptr<ForumCommonNavigationHeaderDelegate> delegate_;
  std::shared_ptr<plat::ImageView> background_;
  std::shared_ptr<plat::ImageView> line_;
  ButtonPtr left_, right_, besideRight_;
  std::shared_ptr<plat::Label> titleLabel_;
};
