#pragma once
// A date picker: a date within optional limits (setting clamps it), a mode, and a minute
// interval for the time modes (dates the user picks are rounded down to it). The user's pick
// (pickDate, what the driver calls) sends ValueChanged; setting the date in code sends nothing.

#include <optional>

#include "platform/base/Value.h"
#include "platform/ui/Control.h"

namespace plat {

class DatePicker : public Control {
 public:
  enum class Mode { Time, Date, DateAndTime, CountDownTimer };
  explicit DatePicker(Rect frame = {});
  std::string className() const override { return "DatePicker"; }

  Mode mode() const { return mode_; }
  void setMode(Mode mode) { mode_ = mode; }
  Date date() const { return date_; }
  void setDate(Date date, bool animated = false);
  const std::optional<Date>& minimumDate() const { return min_; }
  void setMinimumDate(std::optional<Date> d);
  const std::optional<Date>& maximumDate() const { return max_; }
  void setMaximumDate(std::optional<Date> d);
  int minuteInterval() const { return minuteInterval_; }
  void setMinuteInterval(int minutes);
  // Seconds, for the count-down mode.
  double countDownDuration() const { return countDown_; }
  void setCountDownDuration(double seconds) { countDown_ = seconds; }
  const std::string& localeIdentifier() const { return locale_; }
  void setLocaleIdentifier(std::string l) { locale_ = std::move(l); }

  // What the user does: moves to the date (rounded to the interval, clamped) and sends
  // ValueChanged when it changed.
  void pickDate(Date date);

  Size sizeThatFits(Size size) const override { return {size.width > 0 ? size.width : 320, 216}; }
  std::string displayText() const override;

 private:
  Date clamp(Date d) const;
  Mode mode_ = Mode::DateAndTime;
  Date date_;
  std::optional<Date> min_;
  std::optional<Date> max_;
  int minuteInterval_ = 1;
  double countDown_ = 0;
  std::string locale_;
};

}  // namespace plat
