#pragma once
// The project's department tree (main service, POST "v5/<project>/target/getdepartmenttypetree",
// no parameters of its own). A newer call cancels a running one. A successful answer replaces
// the three lists: the top-level categories, their direct sub-categories and the departments
// filed directly under them, each in answer order; deeper levels stay in the raw answer. A
// failure leaves the lists as they were. No cache.

#include <memory>
#include <vector>

#include "elearning/shell/core/BaseModel.h"
#include "elearning/training/model/DepartmentClassEntity.h"

class DepartmentClassModel : public BaseModel {
 public:
  static constexpr const char* kResponseClass = "DepartmentClassList";

  std::string modelClassName() const override { return "DepartmentClassModel"; }
  void load() override;

  void getDepartmentTypeTree();

  void ApiRoutine(appfw::Message& message) override;

  const std::shared_ptr<DepartmentClassList>& dataLevel() const { return dataLevel_; }
  const std::vector<std::shared_ptr<DepartmentClassEntity>>& dataArray() const { return dataArray_; }
  const std::vector<std::shared_ptr<DepartmentClassChildren>>& childrenArray() const {
    return childrenArray_;
  }
  const std::vector<std::shared_ptr<DepartmentClassDepartments>>& departmentsArray() const {
    return departmentsArray_;
  }

 private:
  std::shared_ptr<DepartmentClassList> dataLevel_;
  std::vector<std::shared_ptr<DepartmentClassEntity>> dataArray_;
  std::vector<std::shared_ptr<DepartmentClassChildren>> childrenArray_;
  std::vector<std::shared_ptr<DepartmentClassDepartments>> departmentsArray_;
};
