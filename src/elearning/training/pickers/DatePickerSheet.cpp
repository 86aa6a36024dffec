/*
 * Builds an action sheet around a date picker, has the delegate's screen present it and passes the
 * picked date back through the delegate. Both set-up calls end in initializationWithDatePicker,
 * which fills the three members that the later steps read; showing the sheet before a set-up does
 * nothing. The instance from getInstance is shared, so a new set-up also takes the place of an
 * earlier caller's.
 */
#include "elearning/training/pickers/DatePickerSheet.h"

#include "elearning/shell/core/writeDebugWindow.h"
#include "elearning/shell/ui/ElearningResources.h"
#include "platform/base/SharedInstance.h"
#include "platform/ui/ViewController.h"

std::shared_ptr<DatePickerSheet> DatePickerSheet::getInstance() {
  return plat::SharedInstance<DatePickerSheet>::get();
}

void DatePickerSheet::initializationWithMaxDate(std::optional<plat::Date> maxDate,
                                                std::optional<plat::Date> minDate,
                                                plat::DatePicker::Mode mode,
                                                const std::shared_ptr<DatePickerSheetDelegate>& delegate) {
  auto picker = std::make_shared<plat::DatePicker>();
  picker->setMode(mode);
  picker->setMaximumDate(maxDate);
  picker->setMinimumDate(minDate);
  picker->setLocaleIdentifier("zh_CN");
  initializationWithDatePicker(std::move(picker), delegate);
}

void DatePickerSheet::initializationWithDatePicker(std::shared_ptr<plat::DatePicker> picker,
                                                   const std::shared_ptr<DatePickerSheetDelegate>& delegate) {
  curDatePicker_ = std::move(picker);
  curDelegate_ = delegate;
  // The empty title lines make room for the picker laid over the sheet.
  auto sheet = std::make_shared<plat::AlertController>(std::string(11, '\n'), "",
                                                       plat::AlertController::Style::ActionSheet);
  // This object holds the sheet, and the sheet's actions hold these closures: a strong pointer in
  // them would close a cycle and neither would be freed.
  const std::weak_ptr<DatePickerSheet> weak = weak_from_this();
  const auto tell = [weak](long index) {
    return [weak, index](const plat::AlertAction&) {
      if (const auto me = weak.lock()) me->clickedOkActionButton(index);
    };
  };
  sheet->addAction({localStringByKey("lk_confirm"), plat::AlertAction::Style::Default, tell(1)});
  sheet->addAction({localStringByKey("lk_cancel"), plat::AlertAction::Style::Default, tell(0)});
  sheet->view()->addSubview(curDatePicker_);
  curAlertController_ = std::move(sheet);
}

void DatePickerSheet::showDatePickerSheet() {
  // The delegate is held weakly and need not be a screen: one that is gone or of another kind
  // gives null here, and nothing is presented.
  const auto screen = std::dynamic_pointer_cast<plat::ViewController>(curDelegate_.lock());
  if (screen && curAlertController_) screen->presentViewController(curAlertController_, true);
}

void DatePickerSheet::clickedOkActionButton(long index) {
  const auto delegate = curDelegate_.lock();
  if (delegate && curDatePicker_) delegate->datePickerSheet(*this, curDatePicker_->date(), index);
}

bool DatePickerSheet::systemVersionLowerThan(const std::string& version) {
  if (version.empty()) {
    writeDebugTrace("### Error Version");
    return false;
  }
  // The leading :: picks the free function; without it the method would call itself without end.
  return ::systemVersionLowerThan(version);
}
