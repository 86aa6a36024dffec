/*
 * Checks the date picker sheet by pressing its buttons as a user would and looking at what its
 * delegate is told. EnrolForm is both a screen and a delegate, so the sheet can appear over it;
 * NotAScreen is only a delegate, which leaves the sheet nowhere to appear. The version comparison
 * is checked on its own at the end.
 */
#include "elearning/training/pickers/DatePickerSheet.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "elearning/shell/ui/ElearningResources.h"
#include "support/ui/UIDriver.h"

namespace {

class EnrolForm : public plat::ViewController, public DatePickerSheetDelegate {
 public:
  void datePickerSheet(DatePickerSheet&, plat::Date chosen, long index) override {
    answers.emplace_back(chosen, index);
  }
  std::vector<std::pair<plat::Date, long>> answers;
};

class NotAScreen : public DatePickerSheetDelegate {
 public:
  void datePickerSheet(DatePickerSheet&, plat::Date, long) override { ++calls; }
  int calls = 0;
};

class DatePickerSheetTest : public ScreenTest {};

TEST_F(DatePickerSheetTest, ConfirmAndCancelBothTellTheFormTheDateShown) {
  const auto form = ui.show(std::make_shared<EnrolForm>());
  const plat::Date today = plat::Date::now();
  const auto sheet = DatePickerSheet::getInstance();
  sheet->initializationWithMaxDate(today, std::nullopt, plat::DatePicker::Mode::Date, form);
  ASSERT_EQ(sheet->curDatePicker()->localeIdentifier(), "zh_CN");
  // 86400 seconds is one day, so this asks for tomorrow; with today as the maximum the picker
  // stays on today.
  sheet->curDatePicker()->pickDate(plat::Date{today.secondsSince1970 + 86400});  // no later day
  EXPECT_EQ(sheet->curDatePicker()->date(), today);

  // The index tells the form which button was pressed, 0 for cancel and 1 for confirm; the date
  // comes along in both cases.
  for (const auto& [button, index] : std::vector<std::pair<std::string, long>>{{"取消", 0}, {"确定", 1}}) {
    form->answers.clear();
    sheet->showDatePickerSheet();
    ui.runAnimations();
    ASSERT_TRUE(ui.currentAlert()) << ui.describe();
    const plat::Date shown{today.secondsSince1970 - 3 * 86400};
    sheet->curDatePicker()->pickDate(shown);
    ASSERT_TRUE(ui.pressAlertButton(button)) << button;
    ui.runAnimations();
    EXPECT_FALSE(ui.currentAlert());
    ASSERT_EQ(form->answers.size(), 1u);
    EXPECT_EQ(form->answers[0].second, index);
    EXPECT_EQ(form->answers[0].first, sheet->curDatePicker()->date());
  }
}

TEST_F(DatePickerSheetTest, WithoutAScreenNothingIsShown) {
  ui.show(std::make_shared<plat::ViewController>());
  const auto delegate = std::make_shared<NotAScreen>();
  const auto sheet = DatePickerSheet::getInstance();
  sheet->initializationWithMaxDate(std::nullopt, std::nullopt, plat::DatePicker::Mode::Date, delegate);
  sheet->showDatePickerSheet();
  ui.runAnimations();
  EXPECT_FALSE(ui.currentAlert());

  // A delegate that went away leaves a sheet that tells nobody.
  sheet->initializationWithMaxDate(std::nullopt, std::nullopt, plat::DatePicker::Mode::Date,
                                   std::make_shared<NotAScreen>());
  // The test keeps no pointer to the second delegate, so it is gone by now. The first one was
  // replaced and must not be called either.
  sheet->clickedOkActionButton(1);
  EXPECT_EQ(delegate->calls, 0);
}

TEST_F(DatePickerSheetTest, VersionsCompareByNumber) {
  EXPECT_FALSE(DatePickerSheet::systemVersionLowerThan(""));
  EXPECT_TRUE(DatePickerSheet::systemVersionLowerThan("11.0"));  // the device runs 10.3.1
  // Compared as text, "10.3.1" would sort before "8.0" because 1 comes before 8; as numbers, 10 is
  // higher than 8.
  EXPECT_FALSE(DatePickerSheet::systemVersionLowerThan("8.0"));
}

}  // namespace
