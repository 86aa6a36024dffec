/*
 * Ties the answer's Data property to CDocumentData by its class name, on top of the common answer
 * properties.
 */
#include "elearning/downloads/Document/GetDocumentUrlRespone.h"

const appfw::ActiveClass& GetDocumentUrlRespone::activeClass() {
  static const appfw::ActiveClass cls = appfw::ActiveClass::of<GetDocumentUrlRespone>(
      "GetDocumentUrlRespone", &ResponeActiveObject::activeClass(),
      {{"Data", appfw::PropertyKind::Object, "CDocumentData"}});
  return cls;
}
