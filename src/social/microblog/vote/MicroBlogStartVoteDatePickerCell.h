#pragma once
// The deadline row of the create-vote form. A tap opens a date picker with a toolbar (cancel,
// clear, finish) and a dimming view over the navigation controller of the page the block gives,
// with the back-swipe off while it is open. Finish reports a picked moment later than now, clear
// reports nil (no deadline); both show what was chosen.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include "platform/base/Value.h"
#include "platform/ui/Control.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/ViewController.h"

class MicroBlogStartVoteDatePickerCell : public plat::View {
 public:
  // The no-deadline moment: the double nearest to the largest signed 64-bit value / 1000.
  static constexpr double kNoLimitSeconds = 9223372036854776.0;
  static constexpr double kPickerHeight = 216;
  static constexpr double kToolbarHeight = 44;
  static constexpr double kRise = 260;
  static constexpr double kDuration = 0.3;

  explicit MicroBlogStartVoteDatePickerCell(plat::Rect frame = {});
  std::string className() const override { return "MicroBlogStartVoteDatePickerCell"; }
  const std::string& title() const { return title_; }
  void setTitle(std::string title);
  const plat::Date& date() const { return date_; }
  void setDate(plat::Date date);
  std::function<plat::ViewControllerPtr()> getViewControllerBlock;
  // A picked date, or nil for no deadline.
  std::function<void(const std::optional<plat::Date>&)> didPickDateBlock;

  void singleTap();
  void initDatePicker();
  void cancel();
  void clearDate();
  void finish();
  void layoutSubviews() override;

  const std::shared_ptr<plat::Label>& titleLabel() const { return titleLabel_; }
  const std::shared_ptr<plat::Label>& timeLabel() const { return timeLabel_; }
  const std::shared_ptr<plat::Control>& tapControl() const { return tapControl_; }
  const std::shared_ptr<plat::DatePicker>& datePicker() const { return datePicker_; }
  const std::shared_ptr<plat::Toolbar>& toolBar() const { return toolBar_; }
  const plat::ViewPtr& modalView() const { return modalView_; }

 private:
  std::shared_ptr<plat::NavigationController> navigation() const;

  std::string title_;
  plat::Date date_{kNoLimitSeconds};
  std::shared_ptr<plat::Label> titleLabel_;
  std::shared_ptr<plat::Label> timeLabel_;
  std::shared_ptr<plat::ImageView> rightImageView_;
  std::shared_ptr<plat::Control> tapControl_;
  std::shared_ptr<plat::DatePicker> datePicker_;
  std::shared_ptr<plat::Toolbar> toolBar_;
  plat::ViewPtr modalView_;
  plat::ViewPtr separator_;
};
