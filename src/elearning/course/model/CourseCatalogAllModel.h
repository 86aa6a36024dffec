#pragma once
// A course's catalogue tree ("v6/<project>/<target>/<course>/catalog/catalogall" with videos,
// documents and three levels), kept as courseCatalogArray and in the per-account local copy (a
// list of CourseCatalogAllEntity keyed by model class, "lastLoginAccount", target and course).
// A failed call changes neither.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "elearning/course/model/CourseCatalogAllEntity.h"
#include "elearning/shell/core/BaseModel.h"

class CourseCatalogAllModel : public SinglePageModel {
 public:
  static constexpr const char* kResponseClass = "CourseCatalogAllResponse";

  std::string modelClassName() const override { return "CourseCatalogAllModel"; }

  void load() override { setEntityClassLevel1(kResponseClass); }
  void firstPage() override { getCourseCatalogall(courseId_); }
  // Asks for the course and makes it the model's courseId.
  void getCourseCatalogall(std::int64_t courseId);

  std::int64_t targetId() const { return targetId_; }
  void setTargetId(std::int64_t targetId) { targetId_ = targetId; }
  std::int64_t courseId() const { return courseId_; }
  void setCourseId(std::int64_t courseId) { courseId_ = courseId; }
  const std::vector<std::shared_ptr<CourseCatalogAllEntity>>& courseCatalogArray() const {
    return courseCatalogArray_;
  }

  std::string getCacheKey() const;
  void loadCache() override;
  void saveCache() override;

  void ApiRoutine(appfw::Message& message) override;

 protected:
  // The catalogue comes whole: each of its answers is the first page.
  bool answersFirstPage(const ::ApiRoutine& /*routine*/) const override { return true; }

 private:
  std::int64_t targetId_ = 0;
  std::int64_t courseId_ = 0;
  std::vector<std::shared_ptr<CourseCatalogAllEntity>> courseCatalogArray_;
};
