/*
 * Registers the "items" list of CatalogEntity on top of the properties that ResponeActiveObject
 * declares.
 */
#include "elearning/catalogue/model/SearchConditionRepsonse.h"

const appfw::ActiveClass& SearchConditionRepsonse::activeClass() {
  static const appfw::ActiveClass cls = appfw::ActiveClass::of<SearchConditionRepsonse>(
      "SearchConditionRepsonse", &ResponeActiveObject::activeClass(),
      {{"items", appfw::PropertyKind::List, "CatalogEntity"}});
  return cls;
}
