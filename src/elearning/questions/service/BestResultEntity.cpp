/*
 * Describes the best-result record and its response to the active-object system. Each description
 * is a static built on the first call and shared afterwards; its property names have to match the
 * keys used by the accessors.
 */
#include "elearning/questions/service/BestResultEntity.h"

const appfw::ActiveClass& BestResultEntity::activeClass() {
  static const appfw::ActiveClass cls =
      appfw::ActiveClass::of<BestResultEntity>("BestResultEntity", &appfw::ActiveObject::activeClass(),
                                               {{"TotalCount", appfw::PropertyKind::Number},
                                                {"DoneCount", appfw::PropertyKind::Number},
                                                {"CorrectCount", appfw::PropertyKind::Number}});
  return cls;
}

const appfw::ActiveClass& BestResultResponse::activeClass() {
  // Data names its class by text, so that text must equal the name given to BestResultEntity
  // above.
  static const appfw::ActiveClass cls =
      appfw::ActiveClass::of<BestResultResponse>("BestResultResponse", &ResponeActiveObject::activeClass(),
                                                 {{"Data", appfw::PropertyKind::Object, "BestResultEntity"}});
  return cls;
}
