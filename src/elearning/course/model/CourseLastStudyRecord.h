#pragma once
// The last studied resource of a course, remembered per account on this device (object store,
// class "CourseLastStudyRecord", key: digest of the class name, "lastLoginAccount" and the course
// id). The study target takes no part: the last save of a course wins whichever target it came
// from. Main thread only.

#include <cstdint>
#include <optional>
#include <string>

#include "appframework/ActiveObject.h"

class CourseLastStudyRecord : public appfw::ActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  const plat::Value& targetId() const { return value("targetId"); }
  void setTargetId(plat::Value id) { setValue("targetId", std::move(id)); }
  const plat::Value& courseId() const { return value("courseId"); }
  const plat::Value& resourseId() const { return value("resourseId"); }
  std::string resourseName() const { return value("resourseName").stringValue(); }

  static std::string cacheKey(std::int64_t courseId);

  // Takes the three values and stores the record for the course.
  void saveCourseLastStudy(std::int64_t courseId, std::int64_t resourseId, const std::string& resourseName);
  // Take the course id, then the stored resource id or name into the receiver and answer it;
  // nothing when the course has no record.
  std::optional<std::int64_t> getCourseLastStudyResource(std::int64_t courseId);
  std::optional<std::string> getCourseLastStudyResourceName(std::int64_t courseId);
};
