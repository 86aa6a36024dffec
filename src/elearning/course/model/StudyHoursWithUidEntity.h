#pragma once
// A learner's hours in one course against the hours the course requires (one object in the
// answer's Data).

#include <memory>
#include <string>

#include "elearning/shell/core/ResponeActiveObject.h"

class StudyHoursWithUidEntity : public ResponeActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  std::string Img() const { return value("Img").stringValue(); }
  const plat::Value& UserHour() const { return value("UserHour"); }
  const plat::Value& CourseHour() const { return value("CourseHour"); }
};

class StudyHoursWithUidResponse : public ResponeActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  std::shared_ptr<StudyHoursWithUidEntity> Data() const {
    return value("Data").as<StudyHoursWithUidEntity>();
  }
};
