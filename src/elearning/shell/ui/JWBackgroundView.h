#pragma once
// The navigation bar drawn at the top of every e-learning screen: a blur layer, the bar surface
// (blue pattern or stretched white image), a centred title and a left and a right button that
// stay hidden until configured. A tap on a button tells the delegate the button's tag (1 for the
// left button by convention, 2 for the right one). The owner gives the frame: the screen's width
// and 44 points on systems before 7.0, else 64 with the row of buttons 20 points down, under
// the status bar.

#include <memory>
#include <optional>
#include <string>

#include "appframework/BlurView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class JWBackgroundViewDelegate {
 public:
  virtual ~JWBackgroundViewDelegate() = default;
  virtual void JWBackgroundViewBtnSelect(long long /*tag*/) {}
};

class JWBackgroundView : public plat::View {
 public:
  enum : long long { kStyleWhite = 0, kStyleBlue = 1 };
  static constexpr double kButtonWidth = 80;
  static constexpr double kRowHeight = 44;
  // A disabled glyph stays readable on the bar (2:1 on the blue surface), so a person can still
  // tell what the action is; a pressed glyph fades further, for the moment of the touch.
  static constexpr double kDisabledTitleAlpha = 0.7;
  // A title that cannot be used yet goes dark on the blue, read as any text of the bar: white
  // faded there could not be.
  static plat::Color disabledTitleColor() { return plat::Color::rgb255(0x08, 0x2A, 0x4A); }
  static constexpr double kPressedGlyphAlpha = 0.3;

  // A bar of that size at (0, 0), built (subclasses add to it in loadMainView).
  template <class T = JWBackgroundView>
  static std::shared_ptr<T> initWithFrame(plat::Rect frame) {
    auto bar = std::make_shared<T>(frame);
    bar->LoadUI();
    return bar;
  }

  // Records the layout frame; initWithFrame builds the bar.
  explicit JWBackgroundView(plat::Rect frame);
  std::string className() const override { return "JWBackgroundView"; }

  void LoadUI();
  virtual void loadMainView() {}

  // 1 blue, 0 white; other values change nothing.
  void setBackgroundViewStyle(long long style);
  // A title given becomes the title; an image name given becomes the bar surface's pattern.
  void setTitle(const std::optional<std::string>& title, const std::optional<std::string>& imgName);
  // Shows the button with the title, the foreground images (an empty name or a missing image
  // clears one) and the tag; a title without an image sits 8 points in from the edge.
  void setLeftBtnTitle(const std::string& title, const std::string& imgName, const std::string& pressImgName,
                       long long btnTag);
  // The pressed image is "nav_back_hover.png".
  void setLeftBtnTitle(const std::string& title, const std::string& imgName, long long btnTag);
  void setRightBtnTitle(const std::string& title, const std::string& imgName, const std::string& pressImgName,
                        long long btnTag);
  // No pressed image.
  void setRightBtnTitle(const std::string& title, const std::string& imgName, long long btnTag);
  // The buttons' action.
  void receiveMsc(const plat::Button& button);
  // The bundle glyph of that name in the bar's foreground (faded when pressed), for a control a
  // screen puts on the bar itself: its buttons' glyphs are drawn so.
  plat::Image foregroundGlyph(const std::string& name, bool pressed = false) const;

  const std::shared_ptr<plat::Button>& m_leftBtn() const { return leftBtn_; }
  const std::shared_ptr<plat::Button>& m_rightBtn() const { return rightBtn_; }
  const std::shared_ptr<plat::ImageView>& m_navView() const { return navView_; }
  const std::shared_ptr<plat::Label>& m_titleLabel() const { return titleLabel_; }
  const std::shared_ptr<appfw::BlurView>& blurView() const { return blurView_; }
  std::shared_ptr<JWBackgroundViewDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(const std::shared_ptr<JWBackgroundViewDelegate>& delegate) { delegate_ = delegate; }

 private:
  std::shared_ptr<plat::Button> makeButton(double x, double rowY);
  void setButtonTitleColors(const plat::Color& color, const plat::Color& disabled);
  static void setForegroundImages(plat::Button& button, const std::string& imgName,
                                  const std::string& pressImgName);

  plat::Rect layoutFrame_;
  std::shared_ptr<plat::Button> leftBtn_;
  std::shared_ptr<plat::Button> rightBtn_;
  std::shared_ptr<plat::ImageView> navView_;
  std::shared_ptr<plat::Label> titleLabel_;
  std::shared_ptr<appfw::BlurView> blurView_;
  std::weak_ptr<JWBackgroundViewDelegate> delegate_;
};
