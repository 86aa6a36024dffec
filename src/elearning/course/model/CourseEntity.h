#pragma once
// The course record the whole e-learning module passes around (course lists, study targets,
// search results, training pages), and the answer of the course list of a study target.
// Dates are the server's texts "/Date(<ms>)/". AuthState 1 means the course is completed with
// its medal awarded: lists then show MedalDate as the finish date instead of LastLearnTime.

#include <memory>
#include <string>
#include <vector>

#include "elearning/shell/core/ResponeActiveObject.h"

class CourseEntity : public appfw::ActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  const plat::Value& Id() const { return value("Id"); }
  std::string Name() const { return value("Name").stringValue(); }
  const plat::Value& CourseHour() const { return value("CourseHour"); }
  const plat::Value& UserHour() const { return value("UserHour"); }
  const plat::Value& UnitId() const { return value("UnitId"); }
  // 0 for a required course, any other value for an elective one.
  const plat::Value& CourseType() const { return value("CourseType"); }
  std::string Summary() const { return value("Summary").stringValue(); }
  std::string LogoUrl() const { return value("LogoUrl").stringValue(); }
  std::string LastLearnTime() const { return value("LastLearnTime").stringValue(); }
  const plat::Value& CourseHaveMedal() const { return value("CourseHaveMedal"); }
  const plat::Value& AuthState() const { return value("AuthState"); }
  std::string MedalDate() const { return value("MedalDate").stringValue(); }

  bool isRequiredCourse() const { return CourseType().integerValue() == 0; }
};

class CourseResponse : public ResponeActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  std::vector<std::shared_ptr<CourseEntity>> Data() const;
};
