/*
 * Requests the reading state, keeps the Data of the answer and moves it to and from the object
 * store. The ids have to be set before a request or cache call, since path, parameter and key are
 * built from them at that moment.
 */
#include "elearning/downloads/Document/CDocumentSecondModel.h"

#include "appframework/ObjectStore.h"
#include "elearning/downloads/Document/CoursePath.h"
#include "foundation/ZXUWriteAnswer.h"

void CDocumentSecondModel::load() {
  setEntityClassLevel1(kResponseClass);
}

void CDocumentSecondModel::GetSecondInfo() {
  ::ApiRoutine::cancel_ByClassName(std::string(kResponseClass));
  auto routine = ::ApiRoutine::create(shared_from_this());
  routine->request()->addParam(documentId_, "documentId");
  routine->send_url(coursePath(targetId_, courseId_, "userdocument"), std::string(kResponseClass));
}

void CDocumentSecondModel::ApiRoutine(appfw::Message& message) {
  auto* routine = ownRoutine(message);
  if (!routine || !routine->succeed()) return;
  const auto response = std::dynamic_pointer_cast<CDocumentSecondDataRespone>(routine->respone());
  // A successful answer of another class, or one without Data, clears the state; a failed one has
  // already returned above.
  secondData_ = response ? response->Data() : nullptr;
}

std::string CDocumentSecondModel::getCacheKey() const {
  return cacheKeyOf({modelClassName(), lastLoginAccount(), std::to_string(documentId_.integerValue())});
}

void CDocumentSecondModel::loadCache() {
  secondData_ = appfw::ObjectStore::readObject<CDocumentSecondData>(getCacheKey());
}

void CDocumentSecondModel::saveCache() {
  ZXU_LOG_IF_UNWRITTEN(appfw::ObjectStore::saveObject(secondData_, getCacheKey()));
}
