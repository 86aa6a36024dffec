#pragma once
// The train type picker: the project's train types with the number of trains of each, most
// trains first. The list is asked for on every pull (down or up) of the table, never on its own.
// Tapping a type with trains ticks its row, posts "EnrollClass_msgCenter" {"Title",
// "TrainTypeId", "Count"} and leaves the screen 0.1 s later; a type without trains is grey and
// cannot be chosen.

#include <memory>
#include <vector>

#include "elearning/shell/ui/BaseViewController.h"
#include "elearning/shell/ui/ElearningResources.h"
#include "elearning/shell/ui/JWTableView.h"
#include "elearning/training/model/EnrollClassModel.h"
#include "platform/ui/Label.h"

class EnrollClassViewController : public BaseViewController, public JWTableView_Delegate {
 public:
  static constexpr const char* kChosenNotification = "EnrollClass_msgCenter";
  static constexpr LocalString kTitle{"ls_enroll_choose_class"};
  static constexpr const char* kTickImage = "enroll_area_select";
  static constexpr double kRowHeight = 44;

  ~EnrollClassViewController() override;
  std::string className() const override { return "EnrollClassViewController"; }

  void handleBoardSignal(appfw::BoardSignal signal) override;
  bool respondsToApiRoutine() const override { return true; }
  void ApiRoutine(appfw::Message& message) override;
  void getTraintypeListApiRoutine(appfw::Message& message);

  void JWTableViewDelegate_beginLoadData_Header() override;
  void JWTableViewDelegate_beginLoadData_Footer() override;

  long numberOfRows(plat::TableView& table, long section) override;
  plat::TableViewCellPtr cellForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  std::optional<double> heightForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  void didSelectRow(plat::TableView& table, plat::IndexPath indexPath) override;

  const std::shared_ptr<JWTableView>& tableView() const { return tableView_; }
  const std::vector<std::shared_ptr<EnrollClassEntity>>& classArray() const { return classArray_; }
  const std::shared_ptr<EnrollClassModel>& enrollClassModel() const { return enrollClassModel_; }

 private:
  void buildViews();

  std::shared_ptr<JWTableView> tableView_;
  std::vector<std::shared_ptr<EnrollClassEntity>> classArray_;
  std::shared_ptr<EnrollClassModel> enrollClassModel_;
  std::vector<std::shared_ptr<plat::Label>> textLabArray_;
  std::vector<std::shared_ptr<plat::Label>> countLabArray_;
};
