/*
 * Declares "result" as a text property on top of the parent's class description, built once.
 */
#include "elearning/shell/core/AddLoginInfoResponse.h"

const appfw::ActiveClass& AddLoginInfoResponse::activeClass() {
  static const appfw::ActiveClass cls = appfw::ActiveClass::of<AddLoginInfoResponse>(
      "AddLoginInfoResponse", &ResponeActiveObject::activeClass(), {{"result", appfw::PropertyKind::Text}});
  return cls;
}
