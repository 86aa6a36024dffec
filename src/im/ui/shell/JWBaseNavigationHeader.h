#pragma once
// The drawn navigation header of the IM screens: a background image, left, right and
// beside-right buttons 55 × 44 below the status bar, and a centred title 150 × 44. Parts are made
// on first use; the left and right buttons report taps to the header delegate.

#include <cstdint>
#include <memory>
#include <string>

#include "im/ui/shell/JWPanddingButton.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class JWCommonNavigationHeaderDelegate {
 public:
  virtual ~JWCommonNavigationHeaderDelegate() = default;
  virtual void leftHeaderButtonClick(plat::Control& /*sender*/) {}
  virtual void rightHeaderButtonClick(plat::Control& /*sender*/) {}
};

class JWBaseNavigationHeader : public plat::View {
 public:
  using ButtonPtr = std::shared_ptr<JWPanddingButton>;

  // The header with its default background ("topnav_background.png").
  static std::shared_ptr<JWBaseNavigationHeader> create(
      plat::Rect frame, std::weak_ptr<JWCommonNavigationHeaderDelegate> delegate);
  JWBaseNavigationHeader(plat::Rect frame, std::weak_ptr<JWCommonNavigationHeaderDelegate> delegate);
  std::string className() const override { return "JWBaseNavigationHeader"; }

  std::shared_ptr<plat::ImageView> setupHeaderBackGroundWithImage(const plat::Image& image);
  std::shared_ptr<plat::ImageView> setupHeaderBackGroundWithDefaultImage();

  ButtonPtr leftButton();
  ButtonPtr rightButton();
  ButtonPtr buttonBesideRight();

  ButtonPtr setupLeftButtonWithDefaultImage();
  ButtonPtr setupLeftButtonNormalStateImage(const plat::Image& normal, const plat::Image& highlighted);
  ButtonPtr setupLeftButtonNormalStateImageHighlightedStateBackgroundImage(
      const plat::Image& normal, const plat::Image& highlightedBackground);
  // Only creates and answers the left button.
  ButtonPtr setupLeftButtonNormalStateBackgroundImage(const plat::Image& normal,
                                                      const plat::Image& highlighted);

  ButtonPtr setupRightButtonNormalStateImage(const plat::Image& normal, const plat::Image& highlighted);
  ButtonPtr setupRightButtonNormalStateImageHighlightedStateBackgroundImage(
      const plat::Image& normal, const plat::Image& highlightedBackground);
  // Adds the action for touch-up-inside; the header delegate keeps getting the tap as well.
  ButtonPtr setupRightButtonNormalStateImageHighlightedStateBackgroundImage(
      const plat::Image& normal, const plat::Image& highlightedBackground, plat::Control::Action action);
  ButtonPtr setupButtonBesideRightButton(const plat::Image& normal, const plat::Image& highlighted,
                                         plat::Control::Action action);
  ButtonPtr setupButtonBesideRightButtonHighlightedStateBackgroundImage(
      const plat::Image& normal, const plat::Image& highlightedBackground, plat::Control::Action action);

  std::shared_ptr<plat::Label> setupTitle(const std::string& title);
  std::shared_ptr<plat::Label> setupTitleWithId(std::uint64_t uid);
  std::shared_ptr<plat::Label> titleLabel();
  // The title label once it exists; nothing before.
  std::shared_ptr<plat::Label> centerTitleLabel() const { return titleLabel_; }
  std::shared_ptr<plat::ImageView> backgroundImageView();

 private:
  ButtonPtr makeButton();
  std::weak_ptr<JWCommonNavigationHeaderDelegate> delegate_;
  std::shared_ptr<plat::ImageView> background_;
  ButtonPtr left_, right_, besideRight_;
  std::shared_ptr<plat::Label> titleLabel_;
};
