/*
 * Describes the result of an ended exam and the response around it as property tables, built once
 * on first use. The property names must match the strings the header's accessors pass to value().
 */
#include "elearning/exam/service/ExamFinishData.h"

const appfw::ActiveClass& ExamFinishData::activeClass() {
  static const appfw::ActiveClass cls =
      appfw::ActiveClass::of<ExamFinishData>("ExamFinishData", &appfw::ActiveObject::activeClass(),
                                             {{"HasMarked", appfw::PropertyKind::Number},
                                              {"CurrentScore", appfw::PropertyKind::Number},
                                              {"CanResitTimes", appfw::PropertyKind::Number},
                                              {"IsPass", appfw::PropertyKind::Number}});
  return cls;
}

const appfw::ActiveClass& ExamFinishRespone::activeClass() {
  // Data is one Object here, not a List as in ExamListRespone.
  static const appfw::ActiveClass cls =
      appfw::ActiveClass::of<ExamFinishRespone>("ExamFinishRespone", &ResponeActiveObject::activeClass(),
                                                {{"Data", appfw::PropertyKind::Object, "ExamFinishData"}});
  return cls;
}
