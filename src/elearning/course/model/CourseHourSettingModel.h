#pragma once
// The hour settings of one course ("v3/<project>/<target>/target/coursehoursetting" with the
// parameter "courseId"), kept as dataArr and in the per-account local copy (keyed by model class,
// "lastLoginAccount" and course), so the course pages and study tips can show offline how hours
// are earned. The target in the path is always the account's last study target, and it takes no
// part in the key. A failed call changes neither; cancel stops the call of the last getData.

#include <memory>
#include <string>

#include "elearning/course/model/CourseHourSettingEntity.h"
#include "elearning/shell/core/BaseModel.h"

class CourseHourSettingModel : public BaseModel {
 public:
  static constexpr const char* kResponseClass = "CourseHourSettingResponse";

  std::string modelClassName() const override { return "CourseHourSettingModel"; }

  void load() override { setEntityClassLevel1(kResponseClass); }
  void getData();
  void cancel();

  const std::string& courseId() const { return courseId_; }
  void setCourseId(std::string courseId) { courseId_ = std::move(courseId); }
  // The settings of the last success or cache read; none before either.
  const std::shared_ptr<CourseHourSettingEntity>& dataArr() const { return dataArr_; }

  std::string getCacheKey() const;
  void loadCache() override;
  void saveCache() override;

  void ApiRoutine(appfw::Message& message) override;

 private:
  std::string courseId_;
  std::shared_ptr<CourseHourSettingEntity> dataArr_;
  std::shared_ptr<::ApiRoutine> routine_;
};
