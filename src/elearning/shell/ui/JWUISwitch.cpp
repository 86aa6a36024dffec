/*
 * Slides two image buttons together inside a clipping container to show an on/off state. Taps and
 * finished drags both go through setStatus, which moves the buttons, raises the right one, stores
 * the state and then tells the delegate. Translation 0 means on and minusTranslate_ means off. The
 * geometry is set once, on the first draw, status change or drag, whichever comes first. A switch
 * made without images has no container, and the methods that move the buttons check for that.
 */
#include "elearning/shell/ui/JWUISwitch.h"

#include <algorithm>

#include "elearning/shell/ui/ElearningResources.h"
#include "platform/ui/Layer.h"

JWUISwitch::JWUISwitch(plat::Rect frame) : plat::Control(frame) {}

JWUISwitch::JWUISwitch(plat::Rect frame, const std::string& onImageName, const std::string& offImageName)
    : plat::Control(frame) {
  onImage_ = imageFrombundle(onImageName.empty() ? kDefaultOnImage : onImageName);
  offImage_ = imageFrombundle(offImageName.empty() ? kDefaultOffImage : offImageName);
  plat::Rect bounds = frame;
  if (bounds.size.width == 0) bounds.size.width = onImage_.width();
  if (bounds.size.height == 0) bounds.size.height = onImage_.height();
  setFrame(bounds);
  setBackgroundColor(plat::Color::clearColor());
  // The container must exist before makeButton, which sizes each button from its bounds.
  container_ = std::make_shared<plat::View>(plat::Rect{{0, 0}, bounds.size});
  addSubview(container_);
  onButton_ = makeButton(onImage_);
  offButton_ = makeButton(offImage_);
  container_->addSubview(onButton_);
  container_->addSubview(offButton_);
}

std::shared_ptr<plat::Button> JWUISwitch::makeButton(const plat::Image& image) {
  auto button = std::make_shared<plat::Button>(plat::Rect{{0, 0}, container_->bounds().size});
  button->setImage(image, plat::kStateNormal);
  // The callbacks hold a plain this, so they do not keep the switch alive; a button must not
  // deliver events after the switch is gone.
  button->addTarget([this](plat::Control&) { switchBtnClicked(); }, plat::kTouchUpInside);
  button->addGestureRecognizer(std::make_shared<plat::PanGestureRecognizer>(
      [this](plat::GestureRecognizer& pan) { switchBtnDragged(pan); }));
  return button;
}

void JWUISwitch::setUpOnce() {
  if (drawn_ || !container_) return;
  drawn_ = true;
  const double w = onImage_.width();
  const double h = onImage_.height();
  // From here the on image sets the size, whatever frame was given. A 50 by 30 image gives a
  // travel of 20: the on button's frame starts at x = -20 and the off button's at 0, and both
  // shift by 20 for off.
  container_->setFrame({{0, 0}, {w, h}});
  container_->setClipsToBounds(true);
  container_->layer().setCornerRadius(h / 2);
  minusTranslate_ = w - h;
  onButton_->setFrame({{-(w - h), 0}, {w, h}});
  offButton_->setFrame({{0, 0}, {w, h}});
  currentTranslationX_ = 0;
  if (status_ == kOn) {
    translateTo(0, false);
    putOnTop(onButton_);
  } else {
    translateTo(minusTranslate_, false);
    putOnTop(offButton_);
  }
}

void JWUISwitch::drawRect(const plat::Rect& /*rect*/) {
  setUpOnce();
}

void JWUISwitch::translateTo(double translation, bool animated) {
  // The closure owns both buttons, so an animation does not depend on the switch itself. The
  // translation is absolute, measured from the frames, and does not add up over calls.
  auto move = [on = onButton_, off = offButton_, translation] {
    on->setTransform(plat::AffineTransform::translation(translation, 0));
    off->setTransform(plat::AffineTransform::translation(translation, 0));
  };
  if (animated) {
    plat::View::animate(0.5, move);
  } else {
    move();
  }
}

void JWUISwitch::moveButtonTranslation(double translation) {
  if (!onButton_) return;
  translateTo(translation, true);
}

void JWUISwitch::putOnTop(const std::shared_ptr<plat::Button>& button) {
  container_->bringSubviewToFront(button);
}

void JWUISwitch::setStatus(unsigned long long status) {
  if (container_) {
    // Lays the buttons out for the old state first, so that the slide below starts from the right
    // place.
    setUpOnce();
    const unsigned long long next = status == kOff ? kOff : kOn;
    if (status_ == kOn && next == kOff) moveButtonTranslation(minusTranslate_);
    if (status_ == kOff && next == kOn) moveButtonTranslation(0);
    if (next != status_) putOnTop(next == kOn ? onButton_ : offButton_);
    currentTranslationX_ = next == kOn ? 0 : minusTranslate_;
  }
  status_ = status;
  // Told last, so a delegate that reads status() already sees the new value.
  if (auto delegate = delegate_.lock()) delegate->JWUISwitchSetStatus(status);
}

void JWUISwitch::switchBtnClicked() {
  setStatus(status_ == kOff ? kOn : kOff);
}

void JWUISwitch::switchBtnDragged(plat::GestureRecognizer& recognizer) {
  auto* pan = dynamic_cast<plat::PanGestureRecognizer*>(&recognizer);
  if (!pan || !container_) return;
  setUpOnce();
  const double dx = pan->translationInView(this).x;
  const bool on = status_ != kOff;
  // Where the buttons rest for the current state, and how far the finger moved them from it.
  const double base = on ? 0 : minusTranslate_;
  // The base stays fixed during a drag because status_ changes only at the end. std::clamp needs a
  // lower bound no greater than the upper, so the on image must be at least as wide as it is high.
  const double moved = std::clamp(base + dx, 0.0, minusTranslate_);
  switch (pan->state()) {
    case plat::GestureRecognizer::State::Began:
    case plat::GestureRecognizer::State::Changed:
      translateTo(moved, false);
      break;
    case plat::GestureRecognizer::State::Ended:
    case plat::GestureRecognizer::State::Cancelled: {
      currentTranslationX_ = moved;
      // With a travel of 24, switching off needs 12 points to the right and switching on needs 8
      // to the left. From off, a drag of -5 gives 19 and slides back to 24.
      bool switchOver = false;
      if (on) {
        switchOver = moved - base >= minusTranslate_ / 2;  // dragged right: towards off
      } else {
        switchOver = base - moved >= minusTranslate_ / 3;  // dragged left: towards on
      }
      if (switchOver) {
        setStatus(on ? kOff : kOn);
      } else {
        moveButtonTranslation(base);
        currentTranslationX_ = base;
      }
      break;
    }
    default:
      break;
  }
}
