/*
 * Registers the answer's class with the mapper: the shared response plus a "Data" list without an
 * element class.
 */
#include "elearning/questions/service/GetQuestionRespone.h"

const appfw::ActiveClass& GetQuestionRespone::activeClass() {
  static const appfw::ActiveClass cls = appfw::ActiveClass::of<GetQuestionRespone>(
      "GetQuestionRespone", &ResponeActiveObject::activeClass(), {{"Data", appfw::PropertyKind::List}});
  return cls;
}
