/*
 * Describes the reading state and its answer to the object framework. The answer's Data property
 * names "CDocumentSecondData" as text, so that text has to match the name given in the first
 * table.
 */
#include "elearning/downloads/Document/CDocumentSecondData.h"

const appfw::ActiveClass& CDocumentSecondData::activeClass() {
  static const appfw::ActiveClass cls = appfw::ActiveClass::of<CDocumentSecondData>(
      "CDocumentSecondData", &ActiveObject::activeClass(),
      {{"FinishSeconds", appfw::PropertyKind::Number}, {"RatedSeconds", appfw::PropertyKind::Number}});
  return cls;
}

const appfw::ActiveClass& CDocumentSecondDataRespone::activeClass() {
  static const appfw::ActiveClass cls = appfw::ActiveClass::of<CDocumentSecondDataRespone>(
      "CDocumentSecondDataRespone", &ResponeActiveObject::activeClass(),
      {{"Data", appfw::PropertyKind::Object, "CDocumentSecondData"}});
  return cls;
}
