/*
 * Drives a date sheet from start value to answer: it is built from a dictionary, shown in a form's
 * view, its wheel is moved and a button tapped. The form doubles as the delegate and logs every
 * callback, so the cases check both the answer and whether one was sent at all. They also check
 * that each closing button takes the sheet off its superview.
 */
#include "elearning/training/pickers/LSDatePicker.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "elearning/shell/ui/RZPubFunction.h"
#include "support/ui/UIDriver.h"

namespace {

class Form : public plat::ViewController, public LSDatePickerDelegate {
 public:
  void datePicker(LSDatePicker& picker, long index) override {
    // Reads the date at the moment of the callback, so the log shows what a delegate would see
    // then: index 0 comes with cancel, 1 with done.
    answers.emplace_back(index, picker.curDate());
  }
  std::vector<std::pair<long, std::string>> answers;
};

class LSDatePickerTest : public ScreenTest {
 protected:
  std::string day(const std::shared_ptr<LSDatePicker>& sheet) {
    return RZPubFunction::DateGetstrFromNSDate(sheet->datePicker()->date(), "yyyy-MM-dd");
  }
};

TEST_F(LSDatePickerTest, DoneGivesTheTwoDigitDayAndCancelKeepsTheStart) {
  const auto form = ui.show(std::make_shared<Form>());
  auto sheet = LSDatePicker::initWithInfo(plat::Value::dictionary({{"Date", "2014-1-1"}}), form);
  EXPECT_EQ(sheet->datePicker()->localeIdentifier(), "zh_CN");
  EXPECT_EQ(sheet->datePicker()->mode(), plat::DatePicker::Mode::Date);
  EXPECT_EQ(day(sheet), "2014-01-01");
  EXPECT_EQ(sheet->cancelButton()->currentTitle(), "取消");
  EXPECT_EQ(sheet->doneButton()->currentTitle(), "完成");
  sheet->showInView(form->view());
  ui.settle();

  // Moves only the wheel. Cancel must still report the start text exactly as given, "2014-1-1",
  // not the padded "2014-01-01" the wheel shows.
  sheet->datePicker()->pickDate(*RZPubFunction::getDateFromString("1990-03-05", "yyyy-MM-dd"));
  ASSERT_TRUE(ui.tap(sheet->cancelButton())) << ui.lastFailure();
  EXPECT_FALSE(sheet->superview());
  ASSERT_EQ(form->answers.size(), 1u);
  EXPECT_EQ(form->answers[0], (std::pair<long, std::string>{0, "2014-1-1"}));

  sheet = LSDatePicker::initWithInfo(plat::Value::dictionary({{"Date", "2014-1-1"}}), form);
  sheet->showInView(form->view());
  ui.settle();
  sheet->datePicker()->pickDate(*RZPubFunction::getDateFromString("1990-03-05", "yyyy-MM-dd"));
  ASSERT_TRUE(ui.tap(sheet->doneButton())) << ui.lastFailure();
  // The form still holds the cancel answer from the first sheet, so only the last entry belongs to
  // this one.
  EXPECT_EQ(form->answers.back(), (std::pair<long, std::string>{1, "1990-03-05"}));
  EXPECT_EQ(sheet->curDate(), "1990-03-05");
  EXPECT_FALSE(sheet->superview());
}

TEST_F(LSDatePickerTest, WithoutAStartTheSheetShowsTodayAndItsOwnCancelTellsNobody) {
  const auto form = ui.show(std::make_shared<Form>());
  auto sheet = LSDatePicker::initWithInfo(plat::Value::dictionary(), form);
  EXPECT_EQ(day(sheet), RZPubFunction::DateGetstrFromNSDate(plat::Date::now(), "yyyy-MM-dd"));
  sheet->showInView(form->view());
  ui.settle();
  ASSERT_TRUE(ui.tap(sheet->sheetCancelButton())) << ui.lastFailure();
  EXPECT_FALSE(sheet->superview());
  EXPECT_TRUE(form->answers.empty());

  // An unreadable start leaves today; without a delegate the buttons only close the sheet.
  sheet = LSDatePicker::initWithInfo(plat::Value::dictionary({{"Date", "soon"}}), nullptr);
  EXPECT_EQ(day(sheet), RZPubFunction::DateGetstrFromNSDate(plat::Date::now(), "yyyy-MM-dd"));
  sheet->showInView(form->view());
  ui.settle();
  ASSERT_TRUE(ui.tap(sheet->doneButton()));
  EXPECT_FALSE(sheet->superview());
}

}  // namespace
