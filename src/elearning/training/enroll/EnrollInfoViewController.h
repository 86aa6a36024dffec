#pragma once
// The enrolment form of a train. The opener hands in the required and the optional group of
// the train's fixed fields (formed by EnrollFieldGroups); without a required group the form asks
// for the definitions itself and, when nothing is required, enrols at once. The rows show the
// learner's values from the previous enrolment; text rows are typed in, the others chosen in
// the option, area, department and date pickers, whose answers arrive as "SetInfo_msgCenter".
// The bar's submit checks the required rows and the phone numbers, saves the enrolment and
// answers the status with an alert whose confirmation posts the enrolment notifications and,
// for `pushType` 1 or 2, closes the form.
//
// The value list (21 texts, entry n the value of type code n, entry 0 "extend") exists from the
// start, so the form can be filled in when the previous enrolment cannot be had; its answer fills
// every entry the learner has not changed yet. Values stay in memory only. A submit is not sent
// again while one is on its way.

#include <array>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "elearning/shell/ui/BaseViewController.h"
#include "elearning/training/model/AreaInfoArrayListModel.h"
#include "elearning/training/model/AreaInfoVersionModel.h"
#include "elearning/training/model/DepartmentClassModel.h"
#include "elearning/training/model/EnrollFieldGroups.h"
#include "elearning/training/model/EnrollFieldListModel.h"
#include "elearning/training/model/EnrollInfoLastModel.h"
#include "elearning/training/model/EnrollTrainSaveModel.h"
#include "elearning/training/pickers/DatePickerSheet.h"
#include "elearning/training/pickers/LSDatePicker.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextView.h"

class EnrollInfoViewController : public BaseViewController,
                                 public plat::TableViewDataSource,
                                 public plat::TableViewDelegate,
                                 public plat::TextViewDelegate,
                                 public plat::AlertViewDelegate,
                                 public DatePickerSheetDelegate,
                                 public LSDatePickerDelegate {
 public:
  static constexpr const char* kClassName = "EnrollInfoViewController";
  static constexpr const char* kSetInfoNotification = "SetInfo_msgCenter";
  static constexpr double kRowHeight = 44;
  static constexpr double kHeaderHeight = 44;
  static constexpr long kRequiredAlertTag = -1;
  static constexpr long kExitAlertTag = 10;
  static constexpr const char* kPreviousDateStart = "2014-1-1";

  using Fields = EnrollFieldGroups::Fields;

  EnrollInfoViewController();
  ~EnrollInfoViewController() override;
  std::string className() const override { return kClassName; }
  // The openers' inputs by name, for openers that make the form by class name: "TargetId",
  // "TargetTitle", "indexPath", "pushType", "entroStatus", "optionFieldArray" and
  // "costomFieldArray" (lists of field objects or of their dictionaries) and the six counts.
  static const plat::KeyTable& classKeys();
  const plat::KeyTable* keyTable() const override { return &classKeys(); }

  void handleBoardSignal(appfw::BoardSignal signal) override;
  void viewWillAppear(bool animated) override;
  bool respondsToApiRoutine() const override { return true; }
  void ApiRoutine(appfw::Message& message) override;
  void defaultMsgCenter(long long tag) override;

  // Inputs.
  plat::Value TargetId;
  std::string TargetTitle;
  plat::Value indexPath;
  long long pushType = 0;
  std::optional<std::string> entroStatus;
  Fields optionFieldArray;
  Fields costomFieldArray;
  long long optionNum1 = 0, optionNum2 = 0, optionNum3 = 0;
  long long costomNum1 = 0, costomNum2 = 0, costomNum3 = 0;

  // Bar actions.
  void leftButtonPress();
  void rightButtonPress();

  // The submit's checks and the save object; false when an alert was shown instead.
  bool getEnrollInfo();
  static bool isMobileNumber(const std::string& text);
  static bool isTelphone(const std::string& text);
  // "yyyy-MM-dd" read in the device's zone, one day (86,400 s) later; nothing when unreadable.
  static std::optional<std::string> setDateTime(const std::string& date);
  void enrollSuccessPopViewCtrl();
  void enrollSuccessPopViewCtrl(long kind);

  void SetInfoNotification(const plat::Notification& note);

  // Table.
  long numberOfSections(plat::TableView& table) override;
  long numberOfRows(plat::TableView& table, long section) override;
  plat::TableViewCellPtr cellForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  std::optional<double> heightForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  std::optional<double> heightForHeader(plat::TableView& table, long section) override;
  plat::ViewPtr viewForHeader(plat::TableView& table, long section) override;
  void didSelectRow(plat::TableView& table, plat::IndexPath indexPath) override;
  void scrollViewWillBeginDragging(plat::ScrollView& scrollView) override;

  // Text rows.
  void textViewDidBeginEditing(plat::TextView& view) override;
  bool shouldChangeText(plat::TextView& view, plat::Range range, const std::string& replacement) override;
  void textViewDidChange(plat::TextView& view) override;
  void textViewDidEndEditing(plat::TextView& view) override;

  // Pickers and alerts.
  void datePickerSheet(DatePickerSheet& sheet, plat::Date chosenDate, long clickedButtonAtIndex) override;
  void datePicker(LSDatePicker& picker, long clickedButtonAtIndex) override;
  void clickedButtonAtIndex(plat::AlertView& alert, long index) override;

  const std::shared_ptr<plat::TableView>& tableView() const { return tableView_; }
  const std::shared_ptr<plat::Button>& submitButton() const { return submitButton_; }
  const std::array<std::string, 21>& traineeExtendArray() const { return traineeExtendArray_; }
  const std::shared_ptr<TraineeExtendInfo>& TraineeExtend() const { return TraineeExtend_; }
  const plat::Value& DepartmentId() const { return DepartmentId_; }
  long long optionFieldCnt() const { return optionFieldCnt_; }
  long long requireCnt() const { return static_cast<long long>(filledRequired_.size()); }
  long long ProjectFiledType() const { return ProjectFiledType_; }
  bool isShowAlert() const { return isShowAlert_; }
  // The text view of a row on screen, by the row's global index.
  std::shared_ptr<plat::TextView> textViewAt(long globalRow) const;

  const std::shared_ptr<EnrollFieldListModel>& enrollFieldListModel() const { return enrollFieldListModel_; }
  const std::shared_ptr<EnrollInfoLastModel>& enrollInfoLastModel() const { return enrollInfoLastModel_; }
  const std::shared_ptr<EnrollTrainSaveModel>& enrollSaveModel() const { return enrollSaveModel_; }

 private:
  void buildViews();
  std::string targetIdText() const;
  // The field of a row by its global index (section 0 first); nothing outside the groups.
  std::shared_ptr<ProjectOptionalFieldInfo> fieldAt(long globalRow) const;
  long globalRowOf(plat::IndexPath indexPath) const;
  void updateRequired();
  void setValue(int code, std::string value);
  void scrollLater(double y);
  void restoreScroll(double y);

  void getRegFieldListApiRoutine(appfw::Message& message);
  void getUserLastEnrollInfoApiRoutine(appfw::Message& message);
  void saveEnrollTrainApiRoutine(appfw::Message& message);
  void areaVersionApiRoutine(appfw::Message& message);
  void areaListApiRoutine(appfw::Message& message);
  void departmentApiRoutine(appfw::Message& message);

  void startAreaPicker();
  void openProvincePicker();
  void openOptionList(int code);
  void openDatePicker(plat::IndexPath indexPath);
  void storePickedDate(const std::string& yyyyMMdd);
  void submitWithoutDetails();
  void tipOffline();

  std::shared_ptr<plat::TableView> tableView_;
  std::shared_ptr<plat::Button> submitButton_;
  std::array<std::string, 21> traineeExtendArray_{};
  std::set<int> changedCodes_;
  std::shared_ptr<TraineeExtendInfo> TraineeExtend_;
  plat::Value DepartmentId_;
  long long optionFieldCnt_ = 0;
  std::set<int> filledRequired_;
  long long ProjectFiledType_ = -1;
  std::string oldVersion_;
  long curIndex_ = 0;
  double dateScrollY_ = 0;
  double introductionScrollY_ = 0;
  std::weak_ptr<plat::TextView> lastTextView_;
  bool isShowAlert_ = true;
  bool fetchedDefinitions_ = false;
  bool areaPending_ = false;
  bool departmentPending_ = false;
  bool isSaving_ = false;

  std::shared_ptr<EnrollFieldListModel> enrollFieldListModel_;
  std::shared_ptr<EnrollInfoLastModel> enrollInfoLastModel_;
  std::shared_ptr<EnrollTrainSaveModel> enrollSaveModel_;
  std::shared_ptr<DepartmentClassModel> departmentClassModel_;
  std::shared_ptr<AreaInfoArrayListModel> areaInfoModel_;
  std::shared_ptr<AreaInfoVersionModel> areaInfoVersionModel_;
};
