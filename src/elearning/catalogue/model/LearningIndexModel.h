#pragma once
// The learning index of the signed-in learner from the job service ("v1/<project>/index", GET;
// no paging), kept per account and project (key: MD5 of "LearningIndexModel&<lastLoginAccount>&
// <project id>", class IndexEntity). A success replaces the sections whole (an answer without
// "items" leaves nothing, and the stored index as it was); anything else changes nothing. A new
// request cancels a running one of any instance.

#include <optional>

#include "elearning/catalogue/model/IndexEntity.h"
#include "elearning/shell/core/BaseModel.h"

class LearningIndexModel : public SinglePageModel {
 public:
  static constexpr const char* kResponseClass = "LearningIndexs";

  std::string modelClassName() const override { return "LearningIndexModel"; }

  void load() override;
  void firstPage() override { getData(); }
  void getData();

  void ApiRoutine(appfw::Message& message) override;

  std::string getCacheKey() const { return projectCacheKey(); }
  void loadCache() override;
  void saveCache() override;

  const std::optional<EntityList<IndexEntity>>& indexsArr() const { return indexsArr_; }

 protected:
  // The index comes whole: each of its answers is the first page.
  bool answersFirstPage(const ::ApiRoutine& /*routine*/) const override { return true; }

 private:
  std::optional<EntityList<IndexEntity>> indexsArr_;
};
