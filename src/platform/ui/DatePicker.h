#pragma once
// A date picker: a date within optional limits (setting clamps it), a mode, and a minute
// interval for the time modes (dates the user picks are rounded down to it). The user's pick
// (pickDate, what the driver calls) sends ValueChanged; setting the date in code sends nothing.
//
// It shows its wheels as the phone does: a column per part of the date (the day, the hour and the
// minute for a date and time; the year, the month and the day for a date; hours and minutes),
// each with the chosen value in the band across the middle and two values above and below it.
// A drag up or down a column turns it by as many rows as the finger moved, and a tap on a row
// above or below the band turns it to that row; minutes and hours turn within their hour and
// day, as the phone's wheels do. Its words are the platform's own (SystemStrings), in the
// device's language; the names of days and months follow the picker's locale, else the device's.

#include <optional>
#include <vector>

#include "platform/base/Value.h"
#include "platform/ui/Control.h"
#include "platform/ui/Label.h"

namespace plat {

class DatePicker : public Control {
 public:
  enum class Mode { Time, Date, DateAndTime, CountDownTimer };
  static constexpr double kRowHeight = 36;
  static constexpr int kRowsAround = 2;

  explicit DatePicker(Rect frame = {});
  std::string className() const override { return "DatePicker"; }

  Mode mode() const { return mode_; }
  void setMode(Mode mode);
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
  void setCountDownDuration(double seconds);
  const std::string& localeIdentifier() const { return locale_; }
  void setLocaleIdentifier(std::string l);

  // What the user does: moves to the date (rounded to the interval, clamped) and sends
  // ValueChanged when it changed.
  void pickDate(Date date);
  // Turns wheel `column` (from the left) by `rows` (down the list: later), as a drag does.
  void turnColumn(std::size_t column, int rows);
  std::size_t numberOfColumns() const;
  // The texts a column shows, from the top row to the bottom one; the middle one is chosen.
  std::vector<std::string> columnTexts(std::size_t column) const;

  Size sizeThatFits(Size size) const override { return {size.width > 0 ? size.width : 320, 216}; }
  std::string displayText() const override;
  void layoutSubviews() override;

 protected:
  void beginTracking(const Touch& touch) override;
  void endTracking(const Touch& touch, bool inside) override;

 private:
  enum class Part { Day, Year, Month, DayOfMonth, Hour, Minute, Hours, Minutes };
  std::vector<Part> parts() const;
  // The value of the date after turning `part` by `rows`.
  Date turned(Date from, Part part, int rows) const;
  std::string textOf(Date at, Part part) const;
  std::string format(Date at, const char* pattern) const;
  std::string locale() const;
  Date clamp(Date d) const;
  void refresh();

  Mode mode_ = Mode::DateAndTime;
  Date date_;
  std::optional<Date> min_;
  std::optional<Date> max_;
  int minuteInterval_ = 1;
  double countDown_ = 0;
  std::string locale_;
  std::vector<std::vector<std::shared_ptr<Label>>> rows_;
  std::vector<std::shared_ptr<View>> band_;
  std::optional<Point> touchStart_;
};

}  // namespace plat
