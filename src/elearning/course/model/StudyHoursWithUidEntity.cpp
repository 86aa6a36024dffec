#include "elearning/course/model/StudyHoursWithUidEntity.h"

using appfw::PropertyKind;

const appfw::ActiveClass& StudyHoursWithUidEntity::activeClass() {
  static const appfw::ActiveClass cls = appfw::ActiveClass::of<StudyHoursWithUidEntity>(
      "StudyHoursWithUidEntity", &ResponeActiveObject::activeClass(),
      {{"Img", PropertyKind::Text},
       {"UserHour", PropertyKind::Number},
       {"CourseHour", PropertyKind::Number}});
  return cls;
}

const appfw::ActiveClass& StudyHoursWithUidResponse::activeClass() {
  static const appfw::ActiveClass cls = appfw::ActiveClass::of<StudyHoursWithUidResponse>(
      "StudyHoursWithUidResponse", &ResponeActiveObject::activeClass(),
      {{"Data", PropertyKind::Object, "StudyHoursWithUidEntity"}});
  return cls;
}
