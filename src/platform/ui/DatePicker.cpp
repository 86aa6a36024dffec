/*
 * Shows a date, or a count-down duration, as columns of five labels and turns touches back into
 * changes of that value. The setters store their value and call refresh(), which rewrites the
 * texts and asks for layout. A touch runs from beginTracking() to endTracking(), which works out a
 * column and a number of rows for turnColumn(). That changes the duration itself or passes a
 * turned date to pickDate(), and these two are where ValueChanged is sent.
 */
#include "platform/ui/DatePicker.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/app/Device.h"
#include "platform/base/DateFormatter.h"
#include "platform/ui/SystemStrings.h"
#include "platform/ui/Touch.h"

namespace plat {

namespace {

constexpr double kDay = 86400;

struct Fields {
  int year, month, day, hour, minute, second;
};

// The date's fields on the device's clock face.
std::optional<Fields> fieldsOf(Date at) {
  DateFormatter formatter("yyyy-MM-dd-HH-mm-ss");
  // dateOf() uses the same pattern and locale, so the text one side writes is text the other can
  // read, whatever locale the picker shows.
  formatter.setLocaleIdentifier("en_US_POSIX");
  Fields f{};
  if (std::sscanf(formatter.stringFromDate(at).c_str(), "%d-%d-%d-%d-%d-%d", &f.year, &f.month, &f.day,
                  &f.hour, &f.minute, &f.second) != 6)
    return std::nullopt;
  return f;
}

// Century years are leap only when 400 divides them: February has 29 days in 2000 and 28 in 1900.
// The index wraps, so month 0 reads as December.
int daysIn(int year, int month) {
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : days[(month - 1 + 12) % 12];
}

std::optional<Date> dateOf(Fields f) {
  // A day past the month's end is cut to its last day, so turning 31 January to February gives the
  // 28th or 29th instead of a text that names no real day.
  f.day = std::min(f.day, daysIn(f.year, f.month));
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d-%02d-%02d-%02d", f.year, f.month, f.day, f.hour, f.minute,
                f.second);
  DateFormatter formatter("yyyy-MM-dd-HH-mm-ss");
  formatter.setLocaleIdentifier("en_US_POSIX");
  return formatter.dateFromString(text);
}

// The remainder in C++ takes the sign of the dividend, so the size is added before a second one:
// -1 in 24 gives 23. The size must not be zero.
int wrapped(int value, int size) {
  return ((value % size) + size) % size;
}

}  // namespace

DatePicker::DatePicker(Rect frame) : Control(frame), date_(Date::now()) {
  setBackgroundColor(Color::white(1));
  setClipsToBounds(true);
  refresh();
}

Date DatePicker::clamp(Date d) const {
  if (min_ && d < *min_) d = *min_;
  // The maximum is applied last, so it wins if the limits cross.
  if (max_ && *max_ < d) d = *max_;
  return d;
}

void DatePicker::setMode(Mode mode) {
  // The date and the duration are both kept across a change of mode; the mode only selects which
  // of them the columns show.
  mode_ = mode;
  refresh();
}
void DatePicker::setDate(Date date, bool) {
  date_ = clamp(date);
  refresh();
}
void DatePicker::setMinimumDate(std::optional<Date> d) {
  min_ = d;
  date_ = clamp(date_);
  refresh();
}
void DatePicker::setMaximumDate(std::optional<Date> d) {
  max_ = d;
  date_ = clamp(date_);
  refresh();
}
void DatePicker::setMinuteInterval(int minutes) {
  // Accepts divisors of 60 and turns the rest into 1: 15 stays, 7 becomes 1. The other methods
  // divide by this value, so it must never be zero. The current date keeps its minutes until the
  // next pick.
  minuteInterval_ = (minutes >= 1 && 60 % minutes == 0) ? minutes : 1;
  refresh();
}
void DatePicker::setCountDownDuration(double seconds) {
  // The upper limit is 86340 seconds, or 23 hours 59 minutes, which keeps the hours within their
  // wheel of 24.
  countDown_ = std::clamp(seconds, 0.0, kDay - 60);
  refresh();
}
void DatePicker::setLocaleIdentifier(std::string l) {
  locale_ = std::move(l);
  refresh();
}

void DatePicker::pickDate(Date date) {
  if (mode_ != Mode::Date && minuteInterval_ > 1) {
    const double step = minuteInterval_ * 60.0;
    // With an interval of 15 the step is 900 seconds, so 1000 becomes 900. Rounding comes before
    // the clamp, so a limit that lies off the interval can still be the result.
    date.secondsSince1970 = std::floor(date.secondsSince1970 / step) * step;
  }
  const Date before = date_;
  date_ = clamp(date);
  refresh();
  // The comparison uses the clamped date, so a pick that a limit pushes back to the old date sends
  // nothing. The texts are already fresh when the targets run.
  if (!(date_ == before)) sendActionsForControlEvents(kValueChanged);
}

std::vector<DatePicker::Part> DatePicker::parts() const {
  switch (mode_) {
    case Mode::Time:
      return {Part::Hour, Part::Minute};
    case Mode::Date:
      return {Part::Year, Part::Month, Part::DayOfMonth};
    case Mode::DateAndTime:
      return {Part::Day, Part::Hour, Part::Minute};
    case Mode::CountDownTimer:
      return {Part::Hours, Part::Minutes};
  }
  return {};
}

std::size_t DatePicker::numberOfColumns() const {
  return parts().size();
}

// Days, years and months carry over into their neighbours, while the day of the month, the hour
// and the minute wrap and leave the larger fields alone: one row after hour 23 is hour 0 of the
// same date. A date whose fields can't be read comes back unchanged.
Date DatePicker::turned(Date from, Part part, int rows) const {
  if (part == Part::Day) return Date{from.secondsSince1970 + rows * kDay};
  auto f = fieldsOf(from);
  if (!f) return from;
  switch (part) {
    case Part::Year:
      f->year += rows;
      break;
    case Part::Month: {
      // Counts months from year 0 so that the year carries: December 2023 plus one row is 24288,
      // which gives year 2024 and month 1.
      const int months = f->year * 12 + (f->month - 1) + rows;
      f->year = months / 12;
      f->month = months % 12 + 1;
      break;
    }
    case Part::DayOfMonth:
      // Works from zero so that the wrap fits: 30 April plus one row is 29 + 1 = 30, wrapped to 0,
      // so the 1st of April.
      f->day = wrapped(std::min(f->day, daysIn(f->year, f->month)) - 1 + rows, daysIn(f->year, f->month)) + 1;
      break;
    case Part::Hour:
      f->hour = wrapped(f->hour + rows, 24);
      break;
    case Part::Minute: {
      const int step = mode_ == Mode::Date ? 1 : minuteInterval_;
      // Drops to the interval first, then moves: minute 37 with a step of 15 goes to 30, and one
      // row on to 45.
      f->minute = wrapped(f->minute / step * step + rows * step, 60);
      break;
    }
    default:
      return from;
  }
  return dateOf(*f).value_or(from);
}

// The picker's own locale comes first, then the device's first preferred language, then an empty
// string.
std::string DatePicker::locale() const {
  if (!locale_.empty()) return locale_;
  const auto languages = Device::current(&DeviceFacts::preferredLanguages);
  return languages.empty() ? std::string() : languages.front();
}

std::string DatePicker::format(Date at, const char* pattern) const {
  DateFormatter formatter(pattern);
  std::string id = locale();
  // Language tags are written with hyphens, locale identifiers with underscores: "en-GB" becomes
  // "en_GB".
  std::replace(id.begin(), id.end(), '-', '_');
  formatter.setLocaleIdentifier(id);
  return formatter.stringFromDate(at);
}

std::string DatePicker::textOf(Date at, Part part) const {
  const auto pattern = [this, at](const char* key) { return format(at, SystemStrings::text(key).c_str()); };
  switch (part) {
    case Part::Day:
      // Compares calendar days, not instants, by formatting both dates in the same way.
      if (format(at, "yyyyMMdd") == format(Date::now(), "yyyyMMdd")) return SystemStrings::text("Today");
      return pattern("datepicker.day");
    case Part::Year:
      return pattern("datepicker.year");
    case Part::Month:
      return pattern("datepicker.month");
    case Part::DayOfMonth:
      return pattern("datepicker.dayOfMonth");
    case Part::Hour:
      return format(at, "HH");
    case Part::Minute:
      return format(at, "mm");
    case Part::Hours:
    case Part::Minutes:
      // columnTexts() builds the texts of these two parts from the duration, as they don't belong
      // to a date.
      break;
  }
  return {};
}

std::vector<std::string> DatePicker::columnTexts(std::size_t column) const {
  const auto all = parts();
  std::vector<std::string> texts;
  if (column >= all.size()) return texts;
  const Part part = all[column];
  for (int k = -kRowsAround; k <= kRowsAround; ++k) {
    if (part == Part::Hours || part == Part::Minutes) {
      // 5400 seconds split into 1 hour and 30 minutes; odd seconds are dropped.
      const int hours = static_cast<int>(countDown_) / 3600, minutes = static_cast<int>(countDown_) / 60 % 60;
      const int value =
          part == Part::Hours ? wrapped(hours + k, 24) : wrapped(minutes + k * minuteInterval_, 60);
      std::string words =
          SystemStrings::text(part == Part::Hours ? "datepicker.hours" : "datepicker.minutes");
      // A text without the placeholder is shown as it stands.
      if (const auto at = words.find("%d"); at != std::string::npos)
        words.replace(at, 2, std::to_string(value));
      texts.push_back(words);
      continue;
    }
    texts.push_back(textOf(turned(date_, part, k), part));
  }
  return texts;
}

void DatePicker::turnColumn(std::size_t column, int rows) {
  const auto all = parts();
  if (column >= all.size() || rows == 0) return;
  const Part part = all[column];
  if (part == Part::Hours || part == Part::Minutes) {
    const int hours = static_cast<int>(countDown_) / 3600, minutes = static_cast<int>(countDown_) / 60 % 60;
    const int h = part == Part::Hours ? wrapped(hours + rows, 24) : hours;
    const int m = part == Part::Minutes
                      ? wrapped(minutes / minuteInterval_ * minuteInterval_ + rows * minuteInterval_, 60)
                      : minutes;
    countDown_ = h * 3600.0 + m * 60.0;
    refresh();
    sendActionsForControlEvents(kValueChanged);
    return;
  }
  pickDate(turned(date_, part, rows));
}

void DatePicker::refresh() {
  const std::size_t columns = numberOfColumns();
  // Labels are rebuilt only when the number of columns changes, so switching between two modes
  // with three columns just rewrites the texts.
  if (rows_.size() != columns) {
    for (auto& column : rows_)
      for (auto& label : column)
        label->removeFromSuperview();
    rows_.assign(columns, {});
    for (auto& column : rows_)
      for (int k = -kRowsAround; k <= kRowsAround; ++k) {
        auto label = std::make_shared<Label>();
        label->setTextAlignment(TextAlignment::Center);
        // Labels and lines take no touches, which leaves them to the picker's own tracking.
        label->setUserInteractionEnabled(false);
        label->setFont(k == 0 ? Font::systemFont(20) : Font::systemFont(17));
        label->setTextColor(k == 0 ? Color::blackColor() : Color::grayColor());
        addSubview(label);
        column.push_back(label);
      }
  }
  // The two lines are made once, by the constructor's call; layoutSubviews() indexes both without
  // a check.
  if (band_.empty())
    for (int i = 0; i < 2; ++i) {
      auto line = std::make_shared<View>();
      line->setBackgroundColor(Color::lightGrayColor());
      line->setUserInteractionEnabled(false);
      addSubview(line);
      band_.push_back(line);
    }
  for (std::size_t c = 0; c < columns; ++c) {
    const auto texts = columnTexts(c);
    for (std::size_t r = 0; r < rows_[c].size() && r < texts.size(); ++r)
      rows_[c][r]->setText(texts[r]);
  }
  setNeedsLayout();
}

void DatePicker::layoutSubviews() {
  Control::layoutSubviews();
  const Size size = bounds().size;
  const double middle = size.height / 2;
  const std::size_t columns = rows_.size();
  // The day of a date and time takes as much room as its hour and minute together.
  const double shares = mode_ == Mode::DateAndTime ? 4 : static_cast<double>(columns);
  double x = 0;
  for (std::size_t c = 0; c < columns; ++c) {
    // At a width of 320, a date and time gets columns of 160, 80 and 80. endTracking() repeats
    // this sum to find the touched column, so the two must change together.
    const double width = size.width * ((mode_ == Mode::DateAndTime && c == 0) ? 2 : 1) / shares;
    for (std::size_t r = 0; r < rows_[c].size(); ++r) {
      // The middle row, index 2, gets offset 0 and lies in the band; row 0 lies 72 points above
      // it.
      const double offset = (static_cast<double>(r) - kRowsAround) * kRowHeight;
      rows_[c][r]->setFrame({x, middle - kRowHeight / 2 + offset, width, kRowHeight});
    }
    x += width;
  }
  band_[0]->setFrame({0, middle - kRowHeight / 2, size.width, 0.5});
  band_[1]->setFrame({0, middle + kRowHeight / 2, size.width, 0.5});
}

void DatePicker::beginTracking(const Touch& touch) {
  touchStart_ = touch.locationInView(this);
}

void DatePicker::endTracking(const Touch& touch, bool) {
  if (!touchStart_) return;
  const Point start = *touchStart_, end = touch.locationInView(this);
  touchStart_.reset();
  std::size_t column = 0;
  double x = 0;
  const double shares = mode_ == Mode::DateAndTime ? 4 : static_cast<double>(rows_.size());
  for (std::size_t c = 0; c < rows_.size(); ++c) {
    x += bounds().size.width * ((mode_ == Mode::DateAndTime && c == 0) ? 2 : 1) / shares;
    // The column is the one where the touch began, even if the finger drifts sideways. A start
    // beyond the last edge counts as the last column.
    if (start.x < x) {
      column = c;
      break;
    }
    column = c;
  }
  // Under 12 points counts as a tap: in a picker 216 high, a tap at y 150 is (150 - 108) / 36, so
  // one row later. Dragging up by 80 points gives 2.2, so two rows later.
  const double moved = end.y - start.y;
  // A drag turns by the rows the finger moved; a touch that stays puts its row in the band.
  const int rows = std::abs(moved) < kRowHeight / 3
                       ? static_cast<int>(std::lround((start.y - bounds().size.height / 2) / kRowHeight))
                       : static_cast<int>(std::lround(-moved / kRowHeight));
  turnColumn(column, std::clamp(rows, -12, 12));
}

std::string DatePicker::displayText() const {
  return "date " + std::to_string(static_cast<long long>(date_.secondsSince1970));
}

}  // namespace plat
