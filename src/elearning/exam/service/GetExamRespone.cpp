/*
 * Declares Data without an element class; GetExamModel checks and converts the plain dictionaries
 * itself.
 */
#include "elearning/exam/service/GetExamRespone.h"

const appfw::ActiveClass& GetExamRespone::activeClass() {
  static const appfw::ActiveClass cls = appfw::ActiveClass::of<GetExamRespone>(
      "GetExamRespone", &ResponeActiveObject::activeClass(), {{"Data", appfw::PropertyKind::List}});
  return cls;
}
