#include "elearning/catalogue/model/EntityTrainList2.h"

#include "elearning/catalogue/model/CatalogueServices.h"

using appfw::PropertyKind;

const appfw::ActiveClass& EntityTrainList2::activeClass() {
  static const appfw::ActiveClass cls =
      appfw::ActiveClass::of<EntityTrainList2>("EntityTrainList2", &ActiveObject::activeClass(),
                                               {{"Name", PropertyKind::Text},
                                                {"Status", PropertyKind::Number},
                                                {"EndTime", PropertyKind::Text},
                                                {"Id", PropertyKind::Number},
                                                {"TargetId", PropertyKind::Number},
                                                {"TrainHour", PropertyKind::Number},
                                                {"UserHour", PropertyKind::Number},
                                                {"cellType", PropertyKind::Text}});
  return cls;
}

bool EntityTrainList2::isTrainEnd() const {
  const plat::Value& end = value("EndTime");
  if (!end.isString()) return false;
  const auto instant = CatalogueServices::getLongTimeStr(*end.asString());
  return instant && instant->secondsSince1970 < plat::Date::now().secondsSince1970;
}

const appfw::ActiveClass& EntityTrainList1::activeClass() {
  static const appfw::ActiveClass cls = appfw::ActiveClass::of<EntityTrainList1>(
      "EntityTrainList1", &ActiveObject::activeClass(), {{"Data", PropertyKind::List, "EntityTrainList2"}});
  return cls;
}
