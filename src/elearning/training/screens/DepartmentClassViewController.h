#pragma once
// One level of the department picker's category tree; one screen is pushed per level. A
// category with sub-categories opens the next level; one without opens the department list
// with the departments of the first-level category the path began at (the position tapped on
// the first level, carried down as `index`).

#include <memory>
#include <string>
#include <vector>

#include "elearning/shell/ui/BaseViewController.h"
#include "elearning/training/model/DepartmentClassEntity.h"
#include "elearning/training/model/DepartmentClassModel.h"
#include "platform/ui/TableView.h"

class DepartmentClassViewController : public BaseViewController,
                                      public plat::TableViewDataSource,
                                      public plat::TableViewDelegate {
 public:
  static constexpr const char* kIndicatorImage = "course-myTrain-indicatorNormal";
  static constexpr double kRowHeight = 44;

  // The first level as the enrolment form opens it once the tree has arrived.
  static std::shared_ptr<DepartmentClassViewController> firstLevel(const DepartmentClassModel& model,
                                                                   long long fieldType);

  std::string className() const override { return "DepartmentClassViewController"; }
  void handleBoardSignal(appfw::BoardSignal signal) override;

  long numberOfRows(plat::TableView& table, long section) override;
  plat::TableViewCellPtr cellForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  std::optional<double> heightForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  void didSelectRow(plat::TableView& table, plat::IndexPath indexPath) override;

  // The categories of this level (first-level entities or sub-categories).
  std::vector<std::shared_ptr<DepartmentCategory>> departmentArray;
  // The tree as received: first-level category dictionaries, each with its "Departments".
  plat::Value dataArray;
  std::vector<std::shared_ptr<DepartmentClassDepartments>> departmentList;
  bool isFristClass = false;
  long long index = 0;
  std::vector<std::string> classArray;
  long long classNum = 0;
  std::string text;
  long long ProjectFiledType = 0;

  const std::shared_ptr<plat::TableView>& tableView() const { return tableView_; }

 private:
  void buildViews();

  std::shared_ptr<plat::TableView> tableView_;
};
