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
