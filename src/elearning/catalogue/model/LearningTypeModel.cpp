/*
 * Fetches the project's learning types and keeps them in typesArr_ and in the object store.
 * Requests go through jobGuide::send, which first cancels pending requests for the same response
 * class.
 */
#include "elearning/catalogue/model/LearningTypeModel.h"

#include "appframework/ObjectStore.h"
#include "elearning/catalogue/model/JobServiceCall.h"
#include "foundation/ZXUWriteAnswer.h"

void LearningTypeModel::load() {
  setEntityClassLevel1(kResponseClass);
}

void LearningTypeModel::getData() {
  jobGuide::send(shared_from_this(), "GET", "types", kResponseClass);
}

void LearningTypeModel::saveCache() {
  if (typesArr_) ZXU_LOG_IF_UNWRITTEN(appfw::ObjectStore::saveList(getCacheKey(), *typesArr_));
}

void LearningTypeModel::loadCache() {
  typesArr_ = appfw::ObjectStore::readList<TypeEntity>(getCacheKey());
}

void LearningTypeModel::clearCache() {
  ZXU_LOG_IF_UNWRITTEN(appfw::ObjectStore::removeObject(TypeEntity::activeClass().name(), ""));
}

// Each guard returns before typesArr_ is touched, so a failed request or an answer of another type
// keeps the types already held.
void LearningTypeModel::ApiRoutine(appfw::Message& message) {
  auto* routine = ownRoutine(message);
  if (!routine || !routine->succeed()) return;
  const auto answer = std::dynamic_pointer_cast<LearningTypes>(routine->respone());
  if (!answer) return;
  typesArr_ = answer->items();
  // The framework's save after the observers stores an empty list as well.
  if (typesArr_ && !typesArr_->empty()) saveCache();
}
