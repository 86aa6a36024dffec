#pragma once
// The older date chooser of the enrolment form: a sheet over the bottom of a view holding a white
// bar with "取消" and "完成" above a date-only picker in the Chinese locale, and the sheet's own
// "cancel" button below them. "完成" keeps the picked date in `curDate` ("yyyy-MM-dd") and tells
// the delegate index 1, "取消" tells index 0 and leaves `curDate`; both then take the sheet away.
// The sheet's own "cancel" only takes it away. Main thread only.
//
// The platform's action sheet holds buttons only, so the sheet is a view of its own laid over
// the view it is shown in.

#include <memory>
#include <string>

#include "elearning/shell/ui/ElearningResources.h"
#include "platform/base/Value.h"
#include "platform/ui/Button.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/View.h"

class LSDatePicker;

class LSDatePickerDelegate {
 public:
  virtual ~LSDatePickerDelegate() = default;
  virtual void datePicker(LSDatePicker& picker, long clickedButtonAtIndex) = 0;
};

class LSDatePicker : public plat::View {
 public:
  static constexpr double kContainerHeight = 270;
  static constexpr double kBarHeight = 44;
  static constexpr double kPickerHeight = 204;
  static constexpr double kCancelHeight = 44;
  static constexpr LocalString kCancelTitle{"lk_cancel"};
  static constexpr LocalString kDoneTitle{"ls_done"};
  static constexpr const char* kSheetCancelTitle = "cancel";

  // `info`'s "Date" ("yyyy-MM-dd"; absent or empty: no start date) is where the picker starts.
  static std::shared_ptr<LSDatePicker> initWithInfo(const plat::Value& info,
                                                    const std::shared_ptr<LSDatePickerDelegate>& delegate);
  explicit LSDatePicker(plat::Rect frame = {});
  std::string className() const override { return "LSDatePicker"; }

  void loadUI();
  // Lays the sheet over the bottom of `view`.
  void showInView(const std::shared_ptr<plat::View>& view);
  void itemBtnPress(const plat::View& button);
  void dismiss();

  static std::string DateGetstrFromNSDate(const std::optional<plat::Date>& date, const std::string& format);
  static std::optional<plat::Date> getDateFromString(const std::string& text, const std::string& dateFormat);

  const std::shared_ptr<plat::DatePicker>& datePicker() const { return datePicker_; }
  const std::string& curDate() const { return curDate_; }
  const std::shared_ptr<plat::Button>& cancelButton() const { return cancelButton_; }
  const std::shared_ptr<plat::Button>& doneButton() const { return doneButton_; }
  const std::shared_ptr<plat::Button>& sheetCancelButton() const { return sheetCancelButton_; }

 private:
  std::shared_ptr<plat::Button> barButton(const std::string& title, double x, long tag,
                                          plat::ContentHorizontalAlignment alignment);

  std::shared_ptr<plat::DatePicker> datePicker_;
  std::string curDate_;
  std::weak_ptr<LSDatePickerDelegate> m_delegate_;
  std::shared_ptr<plat::Button> cancelButton_;
  std::shared_ptr<plat::Button> doneButton_;
  std::shared_ptr<plat::Button> sheetCancelButton_;
};
