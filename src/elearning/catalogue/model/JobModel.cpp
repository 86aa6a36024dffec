/*
 * Fetches one job or one train and keeps the answer, both through the same code. isTrain_ is set
 * before each request and picks the cache key when the answer is stored, so it and jobId_ must
 * still be those of the request when the answer arrives.
 */
#include "elearning/catalogue/model/JobModel.h"

#include "appframework/ObjectStore.h"
#include "elearning/catalogue/model/JobServiceCall.h"
#include "elearning/shell/core/AppConfig.h"
#include "foundation/ZXUWriteAnswer.h"

void JobModel::load() {
  setEntityClassLevel1(kResponseClass);
}

bool JobModel::getData() {
  isTrain_ = false;
  return send("jobs/");
}

bool JobModel::getTrainData() {
  isTrain_ = true;
  return send("trains/");
}

// The id is checked before jobGuide::send, so a refused id cancels no pending request. Id 42 as a
// train gives the resource "trains/42".
bool JobModel::send(const char* resource) {
  if (!jobGuide::acceptsPathId(jobId_, "JobModel")) return false;
  jobGuide::send(shared_from_this(), "GET", resource + jobId_, kResponseClass);
  return true;
}

std::string JobModel::getCacheKey() const {
  return cacheKeyOf({modelClassName(), lastLoginAccount(),
                     AppConfig::shareInstance()->projectId + (isTrain_ ? "_train_" : "_") + jobId_});
}

void JobModel::saveCache() {
  ZXU_LOG_IF_UNWRITTEN(appfw::ObjectStore::saveObject(jobInfo_, getCacheKey()));
}

void JobModel::loadCache() {
  jobInfo_ = appfw::ObjectStore::readObject<JobResponse>(getCacheKey());
}

void JobModel::clearCache() {
  ZXU_LOG_IF_UNWRITTEN(appfw::ObjectStore::removeObject(JobResponse::activeClass().name(), ""));
}

void JobModel::ApiRoutine(appfw::Message& message) {
  auto* routine = ownRoutine(message);
  if (!routine || !routine->succeed()) return;
  auto answer = std::dynamic_pointer_cast<JobResponse>(routine->respone());
  if (!answer) return;
  // Set before saveCache, which stores this field under the current key.
  jobInfo_ = std::move(answer);
  dec_ = routine->dec();
  saveCache();
}
