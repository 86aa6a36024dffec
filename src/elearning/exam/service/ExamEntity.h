#pragma once
// One exam of a learning target, and whether its list row is expanded (not from the server).

#include <optional>
#include <string>

#include "appframework/ActiveObject.h"
#include "elearning/shell/core/ResponeActiveObject.h"

class ExamEntity : public appfw::ActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  const plat::Value& ExamId() const { return value("ExamId"); }
  const plat::Value& Title() const { return value("Title"); }
  const plat::Value& ExamType() const { return value("ExamType"); }
  const plat::Value& BeginTime() const { return value("BeginTime"); }
  const plat::Value& EndTime() const { return value("EndTime"); }
  const plat::Value& IsCourseExam() const { return value("IsCourseExam"); }
  const plat::Value& Hours() const { return value("Hours"); }
  const plat::Value& HasCourseHours() const { return value("HasCourseHours"); }
  const plat::Value& RequireLearn() const { return value("RequireLearn"); }
  const plat::Value& RequireTotal() const { return value("RequireTotal"); }
  const plat::Value& OptionalLearn() const { return value("OptionalLearn"); }
  const plat::Value& OptionalTotal() const { return value("OptionalTotal"); }
  const plat::Value& UserStatus() const { return value("UserStatus"); }
  const plat::Value& UnitId() const { return value("UnitId"); }
  const plat::Value& TargetExamId() const { return value("TargetExamId"); }
  const plat::Value& isExpanded() const { return value("isExpanded"); }
  void setHours(plat::Value v) { setValue("Hours", std::move(v)); }
  void setIsExpanded(plat::Value v) { setValue("isExpanded", std::move(v)); }

  // No exam counts as valid (so no list built from validity shows any).
  bool isEaxmValid() const { return false; }
  // The time text of a valid exam; nothing for every exam.
  std::optional<std::string> getExamInfo() const;
};

class ExamListRespone : public ResponeActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  const plat::Value& Data() const { return value("Data"); }
};
