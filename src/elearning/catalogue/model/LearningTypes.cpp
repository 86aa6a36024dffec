/*
 * Declares the properties of one learning type and of the answer that lists them. The list names
 * its element class as text, "TypeEntity", which must match the name given to TypeEntity here.
 */
#include "elearning/catalogue/model/LearningTypes.h"

using appfw::PropertyKind;

const appfw::ActiveClass& TypeEntity::activeClass() {
  static const appfw::ActiveClass cls =
      appfw::ActiveClass::of<TypeEntity>("TypeEntity", &ActiveObject::activeClass(),
                                         {{"type", PropertyKind::Text}, {"title", PropertyKind::Text}});
  return cls;
}

const appfw::ActiveClass& LearningTypes::activeClass() {
  static const appfw::ActiveClass cls = appfw::ActiveClass::of<LearningTypes>(
      "LearningTypes", &ResponeActiveObject::activeClass(), {{"items", PropertyKind::List, "TypeEntity"}});
  return cls;
}
