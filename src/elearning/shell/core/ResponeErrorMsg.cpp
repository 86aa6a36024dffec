/*
 * Declares the error answer's properties and replaces the base's verdict, so the inherited Code
 * plays no part.
 */
#include "elearning/shell/core/ResponeErrorMsg.h"

const appfw::ActiveClass& ResponeErrorMsg::activeClass() {
  static const appfw::ActiveClass cls =
      appfw::ActiveClass::of<ResponeErrorMsg>("ResponeErrorMsg", &ResponeActiveObject::activeClass(),
                                              {{"_c", appfw::PropertyKind::Number},
                                               {"_m", appfw::PropertyKind::Text},
                                               {"Data", appfw::PropertyKind::Any}});
  return cls;
}

bool ResponeErrorMsg::validate() const {
  // The code is tested for null, not zero: _c = 0 with _m = "closed" is invalid.
  return _c().isNull() || _m().isNull() || _m().stringValue().empty();
}
