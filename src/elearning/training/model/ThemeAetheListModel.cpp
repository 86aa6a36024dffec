#include "elearning/training/model/ThemeAetheListModel.h"

#include "appframework/ObjectStore.h"
#include "elearning/training/model/AutheListSupport.h"
#include "foundation/ZXUWriteAnswer.h"

void ThemeAetheListModel::load() {
  setEntityClassLevel1(kResponseClass);
}

void ThemeAetheListModel::getThemeAutheList(const std::string& queryUid) {
  autheList::send(shared_from_this(), "auth/courselist", kResponseClass, {{"queryuid", queryUid}});
}

std::string ThemeAetheListModel::getCacheKey() const {
  return lastLoginAccount() + "," + modelClassName();
}

void ThemeAetheListModel::saveCache() {
  ZXU_LOG_IF_UNWRITTEN(appfw::ObjectStore::saveList(EntityAutheList2::activeClass().name(), getCacheKey(),
                                                    autheList::asObjects(contentArray_)));
}

void ThemeAetheListModel::loadCache() {
  contentArray_ =
      autheList::readRows<EntityAutheList3>(EntityAutheList2::activeClass().name(), getCacheKey());
}

void ThemeAetheListModel::clearCache() {
  contentArray_.clear();
  ZXU_LOG_IF_UNWRITTEN(appfw::ObjectStore::removeObject(EntityAutheList2::activeClass().name(), ""));
}

void ThemeAetheListModel::ApiRoutine(appfw::Message& message) {
  auto* routine = ownRoutine(message);
  if (!routine || !routine->succeed()) return;
  auto answer = std::dynamic_pointer_cast<EntityAutheList1>(routine->respone());
  if (!answer) return;
  dataLevel1_ = std::move(answer);
  dataLevel2_ = appfw::ActiveObject::fromDictionaryAs<EntityAutheList2>(dataLevel1_->Data());
  if (!dataLevel2_) dataLevel2_ = std::make_shared<EntityAutheList2>();
  contentArray_ = dataLevel2_->Items();
  saveCache();
}
