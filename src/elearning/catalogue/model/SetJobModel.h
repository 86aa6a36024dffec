#pragma once
// Makes a job the learner's career goal (job service, PUT "v1/<project>/jobs/<jobId>/mine"). The
// id must be a decimal number: any other sends nothing (false). A success keeps the goal the
// server answers; nothing is cached.

#include <memory>
#include <string>

#include "elearning/catalogue/model/JobEntity.h"
#include "elearning/shell/core/BaseModel.h"

class SetJobModel : public SinglePageModel {
 public:
  static constexpr const char* kResponseClass = "SetJobResponse";

  std::string modelClassName() const override { return "SetJobModel"; }
  void load() override;
  void firstPage() override { getData(); }
  bool getData();

  void ApiRoutine(appfw::Message& message) override;

  const std::string& jobId() const { return jobId_; }
  void setJobId(std::string id) { jobId_ = std::move(id); }
  const std::shared_ptr<CurJobEntity>& current_job() const { return current_job_; }

 private:
  std::string jobId_;
  std::shared_ptr<CurJobEntity> current_job_;
};
