#pragma once
// A learner's hours in one course against the hours it requires (GET "v6/Course/GetUserCourse"
// with "courseId" and the learner named as for the study record). The answer is kept as
// contentArr and in the per-account local copy, keyed by model class, "lastLoginAccount", course
// and learner. A failed call, or a success without data, leaves the copy as it was.

#include <memory>
#include <string>

#include "elearning/course/model/StudyHoursWithUidEntity.h"
#include "elearning/shell/core/BaseModel.h"

class StudyHoursWithUidModel : public SinglePageModel {
 public:
  static constexpr const char* kResponseClass = "StudyHoursWithUidResponse";

  std::string modelClassName() const override { return "StudyHoursWithUidModel"; }

  void load() override { setEntityClassLevel1(kResponseClass); }
  void firstPage() override { getStudyHours(); }
  void getStudyHours();

  const std::string& courseId() const { return courseId_; }
  void setCourseId(std::string courseId) { courseId_ = std::move(courseId); }
  const std::string& thirdId() const { return thirdId_; }
  void setThirdId(std::string thirdId) { thirdId_ = std::move(thirdId); }
  const std::string& userId() const { return userId_; }
  void setUserId(std::string userId) { userId_ = std::move(userId); }
  // One object, despite the name; none before a success or cache read.
  const std::shared_ptr<StudyHoursWithUidEntity>& contentArr() const { return contentArr_; }

  std::string getCacheKey() const;
  void loadCache() override;
  void saveCache() override;

  void ApiRoutine(appfw::Message& message) override;

 private:
  std::string courseId_;
  std::string thirdId_;
  std::string userId_;
  std::shared_ptr<StudyHoursWithUidEntity> contentArr_;
};
