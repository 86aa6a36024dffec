/*
 * Describes an exam and the exam list response to the object framework as tables of property names
 * and kinds. The accessors in the header look values up by the same strings, so a property renamed
 * in one place must be renamed in both. Both tables are function-local statics, built on the first
 * call and shared by later ones.
 */
#include "elearning/exam/service/ExamEntity.h"

const appfw::ActiveClass& ExamEntity::activeClass() {
  static const appfw::ActiveClass cls =
      appfw::ActiveClass::of<ExamEntity>("ExamEntity", &appfw::ActiveObject::activeClass(),
                                         {{"ExamId", appfw::PropertyKind::Number},
                                          {"Title", appfw::PropertyKind::Text},
                                          {"ExamType", appfw::PropertyKind::Number},
                                          {"BeginTime", appfw::PropertyKind::Text},
                                          {"EndTime", appfw::PropertyKind::Text},
                                          {"IsCourseExam", appfw::PropertyKind::Number},
                                          {"Hours", appfw::PropertyKind::List},
                                          {"HasCourseHours", appfw::PropertyKind::Number},
                                          {"RequireLearn", appfw::PropertyKind::Number},
                                          {"RequireTotal", appfw::PropertyKind::Number},
                                          {"OptionalLearn", appfw::PropertyKind::Number},
                                          {"OptionalTotal", appfw::PropertyKind::Number},
                                          {"UserStatus", appfw::PropertyKind::Number},
                                          {"UnitId", appfw::PropertyKind::Number},
                                          {"TargetExamId", appfw::PropertyKind::Number},
                                          {"isExpanded", appfw::PropertyKind::Number}});
  return cls;
}

const appfw::ActiveClass& ExamListRespone::activeClass() {
  // The third item of the Data entry names the class of the list's elements, so it must stay the
  // same as the name ExamEntity gives itself above.
  static const appfw::ActiveClass cls =
      appfw::ActiveClass::of<ExamListRespone>("ExamListRespone", &ResponeActiveObject::activeClass(),
                                              {{"Data", appfw::PropertyKind::List, "ExamEntity"}});
  return cls;
}

// An exam that fails isEaxmValid yields nullopt, not an empty string, so callers must test the
// result before using it.
std::optional<std::string> ExamEntity::getExamInfo() const {
  if (!isEaxmValid()) return std::nullopt;
  return BeginTime().stringValue() + " - " + EndTime().stringValue();
}
