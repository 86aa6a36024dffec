#include "elearning/catalogue/model/CatalogEntity.h"

const appfw::ActiveClass& CatalogsSubEntity::activeClass() {
  static const appfw::ActiveClass cls =
      appfw::ActiveClass::of<CatalogsSubEntity>("CatalogsSubEntity", &ActiveObject::activeClass(),
                                                {{"id", appfw::PropertyKind::Number},
                                                 {"code", appfw::PropertyKind::Text},
                                                 {"title", appfw::PropertyKind::Text}});
  return cls;
}

const appfw::ActiveClass& CatalogEntity::activeClass() {
  static const appfw::ActiveClass cls =
      appfw::ActiveClass::of<CatalogEntity>("CatalogEntity", &ActiveObject::activeClass(),
                                            {{"id", appfw::PropertyKind::Number},
                                             {"code", appfw::PropertyKind::Text},
                                             {"title", appfw::PropertyKind::Text},
                                             {"catalogs", appfw::PropertyKind::List, "CatalogsSubEntity"}});
  return cls;
}
