/*
 * Declares the login report's answer and the entity nested in it. The class name given for "Data"
 * is plain text and must stay equal to the name UserLoginLogEntity declares for itself.
 */
#include "elearning/shell/core/UserLoginLogResponse.h"

const appfw::ActiveClass& UserLoginLogEntity::activeClass() {
  static const appfw::ActiveClass cls = appfw::ActiveClass::of<UserLoginLogEntity>(
      "UserLoginLogEntity", &ActiveObject::activeClass(), {{"Result", appfw::PropertyKind::Number}});
  return cls;
}

const appfw::ActiveClass& UserLoginLogResponse::activeClass() {
  static const appfw::ActiveClass cls = appfw::ActiveClass::of<UserLoginLogResponse>(
      "UserLoginLogResponse", &ResponeActiveObject::activeClass(),
      {{"Data", appfw::PropertyKind::Object, "UserLoginLogEntity"}});
  return cls;
}
