#pragma once
// The catalogue page of the course home: the course's catalogue table covering the page. The
// table belongs to the course pages' own module and is made by its class name
// ("CourseMainTableView"), given the course by key and told "loadData:" with the course id;
// without that class the page stays empty.

#include <cstdint>
#include <memory>

#include "elearning/course/model/CourseEntity.h"
#include "elearning/shell/ui/BaseViewController.h"

class CourseDetailViewController : public BaseViewController {
 public:
  static constexpr const char* kClassName = "CourseDetailViewController";
  static constexpr const char* kTableClassName = "CourseMainTableView";

  std::string className() const override { return kClassName; }
  static const plat::KeyTable& classKeys();
  const plat::KeyTable* keyTable() const override { return &classKeys(); }

  void handleBoardSignal(appfw::BoardSignal signal) override;

  std::int32_t parentType = 0;
  std::int64_t targetId = 0;
  std::int64_t courseId = 0;
  std::shared_ptr<CourseEntity> entity;

  // The catalogue table; none until the views exist or without its class.
  const plat::ViewPtr& tableViewCourseMain() const { return tableViewCourseMain_; }
  // Sets a key of the table (skipped when the table does not declare it).
  void setTableValue(const plat::Value& value, std::string_view key) const;
  // Sends a selector to the table; whether it answered.
  bool tellTable(std::string_view selector, const plat::Value& param = plat::Value()) const;

 private:
  void createViews();

  plat::ViewPtr tableViewCourseMain_;
};
