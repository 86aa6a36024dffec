/*
 * Shows a switch as one of four pictures, chosen by position and enabled flag, and handles its own
 * touches. A press flips the position at once, while the new picture and the delegate call follow
 * from the nested animations. The setters only repaint, so a position set from code isn't reported
 * to the delegate.
 */
#include "im/ui/chatsettings/CustomUISwitch.h"

#include "im/ui/shell/IMBundleManager.h"

std::shared_ptr<CustomUISwitch> CustomUISwitch::create(plat::Rect frame) {
  auto control = std::make_shared<CustomUISwitch>(frame);
  // Registered here because the constructor has no shared_ptr to the control yet.
  control->addTarget(control, &CustomUISwitch::buttonPressed, plat::kTouchUpInside);
  return control;
}

CustomUISwitch::CustomUISwitch(plat::Rect frame) : plat::Control(frame) {
  setBackgroundColor(plat::Color::clearColor());
  backgroundImage_ = std::make_shared<plat::ImageView>(plat::Rect{0, 0, frame.size.width, frame.size.height});
  backgroundImage_->setContentMode(plat::ContentMode::ScaleAspectFill);
  backgroundImage_->setBackgroundColor(plat::Color::clearColor());
  backgroundImage_->setImage(IMBundleManager::imageNamed(kOnImage));
  addSubview(backgroundImage_);
}

void CustomUISwitch::setOn(bool on) {
  // An unchanged position leaves the picture alone, so a disabled one stays on show.
  if (on == on_) return;
  on_ = on;
  // The enabled pictures whatever the flag: setEnabled shows the disabled ones.
  showImage(on_, true);
}

void CustomUISwitch::setEnabled(bool enabled) {
  switchEnabled_ = enabled;
  showImage(on_, switchEnabled_);
}

void CustomUISwitch::layoutSubviews() {
  backgroundImage_->setFrame({0, 0, bounds().size.width, bounds().size.height});
}

void CustomUISwitch::showImage(bool on, bool enabled) {
  const char* name = on ? (enabled ? kOnImage : kOnDisabledImage) : (enabled ? kOffImage : kOffDisabledImage);
  backgroundImage_->setImage(IMBundleManager::imageNamed(name));
}

void CustomUISwitch::buttonPressed() {
  if (!switchEnabled_) return;
  on_ = !on_;
  // The animation blocks may outlive the switch; if it is gone by then, nothing is painted or
  // reported.
  std::weak_ptr<CustomUISwitch> weak = std::static_pointer_cast<CustomUISwitch>(shared_from_this());
  const bool on = on_;
  plat::View::animate(0.1, [weak, on] {
    plat::View::animate(
        0.2,
        [weak, on] {
          if (auto self = weak.lock()) self->showImage(on, true);
        },
        [weak](bool) {
          auto self = weak.lock();
          if (!self) return;
          if (auto d = self->delegate.lock()) d->valueChangedInView(*self);
        });
  });
}
