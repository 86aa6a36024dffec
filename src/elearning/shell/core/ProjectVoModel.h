#pragma once
// Fetches the description of the configured project from the job service ("v1/projects/<id>",
// GET), keeps the last answer in the per-account cache (class "ProjectVo" in the object store,
// keyed by model class, "lastLoginAccount" and project id) and hands it to the share manager
// through ZUQShareProjectHook. A failed call changes nothing.

#include <memory>

#include "elearning/shell/core/BaseModel.h"
#include "elearning/shell/core/ProjectVo.h"

class ProjectVoModel : public SinglePageModel {
 public:
  static constexpr const char* kResponseClass = "ProjectVo";

  std::string modelClassName() const override { return "ProjectVoModel"; }

  void load() override;
  void firstPage() override { getData(); }
  void getData();

  std::string getCacheKey() const { return projectCacheKey(); }
  void loadCache() override;
  void saveCache() override;

  void ApiRoutine(appfw::Message& message) override;

  const std::shared_ptr<ProjectVo>& projectVo() const { return projectVo_; }

 private:
  std::shared_ptr<ProjectVo> projectVo_;
};
