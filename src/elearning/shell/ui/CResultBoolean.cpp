/*
 * Describes the class once, on first call, with Result as its one Number property.
 */
#include "elearning/shell/ui/CResultBoolean.h"

const appfw::ActiveClass& CResultBoolean::activeClass() {
  static const appfw::ActiveClass cls = appfw::ActiveClass::of<CResultBoolean>(
      "CResultBoolean", &ActiveObject::activeClass(), {{"Result", appfw::PropertyKind::Number}});
  return cls;
}
