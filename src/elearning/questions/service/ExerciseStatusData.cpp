/*
 * Registers the exercise status and its envelope with the object framework. The status joins what
 * the server reports, namely the state and question counts, with the ids and catalogue title that
 * GetExerciseStatusModel sets from its request.
 */
#include "elearning/questions/service/ExerciseStatusData.h"

// A property's name must equal the key its accessor and setter use in the header, including the
// case: the server's counts begin with a capital, the request's ids with a small letter.
const appfw::ActiveClass& ExerciseStatusData::activeClass() {
  static const appfw::ActiveClass cls =
      appfw::ActiveClass::of<ExerciseStatusData>("ExerciseStatusData", &appfw::ActiveObject::activeClass(),
                                                 {{"Status", appfw::PropertyKind::Number},
                                                  {"TotalCount", appfw::PropertyKind::Number},
                                                  {"DoneCount", appfw::PropertyKind::Number},
                                                  {"CorrectCount", appfw::PropertyKind::Number},
                                                  {"targetId", appfw::PropertyKind::Number},
                                                  {"courseId", appfw::PropertyKind::Number},
                                                  {"catalogId", appfw::PropertyKind::Number},
                                                  {"unitResourceId", appfw::PropertyKind::Number},
                                                  {"exerciseType", appfw::PropertyKind::Number},
                                                  {"catalogTitle", appfw::PropertyKind::Text}});
  return cls;
}

// Only Data is added here; the rest of the envelope comes from the parent class.
const appfw::ActiveClass& ExerciseStatusRespone::activeClass() {
  static const appfw::ActiveClass cls = appfw::ActiveClass::of<ExerciseStatusRespone>(
      "ExerciseStatusRespone", &ResponeActiveObject::activeClass(),
      {{"Data", appfw::PropertyKind::Object, "ExerciseStatusData"}});
  return cls;
}
