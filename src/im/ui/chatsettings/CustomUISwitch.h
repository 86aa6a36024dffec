#pragma once
// The image switch of the settings rows. It keeps its own enabled flag (off when made) and
// ignores presses while that is off; a press flips the position at once and tells the delegate
// when the 0.2 s image change inside a 0.1 s animation has finished.

#include <memory>
#include <string>

#include "platform/ui/Control.h"
#include "platform/ui/ImageView.h"

class CustomUISwitch;

class CustomUISwitchDelegate {
 public:
  virtual ~CustomUISwitchDelegate() = default;
  virtual void valueChangedInView(CustomUISwitch& /*sender*/) {}
};

class CustomUISwitch : public plat::Control {
 public:
  static constexpr const char* kOnImage = "general_button_switch_open.png";
  static constexpr const char* kOffImage = "general_button_switch_close.png";
  static constexpr const char* kOnDisabledImage = "sliderButton_open_clicked.png";
  static constexpr const char* kOffDisabledImage = "sliderButton_close_clicked.png";

  static std::shared_ptr<CustomUISwitch> create(plat::Rect frame);
  explicit CustomUISwitch(plat::Rect frame);
  std::string className() const override { return "CustomUISwitch"; }

  bool isOn() const { return on_; }
  void setOn(bool on);
  bool isEnabled() const { return switchEnabled_; }
  void setEnabled(bool enabled) override;

  std::weak_ptr<CustomUISwitchDelegate> delegate;
  const std::shared_ptr<plat::ImageView>& backgroundImage() const { return backgroundImage_; }

  void layoutSubviews() override;

 private:
  void buttonPressed();
  void showImage(bool on, bool enabled);

  bool on_ = true;
  bool switchEnabled_ = false;
  std::shared_ptr<plat::ImageView> backgroundImage_;
};
