/*
 * Turns a button into a resend countdown driven by a one-second repeating timer. startWithSecond
 * stores the total and the start time, timerStart derives what is left from them, and stop is
 * where a finished count ends. Both title states are written together, so the text stays the same
 * when the button is enabled or disabled.
 */
#include "usercenter/ui/UCCCountDownButton.h"

#include <chrono>

#include "platform/base/TextFormat.h"
#include "usercenter/ui/UCCColor.h"
#include "usercenter/ui/UCComponentHelper.h"

UCCCountDownButton::~UCCCountDownButton() {
  if (timer_) timer_->invalidate();
}

void UCCCountDownButton::initButton() {
  setTitleForBothStates(UCCLocalizedString("UCCCountDownButton_get_msg_code"));
  titleLabel()->setFont(plat::Font::systemFont(kTitleFontSize));
  if (const auto normal = UCCColor::colorWithKey("UCCCountDownButtonNormalTitleColor"))
    setTitleColor(*normal, plat::kStateNormal);
  if (const auto disabled = UCCColor::colorWithKey("UCCCountDownButtonDisableTitleColor"))
    setTitleColor(*disabled, plat::kStateDisabled);
}

void UCCCountDownButton::startWithSecond(std::int64_t seconds) {
  setEnabled(false);
  if (timer_) timer_->invalidate();
  totalSecond_ = seconds;
  second_ = seconds;
  // The timer holds the button weakly: a page that goes away ends its count.
  std::weak_ptr<UCCCountDownButton> weak = std::static_pointer_cast<UCCCountDownButton>(shared_from_this());
  timer_ = plat::Timer::scheduledTimer(std::chrono::seconds(1), true, [weak](plat::Timer& timer) {
    if (auto self = weak.lock())
      self->timerStart(timer);
    else
      timer.invalidate();
  });
  startDate_ = plat::Date::now();
}

void UCCCountDownButton::timerStart(plat::Timer&) {
  double elapsed = startDate_ ? plat::Date::now().secondsSince1970 - startDate_->secondsSince1970 : 0;
  // A clock set back during the count gives a negative difference; taken as 0, the remainder never
  // exceeds the total.
  if (elapsed < 0) elapsed = 0;
  // Adding 0.5 rounds to the nearest second, as ticks do not land exactly. With a total of 60,
  // 0.98 s elapsed shows 59, 60.1 s shows 0, and 61 s gives -1, which ends the count.
  second_ = totalSecond_ - static_cast<std::int64_t>(elapsed + 0.5);
  if (second_ < 0) {
    stop();
    return;
  }
  setTitleForBothStates(plat::formatText(UCCLocalizedString("UCCCountDownButton_resend_msg_code_percent"),
                                         {std::to_string(second_)}));
}

void UCCCountDownButton::stop() {
  if (timer_) timer_->invalidate();
  setTitleForBothStates(UCCLocalizedString("UCCCountDownButton_resend_msg_code"));
  setEnabled(true);
}

void UCCCountDownButton::setTitleForBothStates(const std::string& title) {
  setTitle(title, plat::kStateNormal);
  setTitle(title, plat::kStateDisabled);
}
