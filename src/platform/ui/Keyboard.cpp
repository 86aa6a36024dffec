/*
 * Keeps one process-wide keyboard state and turns changes of text input into notifications.
 * inputChanged compares the wish for a keyboard with the present visibility, updates the state,
 * then posts four notifications sharing one info dictionary.
 */
#include "platform/ui/Keyboard.h"

#include "platform/base/ResetRegistry.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/Screen.h"

namespace plat {

namespace {
Keyboard& slot() {
  static Keyboard keyboard;
  return keyboard;
}
}  // namespace

Keyboard& Keyboard::shared() {
  // Puts reset in the registry when the keyboard is first used; slot alone does not register it.
  ResetRegistry::addOnce<&Keyboard::reset>();
  return slot();
}
void Keyboard::reset() {
  // Assigned in place, so references from shared() stay valid. Nothing is posted, even if the
  // keyboard was visible.
  slot() = Keyboard();
}

Rect Keyboard::shownFrame() const {
  const Rect s = Screen::main().bounds();
  // On a 480-point-high screen a 216-point keyboard has its top at 264 when shown and at 480 when
  // hidden.
  return {{0, s.height() - height_}, {s.width(), height_}};
}

Rect Keyboard::hiddenFrame() const {
  const Rect s = Screen::main().bounds();
  return {{0, s.height()}, {s.width(), height_}};
}

Rect Keyboard::frame() const {
  return visible_ ? shownFrame() : hiddenFrame();
}

void Keyboard::post(const char* willName, const char* didName, const Rect& begin, const Rect& end) {
  Value info = Value::dictionary({{kKeyboardFrameBeginUserInfoKey, toValue(begin)},
                                  {kKeyboardFrameEndUserInfoKey, toValue(end)},
                                  {kKeyboardAnimationDurationUserInfoKey, kAnimationDuration},
                                  {kKeyboardAnimationCurveUserInfoKey, kAnimationCurve},
                                  {kKeyboardIsLocalUserInfoKey, true}});
  auto center = NotificationCenter::defaultCenter();
  center->post(kKeyboardWillChangeFrameNotification, {}, info);
  center->post(willName, {}, info);
  center->post(didName, {}, info);
  center->post(kKeyboardDidChangeFrameNotification, {}, info);
}

void Keyboard::inputChanged(bool wantsKeyboard, bool inputSwitched) {
  if (wantsKeyboard && !visible_) {
    // Set before posting, so a handler that asks for frame() already gets the end frame.
    visible_ = true;
    post(kKeyboardWillShowNotification, kKeyboardDidShowNotification, hiddenFrame(), shownFrame());
  } else if (wantsKeyboard && inputSwitched) {
    // Reached only when already visible; a repeated wish without a switch posts nothing.
    post(kKeyboardWillShowNotification, kKeyboardDidShowNotification, shownFrame(), shownFrame());
  } else if (!wantsKeyboard && visible_) {
    visible_ = false;
    post(kKeyboardWillHideNotification, kKeyboardDidHideNotification, shownFrame(), hiddenFrame());
  }
}

}  // namespace plat
