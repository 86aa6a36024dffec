#include "elearning/catalogue/model/JobListModel.h"

#include "appframework/ObjectStore.h"
#include "elearning/catalogue/model/JobServiceCall.h"
#include "elearning/shell/core/AppConfig.h"
#include "foundation/ZXUWriteAnswer.h"

void JobListModel::load() {
  setEntityClassLevel1(kResponseClass);
}

void JobListModel::getData() {
  jobGuide::send(shared_from_this(), "GET", "jobs", kResponseClass);
}

std::string JobListModel::getCacheKey() const {
  return projectCacheKey();
}

std::string JobListModel::getSecondCacheKey() const {
  return cacheKeyOf(
      {modelClassName(), lastLoginAccount(), AppConfig::shareInstance()->projectId + "secondkey"});
}

void JobListModel::saveCache() {
  if (jobs_) ZXU_LOG_IF_UNWRITTEN(appfw::ObjectStore::saveList(getCacheKey(), *jobs_));
  ZXU_LOG_IF_UNWRITTEN(appfw::ObjectStore::saveObject(current_job_, getSecondCacheKey()));
}

void JobListModel::loadCache() {
  jobs_ = appfw::ObjectStore::readList<JobEntity>(getCacheKey());
  current_job_ = appfw::ObjectStore::readObject<CurJobEntity>(getSecondCacheKey());
}

void JobListModel::clearCache() {
  ZXU_LOG_IF_UNWRITTEN(appfw::ObjectStore::removeObject(CurJobEntity::activeClass().name(), ""));
  ZXU_LOG_IF_UNWRITTEN(appfw::ObjectStore::removeObject(JobEntity::activeClass().name(), ""));
}

void JobListModel::ApiRoutine(appfw::Message& message) {
  auto* routine = ownRoutine(message);
  if (!routine || !routine->succeed()) return;
  const auto answer = std::dynamic_pointer_cast<JobListResponse>(routine->respone());
  if (!answer) return;
  current_job_ = answer->current_job();
  jobs_ = answer->jobs();
  if (!current_job_)
    ZXU_LOG_IF_UNWRITTEN(
        appfw::ObjectStore::removeObject(CurJobEntity::activeClass().name(), getSecondCacheKey()));
  saveCache();
}
