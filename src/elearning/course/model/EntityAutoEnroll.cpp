#include "elearning/course/model/EntityAutoEnroll.h"

using appfw::PropertyKind;

const appfw::ActiveClass& EntityAutoEnroll::activeClass() {
  static const appfw::ActiveClass cls = appfw::ActiveClass::of<EntityAutoEnroll>(
      "EntityAutoEnroll", &ResponeActiveObject::activeClass(), {{"AutoEnrollStatus", PropertyKind::Number}});
  return cls;
}

const appfw::ActiveClass& AutoEnrollRespone::activeClass() {
  static const appfw::ActiveClass cls =
      appfw::ActiveClass::of<AutoEnrollRespone>("AutoEnrollRespone", &ResponeActiveObject::activeClass(),
                                                {{"Data", PropertyKind::Object, "EntityAutoEnroll"}});
  return cls;
}
