/*
 * Declares the text properties of a project on top of the base's Code and Message; each name must
 * match the one its accessor passes to value().
 */
#include "elearning/shell/core/ProjectVo.h"

const appfw::ActiveClass& ProjectVo::activeClass() {
  static const appfw::ActiveClass cls =
      appfw::ActiveClass::of<ProjectVo>("ProjectVo", &ResponeActiveObject::activeClass(),
                                        {{"id", appfw::PropertyKind::Text},
                                         {"name", appfw::PropertyKind::Text},
                                         {"domain", appfw::PropertyKind::Text},
                                         {"web_domain", appfw::PropertyKind::Text}});
  return cls;
}
