#include <gtest/gtest.h>

#include "foundation/categories/ZXUCalendar.h"
#include "foundation/categories/ZXUDateCompare.h"
#include "foundation/categories/ZXUDateCreated.h"
#include "platform/app/Device.h"
#include "support/ManualClockFixture.h"

namespace {

// A device in a fixed zone on the manual clock: now is Monday 2026-01-05 16:00 in Shanghai.
class DateHelpersTest : public ManualClockTest {
 protected:
  void SetUp() override { useZone("Asia/Shanghai"); }
  void TearDown() override { plat::Device::reset(); }

  static void useZone(const char* zone, const char* locale = "zh_CN") {
    auto facts = plat::Device::current();
    facts.timeZone = zone;
    facts.localeIdentifier = locale;
    plat::Device::set(facts);
  }
  static plat::Date at(int y, int mo, int d, int h = 12, int mi = 0, int s = 0) {
    return zxu_currentCalendar().dateFromComponents(y, mo, d, h, mi, s);
  }
  static std::string iso(plat::Date date) { return zxu_ISO8601DateFormatter().stringFromDate(date); }
};

TEST_F(DateHelpersTest, ISO8601WritesAndReadsOffsetsAndMilliseconds) {
  const plat::Date instant = at(2015, 1, 2, 3, 4, 5);
  const plat::Date withMillis{instant.secondsSince1970 + 0.006};
  EXPECT_EQ(iso(withMillis), "2015-01-02T03:04:05.006+08:00");
  useZone("UTC", "fr_FR");  // the user's locale does not matter
  EXPECT_EQ(iso(withMillis), "2015-01-01T19:04:05.006Z");

  const auto formatter = zxu_ISO8601DateFormatter();
  struct Case {
    const char* text;
    double expected;
  } cases[] = {
      {"2015-01-02T03:04:05.006+08:00", withMillis.secondsSince1970},
      {"2015-01-01T19:04:05.006Z", withMillis.secondsSince1970},
      {"2015-01-01T14:04:05.006-05:00", withMillis.secondsSince1970},
  };
  for (const auto& c : cases) {
    const auto parsed = formatter.dateFromString(c.text);
    ASSERT_TRUE(parsed) << c.text;
    EXPECT_NEAR(parsed->secondsSince1970, c.expected, 1e-6) << c.text;
  }
  EXPECT_FALSE(formatter.dateFromString("2015-01-02 03:04:05"));
  EXPECT_FALSE(formatter.dateFromString("2015-01-02T03:04:05.006+08:00 trailing"));
}

TEST_F(DateHelpersTest, MonthArithmeticClipsToMonthEnds) {
  struct Case {
    plat::Date from;
    int months;
    plat::Date expected;
  } cases[] = {
      {at(2015, 1, 31), 1, at(2015, 2, 28)},  {at(2016, 1, 31), 1, at(2016, 2, 29)},
      {at(2015, 3, 31), -1, at(2015, 2, 28)}, {at(2015, 5, 31), 1, at(2015, 6, 30)},
      {at(2015, 12, 15), 1, at(2016, 1, 15)}, {at(2015, 1, 15), -13, at(2013, 12, 15)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(zxu_dateByAddingMonths(c.from, c.months), c.expected) << iso(c.from) << " + " << c.months;
    EXPECT_EQ(zxu_dateBySubtractingMonths(c.from, -c.months), c.expected) << iso(c.from);
  }
}

TEST_F(DateHelpersTest, DaysKeepTheClockTimeAcrossDaylightSaving) {
  useZone("America/New_York", "en_US");
  const plat::Date before = at(2015, 3, 7, 12);  // the clocks go forward on 8 March
  const plat::Date after = zxu_dateByAddingDays(before, 1);
  EXPECT_EQ(after, at(2015, 3, 8, 12));
  EXPECT_EQ(after.secondsSince1970 - before.secondsSince1970, 23 * 3600);
  EXPECT_EQ(zxu_dateBySubtractingDays(after, 1), before);
  EXPECT_EQ(zxu_dateByAddingDays(at(2015, 12, 31), 1), at(2016, 1, 1));
}

TEST_F(DateHelpersTest, RelativeToNow) {
  const plat::Date now = plat::Date::now();
  EXPECT_EQ(now, at(2026, 1, 5, 16));
  EXPECT_EQ(zxu_dateTomorrow(), at(2026, 1, 6, 16));
  EXPECT_EQ(zxu_dateYesterday(), at(2026, 1, 4, 16));
  EXPECT_EQ(zxu_dateWithDaysFromNow(30), at(2026, 2, 4, 16));
  EXPECT_EQ(zxu_dateWithDaysBeforeNow(5), at(2025, 12, 31, 16));
  EXPECT_EQ(zxu_dateWithHoursFromNow(9).secondsSince1970, now.secondsSince1970 + 9 * 3600);
  EXPECT_EQ(zxu_dateWithHoursBeforeNow(1).secondsSince1970, now.secondsSince1970 - 3600);
  EXPECT_EQ(zxu_dateWithMinutesFromNow(5).secondsSince1970, now.secondsSince1970 + 300);
  EXPECT_EQ(zxu_dateWithMinutesBeforeNow(5).secondsSince1970, now.secondsSince1970 - 300);

  EXPECT_TRUE(zxu_isToday(at(2026, 1, 5, 0, 0, 0)));
  EXPECT_TRUE(zxu_isToday(at(2026, 1, 5, 23, 59, 59)));
  EXPECT_FALSE(zxu_isToday(at(2026, 1, 6, 0)));
  EXPECT_TRUE(zxu_isTomorrow(at(2026, 1, 6, 1)));
  EXPECT_TRUE(zxu_isYesterday(at(2026, 1, 4, 23)));
  time.advance(std::chrono::hours(8));  // past midnight in Shanghai
  EXPECT_TRUE(zxu_isYesterday(at(2026, 1, 5, 12)));
}

TEST_F(DateHelpersTest, WeeksMonthsAndYears) {
  // Weeks start on Monday in zh_CN and on Sunday in en_US.
  EXPECT_FALSE(zxu_isSameWeekAsDate(at(2026, 1, 4), at(2026, 1, 5)));
  EXPECT_TRUE(zxu_isSameWeekAsDate(at(2026, 1, 5), at(2026, 1, 11)));
  useZone("Asia/Shanghai", "en_US");
  EXPECT_TRUE(zxu_isSameWeekAsDate(at(2026, 1, 4), at(2026, 1, 5)));
  EXPECT_FALSE(zxu_isSameWeekAsDate(at(2026, 1, 3), at(2026, 1, 4)));
  useZone("Asia/Shanghai");
  const plat::Date oneYearOn = plat::Date{at(2026, 1, 5).secondsSince1970 + 52 * 604800.0};
  ASSERT_EQ(zxu_currentCalendar().components(oneYearOn).weekOfYear,
            zxu_currentCalendar().components(at(2026, 1, 5)).weekOfYear);
  EXPECT_FALSE(zxu_isSameWeekAsDate(at(2026, 1, 5), oneYearOn));
  EXPECT_TRUE(zxu_isThisWeek(at(2026, 1, 10, 8)));
  EXPECT_TRUE(zxu_isNextWeek(at(2026, 1, 12)));
  EXPECT_FALSE(zxu_isNextWeek(at(2026, 1, 11)));
  EXPECT_TRUE(zxu_isLastWeek(at(2025, 12, 29)));

  EXPECT_TRUE(zxu_isThisMonth(at(2026, 1, 31)));
  EXPECT_TRUE(zxu_isNextMonth(at(2026, 2, 1)));
  EXPECT_TRUE(zxu_isLastMonth(at(2025, 12, 31)));
  EXPECT_FALSE(zxu_isSameMonthAsDate(at(2026, 1, 1), at(2025, 1, 1)));
  EXPECT_TRUE(zxu_isThisYear(at(2026, 12, 31)));
  EXPECT_TRUE(zxu_isNextYear(at(2027, 6, 1)));
  EXPECT_TRUE(zxu_isLastYear(at(2025, 1, 1)));
  EXPECT_FALSE(zxu_isNextYear(at(2026, 6, 1)));

  // On 31 March the month before is February, wherever its clipped day falls.
  time.clock().setWallTime(std::chrono::system_clock::time_point(
      std::chrono::milliseconds(static_cast<long long>(at(2026, 3, 31).secondsSince1970 * 1000))));
  EXPECT_TRUE(zxu_isLastMonth(at(2026, 2, 1)));
  EXPECT_FALSE(zxu_isLastMonth(at(2026, 3, 1)));
  EXPECT_TRUE(zxu_isNextMonth(at(2026, 4, 30)));
}

TEST_F(DateHelpersTest, StrictOrder) {
  const plat::Date a = at(2026, 1, 5);
  const plat::Date b{a.secondsSince1970 + 0.001};
  EXPECT_TRUE(zxu_isEarlierThanDate(a, b));
  EXPECT_TRUE(zxu_isLaterThanDate(b, a));
  EXPECT_FALSE(zxu_isEarlierThanDate(a, a));
  EXPECT_FALSE(zxu_isLaterThanDate(a, a));
  EXPECT_TRUE(zxu_isEqualToDateIgnoringTime(at(2026, 1, 5, 0), at(2026, 1, 5, 23)));
}

}  // namespace

namespace {

TEST_F(DateHelpersTest, CalendarDifferencesCountWholeUnitsLargestFirst) {
  const ZXUCalendar& calendar = zxu_currentCalendar();
  const auto d = calendar.difference(at(2025, 11, 10, 23, 50), at(2026, 3, 12, 1, 5));
  EXPECT_EQ(d.years, 0);
  EXPECT_EQ(d.months, 4);
  EXPECT_EQ(d.days, 1);
  EXPECT_EQ(d.hours, 1);
  EXPECT_EQ(d.minutes, 15);
  // 23 hours across midnight are no day.
  const auto night = calendar.difference(at(2026, 3, 9, 15, 30), at(2026, 3, 10, 14, 30));
  EXPECT_EQ(night.days, 0);
  EXPECT_EQ(night.hours, 23);
  // A later first date gives negative parts.
  EXPECT_EQ(calendar.difference(at(2026, 3, 10, 14, 32), at(2026, 3, 10, 14, 30)).minutes, -2);
}

}  // namespace
