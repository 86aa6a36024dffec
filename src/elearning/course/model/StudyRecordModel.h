#pragma once
// A learner's record in one course: the catalogue with, for each resource, the last view, the
// study status and the medal (GET "v6/<project>/target/<course>/catalog/catalogexpall"). The
// learner is named by this system's user id ("queryUserid") or, without one, by the external
// id of the system that opened the module ("uid"); with neither the call names nobody and the
// server answers for the signed-in learner. The answer is kept as StudyRecordArray and in the
// per-account local copy, keyed by model class, "lastLoginAccount", the account's last study
// target, course and learner. A failed call, or a success without entries, leaves the copy as it
// was.

#include <memory>
#include <string>
#include <vector>

#include "elearning/course/model/StudyRecordEntity.h"
#include "elearning/shell/core/BaseModel.h"

class StudyRecordModel : public SinglePageModel {
 public:
  static constexpr const char* kResponseClass = "StudyRecordResponse";

  std::string modelClassName() const override { return "StudyRecordModel"; }

  void load() override { setEntityClassLevel1(kResponseClass); }
  void firstPage() override { getStudyRecordAll(courseId_); }
  // Makes the course the model's courseId and asks for its record.
  void getStudyRecordAll(const std::string& courseId);

  // The account's last study target as decimal text, taken by each request and cache read.
  const std::string& targetId() const { return targetId_; }
  const std::string& courseId() const { return courseId_; }
  void setCourseId(std::string courseId) { courseId_ = std::move(courseId); }
  const std::string& thirdId() const { return thirdId_; }
  void setThirdId(std::string thirdId) { thirdId_ = std::move(thirdId); }
  const std::string& userId() const { return userId_; }
  void setUserId(std::string userId) { userId_ = std::move(userId); }
  const std::vector<std::shared_ptr<StudyRecordEntity>>& StudyRecordArray() const {
    return StudyRecordArray_;
  }

  std::string getCacheKey() const;
  void loadCache() override;
  void saveCache() override;

  void ApiRoutine(appfw::Message& message) override;

 private:
  void takeLastStudyTarget();

  std::string targetId_;
  std::string courseId_;
  std::string thirdId_;
  std::string userId_;
  std::vector<std::shared_ptr<StudyRecordEntity>> StudyRecordArray_;
};
