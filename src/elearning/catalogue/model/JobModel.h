#pragma once
// The detail of one job (GET "v1/<project>/jobs/<jobId>") or of one train (getTrainData, GET
// "v1/<project>/trains/<jobId>") from the job service; both answer a JobResponse, so a request
// of either cancels a pending one of the other. The id must be a decimal number: any other sends
// nothing (false). A success replaces jobInfo and dec and stores jobInfo (key: MD5 of
// "JobModel&<account>&<project>_<jobId>" for a job, "..._train_<jobId>" for a train, so that a
// job and a train of the same id never show each other); anything else changes nothing. A
// train's screen says so (setIsTrain) before it reads the cache; getTrainData says so too.

#include <memory>
#include <string>

#include "elearning/catalogue/model/JobResponse.h"
#include "elearning/shell/core/BaseModel.h"

class JobModel : public SinglePageModel {
 public:
  static constexpr const char* kResponseClass = "JobResponse";

  std::string modelClassName() const override { return "JobModel"; }
  void load() override;
  void firstPage() override { getData(); }
  bool getData();
  bool getTrainData();

  std::string getCacheKey() const;
  void saveCache() override;
  void loadCache() override;
  // Drops the JobResponse entry kept under the class alone; the keyed entries stay.
  void clearCache() override;

  void ApiRoutine(appfw::Message& message) override;

  const std::string& jobId() const { return jobId_; }
  void setJobId(std::string id) { jobId_ = std::move(id); }
  bool isTrain() const { return isTrain_; }
  void setIsTrain(bool train) { isTrain_ = train; }
  const std::shared_ptr<JobResponse>& jobInfo() const { return jobInfo_; }
  // The description the request routine took from the last answer (not cached).
  const std::string& dec() const { return dec_; }

 private:
  bool send(const char* resource);

  std::string jobId_;
  bool isTrain_ = false;
  std::shared_ptr<JobResponse> jobInfo_;
  std::string dec_;
};
