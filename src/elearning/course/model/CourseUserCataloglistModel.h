#pragma once
// The learner's state of chosen catalogue nodes of a course
// ("v3/<project>/<target>/<course>/catalog/usercataloglist?catalogIds=<id>&catalogIds=<id>...",
// no query for no ids), kept as courseUserCataloglistArray and in the per-account local copy (a
// list of CourseUserCataloglistEntity keyed by model class, "lastLoginAccount", target and
// course). Each call empties the list first and each success appends its records, so of two
// quick calls both answers end up in the list. A failed call leaves the copy as it was.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "elearning/course/model/CourseUserCataloglistEntity.h"
#include "elearning/shell/core/BaseModel.h"

class CourseUserCataloglistModel : public SinglePageModel {
 public:
  static constexpr const char* kResponseClass = "CourseUserCataloglistResponse";

  std::string modelClassName() const override { return "CourseUserCataloglistModel"; }

  void load() override { setEntityClassLevel1(kResponseClass); }
  // The ids are written as their text, each as one query value.
  void getUserCataloglist(const std::vector<plat::Value>& catalogIds);

  std::int64_t targetId() const { return targetId_; }
  void setTargetId(std::int64_t targetId) { targetId_ = targetId; }
  std::int64_t courseId() const { return courseId_; }
  void setCourseId(std::int64_t courseId) { courseId_ = courseId; }
  const std::vector<std::shared_ptr<CourseUserCataloglistEntity>>& courseUserCataloglistArray() const {
    return courseUserCataloglistArray_;
  }

  // The query of the call for these ids: "" for none, else "?catalogIds=11&catalogIds=12".
  static std::string catalogIdQuery(const std::vector<plat::Value>& catalogIds);

  std::string getCacheKey() const;
  void loadCache() override;
  void saveCache() override;

  void ApiRoutine(appfw::Message& message) override;

 private:
  std::int64_t targetId_ = 0;
  std::int64_t courseId_ = 0;
  std::vector<std::shared_ptr<CourseUserCataloglistEntity>> courseUserCataloglistArray_;
};
