#pragma once
// A date picker inside an action-sheet alert with a confirm and a cancel action; the delegate,
// a screen that presents the sheet, is told the picker's date and the action tapped (1 confirm,
// 0 cancel). Each set-up replaces the picker, the delegate and the sheet, so the sheet shown is
// always the one built last. Main thread only; sharedInstance is safe from any thread.

#include <memory>
#include <optional>
#include <string>

#include "platform/base/Value.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/DatePicker.h"

class DatePickerSheet;

class DatePickerSheetDelegate {
 public:
  virtual ~DatePickerSheetDelegate() = default;
  virtual void datePickerSheet(DatePickerSheet& sheet, plat::Date chosenDate, long clickedButtonAtIndex) = 0;
};

class DatePickerSheet : public std::enable_shared_from_this<DatePickerSheet> {
 public:
  static std::shared_ptr<DatePickerSheet> getInstance();

  // A new picker of that mode, limits and the "zh_CN" locale, then the set-up below with it.
  void initializationWithMaxDate(std::optional<plat::Date> maxDate, std::optional<plat::Date> minDate,
                                 plat::DatePicker::Mode mode,
                                 const std::shared_ptr<DatePickerSheetDelegate>& delegate);
  void initializationWithDatePicker(std::shared_ptr<plat::DatePicker> picker,
                                    const std::shared_ptr<DatePickerSheetDelegate>& delegate);
  // Presented by the delegate when it is a screen; nothing otherwise.
  void showDatePickerSheet();
  // Tells the delegate, when there still is one, the picker's date and the index.
  void clickedOkActionButton(long index);
  // Whether the device's system is older than the version; an empty text is logged and answers
  // false.
  static bool systemVersionLowerThan(const std::string& version);

  const std::shared_ptr<plat::DatePicker>& curDatePicker() const { return curDatePicker_; }
  const std::shared_ptr<plat::AlertController>& curAlertController() const { return curAlertController_; }
  std::shared_ptr<DatePickerSheetDelegate> curDelegate() const { return curDelegate_.lock(); }

 private:
  std::shared_ptr<plat::DatePicker> curDatePicker_;
  std::shared_ptr<plat::AlertController> curAlertController_;
  std::weak_ptr<DatePickerSheetDelegate> curDelegate_;
};
