/*
 * Fetches the learning index and keeps its sections in memory and in the object store. An answer
 * sets indexsArr_ and then saves it; loadCache fills the same field from the store, so the getter
 * shows whichever ran last.
 */
#include "elearning/catalogue/model/LearningIndexModel.h"

#include "appframework/ObjectStore.h"
#include "elearning/shell/core/AppConfig.h"
#include "foundation/ZXUWriteAnswer.h"
#include "platform/net/URLEncoding.h"

void LearningIndexModel::load() {
  setEntityClassLevel1(kResponseClass);
}

void LearningIndexModel::getData() {
  ::ApiRoutine::cancel_ByClassName(std::string(kResponseClass));
  const auto config = AppConfig::shareInstance();
  auto routine = ::ApiRoutine::create(shared_from_this());
  routine->setHttpBaseUrl(config->httpUrlBaseJob);
  routine->setRequestMode("GET");
  routine->send_url("v1/" + plat::percentEscapePathSegment(config->projectId) + "/index",
                    std::string(kResponseClass));
}

void LearningIndexModel::ApiRoutine(appfw::Message& message) {
  auto* routine = ownRoutine(message);
  if (!routine || !routine->succeed()) return;
  const auto answer = std::dynamic_pointer_cast<LearningIndexs>(routine->respone());
  if (!answer) return;
  indexsArr_ = answer->items();
  saveCache();
}

void LearningIndexModel::loadCache() {
  indexsArr_ = appfw::ObjectStore::readList<IndexEntity>(getCacheKey());
}

// Only a missing list is skipped. An empty list is a real answer and overwrites the stored
// sections.
void LearningIndexModel::saveCache() {
  if (indexsArr_) ZXU_LOG_IF_UNWRITTEN(appfw::ObjectStore::saveList(getCacheKey(), *indexsArr_));
}
