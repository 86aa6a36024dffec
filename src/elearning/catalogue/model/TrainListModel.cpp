/*
 * Fetches the learner's trains in one request and answers lookups by scanning the array that holds
 * them. A server answer and the stored list both end in contentArray_, and known_ is raised only
 * when one of them really supplied it. getCacheKey ties loadCache, saveCache and clearCache to the
 * same stored list.
 */
#include "elearning/catalogue/model/TrainListModel.h"

#include <algorithm>

#include "appframework/ObjectStore.h"
#include "elearning/shell/core/AppConfig.h"
#include "foundation/ZXUWriteAnswer.h"
#include "platform/net/URLEncoding.h"

void TrainListModel::load() {
  contentArray_.clear();
  setEntityClassLevel1(kResponseClass);
}

void TrainListModel::getTrainData() {
  ::ApiRoutine::cancel_ByClassName(std::string(kResponseClass));
  auto routine = ::ApiRoutine::create(shared_from_this());
  routine->send_url(
      "v1/" + plat::percentEscapePathSegment(AppConfig::shareInstance()->projectId) + "/train/list",
      std::string(kResponseClass));
}

void TrainListModel::ApiRoutine(appfw::Message& message) {
  auto* routine = ownRoutine(message);
  if (!routine || !routine->succeed()) return;
  auto answer = std::dynamic_pointer_cast<EntityTrainList1>(routine->respone());
  if (!answer) return;
  // Emptied first, so an answer without Data leaves no trains from the previous one.
  contentArray_.clear();
  dataLevel1_ = answer;
  if (auto trains = answer->Data()) contentArray_ = std::move(*trains);
  known_ = true;
  saveCache();
}

std::string TrainListModel::getCacheKey() const {
  return lastLoginAccount() + "," + modelClassName();
}

void TrainListModel::loadCache() {
  // Both fields are reset before reading; with nothing stored the list ends empty and not known.
  contentArray_.clear();
  known_ = false;
  if (auto stored = appfw::ObjectStore::readList<EntityTrainList2>(getCacheKey())) {
    contentArray_ = std::move(*stored);
    known_ = true;
  }
}

void TrainListModel::saveCache() {
  ZXU_LOG_IF_UNWRITTEN(appfw::ObjectStore::saveList(getCacheKey(), contentArray_));
}

void TrainListModel::clearCache() {
  contentArray_.clear();
  known_ = false;
  ZXU_LOG_IF_UNWRITTEN(
      appfw::ObjectStore::removeObject(EntityTrainList2::activeClass().name(), getCacheKey()));
}

std::shared_ptr<EntityTrainList2> TrainListModel::getTrain(const plat::Value& trainId) const {
  // A null id is settled here and is never compared with a TargetId.
  if (trainId.isNull()) return nullptr;
  for (const auto& train : contentArray_)
    if (train && catalogue::sameNumber(train->TargetId(), trainId)) return train;
  return nullptr;
}

std::size_t TrainListModel::getNotEndtTrainCount() const {
  return static_cast<std::size_t>(
      std::count_if(contentArray_.begin(), contentArray_.end(),
                    [](const auto& train) { return train && !train->isTrainEnd(); }));
}

// Derived from the other count, so the two always add up to the list's size: with five entries of
// which two are running, this gives 3.
std::size_t TrainListModel::getEndtTrainCount() const {
  return contentArray_.size() - getNotEndtTrainCount();
}

std::shared_ptr<EntityTrainList2> TrainListModel::getFirstNotEndtTrain() const {
  for (const auto& train : contentArray_)
    if (train && !train->isTrainEnd()) return train;
  return nullptr;
}
