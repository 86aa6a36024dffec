#pragma once
// The exercise a host application asked for: resource, target, course, catalogue and exercise
// type, all texts. Archived (appfw::ActiveObject::archive) under keys of the same names.

#include <string>

#include "appframework/ActiveObject.h"

class fromOvrinInfo : public appfw::ActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  std::string resourceId() const { return value("resourceId").stringValue(); }
  std::string targetId() const { return value("targetId").stringValue(); }
  std::string courseId() const { return value("courseId").stringValue(); }
  std::string catalogId() const { return value("catalogId").stringValue(); }
  std::string exerciseType() const { return value("exerciseType").stringValue(); }
  // A null value clears the field.
  void setResourceId(const plat::Value& v) { setValue("resourceId", text(v)); }
  void setTargetId(const plat::Value& v) { setValue("targetId", text(v)); }
  void setCourseId(const plat::Value& v) { setValue("courseId", text(v)); }
  void setCatalogId(const plat::Value& v) { setValue("catalogId", text(v)); }
  void setExerciseType(const plat::Value& v) { setValue("exerciseType", text(v)); }

 private:
  static plat::Value text(const plat::Value& v) {
    return v.isNull() ? plat::Value() : plat::Value(v.stringValue());
  }
};
