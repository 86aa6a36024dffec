/*
 * Describes one train type and the answer that carries the list of them, as property tables built
 * once on first use. The names in a table are the same texts the getters pass to value(), so a
 * renamed property has to change in both places.
 */
#include "elearning/training/model/EnrollClassEntity.h"

using appfw::PropertyKind;

const appfw::ActiveClass& EnrollClassEntity::activeClass() {
  static const appfw::ActiveClass cls =
      appfw::ActiveClass::of<EnrollClassEntity>("EnrollClassEntity", &ActiveObject::activeClass(),
                                                {{"TrainTypeId", PropertyKind::Number},
                                                 {"Title", PropertyKind::Text},
                                                 {"SortNumber", PropertyKind::Number},
                                                 {"Count", PropertyKind::Number}});
  return cls;
}

const appfw::ActiveClass& EnrollClassList::activeClass() {
  static const appfw::ActiveClass cls =
      appfw::ActiveClass::of<EnrollClassList>("EnrollClassList", &ResponeActiveObject::activeClass(),
                                              {{"Data", PropertyKind::Records, "EnrollClassEntity"}});
  return cls;
}
