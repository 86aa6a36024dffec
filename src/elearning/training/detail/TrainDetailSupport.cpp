/*
 * Two thin forwards: one packs an action's name and detail into an event on the shared KQPWendel
 * instance, the other leaves the id check to the catalogue.
 */
#include "elearning/training/detail/TrainDetailSupport.h"

#include "container/KQPWendel.h"
#include "elearning/catalogue/model/CatalogueValues.h"

namespace traindetail {

void analytics(const std::string& name, const std::string& param) {
  KQPWendel::instance()->triggerEvent(
      plat::Value(), "wendel_data_analytics_event",
      plat::Value::dictionary({{"operate_name", plat::Value(name)}, {"operate_param", plat::Value(param)}}));
}

bool isDecimalId(std::string_view id) {
  return catalogue::isPathId(id);
}

}  // namespace traindetail
