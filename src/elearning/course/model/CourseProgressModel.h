#pragma once
// The learner's progress in one study target ("v3/<project>/<target>/target/get"), kept as
// courseProgressEntity and in the per-account local copy (keyed by model class,
// "lastLoginAccount" and target). A failed call changes neither.

#include <cstdint>
#include <memory>
#include <string>

#include "elearning/course/model/CourseProgressEntity.h"
#include "elearning/shell/core/BaseModel.h"

class CourseProgressModel : public SinglePageModel {
 public:
  static constexpr const char* kResponseClass = "CourseProgressResponse";

  std::string modelClassName() const override { return "CourseProgressModel"; }

  void load() override { setEntityClassLevel1(kResponseClass); }
  void firstPage() override { getCourseProgress(); }
  void getCourseProgress();

  std::int64_t targetId() const { return targetId_; }
  void setTargetId(std::int64_t targetId) { targetId_ = targetId; }
  const std::shared_ptr<CourseProgressEntity>& courseProgressEntity() const { return courseProgressEntity_; }

  std::string getCacheKey() const;
  void loadCache() override;
  void saveCache() override;

  void ApiRoutine(appfw::Message& message) override;

 private:
  std::int64_t targetId_ = 0;
  std::shared_ptr<CourseProgressEntity> courseProgressEntity_;
};
