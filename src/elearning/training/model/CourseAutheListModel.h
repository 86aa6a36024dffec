#pragma once
// The certifications (badges) of one course for a learner (main service, POST
// "v6/<project>/auth/cataloglist"), with "userid", "courseid" and "queryuid" as for the course
// list. Rows are replaced by a success and stored per account (key "<lastLoginAccount>,
// CourseAutheListModel", filed under EntityCourseAutheList2).

#include <memory>
#include <string>
#include <vector>

#include "elearning/shell/core/BaseModel.h"
#include "elearning/training/model/EntityAutheList.h"

class CourseAutheListModel : public BaseModel {
 public:
  static constexpr const char* kResponseClass = "EntityCourseAutheList1";

  std::string modelClassName() const override { return "CourseAutheListModel"; }
  void load() override;

  void getThemeAutheList(const std::string& queryUid, const std::string& courseId);

  std::string getCacheKey() const;
  void saveCache() override;
  void loadCache() override;
  void clearCache() override;

  void ApiRoutine(appfw::Message& message) override;

  const std::vector<std::shared_ptr<EntityCourseAutheList2>>& contentArray() const { return contentArray_; }
  const std::shared_ptr<EntityCourseAutheList1>& dataLevel1() const { return dataLevel1_; }
  // Declared for the screen; this model never sets it.
  const std::shared_ptr<EntityAutheList2>& dataLevel2() const { return dataLevel2_; }

 protected:
  // The badges come whole: every answer is the list's first page.
  bool answersFirstPage(const ::ApiRoutine& /*routine*/) const override { return true; }

 private:
  std::vector<std::shared_ptr<EntityCourseAutheList2>> contentArray_;
  std::shared_ptr<EntityCourseAutheList1> dataLevel1_;
  std::shared_ptr<EntityAutheList2> dataLevel2_;
};
