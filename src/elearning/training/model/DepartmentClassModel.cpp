/*
 * Requests the department tree and flattens its first two levels into three lists.
 * getDepartmentTypeTree() sends the request under the response class name; ApiRoutine() later
 * takes the message, keeps the raw answer and rebuilds the lists from it.
 */
#include "elearning/training/model/DepartmentClassModel.h"

#include "elearning/shell/core/AppConfig.h"
#include "platform/net/URLEncoding.h"

void DepartmentClassModel::load() {
  setEntityClassLevel1(kResponseClass);
  dataArray_.clear();
  childrenArray_.clear();
  departmentsArray_.clear();
}

void DepartmentClassModel::getDepartmentTypeTree() {
  ::ApiRoutine::cancel_ByClassName(std::string(kResponseClass));
  auto routine = ::ApiRoutine::create(shared_from_this());
  routine->send_url("v5/" + plat::percentEscapePathSegment(AppConfig::shareInstance()->projectId) +
                        "/target/getdepartmenttypetree",
                    std::string(kResponseClass));
}

void DepartmentClassModel::ApiRoutine(appfw::Message& message) {
  auto* routine = ownRoutine(message);
  if (!routine || !routine->succeed()) return;
  auto answer = std::dynamic_pointer_cast<DepartmentClassList>(routine->respone());
  if (!answer) return;
  dataLevel_ = std::move(answer);
  dataArray_.clear();
  childrenArray_.clear();
  departmentsArray_.clear();
  // Top categories A (with A1, A2) and B (with B1) give dataArray_ [A, B] and childrenArray_ [A1,
  // A2, B1]. The flat lists do not record the parent; that link stays in each category's own
  // Children.
  for (const auto& element : dataLevel_->Data().arrayItems()) {
    auto category = DepartmentClassEntity::from(element);
    if (!category) continue;
    for (const auto& child : category->Children().arrayItems())
      if (auto sub = DepartmentClassChildren::from(child)) childrenArray_.push_back(std::move(sub));
    for (const auto& department : category->Departments().arrayItems())
      if (auto entry = DepartmentClassDepartments::from(department))
        departmentsArray_.push_back(std::move(entry));
    // Moved last, because both loops above still read from category.
    dataArray_.push_back(std::move(category));
  }
}
