#pragma once
// An on/off switch drawn from an on image and an off image side by side in a rounded container:
// the buttons slide by (on-image width - height) between the two states, and the button of the
// current state lies on top. A tap toggles; a drag follows the finger and settles on the state
// it was dragged far enough towards (a half of the travel to switch off, a third to switch on).
// The delegate hears every status set, also an unchanged one. Off at creation.

#include <memory>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/Control.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/View.h"

class JWUISwitchDelegate {
 public:
  virtual ~JWUISwitchDelegate() = default;
  virtual void JWUISwitchSetStatus(unsigned long long /*status*/) {}
};

class JWUISwitch : public plat::Control {
 public:
  static constexpr const char* kDefaultOnImage = "switchOne_on";
  static constexpr const char* kDefaultOffImage = "switchOne_off";
  enum : unsigned long long { kOff = 0, kOn = 1 };

  // The switch with those images (empty names: the defaults); a frame side of 0 takes the on
  // image's.
  JWUISwitch(plat::Rect frame, const std::string& onImageName, const std::string& offImageName);
  // An empty control.
  explicit JWUISwitch(plat::Rect frame = {});
  std::string className() const override { return "JWUISwitch"; }

  unsigned long long status() const { return status_; }
  void setStatus(unsigned long long status);
  void switchBtnClicked();
  void switchBtnDragged(plat::GestureRecognizer& pan);
  // Slides both buttons to that horizontal translation (0.5 s).
  void moveButtonTranslation(double translation);
  void drawRect(const plat::Rect& rect) override;

  const plat::Image& onImage() const { return onImage_; }
  const plat::Image& offImage() const { return offImage_; }
  const std::shared_ptr<plat::View>& jwuiSwitch() const { return container_; }
  const std::shared_ptr<plat::Button>& onButton() const { return onButton_; }
  const std::shared_ptr<plat::Button>& offButton() const { return offButton_; }
  double minusTranslate() const { return minusTranslate_; }
  double currentTranslationX() const { return currentTranslationX_; }
  std::shared_ptr<JWUISwitchDelegate> delegate() const { return delegate_.lock(); }
  // Held weakly: the delegate is usually the screen that owns the switch.
  void setDelegate(const std::shared_ptr<JWUISwitchDelegate>& delegate) { delegate_ = delegate; }

 private:
  void setUpOnce();
  void translateTo(double translation, bool animated);
  void putOnTop(const std::shared_ptr<plat::Button>& button);
  std::shared_ptr<plat::Button> makeButton(const plat::Image& image);

  plat::Image onImage_;
  plat::Image offImage_;
  std::shared_ptr<plat::View> container_;
  std::shared_ptr<plat::Button> onButton_;
  std::shared_ptr<plat::Button> offButton_;
  double minusTranslate_ = 0;
  double currentTranslationX_ = 0;
  unsigned long long status_ = kOff;
  bool drawn_ = false;
  std::weak_ptr<JWUISwitchDelegate> delegate_;
};
