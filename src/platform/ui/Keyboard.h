#pragma once
// The on-screen keyboard. It shows when a text input becomes its window's first responder and
// hides when no text input is left there, posting the platform's notifications on the default
// notification centre: will-change-frame and will-show (or will-hide), then did-show (or
// did-hide) and did-change-frame, each with the begin and end frames (screen coordinates, as
// dictionaries of Geometry.h's toValue), the duration and the curve. When the first responder
// moves from one text input to another the keyboard stays and the show notifications are posted
// again with equal begin and end frames.
//
// The keyboard's height is a setting (216 points until set).

#include <string>

#include "platform/ui/Geometry.h"

namespace plat {

inline constexpr const char* kKeyboardWillShowNotification = "UIKeyboardWillShowNotification";
inline constexpr const char* kKeyboardDidShowNotification = "UIKeyboardDidShowNotification";
inline constexpr const char* kKeyboardWillHideNotification = "UIKeyboardWillHideNotification";
inline constexpr const char* kKeyboardDidHideNotification = "UIKeyboardDidHideNotification";
inline constexpr const char* kKeyboardWillChangeFrameNotification = "UIKeyboardWillChangeFrameNotification";
inline constexpr const char* kKeyboardDidChangeFrameNotification = "UIKeyboardDidChangeFrameNotification";
inline constexpr const char* kKeyboardFrameBeginUserInfoKey = "UIKeyboardFrameBeginUserInfoKey";
inline constexpr const char* kKeyboardFrameEndUserInfoKey = "UIKeyboardFrameEndUserInfoKey";
inline constexpr const char* kKeyboardAnimationDurationUserInfoKey = "UIKeyboardAnimationDurationUserInfoKey";
inline constexpr const char* kKeyboardAnimationCurveUserInfoKey = "UIKeyboardAnimationCurveUserInfoKey";
inline constexpr const char* kKeyboardIsLocalUserInfoKey = "UIKeyboardIsLocalUserInfoKey";

class Keyboard {
 public:
  static constexpr double kDefaultHeight = 216;
  static constexpr double kAnimationDuration = 0.25;
  static constexpr int kAnimationCurve = 7;

  static Keyboard& shared();
  // Hidden, default height (tests).
  static void reset();

  double height() const { return height_; }
  void setHeight(double height) { height_ = height; }
  bool isVisible() const { return visible_; }
  // The primary language of the input mode in use: "en-US" until set; "zh-Hans" and "zh-Hant"
  // are the Chinese keyboards, whose pinyin or zhuyin is composed as marked text first.
  const std::string& primaryLanguage() const { return primaryLanguage_; }
  void setPrimaryLanguage(std::string language) { primaryLanguage_ = std::move(language); }
  // Where the keyboard is: at the bottom of the screen when visible, just below it otherwise.
  Rect frame() const;

  // The window tells whether its first responder wants the keyboard, and whether the input
  // changed.
  void inputChanged(bool wantsKeyboard, bool inputSwitched);

 private:
  void post(const char* willName, const char* didName, const Rect& begin, const Rect& end);
  Rect shownFrame() const;
  Rect hiddenFrame() const;

  double height_ = kDefaultHeight;
  bool visible_ = false;
  std::string primaryLanguage_ = "en-US";
};

}  // namespace plat
