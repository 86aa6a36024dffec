/*
 * Remembers the chosen list tab by writing and reading one small record per account and study
 * target. Both directions go through storageKey(), which asks for the last login account on each
 * call, so a change of account changes the record that is used.
 */
#include "elearning/qa/model/LastQaType.h"

#include "appframework/ObjectStore.h"
#include "elearning/shell/core/BaseModel.h"
#include "foundation/ZXUWriteAnswer.h"

const appfw::ActiveClass& LastQaType::activeClass() {
  static const appfw::ActiveClass cls = appfw::ActiveClass::of<LastQaType>(
      "LastQaType", &ActiveObject::activeClass(),
      {{"targetId", appfw::PropertyKind::Text}, {"my_qaType", appfw::PropertyKind::Number}});
  return cls;
}

std::string LastQaType::storageKey(const std::string& targetId) {
  return BaseModel::cacheKeyOf({"LastQaType", BaseModel::lastLoginAccount(), targetId});
}

std::shared_ptr<LastQaType> LastQaType::getLastQaType(const std::string& targetId) {
  setValue("targetId", plat::Value(targetId));
  auto stored = appfw::ObjectStore::readObject<LastQaType>(storageKey(targetId));
  // Without a stored record the tab becomes null, so a tab read earlier for another target does
  // not linger in this object.
  setValue("my_qaType", stored ? stored->my_qaType() : plat::Value());
  return stored;
}

void LastQaType::setLastQaType(const std::string& targetId, const plat::Value& my_qaType) {
  setValue("targetId", plat::Value(targetId));
  setValue("my_qaType", my_qaType);
  ZXU_LOG_IF_UNWRITTEN(appfw::ObjectStore::saveObject(this, storageKey(targetId)));
}
