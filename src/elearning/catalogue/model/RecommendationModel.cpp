/*
 * A GET asks for the rows; the answer puts them into items_ and writes them to the store at once,
 * so that loadCache can fill the same items_ before a later answer. The response class name links
 * the cancel, the send and the class that load sets.
 */
#include "elearning/catalogue/model/RecommendationModel.h"

#include "appframework/ObjectStore.h"
#include "elearning/shell/core/AppConfig.h"
#include "foundation/ZXUWriteAnswer.h"
#include "platform/net/URLEncoding.h"

void RecommendationModel::load() {
  setEntityClassLevel1(kResponseClass);
}

void RecommendationModel::firstPage() {
  ::ApiRoutine::cancel_ByClassName(std::string(kResponseClass));
  const auto config = AppConfig::shareInstance();
  auto routine = ::ApiRoutine::create(shared_from_this());
  routine->setHttpBaseUrl(config->httpUrlBaseJob);
  routine->setRequestMode("GET");
  routine->send_url("v1/" + plat::percentEscapePathSegment(config->projectId) + "/recommends",
                    std::string(kResponseClass));
}

void RecommendationModel::ApiRoutine(appfw::Message& message) {
  auto* routine = ownRoutine(message);
  if (!routine || !routine->succeed()) return;
  const auto response = std::dynamic_pointer_cast<RecommendationResponse>(routine->respone());
  if (!response) return;
  // An answer without "items" empties items_ in memory as well, and saveCache then writes nothing.
  items_ = response->items();
  saveCache();
}

void RecommendationModel::saveCache() {
  if (items_) ZXU_LOG_IF_UNWRITTEN(appfw::ObjectStore::saveList(getCacheKey(), *items_));
}

void RecommendationModel::loadCache() {
  items_ = appfw::ObjectStore::readList<RecommendationModelItemsEntity>(getCacheKey());
}

void RecommendationModel::clearCache() {
  // The removal goes by class name and key; items_ in memory stays as it is.
  ZXU_LOG_IF_UNWRITTEN(
      appfw::ObjectStore::removeObject(RecommendationModelItemsEntity::activeClass().name(), getCacheKey()));
}
