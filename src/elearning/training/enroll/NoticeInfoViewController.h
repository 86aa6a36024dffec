#pragma once
// A train's enrolment notes ("培训注意事项") with the button "我知道了，继续报名" at the bottom;
// the text scrolls only when it is taller than the space below the bar. The button asks for the
// train's field definitions: with required fields it opens the enrolment form with the two
// groups (pushType 2) above this screen; without, it enrols at once and answers the status with
// an alert. Confirming that alert posts the enrolment notifications and leaves the enrolment
// flow: two screens back for statuses 0 and 2 (on the next turn of the main queue), three for 3,
// two for 4; where the stack is shorter, one.

#include <memory>
#include <string>
#include <vector>

#include "elearning/shell/ui/BaseViewController.h"
#include "elearning/shell/ui/ElearningResources.h"
#include "elearning/training/model/EnrollFieldGroups.h"
#include "elearning/training/model/EnrollFieldListModel.h"
#include "elearning/training/model/EnrollTrainSaveModel.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

class NoticeInfoViewController : public BaseViewController, public plat::AlertViewDelegate {
 public:
  static constexpr const char* kClassName = "NoticeInfoViewController";
  static constexpr LocalString kTitle{"ls_train_notice_title"};
  static constexpr LocalString kContinueTitle{"ls_train_notice_continue"};
  static constexpr LocalString kFailureTip{"ls_train_notice_not_had"};
  static constexpr double kButtonHeight = 44;
  static constexpr double kMaxTextHeight = 5000;

  ~NoticeInfoViewController() override;
  std::string className() const override { return kClassName; }
  // "TrainRemarks", "TargetId", "TargetTitle" and "indexPath" by name.
  static const plat::KeyTable& classKeys();
  const plat::KeyTable* keyTable() const override { return &classKeys(); }

  void handleBoardSignal(appfw::BoardSignal signal) override;
  void defaultMsgCenter(long long tag) override;
  bool respondsToApiRoutine() const override { return true; }
  void ApiRoutine(appfw::Message& message) override;
  void clickedButtonAtIndex(plat::AlertView& alert, long index) override;

  void enrollBtnPress();
  void enrollSuccessPopViewCtrl();
  void enrollSuccessPopViewCtrl(long kind);
  void cancelRequests();

  std::string TrainRemarks;
  plat::Value TargetId;
  std::string TargetTitle;
  plat::Value indexPath;

  const std::shared_ptr<plat::Button>& enrollBtn() const { return enrollBtn_; }
  const std::shared_ptr<plat::Label>& remarksLabel() const { return remarksLabel_; }
  // The scrolling area when the text is taller than the space, else the plain one.
  const std::shared_ptr<plat::View>& textArea() const { return textArea_; }
  const EnrollFieldGroups::Fields& optionFieldArray() const { return optionFieldArray_; }
  const EnrollFieldGroups::Fields& costomFieldArray() const { return costomFieldArray_; }

 private:
  void buildLayout();
  std::string targetIdText() const;
  void getRegFieldListApiRoutine(appfw::Message& message);
  void saveEnrollTrainApiRoutine(appfw::Message& message);
  void popTo(long target);

  std::shared_ptr<EnrollFieldListModel> enrollFieldListModel_;
  std::shared_ptr<EnrollTrainSaveModel> enrollSaveModel_;
  EnrollFieldGroups::Fields optionFieldArray_;
  EnrollFieldGroups::Fields costomFieldArray_;
  long long optionNum1_ = 0, costomNum1_ = 0;
  std::shared_ptr<plat::Button> enrollBtn_;
  std::shared_ptr<plat::Label> remarksLabel_;
  std::shared_ptr<plat::View> textArea_;
};
