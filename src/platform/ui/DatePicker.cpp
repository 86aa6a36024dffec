#include "platform/ui/DatePicker.h"

#include <cmath>

namespace plat {

DatePicker::DatePicker(Rect frame) : Control(frame), date_(Date::now()) {}

Date DatePicker::clamp(Date d) const {
  if (min_ && d < *min_) d = *min_;
  if (max_ && *max_ < d) d = *max_;
  return d;
}

void DatePicker::setDate(Date date, bool) {
  date_ = clamp(date);
}
void DatePicker::setMinimumDate(std::optional<Date> d) {
  min_ = d;
  date_ = clamp(date_);
}
void DatePicker::setMaximumDate(std::optional<Date> d) {
  max_ = d;
  date_ = clamp(date_);
}
void DatePicker::setMinuteInterval(int minutes) {
  minuteInterval_ = (minutes >= 1 && 60 % minutes == 0) ? minutes : 1;
}

void DatePicker::pickDate(Date date) {
  if (mode_ != Mode::Date && minuteInterval_ > 1) {
    const double step = minuteInterval_ * 60.0;
    date.secondsSince1970 = std::floor(date.secondsSince1970 / step) * step;
  }
  const Date before = date_;
  date_ = clamp(date);
  if (!(date_ == before)) sendActionsForControlEvents(kValueChanged);
}

std::string DatePicker::displayText() const {
  return "date " + std::to_string(static_cast<long long>(date_.secondsSince1970));
}

}  // namespace plat
