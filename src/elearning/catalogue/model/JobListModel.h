#pragma once
// The project's jobs and the learner's current career goal (job service, GET "v1/<project>/jobs",
// no paging). A success replaces both; the jobs are stored as JobEntity objects (key: MD5 of
// "JobListModel&<account>&<project>"), the goal as a CurJobEntity (key: MD5 of the same text
// followed by "secondkey"). An answer without jobs leaves the stored jobs; an answer without a
// goal removes the stored goal, so a goal the learner dropped does not come back from the cache.
// Anything but a success changes nothing. A new request cancels a pending one of any instance.

#include <memory>
#include <optional>
#include <string>

#include "elearning/catalogue/model/JobEntity.h"
#include "elearning/shell/core/BaseModel.h"

class JobListModel : public SinglePageModel {
 public:
  static constexpr const char* kResponseClass = "JobListResponse";

  std::string modelClassName() const override { return "JobListModel"; }
  void load() override;
  void firstPage() override { getData(); }
  void getData();

  std::string getCacheKey() const;
  std::string getSecondCacheKey() const;
  void saveCache() override;
  void loadCache() override;
  // Drops the entries of JobEntity and CurJobEntity kept under the class alone; the keyed
  // entries stay.
  void clearCache() override;

  void ApiRoutine(appfw::Message& message) override;

  const std::shared_ptr<CurJobEntity>& current_job() const { return current_job_; }
  const std::optional<EntityList<JobEntity>>& jobs() const { return jobs_; }

 protected:
  // The jobs come whole: each of their answers is the first page.
  bool answersFirstPage(const ::ApiRoutine& /*routine*/) const override { return true; }

 private:
  std::shared_ptr<CurJobEntity> current_job_;
  std::optional<EntityList<JobEntity>> jobs_;
};
