/*
 * Describes the banner answer to the object framework: the property tables say which keys are read
 * and as what kind, and the start-up call registers both classes by name. The list property names
 * its element class as text, so "BannerEntity" here must match the name in the entity's own table.
 */
#include "elearning/catalogue/banner/BannerResponse.h"

using appfw::PropertyKind;

const appfw::ActiveClass& BannerEntity::activeClass() {
  static const appfw::ActiveClass cls =
      appfw::ActiveClass::of<BannerEntity>("BannerEntity", &ActiveObject::activeClass(),
                                           {{"channel", PropertyKind::Text},
                                            {"link_id", PropertyKind::Number},
                                            {"title", PropertyKind::Text},
                                            {"logo_url", PropertyKind::Text}});
  return cls;
}

plat::Value BannerEntity::toDictionary() const {
  auto dictionary = plat::Value::dictionary({});
  // A null field is skipped rather than copied, so an entry without a title gives a dictionary
  // with no "title" key.
  for (const char* key : {"channel", "link_id", "title", "logo_url"})
    if (const auto& field = value(key); !field.isNull()) dictionary[key] = field;
  return dictionary;
}

const appfw::ActiveClass& BannerResponse::activeClass() {
  static const appfw::ActiveClass cls = appfw::ActiveClass::of<BannerResponse>(
      "BannerResponse", &ResponeActiveObject::activeClass(), {{"items", PropertyKind::List, "BannerEntity"}});
  return cls;
}

void catalogueBannerStartup() {
  auto& classes = appfw::ActiveClassRegistry::shared();
  classes.add<BannerEntity>();
  classes.add<BannerResponse>();
}
