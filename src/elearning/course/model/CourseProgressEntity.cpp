#include "elearning/course/model/CourseProgressEntity.h"

using appfw::PropertyKind;

const appfw::ActiveClass& CourseProgressEntity::activeClass() {
  static const appfw::ActiveClass cls =
      appfw::ActiveClass::of<CourseProgressEntity>("CourseProgressEntity", &ActiveObject::activeClass(),
                                                   {{"Id", PropertyKind::Number},
                                                    {"TargetId", PropertyKind::Number},
                                                    {"Name", PropertyKind::Text},
                                                    {"Status", PropertyKind::Number},
                                                    {"EndTime", PropertyKind::Text},
                                                    {"TrainHasExam", PropertyKind::Number},
                                                    {"TrainHour", PropertyKind::Number},
                                                    {"TrainRequiredCourseHour", PropertyKind::Number},
                                                    {"TrainOptionalCourseHour", PropertyKind::Number},
                                                    {"TrainExamPassHour", PropertyKind::Number},
                                                    {"UserRequiredHour", PropertyKind::Number},
                                                    {"UserOptionalHour", PropertyKind::Number},
                                                    {"UserExamHour", PropertyKind::Number},
                                                    {"UserHour", PropertyKind::Number},
                                                    {"UserCertificateNumber", PropertyKind::Text},
                                                    {"UserTrainPassed", PropertyKind::Number},
                                                    {"ExamPassed", PropertyKind::Number}});
  return cls;
}

const appfw::ActiveClass& CourseProgressResponse::activeClass() {
  static const appfw::ActiveClass cls = appfw::ActiveClass::of<CourseProgressResponse>(
      "CourseProgressResponse", &ResponeActiveObject::activeClass(),
      {{"Data", PropertyKind::Object, "CourseProgressEntity"}});
  return cls;
}
