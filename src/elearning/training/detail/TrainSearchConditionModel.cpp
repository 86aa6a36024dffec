/*
 * Fetches the train filter groups and turns the answer into `searchItems_`. `load()` registers the
 * response class name; `getData()` cancels the request running under that name, then sends a new
 * one. The answer comes back through the `ApiRoutine()` method, which stores the groups and
 * extends them in place.
 */
#include "elearning/training/detail/TrainSearchConditionModel.h"

#include "elearning/shell/core/ApiRoutine.h"
#include "elearning/shell/core/AppConfig.h"
#include "elearning/shell/ui/ElearningResources.h"
#include "platform/net/URLEncoding.h"

const appfw::ActiveClass& TrainSearchConditionResponse::activeClass() {
  static const appfw::ActiveClass cls = appfw::ActiveClass::of<TrainSearchConditionResponse>(
      "TrainSearchConditionResponse", &ResponeActiveObject::activeClass(),
      {{"items", appfw::PropertyKind::List, "CatalogEntity"}});
  return cls;
}

void TrainSearchConditionModel::load() {
  setEntityClassLevel1(kResponseClass);
}

void TrainSearchConditionModel::getData() {
  ::ApiRoutine::cancel_ByClassName(std::string(kResponseClass));
  const auto config = AppConfig::shareInstance();
  auto routine = ::ApiRoutine::create(shared_from_this());
  routine->setHttpBaseUrl(config->httpUrlBaseJob);
  routine->setRequestMode("GET");
  routine->send_url("v1/" + plat::percentEscapePathSegment(config->projectId) + "/trains/searchcondition",
                    std::string(kResponseClass));
}

void TrainSearchConditionModel::ApiRoutine(appfw::Message& message) {
  auto* routine = ownRoutine(message);
  if (!routine || !routine->succeed()) return;
  const auto response = std::dynamic_pointer_cast<TrainSearchConditionResponse>(routine->respone());
  if (!response) return;
  // A success without "items" stores an empty list, so callers can tell it from no answer yet.
  searchItems_ = response->items().value_or(EntityList<CatalogEntity>{});
  const std::string all = localStringByKey("ls_filter_all");
  for (const auto& group : *searchItems_)
    if (group) group->prependAllOption(all);
}
