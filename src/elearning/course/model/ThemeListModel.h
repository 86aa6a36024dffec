#pragma once
// All study targets of the project with their courses ("v6/<project>/target/getalltargets"),
// kept in server order as contentArray and in the per-account local copy (a list of
// EntityThemeList2 under the plain key "<lastLoginAccount>,ThemeListModel"), with lookups by
// target and by course. A new load cancels every running target-list call; a failed one
// leaves the list as it was.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "elearning/course/model/EntityThemeList2.h"
#include "elearning/shell/core/BaseModel.h"

class ThemeListModel : public BaseModel {
 public:
  static constexpr const char* kResponseClass = "EntityThemeList1";

  std::string modelClassName() const override { return "ThemeListModel"; }

  void load() override;
  void getThemeListData();

  // The first target with that TargetId; none for a missing id or no match.
  std::shared_ptr<EntityThemeList2> getTheme(std::optional<std::int64_t> targetId) const;
  // The first course with that Id, scanning the targets and their courses in order.
  std::shared_ptr<CourseEntity> getCourse(std::optional<std::int64_t> courseId) const;
  // The last target in list order that holds a course with that Id (so for a course of two
  // targets getCourse finds it in the first and this answers the second).
  std::shared_ptr<EntityThemeList2> getThemeByCourseId(std::optional<std::int64_t> courseId) const;

  const std::vector<std::shared_ptr<EntityThemeList2>>& contentArray() const { return contentArray_; }
  // The last answer.
  const std::shared_ptr<EntityThemeList1>& dataLevel1() const { return dataLevel1_; }

  std::string getCacheKey() const;
  void loadCache() override;
  void saveCache() override;
  // Whether the targets are the learner's, stored or answered: an empty list not known says
  // nothing (a first start offline), one known says he has no target.
  bool isKnown() const { return known_; }
  // Empties the list; the stored copy stays.
  void clearCache() override { contentArray_.clear(); }

  void ApiRoutine(appfw::Message& message) override;

 protected:
  // The targets come whole: each of their answers is the first page.
  bool answersFirstPage(const ::ApiRoutine& /*routine*/) const override { return true; }

 private:
  std::vector<std::shared_ptr<EntityThemeList2>> contentArray_;
  std::shared_ptr<EntityThemeList1> dataLevel1_;
  bool known_ = false;
};
