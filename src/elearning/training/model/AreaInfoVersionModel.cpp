/*
 * Asks for the current version of the area data and drops the stored area lists when it has
 * changed. The answer handler compares, stores and removes in one pass, so the next loadCache of
 * the list model shows whether a download is needed.
 */
#include "elearning/training/model/AreaInfoVersionModel.h"

#include "appframework/ObjectStore.h"
#include "elearning/training/model/AreaInfoArrayListModel.h"
#include "foundation/ZXUWriteAnswer.h"

void AreaInfoVersionModel::load() {
  setEntityClassLevel1(kResponseClass);
  // Stored by the answer handler, before the observers hear of it.
  setAutoSaveCache(false);
}

void AreaInfoVersionModel::getAreaInfoVersion() {
  ::ApiRoutine::cancel_ByClassName(std::string(kResponseClass));
  ::ApiRoutine::create(shared_from_this())
      ->send_url("v5/area/GetAreaInfoVersion", std::string(kResponseClass));
}

// The account is part of the key, while the area lists are shared by all accounts. An account with
// no stored version therefore counts as changed on its first answer.
std::string AreaInfoVersionModel::getCacheKey() const {
  return lastLoginAccount() + "," + modelClassName();
}

std::optional<std::string> AreaInfoVersionModel::storedVersion() const {
  return appfw::ObjectStore::readText(AreaInfoVersion2::activeClass().name(), getCacheKey());
}

void AreaInfoVersionModel::loadCache() {
  version_ = storedVersion();
}

void AreaInfoVersionModel::saveCache() {
  if (!dataLevel2_ || dataLevel2_->Version().isNull()) return;
  ZXU_LOG_IF_UNWRITTEN(appfw::ObjectStore::saveText(AreaInfoVersion2::activeClass().name(), getCacheKey(),
                                                    dataLevel2_->Version().stringValue()));
}

void AreaInfoVersionModel::ApiRoutine(appfw::Message& message) {
  auto* routine = ownRoutine(message);
  if (!routine || !routine->succeed()) return;
  auto answer = std::dynamic_pointer_cast<AreaInfoVersion1>(routine->respone());
  if (!answer) return;
  dataLevel1_ = std::move(answer);
  dataLevel2_ = appfw::ActiveObject::fromDictionaryAs<AreaInfoVersion2>(dataLevel1_->Data());
  // After a successful answer dataLevel2 is an object, even if Data could not be converted.
  if (!dataLevel2_) dataLevel2_ = std::make_shared<AreaInfoVersion2>();
  // Without a version there is nothing to compare, so the stored version and lists stay.
  if (dataLevel2_->Version().isNull()) {
    version_.reset();
    return;
  }
  version_ = dataLevel2_->Version().stringValue();
  // Has to be read before saveCache overwrites it. With "3" stored and "4" answered, the lists are
  // removed; with "4" stored they stay.
  const auto before = storedVersion();
  saveCache();
  if (before != version_) AreaInfoArrayListModel::removeStoredLists();
}
