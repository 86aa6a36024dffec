/*
 * Describes the two filter classes to the object framework and builds a group's "all" option. The
 * property tables name the fields that the header's getters read by key, so a key must be spelled
 * alike in both.
 */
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
  // Built on the first call, after the parent's class it refers to. The list property finds its
  // element class by the text "CatalogsSubEntity", which must match the name given above.
  static const appfw::ActiveClass cls =
      appfw::ActiveClass::of<CatalogEntity>("CatalogEntity", &ActiveObject::activeClass(),
                                            {{"id", appfw::PropertyKind::Number},
                                             {"code", appfw::PropertyKind::Text},
                                             {"title", appfw::PropertyKind::Text},
                                             {"catalogs", appfw::PropertyKind::List, "CatalogsSubEntity"}});
  return cls;
}

// Run it once per group: nothing checks for an earlier "all" option, so a second run adds another.
// With id 7, title "Subject" and allText "All ", the new first option has id 7 and title "All
// Subject".
void CatalogEntity::prependAllOption(const std::string& allText) {
  auto option = std::make_shared<CatalogsSubEntity>();
  option->setValue("id", id());
  option->setValue("code", value("code"));
  option->setValue("title", allText + title());
  EntityList<CatalogsSubEntity> options{std::move(option)};
  // A group without options ends up with the "all" option alone.
  if (auto own = catalogs()) options.insert(options.end(), own->begin(), own->end());
  setCatalogs(options);
}
