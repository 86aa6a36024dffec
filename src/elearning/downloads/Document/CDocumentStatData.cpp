/*
 * Describes the report's result and the answer around it to the object framework. Result is
 * declared as a Number, and the Boolean reading happens in the accessor; Data is tied to its class
 * by the name text.
 */
#include "elearning/downloads/Document/CDocumentStatData.h"

const appfw::ActiveClass& CDocumentStatData::activeClass() {
  static const appfw::ActiveClass cls = appfw::ActiveClass::of<CDocumentStatData>(
      "CDocumentStatData", &ActiveObject::activeClass(), {{"Result", appfw::PropertyKind::Number}});
  return cls;
}

const appfw::ActiveClass& SaveDocumentStatRespone::activeClass() {
  static const appfw::ActiveClass cls = appfw::ActiveClass::of<SaveDocumentStatRespone>(
      "SaveDocumentStatRespone", &ResponeActiveObject::activeClass(),
      {{"Data", appfw::PropertyKind::Object, "CDocumentStatData"}});
  return cls;
}
