/*
 * Asks the server how far the learner is with one exercise, and keeps the answer in memory and in
 * the object store. firstPage sends the request, and ApiRoutine completes the status with the
 * model's inputs before saveCache writes it. Apart from that, a first-study flag is kept in the
 * user defaults, which the calls to the server and the cache hooks don't touch. All keys combine
 * the account with the unit resource id, so that id must be set before any of them is used.
 */
#include "elearning/questions/service/GetExerciseStatusModel.h"

#include "appframework/ObjectStore.h"
#include "elearning/questions/service/ZUQServicePath.h"
#include "elearning/shell/core/AppConfig.h"
#include "foundation/ZXUWriteAnswer.h"
#include "platform/files/UserDefaults.h"

void GetExerciseStatusModel::load() {
  setEntityClassLevel1(kResponseClass);
}

void GetExerciseStatusModel::firstPage() {
  auto routine = ::ApiRoutine::create(shared_from_this());
  routine->request()->addParam(ids.exerciseType, "exerciseType");
  routine->request()->addParam(ids.unitResourceId, "unitResourceId");
  routine->send_url("v3/" + ZUQServicePath::segment(AppConfig::shareInstance()->projectId) + "/" +
                        ZUQServicePath::segment(ids.targetId) + "/" + ZUQServicePath::segment(ids.courseId) +
                        "/exercise/status",
                    entityClassLevel1());
}

void GetExerciseStatusModel::ApiRoutine(appfw::Message& message) {
  auto* routine = ownRoutine(message);
  if (!routine || !routine->succeed()) return;
  // Added after the request was answered, so it reaches readers of the routine but not the server.
  routine->request()->addParam(isDownloadTaskRequest, kDownloadFlagKey);
  const auto response = std::dynamic_pointer_cast<ExerciseStatusRespone>(routine->respone());
  auto data = response ? response->Data().as<ExerciseStatusData>() : nullptr;
  if (!data) return;
  // Read from the fields at the time the answer arrives, so ids and catalogTitle must stay as they
  // were at firstPage for the status to match its request.
  data->setTargetId(ids.targetId);
  data->setCourseId(ids.courseId);
  data->setCatalogId(ids.catalogId);
  data->setUnitResourceId(ids.unitResourceId);
  data->setExerciseType(ids.exerciseType);
  data->setCatalogTitle(catalogTitle);
  exerciseStatusData_ = std::move(data);
  saveCache();
}

// The class name in the key keeps this apart from the paper that ExerciseStartModel stores for the
// same account and resource.
std::string GetExerciseStatusModel::getCacheKey() const {
  return cacheKeyOf({modelClassName(), lastLoginAccount(), ZUQServicePath::text(ids.unitResourceId)});
}

void GetExerciseStatusModel::saveCache() {
  if (exerciseStatusData_)
    ZXU_LOG_IF_UNWRITTEN(appfw::ObjectStore::saveObject(exerciseStatusData_, getCacheKey()));
}

// Replaces the status in memory even when nothing is stored, leaving it null.
void GetExerciseStatusModel::loadCache() {
  exerciseStatusData_ = appfw::ObjectStore::readObject<ExerciseStatusData>(getCacheKey());
}

std::string GetExerciseStatusModel::getFirstStudyStatusKey() const {
  return cacheKeyOf(
      {"ExerciseFirstStudyStatus", lastLoginAccount(), ZUQServicePath::text(ids.unitResourceId)});
}

// An absent flag counts as false, as does a stored 0. After saveFirstStudyStatus it's true, and
// after removeFirstStudyStatus it's false again.
bool GetExerciseStatusModel::getFirstStudyStatus() const {
  const plat::Value stored = plat::UserDefaults::standard()->objectForKey(getFirstStudyStatusKey());
  return !stored.isNull() && stored.integerValue() != 0;
}

void GetExerciseStatusModel::saveFirstStudyStatus() const {
  const auto defaults = plat::UserDefaults::standard();
  ZXU_LOG_IF_UNWRITTEN(defaults->setObject(true, getFirstStudyStatusKey()));
  ZXU_LOG_IF_UNWRITTEN(defaults->synchronize());
}

// Deletes the entry instead of storing false; getFirstStudyStatus reads both the same way.
void GetExerciseStatusModel::removeFirstStudyStatus() const {
  const auto defaults = plat::UserDefaults::standard();
  ZXU_LOG_IF_UNWRITTEN(defaults->removeObject(getFirstStudyStatusKey()));
  ZXU_LOG_IF_UNWRITTEN(defaults->synchronize());
}
