#pragma once
// The learner's progress in one study target: the hours the target asks for (in total, from
// required and elective courses and by its exam) against the hours earned, the certificate and
// whether target and exam are passed. The answer holds one record.

#include <memory>
#include <string>

#include "elearning/shell/core/ResponeActiveObject.h"

class CourseProgressEntity : public appfw::ActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  const plat::Value& Id() const { return value("Id"); }
  const plat::Value& TargetId() const { return value("TargetId"); }
  std::string Name() const { return value("Name").stringValue(); }
  const plat::Value& Status() const { return value("Status"); }
  std::string EndTime() const { return value("EndTime").stringValue(); }
  const plat::Value& TrainHasExam() const { return value("TrainHasExam"); }
  const plat::Value& TrainHour() const { return value("TrainHour"); }
  const plat::Value& TrainRequiredCourseHour() const { return value("TrainRequiredCourseHour"); }
  const plat::Value& TrainOptionalCourseHour() const { return value("TrainOptionalCourseHour"); }
  const plat::Value& TrainExamPassHour() const { return value("TrainExamPassHour"); }
  const plat::Value& UserRequiredHour() const { return value("UserRequiredHour"); }
  const plat::Value& UserOptionalHour() const { return value("UserOptionalHour"); }
  const plat::Value& UserExamHour() const { return value("UserExamHour"); }
  const plat::Value& UserHour() const { return value("UserHour"); }
  std::string UserCertificateNumber() const { return value("UserCertificateNumber").stringValue(); }
  const plat::Value& UserTrainPassed() const { return value("UserTrainPassed"); }
  const plat::Value& ExamPassed() const { return value("ExamPassed"); }
};

class CourseProgressResponse : public ResponeActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  std::shared_ptr<CourseProgressEntity> Data() const { return value("Data").as<CourseProgressEntity>(); }
};
