/*
 * Registers the finish result and its envelope with the object framework, naming the counts and
 * pass mark as number properties. ExerciseFinishModel reads the result out of the envelope's Data.
 */
#include "elearning/questions/service/ExerciseFinishData.h"

const appfw::ActiveClass& ExerciseFinishData::activeClass() {
  static const appfw::ActiveClass cls =
      appfw::ActiveClass::of<ExerciseFinishData>("ExerciseFinishData", &appfw::ActiveObject::activeClass(),
                                                 {{"TotalCount", appfw::PropertyKind::Number},
                                                  {"DoneCount", appfw::PropertyKind::Number},
                                                  {"CorrectCount", appfw::PropertyKind::Number},
                                                  {"IsPass", appfw::PropertyKind::Number}});
  return cls;
}

// The class name given for Data must match the name registered above, since it's what links the
// member to ExerciseFinishData.
const appfw::ActiveClass& ExerciseFinishRespone::activeClass() {
  static const appfw::ActiveClass cls = appfw::ActiveClass::of<ExerciseFinishRespone>(
      "ExerciseFinishRespone", &ResponeActiveObject::activeClass(),
      {{"Data", appfw::PropertyKind::Object, "ExerciseFinishData"}});
  return cls;
}
