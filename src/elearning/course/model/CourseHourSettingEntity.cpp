#include "elearning/course/model/CourseHourSettingEntity.h"

using appfw::PropertyKind;

const appfw::ActiveClass& CourseHourSettingEntity::activeClass() {
  static const appfw::ActiveClass cls =
      appfw::ActiveClass::of<CourseHourSettingEntity>("CourseHourSettingEntity", &ActiveObject::activeClass(),
                                                      {{"Id", PropertyKind::Number},
                                                       {"HasVideo", PropertyKind::Number},
                                                       {"HasDoc", PropertyKind::Number},
                                                       {"HasPractice", PropertyKind::Number},
                                                       {"VideoCount", PropertyKind::Number},
                                                       {"VideoTotal", PropertyKind::Number},
                                                       {"VideoToClassHour", PropertyKind::Number},
                                                       {"VideoLimit", PropertyKind::Number},
                                                       {"PracticeTotal", PropertyKind::Number},
                                                       {"PracticeToClassHour", PropertyKind::Number},
                                                       {"PracticeLimit", PropertyKind::Number},
                                                       {"DocTotal", PropertyKind::Number},
                                                       {"DocToClassHour", PropertyKind::Number},
                                                       {"DocLimit", PropertyKind::Number},
                                                       {"AvgDocSeconds", PropertyKind::Number},
                                                       {"MaxDocMinutes", PropertyKind::Number}});
  return cls;
}

const appfw::ActiveClass& CourseHourSettingResponse::activeClass() {
  static const appfw::ActiveClass cls = appfw::ActiveClass::of<CourseHourSettingResponse>(
      "CourseHourSettingResponse", &ResponeActiveObject::activeClass(),
      {{"Data", PropertyKind::Object, "CourseHourSettingEntity"}});
  return cls;
}
