#pragma once
// The last step of the department picker: the departments of the chosen category. Choosing one
// ticks its row, posts "SetInfo_msgCenter" {"info": name, "type": id, "ProjectFiledType": field
// code} and, 0.1 s later, returns to the enrolment form (the first "EnrollInfoViewController" on
// the navigation stack; the root when there is none).

#include <memory>
#include <string>
#include <vector>

#include "elearning/shell/ui/BaseViewController.h"
#include "elearning/training/model/DepartmentClassEntity.h"
#include "platform/ui/TableView.h"

// The level names of the department picker's titles ("一" … "二十") and the title of a level:
// "%@级分类" with the level's name, or with the decimal level number (counted from 1) where the
// names run out.
struct DepartmentLevels {
  static std::vector<std::string> names();
  static std::string title(const std::vector<std::string>& classArray, long long classNum);
};

class DepartmentListViewController : public BaseViewController,
                                     public plat::TableViewDataSource,
                                     public plat::TableViewDelegate {
 public:
  static constexpr const char* kSetInfoNotification = "SetInfo_msgCenter";
  static constexpr const char* kFormClass = "EnrollInfoViewController";
  static constexpr const char* kTickImage = "enroll_area_select";
  static constexpr double kRowHeight = 44;

  std::string className() const override { return "DepartmentListViewController"; }
  void handleBoardSignal(appfw::BoardSignal signal) override;

  long numberOfRows(plat::TableView& table, long section) override;
  plat::TableViewCellPtr cellForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  std::optional<double> heightForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  void didSelectRow(plat::TableView& table, plat::IndexPath indexPath) override;

  std::vector<std::shared_ptr<DepartmentClassDepartments>> departmentArray;
  std::vector<std::string> classArray;
  long long classNum = 0;
  // The titles of the categories chosen on the way here; kept, not shown.
  std::string text;
  long long ProjectFiledType = 0;

  const std::shared_ptr<plat::TableView>& tableView() const { return tableView_; }

 private:
  void buildViews();
  void returnToForm();

  std::shared_ptr<plat::TableView> tableView_;
};
