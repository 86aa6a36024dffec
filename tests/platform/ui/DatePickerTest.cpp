#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/base/DateFormatter.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/ViewController.h"
#include "support/ui/UIDriver.h"

namespace {

using Texts = std::vector<std::string>;

plat::Date at(const std::string& text) {
  plat::DateFormatter formatter("yyyy-MM-dd HH:mm");
  formatter.setLocaleIdentifier("en_US_POSIX");
  return formatter.dateFromString(text).value();
}

std::string shown(plat::Date date) {
  plat::DateFormatter formatter("yyyy-MM-dd HH:mm");
  formatter.setLocaleIdentifier("en_US_POSIX");
  return formatter.stringFromDate(date);
}

class DatePickerTest : public ScreenTest {
 protected:
  void SetUp() override {
    page = std::make_shared<plat::ViewController>();
    ui.show(page);
    picker = std::make_shared<plat::DatePicker>(plat::Rect{0, 300, 320, 216});
    picker->addTarget([this](plat::Control&) { ++changes; }, plat::kValueChanged);
    page->view()->addSubview(picker);
  }
  // A finger put on a column's row (0 the band, 1 the row below it) and moved up by `rows` rows.
  bool drag(double columnCentre, int row, int rows) {
    const double middle = picker->bounds().size.height / 2;
    return ui.pan(picker, {0, -rows * plat::DatePicker::kRowHeight}, 10,
                  plat::Point{columnCentre, middle + row * plat::DatePicker::kRowHeight});
  }

  std::shared_ptr<plat::ViewController> page;
  std::shared_ptr<plat::DatePicker> picker;
  int changes = 0;
};

// A date and time shows the day, the hour and the minute, the chosen ones in the band between
// two neighbours either side; a drag turns a column by the rows the finger moved, a touch on a row
// off the band turns to it, minutes and hours turn within their hour and day, and no turn goes
// before the earliest date allowed.
TEST_F(DatePickerTest, ItsWheelsShowTheDateAndTurnByTheFinger) {
  picker->setMinuteInterval(5);
  picker->setDate(at("2030-03-04 10:50"));
  ui.settle();
  EXPECT_EQ(picker->numberOfColumns(), 3u);
  EXPECT_EQ(picker->columnTexts(0),
            (Texts{"3月2日 周六", "3月3日 周日", "3月4日 周一", "3月5日 周二", "3月6日 周三"}));
  EXPECT_EQ(picker->columnTexts(1), (Texts{"08", "09", "10", "11", "12"}));
  EXPECT_EQ(picker->columnTexts(2), (Texts{"40", "45", "50", "55", "00"}));
  EXPECT_EQ(changes, 0);

  // The day takes half the width, the hour and the minute a quarter each.
  ASSERT_TRUE(drag(200, 0, 2)) << ui.lastFailure();
  EXPECT_EQ(shown(picker->date()), "2030-03-04 12:50");
  EXPECT_EQ(changes, 1);
  ASSERT_TRUE(drag(280, 1, 0)) << ui.lastFailure();
  EXPECT_EQ(shown(picker->date()), "2030-03-04 12:55");
  ASSERT_TRUE(drag(280, 1, 0)) << ui.lastFailure();
  EXPECT_EQ(shown(picker->date()), "2030-03-04 12:00");
  ASSERT_TRUE(drag(80, 0, -3)) << ui.lastFailure();
  EXPECT_EQ(shown(picker->date()), "2030-03-01 12:00");
  EXPECT_EQ(changes, 4);

  picker->setMinimumDate(at("2030-03-01 11:00"));
  ASSERT_TRUE(drag(200, 0, -3)) << ui.lastFailure();
  EXPECT_EQ(shown(picker->date()), "2030-03-01 11:00");
  EXPECT_EQ(picker->columnTexts(1)[2], "11");
}

// A date alone: the year, the month and the day; a day turns within its month, the 29th of
// February only in a leap year.
TEST_F(DatePickerTest, ADateTurnsItsDayWithinItsMonth) {
  picker->setMode(plat::DatePicker::Mode::Date);
  picker->setDate(at("2028-02-28 09:00"));
  EXPECT_EQ(picker->columnTexts(0), (Texts{"2026年", "2027年", "2028年", "2029年", "2030年"}));
  EXPECT_EQ(picker->columnTexts(1)[2], "2月");
  EXPECT_EQ(picker->columnTexts(2), (Texts{"26日", "27日", "28日", "29日", "1日"}));
  picker->turnColumn(2, 1);
  EXPECT_EQ(shown(picker->date()), "2028-02-29 09:00");
  picker->turnColumn(0, 1);
  EXPECT_EQ(shown(picker->date()), "2029-02-28 09:00");
  picker->turnColumn(1, 11);
  EXPECT_EQ(shown(picker->date()), "2030-01-28 09:00");
  EXPECT_EQ(changes, 3);
}

}  // namespace
