/*
 * Declares the Code and Message that response classes inherit, and judges an answer by its Code
 * alone unless a subclass overrides validate().
 */
#include "elearning/shell/core/ResponeActiveObject.h"

const appfw::ActiveClass& ResponeActiveObject::activeClass() {
  static const appfw::ActiveClass cls = appfw::ActiveClass::of<ResponeActiveObject>(
      "ResponeActiveObject", &ActiveObject::activeClass(),
      {{"Code", appfw::PropertyKind::Number}, {"Message", appfw::PropertyKind::Text}});
  return cls;
}

bool ResponeActiveObject::validate() const {
  return Code().integerValue() == 0;
}
