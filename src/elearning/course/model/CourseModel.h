#pragma once
// The courses of one study target ("v3/<project>/<target>/target/courselearninglist"), kept as
// courseArray and in the per-account local copy (a list of CourseEntity keyed by model class,
// "lastLoginAccount" and target). The model can also send the target's progress and a course's
// catalogue under the names of entityClassLevel2 and entityClassLevel3: only its observers read
// those answers. A failed call changes neither the list nor the copy; calls are not cancelled,
// so of two quick loads each success replaces the list.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "elearning/course/model/CourseEntity.h"
#include "elearning/shell/core/BaseModel.h"

class CourseModel : public SinglePageModel {
 public:
  static constexpr const char* kResponseClass = "CourseResponse";

  std::string modelClassName() const override { return "CourseModel"; }

  void load() override;
  void firstPage() override { getData(); }
  void getData();
  void getCourseProgress();
  void getCourseCatalogall(std::int64_t courseId);

  std::int64_t targetId() const { return targetId_; }
  void setTargetId(std::int64_t targetId) { targetId_ = targetId; }
  // "CourseProgressResponse" and "CourseCatalogAllResponse".
  const std::string& entityClassLevel2() const { return entityClassLevel2_; }
  const std::string& entityClassLevel3() const { return entityClassLevel3_; }
  const std::vector<std::shared_ptr<CourseEntity>>& courseArray() const { return courseArray_; }

  std::string getCacheKey() const;
  void loadCache() override;
  void saveCache() override;

  void ApiRoutine(appfw::Message& message) override;

 protected:
  // The target's courses come whole: each answer of the list is the first page.
  bool answersFirstPage(const ::ApiRoutine& /*routine*/) const override { return true; }

 private:
  std::int64_t targetId_ = 0;
  std::string entityClassLevel2_;
  std::string entityClassLevel3_;
  std::vector<std::shared_ptr<CourseEntity>> courseArray_;
};
