/*
 * Builds the class description on first use and returns the same object afterwards. The five
 * property names must match the strings in the header's getters and setters, which reach the
 * values by name.
 */
#include "elearning/shell/core/fromOvrinInfo.h"

const appfw::ActiveClass& fromOvrinInfo::activeClass() {
  static const appfw::ActiveClass cls =
      appfw::ActiveClass::of<fromOvrinInfo>("fromOvrinInfo", &ActiveObject::activeClass(),
                                            {{"resourceId", appfw::PropertyKind::Text},
                                             {"targetId", appfw::PropertyKind::Text},
                                             {"courseId", appfw::PropertyKind::Text},
                                             {"catalogId", appfw::PropertyKind::Text},
                                             {"exerciseType", appfw::PropertyKind::Text}});
  return cls;
}
