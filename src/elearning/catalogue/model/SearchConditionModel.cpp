/*
 * getData sends the request and ApiRoutine takes the answer: it stores the groups first and then
 * adds the extra option to them through their pointers, so that items() gives the finished groups
 * after a success.
 */
#include "elearning/catalogue/model/SearchConditionModel.h"

#include "elearning/catalogue/model/CatalogueServices.h"
#include "elearning/catalogue/model/SearchConditionRepsonse.h"
#include "elearning/shell/core/AppConfig.h"
#include "platform/net/URLEncoding.h"

void SearchConditionModel::load() {
  setEntityClassLevel1(kResponseClass);
}

// The cancel goes by class name and so has to come before the send, which uses the same name.
void SearchConditionModel::getData() {
  ::ApiRoutine::cancel_ByClassName(std::string(kResponseClass));
  const auto config = AppConfig::shareInstance();
  auto routine = ::ApiRoutine::create(shared_from_this());
  routine->setHttpBaseUrl(config->httpUrlBaseJob);
  routine->setRequestMode("GET");
  routine->send_url(
      "v1/" + plat::percentEscapePathSegment(config->projectId) + "/single_courses/searchcondition",
      std::string(kResponseClass));
}

void SearchConditionModel::ApiRoutine(appfw::Message& message) {
  auto* routine = ownRoutine(message);
  if (!routine || !routine->succeed()) return;
  const auto response = std::dynamic_pointer_cast<SearchConditionRepsonse>(routine->respone());
  if (!response) return;
  items_ = response->items();
  // An answer without "items" leaves items_ empty, and the loop below must not dereference it.
  if (!items_) return;
  const std::string all = CatalogueServices::localStringByKey("ls_filter_all");
  for (const auto& group : *items_)
    group->prependAllOption(all);
}
