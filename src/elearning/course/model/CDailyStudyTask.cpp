/*
 * Declares the field tables that give the daily task and its response their keys and value kinds.
 * The accessors in the header look values up by these same strings, so a key renamed on one side
 * must be renamed on the other. Each table is a function-local static: it is built on the first
 * call and the same object is returned from then on.
 */
#include "elearning/course/model/CDailyStudyTask.h"

using appfw::PropertyKind;

const appfw::ActiveClass& CDailyStudyTask::activeClass() {
  static const appfw::ActiveClass cls =
      appfw::ActiveClass::of<CDailyStudyTask>("CDailyStudyTask", &ActiveObject::activeClass(),
                                              {{"AllFinishNeed", PropertyKind::Number},
                                               {"AllFinishRemain", PropertyKind::Number},
                                               {"NoCourse", PropertyKind::Number},
                                               {"DailyTaskId", PropertyKind::Number},
                                               {"ProjectId", PropertyKind::Number},
                                               {"TrainId", PropertyKind::Number},
                                               {"TargetId", PropertyKind::Number},
                                               {"CourseId", PropertyKind::Number},
                                               {"CreateTime", PropertyKind::Number},
                                               {"Status", PropertyKind::Number},
                                               {"Money", PropertyKind::Number},
                                               {"Exp", PropertyKind::Number}});
  return cls;
}

// Data holds an object whose class is given by name, so the string here has to stay equal to the
// name CDailyStudyTask registers for itself.
const appfw::ActiveClass& GetMyDailyStudyTaskRespone::activeClass() {
  static const appfw::ActiveClass cls = appfw::ActiveClass::of<GetMyDailyStudyTaskRespone>(
      "GetMyDailyStudyTaskRespone", &ResponeActiveObject::activeClass(),
      {{"Data", PropertyKind::Object, "CDailyStudyTask"}});
  return cls;
}
