#pragma once
// One study target (shown to users as a training): its hour goal against the hours earned, its
// enrolment and training windows, the learner's state in it and its courses; and the answer of
// the list of all targets (EntityThemeList1). TrainEndTime is a date text "/Date(<ms>)/";
// cellType is set by the screens, never by the server.

#include <memory>
#include <string>
#include <vector>

#include "elearning/course/model/CourseEntity.h"
#include "elearning/shell/core/ResponeActiveObject.h"

class EntityThemeList2 : public appfw::ActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  const plat::Value& TrainId() const { return value("TrainId"); }
  const plat::Value& TargetId() const { return value("TargetId"); }
  std::string Title() const { return value("Title").stringValue(); }
  const plat::Value& TrainHour() const { return value("TrainHour"); }
  const plat::Value& UserHour() const { return value("UserHour"); }
  const plat::Value& Price() const { return value("Price"); }
  std::string EnrollBeginTime() const { return value("EnrollBeginTime").stringValue(); }
  std::string EnrollEndTime() const { return value("EnrollEndTime").stringValue(); }
  std::string TrainBeginTime() const { return value("TrainBeginTime").stringValue(); }
  std::string TrainEndTime() const { return value("TrainEndTime").stringValue(); }
  const plat::Value& UserTargetStatus() const { return value("UserTargetStatus"); }
  std::string CanEnrollOnMobile() const { return value("CanEnrollOnMobile").stringValue(); }
  std::string EnrollTime() const { return value("EnrollTime").stringValue(); }
  std::vector<std::shared_ptr<CourseEntity>> Courses() const;
  std::string cellType() const { return value("cellType").stringValue(); }
};

class EntityThemeList1 : public ResponeActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  std::vector<std::shared_ptr<EntityThemeList2>> Data() const;
};
